#include "Unit7.h"

#include "forms.h"

namespace wm {

TfrmTranslate::TfrmTranslate(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("Мини переводчик"), QSize(365, 172)), m_forms(forms), m_services(services)
{
}

} // namespace wm
