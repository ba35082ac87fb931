#include "learning_judge.h"

#include "simulatedlearner.h"

#include "game/choices.h"
#include "learning/placement.h"
#include "learning/placementround.h"
#include "learning/progress.h"
#include "learning/typedquestions.h"
#include "players/players.h"
#include "session/session.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QDir>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <random>

namespace wm::bench {
namespace {

const QString Player = QStringLiteral("Ученик");
// The English word asked, Russian answers: what a learner of English plays.
const QString Direction = settings::RussianToEnglish;
// Answers of one day follow each other this far apart, from this hour on.
constexpr int SecondsPerAnswer = 10;
const QDateTime FirstDay(QDate(2026, 1, 5), QTime(18, 0));
constexpr double DurableRecall = 0.8;
constexpr double FirmRecall = 0.9;
constexpr int SecondsPerDay = 86'400;

class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(unsigned seed) : m_generator(seed) {}
    int draw(int range) override
    {
        return std::uniform_int_distribution<int>(0, range - 1)(m_generator);
    }

  private:
    std::mt19937 m_generator;
};

// The learner's days: whole days since the first session, hours as fractions.
double learnerDay(const QDateTime& now)
{
    return double(FirstDay.secsTo(now)) / SecondsPerDay;
}

// Where each entry of the starter list stands in it, 1 first, as asked.
class Ranks {
  public:
    explicit Ranks(const QList<EntrySides>& starter)
    {
        m_ranks.reserve(starter.size());
        for (qsizetype at = 0; at < starter.size(); ++at) {
            const QuestionAndAnswer oriented = orientEntry(starter[at], Direction);
            m_ranks.insert({Direction, oriented.question, oriented.answer}, int(at + 1));
        }
    }
    int of(const AskedEntry& asked) const
    {
        return m_ranks.value({drawnDirection(asked.direction), asked.question, asked.answer}, 0);
    }

  private:
    QHash<AskedEntry, int> m_ranks;
};

// Leitner boxes, as a flashcard program of paper boxes would run them: a
// right answer moves a word up a box, a wrong one back to the first; each
// box comes back after its days. Due words first, the longest due first and
// then in the order they were first asked; the rest of a day new words in
// frequency order from the first.
class LeitnerBoxes {
  public:
    explicit LeitnerBoxes(const QList<EntrySides>& starter) : m_starter(starter) {}

    void startDay(const QDate& today)
    {
        m_today = today;
        m_due.clear();
        for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
            if (it->due <= m_today)
                m_due.append({it.key(), *it});
        }
        // The same order in every run, whatever the hash's.
        std::sort(m_due.begin(), m_due.end(), [](const auto& a, const auto& b) {
            return std::pair(a.second.due, a.second.firstAsked) <
                   std::pair(b.second.due, b.second.firstAsked);
        });
        m_nextDue = 0;
    }
    std::optional<AskedEntry> next()
    {
        if (m_nextDue < m_due.size())
            return m_due[m_nextDue++].first;
        if (m_nextNew >= m_starter.size())
            return std::nullopt;
        const QuestionAndAnswer oriented = orientEntry(m_starter[m_nextNew++], Direction);
        return AskedEntry{Direction, oriented.question, oriented.answer};
    }
    void answered(const AskedEntry& asked, bool right)
    {
        static constexpr std::array<int, 6> BoxDays{1, 1, 2, 4, 8, 16};
        const AskedEntry key{drawnDirection(asked.direction), asked.question, asked.answer};
        auto found = m_cards.find(key);
        if (found == m_cards.end())
            found = m_cards.insert(key, {-1, {}, m_cards.size()});
        Card& card = *found;
        card.box = right ? std::min(card.box + 1, int(BoxDays.size()) - 1) : 0;
        card.due = m_today.addDays(BoxDays[std::size_t(card.box)]);
    }

  private:
    struct Card {
        int box = -1;
        QDate due;
        qsizetype firstAsked = 0;
    };
    const QList<EntrySides>& m_starter;
    QHash<AskedEntry, Card> m_cards;
    QList<std::pair<AskedEntry, Card>> m_due;
    qsizetype m_nextDue = 0;
    qsizetype m_nextNew = 0;
    QDate m_today;
};

