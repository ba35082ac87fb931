// The learning game on the board: every answer of every game kept as a
// review, "Учить слова" over simulated days through the clock, the placement
// round, the records following a renamed or deleted player, "Мой прогресс"
// and the summary after a learning game, driven through the real windows.

#include "support/filesizelimit.h"
#include "support/program.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit5.h"
#include "Unit6.h"
#include "board/boardwidget.h"
#include "gamesummarywindow.h"
#include "learning/difficultwords.h"
#include "learning/placementrecord.h"
#include "learning/placementround.h"
#include "learning/reviewlog.h"
#include "placementwindow.h"
#include "players/players.h"
#include "players/settingsstore.h"
#include "progresswindow.h"
#include "services/accessibility.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>

using namespace wm;
using namespace wm::test;

namespace {

// Nouns all, so every entry is a fitting wrong choice for every other.
const QStringList StarterWords{QStringLiteral("время|time"),      QStringLiteral("человек|person"),
                               QStringLiteral("год|year"),        QStringLiteral("дело|business"),
                               QStringLiteral("жизнь|life"),      QStringLiteral("день|day"),
                               QStringLiteral("рука|hand"),       QStringLiteral("работа|work"),
                               QStringLiteral("слово|word"),      QStringLiteral("место|place"),
                               QStringLiteral("вопрос|question"), QStringLiteral("лицо|face"),
                               QStringLiteral("глаз|eye"),        QStringLiteral("страна|country"),
                               QStringLiteral("друг|friend"),     QStringLiteral("сторона|side"),
                               QStringLiteral("дом|house"),       QStringLiteral("голова|head"),
                               QStringLiteral("вода|water"),      QStringLiteral("город|city")};
const QStringList OwnWords{QStringLiteral("лиса|fox"), QStringLiteral("сова|owl")};
const QString Anna = QStringLiteral("Anna");
const QString Boris = QStringLiteral("Boris");
// English asked, Russian answers: the wrong choices are judged by their kind.
const QString Asked = QStringLiteral("RU\\EN");

// `count` made-up entries, each a word of its own, frequency order being
// their order: "бабан|aab", "бабен|aac", ...
QStringList madeUpWords(int count)
{
    const QString consonants = QStringLiteral("бвгдзклмпрстфх");
    const QString vowels = QStringLiteral("аеиоуы");
    QStringList entries;
    for (int i = 0; i < count; ++i) {
        const QString russian = QString(consonants[i % 14]) + vowels[(i / 14) % 6] +
                                consonants[(i / 84) % 14] + vowels[i % 6] + u'н';
        const QString english = QString(QChar(u'a' + (i / 676) % 26)) +
                                QChar(u'a' + (i / 26) % 26) + QChar(u'a' + i % 26);
        entries << russian + u'|' + english;
    }
    return entries;
}

struct Options {
    int newWordsPerDay = 4; // below zero: the setting is left unwritten
    QStringList starter = StarterWords;
    QStringList own = OwnWords; // the user dictionary
    QString reviews;            // the review file's text; none when null
    QString book;               // the mistakes book's text; none when null
    // Players who had their first learning game before: no placement round.
    QStringList placed;
};

// A hundred made-up words of the starter list and none of one's own: a
// placement round's worth.
Options roundOptions()
{
    Options options;
    options.starter = madeUpWords(100);
    options.own = {};
    return options;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Russian side of the entry whose English side is `english`.
QString russianOf(const QStringList& entries, const QString& english)
{
    for (const QString& entry : entries) {
        if (entry.section(u'|', 1) == english)
            return entry.section(u'|', 0, 0);
    }
    return {};
}

// The main window over the starter words and the own words, with the players
// Anna and Boris, Anna current.
struct Program : test::ProgramUnderTest {
    explicit Program(const Options& options = {})
        : test::ProgramUnderTest({.mainEntries = options.starter,
                                  .userEntries = options.own,
                                  .players = players::newBlock(Anna) + players::newBlock(Boris),
                                  .direction = Asked,
                                  .newWordsPerDay = options.newWordsPerDay >= 0
                                                        ? std::optional(options.newWordsPerDay)
                                                        : std::nullopt,
                                  .reviews = options.reviews,
                                  .book = options.book,
                                  .placed = options.placed,
                                  .now = QDateTime(QDate(2026, 3, 2), QTime(9, 0))}),
          starter(options.starter)
    {
    }

    // F4. The placement round, when it opens, is skipped; whether it opened.
    bool learn()
    {
        const auto watch = closeNextModal();
        main().N25Click();
        return !watch->isNull();
    }
    void answer(bool right, int tookMs = 1500) { test::ProgramUnderTest::answer(right, tookMs); }
    // Answers `count` questions, every one right but those asking `missed`;
    // the words asked, in order.
    QStringList play(int count, const QStringList& missed = {})
    {
        QStringList asked;
        for (int i = 0; i < count; ++i) {
            asked << question();
            answer(!missed.contains(asked.last()));
        }
        return asked;
    }
    void endGame() { main().N18Click(); }
    // What the placement round is asked in, for Anna; the round begun in it.
    DrawContext placementContext()
    {
        return {session().lstQuestion(), Asked, Anna, folder.random, folder.clock.moment};
    }
    bool beginPlacement()
    {
        return forms->frmPlacement->begin(placementContext(), session().learningWords(),
                                          session().records());
    }
    const EntryMemory* remembered(const QString& player, const QString& english)
    {
        return answerMemory().find(player, {Asked, english, russianOf(starter, english)});
    }

    QStringList starter;
};

// A review line for Anna of `english` (a starter word) at `time`.
QString annaReviewed(const QString& english, const QDateTime& time, bool right)
{
    const QString russian = russianOf(StarterWords, english);
    return reviewLine({time,
                       Anna,
                       {Asked, english, russian},
                       right ? russian : QString(),
                       gradeOfChoice(right),
                       2000});
}

} // namespace

class TestLearningGame : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { installFontStandIns(); }

