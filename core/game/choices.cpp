/*
 * Builds the wrong answers of a learning question. Russian text is judged by its endings, with
 * word sets for the exceptions, and answers are broken into words that can be compared.
 * ChoicePool::draw rests on both: it finds the asked entry by its bytes, walks outwards through
 * the list gathering answers of the same kind and a few of other kinds, and hands its picks to
 * boardOf. Judged kinds are kept in the pool by list position.
 */
#include "game/choices.h"

#include "players/settingsstore.h"
#include "text/cp1251.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>

namespace wm {
namespace {

// Nouns and other words that end like a verb.
const QSet<QString> NotVerbs{
    QStringLiteral("мать"),   QStringLiteral("путь"),    QStringLiteral("пять"),
    QStringLiteral("девять"), QStringLiteral("десять"),  QStringLiteral("опять"),
    QStringLiteral("сеть"),   QStringLiteral("нить"),    QStringLiteral("суть"),
    QStringLiteral("ртуть"),  QStringLiteral("кровать"), QStringLiteral("печать"),
    QStringLiteral("плоть"),  QStringLiteral("треть"),   QStringLiteral("благодать"),
    QStringLiteral("рать"),   QStringLiteral("зять"),    QStringLiteral("хоть"),
    QStringLiteral("чуть"),   QStringLiteral("ночь"),    QStringLiteral("дочь"),
    QStringLiteral("речь"),   QStringLiteral("мелочь"),  QStringLiteral("полночь"),
    QStringLiteral("желчь"),  QStringLiteral("память"),  QStringLiteral("тетрадь")};
// Verbs in -сть: the other words in -сть are nouns ("радость", "часть").
const QSet<QString> VerbsInSt{
    QStringLiteral("есть"),     QStringLiteral("съесть"), QStringLiteral("сесть"),
    QStringLiteral("пасть"),    QStringLiteral("упасть"), QStringLiteral("попасть"),
    QStringLiteral("класть"),   QStringLiteral("красть"), QStringLiteral("украсть"),
    QStringLiteral("прочесть"), QStringLiteral("учесть"), QStringLiteral("счесть"),
    QStringLiteral("надоесть"), QStringLiteral("цвести"), QStringLiteral("мести")};
// Nouns and adverbs that end like an adjective.
const QSet<QString> NotAdjectives{
    QStringLiteral("бой"),     QStringLiteral("рой"),    QStringLiteral("слой"),
    QStringLiteral("строй"),   QStringLiteral("покой"),  QStringLiteral("герой"),
    QStringLiteral("конвой"),  QStringLiteral("прибой"), QStringLiteral("зной"),
    QStringLiteral("гной"),    QStringLiteral("крой"),   QStringLiteral("отбой"),
    QStringLiteral("настрой"), QStringLiteral("гений"),  QStringLiteral("стая"),
    QStringLiteral("свая"),    QStringLiteral("более"),  QStringLiteral("менее"),
    QStringLiteral("далее"),   QStringLiteral("ранее"),  QStringLiteral("позднее"),
    QStringLiteral("скорее"),  QStringLiteral("вернее"), QStringLiteral("точнее")};

// Letters are compared exactly, so the words must already be in lower case, as wordsOfFirstVariant
// leaves them.
bool endsWithAny(QStringView word, std::initializer_list<const char16_t*> endings)
{
    return std::any_of(endings.begin(), endings.end(),
                       [&](const char16_t* ending) { return word.endsWith(QStringView(ending)); });
}

bool isVowel(QChar ch)
{
    return QStringView(u"аяеэиыуюоё").contains(ch);
}

bool isVerb(QStringView word)
{
    // The length check also covers the look at the third letter from the end below. The set comes
    // before the endings because "ночь" would otherwise pass as a verb in -чь.
    if (word.size() < 3 || NotVerbs.contains(word.toString()))
        return false;
    if (endsWithAny(word, {u"ться", u"чься", u"тись", u"чь"}))
        return true;
    if (endsWithAny(word, {u"сти", u"зти", u"йти", u"идти"}))
        return true;
    if (word.endsWith(u"сть"))
        return VerbsInSt.contains(word.toString());
    // "читать" has a vowel before -ть and is a verb, "смерть" has "р" there and is not. "двадцать"
    // has the vowel too, so numerals in -дцать are kept out by name.
    return word.endsWith(u"ть") && isVowel(word[word.size() - 3]) && !word.endsWith(u"дцать");
}

bool isAdjective(QStringView word)
{
    if (word.size() < 3 || NotAdjectives.contains(word.toString()))
        return false;
    if (endsWithAny(word, {u"ый", u"ой", u"ая", u"яя", u"ое", u"ые", u"ее"}))
        return true;
    // Nouns in -рий, -лий, -дий ("сценарий", "калий"): the rest are adjectives.
    if (word.endsWith(u"ий"))
        return !QStringView(u"рлд").contains(word[word.size() - 3]);
    // Nouns in -ние, -тие, -вие... ("знание"): plural adjectives in -ие
    // follow these.
    if (word.endsWith(u"ие"))
        return QStringView(u"кгхшщчж").contains(word[word.size() - 3]);
    return false;
}

// The words of the first variant, lower case, without what is in brackets.
QStringList wordsOfFirstVariant(QStringView russian)
{
    // The earliest separator ends the variant, even one inside brackets: "брать (что-л, кого-л)"
    // is cut to "брать (что-л", and the bracket left open hides the rest, leaving "брать".
    qsizetype end = russian.size();
    for (QChar separator : {u',', u';'}) {
        const qsizetype at = russian.indexOf(separator);
        if (at >= 0)
            end = std::min(end, at);
    }
    QString variant;
    int depth = 0;
    for (QChar ch : russian.first(end)) {
        // A stray ")" cannot push the depth below zero. A matching one has already brought it back
        // to zero when the next test runs, so that test must drop the bracket itself.
        depth += ch == u'(' ? 1 : ch == u')' && depth > 0 ? -1 : 0;
        if (depth == 0 && ch != u')')
            variant += ch.toLower();
    }
    return variant.split(u' ', Qt::SkipEmptyParts);
}

// Words too short or too common to tell two answers apart ("to be", "to go").
bool countsAsAWord(QStringView word)
{
    static const QSet<QString> Ignored{QStringLiteral("the"),      QStringLiteral("smb"),
                                       QStringLiteral("sth"),      QStringLiteral("smth"),
                                       QStringLiteral("что-л"),    QStringLiteral("кто-л"),
                                       QStringLiteral("что-либо"), QStringLiteral("кто-либо")};
    return word.size() > 2 && !Ignored.contains(word.toString());
}

// Hyphens and apostrophes count as part of a word, so "что-л." comes out as "что-л", the form the
// ignored set holds.
QSet<QString> wordsOf(QStringView text)
{
    QSet<QString> words;
    QString word;
    auto flush = [&] {
        if (countsAsAWord(word))
            words.insert(word);
        word.clear();
    };
    for (QChar ch : text) {
        if (ch.isLetterOrNumber() || ch == u'-' || ch == u'\'')
            word += ch.toLower();
        else
            flush();
    }
    // The last word has no separator after it and would be lost without this.
    flush();
    return words;
}

constexpr int WrongCount = 3;
// How many fitting answers nearest to the right one the draw picks from: a
// little choice keeps the same word from always meeting the same neighbours.
constexpr int NearestFitting = 6;
// How far either way the search goes for answers of the right kind.
constexpr qsizetype SearchReach = 1000;

} // namespace

WordKind kindOfRussian(QStringView russian)
{
    const QStringList words = wordsOfFirstVariant(russian);
    if (words.isEmpty())
        return WordKind::Other;
    // The last word is tried as well for phrases such as "не знать", whose first word is too short
    // to be judged. An adjective must stand last: "красивый дом" is Other.
    if (isVerb(words.first()) || isVerb(words.last()))
        return WordKind::Verb;
    return isAdjective(words.last()) ? WordKind::Adjective : WordKind::Other;
}

// Under EnglishToRussian the question is the Russian side, whatever the name suggests; positionOf
// reads it the same way.
WordKind kindOfAsked(const AskedEntry& asked)
{
    return kindOfRussian(drawnDirection(asked.direction) == settings::EnglishToRussian
                             ? asked.question
                             : asked.answer);
}

bool shareAWord(QStringView first, QStringView second)
{
    const QSet<QString> firstWords = wordsOf(first);
    const QSet<QString> secondWords = wordsOf(second);
    return std::any_of(secondWords.begin(), secondWords.end(),
                       [&](const QString& word) { return firstWords.contains(word); });
}

ChoicePool::ChoicePool(const WordList& words)
    : m_words(words), m_kinds(std::size_t(words.count()), -1)
{
}

// Judges an entry on the first call and answers from m_kinds afterwards. The cache is written
// although the method is const, so threads sharing a pool must take turns.
WordKind ChoicePool::kindAt(qsizetype position) const
{
    signed char& kind = m_kinds[std::size_t(position)];
    if (kind < 0)
        kind = static_cast<signed char>(kindOfRussian(splitEntry(m_words.entry(position)).russian));
    return static_cast<WordKind>(kind);
}

qsizetype ChoicePool::positionOf(const AskedEntry& asked) const
{
    const bool russianAsked = drawnDirection(asked.direction) == settings::EnglishToRussian;
    const QString& russian = russianAsked ? asked.question : asked.answer;
    const QString& english = russianAsked ? asked.answer : asked.question;
    const QString entry = russian == english ? russian : russian + u'|' + english;
    const QByteArray line = cp1251::encode(entry) + "\r\n";
    const QByteArray& bytes = m_words.bytes();
    if (bytes.startsWith(line))
        return 0;
    // The line feed in front ties the match to the start of an entry, so that "дом|house" is not
    // found inside "детский дом|house". The first entry has no line feed before it, hence the
    // separate test above.
    const qsizetype at = bytes.indexOf("\n" + line);
    if (at < 0)
        return -1;
    // Entries are few per kilobyte: find the entry by its start.
    const auto starts = m_words.count();
    qsizetype low = 0;
    qsizetype high = starts - 1;
    // Finds the last entry that starts at or before at + 1, the byte after the line feed. The
    // middle is rounded up because low = middle would otherwise stand still: with low 0 and high 1
    // it must give 1.
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (m_words.startOf(middle) <= at + 1)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

std::optional<Question> ChoicePool::draw(const AskedEntry& given, RandomSource& random) const
{
    AskedEntry asked = given;
    asked.direction = drawnDirection(given.direction);
    const qsizetype count = m_words.count();
    if (count <= WrongCount)
        return std::nullopt;
    const qsizetype found = positionOf(asked);
    // An entry that is not in the list gets a random centre. This takes a number from the source
    // before the slot does, so it shifts the later draws of a fixed sequence.
    const qsizetype centre = found >= 0 ? found : random.draw(int(count));
    const int rightSlot = random.draw(SlotCount) + 1;
    const WordKind kind = kindOfAsked(asked);

    QStringList sameKind;
    QStringList otherKind;
    auto consider = [&](qsizetype position) {
        const QuestionAndAnswer other =
            orientEntry(splitEntry(m_words.entry(position)), asked.direction);
        // An entry with the same question may hold another right answer, so it is out even when
        // its answer differs. Both lists are checked for repeats because they may be joined into
        // one pool.
        const bool fits = other.question != asked.question &&
                          other.answer.compare(asked.answer, Qt::CaseInsensitive) != 0 &&
                          !sameKind.contains(other.answer, Qt::CaseInsensitive) &&
                          !otherKind.contains(other.answer, Qt::CaseInsensitive) &&
                          !shareAWord(other.answer, asked.answer);
        if (!fits)
            return;
        // The kind is judged last, sparing entries that are out anyway. Three of other kinds are
        // enough to fill in, but reaching three does not end the search.
        if (kindAt(position) == kind)
            sameKind << other.answer;
        else if (otherKind.size() < WrongCount)
            otherKind << other.answer;
    };
    // The later neighbour comes first: from centre 10 the order is 11, 9, 12, 8. The size is
    // checked again between the two sides so that the list stops at exactly six.
    for (qsizetype step = 1;
         step <= std::min(SearchReach, count) && sameKind.size() < NearestFitting; ++step) {
        if (centre + step < count)
            consider(centre + step);
        if (centre - step >= 0 && sameKind.size() < NearestFitting)
            consider(centre - step);
    }
    // Too few of its kind nearby: the nearest of other kinds fill in.
    QStringList pool = sameKind.size() >= WrongCount ? sameKind : sameKind + otherKind;
    if (pool.size() < WrongCount)
        return std::nullopt;
    const bool fromSameKind = sameKind.size() >= WrongCount;
    WrongAnswers wrongs;
    // takeAt removes what it returns, so no answer comes twice. With six of the kind the draws are
    // out of 6, 5 and 4; with two of the kind and three others, both of the kind and the nearest
    // other are taken.
    for (QString& wrong : wrongs) {
        // Any of the nearest of its kind may come; fill-ins come nearest first.
        wrong = pool.takeAt(fromSameKind ? random.draw(int(pool.size())) : 0);
    }
    return boardOf(asked, rightSlot, wrongs);
}

std::optional<Question> drawLearningQuestion(const AskedEntry& asked, const WordList& words,
                                             RandomSource& random)
{
    return ChoicePool(words).draw(asked, random);
}

} // namespace wm
