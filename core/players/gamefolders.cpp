/*
 * Decides whether the game runs from its own folder or from a data folder, and fills the latter
 * with starter files. settle() is the full path: for an installed game it seeds the data folder,
 * then makes it the current directory. Seeding compares three things per file, the starter's
 * checksum, the recorded checksum of the last copy and the target's own bytes, so that a user's
 * edits survive upgrades. Problems are gathered rather than fatal: the first one is reported and
 * the work continues where it can.
 */
#include "players/gamefolders.h"

#include "text/paths.h"
#include "text/textfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>

namespace wm::gamefolders {
namespace {

const QString ReinstallHint =
    QStringLiteral("Словарь, звуки и справку можно вернуть, переустановив пакет wordmill.");

Error noStarterFiles(const QString& shareFolder)
{
    return {QStringLiteral("Не найдены начальные файлы игры в папке %1.\r\n").arg(shareFolder) +
            ReinstallHint};
}

Error unreadableStarterFile(const QString& path)
{
    return {QStringLiteral("Не удаётся прочитать начальный файл игры %1.\r\n").arg(path) +
            ReinstallHint};
}

Error dataFolderNotMade(const QString& dataFolder)
{
    return {QStringLiteral("Не удаётся создать папку %1 для словарей, игроков и сохранённых игр.")
                .arg(dataFolder)};
}

Error notWritten(const QString& path, const Error& cause)
{
    return {QStringLiteral("Не удаётся записать файл %1: %2.").arg(path, cause.message)};
}

// The checksum of each starter file as it was copied, by its name relative to
// the data folder. Kept in sha256sum's layout ("checksum  name" lines), so
// `sha256sum -c` tells which copies are still untouched.
using Record = QMap<QString, QByteArray>;

QByteArray checksum(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// An unreadable or absent record comes back empty. seedFile then has no checksum to match, so it
// leaves every existing target alone and copies just the missing ones.
Record readRecord(const QString& path)
{
    Record record;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return record;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // The split happens at the first double space, so a name may itself contain one. Requiring
        // a gap above 0 drops the empty piece after the last line end and lines without a
        // checksum.
        const qsizetype gap = line.indexOf("  ");
        if (gap > 0)
            record.insert(QString::fromUtf8(line.sliced(gap + 2)), line.first(gap));
    }
    return record;
}

QByteArray recordText(const Record& record)
{
    QByteArray text;
    for (auto entry = record.cbegin(); entry != record.cend(); ++entry) {
        // An empty checksum marks a name that was looked up but never copied; writing it would
        // produce a line that readRecord rejects.
        if (!entry.value().isEmpty())
            text += entry.value() + "  " + entry.key().toUtf8() + '\n';
    }
    return text;
}

// The names of the files under `folder`, relative to it, in a fixed order.
QStringList filesUnder(const QString& folder)
{
    const QDir top(folder);
    QStringList names;
    QDirIterator found(folder, QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        names << top.relativeFilePath(found.next());
    names.sort();
    return names;
}

// The starter files of a game folder: what an installation puts into its
// share folder. The players' own files and the program itself are left out.
QStringList starterFilesOfGameFolder(const QString& programFolder)
{
    const QString dictionaryFolder = paths::DictionaryFolderName + QLatin1Char('/');
    const QString soundFolder = QStringLiteral("sound/");
    const QString userDictionary = dictionaryFolder + QStringLiteral("User.txt");
    QStringList names = filesUnder(programFolder);
    // The folder prefixes end in a slash, so "sound/a.wav" is kept while "soundtrack.txt" is
    // dropped.
    names.removeIf([&](const QString& name) {
        const bool starter = name == paths::ReadMe || name.startsWith(soundFolder) ||
                             name.startsWith(dictionaryFolder);
        return !starter || name == userDictionary;
    });
    return names;
}

bool holdsStarterDictionary(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(paths::MainDictionary)).isFile();
}

// False also when nothing was recorded or the file cannot be opened; seedFile takes that as "the
// user's" and does not overwrite.
bool holdsChecksum(const QString& path, const QByteArray& expected)
{
    QFile file(path);
    return !expected.isEmpty() && file.open(QIODevice::ReadOnly) &&
           checksum(file.readAll()) == expected;
}

// Copies `source` to `target` unless `target` is the user's: there before the
// game copied anything, or changed since. `recorded` is the checksum of what
// was copied last, empty when nothing was; it follows a new copy.
Failure seedFile(const QString& source, const QString& target, QByteArray& recorded)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return unreadableStarterFile(source);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadableStarterFile(source);
    const QByteArray starter = checksum(bytes);
    // With A recorded and B as the new starter, a target still holding A is replaced, while one
    // holding C is kept. If the starter is still A, an existing target needs no work and is not
    // even read. A missing target is copied whatever the record says, so a deleted starter file
    // returns at the next start.
    if (QFileInfo::exists(target) && (starter == recorded || !holdsChecksum(target, recorded)))
        return std::nullopt;
    // Names may include subfolders, which must exist before the write. A failure here surfaces as
    // a failed write below.
    QDir().mkpath(QFileInfo(target).path());
    if (Failure failure = writeWholeFile(target, bytes))
        return notWritten(target, *failure);
    // Set only after a successful write: on failure the old checksum stays, and the next start
    // tries again.
    recorded = starter;
    return std::nullopt;
}

} // namespace

