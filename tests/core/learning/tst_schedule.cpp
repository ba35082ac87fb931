// The learning game's core: the schedule over simulated days, plausible
// wrong choices, the placement round and the progress figures.

#include "support/scriptedrandom.h"

#include "game/choices.h"
#include "text/cp1251.h"
#include "learning/learningsource.h"
#include "learning/placement.h"
#include "learning/progress.h"
#include "learning/schedule.h"
#include "text/textfile.h"

#include <QFile>
#include <QTest>

using namespace wm;
using fsrs::Grade;

namespace {

const QString Anna = QStringLiteral("Анна");
const QString EnRu = QStringLiteral("EN\\RU");
const QDateTime Start(QDate(2026, 3, 2), QTime(18, 0));

QList<EntrySides> numbered(const QString& russian, const QString& english, int count)
{
    QList<EntrySides> words;
    for (int k = 1; k <= count; ++k)
        words.append({russian + QString::number(k), english + QString::number(k)});
    return words;
}

// A player's days of learning games. Each day's answers are a string: "+"
// right, "-" wrong, one per question; what was asked comes back as words,
// "+о1" new, "*с1" due, "~о2" weakest, "none" when nothing was left to ask.
class Learner {
  public:
    Learner(QList<EntrySides> own, QList<EntrySides> starter, int newWordsPerDay)
        : m_own(std::move(own)), m_starter(std::move(starter)), m_newWordsPerDay(newWordsPerDay)
    {
    }

    QString playDay(int day, const QString& answers)
    {
        QStringList picks;
        QList<AskedEntry> asked;
        LearningSchedule schedule(inputOn(day));
        for (qsizetype k = 0; k < answers.size(); ++k) {
            const QDateTime now = momentOf(day, k);
            const auto next = schedule.next(now, asked);
            if (!next) {
                picks << QStringLiteral("none");
                break;
            }
            const QChar mark = next->pick == Pick::New   ? u'+'
                               : next->pick == Pick::Due ? u'*'
                                                         : u'~';
            picks << mark + next->asked.question;
            asked << next->asked;
            memory.apply(
                {now, Anna, next->asked, QString(), gradeOfChoice(answers[k] == u'+'), 1000});
        }
        return picks.join(u' ');
    }

    ScheduleInput inputOn(int day) const
    {
        return {memory, Anna, momentOf(day, 0), EnRu, m_own, m_starter, m_newWordsPerDay};
    }
    static QDateTime momentOf(int day, qsizetype question)
    {
        return Start.addDays(day - 1).addSecs(10 * question);
    }

    WordMemory memory;

  private:
    QList<EntrySides> m_own;
    QList<EntrySides> m_starter;
    int m_newWordsPerDay;
};

QList<EntrySides> starterDictionary()
{
    QFile file(QStringLiteral(WORDMILL_ASSETS_DIR "/starter-dictionary.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<EntrySides> words;
    const QString text = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts))
        words.append(splitEntry(line.trimmed()));
    return words;
}

WordList wordListOf(const QStringList& entries)
{
    WordList words;
    for (const QString& entry : entries)
        words.append(entry);
    return words;
}

} // namespace

Q_DECLARE_METATYPE(wm::AskedEntry)
Q_DECLARE_METATYPE(wm::WordKind)

class TestLearning : public QObject {
    Q_OBJECT
  private slots:
    void scheduleOverDays_data();
    void scheduleOverDays();
    void reviewsDoneOnceTheDueAreAnswered();
    void entryGoneFromTheDictionariesKeepsItsMemoryButIsNotAsked();
    void theDayOfTheScheduleAndFiguresTurnsAtFour_data();
    void theDayOfTheScheduleAndFiguresTurnsAtFour();
    void kindOfRussian_data();
    void kindOfRussian();
    void shareAWord_data();
    void shareAWord();
    void wrongChoicesAreOfTheKindNearAndNoSecondRightAnswer_data();
    void wrongChoicesAreOfTheKindNearAndNoSecondRightAnswer();
    void wrongChoicesFallBackOnSmallLists();
    void placementFindsWhereKnowledgeThinsOut_data();
    void placementFindsWhereKnowledgeThinsOut();
    void estimateReachesOnlyAsFarAsTheAnswers_data();
    void estimateReachesOnlyAsFarAsTheAnswers();
    void progressFiguresOfAScriptedHistory();
};

