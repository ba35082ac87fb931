#pragma once

#include "text/valuetext.h"

#include <QString>

namespace wm {

// The state of the current game, held by the main window. All fields start
// zero, empty or false.
struct GameState {
    QString PlayerName;        // the current player
    TimeValue GameTime = 0;    // the length of one game
    TimeValue GameTimePoz = 0; // the time left in the running game
    qint32 RightAnswers = 0;
    qint32 WrongAnswers = 0;
    qint32 Points = 0;
    int RealButton = 0;        // the slot 1..4 holding the right answer, 0 when none
    QString DirectionTrans;    // "EN\RU" or "RU\EN"
    bool GameFromFile = false; // restored from a game file: its result is not recorded
    bool GameActive = false;
    bool GamePaused = false; // paused from the menu: no answer counts until it goes on
    QString SaveFileName;    // the game file last saved to or opened from
    bool GameSaved = false;  // saved or opened, and no question drawn since
};

// A game needs a current player to be recorded for.
inline bool hasCurrentPlayer(const GameState& state)
{
    return !state.PlayerName.trimmed().isEmpty();
}

// A new game is played for the current player: after an opened game, or with
// nobody current (the players file was never read, or the current player was
// deleted), the player is chosen first.
inline bool needsPlayerChoice(const GameState& state)
{
    return state.GameFromFile || !hasCurrentPlayer(state);
}

} // namespace wm
