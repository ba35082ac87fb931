#pragma once

#include "services/soundplayer.h"

// The sound module, wordmill_sound: a SoundPlayer on Qt Multimedia. Qt
// Multimedia brings some forty libraries with it, so the program does not link
// it: the module is loaded once the main window shows (QtSoundPlayer), and a
// game without it plays the system's beep instead.
namespace wm::soundmodule {

inline constexpr char ModuleName[] = "wordmill_sound";

// The module's one entry point: a new player of files that passed
// looksLikeWaveFile(), given by absolute path; the caller owns it. It beeps
// when a file turns out not to play, and keeps every file it was given
// ready until it is deleted.
inline constexpr char CreatePlayerSymbol[] = "wordmill_sound_create_player";
using CreatePlayer = SoundPlayer* (*)();

} // namespace wm::soundmodule
