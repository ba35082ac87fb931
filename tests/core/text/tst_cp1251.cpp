// The Windows-1251 edge of the program: what the data files' code page holds.

#include "text/cp1251.h"

#include <QStringDecoder>
#include <QTest>

using namespace wm;

// Holds cp1251 against Qt's own windows-1251 codec one byte at a time, in both directions, then
// checks how text with characters outside the code page is recognised. The second test runs once
// for each row of its _data slot, and canEncode and firstUnencodable have to give the same answer
// there.
class TestCp1251 : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void windows1251MatchesTheSystemCodec()
    {
        QStringDecoder system("windows-1251");
        for (int byte = 0; byte < 256; ++byte) {
            // Built by count, so byte 0 also gives an array of one byte; from a C string it would
            // come out empty.
            const QByteArray one(1, char(byte));
            const QString expected = system.decode(one);
            QCOMPARE(cp1251::decode(one), expected);
            QCOMPARE(cp1251::encode(expected), one);
        }
    }

    void textOutsideWindows1251IsRecognised_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("encodable");
        QTest::newRow("russian") << QStringLiteral("Ёжик в тумане") << true;
        QTest::newRow("english") << QStringLiteral("hedgehog") << true;
        QTest::newRow("dashes and quotes") << QStringLiteral("«—»№") << true;
        QTest::newRow("greek") << QStringLiteral("αβ") << false;
        QTest::newRow("emoji") << QStringLiteral("кот 🐱") << false;
        // The hyphen in this word is U+2010, which looks like the ASCII one but has no place in
        // the code page.
        QTest::newRow("unicode hyphen") << QStringLiteral("well‐known") << false;
    }
    void textOutsideWindows1251IsRecognised()
    {
        QFETCH(QString, text);
        QFETCH(bool, encodable);
        QCOMPARE(cp1251::canEncode(text), encodable);
        QCOMPARE(cp1251::firstUnencodable(text).has_value(), !encodable);
    }
};

QTEST_GUILESS_MAIN(TestCp1251)
#include "tst_cp1251.moc"
