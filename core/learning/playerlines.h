#pragma once

#include "players/playerchange.h"
#include "text/error.h"
#include "text/expected.h"
#include "text/textlines.h"

#include <QString>
#include <QStringView>

#include <optional>

// A small record file beside the players file that holds a line per player
// and thing of theirs: "player|key fields|the rest", the player's name
// escaped as in the other record files (escapedfields.h), coded like every
// data file and rewritten whole through a temporary file. What it holds
// beyond the lines it reads it keeps as it stands: a line it cannot read, or
// of a name that is no player's, stays in the file byte for byte.
//
// A line's owner and key are its first fields: the player, then `keyFields`
// fields that tell the player's lines apart (a direction, or a direction and
// a word). A rename changes only the name field of the player's lines; onto a
// name that has a line of the same key already, the renamed line goes.
namespace wm {

class PlayerLinesFile {
  public:
    PlayerLinesFile(QString path, int keyFields);

    // Reads the file; a missing one holds nothing. On a read error the text
    // stays empty and is kept in memory only, so the unread file is never
    // overwritten; the error comes back for the owner to word.
    Failure load();

    const QString& text() const { return m_text; }
    const QString& path() const { return m_path; }

    // Calls `visit(player, key, rest, lineNumber)` for each line of a player
    // and key, where `rest` is what follows the key (without its bar) and
    // lines count from 1; `damaged(lineNumber)` for each line that is not.
    template <typename Visit, typename Damaged> void read(Visit visit, Damaged damaged) const;

    // Puts `line` (without its line end) in place of the player's line of
    // `key`, or after the last line; with no line, the player's line of the
    // key goes. Other lines of the same player and key go too. Rewrites the
    // file when it was readable.
    Failure replace(const QString& player, QStringView key, const std::optional<QString>& line);

    // The new content for a player's change, nothing when the file need not
    // change; the text stays as it is until changed().
    Expected<std::optional<RecordRewrite>> rewriteFor(const PlayerChange& change) const;
    void changed(const PlayerChange& change);

    // The first field of a line, escaped, and what follows its bar.
    struct Owner {
        QString player;
        QStringView key;
        QStringView rest;
    };
    std::optional<Owner> ownerOf(QStringView line) const;

    // "player|" as a line begins with it.
    static QString lineStart(const QString& player);

  private:
    QString textAfter(const PlayerChange& change) const;

    QString m_path;
    int m_keyFields;
    QString m_text;
    bool m_writable = true;
};

// A record kept in such a file, that follows a player's renames and deletes
// like the other record files (playerchange.h): the lines change, then the
// record reads them again.
class PlayerLinesRecord {
  public:
    Failure renamePlayer(const QString& oldName, const QString& newName);
    Failure deletePlayer(const QString& player);
    Expected<std::optional<RecordRewrite>> rewriteFor(const PlayerChange& change) const;
    void changed(const PlayerChange& change, const std::optional<RecordRewrite>& written);

    const QString& text() const { return m_lines.text(); }

  protected:
    PlayerLinesRecord(QString path, int keyFields);
    virtual ~PlayerLinesRecord() = default;
    // Reads the held lines again; gives the report of what it could not use.
    virtual std::optional<Error> index() = 0;

    PlayerLinesFile m_lines;
};

template <typename Visit, typename Damaged>
void PlayerLinesFile::read(Visit visit, Damaged damaged) const
{
    qsizetype number = 0;
    forEachTextLine(m_text, [&](QStringView line, QStringView) {
        ++number;
        if (const auto owner = ownerOf(line))
            visit(owner->player, owner->key, owner->rest, number);
        else if (!line.isEmpty())
            damaged(number);
    });
}

} // namespace wm
