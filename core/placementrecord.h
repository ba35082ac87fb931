#pragma once

#include "error.h"
#include "expected.h"

#include <QList>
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
    // a player and a direction is left out unreported: at worst that player
    // is offered the round once more. Gives the error that kept the file
    // from being read; the record is then kept in memory only, so the
    // unread file is never overwritten.
    std::optional<Error> load();

    bool offered(const QString& player, const QString& direction) const;

    // Each rewrites the whole file: it holds a short line per player and
    // direction, and a rewrite leaves it whole whatever happens.
    Failure markOffered(const QString& player, const QString& direction);
    // Onto a name that has been offered the round already, the two join.
    Failure renamePlayer(const QString& oldName, const QString& newName);
    Failure deletePlayer(const QString& player);

    // The file's text: the lines of `offered`, in order.
    QString text() const;

  private:
    Failure write();

    QString m_path;
    QList<std::pair<QString, QString>> m_offered; // player, direction
    bool m_writable = true;
};

} // namespace wm
