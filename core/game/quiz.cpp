/*
 * Turns word list entries into four-slot questions, scores the answers and runs the game clock.
 * Both draws pick a right slot and three wrong answers, then hand them to boardOf, which fills the
 * slots and their captions. Nothing is remembered between calls: chance comes from the
 * RandomSource passed in, and countAnswer and countDown change the caller's GameState. Neither of
 * those two looks at slotsAnswer, so asking it first is left to the caller.
 */
#include "game/quiz.h"

#include "players/settingsstore.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace wm {

EntrySides splitEntry(QStringView entry)
{
    // Only the first bar splits: "a|b|c" gives "a" and "b|c".
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return {entry.toString(), entry.toString()};
    return {entry.first(bar).toString(), entry.sliced(bar + 1).toString()};
}

QuestionAndAnswer orientEntry(const EntrySides& sides, const QString& direction)
{
    if (drawnDirection(direction) == settings::EnglishToRussian)
        return {sides.russian, sides.english};
    return {sides.english, sides.russian};
}

QString englishSide(const AskedEntry& asked)
{
    return asked.direction == settings::EnglishToRussian ? asked.answer : asked.question;
}

QString drawnDirection(QStringView direction)
{
    return direction == settings::EnglishToRussian ? settings::EnglishToRussian
                                                   : settings::RussianToEnglish;
}

QString answerCaption(int slot, const QString& answer)
{
    // Slot 1 adds 0 to 'A' and slot 4 adds 3, giving 'D'.
    return QChar(u'A' + (slot - 1)) + QStringLiteral(".   ") + answer;
}

std::array<int, 3> wrongSlots(int rightSlot)
{
    // Needs rightSlot in 1..4: only the skipped slot keeps the loop to three writes. For 2 the
    // result is 1, 3, 4.
    std::array<int, 3> others{};
    std::size_t k = 0;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        if (slot != rightSlot)
            others[k++] = slot;
    }
    return others;
}

QString Question::answerIn(int slot) const
{
    // The range check comes before the indexing because GameLog::record passes on slots outside
    // 1..4.
    return slot >= 1 && slot <= SlotCount ? answers[std::size_t(slot - 1)] : QString();
}

Question boardOf(const AskedEntry& asked, int rightSlot, const WrongAnswers& wrongs)
{
    Question drawn;
    drawn.question = asked.question;
    drawn.direction = asked.direction;
    drawn.rightSlot = rightSlot;
    drawn.answers[std::size_t(rightSlot - 1)] = asked.answer;
    // With rightSlot 3, wrongs 0, 1 and 2 land in slots 1, 2 and 4.
    const auto others = wrongSlots(rightSlot);
    for (std::size_t k = 0; k < others.size(); ++k)
        drawn.answers[std::size_t(others[k] - 1)] = wrongs[k];
    // Captions come last, since they are built from the answers filled in above.
    for (int slot = 1; slot <= SlotCount; ++slot)
        drawn.captions[std::size_t(slot - 1)] =
            answerCaption(slot, drawn.answers[std::size_t(slot - 1)]);
    return drawn;
}

namespace {

QString answerAt(const WordList& words, qsizetype position, const QString& direction)
{
    return orientEntry(splitEntry(words.entry(position)), direction).answer;
}

// The answer of the first entry from `start` on, going round the list, whose
// text none of `taken` has.
std::optional<QString> otherAnswerFrom(const WordList& words, qsizetype start,
                                       const QString& direction, const QStringList& taken)
{
    const qsizetype count = words.count();
    for (qsizetype step = 0; step < count; ++step) {
        // The remainder wraps the walk: with 5 entries and start 3 it visits 3, 4, 0, 1, 2, each
        // once.
        QString answer = answerAt(words, (start + step) % count, direction);
        if (!taken.contains(answer))
            return answer;
    }
    return std::nullopt;
}

} // namespace

