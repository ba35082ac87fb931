// The mistakes book: its reader on any file, and its writers checked to read
// back equal and to change nothing but their own player's section.
//
// The input's first byte picks a player and a change, the rest is the file.

#include "fuzzcheck.h"

#include "coding.h"
#include "cp1251.h"
#include "mistakesbook.h"
#include "textfile.h"

#include <QHash>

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

// A written book reads back as the same book, with nothing to report.
void checkReadsBackEqual(const MistakesBook& book, const QString& text)
{
    FUZZ_CHECK(cp1251::canEncode(text));
    const ReadBook again = MistakesBook::read(text, PlayersAfterRename, FileName);
    FUZZ_CHECK(!again.damage);
    FUZZ_CHECK(again.book == book);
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

// `text` without the section of `player`, found by its own section line.
QString withoutSection(const QString& text, const QString& player)
{
    const QString& sectionLine = sectionLineOf(player);
    const qsizetype start =
        text.startsWith(sectionLine) ? 0 : text.indexOf(QStringLiteral("\r\n") + sectionLine);
    if (start < 0)
        return text;
    const qsizetype from = start == 0 ? 0 : start + 2;
    const qsizetype next = text.indexOf(QStringLiteral("\r\n["), from + sectionLine.size() - 2);
    return text.first(from) + (next < 0 ? QString() : text.sliced(next + 2));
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
    checkReadsBackEqual(read.book, throughTheFile(written));

    const QString& player = Players[pick % Players.size()];
    MistakesBook changed = read.book;
    const QString other = make(changed, player, pick / Players.size() % ChangeCount);
    const QString changedText = changed.text();
    FUZZ_CHECK(withoutSection(withoutSection(changedText, player), other) ==
               withoutSection(withoutSection(written, player), other));
    checkReadsBackEqual(changed, changedText);
    return 0;
}
