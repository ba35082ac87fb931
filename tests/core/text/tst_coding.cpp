// Coding of data files: one operation codes and decodes.

#include "text/coding.h"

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

    void codedPiecesJoinLikeTheirText() { QCOMPARE(Coding("ab") + Coding("cd"), Coding("abcd")); }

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
};

QTEST_GUILESS_MAIN(TestCoding)
#include "tst_coding.moc"
