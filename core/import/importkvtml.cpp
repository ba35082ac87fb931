// KDE's vocabulary files. KVTML 2 lists its languages as identifiers and
// each entry's words as translations with those identifiers:
//   <identifier id="0"><locale>en</locale></identifier> ...
//   <entry id="0"><translation id="0"><text>cat</text></translation> ...
// The older KVTML 1 writes each entry as <e><o>cat</o><t>кошка</t></e>.

#include "import/importsupport.h"

#include <QHash>
#include <QXmlStreamReader>

#include <algorithm>

namespace wm::wordimport {
namespace {

// One entry's words by the identifier of their language; the first word
// of each language counts.
struct KvtmlEntry {
    qint64 number = 0;
    QHash<QString, QString> texts;
    void add(const QString& identifier, const QString& text)
    {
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
    QString translation; // the identifier of the translation being read
};

// The two languages to take: English and Russian when the file says so (then
// English first), otherwise its first two.
std::pair<std::pair<QString, QString>, std::optional<bool>>
chosenLanguages(const std::vector<Identifier>& identifiers)
{
    const Identifier* english = nullptr;
    const Identifier* russian = nullptr;
    for (const Identifier& identifier : identifiers) {
        auto named = support::namedLanguageIsEnglish(identifier.locale.section(u'_', 0, 0));
        if (!named)
            named = support::namedLanguageIsEnglish(identifier.name);
        if (named == true && !english)
            english = &identifier;
        if (named == false && !russian)
            russian = &identifier;
    }
    if (english && russian)
        return {{english->id, russian->id}, true};
    if (identifiers.size() >= 2)
        return {{identifiers[0].id, identifiers[1].id}, std::nullopt};
    return {{QStringLiteral("0"), QStringLiteral("1")}, std::nullopt};
}

QString elementText(QXmlStreamReader& xml)
{
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

// Reads the start element the reader is at, inside the `open` ones, into
// `document`. Lessons, word types and Leitner boxes name entries again by
// reference (<entry id="0"/>, <translation id="0"/>): an element counts only
// in its own place, an entry in <entries>, a translation in its entry, a
// text in its translation. True when the element's text was read, which
// leaves the reader at its end.
bool readElement(QXmlStreamReader& xml, const QStringList& open, KvtmlDocument& document)
{
    // True when the open elements end with `path`.
    const auto in = [&open](std::initializer_list<QStringView> path) {
        if (open.size() < qsizetype(path.size()))
            return false;
        return std::equal(path.begin(), path.end(), open.end() - qsizetype(path.size()));
    };
    const QStringView name = xml.name();
    if (name == u"identifier" && in({u"identifiers"})) {
        document.identifiers.push_back(
            {xml.attributes().value(QLatin1String("id")).toString(), {}, {}});
        return false;
    }
    if (in({u"identifiers", u"identifier"}) && !document.identifiers.empty() &&
        (name == u"locale" || name == u"name")) {
        Identifier& identifier = document.identifiers.back();
        (name == u"locale" ? identifier.locale : identifier.name) = elementText(xml).trimmed();
        return true;
    }
    if ((name == u"entry" && in({u"kvtml", u"entries"})) || (name == u"e" && in({u"kvtml"}))) {
        document.entries.push_back({qint64(document.entries.size()) + 1, {}});
        document.translation.clear();
        return false;
    }
    if (document.entries.empty())
        return false;
    KvtmlEntry& entry = document.entries.back();
    if (name == u"translation" && in({u"entries", u"entry"})) {
        document.translation = xml.attributes().value(QLatin1String("id")).toString();
        return false;
    }
    if (name == u"text" && in({u"entries", u"entry", u"translation"})) {
        entry.add(document.translation, elementText(xml));
        return true;
    }
    if ((name == u"o" || name == u"t") && in({u"kvtml", u"e"})) {
        entry.add(name == u"o" ? QStringLiteral("0") : QStringLiteral("1"), elementText(xml));
        return true;
    }
    return false;
}

} // namespace

ImportResult importKvtml(QByteArrayView bytes, const Progress& progress)
{
    QXmlStreamReader xml(bytes.toByteArray());
    if (!xml.readNextStartElement()) {
        if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return ReadFailure{ReadFailure::BrokenXml, {}, xml.lineNumber()};
        return ReadFailure{ReadFailure::NotKvtml, {}, 0};
    }
    if (xml.name() != u"kvtml")
        return ReadFailure{ReadFailure::NotKvtml, {}, 0};

    KvtmlDocument document;
    QStringList open{QStringLiteral("kvtml")}; // the elements the reader is in
    support::ProgressSteps steps(progress, bytes.size());
    while (!xml.atEnd()) {
        if (!steps.step(xml.characterOffset()))
            return support::cancelled();
        xml.readNext();
        if (xml.isEndElement() && !open.isEmpty())
            open.removeLast();
        if (!xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        // An element whose text was read has been read to its end.
        if (!readElement(xml, open, document))
            open << name;
    }
    if (xml.hasError())
        return ReadFailure{ReadFailure::BrokenXml, {}, xml.lineNumber()};

    ImportedWords words;
    words.format = Format::Kvtml;
    const auto [languages, englishFirst] = chosenLanguages(document.identifiers);
    words.firstIsEnglish = englishFirst;
    words.pairs.reserve(document.entries.size());
    for (const KvtmlEntry& read : document.entries)
        words.pairs.push_back(
            {read.texts.value(languages.first), read.texts.value(languages.second), read.number});
    QStringList named;
    for (const Identifier& identifier : document.identifiers)
        named << (identifier.name.isEmpty() ? identifier.locale : identifier.name);
    return support::checked(std::move(words), named);
}

} // namespace wm::wordimport
