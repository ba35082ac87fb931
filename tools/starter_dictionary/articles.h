#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reading the articles of the two English-Russian dictionaries and turning a
// sense into a learner's short translation.
//
// A Mueller article is a headword line, then homographs (_I, _II ...), parts
// of speech ("1. _n.", "2. _v.") and numbered senses ("1)", "2)"), each sense
// a list of translations, labels ("_разг.", "_тех.") and examples.
namespace wm::starter {

// The senses of one part of speech of one homograph, in article order.
struct SenseBlock {
    QString partOfSpeech;  // "n", "v", "a", "adv", ... empty when the article gives none
    QStringList senses;    // raw sense texts, numbering and line breaks removed
    QString baseWord;      // "go" for "went": the block only points at an inflected form's base
    bool verbForm = false; // the base is a verb ("went"), not a noun ("children")
    int homograph = 0;     // 1 for the blocks of "_I", 2 for "_II" ...; 0 when there are none
};

QList<SenseBlock> muellerBlocks(const QString& article);

// What a sense says in a word or two of Russian: the first translations of its
// first group, without labels, remarks, transcription and examples. Empty when
// the sense only describes a use, points elsewhere or has no plain translation.
QString shortTranslation(const QString& sense);

// True when the sense carries a label that makes it a poor first meaning for a
// learner: a special field, an old or rare use, a rude word.
bool isSpecialSense(const QString& sense);

// True when the sense is marked rude; such words stay out of the word list.
bool isRudeSense(const QString& sense);

// True when the sense names a person or place ("_библ. Иов" for "job").
bool namesSomeone(const QString& sense);

// The headword an article only sends the reader to ("hello" = "hallo"), or an
// empty string.
QString crossReferenceOf(const QString& article);

// The first sense of a FreeDict article ("word /pron/" line, then "1. ..." or
// one sense line).
QString freedictFirstSense(const QString& article);

// The longest translation the word list takes, in characters.
inline constexpr qsizetype MaxTranslationLength = 40;

} // namespace wm::starter
