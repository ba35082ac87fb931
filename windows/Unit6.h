#pragma once

#include "services/services.h"
#include "services/windowstyle.h"

class QListWidget;
class QPushButton;

namespace wm {

class Forms;

// The player chooser: picks the current player from the players text or makes
// a new one. Its LoadPlayerInfo also serves while the window is hidden: it
// makes a name current and shows it with its best score on the main window.
class TfrmChoiceUser : public ToolWindow {
  public:
    TfrmChoiceUser(Forms& forms, Services& services, QWidget* parent);

    void FormShow();
    void ListBox1Click();
    void ListBox1DblClick();
    void LoadPlayerInfo(const QString& name);
    void Button1Click(); // ОК
    void Button2Click(); // Добавить
    void Button3Click(); // Закрыть
    void FormClose();

    // Shows why `name` cannot be a player's name and returns true: another
    // player has it (letter case aside; `ownName` may keep its own), or it
    // would break the players text. False when the name can be taken.
    bool refusePlayerName(const QString& name, const QString& ownName = {});

    // Lists the players afresh, keeping the current player selected, so the
    // list never names a player whose block has gone.
    void refreshList();

    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QLabel* Label1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    // Reads the players file, with its report.
    void loadPlayers();
    void fillList();
    // Selects a row from the program's side: the handler of the user's
    // choice does not run.
    void selectQuietly(int row);

    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
