#pragma once

#include "services/services.h"
#include "services/wordnotes.h"
#include "session/session.h"

#include <functional>
#include <memory>

namespace wm {

class GameBoard;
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
class TfrmPlacement;
class TfrmProgress;

class DictionaryPreload;

// A window other than the main one: made the first time it is used, or once
// the main window is on screen, whichever comes first. The board thus shows
// without waiting for a dozen windows the player has not opened yet, and no
// handler ever finds one missing.
template <typename Window> class SecondaryWindow {
  public:
    explicit SecondaryWindow(std::function<Window*()> make) : m_make(std::move(make)) {}

    Window* get() const
    {
        if (!m_window)
            m_window = m_make();
        return m_window;
    }
    Window* operator->() const { return get(); }
    operator Window*() const { return get(); }
    bool made() const { return m_window != nullptr; }

  private:
    std::function<Window*()> m_make;
    mutable Window* m_window = nullptr;
};

// The program's windows, each made once and alive until the program ends, and
// the session they share. The main window comes first: it is made, runs its
// FormCreate and is shown; the others follow, in this order, as soon as it is
// on screen. `dictionaries` is the start-up read begun before the windows, if
// any; without it the dictionaries are read as the main window is made.
class Forms {
  public:
    explicit Forms(Services& services, DictionaryPreload* dictionaries = nullptr);
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    // Transcriptions and examples of English words, for every window.
    WordNotes wordNotes;
    // The game's state and the word list, the players text and the records:
    // what every window reads and changes.
    Session session;

    TfrmMain* frmMain = nullptr;
    // The main window as the other windows see it.
    GameBoard* board = nullptr;
    SecondaryWindow<TfrmSeting> frmSeting{secondaryMaker<TfrmSeting>()};
    SecondaryWindow<TfrmAbout> frmAbout{secondaryMaker<TfrmAbout>()};
    SecondaryWindow<TfrmAddWord> frmAddWord{secondaryMaker<TfrmAddWord>()};
    SecondaryWindow<TfrmUsers> frmUsers{secondaryMaker<TfrmUsers>()};
    SecondaryWindow<TfrmChoiceUser> frmChoiceUser{secondaryMaker<TfrmChoiceUser>()};
    SecondaryWindow<TfrmTranslate> frmTranslate{secondaryMaker<TfrmTranslate>()};
    SecondaryWindow<TfrmOpen> frmOpen{secondaryMaker<TfrmOpen>()};
    SecondaryWindow<TfrmSave> frmSave{secondaryMaker<TfrmSave>()};
    SecondaryWindow<TfrmMyDictionary> frmMyDictionary{secondaryMaker<TfrmMyDictionary>()};
    SecondaryWindow<TfrmImport> frmImport{secondaryMaker<TfrmImport>()};
    SecondaryWindow<TfrmExport> frmExport{secondaryMaker<TfrmExport>()};
    SecondaryWindow<TfrmGameSummary> frmGameSummary{secondaryMaker<TfrmGameSummary>()};
    SecondaryWindow<TfrmPlacement> frmPlacement{secondaryMaker<TfrmPlacement>()};
    SecondaryWindow<TfrmProgress> frmProgress{secondaryMaker<TfrmProgress>()};

    // Makes every window not made yet, in the order above.
    void makeSecondaryWindows();

  private:
    template <typename Window> std::function<Window*()> secondaryMaker();

    Services& m_services;
    std::unique_ptr<TfrmMain> m_main;
};

} // namespace wm
