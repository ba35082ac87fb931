/*
 * Chooses the next entry of a learning game from a player's memory and two ordered word lists. The
 * constructor orients both lists to the drawn direction and indexes their positions; next() then
 * walks the memory once in scanMemory and picks, in this order, a due entry, a new word, the
 * weakest entry not asked yet, or the weakest asked one. m_ownFrom and m_starterFrom are kept
 * between calls and only move forward: skipMetWords advances them before the scan, which counts
 * the day's new words by them, and nextNewWord searches from them. The free functions build a
 * schedule for a single question.
 */
#include "schedule.h"

#include <limits>

namespace wm {
namespace {

// Keeps the order and length of `words`, since the index and the new-word search both use
// positions in the result.
QList<AskedEntry> askedOrder(const QList<EntrySides>& words, const QString& direction)
{
    QList<AskedEntry> order;
    order.reserve(words.size());
    for (const EntrySides& sides : words) {
        const QuestionAndAnswer oriented = orientEntry(sides, direction);
        order.append({direction, oriented.question, oriented.answer});
    }
    return order;
}

// Lower is less likely recalled: the forgetting curve falls with elapsed days
// over stability alone, so ordering by it needs no power function.
double recallOrder(const EntryMemory& memory, WallTime now)
{
    // Ten days after a review, stability 5 gives -2 and stability 20 gives -0.5, so the first
    // entry is picked before the second. The tiny floor keeps a stability of zero from dividing by
    // zero.
    return -daysBetween(memory.lastReview, now) / std::max(memory.state.stability, 1e-9);
}

} // namespace

// One pass over the player's memory: the least recallable entry due, and the
// least recallable of all, each not asked this game; and the day's new words.
struct LearningSchedule::Scan {
    // These point at entries inside the player's memory, so they hold only until that memory
    // changes; next() copies the chosen entry out before it returns.
    const AskedEntry* due = nullptr;
    const AskedEntry* weakest = nullptr;
    const AskedEntry* weakestAsked = nullptr; // asked this game, but not last
    int introducedToday = 0;
};

LearningSchedule::LearningSchedule(const ScheduleInput& input)
    : m_memory(input.memory), m_player(input.player), m_direction(drawnDirection(input.direction)),
      m_newWordsPerDay(input.newWordsPerDay), m_ownOrder(askedOrder(input.ownWords, m_direction)),
      m_starterOrder(askedOrder(input.starterWords, m_direction))
{
    m_dictionaries.reserve(m_ownOrder.size() + m_starterOrder.size());
    // Walking backwards lets the first occurrence write last, so an entry listed twice is indexed
    // at its lowest position.
    for (qsizetype at = m_ownOrder.size() - 1; at >= 0; --at)
        m_dictionaries[m_ownOrder[at]].own = at;
    for (qsizetype at = m_starterOrder.size() - 1; at >= 0; --at)
        m_dictionaries[m_starterOrder[at]].starter = at;
}

const LearningSchedule::Positions& LearningSchedule::positionsOf(qsizetype item,
                                                                 const AskedEntry& asked)
{
    static const Positions Nowhere;
    while (qsizetype(m_itemPositions.size()) <= item) {
        m_itemPositions.push_back(Nowhere);
        m_itemPositions.back().own = -2; // not looked up yet
    }
    // The cache is keyed by an entry's number in the walk over the memory, which spares hashing
    // the entry on each scan. It relies on forEachOf visiting known entries in the same order
    // every time, with new ones at the end.
    Positions& positions = m_itemPositions[std::size_t(item)];
    if (positions.own == -2)
        positions = m_dictionaries.value(asked, Nowhere);
    return positions;
}

void LearningSchedule::skipMetWords()
{
    // Words met stay met, so each search goes on where the last one stopped.
    while (m_ownFrom < m_ownOrder.size() && m_memory.find(m_player, m_ownOrder[m_ownFrom]))
        ++m_ownFrom;
    while (m_starterFrom < m_starterOrder.size() &&
           m_memory.find(m_player, m_starterOrder[m_starterFrom]))
        ++m_starterFrom;
}

LearningSchedule::Scan LearningSchedule::scanMemory(const QDateTime& now,
                                                    const QSet<AskedEntry>& asked,
                                                    const AskedEntry* lastAsked)
{
    // The memory may have been rebuilt (a player renamed) since the last scan.
    if (qsizetype(m_itemPositions.size()) > m_memory.countOf(m_player))
        m_itemPositions.clear();
    // Must run before the walk, because takenInTurn compares positions with the two starts it
    // advances.
    skipMetWords();
    const WallTime wallNow = wallTimeOf(now);
    const QDate today = now.date();
    Scan scan;
    double dueOrder = std::numeric_limits<double>::max();
    double weakestOrder = dueOrder;
    double weakestAskedOrder = dueOrder;
    qsizetype item = -1;
    const qint64 todayDay = today.toJulianDay();
    m_memory.forEachOf(m_player, [&](const AskedEntry& entry, const EntryMemory& memory) {
        ++item;
        // Entries of the other direction are in no order of this one.
        const Positions& positions = positionsOf(item, entry);
        if (positions.own < 0 && positions.starter < 0)
            return; // in no dictionary now
        // Counts a word as introduced only if it lies before the first unmet word of a list. A
        // word met out of turn, further down, does not use up the day's allowance.
        const bool takenInTurn = (positions.own >= 0 && positions.own < m_ownFrom) ||
                                 (positions.starter >= 0 && positions.starter < m_starterFrom);
        // firstReview divided by a day's milliseconds is compared as a Julian day number, which
        // avoids building a date for each entry.
        if (takenInTurn && memory.firstReview / MillisecondsADay == todayDay)
            ++scan.introducedToday;
        const double order = recallOrder(memory, wallNow);
        // Whole dates are compared, so an entry due today is due from the start of the day.
        const bool due = memory.due <= today;
        // Whether it was asked this game costs a look-up: only for a better pick.
        if (!(due && order < dueOrder) && order >= weakestOrder && order >= weakestAskedOrder)
            return;
        if (asked.contains(entry)) {
            // The entry asked last is passed over even here, so a repeat never follows itself
            // directly.
            if (order < weakestAskedOrder && !(lastAsked && *lastAsked == entry)) {
                weakestAskedOrder = order;
                scan.weakestAsked = &entry;
            }
            return;
        }
        if (due && order < dueOrder) {
            dueOrder = order;
            scan.due = &entry;
        }
        if (order < weakestOrder) {
            weakestOrder = order;
            scan.weakest = &entry;
        }
    });
    return scan;
}

std::optional<AskedEntry> LearningSchedule::firstNewIn(const QList<AskedEntry>& order,
                                                       qsizetype from,
                                                       const QSet<AskedEntry>& asked) const
{
    for (qsizetype at = from; at < order.size(); ++at) {
        // The memory is checked again because words beyond `from` may have been met out of turn;
        // `from` only promises that everything before it is met.
        if (!asked.contains(order[at]) && !m_memory.find(m_player, order[at]))
            return order[at];
    }
    return std::nullopt;
}

std::optional<AskedEntry> LearningSchedule::nextNewWord(int introducedToday,
                                                        const QSet<AskedEntry>& asked)
{
    if (introducedToday >= m_newWordsPerDay)
        return std::nullopt;
    // Own words and starter words take turns; when one runs out the other goes on.
    const bool ownFirst = introducedToday % 2 == 0;
    auto own = [&] { return firstNewIn(m_ownOrder, m_ownFrom, asked); };
    auto starter = [&] { return firstNewIn(m_starterOrder, m_starterFrom, asked); };
    // With 0 introduced today the player's own list is tried first, with 1 the starter list, with
    // 2 the own list again.
    auto found = ownFirst ? own() : starter();
    return found ? found : (ownFirst ? starter() : own());
}

std::optional<ScheduledEntry> LearningSchedule::next(const QDateTime& now,
                                                     const QList<AskedEntry>& askedThisGame)
{
    QSet<AskedEntry> asked;
    asked.reserve(askedThisGame.size());
    // Directions are normalised the same way as in the constructor, or the set would not match the
    // entries of the memory.
    for (const AskedEntry& entry : askedThisGame)
        asked.insert({drawnDirection(entry.direction), entry.question, entry.answer});
    const AskedEntry* lastAsked = askedThisGame.isEmpty() ? nullptr : &askedThisGame.last();
    const Scan scan = scanMemory(now, asked, lastAsked);
    if (scan.due)
        return ScheduledEntry{*scan.due, Pick::Due};
    if (auto fresh = nextNewWord(scan.introducedToday, asked))
        return ScheduledEntry{*fresh, Pick::New};
    if (scan.weakest)
        return ScheduledEntry{*scan.weakest, Pick::Weakest};
    // Reached when every candidate has been asked this game and no new word is allowed or left;
    // repeating an entry keeps the game going.
    if (scan.weakestAsked)
        return ScheduledEntry{*scan.weakestAsked, Pick::Weakest};
    return std::nullopt;
}

bool LearningSchedule::reviewsDone(const QDateTime& now)
{
    // With an empty asked set no due entry is passed over, so the result speaks for the whole
    // memory and not for one game.
    return scanMemory(now, {}, nullptr).due == nullptr;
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
    // An empty direction is kept empty instead of being normalised, because it means that both
    // directions are counted.
    const QString drawn = direction.isEmpty() ? QString() : drawnDirection(direction);
    memory.forEachOf(player, [&](const AskedEntry& asked, const EntryMemory& entry) {
        if (dateOf(entry.firstReview) == day && (drawn.isEmpty() || asked.direction == drawn))
            ++count;
    });
    return count;
}

bool reviewsDoneToday(const ScheduleInput& input)
{
    return LearningSchedule(input).reviewsDone(input.now);
}

} // namespace wm
