#pragma once

#include "expected.h"
#include "wordlist.h"

// Dictionary files: one-line coded files whose plain text is entries, each
// followed by CR LF.
namespace wm {

// Reads the dictionary file `name` and appends its entries to `words`.
Failure Decoder(const QString& name, WordList& words);

// Which dictionaries the start-up load finds in the current directory.
enum class DictionariesFound {
    Main,     // the main dictionary (the user dictionary is read too when present)
    UserOnly, // warn, then read the user dictionary
    None,     // report the error; the word list stays empty
};
DictionariesFound findDictionaries();

// Creates the dictionary folder in `programFolder` when it is missing; a
// failure is not reported.
void ensureDictionaryFolder(const QString& programFolder);

// The dictionaries of the current directory in start-up order, main first.
// Stops at the first file that cannot be read.
Failure loadDictionaries(WordList& words);

} // namespace wm
