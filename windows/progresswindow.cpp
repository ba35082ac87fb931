/*
 * Lays out the progress window and fills it from one reading of the player's answer history.
 * Showing the window places the due chart and calls FormShow(), which takes the time, the memory
 * and the player from the session and passes them to showFigures(); that fills the labels and the
 * chart, then the weeks and the difficult words. The vocabulary estimate goes another way:
 * startEstimate() hands a worker its own input, and a timer on the window's thread collects the
 * result in takeEstimate(). Setting a word aside or bringing it back changes the session's records
 * and runs FormShow() again, so every part is refilled together.
 */
#include "progresswindow.h"

#include "forms.h"
#include "learning/learningday.h"
#include "learning/placementround.h"
#include "services/duechart.h"
#include "services/progresschart.h"

#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace wm {

namespace texts {
const QString ProgressCaption = QStringLiteral("Мой прогресс");
const QString PlayerIs = QStringLiteral("Игрок: %1     Направление: %2");
const QString Words = QStringLiteral("Знаю слов: %1     Учу: %2     Ещё не встречались: %3");
const QString Due = QStringLiteral("Повторить сегодня: %1     завтра: %2     за неделю: %3");
const QString CloseProgress = QStringLiteral("Закрыть");
const QString Estimating = QStringLiteral("Считаем, сколько слов вы знаете…");
} // namespace texts

namespace {
// In window pixels: it ends at y = 322, between Label3, which ends at 65, and Label4, which starts
// at 328.
constexpr QRect DueChartPlace(8, 72, 504, 250);
} // namespace

// ---- the weeks -----------------------------------------------------------

namespace texts {
const QString Days = QStringLiteral("Дней с игрой: %1     Подряд: %2     Ответов: %3, сегодня: %4");
const QString DailyGoalOf = QStringLiteral(" из %1");
const QString WordsLearned = QStringLiteral("Выучено слов на этой неделе: %1     на прошлой: %2");
const QString CalendarTitle = QStringLiteral(
    "12 недель: чем темнее день, тем больше ответов; под неделями — % верных в «Учить слова»");
// Monday must stay first: paintEvent() uses the row number, 0 to 6, as the index here and in the
// calendar's days.
const QStringList WeekDays{QStringLiteral("пн"), QStringLiteral("вт"), QStringLiteral("ср"),
                           QStringLiteral("чт"), QStringLiteral("пт"), QStringLiteral("сб"),
                           QStringLiteral("вс")};
} // namespace texts

namespace {

// Declared ahead because StudyCalendar calls it before its definition below.
QFont smallerFont(QFont font);

// The last 12 weeks, a column a week from Monday down, a cell a day shaded
// by its answers; under each week the learning game's share right.
class StudyCalendar : public QWidget {
  public:
    // Pixel sizes the drawing and fullSize() share. A column or row repeats every Cell + Gap = 17
    // pixels.
    static constexpr int Cell = 15;
    static constexpr int Gap = 2;
    static constexpr int DayNames = 22;
    static constexpr int MonthRow = 14;
    static constexpr int ShareRow = 14;

    explicit StudyCalendar(QWidget* parent) : QWidget(parent)
    {
        // A plain QWidget takes no focus by default; with this, Tab and so a screen reader can
        // reach the calendar.
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(QStringLiteral("Календарь 12 недель"));
    }

    // The size that holds everything paintEvent() draws. With 12 weeks it is 22 + 12 * 17 + 8 =
    // 234 wide and 14 + 7 * 17 + 14 + 2 = 149 high. It is constexpr because buildDifficultWords()
    // works out its own left edge from it at compile time.
    static constexpr QSize fullSize()
    {
        return {DayNames + CalendarWeeks * (Cell + Gap) + 8,
                MonthRow + 7 * (Cell + Gap) + ShareRow + 2};
    }

