#pragma once

#include "learning/learningday.h"
#include "learning/schedule.h"
#include "learning/wordmemory.h"

#include <QDate>
#include <QString>

// Why the learning game asked a word, in words a player understands: for
// each row of "Итоги игры", and the line said when a word becomes difficult.
//
//   "новое слово; следующее повторение завтра"
//   "повторение: с прошлого раза 6 дней, вспомнить было 87 %; следующее повторение через 12 дней"
//   "трудное слово; следующее повторение 14.07.2026"
namespace wm {

// "1 день", "2 дня", "5 дней", "21 день", "111 дней": the noun's form for the
// number, given as the forms for 1, for 2 and for 5.
QString countedRussian(int number, const QString& one, const QString& few, const QString& many);

struct WhyAsked {
    enum class Reason {
        New,       // its first question
        Due,       // its review fell due
        Early,     // asked before it was due, as the weakest left
        Difficult, // a difficult word (difficultwords.h)
    };
    Reason reason = Reason::New;
    int daysSinceLast = 0; // learning days since its last review
    double recall = 0;     // the chance of recall when asked
    bool operator==(const WhyAsked&) const = default;
};

// Why the word picked as `pick` was asked at `askedAt`: `before` is its
// memory before the answer, null for a word never reviewed.
WhyAsked whyAskedOf(Pick pick, const EntryMemory* before, WallTime askedAt, bool difficult);

// "новое слово", "повторение: с прошлого раза 6 дней, вспомнить было 87 %",
// "повторение раньше срока: ...", "трудное слово".
QString reasonText(const WhyAsked& why);
// "следующее повторение завтра", "... через 12 дней" (up to 30 days),
// "... 14.07.2026" beyond.
QString nextReviewText(QDate today, QDate due);
// A row's whole text: the reason, then when it is due next.
QString whyAskedText(const WhyAsked& why, QDate today, QDate due);

// The feedback line's word when a word becomes difficult, or is still:
// What the feedback line adds when a word becomes difficult, or is still:
// "трудное слово, 8 ошибок"; and what a screen reader says with it, "Трудное
// слово: 8 ошибок. Его можно отложить в «Мой прогресс»."
QString difficultWordMark(int misses);
QString difficultWordNotice(int misses);

} // namespace wm
