#pragma once

// Scripted stand-ins for the program's services, and a temporary game folder,
// shared by the window tests.

#include "forms.h"
#include "services/services.h"
#include "support/tempgamefolder.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <deque>

namespace wm::test {

struct ShownBox {
    QString text;
    QString caption;
    MsgButtons buttons;
    MsgIcon icon;
};

// Answers message boxes from a script (OK, or No when the script is empty and
// the box has no OK) and remembers every box shown.
class ScriptedDialogs final : public Dialogs {
  public:
    std::vector<ShownBox> shown;
    std::deque<MsgAnswer> answers;
    std::deque<QString> inputs;
    std::deque<QString> pictures;
    std::deque<QString> wordLists;
    std::deque<QString> filesToSave; // answers of the save dialog
    QStringList suggestedFileNames;  // what the save dialog offered
    // Runs while the next message box is shown, as the timers of a real one
    // would run under it.
    std::function<void()> whileShown;
    // When set, whether it was running as each box was shown.
    const QTimer* watchedTimer = nullptr;
    std::vector<bool> timerRunningDuringBox;

    MsgAnswer messageBox(const QString& text, const QString& caption, MsgButtons buttons,
                         MsgIcon icon) override
    {
        shown.push_back({text, caption, buttons, icon});
        if (watchedTimer)
            timerRunningDuringBox.push_back(watchedTimer->isActive());
        if (whileShown)
            std::exchange(whileShown, nullptr)();
        if (!answers.empty()) {
            const MsgAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::No;
    }
    QString inputBox(const QString&, const QString&, const QString& defaultText) override
    {
        if (inputs.empty())
            return defaultText;
        const QString text = inputs.front();
        inputs.pop_front();
        return text;
    }
    QString choosePicture() override { return next(pictures); }
    QString chooseWordList() override { return next(wordLists); }
    QString chooseFileToSave(const QString&, const QString& suggestedName, const QString&,
                             const QString&) override
    {
        suggestedFileNames << suggestedName;
        if (filesToSave.empty())
            return {};
        const QString file = filesToSave.front();
        filesToSave.pop_front();
        return file;
    }
    QStringList captions() const
    {
        QStringList list;
        for (const auto& box : shown)
            list << box.caption;
        return list;
    }

  private:
    // The next scripted file name; empty (cancelled) when none is left.
    static QString next(std::deque<QString>& names)
    {
        if (names.empty())
            return {};
        const QString name = names.front();
        names.pop_front();
        return name;
    }
};

class RecordingSound final : public SoundPlayer {
  public:
    QStringList played;
    void play(const QString& fileName) override { played << fileName; }
};

// Records what it was asked to say; `reason` is why nothing would be heard.
class ScriptedSpeech final : public Speech {
  public:
    QStringList said;
    QString reason;
    void say(const QString& englishText) override { said << englishText; }
    QString unavailableReason() const override { return reason; }
};

// Records what was handed to the system; with `hasProgram` false the system
// has no program for it.
class RecordingShell final : public Shell {
  public:
    QStringList opened;
    bool hasProgram = true;
    void open(const QString& target, std::function<void()> noProgram) override
    {
        opened << target;
        if (!hasProgram)
            noProgram();
    }
};

class FixedClock final : public Clock {
  public:
    QDateTime moment = TestMoment;
    QDateTime now() const override { return moment; }
};

// A temporary program folder that is also the current directory (unless a
// test moves the current directory away), with its own settings file and the
// scripted services over it.
class GameFolder : public TempGameFolder {
  public:
    GameFolder() : services{dialogs, sound, speech, shell, random, clock, settings, programFolder()}
    {
    }

    ScriptedDialogs dialogs;
    RecordingSound sound;
    ScriptedSpeech speech;
    RecordingShell shell;
    FixedClock clock;
    Services services;
};

// Names the modal window that was closed, once it was seen; watching stops
// when the watch goes out of scope, so it never catches a later test's window.
class ModalWatch : public QPointer<QWidget> {
  public:
    QTimer poll;
};

// A menu item's caption as it reads, without the mark of its Alt letter.
inline QString menuCaption(const QAction* action)
{
    return action->text().remove(u'&');
}

// Closes the next modal window that opens, after `inspect` has looked at it.
std::shared_ptr<ModalWatch> closeNextModal(std::function<void(QWidget*)> inspect = {});

// In "Результаты игр", shown afresh: renames `player` to `newName`, or with
// no new name deletes the player, answering the question Yes.
void changePlayerInResults(TfrmUsers& results, ScriptedDialogs& dialogs, const QString& player,
                           const QString& newName);

} // namespace wm::test
