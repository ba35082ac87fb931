#pragma once

#include "game/gamefile.h"
#include "game/gamelog.h"
#include "game/gamestate.h"
#include "game/questionsource.h"
#include "learning/answerrecords.h"
#include "learning/learningsource.h"
#include "players/playerchange.h"
#include "players/settingsstore.h"
#include "text/expected.h"
#include "words/wordlist.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <future>
#include <memory>
#include <optional>

// The game as one owner holds it: the game state, the word list, the players
// text, what is kept of the answers and where the current game's questions
// come from. The board asks and draws what comes back; the other windows read
// and change the state through it. Nothing here shows anything or reads a
// clock: each call that needs the moment is given it, and what there is to
// report comes back as values, to be shown once each, in order, where the
// call was made.
//
//   start:    loadWordsAtStart, LoadRegistrySetings, LoadPlayersInformation
//   a game:   startGame(source)   the first question
//             answer(given, now)  logged, counted, kept in Mistakes.ini and
//                                 Reviews.ini, told to the source; then the
//                                 next question or the end of the game
//             tick(now)           the countdown; the end when it ran out
//   besides:  DestoryGame, openGame and playOpenedGame, markSaved, the players'
//             rewrites
namespace wm {

class DictionaryPreload;

// A question put on the board.
struct DrawnQuestion {
    Question question;
    bool typed = false; // answered by typing instead of a slot
    Reports reports;    // what reading the memory for it found
};

// What "Итоги игры" shows of a game.
struct SummaryOfGame {
    GameSummary summary;
    qsizetype mistakesInBook = 0; // the player's mistakes book after the game
    QStringList lines;            // what the game's source adds
    QStringList rowNotes;         // beside each of summary.answers: why it was asked
};

// A game played out: its time ran out, or its source had nothing left.
struct GameEnd {
    QString slotCaption; // what every slot shows now
    SummaryOfGame summary;
    bool recorded = false; // the game went into the player's history
    Reports reports;       // what recording it found
};

// An answer given on the board: a slot 1..4, or a typed text.
struct GivenAnswer {
    int slot = 0;
    std::optional<QString> typed;
};

// One answer, as the board draws it.
struct AnswerOutcome {
    // False when no game takes answers now, or not in this way (a slot while
    // the answer is typed, or the other way round): nothing changed.
    bool counted = false;
    AnsweredQuestion answered;
    Reports reports; // what keeping the answer found
    std::optional<GameEnd> ended;
    // The next question, unless the game ended or the word list is too
    // short for one (the old question then stays).
    std::optional<DrawnQuestion> next;
    QString notice; // a line for the board, given once
    // The word has just become difficult, or is still (difficultwords.h):
    // said once, with the answer's result.
    std::optional<int> difficultMisses;
};

// What the settings the game follows gave.
struct SettingsRead {
    bool gameTimeRead = false;        // state.GameTime and GameTimePoz were set
    std::optional<bool> showAnswer;   // read: the result of each answer shows or not
    std::optional<bool> pronounce;    // read: the board says English words or not
    std::optional<bool> highContrast; // read: the windows' look is the high-contrast one
    LoadedSettings::Picture picture = LoadedSettings::Picture::Untouched;
    // Every setting was read; else the reading stopped at the report.
    bool complete = false;
    Reports reports;
};

class Session {
  public:
    Session(SettingsStore& settings, RandomSource& random);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The state the windows read and change.
    GameState state;

    // ---- the words ----------------------------------------------------------

