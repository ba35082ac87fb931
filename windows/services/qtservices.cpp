#include "services/qtservices.h"

#include "services/soundmodule.h"
#include "services/speechmodule.h"
#include "services/windowstyle.h"
#include "text/paths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QStandardPaths>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>

namespace wm {
namespace {

QWidget* dialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon messageIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Qt's translations leave the file types of its file dialog in English.
class RussianFileTypes final : public QFileIconProvider {
  public:
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QStringLiteral("Диск");
        if (info.isDir())
            return QStringLiteral("Папка");
        if (info.isFile())
            return info.suffix().isEmpty() ? QStringLiteral("Файл")
                                           : QStringLiteral("Файл %1").arg(info.suffix().toUpper());
        return QFileIconProvider::type(info);
    }
};

// Qt's own file dialog opens with narrow columns that cut dates and Russian
// headings: the name takes the room the others leave, each other column is
// as wide as its texts, and the places on the left show whole.
void showColumnsWhole(QFileDialog& dialog)
{
    dialog.resize(760, 460);
    if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    if (auto* panes = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        panes->setSizes({160, 600});
}

// The file chosen in the program's file dialog, to open an existing file or
// to save into one (`suggestedName` offered); empty when cancelled.
QString chosenFile(const QString& caption, const QString& filter, QFileDialog::AcceptMode mode,
                   const QString& suggestedName = {}, const QString& folder = {},
                   const QString& defaultSuffix = {})
{
    RussianFileTypes fileTypes;
    QFileDialog dialog(dialogParent(), caption, folder, filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    if (!suggestedName.isEmpty())
        dialog.selectFile(suggestedName);
    // A name typed without its type gets it, so the file opens where it should.
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setIconProvider(&fileTypes);
    showColumnsWhole(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// Word lists are the user's own files: they start in the documents folder,
// not in the game's data folder, which an installed game keeps hidden.
QString wordListFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// A box as narrow as a short text ("Игра уже запущена") has its title cut to
// "W…ill" by a window manager: Qt leaves room for the title's text only, not
// for the title bar's icon and buttons, nor its bold face.
void keepTitleWhole(QMessageBox& box)
{
    constexpr int TitleBarButtons = 120; // the icon and three buttons of a usual title bar
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int titleWidth =
        QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + TitleBarButtons;
    auto* layout = qobject_cast<QGridLayout*>(box.layout());
    if (layout) {
        layout->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                        layout->rowCount(), 0, 1, layout->columnCount());
    }
}

} // namespace

MsgAnswer QtDialogs::messageBox(const QString& text, const QString& caption, MsgButtons buttons,
                                MsgIcon icon)
{
    QWidget* const parent = dialogParent();
    QMessageBox box(messageIcon(icon), caption, text, QMessageBox::NoButton, parent);
    // A box with no window of ours under it (a second copy saying the game
    // runs already) would open under the first copy's player list, which
    // stays on top: it stays on top as well.
    if (!parent)
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Texts may carry names and values from files: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    keepTitleWhole(box);
    auto addButton = [&](const QString& label, QMessageBox::ButtonRole role) {
        return box.addButton(label, role);
    };
    QPushButton* ok = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    switch (buttons) {
    case MsgButtons::Ok:
        ok = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setEscapeButton(ok);
        break;
    case MsgButtons::YesNo:
        yes = addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        no = addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        break;
    case MsgButtons::YesNoCancel:
        yes = addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        no = addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        cancel = addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
        box.setEscapeButton(cancel);
        break;
    }
    box.exec();
    const auto* clicked = box.clickedButton();
    if (clicked && clicked == yes)
        return MsgAnswer::Yes;
    if (clicked && clicked == no)
        return MsgAnswer::No;
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Cancel;
}

QString QtDialogs::inputBox(const QString& caption, const QString& prompt,
                            const QString& defaultText)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : defaultText;
}

QString QtDialogs::choosePicture()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString filter =
        QStringLiteral("Изображения (%1);;Все файлы (*)").arg(patterns.join(QLatin1Char(' ')));
    return chosenFile(QStringLiteral("Открыть"), filter, QFileDialog::AcceptOpen);
}

QString QtDialogs::chooseWordList()
{
    const QString filter =
        QStringLiteral("Списки слов (*.txt *.csv *.tsv *.tab *.kvtml *.index *.dz *.dict);;"
                       "Все файлы (*)");
    return chosenFile(QStringLiteral("Импорт слов"), filter, QFileDialog::AcceptOpen, {},
                      wordListFolder());
}

// Files the player takes away go to their documents folder (or home, where
// there is none) unless they pick another; the game's own folders are no
// place for them.
QString QtDialogs::chooseFileToSave(const QString& caption, const QString& suggestedName,
                                    const QString& filter, const QString& suffix)
{
    return chosenFile(caption, filter, QFileDialog::AcceptSave, suggestedName, wordListFolder(),
                      suffix);
}

QtSoundPlayer::QtSoundPlayer() : m_backend(soundmodule::ModuleName, soundmodule::CreatePlayerSymbol)
{
}

void QtSoundPlayer::loadModule()
{
    if (m_backend.triedLoading())
        return;
    SoundPlayer* player = m_backend.get();
    if (!player)
        return;
    for (const QString& sound : {paths::RightSound, paths::WrongSound, paths::EndSound}) {
        if (looksLikeWaveFile(sound))
            player->prepare(QFileInfo(sound).absoluteFilePath());
    }
}

void QtSoundPlayer::play(const QString& fileName)
{
    SoundPlayer* player = m_backend.get();
    if (!player || !looksLikeWaveFile(fileName)) {
        QApplication::beep();
        return;
    }
    player->play(QFileInfo(fileName).absoluteFilePath());
}

namespace texts {
const QString NoSpeechModule =
    QStringLiteral("не найден модуль речи (%1); переустановите игру").arg(speechmodule::ModuleName);
} // namespace texts

QtSpeech::QtSpeech() : m_backend(speechmodule::ModuleName, speechmodule::CreateSpeechSymbol) {}

void QtSpeech::say(const QString& englishText)
{
    if (Speech* speech = m_backend.get())
        speech->say(englishText);
}

QString QtSpeech::unavailableReason() const
{
    if (!m_backend.triedLoading())
        return {};
    const Speech* speech = m_backend.loaded();
    return speech ? speech->unavailableReason() : texts::NoSpeechModule;
}

bool looksLikeWaveFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(44);
    return header.size() == 44 && header.startsWith("RIFF") && header.mid(8, 4) == "WAVE" &&
           file.size() > 44;
}

void configureApplication()
{
    installFontStandIns();
    // The name only: a display name would be added to every window title.
    QApplication::setApplicationName(ApplicationTitle);
    // Lets the desktop match the windows with the menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.wordmill.Wordmill"));
    installQtTranslations();
    QApplication::setWindowIcon(programIcon());
    QApplication::setFont(windowFont());
}

void installQtTranslations()
{
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

// xdg-open says when the system has no program for a document: it ends with
// a failure code. Without it, Qt's own search for a browser can only say
// whether it found one to start.
void DesktopShell::open(const QString& target, std::function<void()> noProgram)
{
    const bool isAddress =
        target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"));
    const QUrl url =
        isAddress ? QUrl(target) : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            noProgram();
        return;
    }
    auto* process = new QProcess(&m_running);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, &m_running,
                     [process, noProgram](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || exitCode != 0)
                             noProgram();
                     });
    QObject::connect(process, &QProcess::errorOccurred, &m_running,
                     [process, noProgram](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         process->deleteLater();
                         noProgram();
                     });
    process->start(xdgOpen, {url.toString(QUrl::FullyEncoded)});
}

} // namespace wm
