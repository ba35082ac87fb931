/*
 * Checks a typed word pair and adds it to the user dictionary, then lets the game go on. Typing
 * enables the add button; a click trims both edits, puts them through acceptEntry, appends the
 * entry and has the session reload its word list, and a step that fails ends the click there. The
 * session's lstQuestion feeds both the duplicate check and the count shown, so the count is
 * refreshed after the reload. Closing runs through done, which hands control back to the board.
 */
#include "Unit4.h"

#include "board/gameboard.h"
#include "forms.h"
#include "services/accessibility.h"
#include "words/dictionarytools.h"

#include <QLineEdit>
#include <QPushButton>

namespace wm {

namespace texts {
const QString AddWordCaption = QStringLiteral("Добавление слова в словарь");
const QString WordCount = QStringLiteral("Общее количество слов: ");
const QString TotalWordCount = QStringLiteral("Общее количество слов во всех словарях: ");
const QString EnterBoth = QStringLiteral("Сначала введите слово и его перевод");
const QString AlreadyPresent = QStringLiteral("Введенное вами слово уже есть в словаре");
const QString EnterAnother = QStringLiteral("Введите другое слово");
const QString WordName = QStringLiteral("Слово");
const QString TranslationName = QStringLiteral("Перевод");
// %1 is the edit's name, %2 the typed text and %3 the character. All three go into a single arg
// call, so a "%3" typed by the player stays as typed.
const QString NotInCoding =
    QStringLiteral("%1 «%2» содержит символ «%3», которого нет в кодировке словаря. "
                   "Используйте русские и латинские буквы, цифры и знаки препинания.");
const QString HasLineBreak = QStringLiteral(
    "%1 содержит перевод строки или другой управляющий символ, который нельзя записать в словарь. "
    "Введите его в одну строку.");
} // namespace texts

TfrmAddWord::TfrmAddWord(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, texts::AddWordCaption, QSize(391, 74)), m_forms(forms),
      m_services(services)
{
    auto label = [this](const QString& name, int top, const QString& caption) {
        auto* shown = plainLabel(this, caption);
        shown->setObjectName(name);
        shown->move(8, top);
        shown->adjustSize();
        return shown;
    };
    auto edit = [this](const QString& name, int top, void (TfrmAddWord::*handler)()) {
        auto* lineEdit = new QLineEdit(this);
        lineEdit->setObjectName(name);
        lineEdit->setGeometry(136, top, 153, 21);
        connect(lineEdit, &QLineEdit::textChanged, this, handler);
        return lineEdit;
    };
    auto button = [this](const QString& name, int top, const QString& caption,
                         void (TfrmAddWord::*handler)()) {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setObjectName(name);
        pushButton->setGeometry(296, top, 89, 25);
        // Neither is the default button: Enter in an edit adds nothing.
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, handler);
        return pushButton;
    };
    Label1 = label(QStringLiteral("Label1"), 8, QStringLiteral("Введите русское слово"));
    Edit1 = edit(QStringLiteral("Edit1"), 6, &TfrmAddWord::Edit1Change);
    Label2 = label(QStringLiteral("Label2"), 32, QStringLiteral("Введите перевод слова"));
    Edit2 = edit(QStringLiteral("Edit2"), 32, &TfrmAddWord::Edit2Change);
    Button1 = button(QStringLiteral("Button1"), 4, QStringLiteral("Добавить"),
                     &TfrmAddWord::Button1Click);
    Button1->setEnabled(false);
    Button2 = button(QStringLiteral("Button2"), 33, QStringLiteral("Закрыть"),
                     &TfrmAddWord::Button2Click);
    // This caption lasts until the first showing, when FormShow puts the total and its number in
    // its place.
    Label4 = makeLabel(this, 8, 56, windowFont(), palette().color(QPalette::WindowText),
                       texts::WordCount);
    Label4->setObjectName(QStringLiteral("Label4"));

