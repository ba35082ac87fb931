// The session without any window: one call per answer logs it, counts it,
// keeps it in Mistakes.ini and Reviews.ini and brings the next question or
// the end of the game; the countdown ends a game and records it.

#include "support/tempgamefolder.h"

#include "learning/reviewlog.h"
#include "learning/typedquestions.h"
#include "players/players.h"
#include "session/session.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QDir>
#include <QTest>

using namespace wm;
using namespace wm::test;

namespace {

const QString Anna = QStringLiteral("Anna");
const QStringList FourWords{QStringLiteral("кот|cat"), QStringLiteral("пёс|dog"),
                            QStringLiteral("ёж|hedgehog"), QStringLiteral("лиса|fox")};

// A game folder with four words and Anna, and a session started over it as
// the board starts it.
struct Game {
    explicit Game(const QString& book = QString(), std::optional<TypedAnswers> typed = {})
    {
        folder.writeDictionary(paths::MainDictionary, FourWords);
        SettingsStore& store = folder.settings;
        store.createKey();
        store.openKey();
        store.writeDouble(settings::GameTime, timeValue(0, 0, 2));
        store.writeString(settings::Translation, QStringLiteral("EN\\RU"));
        if (typed)
            store.writeDword(settings::TypeAnswers, quint32(*typed));
        [&] {
            QVERIFY(!writeCodedFile(paths::PlayersFile, players::newBlock(Anna)));
            if (!book.isNull())
                QVERIFY(!writeCodedFile(paths::MistakesFile, book));
            QCOMPARE(session.loadWordsAtStart(), std::nullopt);
            QVERIFY(session.LoadRegistrySetings().complete);
            const Result read = session.LoadPlayersInformation(TestMoment);
            QVERIFY(read.done && read.reports.isEmpty());
        }();
        session.state.PlayerName = Anna;
    }
    // F2, its first question asking the first word, the right answer in A.
    std::optional<DrawnQuestion> start()
    {
        folder.random.draws = {0, 0, 1, 2, 3};
        return session.startGame(std::make_unique<RandomDrawing>(), TestMoment);
    }
    QStringList reviewLines() const
    {
        const auto text = readCodedFile(ReviewsFileName);
        return text ? text->split(QStringLiteral("\r\n"), Qt::SkipEmptyParts) : QStringList();
    }

    TempGameFolder folder;
    Session session{folder.settings, folder.random};
};

} // namespace

