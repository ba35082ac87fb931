#pragma once

#include "learning/fsrsfit.h"
#include "learning/playerlines.h"
#include "text/error.h"
#include "text/expected.h"

#include <QHash>
#include <QString>

#include <optional>

// The memory fitted to each player: Memory.ini beside the players file, coded
// like the other data files, a line per player and direction:
//
//   Анна|EN\RU|12.05.2026|1834|0.2513 1.2931 2.3065 ... 0.1611
//
// the player (escaped as in the other record files), the direction, the
// learning day of the fit, how many reviews of the direction it saw, and the
// 21 parameters, shortest exact decimals between blanks; nothing after the
// last bar when the fit predicted no better than the defaults, which then
// serve (the day and count still tell when to fit again).
//
// Damage: a line that is not of that form is left out and reported, and kept
// in the file as it stands; a set of parameters that is not sound (NaN,
// negative, outside the model's ranges) is replaced by the defaults, and
// reported, and the next fit takes its place. A rename or delete of a player
// changes only that player's lines and keeps every other byte.
namespace wm {

inline const QString FittedParametersFileName = QStringLiteral("Memory.ini");

// A fit as the file keeps it.
struct FittedMemory {
    fsrs::FitStamp stamp;
    std::optional<fsrs::Parameters> parameters; // none: the defaults serve
    bool operator==(const FittedMemory& other) const;
};

// The line of a player's fit in a direction, without its line end.
QString fittedLine(const QString& player, const QString& direction, const FittedMemory& fit);

class FittedParametersFile final : public PlayerLinesRecord {
  public:
    explicit FittedParametersFile(QString path);

    // Reads the file: a missing one holds no fit. Gives the one report of
    // what could not be used, if anything; after a read error the fits are
    // kept in memory only, so the unread file is never overwritten.
    std::optional<Error> load();

    // The parameters the player's memory runs with in `direction`.
    const fsrs::Parameters& parametersOf(const QString& player, const QString& direction) const;
    // The last fit, for fitDue(); none where there was none, or it was absurd.
    std::optional<fsrs::FitStamp> stampOf(const QString& player, const QString& direction) const;
    std::optional<FittedMemory> fitOf(const QString& player, const QString& direction) const;

    // Keeps a fit, rewriting the file whole. Parameters that are not sound
    // are kept as "the defaults serve".
    Failure record(const QString& player, const QString& direction, FittedMemory fit);

  private:
    std::optional<Error> index() override;

    QHash<QString, FittedMemory> m_fits; // by player and direction
};

} // namespace wm
