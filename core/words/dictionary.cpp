#include "words/dictionary.h"

#include "text/coding.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace wm {

Failure Decoder(const QString& name, WordList& words)
{
    auto line = readFirstLine(name);
    if (!line)
        return line.error();
    words.appendEntries(Coding(std::move(line).value()));
    return std::nullopt;
}

static bool fileExists(const QString& name)
{
    return QFileInfo(name).isFile();
}

DictionariesFound findDictionaries()
{
    if (fileExists(paths::MainDictionary))
        return DictionariesFound::Main;
    if (fileExists(paths::UserDictionary))
        return DictionariesFound::UserOnly;
    return DictionariesFound::None;
}

void ensureDictionaryFolder(const QString& programFolder)
{
    QDir(programFolder).mkdir(paths::DictionaryFolderName);
}

Failure loadDictionaries(WordList& words, qsizetype* mainEntries)
{
    const qsizetype before = words.count();
    if (fileExists(paths::MainDictionary)) {
        if (auto failure = Decoder(paths::MainDictionary, words))
            return failure;
    }
    if (mainEntries)
        *mainEntries = words.count() - before;
    if (fileExists(paths::UserDictionary))
        return Decoder(paths::UserDictionary, words);
    return std::nullopt;
}

DictionaryPreload::DictionaryPreload()
    : m_outcome(std::async(std::launch::async, [] {
          Outcome outcome;
          outcome.failure = loadDictionaries(outcome.words, &outcome.mainEntries);
          return outcome;
      }))
{
}

// A start that ends before the windows took the words still waits for the
// thread, which reads nothing but the dictionary files.
DictionaryPreload::~DictionaryPreload() = default;

Failure DictionaryPreload::take(WordList& words, qsizetype* mainEntries)
{
    Outcome outcome = m_outcome.get();
    if (mainEntries)
        *mainEntries = outcome.mainEntries;
    if (words.count() == 0)
        words = std::move(outcome.words); // taken over, not copied
    else
        words.appendEntries(outcome.words.bytes());
    return outcome.failure;
}

} // namespace wm
