/*
 * Turns a stream of reviews into a memory state per player and entry, and keeps enough of the
 * stream to compute it again. apply() reduces a review to a key and facts; applyByKey() sends a
 * new entry through addEntry() to begin() and a known one to review(), then appends the answer to
 * its direction's history. New due days go through setDue(), which keeps the per-day counts that
 * balancedDue() spreads later reviews by. Setting parameters replays the history, and joining two
 * players renumbers it, because a history names its entry by position in items.
 */
#include "learning/wordmemory.h"

#include "learning/reviewload.h"
#include "text/cp1251.h"
#include "text/escapedfields.h"

#include <algorithm>
#include <iterator>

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

// A word missed in the current learning day gives 0. One the round counted known is exempt, having
// no reviews yet. Otherwise the chance is read no sooner than 24 hours after the last review: for
// a word answered an hour ago, it is the chance 23 hours from now.
double EntryMemory::lastingRecallAt(WallTime now) const
{
    if (!lastKnown && reviews > 0 && learningDayOf(lastReview) >= learningDayOf(now))
        return 0;
    return retrievabilityAt(std::max(now, lastReview + MillisecondsADay));
}

// Hashes the direction as it is spelled, whereas memoryKey() passes it through drawnDirection()
// first.
size_t qHash(const AskedEntry& asked, size_t seed) noexcept
{
    return qHashMulti(seed, asked.question, asked.answer, asked.direction);
}

std::string memoryKey(const AskedEntry& asked)
{
    // The direction must come first: applyByKey() tells the two directions apart by the key's
    // opening "RU".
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
    // The stored entry keeps the drawn direction, since replay() later picks its parameters from
    // that field.
    asked.direction = drawnDirection(asked.direction);
    applyByKey(
        review.player, memoryKey(asked), [&] { return std::optional(asked); }, factsOf(review));
}

ReviewFacts factsOf(const Review& review)
{
    // A typed answer is judged by its grade, any other by comparing it with the right answer. So a
    // right choice graded Again still gives right = true, which the grade alone could not tell.
    const bool right = review.how == AnswerHow::Typed ? review.grade != fsrs::Grade::Again
                                                      : review.answer == review.asked.answer;
    return {review.grade, wallTimeOf(review.time), review.how,
            right && review.how != AnswerHow::DontKnow && review.how != AnswerHow::Known,
            review.knownDays};
}

// Mind the crossed names: AnswerHow::Known becomes the format Placement, while
// AnswerHow::Placement, a real answer, becomes Choice. replay() relies on the format Placement
// meaning a word counted known.
fsrs::AnswerFormat formatOf(AnswerHow how)
{
    switch (how) {
    case AnswerHow::Typed:
        return fsrs::AnswerFormat::Typed;
    case AnswerHow::DontKnow:
        return fsrs::AnswerFormat::DontKnow;
    case AnswerHow::Known:
        return fsrs::AnswerFormat::Placement;
    case AnswerHow::Choice:
    case AnswerHow::Placement: // four choices beside "Не знаю"
        break;
    }
    return fsrs::AnswerFormat::Choice;
}

// Whatever does not start with "RU" counts as direction 0, an empty string included.
int directionIndexOf(QStringView drawnDirection)
{
    return drawnDirection.startsWith(u"RU") ? 1 : 0;
}

QString directionOfIndex(int index)
{
    return index == 1 ? QStringLiteral("RU\\EN") : QStringLiteral("EN\\RU");
}

// Creates the player's memory on first use, taking over parameters that were set before any review
// came. The reference holds only until m_players is next changed.
WordMemory::PlayerMemory& WordMemory::memoryOf(const QString& player)
{
    auto found = m_players.find(player);
    if (found == m_players.end()) {
        found = m_players.insert(player, {});
        if (const auto set = m_parameters.constFind(player); set != m_parameters.cend())
            found->parameters = *set;
    }
    return *found;
}

// The parameters are stored in m_parameters even when the player has a memory, and copied into
// that memory too. On the first call for a player the other direction is filled with the defaults.
void WordMemory::useParameters(const QString& player, const QString& direction,
                               const fsrs::Parameters& parameters)
{
    const auto index = std::size_t(directionIndexOf(drawnDirection(direction)));
    auto set = m_parameters.find(player);
    if (set == m_parameters.end())
        set = m_parameters.insert(player,
                                  {fsrs::Parameters::defaults(), fsrs::Parameters::defaults()});
    (*set)[index] = parameters;
    if (const auto memory = m_players.find(player); memory != m_players.end()) {
        memory->parameters[index] = parameters;
        // Both directions are counted again though only one changed: they share the counts of dues
        // per day, so new due days in one can move those in the other.
        replay(*memory);
    }
}

