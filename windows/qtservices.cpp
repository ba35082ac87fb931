/*
 * Implements the program's dialogs, sound playing and opening of files and addresses with Qt. The
 * dialog methods build a window over whatever dialogParent() finds, block until the user is done,
 * and hand back a plain answer or path. A sound goes through looksLikeWaveFile() before an effect
 * is created for it, and the player holds at most one current effect between calls.
 * configureApplication() sets the application-wide name, icon and font that windows use by
 * default.
 */
#include "qtservices.h"

#include "look.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSoundEffect>
#include <QUrl>

namespace wm {
namespace {

// An open modal dialog comes before the active window, so a message raised from inside a dialog is
// parented to that dialog and not to the window it blocks. With no active window the result is
// null and the dialog has no parent.
QWidget* dialogParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QMessageBox::Icon messageIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MsgAnswer QtDialogs::messageBox(const QString& text, const QString& caption, MsgButtons buttons,
                                MsgIcon icon)
{
    QMessageBox box(messageIcon(icon), caption, text, QMessageBox::NoButton, dialogParent());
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
        // With a single button, Escape and the window's close button count as pressing it.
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
    // The pointers of buttons that were not added stay null, so without the check on `clicked` a
    // box closed without a button would compare equal to a missing `yes` and answer Yes.
    if (clicked && clicked == yes)
        return MsgAnswer::Yes;
    if (clicked && clicked == no)
        return MsgAnswer::No;
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    // Reached when no known button was clicked, or on Cancel: a Yes/No box has no Cancel to
    // report, so it falls back to No.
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
    // Cancelling returns `defaultText`, so a caller cannot tell it from accepting the text
    // unchanged.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : defaultText;
}

QString QtDialogs::choosePicture()
{
    QStringList patterns;
    // The patterns follow the image plugins present at run time: formats png and jpg give
    // "Изображения (*.png *.jpg)". Cancelling the dialog returns an empty string.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString filter = QStringLiteral("Изображения (%1);;Все файлы (*)").arg(patterns.join(QLatin1Char(' ')));
    return QFileDialog::getOpenFileName(dialogParent(), QStringLiteral("Открыть"), QString(), filter);
}

QString QtDialogs::chooseWordList()
{
    const QString filter = QStringLiteral("Списки слов (*.txt *.csv *.tsv *.tab *.kvtml *.index *.dz *.dict);;"
                                          "Все файлы (*)");
    return QFileDialog::getOpenFileName(dialogParent(), QStringLiteral("Импорт слов"), QString(), filter);
}

QString QtDialogs::chooseExportFile(const QString& suggestedName)
{
    const QString filter = QStringLiteral("Текст с табуляцией (*.txt *.tsv);;Все файлы (*)");
    return QFileDialog::getSaveFileName(dialogParent(), QStringLiteral("Экспорт словаря"), suggestedName, filter);
}

QtSoundPlayer::~QtSoundPlayer()
{
    delete m_playing;
}

void QtSoundPlayer::play(const QString& fileName)
{
    // The old sound is stopped even when the new file turns out unplayable. Its deletion waits for
    // the event loop, and the QPointer then clears itself, so `m_playing` never dangles.
    if (m_playing) {
        m_playing->stop();
        m_playing->deleteLater();
    }
    if (!looksLikeWaveFile(fileName)) {
        QApplication::beep();
        return;
    }
    auto* effect = new QSoundEffect;
    // Connected before setSource(), so that a failure while loading is heard as a beep. The effect
    // is also the context object, so the connection ends with it.
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            QApplication::beep();
    });
    effect->setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
    effect->play();
    m_playing = effect;
}

bool looksLikeWaveFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(44);
    // The tags sit at bytes 0 to 3 and 8 to 11; the four bytes between them are not checked. The
    // size must exceed the 44 bytes read, so a 44-byte file with both tags is refused and a
    // 45-byte one passes.
    return header.size() == 44 && header.startsWith("RIFF") && header.mid(8, 4) == "WAVE"
           && file.size() > 44;
}

void configureApplication()
{
    installFontStandIns();
    QApplication::setApplicationName(ApplicationTitle);
    QApplication::setApplicationDisplayName(ApplicationTitle);
    // Lets the desktop match the windows with the menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.wordmill.Wordmill"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/wordmill.png")));
    QApplication::setFont(windowFont());
}

void DesktopShell::open(const QString& target)
{
    // Anything without "://" or a leading "mailto:" is taken as a file path and made absolute
    // against the current folder, since a file URL needs a full path.
    const bool isAddress = target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"));
    QDesktopServices::openUrl(isAddress ? QUrl(target) : QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()));
}

} // namespace wm
