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

// One counted answer.
struct Review {
    QDateTime time;
    QString player;
    AskedEntry asked; // the direction, the word asked and its right answer
    QString answer;   // what the player answered; empty for no answer
    fsrs::Grade grade = fsrs::Grade::Again;
    int answerMs = 0; // how long the player took to answer
    fsrs::AnswerFormat format =
        fsrs::AnswerFormat::Choice; // not in the line (yet): see reviewlog.h
    bool operator==(const Review&) const = default;
};

// The grade of a multiple-choice answer: right is Good, wrong is Again.
fsrs::Grade gradeOfChoice(bool right);

struct EntryMemory {
    fsrs::MemoryState state;
    WallTime firstReview = 0;
    WallTime lastReview = 0;
    QDate due;                                   // the learning day it is asked again
    fsrs::Grade firstGrade = fsrs::Grade::Again; // right at first sight: known before
    int reviews = 0;
    int lapses = 0; // reviews graded Again after the first

    // The chance of recall at `now`.
    double retrievability(const QDateTime& now) const;
    double retrievabilityAt(WallTime now) const;
    // The chance of recall as the player's knowledge of the word: taken no
    // sooner than a day after the last review. Right after an answer the
    // chance is near 1 whatever the answer was (it says only that the
    // answer was just shown), and a word missed a minute ago is not known.
    double lastingRecallAt(WallTime now) const;
    // Due at `now`: on or after its due day.
    bool isDue(const QDateTime& now) const { return due <= learningDay(now); }
    bool operator==(const EntryMemory&) const = default;
};

size_t qHash(const AskedEntry& asked, size_t seed = 0) noexcept;

// A player's answers in one direction as the memory counted them, in order:
// what the fit, progress over the weeks and difficult words read. `entry` is
// where the entry stands in forEachOf's order.
using AnswerHistory = std::vector<fsrs::FitReview>;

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
    // defaults unless set): the entries asked in it are counted again with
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
    // The key begins with the direction.
    template <typename MakeAsked>
    bool applyByKey(const QString& player, std::string_view key, MakeAsked makeAsked,
                    fsrs::Grade grade, WallTime time,
                    fsrs::AnswerFormat format = fsrs::AnswerFormat::Choice)
    {
        PlayerMemory& memory = memoryOf(player);
        const int direction = key.starts_with("RU") ? 1 : 0;
        const fsrs::Parameters& parameters = memory.parameters[std::size_t(direction)];
        qsizetype found = memory.index.find(key);
        if (found >= 0) {
            review(memory.items[std::size_t(found)].memory, grade, time, parameters);
        } else {
            std::optional<AskedEntry> asked = makeAsked();
            if (!asked)
                return false;
            found = qsizetype(memory.items.size());
            addEntry(memory, key, std::move(*asked), grade, time, parameters);
        }
        memory.history[std::size_t(direction)].push_back({found, time, grade, format});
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
        std::array<AnswerHistory, Directions> history;
        std::array<fsrs::Parameters, Directions> parameters{fsrs::Parameters::defaults(),
                                                            fsrs::Parameters::defaults()};
    };
    PlayerMemory& memoryOf(const QString& player);
    static void review(EntryMemory& memory, fsrs::Grade grade, WallTime time,
                       const fsrs::Parameters& parameters);
    static EntryMemory firstMemory(fsrs::Grade grade, WallTime time,
                                   const fsrs::Parameters& parameters);
    static void addEntry(PlayerMemory& memory, std::string_view key, AskedEntry asked,
                         fsrs::Grade grade, WallTime time, const fsrs::Parameters& parameters);
    static void replay(PlayerMemory& memory, std::size_t direction);
    static void join(PlayerMemory& joined, PlayerMemory moved);

    QHash<QString, PlayerMemory> m_players;
    // The parameters set for players with no memory yet.
    QHash<QString, std::array<fsrs::Parameters, Directions>> m_parameters;
};

} // namespace wm
