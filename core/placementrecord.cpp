#include "placementrecord.h"

#include "coding.h"
#include "cp1251.h"
#include "escapedfields.h"
#include "settingsstore.h"

#include <QFileInfo>

namespace wm {

namespace {

const QString LineEnd = QStringLiteral("\r\n");

bool isDirection(QStringView text)
{
    return text == settings::EnglishToRussian || text == settings::RussianToEnglish;
}

// "player|direction" as written, or nothing. `line` comes without its line end.
std::optional<std::pair<QString, QString>> offeredOn(QStringView line)
{
    const qsizetype separator = line.indexOf(fields::Separator);
    if (separator < 0)
        return std::nullopt;
    const auto player = fields::fieldText(line.first(separator));
    const QStringView direction = line.sliced(separator + 1);
    if (!player || player->isEmpty() || !isDirection(direction))
        return std::nullopt;
    return std::pair{*player, direction.toString()};
}

QString offeredLine(const QString& player, QStringView direction)
{
    QString line;
    fields::appendEscaped(line, player);
    line += fields::Separator;
    line += direction;
    return line;
}

// Calls `visit(line, end)` for each line of `text`: the line without its
// line end, and the line end (CR LF, LF or nothing for the last).
template <typename Visit> void forEachLine(QStringView text, Visit visit)
{
    for (qsizetype from = 0; from < text.size();) {
        qsizetype lf = text.indexOf(u'\n', from);
        const qsizetype next = lf < 0 ? text.size() : lf + 1;
        qsizetype end = lf < 0 ? text.size() : lf;
        if (end > from && text[end - 1] == u'\r')
            --end;
        visit(text.sliced(from, end - from), text.sliced(end, next - end));
        from = next;
    }
}

using Offered = QSet<std::pair<QString, QString>>; // player, direction

// `text` with the change made to its player's lines, every other line as it
// stands. Renamed onto a name offered the round already (`offered`), a line
// joins that name's and goes.
QString changedText(QStringView text, const PlayerChange& change, Offered offered)
{
    QString out;
    out.reserve(text.size());
    forEachLine(text, [&](QStringView line, QStringView end) {
        const auto own = offeredOn(line);
        if (!own || own->first != change.player) {
            out += line;
            out += end;
            return;
        }
        if (!change.newName || offered.contains({*change.newName, own->second}))
            return;
        offered.insert({*change.newName, own->second});
        out += offeredLine(*change.newName, own->second);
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
    forEachLine(m_text, [&](QStringView line, QStringView) {
        if (const auto offered = offeredOn(line))
            m_offered.insert(*offered);
    });
}

bool PlacementRecord::offered(const QString& player, const QString& direction) const
{
    return m_offered.contains(std::pair{player, direction});
}

Failure PlacementRecord::markOffered(const QString& player, const QString& direction)
{
    if (offered(player, direction))
        return std::nullopt;
    m_offered.insert({player, direction});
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
    if (!m_writable || change.newName == change.player)
        return std::optional<RecordRewrite>();
    const QString text = changedText(m_text, change, m_offered);
    if (text == m_text)
        return std::optional<RecordRewrite>();
    return std::optional(RecordRewrite{codedFile(m_path, text)});
}

void PlacementRecord::changed(const PlayerChange& change, const std::optional<RecordRewrite>&)
{
    if (change.newName != change.player)
        setText(changedText(m_text, change, m_offered));
}

Failure PlacementRecord::write()
{
    return m_writable ? writeCodedFile(m_path, m_text) : std::nullopt;
}

} // namespace wm
