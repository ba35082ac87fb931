#pragma once

// Entries as the learning game takes them, for the tests of its parts.

#include "game/quiz.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>

namespace wm::test {

namespace learner {
// Who learns in these tests, in which direction, and from when.
inline const QString Anna = QStringLiteral("Анна");
inline const QString EnRu = QStringLiteral("EN\\RU");
inline const QDateTime Start(QDate(2026, 3, 2), QTime(18, 0));
} // namespace learner

// `count` entries numbered from 1: "с1|st1", "с2|st2", ...
inline QList<EntrySides> numbered(const QString& russian, const QString& english, int count)
{
    QList<EntrySides> words;
    for (int k = 1; k <= count; ++k)
        words.append({russian + QString::number(k), english + QString::number(k)});
    return words;
}

// The starter dictionary as it is kept in the sources, most frequent first.
inline QList<EntrySides> starterDictionary()
{
    QFile file(QStringLiteral(WORDMILL_ASSETS_DIR "/starter-dictionary.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<EntrySides> words;
    const QString text = QString::fromUtf8(file.readAll());
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts))
        words.append(splitEntry(line.trimmed()));
    return words;
}

} // namespace wm::test
