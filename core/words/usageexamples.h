#pragma once

#include "words/wordtable.h"

#include <QString>
#include <QStringList>

#include <optional>

// One short English sentence per word of the starter dictionary, showing the
// word in use. They come from the examples in WordNet 3.0's glosses, picked by
// tools/word_tables for the sense the entry's Russian side points to, and
// ship as a word table (wordtable.h) keyed by the English side:
//
//   Wordmill examples 1
//   cat<TAB>the cat sat on the mat
namespace wm {

inline const QString ExamplesHeading = QStringLiteral("Wordmill examples 1");

// A sentence cut where it shows the word: the text before it, the word as
// the sentence spells it, and the text after.
struct MarkedSentence {
    QString before;
    QString word;
    QString after;
    bool operator==(const MarkedSentence&) const = default;
};

// Where `sentence` shows `word`: its first whole word that is `word` or
// `word` with an ending (cat -> cats, use -> used, run -> running), letter
// case aside. None when the sentence does not show it.
std::optional<MarkedSentence> markWord(const QString& sentence, const QString& word);

// The sentence as rich text with the word in bold; plain (escaped) text when
// the word is not found in it.
QString markedSentenceHtml(const QString& sentence, const QString& word);

// The example sentences of a word table.
class UsageExamples {
  public:
    UsageExamples() = default;
    explicit UsageExamples(WordTable byWord) : m_byWord(std::move(byWord)) {}

    // The sentence for an English side, empty when there is none.
    QString of(const QString& english) const;
    bool isEmpty() const { return m_byWord.isEmpty(); }

  private:
    WordTable m_byWord;
};

} // namespace wm
