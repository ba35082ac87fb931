#include "learning/placementrecord.h"

#include "players/settingsstore.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/escapedfields.h"
#include "text/textlines.h"

#include <QFileInfo>

namespace wm {

namespace {

const QString LineEnd = QStringLiteral("\r\n");

// The directions offered to a player, a bit each.
int directionBit(QStringView direction)
{
    return direction == settings::EnglishToRussian   ? 1
           : direction == settings::RussianToEnglish ? 2
                                                     : 0;
}

struct OfferedLine {
    QString player;
    QStringView direction;
    int bit = 0;
};

// "player|direction" as written, or nothing. `line` comes without its line end.
std::optional<OfferedLine> offeredOn(QStringView line)
{
    const qsizetype separator = line.indexOf(fields::Separator);
    if (separator < 0)
        return std::nullopt;
    const QStringView direction = line.sliced(separator + 1);
    const int bit = directionBit(direction);
    if (bit == 0)
        return std::nullopt;
    auto player = fields::fieldText(line.first(separator));
    if (!player || player->isEmpty())
        return std::nullopt;
    return OfferedLine{std::move(*player), direction, bit};
}

QString offeredLine(const QString& player, QStringView direction)
{
    QString line;
    fields::appendEscaped(line, player);
    line += fields::Separator;
    line += direction;
    return line;
}

// `text` with the change made to its player's lines, every other line as it
// stands. Renamed onto a name offered the round already, a line joins that
// name's and goes: `offeredToNewName` holds the new name's directions.
QString changedText(QStringView text, const PlayerChange& change, int offeredToNewName)
{
    QString out;
    out.reserve(text.size());
    forEachTextLine(text, [&](QStringView line, QStringView end) {
        const auto own = offeredOn(line);
        if (!own || own->player != change.player) {
            out += line;
            out += end;
            return;
        }
        if (!change.newName || (offeredToNewName & own->bit))
            return;
        offeredToNewName |= own->bit;
        out += offeredLine(*change.newName, own->direction);
        out += end;
    });
    return out;
}

} // namespace

PlacementRecord::PlacementRecord(QString path) : m_path(std::move(path)) {}

std::optional<Error> PlacementRecord::load()
{
    setText(QString());
    m_writable = true;
    if (!QFileInfo::exists(m_path))
        return std::nullopt;
    auto text = readCodedFile(m_path);
    if (!text) {
        m_writable = false;
        return Error{QStringLiteral("Не удалось прочитать файл «%1»: %2. Проверка уровня может "
                                    "быть предложена ещё раз.")
                         .arg(QFileInfo(m_path).fileName(), text.error().message)};
    }
    setText(std::move(text).value());
    return std::nullopt;
}

// A line cut short ends before its direction is whole: it is left out.
void PlacementRecord::setText(QString text)
{
    m_text = std::move(text);
    m_offered.clear();
    forEachTextLine(m_text, [&](QStringView line, QStringView) {
        if (const auto offered = offeredOn(line))
            m_offered[offered->player] |= offered->bit;
    });
}

bool PlacementRecord::offered(const QString& player, const QString& direction) const
{
    return m_offered.value(player) & directionBit(direction);
}

Failure PlacementRecord::markOffered(const QString& player, const QString& direction)
{
    if (offered(player, direction))
        return std::nullopt;
    m_offered[player] |= directionBit(direction);
    // A last line without its line end gets one, so that the new line is a
    // line of its own.
    if (!m_text.isEmpty() && !m_text.endsWith(u'\n'))
        m_text += LineEnd;
    m_text += offeredLine(player, direction) + LineEnd;
    return write();
}

Failure PlacementRecord::renamePlayer(const QString& oldName, const QString& newName)
{
    return writePlayerChange(*this, {oldName, newName});
}

Failure PlacementRecord::deletePlayer(const QString& player)
{
    return writePlayerChange(*this, {player, std::nullopt});
}

Expected<std::optional<RecordRewrite>> PlacementRecord::rewriteFor(const PlayerChange& change) const
{
    return textRewrite(m_path, m_writable, m_text, change,
                       [this](const PlayerChange& c) { return textAfter(c); });
}

void PlacementRecord::changed(const PlayerChange& change, const std::optional<RecordRewrite>&)
{
    if (change.newName != change.player)
        setText(textAfter(change));
}

QString PlacementRecord::textAfter(const PlayerChange& change) const
{
    return changedText(m_text, change, change.newName ? m_offered.value(*change.newName) : 0);
}

Failure PlacementRecord::write()
{
    return m_writable ? writeCodedFile(m_path, m_text) : std::nullopt;
}

} // namespace wm
