#include "learning_simulation.h"

#include "game/choices.h"
#include "game/mistakesbook.h"
#include "game/randomsource.h"
#include "learning/fsrs.h"
#include "learning/learningday.h"
#include "learning/schedule.h"
#include "learning/wordmemory.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <random>

namespace wm::bench {
namespace {

// Answers of one day follow each other this far apart, from this hour on.
constexpr int SecondsPerAnswer = 10;
constexpr int SessionHour = 18;
// How far a learner's true parameters and a word's difficulty stray.
constexpr double ParameterSpread = 0.2;
constexpr double DifficultySpread = 2.0;
constexpr double FirmRecall = 0.9;
constexpr int Choices = 4;
const QString Direction = QStringLiteral("RU\\EN"); // the English word asked, Russian answers
const QString Player = QStringLiteral("Ученик");

class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(unsigned seed) : m_generator(seed) {}
    int draw(int range) override
    {
        return std::uniform_int_distribution<int>(0, range - 1)(m_generator);
    }
    double chance() { return std::uniform_real_distribution<double>(0, 1)(m_generator); }
    std::mt19937& generator() { return m_generator; }

  private:
    std::mt19937 m_generator;
};

// What the learner really remembers of each word.
class TrueMemory {
  public:
    TrueMemory(qsizetype wordCount, unsigned seed) : m_words(std::size_t(wordCount)), m_random(seed)
    {
        m_parameters = fsrs::Parameters::defaults();
        for (double& w : m_parameters.w)
            w *= 1 + ParameterSpread * (2 * m_random.chance() - 1);
        for (Word& word : m_words)
            word.difficultyShift = DifficultySpread * (2 * m_random.chance() - 1);
    }

    // The learner answers a four-choice question on word `index` on `day`:
    // it recalls the word or guesses. Days count whole, as the model was
    // fitted: within a day's game a word seen minutes ago is recalled. `typed` answers allow no
    // guessing. The right answer is shown after, so the word is reviewed either way.
    bool answer(qsizetype index, int day, bool typed)
    {
        Word& word = m_words[std::size_t(index)];
        const bool recalled = word.seen && m_random.chance() < recallOf(word, day);
        const bool guessed = !recalled && !typed && m_random.draw(Choices) == 0;
        review(word, day, recalled);
        return recalled || guessed;
    }

    struct Figures {
        double firmlyKnown = 0;
        double recalledSum = 0;
        double wordsSeen = 0;
    };
    Figures figuresAt(int day) const
    {
        Figures figures;
        for (const Word& word : m_words) {
            if (!word.seen)
                continue;
            const double recall = recallOf(word, day);
            figures.firmlyKnown += recall >= FirmRecall ? 1 : 0;
            figures.recalledSum += recall;
            ++figures.wordsSeen;
        }
        return figures;
    }

    SeededRandom& random() { return m_random; }

  private:
    struct Word {
        bool seen = false;
        fsrs::MemoryState state;
        int lastDay = 0;
        double difficultyShift = 0;
    };

    double recallOf(const Word& word, int day) const
    {
        return fsrs::retrievability(day - word.lastDay, word.state.stability, m_parameters);
    }

    void review(Word& word, int day, bool recalled)
    {
        const fsrs::Grade grade = recalled ? fsrs::Grade::Good : fsrs::Grade::Again;
        if (!word.seen) {
            // First sight of an unknown word, with the answer shown.
            word.state = fsrs::firstReview(fsrs::Grade::Again, m_parameters);
            word.state.difficulty =
                std::clamp(word.state.difficulty + word.difficultyShift, 1.0, 10.0);
            word.seen = true;
        } else {
            word.state = fsrs::review(word.state, day - word.lastDay, grade, m_parameters);
        }
        word.lastDay = day;
    }

    std::vector<Word> m_words;
    fsrs::Parameters m_parameters;
    SeededRandom m_random;
};

// A source of questions: what to ask next, and what it learns of an answer.
class Source {
  public:
    virtual ~Source() = default;
    virtual void startDay(const QDateTime& now) { (void)now; }
    // The entry to ask; empty when the source has nothing.
    virtual std::optional<AskedEntry> next(const QDateTime& now) = 0;
    virtual void answered(const AskedEntry& asked, bool right, const QDateTime& now) = 0;
    // A word the source takes as familiar is typed, not chosen (a hook for
    // typed answers).
    virtual bool typed(const AskedEntry& asked) const
    {
        (void)asked;
        return false;
    }
};

// The F2 game: a random entry of the whole list, with or without half the
// answers from the mistakes book.
class RandomDrawing final : public Source {
  public:
    RandomDrawing(const WordList& words, SeededRandom& random, bool withMistakes)
        : m_words(words), m_random(random), m_withMistakes(withMistakes)
    {
    }
    std::optional<AskedEntry> next(const QDateTime&) override
    {
        const QList<AskedEntry> book = m_book.entriesOf(Player);
        const bool practice = m_withMistakes && !book.isEmpty() && m_random.draw(2) == 0;
        const auto question = practice ? drawPracticeQuestion(book, m_words, m_random)
                                       : drawQuestion(m_words, Direction, m_random);
        return question ? std::optional(question->asked()) : std::nullopt;
    }
    void answered(const AskedEntry& asked, bool right, const QDateTime&) override
    {
        if (m_withMistakes)
            m_book.recordAnswer(Player, asked, right);
    }

