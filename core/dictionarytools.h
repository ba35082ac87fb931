#pragma once

#include "expected.h"
#include "wordlist.h"

#include <QString>
#include <QStringList>

#include <optional>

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

// True when some entry's English side equals `translation`, case aside:
// "|" + translation + CR occurs in the list text, both lower-cased (Cyrillic
// letters too). Text that Windows-1251 cannot hold is never in the list.
bool hasTranslation(const WordList& words, const QString& translation);

// Appends the entry word + "|" + translation + CR LF, coded, to the user
// dictionary, creating the file first when it is missing.
Failure appendUserEntry(const QString& word, const QString& translation);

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
