// Sound and speech into a real sound server (the private PulseAudio server
// that tools/soundserver.sh starts for these tests): quick answers never
// crash or freeze the board, a new sound replaces the one that plays, and
// closing the program while a word is said ends it normally.

#include "services/qtservices.h"
#include "support/realsoundboard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtEndian>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

using namespace wm;
using namespace wm::test;

namespace {

constexpr int StressAnswers = 2000;
constexpr int AnswerIntervalMs = 50; // 20 answers a second
constexpr int Quits = 50;
constexpr int LowMs = 400;  // the low tone's length
constexpr int HighMs = 300; // the high one's
constexpr int SecondSoundAfterMs = 100;
// The timer, and a recording's window (10 ms) at either end of a tone.
constexpr int ToleranceMs = 30;
// A whole tone is heard in every window but where it starts, starts again
// (with the pause of a new start) or ends, which are neither tone.
constexpr int GapsMs = 80;

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Ends the test run when the board stops answering: a frozen board would
// otherwise sit until CTest's timeout, with nothing said about where.
class HangWatch {
  public:
    explicit HangWatch(std::chrono::seconds patience)
        : m_thread([this, patience] { watch(patience); })
    {
    }
    ~HangWatch()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    void progressed() { ++m_progress; }

  private:
    void watch(std::chrono::seconds patience)
    {
        std::unique_lock lock(m_mutex);
        int seen = -1;
        while (!m_done) {
            if (m_wake.wait_for(lock, patience, [this] { return m_done; }))
                return;
            if (m_progress == seen) {
                std::fprintf(stderr, "the board froze after %d answers\n", seen);
                std::abort();
            }
            seen = m_progress;
        }
    }

    std::atomic<int> m_progress = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

// A tone as a wave file of the kind the game plays: 16-bit, one channel.
QByteArray toneWave(int hertz, int milliseconds)
{
    constexpr int Rate = 22050;
    const int samples = Rate * milliseconds / 1000;
    QByteArray data(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i) {
        const auto value = qint16(12000 * std::sin(2 * M_PI * hertz * i / Rate));
        qToLittleEndian(value, data.data() + 2 * i);
    }
    QByteArray wave("RIFF....WAVEfmt ");
    auto append32 = [&](quint32 value) {
        wave.append(4, '\0');
        qToLittleEndian(value, wave.data() + wave.size() - 4);
    };
    auto append16 = [&](quint16 value) {
        wave.append(2, '\0');
        qToLittleEndian(value, wave.data() + wave.size() - 2);
    };
    append32(16);
    append16(1); // PCM
    append16(1); // one channel
    append32(Rate);
    append32(Rate * 2);
    append16(2);
    append16(16);
    wave.append("data");
    append32(quint32(data.size()));
    wave.append(data);
    qToLittleEndian(quint32(wave.size() - 8), wave.data() + 4);
    return wave;
}

// What reaches the null sink, recorded from its monitor as it plays.
class SinkRecording {
  public:
    static constexpr int Rate = 16000;
    static constexpr int WindowMs = 10;
    // Louder than this counts as heard (of 32,768).
    static constexpr int Audible = 2000;

    // Returns once the recording runs.
    SinkRecording()
    {
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("-d"), QStringLiteral("null.monitor"),
                       QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=16000"), QStringLiteral("--channels=1"),
                       QStringLiteral("--latency-msec=10")});
        QVERIFY2(m_parec.waitForReadyRead(5000), "parec records nothing");
        m_parec.readAll(); // what came before
    }
    ~SinkRecording()
    {
        m_parec.kill();
        m_parec.waitForFinished();
    }

    // Waits until nothing has been heard for `quietMs`: on a busy machine
    // the server may still be playing what was handed to it seconds ago.
    // False when it is never quiet within `longestMs`.
    bool waitForSilence(int quietMs, int longestMs)
    {
        QElapsedTimer clock;
        clock.start();
        qsizetype quietBytes = 0;
        const qsizetype wanted = qsizetype(Rate) * 2 * quietMs / 1000;
        while (clock.elapsed() < longestMs) {
            m_parec.waitForReadyRead(50);
            const QByteArray bytes = m_parec.readAll();
            const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
            for (qsizetype i = 0; i < bytes.size() / 2; ++i)
                quietBytes = std::abs(int(samples[i])) < Audible ? quietBytes + 2 : 0;
            if (quietBytes >= wanted)
                return true;
        }
        return false;
    }