  private:
    const WordList& m_words;
    SeededRandom& m_random;
    bool m_withMistakes;
    MistakesBook m_book;
};

// The learning game: the schedule and the choices of its own kind.
class LearningGame final : public Source {
  public:
    LearningGame(const QList<EntrySides>& starter, const WordList& words, SeededRandom& random,
                 int newWordsPerDay, TypedAnswers typing, double typedFromStability)
        : m_starter(starter), m_pool(words), m_random(random), m_newWordsPerDay(newWordsPerDay),
          m_typing(typing), m_typedFromStability(typedFromStability)
    {
    }
    void startDay(const QDateTime& now) override
    {
        m_asked.clear();
        m_schedule = std::make_unique<LearningSchedule>(
            ScheduleInput{m_memory, Player, now, Direction, {}, m_starter, m_newWordsPerDay});
    }
    std::optional<AskedEntry> next(const QDateTime& now) override
    {
        const auto scheduled = m_schedule->next(now, m_asked);
        if (!scheduled)
            return std::nullopt;
        const auto question = m_pool.draw(scheduled->asked, m_random);
        if (!question)
            return std::nullopt;
        ++m_questions;
        const WordKind kind = kindOfRussian(question->answers[0]);
        const bool oneKind =
            std::all_of(question->answers.begin(), question->answers.end(),
                        [&](const QString& a) { return kindOfRussian(a) == kind; });
        m_oneKind += oneKind ? 1 : 0;
        m_asked.append(scheduled->asked);
        return scheduled->asked;
    }
    void answered(const AskedEntry& asked, bool right, const QDateTime& now) override
    {
        m_memory.apply({now, Player, asked, QString(), gradeOfChoice(right), 0});
    }
    bool typed(const AskedEntry& asked) const override
    {
        const EntryMemory* memory = m_memory.find(Player, asked);
        return asksTyped(m_typing, GameKind::Learning, memory ? &memory->state : nullptr,
                         m_typedFromStability);
    }
    double oneKindShare() const
    {
        return m_questions ? double(m_oneKind) / double(m_questions) : 0;
    }

