// Judging a typed answer: what counts as right, as a forgiven typo and as
// wrong, and the letters marked for the feedback.

#include "typedanswer.h"

#include <QTest>

using namespace wm::typed;

namespace {

// The marked letters in one line: changed letters in {}, missing in [],
// extra in ().
QString notation(const QList<MarkedLetters>& letters)
{
    // The parts are joined in order, so the line reads like the answer with the marks set in. A
    // changed part carries the answer's letters, not the typed ones: "кашка" against "кошка" gives
    // к{о}шка.
    QString line;
    for (const MarkedLetters& part : letters) {
        switch (part.mark) {
        case LetterMark::Same:
            line += part.text;
            break;
        case LetterMark::Changed:
            line += u'{' + part.text + u'}';
            break;
        case LetterMark::Missing:
            line += u'[' + part.text + u']';
            break;
        case LetterMark::Extra:
            line += u'(' + part.text + u')';
            break;
        }
    }
    return line;
}

} // namespace

// Lets a Verdict be stored in a test data column and fetched again with QFETCH.
Q_DECLARE_METATYPE(Verdict)

class TestTypedAnswer : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void verdicts_data()
    {
        // rightSpelling is the spelling the typed text was judged against, and it is expected for
        // wrong answers too. The test table turns the plain literals into QString, reading them as
        // UTF-8.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("rightSpelling");

        const Verdict right = Verdict::Right;
        const Verdict typo = Verdict::Typo;
        const Verdict wrong = Verdict::Wrong;
        QTest::newRow("exact") << "кошка"
                               << "кошка" << right << "кошка";
        QTest::newRow("case") << "КоШКа"
                              << "кошка" << right << "кошка";
        // The spelling returned is the dictionary's, not the typed one.
        QTest::newRow("case of the dictionary kept") << "london"
                                                     << "London" << right << "London";
        QTest::newRow("blanks around") << "  \tкошка "
                                       << "кошка" << right << "кошка";
        QTest::newRow("blanks inside made single") << "всё   ещё"
                                                   << "всё ещё" << right << "всё ещё";
        QTest::newRow("final dot") << "кошка."
                                   << "кошка" << right << "кошка";
        QTest::newRow("е for ё") << "еж"
                                 << "ёж" << right << "ёж";
        // With е and ё treated alike both translations match, and the first in the list is
        // returned although the second is the exact one.
        QTest::newRow("ё for е") << "всё"
                                 << "все, всё" << right << "все";
        QTest::newRow("first of several") << "кот"
                                          << "кот, кошка" << right << "кот";
        QTest::newRow("second of several") << "кошка"
                                           << "кот, кошка" << right << "кошка";
        QTest::newRow("several separated by ;") << "кошка"
                                                << "кот; кошка" << right << "кошка";
        // The right spelling follows the typed order, not the dictionary's.
        QTest::newRow("all of several, other order") << "кошка, кот"
                                                     << "кот, кошка" << right << "кошка, кот";
        QTest::newRow("one of several typed with a typo") << "кот, кашка"
                                                          << "кот, кошка" << typo << "кот, кошка";
        // The list takes the verdict of its worst part: кот is right, but собака makes the whole
        // answer wrong.
        QTest::newRow("one of several typed wrong") << "кот, собака"
                                                    << "кот, кошка" << wrong << "кот, кошка";
        QTest::newRow("one letter changed") << "кашка"
                                            << "кошка" << typo << "кошка";
        QTest::newRow("one letter missing") << "кшка"
                                            << "кошка" << typo << "кошка";
        QTest::newRow("one letter extra") << "кошкка"
                                          << "кошка" << typo << "кошка";
        // A swap of neighbours has to count as one edit. Counted as two changes it would exceed
        // the single edit allowed even in eight letters.
        QTest::newRow("neighbours swapped") << "кшока"
                                            << "кошка" << typo << "кошка";
        // кошко is one edit from кошка but three from кот, so the nearer translation is returned,
        // not the first.
        QTest::newRow("typo nearest of several") << "кошко"
                                                 << "кот, кошка" << typo << "кошка";
        // The allowance grows with the length of the answer. The rows from here on fix its edges:
        // none for two letters, one for three and for eight, two for nine.
        QTest::newRow("two edits in eight letters") << "кортошко"
                                                    << "картошка" << wrong << "картошка";
        QTest::newRow("one edit in eight letters") << "картошко"
                                                   << "картошка" << typo << "картошка";
        // The missing a and e make two edits; the next row also lacks the final t, which makes
        // three.
        QTest::newRow("two edits in nine letters") << "aprtmnt"
                                                   << "apartment" << typo << "apartment";
        QTest::newRow("three edits in nine letters") << "aprtmn"
                                                     << "apartment" << wrong << "apartment";
        QTest::newRow("three letters, one edit") << "кит"
                                                 << "кот" << typo << "кот";
        QTest::newRow("two letters, one edit") << "вы"
                                               << "ты" << wrong << "ты";
        QTest::newRow("one letter, one edit") << "и"
                                              << "я" << wrong << "я";
        QTest::newRow("another word") << "собака"
                                      << "кошка" << wrong << "кошка";
        // The same keys on the Russian layout: r, j, n are к, о, т. Typing on the wrong layout
        // costs nothing, so the verdict stays Right.
        QTest::newRow("English keys for Russian") << "rjn"
                                                  << "кот" << right << "кот";
        QTest::newRow("English keys, upper case") << "RJIRF"
                                                  << "кот, кошка" << right << "кошка";
        // The semicolon and the comma are separators but also the keys of ж and б. Splitting first
        // would lose both letters, so the text has to be read on the other layout while it is
        // still whole.
        QTest::newRow("English keys for ж and б") << ";f,f"
                                                  << "жаба" << right << "жаба";
        // Both allowances combine: rfirf reads as кашка, which is one edit from кошка.
        QTest::newRow("English keys with a typo") << "rfirf"
                                                  << "кошка" << typo << "кошка";
        QTest::newRow("Russian keys for English") << "сфе"
                                                  << "cat" << right << "cat";
        QTest::newRow("Russian keys for an apostrophe") << "вщтэе"
                                                        << "don't" << right << "don't";
        QTest::newRow("empty") << ""
                               << "кошка" << wrong << "кошка";
        // With nothing to compare, the first translation is returned as the right spelling.
        QTest::newRow("blanks only") << "   "
                                     << "кот, кошка" << wrong << "кот";
        QTest::newRow("a dot only") << "."
                                    << "кошка" << wrong << "кошка";
        QTest::newRow("separators only") << ", ;"
                                         << "кошка" << wrong << "кошка";
        QTest::newRow("too long") << QString(MaxTypedLength + 1, u'а') << "а" << wrong << "а";
        // The limit is inclusive: a text of exactly MaxTypedLength is still judged.
        QTest::newRow("longest judged")
            << QString(MaxTypedLength, u'а') << QString(MaxTypedLength, u'а') << right
            << QString(MaxTypedLength, u'а');
        // One extra letter in кошка would be a typo. The verdict is Wrong because Windows-1251 has
        // no such character.
        QTest::newRow("not Windows-1251") << "кошка日"
                                          << "кошка" << wrong << "кошка";
    }
    void verdicts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(Verdict, verdict);
        QFETCH(QString, rightSpelling);
        const Judgement judged = judgeTypedAnswer(typed, answer);
        QCOMPARE(judged.verdict, verdict);
        QCOMPARE(judged.rightSpelling, rightSpelling);
        // A typo is accepted like a right answer; Wrong is the one verdict that is not.
        QCOMPARE(judged.accepted(), verdict != Verdict::Wrong);
    }

    void textWindows1251CannotHoldIsNotKept()
    {
        QVERIFY(!judgeTypedAnswer(u"кот😀", u"кот").storable);
        // storable depends on the characters, not on the verdict: a typo and an empty text can
        // both be kept.
        QVERIFY(judgeTypedAnswer(u"кит", u"кот").storable);
        QVERIFY(judgeTypedAnswer(u"", u"кот").storable);
    }

    void marks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        // readAs is the typed text as the judgement understood it: without the final dot and,
        // where needed, on the other layout. Its case stays as typed.
        QTest::addColumn<QString>("readAs");
        QTest::addColumn<QString>("marked");

        QTest::newRow("right") << "Кошка."
                               << "кошка"
                               << "Кошка"
                               << "кошка";
        QTest::newRow("the dictionary's letters") << "ЕЖ"
                                                  << "ёж"
                                                  << "ЕЖ"
                                                  << "ёж";
        QTest::newRow("changed") << "кашка"
                                 << "кошка"
                                 << "кашка"
                                 << "к{о}шка";
        QTest::newRow("missing") << "кшка"
                                 << "кошка"
                                 << "кшка"
                                 << "к[о]шка";
        // Neighbouring letters with the same mark form one part, so the three missing letters
        // share one pair of brackets. Marks are worked out even where the text is too far off to
        // pass as a typo.
        QTest::newRow("missing at the end") << "коше"
                                            << "кошелёк"
                                            << "коше"
                                            << "коше[лёк]";
        QTest::newRow("extra") << "кошька"
                               << "кошка"
                               << "кошька"
                               << "кош(ь)ка";
        QTest::newRow("extra at the start") << "скошка"
                                            << "кошка"
                                            << "скошка"
                                            << "(с)кошка";
        // A swap becomes one changed part that holds both letters in the answer's order, not a
        // missing and an extra one.
        QTest::newRow("swapped") << "кшока"
                                 << "кошка"
                                 << "кшока"
                                 << "к{ош}ка";
        QTest::newRow("several kinds") << "aprtmant"
                                       << "apartment"
                                       << "aprtmant"
                                       << "ap[a]rtm{e}nt";
        // The separator is part of the marked text as Same, so the line shows the full answer.
        QTest::newRow("each typed translation") << "кот, кашка"
                                                << "кот, кошка"
                                                << "кот, кашка"
                                                << "кот, к{о}шка";
        QTest::newRow("read on the other layout") << "rfirf"
                                                  << "кошка"
                                                  << "кашка"
                                                  << "к{о}шка";
        QTest::newRow("wrong word") << "дом"
                                    << "кот"
                                    << "дом"
                                    << "{к}о{т}";
        QTest::newRow("nothing typed") << ""
                                       << "кот, кошка"
                                       << ""
                                       << "[кот]";
        // A text that cannot be stored is treated as if nothing was typed: readAs is empty and
        // even the matching letters count as missing.
        QTest::newRow("cannot be held") << "кот😀"
                                        << "кот"
                                        << ""
                                        << "[кот]";
    }
    void marks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(QString, readAs);
        QFETCH(QString, marked);
        const Judgement judged = judgeTypedAnswer(typed, answer);
        QCOMPARE(judged.readAs, readAs);
        QCOMPARE(notation(judged.letters), marked);
    }

    // The marks always spell the right answer once the extra letters are
    // taken out, whatever was typed.
    void marksSpellTheRightAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::newRow("unrelated") << "xyzzy"
                                   << "водопровод";
        QTest::newRow("longer than the answer") << "водопроводчица"
                                                << "вода";
        // Three of the five letters are extra. As the letters are alike, it does not matter here
        // which of them carry the mark.
        QTest::newRow("repeated letters") << "ааааа"
                                          << "аа";
        QTest::newRow("swaps and drops") << "вдоопрвод"
                                         << "водопровод";
    }
    void marksSpellTheRightAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QString spelt;
        // letters is a data member of the temporary Judgement, and binding the loop to it keeps
        // the whole object alive until the loop ends. Before C++23, an accessor returning a
        // reference would not do that.
        for (const MarkedLetters& part : judgeTypedAnswer(typed, answer).letters) {
            // Same, Changed and Missing parts carry letters of the answer; Extra parts carry typed
            // letters that have no place in it.
            if (part.mark != LetterMark::Extra)
                spelt += part.text;
        }
        QCOMPARE(spelt, answer);
    }

    void layouts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("swapped");
        QTest::newRow("English to Russian") << "ghbdtn"
                                            << "привет";
        // The direction follows from the letters themselves, so the same call without a layout
        // argument works both ways.
        QTest::newRow("Russian to English") << "руддщ"
                                            << "hello";
        // With Shift held, { and ~ are the keys of Х and Ё, so punctuation has to turn into
        // upper-case letters.
        QTest::newRow("upper case and punctuation") << "{JKJL~"
                                                    << "ХОЛОДЁ";
        QTest::newRow("digits and blanks stay") << "1 2"
                                                << "1 2";
    }
    void layouts()
    {
        QFETCH(QString, text);
        QFETCH(QString, swapped);
        QCOMPARE(onOtherLayout(text), swapped);
    }
};

// The tests open no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestTypedAnswer)
#include "tst_typedanswer.moc"
