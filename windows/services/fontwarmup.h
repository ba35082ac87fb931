#pragma once

#include <thread>

namespace wm {

// Reads the system's font configuration on a worker thread while the program
// starts. Qt reads it on the main thread when the first text is measured, and
// that is the largest single cost before the board shows: every configuration
// file is parsed and every font cache loaded. Begun before the application
// object, it overlaps connecting to the display and reading the game's files.
// wait() before the first window, so that Qt finds the configuration loaded
// rather than loading a second one beside it.
class FontConfigWarmUp {
  public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void wait();

  private:
    std::thread m_reader;
};

} // namespace wm
