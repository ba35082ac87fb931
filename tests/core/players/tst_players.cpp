// The players file and the players text: loading, the listing, the block
// search, the readers and the writers.

#include "players/players.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/textfile.h"
#include "text/valuetext.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace wm;
using namespace wm::players;

namespace {

// The lines, each followed by CR LF.
QString lines(const QStringList& list)
{
    // The last line gets its CR LF too, so texts built here can be joined with a plain +, as Three
    // is, and every block still begins at the start of a line.
    QString text;
    for (const QString& line : list)
        text += line + QStringLiteral("\r\n");
    return text;
}

// The name stands between two different nine-character markers, in the file "$/$/$/$/$" before it
// and "$\$\$\$\$" after it; each doubled backslash in the source is one character. The tests on
// positions and on refused names depend on this exact form.
QString nameLine(const QString& name)
{
    return QStringLiteral("$/$/$/$/$") + name + QStringLiteral("$\\$\\$\\$\\$");
}

// The block of a player without games.
QString emptyBlock(const QString& name)
{
    // A key keeps its ":=" even with nothing behind it. Each game recorded later adds one entry
    // closed by a bar to each of the five history lines.
    return lines({nameLine(name), "Date:=", "Yes:=", "No:=", "Очки:=", "GameTime:="});
}

// Ann is the beginning of Anna. The two together show whether a search compares the whole name up
// to the end marker or stops at a matching beginning.
const QString Ann = lines({nameLine("Ann"), "Date:=01.12.2024 10:00:00|", "Yes:=5|", "No:=1|",
                           "Очки:=450|", "GameTime:=0:02:00|"});
const QString Anna =
    lines({nameLine("Anna"), "Date:=14.12.2024 13:27:05|15.12.2024 9:02:41|", "Yes:=12|7|",
           "No:=3|9|", "Очки:=900|-200|", "GameTime:=0:03:00|0:03:00|"});
const QString Boris = lines({nameLine("Boris"), "Date:=10.12.2024 18:00:00|", "Yes:=20|", "No:=2|",
                             "Очки:=1800|", "GameTime:=0:05:00|"});
const QString Cyrill = emptyBlock("Cyrill");
// Constants of one source file are initialized in the order they are written, so this line must
// stay below the three blocks it joins.
const QString Three = Anna + Boris + Cyrill;

// Records a, b, c, d, oldest first.
const QString Dina =
    lines({nameLine("Dina"),
           "Date:=01.12.2024 10:00:00|02.12.2024 11:00:00|03.12.2024 12:00:00|04.12.2024 13:00:00|",
           "Yes:=1|2|3|4|", "No:=10|20|30|40|", "Очки:=100|-200|300|-400|",
           "GameTime:=0:01:00|0:02:00|0:03:00|0:04:00|"});

// Blocks of Boris that are not whole, each between whole blocks where a
// block can follow.
QList<std::pair<const char*, QString>> damagedTexts()
{
    // In each text the name line of Boris can still be found, but the five history lines do not
    // follow it as they should. findBlock must report such a block as found and not complete, and
    // the writers must refuse it. Both tests take their rows from here, so a new case added here
    // is checked in both.
    return {
        {"name line without CR LF", Anna + nameLine("Boris") +
                                        lines({"Date:=10.12.2024 18:00:00|", "Yes:=20|", "No:=2|",
                                               "Очки:=1800|", "GameTime:=0:05:00|"}) +
                                        Cyrill},
        {"two characters in place of the CR LF after the name",
         Anna + nameLine("Boris") + "##" +
             lines({"Date:=10.12.2024 18:00:00|", "Yes:=20|", "No:=2|", "Очки:=1800|",
                    "GameTime:=0:05:00|"}) +
             Cyrill},
        {"history lines missing",
         Anna + lines({nameLine("Boris"), "Date:=10.12.2024 18:00:00|", "Yes:=20|"})},
        {"short block followed by the next block",
         Anna +
             lines({nameLine("Boris"), "Date:=10.12.2024 18:00:00|", "Yes:=20|", "No:=2|",
                    "Очки:=1800|"}) +
             Cyrill},
        {"text cut in the middle of a line",
         Anna + lines({nameLine("Boris"), "Date:=10.12.2024 18:00:00|", "Yes:=20|", "No:=2|"}) +
             QStringLiteral("Очки:=18")},
        {"a line without its key",
         Anna +
             lines({nameLine("Boris"), "Date:=10.12.2024 18:00:00|", "20|", "No:=2|", "Очки:=1800|",
                    "GameTime:=0:05:00|"}) +
             Cyrill},
    };
}

// A file that cannot be opened gives the same empty array as an empty file. The callers here first
// check that the write succeeded, and then compare the size.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table, and the slot of
// the same name without the ending runs once for each row. The class has no fields, so every row
// starts from its own text or its own temporary folder.
class TestPlayers : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // --- The players file ---------------------------------------------------

