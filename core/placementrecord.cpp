/*
 * Keeps the pairs of player and direction in a list in memory and rewrites the whole file from it
 * after each change. load must come first, as it fills the list and decides whether write may
 * touch the file at all. text and offeredOn are the two halves of one line format and have to
 * change together.
 */
#include "placementrecord.h"

#include "escapedfields.h"
#include "settingsstore.h"
#include "textfile.h"

#include <QFileInfo>

namespace wm {

namespace {

const QString LineEnd = QStringLiteral("\r\n");

bool isDirection(const QString& text)
{
    return text == settings::EnglishToRussian || text == settings::RussianToEnglish;
}

// "player|direction" as written, or nothing.
std::optional<std::pair<QString, QString>> offeredOn(QStringView line)
{
    // The first separator ends the name. Any further one stays in the direction text, which must
    // then match a known direction exactly.
    const qsizetype separator = line.indexOf(fields::Separator);
    if (separator < 0)
        return std::nullopt;
    const auto player = fields::fieldText(line.first(separator));
    const QString direction = line.sliced(separator + 1).toString();
    if (!player || player->isEmpty() || !isDirection(direction))
        return std::nullopt;
    return std::pair{*player, direction};
}

} // namespace

PlacementRecord::PlacementRecord(QString path) : m_path(std::move(path)) {}

std::optional<Error> PlacementRecord::load()
{
    // Both are reset so that a second load starts afresh, even after one that failed.
    m_offered.clear();
    m_writable = true;
    if (!QFileInfo::exists(m_path))
        return std::nullopt;
    const auto text = readCodedFile(m_path);
    if (!text) {
        m_writable = false;
        return Error{QStringLiteral("Не удалось прочитать файл «%1»: %2. Проверка уровня может "
                                    "быть предложена ещё раз.")
                         .arg(QFileInfo(m_path).fileName(), text.error().message)};
    }
    // A line cut short ends before its direction is whole: it is left out.
    for (QStringView line : QStringView(*text).split(u'\n')) {
        // Splitting at LF leaves the CR on the line, and the direction would not match with it.
        // The empty piece after the last line end has no separator and drops out.
        if (line.endsWith(u'\r'))
            line.chop(1);
        const auto offered = offeredOn(line);
        if (offered && !m_offered.contains(*offered))
            m_offered.append(*offered);
    }
    return std::nullopt;
}

bool PlacementRecord::offered(const QString& player, const QString& direction) const
{
    return m_offered.contains(std::pair{player, direction});
}

Failure PlacementRecord::markOffered(const QString& player, const QString& direction)
{
    if (offered(player, direction))
        return std::nullopt;
    // The pair is held before the write, so offered gives true for it even when the write fails.
    m_offered.append({player, direction});
    return write();
}

Failure PlacementRecord::renamePlayer(const QString& oldName, const QString& newName)
{
    QList<std::pair<QString, QString>> renamed;
    bool changed = false;
    for (auto [player, direction] : m_offered) {
        if (player == oldName) {
            player = newName;
            changed = true;
        }
        // If both names were offered the same direction, the renamed pair equals one already taken
        // over and is dropped, which keeps the list free of duplicates.
        if (!renamed.contains(std::pair{player, direction}))
            renamed.append({player, direction});
    }
    if (!changed)
        return std::nullopt;
    m_offered = std::move(renamed);
    return write();
}

Failure PlacementRecord::deletePlayer(const QString& player)
{
    // A player without pairs leaves the file untouched.
    if (m_offered.removeIf([&](const auto& offered) { return offered.first == player; }) == 0)
        return std::nullopt;
    return write();
}

QString PlacementRecord::text() const
{
    QString text;
    for (const auto& [player, direction] : m_offered) {
        fields::appendEscaped(text, player);
        text += fields::Separator + direction + LineEnd;
    }
    return text;
}

Failure PlacementRecord::write()
{
    // After a failed load this gives no failure, and the change lives in memory alone.
    return m_writable ? writeCodedFile(m_path, text()) : std::nullopt;
}

} // namespace wm
