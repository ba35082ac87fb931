#pragma once

// Word lists written and read back as their entries, for the tests.

#include "words/wordlist.h"

#include <QStringList>

namespace wm::test {

inline WordList wordList(const QStringList& entries)
{
    WordList words;
    for (const QString& entry : entries)
        words.append(entry);
    return words;
}

inline QStringList entriesOf(const WordList& words)
{
    QStringList entries;
    for (qsizetype position = 0; position < words.count(); ++position)
        entries << words.entry(position);
    return entries;
}

} // namespace wm::test