    void missingFileIsCreatedEmpty()
    {
        // The folder and all that is in it are removed when this object goes out of scope, even
        // when a check fails and leaves the function early.
        QTemporaryDir folder;
        const QString path = folder.filePath("Players.ini");
        const auto text = loadPlayersText(path);
        // A missing file is no error: the load gives an empty text and leaves a file of zero bytes
        // behind, which the next two checks look for.
        QVERIFY(text);
        QCOMPARE(*text, QString());
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    // The loader turns every kind of line break into CR LF. The left column is what goes into the
    // file, the right one what must come back.
    void rewriteAndLoad_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("three players") << Three << Three;
        QTest::newRow("empty text") << QString() << QString();
        QTest::newRow("lone LF") << "a\nb\r\n"
                                 << "a\r\nb\r\n";
        QTest::newRow("lone CR") << "a\rb\r\n"
                                 << "a\r\nb\r\n";
        // The first CR has no LF behind it and counts as a break of its own; the CR LF after it is
        // the second. Between a and b there is thus one empty line.
        QTest::newRow("CR before CR LF") << "a\r\r\nb"
                                         << "a\r\n\r\nb";
        // Only CR followed by LF is a pair. In the opposite order each character is a break by
        // itself, so two come back.
        QTest::newRow("LF CR is two breaks") << "a\n\rb"
                                             << "a\r\n\r\nb";
        // The block is spoiled in two places, a lone LF before Yes and a lone CR before No, and
        // has to load as the whole Anna again. Without this repair the block would not have the CR
        // LF that the block search expects after a line.
        QTest::newRow("lone breaks inside a block")
            << QString(Anna)
                   .replace(QStringLiteral("\r\nYes"), QStringLiteral("\nYes"))
                   .replace(QStringLiteral("\r\nNo"), QStringLiteral("\rNo"))
            << Anna;
    }
    void rewriteAndLoad()
    {
        QFETCH(QString, written);
        QFETCH(QString, loaded);
        QTemporaryDir folder;
        const QString path = folder.filePath("Players.ini");
        // The writer returns a failure, empty when all went well, so the negation means success.
        // The loader works the other way round: its result is true when it holds a text.
        QVERIFY(!writeCodedFile(path, written));
        const QByteArray bytes = fileBytes(path);
        // One character gives one byte, for Cyrillic letters as well, so the sizes can be compared
        // directly. With UTF-8 the key "Очки" alone would add four bytes.
        QCOMPARE(bytes.size(), written.size());
        // The coded bytes must hold no raw line break, even though the text is full of them: the
        // loader reads only up to the first one, so the rest of the players would be lost.
        QVERIFY(!bytes.contains('\r') && !bytes.contains('\n'));
        const auto text = loadPlayersText(path);
        QVERIFY(text);
        QCOMPARE(*text, loaded);
    }