    // The start-up read, begun before the windows were made: the first load
    // takes its words instead of reading the files again.
    void preloadWords(DictionaryPreload* preload) { m_preload = preload; }
    // With the preload, only its read of the files is waited for: the words
    // are decoded and indexed on its thread while the board shows, and taken
    // over the first time they are needed.
    Failure loadWordsAtStart();
    // The board is on screen: the start-up read decodes and indexes the
    // words, and a worker splits and indexes them as the learning games take
    // them (learningWords()).
    void boardShown();
    // The word list: the main dictionary's entries, then the user's.
    WordList& lstQuestion();
    // What the games ask of it (askedwords.h): the word list itself unless
    // the settings narrow it.
    const WordList& askedWords();
    // The word list split and indexed as the learning game takes it: made
    // once (on the worker boardShown() starts, else at the first call) and
    // made again only when the words asked change.
    LearningWords learningWords();
    // Loads the word list again after a dictionary changed, so the next
    // question can ask the new words.
    Reports reloadWordList();
    // Makes the list the games ask from the word list again, as the settings
    // and the entries left out say.
    Reports refreshAskedWords();

    // ---- the settings -------------------------------------------------------

    // The game length, the direction, whether answers show and words are
    // said, the words asked, in this order; the picture is the board's.
    SettingsRead LoadRegistrySetings();
    bool showAnswer() const { return m_showAnswer; }

    // ---- the players --------------------------------------------------------

    // Reads the players file; not done after its report.
    Result LoadPlayersInformation(const QDateTime& now);
    // Whether the players text was read from the players file. Until it was,
    // the file is never rewritten: the held text would wipe it.
    bool playersTextRead() const { return m_playersTextRead; }
    const QString& MemoPlayers() const { return m_players; }
    // Rewrites the players file with `newText` (built from the text read
    // from it) and loads it again. With a player's rename or delete, the
    // records beside it are rewritten with it, as one.
    Result rewritePlayersFile(const QString& newText, const std::optional<PlayerChange>& change,
                              const QDateTime& now);
    // The game played for the current player goes into the history; not
    // done when there is nobody to record it for, or it could not be.
    Result SaveGameRezoults(TimeValue played, const QDateTime& now);

    // ---- a game -------------------------------------------------------------

    DrawContext drawContext(const QDateTime& now);
    // The sources of the three games. The learning game's reads the memory
    // and the number of new words a day first; what they found goes into
    // `reports`.
    std::unique_ptr<QuestionSource> practice() const;
    std::unique_ptr<QuestionSource> learningGame(RunPlacement runPlacement, const QDateTime& now,
                                                 Reports& reports);
    // Why the current player has nothing to be asked by `source`, if so.
    std::optional<NothingToAsk> nothingToAsk(QuestionSource& source, const QDateTime& now);
    // What the source does before its first question (the placement round).
    Failure beforeFirstQuestion(QuestionSource& source, const QDateTime& now);
    // A new game from `source` with its first question: no score yet, its
    // whole time left, running. None when the word list cannot make a
    // question, and the game that was played stays as it was.
    std::optional<DrawnQuestion> startGame(std::unique_ptr<QuestionSource> source,
                                           const QDateTime& now);
    // The next question of the game's source; none when the word list cannot
    // make one.
    std::optional<DrawnQuestion> NewQuestion(const QDateTime& now);
    // The answer, logged, counted and kept (when the player is one of the
    // players text: a name a game file brought in would come back as a
    // stranger's), then told to the source; the game ends when the source
    // has nothing left, else the next question comes.
    AnswerOutcome answer(const GivenAnswer& given, const QDateTime& now);
    // One second of the countdown; the end of the game when its time ran out.
    std::optional<GameEnd> tick(const QDateTime& now);
    // What "Итоги игры" shows of `summary` now.
    SummaryOfGame summaryOf(const GameSummary& summary, const QDateTime& now);
    // The game is left: the time back to the full length, the counts to
    // zero, nothing asked, nothing saved.
    void DestoryGame();
    // A game file read: the values as far as it was read (gamefile.h).
    void openGame(const gamefile::OpenedGame& opened);
    // The opened game goes on: a game of its own, never practice, whose
    // result goes into no history.
    void playOpenedGame();
    // The game was saved to (or opened from) `path`.
    void markSaved(const QString& path);

