#pragma once

#include "text/expected.h"
#include "text/textfile.h"

#include <QString>

#include <optional>

// A player renamed or deleted, and how the record files beside the players
// file take it. Each record file gives the new content the change makes of
// it, `rewriteFor(change)`, without changing what it holds, and follows the
// change, `changed(change, rewrite)`, once the content is on disk: so that the
// players file and every record are rewritten as one (writeWholeFiles), and a
// failure leaves all of them, on disk and held, as they were.
namespace wm {

// A rename (to `newName`) or, with no new name, a delete.
struct PlayerChange {
    QString player;
    std::optional<QString> newName;
};

// A record file's new content for a change.
struct RecordRewrite {
    WholeFile file;
};

// The new content of a small coded record file held as `text`: `after(change)`
// of it, or nothing when it stays the same (or may not be written).
template <typename After>
Expected<std::optional<RecordRewrite>> textRewrite(const QString& path, bool writable,
                                                   const QString& text, const PlayerChange& change,
                                                   After after)
{
    if (!writable || change.newName == change.player)
        return std::optional<RecordRewrite>();
    const QString changed = after(change);
    if (changed == text)
        return std::optional<RecordRewrite>();
    return std::optional(RecordRewrite{codedFile(path, changed)});
}

// One record file's change on its own: the new content written, then
// followed (by `followers` too, which changed() takes after the rewrite).
template <typename Records, typename... Followers>
Failure writePlayerChange(Records& records, const PlayerChange& change, Followers&... followers)
{
    const auto rewrite = records.rewriteFor(change);
    if (!rewrite)
        return rewrite.error();
    if (*rewrite)
        if (Failure failure = writeWholeFile((*rewrite)->file.path, (*rewrite)->file.bytes))
            return failure;
    records.changed(change, *rewrite, followers...);
    return std::nullopt;
}

} // namespace wm
