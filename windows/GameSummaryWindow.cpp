/*
 * Shows the score, the size of the mistakes book and a table of answered questions once a game has
 * ended, and offers what to do next. The constructor builds the controls once; each showSummary
 * call refills them, with addRow appending one table row per question, so nothing of an earlier
 * game may be left behind. The practice and learning buttons hide the window and hand over to the
 * main form, which starts the new game.
 */
#include "GameSummaryWindow.h"

#include "Unit1.h"
#include "forms.h"
#include "valueforms.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace wm {

namespace texts {
const QString SummaryCaption = QStringLiteral("Итоги игры");
const QString SummaryScore =
    QStringLiteral("Правильных ответов: %1     Неправильных ответов: %2     "
                   "Набрано очков: %3");
const QString WordsInBook = QStringLiteral("Слов в книге ошибок: %1");
const QString EmptyBook = QStringLiteral("В книге ошибок нет слов.");
const QString Practice = QStringLiteral("Работа над ошибками");
const QString CloseSummary = QStringLiteral("Закрыть");
const QString Learn = QStringLiteral("Учить слова");
const QString QuestionHeader = QStringLiteral("Вопрос");
const QString AnswerHeader = QStringLiteral("Правильный ответ");
const QString ChosenHeader = QStringLiteral("Ваш ответ");
} // namespace texts

namespace {
const QColor MissedColor(180, 0, 0);
const QColor RightColor(0, 120, 0);
constexpr int MarkColumnWidth = 26;
// The table, below the game's own lines when it has some.
constexpr QRect TablePlace(8, 48, 465, 242);
// Label3 fills y 48 to 80 (36 - 4 high) and the table then starts at 48 + 36 = 84, which leaves 4
// pixels between them.
constexpr int GameLinesHeight = 36;
} // namespace

TfrmGameSummary::TfrmGameSummary(Forms& forms, QWidget* parent)
    : ToolWindow(parent, texts::SummaryCaption, QSize(480, 330)), m_forms(forms)
{
    // Not modal: the board stays in reach, and a game that ends while another
    // window is open waits for it quietly.
    setModal(false);

    Label1 = plainLabel(this);
    Label1->setGeometry(8, 8, 464, 17);
    Label2 = plainLabel(this);
    Label2->setGeometry(8, 28, 464, 17);
    Label3 = plainLabel(this);
    Label3->setGeometry(8, 48, 464, GameLinesHeight - 4);
    Label3->hide();
    buildTable();

    Button1 = new QPushButton(texts::Practice, this);
    Button1->setGeometry(8, 298, 161, 25);
    // An auto-default button becomes the default while it has the focus; turning that off keeps
    // Enter on Button2, which closes the window.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TfrmGameSummary::Button1Click);
    Button3 = new QPushButton(texts::Learn, this);
    Button3->setGeometry(176, 298, 121, 25);
    Button3->setAutoDefault(false);
    connect(Button3, &QPushButton::clicked, this, &TfrmGameSummary::Button3Click);
    Button2 = new QPushButton(texts::CloseSummary, this);
    Button2->setGeometry(384, 298, 89, 25);
    Button2->setDefault(true);
    connect(Button2, &QPushButton::clicked, this, &TfrmGameSummary::Button2Click);
    setCancelButton(Button2);
}

void TfrmGameSummary::buildTable()
{
    ListView1 = new QTableWidget(0, ColumnCount, this);
    ListView1->setGeometry(TablePlace);
    ListView1->setHorizontalHeaderLabels(
        {QString(), texts::QuestionHeader, texts::AnswerHeader, texts::ChosenHeader});
    ListView1->verticalHeader()->hide();
    QHeaderView* header = ListView1->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    // Must follow the call above, which sets every column. The fixed width set next would have no
    // lasting effect on a stretched column.
    header->setSectionResizeMode(MarkColumn, QHeaderView::Fixed);
    ListView1->setColumnWidth(MarkColumn, MarkColumnWidth);
    ListView1->setShowGrid(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setWordWrap(false);
    ListView1->setStyleSheet(QStringLiteral("QTableWidget { background: rgb(216, 228, 248); }"));
}

void TfrmGameSummary::showSummary(const GameSummary& summary, qsizetype wordsInBook,
                                  const QStringList& gameLines)
{
    Label3->setText(gameLines.join(QLatin1Char('\n')));
    Label3->setVisible(!gameLines.isEmpty());
    // The window is reused, so the full place must be restored too. Only the top edge moves: from
    // y 48 and 242 high to y 84 and 206 high, still ending at 290, above the buttons.
    ListView1->setGeometry(gameLines.isEmpty() ? TablePlace
                                               : TablePlace.adjusted(0, GameLinesHeight, 0, 0));
    // Each arg() fills the lowest marker left, so the order of the calls must match the order in
    // the text.
    Label1->setText(texts::SummaryScore.arg(integerText(summary.rightAnswers),
                                            integerText(summary.wrongAnswers),
                                            integerText(summary.points)));
    Label2->setText(wordsInBook > 0 ? texts::WordsInBook.arg(wordsInBook) : texts::EmptyBook);
    Button1->setEnabled(wordsInBook > 0);
    ListView1->clearContents();
    // addRow appends at the end, so the rows of the previous game have to go first.
    ListView1->setRowCount(0);
    for (const AnsweredQuestion& answered : summary.answers)
        addRow(answered);
    ListView1->scrollToTop();
    show();
    raise();
    activateWindow();
}

void TfrmGameSummary::addRow(const AnsweredQuestion& answered)
{
    const int row = ListView1->rowCount();
    // The row must exist before setItem puts cells in it; the table then owns the items.
    ListView1->insertRow(row);
    auto cell = [&](Column column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        ListView1->setItem(row, column, item);
        return item;
    };
    QTableWidgetItem* mark = cell(MarkColumn, answered.right ? RightMark : WrongMark);
    mark->setTextAlignment(Qt::AlignCenter);
    mark->setForeground(answered.right ? RightColor : MissedColor);
    cell(QuestionColumn, answered.asked.question);
    cell(AnswerColumn, answered.asked.answer);
    // A right answer gets no item in the last column, so code reading that cell must expect null.
    if (answered.right)
        return;
    QTableWidgetItem* chosen = cell(ChosenColumn, answered.chosen);
    // A copy of the table's font, so that only this cell is struck through.
    QFont struck = ListView1->font();
    struck.setStrikeOut(true);
    chosen->setFont(struck);
    chosen->setForeground(MissedColor);
}

void TfrmGameSummary::Button1Click()
{
    // Hidden first because starting a game may bring up questions or a refusal; if no game starts,
    // the summary stays hidden.
    hide();
    m_forms.frmMain->N24Click();
}

void TfrmGameSummary::Button3Click()
{
    hide();
    m_forms.frmMain->N25Click();
}

void TfrmGameSummary::Button2Click()
{
    hide();
}

} // namespace wm
