/*
 * Lets the user pick the current player or add a new one, and puts the chosen name and best score
 * on the board window. Showing the window runs FormShow, which reads the players file if the
 * session has not done so yet, fills the list and selects its first row. The choice goes into
 * session.state.PlayerName as soon as the selection moves, so the closing handlers have nothing
 * left to store. Adding a player appends a block to the file and reads the file again before the
 * list is rebuilt.
 */
#include "Unit6.h"

#include "board/boardwidget.h"
#include "board/gameboard.h"
#include "forms.h"
#include "players/players.h"
#include "services/accessibility.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace wm {

namespace texts {
const QString ChoosePlayer = QStringLiteral("Выберите игрока из списка");
const QString CreatePlayer = QStringLiteral("Создайте нового игрока");
const QString NewPlayerCaption = QStringLiteral("Новый игрок");
const QString NewPlayerPrompt = QStringLiteral("Введите имя или ник игрока");
const QString PlayerExists = QStringLiteral("Этот игрок уже есть в игре");
const QString EntryCancelled = QStringLiteral("Отмена ввода");
} // namespace texts

TfrmChoiceUser::TfrmChoiceUser(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("Список игроков"), QSize(351, 136),
                 Qt::WindowStaysOnTopHint),
      m_forms(forms), m_services(services)
{
    // No caption buttons at all: the window is left through its own buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);

    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(0, 0, 257, 137);
    ListBox1->setFont(uiFont(QStringLiteral("Times New Roman"), 19, true));
    colorList(ListBox1, colors::PlayerList, colors::PlayerListText, 22);
    // Every change of the selection, by the mouse or the keys, chooses.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TfrmChoiceUser::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TfrmChoiceUser::ListBox1DblClick);

    auto button = [this](const QString& caption, int top, void (TfrmChoiceUser::*handler)()) {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setGeometry(264, top, 81, 25);
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, handler);
        return pushButton;
    };
    Button1 = button(QStringLiteral("ОК"), 8, &TfrmChoiceUser::Button1Click);
    Button1->setDefault(true);
    Button2 = button(QStringLiteral("Добавить"), 40, &TfrmChoiceUser::Button2Click);
    Button3 = button(QStringLiteral("Закрыть"), 72, &TfrmChoiceUser::Button3Click);
    // FormShow reveals it only for an empty list, when ОК is disabled and cannot close the window.
    Button3->hide();
    a11y::describe(ListBox1, QStringLiteral("Игроки"),
                   QStringLiteral("Выберите игрока и нажмите ОК"));
    a11y::speakCurrentItem(ListBox1);

    Label1 = plainLabel(this, texts::ChoosePlayer);
    Label1->setGeometry(259, 104, 88, 26);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
}

void TfrmChoiceUser::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    FormShow();
}

void TfrmChoiceUser::fillList()
{
    // Clearing and refilling can move the current row, and the connected ListBox1Click would then
    // store a name nobody chose.
    const QSignalBlocker notChosenByTheUser(ListBox1);
    ListBox1->clear();
    ListBox1->addItems(players::listPlayers(m_forms.session.MemoPlayers()));
}

void TfrmChoiceUser::FormShow()
{
    // Start-up may have stopped before the players file was read.
    if (!m_forms.session.playersTextRead()) {
        FileAccess(paths::PlayersFile);
        loadPlayers();
    }
    fillList();
    if (ListBox1->count() == 0) {
        Button1->setEnabled(false);
        Button3->show();
        // Button3 takes up 72 to 97 here, so the label sits below it at 104. With players listed
        // the button is hidden and the label moves up to 72.
        Label1->move(Label1->x(), 104);
        Label1->setText(texts::CreatePlayer);
        // An empty list has nothing for Enter to choose: a newcomer's first
        // Enter asks for their name.
        Button2->setFocus();
        return;
    }
    // The row is set with signals blocked and the handler is then called directly, so it runs
    // exactly once. Each showing with players thus makes the first one listed current, whoever was
    // current before.
    selectQuietly(0);
    ListBox1Click();
    Button1->setEnabled(true);
    Button3->hide();
    Label1->move(Label1->x(), 72);
    Label1->setText(texts::ChoosePlayer);
    m_forms.board->pauseGame();
}

