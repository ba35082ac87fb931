#include "Unit4.h"

#include "forms.h"

namespace wm {

TfrmAddWord::TfrmAddWord(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("Добавление слова в словарь"), QSize(391, 74)), m_forms(forms), m_services(services)
{
}

} // namespace wm
