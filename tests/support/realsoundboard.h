#pragma once

// The board as the game runs it, with the real sound and speech modules,
// over a game folder of its own (the current directory while it lives):
// for the tests that play and speak into a sound server
// (tools/soundserver.sh). Every English question is said as it goes up.

#include "support/fakes.h"

#include "Unit1.h"
#include "services/qtservices.h"

#include <QTemporaryDir>

#include <memory>

namespace wm::test {

class RealSoundBoard {
  public:
    RealSoundBoard();
    ~RealSoundBoard();
    RealSoundBoard(const RealSoundBoard&) = delete;
    RealSoundBoard& operator=(const RealSoundBoard&) = delete;

    // Empty when the board is up with both modules and something can be
    // heard; otherwise what is wrong.
    const QString& problem() const { return m_problem; }

    TfrmMain& main() { return *m_forms->frmMain; }
    Speech& speech() { return m_speech; }

    // "Новая игра", as F2 starts it.
    void startGame();
    // Presses the key of the right answer's slot, or of the next slot, as the
    // player would.
    void answerByKey(bool right);

  private:
    void prepareFolder();

    QTemporaryDir m_dir;
    QString m_previousFolder;
    ScriptedDialogs m_dialogs;
    QtSoundPlayer m_sound;
    QtSpeech m_speech;
    RecordingShell m_shell;
    ClockSeededRandom m_random;
    SystemClock m_clock;
    SettingsStore m_settings;
    Services m_services;
    std::unique_ptr<Forms> m_forms;
    QString m_problem;
};

} // namespace wm::test
