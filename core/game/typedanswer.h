#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// Judging an answer the player typed instead of choosing it.
//
//   typed text -> read as typed and as the same keys on the other layout
//              -> each reading against each translation of the right answer
//              -> the best verdict, and the letters of the closest
//                 translation marked against what was typed
//
// Case, blanks around the text, "ё" for "е" and a final "." never matter. A
// small typo is forgiven: one edit, two in an answer of more than eight
// letters, where an edit is a letter put in, left out, changed, or two
// neighbours swapped (Damerau–Levenshtein, optimal string alignment). An
// answer of one or two letters must be typed exactly: one edit there makes
// another word ("ты" and "вы", "я" and "и").
namespace wm::typed {

// Longer typed texts are wrong without a look at their letters: no answer
// of a dictionary comes near, and judging stays quick whatever is pasted.
inline constexpr int MaxTypedLength = 100;

enum class Verdict {
    Right, // exactly one of the translations
    Typo,  // close enough to one of them: right, with its spelling shown
    Wrong,
};

// How a piece of the right answer compares with what was typed.
enum class LetterMark {
    Same,    // typed as it should be
    Changed, // the right letters, where others were typed
    Missing, // the right letters, left out
    Extra,   // letters typed that the answer does not have
};

struct MarkedLetters {
    QString text;
    LetterMark mark = LetterMark::Same;
    bool operator==(const MarkedLetters&) const = default;
};

struct Judgement {
    Verdict verdict = Verdict::Wrong;
    // The translation judged against, spelt as the dictionary spells it.
    QString rightSpelling;
    // The typed text as read: blanks and a final "." dropped, and on the
    // other layout when that reading was the closer one.
    QString readAs;
    // The right spelling with the typed letters marked against it, the
    // extra letters in their places; all of it missing when nothing that
    // can be compared was typed.
    QList<MarkedLetters> letters;
    // Text that Windows-1251 cannot hold is judged wrong and kept nowhere.
    bool storable = true;
    // The typed text as typed (blanks and a final "." dropped), on whatever
    // layout: what a wrong answer shows, so the player sees what was typed.
    QString asTyped;

    bool accepted() const { return verdict != Verdict::Wrong; }
    bool operator==(const Judgement&) const = default;
};

// Judges `typed` against the answer side of an entry, whose translations
// are separated by "," or ";". Typed translations separated the same way
// must each be one of them.
Judgement judgeTypedAnswer(QStringView typed, QStringView answerSide);

// The translations of an answer side, trimmed, empty ones left out.
QStringList translationsOf(QStringView answerSide);

// The same keys on the other keyboard layout (Russian ЙЦУКЕН and English
// QWERTY): "rjn" -> "кот", "сфе" -> "cat". Characters of neither layout stay.
QString onOtherLayout(QStringView text);

// The fewest edits (put in, leave out, change, swap two neighbours) that turn
// `from` into `to`.
int editDistance(QStringView from, QStringView to);

// Edits forgiven in an answer of `letters` letters.
int forgivenEdits(qsizetype letters);

} // namespace wm::typed
