#include "progresswindow.h"

#include "forms.h"
#include "learning/learningday.h"
#include "services/duechart.h"
#include "services/progresschart.h"

#include <QPushButton>

namespace wm {

namespace texts {
const QString ProgressCaption = QStringLiteral("Мой прогресс");
const QString PlayerIs = QStringLiteral("Игрок: %1     Направление: %2");
const QString Words = QStringLiteral("Знаю слов: %1     Учу: %2     Ещё не встречались: %3");
const QString Due = QStringLiteral("Повторить сегодня: %1     завтра: %2     за неделю: %3");
const QString CloseProgress = QStringLiteral("Закрыть");
} // namespace texts

namespace {
constexpr QRect DueChartPlace(8, 72, 504, 250);
} // namespace

TfrmProgress::TfrmProgress(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, texts::ProgressCaption, QSize(520, 392)), m_forms(forms),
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
    Button1 = new QPushButton(texts::CloseProgress, this);
    Button1->setGeometry(424, 358, 89, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TfrmProgress::Button1Click);
    setCancelButton(Button1);
}

void TfrmProgress::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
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
    const QDateTime now = m_services.clock.now();
    const WordMemory& memory = session.answerMemory(now);
    showReports(m_services.dialogs, session.takeReports());
    showFigures(memory, session.state.PlayerName, now, session.state.DirectionTrans,
                session.learningWords());
}

void TfrmProgress::showFigures(const WordMemory& memory, const QString& player,
                               const QDateTime& now, const QString& direction,
                               const LearningWords& words)
{
    const QString asked = drawnDirection(direction);
    m_figures = progressOf(memory, player, now, asked, words.own + words.starter);
    m_estimate = estimateVocabulary(memory, player, now, asked, words.starter);
    Label1->setText(texts::PlayerIs.arg(player, asked));
    Label2->setText(
        texts::Words.arg(m_figures.known).arg(m_figures.learning).arg(m_figures.notSeen));
    Label3->setText(
        texts::Due.arg(m_figures.dueToday).arg(m_figures.dueTomorrow).arg(m_figures.dueThisWeek));
    Label4->setText(estimateText(m_estimate));
    if (DueChart* chart = m_chartPlace.chart())
        chart->show(learningDay(now),
                    QList<int>(m_figures.duePerDay.begin(), m_figures.duePerDay.end()));
}

void TfrmProgress::Button1Click()
{
    accept();
}

} // namespace wm
