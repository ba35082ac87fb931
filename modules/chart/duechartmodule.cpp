// The optional module wordmill_chart, its second chart: the reviews due per
// day in "Мой прогресс", drawn with Qt Charts.

#include "services/duechart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QValueAxis>

#include <algorithm>
#include <type_traits>

namespace wm {
namespace {

namespace texts {
const QString Due = QStringLiteral("Повторений на день");
} // namespace texts

// Every day gets a bar; the chart's title says which days they are.

class QtDueChart final : public QChartView, public DueChart {
  public:
    explicit QtDueChart(QWidget* parent) : QChartView(new QChart, parent)
    {
        QChart* drawn = QChartView::chart();
        drawn->legend()->hide();
        drawn->setMargins(QMargins(2, 2, 2, 2));
        m_bars = new QBarSet(texts::Due, drawn);
        m_series = new QBarSeries(drawn);
        m_series->append(m_bars);
        m_series->setBarWidth(0.8);
        drawn->addSeries(m_series);
        m_days = new QBarCategoryAxis(drawn);
        // A day's column is narrower than a date: each bar is named by its
        // day of the month, in a smaller font, and the title gives the months.
        QFont dates = m_days->labelsFont();
        dates.setPixelSize(9);
        m_days->setLabelsFont(dates);
        // Two digits are a little wider than the room the axis gives a bar,
        // which it would cut to "..." for every day.
        m_days->setTruncateLabels(false);
        drawn->addAxis(m_days, Qt::AlignBottom);
        m_series->attachAxis(m_days);
        m_counts = new QValueAxis(drawn);
        m_counts->setTitleText(texts::Due);
        m_counts->setLabelFormat(QStringLiteral("%.0f"));
        drawn->addAxis(m_counts, Qt::AlignLeft);
        m_series->attachAxis(m_counts);
        setRenderHint(QPainter::Antialiasing);
    }

    QWidget* widget() override { return this; }

    void show(QDate firstDay, const QList<int>& duePerDay) override
    {
        QList<qreal> values;
        QStringList days;
        int most = 0;
        for (qsizetype day = 0; day < duePerDay.size(); ++day) {
            values << duePerDay[day];
            most = std::max(most, duePerDay[day]);
            // The axis tells its categories apart by their texts: a number
            // shown already (30 days span two months) gets an invisible mark.
            QString name = QString::number(firstDay.addDays(day).day());
            while (days.contains(name))
                name += QChar(0x200B);
            days << name;
        }
        if (!duePerDay.isEmpty())
            QChartView::chart()->setTitle(
                QStringLiteral("Дни с %1 по %2")
                    .arg(firstDay.toString(QStringLiteral("dd.MM")),
                         firstDay.addDays(duePerDay.size() - 1).toString(QStringLiteral("dd.MM"))));
        m_bars->remove(0, m_bars->count());
        m_bars->append(values);
        m_days->clear();
        m_days->append(days);
        m_counts->setRange(0, std::max(most, 4));
        m_counts->applyNiceNumbers();
    }

  private:
    QBarSet* m_bars = nullptr;
    QBarSeries* m_series = nullptr;
    QBarCategoryAxis* m_days = nullptr;
    QValueAxis* m_counts = nullptr;
};

} // namespace
} // namespace wm

extern "C" Q_DECL_EXPORT wm::DueChart* wordmill_make_due_chart(QWidget* parent)
{
    return new wm::QtDueChart(parent);
}

static_assert(std::is_same_v<decltype(&wordmill_make_due_chart), wm::MakeDueChart>,
              "the entry point has the type the progress window calls it with");
