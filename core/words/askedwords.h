#pragma once

#include "text/expected.h"
#include "words/userdictionary.h"
#include "words/wordlist.h"

// Which entries the games ask. The player may leave entries of the main
// dictionary out ("Не спрашивать", kept in their own file beside the
// dictionaries, main.txt staying as shipped), correct one (the correction
// goes to the user dictionary and the old form is left out) and have the
// games ask the user dictionary alone.
namespace wm {

// The main dictionary's entries left out of the games; an empty list when
// there are none.
Expected<WordList> readSkippedEntries();
// Leaves the main dictionary's `entry` ("russian|english") out of the games.
Failure skipEntry(const QString& entry);
// Has the games ask the main dictionary's `entry` again.
Failure unskipEntry(const QString& entry);
// Puts `corrected` into the user dictionary and leaves the main dictionary's
// `old` entry out of the games.
Failure correctMainEntry(const QString& old, const Entry& corrected);

// Whether the games ask every entry of the dictionaries as they are: nothing
// left out and not the user dictionary alone.
bool asksEveryEntry(const WordList& skipped, bool userOnly);

// The entries the games draw from: of `dictionaries`, whose first
// `mainEntries` come from the main dictionary, those of the user dictionary
// alone when `userOnly`, else all but the skipped ones of the main dictionary.
WordList wordsToAsk(const WordList& dictionaries, qsizetype mainEntries, const WordList& skipped,
                    bool userOnly);

} // namespace wm
