/*
 * Shows a player's game history as a table and a chart, and changes it: players are renamed or
 * deleted, records removed, a history cleared or exported as CSV. The session's MemoPlayers text
 * is the source for all of this. A change builds a new text from it, storePlayersText writes that
 * through the session, and only after success are the lists, table, chart and main window's labels
 * refreshed. ShownPlayerName holds the player on display and decides what the chart and the export
 * use. Deleting the current player sets a flag that done acts on by opening the chooser.
 */
#include "Unit5.h"

#include "Unit6.h"
#include "board/gameboard.h"
#include "forms.h"
#include "players/history.h"
#include "players/players.h"
#include "services/accessibility.h"
#include "services/progresschart.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QAbstractScrollArea>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

#include <utility>

namespace wm {

namespace texts {
const QString GamesCount = QStringLiteral("Всего игр: ");
const QString RenameCaption = QStringLiteral("Изменение");
const QString RenamePrompt = QStringLiteral("Введите новое имя");
const QString ClearQuestion = QStringLiteral("Вы действительно хотите очистить весь список?");
const QString QuestionCaption = QStringLiteral("Вопрос");
const QString DeleteQuestion = QStringLiteral("Вы действительно хотите удалить выбранного игрока?");
const QString DeleteCaption = QStringLiteral("Подтверждение удаления");
const QString Export = QStringLiteral("Экспорт в CSV");
const QString ExportHint =
    QStringLiteral("Сохраняет историю игр выделенного игрока в файл для электронных таблиц");
const QString CsvFiles = QStringLiteral("Таблицы CSV (*.csv);;Все файлы (*)");
const QString CsvWritten = QStringLiteral("История игр записана в файл\n%1");
} // namespace texts

namespace {
constexpr int DateColumnWidth = 110;
// The table keeps its place on the left; the chart takes the right, as tall
// as the player list and the table together, with its button below it.
constexpr QRect ChartPlace(488, 8, 432, 441);
// The right edge is 783 + 137 = 920, the same as the chart's 488 + 432; the top, 451, lies just
// under the chart's bottom at 8 + 441 = 449.
constexpr QRect ExportButtonPlace(783, 451, 137, 25);
} // namespace

TfrmUsers::TfrmUsers(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("Результаты игр"), QSize(928, 478)), m_forms(forms),
      m_services(services), m_chartPlace(ProgressChartModule, MakeProgressChartSymbol)
{
    move(40, 25); // the whole window on a screen of 1024 by 768

    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(8, 8, 369, 89);
    ListBox1->setFont(uiFont(QStringLiteral("Courier New"), 19, true));
    ListBox1->setStyleSheet(
        QStringLiteral("QListWidget { background: %1; color: %2; }"
                       "QListWidget::item { height: 22px; }")
            .arg(colors::css(colors::PlayerList), colors::css(colors::PlayerListText)));
    ListBox1->setToolTip(QStringLiteral("Список всех игроков"));
    // Every change of the selection, by the mouse or the keys, shows that
    // player's records.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TfrmUsers::ListBox1Click);

    // SpeedButton2 is enabled only while the table has the focus. A button that took the focus on
    // a click would make ListView1Exit run and disable it before the click was complete.
    auto speedButton = [this](const QString& caption, int top, void (TfrmUsers::*handler)()) {
        auto* button = new QToolButton(this);
        button->setText(caption);
        button->setGeometry(384, top, 97, 25);
        button->setFocusPolicy(Qt::NoFocus); // the results list keeps the focus
        connect(button, &QToolButton::clicked, this, handler);
        return button;
    };
    auto pushButton = [this](const QString& caption, QRect place, void (TfrmUsers::*handler)()) {
        auto* button = new QPushButton(caption, this);
        button->setGeometry(place);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        return button;
    };
    SpeedButton1 = speedButton(QStringLiteral("Удалить игрока"), 8, &TfrmUsers::SpeedButton1Click);
    SpeedButton1->setToolTip(QStringLiteral("Удаляет выделенного игрока"));
    Button3 =
        pushButton(QStringLiteral("Переименовать"), {384, 40, 97, 25}, &TfrmUsers::Button3Click);
    Button3->setToolTip(QStringLiteral("Переименовывает выделенного игрока"));
    SpeedButton2 = speedButton(QStringLiteral("Удалить запись"), 72, &TfrmUsers::SpeedButton2Click);
    SpeedButton2->setEnabled(false);

    buildTable();

    Label1 = makeLabel(this, 8, 453, windowFont(), palette().color(QPalette::WindowText),
                       QStringLiteral("Всего игр:"));
    Button1 = pushButton(QStringLiteral("Очистить весь список"), {344, 451, 137, 25},
                         &TfrmUsers::Button1Click);
    Button1->setToolTip(QStringLiteral("Очищает весь список результатов игр"));
    Button4 = pushButton(texts::Export, ExportButtonPlace, &TfrmUsers::Button4Click);
    Button4->setToolTip(texts::ExportHint);
    // LoadInformation enables the export once a player is shown; showNoPlayers disables it again.
    Button4->setEnabled(false);

    a11y::describe(ListBox1, QStringLiteral("Игроки"), QStringLiteral("Delete — удалить игрока"));
    a11y::describe(ListView1, QStringLiteral("Результаты игр"),
                   QStringLiteral("Delete — удалить выделенные записи"));
    ListBox1->installEventFilter(this);
    // Tab leaves the table: its rows are chosen with the arrows.
    ListView1->setTabKeyNavigation(false);
    a11y::chainTabOrder({ListBox1, Button3, ListView1, Button1, Button4});
}

void TfrmUsers::buildTable()
{
    ListView1 = new QTableWidget(0, players::HistoryLines, this);
    ListView1->setGeometry(8, 104, 473, 345);
    ListView1->setHorizontalHeaderLabels({QStringLiteral("Дата"), QStringLiteral("Правильно"),
                                          QStringLiteral("Неправильно"), QStringLiteral("Очки"),
                                          QStringLiteral("Время игры")});
    ListView1->verticalHeader()->hide();
    // The player cannot drag the columns, so shareColumnWidths alone decides their widths.
    ListView1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListView1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The header items exist only once the labels are set, so this has to follow
    // setHorizontalHeaderLabels.
    ListView1->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ListView1->setShowGrid(true);
    // Whole rows are selected, several at a time, because selectedRows hands row numbers to the
    // deletion of records.
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setStyleSheet(
        QStringLiteral("QTableWidget { background: %1; color: %2; }")
            .arg(colors::css(colors::ResultsTable), colors::css(colors::ListText)));
    ListView1->installEventFilter(this);
    shareColumnWidths();
}

// Column 1 keeps its width; the other four share what it leaves, any
// remainder going to column 2.
void TfrmUsers::shareColumnWidths()
{
    // With a frame of 1 and no scroll bar, 473 - 2 - 110 leaves 361: each is 90, the remainder 1
    // makes column 2 91 wide, and 91 + 3 * 90 = 361 fills the table. A visible scroll bar takes
    // its width from the shared part, so no sideways scrolling is needed.
    const int scrollBar =
        ListView1->verticalScrollBar()->isVisible() ? ListView1->verticalScrollBar()->width() : 0;
    const int shared =
        ListView1->width() - 2 * ListView1->frameWidth() - scrollBar - DateColumnWidth;
    const int each = shared / 4;
    ListView1->setColumnWidth(0, DateColumnWidth);
    ListView1->setColumnWidth(1, each + shared % 4);
    for (int column = 2; column < players::HistoryLines; ++column)
        ListView1->setColumnWidth(column, each);
}

void TfrmUsers::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    // The chart is placed before FormShow, because loading a player ends in showChart, which draws
    // only when there is a chart.
    m_chartPlace.place(this, ChartPlace, QStringLiteral("График результатов"),
                       QStringLiteral("Очки и доля верных ответов по играм выбранного игрока"));
    FormShow();
}

