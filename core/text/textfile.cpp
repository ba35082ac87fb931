#include "text/textfile.h"

#include "text/coding.h"
#include "text/cp1251.h"
#include "text/prefault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace wm {
namespace {

constexpr char LF = '\n';
constexpr char CR = '\r';
constexpr char EndMark = 26;
constexpr qint64 MaxSlice = 64 << 20;

Error failureOf(const QFileDevice& file, int systemErrno)
{
    return ioError(ioCodeOf(file, systemErrno));
}

// A name in a folder that does not exist is not a missing file but a bad name.
Error openFailureOf(const QFileDevice& file, const QString& path, int systemErrno)
{
    if (systemErrno == ENOENT && !QFileInfo(path).absoluteDir().exists())
        return ioError(IoCode::InvalidFilename);
    return failureOf(file, systemErrno);
}

bool scanForLineEnd(QByteArray& buffer, qsizetype& kept, qsizetype& scanned, bool atEnd)
{
    char* data = buffer.data();
    const qsizetype end = buffer.size();
    // The next LF, CR and end mark, each found by memchr and kept until passed.
    qsizetype next[3] = {-1, -1, -1};
    const char marks[3] = {LF, CR, EndMark};
    auto nextStop = [&] {
        for (int k = 0; k < 3; ++k) {
            if (next[k] < scanned) {
                const void* found =
                    std::memchr(data + scanned, marks[k], std::size_t(end - scanned));
                next[k] = found ? static_cast<const char*>(found) - data : end;
            }
        }
        return std::min({next[0], next[1], next[2]});
    };
    while (scanned < end) {
        const qsizetype stop = nextStop();
        if (kept != scanned)
            std::memmove(data + kept, data + scanned, std::size_t(stop - scanned));
        kept += stop - scanned;
        scanned = stop;
        if (stop == end)
            return false;
        if (data[stop] != CR)
            return true;
        if (stop + 1 == end)
            return atEnd;
        if (data[stop + 1] == LF)
            return true;
        ++scanned; // a lone CR is dropped and the line goes on
    }
    return false;
}

} // namespace

QByteArray firstLineOf(QByteArrayView content)
{
    QByteArray line = content.toByteArray();
    qsizetype kept = 0;
    qsizetype scanned = 0;
    scanForLineEnd(line, kept, scanned, true);
    line.truncate(kept);
    return line;
}

Expected<QByteArray> readFirstLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        const int systemErrno = errno;
        return openFailureOf(file, path, systemErrno);
    }
    // The file is read into one buffer and the line is gathered at its front,
    // so a big file costs one allocation of its size. Huge files are read in
    // slices, so a line end near the start stops the reading early.
    QByteArray line;
    line.reserve(qsizetype(std::min(file.size(), MaxSlice)) + 1);
    prefaultForWriting(line.data(), std::size_t(line.capacity()));
    qsizetype kept = 0;
    qsizetype scanned = 0;
    while (true) {
        const qint64 remaining = file.size() - file.pos();
        const qsizetype slice = qsizetype(std::clamp<qint64>(remaining, 1, MaxSlice));
        const qsizetype filled = line.size();
        line.resize(filled + slice);
        const qint64 got = file.read(line.data() + filled, slice);
        if (got < 0) {
            const int systemErrno = errno;
            return failureOf(file, systemErrno);
        }
        line.resize(filled + qsizetype(got));
        const bool atEnd = got == 0;
        if (scanForLineEnd(line, kept, scanned, atEnd) || atEnd)
            break;
    }
    line.truncate(kept);
    line.squeeze();
    return line;
}

Expected<QString> readCodedFile(const QString& path)
{
    auto line = readFirstLine(path);
    if (!line)
        return line.error();
    return cp1251::decode(Coding(std::move(line).value()));
}

namespace {

// One file of a change on its way to disk: written into a temporary file
// beside it, or, where the folder refuses one, held back to be written in
// place at the commit.
class PendingFile {
  public:
    PendingFile(const WholeFile& file) : m_file(file), m_save(file.path) {}

    bool inPlace() const { return m_inPlace; }
    qsizetype size() const { return m_file.bytes.size(); }
    const QString& path() const { return m_file.path; }

