#pragma once

#include "game/quiz.h"
#include "game/randomsource.h"
#include "words/wordlist.h"

#include <QStringView>

#include <optional>
#include <vector>

// Plausible wrong choices for the learning game: of the kind of the right
// answer (judged from the Russian side), close to it in the word list (the
// starter dictionary is in frequency order) and sharing no word with it, so
// that a choice is never a second right answer ("кошка" for "кот, кошка").
namespace wm {

enum class WordKind { Verb, Adjective, Other };

// The kind of a Russian dictionary side: a verb (-ть, -ться, -чь, -чься), an
// adjective (-ый, -ий, -ой, -ая, -яя, -ое, -ее, -ые, -ие) or another word.
// A phrase is a verb when its first word is one, otherwise it goes by its
// last word; of several variants ("быть, существовать") the first counts.
WordKind kindOfRussian(QStringView russian);

// The kind of an asked entry: of its Russian side, whichever way it is asked.
WordKind kindOfAsked(const AskedEntry& asked);

// True when the two answers share a word (letters compared without case).
bool shareAWord(QStringView first, QStringView second);

// The word list with the kind of each entry, found when first needed. Keep the
// list alive and unchanged while the pool is used.
class ChoicePool {
  public:
    explicit ChoicePool(const WordList& words);

    // The entry asked in a random slot and three wrong answers: distinct, of
    // its kind, nearest to it in the list, sharing no word with its answer.
    // Where too few of its kind are near, others fill in. Empty when the list
    // lacks three fitting answers.
    std::optional<Question> draw(const AskedEntry& asked, RandomSource& random) const;

  private:
    WordKind kindAt(qsizetype position) const;
    qsizetype positionOf(const AskedEntry& asked) const; // -1 when not in the list

    const WordList& m_words;
    mutable std::vector<signed char> m_kinds; // -1 until judged
};

// A learning question for `asked` from a pool made for this draw alone; a game
// keeps a ChoicePool instead.
std::optional<Question> drawLearningQuestion(const AskedEntry& asked, const WordList& words,
                                             RandomSource& random);

} // namespace wm
