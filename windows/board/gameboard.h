#pragma once

#include "game/questionsource.h"

namespace wm {

class BoardWidget;

// What the other windows ask of the board: the few commands of the main
// window a window runs, and the board's widget, to show what changed in the
// game they changed through the session (session/session.h). A window needs
// no more of the main window than this.
class GameBoard {
  public:
    virtual ~GameBoard() = default;

    // The settings window's OK, and the chooser after a restored game: the
    // settings read again and shown; false after a report.
    virtual bool LoadRegistrySetings() = 0;
    // The results window deleted the current player.
    virtual void forgetDeletedCurrentPlayer() = 0;
    // The chooser shows: the countdown waits.
    virtual void pauseGame() = 0;
    // "Продолжить игру": the add-word window closes and the game goes on.
    virtual void N20Click() = 0;
    // "Выход": the chooser closes with nobody to play.
    virtual void N4Click() = 0;
    // "Итоги игры" asks for a game of `kind` (practice or learning).
    virtual void askForGame(GameKind kind) = 0;
    // A game file opened whole goes on from its board: a game of its own,
    // never practice, whose result goes into no history.
    virtual void playOpenedGame() = 0;

    // The board's controls and drawing.
    virtual BoardWidget& widget() = 0;
};

} // namespace wm
