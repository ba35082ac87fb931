#include "UnitOpen.h"

#include "forms.h"

namespace wm {

TfrmOpen::TfrmOpen(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("Открытие игры"), QSize(313, 189)), m_forms(forms), m_services(services)
{
}

} // namespace wm