const fsrs::Parameters& WordMemory::parametersOf(const QString& player,
                                                 const QString& direction) const
{
    const auto index = std::size_t(directionIndexOf(drawnDirection(direction)));
    // The memory's own copy comes first, as it is the one reviews are counted with.
    if (const auto memory = m_players.constFind(player); memory != m_players.cend())
        return memory->parameters[index];
    if (const auto set = m_parameters.constFind(player); set != m_parameters.cend())
        return (*set)[index];
    return fsrs::Parameters::defaults();
}

const AnswerHistory& WordMemory::historyOf(const QString& player, const QString& direction) const
{
    // A lasting empty history, so that a reference can be returned for a player without a memory.
    static const AnswerHistory none;
    const auto memory = m_players.constFind(player);
    return memory == m_players.cend()
               ? none
               : memory->history[std::size_t(directionIndexOf(drawnDirection(direction)))];
}

// Checks nothing: the player must have a memory, and `entry` must come from that player's own
// history or indexOf().
const AskedEntry& WordMemory::entryAt(const QString& player, qsizetype entry) const
{
    return m_players.constFind(player)->items[std::size_t(entry)].asked;
}

AnswerHistory WordMemory::wholeHistoryOf(const QString& player) const
{
    const auto memory = m_players.constFind(player);
    if (memory == m_players.cend())
        return {};
    AnswerHistory whole;
    whole.reserve(memory->history[0].size() + memory->history[1].size());
    // At equal times the merge puts the answers of direction 0 before those of direction 1;
    // replay() merges in the same way.
    std::merge(memory->history[0].begin(), memory->history[0].end(), memory->history[1].begin(),
               memory->history[1].end(), std::back_inserter(whole),
               [](const fsrs::FitReview& a, const fsrs::FitReview& b) { return a.time < b.time; });
    return whole;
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
    // Indexed by days after the last review, so slots before range.first stay 0 and unused. With a
    // range of 8 to 12 days the vector has 13 slots, of which 8 to 12 are filled.
    std::vector<int> due(std::size_t(range.last) + 1, 0);
    for (int day = range.first; day <= range.last; ++day)
        due[std::size_t(day)] = duePerDay.value(from.toJulianDay() + day);
    return from.addDays(leastLoadedDay(due, range, interval));
}

} // namespace

// Moves the entry from its old day's count to the new one, so that duePerDay matches the entries'
// due days. An invalid old due day means the entry is not counted yet, and nothing is taken off.
void WordMemory::setDue(PlayerMemory& player, EntryMemory& memory, QDate due)
{
    if (memory.due.isValid()) {
        auto old = player.duePerDay.find(memory.due.toJulianDay());
        // A day whose count falls to 0 is removed, so the hash holds only days with dues.
        if (old != player.duePerDay.end() && --*old <= 0)
            player.duePerDay.erase(old);
    }
    memory.due = due;
    ++player.duePerDay[due.toJulianDay()];
}

// Rebuilds the counts from the entries, for join(), which copies due days without setDue().
void WordMemory::countDues(PlayerMemory& player)
{
    player.duePerDay.clear();
    for (const Item& item : player.items)
        ++player.duePerDay[item.memory.due.toJulianDay()];
}

// Counts a further answer to an entry that begin() has already set up. The steps build on each
// other: the elapsed days need the old lastReview, and the new due day needs the new state and
// lastReview.
void WordMemory::review(PlayerMemory& player, EntryMemory& memory, const ReviewFacts& facts,
                        const fsrs::Parameters& parameters)
{
    // The round counts only words the player has no memory of yet.
    if (facts.how == AnswerHow::Known)
        return;
    const fsrs::Grade grade = facts.grade;
    // A clock put back must not make a review count before the last one.
    const WallTime at = std::max(facts.time, memory.lastReview);
    // A word counted known by the round is answered for the first time.
    if (memory.reviews == 0) {
        // These replace the Known that begin() left as the first answer; firstReview stays at the
        // time the round counted the word.
        memory.firstGrade = grade;
        memory.firstHow = facts.how;
        memory.firstRight = facts.right;
    }
    memory.lastKnown = facts.grade != fsrs::Grade::Again;
    // Memory grows by whole learning days, as the model was fitted: a word
    // met last night and again this morning had a night's sleep between, one
    // met at 23:59 and again at 0:01 a same-day repeat.
    memory.state =
        fsrs::review(memory.state, learningDaysBetween(memory.lastReview, at), grade, parameters);
    memory.lastReview = at;
    // balancedDue() runs before setDue() takes the entry off its old day, so that old due day
    // still weighs in the choice.
    setDue(player, memory, balancedDue(player.duePerDay, memory));
    ++memory.reviews;
    // A word counted known by the round can lapse on its first real answer, because that answer
    // arrives here and not in begin().
    if (grade == fsrs::Grade::Again)
        ++memory.lapses;
}

