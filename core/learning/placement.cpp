#include "learning/placement.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

namespace wm {
namespace {

// Two Easy reviews this far apart leave a word due in about two months, as a
// word the learner has known for long would be.
constexpr int KnownWordHistoryDays = 8;

AskedEntry askedOf(const EntrySides& sides, const QString& direction)
{
    const QuestionAndAnswer oriented = orientEntry(sides, direction);
    return {drawnDirection(direction), oriented.question, oriented.answer};
}

// The band that holds a starter position.
qsizetype bandOf(const QList<Band>& bands, qsizetype position)
{
    const auto found = std::find_if(bands.begin(), bands.end(),
                                    [&](const Band& band) { return position < band.to; });
    return found - bands.begin();
}

} // namespace

QList<Band> placementBands(qsizetype starterCount)
{
    QList<Band> bands;
    for (qsizetype k = 0; k < PlacementBands; ++k) {
        const Band band{starterCount * k / PlacementBands, starterCount * (k + 1) / PlacementBands};
        if (band.to > band.from)
            bands.append(band);
    }
    return bands;
}

QList<AskedEntry> placementQuestions(const QList<EntrySides>& starterWords,
                                     const QString& direction, RandomSource& random)
{
    QList<AskedEntry> questions;
    for (const Band& band : placementBands(starterWords.size())) {
        std::vector<qsizetype> positions(std::size_t(band.to - band.from));
        std::iota(positions.begin(), positions.end(), band.from);
        // The first draws of a shuffle: distinct entries.
        const qsizetype drawn =
            std::min<qsizetype>(PlacementQuestionsPerBand, qsizetype(positions.size()));
        for (qsizetype k = 0; k < drawn; ++k) {
            const qsizetype pick = k + random.draw(int(qsizetype(positions.size()) - k));
            std::swap(positions[std::size_t(k)], positions[std::size_t(pick)]);
            questions.append(askedOf(starterWords[positions[std::size_t(k)]], direction));
        }
    }
    return questions;
}

PlacementResult judgePlacement(const QList<EntrySides>& starterWords,
                               const QList<PlacementAnswer>& answers)
{
    const QList<Band> bands = placementBands(starterWords.size());
    QSet<QString> directions;
    for (const PlacementAnswer& answer : answers)
        directions.insert(drawnDirection(answer.asked.direction));
    QHash<AskedEntry, qsizetype> positions;
    for (const QString& direction : directions) {
        for (qsizetype at = 0; at < starterWords.size(); ++at)
            positions.insert(askedOf(starterWords[at], direction), at);
    }
    std::vector<int> right(std::size_t(bands.size()));
    std::vector<int> asked(std::size_t(bands.size()));
    for (const PlacementAnswer& answer : answers) {
        AskedEntry entry = answer.asked;
        entry.direction = drawnDirection(entry.direction);
        const auto found = positions.constFind(entry);
        if (found == positions.cend())
            continue;
        const auto band = std::size_t(bandOf(bands, *found));
        ++asked[band];
        right[band] += answer.right ? 1 : 0;
    }
    // Known: at least two thirds right, every band from the most frequent on.
    PlacementResult result;
    for (std::size_t band = 0; band < std::size_t(bands.size()); ++band) {
        if (asked[band] < 2 || right[band] * 3 < asked[band] * 2)
            break;
        result.knownUpTo = bands[qsizetype(band)].to;
    }
    return result;
}

QList<Review> placementReviews(const PlacementResult& result, const QList<EntrySides>& starterWords,
                               const QList<PlacementAnswer>& answers, const WordMemory& memory,
                               const QString& player, const QString& direction,
                               const QDateTime& now)
{
    QList<Review> reviews;
    const QDateTime before = now.addDays(-KnownWordHistoryDays);
    const qsizetype known = std::min(result.knownUpTo, starterWords.size());
    for (qsizetype at = 0; at < known; ++at) {
        const AskedEntry asked = askedOf(starterWords[at], direction);
        if (memory.find(player, asked))
            continue;
        for (const QDateTime& time : {before, now})
            reviews.append({time, player, asked, asked.answer, fsrs::Grade::Easy, 0,
                            fsrs::AnswerFormat::Placement});
    }
    for (const PlacementAnswer& answer : answers)
        reviews.append({now, player, answer.asked, answer.right ? answer.asked.answer : QString(),
                        gradeOfChoice(answer.right), 0});
    return reviews;
}

} // namespace wm