    Failure write()
    {
        // A folder the user may not write still lets a writable file in it
        // be rewritten, in place: only there is the rewrite not atomic.
        const QFileInfo target(m_file.path);
        m_inPlace = !QFileInfo(target.absolutePath()).isWritable() && target.isWritable();
        if (m_inPlace)
            return std::nullopt;
        // Unbuffered, so a short write (a full disk) shows here and not as a
        // commit that reports success over a cut-off file.
        if (!m_save.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const int systemErrno = errno;
            return openFailureOf(m_save, m_file.path, systemErrno);
        }
        return m_save.write(m_file.bytes) == size() ? Failure() : failure(m_save);
    }

    Failure commit()
    {
        if (!m_inPlace)
            return m_save.commit() ? Failure() : failure(m_save);
        QFile file(m_file.path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            const int systemErrno = errno;
            return openFailureOf(file, m_file.path, systemErrno);
        }
        return file.write(m_file.bytes) == size() && file.flush() ? Failure() : failure(file);
    }

  private:
    static Error failure(QFileDevice& file)
    {
        const int systemErrno = errno;
        return failureOf(file, systemErrno);
    }

    const WholeFile& m_file;
    QSaveFile m_save;
    bool m_inPlace = false;
};

// What a file held before a change, to be put back when the change fails
// half way: nothing for a file that did not exist. A file that cannot be
// read could not be put back: the change does not begin.
Expected<std::optional<QByteArray>> contentBefore(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return std::optional<QByteArray>();
    if (!file.open(QIODevice::ReadOnly)) {
        const int systemErrno = errno;
        return failureOf(file, systemErrno);
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        const int systemErrno = errno;
        return failureOf(file, systemErrno);
    }
    return std::optional(std::move(bytes));
}

} // namespace

Failure writeWholeFile(const QString& path, const QByteArray& bytes)
{
    return writeWholeFiles({{path, bytes}});
}

Failure writeWholeFiles(QList<WholeFile> files)
{
    // The largest file is put in place last: a file whose own commit fails
    // is left as it was, so only the smaller ones before it need their old
    // content kept, and one read back.
    std::stable_sort(files.begin(), files.end(), [](const WholeFile& a, const WholeFile& b) {
        return a.bytes.size() < b.bytes.size();
    });
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (const WholeFile& file : files) {
        pending.push_back(std::make_unique<PendingFile>(file));
        if (Failure failure = pending.back()->write())
            return failure; // the temporary files go with their QSaveFile
    }
    // Written in place, a file is only cut short when its own write fails:
    // those come after every atomic one.
    std::stable_partition(pending.begin(), pending.end(),
                          [](const auto& file) { return !file->inPlace(); });
    std::vector<std::optional<QByteArray>> before;
    for (std::size_t at = 0; at < pending.size(); ++at) {
        const bool last = at + 1 == pending.size();
        if (last && !pending[at]->inPlace())
            break;
        auto content = contentBefore(pending[at]->path());
        if (!content)
            return content.error();
        before.push_back(std::move(content).value());
    }
    for (std::size_t at = 0; at < pending.size(); ++at) {
        if (Failure failure = pending[at]->commit()) {
            // The ones put in place, and one cut short by its own write in
            // place, get their old content back.
            QList<std::pair<QString, std::optional<QByteArray>>> changed;
            for (std::size_t back = 0; back < before.size(); ++back)
                if (back < at || (back == at && pending[back]->inPlace()))
                    changed.append({pending[back]->path(), std::move(before[back])});
            pending.clear(); // the temporary files left go first, and free their room
            for (const auto& [path, content] : changed) {
                if (content)
                    writeWholeFiles({{path, *content}});
                else
                    QFile::remove(path);
            }
            return failure;
        }
    }
    return std::nullopt;
}

WholeFile codedFile(const QString& path, const QString& plainText)
{
    return {path, Coding(cp1251::encode(plainText))};
}

Failure writeCodedFile(const QString& path, const QString& plainText)
{
    return writeWholeFiles({codedFile(path, plainText)});
}

Failure appendCodedPiece(const QString& path, const QString& plainText)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        const int systemErrno = errno;
        return openFailureOf(file, path, systemErrno);
    }
    const qint64 oldSize = file.size();
    const QByteArray coded = Coding(cp1251::encode(plainText));
    if (file.write(coded) != coded.size() || !file.flush()) {
        const int systemErrno = errno;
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
