#pragma once

#include <QString>

// What a screen reader may be handed of a text that comes from data (a
// player's name, a word, a saved game's name): one line of plain characters,
// short enough to be heard out.
namespace wm {

// A word, a name or a choice: longer ones are never typed on purpose.
inline constexpr qsizetype SpokenPieceLength = 150;
// A whole phrase the game says by itself: a question with its four choices
// and the result before it fit.
inline constexpr qsizetype SpokenPhraseLength = 1000;

// `text` with every control, format and unpaired surrogate character dropped
// or made a space, runs of spaces made one, the ends trimmed, and, when it is
// longer than `limit` characters, cut at the last space before the limit (or
// at the limit when there is none) and ended with "…". A pair of surrogates
// is never cut in two.
QString spokenText(const QString& text, qsizetype limit = SpokenPieceLength);

} // namespace wm
