#pragma once

#include "game/gamelog.h"
#include "game/mistakesbook.h"
#include "learning/difficultwords.h"
#include "learning/memoryfits.h"
#include "learning/placementrecord.h"
#include "learning/reviewlog.h"
#include "text/expected.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <future>
#include <utility>

namespace wm {

// What is kept of every counted answer besides the game's score, in every
// kind of game: the mistakes book (Mistakes.ini) and the review of the entry
// asked (Reviews.ini), both beside the players file; and beside them who has
// been offered the placement round (Placement.ini).
//
// The files are read once the players are known, so they know who the
// players are; until then nothing is recorded. The mistakes book is small and
// read with the players file; the review file may hold years of answers, so
// it is read on a worker thread once the board shows, and taken over the
// first time it is needed. A file that cannot be written is reported once,
// not at every answer. Nothing here shows anything: what there is to report
// waits in takeReports() for the window layer, which shows it where it came.
class AnswerRecords {
  public:
    AnswerRecords();
    ~AnswerRecords();

    // The players are known (again, after every read of the players file):
    // the first time, reads the mistakes book and is ready to read the
    // review file; what the mistakes book's and the placement record's reads
    // could not use, in that order.
    Reports loadFor(const QStringList& players, const QDateTime& now);
    bool loaded() const { return m_loaded; }

    // Starts reading the review file on a worker thread, leaving out what is
    // dated after `now`. Once only, and only once the players are known.
    void startReadingReviews(const QDateTime& now);
    // The memory of every player's words: it waits for the read (or reads
    // the file, if that had not started); what the read could not use waits
    // in takeReports(). Once taken over, the fits due start (memoryfits.h).
    const WordMemory& memory(const QDateTime& now);

    // The memory fits: Memory.ini and the run on its worker thread.
    MemoryFits& fits() { return m_fits; }
    // Waits for a fit run that is on and takes what it found.
    void finishFits();
    // Starts the fits due now (after a game: a session may run past the
    // learning day's turn, or past a tenth more reviews).
    void startFitsDue(const QDateTime& now);

    // The player's difficult words (difficultwords.h), from every answer.
    const DifficultWords& difficultWordsOf(const QString& player, const QDateTime& now);
    SetAsideWords& setAsideWords() { return m_setAside; }
    // What the last recorded answer made of its word, for the feedback line.
    DifficultNotice lastNotice() const { return m_lastNotice; }

    // The board shows a question at `shownAt`: the time taken to answer it
    // runs from there.
    void questionShown(const QDateTime& shownAt) { m_questionShownAt = shownAt; }
    // A counted answer of `player`, given at `answeredAt`. At the word's
    // first sight, a right choice counts as knowledge only as far as
    // `knownBefore` (the player's level's chance of knowing it) makes it
    // likely (firstsight.h); without it, as given. The first write that
    // fails waits in takeReports().
    void record(const QString& player, const AnsweredQuestion& answered,
                const QDateTime& answeredAt, std::optional<double> knownBefore = {},
                std::optional<GameKind> game = std::nullopt);

    // A player renamed or deleted: the players file's new content and the
    // records' are written as one change (writeWholeFiles), and only then do
    // the records held follow. A failure leaves every file and record as it
    // was; it is given, not reported, so that the caller reports it once.
    Failure changePlayer(const PlayerChange& change, const WholeFile& playersFile,
                         const QDateTime& now);

    // The placement round's reviews (placement.h), in one write; they count
    // even when the write fails, which is given to report at once.
    Failure recordPlacement(const QList<Review>& reviews, const QDateTime& now);

    // The placement round comes before a player's first learning game in a
    // direction only; noting that it came fails when the file cannot be
    // written.
    bool placementOffered(const QString& player, const QString& direction) const
    {
        return m_placements.offered(player, direction);
    }
    Failure notePlacementOffered(const QString& player, const QString& direction);

    const MistakesBookFile& mistakesBook() const { return m_mistakes; }
    // Waits until the mistakes book's file holds every answer given (it is
    // written on a thread of its own); a failure waits in takeReports(), once.
    void flushMistakesBook();

    // What waits to be reported, in the order it came; once.
    Reports takeReports() { return std::exchange(m_reports, {}); }

    // The longest an answer is taken to have lasted: a question left on the
    // board over a pause says nothing about how well the word is known.
    static constexpr int LongestAnswerMs = 60'000;

  private:
    void takeReviewsRead();
    void takeFits(bool wait);
    void reportWriteFailureOnce(const Failure& failure);

    bool m_loaded = false;
    QStringList m_players;
    MistakesBookFile m_mistakes;
    // The review file and the memory its reviews make, kept in step: every
    // review counts in the memory, and is appended to the file.
    ReviewLog m_reviews;
    WordMemory m_memory;
    PlacementRecord m_placements;
    MemoryFits m_fits;
    SetAsideWords m_setAside;
    // The difficult words of one player, folded from the memory's answers
    // and kept up with each answer since.
    struct Difficult {
        QString player;
        DifficultWords words;
    };
    std::optional<Difficult> m_difficult;
    DifficultNotice m_lastNotice = DifficultNotice::None;
    bool m_reviewsRequested = false;
    // The read of the review file for these players at this moment.
    struct LoadedReviews {
        ReadReviews read;
        QStringList players;
        QDateTime now;
    };
    std::future<LoadedReviews> m_reviewsRead;
    bool m_writeFailureReported = false;
    QDateTime m_questionShownAt;
    Reports m_reports;
};

} // namespace wm
