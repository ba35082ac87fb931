#pragma once

#include "game/choices.h"
#include "game/questionsource.h"
#include "learning/answerrecords.h"
#include "learning/playerlevel.h"
#include "learning/progress.h"
#include "learning/schedule.h"
#include "learning/whyasked.h"
#include "learning/wordmemory.h"
#include "learning/wordorders.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// "Учить слова": the questions come from the player's schedule (schedule.h)
// with wrong choices of the right answer's kind (choices.h). Every answer is
// recorded as a review like any game's, so the schedule reads the memory as
// it stands after each one. A player's first learning game in a direction
// begins with the placement round, once it has something to ask.
namespace wm {

// The dictionaries' entries as the schedule takes them.
struct LearningWords {
    QList<EntrySides> own;     // the user dictionary, in the order the words were added
    QList<EntrySides> starter; // the main dictionary, most frequent first
    // Their orders, made once for the word list (wordorders.h); without them
    // each game makes its own.
    std::shared_ptr<const LearningOrders> orders = {};
};

// The word list holds the main dictionary, then the user dictionary, whose
// `ownCount` entries are thus its last ones.
LearningWords splitLearningWords(const WordList& words, qsizetype ownCount);
// The same with the orders made, as the game keeps it for every game.
LearningWords indexedLearningWords(const WordList& words, qsizetype ownCount);

// What a learning game did, for its summary.
struct LearningTally {
    int newWords = 0; // asked for the first time
    int reviewed = 0; // asked again
    bool operator==(const LearningTally&) const = default;
};

// Asks the placement round of the context's player over `words` and waits
// until it is answered or skipped; its reviews go into `records`. False when
// it had nothing to ask (the game draws no words of the starter dictionary,
// or too few) and never showed.
using RunPlacement = std::function<bool(const DrawContext& context, const LearningWords& words,
                                        AnswerRecords& records)>;

// How much a day brings: "Новых слов в день" and "Повторений в день".
struct LearningPace {
    int newWordsPerDay = DefaultNewWordsPerDay;
    int reviewsPerDay = DefaultReviewsPerDay;
};

class LearningQuestions final : public QuestionSource {
  public:
    // Over the memory `records` hold; without `runPlacement` no round comes.
    LearningQuestions(AnswerRecords& records, LearningWords words, LearningPace pace,
                      RunPlacement runPlacement = {});

    GameKind kind() const override { return GameKind::Learning; }
    std::optional<NothingToAsk> nothingToAsk(const DrawContext& context) override;
    // The placement round, where the player has never been offered it in
    // the direction drawn; offered once it could show: a game of the
    // player's own words only has nothing to place, and the round waits for
    // the first game that draws from the starter dictionary. What could not
    // note that it was offered.
    Failure beforeFirstQuestion(const DrawContext& context) override;
    std::optional<Question> next(const DrawContext& context) override;
    // The player's curve's chance at the word's rank of the starter list;
    // none for a word outside it (the player's own), which the curve cannot
    // speak for: its answer counts as given.
    std::optional<double> knownBeforeFirstSight(const AskedEntry& asked) const override;
    void answered(const AnsweredQuestion& answered) override;
    QString notice(const DrawContext& context) override;
    QStringList summaryLines(const DrawContext& context) const override;
    // Why the word was asked and when it is due next (whyasked.h).
    QString rowNote(const AskedEntry& asked, const DrawContext& context) const override;

    const LearningTally& tally() const { return m_tally; }
    const LearningWords& words() const { return m_words; }

    static inline const QString Caption = QStringLiteral("Учить слова");
    static inline const QString NothingToLearn =
        QStringLiteral("Учить нечего: повторений на сегодня нет, а новые слова выключены "
                       "(Сервис → Настройка → «Новых слов в день»).");
    static inline const QString ReviewsDone = QStringLiteral("На сегодня все повторения сделаны!");

  private:
    LearningSchedule& scheduleFor(const DrawContext& context);
    const ChoicePool& poolFor(const WordList& words);
    // The schedule's next entry, leaving out the words the player set aside.
    std::optional<ScheduledEntry> nextNotSetAside(const DrawContext& context);
    void noteWhyAsked(const ScheduledEntry& entry, const DrawContext& context);

    AnswerRecords& m_records;
    LearningWords m_words;
    LearningPace m_pace;
    RunPlacement m_runPlacement;
    // The player's level in the schedule's direction, fitted as it was made.
    std::unique_ptr<StarterRanks> m_ranks;
    VocabularyCurve m_curve;

    // The schedule of the player and direction it was made for.
    std::unique_ptr<LearningSchedule> m_schedule;
    QString m_schedulePlayer;
    QString m_scheduleDirection;
    // The choices, made again when the word list changed under the game.
    std::unique_ptr<ChoicePool> m_pool;
    const WordList* m_poolWords = nullptr;
    qsizetype m_poolCount = -1;

    QList<AskedEntry> m_askedThisGame;
    std::optional<Pick> m_lastPick;
    QHash<AskedEntry, WhyAsked> m_whyAsked; // of this game's words, as last asked
    LearningTally m_tally;
    bool m_reviewsDoneSaid = false;
};

// "Мой прогресс"'s figures of `player` over the words, by their orders when
// they were made.
ProgressFigures progressOfWords(const WordMemory& memory, const QString& player,
                                const QDateTime& now, const QString& direction,
                                const LearningWords& words);

// "Следующие повторения: ..." for `player`: when the next reviews after
// today fall due and how many, or that none are waiting.
QString nextReviewsText(const WordMemory& memory, const QString& player, const QDateTime& now,
                        const QString& direction, const LearningWords& words);

} // namespace wm