    // Takes new figures and asks for a repaint; it hides QWidget::show() and does not change
    // visibility. The description is rebuilt each time because a screen reader cannot read what is
    // only painted.
    void show(const StudyFigures& figures)
    {
        m_figures = figures;
        setAccessibleDescription(description());
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(smallerFont(font()));
        // Shades are relative to the busiest day of the whole calendar, so one very busy day can
        // make the others paler.
        const int busiest = *std::max_element(m_figures.calendar.begin(), m_figures.calendar.end());
        for (int weekday = 0; weekday < 7; ++weekday)
            painter.drawText(QRect(0, top(weekday), DayNames, Cell), Qt::AlignVCenter,
                             texts::WeekDays[weekday]);
        for (int week = 0; week < CalendarWeeks; ++week) {
            // A month's name stands over the first column and over each column whose Monday falls
            // in another month than the Monday before. A month that begins on a Wednesday is
            // therefore named over the following week.
            const QDate monday = m_figures.calendarStart.addDays(7 * week);
            if (week == 0 || monday.month() != monday.addDays(-7).month())
                painter.drawText(QRect(left(week), 0, 4 * Cell, MonthRow), Qt::AlignLeft,
                                 QLocale(QLocale::Russian)
                                     .standaloneMonthName(monday.month(), QLocale::ShortFormat));
            for (int weekday = 0; weekday < 7; ++weekday) {
                // Days lie week after week, Monday first: the Wednesday of week 2 is at 2 * 7 + 2
                // = 16.
                const int answers = m_figures.calendar[std::size_t(week * 7 + weekday)];
                // Such a day leaves its place empty, while a day with no answers still gets a
                // cell, so the two can be told apart.
                if (answers == NotYet)
                    continue;
                painter.fillRect(QRect(left(week), top(weekday), Cell, Cell),
                                 shadeColor(calendarShade(answers, busiest)));
            }
            // A week without answers has nothing written under it; a 0 means there were answers
            // and practically none were right. A share of 2 out of 3 is written as 67. The text
            // goes at top(7), the row just below Sunday.
            const WeekOfAnswers& learning = m_figures.learningWeeks[std::size_t(week)];
            if (learning.answers > 0)
                painter.drawText(QRect(left(week) - Gap, top(7), Cell + 2 * Gap, ShareRow),
                                 Qt::AlignCenter,
                                 QString::number(qRound(100 * learning.rightShare())));
        }
    }

  private:
    static int left(int week) { return DayNames + week * (Cell + Gap); }
    static int top(int weekday) { return MonthRow + weekday * (Cell + Gap); }

    // Shade 0 a pale cell, 4 the darkest green.
    static QColor shadeColor(int shade)
    {
        static const QColor Shades[] = {
            {225, 228, 232}, {170, 220, 160}, {110, 190, 100}, {50, 150, 60}, {20, 100, 35}};
        // The clamp keeps the index inside the five colours whatever shade is passed.
        return Shades[std::clamp(shade, 0, 4)];
    }

    // What a screen reader says: the share right week by week, the days played.
    QString description() const
    {
        // Weeks without answers are left out, as in the painting, so the text stays short to
        // listen to; if none is left, a sentence says so instead of an empty list.
        QStringList weeks;
        for (const WeekOfAnswers& week : m_figures.learningWeeks)
            if (week.answers > 0)
                weeks << QStringLiteral("неделя с %1: %2 %")
                             .arg(week.monday.toString(QStringLiteral("dd.MM")))
                             .arg(qRound(100 * week.rightShare()));
        return weeks.isEmpty() ? QStringLiteral("Ответов за 12 недель нет")
                               : QStringLiteral("Верных ответов в «Учить слова»: %1")
                                     .arg(weeks.join(QStringLiteral("; ")));
    }

    StudyFigures m_figures;
};

// The top of the lower half, from which the weeks and the difficult words measure their places. It
// begins below Label4, which ends at 345, and the calendar ends at 352 + 88 + 149 = 589, just
// above the button at 592. Moving it means moving the button and the window's height too.
constexpr int WeeksTop = 352;

QFont smallerFont(QFont font)
{
    // A font sized in pixels reports a point size of -1, so its pixel size is reduced instead: 15
    // becomes 12, and 9 would become 7 but is held at 8.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.8);
    else
        font.setPixelSize(std::max(8, font.pixelSize() * 4 / 5));
    return font;
}

} // namespace