void TestLearning::scheduleOverDays_data()
{
    QTest::addColumn<int>("ownWords");
    QTest::addColumn<int>("newWordsPerDay");
    QTest::addColumn<QStringList>("answers"); // a day each
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("own and starter words in turn, then the weakest")
        << 3 << 4 << QStringList{"++++++", "+++++"}
        << QStringList{"+о1 +с1 +о2 +с2 ~о1 ~с1", "+о3 +с3 +с4 +с5 ~о2"};
    QTest::newRow("a missed word first the next day")
        << 2 << 3 << QStringList{"+-+", "++"} << QStringList{"+о1 +с1 +о2", "*с1 +с2"};
    QTest::newRow("due words, least likely recalled first")
        << 1 << 2 << QStringList{"++", "", "+++"} << QStringList{"+о1 +с1", "", "*о1 *с1 +с2"};
    QTest::newRow("no own words") << 0 << 2 << QStringList{"+++"} << QStringList{"+с1 +с2 ~с1"};
    QTest::newRow("reviews only") << 2 << 0 << QStringList{"+"} << QStringList{"none"};
    QTest::newRow("never the same word twice running")
        << 1 << 1 << QStringList{"-+"} << QStringList{"+о1 none"};
}

void TestLearning::scheduleOverDays()
{
    QFETCH(int, ownWords);
    QFETCH(int, newWordsPerDay);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, expected);
    Learner learner(numbered(QStringLiteral("о"), QStringLiteral("own"), ownWords),
                    numbered(QStringLiteral("с"), QStringLiteral("st"), 8), newWordsPerDay);
    for (qsizetype day = 0; day < answers.size(); ++day)
        QCOMPARE(learner.playDay(int(day + 1), answers[day]), expected[day]);
}

void TestLearning::reviewsDoneOnceTheDueAreAnswered()
{
    Learner learner(numbered(QStringLiteral("о"), QStringLiteral("own"), 2),
                    numbered(QStringLiteral("с"), QStringLiteral("st"), 4), 4);
    learner.playDay(1, QStringLiteral("--++"));
    QCOMPARE(newWordsIntroducedOn(learner.memory, Anna, Start.date()), 4);
    QVERIFY(!reviewsDoneToday(learner.inputOn(2)));
    QCOMPARE(learner.playDay(2, QStringLiteral("++")), QStringLiteral("*о1 *с1"));
    QVERIFY(reviewsDoneToday(learner.inputOn(2)));
    QCOMPARE(newWordsIntroducedOn(learner.memory, Anna, Start.date().addDays(1)), 0);
}

void TestLearning::entryGoneFromTheDictionariesKeepsItsMemoryButIsNotAsked()
{
    Learner learner({}, numbered(QStringLiteral("с"), QStringLiteral("st"), 2), 2);
    const AskedEntry gone{EnRu, QStringLiteral("старое"), QStringLiteral("old")};
    learner.memory.apply({Start.addDays(-30), Anna, gone, QString(), Grade::Again, 1000});
    QCOMPARE(learner.playDay(1, QStringLiteral("+++")), QStringLiteral("+с1 +с2 ~с1"));
    QVERIFY(learner.memory.find(Anna, gone));
}

