#pragma once

#include "text/expected.h"
#include "words/wordlist.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The dictionary tools: adding a word to the user dictionary and the mini
// translator's lookup. Both work on the word list's Windows-1251 bytes.
namespace wm {

// `text` without the blanks and control characters (every character up to
// ' ') at either end; inner ones stay.
QString trimmedInput(const QString& text);

// `text` without the blanks and control characters at its start.
QString withoutLeadingBlanks(const QString& text);

// --- adding a word ---

// The first character of `text` that Windows-1251 cannot hold, whole (both
// halves of a surrogate pair), or an empty optional.
std::optional<QString> unencodableCharacter(QStringView text);

// True when `text` holds a control character (below ' '). Pasting brings line
// breaks and such into an edit; in a dictionary they would split an entry or,
// once coded, end the file's only line early and hide every later entry.
bool hasControlCharacter(QStringView text);

// The longest word or translation an entry takes: what a line edit holds, so
// that every entry can be typed in the add-word window and corrected in
// "Мой словарь".
inline constexpr qsizetype MaxSideLength = 32767;

// True when a Russian word would split its entry in the wrong place: the
// first "|" of an entry ends the Russian side.
bool splitsEntry(QStringView russian);

// Windows-1251 bytes lower-cased as the duplicate test lowers them: each
// byte as QString::toLower lowers the character it stands for.
QByteArray lowerCased(QByteArrayView bytes);

// The translations of a word list as the duplicate test sees them, ready to
// be asked many times: what follows each "|" of an entry, lower-cased.
class TranslationSet {
  public:
    explicit TranslationSet(const WordList& words);
    // How the set knows a translation, which must be Windows-1251 text.
    static QByteArray keyOf(const QString& translation);
    bool contains(QByteArrayView key) const { return m_translations.contains(key); }

  private:
    QByteArray m_lowered;
    QSet<QByteArrayView> m_translations; // views into m_lowered
};

// True when some entry's English side equals `translation`, case aside:
// "|" + translation + CR occurs in the list text, both lower-cased (Cyrillic
// letters too). Text that Windows-1251 cannot hold is never in the list.
bool hasTranslation(const WordList& words, const QString& translation);

// Appends the entry word + "|" + translation + CR LF, coded, to the user
// dictionary, creating the file first when it is missing.
Failure appendUserEntry(const QString& word, const QString& translation);

// --- the user's own dictionary ---

// Finds the entries of a word list that hold a text anywhere, case aside,
// fast enough for every keystroke over 100,000 entries: the list is
// lower-cased once, then each search is one pass of memmem.
class EntrySearch {
  public:
    // `words` must outlive the search and stay unchanged.
    explicit EntrySearch(const WordList& words);
    // Positions of the matching entries in list order; every entry for an
    // empty text.
    std::vector<qsizetype> find(const QString& text) const;

  private:
    const WordList& m_words;
    QByteArray m_lowered;
};

// --- the mini translator ---

inline const QString LanguageEnglish = QStringLiteral("EN");
inline const QString LanguageRussian = QStringLiteral("RU");

// "EN" when `text` begins with a Latin letter (A-Z, a-z), "RU" for anything
// else, Cyrillic letters, digits and punctuation included.
QString languageOf(QStringView text);

inline const QString NotFoundLine = QStringLiteral("Перевод слова не найден");
inline const QString TranslationSeparator = QStringLiteral("  -  ");
inline constexpr int MaxTranslationLines = 10;

// The translator's result lines for `word` (already trimmed), in list order,
// one per matching entry and at most MaxTranslationLines:
//  - English word: entries whose English side begins with it, each shown as
//    English side + "  -  " + Russian side;
//  - any other word: entries that begin with it, each shown with its first
//    "|" replaced by "  -  ".
// The comparison is exact, letter case included. When nothing matches, the
// one line NotFoundLine; an empty word gives no lines at all.
QStringList lookUp(const WordList& words, const QString& word);

} // namespace wm
