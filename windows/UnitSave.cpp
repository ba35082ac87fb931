#include "UnitSave.h"

#include "forms.h"

namespace wm {

TfrmSave::TfrmSave(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("Сохранение игры"), QSize(314, 188)), m_forms(forms), m_services(services)
{
}

} // namespace wm
