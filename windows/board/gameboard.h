#pragma once

#include "game/gamefile.h"
#include "game/questionsource.h"

#include <QString>

namespace wm {

// What the other windows ask of the board: to show what changed in the game
// they changed through the session (session/session.h), and the few commands
// of the board a window runs. The main window is the board; a window needs no
// more of it than this.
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

    // "Текущий игрок: " and the current player's name.
    virtual void showCurrentPlayer() = 0;
    // "Ваш рекорд:" and the current player's best score.
    virtual void showRecord(qint32 best) = 0;
    // A game file opened: its question and answers as far as they were read;
    // then, once it was read whole, the game goes on from its board and the
    // board says when it was saved and how much time is left.
    virtual void showOpenedGame(const gamefile::OpenedGame& opened) = 0;
    virtual void playOpenedGame() = 0;
    virtual void showSavedAt(const QString& savedAt) = 0;
};

} // namespace wm