    a11y::describe(Edit1, Label1->text());
    a11y::describe(Edit2, Label2->text());
    a11y::chainTabOrder({Edit1, Edit2, Button1, Button2});
}

void TfrmAddWord::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    FormShow();
}

void TfrmAddWord::FormShow()
{
    Label4->setCaption(texts::TotalWordCount + integerText(m_forms.session.lstQuestion().count()));
}

// Both edits share the rule; it only ever enables the button.
void TfrmAddWord::Edit1Change()
{
    // Text that trims to nothing counts as empty, so a lone space does not enable the button.
    if (!trimmedInput(Edit1->text()).isEmpty() && !trimmedInput(Edit2->text()).isEmpty())
        Button1->setEnabled(true);
}

void TfrmAddWord::Edit2Change()
{
    Edit1Change();
}

// The refusal of text that cannot be stored, or empty when it can be.
// `what` names the edit in the message ("Слово", "Перевод").
static QString storingProblem(const QString& what, const QString& text)
{
    if (const auto character = unencodableCharacter(text))
        return texts::NotInCoding.arg(what, text, *character);
    if (hasControlCharacter(text))
        return texts::HasLineBreak.arg(what);
    return {};
}

bool acceptEntry(Dialogs& dialogs, const QString& word, const QString& translation,
                 const WordList& words, const QString& ownTranslation)
{
    // Needed although the button waits for both texts: clearing an edit afterwards leaves the
    // button enabled.
    if (word.isEmpty() || translation.isEmpty()) {
        showPlainMessage(dialogs, texts::EnterBoth);
        return false;
    }
    // Both texts are checked before the loop starts, but the first problem returns, so the player
    // sees one box and the word's problem comes before the translation's.
    for (const QString& problem : {storingProblem(texts::WordName, word),
                                   storingProblem(texts::TranslationName, translation)}) {
        if (!problem.isEmpty()) {
            dialogs.messageBox(problem, texts::AddWordCaption, MsgButtons::Ok, MsgIcon::Warning);
            return false;
        }
    }
    // The translation is not empty here, so no ownTranslation left empty matches.
    const bool own = translation.toLower() == ownTranslation.toLower();
    // The word itself is not passed to the duplicate test. With ownTranslation "Cat", a
    // translation "cat" is the entry's own and skips the test; Button1Click passes no
    // ownTranslation, so there the test always runs.
    if (!own && hasTranslation(words, translation)) {
        dialogs.messageBox(texts::AlreadyPresent, texts::EnterAnother, MsgButtons::Ok,
                           MsgIcon::Warning);
        return false;
    }
    return true;
}

void TfrmAddWord::Button1Click()
{
    const QString word = trimmedInput(Edit1->text());
    const QString translation = trimmedInput(Edit2->text());
    if (!acceptEntry(m_services.dialogs, word, translation, m_forms.session.lstQuestion()))
        return;
    // True means a failure was shown: the edits keep their text and the button stays enabled for
    // another try.
    if (reported(m_services.dialogs, appendUserEntry(word, translation)))
        return;
    // The entry is already appended here; a report from the reload ends the click before the count
    // and the button change.
    if (showReports(m_services.dialogs, m_forms.session.reloadWordList()))
        return;
    FormShow();
    // The edits keep the added pair, so the button is switched off against adding it twice; the
    // next change that leaves both edits filled enables it again.
    Button1->setEnabled(false);
}

void TfrmAddWord::Button2Click()
{
    reject();
}

// Accepting, rejecting and closing a dialog all end in done, so the board is resumed from here
// rather than from Button2Click. The window closes first, then the game goes on.
void TfrmAddWord::done(int result)
{
    ToolWindow::done(result);
    FormClose();
}

// A game goes on when the window closes, also one paused from the menu: the
// word was added, and the player is back at the board. A running game keeps
// its second.
void TfrmAddWord::FormClose()
{
    m_forms.board->N20Click();
}

} // namespace wm