// A late session: at 23:50 two new words, the day's limit, both missed.
// Until 4:00 it is still that day: its new words are used and the missed
// ones are due the next day; from 4:00 they are due and new words come again.
void TestLearning::theDayOfTheScheduleAndFiguresTurnsAtFour_data()
{
    QTest::addColumn<QTime>("time"); // on the day after the session
    QTest::addColumn<QString>("asked");
    QTest::addColumn<int>("dueToday");
    QTest::addColumn<int>("newWordsToday");
    QTest::addColumn<QString>("nextReviews");
    const QString tomorrow = QStringLiteral("Следующие повторения: завтра, слов: 2");
    const QString today = QStringLiteral("Сегодня ещё ждут повторения слов: 2");
    QTest::newRow("0:10, past midnight") << QTime(0, 10) << "~с1" << 0 << 2 << tomorrow;
    QTest::newRow("3:59") << QTime(3, 59) << "~с1" << 0 << 2 << tomorrow;
    QTest::newRow("4:00, the next day") << QTime(4, 0) << "*с1" << 2 << 0 << today;
    QTest::newRow("noon") << QTime(12, 0) << "*с1" << 2 << 0 << today;
}

void TestLearning::theDayOfTheScheduleAndFiguresTurnsAtFour()
{
    QFETCH(QTime, time);
    QFETCH(QString, asked);
    QFETCH(int, dueToday);
    QFETCH(int, newWordsToday);
    QFETCH(QString, nextReviews);
    const QList<EntrySides> starter = numbered(QStringLiteral("с"), QStringLiteral("st"), 6);
    constexpr int NewWordsPerDay = 2;
    WordMemory memory;
    const QDateTime session(QDate(2026, 3, 31), QTime(23, 50));
    for (int k = 0; k < NewWordsPerDay; ++k)
        memory.apply({session.addSecs(10 * k),
                      Anna,
                      {EnRu, starter[k].russian, starter[k].english},
                      QString(),
                      Grade::Again,
                      1000});
    const QDateTime now(session.date().addDays(1), time);
    const auto next = nextScheduled({memory, Anna, now, EnRu, {}, starter, NewWordsPerDay}, {});
    QVERIFY(next);
    const QChar mark = next->pick == Pick::New ? u'+' : next->pick == Pick::Due ? u'*' : u'~';
    QCOMPARE(mark + next->asked.question, asked);
    QCOMPARE(progressOf(memory, Anna, now, EnRu, starter).dueToday, dueToday);
    QCOMPARE(newWordsIntroducedOn(memory, Anna, learningDay(now)), newWordsToday);
    QCOMPARE(nextReviewsText(memory, Anna, now, EnRu, {{}, starter}), nextReviews);
}

void TestLearning::kindOfRussian_data()
{
    QTest::addColumn<QString>("russian");
    QTest::addColumn<WordKind>("kind");
    QTest::newRow("verb in -ть, first variant") << "быть, существовать" << WordKind::Verb;
    QTest::newRow("reflexive verb") << "бояться" << WordKind::Verb;
    QTest::newRow("verb in -чь") << "мочь" << WordKind::Verb;
    QTest::newRow("verb in -чься") << "беречься" << WordKind::Verb;
    QTest::newRow("verb in -ти") << "идти" << WordKind::Verb;
    QTest::newRow("verb phrase") << "идти пешком" << WordKind::Verb;
    QTest::newRow("verb with a bracket") << "(по)думать" << WordKind::Verb;
    QTest::newRow("noun in -сть") << "радость" << WordKind::Other;
    QTest::newRow("noun in -ть") << "мать" << WordKind::Other;
    QTest::newRow("noun in -чь") << "ночь" << WordKind::Other;
    QTest::newRow("number in -ать") << "двадцать" << WordKind::Other;
    QTest::newRow("adjective -ый") << "красный" << WordKind::Adjective;
    QTest::newRow("adjective -ий") << "синий" << WordKind::Adjective;
    QTest::newRow("adjective -ая") << "большая" << WordKind::Adjective;
    QTest::newRow("plural adjective") << "другие" << WordKind::Adjective;
    QTest::newRow("noun in -ние") << "знание" << WordKind::Other;
    QTest::newRow("noun in -ий") << "сценарий" << WordKind::Other;
    QTest::newRow("noun in -ой") << "герой" << WordKind::Other;
    QTest::newRow("adjective and noun") << "железная дорога" << WordKind::Other;
    QTest::newRow("noun with a variant") << "кот, кошка" << WordKind::Other;
    QTest::newRow("upper case") << "Красный" << WordKind::Adjective;
    QTest::newRow("empty") << "" << WordKind::Other;
}

