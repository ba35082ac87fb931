#pragma once

#include "look.h"
#include "services.h"

namespace wm {

class Forms;

// The open window: lists the saved games and restores the chosen one.
class TfrmOpen : public ToolWindow {
public:
    TfrmOpen(Forms& forms, Services& services, QWidget* parent);

private:
    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
