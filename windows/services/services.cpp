/*
 * Turns errors, reports and the state of the game's lock into message boxes, and hands callers a
 * bool to act on. The report helpers all end in showErrorReport(), which passes the message
 * through standardReportText(). takeGameLock() decides whether this copy may go on, asking the
 * player at most one question.
 */
#include "services/services.h"

#include "text/paths.h"

#include <QDir>

namespace wm {

namespace texts {
const QString AlreadyRunning = QStringLiteral("Игра уже запущена");
const QString RunningOnAnotherComputer =
    QStringLiteral("Игра из этой папки запущена на компьютере «%1» с %2.\n\n"
                   "Если там она уже закрыта или компьютер выключили, не закрыв её, можно "
                   "играть здесь. Если же она там ещё открыта, две игры испортят друг другу "
                   "результаты.\n\nИграть здесь?");
const QString CannotKeepFiles =
    QStringLiteral("Игра не может хранить свои файлы в папке «%1»: в неё нельзя записывать, а "
                   "файл «%2», которым игра отмечает, что она запущена, повреждён или не "
                   "читается. Игра будет закрыта");
} // namespace texts

void showPlainMessage(Dialogs& dialogs, const QString& text)
{
    dialogs.messageBox(text, ApplicationTitle, MsgButtons::Ok, MsgIcon::None);
}

void showErrorReport(Dialogs& dialogs, const Error& error)
{
    dialogs.messageBox(standardReportText(error.message), ApplicationTitle, MsgButtons::Ok,
                       MsgIcon::Error);
}

bool reported(Dialogs& dialogs, const Failure& failure)
{
    if (failure)
        showErrorReport(dialogs, *failure);
    return failure.has_value();
}

bool showReports(Dialogs& dialogs, const Reports& reports)
{
    for (const Error& report : reports)
        showErrorReport(dialogs, report);
    return !reports.isEmpty();
}

bool showResult(Dialogs& dialogs, const Result& result)
{
    // The returned bool is dropped on purpose of the contract: reports and success are separate,
    // so a result may carry reports and still be done.
    showReports(dialogs, result.reports);
    return result.done;
}

bool takeGameLock(GameLock& lock, Dialogs& dialogs)
{
    using Outcome = GameLock::Outcome;
    Outcome outcome = lock.take();
    if (outcome == Outcome::HeldByAnotherComputer) {
        const QString since = lock.heldSince().toString(QStringLiteral("dd.MM.yyyy H:mm"));
        // Both values go into one arg() call, so a "%2" inside the holder's name is not taken for
        // the place of the time.
        if (dialogs.messageBox(texts::RunningOnAnotherComputer.arg(lock.holder(), since),
                               ApplicationTitle, MsgButtons::YesNo,
                               MsgIcon::Question) != MsgAnswer::Yes)
            return false;
        // The new outcome replaces the first and passes through the same switch, so a takeover
        // that ends in HeldHere or Unusable is still refused.
        outcome = lock.takeOver();
    }
    switch (outcome) {
    case Outcome::Taken:
    case Outcome::Unavailable: // the files cannot be written there either
        return true;
    case Outcome::HeldHere:
        showPlainMessage(dialogs, texts::AlreadyRunning);
        return false;
    case Outcome::Unusable:
        showErrorReport(dialogs,
                        {texts::CannotKeepFiles.arg(QDir::toNativeSeparators(lock.folder()),
                                                    paths::LockFileName)});
        return false;
    // Reached only when takeOver() reports another computer again: the answer is false, without a
    // second question.
    case Outcome::HeldByAnotherComputer:
        break;
    }
    return false;
}

} // namespace wm
