#pragma once

#include "text/expected.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <set>

// The players file and the players text. The text is a run of player blocks,
// each a name line and five history lines, every line ended by CR LF:
//
//   $/$/$/$/$Анна$\$\$\$\$
//   Date:=14.12.2024 13:27:05|15.12.2024 9:02:41|
//   Yes:=12|7|
//   No:=3|9|
//   Очки:=900|-200|
//   GameTime:=0:03:00|0:03:00|
//
// The text is searched by its markers and keys, never turned into records:
// what a writer does not touch stays character for character.
namespace wm::players {

inline const QString StartMarker = QStringLiteral("$/$/$/$/$");
inline const QString EndMarker = QStringLiteral("$\\$\\$\\$\\$");
inline const QString LineEnd = QStringLiteral("\r\n");
inline constexpr int HistoryLines = 5;
// The keys of the five history lines: end times, right answers, wrong
// answers, points, game lengths.
inline const std::array<QString, HistoryLines> Keys = {
    QStringLiteral("Date:="), QStringLiteral("Yes:="), QStringLiteral("No:="),
    QStringLiteral("Очки:="), QStringLiteral("GameTime:=")};
enum HistoryLine { Dates, Rights, Wrongs, Points, GameTimes };

// Loads the players file (created empty when missing) and gives its text with
// every lone CR and lone LF made CR LF.
Expected<QString> loadPlayersText(const QString& fileName);
QString withCrLfLineBreaks(QStringView text);

// The names of all blocks, in their order.
QStringList listPlayers(QStringView text);

// Where a player's block lies in the text.
struct Block {
    qsizetype start = 0;                     // the start marker
    qsizetype historyStart = 0;              // the first history line ("Date:=")
    qsizetype end = 0;                       // just after the fifth history line, when complete
    bool complete = false;                   // all five history lines, each with its key and CR LF
    std::array<QString, HistoryLines> lists; // the value lists, as far as they could be read
};

// The first block named exactly `name`; empty when there is none. The name is
// sought together with both markers, so Ann is never found inside Anna.
std::optional<Block> findBlock(const QString& text, const QString& name);

// The values of a value list: each is followed by "|"; text after the last
// "|" is not a value.
QStringList splitValues(QStringView list);

// The best of a player's points, never below 0. "'%s' is not a valid integer
// value" for a points value that is not an integer.
Expected<qint32> bestScore(const QString& text, const QString& name);

// The results table of a player: a row per game, oldest first, cells in the
// order end time, right answers, wrong answers, points, game length. Filling
// stops as soon as any list runs out, so uneven lists leave the last row short.
QList<QStringList> resultRows(const QString& text, const QString& name);

// The block of a new player without games.
QString newBlock(const QString& name);

// True when the text holds a block of `name`, letter case aside.
bool hasPlayerIgnoringCase(const QString& text, const QString& name);

// Why `name` cannot be a player's name (a marker or "|" in it, a start or an
// end that joins with a marker, a character that Windows-1251 cannot hold, a
// line break), or empty when it can.
QString nameProblem(const QString& name);

// A name as a label shows it: a name read from a damaged file may hold line
// breaks (one without its end mark runs to the end of the file), which show
// as blanks, so the name stays on one line.
QString nameOnOneLine(const QString& name);

// One finished game, as its five values are written.
struct GameRecord {
    QDateTime endTime;
    qint32 rightAnswers = 0;
    qint32 wrongAnswers = 0;
    qint32 points = 0;
    double gameTime = 0;
};

// The writers give the whole new text; every block they do not change stays
// character for character. A block that is not whole (a history line or its
// line end missing) is refused rather than rewritten wrongly.
Expected<QString> recordGame(const QString& text, const QString& name, const GameRecord& game);
Expected<QString> renamePlayer(const QString& text, const QString& oldName, const QString& newName);
Expected<QString> deleteRecords(const QString& text, const QString& name, int rowCount,
                                const std::set<int>& selectedRows);
Expected<QString> clearHistory(const QString& text, const QString& name);
Expected<QString> deletePlayer(const QString& text, const QString& name);

} // namespace wm::players
