#include "gamelock.h"

#include "paths.h"

#include <QDir>

namespace wm {

GameLock::GameLock(const QString& folder) : m_file(QDir(folder).filePath(paths::LockFileName))
{
    // Only a lock whose copy no longer runs is stale: by default a lock older
    // than 30 seconds would be, and a game runs for hours.
    m_file.setStaleLockTime(0);
}

GameLock::Outcome GameLock::take()
{
    if (m_file.tryLock(0))
        return Outcome::Taken;
    return m_file.error() == QLockFile::LockFailedError ? Outcome::HeldElsewhere
                                                        : Outcome::Unavailable;
}

} // namespace wm