void TfrmChoiceUser::loadPlayers()
{
    showResult(m_services.dialogs, m_forms.session.LoadPlayersInformation(m_services.clock.now()));
}

void TfrmChoiceUser::refreshList()
{
    fillList();
    // When the current name is no longer listed, row 0 gets the highlight but
    // session.state.PlayerName stays as it was, because the handler does not run.
    const auto current = ListBox1->findItems(m_forms.session.state.PlayerName, Qt::MatchExactly);
    if (!current.isEmpty())
        selectQuietly(ListBox1->row(current.front()));
    else if (ListBox1->count() > 0)
        selectQuietly(0);
}

void TfrmChoiceUser::selectQuietly(int row)
{
    const QSignalBlocker notChosenByTheUser(ListBox1);
    ListBox1->setCurrentRow(row);
}

void TfrmChoiceUser::ListBox1Click()
{
    if (QListWidgetItem* item = ListBox1->currentItem())
        LoadPlayerInfo(item->text());
}

void TfrmChoiceUser::LoadPlayerInfo(const QString& name)
{
    Session& session = m_forms.session;
    // The name is stored only while the list has a current row; otherwise the player already in
    // the session state is shown.
    if (ListBox1->currentItem())
        session.state.PlayerName = name;
    m_forms.board->widget().showCurrentPlayer(session.state.PlayerName);
    const auto best = players::bestScore(session.MemoPlayers(), session.state.PlayerName);
    if (!best) {
        showErrorReport(m_services.dialogs, best.error());
        return;
    }
    m_forms.board->widget().showRecord(*best);
}

void TfrmChoiceUser::Button2Click()
{
    const QString name =
        m_services.dialogs.inputBox(texts::NewPlayerCaption, texts::NewPlayerPrompt, QString())
            .trimmed();
    if (name.isEmpty())
        return;
    if (refusePlayerName(name))
        return;
    if (reported(m_services.dialogs, appendCodedPiece(paths::PlayersFile, players::newBlock(name))))
        return;
    // The append changed only the file. FormShow lists players from the session's text, so that
    // text must be read again first or the newcomer would be missing.
    loadPlayers();
    FormShow();
    // Enter plays from here, where it would otherwise ask for yet another player.
    ListBox1->setFocus();
}

bool TfrmChoiceUser::refusePlayerName(const QString& name, const QString& ownName)
{
    // A rename may change just the letter case of the player's own name: with ownName "Anna",
    // "ANNA" skips the duplicate check, which would otherwise find the same player. nameProblem
    // still applies. With ownName empty, as in Button2Click, the duplicate check is always made.
    const bool ownNameInOtherCase = !ownName.isEmpty() && name.toLower() == ownName.toLower();
    if (!ownNameInOtherCase &&
        players::hasPlayerIgnoringCase(m_forms.session.MemoPlayers(), name)) {
        m_services.dialogs.messageBox(texts::PlayerExists, texts::EntryCancelled, MsgButtons::Ok,
                                      MsgIcon::None);
        return true;
    }
    if (const QString problem = players::nameProblem(name); !problem.isEmpty()) {
        m_services.dialogs.messageBox(problem, texts::EntryCancelled, MsgButtons::Ok,
                                      MsgIcon::Warning);
        return true;
    }
    return false;
}

void TfrmChoiceUser::Button1Click()
{
    accept();
}

void TfrmChoiceUser::Button3Click()
{
    accept();
}

void TfrmChoiceUser::ListBox1DblClick()
{
    accept();
}

void TfrmChoiceUser::done(int result)
{
    // accept and reject both arrive here, so FormClose runs after either.
    ToolWindow::done(result);
    FormClose();
}

void TfrmChoiceUser::FormClose()
{
    if (ListBox1->count() == 0)
        m_forms.board->N4Click();
    GameState& state = m_forms.session.state;
    // Clearing the flag after the load keeps the next closing from loading the settings again.
    if (state.GameFromFile) {
        m_forms.board->LoadRegistrySetings();
        state.GameFromFile = false;
    }
}

} // namespace wm
