// Judging a typed answer: what counts as right, as a forgiven typo and as
// wrong, and the letters marked for the feedback.

#include "game/typedanswer.h"

#include <QTest>

using namespace wm::typed;

namespace {

// The marked letters in one line: changed letters in {}, missing in [],
// extra in ().
QString notation(const QList<MarkedLetters>& letters)
{
    // Unchanged letters go in bare, so a fully right answer prints as itself, while кашка typed
    // for кошка gives к{о}шка. The brackets hold the part's own text, which for a changed letter
    // is the dictionary's letter and not the typed one.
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

// Fills rows of two QString columns. The calling data function must have added both columns first,
// in the same order.
void pairRow(const char* name, const QString& first, const QString& second)
{
    QTest::newRow(name) << first << second;
}

} // namespace

Q_DECLARE_METATYPE(Verdict)

class TestTypedAnswer : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void verdicts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("rightSpelling");
        // Streams the values in the order of the columns above; QTest checks their types against
        // that order, so the two have to change together.
        auto row = [](const char* name, const QString& typed, const QString& answer,
                      Verdict verdict, const QString& rightSpelling) {
            QTest::newRow(name) << typed << answer << verdict << rightSpelling;
        };
        const Verdict right = Verdict::Right;
        const Verdict typo = Verdict::Typo;
        const Verdict wrong = Verdict::Wrong;
        row("exact", "кошка", "кошка", right, "кошка");
        row("case", "КоШКа", "кошка", right, "кошка");
        row("case of the dictionary kept", "london", "London", right, "London");
        row("blanks around", "  \tкошка ", "кошка", right, "кошка");
        row("blanks inside made single", "всё   ещё", "всё ещё", right, "всё ещё");
        row("final dot", "кошка.", "кошка", right, "кошка");
        row("е for ё", "еж", "ёж", right, "ёж");
        // Since е and ё count as equal, всё already matches the first translation, and the right
        // spelling is все rather than the exact match further on.
        row("ё for е", "всё", "все, всё", right, "все");
        row("first of several", "кот", "кот, кошка", right, "кот");
        row("second of several", "кошка", "кот, кошка", right, "кошка");
        row("several separated by ;", "кошка", "кот; кошка", right, "кошка");
        // The right spelling follows the order typed, not the order in the dictionary.
        row("all of several, other order", "кошка, кот", "кот, кошка", right, "кошка, кот");
        // The weakest part decides: кот is right and кашка is a typo, so the whole is a typo. In
        // the next row one wrong part makes the whole wrong.
        row("one of several typed with a typo", "кот, кашка", "кот, кошка", typo, "кот, кошка");
        row("one of several typed wrong", "кот, собака", "кот, кошка", wrong, "кот, кошка");
        row("one letter changed", "кашка", "кошка", typo, "кошка");
        row("one letter missing", "кшка", "кошка", typo, "кошка");
        row("one letter extra", "кошкка", "кошка", typo, "кошка");
        // Two neighbours in each other's place count as one edit. Counted as two changed letters,
        // they would be too many for a word this short.
        row("neighbours swapped", "кшока", "кошка", typo, "кошка");
        // кошко is one edit from кошка and further from кот, so the nearer translation is the one
        // judged and shown.
        row("typo nearest of several", "кошко", "кот, кошка", typo, "кошка");
        // The number of forgiven edits grows with the length: this row and the next three show one
        // at eight letters and two at nine. For example, aprtmnt lacks a and e and passes, while
        // aprtmn lacks the final t as well and fails.
        row("two edits in eight letters", "кортошко", "картошка", wrong, "картошка");
        row("one edit in eight letters", "картошко", "картошка", typo, "картошка");
        row("two edits in nine letters", "aprtmnt", "apartment", typo, "apartment");
        row("three edits in nine letters", "aprtmn", "apartment", wrong, "apartment");
        // Three letters is the shortest length shown here to be forgiven an edit; with two, вы and
        // ты are different words.
        row("three letters, one edit", "кит", "кот", typo, "кот");
        row("two letters, one edit", "вы", "ты", wrong, "ты");
        row("one letter, one edit", "и", "я", wrong, "я");
        row("another word", "собака", "кошка", wrong, "кошка");
        row("English keys for Russian", "rjn", "кот", right, "кот");
        row("English keys, upper case", "RJIRF", "кот, кошка", right, "кошка");
        // On these keys ; is ж and the comma is б, but both also separate translations. Splitting
        // the text before trying the other layout would tear the word apart.
        row("English keys for ж and б", ";f,f", "жаба", right, "жаба");
        // Both allowances combine: the keys give кашка, which is then one edit from кошка.
        row("English keys with a typo", "rfirf", "кошка", typo, "кошка");
        row("Russian keys for English", "сфе", "cat", right, "cat");
        row("Russian keys for an apostrophe", "вщтэе", "don't", right, "don't");
        row("empty", "", "кошка", wrong, "кошка");
        // With nothing to compare, the right spelling is the first translation alone, not the
        // whole list.
        row("blanks only", "   ", "кот, кошка", wrong, "кот");
        row("a dot only", ".", "кошка", wrong, "кошка");
        row("separators only", ", ;", "кошка", wrong, "кошка");
        // The limit is inclusive: a text of exactly MaxTypedLength letters is judged, and one
        // letter more is wrong whatever the answer is.
        const QString longest(MaxTypedLength, u'а');
        row("too long", longest + u'а', "а", wrong, "а");
        row("longest judged", longest, longest, right, longest);
        row("not Windows-1251", "кошка日", "кошка", wrong, "кошка");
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
        // A typo is accepted as well as an exact answer.
        QCOMPARE(judged.accepted(), verdict != Verdict::Wrong);
    }

    void textWindows1251CannotHoldIsNotKept()
    {
        // Whether the text can be stored is separate from the verdict: an empty answer is wrong
        // but storable, while the emoji has no place in Windows-1251.
        QVERIFY(!judgeTypedAnswer(u"кот😀", u"кот").storable);
        QVERIFY(judgeTypedAnswer(u"кит", u"кот").storable);
        QVERIFY(judgeTypedAnswer(u"", u"кот").storable);
    }

    void marks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("readAs");
        QTest::addColumn<QString>("marked");
        auto row = [](const char* name, const QString& typed, const QString& answer,
                      const QString& readAs, const QString& marked) {
            QTest::newRow(name) << typed << answer << readAs << marked;
        };
        // The typed text keeps its capital and loses the dot, whereas the marks show the letters
        // of the dictionary.
        row("right", "Кошка.", "кошка", "Кошка", "кошка");
        row("the dictionary's letters", "ЕЖ", "ёж", "ЕЖ", "ёж");
        row("changed", "кашка", "кошка", "кашка", "к{о}шка");
        row("missing", "кшка", "кошка", "кшка", "к[о]шка");
        // Neighbouring letters with the same mark form one part, so the three missing letters
        // share a single pair of brackets.
        row("missing at the end", "коше", "кошелёк", "коше", "коше[лёк]");
        row("extra", "кошька", "кошка", "кошька", "кош(ь)ка");
        row("extra at the start", "скошка", "кошка", "скошка", "(с)кошка");
        // A swapped pair is marked as changed and shown in the dictionary's order, ош for the
        // typed шо.
        row("swapped", "кшока", "кошка", "кшока", "к{ош}ка");
        row("several kinds", "aprtmant", "apartment", "aprtmant", "ap[a]rtm{e}nt");
        row("each typed translation", "кот, кашка", "кот, кошка", "кот, кашка", "кот, к{о}шка");
        row("read on the other layout", "rfirf", "кошка", "кашка", "к{о}шка");
        // Even a wrong word is aligned letter by letter: the о in the middle is common to both,
        // and the letters around it are changed.
        row("wrong word", "дом", "кот", "дом", "{к}о{т}");
        row("nothing typed", "", "кот, кошка", "", "[кот]");
        // Text that cannot be held is not read at all, so readAs is empty and the whole answer is
        // marked missing, as if nothing had been typed.
        row("cannot be held", "кот😀", "кот", "", "[кот]");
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
        pairRow("unrelated", "xyzzy", "водопровод");
        pairRow("longer than the answer", "водопроводчица", "вода");
        pairRow("repeated letters", "ааааа", "аа");
        pairRow("swaps and drops", "вдоопрвод", "водопровод");
    }
    void marksSpellTheRightAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QString spelt;
        for (const MarkedLetters& part : judgeTypedAnswer(typed, answer).letters) {
            // Same, changed and missing parts carry letters of the answer. Extra parts carry typed
            // letters that the answer lacks, so they are skipped.
            if (part.mark != LetterMark::Extra)
                spelt += part.text;
        }
        QCOMPARE(spelt, answer);
    }

    void layouts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("swapped");
        pairRow("English to Russian", "ghbdtn", "привет");
        pairRow("Russian to English", "руддщ", "hello");
        // Shifted punctuation keys are letters on the Russian layout: { gives Х and ~ gives Ё.
        pairRow("upper case and punctuation", "{JKJL~", "ХОЛОДЁ");
        pairRow("digits and blanks stay", "1 2", "1 2");
    }
    void layouts()
    {
        QFETCH(QString, text);
        QFETCH(QString, swapped);
        QCOMPARE(onOtherLayout(text), swapped);
    }
};

QTEST_GUILESS_MAIN(TestTypedAnswer)
#include "tst_typedanswer.moc"
