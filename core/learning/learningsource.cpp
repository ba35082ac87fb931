/*
 * Picks the questions of a learning game and words what the player is told about them.
 * scheduleFor() builds the level curve, the starter ranks and the schedule from the player's
 * memory and keeps them for the following calls. next() takes an entry from that schedule, draws
 * its question from the choice pool and remembers why it was asked; answered(), rowNote() and
 * summaryLines() then work from what it left. The placement round belongs before the first
 * question, since a completed round discards the schedule.
 */
#include "learning/learningsource.h"

#include "learning/progress.h"
#include "players/settingsstore.h"

namespace wm {

namespace {

QList<EntrySides> entriesOf(const WordList& words, qsizetype from, qsizetype to)
{
    QList<EntrySides> sides;
    sides.reserve(to - from);
    for (qsizetype position = from; position < to; ++position)
        sides << splitEntry(words.entry(position));
    return sides;
}

} // namespace

LearningWords splitLearningWords(const WordList& words, qsizetype ownCount)
{
    // The list holds the starter words first and the player's own at its end: of 1,000 words with
    // 200 own, positions 0 to 799 are starter words. An ownCount above the list's length makes
    // every word an own one, not a negative position.
    const qsizetype starterCount = std::max<qsizetype>(0, words.count() - ownCount);
    return {entriesOf(words, starterCount, words.count()), entriesOf(words, 0, starterCount)};
}

LearningWords indexedLearningWords(const WordList& words, qsizetype ownCount)
{
    LearningWords split = splitLearningWords(words, ownCount);
    // Built from the finished split, so the orders match these two lists; a caller that changes a
    // list afterwards has to index again. Copies of the result share the one constant object.
    split.orders = std::make_shared<const LearningOrders>(split.own, split.starter);
    return split;
}

LearningQuestions::LearningQuestions(AnswerRecords& records, LearningWords words, LearningPace pace,
                                     RunPlacement runPlacement)
    : m_records(records), m_words(std::move(words)), m_pace(pace),
      m_runPlacement(std::move(runPlacement))
{
}

LearningSchedule& LearningQuestions::scheduleFor(const DrawContext& context)
{
    const QString direction = drawnDirection(context.direction);
    // Only another player or direction rebuilds the schedule, not a later time. Ranks, curve and
    // schedule are replaced together, because the edge and the checks below are ranks that mean
    // something only in this m_ranks.
    if (!m_schedule || m_schedulePlayer != context.player || m_scheduleDirection != direction) {
        const WordMemory& memory = m_records.memory(context.now);
        const auto orders = LearningOrders::in(m_words.orders, direction);
        // New starter words begin where the player's level thins out.
        m_ranks = std::make_unique<StarterRanks>(m_words.starter, direction);
        const std::vector<LevelEvidence> evidence = levelEvidence(memory, context.player, *m_ranks);
        m_curve = VocabularyCurve(evidence);
        const int edge = startingRank(m_curve, evidence, m_ranks->size());
        // Ranks count from 1 and entries from 0, so rank 1 is entries()[0]; the schedule likewise
        // gets edge - 1.
        const auto met = [&](int rank) {
            return memory.find(context.player, m_ranks->entries()[rank - 1]) != nullptr;
        };
        QList<AskedEntry> checks;
        constexpr int ChecksAhead = 3; // the game may ask more than a day's
        for (int rank : checkRanks(m_curve, edge, ChecksAhead, met))
            checks << m_ranks->entries()[rank - 1];
        m_schedule = std::make_unique<LearningSchedule>(ScheduleInput{
            memory, context.player, context.now, direction, m_words.own, m_words.starter,
            m_pace.newWordsPerDay, m_pace.reviewsPerDay, edge - 1, checks, orders});
        m_schedulePlayer = context.player;
        m_scheduleDirection = direction;
    }
    return *m_schedule;
}

// Asks with nothing to avoid, so words set aside still count here. A game that passes this test
// can therefore still get no question from next().
std::optional<NothingToAsk> LearningQuestions::nothingToAsk(const DrawContext& context)
{
    if (scheduleFor(context).next(context.now, {}))
        return {};
    return NothingToAsk{NothingToLearn, Caption};
}

Failure LearningQuestions::beforeFirstQuestion(const DrawContext& context)
{
    const QString direction = drawnDirection(context.direction);
    if (!m_runPlacement || m_records.placementOffered(context.player, direction))
        return {};
    // A round that returns false is not noted as offered, so it can come up again in a later game.
    if (!m_runPlacement(context, m_words, m_records))
        return {};
    // The round may have added what the player knows: the schedule reads
    // the memory afresh.
    m_schedule.reset();
    return m_records.notePlacementOffered(context.player, direction);
}

const ChoicePool& LearningQuestions::poolFor(const WordList& words)
{
    // The pool is kept while the list is the same object with the same number of words, so a
    // question does not normally pay for building it.
    if (!m_pool || m_poolWords != &words || m_poolCount != words.count()) {
        m_pool = std::make_unique<ChoicePool>(words);
        m_poolWords = &words;
        m_poolCount = words.count();
    }
    return *m_pool;
}

std::optional<Question> LearningQuestions::next(const DrawContext& context)
{
    // Cleared first, so that when no question comes out, answered() does not count the previous
    // pick again.
    m_lastPick.reset();
    // The schedule asks again what this game asked only when nothing else
    // is left, and never the question just answered.
    const auto entry = nextNotSetAside(context);
    if (!entry)
        return {};
    auto question = poolFor(context.words).draw(entry->asked, context.random);
    if (!question)
        return {};
    // Must run before the answer is recorded: it keeps the memory as it stood when the word was
    // asked, while rowNote() later reads the due day the answer led to. A word whose question
    // could not be drawn never gets here and is not listed as asked.
    noteWhyAsked(*entry, context);
    m_askedThisGame << entry->asked;
    m_lastPick = entry->pick;
    return question;
}

// A word set aside is not asked until brought back: where only such words
// are left, the game has nothing to ask.
std::optional<ScheduledEntry> LearningQuestions::nextNotSetAside(const DrawContext& context)
{
    const QString direction = drawnDirection(context.direction);
    QList<AskedEntry> avoided = m_askedThisGame;
    for (const AskedEntry& asked : m_records.setAsideWords().wordsOf(context.player))
        if (drawnDirection(asked.direction) == direction)
            avoided << asked;
    auto entry = scheduleFor(context).next(context.now, avoided);
    // Avoiding is a preference: with nothing else left the schedule may still return an avoided
    // entry. That is fine for a word already asked in this game, but not for one set aside, hence
    // the second look.
    if (entry && m_records.setAsideWords().isSetAside(context.player, entry->asked))
        return {};
    return entry;
}

void LearningQuestions::noteWhyAsked(const ScheduledEntry& entry, const DrawContext& context)
{
    const EntryMemory* before = m_records.memory(context.now).find(context.player, entry.asked);
    const bool difficult =
        isDifficult(m_records.difficultWordsOf(context.player, context.now).missesOf(entry.asked));
    m_whyAsked.insert(entry.asked,
                      whyAskedOf(entry.pick, before, wallTimeOf(context.now), difficult));
}

// Empty for a word this game has not asked. Without a memory of the word, today stands in for its
// due day.
QString LearningQuestions::rowNote(const AskedEntry& asked, const DrawContext& context) const
{
    const auto why = m_whyAsked.constFind(asked);
    if (why == m_whyAsked.cend())
        return {};
    const EntryMemory* after = m_records.memory(context.now).find(context.player, asked);
    const QDate today = learningDay(context.now);
    return whyAskedText(*why, today, after ? after->due : today);
}

std::optional<double> LearningQuestions::knownBeforeFirstSight(const AskedEntry& asked) const
{
    // There are no ranks until scheduleFor() has run, and rank 0 marks an entry without one. Both
    // give no value rather than a chance of zero.
    if (!m_ranks)
        return {};
    const int rank = m_ranks->rankOf(asked);
    if (rank == 0)
        return {};
    return m_curve.knownChance(rank);
}

// Counts the question by why it was picked, right or wrong alike; every pick other than New is a
// review. Call it once per question, as the pick stays until next().
void LearningQuestions::answered(const AnsweredQuestion&)
{
    if (!m_lastPick)
        return;
    if (*m_lastPick == Pick::New)
        ++m_tally.newWords;
    else
        ++m_tally.reviewed;
}

// Said at most once in the life of this object, even if the player or direction changes.
QString LearningQuestions::notice(const DrawContext& context)
{
    if (m_reviewsDoneSaid || !scheduleFor(context).dayDone(context.now))
        return {};
    m_reviewsDoneSaid = true;
    return ReviewsDone;
}

QStringList LearningQuestions::summaryLines(const DrawContext& context) const
{
    return {QStringLiteral("Новых слов: %1     Повторено слов: %2")
                .arg(m_tally.newWords)
                .arg(m_tally.reviewed),
            nextReviewsText(m_records.memory(context.now), context.player, context.now,
                            drawnDirection(context.direction), m_words)};
}

ProgressFigures progressOfWords(const WordMemory& memory, const QString& player,
                                const QDateTime& now, const QString& direction,
                                const LearningWords& words)
{
    // The ready order is looked up for this one direction whatever `direction` is, which only
    // progressOf() receives. Without it, the two lists are joined, own words first.
    if (const auto russianAsked = LearningOrders::in(words.orders, settings::EnglishToRussian))
        return progressOf(memory, player, now, direction, *russianAsked);
    return progressOf(memory, player, now, direction, words.own + words.starter);
}

QString nextReviewsText(const WordMemory& memory, const QString& player, const QDateTime& now,
                        const QString& direction, const LearningWords& words)
{
    const ProgressFigures figures = progressOfWords(memory, player, now, direction, words);
    if (figures.dueToday > 0)
        return QStringLiteral("Сегодня ещё ждут повторения слов: %1").arg(figures.dueToday);
    // Day 0 is today, already answered above, so the search starts at 1 and stops at the first day
    // with reviews: counts of 0, 0, 4 give the date two days ahead and 4 words. Dates are learning
    // days: at 2:00 on 10 May, "завтра" still means 10 May, from 4:00 on.
    for (int day = 1; day < ForecastDays; ++day) {
        const int due = figures.duePerDay[std::size_t(day)];
        if (due == 0)
            continue;
        const QString when =
            day == 1 ? QStringLiteral("завтра")
                     : learningDay(now).addDays(day).toString(QStringLiteral("dd.MM.yyyy"));
        return QStringLiteral("Следующие повторения: %1, слов: %2").arg(when).arg(due);
    }
    // Nothing due within the forecast has two causes: no word met yet, or every review lying
    // further ahead.
    if (figures.known + figures.learning == 0)
        return QStringLiteral("Повторять пока нечего.");
    return QStringLiteral("Следующие повторения — не раньше чем через %1 дней.").arg(ForecastDays);
}

} // namespace wm
