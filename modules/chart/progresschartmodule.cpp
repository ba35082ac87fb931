// The optional module wordmill_chart: the results window's progress chart,
// drawn with Qt Charts.

#include "services/progresschart.h"

#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <type_traits>

namespace wm {
namespace {

namespace texts {
const QString GamesAxis = QStringLiteral("Игры по порядку дат");
const QString PointsAxis = QStringLiteral("Очки");
const QString ShareAxis = QStringLiteral("Правильные ответы, %");
} // namespace texts

// Beyond this many games the points' markers would hide the lines.
constexpr qsizetype MostGamesWithMarkers = 60;

QValueAxis* makeAxis(QChart* chart, const QString& title, Qt::Alignment side)
{
    auto* axis = new QValueAxis(chart);
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axis, side);
    return axis;
}

QLineSeries* makeSeries(QChart* chart, const QString& name, QValueAxis* games, QValueAxis* values)
{
    auto* series = new QLineSeries(chart);
    series->setName(name);
    chart->addSeries(series);
    series->attachAxis(games);
    series->attachAxis(values);
    return series;
}

// The smallest of 1, 2, 5, 10, 20, 50 ... games between ticks that leaves
// at most ten ticks.
double gamesTickInterval(double games)
{
    constexpr int MostTicks = 10;
    for (double power = 1;; power *= 10) {
        for (const double step : {power, 2 * power, 5 * power}) {
            if (games / step <= MostTicks)
                return step;
        }
    }
}

class QtProgressChart final : public QChartView, public ProgressChart {
  public:
    // The view is made with its chart: a chart given to it later would leave
    // the view's own first chart behind, never deleted.
    explicit QtProgressChart(QWidget* parent) : QChartView(new QChart, parent)
    {
        QChart* drawn = QChartView::chart();
        drawn->legend()->setAlignment(Qt::AlignBottom);
        drawn->setMargins(QMargins(2, 2, 2, 2));
        m_games = makeAxis(drawn, texts::GamesAxis, Qt::AlignBottom);
        m_points = makeAxis(drawn, texts::PointsAxis, Qt::AlignLeft);
        m_share = makeAxis(drawn, texts::ShareAxis, Qt::AlignRight);
        m_share->setRange(0, 100);
        m_share->setTickCount(6);
        m_pointsSeries = makeSeries(drawn, texts::PointsAxis, m_games, m_points);
        m_shareSeries = makeSeries(drawn, texts::ShareAxis, m_games, m_share);
        setRenderHint(QPainter::Antialiasing);
    }

    QWidget* widget() override { return this; }

    void show(const history::Chart& chart) override
    {
        QList<QPointF> points;
        QList<QPointF> shares;
        for (qsizetype game = 0; game < chart.games.size(); ++game) {
            const history::ChartPoint& point = chart.games[game];
            const double place = double(game + 1);
            points << QPointF(place, point.points);
            if (point.rightShare)
                shares << QPointF(place, *point.rightShare * 100);
        }
        m_pointsSeries->replace(points);
        m_shareSeries->replace(shares);
        const bool markers = chart.games.size() <= MostGamesWithMarkers;
        m_pointsSeries->setPointsVisible(markers);
        m_shareSeries->setPointsVisible(markers);
        fitRanges(points);
    }

  private:
    // The games from the first to the last, ticked at whole games, and the
    // points from the lowest to the highest with zero always in sight, in
    // round numbers.
    void fitRanges(const QList<QPointF>& points)
    {
        const auto games = double(std::max<qsizetype>(1, points.size()));
        m_games->setRange(0.5, games + 0.5);
        m_games->setTickType(QValueAxis::TicksDynamic);
        m_games->setTickAnchor(0);
        m_games->setTickInterval(gamesTickInterval(games));
        double lowest = 0;
        double highest = 100;
        for (const QPointF& point : points) {
            lowest = std::min(lowest, point.y());
            highest = std::max(highest, point.y());
        }
        m_points->setRange(lowest, highest);
        m_points->applyNiceNumbers();
    }

    QValueAxis* m_games = nullptr;
    QValueAxis* m_points = nullptr;
    QValueAxis* m_share = nullptr;
    QLineSeries* m_pointsSeries = nullptr;
    QLineSeries* m_shareSeries = nullptr;
};

} // namespace
} // namespace wm

extern "C" Q_DECL_EXPORT wm::ProgressChart* wordmill_make_progress_chart(QWidget* parent)
{
    return new wm::QtProgressChart(parent);
}

static_assert(std::is_same_v<decltype(&wordmill_make_progress_chart), wm::MakeProgressChart>,
              "the entry point has the type the results window calls it with");
