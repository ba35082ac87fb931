#pragma once

#include "game/gamestate.h"
#include "game/quiz.h"
#include "game/typedanswer.h"

#include <QList>
#include <QString>

#include <optional>

// What a game teaches: every answer of the game as it was given, the line
// the board shows after each answer, and the summary at the end.
//
//   click on slot N -> GameLog::record -> feedbackParts      (the board's line)
//   typed answer    -> GameLog::recordTyped ----^
//                                      -> MistakesBookFile    (the book)
//   end of the game -> GameLog::summary                      ("Итоги игры")
namespace wm {

// One answered question: what was asked, its right answer, the answer chosen
// or typed (as read), and for a typed answer how it was judged.
struct AnsweredQuestion {
    AskedEntry asked;
    QString chosen;
    bool right = false;
    std::optional<typed::Judgement> typedAnswer = std::nullopt;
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
    // A typed answer to `asked`, as judged. A forgiven typo is right.
    const AnsweredQuestion& recordTyped(const AskedEntry& asked, const typed::Judgement& judged);
    void clear() { m_answers.clear(); }
    const QList<AnsweredQuestion>& answers() const { return m_answers; }

    // The score comes from the game state, which also counts the answers
    // given before a saved game was opened.
    GameSummary summary(const GameState& state) const;

  private:
    QList<AnsweredQuestion> m_answers;
};

// A piece of the feedback line. The window shows the text as plain text,
// struck through, underlined or marked out in colour where asked.
struct TextPart {
    QString text;
    bool struckOut = false;
    bool underlined = false;
    bool marked = false;
    bool operator==(const TextPart&) const = default;
};

inline const QString RightMark = QStringLiteral("✔");
inline const QString WrongMark = QStringLiteral("✘");
// What stands for an answer not given.
inline const QString NoAnswer = QStringLiteral("нет ответа");

// "cat — кошка ✔" after a right answer; after a wrong one "cat — кошка ✘ "
// and then the wrong choice, struck through. An English transcription, when
// given, follows the English word in brackets: "cat [kæt] — кошка ✔". After a
// typed answer other than exactly right the answer's letters show what was
// typed: changed letters marked and underlined, missing ones marked, extra
// ones struck through; a wrong one then shows what was typed, struck through,
// as typed ("нет ответа" for nothing), and how it was read when that was on
// the other keyboard layout.
QList<TextPart> feedbackParts(const AnsweredQuestion& answered,
                              const QString& englishTranscription = {});

// The right answer's letters marked against a typed answer, as the feedback
// line shows them, the extra letters struck through in their places.
QList<TextPart> markedLetterParts(const typed::Judgement& judged);

} // namespace wm
