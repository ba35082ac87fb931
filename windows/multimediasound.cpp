// The sound module (soundmodule.h): plays wave files with Qt Multimedia.

#include "soundmodule.h"

#include <QApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace {

class MultimediaSoundPlayer final : public wm::SoundPlayer {
  public:
    ~MultimediaSoundPlayer() override { delete m_playing; }

    void play(const QString& fileName) override
    {
        // Re-triggering a playing effect cuts it short; a fresh one per sound
        // replaces the old cleanly.
        if (m_playing) {
            m_playing->stop();
            m_playing->deleteLater();
        }
        // Owned by the application as well, so none outlives it.
        auto* effect = new QSoundEffect(qApp);
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
            if (effect->status() == QSoundEffect::Error)
                QApplication::beep();
        });
        effect->setSource(QUrl::fromLocalFile(fileName));
        effect->play();
        m_playing = effect;
    }

  private:
    QPointer<QSoundEffect> m_playing;
};

} // namespace

extern "C" Q_DECL_EXPORT wm::SoundPlayer* wordmill_sound_create_player()
{
    return new MultimediaSoundPlayer;
}

static_assert(
    std::is_same_v<decltype(&wordmill_sound_create_player), wm::soundmodule::CreatePlayer>);
