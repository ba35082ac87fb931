#pragma once

// A folder for the dictionary files of one case, and what the tests read
// back of them.

#include "text/coding.h"
#include "text/paths.h"
#include "text/textfile.h"
#include "words/userdictionary.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <vector>

namespace wm::test {

// A folder for the files of one case, the current directory while it lives,
// with a dictionary folder for the user dictionary.
struct DictionaryFolder {
    DictionaryFolder()
    {
        QDir::setCurrent(dir.path());
        QDir(dir.path()).mkpath(paths::DictionaryFolderName);
    }
    ~DictionaryFolder() { QDir::setCurrent(previous); }
    QString write(const QString& name, const QByteArray& content) const
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(name));
        return file.fileName();
    }
    QString previous = QDir::currentPath();
    QTemporaryDir dir;
};

// The plain text of a coded file, or a note that it is missing.
inline QString plainFile(const QString& path)
{
    if (!QFile::exists(path))
        return QStringLiteral("(missing)");
    const auto text = readCodedFile(path);
    return text ? *text : QStringLiteral("(unreadable)");
}

// The plain bytes of the user dictionary file, or a note that it is missing.
inline QByteArray userDictionaryPlain()
{
    QFile file(paths::UserDictionary);
    if (!file.open(QIODevice::ReadOnly))
        return "(missing)";
    return Coding(file.readAll());
}

// The entries of "russian|english" texts.
inline std::vector<Entry> entriesOf(const QStringList& texts)
{
    std::vector<Entry> entries;
    for (const QString& text : texts)
        entries.push_back({text.section(u'|', 0, 0), text.section(u'|', 1)});
    return entries;
}

} // namespace wm::test
