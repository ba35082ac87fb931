/*
 * Keeps the answers of a game in the order given and turns them into feedback and a closing
 * summary. Recording appends to the list, the summary only reads it, and feedbackParts works from
 * a single answer without the log.
 */
#include "gamelog.h"

#include "settingsstore.h"

namespace wm {

const AnsweredQuestion& GameLog::record(const Question& shown, int slot)
{
    m_answers.append({shown.asked(), shown.answerIn(slot), slot == shown.rightSlot});
    // The reference points into the list, so a later record or clear can invalidate it.
    return m_answers.last();
}

GameSummary GameLog::summary(const GameState& state) const
{
    GameSummary summary{state.RightAnswers, state.WrongAnswers, state.Points, {}};
    for (const bool right : {false, true}) {
        for (const AnsweredQuestion& answered : m_answers) {
            if (answered.right == right)
                summary.answers.append(answered);
        }
    }
    return summary;
}

QList<TextPart> feedbackParts(const AnsweredQuestion& answered, const QString& englishTranscription)
{
    QString question = answered.asked.question;
    QString answer = answered.asked.answer;
    if (!englishTranscription.isEmpty()) {
        // A reference, so the brackets are added to whichever local copy is English.
        QString& english = answered.asked.direction == settings::EnglishToRussian ? answer : question;
        english += QStringLiteral(" [%1]").arg(englishTranscription);
    }
    const QString shown = question + QStringLiteral(" — ") + answer + u' ';
    if (answered.right)
        return {{shown + RightMark}};
    return {{shown + WrongMark + u' '}, {answered.chosen, true}};
}

} // namespace wm
