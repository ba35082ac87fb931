/*
 * Lists the save folder afresh at every showing and turns the chosen entry into the session's
 * running game. Button1Click passes the file's text through decoding and parsing to the session
 * and the board, and restoreCaptions finishes with the labels and the saved mark. The window is
 * accepted only after the last step; a stop before that leaves it open for another choice.
 */
#include "UnitOpen.h"

#include "UnitSave.h"
#include "board/boardwidget.h"
#include "board/gameboard.h"
#include "forms.h"
#include "game/gamefile.h"
#include "services/accessibility.h"
#include "text/textfile.h"
#include "text/valuetext.h"

#include <QEvent>
#include <QListWidget>
#include <QPushButton>

namespace wm {

TfrmOpen::TfrmOpen(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("Открытие игры"), QSize(313, 189)), m_forms(forms),
      m_services(services)
{
    move(253, 111);
    Button1 = new QPushButton(QStringLiteral("Открыть"), this);
    Button1->setGeometry(16, 160, 129, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TfrmOpen::Button1Click);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setGeometry(168, 160, 129, 25);
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &TfrmOpen::Button2Click);
    setCancelButton(Button2);
    ListBox1 = makeGameFileList(this, 153);
    // Mouse events of a list go to its viewport, so a filter on the list itself would miss the
    // double click.
    ListBox1->viewport()->installEventFilter(this);
    a11y::describe(ListBox1, QStringLiteral("Сохранённые игры"));
    a11y::chainTabOrder({ListBox1, Button1, Button2});
}

void TfrmOpen::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    FormShow();
}

bool TfrmOpen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        Button1Click();
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

void TfrmOpen::FormShow()
{
    ListBox1->clear();
    ensureSaveFolder(m_services);
    ListBox1->addItems(gamefile::GetFiles(saveFolder(m_services)));
    // An empty list disables the button, but a double click still reaches Button1Click, which
    // therefore checks for an item itself.
    Button1->setEnabled(ListBox1->count() > 0);
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

void TfrmOpen::Button2Click()
{
    reject();
}

void TfrmOpen::Button1Click()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item) {
        showErrorReport(m_services.dialogs, noSelectedItem());
        return;
    }
    const QString path = saveFolder(m_services) + u'/' + item->text();
    const auto text = readCodedFile(path);
    if (!text) {
        showErrorReport(m_services.dialogs, text.error());
        return;
    }
    // The session and the board take what was read before completeness is checked; a game read
    // only in part stops before play starts.
    const gamefile::OpenedGame opened = gamefile::readGame(*text);
    m_forms.session.openGame(opened);
    m_forms.board->widget().showOpenedGame(opened);
    if (reported(m_services.dialogs, opened.error) || !opened.complete())
        return;
    m_forms.board->playOpenedGame();
    if (!restoreCaptions(*text, path))
        return;
    accept();
}

bool TfrmOpen::restoreCaptions(const QString& text, const QString& path)
{
    const GameState& state = m_forms.session.state;
    m_forms.board->widget().showCurrentPlayer(state.PlayerName);
    const auto savedAt = gamefile::GetStrValue(text, gamefile::key::Date);
    // Without a date the file is not marked as saved and the window stays open.
    if (!savedAt)
        return false;
    m_forms.board->widget().showSavedAt(*savedAt, state.GameTimePoz);
    m_forms.session.markSaved(path);
    return true;
}

} // namespace wm
