#pragma once

#include "text/expected.h"
#include "words/wordlist.h"

#include <QString>

#include <optional>
#include <vector>

// Changes to the user dictionary that rewrite it whole: importing many
// entries at once and correcting or deleting one. Each builds the new text
// and replaces the file atomically, so a failure leaves the old file.
namespace wm {

// A word and its translation, ready to be stored.
struct Entry {
    QString russian;
    QString english;
    QString text() const { return russian + u'|' + english; }
    bool operator==(const Entry&) const = default;
};

// The user dictionary's entries; an empty list when there is no file.
Expected<WordList> readUserDictionary();

// Adds `entries` behind the entries of the user dictionary (created when
// missing). Text after the file's last CR LF is no entry and is dropped, so
// that it cannot join the first new entry.
Failure addUserEntries(const std::vector<Entry>& entries);

// Rewrites the user dictionary as `entries` (what readUserDictionary gave)
// with the entry at `position` replaced by `replacement`, or left out when
// there is none.
Failure rewriteUserEntry(const WordList& entries, qsizetype position,
                         const std::optional<Entry>& replacement);

// Rewrites the user dictionary as `entries` (what readUserDictionary gave)
// without the entries at `positions`.
Failure removeUserEntries(const WordList& entries, const std::vector<qsizetype>& positions);

// Keeps `added`, what an import has just added, as the last import, in place
// of the one before.
Failure recordLastImport(const std::vector<Entry>& added);
// The entries the last import added; an empty list when there is none.
Expected<WordList> readLastImport();
// Takes out of the user dictionary what the last import added: one entry for
// each it added, from the end, as far as they are still there; then the
// import is forgotten. How many entries were taken out.
Expected<qsizetype> undoLastImport();

} // namespace wm
