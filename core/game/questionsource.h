#pragma once

#include "game/gamelog.h"
#include "game/quiz.h"
#include "game/randomsource.h"
#include "text/expected.h"
#include "words/wordlist.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// Where a game's questions come from. The games differ in this alone: the
// board, the countdown, the scoring and the recording of answers are the
// same for all of them.
//
//   F2  "Новая игра"           RandomDrawing     any entry of the word list
//   F3  "Работа над ошибками"  MistakesPractice  the player's mistakes book
//   F4  "Учить слова"          LearningQuestions the player's schedule (learningsource.h)
//
//   start:  nothingToAsk? -> message, no game
//           beforeFirstQuestion
//   play:   next -> board -> answer counted and recorded -> answered
//           -> ranOut? -> the game ends early
//           -> notice  -> the board says it once
//   end:    summaryLines -> "Итоги игры"
namespace wm {

class MistakesBookFile;

// What a source may look at as it draws: the world as it is at that moment.
struct DrawContext {
    const WordList& words;
    QString direction; // the direction the settings give
    QString player;    // the current player
    RandomSource& random;
    QDateTime now;
};

// A message shown instead of a game that would have nothing to ask.
struct NothingToAsk {
    QString text;
    QString caption;
};

enum class GameKind { Random, Practice, Learning };

class QuestionSource {
  public:
    virtual ~QuestionSource() = default;

    virtual GameKind kind() const = 0;
    // Before the game starts: why this player has nothing to be asked, when so.
    virtual std::optional<NothingToAsk> nothingToAsk(const DrawContext&) { return {}; }
    // The game is about to start for the context's player; what could not be
    // written then, to report before the first question.
    virtual Failure beforeFirstQuestion(const DrawContext&) { return {}; }
    // The next question; empty when the word list cannot make one.
    virtual std::optional<Question> next(const DrawContext& context) = 0;
    // How likely the player's level makes it that they knew `asked` before
    // its first review, for what a right choice at first sight counts as;
    // empty where the source cannot tell (the answer then counts as given).
    virtual std::optional<double> knownBeforeFirstSight(const AskedEntry&) const { return {}; }
    // A counted answer to the question last drawn, after it was recorded.
    virtual void answered(const AnsweredQuestion&) {}
    // After an answer: the caption the slots show when nothing is left to
    // ask and the game ends before its time is up.
    virtual std::optional<QString> ranOut(const DrawContext&) const { return {}; }
    // After an answer: a line for the board, given once; empty otherwise.
    virtual QString notice(const DrawContext&) { return {}; }
    // What "Итоги игры" says of the game beyond its score and answers.
    virtual QStringList summaryLines(const DrawContext&) const { return {}; }
    // What "Итоги игры" says beside the row of `asked`: why it was asked.
    virtual QString rowNote(const AskedEntry&, const DrawContext&) const { return {}; }
};

// The F2 game: a random entry of the word list, three random others.
class RandomDrawing final : public QuestionSource {
  public:
    GameKind kind() const override { return GameKind::Random; }
    std::optional<Question> next(const DrawContext& context) override;
};

// Practice: the words of the player's mistakes book until none is left.
class MistakesPractice final : public QuestionSource {
  public:
    explicit MistakesPractice(const MistakesBookFile& book) : m_book(book) {}

    GameKind kind() const override { return GameKind::Practice; }
    std::optional<NothingToAsk> nothingToAsk(const DrawContext& context) override;
    std::optional<Question> next(const DrawContext& context) override;
    std::optional<QString> ranOut(const DrawContext& context) const override;

    static inline const QString Caption = QStringLiteral("Работа над ошибками");
    static inline const QString EmptyBook =
        QStringLiteral("В книге ошибок пусто: повторять нечего.\r\n"
                       "Слова, в которых вы ошибётесь во время игры, попадут в неё сами.");
    static inline const QString AllCorrected = QStringLiteral("Все ошибки исправлены!");

  private:
    const MistakesBookFile& m_book;
};

} // namespace wm
