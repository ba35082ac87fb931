/*
 * Decides which entries are asked, from the loaded dictionaries and a separate file of skipped
 * main entries. Skipping appends to that file, while unskipping rewrites it. wordsToAsk() then
 * filters a copy and leaves the loaded list as it is.
 */
#include "words/askedwords.h"

#include "text/paths.h"
#include "text/textfile.h"
#include "words/dictionary.h"

#include <QFileInfo>
#include <QSet>

namespace wm {

Expected<WordList> readSkippedEntries()
{
    WordList entries;
    if (!QFileInfo(paths::SkippedEntries).isFile())
        return entries;
    if (auto failure = Decoder(paths::SkippedEntries, entries))
        return *failure;
    return entries;
}

Failure skipEntry(const QString& entry)
{
    // Appended: a torn last line is no entry and is read over.
    return appendCodedPiece(paths::SkippedEntries, entry + QStringLiteral("\r\n"));
}

// Drops every line equal to `entry`, so an entry skipped twice is asked again after one call.
Failure unskipEntry(const QString& entry)
{
    const auto skipped = readSkippedEntries();
    if (!skipped)
        return skipped.error();
    QString text;
    for (qsizetype position = 0; position < skipped->count(); ++position) {
        const QString kept = skipped->entry(position);
        if (kept != entry)
            text += kept + QStringLiteral("\r\n");
    }
    return writeCodedFile(paths::SkippedEntries, text);
}

Failure correctMainEntry(const QString& old, const Entry& corrected)
{
    // The correction is stored first: if that fails, the old entry is still asked and the word is
    // not lost.
    if (auto failure = addUserEntries({corrected}))
        return failure;
    return skipEntry(old);
}

bool asksEveryEntry(const WordList& skipped, bool userOnly)
{
    return !userOnly && skipped.count() == 0;
}

WordList wordsToAsk(const WordList& dictionaries, qsizetype mainEntries, const WordList& skipped,
                    bool userOnly)
{
    mainEntries = std::clamp<qsizetype>(mainEntries, 0, dictionaries.count());
    if (asksEveryEntry(skipped, userOnly))
        return dictionaries;
    // The views point into the bytes of `skipped`, which must stay unchanged while the set is
    // used.
    QSet<QByteArrayView> left;
    for (qsizetype position = 0; position < skipped.count(); ++position)
        left.insert(skipped.entryBytes(position));
    QByteArray text;
    for (qsizetype position = userOnly ? mainEntries : 0; position < dictionaries.count();
         ++position) {
        const QByteArrayView entry = dictionaries.entryBytes(position);
        // Only main entries are filtered. With a, b, c from the main dictionary, b from the user's
        // and b skipped, the result is a, c, b.
        if (position < mainEntries && left.contains(entry))
            continue;
        text += entry;
        text += "\r\n";
    }
    WordList asked;
    // `asked` is still empty, so the moved text is taken over without a copy.
    asked.appendEntries(std::move(text));
    return asked;
}

} // namespace wm
