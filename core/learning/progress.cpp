#include "learning/progress.h"

#include "learning/firstsight.h"
#include "learning/playerlevel.h"
#include "players/settingsstore.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wm {
namespace {

bool inDirection(const AskedEntry& asked, const QString& direction)
{
    return direction.isEmpty() || asked.direction == drawnDirection(direction);
}

// The entry as asked in EN\RU, whichever way it was asked: an entry seen in
// either direction is seen.
AskedEntry russianAsked(const AskedEntry& asked)
{
    if (drawnDirection(asked.direction) == settings::EnglishToRussian)
        return asked;
    return {settings::EnglishToRussian, asked.answer, asked.question};
}

// The figures but the words not seen, and the entries seen (as asked in
// EN\RU, whichever way they were).
ProgressFigures seenFigures(const WordMemory& memory, const QString& player, const QDateTime& now,
                            const QString& direction, QSet<AskedEntry>& seen)
{
    ProgressFigures figures;
    const WallTime wallNow = wallTimeOf(now);
    const QDate today = learningDay(now);
    seen.reserve(memory.countOf(player));
    memory.forEachOf(player, [&](const AskedEntry& asked, const EntryMemory& entry) {
        if (!inDirection(asked, direction))
            return;
        seen.insert(russianAsked(asked));
        if (entry.lastingRecallAt(wallNow) >= KnownRetrievability)
            ++figures.known;
        else
            ++figures.learning;
        const qint64 inDays = std::max<qint64>(today.daysTo(entry.due), 0);
        if (inDays < ForecastDays)
            ++figures.duePerDay[std::size_t(inDays)];
    });
    figures.dueToday = figures.duePerDay[0];
    figures.dueTomorrow = figures.duePerDay[1];
    constexpr int WeekDays = 7;
    for (int day = 0; day < WeekDays; ++day)
        figures.dueThisWeek += figures.duePerDay[std::size_t(day)];
    return figures;
}

} // namespace

ProgressFigures progressOf(const WordMemory& memory, const QString& player, const QDateTime& now,
                           const QString& direction, const QList<EntrySides>& words)
{
    QSet<AskedEntry> seen;
    ProgressFigures figures = seenFigures(memory, player, now, direction, seen);
    for (const EntrySides& sides : words) {
        if (!seen.contains({settings::EnglishToRussian, sides.russian, sides.english}))
            ++figures.notSeen;
    }
    return figures;
}

ProgressFigures progressOf(const WordMemory& memory, const QString& player, const QDateTime& now,
                           const QString& direction, const WordOrders& russianAsked)
{
    QSet<AskedEntry> seen;
    ProgressFigures figures = seenFigures(memory, player, now, direction, seen);
    // The player has seen far fewer words than a large list holds: the
    // entries seen are counted in the list, not the list's in them.
    qsizetype seenInList = 0;
    for (const AskedEntry& asked : std::as_const(seen))
        seenInList += russianAsked.copiesOf(asked);
    figures.notSeen = int(russianAsked.ownCount() + russianAsked.starterCount() - seenInList);
    return figures;
}

VocabularyInput vocabularyInputOf(const WordMemory& memory, const QString& player,
                                  const QDateTime& now, const QString& direction,
                                  const QList<EntrySides>& starterWords)
{
    const StarterRanks ranks(
        starterWords.first(std::min<qsizetype>(EstimatedWords, starterWords.size())), direction);
    VocabularyInput input{ranks.size(),
                          levelEvidence(memory, player, ranks),
                          recallByRank(memory, player, ranks, wallTimeOf(now)),
                          {}};
    for (const LevelEvidence& first : input.evidence) {
        const auto& entry = memory.find(player, ranks.entries()[first.rank - 1]);
        if (first.right && first.how != HowAnswered::Typed && entry && entry->reviews == 1)
            input.chosenRightOnce.push_back(first);
    }
    return input;
}

KnownWordsEstimate estimateVocabulary(const VocabularyInput& input)
{
    const VocabularyCurve curve(input.evidence);
    // A right choice at a word's only sight is knowledge only as far as the
    // curve now makes it likely that it was no guess.
    std::vector<double> recall = input.recall;
    for (const LevelEvidence& sight : input.chosenRightOnce) {
        const FirstSight seen{sight.how, fsrs::Grade::Good, curve.knownChance(sight.rank),
                              curve.guessChance(sight.how)};
        recall[std::size_t(sight.rank - 1)] *= knownAfter(seen);
    }
    return curve.estimate(ListSums(input.listSize, recall));
}

QString directionText(const QString& direction)
{
    return drawnDirection(direction) == settings::EnglishToRussian
               ? QStringLiteral("русский → английский")
               : QStringLiteral("английский → русский");
}

} // namespace wm