    // What the board shows, as data.
    const gamefile::Board& board() const { return m_board; }
    const GameLog& gameLog() const { return m_gameLog; }
    const QuestionSource& questionSource() const { return *m_source; }
    bool practising() const { return m_source->kind() == GameKind::Practice; }
    // Whether the question on the board is answered by typing.
    bool typing() const { return m_typing; }

    // ---- what is kept of the answers ----------------------------------------

    AnswerRecords& records() { return m_records; }
    const MistakesBookFile& mistakesBook() const { return m_records.mistakesBook(); }
    QList<AskedEntry> currentPlayerMistakes() const;
    // What every player remembers, from the review file (waiting for its
    // read, if need be); the read's report waits in takeReports().
    const WordMemory& answerMemory(const QDateTime& now) { return m_records.memory(now); }
    // The review file is read on a worker thread once the board shows.
    void startReadingReviews(const QDateTime& now) { m_records.startReadingReviews(now); }
    // Waits until the mistakes book's file holds every answer given; a
    // failure waits in takeReports(), once.
    void writeMistakesBookNow() { m_records.flushMistakesBook(); }
    // What the records found to report since it was last taken.
    Reports takeReports() { return m_records.takeReports(); }
    // Before a player's rename or delete is built: the review file's read is
    // taken, and what it found comes before the players text is read.
    Reports takeRecordsRead(const QDateTime& now)
    {
        m_records.memory(now);
        return takeReports();
    }

  private:
    std::optional<DrawnQuestion> drawFrom(QuestionSource& source, const QDateTime& now);
    GameEnd finishGame(const QString& slotCaption, TimeValue played, const QDateTime& now);
    Question questionShown() const;
    bool keepsRecords();
    void clearBoard(const QString& slotCaption);
    // The current player's misses of a word (difficultwords.h).
    int misses(const AskedEntry& asked, const QDateTime& now);
    QString dailyGoalLine(const GameSummary& game, const QDateTime& now);

    SettingsStore& m_settings;
    RandomSource& m_random;

    DictionaryPreload* m_preload = nullptr;
    // The preload whose words are still on its thread.
    DictionaryPreload* m_wordsToTake = nullptr;
    WordList m_words;
    qsizetype m_mainEntries = 0; // the first entries of the word list, from main.txt
    // What the settings leave out of the games, as last read, and the list
    // the games ask then, made when it is first asked.
    struct Narrowing {
        WordList leftOut;
        bool userOnly = false;
    };
    std::optional<Narrowing> m_narrowing;
    std::optional<WordList> m_narrowedWords; // see askedWords()
    // The learning games' words (learningWords()), and the worker making
    // them once the board shows: it takes the preload's words first, which
    // the word list waits for, not for the rest.
    struct TakenWords {
        WordList words;
        qsizetype mainEntries = 0;
    };
    static LearningWords learningWordsOf(const WordList& words, qsizetype mainEntries,
                                         const std::optional<Narrowing>& narrowing,
                                         const std::optional<WordList>& narrowed);
    void takeLearningWords();
    std::optional<LearningWords> m_learningWords;
    std::future<TakenWords> m_takenWords;
    std::future<LearningWords> m_indexing;

    bool m_showAnswer = true;

    QString m_players;
    bool m_playersTextRead = false;
    quint64 m_playersRead = 0; // counts the reads of the players file
    // Whether the current player keeps records, as found for this name in
    // this read of the players file: the text is not searched at every answer.
    struct KeepsRecords {
        QString player;
        quint64 read = 0;
        bool keeps = false;
    };
    std::optional<KeepsRecords> m_keepsRecords;

    GameLog m_gameLog;
    gamefile::Board m_board;
    // The question on the board as it was drawn; empty when the board came
    // from a game file (or shows no question).
    std::optional<Question> m_shown;
    bool m_typing = false;
    AnswerRecords m_records;
    // Never empty: until a game starts, the F2 game's.
    std::unique_ptr<QuestionSource> m_source;
};

// What every slot shows when a game's time ran out.
inline const QString TimeUpCaption = QStringLiteral("Время закончилось!");

} // namespace wm