void TestLearning::kindOfRussian()
{
    QFETCH(QString, russian);
    QFETCH(WordKind, kind);
    QCOMPARE(wm::kindOfRussian(russian), kind);
}

void TestLearning::shareAWord_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("share");
    QTest::newRow("a variant") << "кот, кошка"
                               << "кошка" << true;
    QTest::newRow("case") << "Cat"
                          << "black cat" << true;
    QTest::newRow("to be, to go") << "to be"
                                  << "to go" << false;
    QTest::newRow("the") << "the end"
                         << "the same" << false;
    QTest::newRow("different") << "собака"
                               << "кошка" << false;
}

void TestLearning::shareAWord()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, share);
    QCOMPARE(wm::shareAWord(first, second), share);
}

void TestLearning::wrongChoicesAreOfTheKindNearAndNoSecondRightAnswer_data()
{
    QTest::addColumn<AskedEntry>("asked");
    QTest::addColumn<QStringList>("allowed"); // the wrong answers that may come
    QTest::newRow("noun, English answers")
        << AskedEntry{EnRu, QStringLiteral("кот, кошка"), QStringLiteral("cat")}
        << QStringList{"dog", "house", "table", "window", "door", "day"};
    QTest::newRow("verb, Russian answers")
        << AskedEntry{QStringLiteral("RU\\EN"), QStringLiteral("to run"), QStringLiteral("бежать")}
        << QStringList{"идти", "думать", "бояться", "мочь", "сидеть", "стоять"};
    QTest::newRow("adjective") << AskedEntry{EnRu, QStringLiteral("красный"), QStringLiteral("red")}
                               << QStringList{"kind", "new", "far0", "big", "far1", "blue"};
}

void TestLearning::wrongChoicesAreOfTheKindNearAndNoSecondRightAnswer()
{
    QFETCH(AskedEntry, asked);
    QFETCH(QStringList, allowed);
    // Nouns, verbs and adjectives mixed, "кошка" beside "кот, кошка" and a
    // second "cat"; far down the list, more of every kind.
    QStringList entries{"кошка|cat",     "кот, кошка|cat",  "собака|dog",      "идти|to go",
                        "синий|blue",    "дом|house",       "думать|to think", "бежать|to run",
                        "большой|big",   "бояться|to fear", "стол|table",      "новый|new",
                        "мочь|can",      "окно|window",     "красный|red",     "дверь|door",
                        "сидеть|to sit", "добрый|kind",     "день|day",        "стоять|to stand"};
    for (int k = 0; k < 300; ++k)
        entries << QStringLiteral("далёкий%1|far%1").arg(k)
                << QStringLiteral("ждать%1|wait%1").arg(k)
                << QStringLiteral("вещь%1|thing%1").arg(k);
    const WordList words = wordListOf(entries);
    const ChoicePool pool(words);
    for (int seed = 0; seed < 12; ++seed) {
        test::ScriptedRandom random;
        random.next = seed;
        const auto question = pool.draw(asked, random);
        QVERIFY(question);
        QCOMPARE(question->question, asked.question);
        QCOMPARE(question->answerIn(question->rightSlot), asked.answer);
        QStringList wrongs;
        for (int slot : wrongSlots(question->rightSlot))
            wrongs << question->answerIn(slot);
        QCOMPARE(QSet<QString>(wrongs.begin(), wrongs.end()).size(), 3);
        for (const QString& wrong : wrongs)
            QVERIFY2(allowed.contains(wrong), qPrintable(wrong));
    }
}

