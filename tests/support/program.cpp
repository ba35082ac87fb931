/*
 * Puts together a whole program for a window test and plays it through the main window's own
 * handlers. The constructor writes files and settings first, sets the clock, and only then makes
 * the windows over the folder's services. After that the test steers by shared state in `folder`:
 * it queues random draws and moves the clock, then clicks. Results are read from the board, the
 * dialogs' list of shown boxes, or the record files.
 */
#include "support/program.h"

#include "Unit1.h"
#include "Unit6.h"
#include "board/boardwidget.h"
#include "learning/placementrecord.h"
#include "players/settingsstore.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QDir>
#include <QFile>

namespace wm::test {

namespace {

void writeSettings(SettingsStore& store, const ProgramOptions& options)
{
    // An optional counts by being set, not by its value: showAnswer holding false still makes the
    // key and writes false.
    if (!options.gameTime && options.direction.isEmpty() && !options.showAnswer &&
        !options.pronounce && !options.newWordsPerDay)
        return;
    store.createKey();
    store.openKey();
    if (options.gameTime)
        store.writeDouble(settings::GameTime, *options.gameTime);
    if (!options.direction.isEmpty())
        store.writeString(settings::Translation, options.direction);
    if (options.showAnswer)
        store.writeBool(settings::ShowAnswer, *options.showAnswer);
    if (options.pronounce)
        store.writeBool(settings::PronounceWords, *options.pronounce);
    if (options.newWordsPerDay)
        store.writeDword(settings::NewWordsPerDay, quint32(*options.newWordsPerDay));
}

// The file names are relative, so the game folder must already be the current directory.
// writeCodedFile returns a value that tests true on failure, hence the negations.
void writeRecords(const ProgramOptions& options)
{
    if (options.players)
        QVERIFY(!writeCodedFile(paths::PlayersFile, *options.players));
    if (!options.reviews.isNull())
        QVERIFY(!writeCodedFile(ReviewsFileName, options.reviews));
    if (!options.book.isNull())
        QVERIFY(!writeCodedFile(paths::MistakesFile, options.book));
    // mkdir fails where a file of that name exists, so `book` and `bookIsAFolder` exclude each
    // other.
    if (options.bookIsAFolder)
        QVERIFY(QDir().mkdir(paths::MistakesFile));
    PlacementRecord placements(PlacementFileName);
    for (const QString& player : options.placed)
        QVERIFY(!placements.markOffered(player, options.direction));
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

ProgramUnderTest::ProgramUnderTest(const ProgramOptions& options)
{
    if (!options.mainEntries.isEmpty())
        folder.writeDictionary(paths::MainDictionary, options.mainEntries);
    if (!options.userEntries.isEmpty())
        folder.writeDictionary(paths::UserDictionary, options.userEntries);
    if (!options.transcriptions.isNull())
        writeBytes(paths::TranscriptionsFile, options.transcriptions);
    if (!options.examples.isNull())
        writeBytes(paths::ExamplesFile, options.examples);
    writeSettings(folder.settings, options);
    writeRecords(options);
    if (options.now.isValid())
        folder.clock.moment = options.now;
    forms = std::make_unique<Forms>(folder.services);
    // Stopped at once, so that choosing a player depends on chooseFirstPlayer below and not on
    // when a timer fires.
    main().Timer2.stop();
    if (options.watchCountdownDuringBoxes)
        folder.dialogs.watchedTimer = &main().Timer1;
    if (options.chooseFirstPlayer)
        forms->frmChoiceUser->FormShow();
    // Copied after FormShow, so boxes from choosing the player are included, and before the lists
    // are cleared.
    startupReports = folder.dialogs.shown;
    if (options.forgetStartupBoxes) {
        folder.dialogs.shown.clear();
        folder.dialogs.timerRunningDuringBox.clear();
    }
}

// Members are destroyed in reverse order: the windows go before `folder`, whose services they were
// given.
ProgramUnderTest::~ProgramUnderTest() = default;

const WordMemory& ProgramUnderTest::answerMemory()
{
    const WordMemory& memory = session().answerMemory(folder.clock.moment);
    showReports(folder.dialogs, session().takeReports());
    return memory;
}

void ProgramUnderTest::start(int position)
{
    nextQuestionAsks(position);
    main().N8Click();
}

void ProgramUnderTest::answer(bool right, int tookMs)
{
    folder.clock.moment = folder.clock.moment.addMSecs(tookMs);
    const int slot = main().state.RealButton;
    // Slots count from 1, and the last wraps round: of four, 2 gives 3 and 4 gives 4 % 4 + 1 = 1.
    main().AnswerClick(right ? slot : slot % SlotCount + 1);
}

QString ProgramUnderTest::question()
{
    return main().boardWidget->memoLines().value(1);
}

QString ProgramUnderTest::rightAnswer()
{
    // RealButton counts from 1 and the labels from 0, so a question must be on the board. The
    // first five characters of the caption are its slot prefix.
    return main().boardWidget->lblAnswer[std::size_t(main().state.RealButton - 1)]->text().mid(5);
}

QStringList ProgramUnderTest::captions()
{
    QStringList list;
    for (AnswerPart* label : main().boardWidget->lblAnswer)
        list << label->text();
    return list;
}

void ProgramUnderTest::playUntilTimeOut(int rightClicks, bool restored)
{
    // The draws are queued anew before each question; the second 0 puts the right answer in slot
    // A, which is why Answer1Click is right every time.
    folder.random.draws = {0, 0, 1, 2, 3};
    main().N8Click();
    main().state.GameFromFile = restored;
    for (int i = 0; i < rightClicks; ++i) {
        folder.random.draws = {0, 0, 1, 2, 3};
        main().Answer1Click();
    }
    main().state.GameTimePoz = OneSecond;
    main().Timer1Timer();
}

void ProgramUnderTest::laterDays(int days)
{
    // The time becomes 9:00 whatever it was: one day after 13:27 is less than 24 hours later, and
    // 0 days can turn the clock back.
    folder.clock.moment = QDateTime(folder.clock.moment.date().addDays(days), QTime(9, 0));
}

QStringList ProgramUnderTest::shownTexts() const
{
    QStringList texts;
    for (const ShownBox& box : folder.dialogs.shown)
        texts << box.text;
    return texts;
}

QString ProgramUnderTest::write(const QString& name, const QByteArray& content) const
{
    QFile file(folder.path(name));
    // A short write counts as failure too. QVERIFY can't serve here, as its bare return doesn't
    // fit a function with a result.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(name));
    return file.fileName();
}

namespace {

QStringList playersOfTheFile()
{
    const auto text = readCodedFile(paths::PlayersFile);
    return players::listPlayers(text ? *text : QString());
}

} // namespace

ReadBook ProgramUnderTest::storedBook()
{
    // Brings the file up to date with the game before it is read back.
    main().writeMistakesBookNow();
    const auto text = readCodedFile(paths::MistakesFile);
    return MistakesBook::read(text ? *text : QString(), playersOfTheFile(), paths::MistakesFile);
}

ReadReviews ProgramUnderTest::storedReviews() const
{
    return ReviewLog::readFile(ReviewsFileName, playersOfTheFile(), folder.clock.moment);
}

} // namespace wm::test
