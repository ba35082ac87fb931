#pragma once

// The program as a window test starts it: the files of a game folder written
// from literals, the windows made over scripted services, the chooser's timer
// stopped. What a test does not set is as a first game for Anna would have
// it: four words, a game of three minutes, Anna made current by the chooser.

#include "support/fakes.h"

#include "game/mistakesbook.h"
#include "learning/reviewlog.h"
#include "players/players.h"
#include "text/valuetext.h"

#include <QDateTime>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace wm {
class TfrmMain;
}

namespace wm::test {

inline const QStringList FourWords{QStringLiteral("кот|cat"), QStringLiteral("пёс|dog"),
                                   QStringLiteral("ёж|hedgehog"), QStringLiteral("лиса|fox")};

struct ProgramOptions {
    QStringList mainEntries = FourWords; // empty: no main dictionary
    QStringList userEntries{};           // empty: no user dictionary
    // The players file; none: there is no players file.
    std::optional<QString> players = players::newBlock(QStringLiteral("Anna"));
    // The settings; the key is made when any of them is written.
    std::optional<TimeValue> gameTime = timeValue(0, 3, 0);
    QString direction{}; // "Translation", written when given
    std::optional<bool> showAnswer{};
    std::optional<bool> pronounce{};
    std::optional<int> newWordsPerDay{};
    // The record files' texts, written when not null.
    QString reviews{};
    QString book{};
    bool bookIsAFolder = false; // a folder where the mistakes book should be
    QStringList placed{};       // offered the placement round in `direction` before
    // The word tables' bytes, written when not null.
    QByteArray transcriptions{};
    QByteArray examples{};
    QDateTime now{}; // the clock's moment; invalid: the clock's own
    // The chooser's FormShow runs, making the first listed player current.
    bool chooseFirstPlayer = true;
    // The boxes of the start-up are kept in startupReports only.
    bool forgetStartupBoxes = true;
    // The dialogs note whether the countdown ran while each box was shown.
    bool watchCountdownDuringBoxes = false;
};

// A program over these dictionaries only: no players file, no settings, and
// nobody chosen to play.
inline ProgramOptions dictionariesOnly(const QStringList& mainEntries,
                                       const QStringList& userEntries)
{
    ProgramOptions options;
    options.mainEntries = mainEntries;
    options.userEntries = userEntries;
    options.players.reset();
    options.gameTime.reset();
    options.chooseFirstPlayer = false;
    return options;
}

class ProgramUnderTest {
  public:
    explicit ProgramUnderTest(const ProgramOptions& options = {});
    virtual ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest&) = delete;
    ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;

    TfrmMain& main() { return *forms->frmMain; }
    Session& session() { return forms->session; }
    // What every player remembers, as the board takes it: waiting for the
    // review file's read and showing its report.
    const WordMemory& answerMemory();

    // The next question drawn from the word list asks entry `position`, its
    // right answer in slot A and entries 1, 2, 3 in B, C, D.
    void nextQuestionAsks(int position) { folder.random.draws = {position, 0, 1, 2, 3}; }
    // F2, its first question asking entry `position`.
    void start(int position = 0);
    // Answers the question on the board `tookMs` after the clock's moment; a
    // wrong answer picks the slot after the right one.
    void answer(bool right, int tookMs = 0);
    // The word asked, its right answer (without the slot's letter), and the
    // four captions.
    QString question();
    QString rightAnswer();
    QStringList captions();
    // A game of `rightClicks` right answers whose time then runs out; a
    // restored game is one opened from a game file.
    void playUntilTimeOut(int rightClicks, bool restored = false);
    // The next morning, `days` later.
    void laterDays(int days);

    // The texts of the boxes shown since the start-up.
    QStringList shownTexts() const;
    // Writes `content` into the game folder's file `name`; its full name.
    QString write(const QString& name, const QByteArray& content) const;
    // The mistakes book and the review file read back from their files, for
    // the players of the players file.
    ReadBook storedBook();
    ReadReviews storedReviews() const;

    GameFolder folder;
    std::unique_ptr<Forms> forms;
    std::vector<ShownBox> startupReports;
};

} // namespace wm::test
