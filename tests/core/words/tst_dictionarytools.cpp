// The rules of the dictionary tools: what a typed word is trimmed to, a
// translation already there, and the translator's look-up.

#include "support/wordlists.h"
#include "words/dictionarytools.h"

#include <QTest>

using namespace wm;
using namespace wm::test;

namespace {

// Checks trimmedInput, hasTranslation and lookUp on strings and word lists held in memory, with no
// file involved. An entry is a Russian side, a bar and an English side. The two searches compare
// differently: hasTranslation ignores case and wants the whole English side, while lookUp minds
// case and is content with the beginning of a side. These four entries serve several rows of the
// look-up, so a change here shifts what those rows expect.
const QStringList Cats{QStringLiteral("кот|cat"), QStringLiteral("каталог|catalog"),
                       QStringLiteral("2 кота|two cats"), QStringLiteral("пёс|dog")};

} // namespace

// Each test makes one call per row of its _data slot, so a further case needs just a further row.
class TestDictionaryTools : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Blanks, tabs, line breaks and control characters such as U+0001 and U+001F go from both
    // ends; what stands between other characters is kept.
    void trimming_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("blanks around") << QStringLiteral("  кот  ") << QStringLiteral("кот");
        QTest::newRow("tabs and line breaks")
            << QStringLiteral("\t\r\ncat\r\n") << QStringLiteral("cat");
        // The literal is in two pieces because a hex escape takes in all hex digits that follow:
        // "\x01cat" would be read as the character \x01ca and a t.
        QTest::newRow("other control characters") << QStringLiteral("\x01"
                                                                    "cat\x1f")
                                                  << QStringLiteral("cat");
        QTest::newRow("inner blanks stay") << QStringLiteral(" a  b ") << QStringLiteral("a  b");
        QTest::newRow("blanks only") << QStringLiteral(" \t ") << QString();
        // QString::trimmed would remove U+00A0 as white space, so it cannot replace trimmedInput.
        QTest::newRow("a no-break space is no blank")
            << QStringLiteral("\u00a0cat") << QStringLiteral("\u00a0cat");
    }
    void trimming()
    {
        QFETCH(QString, typed);
        QFETCH(QString, trimmed);
        QCOMPARE(trimmedInput(typed), trimmed);
    }

    void duplicateTranslations_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<bool>("present");
        QTest::newRow("Cat beside cat") << QStringLiteral("Cat") << true;
        QTest::newRow("dog beside Dog") << QStringLiteral("dog") << true;
        QTest::newRow("Cyrillic capitals, Ё too") << QStringLiteral("ЁЛКА") << true;
        QTest::newRow("ca beside cat") << QStringLiteral("ca") << false;
        QTest::newRow("cats beside cat") << QStringLiteral("cats") << false;
        QTest::newRow("a Russian side is no translation") << QStringLiteral("кот") << false;
        // Ω has no place in Windows-1251. If it were turned into a question mark before comparing,
        // whatΩ would match the entry's what? by mistake.
        QTest::newRow("outside Windows-1251 beside what?") << QStringLiteral("whatΩ") << false;
    }
    void duplicateTranslations()
    {
        QFETCH(QString, translation);
        QFETCH(bool, present);
        // Dog has its capital in the list, while Cat and ЁЛКА have theirs in the word asked, so
        // folding the case of one side alone would fail a row.
        const WordList words =
            wordList({QStringLiteral("кот|cat"), QStringLiteral("собака|Dog"),
                      QStringLiteral("хвоя|ёлка"), QStringLiteral("вопрос|what?")});
        QCOMPARE(hasTranslation(words, translation), present);
    }

    // The first character picks the side searched: a Latin letter the English one; a Cyrillic
    // letter, digit or punctuation mark the Russian one. A hit is shown with the searched side
    // first, then two blanks, a dash, two blanks and the other side.
    void lookUps_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("lines");
        // A search without a hit answers with this one line, not with an empty list.
        const QStringList notFound{QStringLiteral("Перевод слова не найден")};
        QStringList dozen;
        QStringList firstTen;
        for (int i = 1; i <= 12; ++i) {
            // Padded to two digits, so i = 3 gives the entry кот03|cat03.
            const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            // arg fills both places marked %1 in one call, so the two sides get the same number.
            dozen << QStringLiteral("кот%1|cat%1").arg(number);
            if (i <= 10)
                firstTen << QStringLiteral("cat%1  -  кот%1").arg(number);
        }
        // "two cats" holds the word too, but not at its beginning, so two of the four entries are
        // given, in the order of the list.
        QTest::newRow("cat gives cat and catalog")
            << Cats << QStringLiteral("cat")
            << QStringList{QStringLiteral("cat  -  кот"), QStringLiteral("catalog  -  каталог")};
        // The first entry has no line end in front of it, so a search for CR LF and the word would
        // miss it.
        QTest::newRow("кот as the first entry")
            << QStringList{QStringLiteral("кот|cat"), QStringLiteral("пёс|dog")}
            << QStringLiteral("кот") << QStringList{QStringLiteral("кот  -  cat")};
        QTest::newRow("Russian beginnings, whole sides shown")
            << Cats << QStringLiteral("ка") << QStringList{QStringLiteral("каталог  -  catalog")};
        QTest::newRow("Cat beside cat is not found") << Cats << QStringLiteral("Cat") << notFound;
        QTest::newRow("English inside a word is not found")
            << Cats << QStringLiteral("at") << notFound;
        QTest::newRow("Russian inside a word is not found")
            << Cats << QStringLiteral("от") << notFound;
        QTest::newRow("a digit first looks among Russian words")
            << QStringList{QStringLiteral("кот|2cats"), QStringLiteral("2 кота|two cats")}
            << QStringLiteral("2") << QStringList{QStringLiteral("2 кота  -  two cats")};
        QTest::newRow("punctuation first looks among Russian words")
            << QStringList{QStringLiteral("к|-ing"), QStringLiteral("-ость|-ness")}
            << QStringLiteral("-") << QStringList{QStringLiteral("-ость  -  -ness")};
        QTest::newRow("a dozen gives the first ten") << dozen << QStringLiteral("cat") << firstTen;
        // The word follows both bars, so a search for a bar and the word hits this entry twice; it
        // must still give one line.
        QTest::newRow("one line per entry")
            << QStringList{QStringLiteral("кот|cat|cat"), QStringLiteral("кит|whale")}
            << QStringLiteral("cat") << QStringList{QStringLiteral("cat|cat  -  кот")};
        QTest::newRow("only the first bar becomes the separator")
            << QStringList{QStringLiteral("а|б|в")} << QStringLiteral("а")
            << QStringList{QStringLiteral("а  -  б|в")};
        QTest::newRow("outside Windows-1251 beside cat?")
            << QStringList{QStringLiteral("кот|cat?")} << QStringLiteral("catΩ") << notFound;
        // In the list's joined text the first entry's end and the second's beginning read exactly
        // like the word asked, so a plain search of that text would find it.
        QTest::newRow("a line break never joins two entries")
            << QStringList{QStringLiteral("кот|cat"), QStringLiteral("кит|whale")}
            << QStringLiteral("cat\r\nкит") << notFound;
        QTest::newRow("an empty list") << QStringList{} << QStringLiteral("cat") << notFound;
    }
    void lookUps()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, word);
        QFETCH(QStringList, lines);
        QCOMPARE(lookUp(wordList(entries), word), lines);
    }
};

QTEST_GUILESS_MAIN(TestDictionaryTools)
#include "tst_dictionarytools.moc"