    void textAfterTheFirstLineIsNotRead_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
    }
    // The loader takes the first raw line of the file and nothing more. Here a line break that is
    // not coded stands between two coded blocks, and only the block before it may come back.
    void textAfterTheFirstLineIsNotRead()
    {
        QFETCH(QByteArray, lineEnd);
        QTemporaryDir folder;
        const QString path = folder.filePath("Players.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Coding(cp1251::encode(Anna)) + lineEnd + Coding(cp1251::encode(Boris)));
        // QFile buffers what is written. Closing it puts the bytes on the disk before the loader
        // opens the same path.
        file.close();
        const auto text = loadPlayersText(path);
        QVERIFY(text);
        QCOMPARE(*text, Anna);
    }

    // The third row leaves the file out altogether, so the append has to create it.
    void appendedBlockIsListedLast_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("before");
        QTest::newRow("three players") << true << Three;
        QTest::newRow("empty file") << true << QString();
        QTest::newRow("no file") << false << QString();
    }
    void appendedBlockIsListedLast()
    {
        QFETCH(bool, fileExists);
        QFETCH(QString, before);
        QTemporaryDir folder;
        const QString path = folder.filePath("Players.ini");
        if (fileExists)
            QVERIFY(!writeCodedFile(path, before));
        // QFileInfo gives size 0 for a file that does not exist, so the sum below holds for all
        // three rows without a special case.
        const qint64 oldSize = QFileInfo(path).size();
        const QString block = newBlock("Дмитрий");
        // A new player's block is the same as one with a cleared history: the name line and five
        // keys without entries.
        QCOMPARE(block, emptyBlock("Дмитрий"));
        // The piece is coded by itself, apart from the text already in the file. The load below
        // shows that the old bytes and the new ones still decode as one text.
        QVERIFY(!appendCodedPiece(path, block));
        const QByteArray bytes = fileBytes(path);
        QCOMPARE(bytes.size(), oldSize + block.size());
        QVERIFY(!bytes.contains('\r') && !bytes.contains('\n'));
        const auto text = loadPlayersText(path);
        QVERIFY(text);
        QCOMPARE(*text, before + block);
        // The namespace has to be written out. This class has a slot named listPlayers, and inside
        // a member function that slot would hide the free function. The same goes for the other
        // functions that share a name with their test.
        QCOMPARE(players::listPlayers(*text).last(), QStringLiteral("Дмитрий"));
    }

    void loadFailsWhereAccessIsDenied_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("unreadable file") << true;
        QTest::newRow("no file in a read-only folder") << false;
    }
    // The two rows fail at different steps: with the file present it is the reading that is
    // denied, and with no file it is the creation of the empty one. Both must end in the same
    // message.
    void loadFailsWhereAccessIsDenied()
    {
        if (geteuid() == 0)
            QSKIP("root ignores file permissions; the unprivileged run covers this");
        QFETCH(bool, fileExists);
        QTemporaryDir folder;
        const QString path = folder.filePath("Players.ini");
        if (fileExists) {
            QVERIFY(!writeCodedFile(path, Three));
            // Only the right to write is left, so the file can be seen in its folder but not
            // opened for reading.
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        } else {
            // The folder can be listed and entered but not written to, so the loader finds no file
            // and cannot make one.
            QVERIFY(QFile::setPermissions(folder.path(),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        const auto text = loadPlayersText(path);
        // The rights come back before the first check, because a failing check returns at once and
        // the temporary folder could then not be removed. For the unreadable file this changes
        // nothing, as its folder never lost them.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
        QVERIFY(!text);
        QCOMPARE(text.error().message, QStringLiteral("File access denied"));
        // A failed load must not leave a file behind that was not there before, nor remove one
        // that was.
        QCOMPARE(QFileInfo::exists(path), fileExists);
    }

    // --- Reading the text ---------------------------------------------------

    void listPlayers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Ann then Anna") << Ann + Anna << QStringList{"Ann", "Anna"};
        QTest::newRow("Anna then Ann") << Anna + Ann << QStringList{"Anna", "Ann"};
        QTest::newRow("three players") << Three << QStringList{"Anna", "Boris", "Cyrill"};
        QTest::newRow("Cyrillic name with a blank")
            << emptyBlock("Анна Петрова") << QStringList{"Анна Петрова"};
        QTest::newRow("empty text") << QString() << QStringList{};
        // A start marker without its end marker gives no name. The broken line is passed over
        // without an error, and Anna before it is still listed.
        QTest::newRow("name line without end marker")
            << Anna + lines({"$/$/$/$/$Boris", "Date:=", "Yes:=", "No:=", "Очки:=", "GameTime:="})
            << QStringList{"Anna"};
    }
    void listPlayers()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QCOMPARE(players::listPlayers(text), names);
    }

    // A block has two separate marks: found says that the name line is there, complete that all
    // five history lines follow it. The positions and lists are compared only for a complete
    // block.
    void findBlock_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("blockText"); // for a complete block
        QTest::addColumn<QStringList>("lists"); // for a complete block
        QTest::newRow("Ann before Anna")
            << Ann + Anna << "Ann" << true << true << Ann
            << QStringList{"01.12.2024 10:00:00|", "5|", "1|", "450|", "0:02:00|"};
        // Each list is the part of a line after ":=", with its closing bars and without the CR LF.
        // They come in the order of the lines: dates, right answers, wrong answers, points, game
        // times.
        QTest::newRow("Anna after Ann")
            << Ann + Anna << "Anna" << true << true << Anna
            << QStringList{"14.12.2024 13:27:05|15.12.2024 9:02:41|", "12|7|", "3|9|", "900|-200|",
                           "0:03:00|0:03:00|"};
        QTest::newRow("Ann after Anna")
            << Anna + Ann << "Ann" << true << true << Ann
            << QStringList{"01.12.2024 10:00:00|", "5|", "1|", "450|", "0:02:00|"};
        // No games give five empty lists, not a missing block: the block is complete.
        QTest::newRow("player without games")
            << Three << "Cyrill" << true << true << Cyrill << QStringList{"", "", "", "", ""};
        QTest::newRow("Ann not inside Anna")
            << Anna << "Ann" << false << false << QString() << QStringList{};
        QTest::newRow("letter case counts")
            << Anna << "anna" << false << false << QString() << QStringList{};
        QTest::newRow("empty text")
            << QString() << "Anna" << false << false << QString() << QStringList{};
        // Damage is kept apart from absence. A caller that took a damaged block for a missing one
        // would add a second block under the same name.
        for (const auto& [tag, text] : damagedTexts())
            QTest::newRow(tag) << text << "Boris" << true << false << QString() << QStringList{};
    }
    void findBlock()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(bool, complete);
        QFETCH(QString, blockText);
        QFETCH(QStringList, lists);
        const auto block = players::findBlock(text, name);
        QCOMPARE(block.has_value(), found);
        // The rows for unknown names end here, since there is no block to look into.
        if (!block)
            return;
        QCOMPARE(block->complete, complete);
        // The start is the position of the first character of the start marker, not of the name,
        // so cutting from there takes the whole name line along.
        QCOMPARE(text.sliced(block->start).first(9), QStringLiteral("$/$/$/$/$"));
        if (!complete)
            return;
        // The end lies one past the CR LF of the last line. The difference is therefore the full
        // length of the block, and the next block begins exactly at the end.
        QCOMPARE(text.sliced(block->start, block->end - block->start), blockText);
        // The history starts after the name line and its CR LF. For Ann at position 0 that is 9 +
        // 3 + 9 + 2, position 23.
        QVERIFY(text.sliced(block->historyStart).startsWith(QStringLiteral("Date:=")));
        QCOMPARE(QStringList(block->lists.begin(), block->lists.end()), lists);
    }

    void bestScore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("best");
        QTest::addColumn<QString>("error");
        // The Yes line holds 5000, more than most of the scores used, so a reader that took the
        // wrong line would show it. The other lines stay empty, as the best score needs only the
        // points.
        auto withPoints = [](const QString& points) {
            return lines({nameLine("Anna"), "Date:=", "Yes:=5000|", "No:=", "Очки:=" + points,
                          "GameTime:="});
        };
        // The best score never falls below 0: of -100 and -300 neither is given back. A player
        // without games and an unknown player get the same 0.
        QTest::newRow("only negative scores")
            << withPoints("-100|-300|") << "Anna" << 0 << QString();
        QTest::newRow("300, 1200, -100")
            << withPoints("300|1200|-100|") << "Anna" << 1200 << QString();
        QTest::newRow("no games") << Three << "Cyrill" << 0 << QString();
        QTest::newRow("middle player") << Three << "Boris" << 1800 << QString();
        // Blanks around the name are cut off before the search, so " Anna " finds Anna and her
        // 900.
        QTest::newRow("name with blanks around it") << Three << " Anna " << 900 << QString();
        QTest::newRow("unknown player") << Three << "Dmitry" << 0 << QString();
        // This is the largest value of a 32-bit signed integer. The row for 2147483648, one more,
        // must give an error and must not wrap round to a negative score.
        QTest::newRow("largest integer")
            << withPoints("2147483647|") << "Anna" << 2147483647 << QString();
        // One bad entry fails the whole read. The 300 before it is not returned as a partial
        // result, and the message quotes the entry without its bar.
        QTest::newRow("not an integer")
            << withPoints("300|12x|") << "Anna" << 0 << "'12x' is not a valid integer value";
        QTest::newRow("beyond 32 bits") << withPoints("2147483648|") << "Anna" << 0
                                        << "'2147483648' is not a valid integer value";
    }
    void bestScore()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(int, best);
        QFETCH(QString, error);
        const auto score = players::bestScore(text, name);
        // An empty error column means that the row expects a score; any other text is the exact
        // message the read must fail with.
        if (!error.isEmpty()) {
            QVERIFY(!score);
            QCOMPARE(score.error().message, error);
            return;
        }
        QVERIFY(score);
        QCOMPARE(*score, best);
    }

    void resultRows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<QStringList>>("rows");

        // These five lines grow in the loop below, one entry for each game, while the same entries
        // are kept as table rows in forty.
        QStringList history{"Date:=", "Yes:=", "No:=", "Очки:=", "GameTime:="};
        QList<QStringList> forty;
        for (int game = 0; game < 40; ++game) {
            // Game 7, for example, gives 01.11.2024 10:07:00, 7 right, 33 wrong and -300 points.
            // All games differ, so a row out of place or a mixed-up column is noticed.
            const QStringList row{
                QStringLiteral("01.11.2024 10:%1:00").arg(game, 2, 10, QLatin1Char('0')),
                QString::number(game), QString::number(40 - game),
                QString::number(game * 100 - 1000), "0:03:00"};
            // Cell k of the row goes to the end of history line k, which turns rows into columns.
            // The count must match the five keys and the five cells, or the index would run past
            // them.
            for (int k = 0; k < HistoryLines; ++k)
                history[k] += row[k] + '|';
            forty << row;
        }
        QTest::newRow("40 games, oldest first")
            << lines(QStringList{nameLine("Anna")} + history) << "Anna" << forty;
        QTest::newRow("two games")
            << Three << "Anna"
            << QList<QStringList>{{"14.12.2024 13:27:05", "12", "3", "900", "0:03:00"},
                                  {"15.12.2024 9:02:41", "7", "9", "-200", "0:03:00"}};
        QTest::newRow("name with blanks around it")
            << Three << " Boris"
            << QList<QStringList>{{"10.12.2024 18:00:00", "20", "2", "1800", "0:05:00"}};
        QTest::newRow("no games") << Three << "Cyrill" << QList<QStringList>{};
        QTest::newRow("unknown player") << Three << "Dmitry" << QList<QStringList>{};
        // The third game has no points, and its row stops there with three cells. Its game time z
        // is left out as well, since it would otherwise slide into the points column.
        QTest::newRow("points one short")
            << lines({nameLine("Anna"), "Date:=a|b|c|", "Yes:=1|2|3|", "No:=4|5|6|", "Очки:=7|8|",
                      "GameTime:=x|y|z|"})
            << "Anna"
            << QList<QStringList>{
                   {"a", "1", "4", "7", "x"}, {"b", "2", "5", "8", "y"}, {"c", "3", "6"}};
        // An entry counts only when a bar closes it. The game time here has none, so the row ends
        // after the points.
        QTest::newRow("game times without bar")
            << lines({nameLine("Anna"), "Date:=a|", "Yes:=1|", "No:=4|", "Очки:=7|",
                      "GameTime:=0:03:00"})
            << "Anna" << QList<QStringList>{{"a", "1", "4", "7"}};
        // Without a closed end time there is no row at all, although the other four lines each
        // hold an entry.
        QTest::newRow("end times without bar")
            << lines({nameLine("Anna"), "Date:=14.12.2024", "Yes:=1|", "No:=4|", "Очки:=7|",
                      "GameTime:=x|"})
            << "Anna" << QList<QStringList>{};
    }
    void resultRows()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QList<QStringList>, rows);
        QCOMPARE(players::resultRows(text, name), rows);
    }

    // Whole names are compared without regard to letter case, so neither Анна2 nor Anna counts as
    // the shorter name. findBlock, by contrast, tells anna from Anna.
    void hasPlayerIgnoringCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("has");
        QTest::newRow("Анна with анна present") << Anna + emptyBlock("анна") << "Анна" << true;
        QTest::newRow("АННА with Анна present") << emptyBlock("Анна") << "АННА" << true;
        // Ё lies outside the run from А to Я, and its small letter is a different distance away
        // than for the others. A case change by one fixed offset would miss it.
        QTest::newRow("Ёжик with ёжик present") << emptyBlock("ёжик") << "Ёжик" << true;
        QTest::newRow("BORIS with Boris present") << Three << "BORIS" << true;
        QTest::newRow("Анна with only Анна2 present") << emptyBlock("Анна2") << "Анна" << false;
        QTest::newRow("Ann with only Anna present") << Three << "Ann" << false;
        QTest::newRow("empty text") << QString() << "Анна" << false;
    }
    void hasPlayerIgnoringCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(bool, has);
        QCOMPARE(players::hasPlayerIgnoringCase(text, name), has);
    }

    // The answer is an empty text for a name that can be used and a message for one that cannot.
    // Single characters of the markers are allowed; what is refused would break or blur the name
    // line.
    void nameProblem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("Cyrillic") << "Анна" << false;
        QTest::newRow("two words") << "John Smith" << false;
        QTest::newRow("apostrophe") << "O'Neil" << false;
        QTest::newRow("dollars and slashes alone") << "$5 /\\ 10$" << false;
        QTest::newRow("ends in a dollar") << "Bob$" << false;
        QTest::newRow("bar") << "a|b" << true;
        QTest::newRow("start marker") << "x$/$/$/$/$y" << true;
        QTest::newRow("end marker") << "x$\\$\\$\\$\\$y" << true;
        // With the end marker behind it the line reads Anna$\$\$\$\$\$, in which the first full
        // end marker begins right after Anna. The name would read back as Anna.
        QTest::newRow("ends in $\\") << "Anna$\\" << true;
        // After the start marker the line reads $/$/$/$/$/$Anna, which holds a second start marker
        // two characters further on. A search for Anna would find this block.
        QTest::newRow("begins with /$") << "/$Anna" << true;
        // These letters have no place in the Windows-1251 code page in which the file is stored.
        QTest::newRow("Greek letters") << "αβ" << true;
        QTest::newRow("tab") << "a\tb" << true;
        QTest::newRow("line break") << "a\r\nb" << true;
    }
    void nameProblem()
    {
        QFETCH(QString, name);
        QFETCH(bool, refused);
        const QString problem = players::nameProblem(name);
        QCOMPARE(!problem.isEmpty(), refused);
        if (refused)
            return;
        // An accepted name reads back as itself and hides no other name.
        const QString text = Anna + emptyBlock(name);
        // The parentheses round the list are needed: QCOMPARE is a macro and would take the comma
        // inside the braces for the end of its argument.
        QCOMPARE(players::listPlayers(text), (QStringList{"Anna", name}));
        QCOMPARE(players::findBlock(text, name)->start, Anna.size());
        // Every shorter beginning and ending of the name is tried. For Bob$ these are ob$, b$ and
        // $ as well as B, Bo and Bob, and none of them may find a block. Counting from 1 leaves
        // out the full name.
        for (qsizetype i = 1; i < name.size(); ++i) {
            QVERIFY2(!players::findBlock(text, name.sliced(i)), qPrintable(name.sliced(i)));
            QVERIFY2(!players::findBlock(text, name.first(i)), qPrintable(name.first(i)));
        }
    }

    // --- The writers --------------------------------------------------------

    void recordGame_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDateTime>("endTime");
        QTest::addColumn<int>("rights");
        QTest::addColumn<int>("wrongs");
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("expected");
        // One-digit hours tell the formats apart: the hour is written without a leading zero, the
        // minutes and seconds with one, so this time appears as 9:05:07.
        const QDateTime end(QDate(2024, 12, 16), QTime(9, 5, 7));
        // The new entry goes to the end of each of the five lines, behind the older ones, and the
        // blocks before and after stay as they are.
        QTest::newRow("middle player, negative score")
            << Three << "Boris" << end << 4 << 6 << -300
            << Anna +
                   lines({nameLine("Boris"), "Date:=10.12.2024 18:00:00|16.12.2024 9:05:07|",
                          "Yes:=20|4|", "No:=2|6|", "Очки:=1800|-300|",
                          "GameTime:=0:05:00|0:03:00|"}) +
                   Cyrill;
        QTest::newRow("player without games")
            << Three << "Cyrill" << end << 12 << 3 << 900
            << Anna + Boris +
                   lines({nameLine("Cyrill"), "Date:=16.12.2024 9:05:07|", "Yes:=12|", "No:=3|",
                          "Очки:=900|", "GameTime:=0:03:00|"});
        QTest::newRow("Ann when Anna comes first, no answers")
            << Anna + Ann << "Ann" << end << 0 << 0 << 0
            << Anna +
                   lines({nameLine("Ann"), "Date:=01.12.2024 10:00:00|16.12.2024 9:05:07|",
                          "Yes:=5|0|", "No:=1|0|", "Очки:=450|0|", "GameTime:=0:02:00|0:03:00|"});
        // An unknown player is no error here, unlike in the other writers: the new block comes
        // after the last one and already holds the game.
        QTest::newRow("no block: a new one at the end")
            << Three << "Dmitry" << end << 1 << 2 << 3
            << Three + lines({nameLine("Dmitry"), "Date:=16.12.2024 9:05:07|", "Yes:=1|", "No:=2|",
                              "Очки:=3|", "GameTime:=0:03:00|"});
        QTest::newRow("empty text")
            << QString() << "Dmitry" << end << 1 << 2 << 3
            << lines({nameLine("Dmitry"), "Date:=16.12.2024 9:05:07|", "Yes:=1|", "No:=2|",
                      "Очки:=3|", "GameTime:=0:03:00|"});
    }
    void recordGame()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QDateTime, endTime);
        QFETCH(int, rights);
        QFETCH(int, wrongs);
        QFETCH(int, points);
        QFETCH(QString, expected);
        // The order matters, as three plain integers follow each other: right answers go to the
        // Yes line, wrong ones to No, then the points. The last value is the game time, three
        // minutes, written as 0:03:00.
        const GameRecord game{endTime, rights, wrongs, points, timeValue(0, 3, 0)};
        const auto result = players::recordGame(text, name, game);
        QVERIFY(result);
        QCOMPARE(*result, expected);
    }

    void writersRefuseDamagedBlocks_data()
    {
        QTest::addColumn<QString>("text");
        for (const auto& [tag, text] : damagedTexts())
            QTest::newRow(tag) << text;
    }
    // Writing into a damaged block could cut into the player after it, so every writer has to
    // refuse. The message must hold the name, so that the user learns whose block it is.
    void writersRefuseDamagedBlocks()
    {
        QFETCH(QString, text);
        const QString name = QStringLiteral("Boris");
        const GameRecord game{QDateTime(QDate(2024, 12, 16), QTime(9, 5, 7)), 1, 2, 3,
                              timeValue(0, 3, 0)};
        // All four calls get the same text; a writer returns a new text and leaves the one it was
        // given alone.
        const Expected<QString> results[] = {
            players::recordGame(text, name, game),
            players::deleteRecords(text, name, 1, {0}),
            players::clearHistory(text, name),
            players::deletePlayer(text, name),
        };
        for (const auto& result : results) {
            QVERIFY(!result);
            QVERIFY(result.error().message.contains(name));
        }
    }

    void renamePlayer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("expected");
        // Replacing Anna throughout the block is enough for the expected text, because the name
        // occurs only in the name line. The games must come through unchanged.
        QTest::newRow("Anna to Ann keeps the history")
            << Three << "Anna"
            << "Ann" << false << QString(Anna).replace("Anna", "Ann") + Boris + Cyrill;
        // The old and the new name differ only in letter case, and the player's own old name must
        // not stand in the way.
        QTest::newRow("case only: анна to Анна") << Boris + emptyBlock("анна") << "анна"
                                                 << "Анна" << false << Boris + emptyBlock("Анна");
        QTest::newRow("Anna after Ann")
            << Ann + Anna << "Anna"
            << "Аня" << false << Ann + QString(Anna).replace("Anna", "Аня");
        QTest::newRow("unknown player") << Three << "Ann"
                                        << "Аня" << true << QString();
    }
    void renamePlayer()
    {
        QFETCH(QString, text);
        QFETCH(QString, oldName);
        QFETCH(QString, newName);
        QFETCH(bool, refused);
        QFETCH(QString, expected);
        const auto result = players::renamePlayer(text, oldName, newName);
        // A result that holds no text is a refusal, so the negation is compared with the column.
        // The expected text of a refused row is never looked at.
        QCOMPARE(!result, refused);
        if (result)
            QCOMPARE(*result, expected);
    }

    void deleteRecords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        // This is the number of rows the table shows. Selected numbers count from 0 at the oldest
        // record, which is the order resultRows gives.
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("expected");
        const QString dinaBD =
            lines({nameLine("Dina"), "Date:=02.12.2024 11:00:00|04.12.2024 13:00:00|", "Yes:=2|4|",
                   "No:=20|40|", "Очки:=-200|-400|", "GameTime:=0:02:00|0:04:00|"});
        QTest::newRow("rows 0 and 2 of a, b, c, d")
            << Anna + Dina + Boris << "Dina" << 4 << QList<int>{0, 2} << false
            << Anna + dinaBD + Boris;
        // Deleting every record leaves the player in the file with an empty block; only
        // deletePlayer takes the name line out.
        QTest::newRow("every row") << Anna + Dina + Boris << "Dina" << 4 << QList<int>{0, 1, 2, 3}
                                   << false << Anna + emptyBlock("Dina") + Boris;
        QTest::newRow("no row") << Anna + Dina + Boris << "Dina" << 4 << QList<int>{} << false
                                << Anna + Dina + Boris;
        // The table shows a, b and c. Row 1 removes b, while 3 lies outside the table, so d stays
        // even though it is selected: a, c and d are left.
        QTest::newRow("a record below the table stays, selected or not")
            << Dina << "Dina" << 3 << QList<int>{1, 3} << false
            << lines({nameLine("Dina"),
                      "Date:=01.12.2024 10:00:00|03.12.2024 12:00:00|04.12.2024 13:00:00|",
                      "Yes:=1|3|4|", "No:=10|30|40|", "Очки:=100|300|-400|",
                      "GameTime:=0:01:00|0:03:00|0:04:00|"});
        QTest::newRow("Ann when Anna comes first")
            << Anna + Ann << "Ann" << 1 << QList<int>{0} << false << Anna + emptyBlock("Ann");
        QTest::newRow("unknown player")
            << Three << "Dina" << 1 << QList<int>{0} << true << QString();
    }
    void deleteRecords()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(int, rowCount);
        QFETCH(QList<int>, selected);
        QFETCH(bool, refused);
        QFETCH(QString, expected);
        // The function takes a set, in which a row number can stand only once and the order of
        // selection is lost.
        const auto result = players::deleteRecords(text, name, rowCount,
                                                   std::set<int>(selected.begin(), selected.end()));
        QCOMPARE(!result, refused);
        if (result)
            QCOMPARE(*result, expected);
    }

    void clearHistory_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("expected");
        QTest::newRow("middle player")
            << Three << "Boris" << false << Anna + emptyBlock("Boris") + Cyrill;
        QTest::newRow("first player")
            << Three << "Anna" << false << emptyBlock("Anna") + Boris + Cyrill;
        // Clearing an empty history succeeds and gives the same text back. Only an unknown name is
        // refused.
        QTest::newRow("no games already") << Three << "Cyrill" << false << Three;
        QTest::newRow("unknown player") << Three << "Ann" << true << QString();
    }
    void clearHistory()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(bool, refused);
        QFETCH(QString, expected);
        const auto result = players::clearHistory(text, name);
        QCOMPARE(!result, refused);
        if (result)
            QCOMPARE(*result, expected);
    }

    // The whole block goes, name line and last CR LF included, so the neighbours join without a
    // gap. This holds for the first, a middle and the last block.
    void deletePlayer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << Three << "Anna" << false << Boris + Cyrill;
        QTest::newRow("middle") << Three << "Boris" << false << Anna + Cyrill;
        QTest::newRow("last") << Three << "Cyrill" << false << Anna + Boris;
        QTest::newRow("only player") << Boris << "Boris" << false << QString("");
        // The search for Ann has to pass over Anna in front of it; a match on the beginning alone
        // would delete the wrong player.
        QTest::newRow("Ann when Anna comes first")
            << Anna + Ann + Boris << "Ann" << false << Anna + Boris;
        QTest::newRow("unknown player") << Three << "Ann" << true << QString();
    }
    void deletePlayer()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(bool, refused);
        QFETCH(QString, expected);
        const auto result = players::deletePlayer(text, name);
        QCOMPARE(!result, refused);
        if (result)
            QCOMPARE(*result, expected);
    }
};

// The tests need no window, so this main creates only a core application and runs without a
// display. The moc file has to be included after the class, because a class with Q_OBJECT that is
// defined in a .cpp file gets its generated code this way.
QTEST_GUILESS_MAIN(TestPlayers)
#include "tst_players.moc"
