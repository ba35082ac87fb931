#pragma once

#include "learning/fittedparameters.h"
#include "learning/wordmemory.h"
#include "text/expected.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <future>

// The fitted memory in the running game. Memory.ini is read with the other
// record files; the memory read from the review file is counted with each
// player's fits (on the reading thread). Once that memory is taken over, the
// players whose fit is due (fitDue(): enough reviews, at most once a learning
// day) are fitted on a worker thread of its own, from copies of their
// answers; the fits come back at the next answer, go into Memory.ini and,
// where kept, into the memory at once.
namespace wm {

class MemoryFits {
  public:
    MemoryFits();
    ~MemoryFits();
    MemoryFits(const MemoryFits&) = delete;
    MemoryFits& operator=(const MemoryFits&) = delete;

    // Reads Memory.ini; gives its one report, if any.
    std::optional<Error> load();

    // The players' fitted parameters set in `memory`, which counts their
    // reviews again with them.
    struct Set {
        QString player;
        QString direction;
        fsrs::Parameters parameters;
    };
    QList<Set> fittedOf(const QStringList& players) const;
    static void useIn(WordMemory& memory, const QList<Set>& fits);

    // Starts the fits due at `now` for `players`, unless a run is on.
    void startDue(const WordMemory& memory, const QStringList& players, const QDateTime& now);
    // Whether a run is on.
    bool running() const { return m_run.valid(); }
    // The run's fits, when it is over (or, with `wait`, once it is): kept in
    // the file and, for those of `players` kept, used in `memory`. Gives
    // the file's write failure.
    Failure takeFinished(WordMemory& memory, const QStringList& players, bool wait = false);

    FittedParametersFile& file() { return m_file; }

  private:
    struct Fitted {
        QString player;
        QString direction;
        FittedMemory fit;
    };
    FittedParametersFile m_file;
    std::future<QList<Fitted>> m_run;
};

} // namespace wm
