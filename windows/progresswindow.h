#pragma once

#include "learning/learningsource.h"
#include "learning/progress.h"
#include "services/chartplace.h"
#include "services/duechart.h"
#include "services/services.h"
#include "services/windowstyle.h"

class QPushButton;

namespace wm {

class Forms;

// "Мой прогресс": how many words the current player knows, is learning and
// has not met yet, the reviews due in the days ahead (with a chart of the
// next thirty days) and an estimate of the player's vocabulary, for the
// direction the game asks in.
class TfrmProgress : public ToolWindow {
  public:
    TfrmProgress(Forms& forms, Services& services, QWidget* parent);

    // Fills the window with the current player's figures.
    void FormShow();
    // Fills it with `player`'s figures from `memory` at `now`.
    void showFigures(const WordMemory& memory, const QString& player, const QDateTime& now,
                     const QString& direction, const LearningWords& words);
    void Button1Click(); // Закрыть

    const ProgressFigures& figures() const { return m_figures; }
    const VocabularyEstimate& estimate() const { return m_estimate; }

    QLabel* Label1 = nullptr; // the player
    QLabel* Label2 = nullptr; // known, learning, not seen
    QLabel* Label3 = nullptr; // due
    QLabel* Label4 = nullptr; // the estimate
    QPushButton* Button1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Forms& m_forms;
    Services& m_services;
    ModuleChart<DueChart> m_chartPlace;
    ProgressFigures m_figures;
    VocabularyEstimate m_estimate;
};

} // namespace wm
