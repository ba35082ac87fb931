/*
 * Cuts raw dictionary articles into senses and reduces a sense to a short Russian translation,
 * using regular expressions and fixed word lists. muellerBlocks() joins the lines of an article,
 * splits them at the numbering and returns sense texts that still hold their labels and brackets.
 * The functions that judge or shorten a sense expect this raw form, because rudeness and special
 * use are read from labels that shortTranslation() strips. crossReferenceOf() and
 * freedictFirstSense() take a whole article instead. Nothing but constant patterns and sets is
 * kept between calls, and "nothing found" comes back as an empty result or false.
 */
#include "articles.h"

#include <QRegularExpression>
#include <QSet>

namespace wm::starter {
namespace {

// The lines of an article after its headword line, as one text. A line that
// ends with a hyphen goes on with the next word ("северо-" "восток").
QString bodyOf(const QString& article)
{
    const QStringList lines = article.split(u'\n');
    QString body;
    // Counting starts at 1 to pass over the headword line, so an article of one line has an empty
    // body.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        // The blank stands in for the line break. Without it the last word of one line and the
        // first of the next would run together.
        if (!body.isEmpty() && !body.endsWith(u'-'))
            body += u' ';
        body += line;
    }
    return body;
}

// Removes every "(...)", "[...]" and "{...}", nested ones included.
QString withoutBrackets(QString text)
{
    // Matches a pair with no bracket of its own kind inside, which is why one pass is not enough
    // for nested ones.
    static const QRegularExpression innermost(
        QStringLiteral(R"(\([^()]*\)|\[[^\[\]]*\]|\{[^{}]*\})"));
    // "a (b (c) d)" loses "(c)" in the first pass and the outer pair in the second. Each pass that
    // changes something shortens the text, so the loop ends. A bracket without its partner stays.
    while (true) {
        const QString shorter = QString(text).remove(innermost);
        if (shorter == text)
            return text;
        text = shorter;
    }
}

// The labels of a text: "разг" for "_разг.", "n" for "_n.".
QStringList labelsOf(const QString& text)
{
    // The closing point is required, so a homograph mark such as "_II" followed by a blank is not
    // taken for a label.
    static const QRegularExpression label(QStringLiteral(R"(_([^\s._]+)\.)"));
    QStringList labels;
    for (auto match = label.globalMatch(text); match.hasNext();)
        labels << match.next().captured(1);
    return labels;
}

// The first label found in the set wins: "_разг. _n." gives "n". Brackets are dropped first so
// that a label inside a remark cannot decide.
QString partOfSpeechOf(const QString& head)
{
    static const QSet<QString> parts = {QStringLiteral("n"),      QStringLiteral("v"),
                                        QStringLiteral("a"),      QStringLiteral("adv"),
                                        QStringLiteral("pron"),   QStringLiteral("prep"),
                                        QStringLiteral("cj"),     QStringLiteral("interj"),
                                        QStringLiteral("n-card"), QStringLiteral("n-ord")};
    for (const QString& label : labelsOf(withoutBrackets(head)))
        if (parts.contains(label))
            return label;
    return {};
}

// "go" for "_p. от go 1", "be" for "... гл. to be", "man" for "_pl. от man":
// the text only names the base of an inflected form.
struct BaseWord {
    QString word;
    bool verbForm = false;
};
// The pattern has two forms. The first must open the text: form labels, perhaps joined by "и",
// then "от" and the base. The second, "гл. to be", may stand anywhere. "[...] _p. от go 1" gives
// "go" with verbForm true; the homograph number after the base is not captured.
BaseWord baseWordOf(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^[\s;,]*((?:_(?:p|p-p|pl|pres-p)\.\s*(?:и\s*)?)+)от\s+([a-z][a-z'\-]*)|гл\.\s+to\s+([a-z]+))"));
    // A transcription in brackets often stands ahead of the labels. It has to go, or the form tied
    // to the start of the text would not match.
    const QString plain = withoutBrackets(text).trimmed();
    const auto match = form.match(plain);
    if (!match.hasMatch())
        return {};
    // Group 3 is filled only by the "гл. to" form, which names a verb by itself.
    if (!match.captured(3).isEmpty())
        return {match.captured(3), true};
    // Only a lone "_pl." marks a noun. Past forms, participles and mixtures of labels count as
    // verb forms.
    return {match.captured(2), match.captured(1).trimmed() != QLatin1String("_pl.")};
}

// One Cyrillic letter is enough, and letters in labels count: "_n." fails, "_разг." passes.
bool holdsCyrillic(const QString& text)
{
    for (QChar ch : text)
        if (ch.script() == QChar::Script_Cyrillic)
            return true;
    return false;
}

// Senses that describe how a word is used instead of translating it
// ("указывает на направление", "служит для образования ...").
bool describesUse(const QString& translation)
{
    // Many openings are stems, so "указыва" covers "указывает" and "указывают". The comparison
    // respects case; shortTranslation() passes in only lower-case text.
    static const QStringList openings = {QStringLiteral("употр"),
                                         QStringLiteral("указыва"),
                                         QStringLiteral("выража"),
                                         QStringLiteral("служит"),
                                         QStringLiteral("передаётся"),
                                         QStringLiteral("в сочетани"),
                                         QStringLiteral("в составе"),
                                         QStringLiteral("является"),
                                         QStringLiteral("вспомогательн"),
                                         QStringLiteral("модальн"),
                                         QStringLiteral("образует"),
                                         QStringLiteral("придаёт"),
                                         QStringLiteral("присоединяет"),
                                         QStringLiteral("означает"),
                                         QStringLiteral("имеет"),
                                         QStringLiteral("буква"),
                                         QStringLiteral("название"),
                                         QStringLiteral("сокращ"),
                                         QStringLiteral("форма"),
                                         QStringLiteral("вводит"),
                                         QStringLiteral("усилива"),
                                         QStringLiteral("частица"),
                                         QStringLiteral("суффикс"),
                                         QStringLiteral("приставка"),
                                         QStringLiteral("междометие"),
                                         QStringLiteral("соединительн"),
                                         QStringLiteral("противительн"),
                                         QStringLiteral("разделительн"),
                                         QStringLiteral("местоимение"),
                                         QStringLiteral("определённый артикль"),
                                         QStringLiteral("неопределённый артикль"),
                                         QStringLiteral("обозначает"),
                                         QStringLiteral("выделяет"),
                                         QStringLiteral("употребляется"),
                                         QStringLiteral("заменяет"),
                                         QStringLiteral("вежливая форма"),
                                         QStringLiteral("в сложных"),
                                         QStringLiteral("в пространственном"),
                                         QStringLiteral("в значении"),
                                         QStringLiteral("служебн"),
                                         QStringLiteral("как глагол")};
    for (const QString& opening : openings)
        if (translation.startsWith(opening))
            return true;
    return false;
}

// A translation in the word list: lower-case Russian words, spaces and
// hyphens, perhaps ending with "!" ("алло!").
bool isPlainTranslation(const QString& text)
{
    // The first alternative needs two letters or more and a letter at both ends; the second admits
    // single letters such as "я". "ё" is listed apart because it lies outside the range а-я.
    static const QRegularExpression plain(
        QStringLiteral(R"(^[а-яё][а-яё \-]*[а-яё]!?$|^[а-яё]!?$)"));
    return plain.match(text).hasMatch();
}

} // namespace

// Works in two passes: the body is cut at its markers into raw blocks, then those that hold
// something are turned into SenseBlocks. "_n. 1) дом; 2) семья" becomes one block with the head
// "_n." and the senses "дом;" and "семья".
QList<SenseBlock> muellerBlocks(const QString& article)
{
    // Homographs "_I" ... "_X", parts of speech "1." and senses "1)".
    static const QRegularExpression marker(QStringLiteral(
        R"((?<![\w\-])(?:_(?:X|IX|IV|V?I{1,3}|V)(?=[\s\[])|\d{1,2}\.(?=\s)|\d{1,2}\)))"));

    struct RawBlock {
        QString head;
        QStringList senses;
        int homograph = 0;
    };
    // One block exists from the start to take the text ahead of the first marker, so raw.last() is
    // valid throughout. If it stays without content, the second pass drops it.
    QList<RawBlock> raw(1);
    const QString body = bodyOf(article);
    qsizetype pieceStart = 0;
    const auto addPiece = [&raw](QStringView piece) {
        // Text belongs to the newest sense, or to the head while the block has no senses yet.
        QString& target = raw.last().senses.isEmpty() ? raw.last().head : raw.last().senses.last();
        target += piece.trimmed();
    };
    for (auto match = marker.globalMatch(body); match.hasNext();) {
        const auto found = match.next();
        // The text before a marker still belongs to the previous sense or head, so it must be
        // stored before the marker opens a new one.
        addPiece(QStringView(body).sliced(pieceStart, found.capturedStart() - pieceStart));
        pieceStart = found.capturedEnd();
        const QString mark = found.captured();
        // "1)" opens a sense in the current block, "_I" a block of the next homograph, and "1." a
        // block of the same homograph. Homographs are counted as they come; the Roman numeral
        // itself is not read.
        if (mark.endsWith(u')'))
            raw.last().senses.append(QString());
        else if (mark.startsWith(u'_'))
            raw.append(RawBlock{{}, {}, raw.last().homograph + 1});
        else
            raw.append(RawBlock{{}, {}, raw.last().homograph});
    }
    // Stores what follows the last marker. In an article without markers this is the whole body,
    // which becomes the head of the first block.
    addPiece(QStringView(body).sliced(pieceStart));

    QList<SenseBlock> blocks;
    for (const RawBlock& block : raw) {
        // The pointer to a base word may stand in the head or, when the forms are numbered, in the
        // first sense. Later senses are not searched.
        BaseWord base = baseWordOf(block.head);
        if (base.word.isEmpty() && !block.senses.isEmpty())
            base = baseWordOf(block.senses.first());
        // The values are matched to the fields of SenseBlock by position, so the order here must
        // follow the order of the declaration.
        SenseBlock sense{partOfSpeechOf(block.head), block.senses, base.word, base.verbForm,
                         block.homograph};
        // An unnumbered sense stands in the head itself ("_n. пила; ...").
        if (sense.senses.isEmpty() && sense.baseWord.isEmpty() &&
            holdsCyrillic(withoutBrackets(block.head)))
            sense.senses << block.head;
        // Drops blocks that carry only a transcription or labels, such as the empty one between
        // "_I" and a "1." right after it.
        if (!sense.senses.isEmpty() || !sense.baseWord.isEmpty())
            blocks << sense;
    }
    return blocks;
}

// Labels and remarks go first, then the text is cut to its first group, and the group is split at
// commas. "_разг. дом, жилище; at home" gives "дом, жилище".
QString shortTranslation(const QString& sense)
{
    // Unlike in labelsOf(), the point is optional here, so marks without one are removed as well.
    static const QRegularExpression label(QStringLiteral(R"(_[^\s.]*\.?)"));
    // Drops placeholders such as "кого-л." and "что-л.", whose point would make the translation
    // fail isPlainTranslation().
    static const QRegularExpression someone(QStringLiteral(R"(\S+-л\.)"));
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression sameAs(QStringLiteral(R"(\s(?:тж|и т\.\s?п|и т\.\s?д)\.)"));

    static const QRegularExpression formOf(QStringLiteral(R"(^\s*от\s+[A-Za-z])"));

    QString text = withoutBrackets(sense);
    // The patterns for placeholders and plain translations know only the ordinary hyphen, so the
    // other two are replaced before either is used.
    text.replace(QChar(0x2010), u'-').replace(QChar(0x2011), u'-');
    text.remove(label).remove(someone).remove(sameAs);
    // This test needs the labels gone, since "от" must then be the first word. It also has to run
    // before Latin text is cut away, because the English base word is what gives the form away.
    if (formOf.match(text).hasMatch())
        return {}; // "_sup. от late": the form of another word
    // What stands ahead of the first Russian word is grammar ("pers", "predic").
    qsizetype firstRussian = 0;
    while (firstRussian < text.size() && text[firstRussian].script() != QChar::Script_Cyrillic)
        ++firstRussian;
    // If no Russian letter was found, firstRussian equals the size and the text becomes empty,
    // which leads to an empty result below.
    text = text.sliced(firstRussian).section(u':', 0, 0).section(u';', 0, 0);
    // A Latin letter begins an English example, so the translation ends there.
    if (const qsizetype example = text.indexOf(latin); example >= 0)
        text.truncate(example);
    // Only the first group is looked at by now: a reference in a later group does not discard the
    // sense.
    if (text.contains(u'=') || text.contains(QLatin1String("см.")))
        return {};

    QStringList translations;
    // The first part that is not plain ends the list, even if plain ones follow: "дом, 3 этаж,
    // двор" gives only "дом".
    for (const QString& part : text.split(u',')) {
        const QString translation = part.simplified();
        if (!isPlainTranslation(translation))
            break;
        translations << translation;
    }
    // The emptiness test must stay first, as first() may not be called on an empty list.
    if (translations.isEmpty() || describesUse(translations.first()) ||
        translations.first().size() > MaxTranslationLength)
        return {};
    // A second translation only when the two stay short: the answers of a
    // question should read at a glance.
    if (translations.size() > 1 && translations[1] != translations[0] &&
        translations[0].size() + translations[1].size() + 2 <= 30)
        return translations[0] + QLatin1String(", ") + translations[1];
    // Reached when there is no second translation, when it repeats the first, or when the pair is
    // too long. The comma and blank count too: 10 and 18 letters make 30 and are joined, 10 and 19
    // are not.
    return translations.first();
}

// Looks at the labels of the whole sense, brackets and examples included, so a rude label on an
// example is enough.
bool isRudeSense(const QString& sense)
{
    static const QSet<QString> rude = {QStringLiteral("груб"), QStringLiteral("вульг"),
                                       QStringLiteral("непр"), QStringLiteral("презр")};
    for (const QString& label : labelsOf(sense))
        if (rude.contains(label))
            return true;
    return false;
}

bool isSpecialSense(const QString& sense)
{
    // Old, rare, poetic, figurative, regional or slang uses, attributive use
    // and narrow trades. Fields of common things ("_анат. почка", "_зоол.")
    // are no reason to look further.
    static const QSet<QString> special = {
        QStringLiteral("уст"),     QStringLiteral("поэт"),     QStringLiteral("редк"),
        QStringLiteral("ист"),     QStringLiteral("перен"),    QStringLiteral("шутл"),
        QStringLiteral("книж"),    QStringLiteral("диал"),     QStringLiteral("шотл"),
        QStringLiteral("ирл"),     QStringLiteral("австрал"),  QStringLiteral("ю-афр"),
        QStringLiteral("инд"),     QStringLiteral("жарг"),     QStringLiteral("attr"),
        QStringLiteral("сокр"),    QStringLiteral("ирон"),     QStringLiteral("ритор"),
        QStringLiteral("библ"),    QStringLiteral("миф"),      QStringLiteral("церк"),
        QStringLiteral("пренебр"), QStringLiteral("эвф"),      QStringLiteral("стих"),
        QStringLiteral("тех"),     QStringLiteral("горн"),     QStringLiteral("полигр"),
        QStringLiteral("ж-д"),     QStringLiteral("стр"),      QStringLiteral("метал"),
        QStringLiteral("текст"),   QStringLiteral("эл"),       QStringLiteral("рад"),
        QStringLiteral("бирж"),    QStringLiteral("геол"),     QStringLiteral("мин"),
        QStringLiteral("геральд"), QStringLiteral("охот"),     QStringLiteral("с-х"),
        QStringLiteral("архит"),   QStringLiteral("лингв"),    QStringLiteral("грам"),
        QStringLiteral("карт"),    QStringLiteral("полит-эк"), QStringLiteral("парл"),
        QStringLiteral("лат"),     QStringLiteral("фр"),       QStringLiteral("ит"),
        QStringLiteral("нем"),     QStringLiteral("греч"),     QStringLiteral("исп"),
        QStringLiteral("араб")};
    // Only the labels ahead of the first translation: the examples after it
    // carry labels of their own.
    for (const QString& word : withoutBrackets(sense).split(u' ', Qt::SkipEmptyParts)) {
        // The first word that is not a label starts the translation and ends the search: "_уст.
        // дом" is special, "дом _уст." is not.
        if (!word.startsWith(u'_'))
            return false;
        // A word may hold several labels written together; only its first is tested. A mark
        // without a point yields no label and the search moves on.
        const QStringList labels = labelsOf(word);
        if (!labels.isEmpty() && special.contains(labels.first()))
            return true;
    }
    return false;
}

// Russian writes common nouns in lower case, so a capital on the first word after the labels
// points to a name. The emptiness test guards front(), which needs at least one character.
bool namesSomeone(const QString& sense)
{
    static const QRegularExpression label(QStringLiteral(R"(_[^\s.]*\.?)"));
    const QString text = withoutBrackets(sense).remove(label).trimmed();
    return !text.isEmpty() && text.front().script() == QChar::Script_Cyrillic &&
           text.front().isUpper();
}

// The reference must open the body, with nothing but brackets and separators ahead of it. A
// translation or label before "=" therefore gives an empty result. The word is lower-cased: "=
// Hallo" gives "hallo".
QString crossReferenceOf(const QString& article)
{
    static const QRegularExpression reference(
        QStringLiteral(R"(^[\s;,]*(?:=|см\.)\s*([A-Za-z][A-Za-z'\-]*))"));
    const auto match = reference.match(withoutBrackets(bodyOf(article)));
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

// Section 1 is the second line, and is empty when the article has only one. Trimming comes before
// the number is removed, because the pattern matches only at the very start: "  1. дом" gives
// "дом".
QString freedictFirstSense(const QString& article)
{
    static const QRegularExpression number(QStringLiteral(R"(^\d+\.\s*)"));
    return article.section(u'\n', 1, 1).trimmed().remove(number);
}

} // namespace wm::starter
