/*
 * Runs the word game behind the windows: it holds the words, the settings in use, the players'
 * text, the game state and the source that draws questions. Words may arrive late: a preload is
 * decoded either by the worker that boardShown starts or by the first lstQuestion call, so code
 * that needs m_words goes through lstQuestion or takeLearningWords first. A game runs from
 * startGame through answer and tick to finishGame, which records it and builds its summary.
 * Drawing and answering share m_shown, m_board, m_typing and state.RealButton, which must change
 * together.
 */
#include "session/session.h"

#include "game/quiz.h"
#include "game/typedanswer.h"
#include "learning/studystats.h"
#include "learning/typedquestions.h"
#include "players/players.h"
#include "text/paths.h"
#include "text/textfile.h"
#include "words/askedwords.h"
#include "words/dictionary.h"

#include <algorithm>
#include <utility>

namespace wm {

namespace texts {
const QString PlayersTextNotRead =
    QStringLiteral("Файл игроков не был прочитан, поэтому он не изменён");
} // namespace texts

// A source exists from the start because NewQuestion, answer and summaryOf use m_source without
// checking it.
Session::Session(SettingsStore& settings, RandomSource& random)
    : m_settings(settings), m_random(random), m_source(std::make_unique<RandomDrawing>())
{
}

// The worker may still be using the preload, which this object does not own, so it is waited for
// while all members still exist.
Session::~Session()
{
    if (m_indexing.valid())
        m_indexing.wait();
}

// ---- the words --------------------------------------------------------------

Failure Session::loadWordsAtStart()
{
    // The read begun before the windows serves this first load only.
    DictionaryPreload* preload = std::exchange(m_preload, nullptr);
    if (!preload)
        return loadDictionaries(m_words, &m_mainEntries);
    // Only the read is waited for here. Decoding is left to boardShown's worker or to the first
    // lstQuestion call, whichever comes first.
    m_wordsToTake = preload;
    return preload->waitForRead();
}

void Session::boardShown()
{
    // Nothing is started while a worker's result is waiting or the split is already made.
    if (m_indexing.valid() || m_learningWords)
        return;
    DictionaryPreload* preload = std::exchange(m_wordsToTake, nullptr);
    std::promise<TakenWords> taken;
    // With a preload the worker delivers twice: the word list through m_takenWords as soon as it
    // is decoded, and the split through m_indexing later. Taking m_wordsToTake above ensures that
    // lstQuestion does not take the same preload a second time.
    if (preload) {
        preload->decodeNow();
        m_takenWords = taken.get_future();
    }
    // The worker has copies of its own (a word list's text is shared, not
    // copied); whatever changes the words first waits for it.
    m_indexing =
        std::async(std::launch::async, [preload, taken = std::move(taken), words = m_words,
                                        mainEntries = m_mainEntries, narrowing = m_narrowing,
                                        narrowed = m_narrowedWords]() mutable {
            if (preload) {
                words.clear();
                preload->take(words, &mainEntries); // its failure was told by loadWordsAtStart
                // Handed over before the split is made, so a caller that needs only the words does
                // not wait for the indexing.
                taken.set_value({words, mainEntries});
            }
            return learningWordsOf(words, mainEntries, narrowing, narrowed);
        });
}

// The split of what askedWords() gives, as far as it has been made.
LearningWords Session::learningWordsOf(const WordList& words, qsizetype mainEntries,
                                       const std::optional<Narrowing>& narrowing,
                                       const std::optional<WordList>& narrowed)
{
    // A narrowed list already made is used as it is; a narrowing still pending is applied here;
    // with neither, the whole list is asked.
    const WordList asked =
        narrowed    ? *narrowed
        : narrowing ? wordsToAsk(words, mainEntries, narrowing->leftOut, narrowing->userOnly)
                    : words;
    // The user's words are the word list's last ones, and leaving entries out
    // touches the main dictionary's only: so they are the last ones asked too.
    const qsizetype ownCount = std::clamp<qsizetype>(words.count() - mainEntries, 0, asked.count());
    // With 1000 words, 900 of them from the main dictionary, the last 100 asked are the player's
    // own, even if leaving entries out cuts the main ones to 700.
    return indexedLearningWords(asked, ownCount);
}

void Session::takeLearningWords()
{
    // The words come first: they may still sit in m_takenWords, and the split must not be used
    // beside an m_words that was never filled.
    lstQuestion();
    if (m_indexing.valid())
        m_learningWords = m_indexing.get();
}

WordList& Session::lstQuestion()
{
    // A future gives its value once and is then no longer valid, so only the first call after
    // boardShown waits and moves the words in.
    if (m_takenWords.valid()) {
        TakenWords taken = m_takenWords.get();
        m_words = std::move(taken.words);
        m_mainEntries = taken.mainEntries;
    }
    // Reached with a preload only when the words are needed before the board is shown; the
    // decoding then happens on the calling thread.
    if (DictionaryPreload* preload = std::exchange(m_wordsToTake, nullptr))
        preload->take(m_words, &m_mainEntries); // its failure was told by loadWordsAtStart
    return m_words;
}

const WordList& Session::askedWords()
{
    WordList& words = lstQuestion();
    // The narrowed list is made at its first use and the request then dropped, so later calls
    // return the same list until refreshAskedWords. The returned reference is good only until the
    // words or the narrowing change.
    if (m_narrowing) {
        m_narrowedWords =
            wordsToAsk(words, m_mainEntries, m_narrowing->leftOut, m_narrowing->userOnly);
        m_narrowing.reset();
    }
    return m_narrowedWords ? *m_narrowedWords : words;
}

LearningWords Session::learningWords()
{
    takeLearningWords();
    // Made here when no worker has delivered a split, then kept until the words or the narrowing
    // change.
    if (!m_learningWords)
        m_learningWords = learningWordsOf(m_words, m_mainEntries, m_narrowing, m_narrowedWords);
    return *m_learningWords;
}

Reports Session::reloadWordList()
{
    // Waits for the worker and then drops its split, which was made from the old words. Without
    // the wait, that split could be taken later as if it belonged to the new list.
    takeLearningWords();
    m_learningWords.reset();
    lstQuestion().clear();
    Reports reports;
    // A failed load is reported but does not stop the refresh, so the narrowing still follows the
    // current settings.
    if (Failure failure = loadDictionaries(m_words, &m_mainEntries))
        reports << *failure;
    return reports + refreshAskedWords();
}

Reports Session::refreshAskedWords()
{
    takeLearningWords();
    m_learningWords.reset();
    const auto userOnly = readUserWordsOnly(m_settings);
    auto skipped = readSkippedEntries();
    // Most players narrow nothing: the games then ask the word list itself,
    // and a second copy of a large list is neither made nor kept.
    m_narrowedWords.reset();
    m_narrowing.reset();
    WordList leftOut = skipped ? *skipped : WordList();
    // A setting that could not be read narrows nothing: no entry is left out and all words are
    // asked. The error is returned only after this fallback is in place.
    if (!asksEveryEntry(leftOut, userOnly.value_or(false)))
        m_narrowing = Narrowing{std::move(leftOut), userOnly.value_or(false)};
    if (!userOnly)
        return {userOnly.error()};
    if (!skipped)
        return {skipped.error()};
    return {};
}

// ---- the settings -----------------------------------------------------------

SettingsRead Session::LoadRegistrySetings()
{
    SettingsRead read;
    const LoadedSettings loaded = readSettings(m_settings);
    if (loaded.gameTime) {
        state.GameTime = *loaded.gameTime;
        state.GameTimePoz = state.GameTime;
        read.gameTimeRead = true;
    }
    if (loaded.direction)
        state.DirectionTrans = *loaded.direction;
    // Each failure from here on returns at once. Settings applied before it stay applied, and
    // `complete` is set only when the end is reached.
    if (loaded.error) {
        read.reports << *loaded.error;
        return read;
    }
    // Before the picture, which comes last, so that all settings are applied
    // when it fails.
    const auto showAnswer = readShowAnswer(m_settings);
    if (!showAnswer) {
        read.reports << showAnswer.error();
        return read;
    }
    m_showAnswer = *showAnswer;
    read.showAnswer = m_showAnswer;
    const auto pronounce = readSwitchOnByDefault(m_settings, settings::PronounceWords);
    if (!pronounce) {
        read.reports << pronounce.error();
        return read;
    }
    read.pronounce = *pronounce;
    const auto highContrast = readSwitchOffByDefault(m_settings, settings::HighContrast);
    if (!highContrast) {
        read.reports << highContrast.error();
        return read;
    }
    read.highContrast = *highContrast;
    // Assigning loses nothing, since each earlier report has already returned.
    read.reports = refreshAskedWords();
    read.complete = read.reports.isEmpty();
    read.picture = loaded.picture;
    return read;
}

// ---- the players ------------------------------------------------------------

Result Session::LoadPlayersInformation(const QDateTime& now)
{
    // On failure the text read earlier stays in m_players, and m_playersTextRead keeps its value.
    auto loaded = players::loadPlayersText(paths::PlayersFile);
    if (!loaded)
        return {false, {loaded.error()}};
    m_players = std::move(loaded).value();
    m_playersTextRead = true;
    // Tells keepsRecords that its remembered answer belongs to an older text.
    ++m_playersRead;
    return {true, m_records.loadFor(players::listPlayers(m_players), now)};
}

Result Session::rewritePlayersFile(const QString& newText,
                                   const std::optional<PlayerChange>& change, const QDateTime& now)
{
    // The new text is built from m_players, so writing it without a successful read could replace
    // the whole file with a few lines.
    if (!m_playersTextRead)
        return {false, {Error{texts::PlayersTextNotRead}}};
    const WholeFile playersFile = codedFile(paths::PlayersFile, newText);
    // A change to a player goes through the records together with the file, so that both follow
    // it; a plain new text needs only the file.
    const Failure failure = change ? m_records.changePlayer(*change, playersFile, now)
                                   : writeWholeFile(playersFile.path, playersFile.bytes);
    Reports reports = m_records.takeReports();
    if (failure)
        return {false, reports << *failure};
    // The file is read back after each write, so m_players holds what is on the disk and not what
    // was meant to be there.
    Result loaded = LoadPlayersInformation(now);
    loaded.reports = reports + loaded.reports;
    return loaded;
}

Result Session::SaveGameRezoults(TimeValue played, const QDateTime& now)
{
    // Nobody to record for (the current player was deleted): nothing is written.
    if (!hasCurrentPlayer(state))
        return {false, {}};
    const players::GameRecord game{now, state.RightAnswers, state.WrongAnswers, state.Points,
                                   played};
    // Returns a new text and leaves m_players alone; a failed write therefore leaves the session
    // with the old text.
    const auto recorded = players::recordGame(m_players, state.PlayerName.trimmed(), game);
    if (!recorded)
        return {false, {recorded.error()}};
    return rewritePlayersFile(*recorded, std::nullopt, now);
}

// ---- a game -----------------------------------------------------------------

DrawContext Session::drawContext(const QDateTime& now)
{
    return {askedWords(), state.DirectionTrans, state.PlayerName, m_random, now};
}

std::unique_ptr<QuestionSource> Session::practice() const
{
    return std::make_unique<MistakesPractice>(m_records.mistakesBook());
}

std::unique_ptr<QuestionSource> Session::learningGame(RunPlacement runPlacement,
                                                      const QDateTime& now, Reports& reports)
{
    // A setting that can't be read is reported and replaced by its default, so the game still
    // starts.
    const auto newWords = readNewWordsPerDay(m_settings);
    if (!newWords)
        reports << newWords.error();
    const auto reviewsPerDay = readReviewsPerDay(m_settings);
    if (!reviewsPerDay)
        reports << reviewsPerDay.error();
    // The review file's read, and its report, before anything is asked.
    m_records.memory(now);
    reports += m_records.takeReports();
    return std::make_unique<LearningQuestions>(
        m_records, learningWords(),
        LearningPace{newWords ? *newWords : settings::DefaultNewWordsPerDay,
                     reviewsPerDay ? *reviewsPerDay : DefaultReviewsPerDay},
        std::move(runPlacement));
}

std::optional<NothingToAsk> Session::nothingToAsk(QuestionSource& source, const QDateTime& now)
{
    return source.nothingToAsk(drawContext(now));
}

Failure Session::beforeFirstQuestion(QuestionSource& source, const QDateTime& now)
{
    return source.beforeFirstQuestion(drawContext(now));
}

std::optional<DrawnQuestion> Session::startGame(std::unique_ptr<QuestionSource> source,
                                                const QDateTime& now)
{
    // The first question is drawn before anything is reset. If the source has none, the current
    // game, its log and its score stay as they were.
    auto drawn = drawFrom(*source, now);
    if (!drawn)
        return std::nullopt;
    // A game starts afresh: an empty log, no score, its whole time, no file.
    m_source = std::move(source);
    m_gameLog.clear();
    state.RightAnswers = 0;
    state.WrongAnswers = 0;
    state.Points = 0;
    state.GameTimePoz = state.GameTime;
    state.SaveFileName.clear();
    state.GameActive = true;
    state.GamePaused = false;
    return drawn;
}

std::optional<DrawnQuestion> Session::NewQuestion(const QDateTime& now)
{
    return drawFrom(*m_source, now);
}

// A word the player already recalls is typed, as the settings say.
std::optional<DrawnQuestion> Session::drawFrom(QuestionSource& source, const QDateTime& now)
{
    const auto question = source.next(drawContext(now));
    if (!question)
        return std::nullopt;
    DrawnQuestion drawn{*question, false, {}};
    // The right slot, the board and m_shown are set together; answer() judges by them and would
    // count wrongly if one were left from the last question.
    state.RealButton = question->rightSlot;
    state.GameSaved = false;
    m_board = {question->question, question->captions};
    m_shown = question;
    // The memory is looked up for learning games only, so in other games asksTyped gets a null
    // state.
    const EntryMemory* memory =
        source.kind() == GameKind::Learning
            ? m_records.memory(now).find(state.PlayerName, question->asked())
            : nullptr;
    drawn.reports = m_records.takeReports();
    drawn.typed = asksTyped(typedAnswersSetting(m_settings), source.kind(),
                            memory ? &memory->state : nullptr) ||
                  (source.kind() == GameKind::Learning &&
                   asksTypedAsDifficult(misses(question->asked(), now)));
    m_typing = drawn.typed;
    m_records.questionShown(now);
    return drawn;
}

Question Session::questionShown() const
{
    // A question opened from a file was never drawn, so m_shown is empty and the question is
    // rebuilt from the board.
    return m_shown ? *m_shown
                   : gamefile::questionOnBoard(m_board, state.RealButton, state.DirectionTrans);
}

bool Session::keepsRecords()
{
    // Searching the players' text is repeated only when the name or the number of reads has
    // changed, not at every answer.
    if (!m_keepsRecords || m_keepsRecords->player != state.PlayerName ||
        m_keepsRecords->read != m_playersRead)
        m_keepsRecords = KeepsRecords{state.PlayerName, m_playersRead,
                                      players::findBlock(m_players, state.PlayerName).has_value()};
    return m_keepsRecords->keeps;
}

AnswerOutcome Session::answer(const GivenAnswer& given, const QDateTime& now)
{
    AnswerOutcome outcome;
    // The kind of answer must match the kind asked for: a slot given to a typed question, or a
    // text given to a slot question, changes nothing and leaves `counted` unset.
    if (!slotsAnswer(state) || given.typed.has_value() != m_typing)
        return outcome;
    outcome.counted = true;
    if (given.typed) {
        const AskedEntry asked = questionShown().asked();
        outcome.answered =
            m_gameLog.recordTyped(asked, typed::judgeTypedAnswer(*given.typed, asked.answer));
        // A typed answer has no slot, so the right slot stands for a right answer and 0, which no
        // question uses, for a wrong one.
        countAnswer(state, outcome.answered.right ? state.RealButton : 0);
    } else {
        outcome.answered = m_gameLog.record(questionShown(), given.slot);
        countAnswer(state, given.slot);
    }
    // Recorded before the next question is drawn, so that a learning game already sees this answer
    // in the memory. The source is asked whether the entry was known before answered() tells it of
    // the answer.
    if (keepsRecords())
        m_records.record(state.PlayerName, outcome.answered, now,
                         m_source->knownBeforeFirstSight(outcome.answered.asked), m_source->kind());
    outcome.reports = m_records.takeReports();
    if (m_records.lastNotice() != DifficultNotice::None)
        outcome.difficultMisses = misses(outcome.answered.asked, now);
    m_source->answered(outcome.answered);
    const DrawContext context = drawContext(now);
    // Checked before another question is drawn: a source that has run out ends the game, and
    // `next` stays empty. timePlayed is worked out here because finishGame resets the clock.
    if (const auto caption = m_source->ranOut(context)) {
        outcome.ended = finishGame(*caption, timePlayed(state), now);
        return outcome;
    }
    outcome.notice = m_source->notice(context);
    outcome.next = NewQuestion(now);
    return outcome;
}

int Session::misses(const AskedEntry& asked, const QDateTime& now)
{
    return m_records.difficultWordsOf(state.PlayerName, now).missesOf(asked);
}

std::optional<GameEnd> Session::tick(const QDateTime& now)
{
    // Neither this nor countDown looks at GameActive or GamePaused, so the caller must tick only
    // while the game runs.
    if (!countDown(state))
        return std::nullopt;
    return finishGame(TimeUpCaption, state.GameTime, now);
}

// The end of a game played out: its time ran out, or practice emptied the
// mistakes book. The game goes into the history with the time it was played,
// then its summary shows.
GameEnd Session::finishGame(const QString& slotCaption, TimeValue played, const QDateTime& now)
{
    GameEnd end;
    end.slotCaption = slotCaption;
    // `played` was passed by value, so putting the clock back does not change the time that is
    // recorded.
    state.GameTimePoz = state.GameTime;
    state.GamePaused = false;
    clearBoard(slotCaption);
    state.GameActive = false;
    // A game opened from a file is not added to the player's history, and its end then carries no
    // `recorded` result.
    if (!state.GameFromFile) {
        Result recorded = SaveGameRezoults(played, now);
        end.recorded = recorded.done;
        end.reports = std::move(recorded.reports);
    }
    end.summary = summaryOf(m_gameLog.summary(state), now);
    if (const QString goal = dailyGoalLine(end.summary.summary, now); !goal.isEmpty())
        end.summary.lines << goal;
    m_records.startFitsDue(now);
    return end;
}

// The game that carried the player's answers of the day past their goal says
// so at its end, once; no goal, no word.
QString Session::dailyGoalLine(const GameSummary& game, const QDateTime& now)
{
    const auto goal = readDailyGoal(m_settings);
    if (!goal || *goal == NoDailyGoal || !keepsRecords())
        return {};
    const AnswerHistory history = m_records.memory(now).wholeHistoryOf(state.PlayerName);
    const int after = answersToday(history, now);
    // With 52 answers today, 8 of them in this game, there were 44 before, so a goal of 50 was met
    // just now. The minimum covers a game that ran past midnight: 10 answers with 3 of them today
    // give 0 before, not -7.
    const int before = after - int(std::min<qsizetype>(game.answers.size(), after));
    return dailyGoalJustMet(before, after, *goal) ? dailyGoalMetText(*goal) : QString();
}

SummaryOfGame Session::summaryOf(const GameSummary& summary, const QDateTime& now)
{
    const DrawContext context = drawContext(now);
    QStringList rowNotes;
    // One note is added for each answer, even an empty one, so notes and answers keep the same
    // positions.
    for (const AnsweredQuestion& answered : summary.answers)
        rowNotes << m_source->rowNote(answered.asked, context);
    return {summary, currentPlayerMistakes().size(), m_source->summaryLines(context), rowNotes};
}

// Nothing is asked: the slots show `slotCaption` and the question box a
// prompt.
void Session::clearBoard(const QString& slotCaption)
{
    // With 0 no slot is the right one, and clearing m_shown makes questionShown read the emptied
    // board.
    state.RealButton = 0;
    m_typing = false;
    m_shown.reset();
    m_board = {QString(), {slotCaption, slotCaption, slotCaption, slotCaption}};
}

// Drops the game without a trace: unlike finishGame it writes no history and makes no summary. The
// log and the source are left as they are, and startGame replaces both.
void Session::DestoryGame()
{
    state.GameTimePoz = state.GameTime;
    clearBoard(QString());
    state.GameActive = false;
    state.GamePaused = false;
    state.RightAnswers = 0;
    state.WrongAnswers = 0;
    state.Points = 0;
    state.SaveFileName.clear();
    state.GameSaved = false;
}

void Session::openGame(const gamefile::OpenedGame& opened)
{
    using gamefile::OpenedKey;
    const GameState& values = opened.values;
    // Only keys found in the file are applied, so a value missing from it keeps what the session
    // had before.
    auto take = [&](OpenedKey key, auto apply) {
        if (opened.hasRead(key))
            apply();
    };
    take(OpenedKey::Yes, [&] { state.RightAnswers = values.RightAnswers; });
    take(OpenedKey::No, [&] { state.WrongAnswers = values.WrongAnswers; });
    take(OpenedKey::Points, [&] { state.Points = values.Points; });
    take(OpenedKey::GameTime, [&] { state.GameTime = values.GameTime; });
    take(OpenedKey::GameTimePoz, [&] { state.GameTimePoz = values.GameTimePoz; });
    take(OpenedKey::PlayerName, [&] { state.PlayerName = values.PlayerName; });
    // The board no longer shows the question drawn last.
    take(OpenedKey::Question, [&] {
        m_shown.reset();
        m_board.question = opened.board.question;
    });
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const std::size_t i = std::size_t(slot - 1);
        // Relies on the answer keys being numbered in a row from Answer1: slot 3 gives i = 2 and
        // so the third key.
        take(OpenedKey(int(OpenedKey::Answer1) + int(i)),
             [&] { m_board.answers[i] = opened.board.answers[i]; });
    }
    take(OpenedKey::RealButton, [&] { state.RealButton = values.RealButton; });
    take(OpenedKey::DirectionTrans, [&] { state.DirectionTrans = values.DirectionTrans; });
}

void Session::playOpenedGame()
{
    // The opened question is answered by slot, and later ones are drawn at random. The log starts
    // empty while the score comes from the file, so the log covers only answers given since the
    // opening.
    m_typing = false;
    m_source = std::make_unique<RandomDrawing>();
    m_gameLog.clear();
    state.GameFromFile = true;
}

// The saved mark lasts until the next question is drawn, when drawFrom clears it; the file name
// stays until a game is started or dropped.
void Session::markSaved(const QString& path)
{
    state.SaveFileName = path;
    state.GameSaved = true;
}

// ---- what is kept of the answers --------------------------------------------

QList<AskedEntry> Session::currentPlayerMistakes() const
{
    return m_records.mistakesBook().entriesOf(state.PlayerName);
}

} // namespace wm
