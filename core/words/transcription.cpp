/*
 * Turns lexicon lines into IPA and looks up ready IPA for English text. The two jobs do not call
 * each other: parseLexiconLine builds a LexiconEntry that ipaOf spells out through a fixed phone
 * table, while withTranscription asks Transcriptions::of, which splits the text with englishWords
 * and reads the word table. Both give all or nothing, so one unknown phone or word empties the
 * whole result. The static tables and expressions are built on first use and only read afterwards.
 */
#include "words/transcription.h"

#include <QHash>
#include <QRegularExpression>

namespace wm {
namespace {

// UTF-8 text, since ipaOf decodes it with QString::fromUtf8.
struct PhoneSounds {
    const char* stressed;
    const char* unstressed;
};

const QHash<QString, PhoneSounds>& ipaOfPhones()
{
    // Only "ah" and "er" differ between the two columns. Keys must match the lexicon's lower-case
    // phones exactly, as ipaOf gives up on a word with a phone that is not here.
    static const QHash<QString, PhoneSounds> table{
        // Vowels, the reduced ones where stress changes them.
        {QStringLiteral("aa"), {"ɑ", "ɑ"}},
        {QStringLiteral("ae"), {"æ", "æ"}},
        {QStringLiteral("ah"), {"ʌ", "ə"}},
        {QStringLiteral("ax"), {"ə", "ə"}},
        {QStringLiteral("ao"), {"ɔ", "ɔ"}},
        {QStringLiteral("aw"), {"aʊ", "aʊ"}},
        {QStringLiteral("ay"), {"aɪ", "aɪ"}},
        {QStringLiteral("eh"), {"ɛ", "ɛ"}},
        {QStringLiteral("er"), {"ɝ", "ɚ"}},
        {QStringLiteral("axr"), {"ɚ", "ɚ"}},
        {QStringLiteral("ey"), {"eɪ", "eɪ"}},
        {QStringLiteral("ih"), {"ɪ", "ɪ"}},
        {QStringLiteral("iy"), {"i", "i"}},
        {QStringLiteral("ow"), {"oʊ", "oʊ"}},
        {QStringLiteral("oy"), {"ɔɪ", "ɔɪ"}},
        {QStringLiteral("uh"), {"ʊ", "ʊ"}},
        {QStringLiteral("uw"), {"u", "u"}},
        // Consonants.
        {QStringLiteral("b"), {"b", "b"}},
        {QStringLiteral("ch"), {"tʃ", "tʃ"}},
        {QStringLiteral("d"), {"d", "d"}},
        {QStringLiteral("dh"), {"ð", "ð"}},
        {QStringLiteral("f"), {"f", "f"}},
        {QStringLiteral("g"), {"ɡ", "ɡ"}},
        {QStringLiteral("hh"), {"h", "h"}},
        {QStringLiteral("jh"), {"dʒ", "dʒ"}},
        {QStringLiteral("k"), {"k", "k"}},
        {QStringLiteral("l"), {"l", "l"}},
        {QStringLiteral("m"), {"m", "m"}},
        {QStringLiteral("n"), {"n", "n"}},
        {QStringLiteral("ng"), {"ŋ", "ŋ"}},
        {QStringLiteral("p"), {"p", "p"}},
        {QStringLiteral("r"), {"r", "r"}},
        {QStringLiteral("s"), {"s", "s"}},
        {QStringLiteral("sh"), {"ʃ", "ʃ"}},
        {QStringLiteral("t"), {"t", "t"}},
        {QStringLiteral("th"), {"θ", "θ"}},
        {QStringLiteral("v"), {"v", "v"}},
        {QStringLiteral("w"), {"w", "w"}},
        {QStringLiteral("y"), {"j", "j"}},
        {QStringLiteral("z"), {"z", "z"}},
        {QStringLiteral("zh"), {"ʒ", "ʒ"}},
    };
    return table;
}

// Endings whose syllable, or the one before, carries the word's main stress
// after an earlier, weaker one: organization, university, economic.
bool stressesLate(const QString& word)
{
    // Compared with the end of the spelling only, so the order of the list does not matter. The
    // answer changes the result only when a word has two or more stressed syllables, since
    // otherwise the first and the last are the same.
    static const QStringList endings{
        QStringLiteral("ation"), QStringLiteral("ition"), QStringLiteral("ution"),
        QStringLiteral("ician"), QStringLiteral("ity"),   QStringLiteral("ic"),
        QStringLiteral("ics"),   QStringLiteral("ical"),  QStringLiteral("ology"),
        QStringLiteral("ian"),   QStringLiteral("ial"),   QStringLiteral("ental"),
        QStringLiteral("ese"),   QStringLiteral("eer"),   QStringLiteral("ee"),
        QStringLiteral("ique"),  QStringLiteral("esque"), QStringLiteral("ette"),
        QStringLiteral("teen"),  QStringLiteral("aire"),
    };
    for (const QString& ending : endings) {
        if (word.endsWith(ending))
            return true;
    }
    return false;
}

// The syllable with the word's main stress, or -1 when none is stressed.
qsizetype mainStress(const LexiconEntry& entry)
{
    // With syllables 0 and 3 of "organization" stressed, first is 0 and last is 3; the ending
    // "ation" selects 3.
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < entry.syllables.size(); ++i) {
        if (!entry.syllables[i].stressed)
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    return stressesLate(entry.word) ? last : first;
}

} // namespace

std::optional<LexiconEntry> parseLexiconLine(QStringView line)
{
    // ("word" pos (((p h o n e s) 1) ((...) 0)))
    static const QRegularExpression entryForm(
        QStringLiteral(R"re(^\("([^"]+)" (\S+) \((.*)\)\)\s*$)re"));
    // One syllable: its phones, then 1 for stressed or 0 for not. Text of another shape stays
    // unmatched and is caught as a gap by the checks on `covered`.
    static const QRegularExpression syllableForm(QStringLiteral(R"re(\(\(([a-z ]+)\) ([01])\))re"));
    const QRegularExpressionMatch entryMatch = entryForm.match(line);
    if (!entryMatch.hasMatch())
        return std::nullopt;
    LexiconEntry entry{entryMatch.captured(1), entryMatch.captured(2), {}};
    const QString syllables = entryMatch.captured(3);
    // globalMatch silently skips what it cannot match, so `covered` keeps the end of the last
    // syllable and only blanks may lie before the next. In "((ax) 0) ((b aw t) 1)" the first ends
    // at 8 and the second starts at 9, leaving one blank.
    qsizetype covered = 0;
    for (auto found = syllableForm.globalMatch(syllables); found.hasNext();) {
        const QRegularExpressionMatch syllable = found.next();
        if (!syllables.mid(covered, syllable.capturedStart() - covered).trimmed().isEmpty())
            return std::nullopt;
        covered = syllable.capturedEnd();
        entry.syllables.append(
            {syllable.captured(1).split(u' ', Qt::SkipEmptyParts), syllable.captured(2) == u'1'});
    }
    // The text behind the last syllable needs its own check, as the loop only looks in front of
    // each match. An entry that gets through has at least one syllable.
    if (entry.syllables.isEmpty() || !syllables.sliced(covered).trimmed().isEmpty())
        return std::nullopt;
    return entry;
}

QString ipaOf(const LexiconEntry& entry)
{
    // No index equals -1, so a word of one syllable gets no stress mark: "cat" gives "kæt".
    const qsizetype main = entry.syllables.size() > 1 ? mainStress(entry) : -1;
    QString ipa;
    for (qsizetype i = 0; i < entry.syllables.size(); ++i) {
        const LexiconSyllable& syllable = entry.syllables[i];
        // The main syllable is itself stressed, so it has to be tested before the weaker mark is
        // considered.
        if (i == main)
            ipa += u'ˈ';
        else if (syllable.stressed && entry.syllables.size() > 1)
            ipa += u'ˌ';
        for (const QString& phone : syllable.phones) {
            const auto sounds = ipaOfPhones().constFind(phone);
            // What was built so far is dropped, so that a word never comes out with a sound
            // missing.
            if (sounds == ipaOfPhones().constEnd())
                return {};
            ipa += QString::fromUtf8(syllable.stressed ? sounds->stressed : sounds->unstressed);
        }
    }
    return ipa;
}

QStringList englishWords(QStringView english)
{
    // A hyphen counts only between two runs: "well-known" is one word, while the last hyphen of
    // "pre-" is left out. Digits and other characters separate words.
    static const QRegularExpression wordForm(QStringLiteral("[A-Za-z']+(?:-[A-Za-z']+)*"));
    QStringList words;
    for (auto found = wordForm.globalMatch(english); found.hasNext();)
        words << found.next().captured().toLower();
    return words;
}

QString Transcriptions::of(QStringView english) const
{
    QStringList ipa;
    for (const QString& word : englishWords(english)) {
        QString sounds = m_byWord.value(word);
        // A hyphenated word the table lacks is said as its parts.
        if (sounds.isEmpty() && word.contains(u'-')) {
            // The copy has no hyphens left, so this calls itself at most one level deep. The parts
            // come back joined by spaces, or empty when one of them is unknown.
            sounds = of(QString(word).replace(u'-', u' '));
        }
        if (sounds.isEmpty())
            return {};
        ipa << sounds;
    }
    // Text without any word also ends here with an empty string, which withTranscription treats as
    // having no transcription.
    return ipa.join(u' ');
}

QString withTranscription(const QString& english, const Transcriptions& transcriptions)
{
    const QString ipa = transcriptions.of(english);
    // The two-argument arg() fills both places in one pass, so a "%2" inside `english` stays as
    // typed.
    return ipa.isEmpty() ? english : QStringLiteral("%1 [%2]").arg(english, ipa);
}

} // namespace wm
