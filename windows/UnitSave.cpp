/*
 * Turns the running game into a file of the save folder and asks the questions that guard an
 * unsaved game. Button1Click and saveHere both end in Save, the one place that writes; the first
 * asks before replacing a file, the second reuses the session's file name and opens the window
 * only when there is none. The folder and list helpers also serve the open window, so both show
 * the same files.
 */
#include "UnitSave.h"

#include "forms.h"
#include "game/gamefile.h"
#include "services/accessibility.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace wm {

namespace texts {
const QString SaveBeforeChangingPlayer =
    QStringLiteral("Перед выбором нового игрока сохранить изменения?");
const QString ConfirmChangingPlayer =
    QStringLiteral("Вы действительно хотите сменить игрока? Это вызовет окончание игры.");
const QString QuestionCaption = QStringLiteral("Вопрос");
const QString SaveChangesToFile = QStringLiteral("Сохранить изменения в файл?");
const QString SaveThisGame = QStringLiteral("Сохранить эту игру?");
const QString LeavingCaption = QStringLiteral("Сохранение Wordmill");
const QString OverwriteQuestion =
    QStringLiteral("Файл уже существует! Вы хотите перезаписать его?");
const QString OverwriteCaption = QStringLiteral("Сохранение");
} // namespace texts

QString saveFolder(const Services& services)
{
    // No separator is added between the two parts, so they have to bring it themselves.
    return services.programFolder + paths::SaveFolderName;
}

void ensureSaveFolder(const Services& services)
{
    // mkdir changes nothing when the folder exists, so this may run at every showing. It makes one
    // level only: the program folder itself must be there.
    QDir(services.programFolder).mkdir(paths::SaveFolderName);
}

QListWidget* makeGameFileList(QWidget* parent, int height)
{
    auto* list = new QListWidget(parent);
    list->setGeometry(0, 0, 313, height);
    list->setStyleSheet(QStringLiteral("QListWidget { background: %1; color: %2; }"
                                       "QListWidget::item { height: 13px; }")
                            .arg(colors::css(colors::GameFileList), colors::css(colors::ListText)));
    return list;
}

Error noSelectedItem()
{
    return {QStringLiteral("List index out of bounds (-1)")};
}

TfrmSave::TfrmSave(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("Сохранение игры"), QSize(314, 188)), m_forms(forms),
      m_services(services)
{
    move(245, 116);
    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(16, 136, 281, 21);
    Button1 = new QPushButton(QStringLiteral("Сохранить"), this);
    Button1->setGeometry(16, 160, 129, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TfrmSave::Button1Click);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setGeometry(168, 160, 129, 25);
    // Without auto-default, Enter keeps pressing the save button even while this one has the
    // focus.
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &TfrmSave::Button2Click);
    setCancelButton(Button2);
    // The list ends at 129, above the name field at 136; the open window has no such field and
    // makes its list 153 high.
    ListBox1 = makeGameFileList(this, 129);
    ListBox1->viewport()->installEventFilter(this);
    a11y::describe(ListBox1, QStringLiteral("Сохранённые игры"));
    a11y::describe(Edit1, QStringLiteral("Имя файла игры"));
    a11y::chainTabOrder({ListBox1, Edit1, Button1, Button2});
}

void TfrmSave::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    FormShow();
}

bool TfrmSave::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ListBox1DblClick();
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

void TfrmSave::FormShow()
{
    // The proposed name comes from the present time, so each showing replaces whatever was typed
    // before.
    Edit1->setText(gamefile::defaultName(m_services.clock.now()));
    ListBox1->clear();
    ensureSaveFolder(m_services);
    ListBox1->addItems(gamefile::GetFiles(saveFolder(m_services)));
    // No row starts as current, so a double click before any choice finds no item to take a name
    // from.
    ListBox1->setCurrentRow(-1);
}

void TfrmSave::ListBox1DblClick()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    // An item can stay current after it has been deselected, so both states are checked.
    if (!item || !item->isSelected()) {
        showErrorReport(m_services.dialogs, noSelectedItem());
        return;
    }
    // The ending is dropped by its length alone, so the list must hold names with their extension.
    // The name is only put in the field; nothing is saved until the button is pressed.
    Edit1->setText(item->text().chopped(gamefile::Extension.size()));
}

void TfrmSave::Button1Click()
{
    const auto path = gamefile::gameFilePath(saveFolder(m_services), Edit1->text());
    if (!path) {
        showErrorReport(m_services.dialogs, path.error());
        return;
    }
    Save(*path, true);
}

void TfrmSave::Button2Click()
{
    reject();
}

void TfrmSave::saveHere()
{
    const QString& path = m_forms.session.state.SaveFileName;
    if (!path.isEmpty())
        Save(path, false);
    else
        exec();
}

TfrmSave::Choice TfrmSave::askBeforeChangingPlayer(bool progress)
{
    // With no progress to keep there are two answers, and anything but Yes means staying.
    if (!progress)
        return m_services.dialogs.messageBox(texts::ConfirmChangingPlayer, texts::QuestionCaption,
                                             MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes
                   ? Choice::Leave
                   : Choice::Stay;
    switch (m_services.dialogs.messageBox(texts::SaveBeforeChangingPlayer, texts::QuestionCaption,
                                          MsgButtons::YesNoCancel, MsgIcon::Question)) {
    case MsgAnswer::Yes:
        return Choice::Save;
    case MsgAnswer::No:
        return Choice::Leave;
    // Cancel, like any answer other than Yes and No, keeps the present game.
    default:
        return Choice::Stay;
    }
}

bool TfrmSave::mayClose()
{
    const GameState& state = m_forms.session.state;
    // Equal flags let the program close at once: both false without a game, both true with a game
    // already saved. Flags that differ bring the question, whichever of the two is set.
    if (state.GameActive == state.GameSaved)
        return true;
    const MsgAnswer answer = m_services.dialogs.messageBox(
        state.SaveFileName.isEmpty() ? texts::SaveThisGame : texts::SaveChangesToFile,
        texts::LeavingCaption, MsgButtons::YesNoCancel, MsgIcon::Warning);
    if (answer == MsgAnswer::No)
        return true;
    // Even a successful save returns false below, so the user has to close the program once more.
    if (answer == MsgAnswer::Yes)
        saveHere();
    return false;
}

bool TfrmSave::Save(const QString& path, bool askBeforeOverwrite)
{
    if (path.isEmpty())
        return false;
    // The question comes only when asking is wanted and the file exists; refusing it leaves the
    // file and the session's saved mark as they were.
    if (askBeforeOverwrite && QFileInfo::exists(path) &&
        m_services.dialogs.messageBox(texts::OverwriteQuestion, texts::OverwriteCaption,
                                      MsgButtons::YesNo, MsgIcon::None) != MsgAnswer::Yes)
        return false;
    const Session& session = m_forms.session;
    const QString text = gamefile::gameText(session.state, session.board(), m_services.clock.now());
    FileAccess(path);
    if (reported(m_services.dialogs, writeCodedFile(path, text)))
        return false;
    // Save also runs while the window is hidden, from saveHere, and then there is nothing to
    // accept.
    if (isVisible())
        accept();
    // Marked only after the write succeeded, so a failed one leaves the game counted as before and
    // mayClose can still ask about it.
    m_forms.session.markSaved(path);
    return true;
}

} // namespace wm
