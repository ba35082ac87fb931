#pragma once

#include <QDate>
#include <QList>
#include <QString>

class QWidget;

namespace wm {

// The chart of "Мой прогресс": how many reviews fall due on each of the next
// days, as bars. Like the results window's chart it is drawn with Qt Charts
// in the optional module wordmill_chart (progresschart.h), loaded the first
// time the window shows.
class DueChart {
  public:
    virtual ~DueChart() = default;
    // The chart's widget, a child of the parent it was made with, which owns
    // it and this chart with it.
    virtual QWidget* widget() = 0;
    // `duePerDay[i]` reviews fall due on `firstDay` + i days.
    virtual void show(QDate firstDay, const QList<int>& duePerDay) = 0;
};

// The module's entry point: a new chart whose widget is a child of `parent`.
using MakeDueChart = DueChart* (*)(QWidget* parent);
inline constexpr char MakeDueChartSymbol[] = "wordmill_make_due_chart";

} // namespace wm