void TfrmProgress::buildWeeks()
{
    DaysLabel = plainLabel(this);
    DaysLabel->setGeometry(8, WeeksTop, 504, 17);
    WordsLabel = plainLabel(this);
    WordsLabel->setGeometry(8, WeeksTop + 20, 504, 17);
    QLabel* title = plainLabel(this, texts::CalendarTitle);
    title->setGeometry(8, WeeksTop + 42, StudyCalendar::fullSize().width(), 44);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Calendar = new StudyCalendar(this);
    Calendar->setGeometry(QRect(QPoint(8, WeeksTop + 88), StudyCalendar::fullSize()));
    for (QLabel* label : {DaysLabel, WordsLabel}) {
        label->setFocusPolicy(Qt::TabFocus);
        label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    }
}

void TfrmProgress::showWeeks(const WordMemory& memory, const QString& player, const QDateTime& now)
{
    // Works on the player's whole history, not on the asked direction alone, unlike the figures
    // above it.
    m_weeks = studyFiguresOf(studyAnswersOf(memory.wholeHistoryOf(player)), now);
    const auto goal = readDailyGoal(m_services.settings);
    // The goal is put in before the text goes into the longer one, whose own markers are numbered
    // separately: 12 answers with a goal of 20 read "12 из 20". With no goal read, or NoDailyGoal,
    // the number stands alone.
    QString today = QString::number(m_weeks.answersToday);
    if (goal && *goal != NoDailyGoal)
        today += texts::DailyGoalOf.arg(*goal);
    DaysLabel->setText(texts::Days.arg(m_weeks.daysPlayed)
                           .arg(m_weeks.daysInARow)
                           .arg(m_weeks.answers)
                           .arg(today));
    WordsLabel->setText(
        texts::WordsLearned.arg(m_weeks.wordsLearnedThisWeek).arg(m_weeks.wordsLearnedLastWeek));
    // Calendar is declared as a plain QWidget because StudyCalendar exists only in this file;
    // buildWeeks() creates it as one, which is what makes the cast valid.
    static_cast<StudyCalendar*>(Calendar)->show(m_weeks);
}

// ---- the difficult words -------------------------------------------------

namespace texts {
const QString DifficultWords = QStringLiteral("Трудные слова:");
const QString NoDifficultWords = QStringLiteral("Трудных слов нет.");
const QString SetAsideMark = QStringLiteral(" (отложено)");
const QString SetAside = QStringLiteral("Отложить");
const QString BringBack = QStringLiteral("Вернуть");
} // namespace texts

void TfrmProgress::buildDifficultWords()
{
    // The column right of the calendar: with 12 weeks Left is 8 + 234 + 12 = 254 and Width 258,
    // which ends it at 512 like the labels above.
    constexpr int Left = 8 + StudyCalendar::fullSize().width() + 12;
    constexpr int Width = 512 - Left;
    QLabel* title = plainLabel(this, texts::DifficultWords);
    title->setGeometry(Left, WeeksTop + 42, Width, 17);
    DifficultList = new QListWidget(this);
    DifficultList->setGeometry(Left, WeeksTop + 62, Width, 90);
    DifficultList->setAccessibleName(QStringLiteral("Трудные слова"));
    title->setBuddy(DifficultList);
    DifficultExample = plainLabel(this);
    DifficultExample->setGeometry(Left, WeeksTop + 156, Width, 44);
    DifficultExample->setWordWrap(true);
    DifficultExample->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetAsideButton = new QPushButton(texts::SetAside, this);
    SetAsideButton->setGeometry(Left, WeeksTop + 202, 89, 25);
    BringBackButton = new QPushButton(texts::BringBack, this);
    BringBackButton->setGeometry(Left + 97, WeeksTop + 202, 89, 25);
    connect(DifficultList, &QListWidget::currentRowChanged, this, &TfrmProgress::difficultChosen);
    connect(SetAsideButton, &QPushButton::clicked, this, &TfrmProgress::SetAsideClick);
    connect(BringBackButton, &QPushButton::clicked, this, &TfrmProgress::BringBackClick);
}

