// Word lists as text: delimited columns, "word — перевод" lines and flashcard
// notes, in any of the encodings. Besides the preview's promises, the input
// read as a dictionary must come back whole from its own export.

#include "importcheck.h"

#include "text/cp1251.h"
#include "words/wordlist.h"

namespace {

// The entries of `words` that an import keeps: both sides trimmed, neither
// refused, each translation once (case aside).
std::vector<wm::Entry> importableEntries(const wm::WordList& words)
{
    std::vector<wm::Entry> entries;
    QSet<QByteArray> translations;
    for (qsizetype i = 0; i < words.count(); ++i) {
        const QString entry = words.entry(i);
        const qsizetype bar = entry.indexOf(u'|');
        const QString russian = wm::trimmedInput(bar < 0 ? entry : entry.first(bar));
        const QString english = bar < 0 ? QString() : wm::trimmedInput(entry.sliced(bar + 1));
        if (wm::wordimport::entryRefusal(russian, english))
            continue;
        const QByteArray key = wm::TranslationSet::keyOf(english);
        if (translations.contains(key))
            continue;
        translations.insert(key);
        entries.push_back({russian, english});
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = wm::fuzz::bytesOf(data, size);
    wm::fuzz::checkImported(wm::wordimport::importText(bytes, {}));

    // The same bytes as the plain text of a dictionary: its export reads back
    // as the entries an import keeps. NUL marks binary data, never a word.
    if (!bytes.contains('\0')) {
        wm::WordList dictionary;
        dictionary.appendEntries(QByteArrayView(bytes));
        wm::fuzz::checkExportReadsBack(importableEntries(dictionary));
    }
    return 0;
}
