#pragma once

#include "text/expected.h"
#include "words/wordtable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// IPA transcriptions of English words. They come from the CMU Pronouncing
// Dictionary as Festival's lexicon gives it (syllables of ARPAbet phones, each
// syllable stressed or not), turned into IPA by tools/word_tables and shipped
// as a word table (wordtable.h):
//
//   ("about" nil (((ax) 0) ((b aw t) 1)))  ->  about<TAB>əˈbaʊt
//
// The game looks a word up and shows it as "about [əˈbaʊt]".
namespace wm {

inline const QString TranscriptionsHeading = QStringLiteral("Wordmill transcriptions 1");

struct LexiconSyllable {
    QStringList phones; // lower-case ARPAbet without stress digits: "b", "aw", "t"
    bool stressed = false;
};

struct LexiconEntry {
    QString word;
    QString partOfSpeech; // "nil" when the entry stands for every use of the word
    QList<LexiconSyllable> syllables;
};

// One line of Festival's CMU lexicon; none for a line that is not an entry.
std::optional<LexiconEntry> parseLexiconLine(QStringView line);

// The entry in IPA: American vowels as the CMU dictionary records them,
// "ə" for an unstressed "ah"/"ax", "ɝ"/"ɚ" for a stressed/unstressed "er". A
// word of several syllables gets "ˈ" before its main stressed syllable and
// "ˌ" before any other stressed one; the lexicon does not say which one is
// the main one, so it is the first, unless the word ends in a suffix that
// carries its stress (-ation, -ity, -ic, ...), where it is the last.
QString ipaOf(const LexiconEntry& entry);

// The transcriptions of a word table, looked up by word.
class Transcriptions {
  public:
    Transcriptions() = default;
    explicit Transcriptions(WordTable byWord) : m_byWord(std::move(byWord)) {}

    // The IPA of `english` without brackets: a phrase gets each word's, apart
    // by spaces. Empty when a word of it is unknown, so nothing half-right
    // shows.
    QString of(QStringView english) const;
    bool isEmpty() const { return m_byWord.isEmpty(); }

  private:
    WordTable m_byWord;
};

// "cat [kæt]"; `english` as it is when it has no transcription.
QString withTranscription(const QString& english, const Transcriptions& transcriptions);

// The words of an English text as a word table keys them: runs of Latin
// letters, apostrophes and inner hyphens, in lower case.
QStringList englishWords(QStringView english);

} // namespace wm