// The player's difficult words in the direction, then those set aside that
// no longer count as difficult (a rename, a reread file): all can come back.
void TfrmProgress::showDifficultWords(const QString& player, const QString& direction,
                                      const QDateTime& now)
{
    AnswerRecords& records = m_forms.session.records();
    const SetAsideWords& setAside = records.setAsideWords();
    // The list's rows and m_difficult must match index by index, since chosenDifficult() looks a
    // row up here. It is filled before the list changes, because a change of row calls
    // difficultChosen() at once.
    m_difficult.clear();
    for (const AskedEntry& asked : records.difficultWordsOf(player, now).difficult())
        if (asked.direction == direction)
            m_difficult << asked;
    // The stored direction goes through drawnDirection() first, as the caller's did, so both are
    // compared in the same form. A word already listed as difficult is not added twice.
    for (const AskedEntry& asked : setAside.wordsOf(player))
        if (drawnDirection(asked.direction) == direction && !m_difficult.contains(asked))
            m_difficult << asked;
    // Read before clear(), which loses the current row; -1, when nothing is chosen, becomes 0.
    const int chosen = std::max(DifficultList->currentRow(), 0);
    DifficultList->clear();
    // The three texts go in with one arg() call, so a percent sign with a digit inside a word is
    // not taken for a marker.
    for (const AskedEntry& asked : m_difficult)
        DifficultList->addItem(
            QStringLiteral("%1 — %2%3")
                .arg(asked.question, asked.answer,
                     setAside.isSetAside(player, asked) ? texts::SetAsideMark : QString()));
    // This row has no entry in m_difficult, so chosenDifficult() returns nothing for it and both
    // buttons stay disabled.
    if (m_difficult.isEmpty())
        DifficultList->addItem(texts::NoDifficultWords);
    // Keeps the player's place by row number, not by word: if row 4 was chosen and only four rows
    // remain, row 3 is chosen.
    DifficultList->setCurrentRow(std::min(chosen, int(DifficultList->count()) - 1));
    difficultChosen();
}

std::optional<AskedEntry> TfrmProgress::chosenDifficult() const
{
    const int row = DifficultList->currentRow();
    if (row < 0 || row >= m_difficult.size())
        return std::nullopt;
    return m_difficult[row];
}

void TfrmProgress::difficultChosen()
{
    // With nothing chosen, setAside is false and both buttons are disabled; otherwise exactly one
    // is enabled.
    const auto asked = chosenDifficult();
    const bool setAside = asked && m_forms.session.records().setAsideWords().isSetAside(
                                       m_forms.session.state.PlayerName, *asked);
    SetAsideButton->setEnabled(asked && !setAside);
    BringBackButton->setEnabled(asked && setAside);
    DifficultExample->setText(asked ? m_forms.wordNotes.examples().of(englishSide(*asked))
                                    : QString());
}

void TfrmProgress::SetAsideClick()
{
    changeSetAside(&SetAsideWords::setAside);
}

void TfrmProgress::BringBackClick()
{
    changeSetAside(&SetAsideWords::bringBack);
}

// The chosen word set aside or brought back, and the window shown again.
void TfrmProgress::changeSetAside(Failure (SetAsideWords::*change)(const QString&,
                                                                   const AskedEntry&))
{
    // A copy of the entry, so it stays valid when FormShow() refills m_difficult.
    const auto asked = chosenDifficult();
    if (!asked)
        return;
    Session& session = m_forms.session;
    reported(m_services.dialogs,
             (session.records().setAsideWords().*change)(session.state.PlayerName, *asked));
    // Runs whether or not the change succeeded, so the list shows what the records now hold. It
    // also starts the estimate anew and moves the focus to the close button.
    FormShow();
}

TfrmProgress::TfrmProgress(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, texts::ProgressCaption, QSize(520, 624)), m_forms(forms),
      m_services(services), m_chartPlace(ProgressChartModule, MakeDueChartSymbol)
{
    Label1 = plainLabel(this);
    Label1->setGeometry(8, 8, 504, 17);
    Label2 = plainLabel(this);
    Label2->setGeometry(8, 28, 504, 17);
    Label3 = plainLabel(this);
    Label3->setGeometry(8, 48, 504, 17);
    Label4 = plainLabel(this);
    Label4->setGeometry(8, 328, 504, 17);
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    // The figures are read aloud and reached with Tab, as the only thing
    // besides the button.
    for (QLabel* label : {Label1, Label2, Label3, Label4}) {
        label->setFocusPolicy(Qt::TabFocus);
        label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    }
    // Qt takes the Tab order from the order of creation, so the order of these calls is also the
    // order in which Tab visits the widgets.
    buildWeeks();
    buildDifficultWords();
    Button1 = new QPushButton(texts::CloseProgress, this);
    Button1->setGeometry(424, 592, 89, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TfrmProgress::Button1Click);
    setCancelButton(Button1);
    constexpr int EstimateLookMs = 10;
    // Only the interval is set here; startEstimate() starts the timer, and takeEstimate() stops it
    // once the result is there.
    m_estimateWait.setInterval(EstimateLookMs);
    connect(&m_estimateWait, &QTimer::timeout, this, &TfrmProgress::takeEstimate);
}

