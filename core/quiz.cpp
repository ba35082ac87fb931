/*
 * Turns word list entries into four-choice questions and keeps a running game's score and clock.
 * drawQuestion splits and orients one entry for the question, places its answer in a random slot
 * and fills the other three slots from other entries. The scoring and clock functions work only on
 * the GameState passed in, so the caller decides when a tick or an answer may count.
 */
#include "quiz.h"

#include "settingsstore.h"

#include <algorithm>
#include <cmath>

namespace wm {

// Only the first bar splits, so "a|b|c" gives "a" and "b|c". An entry without a bar stands for
// both sides.
EntrySides splitEntry(QStringView entry)
{
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {entry.toString(), entry.toString()};
    return {entry.first(bar).toString(), entry.sliced(bar + 1).toString()};
}

QuestionAndAnswer orientEntry(const EntrySides& sides, const QString& direction)
{
    if (direction == settings::EnglishToRussian)
        return {sides.russian, sides.english};
    return {sides.english, sides.russian};
}

QString answerCaption(int slot, const QString& answer)
{
    // Slots count from 1: slot 1 becomes "A", slot 4 becomes "D".
    return QChar(u'A' + (slot - 1)) + QStringLiteral(".   ") + answer;
}

std::array<int, 3> wrongSlots(int rightSlot)
{
    std::array<int, 3> others{};
    std::size_t k = 0;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (slot != rightSlot)
            others[k++] = slot;
    }
    return others;
}

std::optional<Question> drawQuestion(const WordList& words, const QString& direction,
                                     RandomSource& random)
{
    const qsizetype count = words.count();
    // The minimum must stay at four or more: the loop below looks for three positions besides the
    // right one and would never end with fewer.
    if (count < MinimumEntries)
        return std::nullopt;
    auto drawPosition = [&] { return qsizetype(random.draw(int(count))); };

    const qsizetype rightPosition = drawPosition();
    const auto right = orientEntry(splitEntry(words.entry(rightPosition)), direction);
    Question drawn;
    drawn.question = right.question;
    drawn.rightSlot = random.draw(SlotCount) + 1;
    drawn.captions[std::size_t(drawn.rightSlot - 1)] = answerCaption(drawn.rightSlot, right.answer);

    std::array<qsizetype, 3> taken{};
    const auto others = wrongSlots(drawn.rightSlot);
    for (std::size_t k = 0; k < others.size(); ++k) {
        qsizetype position = 0;
        auto isTaken = [&](qsizetype p) {
            // Only the first k places of `taken` hold drawn positions. Searching the rest too
            // would find their initial zeros and wrongly refuse entry 0.
            return p == rightPosition || std::find(taken.begin(), taken.begin() + k, p) != taken.begin() + k;
        };
        do {
            position = drawPosition();
        } while (isTaken(position));
        taken[k] = position;
        const auto wrong = orientEntry(splitEntry(words.entry(position)), direction);
        drawn.captions[std::size_t(others[k] - 1)] = answerCaption(others[k], wrong.answer);
    }
    return drawn;
}

namespace {

// `value` moved by `step`, but never past `lowest` or `highest`.
qint32 movedWithin(qint32 value, int step, qint32 lowest, qint32 highest)
{
    // The sum is made in 64 bits, so it can't overflow before it is clamped.
    return qint32(std::clamp<qint64>(qint64(value) + step, lowest, highest));
}

// Counted in whole milliseconds: subtracting a second as a fraction of a day
// again and again drifts, and a long game would end a second early.
TimeValue oneSecondLess(TimeValue value)
{
    return (std::round(value * double(MillisecondsPerDay)) - 1000) / double(MillisecondsPerDay);
}

} // namespace

bool slotsAnswer(const GameState& state)
{
    return state.GameActive && !state.GamePaused;
}

bool countAnswer(GameState& state, int slot)
{
    // Slot 0 matches no real slot, so a caller can pass it to count a wrong answer that was not
    // given by slot.
    const bool right = state.RealButton == slot;
    qint32& count = right ? state.RightAnswers : state.WrongAnswers;
    count = movedWithin(count, 1, 0, MaxAnswers);
    state.Points = movedWithin(state.Points, right ? 100 : -100, -MaxPoints, MaxPoints);
    return right;
}

bool countDown(GameState& state)
{
    // The game ends from the last second shown, not from zero: at 0:00:02 a call leaves 0:00:01,
    // and the next call puts the full time back and returns true.
    if (timeText(state.GameTimePoz) != QStringLiteral("0:00:01")) {
        state.GameTimePoz = oneSecondLess(state.GameTimePoz);
        return false;
    }
    state.GameTimePoz = state.GameTime;
    return true;
}

} // namespace wm
