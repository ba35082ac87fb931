#pragma once

#include <QString>

namespace wm {

// Says English words aloud. On its own header, free of the rest of the
// services, because the speech module (speechmodule.h) implements it too.
class Speech {
  public:
    virtual ~Speech() = default;
    // Starts saying `englishText` in an English voice and returns at once; it
    // cuts short what was being said. Where nothing can be heard, nothing
    // happens.
    virtual void say(const QString& englishText) = 0;
    // Why nothing can be heard, in words for the player; empty while speech
    // works.
    virtual QString unavailableReason() const = 0;
    // Whether the voice is saying something now: what the benchmark times.
    virtual bool speaking() const { return false; }
};

} // namespace wm
