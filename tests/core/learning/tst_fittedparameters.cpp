// Memory.ini: each player's fitted memory read back exactly, read as far as
// it is sound, and following renames and deletes without touching what it
// does not own.

#include "support/codedfiles.h"

#include "learning/fittedparameters.h"
#include "text/cp1251.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace wm;
using wm::test::plainFileOf;
using wm::test::writeFile;

// Lets a whole fit be a column of the data table; the full name is needed because this stands
// outside the namespace.
Q_DECLARE_METATYPE(wm::FittedMemory)

namespace {

const QString Anna = QStringLiteral("Анна");
const QString Boris = QStringLiteral("Boris");
const QString EnRu = QStringLiteral("EN\\RU");
const QString RuEn = QStringLiteral("RU\\EN");
const QDate FitDay(2026, 5, 12);

// These values have to stay within their ranges, because record() stores a fit outside them
// without its parameters. They also need full precision on disk: six digits would bring 1/3 back
// as 0.333333.
fsrs::Parameters varied()
{
    fsrs::Parameters p = fsrs::Parameters::defaults();
    p.w[0] = 1.0 / 3;      // no short decimal
    p.w[7] = 0.001;        // the low end of its range
    p.w[8] = 1.8722000001; // one ulp-ish off a default
    p.w[20] = 0.8;         // the high end
    return p;
}

// A line as the writer writes it, with one parameter's text changed.
QByteArray lineWith(const QString& player, int index, const QString& value)
{
    // The fields are player, direction, day, answer count and the parameters separated by spaces.
    // The defaults are written with the six digits QString::number gives, so a test should rely
    // only on the parameter it sets itself.
    QStringList numbers;
    for (double w : fsrs::Parameters::defaults().w)
        numbers << QString::number(w);
    // The text goes in unchecked, which lets the callers plant "nan", "1e300" or "six". The index
    // must be that of an existing parameter.
    numbers[index] = value;
    return cp1251::encode(player + QStringLiteral("|EN\\RU|12.05.2026|900|") + numbers.join(u' ') +
                          QStringLiteral("\r\n"));
}

} // namespace

// The tests build files byte by byte, load them and compare the bytes afterwards, because lines
// that are damaged or belong to others have to survive. They share one directory, so each test and
// each data row uses its own path.
class TestFittedParameters : public QObject {
    Q_OBJECT

  private slots:
    void readsBackExactly_data();
    void readsBackExactly();
    void readsWhatIsSound_data();
    void readsWhatIsSound();
    void recordReplacesThePlayersLine();
    void changeKeepsEveryLineItDoesNotOwn_data();
    void changeKeepsEveryLineItDoesNotOwn();
    void unreadableFileIsNeverWritten();