    // ---- every counted answer is a review -----------------------------------

    void everyGameKeepsReviews_data()
    {
        QTest::addColumn<QString>("game");
        QTest::addColumn<bool>("right");
        for (const char* game : {"F2", "F3", "F4"}) {
            QTest::addRow("%s, right", game) << QString::fromLatin1(game) << true;
            QTest::addRow("%s, wrong", game) << QString::fromLatin1(game) << false;
        }
    }
    void everyGameKeepsReviews()
    {
        QFETCH(QString, game);
        QFETCH(bool, right);
        // Anna missed "time" yesterday: it is in her book and due today.
        const QDateTime yesterday(QDate(2026, 3, 1), QTime(20, 0));
        Options options;
        options.reviews = annaReviewed(QStringLiteral("time"), yesterday, false);
        options.book = QStringLiteral("[Anna]\r\nRU\\EN|time|время|0\r\n");
        options.placed = {Anna};
        Program program(options);
        if (game == "F2") {
            program.folder.random.draws = {0, 0, 1, 2, 3};
            program.main().N8Click();
        } else if (game == "F3") {
            program.main().N24Click();
        } else {
            QVERIFY(!program.learn());
        }
        QCOMPARE(program.question(), QStringLiteral("time"));
        const QDateTime shown = program.folder.clock.moment;
        const QString chosen =
            program.main()
                .boardWidget
                ->lblAnswer[std::size_t(right ? program.main().state.RealButton - 1
                                              : program.main().state.RealButton % 4)]
                ->text()
                .mid(5);
        program.answer(right, 2500);

        const Review expected{shown.addMSecs(2500),
                              Anna,
                              {Asked, QStringLiteral("time"), QStringLiteral("время")},
                              chosen,
                              right ? fsrs::Grade::Good : fsrs::Grade::Again,
                              2500};
        QCOMPARE(*readCodedFile(ReviewsFileName), options.reviews + reviewLine(expected));
        const EntryMemory* memory = program.remembered(Anna, QStringLiteral("time"));
        QVERIFY(memory);
        QCOMPARE(memory->reviews, 2);
        QCOMPARE(memory->lapses, right ? 0 : 1);
        QVERIFY(program.shownTexts().isEmpty());
    }