// One day's game of the boxes, through the session like any other game.
class LeitnerGame final : public QuestionSource {
  public:
    explicit LeitnerGame(LeitnerBoxes& boxes) : m_boxes(boxes) {}
    GameKind kind() const override { return GameKind::Random; }
    std::optional<Question> next(const DrawContext& context) override
    {
        if (!m_pool)
            m_pool = std::make_unique<ChoicePool>(context.words);
        const auto asked = m_boxes.next();
        return asked ? m_pool->draw(*asked, context.random) : std::nullopt;
    }
    void answered(const AnsweredQuestion& answered) override
    {
        m_boxes.answered(answered.asked, answered.right);
    }

  private:
    LeitnerBoxes& m_boxes;
    std::unique_ptr<ChoicePool> m_pool;
};

// A game folder of its own, the current directory while it lives: the
// starter list as the main dictionary, one player, settings of its own.
class JudgeFolder {
  public:
    explicit JudgeFolder(const QList<EntrySides>& starter, std::optional<TypedAnswers> typing)
        : m_previous(QDir::currentPath()),
          settings(m_dir.filePath(QStringLiteral("config/Wordmill.reg")))
    {
        QDir::setCurrent(m_dir.path());
        QDir().mkpath(paths::DictionaryFolderName);
        QString text;
        for (const EntrySides& sides : starter)
            text += (sides.russian == sides.english ? sides.russian
                                                    : sides.russian + u'|' + sides.english) +
                    QStringLiteral("\r\n");
        m_sound = !writeCodedFile(paths::MainDictionary, text) &&
                  !writeCodedFile(paths::PlayersFile, players::newBlock(Player)) &&
                  !settings.createKey() && settings.openKey();
        if (!m_sound)
            return;
        settings.writeString(settings::Translation, Direction);
        if (typing)
            settings.writeDword(settings::TypeAnswers, quint32(*typing));
    }
    ~JudgeFolder() { QDir::setCurrent(m_previous); }
    JudgeFolder(const JudgeFolder&) = delete;
    JudgeFolder& operator=(const JudgeFolder&) = delete;
    bool sound() const { return m_sound; }

  private:
    QTemporaryDir m_dir;
    QString m_previous;
    bool m_sound = false;

  public:
    SettingsStore settings;
};

// The learner at the session: plays the games of the days and notes what
// the judge needs on the way.
class Play {
  public:
    Play(JudgedGame game, int vocabulary, unsigned seed, const QList<EntrySides>& starter,
         const Ranks& ranks, const JudgeSetup& setup)
        : m_game(game), m_starter(starter), m_ranks(ranks), m_setup(setup),
          m_learner(vocabulary, int(starter.size()), seed), m_random(seed * 7919u + 17u),
          m_folder(starter, typingOf(game)), m_session(m_folder.settings, m_random),
          m_boxes(starter)
    {
        m_figures.vocabulary = vocabulary;
        m_figures.knownBefore = m_learner.knownBefore();
    }

    std::optional<LearnerFigures> run()
    {
        if (!m_folder.sound() || m_session.loadWordsAtStart() ||
            !m_session.LoadRegistrySetings().complete ||
            !m_session.LoadPlayersInformation(FirstDay).done)
            return std::nullopt;
        m_session.state.PlayerName = Player;
        for (int day = 0; day < m_setup.days; ++day) {
            const QDateTime start = FirstDay.addDays(day);
            if (day == 3)
                m_figures.afterDay3 = estimateAt(start);
            if (day == 10)
                m_figures.afterDay10 = estimateAt(start);
            playDay(day, start);
        }
        m_session.writeMistakesBookNow();
        // A learner whose answers were not all kept played another game.
        if (m_unkept || !m_session.takeReports().isEmpty())
            return std::nullopt;
        finalFigures();
        return m_figures;
    }

  private:
    static std::optional<TypedAnswers> typingOf(JudgedGame game)
    {
        if (game == JudgedGame::LearningChoicesOnly)
            return TypedAnswers::Never;
        return std::nullopt; // the default
    }
    bool learningGame() const
    {
        return m_game == JudgedGame::Learning || m_game == JudgedGame::LearningChoicesOnly ||
               m_game == JudgedGame::LearningWithoutFit;
    }

    void playDay(int day, const QDateTime& start)
    {
        m_boxes.startDay(learningDay(start));
        fitMemory(start);
        int answered = 0;
        // F2 with the mistakes book: the book first, for half the day.
        if (m_game == JudgedGame::F2WithMistakes)
            answered += playGame(m_session.practice(), start, day, 0, m_setup.answersPerDay / 2);
        while (answered < m_setup.answersPerDay) {
            const int played =
                playGame(sourceOf(start), start, day, answered, m_setup.answersPerDay - answered);
            if (played == 0)
                break;
            answered += played;
        }
    }

