#pragma once

#include "learning/difficultwords.h"
#include "learning/learningsource.h"
#include "learning/progress.h"
#include "learning/studystats.h"
#include "services/chartplace.h"
#include "services/duechart.h"
#include "services/services.h"
#include "services/windowstyle.h"

class QListWidget;
#include <QTimer>

#include <future>
#include <optional>

class QPushButton;

namespace wm {

class Forms;

// "Мой прогресс": how many words the current player knows, is learning and
// has not met yet, the reviews due in the days ahead (with a chart of the
// next thirty days) and an estimate of the player's vocabulary, for the
// direction the game asks in. The estimate is fitted on a worker thread: the
// window shows at once, with a line that says so until it comes; then the weeks (days played, words
// learned, a calendar of the last 12 weeks with the learning game's share right) and the difficult
// words, which the player may set aside or bring back.
class TfrmProgress : public ToolWindow {
  public:
    TfrmProgress(Forms& forms, Services& services, QWidget* parent);
    ~TfrmProgress() override;

    // Fills the window with the current player's figures.
    void FormShow();
    // Fills it with `player`'s figures from `memory` at `now`.
    void showFigures(const WordMemory& memory, const QString& player, const QDateTime& now,
                     const QString& direction, const LearningWords& words);
    void Button1Click(); // Закрыть

    const ProgressFigures& figures() const { return m_figures; }
    // The estimate shown; empty while it is being worked out.
    const std::optional<KnownWordsEstimate>& estimate() const { return m_estimate; }
    const StudyFigures& weeks() const { return m_weeks; }

    // The chosen difficult word set aside, or brought back.
    void SetAsideClick();
    void BringBackClick();

    QLabel* Label1 = nullptr;     // the player
    QLabel* Label2 = nullptr;     // known, learning, not seen
    QLabel* Label3 = nullptr;     // due
    QLabel* Label4 = nullptr;     // the estimate
    QLabel* DaysLabel = nullptr;  // days played, in a row, answers
    QLabel* WordsLabel = nullptr; // words learned this week and last
    QWidget* Calendar = nullptr;  // the last 12 weeks
    QListWidget* DifficultList = nullptr;
    QLabel* DifficultExample = nullptr; // the chosen word's example
    QPushButton* SetAsideButton = nullptr;
    QPushButton* BringBackButton = nullptr;
    QPushButton* Button1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildWeeks();
    void showWeeks(const WordMemory& memory, const QString& player, const QDateTime& now);
    void buildDifficultWords();
    void showDifficultWords(const QString& player, const QString& direction, const QDateTime& now);
    void difficultChosen();
    std::optional<AskedEntry> chosenDifficult() const;
    void changeSetAside(Failure (SetAsideWords::*change)(const QString&, const AskedEntry&));
    void startEstimate(VocabularyInput input);
    void takeEstimate();

    Forms& m_forms;
    Services& m_services;
    ModuleChart<DueChart> m_chartPlace;
    ProgressFigures m_figures;
    StudyFigures m_weeks;
    QList<AskedEntry> m_difficult; // as the list shows them
    std::optional<KnownWordsEstimate> m_estimate;
    std::future<KnownWordsEstimate> m_estimating;
    QTimer m_estimateWait; // looks whether the worker is done
};

} // namespace wm
