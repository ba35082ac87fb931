// The speech module (speechmodule.h): says English words with flite's
// offline American voice, played through Qt Multimedia.
//
// Qt 6.4's own flite engine (Qt TextToSpeech) is not used: it deletes its
// audio output on its thread for every word it starts, stops or fails to
// play, while PulseAudio's thread still delivers to that output, and a game
// that says words quickly crashes or freezes within seconds. Here flite only
// makes the samples, on a thread of its own; one player (clipplayer.h), made
// on the main thread with the first word, says them.

#include "clipplayer.h"
#include "services/speechmodule.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>

#include <flite/flite.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

// flite's voices declare their entry points in no header.
extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);
extern "C" void unregister_cmu_us_slt(cst_voice* voice);

namespace {

namespace texts {
const QString NoEnglishVoice = QStringLiteral("у синтезатора речи нет английского голоса");
const QString NoAudioDevice = QStringLiteral("нет звукового устройства");
} // namespace texts

// What the voice said: 16-bit samples of one channel.
struct Samples {
    QByteArray bytes;
    int sampleRate = 0;
};

// Makes the samples of English texts with flite's American voice, on a
// thread of its own, so that the board never waits for the voice. A text
// handed in while another is being made replaces any that still waits.
class Synthesizer {
  public:
    // Runs on the synthesizer's thread, with the number the text came with.
    using Done = std::function<void(quint64 number, Samples samples)>;

    explicit Synthesizer(Done done) : m_done(std::move(done))
    {
        flite_init();
        m_voice = register_cmu_us_slt(nullptr);
        if (m_voice)
            m_thread = std::thread(&Synthesizer::run, this);
    }
    ~Synthesizer()
    {
        stop();
        if (m_voice)
            unregister_cmu_us_slt(m_voice);
    }
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    bool hasVoice() const { return m_voice != nullptr; }

    void synthesize(quint64 number, const QString& text)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_waiting = text.toUtf8();
            m_waitingNumber = number;
        }
        m_wake.notify_one();
    }

    // Finishes the text being made, drops the one that waits and ends the
    // thread; nothing is made after it.
    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }

  private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_waiting || m_stopping; });
            if (m_stopping)
                return;
            const QByteArray text = *std::exchange(m_waiting, std::nullopt);
            const quint64 number = m_waitingNumber;
            lock.unlock();
            m_done(number, synthesized(text));
            lock.lock();
        }
    }

    Samples synthesized(const QByteArray& text) const
    {
        Samples samples;
        if (cst_wave* wave = flite_text_to_wave(text.constData(), m_voice)) {
            if (wave->num_channels == 1) {
                const int start = startOfSpeech(*wave);
                samples.bytes =
                    QByteArray(reinterpret_cast<const char*>(wave->samples + start),
                               qsizetype(wave->num_samples - start) * qsizetype(sizeof(short)));
                samples.sampleRate = wave->sample_rate;
            }
            delete_wave(wave);
        }
        return samples;
    }

    // The voice begins every text with a fifth of a second of near silence:
    // cut, so that the word is heard as the question shows, from a little
    // before its first sound.
    static int startOfSpeech(const cst_wave& wave)
    {
        constexpr int Audible = 256; // of 32,768
        constexpr int LeadInMs = 20;
        int first = 0;
        while (first < wave.num_samples && std::abs(wave.samples[first]) <= Audible)
            ++first;
        return std::max(0, first - wave.sample_rate * LeadInMs / 1000);
    }

    const Done m_done;
    cst_voice* m_voice = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_wake; // a text waits, or the thread is to end
    std::optional<QByteArray> m_waiting;
    quint64 m_waitingNumber = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

class FliteSpeech final : public wm::Speech {
  public:
    FliteSpeech()
        : m_synthesizer([this](quint64 number, Samples samples) {
              QMetaObject::invokeMethod(
                  &m_mainThread,
                  [this, number, samples = std::move(samples)] { synthesized(number, samples); },
                  Qt::QueuedConnection);
          })
    {
        if (!m_synthesizer.hasVoice())
            m_reason = texts::NoEnglishVoice;
        else if (QMediaDevices::defaultAudioOutput().isNull())
            m_reason = texts::NoAudioDevice;
        // Silent before the application goes, and Qt Multimedia with it.
        if (auto* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, &m_mainThread,
                             [this] { fallSilent(); });
    }
    ~FliteSpeech() override { fallSilent(); }
    FliteSpeech(const FliteSpeech&) = delete;
    FliteSpeech& operator=(const FliteSpeech&) = delete;

    void say(const QString& englishText) override
    {
        // An output that failed is tried again: the sound server may be back.
        if (m_silent || !m_reason.isEmpty())
            return;
        if (m_player)
            m_player->stop();
        m_waitingFor = ++m_asked;
        m_synthesizer.synthesize(m_asked, englishText);
    }

    bool speaking() const override
    {
        return m_waitingFor != 0 || (m_player && m_player->playing());
    }

    QString unavailableReason() const override
    {
        if (m_reason.isEmpty() && m_player && m_player->failed())
            return texts::NoAudioDevice;
        return m_reason;
    }

  private:
    // On the main thread: the samples of the text numbered `number`.
    void synthesized(quint64 number, const Samples& samples)
    {
        if (number != m_waitingFor)
            return; // cut short by a later text
        m_waitingFor = 0;
        if (samples.bytes.isEmpty())
            return;
        if (!m_player) {
            QAudioFormat format;
            format.setSampleRate(samples.sampleRate);
            format.setChannelCount(1);
            format.setSampleFormat(QAudioFormat::Int16);
            m_player = std::make_unique<wm::ClipPlayer>(format);
        }
        // One voice speaks at one rate.
        if (m_player->format().sampleRate() == samples.sampleRate)
            m_player->play(samples.bytes);
    }

    // For good: what is being said stops, and the voice's thread ends.
    void fallSilent()
    {
        m_silent = true;
        m_waitingFor = 0;
        m_synthesizer.stop();
        if (m_player)
            m_player->stop();
    }

    QObject m_mainThread;                     // receives the samples; nothing after it is gone
    std::unique_ptr<wm::ClipPlayer> m_player; // made with the first word
    Synthesizer m_synthesizer;                // ended first, so it hands nothing to the others
    QString m_reason;
    quint64 m_asked = 0;      // texts handed to the voice
    quint64 m_waitingFor = 0; // the text whose samples are awaited, 0 none
    bool m_silent = false;
};

} // namespace

extern "C" Q_DECL_EXPORT wm::Speech* wordmill_speech_create()
{
    return new FliteSpeech;
}

static_assert(std::is_same_v<decltype(&wordmill_speech_create), wm::speechmodule::CreateSpeech>);