    // The fits a game's end starts in the game (memoryfits.h), here at the
    // start of each day, and waited for, so that a run gives the same figures
    // however fast the worker is. The game without the fit never fits.
    void fitMemory(const QDateTime& start)
    {
        if (m_game == JudgedGame::LearningWithoutFit)
            return;
        m_session.records().startFitsDue(start);
        m_session.records().finishFits();
    }

    std::unique_ptr<QuestionSource> sourceOf(const QDateTime& now)
    {
        switch (m_game) {
        case JudgedGame::LearningWithoutFit:
        case JudgedGame::Learning:
        case JudgedGame::LearningChoicesOnly: {
            Reports reports;
            auto round = [this](const DrawContext& context, const LearningWords& words,
                                AnswerRecords& records) {
                return playRound(context, words, records);
            };
            return m_session.learningGame(round, now, reports);
        }
        case JudgedGame::F2:
        case JudgedGame::F2WithMistakes:
            return std::make_unique<RandomDrawing>();
        case JudgedGame::Leitner:
            return std::make_unique<LeitnerGame>(m_boxes);
        }
        return {};
    }

    // One game from `source`, its answers `at` on in the day, at most
    // `most` of them; gives how many were answered.
    int playGame(std::unique_ptr<QuestionSource> source, const QDateTime& start, int day, int at,
                 int most)
    {
        const QDateTime begins = start.addSecs(qint64(at) * SecondsPerAnswer);
        if (m_session.nothingToAsk(*source, begins))
            return 0;
        m_session.beforeFirstQuestion(*source, begins);
        // After the round the truth is what the learner knew before it: the
        // answers it showed are no words known.
        if (day == 0 && !m_figures.afterRound && learningGame()) {
            m_figures.afterRound = estimateAt(begins);
            m_figures.afterRound->truth = m_learner.knownBefore();
        }
        auto question = m_session.startGame(std::move(source), begins);
        int answered = 0;
        while (question && answered < most) {
            const QDateTime now = start.addSecs(qint64(at + answered) * SecondsPerAnswer);
            const int rank = m_ranks.of(question->question.asked());
            if (day == 0) {
                ++m_figures.firstDayQuestions;
                m_figures.firstDayKnownBefore += m_learner.knewBefore(rank) ? 1 : 0;
            }
            const AnswerOutcome outcome = m_session.answer(replyTo(*question, rank, now), now);
            m_unkept = m_unkept || !outcome.counted || !outcome.reports.isEmpty();
            ++answered;
            if (!outcome.counted || outcome.ended)
                break;
            question = outcome.next;
        }
        m_figures.answers += answered;
        return answered;
    }

    GivenAnswer replyTo(const DrawnQuestion& drawn, int rank, const QDateTime& now)
    {
        const double day = learnerDay(now);
        const Question& question = drawn.question;
        if (drawn.typed)
            return {0,
                    m_learner.type(rank, day) ? question.answerIn(question.rightSlot) : QString()};
        // The game offers no "Не знаю" beside its four choices (only the
        // round does): the learner guesses what it does not recall.
        const Reply reply = m_learner.choose(rank, day, false);
        if (reply == Reply::Right)
            return {question.rightSlot, std::nullopt};
        return {wrongSlot(question.rightSlot), std::nullopt};
    }
    int wrongSlot(int rightSlot)
    {
        return (rightSlot + m_random.draw(SlotCount - 1)) % SlotCount + 1;
    }

    // "Проверка уровня", answered by the learner as the placement window
    // (windows/placementwindow.cpp) takes its answers: the round picks each
    // rank, the word goes out with four choices beside "Не знаю", each answer
    // is graded by the curve as it stood before it; then the verdict and the
    // round's reviews recorded as one.
    bool playRound(const DrawContext& context, const LearningWords& words, AnswerRecords& records)
    {
        ChoicePool pool(context.words);
        const QString direction = drawnDirection(context.direction);
        PlacementRound round(int(words.starter.size()));
        QList<PlacementAnswer> answers;
        while (const std::optional<int> rank = round.nextRank()) {
            const AskedEntry asked = placementEntry(words.starter[*rank - 1], direction);
            const auto shown = pool.draw(asked, context.random);
            if (!shown) {
                round.cannotAsk(*rank); // a word without four fitting choices is not asked
                continue;
            }
            const Reply reply = m_learner.choose(*rank, learnerDay(context.now), true);
            const RoundAnswer answer = reply == Reply::Right   ? RoundAnswer::Right
                                       : reply == Reply::Wrong ? RoundAnswer::Wrong
                                                               : RoundAnswer::DontKnow;
            const QString chosen = answer == RoundAnswer::Right ? shown->asked().answer
                                   : answer == RoundAnswer::Wrong
                                       ? shown->answerIn(wrongSlot(shown->rightSlot))
                                       : QString();
            answers << PlacementAnswer{shown->asked(), answer, chosen,
                                       placementGrade(round.curve(), *rank, answer)};
            round.answer(*rank, answer);
        }
        if (answers.isEmpty())
            return false;
        const PlacementVerdict verdict = round.verdict();
        const auto reviewsPerDay = readReviewsPerDay(m_folder.settings);
        records.recordPlacement(
            placementReviews(verdict, round.curve(), words.starter, answers,
                             records.memory(context.now), context.player, direction, context.now,
                             reviewsPerDay ? *reviewsPerDay : DefaultReviewsPerDay),
            context.now);
        m_figures.placedEdge = verdict.thinsOutAt;
        m_figures.roundQuestions = int(answers.size());
        return true;
    }

