#pragma once

#include "learning/wordmemory.h"
#include "players/playerchange.h"
#include "text/expected.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The review file: every counted answer of every player, one line each,
// appended as it is given. Its plain text is a line per review, ended by
// CR LF, of nine fields joined by "|":
//
//   16.12.2026 9:05:03|Анна|EN\RU|кот|cat|cat|3|2140|c
//
// the time of the answer (local, "dd.MM.yyyy H:mm:ss"), the player, the
// direction asked, the word asked, its right answer, the answer given (empty
// for none), the grade (1 Again .. 4 Easy), the milliseconds the answer
// took and how it was given: "c" four choices, "t" typed, "n" "Не знаю",
// "p" a choice of the placement round, "k<days>" a word the round counted as
// known, its first review <days> days on (wordmemory.h, AnswerHow). Lines of
// older versions have the first eight fields only; they, and a code this
// version does not know, read as choices. Names and words are escaped as in the mistakes book (a
// "%" and four hex digits for "%", "|", control characters and what Windows-1251 cannot hold). The
// file is coded like every data file, so it is one line on disk.
//
// Damage: the file is read as far as it is sound. A line the reader cannot
// use - one not exactly as the writer writes it, one dated after the moment
// of reading, one with absurd values, one of a name that is no player's - is
// reported when the file is loaded, and left out of the memory but never out
// of the file: a clock put right or a player file brought back makes it count
// again. A last line without its line end is the trace of an append cut
// short: it is ignored without a report, and cut off before the next append.
// Renaming or deleting a player rewrites the file whole, changing only that
// player's lines as the writer writes them (dated in the future too) and
// copying every other line byte for byte.
namespace wm {

inline const QString ReviewsFileName = QStringLiteral("Reviews.ini");

// A review's line, CR LF included.
QString reviewLine(const Review& review);

// What the reader made of a review file's text.
struct ReadReviews {
    WordMemory memory;
    std::optional<Error> damage; // the report, when anything was left out
    bool readable = true;        // false when the file could not be read at all
    qsizetype soundBytes = 0;    // the file up to the end of its last whole line
    qsizetype fileBytes = 0;
    bool tornTail = false; // what follows soundBytes is a line cut short
};

// Reads the plain (decoded, Windows-1251) bytes of a review file. `players`
// are the names of the players text; `now` is the moment of reading, later
// lines are left out. `fileName` names the file in the damage report. Works
// on bytes, so a million lines are read in a fraction of a second.
ReadReviews readReviews(QByteArrayView plainBytes, const QStringList& players, const QDateTime& now,
                        const QString& fileName);

// A review file's plain bytes after a player's change: the player's lines as
// the writer writes them (whenever dated) renamed, or left out for a delete;
// every other line - another player's, a name that is no player's, a damaged
// one, a line cut short - copied as it stands, in runs, without being read
// further.
struct RewrittenReviews {
    QByteArray plain;
    bool newNameHadLines = false; // the text held lines of the new name already
};
RewrittenReviews rewriteReviews(QByteArrayView plainBytes, const PlayerChange& change);

// The review file as the game appends to it: where its whole lines end and
// whether it may be written. It knows lines only; what they say is folded
// into a WordMemory by the reader (ReadReviews::memory) and, answer by answer,
// by whoever applies the reviews it appends (answerrecords.h).
class ReviewLog {
  public:
    explicit ReviewLog(QString path);

    // Reads the file at `path` (a missing one has no reviews). Touches nothing
    // but the file, so it may run on a worker thread while the board shows;
    // hand the result to adopt() on the main thread.
    static ReadReviews readFile(const QString& path, const QStringList& players,
                                const QDateTime& now);
    // Takes the file's state from a read of it for `players` at `now`. After
    // a read error the file is never written, so the unread file stays.
    void adopt(const ReadReviews& read, const QStringList& players, const QDateTime& now);
    // readFile() and adopt() in one; the memory and the damage are the
    // caller's.
    ReadReviews load(const QStringList& players, const QDateTime& now);

    // Appends the reviews' lines in one write (nothing to a file that could
    // not be read).
    Failure append(const QList<Review>& reviews);

    // A change of a player written and followed at once (playerchange.h);
    // `memory`, the memory of the file's players, follows it.
    Failure renamePlayer(const QString& oldName, const QString& newName, WordMemory& memory);
    Failure deletePlayer(const QString& player, WordMemory& memory);

    // The file's new content for a player's change, read from the file as it
    // is now: nothing when the file need not change (it is missing, was not
    // readable, or holds no line of the player). Nothing follows until
    // changed() is told the content is on disk, so that a change of several
    // files fails as one (writeWholeFiles).
    struct Rewrite : RecordRewrite {
        qsizetype fileBytes = 0;
        qsizetype tailBytes = 0; // what follows the last line end
        bool readAgain = false;  // the new name had lines of its own
    };
    Expected<std::optional<Rewrite>> rewriteFor(const PlayerChange& change) const;
    // The change is on disk (`written`, when the file had to change): the
    // log follows it, and so does `memory`: renamed or deleted in place, or
    // read again from the file where the new name had lines of its own,
    // which count in the order of the file.
    void changed(const PlayerChange& change, const std::optional<Rewrite>& written,
                 WordMemory& memory);

    const QString& path() const { return m_path; }

  private:
    QString m_path;
    QStringList m_players; // whose lines count: the players read and those added since
    QDateTime m_latest;    // lines later than this are left out when read again
    bool m_writable = true;
    qsizetype m_soundBytes = 0; // the file's length up to its last whole line
    qsizetype m_fileBytes = 0;
    bool m_tornTail = false; // a line cut short follows m_soundBytes
};

} // namespace wm
