#include "Unit5.h"

#include "forms.h"

namespace wm {

TfrmUsers::TfrmUsers(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("Результаты игр"), QSize(488, 478)), m_forms(forms), m_services(services)
{
}

} // namespace wm