void TfrmUsers::showChart()
{
    // Without a chart the window works on with the table alone.
    if (ProgressChart* chart = m_chartPlace.chart())
        chart->show(history::chartOf(m_forms.session.MemoPlayers(), ShownPlayerName));
}

bool TfrmUsers::eventFilter(QObject* watched, QEvent* event)
{
    // Focus and resize events are only observed here and still reach the base class; a Delete key
    // that clicked a button is the one event consumed.
    if (watched == ListView1 && event->type() == QEvent::FocusIn)
        ListView1Enter();
    if (watched == ListView1 && event->type() == QEvent::FocusOut)
        ListView1Exit();
    if (watched == ListView1 && event->type() == QEvent::Resize)
        shareColumnWidths();
    // The delete buttons take no focus; the Delete key stands in for them.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Going through click() runs the same slot as the mouse, so deleting a player by key asks
        // the same question. A disabled button leaves the key to the base class.
        QToolButton* button = watched == ListBox1    ? SpeedButton1
                              : watched == ListView1 ? SpeedButton2
                                                     : nullptr;
        if (button && button->isEnabled()) {
            button->click();
            return true;
        }
    }
    return ToolWindow::eventFilter(watched, event);
}

void TfrmUsers::ListView1Enter()
{
    SpeedButton2->setEnabled(true);
}

void TfrmUsers::ListView1Exit()
{
    SpeedButton2->setEnabled(false);
}

