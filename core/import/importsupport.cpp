/*
 * Gives the importers their shared tests for letters and language names, and the last check of
 * what they read. An importer hands its collected pairs to checked(), which passes them on or
 * turns them into a failure, judging both sides by the letter tests here.
 */
#include "import/importsupport.h"

#include <algorithm>
#include <array>

namespace wm::wordimport::support {

bool hasCyrillic(QStringView text)
{
    // One letter is enough, so mixed text counts as Cyrillic and as Latin. The range also holds
    // letters Russian does not use.
    return std::any_of(text.begin(), text.end(),
                       [](QChar ch) { return ch.unicode() >= 0x0400 && ch.unicode() <= 0x04FF; });
}

bool hasLatin(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) {
        const char16_t c = ch.unicode();
        // ASCII letters only: "é" alone is not Latin here.
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

QString shownText(QStringView text)
{
    if (text.size() <= ShownTextLength)
        return text.toString();
    // The ellipsis takes the last place, so the result is exactly ShownTextLength long.
    return text.first(ShownTextLength - 1).toString() + u'…';
}

std::optional<bool> namedLanguageIsEnglish(QStringView name)
{
    static const std::array<QStringView, 8> english{
        u"english",         u"en", u"eng", u"английский", u"англ.", u"англ", u"английское слово",
        u"английские слова"};
    static const std::array<QStringView, 8> russian{
        u"russian", u"ru", u"rus", u"русский", u"рус.", u"рус", u"русское слово", u"русские слова"};
    // The names above must stay in lower case, or they would never match.
    const QString lower = name.trimmed().toString().toLower();
    if (std::find(english.begin(), english.end(), lower) != english.end())
        return true;
    if (std::find(russian.begin(), russian.end(), lower) != russian.end())
        return false;
    return std::nullopt;
}

namespace {

// The letters most words of one side of the pairs are written in.
QString scriptOfSide(const std::vector<SourcePair>& pairs, QString SourcePair::*side)
{
    qsizetype cyrillic = 0;
    qsizetype latin = 0;
    for (const SourcePair& pair : pairs) {
        // A side with both scripts adds to both counts; a tie goes to Latin below.
        cyrillic += hasCyrillic(pair.*side) ? 1 : 0;
        latin += hasLatin(pair.*side) ? 1 : 0;
    }
    if (cyrillic == 0 && latin == 0)
        return QStringLiteral("не буквы");
    return latin >= cyrillic ? QStringLiteral("латиница") : QStringLiteral("кириллица");
}

} // namespace

ImportResult checked(ImportedWords&& words, const QStringList& languages)
{
    // Refused lines do not help: a file with nothing but those fails here.
    if (words.pairs.empty())
        return ReadFailure{ReadFailure::NoPairs, {}, 0};
    // Prose, a list in one language or one of two other languages is no
    // English-Russian word list, whatever its separators.
    const bool englishRussian =
        std::any_of(words.pairs.begin(), words.pairs.end(), [](const SourcePair& pair) {
            // A single such pair lets the whole list through: "cat" and "кошка" differ, "кот" and
            // "кошка" do not.
            return hasCyrillic(pair.first) != hasCyrillic(pair.second);
        });
    if (!englishRussian) {
        // One named language cannot describe two sides, so the letters are used then.
        const QStringList named = languages.size() >= 2
                                      ? languages
                                      : QStringList{scriptOfSide(words.pairs, &SourcePair::first),
                                                    scriptOfSide(words.pairs, &SourcePair::second)};
        return ReadFailure{ReadFailure::NotEnglishRussian, named.join(QStringLiteral(" / ")), 0};
    }
    return std::move(words);
}

} // namespace wm::wordimport::support
