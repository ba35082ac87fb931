#pragma once

#include "game/questionsource.h"
#include "game/typedanswer.h"
#include "learning/fsrs.h"
#include "text/expected.h"

#include <QString>

// Typed questions: which questions are answered by typing instead of choosing, and
// what a typed answer says about the word's memory.
//
//   the question drawn -> asksTyped(setting, game, memory) -> slots or line
//   the typed answer   -> judgeTypedAnswer -> gradeOfTyped  -> the review
namespace wm {

class SettingsStore;

// "Вводить ответ": never, in the learning game, always (practice included).
// The F2 game always keeps the four slots.
enum class TypedAnswers { Never = 0, InLearning = 1, Always = 2 };

namespace settings {
// A 32-bit integer 0..2 as TypedAnswers, written by the settings window only;
// a store without it reads as in the learning game.
inline const QString TypeAnswers = QStringLiteral("TypeAnswers");
inline constexpr TypedAnswers DefaultTypedAnswers = TypedAnswers::InLearning;
} // namespace settings

// The setting: the default when the value is missing or out of range, the
// read's error when it is not a 32-bit integer.
Expected<TypedAnswers> readTypedAnswers(const SettingsStore& store);
// The setting as a game follows it: the default when it cannot be read (the
// settings window reports that).
TypedAnswers typedAnswersSetting(const SettingsStore& store);

// In the learning game a word is typed once its stability has reached this
// many days: two right answers on their due days (2.3, then 11 days), or a
// word missed at first sight and then recalled twice (0.2, 1.9, then 6.3).
// Below it the four choices still teach; the simulated learner keeps most
// words when the threshold is about here (see `wordmill_bench learning`).
inline constexpr double TypedFromStabilityDays = 5.0;

// Whether the question on `asked` is answered by typing. `memory` is the
// player's memory of the entry, null for a word never reviewed; the learning
// game types it from `typedFromStability` days on (the simulator tries
// others).
bool asksTyped(TypedAnswers setting, GameKind game, const fsrs::MemoryState* memory,
               double typedFromStability = TypedFromStabilityDays);

// Exactly right is Good, a forgiven typo Hard, anything else Again.
fsrs::Grade gradeOfTyped(typed::Verdict verdict);

} // namespace wm
