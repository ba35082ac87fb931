#pragma once

#include "game/quiz.h"
#include "learning/fsrs.h"
#include "learning/fsrsfit.h"
#include "learning/keyindex.h"
#include "learning/learningday.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What a player remembers: per player and per entry asked (direction,
// question, right answer) the memory state the player's reviews left, and
// when the entry falls due again. Every counted answer of every game is a
// review.
namespace wm {

// How an answer was given, as a review line's last field keeps it: what it
// says of knowing the word depends on it (a right choice may be a guess, a
// typed answer cannot be). A word the placement round counted as known is a
// line of its own: no answer, only when its first review falls due.
enum class AnswerHow {
    Choice,    // "c": four choices (and every older line)
    Typed,     // "t"
    DontKnow,  // "n": "Не знаю"
    Placement, // "p": a choice of the placement round, beside "Не знаю"
    Known,     // "k<days>": counted known by the round, first review in <days> days
};

// One counted answer.
struct Review {
    QDateTime time;
    QString player;
    AskedEntry asked; // the direction, the word asked and its right answer
    QString answer;   // what the player answered; empty for no answer
    fsrs::Grade grade = fsrs::Grade::Again;
    int answerMs = 0; // how long the player took to answer
    AnswerHow how = AnswerHow::Choice;
    int knownDays = 0; // for AnswerHow::Known: the days until its first review
    bool operator==(const Review&) const = default;
};

// The longest first interval a word counted known may be given.
inline constexpr int LongestKnownDays = 3650;

// What a review says to the memory, as the reader takes it from a line.
struct ReviewFacts {
    fsrs::Grade grade = fsrs::Grade::Again;
    WallTime time = 0;
    AnswerHow how = AnswerHow::Choice;
    bool right = false; // the answer was the right one (a right first choice may be graded Again)
    int knownDays = 0;
};

// What `review` tells the memory.
ReviewFacts factsOf(const Review& review);

// The grade of a multiple-choice answer: right is Good, wrong is Again.
fsrs::Grade gradeOfChoice(bool right);

struct EntryMemory {
    fsrs::MemoryState state;
    WallTime firstReview = 0;
    WallTime lastReview = 0;
    QDate due;                                   // the learning day it is asked again
    fsrs::Grade firstGrade = fsrs::Grade::Again; // of the first answer
    // How the first answer was given and whether it was right: what the
    // player's curve learns from (a word counted known by the round has no
    // answer until its first review: Known, with no reviews).
    AnswerHow firstHow = AnswerHow::Choice;
    bool firstRight = false;
    // The last answer counted as knowing the word: graded above Again (a
    // right first choice the player's curve takes for a guess is Again).
    bool lastKnown = false;
    int reviews = 0; // answers; a word counted known by the round has none until asked
    int lapses = 0;  // reviews graded Again after the first

    // The chance of recall at `now`.
    double retrievability(const QDateTime& now) const;
    double retrievabilityAt(WallTime now) const;
    // The chance of recall as the player's knowledge of the word: taken no
    // sooner than a day after the last review. Right after an answer the
    // chance is near 1 whatever the answer was (it says only that the
    // answer was just shown), and a word missed a minute ago is not known:
    // none at all until the learning day turns (only then has the answer
    // shown had a night to become memory, or to fade).
    double lastingRecallAt(WallTime now) const;
    // Due at `now`: on or after its due day.
    bool isDue(const QDateTime& now) const { return due <= learningDay(now); }
    bool operator==(const EntryMemory&) const = default;
};

size_t qHash(const AskedEntry& asked, size_t seed = 0) noexcept;

// A player's answers in one direction as the memory counted them, in order:
// what the fit, progress over the weeks and difficult words read. `entry` is
// where the entry stands in forEachOf's order; a word the placement round
// counted known has the format Placement.
using AnswerHistory = std::vector<fsrs::FitReview>;
fsrs::AnswerFormat formatOf(AnswerHow how);

// The two directions asked, as the memory keeps a history and parameters
// for each: 0 for "EN\RU", 1 for "RU\EN" (as drawnDirection() gives them).
inline constexpr int Directions = 2;
int directionIndexOf(QStringView drawnDirection);
QString directionOfIndex(int index);

// The key of an entry in a player's memory: the direction, question and
// answer as a review line holds them (escaped, Windows-1251).
std::string memoryKey(const AskedEntry& asked);

class WordMemory {
  public:
    // The memory `reviews` make, in their order: a model that takes reviews
    // and knows no file.
    static WordMemory of(const QList<Review>& reviews);

    // The review counts for its player and entry. Reviews come in the order
    // they were given; one timed before the last review of its entry counts
    // as given at the same moment.
    void apply(const Review& review);

