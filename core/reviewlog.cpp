/*
 * Holds the players' review memory in m_memory and passes each new review, rename or deletion
 * straight on to it. Loading goes through adopt, which replaces the whole memory instead of
 * merging into it.
 */
#include "reviewlog.h"

namespace wm {

QString reviewLine(const Review&)
{
    return {};
}

ReadReviews readReviews(QStringView, const QStringList&, const QDateTime&, const QString&)
{
    return {};
}

ReviewLogFile::ReviewLogFile(QString path) : m_path(std::move(path)) {}

ReadReviews ReviewLogFile::readFile(const QString&, const QStringList&, const QDateTime&)
{
    return {};
}

std::optional<Error> ReviewLogFile::adopt(ReadReviews read)
{
    // The memory is replaced even when damage is reported, so after an error the caller works with
    // whatever the read returned, not with the earlier memory.
    m_memory = std::move(read.memory);
    return read.damage;
}

std::optional<Error> ReviewLogFile::load(const QStringList& players, const QDateTime& now)
{
    return adopt(readFile(m_path, players, now));
}

Failure ReviewLogFile::append(const Review& review)
{
    m_memory.apply(review);
    return std::nullopt;
}

Failure ReviewLogFile::appendAll(const QList<Review>& reviews)
{
    for (const Review& review : reviews)
        m_memory.apply(review);
    return std::nullopt;
}

Failure ReviewLogFile::renamePlayer(const QString& oldName, const QString& newName)
{
    m_memory.renamePlayer(oldName, newName);
    return std::nullopt;
}

Failure ReviewLogFile::deletePlayer(const QString& player)
{
    m_memory.deletePlayer(player);
    return std::nullopt;
}

} // namespace wm
