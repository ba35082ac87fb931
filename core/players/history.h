#pragma once

#include "text/expected.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A player's history of games, as the results window charts and exports it.
// Both read the player's table rows of the players text (players::resultRows)
// and change nothing.
namespace wm::history {

// One game on the chart.
struct ChartPoint {
    int row = 0;       // the game's row in the results table, the oldest first, from 0
    QDateTime endTime; // the wall-clock time as written (parseDateTime)
    qint32 points = 0;
    // Right answers / (right + wrong answers); none for a game without
    // answers or with an answer count that cannot be read.
    std::optional<double> rightShare;
    bool operator==(const ChartPoint&) const = default;
};

struct Chart {
    QList<ChartPoint> games; // in date order; games of the same moment in table order
    QList<int> skippedRows;  // rows whose end time or points cannot be read
};

Chart chartOf(const QString& playersText, const QString& name);

// The player's history as CSV (RFC 4180 with ";" between fields, as
// spreadsheets with Russian settings read it, where "," is the decimal
// comma): a header row, then a row per game, the oldest first, with the
// player's name and the five values as stored. Fields holding a ";", a
// double quote or a line break are quoted; a text field that a spreadsheet
// would take for a formula ("=", "+", "-", "@" ahead) is quoted with an
// apostrophe ahead.
inline constexpr QChar CsvSeparator = u';';
inline const QStringList CsvHeader = {QStringLiteral("Игрок"),     QStringLiteral("Дата"),
                                      QStringLiteral("Правильно"), QStringLiteral("Неправильно"),
                                      QStringLiteral("Очки"),      QStringLiteral("Время игры")};
QString historyCsv(const QString& playersText, const QString& name);

// The file name a player's CSV is offered under: the name, with the
// characters that file systems refuse in a name as "_", and ".csv".
QString csvFileName(const QString& name);

// Writes the CSV as UTF-8 with a byte order mark, atomically. The mark is
// what makes spreadsheets on Windows read the Cyrillic as UTF-8 rather than
// in the system's code page; other spreadsheets skip it.
Failure writeHistoryCsv(const QString& path, const QString& playersText, const QString& name);

} // namespace wm::history