std::optional<Question> drawQuestion(const WordList& words, const QString& direction,
                                     RandomSource& random)
{
    const qsizetype count = words.count();
    // With fewer than four entries the redraw loop below could run out of free positions and never
    // end.
    if (count < MinimumEntries)
        return std::nullopt;
    auto drawPosition = [&] { return qsizetype(random.draw(int(count))); };

    // The order of draws is fixed: right position, right slot, then wrong positions. A scripted
    // source depends on it.
    const qsizetype rightPosition = drawPosition();
    const auto right = orientEntry(splitEntry(words.entry(rightPosition)), direction);
    const int rightSlot = random.draw(SlotCount) + 1;

    // Wrong entries are told apart from the right one and from each other by
    // position, not by text.
    std::array<qsizetype, 3> taken{};
    WrongAnswers wrongs;
    for (std::size_t k = 0; k < wrongs.size(); ++k) {
        auto isTaken = [&](qsizetype p) {
            // Only the first k elements are searched; the rest still hold 0 and would make
            // position 0 look taken.
            return p == rightPosition ||
                   std::find(taken.begin(), taken.begin() + k, p) != taken.begin() + k;
        };
        qsizetype position = 0;
        do {
            position = drawPosition();
        } while (isTaken(position));
        taken[k] = position;
        wrongs[k] = answerAt(words, position, direction);
    }
    return boardOf({drawnDirection(direction), right.question, right.answer}, rightSlot, wrongs);
}

std::optional<Question> drawPracticeQuestion(const QList<AskedEntry>& entries,
                                             const WordList& words, RandomSource& random)
{
    // Also keeps both draws below from a range of 0. The asked word need not be in the list, so
    // three entries can be enough.
    if (entries.isEmpty() || words.count() < qsizetype(WrongAnswers().size()))
        return std::nullopt;
    AskedEntry asked = entries[random.draw(int(entries.size()))];
    asked.direction = drawnDirection(asked.direction);
    const int rightSlot = random.draw(SlotCount) + 1;

    // Starts with the right answer and grows with each wrong one, so no text appears twice on the
    // board.
    QStringList taken{asked.answer};
    WrongAnswers wrongs;
    for (QString& wrong : wrongs) {
        const auto answer =
            otherAnswerFrom(words, random.draw(int(words.count())), asked.direction, taken);
        if (!answer)
            return std::nullopt;
        wrong = *answer;
        taken << wrong;
    }
    return boardOf(asked, rightSlot, wrongs);
}

namespace {

// `value` moved by `step`, but never past `lowest` or `highest`.
qint32 movedWithin(qint32 value, int step, qint32 lowest, qint32 highest)
{
    // Added in 64 bits, so the sum cannot overflow before it is clamped.
    return qint32(std::clamp<qint64>(qint64(value) + step, lowest, highest));
}

// Counted in whole milliseconds: subtracting a second as a fraction of a day
// again and again drifts, and a long game would end a second early.
TimeValue oneSecondLess(TimeValue value)
{
    // 30 seconds become 30000 ms, then 29000, and are divided back into a fraction of a day.
    return (std::round(value * double(MillisecondsPerDay)) - 1000) / double(MillisecondsPerDay);
}

} // namespace

bool slotsAnswer(const GameState& state)
{
    return state.GameActive && !state.GamePaused;
}

bool countAnswer(GameState& state, int slot)
{
    const bool right = state.RealButton == slot;
    qint32& count = right ? state.RightAnswers : state.WrongAnswers;
    count = movedWithin(count, 1, 0, MaxAnswers);
    state.Points = movedWithin(state.Points, right ? 100 : -100, -MaxPoints, MaxPoints);
    return right;
}

bool countDown(GameState& state)
{
    // The last second ends the game instead of showing zero: from 0:00:03 two ticks return false
    // and the third returns true.
    if (timeText(state.GameTimePoz) != QStringLiteral("0:00:01")) {
        state.GameTimePoz = oneSecondLess(state.GameTimePoz);
        return false;
    }
    state.GameTimePoz = state.GameTime;
    return true;
}

TimeValue timePlayed(const GameState& state)
{
    // After countDown returns true the time left is full again, so this gives 0; read it before
    // that tick.
    return std::max(0.0, state.GameTime - state.GameTimePoz);
}

} // namespace wm
