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

namespace {

// The coded bytes of the dictionaries, main first, as far as they could be
// read: the read stops at the first file that cannot be.
struct CodedDictionaries {
    std::optional<QByteArray> main;
    std::optional<QByteArray> user;
    Failure failure;
    bool mainFailed = false; // the read stopped at the main dictionary
};

CodedDictionaries readDictionaries()
{
    CodedDictionaries read;
    for (auto [name, bytes] : {std::pair{&paths::MainDictionary, &read.main},
                               std::pair{&paths::UserDictionary, &read.user}}) {
        if (!fileExists(*name))
            continue;
        auto line = readFirstLine(*name);
        if (!line) {
            read.failure = line.error();
            read.mainFailed = name == &paths::MainDictionary;
            break;
        }
        *bytes = std::move(line).value();
    }
    return read;
}

// Decodes what was read into `words`, as Decoder() does file by file.
void decodeDictionaries(CodedDictionaries&& read, WordList& words, qsizetype* mainEntries)
{
    const qsizetype before = words.count();
    if (read.main)
        words.appendEntries(Coding(std::move(*read.main)));
    // Unless the main dictionary's read failed, which stopped the load.
    if (mainEntries && !read.mainFailed)
        *mainEntries = words.count() - before;
    if (read.user)
        words.appendEntries(Coding(std::move(*read.user)));
}

} // namespace

Failure loadDictionaries(WordList& words, qsizetype* mainEntries)
{
    CodedDictionaries read = readDictionaries();
    const Failure failure = read.failure;
    decodeDictionaries(std::move(read), words, mainEntries);
    return failure;
}

DictionaryPreload::DictionaryPreload()
    : m_readDone(m_read.get_future()),
      m_outcome(std::async(std::launch::async, [this, decode = m_decode.get_future()]() mutable {
          CodedDictionaries read = readDictionaries();
          m_read.set_value(read.failure);
          Outcome outcome;
          outcome.failure = read.failure;
          if (!decode.get())
              return outcome;
          decodeDictionaries(std::move(read), outcome.words, &outcome.mainEntries);
          return outcome;
      }))
{
}

Failure DictionaryPreload::waitForRead()
{
    return m_readDone.get();
}

void DictionaryPreload::release(bool decode)
{
    if (!std::exchange(m_decodeAsked, true))
        m_decode.set_value(decode);
}

// A start that ends before the windows took the words still waits for the
// thread, which reads nothing but the dictionary files: the words it read
// are not decoded then.
DictionaryPreload::~DictionaryPreload()
{
    release(false);
}

Failure DictionaryPreload::take(WordList& words, qsizetype* mainEntries)
{
    decodeNow();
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
