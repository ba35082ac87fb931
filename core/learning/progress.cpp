#include "learning/progress.h"

#include "players/settingsstore.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace wm {
namespace {

// About 95 % of a normal distribution lies within this many deviations.
constexpr double Deviations95 = 1.96;
constexpr int EstimateBands = 10;
// A four-choice question is answered right by guessing one time in four.
constexpr double GuessedShare = 0.25;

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

QString grouped(int number)
{
    QString digits = QString::number(number);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return digits;
}

// What the first answers in one band of frequency say.
struct BandFigures {
    double recalled = 0; // the chances of recall of its reviewed entries
    double recallVariance = 0;
    int unseen = 0;
    int firstRight = 0;
    int firstAnswers = 0;
    // The share of unseen words known, less what guessing gives, and its variance.
    bool hasShare() const { return firstAnswers > 0; }
    double share() const
    {
        const double right = double(firstRight) / firstAnswers;
        return std::clamp((right - GuessedShare) / (1 - GuessedShare), 0.0, 1.0);
    }
    double shareVariance() const
    {
        const double right = double(firstRight) / firstAnswers;
        // A band of all right or all wrong answers is still only a sample.
        const double spread = std::max(right * (1 - right), 1.0 / (firstAnswers + 2));
        return spread / firstAnswers / ((1 - GuessedShare) * (1 - GuessedShare));
    }
};

} // namespace

ProgressFigures progressOf(const WordMemory& memory, const QString& player, const QDateTime& now,
                           const QString& direction, const QList<EntrySides>& words)
{
    ProgressFigures figures;
    const WallTime wallNow = wallTimeOf(now);
    const QDate today = learningDay(now);
    QSet<AskedEntry> seen;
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
    for (const EntrySides& sides : words) {
        if (!seen.contains({settings::EnglishToRussian, sides.russian, sides.english}))
            ++figures.notSeen;
    }
    figures.dueToday = figures.duePerDay[0];
    figures.dueTomorrow = figures.duePerDay[1];
    constexpr int WeekDays = 7;
    for (int day = 0; day < WeekDays; ++day)
        figures.dueThisWeek += figures.duePerDay[std::size_t(day)];
    return figures;
}

VocabularyEstimate estimateVocabulary(const WordMemory& memory, const QString& player,
                                      const QDateTime& now, const QString& direction,
                                      const QList<EntrySides>& starterWords)
{
    const int outOf = int(std::min<qsizetype>(EstimatedWords, starterWords.size()));
    const WallTime wallNow = wallTimeOf(now);
    std::vector<BandFigures> bands(EstimateBands);
    for (int at = 0; at < outOf; ++at) {
        BandFigures& band = bands[std::size_t(qint64(at) * EstimateBands / std::max(outOf, 1))];
        const EntrySides& sides = starterWords[at];
        const EntryMemory* entry = nullptr;
        for (const QString& way : {settings::EnglishToRussian, settings::RussianToEnglish}) {
            if (!entry && inDirection({way, {}, {}}, direction))
                entry = memory.find(player, {way, orientEntry(sides, way).question,
                                             orientEntry(sides, way).answer});
        }
        if (!entry) {
            ++band.unseen;
            continue;
        }
        const double recall = entry->lastingRecallAt(wallNow);
        band.recalled += recall;
        band.recallVariance += recall * (1 - recall);
        ++band.firstAnswers;
        band.firstRight += entry->firstGrade != fsrs::Grade::Again ? 1 : 0;
    }
    double words = 0;
    double variance = 0;
    double boundedWords = 0; // the most the bands under a ceiling hold
    for (std::size_t k = 0; k < bands.size(); ++k) {
        words += bands[k].recalled;
        variance += bands[k].recallVariance;
        if (bands[k].unseen == 0)
            continue;
        // A band without answers takes the share of the nearest rarer band
        // with some, less surely: who knows rarer words knows as many of the
        // commoner ones. A commoner band's share only bounds it from above:
        // knowing "you" and "be" says little of the words ranked 3,000th.
        const BandFigures* rarer = nullptr;
        for (std::size_t next = k + 1; !rarer && next < bands.size(); ++next)
            rarer = bands[next].hasShare() ? &bands[next] : nullptr;
        const BandFigures* commoner = nullptr;
        for (std::size_t next = k; !commoner && next > 0; --next)
            commoner = bands[next - 1].hasShare() ? &bands[next - 1] : nullptr;
        const double unseen = bands[k].unseen;
        if (bands[k].hasShare() || rarer) {
            const BandFigures& source = bands[k].hasShare() ? bands[k] : *rarer;
            const double borrowed = &source == &bands[k] ? 1 : 2;
            words += unseen * source.share();
            variance += unseen * unseen * source.shareVariance() * borrowed;
            continue;
        }
        // With nothing answered yet the ceiling is every word.
        boundedWords += unseen * (commoner ? commoner->share() : 1.0);
    }
    // The bands under a ceiling rise and fall together (who knows more of one
    // knows more of the next), so they count as one unknown share: even odds
    // from none to all their ceilings allow.
    words += boundedWords / 2;
    variance += boundedWords * boundedWords / 12;
    const double margin = Deviations95 * std::sqrt(variance);
    VocabularyEstimate estimate;
    estimate.outOf = outOf;
    estimate.words = int(std::lround(words));
    estimate.low = int(std::clamp(std::lround(words - margin), 0L, long(outOf)));
    estimate.high = int(std::clamp(std::lround(words + margin), 0L, long(outOf)));
    return estimate;
}

QString estimateText(const VocabularyEstimate& estimate)
{
    return QStringLiteral("Вы знаете примерно %1 из %2 самых частых слов (от %3 до %4)")
        .arg(grouped(estimate.words), grouped(estimate.outOf), grouped(estimate.low),
             grouped(estimate.high));
}

} // namespace wm