    // A question left on the board over a pause is not taken as a slow answer.
    void aLongWaitCountsAsAMinute()
    {
        Options options;
        options.reviews =
            annaReviewed(QStringLiteral("time"), QDateTime(QDate(2026, 3, 1), QTime(8, 0)), true);
        Program program(options);
        program.main().N8Click();
        program.answer(true, 3 * 3600 * 1000);
        const ReadReviews stored = program.storedReviews();
        QVERIFY(!stored.damage);
        const QString text = *readCodedFile(ReviewsFileName);
        QVERIFY(text.endsWith(QStringLiteral("|%1|c\r\n").arg(AnswerRecords::LongestAnswerMs)));
    }

    // ---- the learning game over days -----------------------------------------

    void learningOverDays()
    {
        Options options;
        options.newWordsPerDay = 4;
        Program program(options);
        // Day 1: the placement round opens for a new learner and is skipped.
        QVERIFY(program.learn());
        QVERIFY(program.main().state.GameActive);
        QCOMPARE(program.session().questionSource().kind(), GameKind::Learning);
        // New words in turn: own words in the order added, starter words most
        // frequent first; "person" is missed.
        const QStringList day1 = program.play(4, {QStringLiteral("person")});
        QCOMPARE(day1, (QStringList{QStringLiteral("fox"), QStringLiteral("time"),
                                    QStringLiteral("owl"), QStringLiteral("person")}));
        // The day's four new words are met: the game goes on over them and
        // brings no fifth; the missed word comes back as soon as another
        // question stood between.
        const QStringList more = program.play(2);
        QVERIFY2(day1.contains(more[0]) && more[0] != QStringLiteral("person"),
                 qPrintable(more[0]));
        QCOMPARE(more[1], QStringLiteral("person"));
        program.endGame();

        // Day 2: the missed word is due and comes first, then new words go on
        // from where day 1 stopped.
        program.laterDays(1);
        QVERIFY(!program.learn());
        const QStringList day2 = program.play(5);
        QCOMPARE(day2.first(), QStringLiteral("person"));
        QCOMPARE(day2.mid(1), (QStringList{QStringLiteral("year"), QStringLiteral("business"),
                                           QStringLiteral("life"), QStringLiteral("day")}));
        program.endGame();

        // Day 3: words met before come due before any new word; day 2's
        // starter words, right at first sight, counted as known only as far
        // as the player's level made it likely, and the least sure come
        // back first.
        program.laterDays(1);
        QVERIFY(!program.learn());
        const QStringList day3 = program.play(4);
        for (const QString& word : day3.first(3))
            QVERIFY2(day1.contains(word) || day2.contains(word), qPrintable(word));
    }

    void theBoardSaysOnceWhenTheReviewsAreDone()
    {
        const QDateTime yesterday(QDate(2026, 3, 1), QTime(20, 0));
        Options options;
        options.newWordsPerDay = 2;
        options.reviews = annaReviewed(QStringLiteral("time"), yesterday, false) +
                          annaReviewed(QStringLiteral("year"), yesterday, false);
        options.placed = {Anna};
        Program program(options);
        QVERIFY(!program.learn());
        // The two reviews, then the day's two new words.
        program.play(3);
        QVERIFY(program.main().boardWidget->lblGameNotice->text().isEmpty());
        program.play(1);
        QCOMPARE(program.main().boardWidget->lblGameNotice->text(), LearningQuestions::ReviewsDone);
        // Not where the transcription of the question shows.
        QVERIFY(!program.main().boardWidget->lblGameNotice->geometry().intersects(
            program.main().boardWidget->lblTranscription->geometry()));
        program.main().boardWidget->lblGameNotice->clear();
        program.play(3);
        QVERIFY(program.main().boardWidget->lblGameNotice->text().isEmpty());
    }

    void nothingToLearn()
    {
        Options options;
        options.newWordsPerDay = 0;
        Program program(options);
        QVERIFY(!program.learn());
        QCOMPARE(program.shownTexts(), QStringList{LearningQuestions::NothingToLearn});
        QVERIFY(!program.main().state.GameActive);
        QCOMPARE(program.main().boardWidget->memoLines().value(0),
                 QStringLiteral("Для начала игры нажмите \"F2\""));
    }

