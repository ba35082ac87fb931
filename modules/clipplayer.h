#pragma once

#include <QAudioFormat>
#include <QBuffer>
#include <QTimer>

#include <memory>

class QAudioSink;

namespace wm {

// Plays clips of samples through one audio output, one clip at a time: a
// game's sound, a spoken word. For the sound and speech modules, which link
// Qt Multimedia; the program does not.
//
// The output is made once and kept until the player goes, only stopped
// between clips: with PulseAudio, an output deleted while the server's thread
// still delivers to it crashes the program or freezes it, and Qt's own
// players (QSoundEffect, Qt TextToSpeech's flite engine) delete theirs as
// they like.
class ClipPlayer {
  public:
    explicit ClipPlayer(const QAudioFormat& format);
    ~ClipPlayer();
    ClipPlayer(const ClipPlayer&) = delete;
    ClipPlayer& operator=(const ClipPlayer&) = delete;

    const QAudioFormat& format() const { return m_format; }

    // Plays `samples` from the beginning, cutting short what plays.
    void play(const QByteArray& samples);
    void stop();
    // Until the clip's last samples have been heard.
    bool playing() const;
    // The output could not be opened: no sound server, or it went away.
    bool failed() const;

  private:
    void outputStateChanged();

    QAudioFormat m_format;
    QBuffer m_clip; // read by the output
    std::unique_ptr<QAudioSink> m_output;
    // After the last samples are handed over, the server still plays what it
    // holds; the output stops when that has been heard.
    QTimer m_lastSamplesHeard;
};

} // namespace wm
