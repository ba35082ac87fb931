#pragma once

#include "gamelog.h"
#include "mistakesbook.h"
#include "reviewlog.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <future>

namespace wm {

class Dialogs;

// What is kept of every counted answer besides the game's score, in every
// kind of game: the mistakes book (Mistakes.ini) and the review of the entry
// asked (Reviews.ini), both beside the players file.
//
// The files are read once the players are known, so they know who the
// players are; until then nothing is recorded. The mistakes book is small and
// read with the players file; the review file may hold years of answers, so
// it is read on a worker thread once the board shows, and taken over the
// first time it is needed. A file that cannot be written is reported once,
// not at every answer.
class AnswerRecords {
public:
    explicit AnswerRecords(Dialogs& dialogs);
    ~AnswerRecords();

    void loadMistakesBook(const QStringList& players);
    bool mistakesBookLoaded() const { return m_mistakesLoaded; }

    // Starts reading the review file for `players`, leaving out what is
    // dated after `now`. Once only: later calls change nothing.
    void startReadingReviews(const QStringList& players, const QDateTime& now);
    bool reviewsRequested() const { return m_reviewsRequested; }
    // The memory of every player's words, once the read has ended (it waits
    // for the read, and reports what the read could not use).
    const WordMemory& memory();
    ReviewLogFile& reviews();

    // The board shows a question at `shownAt`: the time taken to answer it
    // runs from there.
    void questionShown(const QDateTime& shownAt) { m_questionShownAt = shownAt; }
    // A counted answer of `player`, given at `answeredAt`.
    void record(const QString& player, const AnsweredQuestion& answered,
                const QDateTime& answeredAt);

    // A player's records follow the player's name; a failure is reported.
    void renamePlayer(const QString& oldName, const QString& newName);
    void deletePlayer(const QString& player);

    const MistakesBookFile& mistakesBook() const { return m_mistakes; }

    // The longest an answer is taken to have lasted: a question left on the
    // board over a pause says nothing about how well the word is known.
    static constexpr int LongestAnswerMs = 60'000;

private:
    void takeReviewsRead();
    void reportWriteFailureOnce(const Failure& failure);

    Dialogs& m_dialogs;
    MistakesBookFile m_mistakes;
    bool m_mistakesLoaded = false;
    ReviewLogFile m_reviews;
    bool m_reviewsRequested = false;
    std::future<ReadReviews> m_reviewsRead;
    bool m_writeFailureShown = false;
    QDateTime m_questionShownAt;
};

} // namespace wm
