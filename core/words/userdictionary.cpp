/*
 * Reads the user dictionary and the record of the last import, and writes both anew. Every change
 * to the dictionary builds its full plain text first and ends in writeUserDictionary. Functions
 * that take a WordList write back what that list holds, so a change made to the file after the
 * list was read would be lost. Undoing relies on recordLastImport having stored what was added.
 */
#include "words/userdictionary.h"

#include "text/coding.h"
#include "text/cp1251.h"
#include "text/paths.h"
#include "text/textfile.h"
#include "words/dictionary.h"

#include <QFileInfo>
#include <QHash>

namespace wm {
namespace {

constexpr QByteArrayView LineEnd("\r\n");

Failure writeUserDictionary(const QByteArray& plainBytes)
{
    FileAccess(paths::UserDictionary);
    return writeWholeFile(paths::UserDictionary, Coding(plainBytes));
}

// The entries of the dictionary file `path`; an empty list when there is none.
Expected<WordList> readEntriesFile(const QString& path)
{
    WordList entries;
    if (!QFileInfo(path).isFile())
        return entries;
    if (auto failure = Decoder(path, entries))
        return *failure;
    return entries;
}

// The text of `entries` without those whose `leftOut` flag is set.
QByteArray textWithout(const WordList& entries, const std::vector<bool>& leftOut)
{
    QByteArray text;
    text.reserve(entries.bytes().size());
    for (qsizetype position = 0; position < entries.count(); ++position) {
        if (leftOut[std::size_t(position)])
            continue;
        text += entries.entryBytes(position);
        text += LineEnd;
    }
    return text;
}

} // namespace

Expected<WordList> readUserDictionary()
{
    return readEntriesFile(paths::UserDictionary);
}

Failure addUserEntries(const std::vector<Entry>& entries)
{
    auto current = readUserDictionary();
    if (!current)
        return current.error();
    // These bytes are empty or end in CR LF, so the first new entry starts on its own.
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
    // entryBytes leaves out the CR LF, so its length is added to cut the entry whole. For position
    // 0 of "a|b" CR LF "c|d" CR LF, start is 0 and end is 3 + 2 = 5, where "c|d" begins.
    const qsizetype end = start + entries.entryBytes(position).size() + LineEnd.size();
    QByteArray text = all.first(start).toByteArray();
    if (replacement) {
        text += cp1251::encode(replacement->text());
        text += LineEnd;
    }
    text += all.sliced(end);
    return writeUserDictionary(text);
}

Failure removeUserEntries(const WordList& entries, const std::vector<qsizetype>& positions)
{
    // One flag for each entry makes the order of `positions` and repeats in it harmless. Each
    // position must be below entries.count(), as the index is not checked.
    std::vector<bool> leftOut(std::size_t(entries.count()), false);
    for (const qsizetype position : positions)
        leftOut[std::size_t(position)] = true;
    return writeUserDictionary(textWithout(entries, leftOut));
}

Failure recordLastImport(const std::vector<Entry>& added)
{
    QString text;
    for (const Entry& entry : added)
        text += entry.text() + QStringLiteral("\r\n");
    return writeCodedFile(paths::LastImport, text);
}

Expected<WordList> readLastImport()
{
    return readEntriesFile(paths::LastImport);
}

Expected<qsizetype> undoLastImport()
{
    const auto added = readLastImport();
    if (!added)
        return added.error();
    const auto entries = readUserDictionary();
    if (!entries)
        return entries.error();
    // The keys are views into the bytes of `added`, which must stay unchanged while the table is
    // in use. Counting keeps equal entries apart: if the import added one copy and the dictionary
    // holds two, only the later one goes.
    QHash<QByteArrayView, qsizetype> toTakeOut; // how many of each entry
    for (qsizetype position = 0; position < added->count(); ++position)
        ++toTakeOut[added->entryBytes(position)];
    // An import adds behind the entries, so its entries are sought from the end.
    std::vector<bool> leftOut(std::size_t(entries->count()), false);
    qsizetype takenOut = 0;
    for (qsizetype position = entries->count() - 1; position >= 0; --position) {
        const auto found = toTakeOut.find(entries->entryBytes(position));
        // Entries are compared byte for byte, so an imported one that was corrected since no
        // longer matches and stays.
        if (found == toTakeOut.end() || found.value() == 0)
            continue;
        --found.value();
        leftOut[std::size_t(position)] = true;
        ++takenOut;
    }
    // The dictionary is written before the record is emptied. If this write fails, the record is
    // still there and the undo can be tried again.
    if (takenOut > 0) {
        if (auto failure = writeUserDictionary(textWithout(*entries, leftOut)))
            return *failure;
    }
    // An empty record: no import to take back.
    if (auto failure = writeCodedFile(paths::LastImport, QString()))
        return *failure;
    return takenOut;
}

} // namespace wm
