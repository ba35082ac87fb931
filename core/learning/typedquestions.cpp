/*
 * Reads the stored typing setting, decides from it, the game and the word's stability whether a
 * question is typed, and turns the verdict on a typed answer into a review grade. The functions
 * share no state and pass everything through arguments and results.
 */
#include "learning/typedquestions.h"

#include "players/settingsstore.h"

namespace wm {

Expected<TypedAnswers> readTypedAnswers(const SettingsStore& store)
{
    if (!store.valueExists(settings::TypeAnswers))
        return settings::DefaultTypedAnswers;
    const auto value = store.readDword(settings::TypeAnswers);
    if (!value)
        return value.error();
    // Checked before the cast, so a stored 3 gives the default; an enumerator added above Always
    // needs this bound raised.
    if (*value > quint32(TypedAnswers::Always))
        return settings::DefaultTypedAnswers;
    return TypedAnswers(*value);
}

TypedAnswers typedAnswersSetting(const SettingsStore& store)
{
    const auto setting = readTypedAnswers(store);
    return setting ? *setting : settings::DefaultTypedAnswers;
}

bool asksTyped(TypedAnswers setting, GameKind game, const fsrs::MemoryState* memory,
               double typedFromStability)
{
    switch (game) {
    case GameKind::Random:
        return false;
    case GameKind::Practice:
        return setting == TypedAnswers::Always;
    case GameKind::Learning:
        if (setting == TypedAnswers::Always)
            return true;
        // The null test must precede the dereference. Stability exactly at the threshold is
        // already typed.
        return setting == TypedAnswers::InLearning && memory &&
               memory->stability >= typedFromStability;
    }
    return false;
}

fsrs::Grade gradeOfTyped(typed::Verdict verdict)
{
    switch (verdict) {
    case typed::Verdict::Right:
        return fsrs::Grade::Good;
    case typed::Verdict::Typo:
        return fsrs::Grade::Hard;
    case typed::Verdict::Wrong:
        break;
    }
    return fsrs::Grade::Again;
}

} // namespace wm
