#pragma once

// Shared by the importers' fuzz targets: what every preview promises, and
// that the export of what an import would add reads back equal.

#include "fuzzcheck.h"

#include "import/importsupport.h"
#include "import/wordimport.h"
#include "text/cp1251.h"
#include "words/dictionarytools.h"

namespace wm::fuzz {

// The entries of a preview as a word list, as the user dictionary would hold them.
inline WordList wordListOf(const std::vector<Entry>& entries)
{
    WordList words;
    for (const Entry& entry : entries)
        words.append(entry.text());
    return words;
}

inline void checkPreview(const wordimport::ImportedWords& words,
                         const wordimport::ImportPreview& preview)
{
    const auto added = qsizetype(preview.refused.size() - words.refused.size());
    FUZZ_CHECK(added >= 0);
    FUZZ_CHECK(qsizetype(preview.fresh.size()) + preview.alreadyPresent + preview.repeated +
                   added ==
               qsizetype(words.pairs.size()));
    for (const Entry& entry : preview.fresh) {
        for (const QString& side : {entry.russian, entry.english}) {
            FUZZ_CHECK(!side.isEmpty());
            FUZZ_CHECK(side == trimmedInput(side));
            FUZZ_CHECK(cp1251::canEncode(side));
            FUZZ_CHECK(!hasControlCharacter(side));
            FUZZ_CHECK(side.size() <= MaxSideLength);
        }
        FUZZ_CHECK(!entry.russian.contains(u'|'));
    }
    // Stored, the entries read back one by one, each split where it was joined.
    const WordList stored = wordListOf(preview.fresh);
    FUZZ_CHECK(stored.count() == qsizetype(preview.fresh.size()));
    for (qsizetype i = 0; i < stored.count(); ++i)
        FUZZ_CHECK(stored.entry(i).section(u'|', 0, 0) == preview.fresh[std::size_t(i)].russian);
}

// Importing the export of `entries` (well-formed, one per translation) gives them back.
inline void checkExportReadsBack(const std::vector<Entry>& entries)
{
    const QByteArray exported = wordimport::exportText(wordListOf(entries));
    const auto reread = wordimport::importText(exported, {});
    if (!reread) {
        FUZZ_CHECK(reread.error().kind == wordimport::ReadFailure::NoPairs ||
                   reread.error().kind == wordimport::ReadFailure::NotEnglishRussian);
        for (const Entry& entry : entries)
            FUZZ_CHECK(wordimport::support::hasCyrillic(entry.russian) ==
                       wordimport::support::hasCyrillic(entry.english));
        return;
    }
    FUZZ_CHECK(reread->format == wordimport::Format::DelimitedText);
    FUZZ_CHECK(wordimport::firstIsEnglish(*reread));
    // Fragments are the player's to refuse, not the format's: taken here.
    const auto preview = wordimport::previewImport(*reread, true, WordList(), {}, true);
    FUZZ_CHECK(preview && preview->fresh == entries);
}

// Every importer's result: a preview either way round, against no word list
// and against one that holds some of the words, and the export of what it
// would add read back equal.
inline void checkImported(const wordimport::ImportResult& result)
{
    if (!result) {
        FUZZ_CHECK(result.error().kind != wordimport::ReadFailure::Cancelled);
        return;
    }
    const wordimport::ImportedWords& words = *result;
    FUZZ_CHECK(!words.pairs.empty());
    const bool englishFirst = wordimport::firstIsEnglish(words);
    const auto preview = wordimport::previewImport(words, englishFirst, WordList(), {});
    FUZZ_CHECK(preview.has_value());
    checkPreview(words, *preview);
    FUZZ_CHECK(preview->alreadyPresent == 0);

    // Against a word list that holds the first new entry, with other capitals.
    WordList dictionaries;
    if (!preview->fresh.empty())
        dictionaries.append(preview->fresh.front().russian + u'|' +
                            preview->fresh.front().english.toUpper());
    const auto swapped = wordimport::previewImport(words, !englishFirst, dictionaries, {});
    FUZZ_CHECK(swapped.has_value());
    checkPreview(words, *swapped);

    checkExportReadsBack(preview->fresh);
}

} // namespace wm::fuzz