    // The F2 game keeps drawing at random, also after a learning game.
    void theBoardSwitchesSources()
    {
        Options options;
        options.reviews =
            annaReviewed(QStringLiteral("time"), QDateTime(QDate(2026, 3, 1), QTime(8, 0)), true);
        options.placed = {Anna};
        Program program(options);
        QVERIFY(!program.learn());
        QCOMPARE(program.question(), QStringLiteral("fox"));
        program.folder.dialogs.answers = {MsgAnswer::Yes};
        program.folder.random.draws = {19, 0, 1, 2, 3};
        program.main().N8Click();
        QCOMPARE(program.session().questionSource().kind(), GameKind::Random);
        QCOMPARE(program.question(), QStringLiteral("city"));
        program.answer(false);
        // A wrong F2 answer goes into the book, whatever the source.
        QCOMPARE(program.session().currentPlayerMistakes().size(), 1);
    }

    // ---- the placement round ---------------------------------------------------

    void placementForAPlayerWhoKnowsTheFirstWords()
    {
        const Options options = roundOptions();
        Program program(options);
        TfrmPlacement& placement = *program.forms->frmPlacement;
        const DrawContext context = program.placementContext();
        QVERIFY(program.beginPlacement());
        // The player knows the first half of the dictionary and owns up to
        // the rest, by the button and by its key.
        int asked = 0;
        while (placement.shown()) {
            const Question& shown = *placement.shown();
            QCOMPARE(placement.Label1->text(),
                     QStringLiteral("Вопрос %1 из 30. Какие слова вы уже знаете?").arg(asked + 1));
            QCOMPARE(placement.Label2->text(), shown.question);
            // A reader hears the answers as on the board's slots.
            QCOMPARE(placement.Answer[1]->accessibleName(), a11y::slotName(2, shown.captions[1]));
            const qsizetype position = options.starter.indexOf(
                russianOf(options.starter, shown.question) + u'|' + shown.question);
            QVERIFY(position >= 0);
            ++asked;
            if (position < 50)
                placement.AnswerClick(shown.rightSlot);
            else if (asked % 2 == 0)
                placement.DontKnowClick();
            else
                QTest::keyClick(&placement, Qt::Key_0);
        }
        QVERIFY(asked >= 10 && asked <= 30);
        QVERIFY(placement.result());
        const PlacementVerdict verdict = *placement.result();
        QVERIFY2(verdict.knownUpTo > 10 && verdict.knownUpTo <= 50,
                 qPrintable(QString::number(verdict.knownUpTo)));
        QVERIFY2(std::abs(verdict.thinsOutAt - 50) <= 10,
                 qPrintable(QString::number(verdict.thinsOutAt)));
        QCOMPARE(program.shownTexts(), QStringList{placementVerdictText(verdict)});
        // The known words start as known: counted known, not due this week.
        for (int at = 0; at < verdict.knownUpTo; ++at) {
            const EntryMemory* known =
                program.remembered(Anna, options.starter[at].section(u'|', 1));
            QVERIFY(known);
            if (known->firstHow == AnswerHow::Known)
                QVERIFY(known->due >= context.now.date().addDays(7));
        }
        // ... so the learning game begins with a word the player has not met.
        program.session().records().notePlacementOffered(Anna, Asked);
        QVERIFY(!program.learn());
        QVERIFY(!program.remembered(Anna, program.question()));
    }

