/*
 * Finds the Russian candidates for one lemma, best first. translationsOf asks the corrections,
 * then the hand table, and a hit in either ends the search, even when it is empty. Otherwise
 * muellerTranslations sorts the word's Mueller blocks by how likely they are to be the everyday
 * meaning and collects their senses, and the FreeDict translation is added at the end. FreeDict
 * thus serves twice: as a vote on which Mueller block to prefer and as the last candidate. The
 * order of the returned list matters, because starterEntries takes the first one that is still
 * free.
 */
#include "articles.h"
#include "starterlist.h"

#include <QHash>

#include <algorithm>

namespace wm::starter {
namespace {

// Hand translations of frequent words whose articles begin with a
// description of use ("to", "of"), a rarer homograph ("will" = "воля",
// "fast" = "пост"), an old or narrow sense ("party" = "партия", "apartment" =
// "комната") or a noun where the word is mostly a verb ("worry"). An empty
// translation leaves the word out: articles and sung syllables have no
// Russian counterpart, a few are rude, and "lights" ("лёгкие") is mostly the
// plural of "light". Chosen by reading the first thousand entries made
// without the table; corrections.txt, read later over the first two
// thousand, goes ahead of it, so a word it corrects has no line here.
const QHash<QString, QString>& handTranslations()
{
    // clang-format off
    static const QHash<QString, QString> table = {
        {QStringLiteral("to"), QStringLiteral("к")},
        {QStringLiteral("and"), QStringLiteral("и")},
        {QStringLiteral("of"), QStringLiteral("из")},
        {QStringLiteral("in"), QStringLiteral("в")},
        {QStringLiteral("on"), QStringLiteral("на")},
        {QStringLiteral("with"), QStringLiteral("с")},
        {QStringLiteral("just"), QStringLiteral("только что, просто")},
        {QStringLiteral("but"), QStringLiteral("но")},
        {QStringLiteral("like"), QStringLiteral("нравиться")},
        {QStringLiteral("right"), QStringLiteral("правильный, верный")},
        {QStringLiteral("up"), QStringLiteral("вверх")},
        {QStringLiteral("about"), QStringLiteral("о, об")},
        {QStringLiteral("him"), QStringLiteral("его, ему")},
        {QStringLiteral("me"), QStringLiteral("меня, мне")},
        {QStringLiteral("oh"), QStringLiteral("ох!")},
        {QStringLiteral("at"), QStringLiteral("в, у")},
        {QStringLiteral("how"), QStringLiteral("как")},
        {QStringLiteral("her"), QStringLiteral("её")},
        {QStringLiteral("will"), QStringLiteral("будет")},
        {QStringLiteral("would"), QStringLiteral("бы")},
        {QStringLiteral("thank"), QStringLiteral("благодарить")},
        {QStringLiteral("mean"), QStringLiteral("значить")},
        {QStringLiteral("something"), QStringLiteral("что-то")},
        {QStringLiteral("guy"), QStringLiteral("парень")},
        {QStringLiteral("over"), QStringLiteral("над")},
        {QStringLiteral("more"), QStringLiteral("больше")},
        {QStringLiteral("off"), QStringLiteral("с, от")},
        {QStringLiteral("sorry"), QStringLiteral("извините")},
        {QStringLiteral("please"), QStringLiteral("пожалуйста")},
        {QStringLiteral("people"), QStringLiteral("люди")},
        {QStringLiteral("sure"), QStringLiteral("уверенный")},
        {QStringLiteral("before"), QStringLiteral("перед, до")},
        {QStringLiteral("still"), QStringLiteral("всё ещё")},
        {QStringLiteral("leave"), QStringLiteral("уходить, оставлять")},
        {QStringLiteral("must"), QStringLiteral("должен")},
        {QStringLiteral("lot"), QStringLiteral("множество")},
        {QStringLiteral("die"), QStringLiteral("умирать")},
        {QStringLiteral("wrong"), QStringLiteral("неправильный")},
        {QStringLiteral("same"), QStringLiteral("тот же самый")},
        {QStringLiteral("worry"), QStringLiteral("беспокоиться")},
        {QStringLiteral("check"), QStringLiteral("проверять")},
        {QStringLiteral("even"), QStringLiteral("даже")},
        {QStringLiteral("fire"), QStringLiteral("огонь")},
        {QStringLiteral("party"), QStringLiteral("вечеринка")},
        {QStringLiteral("order"), QStringLiteral("порядок")},
        {QStringLiteral("become"), QStringLiteral("становиться")},
        {QStringLiteral("against"), QStringLiteral("против")},
        {QStringLiteral("date"), QStringLiteral("дата, свидание")},
        {QStringLiteral("bye"), QStringLiteral("пока")},
        {QStringLiteral("welcome"), QStringLiteral("добро пожаловать")},
        {QStringLiteral("fast"), QStringLiteral("быстрый")},
        {QStringLiteral("bear"), QStringLiteral("медведь")},
        {QStringLiteral("wow"), QStringLiteral("ух ты!")},
        {QStringLiteral("hide"), QStringLiteral("прятать")},
        {QStringLiteral("lead"), QStringLiteral("вести")},
        {QStringLiteral("ring"), QStringLiteral("кольцо")},
        {QStringLiteral("hat"), QStringLiteral("шляпа")},
        {QStringLiteral("officer"), QStringLiteral("офицер")},
        {QStringLiteral("letter"), QStringLiteral("письмо")},
        {QStringLiteral("realize"), QStringLiteral("понимать, осознавать")},
        {QStringLiteral("park"), QStringLiteral("парк")},
        {QStringLiteral("smart"), QStringLiteral("умный")},
        {QStringLiteral("fish"), QStringLiteral("рыба")},
        {QStringLiteral("mess"), QStringLiteral("беспорядок")},
        {QStringLiteral("court"), QStringLiteral("суд")},
        {QStringLiteral("shoe"), QStringLiteral("ботинок, туфля")},
        {QStringLiteral("wind"), QStringLiteral("ветер")},
        {QStringLiteral("plane"), QStringLiteral("самолёт")},
        {QStringLiteral("form"), QStringLiteral("форма")},
        {QStringLiteral("extra"), QStringLiteral("дополнительный")},
        {QStringLiteral("band"), QStringLiteral("группа, оркестр")},
        {QStringLiteral("buck"), QStringLiteral("бакс")},
        {QStringLiteral("low"), QStringLiteral("низкий")},
        {QStringLiteral("crow"), QStringLiteral("ворона")},
        {QStringLiteral("fee"), QStringLiteral("плата")},
        {QStringLiteral("copy"), QStringLiteral("копия")},
        {QStringLiteral("bathroom"), QStringLiteral("ванная")},
        {QStringLiteral("college"), QStringLiteral("колледж")},
        {QStringLiteral("apartment"), QStringLiteral("квартира")},
        {QStringLiteral("base"), QStringLiteral("основа, база")},
        {QStringLiteral("innocent"), QStringLiteral("невиновный")},
        {QStringLiteral("hook"), QStringLiteral("крюк")},
        {QStringLiteral("draw"), QStringLiteral("рисовать")},
        {QStringLiteral("rain"), QStringLiteral("дождь")},
        {QStringLiteral("tape"), QStringLiteral("лента, плёнка")},
        {QStringLiteral("block"), QStringLiteral("квартал")},
        {QStringLiteral("marry"), QStringLiteral("жениться")},
        {QStringLiteral("excuse"), QStringLiteral("извинять")},
        {QStringLiteral("change"), QStringLiteral("менять")},
        {QStringLiteral("whole"), QStringLiteral("целый")},
        {QStringLiteral("deal"), QStringLiteral("сделка")},
        {QStringLiteral("gun"), QStringLiteral("ружьё, пистолет")},
        {QStringLiteral("wear"), QStringLiteral("носить")},
        {QStringLiteral("inside"), QStringLiteral("внутри")},
        {QStringLiteral("office"), QStringLiteral("контора, офис")},
        {QStringLiteral("miss"), QStringLiteral("скучать")},
        {QStringLiteral("along"), QStringLiteral("вдоль")},
        {QStringLiteral("city"), QStringLiteral("город")},
        {QStringLiteral("hurry"), QStringLiteral("спешить")},
        {QStringLiteral("outside"), QStringLiteral("снаружи")},
        {QStringLiteral("sick"), QStringLiteral("больной")},
        {QStringLiteral("team"), QStringLiteral("команда")},
        {QStringLiteral("ball"), QStringLiteral("мяч")},
        {QStringLiteral("land"), QStringLiteral("земля")},
        {QStringLiteral("present"), QStringLiteral("подарок")},
        {QStringLiteral("station"), QStringLiteral("станция")},
        {QStringLiteral("board"), QStringLiteral("доска")},
        {QStringLiteral("okay"), QStringLiteral("хорошо, ладно")},
        {QStringLiteral("cat"), QStringLiteral("кошка")},
        {QStringLiteral("I"), QStringLiteral("я")},
        {QStringLiteral("the"), QString()},
        {QStringLiteral("a"), QString()},
        {QStringLiteral("an"), QString()},
        {QStringLiteral("la"), QString()},
        {QStringLiteral("mil"), QString()},
        {QStringLiteral("needs"), QString()},
        {QStringLiteral("lights"), QString()},
        {QStringLiteral("fucking"), QString()},
        {QStringLiteral("bitch"), QString()},
        {QStringLiteral("ass"), QString()},
        {QStringLiteral("piss"), QString()},
        {QStringLiteral("ever"), QStringLiteral("когда-либо")},
        {QStringLiteral("always"), QStringLiteral("всегда")},
        {QStringLiteral("should"), QStringLiteral("следует")},
        {QStringLiteral("town"), QStringLiteral("городок")},
        {QStringLiteral("dad"), QStringLiteral("папа")},
        {QStringLiteral("daddy"), QStringLiteral("папочка")},
        {QStringLiteral("begin"), QStringLiteral("начинать")},
        {QStringLiteral("start"), QStringLiteral("начинать, стартовать")},
        {QStringLiteral("from"), QStringLiteral("от, из")},
        {QStringLiteral("us"), QStringLiteral("нас, нам")},
        {QStringLiteral("away"), QStringLiteral("прочь")},
        {QStringLiteral("hi"), QStringLiteral("привет")},
        {QStringLiteral("everyone"), QStringLiteral("все")},
        {QStringLiteral("your"), QStringLiteral("твой, ваш")},
        {QStringLiteral("shall"), QStringLiteral("буду, будем")},
        {QStringLiteral("cannot"), QStringLiteral("не могу")},
        {QStringLiteral("longer"), QStringLiteral("дольше")},
        {QStringLiteral("honor"), QStringLiteral("честь")},
        {QStringLiteral("favor"), QStringLiteral("одолжение")},
        {QStringLiteral("weekend"), QStringLiteral("выходные")},
        {QStringLiteral("neither"), QStringLiteral("ни тот ни другой")},
        // Found by playing with the list: a narrow or dated sense first.
        {QStringLiteral("region"), QStringLiteral("область, регион")},
        {QStringLiteral("translation"), QStringLiteral("перевод")},
        {QStringLiteral("video"), QStringLiteral("видео")},
        {QStringLiteral("pool"), QStringLiteral("бассейн")},
        {QStringLiteral("engineer"), QStringLiteral("инженер")},
        {QStringLiteral("map"), QStringLiteral("карта местности")},
        {QStringLiteral("empire"), QStringLiteral("империя")},
        {QStringLiteral("motorcycle"), QStringLiteral("мотоцикл")},
        {QStringLiteral("hunch"), QStringLiteral("предчувствие")},
        {QStringLiteral("hump"), QStringLiteral("горб")},
        {QStringLiteral("them"), QStringLiteral("их, им")},
        {QStringLiteral("novel"), QStringLiteral("роман")},
        {QStringLiteral("romance"), QStringLiteral("романтика")},
        // "defense" is in the list already; "sal" and "ling" are no words a
        // learner needs.
        {QStringLiteral("defence"), QString()},
        {QStringLiteral("sal"), QString()},
        {QStringLiteral("ling"), QString()},
    };
    // clang-format on
    return table;
}

// Gives the short translation of the first article whose first sense yields one, or an empty
// string when none does. Articles without a usable translation are passed over rather than ending
// the search. Both callers have to cope with the empty result: agreesWith skips empty words, and
// translationsOf removes empty strings from its list.
QString freedictTranslation(const QString& word, const Sources& sources)
{
    for (const QString& article : sources.freedict.articlesOf(word))
        if (const QString translation = shortTranslation(freedictFirstSense(article));
            !translation.isEmpty())
            return translation;
    return {};
}

// True when the block's first sense begins with one of the translations
// FreeDict gives ("хорошо" picks "well" the adverb, not "well" the spring).
bool agreesWith(const SenseBlock& block, const QStringList& freedictWords)
{
    // value(0) gives an empty string for a block without senses instead of failing. The
    // exclamation mark is removed here and from the FreeDict words alike, so that "ох!" on one
    // side matches "ох" on the other.
    const QStringList words =
        shortTranslation(block.senses.value(0)).remove(u'!').split(QStringLiteral(", "));
    // One shared word is enough: a block translated "хороший, добрый" agrees with a FreeDict list
    // that holds only "добрый". The test for empty is needed because splitting an empty string
    // gives a list of one empty string; without it, a block with no translation would agree
    // whenever FreeDict has none either.
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& w) { return !w.isEmpty() && freedictWords.contains(w); });
}

