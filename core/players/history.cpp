#include "players/history.h"

#include "players/players.h"
#include "text/textfile.h"
#include "text/valuetext.h"

#include <QRegularExpression>

#include <algorithm>

namespace wm::history {
namespace {

using players::HistoryLine;

// The cell of `row` in `column`, empty when a short row lacks it.
QString cell(const QStringList& row, HistoryLine column)
{
    return row.value(qsizetype(column));
}

std::optional<qint32> countIn(const QStringList& row, HistoryLine column)
{
    const auto value = parseInteger(cell(row, column));
    if (!value || *value < 0)
        return std::nullopt;
    return *value;
}

std::optional<double> rightShareOf(const QStringList& row)
{
    const auto rights = countIn(row, players::Rights);
    const auto wrongs = countIn(row, players::Wrongs);
    if (!rights || !wrongs || qint64(*rights) + *wrongs == 0)
        return std::nullopt;
    return double(*rights) / (double(*rights) + double(*wrongs));
}

// A spreadsheet runs a cell that begins with one of these as a formula (a
// player may be called "=HYPERLINK(...)"); a number such as "-200" is no
// formula and stays a number.
bool readAsFormula(const QString& value)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (value.isEmpty() || !formulaStarts.contains(value.front()))
        return false;
    static const QRegularExpression number(QStringLiteral(R"(^[+-]\d+(?:[.,]\d+)?$)"));
    return !number.match(value).hasMatch();
}

// Quoted when it holds the separator, a quote or a line break; a cell a
// spreadsheet would run gets an apostrophe ahead, which makes it text.
QString csvField(const QString& value)
{
    static const QString needsQuotes = QStringLiteral(";\"\r\n");
    const bool formula = readAsFormula(value);
    if (!formula &&
        std::none_of(value.begin(), value.end(), [](QChar ch) { return needsQuotes.contains(ch); }))
        return value;
    const QString text = formula ? u'\'' + value : value;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString csvLine(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << csvField(field);
    return quoted.join(CsvSeparator) + QStringLiteral("\r\n");
}

} // namespace

Chart chartOf(const QString& playersText, const QString& name)
{
    Chart chart;
    const QList<QStringList> rows = players::resultRows(playersText, name);
    for (int row = 0; row < rows.size(); ++row) {
        const auto endTime = parseDateTime(cell(rows[row], players::Dates));
        const auto points = parseInteger(cell(rows[row], players::Points));
        if (!endTime || !points) {
            chart.skippedRows << row;
            continue;
        }
        chart.games.append({row, *endTime, *points, rightShareOf(rows[row])});
    }
    std::stable_sort(
        chart.games.begin(), chart.games.end(),
        [](const ChartPoint& a, const ChartPoint& b) { return a.endTime < b.endTime; });
    return chart;
}

QString historyCsv(const QString& playersText, const QString& name)
{
    QString csv = csvLine(CsvHeader);
    for (QStringList row : players::resultRows(playersText, name)) {
        row.resize(players::HistoryLines);
        csv += csvLine(QStringList{name} + row);
    }
    return csv;
}

QString csvFileName(const QString& name)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString fileName = name.trimmed();
    for (QChar& ch : fileName) {
        if (refused.contains(ch) || ch.unicode() < 0x20)
            ch = u'_';
    }
    return fileName + QStringLiteral(".csv");
}

Failure writeHistoryCsv(const QString& path, const QString& playersText, const QString& name)
{
    return writeWholeFile(path, QByteArrayLiteral("\xEF\xBB\xBF") +
                                    historyCsv(playersText, name).toUtf8());
}

} // namespace wm::history
