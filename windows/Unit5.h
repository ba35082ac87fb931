#pragma once

#include "players/playerchange.h"
#include "services/chartplace.h"
#include "services/progresschart.h"
#include "services/services.h"
#include "services/windowstyle.h"

#include <set>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace wm {

class Forms;
class ProgressChart;

// The results window: every player, and the finished games of one of them as
// a table with a chart of them beside it; rename a player, delete records,
// clear a history, delete a player, export a history as CSV.
// Every change builds a new players text in the core, rewrites the players
// file and loads it again.
class TfrmUsers : public ToolWindow {
  public:
    TfrmUsers(Forms& forms, Services& services, QWidget* parent);

    void FormShow();
    void ListBox1Click();
    void LoadInformation(const QString& name);
    void ListView1Enter();
    void ListView1Exit();

    void Button3Click();      // Переименовать
    void SpeedButton2Click(); // Удалить запись
    void Button1Click();      // Очистить весь список
    void SpeedButton1Click(); // Удалить игрока
    void DeletePlayer();
    void Button4Click(); // Экспорт в CSV

    // The player whose records the table shows.
    QString ShownPlayerName;

    QListWidget* ListBox1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* Button3 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QTableWidget* ListView1 = nullptr;
    AutoSizeLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button4 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    void buildTable();
    void shareColumnWidths();
    QString selectedPlayer() const;
    std::set<int> selectedRows() const;
    // Rewrites the players file with `newText` and loads it again; false
    // (after the error report) when the file could not be written.
    bool storePlayersText(const Expected<QString>& newText,
                          const std::optional<PlayerChange>& change = std::nullopt);
    void refreshCurrentPlayer();
    void takeRecordsRead();
    void afterHistoryChange();
    void showNoPlayers();
    void showChart();

    Forms& m_forms;
    Services& m_services;
    // The chart of the shown player's games, made when the window first
    // shows; its widget is a child of this window.
    ModuleChart<ProgressChart> m_chartPlace;
    // The current player was deleted while the window was open.
    bool m_currentPlayerDeleted = false;
};

} // namespace wm
