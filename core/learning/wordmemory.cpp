#include "learning/wordmemory.h"

#include "learning/reviewload.h"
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
    if (!lastKnown && reviews > 0 && learningDayOf(lastReview) >= learningDayOf(now))
        return 0;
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
        review.player, memoryKey(asked), [&] { return std::optional(asked); }, factsOf(review));
}

ReviewFacts factsOf(const Review& review)
{
    const bool right = review.how == AnswerHow::Typed ? review.grade != fsrs::Grade::Again
                                                      : review.answer == review.asked.answer;
    return {review.grade, wallTimeOf(review.time), review.how,
            right && review.how != AnswerHow::DontKnow && review.how != AnswerHow::Known,
            review.knownDays};
}

namespace {

// The due day of an interval, moved within its fuzz to the day of the
// fewest dues: so the reviews of words learnt together spread out, and no
// day holds far more than its neighbours. Deterministic, so the memory
// rebuilt from the file has the same days.
QDate balancedDue(const QHash<qint64, int>& duePerDay, const EntryMemory& memory)
{
    const QDate from = learningDayOf(memory.lastReview);
    const int interval = fsrs::intervalDays(memory.state.stability);
    const DayRange range = fuzzRange(interval);
    std::vector<int> due(std::size_t(range.last) + 1, 0);
    for (int day = range.first; day <= range.last; ++day)
        due[std::size_t(day)] = duePerDay.value(from.toJulianDay() + day);
    return from.addDays(leastLoadedDay(due, range, interval));
}

} // namespace

void WordMemory::setDue(PlayerMemory& player, EntryMemory& memory, QDate due)
{
    if (memory.due.isValid()) {
        auto old = player.duePerDay.find(memory.due.toJulianDay());
        if (old != player.duePerDay.end() && --*old <= 0)
            player.duePerDay.erase(old);
    }
    memory.due = due;
    ++player.duePerDay[due.toJulianDay()];
}

void WordMemory::countDues(PlayerMemory& player)
{
    player.duePerDay.clear();
    for (const Item& item : player.items)
        ++player.duePerDay[item.memory.due.toJulianDay()];
}

void WordMemory::review(PlayerMemory& player, EntryMemory& memory, const ReviewFacts& facts)
{
    // The round counts only words the player has no memory of yet.
    if (facts.how == AnswerHow::Known)
        return;
    const fsrs::Grade grade = facts.grade;
    // A clock put back must not make a review count before the last one.
    const WallTime at = std::max(facts.time, memory.lastReview);
    // A word counted known by the round is answered for the first time.
    if (memory.reviews == 0) {
        memory.firstGrade = grade;
        memory.firstHow = facts.how;
        memory.firstRight = facts.right;
    }
    memory.lastKnown = facts.grade != fsrs::Grade::Again;
    // Memory grows by whole learning days, as the model was fitted: a word
    // met last night and again this morning had a night's sleep between, one
    // met at 23:59 and again at 0:01 a same-day repeat.
    memory.state = fsrs::review(memory.state, learningDaysBetween(memory.lastReview, at), grade);
    memory.lastReview = at;
    setDue(player, memory, balancedDue(player.duePerDay, memory));
    ++memory.reviews;
    if (grade == fsrs::Grade::Again)
        ++memory.lapses;
}

void WordMemory::addEntry(PlayerMemory& memory, std::string_view key, AskedEntry asked,
                          const ReviewFacts& facts)
{
    EntryMemory entry;
    entry.firstReview = facts.time;
    entry.lastReview = facts.time;
    entry.firstGrade = facts.grade;
    entry.firstHow = facts.how;
    entry.firstRight = facts.right;
    entry.lastKnown = facts.grade != fsrs::Grade::Again;
    if (facts.how == AnswerHow::Known) {
        // A stability of that many days leaves recall at 0.9 on the day its
        // first review falls due, the scheduler's target.
        const int days = std::clamp(facts.knownDays, 1, LongestKnownDays);
        entry.state = {double(days), fsrs::firstReview(fsrs::Grade::Good).difficulty};
        setDue(memory, entry, learningDayOf(facts.time).addDays(days));
    } else {
        entry.state = fsrs::firstReview(facts.grade);
        entry.reviews = 1;
        setDue(memory, entry, balancedDue(memory.duePerDay, entry));
    }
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
        const EntryMemory& first = otherFirst ? other : kept;
        const fsrs::Grade firstGrade = first.firstGrade;
        const AnswerHow firstHow = first.firstHow;
        const bool firstRight = first.firstRight;
        if (other.lastReview > kept.lastReview)
            kept = other;
        kept.reviews = reviews;
        kept.lapses = lapses;
        kept.firstReview = firstReview;
        kept.firstGrade = firstGrade;
        kept.firstHow = firstHow;
        kept.firstRight = firstRight;
    }
    countDues(joined);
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
