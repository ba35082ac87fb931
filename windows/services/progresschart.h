#pragma once

#include "players/history.h"

class QWidget;

namespace wm {

// The chart of a player's games beside the results table: points per game
// and the share of right answers, in date order. It is drawn with Qt Charts,
// which lives in the optional module wordmill_chart, so that only opening the
// results window loads it.
class ProgressChart {
  public:
    virtual ~ProgressChart() = default;
    // The chart's widget, a child of the parent it was made with, which owns
    // it and this chart with it.
    virtual QWidget* widget() = 0;
    virtual void show(const history::Chart& chart) = 0;
};

// The optional module (optionalmodule.h) the chart comes from.
inline const QString ProgressChartModule = QStringLiteral("wordmill_chart");

// The module's entry point: a new chart whose widget is a child of `parent`.
using MakeProgressChart = ProgressChart* (*)(QWidget* parent);
inline constexpr char MakeProgressChartSymbol[] = "wordmill_make_progress_chart";

} // namespace wm
