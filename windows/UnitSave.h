#pragma once

#include "look.h"
#include "services.h"

namespace wm {

class Forms;

// The save window: writes the running game into a game file.
class TfrmSave : public ToolWindow {
public:
    TfrmSave(Forms& forms, Services& services, QWidget* parent);

private:
    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
