#pragma once

#include "services.h"

#include <memory>

namespace wm {

class TfrmMain;
class TfrmSeting;
class TfrmAbout;
class TfrmAddWord;
class TfrmUsers;
class TfrmChoiceUser;
class TfrmTranslate;
class TfrmOpen;
class TfrmSave;
class TfrmMyDictionary;
class TfrmImport;
class TfrmExport;
class TfrmGameSummary;

// The program's windows, each made once, in this order, and alive until the
// program ends. The main window comes first: it is made, runs its FormCreate
// and is shown before the others exist.
class Forms {
public:
    explicit Forms(Services& services);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    TfrmMain* frmMain = nullptr;
    TfrmSeting* frmSeting = nullptr;
    TfrmAbout* frmAbout = nullptr;
    TfrmAddWord* frmAddWord = nullptr;
    TfrmUsers* frmUsers = nullptr;
    TfrmChoiceUser* frmChoiceUser = nullptr;
    TfrmTranslate* frmTranslate = nullptr;
    TfrmOpen* frmOpen = nullptr;
    TfrmSave* frmSave = nullptr;
    TfrmMyDictionary* frmMyDictionary = nullptr;
    TfrmImport* frmImport = nullptr;
    TfrmExport* frmExport = nullptr;
    TfrmGameSummary* frmGameSummary = nullptr;

private:
    std::unique_ptr<TfrmMain> m_main;
};

} // namespace wm