    const EntryMemory* find(const QString& player, const AskedEntry& asked) const;
    // Where the entry stands in forEachOf's order, or -1.
    qsizetype indexOf(const QString& player, const AskedEntry& asked) const;
    // The player's entries in the order they were first reviewed.
    QList<std::pair<AskedEntry, EntryMemory>> entriesOf(const QString& player) const;
    // Calls `visit(const AskedEntry&, const EntryMemory&)` for each of the
    // player's entries, in that order, without copying them.
    template <typename Visit> void forEachOf(const QString& player, Visit visit) const
    {
        const auto found = m_players.constFind(player);
        if (found == m_players.cend())
            return;
        for (const Item& item : found->items)
            visit(item.asked, item.memory);
    }
    qsizetype countOf(const QString& player) const;
    QStringList players() const;

    // The player's answers in `direction` ("EN\RU" or "RU\EN"), in order.
    const AnswerHistory& historyOf(const QString& player, const QString& direction) const;
    // The entry of a history's review.
    const AskedEntry& entryAt(const QString& player, qsizetype entry) const;
    // Both directions' answers, in the order given.
    AnswerHistory wholeHistoryOf(const QString& player) const;

    // The parameters the player's memory runs with in `direction` (the
    // defaults unless set): the player's entries are counted again with
    // them, from the first review on, and so is every review to come.
    void useParameters(const QString& player, const QString& direction,
                       const fsrs::Parameters& parameters);
    const fsrs::Parameters& parametersOf(const QString& player, const QString& direction) const;

    // Onto a name that has a memory already, the two join: an entry known to
    // both keeps the state of its later review and the sum of the counts.
    void renamePlayer(const QString& oldName, const QString& newName);
    void deletePlayer(const QString& player);

    bool operator==(const WordMemory& other) const;

    // For a reader applying many reviews: the entry is found by its key, and
    // `makeAsked()` (giving an optional AskedEntry) runs only for an entry not
    // yet known, so a known entry's review costs no new strings. When it
    // gives nothing, the review is left out. Gives whether it counted.
    template <typename MakeAsked>
    bool applyByKey(const QString& player, std::string_view key, MakeAsked makeAsked,
                    const ReviewFacts& facts)
    {
        PlayerMemory& memory = memoryOf(player);
        // The key begins with the direction.
        const auto direction = std::size_t(key.starts_with("RU") ? 1 : 0);
        qsizetype found = memory.index.find(key);
        if (found >= 0) {
            review(memory, memory.items[std::size_t(found)].memory, facts,
                   memory.parameters[direction]);
        } else {
            std::optional<AskedEntry> asked = makeAsked();
            if (!asked)
                return false;
            found = qsizetype(memory.items.size());
            addEntry(memory, key, std::move(*asked), facts, memory.parameters[direction]);
        }
        memory.history[direction].push_back({found, facts.time, facts.grade, formatOf(facts.how)});
        return true;
    }

  private:
    struct Item {
        AskedEntry asked;
        EntryMemory memory;
        bool operator==(const Item&) const = default;
    };
    struct PlayerMemory {
        std::vector<Item> items;
        KeyIndex index; // where each entry's key leads in items
        // How many entries fall due on each day (by Julian day): a new due
        // day goes to the least loaded day near its interval (reviewload.h).
        QHash<qint64, int> duePerDay;
        std::array<AnswerHistory, Directions> history;
        QHash<qsizetype, int> knownDays; // of the entries the round counted known
        std::array<fsrs::Parameters, Directions> parameters{fsrs::Parameters::defaults(),
                                                            fsrs::Parameters::defaults()};
    };
    PlayerMemory& memoryOf(const QString& player);
    static void review(PlayerMemory& player, EntryMemory& memory, const ReviewFacts& facts,
                       const fsrs::Parameters& parameters);
    static void setDue(PlayerMemory& player, EntryMemory& memory, QDate due);
    static void countDues(PlayerMemory& player);
    static void begin(PlayerMemory& player, EntryMemory& entry, const ReviewFacts& facts,
                      const fsrs::Parameters& parameters);
    static void addEntry(PlayerMemory& memory, std::string_view key, AskedEntry asked,
                         const ReviewFacts& facts, const fsrs::Parameters& parameters);
    static void replay(PlayerMemory& memory);
    static void join(PlayerMemory& joined, PlayerMemory moved);

    QHash<QString, PlayerMemory> m_players;
    // The parameters set for players with no memory yet.
    QHash<QString, std::array<fsrs::Parameters, Directions>> m_parameters;
};

} // namespace wm
