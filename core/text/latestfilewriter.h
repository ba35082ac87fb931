#pragma once

#include "text/expected.h"

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace wm {

// Rewrites one file on a thread of its own, always with the latest of the
// contents handed to it: a content handed in while an earlier one is being
// written replaces any that still waits, so a quick series of changes costs
// the caller no disk time and the disk at most one write behind.
//
// Every write goes through writeWholeFile, so a crash leaves the file as one
// of the contents written, never a damaged one. Destroying the writer writes
// what still waits: nothing handed in is lost on a normal exit.
class LatestFileWriter {
  public:
    // Makes the content, run on the writer's thread: the caller hands in a
    // snapshot, never the work of turning it into bytes.
    using Content = std::function<QByteArray()>;

    explicit LatestFileWriter(QString path);
    ~LatestFileWriter();
    LatestFileWriter(const LatestFileWriter&) = delete;
    LatestFileWriter& operator=(const LatestFileWriter&) = delete;

    // Hands in the file's next content and returns at once. A relative path
    // is taken from the current directory of this moment, not of the write.
    void write(Content content);
    // The first failure of a write since the last one taken, if any; it is
    // given once. Does not wait.
    Failure takeFailure();
    // Waits until the latest content handed in is on disk (or failed), then
    // takes the failure as takeFailure does.
    Failure flush();

  private:
    void run();

    const QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;    // content waits, or the writer stops
    std::condition_variable m_written; // a write ended
    Content m_waiting;
    QString m_waitingPath;  // absolute
    quint64 m_handedIn = 0; // how many contents were handed in
    quint64 m_done = 0;     // how many of them are written or replaced
    Failure m_failure;
    bool m_stopping = false;
    std::thread m_thread; // started with the first write
};

} // namespace wm
