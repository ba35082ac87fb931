/*
 * Translates a word while it is being typed and can say its English side aloud. Each change of
 * Edit1 empties the list, strips leading blanks from the field and looks the rest up in the
 * session's question list. The language of the typed text decides which half of a result line is
 * English, so SayClick depends on both the field and the chosen row. The word list is only read
 * here.
 */
#include "Unit7.h"

#include "forms.h"
#include "services/accessibility.h"
#include "services/pronouncer.h"
#include "services/wordnotespanel.h"
#include "text/valuetext.h"
#include "words/dictionarytools.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace wm {

namespace texts {
const QString RefusalCaption = QStringLiteral("Переводчик");
const QString NoTranslatorInGame =
    QStringLiteral("Во время игры использование переводчика невозможно.\r\n"
                   "Закончите игру или выполните команду меню Файл → Закончить игру.");
const QString TranslatorCaption = QStringLiteral("Мини-переводчик на %1");
// Russian needs three forms after a number: 1 слово, 2 слова, 5 слов.
const NounForms Words{QStringLiteral("слово"), QStringLiteral("слова"), QStringLiteral("слов")};
const QString EditHint =
    QStringLiteral("Введите сюда слово для перевода на русском или английском языке");
const QString ListHint = QStringLiteral("10 наиболее подходящих вариантов перевода слова");
} // namespace texts

TfrmTranslate::TfrmTranslate(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("Мини-переводчик"), QSize(365, 204)), m_forms(forms),
      m_services(services)
{
    // Holds bare declarations; the field and the list each wrap them in a selector for their own
    // widget type.
    const QString lightBlue =
        QStringLiteral("background: %1; color: %2;")
            .arg(colors::css(colors::QuestionBox), colors::css(colors::ListText));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(6, 6, 273, 21);
    Edit1->setToolTip(texts::EditHint);
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(lightBlue));
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmTranslate::Edit1Change);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(6, 33, 353, 134);
    ListBox1->setToolTip(texts::ListHint);
    ListBox1->setStyleSheet(QStringLiteral("QListWidget { %1 }").arg(lightBlue));

    Button1 = new QPushButton(QStringLiteral("Закрыть"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(284, 4, 74, 25);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TfrmTranslate::Button1Click);
    setCancelButton(Button1);

    SayButton = makeSayButton(this);
    SayButton->setGeometry(6, 173, 110, 25);
    connect(SayButton, &QPushButton::clicked, this, &TfrmTranslate::SayClick);

    a11y::describe(Edit1, QStringLiteral("Слово для перевода"), texts::EditHint);
    a11y::describe(ListBox1, QStringLiteral("Переводы"), texts::ListHint);
    // Button1 was created before SayButton, so the default order would reach the closing button
    // first.
    a11y::chainTabOrder({Edit1, ListBox1, SayButton, Button1});
}

void TfrmTranslate::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    FormShow();
}

// Does not test whether a game is running; that decision is the caller's.
void TfrmTranslate::refuseDuringGame()
{
    m_services.dialogs.messageBox(texts::NoTranslatorInGame, texts::RefusalCaption, MsgButtons::Ok,
                                  MsgIcon::Warning);
}

QString TfrmTranslate::GetLanguage() const
{
    return languageOf(Edit1->text());
}

void TfrmTranslate::FormShow()
{
    // The count is taken at each showing, so the caption follows a word list that changed while
    // the window was hidden.
    setWindowTitle(texts::TranslatorCaption.arg(
        countText(m_forms.session.lstQuestion().count(), texts::Words)));
}

void TfrmTranslate::Edit1Change()
{
    ListBox1->clear();
    const QString typed = Edit1->text();
    const QString shortened = withoutLeadingBlanks(typed);
    if (shortened.size() != typed.size()) {
        // The write-back must not start a second lookup; the cursor keeps its
        // place in the text that stays.
        const auto removed = int(typed.size() - shortened.size());
        // Read before setText, which moves the cursor to the end. For two blanks and "cat" with
        // the cursor at 5, removed is 2 and the cursor returns to 3; from position 1 the result
        // would be -1, so it is held at 0.
        const int cursor = std::max(0, Edit1->cursorPosition() - removed);
        const QSignalBlocker quiet(Edit1);
        Edit1->setText(shortened);
        Edit1->setCursorPosition(cursor);
    }
    // Input made only of blanks ends here with the field and the list both empty.
    if (shortened.isEmpty())
        return;
    ListBox1->addItems(lookUp(m_forms.session.lstQuestion(), trimmedInput(shortened)));
}

// A line reads "english  -  russian" when an English word was typed, else
// "russian  -  english".
QString TfrmTranslate::englishToSay() const
{
    // The list is rebuilt at each change of the field, so the language of the present text also
    // fits the lines on show.
    const bool englishTyped = GetLanguage() == LanguageEnglish;
    const QListWidgetItem* chosen = ListBox1->currentItem();
    // With no row chosen, only a typed English word can be said; for a Russian one there is no
    // English text to take.
    if (!chosen)
        return englishTyped ? Edit1->text() : QString();
    const QString line = chosen->text();
    const qsizetype separator = line.indexOf(TranslationSeparator);
    if (separator < 0)
        return {};
    // In "cat  -  кот" the separator starts at 3 and first(3) gives "cat"; in "кот  -  cat" the
    // slice begins just past the separator and gives "cat" too.
    return englishTyped ? line.first(separator)
                        : line.sliced(separator + TranslationSeparator.size());
}

void TfrmTranslate::SayClick()
{
    sayEnglish(m_services.speech, englishToSay());
}

void TfrmTranslate::Button1Click()
{
    reject();
}

} // namespace wm
