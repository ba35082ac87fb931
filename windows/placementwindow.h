#pragma once

#include "learning/learningsource.h"
#include "learning/placement.h"
#include "services/services.h"
#include "services/windowstyle.h"

#include <array>

class QPushButton;

namespace wm {

class Forms;
class AnswerRecords;

// "Проверка уровня": before a player's first learning game, about thirty
// questions across the frequency bands of the starter dictionary. The words
// of the bands the player clearly knows start as known (placement.h), so
// the learning game begins where the player's knowledge thins out. It can be
// skipped; no answer is then recorded, not even those given (only that the
// round was offered: answerrecords.h).
class TfrmPlacement : public ToolWindow {
  public:
    TfrmPlacement(Forms& forms, Services& services, QWidget* parent);

    // Asks the round of `context`'s player and waits until it is answered
    // or skipped. False when it had nothing to ask (the game draws no words
    // of the starter dictionary, or too few) and never showed.
    bool runFor(const DrawContext& context, const LearningWords& words, AnswerRecords& records);
    // What runFor does before it waits: the round's first question on show.
    // False when the starter dictionary is too small for a round.
    bool begin(const DrawContext& context, const LearningWords& words, AnswerRecords& records);

    void AnswerClick(int slot); // 1..4, also the keys 1-4 and A-D
    void ButtonSkipClick();     // Пропустить

    // The question asked now; empty once the round is over.
    const std::optional<Question>& shown() const { return m_shown; }
    // What the round found, once answered; empty when skipped.
    const std::optional<PlacementResult>& result() const { return m_result; }

    QLabel* Label1 = nullptr; // "Вопрос N из M"
    QLabel* Label2 = nullptr; // the word asked
    std::array<QPushButton*, SlotCount> Answer{};
    QPushButton* ButtonSkip = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    bool showQuestion();
    void finish();

    Forms& m_forms;
    Services& m_services;

    // The round being asked.
    std::optional<DrawContext> m_context;
    LearningWords m_words;
    AnswerRecords* m_records = nullptr;
    std::unique_ptr<ChoicePool> m_pool;
    QList<AskedEntry> m_questions;
    QList<PlacementAnswer> m_answers;
    std::optional<Question> m_shown;
    std::optional<PlacementResult> m_result;
};

} // namespace wm
