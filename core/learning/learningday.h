#pragma once

#include <QDate>
#include <QDateTime>

// Moments as the memory counts them, and the learning day each falls on.
//
// A moment is kept as milliseconds of local wall-clock time (days since the
// Julian epoch times a day, plus the time of day). Days between moments count
// by the wall clock, so a summer-time change never moves a due day, and a
// moment costs no time-zone look-up: a million of them are read in
// milliseconds.
//
// The learning day turns at 4:00 local time, not at midnight, as the best
// flashcard programs count it: an evening session that runs past midnight is
// one day, and "the next day" has a night's sleep in it. Every day the
// learning game counts (days between reviews, the day a word falls due, the
// day's new words, what is due today) is a learning day from here.
namespace wm {

using WallTime = qint64;
inline constexpr qint64 MillisecondsADay = 86'400'000;
inline constexpr int LearningDayStartHour = 4;

WallTime wallTimeOf(const QDateTime& moment);
QDateTime dateTimeOf(WallTime wallTime);
double daysBetween(WallTime from, WallTime to);

// The learning day of a moment: its date, or the day before before 4:00.
QDate learningDay(const QDateTime& moment);
QDate learningDayOf(WallTime moment);
// When `day` begins: 4:00 of its date.
WallTime learningDayStart(QDate day);
// Whole learning days from one moment to another, whatever the hours
// between: 23:59 to 0:01 is none, 3:59 to 4:01 one, an evening to the next
// morning one.
int learningDaysBetween(WallTime from, WallTime to);

} // namespace wm
