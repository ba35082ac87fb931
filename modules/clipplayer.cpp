#include "clipplayer.h"

#include <QAudioSink>
#include <QMediaDevices>

namespace wm {
namespace {

// What the output asks the server to hold, asked anew for every clip: Qt
// 6.4 otherwise asks for what the server gave last time, the server gives a
// quarter less each time, and after a few clips the output holds less than
// Qt feeds it at once (every 20 ms) and is never heard again.
constexpr qint64 BufferMicroseconds = 200'000;
// Longer than the server holds a clip's end: its buffer and the sound card's.
constexpr int LastSamplesHeardMs = 300;

} // namespace

ClipPlayer::ClipPlayer(const QAudioFormat& format)
    : m_format(format),
      m_output(std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format))
{
    QObject::connect(m_output.get(), &QAudioSink::stateChanged, m_output.get(),
                     [this] { outputStateChanged(); });
    m_lastSamplesHeard.setSingleShot(true);
    m_lastSamplesHeard.setInterval(LastSamplesHeardMs);
    QObject::connect(&m_lastSamplesHeard, &QTimer::timeout, &m_lastSamplesHeard,
                     [this] { stop(); });
}

// Stopped first: a stopped output is no longer fed by the server, so it can go.
ClipPlayer::~ClipPlayer()
{
    stop();
}

void ClipPlayer::play(const QByteArray& samples)
{
    stop();
    m_clip.setData(samples);
    m_clip.open(QIODevice::ReadOnly);
    m_output->setBufferSize(m_format.bytesForDuration(BufferMicroseconds));
    m_output->start(&m_clip);
}

void ClipPlayer::stop()
{
    m_lastSamplesHeard.stop();
    m_output->stop();
    m_clip.close();
}

bool ClipPlayer::playing() const
{
    return m_output->state() != QAudio::StoppedState;
}

bool ClipPlayer::failed() const
{
    return m_output->error() == QAudio::OpenError || m_output->error() == QAudio::FatalError;
}

// Idle with samples still to come is a stall (the program was busy): the
// output goes on when it is fed again.
void ClipPlayer::outputStateChanged()
{
    if (m_output->state() == QAudio::IdleState && m_clip.isOpen() && m_clip.atEnd() &&
        !m_lastSamplesHeard.isActive())
        m_lastSamplesHeard.start();
}

} // namespace wm
