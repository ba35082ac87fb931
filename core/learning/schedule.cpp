#include "learning/schedule.h"

#include <limits>
#include <utility>

namespace wm {
namespace {

// Lower is less likely recalled: the forgetting curve falls with elapsed time
// over stability alone, so ordering by it needs no power function (and no
// conversion of the time into days, which would not change the order).
double recallOrder(const EntryMemory& memory, WallTime now)
{
    return -double(now - memory.lastReview) / std::max(memory.state.stability, 1e-9);
}

} // namespace

// One pass over the player's memory: the least recallable entry due, and the
// least recallable of all, each not asked this game; and the day's new words.
struct LearningSchedule::Scan {
    const AskedEntry* due = nullptr;
    const AskedEntry* weakest = nullptr;
    const AskedEntry* weakestAsked = nullptr; // asked this game, but not last
    int introducedToday = 0;
    int checkedToday = 0; // new words before where new words begin
    int reviewedToday = 0;
};

bool onlyCountedKnown(const EntryMemory& memory)
{
    return memory.reviews == 0;
}

namespace {

// The placement round's words are not the day's new words.
bool metInTheRound(const EntryMemory& memory)
{
    return memory.firstHow == AnswerHow::Known || memory.firstHow == AnswerHow::Placement ||
           memory.firstHow == AnswerHow::DontKnow;
}

// Answered today as a review: asked on an earlier day (or counted known by
// the round) and again today.
bool reviewedOn(const EntryMemory& memory, WallTime dayStarts, WallTime nextDayStarts)
{
    const bool answeredToday = memory.lastReview >= dayStarts && memory.lastReview < nextDayStarts;
    const bool metBefore = memory.firstReview < dayStarts ||
                           (memory.firstHow == AnswerHow::Known && memory.reviews >= 1);
    return answeredToday && metBefore && memory.reviews >= 1;
}

} // namespace

void LearningSchedule::markAsked(const AskedEntry& asked)
{
    const qsizetype item = m_memory.indexOf(m_player, asked);
    if (item < 0) {
        m_askedWithoutItem << asked;
        return;
    }
    if (qsizetype(m_askedItems.size()) <= item)
        m_askedItems.resize(std::size_t(m_memory.countOf(m_player)), false);
    m_askedItems[std::size_t(item)] = true;
}

void LearningSchedule::noteAsked(const QList<AskedEntry>& askedThisGame)
{
    // A game's list only grows; any other list (another game, none) starts over.
    const bool grown = askedThisGame.size() >= m_askedTaken &&
                       (m_askedTaken == 0 || askedThisGame[m_askedTaken - 1] == m_lastTaken);
    if (!grown) {
        m_askedTaken = 0;
        m_asked.clear();
        m_askedItems.clear();
        m_askedWithoutItem.clear();
    }
    // The entries answered since: they have their items now.
    const QList<AskedEntry> waiting = std::exchange(m_askedWithoutItem, {});
    for (const AskedEntry& asked : waiting)
        markAsked(asked);
    for (; m_askedTaken < askedThisGame.size(); ++m_askedTaken) {
        const AskedEntry& entry = askedThisGame[m_askedTaken];
        const AskedEntry asked{drawnDirection(entry.direction), entry.question, entry.answer};
        m_asked.insert(asked);
        markAsked(asked);
    }
    m_lastTaken = askedThisGame.isEmpty() ? AskedEntry{} : askedThisGame.last();
    m_lastAskedItem = askedThisGame.isEmpty() ? -1 : m_memory.indexOf(m_player, m_lastTaken);
}

LearningSchedule::LearningSchedule(const ScheduleInput& input)
    : m_memory(input.memory), m_player(input.player), m_direction(drawnDirection(input.direction)),
      m_newWordsPerDay(input.newWordsPerDay), m_reviewsPerDay(input.reviewsPerDay),
      m_orders(input.orders && input.orders->direction() == m_direction
                   ? input.orders
                   : std::make_shared<const WordOrders>(input.ownWords, input.starterWords,
                                                        m_direction)),
      m_checks(input.checks)
{
    m_starterFrom = std::clamp<qsizetype>(input.starterFrom, 0, m_orders->starterCount());
}

const LearningSchedule::Positions& LearningSchedule::positionsOf(qsizetype item,
                                                                 const AskedEntry& asked)
{
    static const Positions Nowhere;
    while (qsizetype(m_itemPositions.size()) <= item) {
        m_itemPositions.push_back(Nowhere);
        m_itemPositions.back().own = -2; // not looked up yet
    }
    Positions& positions = m_itemPositions[std::size_t(item)];
    if (positions.own == -2)
        positions = m_orders->positionsOf(asked);
    return positions;
}

void LearningSchedule::skipMetWords()
{
    // Words met stay met, so each search goes on where the last one stopped.
    while (m_ownFrom < m_orders->ownCount() && m_memory.find(m_player, m_orders->ownAt(m_ownFrom)))
        ++m_ownFrom;
    while (m_starterFrom < m_orders->starterCount() &&
           m_memory.find(m_player, m_orders->starterAt(m_starterFrom)))
        ++m_starterFrom;
}

LearningSchedule::Scan LearningSchedule::scanMemory(const QDateTime& now)
{
    // The memory may have been rebuilt (a player renamed) since the last scan.
    if (qsizetype(m_itemPositions.size()) > m_memory.countOf(m_player)) {
        m_itemPositions.clear();
        m_askedTaken = 0;
    }
    skipMetWords();
    const WallTime wallNow = wallTimeOf(now);
    const QDate today = learningDay(now);
    Scan scan;
    double dueOrder = std::numeric_limits<double>::max();
    double weakestOrder = dueOrder;
    double weakestAskedOrder = dueOrder;
    qsizetype item = -1;
    const WallTime todayStarts = learningDayStart(today);
    const WallTime tomorrowStarts = learningDayStart(today.addDays(1));
    const QDate lastEarlyDay = today.addDays(EarlyReviewDays);
    const qsizetype askedItems = qsizetype(m_askedItems.size());
    m_memory.forEachOf(m_player, [&](const AskedEntry& entry, const EntryMemory& memory) {
        ++item;
        // Entries of the other direction are in no order of this one.
        const Positions& positions = positionsOf(item, entry);
        if (positions.own < 0 && positions.starter < 0)
            return; // in no dictionary now
        const bool takenInTurn = (positions.own >= 0 && positions.own < m_ownFrom) ||
                                 (positions.starter >= 0 && positions.starter < m_starterFrom);
        if (takenInTurn && !metInTheRound(memory) && memory.firstReview >= todayStarts &&
            memory.firstReview < tomorrowStarts) {
            ++scan.introducedToday;
            if (positions.starter >= 0 && positions.starter < m_starterFrom)
                ++scan.checkedToday;
        }
        if (reviewedOn(memory, todayStarts, tomorrowStarts))
            ++scan.reviewedToday;
        const double order = recallOrder(memory, wallNow);
        // Due words wait for their turn: past the day's reviews, for the next days.
        const bool teachesEarly =
            !onlyCountedKnown(memory) && memory.due > today && memory.due <= lastEarlyDay;
        if (item < askedItems && m_askedItems[std::size_t(item)]) {
            if (!teachesEarly)
                return;
            if (order < weakestAskedOrder && item != m_lastAskedItem) {
                weakestAskedOrder = order;
                scan.weakestAsked = &entry;
            }
            return;
        }
        if (memory.due <= today && order < dueOrder) {
            dueOrder = order;
            scan.due = &entry;
        }
        if (teachesEarly && order < weakestOrder) {
            weakestOrder = order;
            scan.weakest = &entry;
        }
    });
    return scan;
}

bool LearningSchedule::isNew(const AskedEntry& entry) const
{
    return !m_asked.contains(entry) && !m_memory.find(m_player, entry);
}

std::optional<AskedEntry> LearningSchedule::firstNewIn(bool own, qsizetype from) const
{
    const qsizetype count = own ? m_orders->ownCount() : m_orders->starterCount();
    for (qsizetype at = from; at < count; ++at) {
        const AskedEntry entry = own ? m_orders->ownAt(at) : m_orders->starterAt(at);
        if (isNew(entry))
            return entry;
    }
    return std::nullopt;
}

std::optional<AskedEntry> LearningSchedule::nextNewWord(int introducedToday)
{
    if (introducedToday >= m_newWordsPerDay)
        return std::nullopt;
    return anyNewWord(introducedToday);
}

std::optional<AskedEntry> LearningSchedule::nextCheck(const Scan& scan) const
{
    if (scan.checkedToday >= ChecksPerDay || scan.introducedToday >= m_newWordsPerDay)
        return std::nullopt;
    const auto check = std::find_if(m_checks.cbegin(), m_checks.cend(),
                                    [&](const AskedEntry& entry) { return isNew(entry); });
    return check != m_checks.cend() ? std::optional(*check) : std::nullopt;
}

std::optional<AskedEntry> LearningSchedule::anyNewWord(int introducedToday)
{
    if (m_newWordsPerDay == 0)
        return std::nullopt;
    // Own words and starter words take turns; when one runs out the other goes on.
    const bool ownFirst = introducedToday % 2 == 0;
    auto own = [&] { return firstNewIn(true, m_ownFrom); };
    auto starter = [&] { return firstNewIn(false, m_starterFrom); };
    auto found = ownFirst ? own() : starter();
    return found ? found : (ownFirst ? starter() : own());
}

std::optional<ScheduledEntry> LearningSchedule::next(const QDateTime& now,
                                                     const QList<AskedEntry>& askedThisGame)
{
    noteAsked(askedThisGame);
    const Scan scan = scanMemory(now);
    if (scan.due && scan.reviewedToday < m_reviewsPerDay)
        return ScheduledEntry{*scan.due, Pick::Due};
    if (auto check = nextCheck(scan))
        return ScheduledEntry{*check, Pick::New};
    if (auto fresh = nextNewWord(scan.introducedToday))
        return ScheduledEntry{*fresh, Pick::New};
    if (scan.weakest)
        return ScheduledEntry{*scan.weakest, Pick::Weakest};
    if (scan.weakestAsked)
        return ScheduledEntry{*scan.weakestAsked, Pick::Weakest};
    if (auto fresh = anyNewWord(scan.introducedToday))
        return ScheduledEntry{*fresh, Pick::New};
    return std::nullopt;
}

bool LearningSchedule::dayDone(const QDateTime& now)
{
    noteAsked({});
    const Scan scan = scanMemory(now);
    const bool reviewsDone = !scan.due || scan.reviewedToday >= m_reviewsPerDay;
    return reviewsDone && !nextNewWord(scan.introducedToday);
}

std::optional<ScheduledEntry> nextScheduled(const ScheduleInput& input,
                                            const QList<AskedEntry>& askedThisGame)
{
    return LearningSchedule(input).next(input.now, askedThisGame);
}

int newWordsIntroducedOn(const WordMemory& memory, const QString& player, QDate day,
                         const QString& direction)
{
    int count = 0;
    const QString drawn = direction.isEmpty() ? QString() : drawnDirection(direction);
    memory.forEachOf(player, [&](const AskedEntry& asked, const EntryMemory& entry) {
        if (learningDayOf(entry.firstReview) == day &&
            (drawn.isEmpty() || asked.direction == drawn))
            ++count;
    });
    return count;
}

bool dayDoneAt(const ScheduleInput& input)
{
    return LearningSchedule(input).dayDone(input.now);
}

} // namespace wm
