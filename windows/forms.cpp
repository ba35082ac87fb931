#include "forms.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "UnitOpen.h"
#include "UnitSave.h"
#include "exportwindow.h"
#include "gamesummarywindow.h"
#include "importwindow.h"
#include "mydictionarywindow.h"
#include "placementwindow.h"
#include "progresswindow.h"
#include "services/windowstyle.h"

#include <QTimer>

namespace wm {

template <typename Window> std::function<Window*()> Forms::secondaryMaker()
{
    // The secondary windows are children of the main window, which deletes them.
    return [this]() -> Window* {
        if constexpr (std::is_constructible_v<Window, Forms&, Services&, QWidget*>)
            return new Window(*this, m_services, frmMain);
        else
            return new Window(*this, frmMain);
    };
}

Forms::Forms(Services& services, DictionaryPreload* dictionaries)
    : wordNotes(services.dialogs), session(services.settings, services.random), m_services(services)
{
    session.preloadWords(dictionaries);
    m_main = std::make_unique<TfrmMain>(*this, services);
    frmMain = m_main.get();
    board = frmMain;
    frmMain->FormCreate();
    frmMain->show();
    // A turn of the event loop after the board shows: what else waits for it
    // to show (the start-up check's report) comes first.
    runOnceShown(*frmMain, [this] {
        session.boardShown();
        session.startReadingReviews(m_services.clock.now());
        QTimer::singleShot(0, frmMain, [this] { makeSecondaryWindows(); });
    });
}

void Forms::makeSecondaryWindows()
{
    frmSeting.get();
    frmAbout.get();
    frmAddWord.get();
    frmUsers.get();
    frmChoiceUser.get();
    frmTranslate.get();
    frmOpen.get();
    frmSave.get();
    frmMyDictionary.get();
    frmImport.get();
    frmExport.get();
    frmGameSummary.get();
    frmPlacement.get();
    frmProgress.get();
}

Forms::~Forms() = default;

} // namespace wm