// An entry's memory from its first review on.
void WordMemory::begin(PlayerMemory& player, EntryMemory& entry, const ReviewFacts& facts,
                       const fsrs::Parameters& parameters)
{
    entry.firstReview = facts.time;
    entry.lastReview = facts.time;
    entry.firstGrade = facts.grade;
    entry.firstHow = facts.how;
    entry.firstRight = facts.right;
    entry.lapses = 0;
    entry.lastKnown = facts.grade != fsrs::Grade::Again;
    if (facts.how == AnswerHow::Known) {
        // A stability of that many days leaves recall at 0.9 on the day its
        // first review falls due, the scheduler's target.
        const int days = std::clamp(facts.knownDays, 1, LongestKnownDays);
        // With no answer to grade, the difficulty is that of a first review graded Good. For 14
        // days the stability is 14.0.
        entry.state = {double(days), fsrs::firstReview(fsrs::Grade::Good, parameters).difficulty};
        entry.reviews = 0;
        // The round's interval is kept to the day, without balancedDue(): 14 days means due
        // exactly 14 learning days later.
        setDue(player, entry, learningDayOf(facts.time).addDays(days));
    } else {
        entry.state = fsrs::firstReview(facts.grade, parameters);
        entry.reviews = 1;
        setDue(player, entry, balancedDue(player.duePerDay, entry));
    }
}

void WordMemory::addEntry(PlayerMemory& memory, std::string_view key, AskedEntry asked,
                          const ReviewFacts& facts, const fsrs::Parameters& parameters)
{
    // Taken before the push below, so it is the position the new item will get; index, knownDays
    // and the history all refer to the entry by it.
    const auto entry = qsizetype(memory.items.size());
    // A history review has no field for these days, so they are kept apart for replay() to begin
    // the word with again.
    if (facts.how == AnswerHow::Known)
        memory.knownDays.insert(entry, facts.knownDays);
    memory.index.insert(key, entry);
    memory.items.push_back({std::move(asked), EntryMemory{}});
    begin(memory, memory.items.back().memory, facts, parameters);
}

// The player's entries counted again from their first review on, as a read
// of the review file would count them with the parameters now set. What the
// first answers were stays as it is: the history keeps their grades only.
void WordMemory::replay(PlayerMemory& player)
{
    std::vector<EntryMemory> before(player.items.size());
    for (std::size_t i = 0; i < player.items.size(); ++i) {
        before[i] = player.items[i].memory;
        // Without this, setDue() would take the old due day off counts that are being built anew.
        player.items[i].memory.due = QDate();
    }
    player.duePerDay.clear();
    std::vector<bool> begun(player.items.size(), false);
    AnswerHistory whole;
    std::merge(player.history[0].begin(), player.history[0].end(), player.history[1].begin(),
               player.history[1].end(), std::back_inserter(whole),
               [](const fsrs::FitReview& a, const fsrs::FitReview& b) { return a.time < b.time; });
    // Time order across both directions matters, because each due day chosen depends on the dues
    // placed before it.
    for (const fsrs::FitReview& r : whole) {
        const auto entry = std::size_t(r.entry);
        Item& item = player.items[entry];
        const fsrs::Parameters& parameters =
            player.parameters[std::size_t(directionIndexOf(item.asked.direction))];
        // Only Known differs from the other ways of answering in begin() and review(), so Choice
        // can stand for the rest. The first-answer fields this sets wrongly are put back from
        // `before` at the end.
        const bool known = r.format == fsrs::AnswerFormat::Placement;
        const ReviewFacts facts{r.grade, r.time, known ? AnswerHow::Known : AnswerHow::Choice,
                                r.grade != fsrs::Grade::Again,
                                known ? player.knownDays.value(r.entry) : 0};
        if (begun[entry]) {
            review(player, item.memory, facts, parameters);
            continue;
        }
        begun[entry] = true;
        begin(player, item.memory, facts, parameters);
    }
    for (std::size_t i = 0; i < player.items.size(); ++i) {
        EntryMemory& memory = player.items[i].memory;
        memory.firstGrade = before[i].firstGrade;
        memory.firstHow = before[i].firstHow;
        memory.firstRight = before[i].firstRight;
    }
}

