#pragma once

#include "game/gamestate.h"
#include "game/quiz.h"
#include "text/expected.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Game files: a saved game as fourteen "key:=value" lines, coded into a
// one-line file with the extension ".wmg" in the folder "Save" beside the
// program. Values are found by their keys, wherever the lines stand.
namespace wm::gamefile {

inline const QString Extension = QStringLiteral(".wmg");

namespace key {
inline const QString Date = QStringLiteral("Date:=");
inline const QString Yes = QStringLiteral("Yes:=");
inline const QString No = QStringLiteral("No:=");
inline const QString Points = QStringLiteral("Очки:=");
inline const QString GameTime = QStringLiteral("GameTime:=");
inline const QString GameTimePoz = QStringLiteral("GameTimePoz:=");
inline const QString PlayerName = QStringLiteral("PlayerName:=");
inline const QString Question = QStringLiteral("Question:=");
inline const std::array<QString, 4> Answers = {
    QStringLiteral("Answer1:="), QStringLiteral("Answer2:="), QStringLiteral("Answer3:="),
    QStringLiteral("Answer4:=")};
inline const QString RealButton = QStringLiteral("RealButton:=");
inline const QString DirectionTrans = QStringLiteral("DirectionTrans:=");
} // namespace key

// What the board shows: the word asked and the four answer captions.
struct Board {
    QString question;
    std::array<QString, 4> answers;
};

// The question a board shows, as the answers judge it: the right slot and
// the direction the game holds, each answer its caption without the slot's
// letter ("B.   dog" answers dog; a caption without its letter answers whole).
// A board restored from a game file has no drawn question behind it.
Question questionOnBoard(const Board& board, int rightSlot, QStringView direction);

// The game text of a game saved at `savedAt`.
QString gameText(const GameState& state, const Board& board, const QDateTime& savedAt);

// The value after the first occurrence of `key` anywhere in the text, up to
// the next CR LF (empty when none follows); nothing when the key is absent.
std::optional<QString> GetStrValue(const QString& text, const QString& key);

// The keys as the open takes them, one after the other.
enum class OpenedKey {
    Yes,
    No,
    Points,
    GameTime,
    GameTimePoz,
    PlayerName,
    Question,
    Answer1,
    Answer2,
    Answer3,
    Answer4,
    RealButton,
    DirectionTrans,
    All // every key was read
};

// A game file read back, key by key in the order above, as far as it could
// be: a missing key stops the read quietly, a value that does not convert
// stops it with its error. What was read before stays read.
struct OpenedGame {
    // The values read: the counts, the score, the game length and time
    // left, the player, the right slot and the direction.
    GameState values;
    Board board;
    // The first key not read; All when every one was.
    OpenedKey stoppedAt = OpenedKey::Yes;
    Failure error;

    bool hasRead(OpenedKey key) const { return int(key) < int(stoppedAt); }
    bool complete() const { return stoppedAt == OpenedKey::All; }
};
OpenedGame readGame(const QString& text);

// The counts and the score as the open takes them: integer texts within what a
// game can reach (quiz.h), so that answering on never overflows; anything else
// is "'%s' is not a valid integer value".
Expected<qint32> parseCount(const QString& text);
Expected<qint32> parsePoints(const QString& text);

// The name the save window offers: the date, a blank and the time as
// hour-minute-second without leading zeros ("14.12.2024 9-5-3").
QString defaultName(const QDateTime& now);

// The full path of the game file named `typedName` in `saveFolder`: the name
// without surrounding blanks and control characters, plus ".wmg". A name that
// would lead out of the save folder is refused with "Invalid filename".
Expected<QString> gameFilePath(const QString& saveFolder, const QString& typedName);

// The names of the folder's entries that end in ".wmg", of every kind (hidden
// ones and folders too), in the file system's order.
QStringList GetFiles(const QString& folder);

} // namespace wm::gamefile
