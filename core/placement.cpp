/*
 * Every function here ignores its arguments and returns a default-constructed value: the three
 * lists come back empty and the result of judging holds no data from the answers.
 */
#include "placement.h"

namespace wm {

QList<Band> placementBands(qsizetype)
{
    return {};
}

QList<AskedEntry> placementQuestions(const QList<EntrySides>&, const QString&, RandomSource&)
{
    return {};
}

PlacementResult judgePlacement(const QList<EntrySides>&, const QList<PlacementAnswer>&)
{
    return {};
}

QList<Review> placementReviews(const PlacementResult&, const QList<EntrySides>&, const WordMemory&,
                               const QString&, const QString&, const QDateTime&)
{
    return {};
}

} // namespace wm
