#include "dictionary.h"

#include "coding.h"
#include "paths.h"
#include "textfile.h"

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

Failure loadDictionaries(WordList& words)
{
    if (fileExists(paths::MainDictionary)) {
        if (auto failure = Decoder(paths::MainDictionary, words))
            return failure;
    }
    if (fileExists(paths::UserDictionary))
        return Decoder(paths::UserDictionary, words);
    return std::nullopt;
}

} // namespace wm
