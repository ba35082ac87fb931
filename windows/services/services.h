#pragma once

#include "game/randomsource.h"
#include "players/gamelock.h"
#include "players/settingsstore.h"
#include "services/soundplayer.h"
#include "services/speech.h"
#include "text/error.h"
#include "text/expected.h"

#include <QDateTime>
#include <QString>

#include <functional>

// The program's contact points with the outside world: message and input
// boxes, the picture and save dialogs, sound, speech, the system shell and the clock. The
// program runs on the real ones (qtservices.h); tests script them.
namespace wm {

enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgIcon { None, Warning, Question, Error };
enum class MsgAnswer { Ok, Yes, No, Cancel };

class Dialogs {
  public:
    virtual ~Dialogs() = default;
    virtual MsgAnswer messageBox(const QString& text, const QString& caption, MsgButtons buttons,
                                 MsgIcon icon) = 0;
    // The text typed; Cancel gives `defaultText`.
    virtual QString inputBox(const QString& caption, const QString& prompt,
                             const QString& defaultText) = 0;
    // The full name of the chosen picture file; empty when cancelled.
    virtual QString choosePicture() = 0;
    // The full name of the word list to import; empty when cancelled.
    virtual QString chooseWordList() = 0;
    // The full name of the file to write, offered as `suggestedName` with
    // files of `filter` ("Таблицы CSV (*.csv)") and `suffix` added to a name
    // typed without one; empty when cancelled.
    virtual QString chooseFileToSave(const QString& caption, const QString& suggestedName,
                                     const QString& filter, const QString& suffix) = 0;
};

class Shell {
  public:
    virtual ~Shell() = default;
    // Hands a document, web address or mailto: address to the system's default
    // program. `noProgram` runs when the system has no program for it: at
    // once, or as soon as the system has said so.
    virtual void open(const QString& target, std::function<void()> noProgram) = 0;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

struct Services {
    Dialogs& dialogs;
    SoundPlayer& sound;
    Speech& speech;
    Shell& shell;
    RandomSource& random;
    Clock& clock;
    SettingsStore& settings;
    QString programFolder; // the executable's folder, ending with "/"
};

inline const QString ApplicationTitle = QStringLiteral("Wordmill");

// A box with the text only: the application title, OK, no icon.
void showPlainMessage(Dialogs& dialogs, const QString& text);

// The standard error report: the error's text, the application title, OK and
// the error icon.
void showErrorReport(Dialogs& dialogs, const Error& error);

// Shows the report when there is a failure; true when there was one, so a
// handler can write `if (reported(...)) return;`.
bool reported(Dialogs& dialogs, const Failure& failure);

// Shows each report in order; true when there was one.
bool showReports(Dialogs& dialogs, const Reports& reports);
// Shows what a call found to report; whether it went through.
bool showResult(Dialogs& dialogs, const Result& result);

// Takes the game's lock; false, after saying so, when another copy of the
// game runs on the same files (or, on another computer, may run there and the
// player would rather not play here), or when a lock file that names nobody
// cannot be replaced: this one must end without touching them.
bool takeGameLock(GameLock& lock, Dialogs& dialogs);

} // namespace wm
