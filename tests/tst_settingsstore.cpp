// The settings store: first run, defaults, stored types and damaged files.

#include "settingsstore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace wm;

namespace {
// Exercises SettingsStore, partly through readSettings and partly by direct calls, against a
// registry export text file in a temporary folder. A test writes the file or starts without one,
// lets a store read or fill it, then checks the returned values and often the raw text on disk.
// readSettings goes through GameTime, Translation and BackgroundImage in that order: a missing
// value gets its default, a damaged one ends the reading with an error. The shared path is set by
// init, and direct writes need an open key first.
const QString Header = QStringLiteral("Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\SoftWare\\Wordmill]\n");
// The line the store writes for settings::DefaultGameTime; eight bytes are what a double takes.
const QString ThreeMinutes = QStringLiteral("\"GameTime\"=hex:11,11,11,11,11,11,61,3f\n");
} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path;

    // QFile does not create folders, so config must exist already. The store creates it in
    // firstRunWritesTheDefaults, which is declared first and so runs first, and init removes the
    // file but not the folder.
    void writeFile(const QString& text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // A file that cannot be opened reads as an empty string, so it is the comparison in the test
    // that fails.
    QString readFile()
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private Q_SLOTS:
    // Qt Test calls init before each test function and each data row, so no row sees values left
    // by another.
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
        // The first run writes the picture value but reports Untouched. Once the stored 0 is read
        // back, the same setting is reported as Clear.
        QCOMPARE(loaded.picture, LoadedSettings::Picture::Untouched);
        QCOMPARE(readFile(), Header + ThreeMinutes + QStringLiteral("\"Translation\"=\"EN\\\\RU\"\n\"BackgroundImage\"=dword:00000000\n"));

        SettingsStore again(path);
        const LoadedSettings reread = readSettings(again);
        QVERIFY(!reread.error);
        QCOMPARE(*reread.gameTime, settings::DefaultGameTime);
        QCOMPARE(reread.picture, LoadedSettings::Picture::Clear);
    }

    void onlyAMissingValueIsWritten()
    {
        writeFile(Header + QStringLiteral("\"Translation\"=\"RU\\\\EN\"\n\"BackgroundImage\"=dword:00000001\n"));
        SettingsStore store(path);
        const LoadedSettings loaded = readSettings(store);
        QVERIFY(!loaded.error);
        QCOMPARE(*loaded.gameTime, settings::DefaultGameTime);
        QCOMPARE(*loaded.direction, QStringLiteral("RU\\EN"));
        QCOMPARE(loaded.picture, LoadedSettings::Picture::Show);
        // The default is appended after the lines already there, so GameTime comes last here,
        // although a first run writes it first.
        QCOMPARE(readFile(), Header + QStringLiteral("\"Translation\"=\"RU\\\\EN\"\n\"BackgroundImage\"=dword:00000001\n") + ThreeMinutes);
    }

    void valuesReadBackAsWritten_data()
    {
        QTest::addColumn<double>("gameTime");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("picture");
        QTest::newRow("defaults") << settings::DefaultGameTime << QStringLiteral("EN\\RU") << false;
        QTest::newRow("date part kept") << 38151.0 + timeValue(0, 0, 30) << QStringLiteral("RU\\EN") << true;
        QTest::newRow("any text") << 0.0 << QStringLiteral("слово \"в кавычках\" \\") << true;
        // The format is line based, so LF and CR must not reach the disk as they are. The value
        // ends in a real backslash followed by the letter n, which must not read back as a line
        // break.
        QTest::newRow("line breaks stay inside the value") << 0.0 << QStringLiteral("EN\nRU\r\\n") << false;
    }
    void valuesReadBackAsWritten()
    {
        QFETCH(double, gameTime);
        QFETCH(QString, direction);
        QFETCH(bool, picture);
        SettingsStore store(path);
        // Success looks different from call to call: openKey returns true, while createKey and the
        // writes return something that tests true on failure.
        QVERIFY(!store.openKey());
        QVERIFY(!store.createKey());
        QVERIFY(store.openKey());
        QVERIFY(!store.writeDouble(settings::GameTime, gameTime));
        QVERIFY(!store.writeString(settings::Translation, direction));
        QVERIFY(!store.writeBool(settings::BackgroundImage, picture));
        SettingsStore reread(path);
        QVERIFY(reread.openKey());
        QCOMPARE(*reread.readDouble(settings::GameTime), gameTime);
        QCOMPARE(*reread.readString(settings::Translation), direction);
        QCOMPARE(*reread.readBool(settings::BackgroundImage), picture);
    }

    void damagedValuesGiveTheErrorTexts_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("error");
        // These two flags follow from the reading order: values before the damaged one are kept,
        // and those from it onwards stay empty.
        QTest::addColumn<bool>("gameTimeRead");
        QTest::addColumn<bool>("directionRead");
        QTest::newRow("game time as a string") << QStringLiteral("\"GameTime\"=\"0:03:00\"\n")
                                               << QStringLiteral("Invalid data type for 'GameTime'") << false << false;
        QTest::newRow("game time short") << QStringLiteral("\"GameTime\"=hex:00,00,00\n")
                                         << QStringLiteral("Invalid data type for 'GameTime'") << false << false;
        // Length errors give different texts: three bytes count as a wrong type, nine as data that
        // cannot be fetched.
        QTest::newRow("game time long") << QStringLiteral("\"GameTime\"=hex:00,00,00,00,00,00,00,00,00\n")
                                        << QStringLiteral("Failed to get data for 'GameTime'") << false << false;
        QTest::newRow("game time unreadable") << QStringLiteral("\"GameTime\"=hex:zz,00\n")
                                              << QStringLiteral("Failed to get data for 'GameTime'") << false << false;
        QTest::newRow("direction as a number") << ThreeMinutes + QStringLiteral("\"Translation\"=dword:00000001\n")
                                               << QStringLiteral("Invalid data type for 'Translation'") << true << false;
        QTest::newRow("direction unterminated") << ThreeMinutes + QStringLiteral("\"Translation\"=\"EN\\\\RU\n")
                                                << QStringLiteral("Failed to get data for 'Translation'") << true << false;
        QTest::newRow("picture as a string") << ThreeMinutes + QStringLiteral("\"Translation\"=\"EN\\\\RU\"\n\"BackgroundImage\"=\"1\"\n")
                                             << QStringLiteral("Invalid data type for 'BackgroundImage'") << true << true;
        QTest::newRow("picture unreadable") << ThreeMinutes + QStringLiteral("\"Translation\"=\"EN\\\\RU\"\n\"BackgroundImage\"=dword:xyz\n")
                                            << QStringLiteral("Failed to get data for 'BackgroundImage'") << true << true;
        QTest::newRow("picture of another type") << ThreeMinutes + QStringLiteral("\"Translation\"=\"EN\\\\RU\"\n\"BackgroundImage\"=hex(7):00,00\n")
                                                 << QStringLiteral("Invalid data type for 'BackgroundImage'") << true << true;
    }
    void damagedValuesGiveTheErrorTexts()
    {
        QFETCH(QString, lines);
        QFETCH(QString, error);
        QFETCH(bool, gameTimeRead);
        QFETCH(bool, directionRead);
        // The line that is no value stands before the others, so reading has to pass over it. The
        // last check expects it to be still in the file.
        writeFile(Header + QStringLiteral("garbage that is no value\n") + lines);
        SettingsStore store(path);
        const LoadedSettings loaded = readSettings(store);
        QVERIFY(loaded.error);
        QCOMPARE(loaded.error->message, error);
        QCOMPARE(loaded.gameTime.has_value(), gameTimeRead);
        QCOMPARE(loaded.direction.has_value(), directionRead);
        QVERIFY(readFile().contains(QStringLiteral("garbage that is no value")));
    }

    void aKeyThatCannotBeCreated()
    {
        QFile blocker(dir.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        // The parent of this path is a plain file, so the folder cannot be made. The message names
        // the registry key, not the path.
        SettingsStore store(dir.filePath(QStringLiteral("blocked/Wordmill.reg")));
        const LoadedSettings loaded = readSettings(store);
        QVERIFY(loaded.error);
        QCOMPARE(loaded.error->message, QStringLiteral("Failed to create key SoftWare\\Wordmill"));
    }

    void writingWithoutAnOpenKeyFails()
    {
        SettingsStore store(path);
        // Neither createKey nor openKey has run, so the write has no key to go to and must report
        // an error.
        const auto failure = store.writeBool(settings::BackgroundImage, true);
        QVERIFY(failure);
        QCOMPARE(failure->message, QStringLiteral("Failed to set data for 'BackgroundImage'"));
    }

    void aMissingStringReadsEmpty()
    {
        writeFile(Header);
        SettingsStore store(path);
        QVERIFY(store.openKey());
        // The key exists but holds no values. A missing string is an empty result, while a missing
        // bool is an error.
        QCOMPARE(*store.readString(settings::Translation), QString());
        QCOMPARE(store.readBool(settings::BackgroundImage).error().message,
                 QStringLiteral("Failed to get data for 'BackgroundImage'"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
