#include "Unit3.h"

#include "forms.h"

namespace wm {

TfrmAbout::TfrmAbout(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("O программе Wordmill"), QSize(274, 136), Qt::WindowStaysOnTopHint), m_forms(forms), m_services(services)
{
}

} // namespace wm
