#pragma once

#include "gamestate.h"
#include "quiz.h"

#include <QList>
#include <QString>

// What a game teaches: every answer of the game as it was given, the line
// the board shows after each answer, and the summary at the end.
//
//   click on slot N -> GameLog::record -> feedbackParts      (the board's line)
//                                      -> MistakesBookFile    (the book)
//   end of the game -> GameLog::summary                      ("Итоги игры")
namespace wm {

// One answered question: what was asked, its right answer, the answer chosen.
struct AnsweredQuestion {
    AskedEntry asked;
    QString chosen;
    bool right = false;
    bool operator==(const AnsweredQuestion&) const = default;
};

// The score of a game and its answers, the missed ones first. Both groups
// keep the order in which the questions were asked.
struct GameSummary {
    qint32 rightAnswers = 0;
    qint32 wrongAnswers = 0;
    qint32 points = 0;
    QList<AnsweredQuestion> answers;
};

// The answers of the game being played.
class GameLog {
public:
    // The answer in `slot` (1..4) to the question on the board. A slot
    // outside 1..4 counts as a wrong answer with nothing chosen.
    const AnsweredQuestion& record(const Question& shown, int slot);
    void clear() { m_answers.clear(); }
    const QList<AnsweredQuestion>& answers() const { return m_answers; }

    // The score comes from the game state, which also counts the answers
    // given before a saved game was opened.
    GameSummary summary(const GameState& state) const;

private:
    QList<AnsweredQuestion> m_answers;
};

// A piece of the feedback line. The window shows the text as plain text,
// struck through where asked.
struct TextPart {
    QString text;
    bool struckOut = false;
    bool operator==(const TextPart&) const = default;
};

inline const QString RightMark = QStringLiteral("✔");
inline const QString WrongMark = QStringLiteral("✘");

// "cat — кошка ✔" after a right answer; after a wrong one "cat — кошка ✘ "
// and then the wrong choice, struck through. An English transcription, when
// given, follows the English word in brackets: "cat [kæt] — кошка ✔".
QList<TextPart> feedbackParts(const AnsweredQuestion& answered,
                              const QString& englishTranscription = {});

} // namespace wm
