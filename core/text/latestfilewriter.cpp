/*
 * Passes contents from callers to one background thread through a single waiting slot guarded by a
 * mutex. Handing in fills the slot and raises a counter, the thread empties it and writes the file
 * with the lock released, and a flush waits until the two counters meet. The first failure stays
 * stored until a caller takes it.
 */
#include "text/latestfilewriter.h"

#include "text/textfile.h"

#include <QFileInfo>

#include <utility>

namespace wm {

LatestFileWriter::LatestFileWriter(QString path) : m_path(std::move(path)) {}

LatestFileWriter::~LatestFileWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void LatestFileWriter::write(Content content)
{
    const QString path = QFileInfo(m_path).absoluteFilePath();
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = std::move(content);
        m_waitingPath = path;
        ++m_handedIn;
        if (!m_thread.joinable())
            m_thread = std::thread(&LatestFileWriter::run, this);
    }
    m_wake.notify_one();
}

Failure LatestFileWriter::takeFailure()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_failure, std::nullopt);
}

Failure LatestFileWriter::flush()
{
    std::unique_lock lock(m_mutex);
    m_written.wait(lock, [this] { return m_done == m_handedIn; });
    return std::exchange(m_failure, std::nullopt);
}

// Writes until stopped; what waits when the writer is stopped is written
// before it ends.
void LatestFileWriter::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_waiting || m_stopping; });
        if (!m_waiting)
            return;
        Content content = std::exchange(m_waiting, nullptr);
        const QString path = m_waitingPath;
        // This count also covers contents replaced in the slot: after three quick calls to write,
        // one pass can take m_done from 0 to 3. A content handed in during the write makes
        // m_handedIn larger than this copy, so flush goes on waiting.
        const quint64 handedIn = m_handedIn;
        lock.unlock();
        Failure failure = writeWholeFile(path, content());
        content = nullptr; // the snapshot goes before the caller is told
        lock.lock();
        m_done = handedIn;
        if (failure && !m_failure)
            m_failure = std::move(failure);
        m_written.notify_all();
    }
}

} // namespace wm
