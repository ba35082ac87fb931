// Coding of data files and the Windows-1251 edge of the program.

#include "text/coding.h"
#include "text/cp1251.h"

#include <QStringDecoder>
#include <QTest>

using namespace wm;

class TestCoding : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codingTwiceGivesTheTextBack_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("latin") << QByteArray("cat|dog\r\n");
        QByteArray every;
        for (int byte = 0; byte < 256; ++byte)
            every.append(char(byte));
        QTest::newRow("every byte") << every;
    }
    void codingTwiceGivesTheTextBack()
    {
        QFETCH(QByteArray, text);
        QCOMPARE(Coding(Coding(text)), text);
        QCOMPARE(Coding(text).size(), text.size());
    }

    // Texts are coded several bytes at a time: every length and position gets
    // each byte XORed with the key, also at the ends.
    void eachByteIsXoredWithTheKey()
    {
        for (int length = 0; length <= 40; ++length) {
            QByteArray text;
            for (int i = 0; i < length; ++i)
                text.append(char(0xE0 + i));
            const QByteArray coded = Coding(text);
            QCOMPARE(coded.size(), length);
            for (int i = 0; i < length; ++i)
                QCOMPARE(quint8(coded[i]), quint8((0xE0 + i) ^ CodingKey));
        }
    }

    void codedPiecesJoinLikeTheirText()
    {
        QCOMPARE(Coding("ab") + Coding("cd"), Coding("abcd"));
    }

    void keyKeepsPlainTextOnOneLine()
    {
        QVERIFY(keepsTextOnOneLine(CodingKey));
        QByteArray plain("\t\r\n");
        for (int byte = 32; byte < 256; ++byte)
            plain.append(char(byte));
        const QByteArray coded = Coding(plain);
        QVERIFY(!coded.contains('\n'));
        QVERIFY(!coded.contains('\r'));
        QVERIFY(!coded.contains(char(26)));
    }

    void keysThatBreakLinesAreRecognised()
    {
        QVERIFY(!keepsTextOnOneLine(0x20)); // turns '*' into LF
        QVERIFY(!keepsTextOnOneLine(0x07)); // turns CR into LF
    }

    void windows1251MatchesTheSystemCodec()
    {
        QStringDecoder system("windows-1251");
        for (int byte = 0; byte < 256; ++byte) {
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

QTEST_GUILESS_MAIN(TestCoding)
#include "tst_coding.moc"
