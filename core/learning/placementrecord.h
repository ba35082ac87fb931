#pragma once

#include "players/playerchange.h"
#include "text/error.h"
#include "text/expected.h"

#include <QHash>
#include <QString>

#include <optional>
#include <utility>

// Who has been offered the placement round, per direction. The round comes
// before a player's first learning game, taken or skipped, and only then:
// also for a player who had met words in other games before, whose memory
// alone would not tell that the learning game never began. Kept in
// Placement.ini beside the players file, coded like the other data files, a
// line "player|direction" each.
namespace wm {

inline const QString PlacementFileName = QStringLiteral("Placement.ini");

class PlacementRecord {
  public:
    explicit PlacementRecord(QString path);

    // Reads the file; a missing one has offered nothing. A line that is not
    // a player and a direction is left out unreported (at worst that player
    // is offered the round once more) but kept in the file as it stands.
    // Gives the error that kept the file from being read; the record is then
    // kept in memory only, so the unread file is never overwritten.
    std::optional<Error> load();

    bool offered(const QString& player, const QString& direction) const;

    // Each rewrites the whole file: it holds a short line per player and
    // direction, and a rewrite leaves it whole whatever happens.
    Failure markOffered(const QString& player, const QString& direction);
    // Onto a name that has been offered the round already, the two join.
    Failure renamePlayer(const QString& oldName, const QString& newName);
    Failure deletePlayer(const QString& player);

    // The file's new content for a player's change: the player's lines
    // renamed or left out, every other line as it stands. Nothing when the
    // file need not change. The record stays as it is until changed().
    Expected<std::optional<RecordRewrite>> rewriteFor(const PlayerChange& change) const;
    // The change is on disk: the record follows it.
    void changed(const PlayerChange& change, const std::optional<RecordRewrite>& written);

    // The file's text as this copy keeps it.
    const QString& text() const { return m_text; }

  private:
    Failure write();
    void setText(QString text);
    QString textAfter(const PlayerChange& change) const;

    QString m_path;
    QString m_text;                // the file's plain text: every line, read or not
    QHash<QString, int> m_offered; // player: the directions offered, a bit each
    bool m_writable = true;
};

} // namespace wm