// Collects the translations of one word in three steps: gather the usable blocks, reorder them by
// preference, then read their senses in that order. The result may hold duplicates, which
// translationsOf removes. referencesLeft limits how many cross-references may be followed when the
// word has no translation of its own.
QStringList muellerTranslations(const QString& word, bool preferVerb, const Sources& sources,
                                int referencesLeft)
{
    // Homographs of all the word's articles, told apart across articles.
    QList<SenseBlock> blocks;
    // Counts senses per homograph rather than per block, because a homograph may be spread over
    // several blocks, one for each part of speech. A noun block and a verb block with one sense
    // each under the same number count as two, so neither is taken for a rare word.
    QHash<int, qsizetype> sensesOfHomograph;
    const QStringList articles = sources.mueller.articlesOf(word);
    for (qsizetype i = 0; i < articles.size(); ++i)
        for (SenseBlock block : muellerBlocks(articles[i]))
            if (block.baseWord.isEmpty() && !namesSomeone(block.senses.value(0))) {
                // Each article numbers its homographs by itself, so the article's index is added
                // in hundreds: homograph 1 of the first article stays 1, that of the second
                // becomes 101. This keeps their sense counts apart as long as an article's own
                // numbers stay below 100. The loop copies each block, so changing the number here
                // touches nothing else.
                block.homograph += int(i) * 100;
                sensesOfHomograph[block.homograph] += block.senses.size();
                blocks << block;
            }
    // A homograph of one sense is mostly a rare word ("back" = "большой чан"):
    // the main one comes first, the verb first when the word is mostly one.
    std::stable_partition(blocks.begin(), blocks.end(), [&](const SenseBlock& block) {
        return sensesOfHomograph[block.homograph] > 1;
    });
    // Only the first usable FreeDict translation takes part, split into its words. When FreeDict
    // doesn't know the word, the list holds a single empty string, no block agrees and the next
    // partition leaves the order as it was.
    const QStringList freedictWords =
        freedictTranslation(word, sources).remove(u'!').split(QStringLiteral(", "));
    // Each partition is stable and runs over the result of the one before, so the last one weighs
    // most: verb, then agreement with FreeDict, then more than one sense, then dictionary order.
    // Take noun A and verb C of one homograph, followed by noun B, a homograph of one sense that
    // agrees with FreeDict. The first partition leaves A, C, B, this one gives B, A, C, and the
    // verb one C, B, A. Swapping the steps would change which meaning wins.
    std::stable_partition(blocks.begin(), blocks.end(), [&](const SenseBlock& block) {
        return agreesWith(block, freedictWords);
    });
    // Verb blocks move ahead but the others stay in the list, so a word without a verb block, or
    // whose verb senses give no translation, still gets its other meanings.
    if (preferVerb)
        std::stable_partition(blocks.begin(), blocks.end(), [](const SenseBlock& block) {
            return block.partOfSpeech == QLatin1String("v");
        });

    // First the everyday senses, then any sense; never a rude one.
    QStringList translations;
    // Two passes over all blocks: the first takes senses that aren't special, the second the
    // special ones. An everyday sense from the last block therefore still comes before a special
    // sense from the first. Each sense that isn't rude is considered in exactly one pass.
    for (const bool specialAllowed : {false, true})
        for (const SenseBlock& block : blocks)
            for (const QString& sense : block.senses) {
                if (isRudeSense(sense) || specialAllowed != isSpecialSense(sense))
                    continue;
                // A sense may have nothing short enough to show as a translation, in which case
                // shortTranslation returns an empty string and the sense is skipped.
                if (const QString translation = shortTranslation(sense); !translation.isEmpty())
                    translations << translation;
            }

    // Reached only when the word's own senses gave nothing. It reads the articles, not the
    // filtered blocks, so a word whose blocks were all dropped can still lead on. The first
    // article with a reference decides, even if the word it names has no translations. The falling
    // referencesLeft ends the recursion when two articles refer to each other. preferVerb is
    // passed on unchanged, as it describes how the original word is used.
    if (translations.isEmpty() && referencesLeft > 0)
        for (const QString& article : articles)
            if (const QString reference = crossReferenceOf(article); !reference.isEmpty())
                return muellerTranslations(reference, preferVerb, sources, referencesLeft - 1);
    return translations;
}

} // namespace

