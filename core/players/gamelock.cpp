#include "players/gamelock.h"

#include "text/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace wm {

GameLock::GameLock(const QString& folder)
    : m_folder(folder), m_file(QDir(folder).filePath(paths::LockFileName))
{
    // Only a lock whose copy no longer runs is stale: by default a lock older
    // than 30 seconds would be, and a game runs for hours.
    m_file.setStaleLockTime(0);
}

GameLock::Outcome GameLock::take()
{
    if (m_file.tryLock(0))
        return Outcome::Taken;
    if (m_file.error() != QLockFile::LockFailedError)
        return Outcome::Unavailable;
    return outcomeOfLockFailure();
}

// QLockFile takes over a lock of this computer whose copy is gone by itself;
// what it refuses is a running copy's, another computer's, or a file it
// cannot read.
GameLock::Outcome GameLock::outcomeOfLockFailure()
{
    qint64 pid = 0;
    QString computer;
    QString program;
    if (m_file.getLockInfo(&pid, &computer, &program)) {
        if (computer.isEmpty() || computer == QSysInfo::machineHostName())
            return Outcome::HeldHere;
        m_holder = computer;
        m_since = QFileInfo(QDir(m_folder).filePath(paths::LockFileName)).lastModified();
        return Outcome::HeldByAnotherComputer;
    }
    if (!QFileInfo(m_folder).isWritable())
        return Outcome::Unusable;
    return takeOver();
}

GameLock::Outcome GameLock::takeOver()
{
    if (!m_file.removeStaleLockFile() && !QFileInfo(m_folder).isWritable())
        return Outcome::Unusable;
    if (m_file.tryLock(0))
        return Outcome::Taken;
    // Two copies taking over at once: one of them makes the new lock, the
    // other finds it held.
    return m_file.error() == QLockFile::LockFailedError ? Outcome::HeldHere : Outcome::Unavailable;
}

} // namespace wm