// Refills the player list from the players text and shows the current player. When that name is
// not listed, the loop runs to its end and the last player stays selected. An empty list returns
// early and leaves the table as it was, which is why DeletePlayer calls showNoPlayers.
void TfrmUsers::FormShow()
{
    {
        // Listing and selecting from here is not the user's choice of a player.
        const QSignalBlocker notChosenByTheUser(ListBox1);
        // Unblocked, clearing the list and each setCurrentRow in the loop would run ListBox1Click
        // and load the records of every player passed on the way.
        ListBox1->clear();
        ListBox1->addItems(players::listPlayers(m_forms.session.MemoPlayers()));
        if (ListBox1->count() == 0)
            return;
        const QString& current = m_forms.session.state.PlayerName;
        for (int row = 0; row < ListBox1->count(); ++row) {
            ListBox1->setCurrentRow(row);
            if (ListBox1->item(row)->text() == current)
                break;
        }
    }
    // Loads even when the same player is shown already, since the records may have changed;
    // ListBox1Click skips that case.
    LoadInformation(selectedPlayer());
}

void TfrmUsers::ListBox1Click()
{
    if (selectedPlayer() != ShownPlayerName)
        LoadInformation(selectedPlayer());
}

void TfrmUsers::LoadInformation(const QString& name)
{
    const QList<QStringList> rows = players::resultRows(m_forms.session.MemoPlayers(), name);
    ListView1->clearContents();
    ListView1->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList& cells = rows[row];
        for (int column = 0; column < cells.size(); ++column) {
            auto* cell = new QTableWidgetItem(cells[column]);
            cell->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                               : Qt::AlignCenter);
            ListView1->setItem(row, column, cell);
        }
    }
    // The new row count can show or hide the scroll bar, so the widths are shared out again.
    shareColumnWidths();
    Label1->setCaption(texts::GamesCount + integerText(rows.size()));
    // Must be set before showChart, which takes the player's name from here.
    ShownPlayerName = name;
    Button4->setEnabled(true);
    showChart();
}

QString TfrmUsers::selectedPlayer() const
{
    const QListWidgetItem* item = ListBox1->currentItem();
    return item ? item->text() : QString();
}

std::set<int> TfrmUsers::selectedRows() const
{
    // The set puts the rows in ascending order, whatever order the player picked them in.
    std::set<int> rows;
    for (const QModelIndex& index : ListView1->selectionModel()->selectedRows())
        rows.insert(index.row());
    return rows;
}

// Writes a players text built by one of the edit functions and returns false, with the reason
// shown, when either the building or the writing failed. Callers must then stop before refreshing.
// `change` tells the session about a player: the old and new name for a rename, the name and
// nullopt for a deletion. Removing records or clearing a history passes none.
bool TfrmUsers::storePlayersText(const Expected<QString>& newText,
                                 const std::optional<PlayerChange>& change)
{
    if (!newText) {
        showErrorReport(m_services.dialogs, newText.error());
        return false;
    }
    return showResult(m_services.dialogs,
                      m_forms.session.rewritePlayersFile(*newText, change, m_services.clock.now()));
}

// The chooser's list follows the players text, and the main window's labels
// show the current player with the best score as it now stands.
void TfrmUsers::refreshCurrentPlayer()
{
    TfrmChoiceUser& chooser = *m_forms.frmChoiceUser;
    chooser.refreshList();
    // While GameFromFile is set the labels are left alone and only the chooser's list is
    // refreshed.
    const GameState& state = m_forms.session.state;
    if (!state.GameFromFile)
        chooser.LoadPlayerInfo(state.PlayerName);
}

// Before a player's rename or delete is built: the review file's read is
// taken, and its report, a box under which the game's timers run (and may
// record a game), comes before the players text is read.
void TfrmUsers::takeRecordsRead()
{
    showReports(m_services.dialogs, m_forms.session.takeRecordsRead(m_services.clock.now()));
}

// For changes that leave the player names as they were: the list and its selection stay, and only
// the records are loaded again.
void TfrmUsers::afterHistoryChange()
{
    refreshCurrentPlayer();
    LoadInformation(selectedPlayer());
}

