/*
 * Defines three functions that take the same memory and word lists, or an estimate, ignore them,
 * and return value-initialised results: no figures, no estimate, no text.
 */
#include "progress.h"

namespace wm {

ProgressFigures progressOf(const WordMemory&, const QString&, const QDateTime&, const QString&,
                           const QList<EntrySides>&)
{
    return {};
}

VocabularyEstimate estimateVocabulary(const WordMemory&, const QString&, const QDateTime&,
                                      const QString&, const QList<EntrySides>&)
{
    return {};
}

QString estimateText(const VocabularyEstimate&)
{
    return {};
}

} // namespace wm
