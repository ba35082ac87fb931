#pragma once

#include "services.h"

#include <QPointer>

class QSoundEffect;

// The real services the program runs on.
namespace wm {

class QtDialogs final : public Dialogs {
public:
    MsgAnswer messageBox(const QString& text, const QString& caption, MsgButtons buttons,
                         MsgIcon icon) override;
    QString inputBox(const QString& caption, const QString& prompt,
                     const QString& defaultText) override;
    QString choosePicture() override;
};

class QtSoundPlayer final : public SoundPlayer {
public:
    ~QtSoundPlayer() override;
    void play(const QString& fileName) override;

private:
    QPointer<QSoundEffect> m_playing;
};

class DesktopShell final : public Shell {
public:
    void open(const QString& target) override;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// True when `fileName` starts like a wave file that can be played. Empty or
// cut-off files would otherwise stay "loading" for ever without a sound.
bool looksLikeWaveFile(const QString& fileName);

} // namespace wm