void TfrmUsers::Button3Click()
{
    if (ListBox1->count() == 0)
        return;
    const QString oldName = selectedPlayer();
    const QString newName =
        m_services.dialogs.inputBox(texts::RenameCaption, texts::RenamePrompt, oldName).trimmed();
    // A name of spaces trims to nothing and ends the rename quietly, as does an unchanged one.
    if (newName.isEmpty() || newName == oldName)
        return;
    if (m_forms.frmChoiceUser->refusePlayerName(newName, oldName))
        return;
    // Has to precede the MemoPlayers call below: a text built before the report's box would lack a
    // game recorded while the box was open, and storing it would drop that game.
    takeRecordsRead();
    if (!storePlayersText(players::renamePlayer(m_forms.session.MemoPlayers(), oldName, newName),
                          PlayerChange{oldName, newName}))
        return;
    // A reference into the session's state, so the assignment renames the current player there. It
    // must come before the refreshes, which look the player up by this name.
    QString& current = m_forms.session.state.PlayerName;
    if (current == oldName)
        current = newName;
    refreshCurrentPlayer();
    // Selects the current player, not the renamed one: if Anna plays and Boris becomes Bob, the
    // list ends on Anna.
    FormShow();
}

void TfrmUsers::SpeedButton2Click()
{
    if (ListBox1->count() == 0)
        return;
    const QString& text = m_forms.session.MemoPlayers();
    // The row numbers refer to the table as loaded from the players text; the row count goes along
    // with them so that deleteRecords knows how many records were on show.
    if (!storePlayersText(players::deleteRecords(text, selectedPlayer().trimmed(),
                                                 ListView1->rowCount(), selectedRows())))
        return;
    afterHistoryChange();
    // Focus in the table keeps SpeedButton2 enabled for the next deletion.
    ListView1->setFocus();
}

void TfrmUsers::Button1Click()
{
    if (ListBox1->count() == 0)
        return;
    if (m_services.dialogs.messageBox(texts::ClearQuestion, texts::QuestionCaption,
                                      MsgButtons::YesNo, MsgIcon::Question) != MsgAnswer::Yes)
        return;
    // Only the selected player's history is cleared; the other players' names and results are not
    // concerned.
    if (!storePlayersText(
            players::clearHistory(m_forms.session.MemoPlayers(), selectedPlayer().trimmed())))
        return;
    afterHistoryChange();
}

void TfrmUsers::SpeedButton1Click()
{
    if (ListBox1->count() == 0)
        return;
    if (m_services.dialogs.messageBox(texts::DeleteQuestion, texts::DeleteCaption,
                                      MsgButtons::YesNo, MsgIcon::None) == MsgAnswer::Yes)
        DeletePlayer();
}

void TfrmUsers::DeletePlayer()
{
    if (ListBox1->count() == 0)
        return;
    // Kept as a copy, because refilling the list removes the item it was read from.
    const QString name = selectedPlayer();
    takeRecordsRead();
    if (!storePlayersText(players::deletePlayer(m_forms.session.MemoPlayers(), name),
                          PlayerChange{name, std::nullopt}))
        return;
    // Nothing of the deleted player's game may go to another player: it ends
    // unrecorded, and the chooser asks who plays once this window closes.
    if (m_forms.session.state.PlayerName == name) {
        m_forms.board->forgetDeletedCurrentPlayer();
        // Only noted here, after the deletion was stored; done opens the chooser when the window
        // closes.
        m_currentPlayerDeleted = true;
    }
    refreshCurrentPlayer();
    FormShow();
    if (ListBox1->count() == 0)
        showNoPlayers();
}

void TfrmUsers::showNoPlayers()
{
    // Does by hand what FormShow skips for an empty list, so no rows, count or chart of the
    // deleted player remain. The name is cleared before showChart reads it.
    ListView1->clearContents();
    ListView1->setRowCount(0);
    Label1->setCaption(texts::GamesCount + integerText(0));
    ShownPlayerName.clear();
    Button4->setEnabled(false);
    showChart();
}

void TfrmUsers::Button4Click()
{
    // The export follows the player on display, and an empty name means there is none.
    if (ShownPlayerName.isEmpty())
        return;
    const QString file =
        m_services.dialogs.chooseFileToSave(texts::Export, history::csvFileName(ShownPlayerName),
                                            texts::CsvFiles, QStringLiteral("csv"));
    if (file.isEmpty())
        return;
    // True means the failure was shown already, so the message below appears only for a written
    // file.
    if (reported(m_services.dialogs,
                 history::writeHistoryCsv(file, m_forms.session.MemoPlayers(), ShownPlayerName)))
        return;
    showPlainMessage(m_services.dialogs, texts::CsvWritten.arg(QDir::toNativeSeparators(
                                             QFileInfo(file).absoluteFilePath())));
}

void TfrmUsers::done(int result)
{
    // The window is closed before the chooser opens, so the chooser does not run on top of it.
    ToolWindow::done(result);
    // With the current player deleted the game cannot go on: the chooser asks
    // who plays, or for a new player (and ends the program when it is closed
    // empty).
    if (ListBox1->count() == 0 || std::exchange(m_currentPlayerDeleted, false))
        m_forms.frmChoiceUser->exec();
}

} // namespace wm