void TestLearning::wrongChoicesFallBackOnSmallLists()
{
    test::ScriptedRandom random;
    const AskedEntry cat{EnRu, QStringLiteral("кот"), QStringLiteral("cat")};
    // One noun only besides the cat: other kinds fill in.
    const WordList mixed = wordListOf({"кот|cat", "идти|to go", "синий|blue", "дом|house"});
    const auto question = drawLearningQuestion(cat, mixed, random);
    QVERIFY(question);
    QStringList answers(question->answers.begin(), question->answers.end());
    answers.sort();
    QCOMPARE(answers, (QStringList{"blue", "cat", "house", "to go"}));
    // Three others, but two of them the same answer: no question.
    QVERIFY(!drawLearningQuestion(
        cat, wordListOf({"кот|cat", "дом|house", "здание|house", "лес|wood"}), random));
    QVERIFY(!drawLearningQuestion(cat, wordListOf({"кот|cat", "дом|house", "лес|wood"}), random));
    // An entry not in the list still gets choices.
    QVERIFY(drawLearningQuestion({EnRu, QStringLiteral("рыба"), QStringLiteral("fish")}, mixed,
                                 random));
}

void TestLearning::placementFindsWhereKnowledgeThinsOut_data()
{
    QTest::addColumn<int>("knownWords"); // the player knows the first this many
    QTest::addColumn<int>("luckyBand");  // a band where two of three are guessed, -1 none
    QTest::addColumn<int>("knownUpTo");
    QTest::newRow("knows 2,000") << 2000 << -1 << 2000;
    QTest::newRow("knows none") << 0 << -1 << 0;
    QTest::newRow("knows all") << 5000 << -1 << 5000;
    QTest::newRow("knows 2,000 and guesses luckily next") << 2000 << 4 << 2500;
    QTest::newRow("a lucky guess past a gap counts nothing") << 2000 << 6 << 2000;
}

void TestLearning::placementFindsWhereKnowledgeThinsOut()
{
    QFETCH(int, knownWords);
    QFETCH(int, luckyBand);
    QFETCH(int, knownUpTo);
    const QList<EntrySides> starter = starterDictionary();
    QCOMPARE(starter.size(), 5000);
    QHash<AskedEntry, qsizetype> positionOf;
    for (qsizetype at = 0; at < starter.size(); ++at) {
        const auto oriented = orientEntry(starter[at], EnRu);
        positionOf.insert({EnRu, oriented.question, oriented.answer}, at);
    }
    test::ScriptedRandom random;
    const QList<AskedEntry> questions = placementQuestions(starter, EnRu, random);
    QCOMPARE(questions.size(), PlacementBands * PlacementQuestionsPerBand);
    QList<PlacementAnswer> answers;
    for (qsizetype k = 0; k < questions.size(); ++k) {
        const qsizetype position = positionOf.value(questions[k]);
        const bool lucky = position / 500 == luckyBand && k % 3 != 0;
        answers.append({questions[k], position < knownWords || lucky});
    }
    const PlacementResult result = judgePlacement(starter, answers);
    QCOMPARE(result.knownUpTo, knownUpTo);

    // The known words start as known: not new, due in about two months.
    WordMemory memory;
    for (const Review& review :
         placementReviews(result, starter, answers, memory, Anna, EnRu, Start))
        memory.apply(review);
    const auto next = nextScheduled({memory, Anna, Start, EnRu, {}, starter, 20}, {});
    QVERIFY(next);
    QCOMPARE(next->pick, knownUpTo < 5000 ? Pick::New : Pick::Weakest);
    if (knownUpTo < 5000)
        QVERIFY(positionOf.value(next->asked) >= knownUpTo);
    const ProgressFigures figures = progressOf(memory, Anna, Start, EnRu, starter);
    QVERIFY(figures.known >= knownUpTo);
    QCOMPARE(figures.notSeen + figures.known + figures.learning, 5000);
    // Only the round's answers of the bands not known come soon.
    QCOMPARE(figures.dueThisWeek,
             PlacementBands * PlacementQuestionsPerBand - int(knownUpTo / 500) * 3);
    const VocabularyEstimate estimate = estimateVocabulary(memory, Anna, Start, EnRu, starter);
    QVERIFY2(estimate.low <= knownUpTo + 100 && estimate.high >= knownUpTo - 100,
             qPrintable(estimateText(estimate)));
}

