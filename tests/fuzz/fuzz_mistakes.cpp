// The mistakes book: its reader on any file, and every writer checked to
// read back equal and to change nothing but its own player's section.

#include "fuzzcheck.h"

#include "coding.h"
#include "cp1251.h"
#include "mistakesbook.h"
#include "textfile.h"

using namespace wm;

namespace {

const QString FileName = QStringLiteral("Mistakes.ini");
// Short names, so that the fuzzer finds their section lines.
const QStringList Players{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("Анна"),
                          QString()};
const AskedEntry Odd{QStringLiteral("RU\\EN"), QStringLiteral("a|b%\r\n"), QString(QChar(0x3B1))};

// The text as the file holds it and as the reader gets it back.
QString throughTheFile(const QString& text)
{
    const QByteArray coded = Coding(cp1251::encode(text));
    FUZZ_CHECK(!coded.contains('\n') && !coded.contains('\r') && !coded.contains('\x1a'));
    return cp1251::decode(Coding(firstLineOf(coded)));
}

// A sound book's text reads back as the same book, with nothing to report.
void checkReadsBackEqual(const MistakesBook& book)
{
    const QString text = book.text();
    FUZZ_CHECK(cp1251::canEncode(text));
    const ReadBook again = MistakesBook::read(throughTheFile(text), Players, FileName);
    FUZZ_CHECK(!again.damage);
    FUZZ_CHECK(again.book == book);
}

// `text` without the section of `player`, found by its own section line.
QString withoutSection(const QString& text, const QString& player)
{
    MistakesBook one;
    one.recordAnswer(player, Odd, false);
    const QString sectionLine = one.text().first(one.text().indexOf(QStringLiteral("\r\n")) + 2);
    const qsizetype start =
        text.startsWith(sectionLine) ? 0 : text.indexOf(QStringLiteral("\r\n") + sectionLine);
    if (start < 0)
        return text;
    const qsizetype from = start == 0 ? 0 : start + 2;
    const qsizetype next = text.indexOf(QStringLiteral("\r\n["), from + sectionLine.size() - 2);
    return text.first(from) + (next < 0 ? QString() : text.sliced(next + 2));
}

// A change of `player`'s book leaves every other section as it was.
template <typename Change>
void checkChange(const MistakesBook& book, const QString& player, Change change)
{
    MistakesBook changed = book;
    const QString before = book.text();
    const bool didChange = change(changed);
    FUZZ_CHECK(didChange || changed == book);
    FUZZ_CHECK(withoutSection(changed.text(), player) == withoutSection(before, player));
    checkReadsBackEqual(changed);
}

void checkWritersOf(const MistakesBook& book, const QString& player)
{
    const QList<AskedEntry> entries = book.entriesOf(player);
    for (const AskedEntry& asked : entries.first(std::min<qsizetype>(entries.size(), 3)) << Odd) {
        for (const bool right : {false, true})
            checkChange(book, player,
                        [&](MistakesBook& b) { return b.recordAnswer(player, asked, right); });
    }
    checkChange(book, player, [&](MistakesBook& b) {
        const bool deleted = b.deletePlayer(player);
        FUZZ_CHECK(b.entriesOf(player).isEmpty());
        return deleted;
    });
    const QString newName = QStringLiteral("Новое имя");
    MistakesBook renamed = book;
    renamed.renamePlayer(player, newName);
    FUZZ_CHECK(renamed.entriesOf(newName) == book.entriesOf(player));
    FUZZ_CHECK(withoutSection(withoutSection(renamed.text(), newName), player) ==
               withoutSection(book.text(), player));
    checkReadsBackEqual(renamed);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The file's bytes as the program reads them.
    const QString text = cp1251::decode(Coding(firstLineOf(fuzz::bytesOf(data, size))));
    const ReadBook read = MistakesBook::read(text, Players, FileName);
    // Nothing reported: the book is written back as it was read.
    if (!read.damage)
        FUZZ_CHECK(read.book.text() == text);
    checkReadsBackEqual(read.book);
    for (const QString& player : Players)
        checkWritersOf(read.book, player);
    return 0;
}