QStringList translationsOf(const Lemma& lemma, const Sources& sources)
{
    // An entry with an empty translation is different from no entry: it returns an empty list at
    // once, so the word stays out instead of falling through to the dictionaries. An entry with
    // text is the only candidate, so if a more frequent lemma has already taken that Russian,
    // starterEntries leaves this word out.
    if (const auto corrected = sources.corrections.find(lemma.word);
        corrected != sources.corrections.end())
        return corrected->isEmpty() ? QStringList() : QStringList{*corrected};
    // Consulted after the corrections, so a correction overrides a line of the table. The same two
    // meanings of an entry hold here: text is the sole candidate, empty keeps the word out.
    if (const auto hand = handTranslations().find(lemma.word); hand != handTranslations().end())
        return hand->isEmpty() ? QStringList() : QStringList{*hand};
    // Subtitles say "wanted", "wanting" for every six "want"s, but hardly ever
    // "timed" for "time": a word used that much in verb forms is meant as a verb.
    const bool preferVerb = lemma.verbForms * 6 >= lemma.count - lemma.verbForms;
    // With a count of 700, of which 100 are verb forms, 600 >= 600 holds and verbs go first; with
    // 99 it is 594 against 601 and they don't. Forms in "-s" count on the other side, as they may
    // be plurals. The 1 lets a word without translations follow one cross-reference and no
    // further.
    QStringList translations = muellerTranslations(lemma.word, preferVerb, sources, 1);
    // Added last so that it is used only when the Mueller translations are missing or can't be
    // used, for example because they are taken.
    translations << freedictTranslation(lemma.word, sources);
    // Clears out the empty string that freedictTranslation gives for an unknown word; otherwise
    // starterEntries could accept it as a translation.
    translations.removeAll(QString());
    // Keeps the first of equal strings, so the order of preference survives.
    translations.removeDuplicates();
    return translations;
}

} // namespace wm::starter
