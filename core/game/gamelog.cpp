/*
 * Keeps the answers of a game and turns each into the pieces of its feedback line. Both record
 * methods append to one list; a typed answer also stores its judgement, and its presence later
 * sends feedbackParts down the typed route. summary reorders the list and takes the score from the
 * game state.
 */
#include "game/gamelog.h"

#include "players/settingsstore.h"

#include <algorithm>

namespace wm {

// The reference points into the list, so use it before the next answer is recorded or the log is
// cleared.
const AnsweredQuestion& GameLog::record(const Question& shown, int slot)
{
    m_answers.append({shown.asked(), shown.answerIn(slot), slot == shown.rightSlot});
    return m_answers.last();
}

const AnsweredQuestion& GameLog::recordTyped(const AskedEntry& asked,
                                             const typed::Judgement& judged)
{
    m_answers.append({asked, judged.readAs, judged.accepted(), judged});
    return m_answers.last();
}

GameSummary GameLog::summary(const GameState& state) const
{
    GameSummary summary{state.RightAnswers, state.WrongAnswers, state.Points, {}};
    // Two passes put the missed answers first without disturbing their order: right, wrong, right,
    // wrong comes out as 2, 4, 1, 3.
    for (const bool right : {false, true}) {
        for (const AnsweredQuestion& answered : m_answers) {
            if (answered.right == right)
                summary.answers.append(answered);
        }
    }
    return summary;
}

QList<TextPart> markedLetterParts(const typed::Judgement& judged)
{
    QList<TextPart> parts;
    for (const typed::MarkedLetters& piece : judged.letters) {
        // The flags after the text are, in order, struck out, underlined and marked.
        switch (piece.mark) {
        case typed::LetterMark::Same:
            parts.append({piece.text});
            break;
        case typed::LetterMark::Changed:
            parts.append({piece.text, false, true, true});
            break;
        case typed::LetterMark::Missing:
            parts.append({piece.text, false, false, true});
            break;
        case typed::LetterMark::Extra:
            parts.append({piece.text, true});
            break;
        }
    }
    return parts;
}

namespace {

QList<TextPart> typedFeedbackParts(const AnsweredQuestion& answered, const typed::Judgement& judged)
{
    const QString asked = answered.asked.question + QStringLiteral(" — ");
    // An exact answer needs no letter marks. A forgiven typo is accepted as well but goes on
    // below, so that the slip is shown.
    if (judged.verdict == typed::Verdict::Right)
        return {{asked + judged.rightSpelling + u' ' + RightMark}};
    QList<TextPart> parts{{asked}};
    // A wrong answer with no letter of the right one has nothing to mark: the
    // right answer shows plain, not run into the letters typed.
    const bool anyInCommon = std::any_of(
        judged.letters.begin(), judged.letters.end(),
        [](const typed::MarkedLetters& piece) { return piece.mark == typed::LetterMark::Same; });
    if (judged.accepted() || anyInCommon)
        parts += markedLetterParts(judged);
    else
        parts.append({judged.rightSpelling});
    if (judged.accepted()) {
        parts.append({u' ' + RightMark});
        return parts;
    }
    parts.append({u' ' + WrongMark + u' '});
    // What was typed, as typed; read on the other layout, how it was read.
    if (judged.asTyped.isEmpty())
        parts.append({NoAnswer});
    else
        parts.append({judged.asTyped, true});
    // "rjn" typed on the Latin layout and read as "кот" shows as "rjn" struck through, then "
    // (кот)".
    if (!judged.readAs.isEmpty() && judged.readAs != judged.asTyped)
        parts.append({QStringLiteral(" (%1)").arg(judged.readAs)});
    return parts;
}

} // namespace

QList<TextPart> feedbackParts(const AnsweredQuestion& answered, const QString& englishTranscription)
{
    if (answered.typedAnswer)
        return typedFeedbackParts(answered, *answered.typedAnswer);
    QString question = answered.asked.question;
    QString answer = answered.asked.answer;
    if (!englishTranscription.isEmpty()) {
        // Under EnglishToRussian the answer is the English side; any other direction puts the
        // transcription on the question. Both texts are copies, so the logged answer stays as it
        // was.
        QString& english =
            answered.asked.direction == settings::EnglishToRussian ? answer : question;
        english += QStringLiteral(" [%1]").arg(englishTranscription);
    }
    const QString shown = question + QStringLiteral(" — ") + answer + u' ';
    if (answered.right)
        return {{shown + RightMark}};
    return {{shown + WrongMark + u' '}, {answered.chosen, true}};
}

} // namespace wm
