#pragma once

#include "look.h"
#include "services.h"

namespace wm {

class Forms;

// The settings window: direction, game length and background picture.
class TfrmSeting : public ToolWindow {
public:
    TfrmSeting(Forms& forms, Services& services, QWidget* parent);

private:
    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