    // Where a tone was heard in the recording's 10 ms windows.
    struct Span {
        int firstMs = -1;
        int lastMs = -1;
        int heardMs = 0; // the windows in which it was heard
        void add(int atMs)
        {
            if (firstMs < 0)
                firstMs = atMs;
            lastMs = atMs;
            heardMs += WindowMs;
        }
        int ms() const { return firstMs < 0 ? 0 : lastMs - firstMs + WindowMs; }
    };
    struct Tones {
        Span low;  // 400 Hz
        Span high; // 1000 Hz
    };
    Tones tones()
    {
        m_parec.waitForReadyRead(100);
        const QByteArray bytes = m_parec.readAll();
        const auto* samples = reinterpret_cast<const qint16*>(bytes.constData());
        constexpr int Window = Rate * WindowMs / 1000;
        Tones heard;
        for (qsizetype start = 0; start + Window <= bytes.size() / 2; start += Window) {
            int loudest = 0;
            int crossings = 0;
            for (int i = 0; i < Window; ++i) {
                loudest = std::max(loudest, std::abs(int(samples[start + i])));
                if (i > 0 && (samples[start + i - 1] < 0) != (samples[start + i] < 0))
                    ++crossings;
            }
            if (loudest < Audible)
                continue;
            const int atMs = int(start / Window) * WindowMs;
            // In 10 ms the low tone crosses zero 8 times, the high one 20
            // times; a window where a tone starts or gives way is neither.
            if (crossings >= 6 && crossings <= 10)
                heard.low.add(atMs);
            else if (crossings >= 17 && crossings <= 23)
                heard.high.add(atMs);
        }
        return heard;
    }

  private:
    QProcess m_parec;
};

} // namespace

// A tone heard for `expectedMs` from its first sound to its last, within
// `toleranceMs`, and without gaps.
void checkHeard(const char* tone, const SinkRecording::Span& span, int expectedMs,
                int toleranceMs = ToleranceMs)
{
    QVERIFY2(
        std::abs(span.ms() - expectedMs) <= toleranceMs,
        qPrintable(
            QStringLiteral("%1 tone for %2 ms, not %3").arg(tone).arg(span.ms()).arg(expectedMs)));
    QVERIFY2(span.ms() - span.heardMs <= GapsMs,
             qPrintable(QStringLiteral("%1 tone heard in %2 of its %3 ms")
                            .arg(tone)
                            .arg(span.heardMs)
                            .arg(span.ms())));
}

class TestSoundServer : public QObject {
    Q_OBJECT

  private slots:
    void init()
    {
        // Qt Multimedia says so when a sound is handed between its threads
        // in a form it does not know; that sound never plays.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("invalid type")));
    }

