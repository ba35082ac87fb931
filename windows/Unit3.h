#pragma once

#include "look.h"
#include "services.h"

namespace wm {

class Forms;

// The about window: the program, its version, its author and two links.
class TfrmAbout : public ToolWindow {
public:
    TfrmAbout(Forms& forms, Services& services, QWidget* parent);

private:
    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
