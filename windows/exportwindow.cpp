/*
 * Saves a word list as a text file: either the user dictionary alone or the session's question
 * list. Each show event runs FormShow, which reads the user dictionary again and puts both word
 * counts on the radio buttons. SaveClick writes the list chosen by the radio buttons, taking the
 * user's words from m_userWords as they were read at that show, not from disk again. The window is
 * accepted only after the write went through; a file choice given up or a failed write leaves it
 * open.
 */
#include "exportwindow.h"

#include "forms.h"
#include "import/wordimport.h"
#include "text/textfile.h"
#include "words/userdictionary.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace wm {

namespace texts {
const QString ExportCaption = QStringLiteral("Экспорт словаря");
const QString WhatToSave = QStringLiteral("Что сохранить:");
const QString UserDictionary = QStringLiteral("Мой словарь — слов: %1");
const QString BothDictionaries = QStringLiteral("Оба словаря — слов: %1");
const QString AboutTheFile = QStringLiteral(
    "Текст в кодировке UTF-8, в каждой строке английское слово, табуляция и русское слово. "
    "Его открывают электронные таблицы и другие программы для заучивания слов.");
const QString Save = QStringLiteral("Сохранить…");
const QString Cancel = QStringLiteral("Отмена");
const QString UserFileName = QStringLiteral("Мой словарь.txt");
const QString BothFileName = QStringLiteral("Словари Wordmill.txt");
const QString FileTypes = QStringLiteral("Текст с табуляцией (*.txt *.tsv);;Все файлы (*)");
const QString Saved = QStringLiteral("Словарь сохранён в файл «%1». Слов: %2.");
} // namespace texts

TfrmExport::TfrmExport(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, texts::ExportCaption, QSize(400, 170)), m_forms(forms),
      m_services(services)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(plainLabel(this, texts::WhatToSave));
    UserRadio = new QRadioButton(this);
    BothRadio = new QRadioButton(this);
    UserRadio->setChecked(true);
    layout->addWidget(UserRadio);
    layout->addWidget(BothRadio);
    auto* about = plainLabel(this, texts::AboutTheFile);
    about->setWordWrap(true);
    layout->addWidget(about);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto button = [this, buttons](const QString& caption, void (TfrmExport::*handler)()) {
        auto* pushButton = new QPushButton(caption, this);
        // An auto-default button takes over Enter when it gets the focus. With this off, Enter
        // stays with SaveButton, which is made the default below.
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, handler);
        buttons->addWidget(pushButton);
        return pushButton;
    };
    SaveButton = button(texts::Save, &TfrmExport::SaveClick);
    CancelButton = button(texts::Cancel, &TfrmExport::CancelClick);
    SaveButton->setDefault(true);
    setCancelButton(CancelButton);
    layout->addLayout(buttons);
}

void TfrmExport::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    FormShow();
}

void TfrmExport::FormShow()
{
    auto user = readUserDictionary();
    // A failed read leaves an empty list, so the caption says 0 words and the words of an earlier
    // show cannot be saved in their place. The error is reported only after both captions are set.
    m_userWords = user ? std::move(user).value() : WordList();
    UserRadio->setText(texts::UserDictionary.arg(m_userWords.count()));
    BothRadio->setText(texts::BothDictionaries.arg(m_forms.session.lstQuestion().count()));
    if (!user)
        showErrorReport(m_services.dialogs, user.error());
}

void TfrmExport::SaveClick()
{
    const bool userOnly = UserRadio->isChecked();
    const WordList& words = userOnly ? m_userWords : m_forms.session.lstQuestion();
    const QString path = m_services.dialogs.chooseFileToSave(
        texts::ExportCaption, userOnly ? texts::UserFileName : texts::BothFileName,
        texts::FileTypes, QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    if (reported(m_services.dialogs, writeWholeFile(path, wordimport::exportText(words))))
        return;
    // The count comes from the same list that was written, so the message matches the file
    // whichever button was checked.
    showPlainMessage(m_services.dialogs, texts::Saved.arg(path).arg(words.count()));
    accept();
}

void TfrmExport::CancelClick()
{
    reject();
}

} // namespace wm