  private:
    const QList<EntrySides>& m_starter;
    ChoicePool m_pool;
    SeededRandom& m_random;
    int m_newWordsPerDay;
    TypedAnswers m_typing;
    double m_typedFromStability;
    WordMemory m_memory;
    std::unique_ptr<LearningSchedule> m_schedule;
    QList<AskedEntry> m_asked;
    long m_questions = 0;
    long m_oneKind = 0;
};

// Leitner boxes: a right answer moves a word up a box, a wrong one back to
// the first; each box comes back after its days. Due words first, the
// longest due first and then in the order they were first asked; the rest of
// a day new words in the starter order.
class LeitnerBoxes final : public Source {
  public:
    explicit LeitnerBoxes(const QList<EntrySides>& starter) : m_starter(starter) {}
    void startDay(const QDateTime& now) override
    {
        m_today = learningDay(now);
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
    std::optional<AskedEntry> next(const QDateTime&) override
    {
        if (m_nextDue < m_due.size())
            return m_due[m_nextDue++].first;
        if (m_nextNew >= m_starter.size())
            return std::nullopt;
        const QuestionAndAnswer oriented = orientEntry(m_starter[m_nextNew++], Direction);
        return AskedEntry{Direction, oriented.question, oriented.answer};
    }
    void answered(const AskedEntry& asked, bool right, const QDateTime&) override
    {
        static constexpr std::array<int, 6> BoxDays{1, 1, 2, 4, 8, 16};
        auto found = m_cards.find(asked);
        if (found == m_cards.end())
            found = m_cards.insert(asked, {-1, {}, m_cards.size()});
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

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

enum class Kind { F2, F2WithMistakes, Learning, LearningTyped, LearningTypedAlways, Leitner };

struct Run {
    TrueMemory::Figures figures;
    double oneKindShare = -1;
};

// The setting "Вводить ответ" a learning source plays with.
TypedAnswers typingOf(Kind kind)
{
    return kind == Kind::LearningTypedAlways ? TypedAnswers::Always
           : kind == Kind::LearningTyped     ? TypedAnswers::InLearning
                                             : TypedAnswers::Never;
}

Run runLearner(Kind kind, unsigned seed, const QList<EntrySides>& starter, const WordList& words,
               const QHash<AskedEntry, qsizetype>& indexOf, const SimulationSetup& setup)
{
    // The same truth for every source: the learner differs by seed only.
    TrueMemory truth(starter.size(), seed);
    SeededRandom& random = truth.random();
    std::unique_ptr<Source> source;
    LearningGame* learning = nullptr;
    switch (kind) {
    case Kind::F2:
        source = std::make_unique<RandomDrawing>(words, random, false);
        break;
    case Kind::F2WithMistakes:
        source = std::make_unique<RandomDrawing>(words, random, true);
        break;
    case Kind::Learning:
    case Kind::LearningTyped:
    case Kind::LearningTypedAlways:
        source = std::make_unique<LearningGame>(starter, words, random, setup.newWordsPerDay,
                                                typingOf(kind), setup.typedFromStability);
        learning = static_cast<LearningGame*>(source.get());
        break;
    case Kind::Leitner:
        source = std::make_unique<LeitnerBoxes>(starter);
        break;
    }
    const QDateTime first(QDate(2026, 1, 5), QTime(SessionHour, 0));
    for (int day = 0; day < setup.days; ++day) {
        source->startDay(first.addDays(day));
        for (int k = 0; k < setup.answersPerDay; ++k) {
            const QDateTime now = first.addDays(day).addSecs(qint64(k) * SecondsPerAnswer);
            const auto asked = source->next(now);
            if (!asked)
                break;
            const qsizetype index = indexOf.value(*asked, -1);
            const bool right = index >= 0 && truth.answer(index, day, source->typed(*asked));
            source->answered(*asked, right, now);
        }
    }
    return {truth.figuresAt(setup.days), learning ? learning->oneKindShare() : -1};
}

// The entries of the word list by what the simulation asks of them.
QHash<AskedEntry, qsizetype> indexOfEntries(const WordList& words)
{
    QHash<AskedEntry, qsizetype> indexOf;
    for (qsizetype at = 0; at < words.count(); ++at) {
        const QuestionAndAnswer oriented = orientEntry(splitEntry(words.entry(at)), Direction);
        indexOf.insert({Direction, oriented.question, oriented.answer}, at);
    }
    return indexOf;
}

SourceFigures mediansOf(Kind kind, const char* name, const QList<EntrySides>& starterWords,
                        const WordList& words, const QHash<AskedEntry, qsizetype>& indexOf,
                        const SimulationSetup& setup)
{
    std::vector<double> known, recalled, seen, oneKind;
    for (int learner = 0; learner < setup.learners; ++learner) {
        const Run run =
            runLearner(kind, unsigned(1000 + learner), starterWords, words, indexOf, setup);
        known.push_back(run.figures.firmlyKnown);
        recalled.push_back(run.figures.recalledSum);
        seen.push_back(run.figures.wordsSeen);
        oneKind.push_back(run.oneKindShare);
    }
    return {name, medianOf(known), medianOf(recalled), medianOf(seen), medianOf(oneKind)};
}

} // namespace

std::vector<SourceFigures> simulateLearning(const QList<EntrySides>& starterWords,
                                            const WordList& words, const SimulationSetup& setup)
{
    const QHash<AskedEntry, qsizetype> indexOf = indexOfEntries(words);
    const std::array<std::pair<Kind, const char*>, 6> kinds{
        std::pair{Kind::F2, "f2"},
        std::pair{Kind::F2WithMistakes, "f2_mistakes"},
        std::pair{Kind::Learning, "learning"},
        std::pair{Kind::LearningTyped, "learning_typed"},
        std::pair{Kind::LearningTypedAlways, "learning_typed_always"},
        std::pair{Kind::Leitner, "leitner"}};
    std::vector<SourceFigures> results;
    for (const auto& [kind, name] : kinds)
        results.push_back(mediansOf(kind, name, starterWords, words, indexOf, setup));
    return results;
}

SourceFigures simulateTypedLearning(const QList<EntrySides>& starterWords, const WordList& words,
                                    const SimulationSetup& setup)
{
    return mediansOf(Kind::LearningTyped, "learning_typed", starterWords, words,
                     indexOfEntries(words), setup);
}

} // namespace wm::bench
