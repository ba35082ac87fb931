#pragma once

#include "services/accessibility.h"
#include "services/optionalmodule.h"
#include "services/windowstyle.h"

#include <QAbstractScrollArea>
#include <QRect>

namespace wm {

// A window's chart from the chart module, made the first time the window
// shows, so that Qt Charts is never loaded at the start. Without the module
// the window says so where the chart would be and does all the rest.
template <class Chart> class ModuleChart {
  public:
    using Make = Chart* (*)(QWidget* parent);

    ModuleChart(const QString& moduleName, const char* makeSymbol)
        : m_module(moduleName), m_makeSymbol(makeSymbol)
    {
    }

    // Makes the chart (or the notice) at `place` in `window`, once; a reader
    // knows it by `name` and `description`.
    void place(QWidget* window, const QRect& place, const QString& name, const QString& description)
    {
        if (m_chart || m_noChart)
            return;
        const auto make = m_module.function<Make>(m_makeSymbol);
        if (!make) {
            qWarning("No chart: %s", qPrintable(m_module.errorString()));
            m_noChart = plainLabel(window, QStringLiteral("График недоступен"));
            m_noChart->setAlignment(Qt::AlignCenter);
            m_noChart->setGeometry(place);
            m_noChart->show();
            return;
        }
        m_chart = make(window);
        // A picture to read, with nothing to do by keys: Tab passes it by.
        m_chart->widget()->setFocusPolicy(Qt::NoFocus);
        if (auto* view = qobject_cast<QAbstractScrollArea*>(m_chart->widget()))
            view->viewport()->setFocusPolicy(Qt::NoFocus);
        a11y::describe(m_chart->widget(), name, description);
        m_chart->widget()->setGeometry(place);
        m_chart->widget()->show();
    }

    // The chart; nullptr before it was placed or without the module.
    Chart* chart() const { return m_chart; }

  private:
    OptionalModule m_module;
    const char* m_makeSymbol;
    Chart* m_chart = nullptr;
    QLabel* m_noChart = nullptr;
};

} // namespace wm