    // A sound that plays is replaced by the next one, the same file or
    // another: the next starts from its beginning and the first is heard
    // no more.
    void newSoundReplacesTheOneThatPlays_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("next"); // none when empty
        QTest::addColumn<int>("lowMs");    // first to last sound, with the time between the two
        QTest::addColumn<int>("highMs");
        QTest::newRow("one sound") << "low" << QString() << LowMs << 0;
        QTest::newRow("another one") << "low"
                                     << "high" << 0 << HighMs;
        QTest::newRow("the same again") << "low"
                                        << "low" << LowMs << 0;
    }
    void newSoundReplacesTheOneThatPlays()
    {
        QFETCH(QString, first);
        QFETCH(QString, next);
        QFETCH(int, lowMs);
        QFETCH(int, highMs);
        QTemporaryDir dir;
        const QString low = dir.filePath(QStringLiteral("low.wav"));
        const QString high = dir.filePath(QStringLiteral("high.wav"));
        writeFile(low, toneWave(400, LowMs));
        writeFile(high, toneWave(1000, HighMs));
        QtSoundPlayer sound;
        sound.loadModule();
        // Once each, so that both files are ready.
        sound.play(high);
        sound.play(low);
        QTest::qWait(LowMs);
        QVERIFY2(SinkRecording().waitForSilence(300, 10'000), "the sink is never quiet");
        SinkRecording sink;
        QElapsedTimer clock;
        clock.start();
        sound.play(dir.filePath(first + QStringLiteral(".wav")));
        qint64 betweenMs = 0;
        if (!next.isEmpty()) {
            QTest::qWait(SecondSoundAfterMs);
            betweenMs = clock.elapsed();
            sound.play(dir.filePath(next + QStringLiteral(".wav")));
        }
        QTest::qWait(LowMs + 400);
        const SinkRecording::Tones heard = sink.tones();
        // A tone cut short by the next one carries the lateness of both
        // starts, each up to the timer's and the server's.
        const int lowTolerance = next.isEmpty() ? ToleranceMs : 2 * ToleranceMs;
        checkHeard("low", heard.low, lowMs + int(betweenMs), lowTolerance);
        checkHeard("high", heard.high, highMs);
        if (highMs)
            QVERIFY2(heard.low.lastMs < heard.high.firstMs,
                     "the first sound goes on under the next");
    }

    // Answers by key at 20 a second, right and wrong in turn, every one with
    // its sound and an English word said: none is lost, nothing hangs.
    void quickAnswersWithSoundAndSpeech()
    {
        RealSoundBoard board;
        QVERIFY2(board.problem().isEmpty(), qPrintable(board.problem()));
        board.startGame();
        HangWatch watch(std::chrono::seconds(15));
        QEventLoop loop;
        QTimer answers;
        answers.setTimerType(Qt::PreciseTimer);
        int given = 0;
        connect(&answers, &QTimer::timeout, &loop, [&] {
            board.answerByKey(given % 3 != 0);
            watch.progressed();
            if (++given == StressAnswers)
                loop.quit();
        });
        QElapsedTimer clock;
        clock.start();
        answers.start(AnswerIntervalMs);
        loop.exec();
        qInfo("%d answers in %.1f s", given, double(clock.elapsed()) / 1000);
        const GameState& state = board.main().state;
        QCOMPARE(state.RightAnswers + state.WrongAnswers, StressAnswers);
        QVERIFY(state.GameActive);
    }

    // Each time in a program of its own, as the player closes the game:
    // the program ends normally, however far the word had got.
    void closingWhileAWordIsSaid()
    {
        QElapsedTimer clock;
        clock.start();
        for (int run = 0; run < Quits; ++run) {
            QProcess program;
            program.setProcessChannelMode(QProcess::MergedChannels);
            program.start(QStringLiteral(WORDMILL_QUIT_WHILE_SPEAKING), {QString::number(run)});
            QVERIFY(program.waitForStarted());
            const bool ended = program.waitForFinished(30'000);
            const QByteArray said = program.readAll();
            if (!ended)
                program.kill();
            QVERIFY2(ended, qPrintable(QStringLiteral("run %1 hangs:\n%2")
                                           .arg(run)
                                           .arg(QString::fromLocal8Bit(said))));
            QVERIFY2(
                program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                qPrintable(QStringLiteral("run %1 ended with %2 %3:\n%4")
                               .arg(run)
                               .arg(program.exitStatus() == QProcess::CrashExit ? "signal" : "code")
                               .arg(program.exitCode())
                               .arg(QString::fromLocal8Bit(said))));
        }
        qInfo("%d programs closed while speaking in %.1f s", Quits, double(clock.elapsed()) / 1000);
    }
};

// As QTEST_MAIN, ended as the game ends (qtservices.h says why).
int main(int argc, char* argv[])
{
    int failed = 0;
    {
        QApplication application(argc, argv);
        TestSoundServer test;
        failed = QTest::qExec(&test, argc, argv);
    }
    wm::endProcess(failed);
}
#include "tst_soundserver.moc"
