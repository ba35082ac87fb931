#pragma once

#include "services/optionalmodule.h"
#include "services/services.h"

#include <memory>

// The real services the program runs on.
namespace wm {

class QtDialogs final : public Dialogs {
  public:
    MsgAnswer messageBox(const QString& text, const QString& caption, MsgButtons buttons,
                         MsgIcon icon) override;
    QString inputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    QString choosePicture() override;
    QString chooseWordList() override;
    QString chooseFileToSave(const QString& caption, const QString& suggestedName,
                             const QString& filter, const QString& suffix) override;
};

// Plays through the sound module (soundmodule.h). Without the module every
// sound is the system's beep, as for a missing file.
class QtSoundPlayer final : public SoundPlayer {
  public:
    QtSoundPlayer();
    void play(const QString& fileName) override;

    // Loads the module now rather than at the first sound, and gets the
    // game's sounds ready, so that the first answer is heard at once. Once is
    // enough; later calls do nothing.
    void loadModule();
    // The module's file, or why there is none; empty before loadModule().
    QString moduleReport() const { return m_backend.report(); }

  private:
    ModuleObject<SoundPlayer> m_backend;
};

// Speaks through the speech module (speechmodule.h). Without the module
// nothing is said, and unavailableReason() says so.
class QtSpeech final : public Speech {
  public:
    QtSpeech();
    void say(const QString& englishText) override;
    QString unavailableReason() const override;
    bool speaking() const override { return m_backend.loaded() && m_backend.loaded()->speaking(); }

    // Loads the module and starts its voice, which takes a moment: done once
    // the board shows, so that neither the start nor the first word waits.
    void loadModule() { m_backend.get(); }
    QString moduleReport() const { return m_backend.report(); }

  private:
    ModuleObject<Speech> m_backend;
};

class DesktopShell final : public Shell {
  public:
    void open(const QString& target, std::function<void()> noProgram) override;

  private:
    // Parent of the helpers still running, and the receiver of their reports,
    // so no report arrives once the shell is gone.
    QObject m_running;
};

class SystemClock final : public Clock {
  public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// The real services together, as the program runs on them.
struct RealServices {
    explicit RealServices(const QString& settingsFile) : settings(settingsFile) {}
    Services services(const QString& programFolder)
    {
        return {dialogs, sound, speech, shell, random, clock, settings, programFolder};
    }
    QtDialogs dialogs;
    QtSoundPlayer sound;
    QtSpeech speech;
    DesktopShell shell;
    ClockSeededRandom random;
    SystemClock clock;
    SettingsStore settings;
};

// Title, icon, fonts and Russian texts of the application; call right after
// making it.
void configureApplication();

// Qt's own texts (its dialogs, context menus and standard buttons) in Russian,
// from the translations installed with Qt.
void installQtTranslations();

// True when `fileName` starts like a wave file that can be played. Empty or
// cut-off files would otherwise stay "loading" for ever without a sound.
bool looksLikeWaveFile(const QString& fileName);

} // namespace wm
