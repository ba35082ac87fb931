#pragma once

#include <QLockFile>
#include <QString>

namespace wm {

// One copy of the game at a time on one players folder: two copies would
// each rewrite the players file and the mistakes book from their own memory,
// and the last to write would undo the other's games and mistakes.
//
// The lock is a file in the players folder that names the copy holding it.
// A lock left by a copy that ended without removing it (a crash, a power cut)
// is taken over: its copy no longer runs. A running copy's lock is never
// taken over, however long it runs.
class GameLock {
public:
    enum class Outcome {
        Taken,         // this copy holds the lock until it ends
        HeldElsewhere, // another copy runs on the same files
        Unavailable,   // no lock can be made there (a folder nobody may write)
    };

    explicit GameLock(const QString& folder);
    Outcome take();

private:
    QLockFile m_file;
};

} // namespace wm
