// The mistakes book: its reader on any file, and its writers checked to read
// back equal, to change nothing but their own player's section and to keep
// every line that is not the book's as it stands.
//
// The input's first byte picks a player and a change, the rest is the file.

#include "fuzzcheck.h"

#include "game/mistakesbook.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/textfile.h"

#include <QHash>

#include <algorithm>

using namespace wm;

namespace {

const QString FileName = QStringLiteral("Mistakes.ini");
// Short names, so that the fuzzer finds their section lines.
const QStringList Players{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Анна"),
                          QString()};
// A rename's new name: no player of the file, but one by the time it is read again.
const QString NewName = QStringLiteral("Новое имя");
const QStringList PlayersAfterRename = Players + QStringList{NewName};
const AskedEntry Odd{QStringLiteral("RU\\EN"), QStringLiteral("a|b%\r\n"), QString(QChar(0x3B1))};

// The text as the file holds it and as the reader gets it back.
QString throughTheFile(const QString& text)
{
    const QByteArray coded = Coding(cp1251::encode(text));
    FUZZ_CHECK(!coded.contains('\n') && !coded.contains('\r') && !coded.contains('\x1a'));
    return cp1251::decode(Coding(firstLineOf(coded)));
}

// A written book goes through the file unchanged and reads back as the same
// book and the same text; what it reports is the lines kept that are not the
// book's.
void checkReadsBackEqual(const MistakesBook& book, const QString& text, const QStringList& players)
{
    FUZZ_CHECK(cp1251::canEncode(text));
    FUZZ_CHECK(throughTheFile(text) == text);
    const ReadBook again = MistakesBook::read(text, players, FileName);
    FUZZ_CHECK(again.book == book);
    FUZZ_CHECK(again.book.text() == text);
}

// The lines of `text`, each without its CR LF; what follows the last one too.
QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Whether `line` reads as an entry of a book.
bool isEntryLine(const QString& line)
{
    static const QStringList one{QStringLiteral("a")};
    const QString text = QStringLiteral("[a]\r\n") + line + QStringLiteral("\r\n");
    return MistakesBook::read(text, one, FileName).book.entriesOf(one.front()).size() == 1;
}

// Whether `line` reads as the section line of a player.
bool isPlayersSectionLine(const QString& line)
{
    const QString text = line + QStringLiteral("\r\nEN\\RU|x|y|0\r\n");
    const MistakesBook book = MistakesBook::read(text, Players, FileName).book;
    return std::any_of(Players.begin(), Players.end(),
                       [&](const QString& player) { return !book.entriesOf(player).isEmpty(); });
}

// Every line of `before` that is neither a player's section line nor an
// entry is in `after` as often as in `before`.
void checkKeptLines(const QString& before, const QString& after)
{
    QHash<QString, int> kept;
    for (const QString& line : linesOf(after))
        ++kept[line];
    for (const QString& line : linesOf(before)) {
        if (!isEntryLine(line) && !isPlayersSectionLine(line))
            FUZZ_CHECK(kept[line]-- > 0);
    }
}

// The section line of `player`, as the writer writes it.
const QString& sectionLineOf(const QString& player)
{
    static QHash<QString, QString> lines;
    if (!lines.contains(player)) {
        MistakesBook one;
        one.recordAnswer(player, Odd, false);
        lines[player] = one.text().first(one.text().indexOf(QStringLiteral("\r\n")) + 2);
    }
    return lines[player];
}

// `text` without the section of `player`, found by its own section line: that
// line and the entries after it. The lines kept after them stay.
QString withoutSection(const QString& text, const QString& player)
{
    const QString& sectionLine = sectionLineOf(player);
    const qsizetype afterLineEnd = text.indexOf(QStringLiteral("\r\n") + sectionLine);
    const qsizetype start = text.startsWith(sectionLine) ? 0
                            : afterLineEnd < 0           ? -1
                                                         : afterLineEnd + 2;
    if (start < 0)
        return text;
    qsizetype end = start + sectionLine.size();
    for (qsizetype next = text.indexOf(QStringLiteral("\r\n"), end); next >= 0;
         next = text.indexOf(QStringLiteral("\r\n"), end)) {
        if (!isEntryLine(text.sliced(end, next - end)))
            break;
        end = next + 2;
    }
    return text.first(start) + text.sliced(end);
}

enum Change {
    WrongFirst,
    RightFirst,
    WrongLast,
    RightLast,
    WrongOdd,
    RightOdd,
    Delete,
    RenameToNew,
    RenameToNext,
    ChangeCount
};

// Makes change `change` to `player`'s book; gives the other player whose
// section it may touch too (a rename's new name).
QString make(MistakesBook& book, const QString& player, int change)
{
    const QList<AskedEntry> entries = book.entriesOf(player);
    const AskedEntry first = entries.isEmpty() ? Odd : entries.first();
    const AskedEntry last = entries.isEmpty() ? Odd : entries.last();
    const QString next = Players[(Players.indexOf(player) + 1) % Players.size()];
    switch (change) {
    case WrongFirst:
        book.recordAnswer(player, first, false);
        break;
    case RightFirst:
        book.recordAnswer(player, first, true);
        break;
    case WrongLast:
        book.recordAnswer(player, last, false);
        break;
    case RightLast:
        book.recordAnswer(player, last, true);
        break;
    case WrongOdd:
        book.recordAnswer(player, Odd, false);
        FUZZ_CHECK(book.rightInARow(player, Odd) == 0);
        break;
    case RightOdd:
        book.recordAnswer(player, Odd, true);
        break;
    case Delete:
        book.deletePlayer(player);
        FUZZ_CHECK(book.entriesOf(player).isEmpty());
        break;
    case RenameToNew:
        book.renamePlayer(player, NewName);
        FUZZ_CHECK(book.entriesOf(NewName) == entries);
        return NewName;
    case RenameToNext:
        book.renamePlayer(player, next);
        return next;
    }
    return player;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int pick = data[0];
    // The file's bytes as the program reads them.
    const QString text = cp1251::decode(Coding(firstLineOf(fuzz::bytesOf(data + 1, size - 1))));
    const ReadBook read = MistakesBook::read(text, Players, FileName);
    const QString written = read.book.text();
    // Nothing reported: the book is written back as it was read.
    if (!read.damage)
        FUZZ_CHECK(written == text);
    checkKeptLines(text, written);
    checkReadsBackEqual(read.book, written, Players);

    const QString& player = Players[pick % Players.size()];
    MistakesBook changed = read.book;
    const QString other = make(changed, player, pick / Players.size() % ChangeCount);
    const QString changedText = changed.text();
    FUZZ_CHECK(withoutSection(withoutSection(changedText, player), other) ==
               withoutSection(withoutSection(written, player), other));
    checkKeptLines(written, changedText);
    // Renamed to a name no player had, the book is read again as the players
    // will then be (the file's words of that name join it) and then stays.
    if (other == NewName) {
        const MistakesBook settled =
            MistakesBook::read(changedText, PlayersAfterRename, FileName).book;
        checkReadsBackEqual(settled, settled.text(), PlayersAfterRename);
    } else {
        checkReadsBackEqual(changed, changedText, Players);
    }
    return 0;
}
