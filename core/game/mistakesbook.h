#pragma once

#include "game/quiz.h"
#include "players/playerchange.h"
#include "text/expected.h"
#include "text/latestfilewriter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The mistakes book: per player, the words answered wrong and not yet learnt.
// A wrong answer puts the word asked into the book (in the direction asked);
// it leaves the book once answered right twice in a row.
//
// The book lives in its own one-line coded file beside the players file. Its
// plain text is a section per player, each a name line and an entry line per
// word, every line ended by CR LF:
//
//   [Анна]
//   EN\RU|кот|cat|0
//   RU\EN|dog|собака|1
//   [Boris]
//   EN\RU|a|b%007Cc|0
//
// An entry line is the direction, the question, the right answer and how
// many times in a row it has been answered right since its last mistake (0
// or 1), joined by "|". In names, questions and answers every "%", every "|",
// every character below a blank and every character Windows-1251 cannot hold
// is written as "%" and four upper-case hex digits of its UTF-16 code, so any
// name or dictionary entry fits and no line break or file end mark can occur.
//
// Damage: the reader takes only lines that are exactly as the writer writes
// them. What it cannot use - a line it cannot read, a line outside any
// section, a last line without its line end (a file cut short), the section
// of a name that is no player's - is reported when the book is loaded, left
// out of the book and kept in the file as it stands, in its place after the
// lines before it: a players file brought back finds its players' words
// again. A repeated entry or section line and a section without entries are
// reported too; they hold nothing the book lacks and are not written again
// (only the entries of a repeated section join the first). So a book loaded
// with no report is written back character for character, and a writer
// changes only its own player's section: every other line stays as it was.
namespace wm {

// A book read from its text, and what could not be used, when anything.
struct ReadBook;

class MistakesBook {
  public:
    // Reads the plain text of a book file. `players` are the names of the
    // players text; sections of other names are left out. `fileName` names
    // the file in the damage report.
    static ReadBook read(QStringView text, const QStringList& players, const QString& fileName);

    // The text the book file holds: a section per player with entries, in
    // the order the players first made a mistake.
    QString text() const;

    // The words in `player`'s book, the oldest mistake first.
    QList<AskedEntry> entriesOf(const QString& player) const;
    // How many times in a row `asked` has been answered right since its last
    // mistake; empty when it is not in `player`'s book.
    std::optional<int> rightInARow(const QString& player, const AskedEntry& asked) const;

    // Each gives true when the book changed.
    //
    // Wrong: the entry goes in (at the end) or its count goes back to 0.
    // Right: an entry of the book counts it, the second time in a row it
    // leaves; an entry not in the book changes nothing.
    bool recordAnswer(const QString& player, const AskedEntry& asked, bool right);
    // Onto a name that has a book already, the two books join.
    bool renamePlayer(const QString& oldName, const QString& newName);
    bool deletePlayer(const QString& player);

    bool operator==(const MistakesBook&) const = default;

  private:
    class Reader;
    // An entry as it is written: its line up to the count, and the count.
    struct EntryLine {
        QString head;
        int rightInARow = 0;
        bool operator==(const EntryLine&) const = default;
    };
    struct Section {
        QString player;
        QList<AskedEntry> entries;
        QList<EntryLine> lines; // beside entries, one per entry
        QString kept;           // the lines not the book's that followed it, as they stand
        bool operator==(const Section&) const = default;
    };
    qsizetype sectionIndex(const QString& player) const; // -1 when none
    Section* sectionOf(const QString& player);
    const Section* sectionOf(const QString& player) const;
    static void add(Section& section, const AskedEntry& asked, const EntryLine& line);
    void removeSection(qsizetype at);

    QString m_before; // the lines not the book's ahead of its first section
    QList<Section> m_sections;
    QString m_cutShort; // a last line without its line end, kept last
};

struct ReadBook {
    MistakesBook book;
    std::optional<Error> damage;
};

// The book and its file as the main window keeps them. The book held changes
// at once; the file follows on a writer thread (latestfilewriter.h), so an
// answer never waits for the disk, even with a book of thousands of words.
// A crash loses at most the answers of the last moments, never the file; a
// normal exit writes them all. A change that leaves the book as it was writes
// nothing.
class MistakesBookFile {
  public:
    explicit MistakesBookFile(QString path);

    // Reads the file (a missing one is an empty book) and gives what the
    // window reports, if anything: the damage report, or the error that kept
    // the file from being read. After such an error the book starts empty and
    // is kept in memory only, so the unread file is never overwritten.
    std::optional<Error> load(const QStringList& players);

    const MistakesBook& book() const { return m_book; }
    QList<AskedEntry> entriesOf(const QString& player) const { return m_book.entriesOf(player); }

    // Returns at once: the failure it gives is that of an earlier write,
    // each given once.
    Failure recordAnswer(const QString& player, const AskedEntry& asked, bool right);
    // Rare, and said to the user at once: these wait for their write.
    Failure renamePlayer(const QString& oldName, const QString& newName);
    Failure deletePlayer(const QString& player);

    // The file's new content for a player's change, built from the book held
    // (which the file may not have caught up with): nothing when the file
    // need not change. Waits for the writer first, so that no older content
    // lands over it. The book stays as it is until changed().
    Expected<std::optional<RecordRewrite>> rewriteFor(const PlayerChange& change);
    // The change is on disk: the book follows it, read again as the file now
    // stands, so that words kept under the new name count for it too.
    void changed(const PlayerChange& change, const std::optional<RecordRewrite>& written);

    // Waits until the file holds the book held; the failure of a write not
    // yet given, if any.
    Failure flush();

    const QString& path() const { return m_path; }

  private:
    template <typename Change> bool change(Change change);
    MistakesBook bookAfter(const PlayerChange& change) const;
    QStringList playersAfter(const PlayerChange& change) const;

    QString m_path;
    QStringList m_players; // whose sections the book reads
    MistakesBook m_book;
    bool m_writable = true;
    LatestFileWriter m_writer;
};

} // namespace wm
