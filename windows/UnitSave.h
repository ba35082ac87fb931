#pragma once

#include "services/services.h"
#include "services/windowstyle.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace wm {

class Forms;

// The save window: names a game file in the save folder and writes the game
// into it. Its Save also serves the main window's "Сохранить" without
// showing the window.
class TfrmSave : public ToolWindow {
  public:
    TfrmSave(Forms& forms, Services& services, QWidget* parent);

    // Writes the game and the board to `path`; when `askBeforeOverwrite`, an
    // existing file is only replaced after the user agrees. True when written.
    bool Save(const QString& path, bool askBeforeOverwrite);
    // Saves the game where it was last saved, or asks where (this window).
    void saveHere();

    // The save prompts. Before the player changes in a running game: save
    // it first, leave it unsaved, or stay with it. `progress` says whether
    // a save would keep progress (a saved game not played on, or a restored
    // one that was): then saving is offered, else only leaving it is asked.
    enum class Choice { Save, Leave, Stay };
    Choice askBeforeChangingPlayer(bool progress);
    // Before the program closes: whether it may. A game that would be lost
    // is offered to be saved; the program then stays open.
    bool mayClose();

    void FormShow();
    void ListBox1DblClick();
    void Button1Click(); // Сохранить
    void Button2Click(); // Отмена

    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QListWidget* ListBox1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Forms& m_forms;
    Services& m_services;
};

// The folder of game files beside the program, made when it is missing.
QString saveFolder(const Services& services);
void ensureSaveFolder(const Services& services);

// A list of game files in the look both game-file windows share.
QListWidget* makeGameFileList(QWidget* parent, int height);

// The report for a double click on a list without a selected item.
Error noSelectedItem();

} // namespace wm
