#include "learning/wordmemory.h"

#include "text/cp1251.h"
#include "text/escapedfields.h"

#include <algorithm>

namespace wm {

fsrs::Grade gradeOfChoice(bool right)
{
    return right ? fsrs::Grade::Good : fsrs::Grade::Again;
}

double EntryMemory::retrievability(const QDateTime& now) const
{
    return retrievabilityAt(wallTimeOf(now));
}

double EntryMemory::retrievabilityAt(WallTime now) const
{
    return fsrs::retrievability(daysBetween(lastReview, now), state.stability);
}

double EntryMemory::lastingRecallAt(WallTime now) const
{
    return retrievabilityAt(std::max(now, lastReview + MillisecondsADay));
}

size_t qHash(const AskedEntry& asked, size_t seed) noexcept
{
    return qHashMulti(seed, asked.question, asked.answer, asked.direction);
}

std::string memoryKey(const AskedEntry& asked)
{
    QString key = drawnDirection(asked.direction) + fields::Separator;
    fields::appendEscaped(key, asked.question);
    key += fields::Separator;
    fields::appendEscaped(key, asked.answer);
    return cp1251::encode(key).toStdString();
}

WordMemory WordMemory::of(const QList<Review>& reviews)
{
    WordMemory memory;
    for (const Review& review : reviews)
        memory.apply(review);
    return memory;
}

void WordMemory::apply(const Review& review)
{
    AskedEntry asked = review.asked;
    asked.direction = drawnDirection(asked.direction);
    applyByKey(
        review.player, memoryKey(asked), [&] { return std::optional(asked); }, review.grade,
        wallTimeOf(review.time));
}

namespace {

QDate dueAfter(const EntryMemory& memory)
{
    return learningDayOf(memory.lastReview).addDays(fsrs::intervalDays(memory.state.stability));
}

} // namespace

void WordMemory::review(EntryMemory& memory, fsrs::Grade grade, WallTime time)
{
    // A clock put back must not make a review count before the last one.
    const WallTime at = std::max(time, memory.lastReview);
    // Memory grows by whole learning days, as the model was fitted: a word
    // met last night and again this morning had a night's sleep between, one
    // met at 23:59 and again at 0:01 a same-day repeat.
    memory.state = fsrs::review(memory.state, learningDaysBetween(memory.lastReview, at), grade);
    memory.lastReview = at;
    memory.due = dueAfter(memory);
    ++memory.reviews;
    if (grade == fsrs::Grade::Again)
        ++memory.lapses;
}

void WordMemory::addEntry(PlayerMemory& memory, std::string_view key, AskedEntry asked,
                          fsrs::Grade grade, WallTime time)
{
    EntryMemory entry;
    entry.state = fsrs::firstReview(grade);
    entry.firstReview = time;
    entry.lastReview = time;
    entry.firstGrade = grade;
    entry.reviews = 1;
    entry.due = dueAfter(entry);
    memory.index.insert(key, qsizetype(memory.items.size()));
    memory.items.push_back({std::move(asked), entry});
}

const EntryMemory* WordMemory::find(const QString& player, const AskedEntry& asked) const
{
    const qsizetype found = indexOf(player, asked);
    return found < 0 ? nullptr : &m_players.constFind(player)->items[std::size_t(found)].memory;
}

qsizetype WordMemory::indexOf(const QString& player, const AskedEntry& asked) const
{
    const auto memory = m_players.constFind(player);
    return memory == m_players.cend() ? -1 : memory->index.find(memoryKey(asked));
}

QList<std::pair<AskedEntry, EntryMemory>> WordMemory::entriesOf(const QString& player) const
{
    QList<std::pair<AskedEntry, EntryMemory>> entries;
    entries.reserve(countOf(player));
    forEachOf(player, [&](const AskedEntry& asked, const EntryMemory& memory) {
        entries.append({asked, memory});
    });
    return entries;
}

qsizetype WordMemory::countOf(const QString& player) const
{
    const auto memory = m_players.constFind(player);
    return memory == m_players.cend() ? 0 : qsizetype(memory->items.size());
}

QStringList WordMemory::players() const
{
    QStringList names = m_players.keys();
    names.sort();
    return names;
}

void WordMemory::renamePlayer(const QString& oldName, const QString& newName)
{
    if (oldName == newName || !m_players.contains(oldName))
        return;
    PlayerMemory moved = m_players.take(oldName);
    if (!m_players.contains(newName)) {
        m_players.insert(newName, std::move(moved));
        return;
    }
    PlayerMemory& joined = m_players[newName];
    for (Item& item : moved.items) {
        const std::string key = memoryKey(item.asked);
        const qsizetype found = joined.index.find(key);
        if (found < 0) {
            joined.index.insert(key, qsizetype(joined.items.size()));
            joined.items.push_back(std::move(item));
            continue;
        }
        EntryMemory& kept = joined.items[std::size_t(found)].memory;
        const EntryMemory other = item.memory;
        const int reviews = kept.reviews + other.reviews;
        const int lapses = kept.lapses + other.lapses;
        const bool otherFirst = other.firstReview < kept.firstReview;
        const WallTime firstReview = std::min(kept.firstReview, other.firstReview);
        const fsrs::Grade firstGrade = otherFirst ? other.firstGrade : kept.firstGrade;
        if (other.lastReview > kept.lastReview)
            kept = other;
        kept.reviews = reviews;
        kept.lapses = lapses;
        kept.firstReview = firstReview;
        kept.firstGrade = firstGrade;
    }
}

void WordMemory::deletePlayer(const QString& player)
{
    m_players.remove(player);
}

bool WordMemory::operator==(const WordMemory& other) const
{
    if (m_players.size() != other.m_players.size())
        return false;
    for (auto it = m_players.cbegin(); it != m_players.cend(); ++it) {
        const auto found = other.m_players.constFind(it.key());
        if (found == other.m_players.cend() || found->items != it->items)
            return false;
    }
    return true;
}

} // namespace wm
