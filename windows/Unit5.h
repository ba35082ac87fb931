#pragma once

#include "look.h"
#include "services.h"

namespace wm {

class Forms;

// The results window: every player's finished games, and their editing.
class TfrmUsers : public ToolWindow {
public:
    TfrmUsers(Forms& forms, Services& services, QWidget* parent);

private:
    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
