// The sound module (soundmodule.h): plays wave files with Qt Multimedia.

#include "clipplayer.h"
#include "services/soundmodule.h"

#include <QApplication>
#include <QFile>
#include <QWaveDecoder>

#include <map>
#include <memory>

namespace {

// A wave file's samples with a player of its own, or nothing when the file
// does not play.
std::unique_ptr<wm::ClipPlayer> playerOf(const QString& fileName, QByteArray& samples)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QWaveDecoder wave(&file);
    if (!wave.open(QIODevice::ReadOnly) || !wave.audioFormat().isValid())
        return nullptr;
    samples = wave.readAll();
    return std::make_unique<wm::ClipPlayer>(wave.audioFormat());
}

// Each file is read once, the first time it is wanted, and keeps its player
// until this one goes (clipplayer.h says why).
class MultimediaSoundPlayer final : public wm::SoundPlayer {
  public:
    void prepare(const QString& fileName) override { soundOf(fileName); }

    void play(const QString& fileName) override
    {
        const Sound& sound = soundOf(fileName);
        // At most one sound plays.
        for (const auto& [name, other] : m_sounds) {
            if (other.player)
                other.player->stop();
        }
        if (sound.player)
            sound.player->play(sound.samples);
        // Without a sound server as well.
        if (!sound.player || sound.player->failed())
            QApplication::beep();
    }

  private:
    struct Sound {
        QByteArray samples;
        std::unique_ptr<wm::ClipPlayer> player; // none when the file does not play
    };

    const Sound& soundOf(const QString& fileName)
    {
        auto found = m_sounds.find(fileName);
        if (found == m_sounds.end()) {
            Sound sound;
            sound.player = playerOf(fileName, sound.samples);
            found = m_sounds.emplace(fileName, std::move(sound)).first;
        }
        return found->second;
    }

    std::map<QString, Sound> m_sounds;
};

} // namespace

extern "C" Q_DECL_EXPORT wm::SoundPlayer* wordmill_sound_create_player()
{
    return new MultimediaSoundPlayer;
}

static_assert(
    std::is_same_v<decltype(&wordmill_sound_create_player), wm::soundmodule::CreatePlayer>);
