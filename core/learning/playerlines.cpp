/*
 * Keeps the whole text of a record file in memory and edits it line by line. An edit builds a new
 * text from the old one, with ownerOf deciding which lines it concerns and the others copied along
 * with their line ends. A single line is replaced and written in one call, while a player's rename
 * or delete takes two steps: rewriteFor gives the new content, then changed takes it over in
 * memory.
 */
#include "learning/playerlines.h"

#include "text/escapedfields.h"
#include "text/textfile.h"

#include <QFileInfo>
#include <QSet>

namespace wm {
namespace {

// Only for a line that has no end of its own yet; existing line ends are kept as they are.
const QString LineEnd = QStringLiteral("\r\n");

} // namespace

PlayerLinesFile::PlayerLinesFile(QString path, int keyFields)
    : m_path(std::move(path)), m_keyFields(keyFields)
{
}

Failure PlayerLinesFile::load()
{
    m_text.clear();
    // Set anew on each load, so a file that failed once can be written again after a good read. A
    // missing file stays writable.
    m_writable = true;
    if (!QFileInfo::exists(m_path))
        return std::nullopt;
    auto text = readCodedFile(m_path);
    if (!text) {
        m_writable = false;
        return text.error();
    }
    m_text = std::move(text).value();
    return std::nullopt;
}

// With two key fields, "P|a|b|7" gives player P, key "a|b" and rest "7"; "P|a" ends too early and
// has no owner. The player is decoded, but key and rest are views of the raw line: they are
// compared as written in the file and must not outlive its text.
std::optional<PlayerLinesFile::Owner> PlayerLinesFile::ownerOf(QStringView line) const
{
    const qsizetype nameEnd = line.indexOf(fields::Separator);
    if (nameEnd < 0)
        return std::nullopt;
    auto player = fields::fieldText(line.first(nameEnd));
    if (!player || player->isEmpty())
        return std::nullopt;
    // The key is the next fields, up to the bar after them or the line end.
    qsizetype keyEnd = nameEnd;
    for (int field = 0; field < m_keyFields; ++field) {
        if (keyEnd == line.size())
            return std::nullopt;
        const qsizetype bar = line.indexOf(fields::Separator, keyEnd + 1);
        keyEnd = bar < 0 ? line.size() : bar;
    }
    const QStringView key = line.sliced(nameEnd + 1, keyEnd - nameEnd - 1);
    const QStringView rest = keyEnd < line.size() ? line.sliced(keyEnd + 1) : QStringView();
    return Owner{std::move(*player), key, rest};
}

QString PlayerLinesFile::lineStart(const QString& player)
{
    QString start;
    fields::appendEscaped(start, player);
    return start + fields::Separator;
}

Failure PlayerLinesFile::replace(const QString& player, QStringView key,
                                 const std::optional<QString>& line)
{
    QString out;
    out.reserve(m_text.size() + (line ? line->size() + LineEnd.size() : 0));
    // With no line to put in, the place counts as filled from the start, so matching lines are
    // dropped and nothing is appended. Otherwise the first match takes the new line and later ones
    // go.
    bool placed = !line;
    forEachTextLine(m_text, [&](QStringView old, QStringView end) {
        const auto owner = ownerOf(old);
        if (!owner || owner->player != player || owner->key != key) {
            out += old;
            out += end;
            return;
        }
        if (!placed) {
            out += *line;
            out += end.isEmpty() ? QStringView(LineEnd) : end;
            placed = true;
        }
    });
    if (!placed) {
        // A last line without its line end gets one, so that the new line
        // is a line of its own.
        if (!out.isEmpty() && !out.endsWith(u'\n'))
            out += LineEnd;
        out += *line + LineEnd;
    }
    if (out == m_text)
        return std::nullopt;
    // Only now may the old text go, since the views in the loop above point into it.
    m_text = std::move(out);
    return m_writable ? writeCodedFile(m_path, m_text) : std::nullopt;
}

Expected<std::optional<RecordRewrite>> PlayerLinesFile::rewriteFor(const PlayerChange& change) const
{
    return textRewrite(m_path, m_writable, m_text, change,
                       [this](const PlayerChange& c) { return textAfter(c); });
}

void PlayerLinesFile::changed(const PlayerChange& change)
{
    // A delete has no new name and so passes this test. A rename to the same name must not:
    // textAfter would find each of the player's keys already held by the new name and drop all
    // their lines.
    if (change.newName != change.player)
        m_text = textAfter(change);
}

QString PlayerLinesFile::textAfter(const PlayerChange& change) const
{
    // The keys the new name holds already, and those it takes on as the
    // player's lines are renamed.
    QSet<QString> keysOfNewName;
    // Collected in a pass of its own, because a line of the new name may stand below the player's.
    // If A has keys x and y and B has x, renaming A to B drops A's x line and turns the y line
    // into B's.
    if (change.newName)
        forEachTextLine(m_text, [&](QStringView line, QStringView) {
            const auto owner = ownerOf(line);
            if (owner && owner->player == *change.newName)
                keysOfNewName.insert(owner->key.toString());
        });
    const QString newStart = change.newName ? lineStart(*change.newName) : QString();
    QString out;
    out.reserve(m_text.size());
    forEachTextLine(m_text, [&](QStringView line, QStringView end) {
        const auto owner = ownerOf(line);
        if (!owner || owner->player != change.player) {
            out += line;
            out += end;
            return;
        }
        if (!change.newName || keysOfNewName.contains(owner->key.toString()))
            return;
        keysOfNewName.insert(owner->key.toString());
        out += newStart;
        // Everything after the name's bar is copied raw, so key and rest need no decoding.
        out += line.sliced(line.indexOf(fields::Separator) + 1);
        out += end;
    });
    return out;
}

PlayerLinesRecord::PlayerLinesRecord(QString path, int keyFields)
    : m_lines(std::move(path), keyFields)
{
}

Failure PlayerLinesRecord::renamePlayer(const QString& oldName, const QString& newName)
{
    return writePlayerChange(*this, {oldName, newName});
}

Failure PlayerLinesRecord::deletePlayer(const QString& player)
{
    return writePlayerChange(*this, {player, std::nullopt});
}

Expected<std::optional<RecordRewrite>>
PlayerLinesRecord::rewriteFor(const PlayerChange& change) const
{
    return m_lines.rewriteFor(change);
}

void PlayerLinesRecord::changed(const PlayerChange& change, const std::optional<RecordRewrite>&)
{
    m_lines.changed(change);
    // Must follow the change of the lines, as it reads the text they hold now.
    index();
}

} // namespace wm
