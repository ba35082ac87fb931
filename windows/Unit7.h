#pragma once

#include "look.h"
#include "services.h"

namespace wm {

class Forms;

// The mini translator: looks a word up in either language while it is typed.
class TfrmTranslate : public ToolWindow {
public:
    TfrmTranslate(Forms& forms, Services& services, QWidget* parent);

private:
    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
