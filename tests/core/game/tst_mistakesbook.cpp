// The mistakes book: its rules, its text, damaged and foreign books, and its
// file.

#include "support/filesizelimit.h"

#include "game/mistakesbook.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace wm;

namespace {

// One step of a scripted game, holding the three arguments of recordAnswer() so that a table row
// can list a whole series of answers.
struct Answer {
    QString player;
    AskedEntry asked;
    bool right = false;
};
using Answers = QList<Answer>;

const QString Anna = QStringLiteral("Анна");
const QString Boris = QStringLiteral("Boris");
// The names handed to the reader as the known players. Sections under other names, such as "Дина",
// are reported and kept out of the book.
const QStringList Players{Anna, Boris};

const AskedEntry Cat{QStringLiteral("EN\\RU"), QStringLiteral("кот"), QStringLiteral("cat")};
// The same pair of words as Cat, asked the other way round. The book counts it as a word of its
// own.
const AskedEntry CatBack{QStringLiteral("RU\\EN"), QStringLiteral("cat"), QStringLiteral("кот")};
const AskedEntry Dog{QStringLiteral("EN\\RU"), QStringLiteral("пёс"), QStringLiteral("dog")};

Answer wrong(const AskedEntry& asked, const QString& player = Anna)
{
    return {player, asked, false};
}
Answer right(const AskedEntry& asked, const QString& player = Anna)
{
    return {player, asked, true};
}

// The lines, each followed by CR LF.
QString lines(const QStringList& list)
{
    // The last line gets its CR LF too, because the reader takes a line without one for a line cut
    // short. An empty list gives an empty text, which is also the text of an empty book.
    QString text;
    for (const QString& line : list)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Drops the damage report. Tests that care about the report call read() themselves.
MistakesBook bookOf(const QString& text, const QStringList& players = Players)
{
    return MistakesBook::read(text, players, QStringLiteral("Mistakes.ini")).book;
}

QByteArray fileBytes(const QString& path)
{
    // A file that cannot be opened gives an empty array, the same as an empty file, so a
    // comparison only says something when the expected bytes are not empty.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> folderContent(const QString& path)
{
    QMap<QString, QByteArray> content;
    // Hidden files are not listed by this filter; the test of a failed write asks for them
    // explicitly.
    for (const QString& name : QDir(path).entryList(QDir::Files))
        content[name] = fileBytes(QDir(path).filePath(name));
    return content;
}

} // namespace

// Lets a list of answers be a column of a data table. The macro has to stand at global scope,
// though the type itself is in the unnamed namespace.
Q_DECLARE_METATYPE(Answers)

class TestMistakesBook : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // --- The rules ----------------------------------------------------------

    void answersChangeTheBook_data()
    {
        QTest::addColumn<Answers>("answers");
        // One flag for each answer: what recordAnswer() returns, namely whether the book changed.
        QTest::addColumn<QList<bool>>("changes");
        QTest::addColumn<QString>("text");
        // An entry line is direction, question, answer and the number of right answers in a row,
        // divided by bars. A new mistake starts at 0.
        QTest::newRow("a wrong answer puts the word in")
            << Answers{wrong(Cat)} << QList<bool>{true} << lines({"[Анна]", "EN\\RU|кот|cat|0"});
        QTest::newRow("a right answer to a word not in the book")
            << Answers{right(Cat)} << QList<bool>{false} << QString();
        QTest::newRow("one right answer is counted")
            << Answers{wrong(Cat), right(Cat)} << QList<bool>{true, true}
            << lines({"[Анна]", "EN\\RU|кот|cat|1"});
        // The second right answer removes the entry instead of storing a 2, so only 0 and 1 occur
        // as counts. With its last entry gone the section line goes too, and the text is empty.
        QTest::newRow("two right answers in a row take it out")
            << Answers{wrong(Cat), right(Cat), right(Cat)} << QList<bool>{true, true, true}
            << QString();
        // The count runs 0, 1, 0, 1. Without the reset the last right answer would be the second
        // one and would take the word out.
        QTest::newRow("a wrong answer in between starts the count again")
            << Answers{wrong(Cat), right(Cat), wrong(Cat), right(Cat)}
            << QList<bool>{true, true, true, true} << lines({"[Анна]", "EN\\RU|кот|cat|1"});
        // The count is already 0, so there is nothing to change and the second call returns false.
        QTest::newRow("a second wrong answer changes nothing")
            << Answers{wrong(Cat), wrong(Cat)} << QList<bool>{true, false}
            << lines({"[Анна]", "EN\\RU|кот|cat|0"});
        QTest::newRow("the other direction is another word")
            << Answers{wrong(Cat), wrong(CatBack), right(Cat), right(Cat)}
            << QList<bool>{true, true, true, true} << lines({"[Анна]", "RU\\EN|cat|кот|0"});
        // "en\ru" in lower case is not the exact EN\RU, so the entry is stored as RU\EN. That is
        // why the right answer to CatBack finds it and raises its count to 1.
        QTest::newRow("any direction but EN\\RU asks English")
            << Answers{wrong({"en\\ru", "cat", "кот"}), right(CatBack)} << QList<bool>{true, true}
            << lines({"[Анна]", "RU\\EN|cat|кот|1"});
        QTest::newRow("new words go last")
            << Answers{wrong(Dog), wrong(Cat), wrong(CatBack)} << QList<bool>{true, true, true}
            << lines({"[Анна]", "EN\\RU|пёс|dog|0", "EN\\RU|кот|cat|0", "RU\\EN|cat|кот|0"});
        // A right answer counts only in the book of the player who gave it. Boris knows the cat
        // and Anna the dog, but neither word is in their own book, so both calls return false.
        QTest::newRow("each player has a book of their own")
            << Answers{wrong(Cat), wrong(Dog, Boris), right(Cat, Boris), right(Dog)}
            << QList<bool>{true, true, false, false}
            << lines({"[Анна]", "EN\\RU|кот|cat|0", "[Boris]", "EN\\RU|пёс|dog|0"});
        QTest::newRow("an emptied book leaves the file")
            << Answers{wrong(Cat), wrong(Dog, Boris), right(Cat), right(Cat)}
            << QList<bool>{true, true, true, true} << lines({"[Boris]", "EN\\RU|пёс|dog|0"});
    }
    void answersChangeTheBook()
    {
        QFETCH(Answers, answers);
        QFETCH(QList<bool>, changes);
        QFETCH(QString, text);
        MistakesBook book;
        QList<bool> changed;
        for (const Answer& answer : answers)
            changed << book.recordAnswer(answer.player, answer.asked, answer.right);
        // The flags are compared before the text, so a failure shows first which answer of the
        // series behaved differently.
        QCOMPARE(changed, changes);
        QCOMPARE(book.text(), text);
    }

    void entriesComeInTheOrderOfTheMistakes()
    {
        MistakesBook book;
        for (const AskedEntry& asked : {Dog, Cat, CatBack})
            book.recordAnswer(Anna, asked, false);
        book.recordAnswer(Anna, Cat, true);
        // The right answer to Cat raised its count but did not move it: the order is that of the
        // first mistakes.
        QCOMPARE(book.entriesOf(Anna), (QList<AskedEntry>{Dog, Cat, CatBack}));
        QCOMPARE(book.rightInARow(Anna, Cat), std::optional<int>(1));
        QCOMPARE(book.rightInARow(Anna, Dog), std::optional<int>(0));
        QCOMPARE(book.entriesOf(Boris), QList<AskedEntry>());
        // No value means that the word is not in the book, which differs from 0, a word in the
        // book with no right answer yet.
        QCOMPARE(book.rightInARow(Boris, Dog), std::nullopt);
    }

    void renameAndDelete_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("text");
        QTest::newRow("rename keeps the words and the place")
            << "rename" << Anna << "Аня" << true
            << lines({"[Аня]", "EN\\RU|кот|cat|1", "EN\\RU|пёс|dog|0", "[Boris]",
                      "EN\\RU|кот|cat|0", "EN\\RU|fox|лиса|1"});
        // Boris's section stays in its place with its order, and Anna's words that he lacks go to
        // the end. The cat has 1 with Anna and 0 with Boris, so it keeps 0 and still needs two
        // right answers.
        QTest::newRow("rename onto a name with a book joins them, the lower count kept")
            << "rename" << Anna << Boris << true
            << lines({"[Boris]", "EN\\RU|кот|cat|0", "EN\\RU|fox|лиса|1", "EN\\RU|пёс|dog|0"});
        // Where nothing changes the text column stays empty and is not used: the test then
        // compares with the text from before the command.
        QTest::newRow("rename of a player without a book") << "rename"
                                                           << "Дина"
                                                           << "Аня" << false << QString();
        QTest::newRow("rename to the same name") << "rename" << Anna << Anna << false << QString();
        // Names are compared exactly. "BORIS" is a different name from "Boris", so this is a real
        // rename and not a call without effect.
        QTest::newRow("letter case is a new name")
            << "rename" << Boris << "BORIS" << true
            << lines({"[Анна]", "EN\\RU|кот|cat|1", "EN\\RU|пёс|dog|0", "[BORIS]",
                      "EN\\RU|кот|cat|0", "EN\\RU|fox|лиса|1"});
        QTest::newRow("delete takes only that player's book")
            << "delete" << Anna << QString() << true
            << lines({"[Boris]", "EN\\RU|кот|cat|0", "EN\\RU|fox|лиса|1"});
        QTest::newRow("delete of a player without a book")
            << "delete"
            << "Дина" << QString() << false << QString();
    }
    void renameAndDelete()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, newName);
        QFETCH(bool, changed);
        QFETCH(QString, text);
        const QString before = lines({"[Анна]", "EN\\RU|кот|cat|1", "EN\\RU|пёс|dog|0", "[Boris]",
                                      "EN\\RU|кот|cat|0", "EN\\RU|fox|лиса|1"});
        MistakesBook book = bookOf(before);
        // Shows that reading and writing alone leave the text as it is, so a difference further
        // down comes from the command.
        QCOMPARE(book.text(), before);
        const bool result =
            command == "rename" ? book.renamePlayer(name, newName) : book.deletePlayer(name);
        QCOMPARE(result, changed);
        QCOMPARE(book.text(), changed ? text : before);
    }

    // --- The text -----------------------------------------------------------

    void anyTextReadsBackEqual_data()
    {
        QTest::addColumn<QString>("player");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        // A bar divides the fields, so one inside a word is written as a percent sign and the four
        // hex digits of its code, %007C. Unescaped, the line would have a field too many.
        QTest::newRow("a bar in the answer, as in the entry a|b|c")
            << Anna << "a"
            << "b|c" << lines({"[Анна]", "EN\\RU|a|b%007Cc|0"});
        // The percent sign opens an escape and so has to be escaped itself. The answer "%0041"
        // becomes "%00250041"; written plainly, it would look like an escape for the letter A.
        QTest::newRow("percent signs")
            << Anna << "100%"
            << "%0041" << lines({"[Анна]", "EN\\RU|100%0025|%00250041|0"});
        QTest::newRow("line breaks and a tab")
            << Anna << "a\r\nb"
            << "\tc\n"
            << lines({"[Анна]", "EN\\RU|a%000D%000Ab|%0009c%000A|0"});
        QTest::newRow("characters that code to line ends and the end mark")
            << Anna << QString(QChar(0x1F)) + QChar(0x18) + QChar(0x0F) << "x"
            << lines({"[Анна]", "EN\\RU|%001F%0018%000F|x|0"});
        // Escapes work on UTF-16 units, not on whole characters. The emoji lies beyond U+FFFF and
        // is a surrogate pair, D83D and DE00, so it takes two escapes.
        QTest::newRow("characters Windows-1251 cannot hold")
            << Anna << "αβ"
            << "😀" << lines({"[Анна]", "EN\\RU|%03B1%03B2|%D83D%DE00|0"});
        QTest::newRow("Cyrillic, ё, № and the byte 0x98 stay as they are")
            << Anna << "ёж №1" << QString(QChar(0x98))
            << lines({"[Анна]", QString("EN\\RU|ёж №1|") + QChar(0x98) + "|0"});
        // Empty fields are valid: the line still has its three bars, and the reader has to count
        // fields without skipping empty ones.
        QTest::newRow("empty question and answer") << Anna << ""
                                                   << "" << lines({"[Анна]", "EN\\RU|||0"});
        // Only the outermost brackets mark the section line, so those inside the name stay as they
        // are. The bar is escaped in names just as it is in words.
        QTest::newRow("brackets and a bar in the name")
            << "[Ann|a]"
            << "кот"
            << "cat" << lines({"[[Ann%007Ca]]", "EN\\RU|кот|cat|0"});
        QTest::newRow("the players file's markers in the name")
            << "$/$/$ $\\$\\$"
            << "кот"
            << "cat" << lines({"[$/$/$ $\\$\\$]", "EN\\RU|кот|cat|0"});
    }
    void anyTextReadsBackEqual()
    {
        QFETCH(QString, player);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(QString, text);
        MistakesBook book;
        const AskedEntry asked{QStringLiteral("EN\\RU"), question, answer};
        book.recordAnswer(player, asked, false);
        QCOMPARE(book.text(), text);
        // The file is stored in Windows-1251, so whatever that code page cannot hold must have
        // been escaped by now, or it would be lost on writing.
        QVERIFY(cp1251::canEncode(text));
        // The player has to be in the list of known names, or the section would be reported as
        // nobody's and its words left out.
        const ReadBook read = MistakesBook::read(text, {player}, QStringLiteral("Mistakes.ini"));
        QVERIFY2(!read.damage, qPrintable(read.damage ? read.damage->message : QString()));
        QCOMPARE(read.book, book);
        QCOMPARE(read.book.entriesOf(player), QList<AskedEntry>{asked});
    }

    // --- Damaged and foreign books ------------------------------------------

    void damageIsReportedAndLeftOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");     // the book's text after reading
        QTest::addColumn<QString>("reported"); // a part of the report; none when empty
        const QString catLine = QStringLiteral("EN\\RU|кот|cat|0");
        const QString dogLine = QStringLiteral("EN\\RU|пёс|dog|1");
        const QString both = lines({"[Анна]", catLine, dogLine});
        auto annaWith = [&](const QString& line) {
            return lines({"[Анна]", catLine, line, dogLine});
        };

        QTest::newRow("a sound book") << both << both << QString();
        QTest::newRow("an empty file") << QString() << QString() << QString();
        QTest::newRow("cut short in an entry")
            << lines({"[Анна]", catLine}) + "EN\\RU|пё" << lines({"[Анна]", catLine})
            << "испорчена строка 3.";
        QTest::newRow("the last line without its line end")
            << lines({"[Анна]"}) + catLine << QString() << "испорчены строки 1, 2.";
        QTest::newRow("an entry without a bar")
            << annaWith("кот cat") << both << "испорчена строка 3.";
        QTest::newRow("a dictionary entry") << annaWith("кот|cat") << both << "испорчена строка 3.";
        // The reader is stricter than recordAnswer(), which takes any direction but EN\RU for
        // RU\EN. In the file an unknown direction is damage.
        QTest::newRow("an unknown direction")
            << annaWith("XX\\YY|кит|whale|0") << both << "строка 3.";
        // A word with two right answers in a row would have left the book, so the file can hold
        // only 0 or 1.
        QTest::newRow("a count of 2") << annaWith("EN\\RU|кит|whale|2") << both << "строка 3.";
        QTest::newRow("a count that is no number")
            << annaWith("EN\\RU|кит|whale|x") << both << "строка 3.";
        // A common number parser would accept "+0" as 0. The count has to be exactly the digit the
        // book writes.
        QTest::newRow("a count with a sign")
            << annaWith("EN\\RU|кит|whale|+0") << both << "строка 3.";
        // Escapes are read only in the form the book writes, with upper-case hex digits.
        QTest::newRow("an escape in lower case")
            << annaWith("EN\\RU|a|b%007cc|0") << both << "строка 3.";
        QTest::newRow("an escape cut short") << annaWith("EN\\RU|a|b%07|0") << both << "строка 3.";
        QTest::newRow("an escape that is no hex")
            << annaWith("EN\\RU|a|%00G1|0") << both << "строка 3.";
        // %0062 is a plain "b", which the book writes without an escape. Accepting it would give
        // one word two spellings in the file.
        QTest::newRow("an escaped plain letter")
            << annaWith("EN\\RU|a|%0062|0") << both << "строка 3.";
        QTest::newRow("a bare control character")
            << annaWith("EN\\RU|a|b\tc|0") << both << "строка 3.";
        QTest::newRow("a lone line feed") << annaWith("EN\\RU|a|b\nc|0") << both << "строка 3.";
        QTest::newRow("an empty line") << annaWith("") << both << "строка 3.";
        QTest::newRow("the same word twice") << annaWith("EN\\RU|кот|cat|1") << both << "строка 3.";
        QTest::newRow("an entry before any section")
            << catLine + "\r\n" + both << both << "испорчена строка 1.";
        QTest::newRow("a section line cut short")
            << lines({"[Анна", catLine, "[Boris]", dogLine}) << lines({"[Boris]", dogLine})
            << "испорчены строки 1, 2.";
        // These lines are well formed, so they are reported by name and not as damaged. "Дина" has
        // two sections but is named once.
        QTest::newRow("a name that is no player's")
            << lines({"[Дина]", catLine, "[Анна]", dogLine, "[Dmitry]", dogLine, "[Дина]", dogLine})
            << lines({"[Анна]", dogLine})
            << "хранит ошибки имён, которых нет среди игроков: «Дина», «Dmitry».";
        QTest::newRow("a player's second section joins the first")
            << lines({"[Анна]", catLine, "[Boris]", catLine, "[Анна]", dogLine})
            << lines({"[Анна]", catLine, dogLine, "[Boris]", catLine}) << "испорчена строка 5.";
        QTest::newRow("a section without words")
            << lines({"[Анна]", "[Boris]", catLine}) << lines({"[Boris]", catLine})
            << "испорчена строка 1.";
        QTest::newRow(
            "a section line that cannot be read keeps its entries from the section before")
            << lines({"[Анна]", catLine, "[Bo%ris]", dogLine, "[Boris]", dogLine})
            << lines({"[Анна]", catLine, "[Boris]", dogLine}) << "испорчены строки 3, 4.";
        QTest::newRow("garbage") << QString::fromLatin1("\x01\x7f\xff\xfe garbage|||") << QString()
                                 << "испорчена строка 1.";
        // None of the six lines belongs to a book. The report lists the first five numbers and
        // only counts the rest, here one, so that a foreign file does not make an endless message.
        QTest::newRow("the players file in its place")
            << lines({"$/$/$/$/$Анна$\\$\\$\\$\\$", "Date:=14.12.2024 13:27:05|", "Yes:=12|",
                      "No:=3|", "Очки:=900|", "GameTime:=0:03:00|"})
            << QString() << "испорчены строки 1, 2, 3, 4, 5 и ещё 1.";
    }
    void damageIsReportedAndLeftOut()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(QString, reported);
        const ReadBook read = MistakesBook::read(text, Players, QStringLiteral("Mistakes.ini"));
        const MistakesBook words = bookOf(kept);
        for (const QString& player : Players)
            QCOMPARE(read.book.entriesOf(player), words.entriesOf(player));
        // A report has to be there exactly when the row expects one, so a sound book that raises a
        // report fails too.
        QCOMPARE(read.damage.has_value(), !reported.isEmpty());
        if (read.damage)
            QVERIFY2(read.damage->message.contains(reported), qPrintable(read.damage->message));
    }

    void damageReportSaysWhatHappens()
    {
        const QString text =
            lines({"[Анна]", "кот cat", "EN\\RU|кот|cat|0", "[Дина]", "EN\\RU|кот|cat|0"});
        const ReadBook read = MistakesBook::read(text, Players, QStringLiteral("Mistakes.ini"));
        QVERIFY(read.damage);
        // The whole message is compared here, while the table above looks only for a part of it.
        // Damaged lines are given by number and unknown names by name, each in a sentence of its
        // own.
        QCOMPARE(
            read.damage->message,
            QStringLiteral("Файл работы над ошибками «Mistakes.ini» повреждён: испорчена строка 2. "
                           "Кроме того, он хранит ошибки имён, которых нет среди игроков: «Дина». "
                           "Эти строки пропущены и остаются в файле как есть, остальные ошибки "
                           "прочитаны."));
        QCOMPARE(read.book.entriesOf(Anna), QList<AskedEntry>{Cat});
    }

    // --- The file -----------------------------------------------------------

    void missingFileIsAnEmptyBook()
    {
        QTemporaryDir folder;
        MistakesBookFile file(folder.filePath("Mistakes.ini"));
        QCOMPARE(file.load(Players), std::nullopt);
        QCOMPARE(file.book(), MistakesBook());
        // Loading must not create the file; it should appear only once there is something to
        // write.
        QVERIFY(!QFileInfo::exists(file.path()));
    }

    void writtenFileReadsBackEqual()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("Mistakes.ini");
        // writeCodedFile() returns a failure if there is one, so the negation means that the write
        // succeeded. The two neighbours are there to show at the end that the book touches no file
        // but its own.
        QVERIFY(!writeCodedFile(folder.filePath("Players.ini"), QStringLiteral("players")));
        QVERIFY(!writeCodedFile(folder.filePath("game.wmg"), QStringLiteral("game")));
        const auto others = folderContent(folder.path());
        // Has a bar, a line break, a percent sign, a control character and a Greek letter, so that
        // most kinds of escape pass through the real file and not only through the text.
        const QString odd = QStringLiteral("a|b\r\n%\x1f α");

        MistakesBookFile file(path);
        QCOMPARE(file.load(Players), std::nullopt);
        for (const Answer& answer :
             {wrong(Cat), wrong(Dog), right(Dog), wrong({"EN\\RU", odd, odd}, Boris),
              wrong(Cat, Boris), right(Cat, Boris)})
            QCOMPARE(file.recordAnswer(answer.player, answer.asked, answer.right), std::nullopt);
        // By now Boris has two words: the odd one with count 0 and the cat with count 1. Both have
        // to move to the new name together with their counts.
        QVERIFY(!file.renamePlayer(Boris, "Борис"));

        // Read without a flush() in between: when a rename returns, the file has to hold it along
        // with the answers recorded before it.
        const QByteArray bytes = fileBytes(path);
        QCOMPARE(bytes, Coding(cp1251::encode(file.book().text())));
        // The line ends of the text and the end mark 0x1A must not show up as raw bytes in the
        // coded file. Escaping the characters that would code to them is what makes this hold.
        QVERIFY(!bytes.contains('\n') && !bytes.contains('\r') && !bytes.contains('\x1a'));
        MistakesBookFile again(path);
        // A fresh object knows only what is on the disk. It needs the new name in its list, or the
        // renamed section would count as no player's.
        QCOMPARE(again.load({Anna, "Борис"}), std::nullopt);
        QCOMPARE(again.book(), file.book());
        QCOMPARE(again.book().rightInARow("Борис", Cat), std::optional<int>(1));

        QVERIFY(!file.deletePlayer(Anna));
        QVERIFY(!file.deletePlayer("Борис"));
        // With both books deleted the file stays but is empty, and an empty file reads as an empty
        // book without a report.
        QCOMPARE(QFileInfo(path).size(), 0);
        auto after = folderContent(folder.path());
        after.remove("Mistakes.ini");
        // The listing also covers names, so a leftover visible file of the book's own writing
        // would show up here as well as a changed neighbour.
        QCOMPARE(after, others);
    }

    // A write that fails (a full disk) leaves the file as it was and is told
    // once; the book held keeps the answer, and the next write that succeeds
    // brings the file up to it.
    void aWriteThatFailsLeavesTheFileWhole()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("Mistakes.ini");
        MistakesBookFile file(path);
        file.load(Players);
        QVERIFY(!file.recordAnswer(Anna, Cat, false));
        // recordAnswer() may return before its write is done. Waiting here makes sure that the
        // bytes taken next are the finished file.
        QCOMPARE(file.flush(), std::nullopt);
        const QByteArray before = fileBytes(path);
        {
            // Leaves room for 4 bytes more than the file has now. The dog's line needs 17, one for
            // each character and two for the line end, so the write cannot fit.
            const test::FileSizeLimit full(before.size() + 4);
            // Told by the answer itself when the write was that quick.
            auto failure = file.recordAnswer(Anna, Dog, false);
            // The write runs alongside the caller, so its failure may come back from the answer or
            // only from the wait. Either is right, but it has to come from one of them.
            if (!failure)
                failure = file.flush();
            QVERIFY(failure);
            QCOMPARE(failure->message, QStringLiteral("Disk full"));
            // The failure has been handed over already; a second wait must not report it again.
            QCOMPARE(file.flush(), std::nullopt);
        }
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(file.entriesOf(Anna), (QList<AskedEntry>{Cat, Dog}));
        // Hidden files are listed too, so a temporary file left behind by the failed write would
        // be found.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Mistakes.ini"});
        // The limit ended with the block above. This write brings in the dog as well as the new
        // count for the cat, since the file has to equal the whole book held in memory.
        QCOMPARE(file.recordAnswer(Anna, Cat, true), std::nullopt);
        QCOMPARE(file.flush(), std::nullopt);
        QCOMPARE(*readCodedFile(path), file.book().text());
    }

    // Answers come faster than the disk takes them; each one is in the file
    // once the book is closed, whether or not anybody waited for a write.
    void everyAnswerReachesTheFileWhenTheBookCloses_data()
    {
        QTest::addColumn<int>("answers");
        QTest::newRow("one") << 1;
        QTest::newRow("a quick series") << 500;
    }
    void everyAnswerReachesTheFileWhenTheBookCloses()
    {
        QFETCH(int, answers);
        QTemporaryDir folder;
        const QString path = folder.filePath("Mistakes.ini");
        // Declared outside the block because it is compared after the book file object is gone.
        QString held;
        {
            MistakesBookFile file(path);
            file.load(Players);
            for (int i = 0; i < answers; ++i) {
                const QString word = QString::number(i);
                // Even numbers go to Boris and odd ones to Anna, and each word is new, so every
                // answer adds one line. The 500 answers make 250 entries for each player.
                QCOMPARE(file.recordAnswer(i % 2 ? Anna : Boris, {"EN\\RU", word, word}, false),
                         std::nullopt);
            }
            // There is no flush() before the block ends, on purpose: leaving the block destroys
            // the object, and that alone has to bring the file up to date.
            held = file.book().text();
        }
        // One line for each entry and one for each section. A single answer makes 1 + 1 = 2 lines,
        // and 500 answers for two players make 500 + 2 = 502.
        QCOMPARE(held.count(QStringLiteral("\r\n")), answers + std::min(answers, 2));
        QCOMPARE(*readCodedFile(path), held);
        MistakesBookFile again(path);
        QCOMPARE(again.load(Players), std::nullopt);
        QCOMPARE(again.book().text(), held);
    }

    // The next change writes the player's section and keeps every line that
    // is not the book's as it stands, so the report comes again.
    void damagedLinesOutliveTheNextChange()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("Mistakes.ini");
        const QString damaged =
            lines({"[Анна]", "EN\\RU|кот|cat|0", "кот cat", "[Дина]", "EN\\RU|пёс|dog|0"});
        QVERIFY(!writeCodedFile(path, damaged));
        MistakesBookFile file(path);
        const auto report = file.load(Players);
        QVERIFY(report);
        QVERIFY(report->message.contains("«Mistakes.ini»"));
        // Loading a damaged file only reads it. The bytes are the same until the first change.
        QCOMPARE(fileBytes(path), Coding(cp1251::encode(damaged)));
        QVERIFY(!file.recordAnswer(Anna, Cat, true));
        QCOMPARE(file.flush(), std::nullopt);
        QCOMPARE(*readCodedFile(path),
                 lines({"[Анна]", "EN\\RU|кот|cat|1", "кот cat", "[Дина]", "EN\\RU|пёс|dog|0"}));
        // The damaged line and the section of "Дина" are still in the file, so loading it again
        // has to give a report again.
        QVERIFY(file.load(Players));
    }

    void aChangeKeepsEveryLineItDoesNotOwn_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("after");
        // The file below after the change: only Anna's section changes.
        auto book = [](const QStringList& anna, const QStringList& added = {}) {
            return lines(QStringList{"EN\\RU|fox|лиса|0"} + anna +
                         QStringList{"кот cat", "[Дина]", "EN\\RU|кот|cat|0", "[Bo%ris]", "[Boris]",
                                     "EN\\RU|fox|лиса|1"} +
                         added) +
                   "EN\\RU|пё";
        };
        const QString cat = QStringLiteral("EN\\RU|кот|cat|0");
        const QString dog = QStringLiteral("EN\\RU|пёс|dog|0");
        // Anna's own lines are written together where her section stood, so the dog now comes
        // before "кот cat", which was between her two words. The damaged line itself does not
        // change.
        QTest::newRow("a right answer") << "right" << book({"[Анна]", "EN\\RU|кот|cat|1", dog});
        // The new section has to go in front of the unfinished last line. Behind it, the section
        // line would run on from "EN\RU|пё" and both would be unreadable.
        QTest::newRow("a new player's first mistake goes before the line cut short")
            << "new" << book({"[Анна]", cat, dog}, {"[Вера]", cat});
        QTest::newRow("rename") << "rename" << book({"[Аня]", cat, dog});
        // Even with the whole section gone "кот cat" stays, because a damaged line is not the
        // player's to delete.
        QTest::newRow("delete") << "delete" << book({});
    }
    // A line before any section, a damaged line in Anna's section, the
    // section of a name that is no player's, a section line that cannot be
    // read and a last line cut short: none of them is the book's, and every
    // change leaves them as they stand, in their places.
    void aChangeKeepsEveryLineItDoesNotOwn()
    {
        QFETCH(QString, command);
        QFETCH(QString, after);
        QTemporaryDir folder;
        const QString path = folder.filePath("Mistakes.ini");
        QVERIFY(!writeCodedFile(
            path,
            lines({"EN\\RU|fox|лиса|0", "[Анна]", "EN\\RU|кот|cat|0", "кот cat", "EN\\RU|пёс|dog|0",
                   "[Дина]", "EN\\RU|кот|cat|0", "[Bo%ris]", "[Boris]", "EN\\RU|fox|лиса|1"}) +
                "EN\\RU|пё"));
        MistakesBookFile file(path);
        // The load has to report damage, and that must not stop the changes below. "Вера" is a
        // known player without a section, which the row for a new player needs.
        QVERIFY(file.load({Anna, Boris, QStringLiteral("Вера")}));
        if (command == "right")
            QCOMPARE(file.recordAnswer(Anna, Cat, true), std::nullopt);
        if (command == "new")
            QCOMPARE(file.recordAnswer(QStringLiteral("Вера"), Cat, false), std::nullopt);
        if (command == "rename")
            QCOMPARE(file.renamePlayer(Anna, QStringLiteral("Аня")), std::nullopt);
        if (command == "delete")
            QCOMPARE(file.deletePlayer(Anna), std::nullopt);
        // An answer may still be on its way to the disk here, so the file is read only after the
        // wait.
        QCOMPARE(file.flush(), std::nullopt);
        QCOMPARE(*readCodedFile(path), after);
    }

    // A player renamed onto a name whose section was kept as no player's
    // finds its words: the two books join.
    void renamedOntoANameWithABookJoinsIt()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("Mistakes.ini");
        QVERIFY(!writeCodedFile(
            path, lines({"[Дина]", "EN\\RU|пёс|dog|0", "[Анна]", "EN\\RU|кот|cat|0"})));
        MistakesBookFile file(path);
        QVERIFY(file.load(Players));
        // "Дина" was not in the list at loading, so her dog was left out of the book and stayed
        // only as kept lines. The rename turns them into entries: her word comes first, then
        // Anna's, under one section line.
        QCOMPARE(file.renamePlayer(Anna, QStringLiteral("Дина")), std::nullopt);
        QCOMPARE(file.entriesOf(QStringLiteral("Дина")), (QList<AskedEntry>{Dog, Cat}));
        QCOMPARE(*readCodedFile(path), lines({"[Дина]", "EN\\RU|пёс|dog|0", "EN\\RU|кот|cat|0"}));
        // With "Дина" now a player, nothing foreign or damaged is left in the file and the report
        // is gone.
        QCOMPARE(file.load({QStringLiteral("Дина")}), std::nullopt);
    }

    void unreadableFileIsNeverOverwritten()
    {
        // Permissions do not stop root from reading, so the load would succeed and the test would
        // prove nothing.
        if (geteuid() == 0)
            QSKIP("root reads any file; the unprivileged run covers this");
        QTemporaryDir folder;
        const QString path = folder.filePath("Mistakes.ini");
        QVERIFY(!writeCodedFile(path, lines({"[Анна]", "EN\\RU|кот|cat|0"})));
        const QByteArray before = fileBytes(path);
        // The owner may still write but not read. If the file stays whole, it is because the book
        // holds back and not because the system refused the write.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        MistakesBookFile file(path);
        const auto report = file.load(Players);
        QVERIFY(report);
        QCOMPARE(report->message,
                 QStringLiteral("Не удалось прочитать файл работы над ошибками «Mistakes.ini»: "
                                "File access denied. Пока программа открыта, ошибки "
                                "запоминаются без записи в файл."));
        // The load has already told that nothing will be saved, so the answer itself brings no
        // further failure.
        QCOMPARE(file.recordAnswer(Anna, Dog, false), std::nullopt);
        // The cat in the file could not be read, so the book in memory starts empty. Writing it
        // out would replace the cat with the dog, which is the loss this test guards against.
        QCOMPARE(file.entriesOf(Anna), QList<AskedEntry>{Dog});
        // Reading has to be allowed again, or fileBytes() would return an empty array and the
        // comparison would fail.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(fileBytes(path), before);
    }
};

// The test needs no GUI application, although it does use real files in temporary folders.
QTEST_GUILESS_MAIN(TestMistakesBook)
#include "tst_mistakesbook.moc"
