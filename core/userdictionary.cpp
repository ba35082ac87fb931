/*
 * Keeps the player's own entries by rewriting their file as a whole. Each change builds the
 * complete plain text in memory, then codes it and hands it over in one write. A missing file
 * reads as an empty list, so the first entry needs no special case.
 */
#include "userdictionary.h"

#include "coding.h"
#include "cp1251.h"
#include "dictionary.h"
#include "paths.h"
#include "textfile.h"

#include <QFileInfo>

namespace wm {
namespace {

constexpr QByteArrayView LineEnd("\r\n");

Failure writeUserDictionary(const QByteArray& plainBytes)
{
    // Makes an existing file writable for its owner before the write.
    FileAccess(paths::UserDictionary);
    return writeWholeFile(paths::UserDictionary, Coding(plainBytes));
}

} // namespace

Expected<WordList> readUserDictionary()
{
    WordList entries;
    if (!QFileInfo(paths::UserDictionary).isFile())
        return entries;
    if (auto failure = Decoder(paths::UserDictionary, entries))
        return *failure;
    return entries;
}

Failure addUserEntries(const std::vector<Entry>& entries)
{
    auto current = readUserDictionary();
    // Stopping here keeps a failed read from replacing the stored entries with just the new ones.
    if (!current)
        return current.error();
    QByteArray text = current->bytes();
    for (const Entry& entry : entries) {
        text += cp1251::encode(entry.text());
        text += LineEnd;
    }
    return writeUserDictionary(text);
}

Failure rewriteUserEntry(const WordList& entries, qsizetype position,
                         const std::optional<Entry>& replacement)
{
    const QByteArrayView all(entries.bytes());
    const qsizetype start = entries.startOf(position);
    // With three entries of 3 bytes each, position 1 starts at 5 and ends at 5 + 3 + 2 = 10, so
    // its line end goes with it.
    const qsizetype end = start + entries.entryBytes(position).size() + LineEnd.size();
    QByteArray text = all.first(start).toByteArray();
    if (replacement) {
        text += cp1251::encode(replacement->text());
        text += LineEnd;
    }
    text += all.sliced(end);
    return writeUserDictionary(text);
}

} // namespace wm
