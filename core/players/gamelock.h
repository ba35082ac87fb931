#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>

namespace wm {

// One copy of the game at a time on one players folder: two copies would
// each rewrite the players file and the mistakes book from their own memory,
// and the last to write would undo the other's games and mistakes.
//
// The lock is a file in the players folder that names the copy holding it
// (QLockFile's: its process, program and computer, which every copy of the
// game writes and reads alike). A lock of this computer whose copy no longer
// runs (a crash, a power cut) is taken over; a running copy's lock is never
// taken over, however long it runs. A lock of another computer - a game
// folder on a stick or a share - cannot be checked from here: the player is
// told whose it is and since when, and decides. A lock file that names
// nobody (damaged, empty, unreadable) is no lock, as long as the folder lets
// it be replaced.
class GameLock {
  public:
    enum class Outcome {
        Taken,                 // this copy holds the lock until it ends
        HeldHere,              // another copy runs on the same files, on this computer
        HeldByAnotherComputer, // see holder(): it may have ended there without its lock
        Unavailable,           // no lock can be made there (a folder nobody may write)
        Unusable,              // a lock file that names nobody, in a folder that cannot be written
    };

    explicit GameLock(const QString& folder);
    Outcome take();
    // After HeldByAnotherComputer, when the player says that copy has ended:
    // the lock becomes this copy's.
    Outcome takeOver();

    // The computer that holds the lock, and since when, after
    // HeldByAnotherComputer.
    const QString& holder() const { return m_holder; }
    const QDateTime& heldSince() const { return m_since; }
    const QString& folder() const { return m_folder; }

  private:
    Outcome outcomeOfLockFailure();

    QString m_folder;
    QLockFile m_file;
    QString m_holder;
    QDateTime m_since;
};

} // namespace wm
