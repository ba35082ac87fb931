#pragma once

#include "game/gamestate.h"
#include "game/randomsource.h"
#include "words/wordlist.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The rules of the quiz: drawing a question, judging an answer, the countdown.
namespace wm {

inline constexpr int SlotCount = 4;

// The Russian side is the text before the first "|", the English side the
// text after it; an entry without "|" is both sides whole.
struct EntrySides {
    QString russian;
    QString english;
};
EntrySides splitEntry(QStringView entry);

// "EN\RU" asks the Russian side and answers with English sides; any other
// direction asks the English side.
struct QuestionAndAnswer {
    QString question;
    QString answer;
};
QuestionAndAnswer orientEntry(const EntrySides& sides, const QString& direction);

// The direction a draw follows: "EN\RU" as it is, any other text "RU\EN".
QString drawnDirection(QStringView direction);

// A word asked and its right answer, in the direction it was asked: what the
// game log and the mistakes book keep of a question.
struct AskedEntry {
    QString direction; // "EN\RU" or "RU\EN"
    QString question;
    QString answer;
    // The question first: it tells most entries apart at once.
    bool operator==(const AskedEntry& other) const
    {
        return question == other.question && answer == other.answer && direction == other.direction;
    }
};

// The English side of an asked entry: its answer when the question was
// Russian, else its question.
QString englishSide(const AskedEntry& asked);

// "A.   " .. "D.   " followed by the answer, for slots 1..4.
QString answerCaption(int slot, const QString& answer);

// The three slots other than `rightSlot`, in ascending order.
std::array<int, 3> wrongSlots(int rightSlot);

// One drawn question: the word asked and the caption of every slot.
struct Question {
    QString question;
    int rightSlot = 0;                       // 1..4
    std::array<QString, SlotCount> captions; // index 0 is slot 1 (A)
    std::array<QString, SlotCount> answers;  // the captions without their letters
    QString direction;                       // "EN\RU" or "RU\EN", as drawn

    // The answer in `slot`, empty for a slot outside 1..4.
    QString answerIn(int slot) const;
    // The word asked and its right answer.
    AskedEntry asked() const { return {direction, question, answerIn(rightSlot)}; }
};

// The three wrong answers of a question.
using WrongAnswers = std::array<QString, 3>;

// The board of a question: the right answer in its slot, the k-th wrong
// answer in the k-th wrong slot.
Question boardOf(const AskedEntry& asked, int rightSlot, const WrongAnswers& wrongs);

// Fewer than this many entries cannot make a question.
inline constexpr int MinimumEntries = 4;

// Draws the right entry, its slot, then three other entries (distinct by
// position) for the wrong slots. Empty when the list is too short.
std::optional<Question> drawQuestion(const WordList& words, const QString& direction,
                                     RandomSource& random);

// A practice question: one of `entries` asked again in its own direction,
// its right slot, then three wrong answers from the whole word list, of the
// same side as the right answer and different from it and from each other
// by text. Each wrong answer is the first fit from a random position on, so
// the draw ends even when the list holds few different words. Empty when
// `entries` is empty or the list lacks three other answers.
std::optional<Question> drawPracticeQuestion(const QList<AskedEntry>& entries,
                                             const WordList& words, RandomSource& random);

// No game comes near these: a day of answers at a hundred a second stays under
// ten million. The counts and the score never leave them, so a saved game
// always opens again and nothing overflows 32 bits.
inline constexpr qint32 MaxAnswers = 10'000'000;
inline constexpr qint32 MaxPoints = 100 * MaxAnswers;

// A slot answers only while a game runs: active and not paused.
bool slotsAnswer(const GameState& state);

// Counts an answer in slot `slot`: +1 right and +100 points, or +1 wrong and
// -100 points, each held within the limits above. Returns whether it was right.
bool countAnswer(GameState& state, int slot);

// One second of the countdown. Returns true when the time ran out with this
// tick, after putting the time left back to the full game length.
bool countDown(GameState& state);

// How long the running game has been played: its length less the time left.
TimeValue timePlayed(const GameState& state);

} // namespace wm
