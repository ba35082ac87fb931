#include "learning/answerrecords.h"

#include "learning/firstsight.h"
#include "learning/typedquestions.h"
#include "text/paths.h"

#include <algorithm>

namespace wm {

AnswerRecords::AnswerRecords()
    : m_mistakes(paths::MistakesFile), m_reviews(ReviewsFileName), m_placements(PlacementFileName),
      m_setAside(SetAsideFileName)
{
}

// A read still running is waited for: its folder may be about to go.
AnswerRecords::~AnswerRecords()
{
    if (m_reviewsRead.valid())
        m_reviewsRead.wait();
}

Reports AnswerRecords::loadFor(const QStringList& players, const QDateTime& now)
{
    // The review file was written for the players as they were: a read not
    // begun yet begins before they change, or it would take a renamed
    // player's reviews for a stranger's.
    if (m_loaded && players != m_players)
        startReadingReviews(now);
    m_players = players;
    if (m_loaded)
        return {};
    m_loaded = true;
    Reports reports;
    for (const auto& report :
         {m_mistakes.load(players), m_placements.load(), m_fits.load(), m_setAside.load()})
        if (report)
            reports << *report;
    return reports;
}

void AnswerRecords::startReadingReviews(const QDateTime& now)
{
    if (!m_loaded || m_reviewsRequested)
        return;
    m_reviewsRequested = true;
    // The players and the moment the file was read for come back with the
    // read: the log's rewrites read it again with them.
    m_reviewsRead = std::async(std::launch::async, [path = m_reviews.path(), players = m_players,
                                                    fits = m_fits.fittedOf(m_players), now] {
        LoadedReviews loaded{ReviewLog::readFile(path, players, now), players, now};
        MemoryFits::useIn(loaded.read.memory, fits);
        return loaded;
    });
}

void AnswerRecords::takeReviewsRead()
{
    if (!m_reviewsRead.valid())
        return;
    LoadedReviews loaded = m_reviewsRead.get();
    m_reviews.adopt(loaded.read, loaded.players, loaded.now);
    m_memory = std::move(loaded.read.memory);
    if (loaded.read.damage)
        m_reports << *loaded.read.damage;
    m_fits.startDue(m_memory, m_players, loaded.now);
}

const WordMemory& AnswerRecords::memory(const QDateTime& now)
{
    startReadingReviews(now);
    takeReviewsRead();
    takeFits(false);
    return m_memory;
}

void AnswerRecords::takeFits(bool wait)
{
    if (m_fits.running())
        reportWriteFailureOnce(m_fits.takeFinished(m_memory, m_players, wait));
}

void AnswerRecords::finishFits()
{
    takeFits(true);
}

void AnswerRecords::startFitsDue(const QDateTime& now)
{
    if (!m_reviewsRequested || m_reviewsRead.valid())
        return; // the reviews' read starts them once it is taken
    takeFits(false);
    m_fits.startDue(m_memory, m_players, now);
}

const DifficultWords& AnswerRecords::difficultWordsOf(const QString& player, const QDateTime& now)
{
    memory(now);
    if (!m_difficult || m_difficult->player != player) {
        m_difficult = Difficult{player, {}};
        for (const fsrs::FitReview& review : m_memory.wholeHistoryOf(player))
            if (review.format != fsrs::AnswerFormat::Placement)
                m_difficult->words.answered(m_memory.entryAt(player, review.entry), std::nullopt,
                                            review.grade != fsrs::Grade::Again, review.time);
    }
    return m_difficult->words;
}

namespace {

template <typename Rewrite> Failure failureOf(const Expected<std::optional<Rewrite>>& rewrite)
{
    return rewrite ? Failure() : Failure(rewrite.error());
}

template <typename Rewrite>
const RecordRewrite* fileOf(const Expected<std::optional<Rewrite>>& rewrite)
{
    return rewrite && *rewrite ? &**rewrite : nullptr;
}

fsrs::Grade gradeOf(const AnsweredQuestion& answered)
{
    return answered.typedAnswer ? gradeOfTyped(answered.typedAnswer->verdict)
                                : gradeOfChoice(answered.right);
}

// A first sight's grade: a right choice is a guess as often as the level
// makes it one.
fsrs::Grade firstGradeOf(const AnsweredQuestion& answered, double knownBefore)
{
    const HowAnswered how = answered.typedAnswer ? HowAnswered::Typed : HowAnswered::Choice;
    constexpr double PlainGuess = 1.0 / SlotCount;
    return firstSightGrade({how, gradeOf(answered), knownBefore, PlainGuess});
}

// A typed answer is kept here and nowhere else, and only when the file's
// code page can hold it.
QString answerToKeep(const AnsweredQuestion& answered)
{
    if (answered.typedAnswer && !answered.typedAnswer->storable)
        return {};
    return answered.chosen;
}

} // namespace

void AnswerRecords::record(const QString& player, const AnsweredQuestion& answered,
                           const QDateTime& answeredAt, std::optional<double> knownBefore,
                           std::optional<GameKind> game)
{
    m_lastNotice = DifficultNotice::None;
    if (!m_loaded)
        return;
    reportWriteFailureOnce(m_mistakes.recordAnswer(player, answered.asked, answered.right));
    const qint64 tookMs = m_questionShownAt.isValid() ? m_questionShownAt.msecsTo(answeredAt) : 0;
    const bool firstSight = knownBefore && !memory(answeredAt).find(player, answered.asked);
    const Review review{answeredAt,
                        player,
                        answered.asked,
                        answerToKeep(answered),
                        firstSight ? firstGradeOf(answered, *knownBefore) : gradeOf(answered),
                        int(std::clamp<qint64>(tookMs, 0, LongestAnswerMs)),
                        answered.typedAnswer ? AnswerHow::Typed : AnswerHow::Choice};
    difficultWordsOf(player, answeredAt);
    m_lastNotice =
        m_difficult->words.answered(answered.asked, game, answered.right, wallTimeOf(answeredAt));
    m_memory.apply(review);
    reportWriteFailureOnce(m_reviews.append({review}));
}

Failure AnswerRecords::recordPlacement(const QList<Review>& reviews, const QDateTime& now)
{
    memory(now);
    for (const Review& review : reviews)
        m_memory.apply(review);
    return m_reviews.append(reviews);
}

Failure AnswerRecords::notePlacementOffered(const QString& player, const QString& direction)
{
    return m_placements.markOffered(player, direction);
}

void AnswerRecords::flushMistakesBook()
{
    reportWriteFailureOnce(m_mistakes.flush());
}

void AnswerRecords::reportWriteFailureOnce(const Failure& failure)
{
    if (!failure || m_writeFailureReported)
        return;
    m_writeFailureReported = true;
    m_reports << *failure;
}

// The review file is read before it is rewritten, so the rewrite keeps
// every review, and the mistakes book's writer has caught up, so that no
// older book lands over the new one.
Failure AnswerRecords::changePlayer(const PlayerChange& change, const WholeFile& playersFile,
                                    const QDateTime& now)
{
    if (!m_loaded)
        return writeWholeFile(playersFile.path, playersFile.bytes);
    const auto mistakes = m_mistakes.rewriteFor(change);
    memory(now);
    const auto reviews = m_reviews.rewriteFor(change);
    const auto placements = m_placements.rewriteFor(change);
    finishFits();
    const auto fits = m_fits.file().rewriteFor(change);
    const auto setAside = m_setAside.rewriteFor(change);
    for (const Failure& failure : {failureOf(mistakes), failureOf(reviews), failureOf(placements),
                                   failureOf(fits), failureOf(setAside)})
        if (failure)
            return failure;
    QList<WholeFile> files{playersFile};
    for (const RecordRewrite* rewrite :
         {fileOf(mistakes), fileOf(reviews), fileOf(placements), fileOf(fits), fileOf(setAside)})
        if (rewrite)
            files.append(rewrite->file);
    if (Failure failure = writeWholeFiles(std::move(files)))
        return failure;
    m_mistakes.changed(change, *mistakes);
    m_reviews.changed(change, *reviews, m_memory);
    m_placements.changed(change, *placements);
    m_fits.file().changed(change, *fits);
    m_setAside.changed(change, *setAside);
    // The memory read again (a rename onto a name with reviews of its own)
    // counts with the fits once more; the difficult words are folded anew.
    if (change.newName)
        MemoryFits::useIn(m_memory, m_fits.fittedOf({*change.newName}));
    m_difficult.reset();
    return std::nullopt;
}

} // namespace wm
