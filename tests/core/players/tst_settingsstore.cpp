// The settings store: first run, defaults, stored types and damaged files.

#include "players/settingsstore.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace wm;
using wm::test::FileSizeLimit;

namespace {
// The title, an empty line and the key in brackets stand at the head of each file the store
// creates. The doubled backslashes are for C++ only; in the file the key line has single ones.
const QString Header = QStringLiteral(
    "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SoftWare\\Wordmill]\n");
// The value is a double stored as its eight bytes, lowest byte first. Times are parts of a day, so
// three minutes are 3 / 1440, about 0.0020833.
const QString ThreeMinutes = QStringLiteral("\"GameTime\"=hex:11,11,11,11,11,11,61,3f\n");

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one, so a settings file
    // lost in a failed write does not compare equal to its earlier bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

// The temporary folder lives as long as the test object and is shared by all tests. What keeps
// them apart is init, which removes the settings file before each one.
class TestSettingsStore : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path;

    // The text goes out as UTF-8 with its line ends untouched. QFile creates no folders, so the
    // config folder must be there before this is called.
    void writeFile(const QString& text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // Raw bytes are needed where a test has CR LF or bytes that are no UTF-8; passing them through
    // a QString would change the latter.
    void writeBytes(const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray readBytes()
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString readFile()
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

  private Q_SLOTS:
    // Qt Test calls this before every test and before every row of a table. Only the file is
    // removed; the folder config, once made, stays.
    void init()
    {
        path = dir.filePath(QStringLiteral("config/Wordmill.reg"));
        QFile::remove(path);
    }

    void firstRunWritesTheDefaults()
    {
        SettingsStore store(path);
        const LoadedSettings loaded = readSettings(store);
        QVERIFY(!loaded.error);
        QCOMPARE(*loaded.gameTime, settings::DefaultGameTime);
        QCOMPARE(*loaded.direction, QStringLiteral("EN\\RU"));
        // On the first run no picture setting is stored, so the picture is left alone. The read
        // writes 0 for it, and the second read below finds that 0 and gives Clear.
        QCOMPARE(loaded.picture, LoadedSettings::Picture::Untouched);
        QCOMPARE(readFile(),
                 Header + ThreeMinutes +
                     QStringLiteral(
                         "\"Translation\"=\"EN\\\\RU\"\n\"BackgroundImage\"=dword:00000000\n"));

        // A second store on the same path shows that the defaults come from the file and not from
        // something the first store kept.
        SettingsStore again(path);
        const LoadedSettings reread = readSettings(again);
        QVERIFY(!reread.error);
        QCOMPARE(*reread.gameTime, settings::DefaultGameTime);
        QCOMPARE(reread.picture, LoadedSettings::Picture::Clear);
    }

    // The two values present keep their place and content. The missing game time gets its default,
    // and its line is added behind them, not in the order of a first run.
    void onlyAMissingValueIsWritten()
    {
        writeFile(
            Header +
            QStringLiteral("\"Translation\"=\"RU\\\\EN\"\n\"BackgroundImage\"=dword:00000001\n"));
        SettingsStore store(path);
        const LoadedSettings loaded = readSettings(store);
        QVERIFY(!loaded.error);
        QCOMPARE(*loaded.gameTime, settings::DefaultGameTime);
        QCOMPARE(*loaded.direction, QStringLiteral("RU\\EN"));
        QCOMPARE(loaded.picture, LoadedSettings::Picture::Show);
        QCOMPARE(readFile(),
                 Header +
                     QStringLiteral(
                         "\"Translation\"=\"RU\\\\EN\"\n\"BackgroundImage\"=dword:00000001\n") +
                     ThreeMinutes);
    }

    void valuesReadBackAsWritten_data()
    {
        QTest::addColumn<double>("gameTime");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("picture");
        QTest::newRow("defaults") << settings::DefaultGameTime << QStringLiteral("EN\\RU") << false;
        // The whole part of the double is a date and the fraction the time of day. Both must
        // survive, so the store may not cut the value down to its thirty seconds.
        QTest::newRow("date part kept")
            << 38151.0 + timeValue(0, 0, 30) << QStringLiteral("RU\\EN") << true;
        // Quotes and backslashes have a meaning in the file format and must be escaped on writing
        // and restored on reading. The backslash at the end would otherwise swallow the closing
        // quote.
        QTest::newRow("any text") << 0.0 << QStringLiteral("слово \"в кавычках\" \\") << true;
        // A value takes one line of the file, so a raw line break in it would split the value in
        // two.
        QTest::newRow("line breaks stay inside the value")
            << 0.0 << QStringLiteral("EN\nRU\r\\n") << false;
    }
    void valuesReadBackAsWritten()
    {
        QFETCH(double, gameTime);
        QFETCH(QString, direction);
        QFETCH(bool, picture);
        SettingsStore store(path);
        // A key that does not exist cannot be opened. It has to be created and then opened before
        // any value is written. openKey returns true on success, while createKey and the writers
        // return a failure, hence the different signs.
        QVERIFY(!store.openKey());
        QVERIFY(!store.createKey());
        QVERIFY(store.openKey());
        QVERIFY(!store.writeDouble(settings::GameTime, gameTime));
        QVERIFY(!store.writeString(settings::Translation, direction));
        QVERIFY(!store.writeBool(settings::BackgroundImage, picture));
        // Reading through a new store proves that the values reached the file.
        SettingsStore reread(path);
        QVERIFY(reread.openKey());
        QCOMPARE(*reread.readDouble(settings::GameTime), gameTime);
        QCOMPARE(*reread.readString(settings::Translation), direction);
        QCOMPARE(*reread.readBool(settings::BackgroundImage), picture);
    }

    // Values are read in the order game time, direction, picture, and the first error ends the
    // reading. The two flags tell which values were read before it: a bad game time leaves the
    // direction unread, a bad picture leaves both others in place.
    void damagedValuesGiveTheErrorTexts_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("gameTimeRead");
        QTest::addColumn<bool>("directionRead");
        QTest::newRow("game time as a string")
            << QStringLiteral("\"GameTime\"=\"0:03:00\"\n")
            << QStringLiteral("Invalid data type for 'GameTime'") << false << false;
        // Too few bytes count as a wrong type, while too many, in the next row, count as a failed
        // read. The two messages differ and must not be merged.
        QTest::newRow("game time short")
            << QStringLiteral("\"GameTime\"=hex:00,00,00\n")
            << QStringLiteral("Invalid data type for 'GameTime'") << false << false;
        QTest::newRow("game time long")
            << QStringLiteral("\"GameTime\"=hex:00,00,00,00,00,00,00,00,00\n")
            << QStringLiteral("Failed to get data for 'GameTime'") << false << false;
        QTest::newRow("game time unreadable")
            << QStringLiteral("\"GameTime\"=hex:zz,00\n")
            << QStringLiteral("Failed to get data for 'GameTime'") << false << false;
        QTest::newRow("direction as a number")
            << ThreeMinutes + QStringLiteral("\"Translation\"=dword:00000001\n")
            << QStringLiteral("Invalid data type for 'Translation'") << true << false;
        QTest::newRow("direction unterminated")
            << ThreeMinutes + QStringLiteral("\"Translation\"=\"EN\\\\RU\n")
            << QStringLiteral("Failed to get data for 'Translation'") << true << false;
        QTest::newRow("picture as a string")
            << ThreeMinutes +
                   QStringLiteral("\"Translation\"=\"EN\\\\RU\"\n\"BackgroundImage\"=\"1\"\n")
            << QStringLiteral("Invalid data type for 'BackgroundImage'") << true << true;
        QTest::newRow("picture unreadable")
            << ThreeMinutes +
                   QStringLiteral("\"Translation\"=\"EN\\\\RU\"\n\"BackgroundImage\"=dword:xyz\n")
            << QStringLiteral("Failed to get data for 'BackgroundImage'") << true << true;
        QTest::newRow("picture of another type")
            << ThreeMinutes +
                   QStringLiteral(
                       "\"Translation\"=\"EN\\\\RU\"\n\"BackgroundImage\"=hex(7):00,00\n")
            << QStringLiteral("Invalid data type for 'BackgroundImage'") << true << true;
    }
    void damagedValuesGiveTheErrorTexts()
    {
        QFETCH(QString, lines);
        QFETCH(QString, error);
        QFETCH(bool, gameTimeRead);
        QFETCH(bool, directionRead);
        // A line that is no value stands before the damaged one. It must neither cause an error of
        // its own nor vanish from the file.
        writeFile(Header + QStringLiteral("garbage that is no value\n") + lines);
        SettingsStore store(path);
        const LoadedSettings loaded = readSettings(store);
        QVERIFY(loaded.error);
        QCOMPARE(loaded.error->message, error);
        QCOMPARE(loaded.gameTime.has_value(), gameTimeRead);
        QCOMPARE(loaded.direction.has_value(), directionRead);
        QVERIFY(readFile().contains(QStringLiteral("garbage that is no value")));
    }

    // A rewrite changes only the line of the value written: line ends, blank
    // lines, foreign lines and bytes that are no UTF-8 all stay as they were,
    // and writing the same value again changes nothing.
    void aRewriteChangesOnlyTheValueWritten_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray header = Header.toUtf8();
        const QByteArray oldTime = "\"GameTime\"=hex:00,00,00,00,00,00,00,00";
        const QByteArray newTime = "\"GameTime\"=hex:11,11,11,11,11,11,61,3f";
        const QByteArray rest = "\"Translation\"=\"EN\\\\RU\"\n";
        QTest::newRow("LF line ends")
            << header + oldTime + "\n" + rest << header + newTime + "\n" + rest;
        QTest::newRow("CR LF line ends") << QByteArray(header).replace("\n", "\r\n") + oldTime +
                                                "\r\n" + "\"Translation\"=\"EN\\\\RU\"\r\n"
                                         << QByteArray(header).replace("\n", "\r\n") + newTime +
                                                "\r\n" + "\"Translation\"=\"EN\\\\RU\"\r\n";
        QTest::newRow("no line end at the end")
            << header + rest + oldTime << header + rest + newTime;
        QTest::newRow("blank lines after the values") << header + oldTime + "\n\n\n"
                                                      << header + newTime + "\n\n\n";
        QTest::newRow("foreign lines and bytes")
            << header + "; \xff\xfe not UTF-8\n" + oldTime + "\n[Other]\n"
            << header + "; \xff\xfe not UTF-8\n" + newTime + "\n[Other]\n";
        // The new value goes directly below the last value, and the two blank lines stay behind it
        // at the end of the file.
        QTest::newRow("a new value after the last one") << header + rest + "\n\n"
                                                        << header + rest + newTime + "\n\n\n";
        // The new line takes over the CR LF that the file already uses.
        QTest::newRow("a new value into CR LF lines")
            << QByteArray("[Key]\r\n\r\n") << QByteArray("[Key]\r\n" + newTime + "\r\n\r\n");
        // The last line has no end, so it is given one first; otherwise the value would run on
        // behind [Key].
        QTest::newRow("a new value into a file without a line end")
            << QByteArray("[Key]") << QByteArray("[Key]\n" + newTime + "\n");
        QTest::newRow("a new value into an empty file")
            << QByteArray() << QByteArray(newTime + "\n");
    }
    void aRewriteChangesOnlyTheValueWritten()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        // The store has not run yet in this test, and opening a file for writing does not create
        // its folder.
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeBytes(before);
        SettingsStore store(path);
        QVERIFY(store.openKey());
        // The double is built from the very bytes expected in the file, so no rounding in a
        // calculation can make the last digit differ.
        const double threeMinutes = qFromLittleEndian<double>("\x11\x11\x11\x11\x11\x11\x61\x3f");
        // The first round replaces or inserts the line; the other two write the same value again
        // and must leave every byte as it is.
        for (int time = 0; time < 3; ++time) {
            QVERIFY(!store.writeDouble(settings::GameTime, threeMinutes));
            QCOMPARE(readBytes(), after);
        }
    }

    // A game length that is no time would give a countdown that never ends.
    void aGameTimeThatIsNoTimeIsRefused_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("not a number") << qQNaN() << true;
        QTest::newRow("infinite") << qInf() << true;
        QTest::newRow("minus infinite") << -qInf() << true;
        QTest::newRow("negative") << -timeValue(0, 3, 0) << true;
        QTest::newRow("huge") << 1e300 << true;
        // Day 2958466 is the first one past the limit. The last row lies a single second before it
        // and is still accepted.
        QTest::newRow("past the year 9999") << 2958466.0 << true;
        QTest::newRow("the picker's date and three minutes")
            << 38151.0 + timeValue(0, 3, 0) << false;
        QTest::newRow("zero") << 0.0 << false;
        QTest::newRow("the last second of 9999") << 2958466.0 - OneSecond << false;
    }
    void aGameTimeThatIsNoTimeIsRefused()
    {
        QFETCH(double, stored);
        QFETCH(bool, refused);
        SettingsStore store(path);
        QVERIFY(!store.createKey());
        QVERIFY(store.openKey());
        // The store writes any double. The refusal comes only in readSettings, which reports it
        // with the same text as a value of the wrong type.
        QVERIFY(!store.writeDouble(settings::GameTime, stored));
        const LoadedSettings loaded = readSettings(store);
        QCOMPARE(loaded.error.has_value(), refused);
        QCOMPARE(loaded.gameTime.has_value(), !refused);
        if (refused)
            QCOMPARE(loaded.error->message, QStringLiteral("Invalid data type for 'GameTime'"));
        else
            QCOMPARE(*loaded.gameTime, stored);
    }

    // "Повторений в день": out of range in the store reads as the default,
    // as a value of another type is the read's error.
    void reviewsPerDayReadsInRangeOrTheDefault_data()
    {
        // The valid range is 10 to 9999 with both ends included; 9 and 10000 fall back to the
        // default without an error.
        QTest::addColumn<int>("stored"); // -1: not written, -2: written as a string
        QTest::addColumn<int>("read");   // -1: an error
        QTest::newRow("missing") << -1 << DefaultReviewsPerDay;
        QTest::newRow("zero") << 0 << DefaultReviewsPerDay;
        QTest::newRow("nine") << 9 << DefaultReviewsPerDay;
        QTest::newRow("the fewest") << 10 << 10;
        QTest::newRow("the most") << 9999 << 9999;
        QTest::newRow("past the most") << 10000 << DefaultReviewsPerDay;
        QTest::newRow("a string") << -2 << -1;
    }
    void reviewsPerDayReadsInRangeOrTheDefault()
    {
        QFETCH(int, stored);
        QFETCH(int, read);
        SettingsStore store(path);
        QVERIFY(!store.createKey());
        QVERIFY(store.openKey());
        if (stored >= 0)
            QVERIFY(!store.writeDword(settings::ReviewsPerDay, quint32(stored)));
        // As a number 200 would be in range, so only its type can be the cause of the error.
        if (stored == -2)
            QVERIFY(!store.writeString(settings::ReviewsPerDay, QStringLiteral("200")));
        const Expected<int> value = readReviewsPerDay(store);
        QCOMPARE(bool(value), read >= 0);
        if (value)
            QCOMPARE(*value, read);
    }

    void aKeyThatCannotBeCreated()
    {
        // A plain file takes the name of the folder that the store needs. The folder then cannot
        // be made, and the failure must name the registry key, not the path.
        QFile blocker(dir.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        SettingsStore store(dir.filePath(QStringLiteral("blocked/Wordmill.reg")));
        const LoadedSettings loaded = readSettings(store);
        QVERIFY(loaded.error);
        QCOMPARE(loaded.error->message, QStringLiteral("Failed to create key SoftWare\\Wordmill"));
    }

    void writingWithoutAnOpenKeyFails()
    {
        // Neither createKey nor openKey has been called, so the write has no key to go to and must
        // fail.
        SettingsStore store(path);
        const auto failure = store.writeBool(settings::BackgroundImage, true);
        QVERIFY(failure);
        QCOMPARE(failure->message, QStringLiteral("Failed to set data for 'BackgroundImage'"));
    }

    void aMissingStringReadsEmpty()
    {
        writeFile(Header);
        SettingsStore store(path);
        QVERIFY(store.openKey());
        // A missing string reads as empty without an error, but a missing flag is an error, as the
        // next check shows. Callers cannot treat the two readers alike.
        QCOMPARE(*store.readString(settings::Translation), QString());
        QCOMPARE(store.readBool(settings::BackgroundImage).error().message,
                 QStringLiteral("Failed to get data for 'BackgroundImage'"));
    }

    void aFullDiskKeepsTheSettings()
    {
        QTemporaryDir folder;
        SettingsStore store(folder.filePath(QStringLiteral("Wordmill.reg")));
        QVERIFY(!readSettings(store).error);
        const QByteArray before = fileBytes(store.filePath());
        Failure failure;
        {
            // The limit holds only inside this block, so the checks below and the removal of the
            // folder run without it.
            const FileSizeLimit full(16);
            failure = store.writeString(settings::Translation, QStringLiteral("RU\\EN"));
        }
        QVERIFY(failure);
        QCOMPARE(failure->message, QStringLiteral("Failed to set data for 'Translation'"));
        // A write that fails halfway must leave the old settings whole, neither cut short nor
        // emptied.
        QCOMPARE(fileBytes(store.filePath()), before);
    }
};

// No window is needed, so this main creates only a core application. The moc file below belongs to
// the class above and must follow it.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
