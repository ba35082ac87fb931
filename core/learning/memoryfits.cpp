#include "learning/memoryfits.h"

#include "learning/learningday.h"

#include <unordered_set>

namespace wm {

MemoryFits::MemoryFits() : m_file(FittedParametersFileName) {}

// A run still on is waited for: its results name files about to go.
MemoryFits::~MemoryFits()
{
    if (m_run.valid())
        m_run.wait();
}

std::optional<Error> MemoryFits::load()
{
    return m_file.load();
}

QList<MemoryFits::Set> MemoryFits::fittedOf(const QStringList& players) const
{
    QList<Set> fits;
    for (const QString& player : players)
        for (int d = 0; d < Directions; ++d) {
            const QString direction = directionOfIndex(d);
            const auto fit = m_file.fitOf(player, direction);
            if (fit && fit->parameters)
                fits.append({player, direction, *fit->parameters});
        }
    return fits;
}

void MemoryFits::useIn(WordMemory& memory, const QList<Set>& fits)
{
    for (const Set& fit : fits)
        memory.useParameters(fit.player, fit.direction, fit.parameters);
}

namespace {

// What the fit learns from: the words the placement round counted as known
// have no first answer the model could start from, and what came of them
// later follows from the round's guess, not the player's memory.
AnswerHistory fitInputOf(const AnswerHistory& history)
{
    std::unordered_set<qsizetype> begun, placed;
    AnswerHistory input;
    input.reserve(history.size());
    for (const fsrs::FitReview& review : history) {
        if (begun.insert(review.entry).second && review.format == fsrs::AnswerFormat::Placement)
            placed.insert(review.entry);
        if (!placed.contains(review.entry))
            input.push_back(review);
    }
    return input;
}

} // namespace

void MemoryFits::startDue(const WordMemory& memory, const QStringList& players,
                          const QDateTime& now)
{
    if (m_run.valid())
        return;
    const QDate today = learningDay(now);
    struct Job {
        QString player;
        QString direction;
        AnswerHistory reviews; // what the fit learns from
        qsizetype count = 0;   // the direction's reviews, for the next fitDue()
    };
    QList<Job> jobs;
    for (const QString& player : players)
        for (int d = 0; d < Directions; ++d) {
            const QString direction = directionOfIndex(d);
            const AnswerHistory& reviews = memory.historyOf(player, direction);
            if (fsrs::fitDue(m_file.stampOf(player, direction), today, qsizetype(reviews.size())))
                jobs.append({player, direction, fitInputOf(reviews), qsizetype(reviews.size())});
        }
    if (jobs.isEmpty())
        return;
    m_run = std::async(std::launch::async, [jobs = std::move(jobs), today] {
        QList<Fitted> fitted;
        for (const Job& job : jobs) {
            const fsrs::FitResult result = fsrs::fitParameters(job.reviews);
            FittedMemory fit{{today, job.count}, std::nullopt};
            if (result.verdict == fsrs::FitVerdict::Kept)
                fit.parameters = result.parameters;
            fitted.append({job.player, job.direction, fit});
        }
        return fitted;
    });
}

Failure MemoryFits::takeFinished(WordMemory& memory, const QStringList& players, bool wait)
{
    if (!m_run.valid() ||
        (!wait && m_run.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
        return std::nullopt;
    Failure failure;
    for (const Fitted& fitted : m_run.get()) {
        // A player renamed or deleted while the fit ran: the fit is no one's.
        if (!players.contains(fitted.player))
            continue;
        if (Failure written = m_file.record(fitted.player, fitted.direction, fitted.fit);
            written && !failure)
            failure = written;
        const fsrs::Parameters& now =
            fitted.fit.parameters ? *fitted.fit.parameters : fsrs::Parameters::defaults();
        if (memory.parametersOf(fitted.player, fitted.direction).w != now.w)
            memory.useParameters(fitted.player, fitted.direction, now);
    }
    return failure;
}

} // namespace wm