    EstimateCheck estimateAt(const QDateTime& now)
    {
        // What "Мой прогресс" says (progresswindow.cpp), fitted here at once.
        const KnownWordsEstimate estimate = estimateVocabulary(
            vocabularyInputOf(m_session.answerMemory(now), Player, now, Direction, m_starter));
        double truth = 0;
        const double day = learnerDay(now);
        for (int rank = 1; rank <= std::min<int>(EstimatedWords, int(m_starter.size())); ++rank)
            truth += m_learner.recallAt(rank, day);
        return {truth, estimate.words, estimate.low, estimate.high};
    }

    void finalFigures()
    {
        const double testDay = m_setup.testDay;
        const double lastDay = m_setup.days;
        m_figures.wordsGained = m_learner.recalledSum(testDay) - m_learner.knownBefore();
        for (int rank = 1; rank <= m_learner.wordCount(); ++rank) {
            if (m_learner.knewBefore(rank))
                continue;
            m_figures.durableGained += m_learner.recallAt(rank, testDay) >= DurableRecall ? 1 : 0;
            m_figures.firmlyKnownLastDay += m_learner.recallAt(rank, lastDay) >= FirmRecall ? 1 : 0;
        }
        // The reviews the game holds due, day by day after the last day.
        const QDateTime end = FirstDay.addDays(m_setup.days);
        const QDate first = learningDay(FirstDay.addDays(m_setup.days + 1));
        m_figures.duePerDay.assign(std::size_t(m_setup.lastDueDay - m_setup.days), 0);
        if (!learningGame())
            return;
        m_session.answerMemory(end).forEachOf(Player,
                                              [&](const AskedEntry&, const EntryMemory& memory) {
                                                  const qint64 day = first.daysTo(memory.due);
                                                  if (day < 0)
                                                      ++m_figures.dueBefore;
                                                  else if (day < qint64(m_figures.duePerDay.size()))
                                                      ++m_figures.duePerDay[std::size_t(day)];
                                              });
    }

    JudgedGame m_game;
    const QList<EntrySides>& m_starter;
    const Ranks& m_ranks;
    JudgeSetup m_setup;
    SimulatedLearner m_learner;
    SeededRandom m_random;
    JudgeFolder m_folder;
    Session m_session;
    LeitnerBoxes m_boxes;
    LearnerFigures m_figures;
    bool m_unkept = false;
};

} // namespace

const char* nameOf(JudgedGame game)
{
    switch (game) {
    case JudgedGame::Learning:
        return "learning";
    case JudgedGame::LearningChoicesOnly:
        return "learning_choices";
    case JudgedGame::LearningWithoutFit:
        return "learning_nofit";
    case JudgedGame::F2:
        return "f2";
    case JudgedGame::F2WithMistakes:
        return "f2_mistakes";
    case JudgedGame::Leitner:
        return "leitner";
    }
    return "";
}

std::optional<JudgedGame> judgedGameNamed(std::string_view name)
{
    for (const JudgedGame game : JudgedGames) {
        if (name == nameOf(game))
            return game;
    }
    return std::nullopt;
}

std::optional<LearnerFigures> judgeLearner(JudgedGame game, int vocabulary, unsigned seed,
                                           const QList<EntrySides>& starter,
                                           const JudgeSetup& setup)
{
    const Ranks ranks(starter);
    Play play(game, vocabulary, seed, starter, ranks, setup);
    return play.run();
}

} // namespace wm::bench
