/*
 * Stores text as one coded line per file and reads it back. Writing turns the text into cp1251
 * bytes and passes them through Coding(); readCodedFile() takes the first line, calls Coding()
 * again and decodes the result. A failed open, read or write comes back as an Error built from the
 * file object and a saved copy of errno.
 */
#include "textfile.h"

#include "coding.h"
#include "cp1251.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace wm {
namespace {

constexpr char LF = '\n';
constexpr char CR = '\r';
constexpr char EndMark = 26;
// A read that returns fewer bytes than this is taken as the end of the file.
constexpr qint64 ChunkSize = 1 << 20;

Error failureOf(const QFileDevice& file, int systemErrno)
{
    return ioError(ioCodeOf(file, systemErrno));
}

// A name in a folder that does not exist is not a missing file but a bad name.
Error openFailureOf(const QFileDevice& file, const QString& path, int systemErrno)
{
    // Only ENOENT with an absent parent folder counts as a bad name; a file missing from an
    // existing folder keeps its ordinary error.
    if (systemErrno == ENOENT && !QFileInfo(path).absoluteDir().exists())
        return ioError(IoCode::InvalidFilename);
    return failureOf(file, systemErrno);
}

// Collects the first line from chunks; a CR at the end of one chunk waits for
// the first byte of the next one to decide whether it ends the line.
class FirstLineScanner {
public:
    // Returns true once the line is complete.
    bool feed(QByteArrayView chunk)
    {
        for (char byte : chunk) {
            if (m_pendingCR) {
                m_pendingCR = false;
                if (byte == LF)
                    return true;
            }
            // The ending byte is not kept, and whatever follows it in the chunk is ignored.
            if (byte == LF || byte == EndMark)
                return true;
            if (byte == CR)
                m_pendingCR = true;
            else
                m_line.append(byte);
        }
        return false;
    }
    QByteArray line() const { return m_line; }

private:
    QByteArray m_line;
    bool m_pendingCR = false;
};

} // namespace

QByteArray firstLineOf(QByteArrayView content)
{
    FirstLineScanner scanner;
    scanner.feed(content);
    return scanner.line();
}

Expected<QByteArray> readFirstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Copied before openFailureOf() looks up the folder, since that lookup may change errno.
        const int systemErrno = errno;
        return openFailureOf(file, path, systemErrno);
    }
    FirstLineScanner scanner;
    while (true) {
        const QByteArray chunk = file.read(ChunkSize);
        // An empty chunk alone is no failure: an empty file gives an empty line.
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError) {
            const int systemErrno = errno;
            return failureOf(file, systemErrno);
        }
        // A file of exactly ChunkSize bytes without a line end takes a second, empty read, which
        // ends the loop.
        if (scanner.feed(chunk) || chunk.size() < ChunkSize)
            break;
    }
    return scanner.line();
}

Expected<QString> readCodedFile(const QString& path)
{
    auto line = readFirstLine(path);
    if (!line)
        return line.error();
    return cp1251::decode(Coding(std::move(line).value()));
}

Failure writeCodedFile(const QString& path, const QString& plainText)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const int systemErrno = errno;
        return openFailureOf(file, path, systemErrno);
    }
    const QByteArray coded = Coding(cp1251::encode(plainText));
    // The target keeps its old content until commit() succeeds; after a short write commit() is
    // not reached.
    if (file.write(coded) != coded.size() || !file.commit()) {
        const int systemErrno = errno;
        file.cancelWriting();
        return failureOf(file, systemErrno);
    }
    return std::nullopt;
}

// Codes the piece on its own, while a reader passes the joined bytes to Coding() in one call, so
// the coding of a piece must not depend on its place in the file.
Failure appendCodedPiece(const QString& path, const QString& plainText)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        const int systemErrno = errno;
        return openFailureOf(file, path, systemErrno);
    }
    const qint64 oldSize = file.size();
    const QByteArray coded = Coding(cp1251::encode(plainText));
    if (file.write(coded) != coded.size() || !file.flush()) {
        const int systemErrno = errno;
        // Built before resize(), which may change the file's error state.
        const Error error = failureOf(file, systemErrno);
        file.resize(oldSize); // no half piece stays behind to spoil the next one
        return error;
    }
    return std::nullopt;
}

void FileAccess(const QString& name)
{
    const QString fullPath = QFileInfo(name).absoluteFilePath();
    if (!QFileInfo::exists(fullPath))
        return;
    QFile::setPermissions(fullPath, QFile::permissions(fullPath) | QFileDevice::WriteOwner);
}

} // namespace wm