void TestLearning::estimateReachesOnlyAsFarAsTheAnswers_data()
{
    QTest::addColumn<int>("firstAnswered"); // right at first sight: these twelve words
    QTest::addColumn<int>("lowest");        // the estimate and its bounds at least
    QTest::addColumn<int>("highest");       // and at most
    QTest::addColumn<int>("answered");      // how many of the twelve
    // The fault this guards: twelve right answers among the commonest words
    // made "Вы знаете примерно 4 998 из 5 000".
    QTest::newRow("the commonest twelve") << 0 << 12 << 3500 << 12;
    // Who knows rare words knows the common ones as well.
    QTest::newRow("twelve of the rarest band") << 4900 << 4000 << 5000 << 12;
    // Nothing answered: anything from none to all (it said "0 (от 0 до 1 550)").
    QTest::newRow("nothing answered") << 0 << 0 << 5000 << 0;
}

void TestLearning::estimateReachesOnlyAsFarAsTheAnswers()
{
    QFETCH(int, firstAnswered);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    QFETCH(int, answered);
    const QList<EntrySides> starter = starterDictionary();
    WordMemory memory;
    for (int at = firstAnswered; at < firstAnswered + answered; ++at) {
        const auto oriented = orientEntry(starter[at], EnRu);
        memory.apply({Start, Anna, {EnRu, oriented.question, oriented.answer}, {}, Grade::Good, 1000});
    }
    const VocabularyEstimate estimate = estimateVocabulary(memory, Anna, Start, EnRu, starter);
    const QByteArray text = estimateText(estimate).toUtf8();
    QVERIFY2(estimate.words >= lowest && estimate.words <= highest, text.constData());
    QVERIFY2(estimate.low <= estimate.words && estimate.words <= estimate.high, text.constData());
    QVERIFY2(estimate.high <= highest + 1500, text.constData()); // the bounds say how unsure
    if (answered == 0)
        QVERIFY2(estimate.low == 0 && estimate.high == estimate.outOf, text.constData());
}

void TestLearning::progressFiguresOfAScriptedHistory()
{
    const QList<EntrySides> words = numbered(QStringLiteral("с"), QStringLiteral("st"), 6);
    auto asked = [&](int k) { return AskedEntry{EnRu, words[k].russian, words[k].english}; };
    const QDateTime now = Start.addDays(5);
    WordMemory memory;
    // Known for long: Good on each due day, due again in 46 days.
    for (int day : {-13, -11, 0})
        memory.apply({Start.addDays(day), Anna, asked(0), {}, Grade::Good, 1000});
    // Right yesterday: still known, due tomorrow.
    memory.apply({now.addDays(-1), Anna, asked(1), {}, Grade::Good, 1000});
    // Missed two days ago: being learnt, overdue.
    memory.apply({now.addDays(-2), Anna, asked(2), {}, Grade::Again, 1000});
    // Missed a minute ago: being learnt, though just shown (the answer is
    // fresh, not known), due tomorrow.
    memory.apply({now.addSecs(-60), Anna, asked(4), {}, Grade::Again, 1000});
    // Asked the other way just now.
    memory.apply({now,
                  Anna,
                  {QStringLiteral("RU\\EN"), words[3].english, words[3].russian},
                  {},
                  Grade::Good,
                  1000});

    ProgressFigures expected;
    expected.known = 2;
    expected.learning = 2;
    expected.notSeen = 2;
    expected.duePerDay[0] = expected.dueToday = 1;
    expected.duePerDay[1] = expected.dueTomorrow = 2;
    expected.dueThisWeek = 3;
    QCOMPARE(progressOf(memory, Anna, now, EnRu, words), expected);

    // Both directions: the word asked the other way is seen and known (right
    // at first sight, it lasts), due in two days.
    expected.known = 3;
    expected.notSeen = 1;
    expected.duePerDay[2] = 1;
    expected.dueThisWeek = 4;
    QCOMPARE(progressOf(memory, Anna, now, {}, words), expected);
}

QTEST_GUILESS_MAIN(TestLearning)
#include "tst_schedule.moc"
