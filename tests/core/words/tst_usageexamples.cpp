// Example sentences: the word asked found in them, whatever its ending, and
// the sentence shown with it marked.

#include "words/usageexamples.h"

#include <QTest>

using namespace wm;

class TestUsageExamples : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void markWord_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("marked"); // the word found in [ ], empty for none
        auto row = [](const char* name, const char* sentence, const char* word,
                      const char* marked) {
            QTest::newRow(name) << QString::fromUtf8(sentence) << QString::fromUtf8(word)
                                << QString::fromUtf8(marked);
        };
        row("as it is", "the cat sat", "cat", "the [cat] sat");
        row("plural", "two cats sat", "cat", "two [cats] sat");
        row("capital letter", "Use it well", "use", "[Use] it well");
        row("e dropped", "he was using it", "use", "he was [using] it");
        row("letter doubled", "they were running", "run", "they were [running]");
        row("y to i", "she is happier now", "happy", "she is [happier] now");
        row("whole words only", "a catalogue of scattered cats", "cat",
            "a catalogue of scattered [cats]");
        row("not in it", "the dog ran", "cat", "");
        row("irregular form", "he ran home", "run", "");
        // "is" is not a form of "I", nor "as" of "a": a letter alone takes no ending.
        row("one letter", "`ane' is Scottish", "i", "");
        row("one letter itself", "so I said", "i", "so [I] said");
    }
    void markWord()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, word);
        QFETCH(QString, marked);
        const auto found = wm::markWord(sentence, word);
        QCOMPARE(found ? found->before + u'[' + found->word + u']' + found->after : QString(),
                 marked);
    }

    void markedSentenceIsEscaped()
    {
        QCOMPARE(markedSentenceHtml(QStringLiteral("a <cat> & a cat"), QStringLiteral("cat")),
                 QStringLiteral("a &lt;<b>cat</b>&gt; &amp; a cat"));
        QCOMPARE(markedSentenceHtml(QStringLiteral("<dog>"), QStringLiteral("cat")),
                 QStringLiteral("&lt;dog&gt;"));
    }
};

QTEST_GUILESS_MAIN(TestUsageExamples)
#include "tst_usageexamples.moc"