    // A held key answers one question of the round, not the ones after it.
    void aHeldKeyAnswersOnePlacementQuestion_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("an answer") << int(Qt::Key_1);
        QTest::newRow("Не знаю") << int(Qt::Key_0);
    }
    void aHeldKeyAnswersOnePlacementQuestion()
    {
        QFETCH(int, key);
        Program program(roundOptions());
        TfrmPlacement& placement = *program.forms->frmPlacement;
        QVERIFY(program.beginPlacement());
        const QString text = key == Qt::Key_0 ? QStringLiteral("0") : QStringLiteral("1");
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&placement, &press);
        for (int repeat = 0; repeat < 5; ++repeat) {
            QKeyEvent held(QEvent::KeyPress, key, Qt::NoModifier, text, true);
            QCoreApplication::sendEvent(&placement, &held);
        }
        QCOMPARE(placement.Label1->text().section(u'.', 0, 0), QStringLiteral("Вопрос 2 из 30"));
    }

    void skippingThePlacementRecordsNoAnswer()
    {
        Program program;
        QVERIFY(program.learn());
        QVERIFY(!program.forms->frmPlacement->result());
        QCOMPARE(program.question(), QStringLiteral("fox"));
        QVERIFY(!QFile::exists(ReviewsFileName));
    }

    // The round comes before a player's first learning game only, taken or
    // skipped: also for a player with answers of other games. (A player
    // noted in the file before the program starts is not offered it: the
    // tests above with Options::placed.)
    void placementOnlyBeforeTheFirstLearningGame()
    {
        Options options;
        options.reviews = annaReviewed(QStringLiteral("time"), // an F2 answer
                                       QDateTime(QDate(2026, 3, 1), QTime(20, 0)), true);
        Program program(options);
        QVERIFY(program.learn());
        PlacementRecord stored(PlacementFileName);
        QVERIFY(!stored.load());
        QCOMPARE(stored.text(), QStringLiteral("Anna|RU\\EN\r\n"));
        program.folder.dialogs.answers = {MsgAnswer::Yes};
        QVERIFY(!program.learn());
    }

    // The round comes with the first learning game that draws from the
    // starter dictionary, once per direction. Each game: the words asked
    // ("own" with "Только мои слова", or "all"), the direction, and whether
    // the round opened ("+") or not ("-").
    void placementComesWithTheFirstStarterWords_data()
    {
        QTest::addColumn<QStringList>("games");
        QTest::addColumn<QString>("offered"); // Placement.ini at the end
        const QString ruEn = QStringLiteral("Anna|RU\\EN\r\n");
        const QString enRu = QStringLiteral("Anna|EN\\RU\r\n");
        // The fault this guards: a first game of own words only counted as
        // the round offered, and it never came.
        QTest::newRow("own words first, then all")
            << QStringList{"own RU\\EN -", "all RU\\EN +", "all RU\\EN -"} << ruEn;
        QTest::newRow("all words first")
            << QStringList{"all RU\\EN +", "own RU\\EN -", "all RU\\EN -"} << ruEn;
        QTest::newRow("once per direction")
            << QStringList{"all RU\\EN +", "own EN\\RU -", "all EN\\RU +", "all EN\\RU -"}
            << ruEn + enRu;
        QTest::newRow("own words only, in both directions")
            << QStringList{"own RU\\EN -", "own EN\\RU -", "own RU\\EN -"} << QString();
    }
    void placementComesWithTheFirstStarterWords()
    {
        QFETCH(QStringList, games);
        QFETCH(QString, offered);
        Options options;
        options.own =
            OwnWords + QStringList{QStringLiteral("волк|wolf"), QStringLiteral("заяц|hare")};
        Program program(options);
        SettingsStore& store = program.folder.settings;
        for (const QString& game : games) {
            const QStringList parts = game.split(u' ');
            QVERIFY(!store.writeBool(settings::UserWordsOnly, parts[0] == "own"));
            QVERIFY(!store.writeString(settings::Translation, parts[1]));
            QVERIFY(program.main().LoadRegistrySetings());
            QVERIFY2(program.learn() == (parts[2] == "+"), qPrintable(game));
            QVERIFY(program.main().state.GameActive);
            program.endGame();
        }
        QVERIFY(program.shownTexts().isEmpty());
        const auto stored = readCodedFile(PlacementFileName);
        QCOMPARE(stored ? *stored : QString(), offered);
    }

    // ---- records follow the player ----------------------------------------------

    void reviewsFollowThePlayer_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("rename") << "rename";
        QTest::newRow("delete") << "delete";
    }
    void reviewsFollowThePlayer()
    {
        QFETCH(QString, command);
        const QDateTime yesterday(QDate(2026, 3, 1), QTime(20, 0));
        Options options;
        options.reviews = annaReviewed(QStringLiteral("time"), yesterday, false) +
                          annaReviewed(QStringLiteral("year"), yesterday, true);
        options.placed = {Anna};
        Program program(options);
        changePlayerInResults(*program.forms->frmUsers, program.folder.dialogs, Anna,
                              command == "rename" ? QStringLiteral("Анна") : QString());
        // Nothing is reported besides the question before deleting.
        QCOMPARE(program.shownTexts().size(), command == "delete" ? 1 : 0);
        const ReadReviews stored = program.storedReviews();
        QVERIFY(!stored.damage);
        QCOMPARE(stored.memory.countOf(Anna), 0);
        QCOMPARE(stored.memory.countOf(QStringLiteral("Анна")), command == "rename" ? 2 : 0);
        QCOMPARE(program.answerMemory(), stored.memory);
        PlacementRecord placements(PlacementFileName);
        QVERIFY(!placements.load());
        QVERIFY(!placements.offered(Anna, Asked));
        QCOMPARE(placements.offered(QStringLiteral("Анна"), Asked), command == "rename");
    }

    // A rename or delete whose review file cannot be written (a full disk)
    // changes no file and nothing held, and says so once: the players file
    // and the records never disagree about a name.
    void aChangeOnAFullDiskChangesNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("rename") << "rename";
        QTest::newRow("delete") << "delete";
    }
    void aChangeOnAFullDiskChangesNothing()
    {
        QFETCH(QString, command);
        const QDateTime yesterday(QDate(2026, 3, 1), QTime(20, 0));
        Options options;
        options.reviews = annaReviewed(QStringLiteral("time"), yesterday, false);
        for (int i = 0; i < 20; ++i) // a player's of long ago: the file is the largest
            options.reviews += annaReviewed(QStringLiteral("year"), yesterday, true)
                                   .replace(Anna, QStringLiteral("Вера"));
        options.book = QStringLiteral("[Anna]\r\nRU\\EN|time|время|0\r\n");
        options.placed = {Anna};
        Program program(options);
        const QStringList files{paths::PlayersFile, ReviewsFileName, paths::MistakesFile,
                                PlacementFileName};
        QMap<QString, QByteArray> before;
        for (const QString& file : files)
            before[file] = fileBytes(file);
        const WordMemory memory = program.answerMemory();
        program.folder.dialogs.shown.clear(); // the report of Вера's lines, read
        const QString playersText = program.session().MemoPlayers();
        QVERIFY(before[ReviewsFileName].size() > before[paths::PlayersFile].size() + 64);
        {
            const test::FileSizeLimit full(before[paths::PlayersFile].size() + 32);
            changePlayerInResults(*program.forms->frmUsers, program.folder.dialogs, Anna,
                                  command == "rename" ? QStringLiteral("Анна") : QString());
        }
        const TfrmUsers& results = *program.forms->frmUsers;
        const QStringList shown = program.shownTexts();
        QCOMPARE(shown.size(), command == "delete" ? 2 : 1); // the question, then the report
        QCOMPARE(shown.back(), QStringLiteral("Disk full."));
        for (const QString& file : files)
            QCOMPARE(fileBytes(file), before[file]);
        QCOMPARE(QDir().entryList(QDir::Files | QDir::Hidden).size(),
                 files.size()); // no file left over
        QCOMPARE(program.session().MemoPlayers(), playersText);
        QVERIFY(program.answerMemory() == memory);
        QCOMPARE(program.session().mistakesBook().entriesOf(Anna).size(), 1);
        QVERIFY(program.session().records().placementOffered(Anna, Asked));
        QVERIFY(!results.ListBox1->findItems(Anna, Qt::MatchExactly).isEmpty());
    }

    // The review file's report may come with a rename, and the game's timers
    // run under it: a game that ends there is recorded, and the rename keeps
    // it.
    void aGameEndedUnderTheReviewReportIsKeptByARename()
    {
        Options options;
        options.reviews =
            QStringLiteral("not a review\r\n") +
            annaReviewed(QStringLiteral("time"), QDateTime(QDate(2026, 3, 1), QTime(8, 0)), true);
        Program program(options);
        program.main().N8Click();
        program.folder.dialogs.whileShown = [&] {
            program.main().state.GameTimePoz = timeValue(0, 0, 1);
            program.main().Timer1Timer();
        };
        changePlayerInResults(*program.forms->frmUsers, program.folder.dialogs, Anna,
                              QStringLiteral("Анна"));
        QVERIFY(!program.main().state.GameActive);
        const auto block =
            players::findBlock(*readCodedFile(paths::PlayersFile), QStringLiteral("Анна"));
        QVERIFY(block);
        QCOMPARE(players::splitValues(block->lists[0]).size(), 1);
        QCOMPARE(program.storedReviews().memory.countOf(QStringLiteral("Анна")), 1);
    }

    // A damaged review file is reported once; the game goes on.
    void aDamagedReviewFileIsReportedOnce()
    {
        Options options;
        options.reviews = QStringLiteral("not a review\r\n");
        Program program(options);
        program.main().N8Click();
        program.answer(true);
        program.answer(true);
        QCOMPARE(program.folder.dialogs.shown.size(), std::size_t(1));
        QCOMPARE(program.folder.dialogs.shown.front().icon, MsgIcon::Error);
        QVERIFY(program.main().state.GameActive);
    }

    // ---- "Итоги игры" and "Мой прогресс" -------------------------------------------

    void summaryAfterALearningGame()
    {
        const QDateTime yesterday(QDate(2026, 3, 1), QTime(20, 0));
        Options options;
        options.newWordsPerDay = 2;
        options.reviews = annaReviewed(QStringLiteral("time"), yesterday, false);
        options.placed = {Anna};
        Program program(options);
        QVERIFY(!program.learn());
        program.play(3);
        program.endGame();
        TfrmGameSummary& summary = *program.forms->frmGameSummary;
        QVERIFY(summary.isVisible());
        QVERIFY(summary.Label3->isVisible());
        // "person", right at first sight from a player who missed the most
        // frequent word, is more likely a guess than known: back tomorrow.
        QCOMPARE(summary.Label3->text(), QStringLiteral("Новых слов: 2     Повторено слов: 1\n"
                                                        "Следующие повторения: завтра, слов: 1"));
        // "Учить слова" from the summary starts the next learning game.
        summary.Button3Click();
        QVERIFY(!summary.isVisible());
        QCOMPARE(program.session().questionSource().kind(), GameKind::Learning);
        QVERIFY(program.main().state.GameActive);

        // An F2 game's summary has no such lines.
        program.folder.dialogs.answers = {MsgAnswer::Yes};
        program.main().N8Click();
        program.answer(true);
        program.endGame();
        QVERIFY(!summary.Label3->isVisible());
    }

    void progressFigures()
    {
        // Ten and eight days ago Anna answered "time" right; yesterday she
        // answered "year" right and missed "person".
        const QDateTime twoWeeksAgo(QDate(2026, 2, 20), QTime(9, 0));
        const QDateTime yesterday(QDate(2026, 3, 1), QTime(9, 0));
        Options options;
        options.reviews = annaReviewed(QStringLiteral("time"), twoWeeksAgo, true) +
                          annaReviewed(QStringLiteral("time"), twoWeeksAgo.addDays(2), true) +
                          annaReviewed(QStringLiteral("person"), yesterday, false) +
                          annaReviewed(QStringLiteral("year"), yesterday, true);
        Program program(options);
        TfrmProgress& progress = *program.forms->frmProgress;
        const auto watch = closeNextModal();
        program.main().N26Click();
        QVERIFY(!watch->isNull());
        const ProgressFigures& figures = progress.figures();
        QCOMPARE(figures.known, 2);
        QCOMPARE(figures.learning, 1);
        QCOMPARE(figures.notSeen, StarterWords.size() + OwnWords.size() - 3);
        QCOMPARE(figures.dueToday, 1); // "person"
        // The direction in words: English words are asked.
        QCOMPARE(progress.Label1->text(),
                 QStringLiteral("Игрок: Anna     Направление: английский → русский"));
        QCOMPARE(progress.Label2->text(),
                 QStringLiteral("Знаю слов: %1     Учу: %2     Ещё не встречались: %3")
                     .arg(figures.known)
                     .arg(figures.learning)
                     .arg(figures.notSeen));
        // The estimate comes from a worker; a line says so until it does.
        QVERIFY(progress.estimate() ||
                progress.Label4->text() == QStringLiteral("Считаем, сколько слов вы знаете…"));
        QTRY_VERIFY(progress.estimate());
        QCOMPARE(progress.Label4->text(), knownWordsText(*progress.estimate()));
        QVERIFY(progress.Label4->text().startsWith(QStringLiteral("Вы знаете примерно ")));
        // The chart shows the thirty days ahead, from the module.
        auto* chart = progress.findChild<QChartView*>();
        QVERIFY(chart);
        const auto sets = chart->chart()->findChildren<QBarSet*>();
        QCOMPARE(sets.size(), 1);
        QCOMPARE(sets.front()->count(), ForecastDays);
        QCOMPARE(int(sets.front()->at(0)), figures.duePerDay[0]);
        // Boris has seen nothing.
        program.main().state.PlayerName = Boris;
        progress.FormShow();
        QCOMPARE(progress.figures().known + progress.figures().learning, 0);
    }

    // The weeks and the difficult words: "person", right once and then
    // missed on eight days, is listed with its example, set aside (kept in
    // SetAside.ini) and brought back.
    void progressOverTheWeeksAndDifficultWords()
    {
        const QDateTime yesterday(QDate(2026, 3, 1), QTime(9, 0));
        Options options;
        for (int day = 9; day >= 1; --day)
            options.reviews +=
                annaReviewed(QStringLiteral("person"), yesterday.addDays(1 - day), day == 9);
        Program program(options);
        TfrmProgress& progress = *program.forms->frmProgress;
        const auto watch = closeNextModal();
        program.main().N26Click();
        QVERIFY(!watch->isNull());
        QCOMPARE(progress.weeks().daysPlayed, 9);
        QCOMPARE(progress.weeks().daysInARow, 9);
        QVERIFY2(progress.DaysLabel->text().startsWith(
                     QStringLiteral("Дней с игрой: 9     Подряд: 9     Ответов: 9")),
                 qPrintable(progress.DaysLabel->text()));
        QCOMPARE(progress.DifficultList->count(), 1);
        QCOMPARE(progress.DifficultList->item(0)->text(), QStringLiteral("person — человек"));
        QVERIFY(progress.SetAsideButton->isEnabled());
        QVERIFY(!progress.BringBackButton->isEnabled());

        progress.SetAsideClick();
        QCOMPARE(progress.DifficultList->item(0)->text(),
                 QStringLiteral("person — человек (отложено)"));
        QVERIFY(progress.BringBackButton->isEnabled());
        QCOMPARE(readCodedFile(SetAsideFileName).value_or(QString()),
                 QStringLiteral("Anna|RU\\EN|person|человек\r\n"));

        progress.BringBackClick();
        QCOMPARE(progress.DifficultList->item(0)->text(), QStringLiteral("person — человек"));
        QCOMPARE(readCodedFile(SetAsideFileName).value_or(QString()), QString());
        // The due chart names each bar's day of the month, from today.
        auto* chart = progress.findChild<QChartView*>();
        QVERIFY(chart);
        const auto axes = chart->chart()->axes(Qt::Horizontal);
        QCOMPARE(axes.size(), 1);
        const QStringList days = static_cast<QBarCategoryAxis*>(axes.front())->categories();
        QCOMPARE(days.size(), ForecastDays);
        QCOMPARE(days.front(), QStringLiteral("2"));
    }

    // ---- the setting ---------------------------------------------------------------

    void newWordsSetting_data()
    {
        QTest::addColumn<int>("stored"); // below zero: none
        QTest::addColumn<int>("shown");
        QTest::newRow("none stored: the default") << -1 << 20;
        QTest::newRow("reviews only") << 0 << 0;
        QTest::newRow("some") << 35 << 35;
        QTest::newRow("beyond the most") << 100000 << settings::MaxNewWordsPerDay;
    }
    void newWordsSetting()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        Options options;
        options.newWordsPerDay = stored;
        Program program(options);
        TfrmSeting& window = *program.forms->frmSeting;
        window.FormShow();
        QCOMPARE(window.SpinEdit1->value(), shown);
        QCOMPARE(window.SpinEdit1->accessibleName(), QStringLiteral("Новых слов в день"));
        window.SpinEdit1->setValue(7);
        window.Button1Click();
        QCOMPARE(*readNewWordsPerDay(program.folder.settings), 7);
    }

    void aNewWordsSettingOfAnotherTypeIsReported()
    {
        Program program;
        program.folder.settings.writeString(settings::NewWordsPerDay, QStringLiteral("many"));
        program.forms->frmSeting->FormShow();
        QCOMPARE(program.shownTexts(),
                 QStringList{QStringLiteral("Invalid data type for 'NewWordsPerDay'")});
    }
};

QTEST_MAIN(TestLearningGame)
#include "tst_learninggame.moc"
