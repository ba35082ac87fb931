#pragma once

#include "services/speech.h"

// The speech module, wordmill_speech: Speech with the offline synthesizer
// flite and its American voice. Flite and Qt Multimedia take a while to load
// and start, so the program does not link them: the module is loaded once the
// main window shows (QtSpeech), and a game without it is silent.
namespace wm::speechmodule {

inline constexpr char ModuleName[] = "wordmill_speech";

// The module's one entry point: a new speaker with an English voice; the
// caller owns it. It is made on the main thread, which it speaks from.
inline constexpr char CreateSpeechSymbol[] = "wordmill_speech_create";
using CreateSpeech = Speech* (*)();

} // namespace wm::speechmodule