  private:
    QString pathOf(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestFittedParameters::readsBackExactly_data()
{
    QTest::addColumn<QString>("player");
    QTest::addColumn<FittedMemory>("fit");
    QTest::newRow("fitted") << Anna << FittedMemory{{FitDay, 1834}, varied()};
    // A fit without parameters is still a fit: its day and count are kept, and parametersOf()
    // answers with the defaults.
    QTest::newRow("the defaults serve") << Anna << FittedMemory{{FitDay, 612}, std::nullopt};
    // The bar and the percent sign have a meaning in the file and the Greek letter is not in
    // Windows-1251, so the name survives only through escapes. A count of 0 is valid.
    QTest::newRow("a name with bars and escapes")
        << QStringLiteral("a|b %0041 α") << FittedMemory{{FitDay, 0}, fsrs::Parameters::defaults()};
}

void TestFittedParameters::readsBackExactly()
{
    QFETCH(QString, player);
    QFETCH(FittedMemory, fit);
    const QString path = pathOf(QStringLiteral("round trip %1.ini").arg(QTest::currentDataTag()));
    FittedParametersFile file(path);
    // A file that does not exist yet is no error.
    QCOMPARE(file.load(), std::nullopt);
    QCOMPARE(file.record(player, RuEn, fit), std::nullopt);
    // Reading through a new object shows that the values came from the disk and not from the
    // memory of the first.
    FittedParametersFile again(path);
    QCOMPARE(again.load(), std::nullopt);
    QCOMPARE(again.fitOf(player, RuEn), std::optional(fit));
    QCOMPARE(again.parametersOf(player, RuEn).w,
             (fit.parameters ? *fit.parameters : fsrs::Parameters::defaults()).w);
    QCOMPARE(again.stampOf(player, RuEn), std::optional(fit.stamp));
    // A fit belongs to a player and a direction together: the other direction has none and falls
    // back to the defaults.
    QCOMPARE(again.fitOf(player, EnRu), std::nullopt);
    QCOMPARE(again.parametersOf(player, EnRu).w, fsrs::Parameters::defaults().w);
}

void TestFittedParameters::readsWhatIsSound_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<bool>("annaFitted"); // Anna's EN\RU line gives her a fit of her own
    QTest::addColumn<QString>("report");  // a part of the one report; empty: none
    const QByteArray sound = lineWith(Anna, 8, QStringLiteral("2.5"));
    const QByteArray borisLine = lineWith(Boris, 0, QStringLiteral("0.5"));
    QTest::newRow("sound") << sound + borisLine << true << QString();
    QTest::newRow("a foreign file") << QByteArray("[Settings]\r\nkey=value\r\n") << false
                                    << QStringLiteral("испорчены строки 1, 2");
    // This line can be read but its value cannot be used, so it is reported by player and
    // direction. Lines that cannot be read at all are reported by their number.
    QTest::newRow("NaN") << lineWith(Anna, 8, QStringLiteral("nan")) + borisLine << false
                         << QStringLiteral("вне допустимых пределов: «Анна», англо-русский");
    QTest::newRow("negative") << lineWith(Anna, 13, QStringLiteral("-0.2")) + borisLine << false
                              << QStringLiteral("«Анна», англо-русский");
    // 1e300 is a finite positive number, so a check for NaN or sign alone would let it through.
    QTest::newRow("far outside its range") << lineWith(Anna, 3, QStringLiteral("1e300")) + borisLine
                                           << false << QStringLiteral("«Анна», англо-русский");
    QTest::newRow("not a number") << sound + lineWith(Boris, 4, QStringLiteral("six")) << true
                                  << QStringLiteral("испорчена строка 2");
    QTest::newRow("twenty numbers") << sound + QByteArray("Boris|EN\\RU|12.05.2026|9|1 2 3\r\n")
                                    << true << QStringLiteral("испорчена строка 2");
    // An empty parameter field is allowed, so it is the impossible date that spoils this line.
    QTest::newRow("no such day") << sound + QByteArray("Boris|EN\\RU|31.02.2026|9|\r\n") << true
                                 << QStringLiteral("испорчена строка 2");
    QTest::newRow("a count with a sign") << sound + QByteArray("Boris|EN\\RU|12.05.2026|-9|\r\n")
                                         << true << QStringLiteral("испорчена строка 2");
    QTest::newRow("another direction") << sound + QByteArray("Boris|DE\\RU|12.05.2026|9|\r\n")
                                       << true << QStringLiteral("испорчена строка 2");
    // The fields before the parameters take 27 characters, so 40 leaves only 13 characters of
    // numbers and no line end.
    QTest::newRow("a last line cut short")
        << sound + borisLine.left(40) << true << QStringLiteral("испорчена строка 2");
    // The added LF makes an empty second line, which is skipped without a report.
    QTest::newRow("LF line ends and a blank line")
        << QByteArray(sound).replace("\r\n", "\n") + "\n" + borisLine << true << QString();
    // The bad line is still reported, though the sound one after it decides what Anna gets.
    QTest::newRow("a later line of the same player and direction wins")
        << lineWith(Anna, 8, QStringLiteral("nan")) + sound << true
        << QStringLiteral("«Анна», англо-русский");
}

void TestFittedParameters::readsWhatIsSound()
{
    QFETCH(QByteArray, plain);
    QFETCH(bool, annaFitted);
    QFETCH(QString, report);
    const QString path = pathOf(QStringLiteral("sound %1.ini").arg(QTest::currentDataTag()));
    writeFile(path, plain);
    FittedParametersFile file(path);
    const auto error = file.load();
    // A report must come exactly when the row names one, so a needless report fails as well.
    QCOMPARE(error.has_value(), !report.isEmpty());
    if (error)
        QVERIFY2(error->message.contains(report), qPrintable(error->message));
    const fsrs::Parameters& anna = file.parametersOf(Anna, EnRu);
    QCOMPARE(anna.w[8], annaFitted ? 2.5 : fsrs::Parameters::defaults().w[8]);
    // Whatever the file held, the parameters handed out are fit for use.
    QVERIFY(fsrs::areSound(anna));
    // A rejected line leaves no stamp either, so Anna counts as never fitted in this direction.
    QCOMPARE(file.stampOf(Anna, EnRu).has_value(), annaFitted);
    // Nothing of the file changes by being read.
    QCOMPARE(cp1251::encode(file.text()), plain);
    // The check above covers the text held in memory, this one the bytes on disk.
    QCOMPARE(plainFileOf(path), plain);
}

void TestFittedParameters::recordReplacesThePlayersLine()
{
    const QString path = pathOf(QStringLiteral("record.ini"));
    const QByteArray foreign = "garbage\r\n";
    writeFile(path, foreign + lineWith(Anna, 8, QStringLiteral("nan")));
    FittedParametersFile file(path);
    QVERIFY(file.load());
    // Takes the place of the NaN line, directly after the garbage.
    QCOMPARE(file.record(Anna, EnRu, {{FitDay, 700}, varied()}), std::nullopt);
    // The other direction has no line yet, so this one is added at the end; the next call replaces
    // the first line again and leaves the order alone.
    QCOMPARE(file.record(Anna, RuEn, {{FitDay, 650}, std::nullopt}), std::nullopt);
    QCOMPARE(file.record(Anna, EnRu, {{FitDay.addDays(1), 800}, fsrs::Parameters::defaults()}),
             std::nullopt);
    // Absurd values are never written: the defaults serve.
    fsrs::Parameters absurd = varied();
    // Negative, so outside the range. The day and the count of 900 are still recorded, with no
    // parameters, and no failure is returned.
    absurd.w[5] = -1;
    QCOMPARE(file.record(Boris, EnRu, {{FitDay, 900}, absurd}), std::nullopt);
    // fittedLine() gives a line without its end, hence the CRLF after each one. The garbage stays
    // first and the players' lines follow in the order they were first recorded.
    const QString expected =
        QString::fromLatin1(foreign) +
        fittedLine(Anna, EnRu, {{FitDay.addDays(1), 800}, fsrs::Parameters::defaults()}) +
        QStringLiteral("\r\n") + fittedLine(Anna, RuEn, {{FitDay, 650}, std::nullopt}) +
        QStringLiteral("\r\n") + fittedLine(Boris, EnRu, {{FitDay, 900}, std::nullopt}) +
        QStringLiteral("\r\n");
    QCOMPARE(cp1251::decode(plainFileOf(path)), expected);
    QCOMPARE(file.parametersOf(Boris, EnRu).w, fsrs::Parameters::defaults().w);
}

void TestFittedParameters::changeKeepsEveryLineItDoesNotOwn_data()
{
    QTest::addColumn<QString>("newName"); // empty: Anna is deleted
    QTest::addColumn<QByteArray>("after");
    const QByteArray annaEnRu = lineWith(Anna, 8, QStringLiteral("2.5"));
    const QByteArray veraEnRu = lineWith(QStringLiteral("Вера"), 8, QStringLiteral("2.6"));
    // The second line of Anna's differs in direction and ends in LF, so a change that evened out
    // line ends would show.
    const QByteArray annaRuEn =
        QByteArray(annaEnRu).replace("EN\\RU", "RU\\EN").replace("\r\n", "\n");
    const QByteArray borisTorn = "Boris|EN\\RU|12.05.20";
    // Works on a copy of the encoded bytes and swaps only the name: the parameters must keep their
    // very text and not be written anew.
    const auto renamed = [](QByteArray line, const QString& name) {
        return line.replace(cp1251::encode(Anna), cp1251::encode(name));
    };
    QTest::newRow("rename") << QStringLiteral("Аня")
                            << renamed(annaEnRu, QStringLiteral("Аня")) + veraEnRu + "garbage\r\n" +
                                   renamed(annaRuEn, QStringLiteral("Аня")) + borisTorn;
    // Вера has her own EN\RU fit, so Anna's line for it is dropped. Her RU\EN line meets no rival
    // and is renamed in place.
    QTest::newRow("rename onto a name with a fit of its own")
        << QStringLiteral("Вера")
        << veraEnRu + "garbage\r\n" + renamed(annaRuEn, QStringLiteral("Вера")) + borisTorn;
    QTest::newRow("a name that needs escapes")
        << QStringLiteral("A|b")
        << renamed(annaEnRu, QStringLiteral("A%007Cb")) + veraEnRu + "garbage\r\n" +
               renamed(annaRuEn, QStringLiteral("A%007Cb")) + borisTorn;
    QTest::newRow("delete") << QString() << veraEnRu + "garbage\r\n" + borisTorn;
}

void TestFittedParameters::changeKeepsEveryLineItDoesNotOwn()
{
    QFETCH(QString, newName);
    QFETCH(QByteArray, after);
    const QByteArray annaEnRu = lineWith(Anna, 8, QStringLiteral("2.5"));
    const QByteArray before =
        annaEnRu + lineWith(QStringLiteral("Вера"), 8, QStringLiteral("2.6")) + "garbage\r\n" +
        QByteArray(annaEnRu).replace("EN\\RU", "RU\\EN").replace("\r\n", "\n") +
        "Boris|EN\\RU|12.05.20";
    const QString path = pathOf(QStringLiteral("change %1.ini").arg(QTest::currentDataTag()));
    writeFile(path, before);
    FittedParametersFile file(path);
    // Both the garbage and Boris's torn line are damage, so a report is due; neither may be
    // altered by the change.
    QVERIFY(file.load()); // the damaged lines
    const Failure failure =
        newName.isEmpty() ? file.deletePlayer(Anna) : file.renamePlayer(Anna, newName);
    QCOMPARE(failure, std::nullopt);
    QCOMPARE(plainFileOf(path), after);
    QCOMPARE(file.fitOf(Anna, EnRu), std::nullopt);
    // After a delete the question is put about Anna herself, who must have nothing left in the
    // other direction either.
    const QString owner = newName.isEmpty() ? Anna : newName;
    QCOMPARE(file.fitOf(owner, RuEn).has_value(), !newName.isEmpty());
    // The new name's own fit stays where it had one.
    const double expected = newName == QStringLiteral("Вера") ? 2.6 : 2.5;
    if (!newName.isEmpty())
        QCOMPARE(file.parametersOf(owner, EnRu).w[8], expected);
}

void TestFittedParameters::unreadableFileIsNeverWritten()
{
    // A folder where the file should be: it cannot be read, and fits are
    // kept in memory only.
    const QString path = pathOf(QStringLiteral("Memory folder.ini"));
    QVERIFY(QDir().mkpath(path));
    FittedParametersFile file(path);
    const auto report = file.load();
    QVERIFY(report);
    QVERIFY2(
        report->message.startsWith(QStringLiteral("Не удалось прочитать файл «Memory folder.ini»")),
        qPrintable(report->message));
    // Returns no failure, since load() has already reported the file; the fit is kept and served
    // from memory.
    QCOMPARE(file.record(Anna, EnRu, {{FitDay, 700}, varied()}), std::nullopt);
    QCOMPARE(file.parametersOf(Anna, EnRu).w, varied().w);
    // A rename has to respect the unread file as well; the folder still standing shows that
    // nothing replaced it.
    QCOMPARE(file.renamePlayer(Anna, Boris), std::nullopt);
    QVERIFY(QFileInfo(path).isDir());
}

QTEST_GUILESS_MAIN(TestFittedParameters)
#include "tst_fittedparameters.moc"