// The pointer leads into the player's items and must not be kept over a change of the memory,
// since a new entry may move them.
const EntryMemory* WordMemory::find(const QString& player, const AskedEntry& asked) const
{
    const qsizetype found = indexOf(player, asked);
    return found < 0 ? nullptr : &m_players.constFind(player)->items[std::size_t(found)].memory;
}

// Gives -1 both for an unknown player and for an unknown entry.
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
    // QHash gives its keys in no fixed order.
    names.sort();
    return names;
}

void WordMemory::renamePlayer(const QString& oldName, const QString& newName)
{
    // Needed, not just quicker: going on with equal names would remove the player's set parameters
    // below.
    if (oldName == newName)
        return;
    // Set parameters follow to the new name only if it has neither a memory nor parameters of its
    // own.
    if (m_parameters.contains(oldName) && !m_players.contains(newName) &&
        !m_parameters.contains(newName))
        m_parameters.insert(newName, m_parameters.value(oldName));
    m_parameters.remove(oldName);
    if (!m_players.contains(oldName))
        return;
    PlayerMemory moved = m_players.take(oldName);
    if (!m_players.contains(newName)) {
        m_players.insert(newName, std::move(moved));
        return;
    }
    join(m_players[newName], std::move(moved));
}

// Adds one player's entries and histories to another's. States are not computed again here: they
// stay as each memory had them, and the joined player's parameters apply from then on.
void WordMemory::join(PlayerMemory& joined, PlayerMemory moved)
{
    // Where each moved entry stands in the joined memory, for its history.
    std::vector<qsizetype> placeOf(moved.items.size());
    for (std::size_t i = 0; i < moved.items.size(); ++i) {
        Item& item = moved.items[i];
        const std::string key = memoryKey(item.asked);
        const qsizetype found = joined.index.find(key);
        if (found < 0) {
            // Say moved entry 0 is already at 5 in the joined memory and entry 1 is new to its 40
            // entries: placeOf becomes 5 and 40.
            placeOf[i] = qsizetype(joined.items.size());
            joined.index.insert(key, placeOf[i]);
            if (moved.knownDays.contains(qsizetype(i)))
                joined.knownDays.insert(placeOf[i], moved.knownDays.value(qsizetype(i)));
            joined.items.push_back(std::move(item));
            continue;
        }
        placeOf[i] = found;
        EntryMemory& kept = joined.items[std::size_t(found)].memory;
        const EntryMemory other = item.memory;
        const int reviews = kept.reviews + other.reviews;
        const int lapses = kept.lapses + other.lapses;
        const bool otherFirst = other.firstReview < kept.firstReview;
        const WallTime firstReview = std::min(kept.firstReview, other.firstReview);
        const EntryMemory& first = otherFirst ? other : kept;
        // Copied out before `kept` is overwritten below, as `first` may refer to `kept` itself.
        const fsrs::Grade firstGrade = first.firstGrade;
        const AnswerHow firstHow = first.firstHow;
        const bool firstRight = first.firstRight;
        // State, due day and lastKnown come from the later review, and at equal times from the
        // joined memory. The sums and first-answer fields are then written over the copy: 5 and 3
        // reviews make 8.
        if (other.lastReview > kept.lastReview)
            kept = other;
        kept.reviews = reviews;
        kept.lapses = lapses;
        kept.firstReview = firstReview;
        kept.firstGrade = firstGrade;
        kept.firstHow = firstHow;
        kept.firstRight = firstRight;
    }
    for (std::size_t d = 0; d < joined.history.size(); ++d) {
        AnswerHistory& history = moved.history[d];
        // Renumbered before the merge, while it is still known which answers count positions in
        // the moved items.
        for (fsrs::FitReview& review : history)
            review.entry = placeOf[std::size_t(review.entry)];
        AnswerHistory both;
        both.reserve(joined.history[d].size() + history.size());
        std::merge(
            joined.history[d].begin(), joined.history[d].end(), history.begin(), history.end(),
            std::back_inserter(both),
            [](const fsrs::FitReview& a, const fsrs::FitReview& b) { return a.time < b.time; });
        joined.history[d] = std::move(both);
    }
    countDues(joined);
}

void WordMemory::deletePlayer(const QString& player)
{
    m_players.remove(player);
    m_parameters.remove(player);
}

// Compares the entries and their states, in order of first appearance; histories, parameters and
// counts of dues are left out.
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
