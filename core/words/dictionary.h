#pragma once

#include "text/expected.h"
#include "words/wordlist.h"

#include <future>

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
// Stops at the first file that cannot be read. `mainEntries`, when given,
// gets how many of the entries appended come from the main dictionary.
Failure loadDictionaries(WordList& words, qsizetype* mainEntries = nullptr);

// loadDictionaries() at start-up, on a worker thread: a large dictionary is
// read while the windows are being made instead of before, and decoded and
// indexed once the board is on screen, so that it takes nothing from the
// making of the windows. Begin it once the current directory is the game's
// folder.
class DictionaryPreload {
  public:
    DictionaryPreload();
    ~DictionaryPreload();
    DictionaryPreload(const DictionaryPreload&) = delete;
    DictionaryPreload& operator=(const DictionaryPreload&) = delete;

    // Waits until the files are read, not yet decoded: what the read failed
    // at, as loadDictionaries() would have stopped there.
    Failure waitForRead();
    // The board is on screen: the words are decoded and indexed now.
    void decodeNow() { release(true); }
    // Waits for the whole and appends what it read to `words`, as
    // loadDictionaries(words, mainEntries) would have; call it once.
    Failure take(WordList& words, qsizetype* mainEntries = nullptr);

  private:
    void release(bool decode);

    struct Outcome {
        WordList words;
        qsizetype mainEntries = 0;
        Failure failure;
    };
    std::promise<Failure> m_read;
    std::future<Failure> m_readDone;
    std::promise<bool> m_decode; // false: the words are not wanted
    bool m_decodeAsked = false;
    std::future<Outcome> m_outcome;
};

} // namespace wm
