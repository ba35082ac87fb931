#include "gamesummarywindow.h"

#include "board/feedbackline.h"
#include "board/gameboard.h"
#include "forms.h"
#include "services/accessibility.h"
#include "services/wordnotespanel.h"
#include "text/valuetext.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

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
constexpr int MarkColumnWidth = 26;
constexpr QSize SmallestSize(480, 400);
// Room the window manager's title bar and frame take around the window.
constexpr int FrameRoom = 48;
// Long enough for a key the player's hand was already pressing for the board
// when the window came up.
constexpr qint64 KeysWaitMs = 1000;
} // namespace

// The window shows when a game ends and takes the keyboard, also while the
// player is typing an answer: Enter, a blank or Esc meant for the board then
// lands here and would press "Закрыть" before the summary was ever seen.
// Those keys are held back when pressed within a moment of the window
// showing, and while held down since (repeats included); the keys that move
// in the table are left alone.
class KeysForTheBoard final : public QObject {
  public:
    KeysForTheBoard(QWidget& window, const Clock& clock) : QObject(&window), m_clock(clock)
    {
        window.installEventFilter(this);
        for (QWidget* child : window.findChildren<QWidget*>())
            child->installEventFilter(this);
    }

    void windowShown()
    {
        m_shownAt = m_clock.now();
        m_held.clear();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = event->type() == QEvent::KeyPress;
        if (press || event->type() == QEvent::KeyRelease) {
            const auto& key = *static_cast<const QKeyEvent*>(event);
            if (pressesAButton(key.key()) && (press ? holdsBack(key) : holdsBackRelease(key)))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    static bool pressesAButton(int key)
    {
        return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
               key == Qt::Key_Escape;
    }

    bool holdsBack(const QKeyEvent& press)
    {
        // On X11 the repeats of a held key can come as a release and a press
        // at the same moment instead of marked repeats.
        const bool repeat =
            press.isAutoRepeat() || (press.timestamp() != 0 && press.timestamp() == m_releasedAt &&
                                     press.key() == m_releasedKey);
        // A clock put back since does not hold keys back for good.
        const qint64 sinceShown = m_shownAt.msecsTo(m_clock.now());
        const bool early = sinceShown >= 0 && sinceShown < KeysWaitMs;
        if (!repeat && !early && !m_held.contains(press.key()))
            return false;
        m_held.insert(press.key());
        return true;
    }

    bool holdsBackRelease(const QKeyEvent& release)
    {
        if (release.isAutoRepeat())
            return m_held.contains(release.key());
        if (!m_held.remove(release.key()))
            return false;
        m_releasedKey = release.key();
        m_releasedAt = release.timestamp();
        return true;
    }

    const Clock& m_clock;
    QDateTime m_shownAt;
    QSet<int> m_held; // held back since pressed, until let go
    int m_releasedKey = 0;
    quint64 m_releasedAt = 0;
};

// Draws the right answer of a typed question with its letters marked; the
// item keeps the plain answer, which is what a screen reader reads.
class MarkedLettersDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void clear() { m_partsOfRow.clear(); }
    void setParts(int row, const QList<TextPart>& parts) { m_partsOfRow.insert(row, parts); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        const auto parts = m_partsOfRow.constFind(index.row());
        if (parts == m_partsOfRow.cend()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        cell.text.clear();
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
        const QPalette::ColorRole text =
            cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        drawTextParts(*painter, room.adjusted(2, 0, 0, 0), cell.font, *parts,
                      {cell.palette.color(text), currentLook().listMissed});
        painter->restore();
    }

  private:
    QHash<int, QList<TextPart>> m_partsOfRow;
};

TfrmGameSummary::TfrmGameSummary(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, texts::SummaryCaption, SmallestSize), m_forms(forms)
{
    // Not modal: the board stays in reach, and a game that ends while another
    // window is open waits for it quietly.
    setModal(false);
    // A game's questions are shown whole: the window grows with them.
    setMinimumSize(SmallestSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);

    Label1 = plainLabel(this);
    Label2 = plainLabel(this);
    // The learning game's own lines (new words, reviews, next ones due).
    Label3 = plainLabel(this);
    Label3->hide();
    buildTable();
    WhyAsked = plainLabel(this);
    WhyAsked->setWordWrap(true);
    WhyAsked->hide();
    Notes = new WordNotesPanel(forms.wordNotes, services.speech, this);
    Notes->setFixedHeight(72);

    Button1 = new QPushButton(texts::Practice, this);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TfrmGameSummary::Button1Click);
    Button3 = new QPushButton(texts::Learn, this);
    Button3->setAutoDefault(false);
    connect(Button3, &QPushButton::clicked, this, &TfrmGameSummary::Button3Click);
    Button2 = new QPushButton(texts::CloseSummary, this);
    Button2->setDefault(true);
    connect(Button2, &QPushButton::clicked, this, &TfrmGameSummary::Button2Click);
    setCancelButton(Button2);
    a11y::describe(ListView1, QStringLiteral("Ответы этой игры"));
    ListView1->setTabKeyNavigation(false);
    a11y::chainTabOrder({ListView1, Notes->SayButton, Button1, Button3, Button2});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(ListView1, 1);
    layout->addWidget(WhyAsked);
    layout->addWidget(Notes);
    layout->addLayout(buttons);
    m_keysForTheBoard = new KeysForTheBoard(*this, services.clock);
}

void TfrmGameSummary::buildTable()
{
    ListView1 = new QTableWidget(0, ColumnCount, this);
    ListView1->setHorizontalHeaderLabels(
        {QString(), texts::QuestionHeader, texts::AnswerHeader, texts::ChosenHeader});
    ListView1->verticalHeader()->hide();
    ListView1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListView1->setColumnWidth(MarkColumn, MarkColumnWidth);
    ListView1->setShowGrid(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setWordWrap(true);
    ListView1->setTextElideMode(Qt::ElideNone);
    ListView1->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    colorList(ListView1, colors::QuestionBox, colors::ListText);
    m_markedLetters = new MarkedLettersDelegate(ListView1);
    ListView1->setItemDelegateForColumn(AnswerColumn, m_markedLetters);
    connect(ListView1, &QTableWidget::currentCellChanged, this, &TfrmGameSummary::RowChange);
}

// The English word of a row is kept with its question.
void TfrmGameSummary::RowChange()
{
    const QTableWidgetItem* question = ListView1->item(ListView1->currentRow(), QuestionColumn);
    Notes->showWord(question ? question->data(Qt::UserRole).toString() : QString());
    showWhyAsked();
}

namespace {
constexpr int WhyAskedRole = Qt::UserRole + 1;
} // namespace

// The learning game's reason for a row: its question's tooltip, and the line
// under the table while the row is chosen.
void TfrmGameSummary::noteWhyAsked(int row, const QString& note)
{
    if (note.isEmpty())
        return;
    QTableWidgetItem* question = ListView1->item(row, QuestionColumn);
    question->setData(WhyAskedRole, note);
    question->setToolTip(note);
}

void TfrmGameSummary::showWhyAsked()
{
    const QTableWidgetItem* question = ListView1->item(ListView1->currentRow(), QuestionColumn);
    const QString note = question ? question->data(WhyAskedRole).toString() : QString();
    WhyAsked->setText(note.isEmpty() ? QString() : QStringLiteral("Почему спросили: %1").arg(note));
    WhyAsked->setVisible(!note.isEmpty());
}

// The width `column` asks for its texts on one line, its header's included.
int TfrmGameSummary::widestText(int column) const
{
    constexpr int CellRoom = 12; // the cell's margins and grid line
    const QString header = ListView1->horizontalHeaderItem(column)->text();
    int widest = ListView1->horizontalHeader()->fontMetrics().horizontalAdvance(header);
    for (int row = 0; row < ListView1->rowCount(); ++row)
        if (const QTableWidgetItem* cell = ListView1->item(row, column))
            widest = std::max(widest, ListView1->fontMetrics().horizontalAdvance(cell->text()));
    return widest + CellRoom;
}

// The text columns share the table's width as their widest texts ask, and
// the rows grow to the lines their texts wrap into. Done here, not by the
// header's own stretching, so that the sizes are known before the window
// shows.
void TfrmGameSummary::spreadColumns(int tableWidth)
{
    const int room = tableWidth - 2 * ListView1->frameWidth() - MarkColumnWidth -
                     ListView1->verticalScrollBar()->sizeHint().width();
    // A column that asks less than an even share gets what it asks (a short
    // answer keeps its header whole); the long ones share the rest as they ask.
    QList<int> sharing{QuestionColumn, AnswerColumn, ChosenColumn};
    int roomLeft = room;
    for (bool settled = true; settled && !sharing.isEmpty();) {
        settled = false;
        const int evenShare = roomLeft / int(sharing.size());
        for (qsizetype i = 0; i < sharing.size(); ++i)
            if (const int asked = widestText(sharing[i]); asked <= evenShare) {
                ListView1->setColumnWidth(sharing[i], asked);
                roomLeft -= asked;
                sharing.remove(i);
                settled = true;
                break;
            }
    }
    if (sharing.isEmpty()) // all whole on one line: the questions take the room left
        ListView1->setColumnWidth(QuestionColumn,
                                  ListView1->columnWidth(QuestionColumn) + roomLeft);
    int askedBySharing = 0;
    for (int column : sharing)
        askedBySharing += widestText(column);
    for (int column : sharing)
        ListView1->setColumnWidth(
            column, std::max(MarkColumnWidth, roomLeft * widestText(column) / askedBySharing));
    ListView1->resizeRowsToContents();
}

// As wide as the longest texts ask, as tall as all the rows, both within the
// screen; beyond it the rows scroll.
void TfrmGameSummary::fitToQuestions()
{
    const QRect screenRoom = screen()->availableGeometry();
    const QSize largest(std::max(SmallestSize.width(), screenRoom.width() - FrameRoom),
                        std::max(SmallestSize.height(), screenRoom.height() - FrameRoom));
    const QMargins around = layout()->contentsMargins();
    const int sides = around.left() + around.right();
    int askedWidth = 2 * ListView1->frameWidth() + MarkColumnWidth +
                     ListView1->verticalScrollBar()->sizeHint().width() + sides;
    for (int column = QuestionColumn; column < ColumnCount; ++column)
        askedWidth += widestText(column);
    const int width = std::clamp(askedWidth, SmallestSize.width(), largest.width());
    spreadColumns(width - sides);

    int rowsHeight = 0;
    for (int row = 0; row < ListView1->rowCount(); ++row)
        rowsHeight += ListView1->rowHeight(row);
    const int tableHeight = rowsHeight + ListView1->horizontalHeader()->sizeHint().height() +
                            2 * ListView1->frameWidth();
    const int otherHeight = layout()->sizeHint().height() - ListView1->sizeHint().height();
    resize(width, std::clamp(tableHeight + otherHeight, SmallestSize.height(), largest.height()));
}

void TfrmGameSummary::resizeEvent(QResizeEvent* event)
{
    ToolWindow::resizeEvent(event);
    const QMargins around = layout()->contentsMargins();
    spreadColumns(width() - around.left() - around.right());
}

void TfrmGameSummary::showSummary(const GameSummary& summary, qsizetype wordsInBook,
                                  const QStringList& gameLines, const QStringList& rowNotes)
{
    Label3->setText(gameLines.join(QLatin1Char('\n')));
    Label3->setVisible(!gameLines.isEmpty());
    Label1->setText(texts::SummaryScore.arg(integerText(summary.rightAnswers),
                                            integerText(summary.wrongAnswers),
                                            integerText(summary.points)));
    Label2->setText(wordsInBook > 0 ? texts::WordsInBook.arg(wordsInBook) : texts::EmptyBook);
    Button1->setEnabled(wordsInBook > 0);
    ListView1->clearContents();
    ListView1->setRowCount(0);
    m_markedLetters->clear();
    for (const AnsweredQuestion& answered : summary.answers)
        addRow(answered);
    for (int row = 0; row < rowNotes.size() && row < ListView1->rowCount(); ++row)
        noteWhyAsked(row, rowNotes[row]);
    fitToQuestions();
    ListView1->scrollToTop();
    ListView1->setCurrentCell(summary.answers.isEmpty() ? -1 : 0, QuestionColumn);
    RowChange();
    m_keysForTheBoard->windowShown();
    show();
    raise();
    activateWindow();
}

void TfrmGameSummary::addRow(const AnsweredQuestion& answered)
{
    const int row = ListView1->rowCount();
    ListView1->insertRow(row);
    auto cell = [&](Column column, const QString& text) {
        auto* item = new QTableWidgetItem(text);
        ListView1->setItem(row, column, item);
        return item;
    };
    QTableWidgetItem* mark = cell(MarkColumn, answered.right ? RightMark : WrongMark);
    mark->setData(Qt::AccessibleTextRole, a11y::markInWords(answered.right));
    mark->setTextAlignment(Qt::AlignCenter);
    const Look& look = currentLook();
    mark->setForeground(answered.right ? look.listRight : look.listMissed);
    // The English side, question or answer, with its transcription.
    const bool englishAsked = answered.asked.direction != settings::EnglishToRussian;
    auto shown = [&](const QString& text, bool english) {
        return english ? m_forms.wordNotes.withTranscription(text) : text;
    };
    QTableWidgetItem* question = cell(QuestionColumn, shown(answered.asked.question, englishAsked));
    question->setData(Qt::UserRole, englishSide(answered.asked));
    cell(AnswerColumn, shown(answered.asked.answer, !englishAsked));
    const auto& typed = answered.typedAnswer;
    if (typed && typed->verdict != typed::Verdict::Right)
        m_markedLetters->setParts(row, markedLetterParts(*typed));
    if (answered.right) {
        // A forgiven typo shows as it was typed.
        if (typed && typed->verdict == typed::Verdict::Typo)
            cell(ChosenColumn, answered.chosen);
        return;
    }
    QTableWidgetItem* chosen = cell(ChosenColumn, answered.chosen);
    QFont struck = ListView1->font();
    struck.setStrikeOut(true);
    chosen->setFont(struck);
    chosen->setForeground(look.listMissed);
}

void TfrmGameSummary::Button1Click()
{
    hide();
    m_forms.board->askForGame(GameKind::Practice);
}

void TfrmGameSummary::Button3Click()
{
    hide();
    m_forms.board->askForGame(GameKind::Learning);
}

void TfrmGameSummary::Button2Click()
{
    hide();
}

} // namespace wm
