#pragma once

#include "look.h"
#include "services.h"

namespace wm {

class Forms;

// The player chooser: picks or creates the current player.
class TfrmChoiceUser : public ToolWindow {
public:
    TfrmChoiceUser(Forms& forms, Services& services, QWidget* parent);

private:
    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