bool isPortable(const QString& programFolder, const QString& shareFolder)
{
    // A share folder that does not exist yields no names, just like an empty one, so only the
    // program folder's write permission then decides.
    return QFileInfo(QDir(programFolder).absolutePath()).isWritable() &&
           filesUnder(shareFolder).isEmpty();
}

// Unlike settle(), this neither copies starter files nor changes the current directory. The data
// folder's path is returned even when it could not be made.
QString playersFolder(const QString& programFolder, const QString& shareFolder,
                      const QString& dataFolder)
{
    if (isPortable(programFolder, shareFolder))
        return QDir::currentPath();
    QDir().mkpath(dataFolder);
    return dataFolder;
}

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1Char('/') + paths::DataFolderName;
}

GameFolders settle(const QString& programFolder, const QString& shareFolder,
                   const QString& dataFolder)
{
    if (isPortable(programFolder, shareFolder))
        return {programFolder, std::nullopt};
    Failure problem = seedDataFolder(shareFolder, dataFolder, programFolder);
    // The directory change comes first in the condition so that it is tried even after a seeding
    // problem; the earlier problem is kept as the one to report.
    if (!QDir::setCurrent(dataFolder) && !problem)
        problem = dataFolderNotMade(dataFolder);
    return {QDir(dataFolder).absolutePath() + QLatin1Char('/'), problem};
}

Failure seedDataFolder(const QString& shareFolder, const QString& dataFolder,
                       const QString& programFolder)
{
    if (!QDir().mkpath(dataFolder))
        return dataFolderNotMade(dataFolder);
    QString source = shareFolder;
    QStringList names = filesUnder(shareFolder);
    // The program folder serves as a source only if it holds the main dictionary; sounds or a
    // read-me alone do not qualify.
    if (names.isEmpty() && !programFolder.isEmpty() && holdsStarterDictionary(programFolder)) {
        source = programFolder;
        names = starterFilesOfGameFolder(programFolder);
    }
    if (names.isEmpty())
        return noStarterFiles(shareFolder);
    const QDir share(source);
    const QDir data(dataFolder);
    const QString recordPath = data.filePath(paths::StarterRecordName);
    Record record = readRecord(recordPath);
    // Taken from the parsed record, not from the file's bytes, so both texts have the same layout
    // and key order and differ only when a checksum changed.
    const QByteArray before = recordText(record);
    Failure first;
    for (const QString& name : names) {
        // record[name] adds an empty entry for a new name and passes it by reference, so seedFile
        // updates the record in place.
        Failure failure = seedFile(share.filePath(name), data.filePath(name), record[name]);
        if (!first)
            first = failure;
    }
    const QByteArray after = recordText(record);
    // An unchanged record is not rewritten at each start. A changed one is written even if some
    // files failed, since the copies that succeeded must be recognised later as the game's own.
    if (after != before) {
        if (Failure failure = writeWholeFile(recordPath, after); failure && !first)
            first = notWritten(recordPath, *failure);
    }
    return first;
}

} // namespace wm::gamefolders
