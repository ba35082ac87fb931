#include "Unit2.h"

#include "forms.h"

namespace wm {

TfrmSeting::TfrmSeting(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("Настройка"), QSize(280, 168)), m_forms(forms), m_services(services)
{
}

} // namespace wm
