#pragma once

#include "learning/vocabularycurve.h"

#include <QString>

#include <optional>
#include <vector>

// "Проверка уровня" as a test on one curve (vocabularycurve.h): each question
// goes to the rank of the starter list where the curve is least sure, every
// answer refits it, and the round ends after about thirty questions or as soon
// as the estimate is narrow. Window-free: the window maps a rank to its word
// and four choices beside "Не знаю", and tells the round what was answered.
//
// For the window, later: a held key answers one question, not many (a key's
// auto-repeat must not run through the round).
namespace wm {

enum class RoundAnswer { Right, Wrong, DontKnow };

struct PlacementRules {
    int mostQuestions = 30;
    // Fewer than this say too little even when they agree.
    int fewestQuestions = 10;
    // The round may end early once the 90 % interval is at most this many words wide.
    int sureWidth = 100;
    // Words count as known from the round only where the curve makes them
    // this likely: a word wrongly taken as known is not taught for weeks.
    double knownChance = 0.95;
};

struct PlacementVerdict {
    // Ranks 1..knownUpTo count as known: each at least knownChance likely.
    int knownUpTo = 0;
    // The first rank the player knows less likely than not: where the
    // player's knowledge thins out, the placed edge.
    int thinsOutAt = 1;
    KnownWordsEstimate estimate;
    int questions = 0;
    bool operator==(const PlacementVerdict&) const = default;
};

class PlacementRound {
  public:
    // A round over ranks 1..listSize of the starter list.
    explicit PlacementRound(int listSize, PlacementRules rules = {});

    // The rank to ask next; empty once the round is over.
    std::optional<int> nextRank() const { return m_next; }
    bool isOver() const { return !m_next; }
    void answer(int rank, RoundAnswer answer);
    // The game cannot make a question of this rank (no four fitting choices):
    // the round picks another.
    void cannotAsk(int rank);

    PlacementVerdict verdict() const;
    const VocabularyCurve& curve() const { return m_curve; }
    // The answers as the curve takes them, for the fit of later games.
    const std::vector<LevelEvidence>& evidence() const { return m_evidence; }

  private:
    void chooseNext();
    bool sureEnough() const;
    std::optional<int> nearestFree(int rank) const;

    int m_listSize;
    PlacementRules m_rules;
    std::vector<bool> m_taken; // per rank: asked, or cannot be
    std::vector<LevelEvidence> m_evidence;
    ListSums m_sums; // the list's words under every curve, for the estimate
    VocabularyCurve m_curve;
    std::optional<int> m_next;
};

// "Вы знаете примерно 2 400 из 5 000 самых частых слов (от 2 150 до 2 650)".
QString knownWordsText(const KnownWordsEstimate& estimate);
// What the player is told at the end of the round.
QString placementVerdictText(const PlacementVerdict& verdict);

} // namespace wm
