#pragma once

#include "look.h"
#include "services.h"

namespace wm {

class Forms;

// The add-word window: appends an entry to the user dictionary.
class TfrmAddWord : public ToolWindow {
public:
    TfrmAddWord(Forms& forms, Services& services, QWidget* parent);

private:
    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
