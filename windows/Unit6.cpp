#include "Unit6.h"

#include "forms.h"

namespace wm {

TfrmChoiceUser::TfrmChoiceUser(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("Список игроков"), QSize(351, 136), Qt::WindowStaysOnTopHint), m_forms(forms), m_services(services)
{
}

} // namespace wm
