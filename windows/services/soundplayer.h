#pragma once

#include <QString>

namespace wm {

// Plays the game's sounds. On its own header, free of the rest of the
// services, because the sound module (soundmodule.h) implements it too.
class SoundPlayer {
  public:
    virtual ~SoundPlayer() = default;
    // Starts playing a wave file without waiting; a new sound replaces one that
    // plays. A missing or broken file gives the system's beep.
    virtual void play(const QString& fileName) = 0;
    // Gets a file ready to play, so that its first play starts at once.
    virtual void prepare(const QString& fileName) { (void)fileName; }
};

} // namespace wm