class TestSession : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void oneAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("counted");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("reviews");  // lines in Reviews.ini
        QTest::addColumn<int>("mistakes"); // Anna's entries in the mistakes book
        QTest::newRow("right") << "right" << true << true << 100 << 1 << 0;
        QTest::newRow("wrong") << "wrong" << true << false << -100 << 1 << 1;
        QTest::newRow("no game") << "no game" << false << false << 0 << 0 << 0;
        QTest::newRow("paused") << "paused" << false << false << 0 << 0 << 0;
        QTest::newRow("typed while the slots ask") << "typed" << false << false << 0 << 0 << 0;
        // A name a game file brought in would come back as a stranger's.
        QTest::newRow("a name that is no player's")
            << "stranger" << true << false << -100 << 0 << 0;
    }
    void oneAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(bool, counted);
        QFETCH(bool, right);
        QFETCH(int, points);
        QFETCH(int, reviews);
        QFETCH(int, mistakes);
        Game game;
        if (kind != QStringLiteral("no game")) {
            const auto first = game.start();
            QVERIFY(first && !first->typed);
            QCOMPARE(first->question.question, QStringLiteral("кот"));
        }
        game.session.state.GamePaused = kind == QStringLiteral("paused");
        if (kind == QStringLiteral("stranger"))
            game.session.state.PlayerName = QStringLiteral("Stranger");
        const int slot = kind == QStringLiteral("right") ? game.session.state.RealButton : 2;
        const GivenAnswer given = kind == QStringLiteral("typed")
                                      ? GivenAnswer{0, QStringLiteral("cat")}
                                      : GivenAnswer{slot, std::nullopt};
        game.folder.random.draws = {1, 0, 0, 2, 3};
        const AnswerOutcome outcome = game.session.answer(given, TestMoment.addSecs(3));
        QCOMPARE(outcome.counted, counted);
        QCOMPARE(game.session.state.Points, points);
        game.session.writeMistakesBookNow();
        QVERIFY(outcome.reports.isEmpty() && game.session.takeReports().isEmpty());
        QCOMPARE(game.reviewLines().size(), reviews);
        QCOMPARE(game.session.mistakesBook().entriesOf(Anna).size(), mistakes);
        if (!counted)
            return;
        QCOMPARE(outcome.answered.right, right);
        QCOMPARE(outcome.answered.asked.question, QStringLiteral("кот"));
        QVERIFY(!outcome.ended);
        QVERIFY(outcome.next);
        QCOMPARE(outcome.next->question.question, QStringLiteral("пёс"));
        QCOMPARE(game.session.board().question, QStringLiteral("пёс"));
        QCOMPARE(game.session.gameLog().summary(game.session.state).rightAnswers, right ? 1 : 0);
    }

    // A typed answer is judged as typed: a typo forgiven is right, and the
    // review keeps its grade.
    void aTypedAnswer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("grade");
        QTest::newRow("exact") << QStringLiteral("cat") << true << QStringLiteral("3");
        QTest::newRow("a typo") << QStringLiteral("cta") << true << QStringLiteral("2");
        QTest::newRow("wrong") << QStringLiteral("dog") << false << QStringLiteral("1");
    }
    void aTypedAnswer()
    {
        QFETCH(QString, typed);
        QFETCH(bool, right);
        QFETCH(QString, grade);
        Game game(QString(), TypedAnswers::Always);
        Reports reports;
        auto source = game.session.learningGame({}, TestMoment, reports);
        QVERIFY(reports.isEmpty());
        const auto first = game.session.startGame(std::move(source), TestMoment);
        QVERIFY(first && first->typed);
        QVERIFY(game.session.typing());
        QCOMPARE(first->question.asked().answer, QStringLiteral("cat"));
        // The slots take no answer while the answer is typed.
        QVERIFY(
            !game.session.answer({first->question.rightSlot, std::nullopt}, TestMoment).counted);
        const AnswerOutcome outcome = game.session.answer({0, typed}, TestMoment.addSecs(4));
        QVERIFY(outcome.counted);
        QCOMPARE(outcome.answered.right, right);
        QCOMPARE(game.reviewLines().size(), 1);
        QCOMPARE(game.reviewLines().front().section(u'|', 6, 6), grade);
    }

    // Practice ends with its last mistake corrected: the game is recorded,
    // and the summary says what was played.
    void practiceRunsOut()
    {
        Game game(QStringLiteral("[Anna]\r\nEN\\RU|кот|cat|1\r\n"));
        auto source = game.session.practice();
        QCOMPARE(game.session.nothingToAsk(*source, TestMoment), std::nullopt);
        const auto first = game.session.startGame(std::move(source), TestMoment);
        QVERIFY(first);
        const AnswerOutcome outcome =
            game.session.answer({first->question.rightSlot, std::nullopt}, TestMoment);
        QVERIFY(outcome.ended);
        QCOMPARE(outcome.ended->slotCaption, MistakesPractice::AllCorrected);
        QVERIFY(outcome.ended->recorded);
        QCOMPARE(outcome.ended->summary.mistakesInBook, 0);
        QVERIFY(!game.session.state.GameActive);
        QCOMPARE(game.session.board().answers[0], MistakesPractice::AllCorrected);
        QCOMPARE(players::resultRows(game.session.MemoPlayers(), Anna).size(), 1);
    }

    // The countdown ends the game once its time is up, and records it; a
    // game opened from a file goes into no history.
    void theTimeRunsOut_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::newRow("a game of its own") << false;
        QTest::newRow("a game from a file") << true;
    }
    void theTimeRunsOut()
    {
        QFETCH(bool, opened);
        Game game;
        QVERIFY(game.start());
        game.session.state.GameFromFile = opened;
        QVERIFY(!game.session.tick(TestMoment.addSecs(1)));
        const auto end = game.session.tick(TestMoment.addSecs(2));
        QVERIFY(end);
        QCOMPARE(end->slotCaption, TimeUpCaption);
        QCOMPARE(end->recorded, !opened);
        QVERIFY(end->reports.isEmpty());
        QCOMPARE(game.session.state.GameTimePoz, game.session.state.GameTime);
        QCOMPARE(players::resultRows(game.session.MemoPlayers(), Anna).size(), opened ? 0 : 1);
        QVERIFY(!game.session.answer({1, std::nullopt}, TestMoment.addSecs(3)).counted);
    }

    // A review file that cannot be written is reported at the first answer
    // only; the game goes on.
    void aWriteThatFailsIsReportedOnce()
    {
        Game game;
        QVERIFY(game.start());
        game.session.answerMemory(TestMoment);
        QVERIFY(QDir().mkdir(ReviewsFileName));
        const int right = game.session.state.RealButton;
        game.folder.random.draws = {0, 0, 1, 2, 3};
        QCOMPARE(game.session.answer({right, std::nullopt}, TestMoment).reports.size(), 1);
        game.folder.random.draws = {0, 0, 1, 2, 3};
        const AnswerOutcome second = game.session.answer({1, std::nullopt}, TestMoment);
        QVERIFY(second.counted && second.reports.isEmpty() && second.next);
        QCOMPARE(game.session.state.RightAnswers, 2);
    }

    // A game file read back is the board's and the game's, as far as it
    // could be read; the next answer is judged by the board opened.
    void anOpenedGameIsAnsweredByItsBoard()
    {
        Game game;
        const gamefile::OpenedGame opened = gamefile::readGame(QStringLiteral(
            "Yes:=3\r\nNo:=1\r\nОчки:=200\r\nGameTime:=0:03:00\r\nGameTimePoz:=0:01:30\r\n"
            "PlayerName:=Anna\r\nQuestion:=ёж\r\nAnswer1:=A.   dog\r\nAnswer2:=B.   hedgehog\r\n"
            "Answer3:=C.   cat\r\nAnswer4:=D.   "
            "fox\r\nRealButton:=2\r\nDirectionTrans:=EN\\RU\r\n"));
        QVERIFY(opened.complete() && !opened.error);
        game.session.openGame(opened);
        game.session.playOpenedGame();
        game.session.state.GameActive = true;
        QCOMPARE(game.session.state.Points, 200);
        QCOMPARE(game.session.board().question, QStringLiteral("ёж"));
        const AnswerOutcome outcome = game.session.answer({2, std::nullopt}, TestMoment);
        QVERIFY(outcome.answered.right);
        QCOMPARE(outcome.answered.asked.answer, QStringLiteral("hedgehog"));
        QCOMPARE(game.session.state.Points, 300);
    }

    // A word missed on 8 learning days is said difficult at the 8th, once,
    // and asked typed from then on.
    void aDifficultWord_data()
    {
        QTest::addColumn<int>("misses"); // before this game, a day each
        QTest::addColumn<bool>("typed");
        QTest::addColumn<std::optional<int>>("said");
        QTest::newRow("the 8th miss is said") << 7 << false << std::optional<int>(8);
        QTest::newRow("difficult: typed, the 9th not said") << 8 << true << std::optional<int>();
    }
    void aDifficultWord()
    {
        QFETCH(int, misses);
        QFETCH(bool, typed);
        QFETCH(std::optional<int>, said);
        Game game;
        const AskedEntry cat{QStringLiteral("EN\\RU"), QStringLiteral("кот"),
                             QStringLiteral("cat")};
        QString lines;
        for (int day = 0; day <= misses; ++day)
            lines += reviewLine({TestMoment.addDays(day - misses - 1), Anna, cat,
                                 day == 0 ? cat.answer : QString(),
                                 day == 0 ? fsrs::Grade::Good : fsrs::Grade::Again, 2000});
        QVERIFY(!writeCodedFile(ReviewsFileName, lines));
        Reports reports;
        auto source = game.session.learningGame({}, TestMoment, reports);
        const auto first = game.session.startGame(std::move(source), TestMoment);
        QVERIFY(first);
        QCOMPARE(first->question.asked(), cat);
        QCOMPARE(first->typed, typed);
        const GivenAnswer wrong = typed ? GivenAnswer{0, QStringLiteral("dog")}
                                        : GivenAnswer{first->question.rightSlot % 4 + 1, {}};
        const AnswerOutcome outcome = game.session.answer(wrong, TestMoment.addSecs(3));
        QVERIFY(outcome.counted && !outcome.answered.right);
        QCOMPARE(outcome.difficultMisses, said);
    }

    // With a daily goal, the game that reaches it says so at its end; no
    // goal, or one not reached, says nothing.
    void theDailyGoal_data()
    {
        QTest::addColumn<int>("goal");
        QTest::addColumn<bool>("said");
        QTest::newRow("no goal") << 0 << false;
        QTest::newRow("reached") << 1 << true;
        QTest::newRow("not reached") << 5 << false;
    }
    void theDailyGoal()
    {
        QFETCH(int, goal);
        QFETCH(bool, said);
        Game game;
        if (goal)
            game.folder.settings.writeDword(settings::DailyGoal, quint32(goal));
        const auto first = game.start();
        QVERIFY(first);
        game.session.answer({first->question.rightSlot, std::nullopt}, TestMoment);
        QVERIFY(!game.session.tick(TestMoment.addSecs(1)));
        const auto end = game.session.tick(TestMoment.addSecs(2));
        QVERIFY(end);
        QCOMPARE(end->summary.lines.contains(QStringLiteral("Цель на день выполнена: 1 ответ!")),
                 said);
    }

    // The learning games' words are made once, on the worker the board's
    // showing starts, and made again when the words asked change: a new
    // word is learnt, an entry left out is not.
    void theLearningWordsFollowTheWordList()
    {
        Game game;
        auto starterOf = [&]() -> QStringList {
            const LearningWords words = game.session.learningWords();
            const auto orders = LearningOrders::in(words.orders, QStringLiteral("EN\\RU"));
            QStringList asked;
            for (qsizetype at = 0; orders && at < orders->starterCount(); ++at)
                asked << orders->starterAt(at).question;
            return asked.size() == words.starter.size() ? asked : QStringList();
        };
        game.session.boardShown();
        QCOMPARE(starterOf(), (QStringList{"кот", "пёс", "ёж", "лиса"}));
        game.folder.writeDictionary(paths::MainDictionary, FourWords + QStringList{"сова|owl"});
        QVERIFY(game.session.reloadWordList().isEmpty());
        QCOMPARE(starterOf(), (QStringList{"кот", "пёс", "ёж", "лиса", "сова"}));
        game.folder.writeDictionary(paths::SkippedEntries, {QStringLiteral("пёс|dog")});
        QVERIFY(game.session.refreshAskedWords().isEmpty());
        // The games' list, narrowed first, is the one the learning words split.
        QCOMPARE(game.session.askedWords().count(), 4);
        QCOMPARE(starterOf(), (QStringList{"кот", "ёж", "лиса", "сова"}));
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