// A fit still running is waited for: it reads nothing of the window's, but
// its result must not outlive it unread.
TfrmProgress::~TfrmProgress()
{
    // wait() needs a future that holds a result or a running task; before the first estimate, and
    // after takeEstimate() has called get(), it holds neither.
    if (m_estimating.valid())
        m_estimating.wait();
}

void TfrmProgress::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    // Placed before FormShow(), so that showFigures() already finds the chart to fill. chart() may
    // be null, and the rest of the window works without it.
    m_chartPlace.place(
        this, DueChartPlace, QStringLiteral("График повторений"),
        QStringLiteral("Сколько слов ждёт повторения в каждый из следующих 30 дней"));
    if (DueChart* chart = m_chartPlace.chart())
        chart->widget()->setAccessibleName(QStringLiteral("Повторений на день, следующие 30 дней"));
    FormShow();
}

void TfrmProgress::FormShow()
{
    Session& session = m_forms.session;
    // One moment serves all the figures, so the due counts, the weeks and the chart agree even
    // when the day changes meanwhile.
    const QDateTime now = m_services.clock.now();
    const WordMemory& memory = session.answerMemory(now);
    showReports(m_services.dialogs, session.takeReports());
    showFigures(memory, session.state.PlayerName, now, session.state.DirectionTrans,
                session.learningWords());
    // The window opens on its button, which Enter and Escape both press: the
    // figures and the calendar are reached from there with Tab.
    Button1->setFocus();
}

void TfrmProgress::showFigures(const WordMemory& memory, const QString& player,
                               const QDateTime& now, const QString& direction,
                               const LearningWords& words)
{
    // The one form of the direction used for the figures, the estimate and the difficult words, so
    // all of them speak of the same questions.
    const QString asked = drawnDirection(direction);
    m_figures = progressOfWords(memory, player, now, asked, words);
    startEstimate(vocabularyInputOf(memory, player, now, asked, words.starter));
    Label1->setText(texts::PlayerIs.arg(player, directionText(asked)));
    Label2->setText(
        texts::Words.arg(m_figures.known).arg(m_figures.learning).arg(m_figures.notSeen));
    Label3->setText(
        texts::Due.arg(m_figures.dueToday).arg(m_figures.dueTomorrow).arg(m_figures.dueThisWeek));
    if (DueChart* chart = m_chartPlace.chart())
        chart->show(learningDay(now),
                    QList<int>(m_figures.duePerDay.begin(), m_figures.duePerDay.end()));
    showWeeks(memory, player, now);
    showDifficultWords(player, asked, now);
}

// "Вы знаете примерно N из 5 000 самых частых слов (от A до B)": what the
// memory holds is read here, the curve is fitted on a worker.
void TfrmProgress::startEstimate(VocabularyInput input)
{
    // Only one fit runs at a time. An earlier one is waited for, which holds up the window's
    // thread, and its result is dropped when the future is replaced.
    if (m_estimating.valid())
        m_estimating.wait();
    m_estimate.reset();
    Label4->setText(texts::Estimating);
    // The input is moved into the task, so the worker touches nothing of the window. The async
    // policy matters: a deferred task would never become ready for takeEstimate(), which only
    // looks and does not wait.
    m_estimating = std::async(std::launch::async,
                              [input = std::move(input)] { return estimateVocabulary(input); });
    m_estimateWait.start();
}

void TfrmProgress::takeEstimate()
{
    // A wait of zero seconds only asks whether the fit is done, so the window stays responsive
    // between looks. Polling from a timer also keeps the label's change on the window's thread,
    // where Qt requires it.
    if (!m_estimating.valid() ||
        m_estimating.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    m_estimateWait.stop();
    // get() can be called once per fit and leaves the future invalid, which the checks of valid()
    // here, in startEstimate() and in the destructor rely on.
    m_estimate = m_estimating.get();
    Label4->setText(knownWordsText(*m_estimate));
}

void TfrmProgress::Button1Click()
{
    accept();
}

} // namespace wm
