// KDE's vocabulary files. KVTML 2 lists its languages as identifiers and
// each entry's words as translations with those identifiers:
//   <identifier id="0"><locale>en</locale></identifier> ...
//   <entry id="0"><translation id="0"><text>cat</text></translation> ...
// The older KVTML 1 writes each entry as <e><o>cat</o><t>кошка</t></e>.

#include "importsupport.h"

#include <QHash>
#include <QXmlStreamReader>

namespace wm::wordimport {
namespace {

// One entry's words by the identifier of their language; the first word
// of each language counts.
struct KvtmlEntry {
    // The entry's place in the file, counted from 1. Entries without usable words are counted too,
    // so numbers after them do not shift.
    qint64 number = 0;
    QHash<QString, QString> texts;
    void add(const QString& identifier, const QString& text)
    {
        // QHash::insert would replace a value already there, so this check is what keeps the first
        // word. An empty first text takes the place as well.
        if (!texts.contains(identifier))
            texts.insert(identifier, text);
    }
};

struct Identifier {
    QString id;
    QString locale;
    QString name;
};

// What the reader has collected so far.
struct KvtmlDocument {
    std::vector<Identifier> identifiers;
    std::vector<KvtmlEntry> entries;
};

// The two languages to take: English and Russian when the file says so (then
// English first), otherwise its first two.
std::pair<std::pair<QString, QString>, std::optional<bool>>
chosenLanguages(const std::vector<Identifier>& identifiers)
{
    // Both point into the caller's vector, which stays unchanged while they are used.
    const Identifier* english = nullptr;
    const Identifier* russian = nullptr;
    for (const Identifier& identifier : identifiers) {
        // Only the part before the underscore is looked at, so "en_US" is judged as "en". The name
        // is asked only when the locale settles nothing.
        auto named = support::namedLanguageIsEnglish(identifier.locale.section(u'_', 0, 0));
        if (!named)
            named = support::namedLanguageIsEnglish(identifier.name);
        // The answer has three states: true is English, false is Russian, and an empty optional
        // equals neither, so an unrecognised language is passed over here and below.
        if (named == true && !english)
            english = &identifier;
        if (named == false && !russian)
            russian = &identifier;
    }
    // The order is English first whatever the file's order: with Russian as "0" and English as "1"
    // this gives {"1", "0"}.
    if (english && russian)
        return {{english->id, russian->id}, true};
    if (identifiers.size() >= 2)
        return {{identifiers[0].id, identifiers[1].id}, std::nullopt};
    // With fewer than two identifiers, fall back on the keys under which the reader stores <o> and
    // <t>, so a KVTML 1 file needs no identifier list.
    return {{QStringLiteral("0"), QStringLiteral("1")}, std::nullopt};
}

QString elementText(QXmlStreamReader& xml)
{
    // Text inside nested markup is joined in instead of raising an error. The reader is left on
    // the element's own end tag, and the main loop goes on from there.
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

} // namespace

ImportResult importKvtml(QByteArrayView bytes, const Progress& progress)
{
    QXmlStreamReader xml(bytes.toByteArray());
    if (!xml.readNextStartElement()) {
        // Input that ends before any root element, such as an empty file, counts as another
        // format; other XML errors are reported with their line.
        if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return ReadFailure{ReadFailure::BrokenXml, {}, xml.lineNumber()};
        return ReadFailure{ReadFailure::NotKvtml, {}, 0};
    }
    if (xml.name() != u"kvtml")
        return ReadFailure{ReadFailure::NotKvtml, {}, 0};

    KvtmlDocument document;
    // This and `entry` point at the last element of a growing vector. A push_back may move the
    // elements, so each pointer is set again right after it, and cleared at the end tag.
    Identifier* identifier = nullptr;
    KvtmlEntry* entry = nullptr;
    QString translation; // the identifier of the translation being read
    support::ProgressSteps steps(progress, bytes.size());
    while (!xml.atEnd()) {
        if (!steps.step(xml.characterOffset()))
            return support::cancelled();
        xml.readNext();
        const QStringView name = xml.name();
        if (xml.isEndElement()) {
            // Clearing the state here keeps a <name>, <locale> or <text> that comes later, outside
            // its parent, from being credited to the element just closed.
            if (name == u"identifier")
                identifier = nullptr;
            else if (name == u"entry" || name == u"e")
                entry = nullptr;
            else if (name == u"translation")
                translation.clear();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        if (name == u"identifier") {
            document.identifiers.push_back(
                {xml.attributes().value(QLatin1String("id")).toString(), {}, {}});
            identifier = &document.identifiers.back();
        } else if (identifier && name == u"locale") {
            identifier->locale = elementText(xml).trimmed();
        } else if (identifier && name == u"name") {
            identifier->name = elementText(xml).trimmed();
        } else if (name == u"entry" || name == u"e") {
            // The size is taken before the push, so the first entry gets 1.
            document.entries.push_back({qint64(document.entries.size()) + 1, {}});
            entry = &document.entries.back();
        } else if (entry && name == u"translation") {
            translation = xml.attributes().value(QLatin1String("id")).toString();
        } else if (entry && name == u"text" && !translation.isEmpty()) {
            entry->add(translation, elementText(xml));
        } else if (entry && name == u"o") {
            entry->add(QStringLiteral("0"), elementText(xml));
        } else if (entry && name == u"t") {
            entry->add(QStringLiteral("1"), elementText(xml));
        }
    }
    // atEnd() is also true after an error, so the loop alone does not prove the file was read
    // whole; entries collected before the break are dropped.
    if (xml.hasError())
        return ReadFailure{ReadFailure::BrokenXml, {}, xml.lineNumber()};

    ImportedWords words;
    words.format = Format::Kvtml;
    const auto [languages, englishFirst] = chosenLanguages(document.identifiers);
    words.firstIsEnglish = englishFirst;
    words.pairs.reserve(document.entries.size());
    // value() gives an empty string for a language the entry lacks, so such an entry is still
    // passed on, with one side empty.
    for (const KvtmlEntry& read : document.entries)
        words.pairs.push_back(
            {read.texts.value(languages.first), read.texts.value(languages.second), read.number});
    return support::checked(std::move(words));
}

} // namespace wm::wordimport
