#include "forms.h"

#include "GameSummaryWindow.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "UnitOpen.h"
#include "UnitSave.h"
#include "ExportWindow.h"
#include "ImportWindow.h"
#include "MyDictionaryWindow.h"

namespace wm {

Forms::Forms(Services& services)
{
    m_main = std::make_unique<TfrmMain>(*this, services);
    frmMain = m_main.get();
    frmMain->FormCreate();
    frmMain->show();
    // The secondary windows are children of the main window, which deletes them.
    frmSeting = new TfrmSeting(*this, services, frmMain);
    frmAbout = new TfrmAbout(*this, services, frmMain);
    frmAddWord = new TfrmAddWord(*this, services, frmMain);
    frmUsers = new TfrmUsers(*this, services, frmMain);
    frmChoiceUser = new TfrmChoiceUser(*this, services, frmMain);
    frmTranslate = new TfrmTranslate(*this, services, frmMain);
    frmOpen = new TfrmOpen(*this, services, frmMain);
    frmSave = new TfrmSave(*this, services, frmMain);
    frmMyDictionary = new TfrmMyDictionary(*this, services, frmMain);
    frmImport = new TfrmImport(*this, services, frmMain);
    frmExport = new TfrmExport(*this, services, frmMain);
    frmGameSummary = new TfrmGameSummary(*this, frmMain);
}

Forms::~Forms() = default;

} // namespace wm
