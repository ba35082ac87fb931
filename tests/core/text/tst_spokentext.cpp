// What a screen reader is handed of a text from data: one plain line, cut
// to a length a listener sits through.

#include "text/spokentext.h"

#include <QTest>

using namespace wm;

// Runs spokenText over a table of texts, each with a limit and the result expected. The first rows
// are about which characters stay, turn into a space or vanish, the later ones about where a long
// text is cut. The limit counts UTF-16 units of the text kept; the ellipsis that marks a cut comes
// on top.
class TestSpokenText : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void spokenText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("said");
        QTest::newRow("a plain word") << QStringLiteral("улица") << 150 << QStringLiteral("улица");
        // Orca escapes what it hands on, so markup is heard as the characters it is.
        QTest::newRow("markup stays as typed") << QStringLiteral("<b>Anna</b> & \"Bob\"") << 150
                                               << QStringLiteral("<b>Anna</b> & \"Bob\"");
        // CR, LF and tab together give one space, and the line separator U+2028 gives another.
        QTest::newRow("line breaks and tabs are spaces")
            << QStringLiteral("cat\r\n\tdog\u2028fox") << 150 << QStringLiteral("cat dog fox");
        // Only the escape character itself is a control; the "[31m" after it is plain text and
        // stays.
        QTest::newRow("controls are spaces, runs of them one")
            << QStringLiteral("a\x01\x07\x1b[31mb") << 150 << QStringLiteral("a [31mb");
        QTest::newRow("ends are trimmed")
            << QStringLiteral("  \n cat \x7f ") << 150 << QStringLiteral("cat");
        // Dropped, not turned into spaces, so the letters on both sides close up into one word.
        QTest::newRow("bidirectional overrides and zero widths are dropped")
            << QStringLiteral("ab\u202Ecd\u200Be\uFEFF") << 150 << QStringLiteral("abcde");
        QTest::newRow("a lone surrogate is dropped")
            << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << 150
            << QStringLiteral("ab");
        QTest::newRow("a pair of surrogates stays")
            << QStringLiteral("smile \U0001F600") << 150 << QStringLiteral("smile \U0001F600");
        QTest::newRow("only controls: nothing") << QStringLiteral("\x01\n\t") << 150 << QString();
        QTest::newRow("at the limit: whole")
            << QStringLiteral("abcde") << 5 << QStringLiteral("abcde");
        // The first 12 units are "one two thre"; the last space in them is at index 7, so "one
        // two" is kept.
        QTest::newRow("long: cut at the last space")
            << QStringLiteral("one two three four") << 12 << QStringLiteral("one two…");
        QTest::newRow("long without spaces: cut at the limit")
            << QString(5000, u'я') << 150 << (QString(150, u'я') + u'…');
        // The only space is at index 1. Cutting there would leave just "a", so the cut stays at
        // 10: "a " and eight letters.
        QTest::newRow("a space early on does not cut it short")
            << (QStringLiteral("a ") + QString(20, u'b')) << 10
            << (QStringLiteral("a ") + QString(8, u'b') + u'…');
        // Four letters and half of the first pair would make 5, so the cut moves back to 4.
        QTest::newRow("a surrogate pair is never cut in two")
            << (QStringLiteral("abcd") + QStringLiteral("\U0001F600\U0001F600")) << 5
            << QStringLiteral("abcd…");
    }
    void spokenText()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, said);
        // The slot has the function's name and hides it inside the class, hence the qualified
        // call.
        QCOMPARE(wm::spokenText(text, limit), said);
    }
};

QTEST_APPLESS_MAIN(TestSpokenText)
#include "tst_spokentext.moc"
