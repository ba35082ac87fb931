#pragma once

#include "board/heldkeys.h"
#include "learning/learningsource.h"
#include "learning/placement.h"
#include "learning/placementround.h"
#include "services/services.h"
#include "services/windowstyle.h"

#include <array>

class QPushButton;

namespace wm {

class Forms;
class AnswerRecords;

// "Проверка уровня": before a player's first learning game, up to thirty
// questions along the frequency list of the starter dictionary, each where
// the player's curve is least sure (placementround.h), with "Не знаю" beside
// the four choices. The words the curve makes very likely known start as
// known, their first reviews spread over the weeks (placement.h), so the
// learning game begins where the player's knowledge thins out. It can be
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
    void DontKnowClick();       // Не знаю, also the key 0
    void ButtonSkipClick();     // Пропустить

    // The question asked now; empty once the round is over.
    const std::optional<Question>& shown() const { return m_shown; }
    // What the round found, once answered; empty when skipped.
    const std::optional<PlacementVerdict>& result() const { return m_result; }

    QLabel* Label1 = nullptr; // "Вопрос N из M"
    QLabel* Label2 = nullptr; // the word asked
    std::array<QPushButton*, SlotCount> Answer{};
    QPushButton* ButtonDontKnow = nullptr;
    QPushButton* ButtonSkip = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

  private:
    bool showQuestion();
    void answerShown(RoundAnswer answer, const QString& chosen);
    void finish();

    Forms& m_forms;
    Services& m_services;

    // The round being asked.
    std::optional<DrawContext> m_context;
    LearningWords m_words;
    AnswerRecords* m_records = nullptr;
    std::unique_ptr<ChoicePool> m_pool;
    std::optional<PlacementRound> m_round;
    QList<PlacementAnswer> m_answers;
    std::optional<Question> m_shown;
    int m_shownRank = 0;
    std::optional<PlacementVerdict> m_result;
    HeldKeys m_heldKeys;
};

} // namespace wm
