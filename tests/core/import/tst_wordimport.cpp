// Importing word lists: each format and encoding read from small files (bad
// ones included), which side is English, the preview's sorting into new,
// present and refused, the export read back, and cancelling.

#include "import/wordimport.h"
#include "support/dictionaryfolder.h"
#include "support/wordlists.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/paths.h"
#include "text/textfile.h"
#include "words/dictionary.h"
#include "words/dictionarytools.h"
#include "words/userdictionary.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace wm;
using namespace wm::test;
using namespace wm::wordimport;

namespace {

// The rerun as another user reads a copy of them (as-user.sh).
const QString Fixtures =
    qEnvironmentVariable("WORDMILL_FIXTURES_DIR", QStringLiteral(WORDMILL_FIXTURES_DIR));

// A fixture named by its folder and name, or a dictd one by its name alone.
QString fixture(const QString& name)
{
    // A name with a folder is taken from the fixtures' root, so kvtml/parley.kvtml keeps its path,
    // while a bare tiny.index is looked for under dictd.
    return Fixtures + (name.contains(u'/') ? QStringLiteral("/") : QStringLiteral("/dictd/")) +
           name;
}

QByteArray utf16(const QString& text, QStringConverter::Encoding encoding)
{
    // The encoder writes the byte-order mark before the first text it encodes. A new encoder for
    // each call therefore gives each file exactly one mark, at its start.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

QByteArray windows1251(const QString& text)
{
    return cp1251::encode(text);
}

const char* refusalName(Refusal refusal)
{
    // There is no default case, so a compiler can warn when a Refusal is added without a name
    // here. The question mark after the switch covers a value outside the enum.
    switch (refusal) {
    case Refusal::NoSeparator:
        return "NoSeparator";
    case Refusal::NoTranslation:
        return "NoTranslation";
    case Refusal::BadIndexLine:
        return "BadIndexLine";
    case Refusal::EmptySide:
        return "EmptySide";
    case Refusal::TooLong:
        return "TooLong";
    case Refusal::ControlCharacter:
        return "ControlCharacter";
    case Refusal::SeparatorInWord:
        return "SeparatorInWord";
    case Refusal::NotInCoding:
        return "NotInCoding";
    case Refusal::ExtraFields:
        return "ExtraFields";
    case Refusal::Fragment:
        return "Fragment";
    case Refusal::Note:
        return "Note";
    }
    return "?";
}

// "line:first|second" for each pair.
QStringList pairsOf(const ImportedWords& words)
{
    // The number is put in first and the two words together in one call. Qt then does not look for
    // place markers inside the first word while inserting the second, so a word containing a
    // percent sign and a digit survives.
    QStringList pairs;
    for (const SourcePair& pair : words.pairs)
        pairs << QStringLiteral("%1:%2|%3").arg(pair.line).arg(pair.first, pair.second);
    return pairs;
}

// "line:Reason" for each refused line, "line:Reason:character" when a character is named.
QStringList refusedOf(const RefusedLines& refused)
{
    QStringList lines;
    for (const RefusedLine& line : refused.lines()) {
        QString text =
            QStringLiteral("%1:%2").arg(line.line).arg(QLatin1String(refusalName(line.reason)));
        // The character is there for refusals that turn on one particular letter, such as
        // 1:NotInCoding:ß; otherwise the second colon is left out as well.
        if (!line.character.isEmpty())
            text += u':' + line.character;
        lines << text;
    }
    return lines;
}

// What the file was taken for: "format separator encoding".
QString layoutOf(const ImportedWords& words)
{
    // Both tables are indexed by the enum's number, so their order must follow the declarations of
    // Format and the encoding. A value inserted in the middle of either enum would shift the names
    // after it.
    static const char* formats[] = {"delimited", "dash", "flashcard", "kvtml", "dictd"};
    static const char* encodings[] = {"UTF-8", "UTF-8 BOM", "UTF-16", "Windows-1251"};
    QString layout = QLatin1String(formats[int(words.format)]);
    // A separator is named for the two formats that are split into columns. Tab is spelled out
    // because it would be invisible in a failure message.
    if (words.format == Format::DelimitedText || words.format == Format::FlashcardNotes)
        layout += words.separator == u'\t' ? QStringLiteral(" tab")
                                           : QStringLiteral(" ") + words.separator;
    // KVTML and dictd layouts are reported without an encoding, so the expected text for them is
    // the format's name alone.
    if (words.format != Format::Kvtml && words.format != Format::Dictd)
        layout += QStringLiteral(" ") + QLatin1String(encodings[int(words.encoding)]);
    return layout;
}

// Gives the entries as the dictionary holds them, Russian|English, which is the reverse of the
// English-first order in many of the files read.
QStringList textsOf(const std::vector<Entry>& entries)
{
    QStringList texts;
    for (const Entry& entry : entries)
        texts << entry.text();
    return texts;
}

// Russian listed first, English second; the second entry lacks its Russian word.
const QByteArray Kvtml2 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE kvtml PUBLIC \"kvtml2.dtd\" \"http://edu.kde.org/kvtml/kvtml2.dtd\">\n"
    "<kvtml version=\"2.0\">\n"
    "  <identifiers>\n"
    "    <identifier id=\"0\"><name>Русский</name><locale>ru</locale></identifier>\n"
    "    <identifier id=\"1\"><name>English</name><locale>en</locale></identifier>\n"
    "  </identifiers>\n"
    "  <entries>\n"
    "    <entry id=\"0\">\n"
    "      <translation id=\"0\"><text>кошка</text></translation>\n"
    "      <translation id=\"1\"><text>cat</text></translation>\n"
    "    </entry>\n"
    "    <entry id=\"1\">\n"
    "      <translation id=\"1\"><text>dog</text></translation>\n"
    "    </entry>\n"
    "  </entries>\n"
    "</kvtml>\n";

} // namespace

// Most tests follow the path of a real import: readWordFile or importText gives the pairs and the
// lines refused in reading, firstIsEnglish tells the order of the sides, and previewImport sorts
// the pairs into new, present, repeated and refused. Both reading and preview return a result that
// may hold no value, so it is checked before use. A slot ending in _data supplies the rows for the
// slot of the same name.
class TestWordImport : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // ---- reading the formats ------------------------------------------------

    void formats_data()
    {
        QTest::addColumn<QString>("name");       // the file's name, or a fixture's under dictd/
        QTest::addColumn<QByteArray>("content"); // empty: the fixture
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QString>("header");
        const QString utf8Tab = QStringLiteral("delimited tab UTF-8");
        const QStringList catDog{QStringLiteral("1:cat|кошка"), QStringLiteral("2:dog|собака")};
        const QByteArray catDogText = QStringLiteral("cat\tкошка\r\ndog\tсобака\r\n").toUtf8();

        QTest::newRow("tab, UTF-8")
            << "list.txt" << catDogText << utf8Tab << catDog << QStringList() << QString();
        // The mark must not become part of the first word: the pair is still cat, not cat with an
        // invisible character in front.
        QTest::newRow("UTF-8 with BOM")
            << "list.txt" << QByteArray("\xEF\xBB\xBF" + catDogText) << "delimited tab UTF-8 BOM"
            << catDog << QStringList() << QString();
        QTest::newRow("UTF-16 LE with BOM")
            << "list.txt"
            << utf16(QStringLiteral("cat\tкошка\r\ndog\tсобака\r\n"), QStringConverter::Utf16LE)
            << "delimited tab UTF-16" << catDog << QStringList() << QString();
        QTest::newRow("UTF-16 BE with BOM")
            << "list.txt"
            << utf16(QStringLiteral("cat\tкошка\r\ndog\tсобака\r\n"), QStringConverter::Utf16BE)
            << "delimited tab UTF-16" << catDog << QStringList() << QString();
        QTest::newRow("semicolons, Windows-1251, a header row naming the languages")
            << "list.csv"
            << windows1251(QStringLiteral("Английский;Русский\r\ncat;кошка\r\ndog;собака\r\n"))
            << "delimited ; Windows-1251"
            << QStringList{QStringLiteral("2:cat|кошка"), QStringLiteral("3:dog|собака")}
            << QStringList() << QStringLiteral("Английский / Русский");
        // Neither heading names a language, yet the row is still recognised as a header and not
        // offered as a word pair.
        QTest::newRow("a header row of other words")
            << "list.csv" << QStringLiteral("Word;Translation\ncat;кошка\ndog;собака\n").toUtf8()
            << "delimited ; UTF-8"
            << QStringList{QStringLiteral("2:cat|кошка"), QStringLiteral("3:dog|собака")}
            << QStringList() << QStringLiteral("Word / Translation");
        // A comma inside quotes belongs to the field, and a doubled quote stands for one: the
        // second field ends in \"\"\" in the source, which is an escaped quote followed by the
        // closing one.
        QTest::newRow("commas and quoted fields")
            << "list.csv"
            << QStringLiteral("\"cat, domestic\",\"кошка \"\"Мурка\"\"\"\r\ndog,собака\r\n")
                   .toUtf8()
            << "delimited , UTF-8"
            << QStringList{QStringLiteral("1:cat, domestic|кошка \"Мурка\""),
                           QStringLiteral("2:dog|собака")}
            << QStringList() << QString();
        QTest::newRow("a quoted field across lines")
            << "list.csv" << QStringLiteral("\"two\nlines\",две строки\nowl,сова\n").toUtf8()
            << "delimited , UTF-8"
            << QStringList{QStringLiteral("1:two\nlines|две строки"), QStringLiteral("3:owl|сова")}
            << QStringList() << QString();
        // If the open quote were obeyed, the rest of the file would become one field. Taken as a
        // plain character, it stays in the word and the following line is read as usual.
        QTest::newRow("a quote never closed is a plain character")
            << "list.csv" << QStringLiteral("\"cat,кошка\ndog,собака\n").toUtf8()
            << "delimited , UTF-8"
            << QStringList{QStringLiteral("1:\"cat|кошка"), QStringLiteral("2:dog|собака")}
            << QStringList() << QString();
        // A lone CR, a lone LF and the CRLF pair each end one line, and the last line needs no end
        // at all. CRLF counted twice would number owl 5 instead of 4.
        QTest::newRow("mixed line ends")
            << "list.txt"
            << QStringLiteral("cat\tкошка\rdog\tсобака\nfox\tлиса\r\nowl\tсова").toUtf8() << utf8Tab
            << QStringList{QStringLiteral("1:cat|кошка"), QStringLiteral("2:dog|собака"),
                           QStringLiteral("3:fox|лиса"), QStringLiteral("4:owl|сова")}
            << QStringList() << QString();
        QTest::newRow("word — перевод lines")
            << "list.txt"
            << QStringLiteral("cat — кошка\ndog - собака\n\nwell-known – известный\nice-cream\n")
                   .toUtf8()
            << "dash UTF-8"
            << QStringList{QStringLiteral("1:cat | кошка"), QStringLiteral("2:dog|собака"),
                           QStringLiteral("4:well-known|известный")}
            << QStringList{QStringLiteral("5:NoSeparator")} << QString();
        QTest::newRow("a line of one column")
            << "list.txt" << QStringLiteral("cat\tкошка\njust a line\ndog\tсобака\n").toUtf8()
            << utf8Tab << QStringList{QStringLiteral("1:cat|кошка"), QStringLiteral("3:dog|собака")}
            << QStringList{QStringLiteral("2:NoSeparator")} << QString();
        QTest::newRow("flashcard notes with HTML and a tags column")
            << "notes.txt"
            << QStringLiteral("#separator:tab\n#html:true\n#tags "
                              "column:3\ncat<br>\tкошка&nbsp;&amp; кот\tanimals\n")
                   .toUtf8()
            << "flashcard tab UTF-8" << QStringList{QStringLiteral("4:cat |кошка & кот")}
            << QStringList() << QString();
        // With the first column given over to the deck, the two sides are taken from the second
        // and third columns.
        QTest::newRow("flashcard notes with a deck column first")
            << "notes.txt"
            << QStringLiteral("#separator:Semicolon\n#deck column:1\nAnimals;dog;собака\n").toUtf8()
            << "flashcard ; UTF-8" << QStringList{QStringLiteral("3:dog|собака")} << QStringList()
            << QString();
        // Without a separator header the notes are split at tabs.
        QTest::newRow("flashcard notes without a separator header")
            << "notes.txt" << QStringLiteral("#html:false\ncat\tкошка\n").toUtf8()
            << "flashcard tab UTF-8" << QStringList{QStringLiteral("2:cat|кошка")} << QStringList()
            << QString();
        // KVTML pairs are numbered by entry rather than by line. The reader puts English first
        // although the file lists Russian first, and the missing Russian word of the second entry
        // gives an empty side instead of a refusal.
        QTest::newRow("KVTML 2, Russian listed first")
            << "words.kvtml" << Kvtml2 << "kvtml"
            << QStringList{QStringLiteral("1:cat|кошка"), QStringLiteral("2:dog|")} << QStringList()
            << QString();
        // The encoding comes from the XML declaration here, since the file has no byte-order mark
        // to tell it.
        QTest::newRow("KVTML 1 in Windows-1251")
            << "old.kvtml"
            << windows1251(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"
                                          "<kvtml><e><o>cat</o><t>кошка</t></e></kvtml>"))
            << "kvtml" << QStringList{QStringLiteral("1:cat|кошка")} << QStringList() << QString();
        QTest::newRow("KVTML 1 in UTF-16 with BOM")
            << "old.kvtml"
            << utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"
                                    "<kvtml><e><o>cat</o><t>кошка</t></e></kvtml>"),
                     QStringConverter::Utf16LE)
            << "kvtml" << QStringList{QStringLiteral("1:cat|кошка")} << QStringList() << QString();
        QTest::newRow("word — перевод lines in Windows-1251")
            << "list.txt" << windows1251(QStringLiteral("cat — кошка\r\ndog – собака\r\n"))
            << "dash Windows-1251"
            << QStringList{QStringLiteral("1:cat | кошка"), QStringLiteral("2:dog|собака")}
            << QStringList() << QString();
        QTest::newRow("flashcard notes in UTF-16 with BOM")
            << "notes.txt"
            << utf16(QStringLiteral("#separator:tab\r\ncat\tкошка\r\n"), QStringConverter::Utf16LE)
            << "flashcard tab UTF-16" << QStringList{QStringLiteral("2:cat|кошка")} << QStringList()
            << QString();
        // Of the two translations in the first entry the pair takes the first, кошка. The second
        // entry has none and keeps an empty side.
        QTest::newRow("KVTML 1")
            << "old.kvtml"
            << QStringLiteral(
                   "<kvtml><e><o>cat</o><t>кошка</t><t>кот</t></e><e><o>dog</o></e></kvtml>")
                   .toUtf8()
            << "kvtml" << QStringList{QStringLiteral("1:cat|кошка"), QStringLiteral("2:dog|")}
            << QStringList() << QString();
        QTest::newRow("KVTML as Parley writes it: lessons, word types, Leitner boxes")
            << "kvtml/parley.kvtml" << QByteArray() << "kvtml"
            << QStringList{QStringLiteral("1:cat|кошка"), QStringLiteral("2:dog|собака")}
            << QStringList() << QString();
        QTest::newRow("KVTML as KWordQuiz writes it, Russian listed first")
            << "kvtml/kwordquiz.kvtml" << QByteArray() << "kvtml"
            << QStringList{QStringLiteral("1:go|идти"), QStringLiteral("2:see|видеть")}
            << QStringList() << QString();
        // The other lines show two columns, so the third field of the first line is joined back to
        // the translation with its comma: кошка, кот. This works because the extra field is in the
        // same letters as the translation.
        QTest::newRow("a comma-separated translation closing the line stays whole")
            << "list.csv" << QStringLiteral("cat,кошка, кот\ndog,собака\nowl,сова\n").toUtf8()
            << "delimited , UTF-8"
            << QStringList{QStringLiteral("1:cat|кошка, кот"), QStringLiteral("2:dog|собака"),
                           QStringLiteral("3:owl|сова")}
            << QStringList() << QString();
        // Here the extra field, kitty, is Latin and the last one Cyrillic, so the line does not
        // fit the two columns. Taking the first two fields would give the pair cat and kitty, so
        // the line is refused instead.
        QTest::newRow("an extra field in other letters is refused, not cut")
            << "list.csv" << QStringLiteral("cat, kitty,кошка\ndog,собака\nowl,сова\n").toUtf8()
            << "delimited , UTF-8"
            << QStringList{QStringLiteral("2:dog|собака"), QStringLiteral("3:owl|сова")}
            << QStringList{QStringLiteral("1:ExtraFields")} << QString();
        // The list has three columns and the last line four fields. The extra one does not close
        // the line, so it is not joined to the translation, though both are Russian.
        QTest::newRow("an extra field before a third column is refused")
            << "list.csv"
            << QStringLiteral("cat,кошка,n\ndog,собака,n\nowl,сова, филин,n\n").toUtf8()
            << "delimited , UTF-8"
            << QStringList{QStringLiteral("1:cat|кошка"), QStringLiteral("2:dog|собака")}
            << QStringList{QStringLiteral("3:ExtraFields")} << QString();
        // The empty fields after the translation carry nothing, so they neither make the line too
        // long nor add tabs to the word.
        QTest::newRow("separators closing a line are no extra fields")
            << "list.txt" << QStringLiteral("cat\tкошка\t\t\ndog\tсобака\nowl\tсова\n").toUtf8()
            << utf8Tab
            << QStringList{QStringLiteral("1:cat|кошка"), QStringLiteral("2:dog|собака"),
                           QStringLiteral("3:owl|сова")}
            << QStringList() << QString();
        // The same index lies behind all three dictd rows, so naming the index, the compressed
        // data or the plain data must give one result. The missing numbers 4, 7 and 8 are the
        // refused lines, and pairs keep the line number they have in the index.
        const QStringList tinyPairs{QStringLiteral("2:cat|кот"), QStringLiteral("3:dog|собака"),
                                    QStringLiteral("5:house|дом"), QStringLiteral("6:mother|мать")};
        const QStringList tinyRefused{QStringLiteral("4:NoTranslation"),
                                      QStringLiteral("7:BadIndexLine"),
                                      QStringLiteral("8:BadIndexLine")};
        QTest::newRow("dictd, dictzip data, named by the index")
            << "tiny.index" << QByteArray() << "dictd" << tinyPairs << tinyRefused << QString();
        QTest::newRow("dictd, dictzip data, named by the data")
            << "tiny.dict.dz" << QByteArray() << "dictd" << tinyPairs << tinyRefused << QString();
        QTest::newRow("dictd, plain data")
            << "plain.dict" << QByteArray() << "dictd" << tinyPairs << tinyRefused << QString();
    }
    void formats()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, layout);
        QFETCH(QStringList, pairs);
        QFETCH(QStringList, refused);
        QFETCH(QString, header);
        DictionaryFolder folder;
        // An empty content column selects the fixture; otherwise the bytes are written under the
        // given name into this test's own folder, and the path of that file is read.
        const QString path = content.isEmpty() ? fixture(name) : folder.write(name, content);
        const auto read = readWordFile(path, {});
        // The message argument may be built even when the check passes, and error() must not be
        // called on a result that holds a value; the condition inside avoids that.
        QVERIFY2(read, qPrintable(QString::number(read ? 0 : int(read.error().kind))));
        QCOMPARE(layoutOf(*read), layout);
        QCOMPARE(pairsOf(*read), pairs);
        QCOMPARE(refusedOf(read->refused), refused);
        QCOMPARE(read->header, header);
    }

    void badFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // empty: the fixture, or no file for "missing"
        // Stored as int, so the enum needs no metatype declaration; a failed comparison then shows
        // the number of the kind.
        QTest::addColumn<int>("failure");
        QTest::addColumn<qint64>("line");
        QTest::addColumn<QString>("detail");
        QByteArray cutKvtml = Kvtml2;
        cutKvtml.truncate(Kvtml2.indexOf("<entry id=\"1\">") + 8);
        // The length is given because the bytes contain zeros; without it the array would end at
        // the first one. The signature is 8 bytes and the start of the header chunk another 8.
        QTest::newRow("binary file")
            << "picture.txt" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
            << int(ReadFailure::Binary) << qint64(0) << QString();
        // The literal is split because a is a hex digit and would be read as part of the \\xFE
        // escape. After the mark come a, a zero character and b. The zero bytes inside ordinary
        // UTF-16 letters are normal, so it is the zero character that makes this binary.
        QTest::newRow("binary in UTF-16") << "list.txt"
                                          << QByteArray("\xFF\xFE"
                                                        "a\0\0\0b\0",
                                                        8)
                                          << int(ReadFailure::Binary) << qint64(0) << QString();
        QTest::newRow("empty file") << "list.txt" << QByteArray("\n") << int(ReadFailure::NoPairs)
                                    << qint64(0) << QString();
        // The hyphen in read-me has no blanks around it and there is no other separator, so no
        // line gives a pair.
        QTest::newRow("English prose")
            << "readme.txt" << QByteArray("Hello world.\nThis is a read-me.\n")
            << int(ReadFailure::NoPairs) << qint64(0) << QString();
        // The commas do split these lines into pairs, so the file fails at the next question, the
        // languages. With no language named in the file, the detail gives the script found on each
        // side.
        QTest::newRow("Russian prose with commas")
            << "letter.txt"
            << QStringLiteral("Привет, мир. Это просто текст, без пар.\nЕщё строка, да.\n").toUtf8()
            << int(ReadFailure::NotEnglishRussian) << qint64(0)
            << QStringLiteral("кириллица / кириллица");
        QTest::newRow("pairs of two other languages")
            << "de-en.txt" << QByteArray("Katze\tcat\nHund\tdog\n")
            << int(ReadFailure::NotEnglishRussian) << qint64(0)
            << QStringLiteral("латиница / латиница");
        // Here the file names its languages itself, so the detail shows those names instead of the
        // two scripts.
        QTest::newRow("KVTML of two other languages names them")
            << "kvtml/german.kvtml" << QByteArray() << int(ReadFailure::NotEnglishRussian)
            << qint64(0) << QStringLiteral("Deutsch / English");
        QTest::newRow("dictzip data that swells far beyond its size")
            << "swelling.index" << QByteArray() << int(ReadFailure::ExpandsTooMuch) << qint64(0)
            << QStringLiteral("swelling.dict.dz");
        QTest::newRow("cut-off KVTML")
            << "words.kvtml" << cutKvtml << int(ReadFailure::BrokenXml) << qint64(13) << QString();
        // The tags do not match: <o> is closed by </t>. Unlike the cut-off file, this one is
        // complete in length but not well formed.
        QTest::newRow("broken XML")
            << "words.kvtml" << QByteArray("<kvtml><e><o>cat</t></e></kvtml>")
            << int(ReadFailure::BrokenXml) << qint64(1) << QString();
        // The XML itself is well formed, so the failure is its kind and not its syntax, and no
        // line is reported.
        QTest::newRow("XML of another kind")
            << "page.xml" << QByteArray("<?xml version=\"1.0\"?>\n<html><body/></html>")
            << int(ReadFailure::NotKvtml) << qint64(0) << QString();
        QTest::newRow("damaged .dict.dz")
            << "damaged.index" << QByteArray() << int(ReadFailure::BrokenCompression) << qint64(0)
            << QStringLiteral("damaged.dict.dz");
        QTest::newRow("cut-off .dict.dz")
            << "cut.index" << QByteArray() << int(ReadFailure::BrokenCompression) << qint64(0)
            << QStringLiteral("cut.dict.dz");
        // The index is written alone into the temporary folder. The detail names the data file
        // that was looked for beside it.
        QTest::newRow("dictd index without data")
            << "lonely.index" << QByteArray("cat\tA\tB\n") << int(ReadFailure::MissingPartner)
            << qint64(0) << QStringLiteral("lonely.dict");
        QTest::newRow("no such file")
            << "missing.txt" << QByteArray() << int(ReadFailure::FileError) << qint64(0)
            << QStringLiteral("File not found");
    }
    void badFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(int, failure);
        QFETCH(qint64, line);
        QFETCH(QString, detail);
        DictionaryFolder folder;
        // Starts as a path in the empty temporary folder. If there is neither content nor a
        // fixture of that name, nothing exists there, which is how the missing-file row gets its
        // failure.
        QString path = folder.dir.filePath(name);
        if (!content.isEmpty())
            folder.write(name, content);
        else if (QFile::exists(fixture(name)))
            path = fixture(name);
        const auto read = readWordFile(path, {});
        QVERIFY(!read);
        QCOMPARE(int(read.error().kind), failure);
        QCOMPARE(read.error().line, line);
        QCOMPARE(read.error().detail, detail);
        // A failed read must leave the user dictionary as it was, and in this fresh folder that
        // means no such file.
        QCOMPARE(userDictionaryPlain(), QByteArray("(missing)"));
    }

    // A line of 10 MB is read in one go and refused for its length, shown
    // cut short; without a separator it is no word list.
    void aTenMegabyteLine()
    {
        DictionaryFolder folder;
        const QString longWord(5'000'000, QChar(u'к')); // 10 MB in UTF-8
        const auto read = readWordFile(
            folder.write(QStringLiteral("long.txt"), (QStringLiteral("cat\t") + longWord).toUtf8()),
            {});
        QVERIFY(read);
        // Reading does not judge the length; the pair arrives whole, and it is the preview that
        // refuses it.
        QCOMPARE(read->pairs.size(), std::size_t(1));
        const auto preview = previewImport(*read, firstIsEnglish(*read), WordList(), {});
        QVERIFY(preview && preview->fresh.empty());
        QCOMPARE(refusedOf(preview->refused), QStringList{QStringLiteral("1:TooLong")});
        // The refused line keeps a shortened text, so the list shown to the user does not hold on
        // to five million letters.
        QCOMPARE(preview->refused.front().text.size(), ShownTextLength);

        const auto noSeparator =
            readWordFile(folder.write(QStringLiteral("one.txt"), longWord.toUtf8()), {});
        QVERIFY(!noSeparator);
        QCOMPARE(noSeparator.error().kind, ReadFailure::NoPairs);
    }

    // Inputs made of what the readers look ahead for (";" after "&", a
    // closing bracket, a word already given) are read in one pass; looked
    // for again from each mark they would take hours.
    void manyMarksAreReadInOnePass_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("dictdData"); // written beside as NAME.dict when not empty
        QTest::addColumn<int>("pairs");
        const QByteArray cat = QStringLiteral("кошка").toUtf8();
        // None of the million & signs starts an entity, as no semicolon follows, so they stay
        // plain text. The field is still one side of one pair.
        QTest::newRow("an HTML field of & signs")
            << "notes.txt" << QByteArray("#html:true\ncat\t" + QByteArray(1'000'000, '&') + cat)
            << QString() << 1;
        // An entry gives one pair however many words it holds, so the 100,000 elements here still
        // count as one.
        QTest::newRow("a KVTML entry of many words")
            << "words.kvtml"
            << QByteArray("<kvtml><e>" + QByteArray("<o>cat</o>").repeated(50'000) +
                          QByteArray("<t>" + cat + "</t>").repeated(50'000) + "</e></kvtml>")
            << QString() << 1;
        QTest::newRow("dictd articles of open brackets")
            << "brackets.index" << QByteArray("cat\tA\tBhA\n").repeated(2'000)
            << QStringLiteral("cat\n") + QString(6000, u'(') + QStringLiteral(" кошка") << 0;
    }
    void manyMarksAreReadInOnePass()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, dictdData);
        QFETCH(int, pairs);
        DictionaryFolder folder;
        const QString path = folder.write(name, content);
        // The data file must share the index's base name to be found as its partner. The copy is
        // taken because replace changes the string it is called on.
        if (!dictdData.isEmpty())
            folder.write(QString(name).replace(QStringLiteral(".index"), QStringLiteral(".dict")),
                         dictdData.toUtf8());
        const auto read = readWordFile(path, {});
        // A failed read and a read without pairs both count as 0, so a row expecting 0 accepts
        // either.
        QCOMPARE(read ? int(read->pairs.size()) : 0, pairs);
    }

    // ---- which side is English ------------------------------------------------

    void sides_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("englishFirst");
        QTest::newRow("English first")
            << "list.txt" << QStringLiteral("cat\tкошка\ndog\tсобака").toUtf8() << true;
        QTest::newRow("Russian first")
            << "list.txt" << QStringLiteral("кошка\tcat\nсобака\tdog").toUtf8() << false;
        // Two lines have Russian first and one has English first, so the whole file is taken as
        // Russian first; the sides are not chosen line by line.
        QTest::newRow("the majority decides")
            << "list.txt" << QStringLiteral("кошка\tcat\nсобака\tdog\nfox\tлиса").toUtf8() << false;
        QTest::newRow("a tie goes to English first")
            << "list.txt" << QStringLiteral("кошка\tcat\nfox\tлиса").toUtf8() << true;
        // OK on both sides tells nothing about the order. The header says Russian first, and the
        // two remaining lines agree with it.
        QTest::newRow("a header row names the order")
            << "list.txt" << QStringLiteral("Russian\tEnglish\nOK\tOK\nкот\tcat\nпёс\tdog").toUtf8()
            << false;
        // The one note has Russian first, against its header, and the header wins over what the
        // letters suggest.
        QTest::newRow("flashcard columns name the order")
            << "notes.txt"
            << QStringLiteral("#separator:tab\n#columns:English\tRussian\nкошка\tcat\n").toUtf8()
            << true;
        // True although the file lists Russian first, because the reader has already put the
        // English side first in the pairs.
        QTest::newRow("KVTML locales name the order") << "words.kvtml" << Kvtml2 << true;
        // Digits belong to neither language, so one worded side is enough: пять in second place
        // and five in first place both point to English first.
        QTest::newRow("numbers and words")
            << "list.txt" << QStringLiteral("5\tпять\nfive\t5").toUtf8() << true;
    }
    void sides()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, englishFirst);
        DictionaryFolder folder;
        const auto read = readWordFile(folder.write(name, content), {});
        QVERIFY(read);
        QCOMPARE(firstIsEnglish(*read), englishFirst);
    }

    // ---- the preview ------------------------------------------------------------

    void preview_data()
    {
        // Fresh entries are written as the dictionary stores them, Russian|English, while the
        // content has the sides as the file gives them.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("dictionaries");
        QTest::addColumn<bool>("englishFirst");
        QTest::addColumn<QStringList>("fresh");
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("repeated");
        QTest::addColumn<QStringList>("refused");
        const QStringList none;
        QTest::newRow("new words, both sides trimmed")
            << QStringLiteral("  cat \t кошка \ndog\tсобака").toUtf8() << none << true
            << QStringList{QStringLiteral("кошка|cat"), QStringLiteral("собака|dog")} << 0 << 0
            << none;
        // The caller's choice of sides is followed without looking at the letters: told that
        // Russian comes first, the preview puts cat in the Russian place.
        QTest::newRow("sides swapped")
            << QStringLiteral("cat\tкошка").toUtf8() << none << false
            << QStringList{QStringLiteral("cat|кошка")} << 0 << 0 << none;
        // The English side decides whether a word is present. Cat is there with кот, so cat is not
        // new, even though its translation кошка differs. For dog nothing is found and the pair is
        // kept.
        QTest::newRow("already in a dictionary, case aside")
            << QStringLiteral("cat\tкошка\ndog\tпёс").toUtf8()
            << QStringList{QStringLiteral("кот|Cat")} << true
            << QStringList{QStringLiteral("пёс|dog")} << 1 << 0 << none;
        // The entry has two bars, and B after the second one still matches b.
        QTest::newRow("after any bar of an entry, as the add-word window finds it")
            << QStringLiteral("b\tбэ").toUtf8() << QStringList{QStringLiteral("а|б|B")} << true
            << none << 1 << 0 << none;
        // The match is on the whole text: ca begins cat but is a different word.
        QTest::newRow("only the beginning of a translation is new")
            << QStringLiteral("ca\tка").toUtf8() << QStringList{QStringLiteral("кот|cat")} << true
            << QStringList{QStringLiteral("ка|ca")} << 0 << 0 << none;
        // Again the English side is compared, so CAT repeats cat despite its other translation.
        // The first pair in the file is kept and the later one counted.
        QTest::newRow("repeated in the file, case aside")
            << QStringLiteral("cat\tкошка\nCAT\tкот").toUtf8() << none << true
            << QStringList{QStringLiteral("кошка|cat")} << 0 << 1 << none;
        // The blank after dog counts as nothing once trimmed, so both lines have an empty side,
        // one the translation and one the word.
        QTest::newRow("an empty side")
            << QStringLiteral("cat\tкошка\ndog\t \n\tлиса").toUtf8() << none << true
            << QStringList{QStringLiteral("кошка|cat")} << 0 << 0
            << QStringList{QStringLiteral("2:EmptySide"), QStringLiteral("3:EmptySide")};
        // The emoji takes two UTF-16 units and must be reported as one character, not half of one.
        // On the second line ĉ is not refused but written as plain c.
        QTest::newRow("a character Windows-1251 cannot hold")
            << QStringLiteral("cat\tкошка😀\nĉapo\tшляпа").toUtf8() << none << true
            << QStringList{QStringLiteral("шляпа|capo")} << 0 << 0
            << QStringList{QStringLiteral("1:NotInCoding:😀")};
        // Once U+2010 and U+2011 are turned into plain hyphens, the first word equals ack-ack on
        // the second line. That is why the second line is a repeat: the comparison uses the
        // converted text.
        QTest::newRow("typographic hyphens become plain ones")
            << QStringLiteral("ack\u2010ack\tзенитная\u2011артиллерия\nack-ack\tзенитка").toUtf8()
            << none << true << QStringList{QStringLiteral("зенитная-артиллерия|ack-ack")} << 0 << 1
            << none;
        QTest::newRow("a line break inside a quoted field")
            << QStringLiteral("\"two\nlines\"\tдве строки\ncat\tкошка").toUtf8() << none << true
            << QStringList{QStringLiteral("кошка|cat")} << 0 << 0
            << QStringList{QStringLiteral("1:ControlCharacter")};
        // The first bar of an entry divides the Russian word from the English. A bar within the
        // Russian word would move that border, so кот|кошка|cat would read as кот with the
        // translation кошка|cat.
        QTest::newRow("a bar in the Russian word")
            << QStringLiteral("cat\tкот|кошка").toUtf8() << none << true << none << 0 << 0
            << QStringList{QStringLiteral("1:SeparatorInWord")};
        // After the first bar further bars are harmless: абв|a|b still splits into абв and a|b.
        QTest::newRow("a bar in the English side stays")
            << QStringLiteral("a|b\tабв").toUtf8() << none << true
            << QStringList{QStringLiteral("абв|a|b")} << 0 << 0 << none;
        // The limit is inclusive: a side of exactly MaxSideLength characters is taken, and in the
        // next row one character more is refused.
        QTest::newRow("a side at the length limit")
            << QString(QStringLiteral("cat\t") + QString(MaxSideLength, u'к')).toUtf8() << none
            << true << QStringList{QString(MaxSideLength, u'к') + QStringLiteral("|cat")} << 0 << 0
            << none;
        QTest::newRow("a side past the length limit")
            << QString(QStringLiteral("cat\t") + QString(MaxSideLength + 1, u'к')).toUtf8() << none
            << true << none << 0 << 0 << QStringList{QStringLiteral("1:TooLong")};
        QTest::newRow("refusals of reading and of the preview in file order")
            << QStringLiteral("cat\t\njust a line\ndog\tсобака").toUtf8() << none << true
            << QStringList{QStringLiteral("собака|dog")} << 0 << 0
            << QStringList{QStringLiteral("1:EmptySide"), QStringLiteral("2:NoSeparator")};
    }
    void preview()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, dictionaries);
        QFETCH(bool, englishFirst);
        QFETCH(QStringList, fresh);
        QFETCH(int, present);
        QFETCH(int, repeated);
        QFETCH(QStringList, refused);
        // Reads the bytes directly, without a file, so the format has to be recognised from the
        // content alone.
        const auto read = importText(content, {});
        QVERIFY(read);
        const auto preview = previewImport(*read, englishFirst, wordList(dictionaries), {});
        QVERIFY(preview);
        QCOMPARE(textsOf(preview->fresh), fresh);
        QCOMPARE(preview->alreadyPresent, qsizetype(present));
        QCOMPARE(preview->repeated, qsizetype(repeated));
        QCOMPARE(refusedOf(preview->refused), refused);
    }

    // Accented Latin letters are written plain and counted; fragments of words
    // and notes in place of a translation stay out unless asked for.
    void accentsAndFragments_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("takeFragments");
        QTest::addColumn<QStringList>("fresh");
        QTest::addColumn<QStringList>("refused");
        QTest::addColumn<QString>("accents"); // "count: example"
        // The first three words begin or end with a hyphen or an apostrophe and count as
        // fragments. In well-known and it's the same signs are inside the word, so these two stay.
        const QByteArray fragments =
            QStringLiteral("-armed\tвооружённый\n'cello\tвиолончель\nanti-\tпротиво-\n"
                           "well-known\tизвестный\nit's\tэто\n")
                .toUtf8();
        // The notes are recognised by more than one word in them: от alone and форма are proper
        // translations and must stay, while a phrase ending in от, a reference to another word and
        // a text ending in a colon are refused.
        const QByteArray notes = QStringLiteral("armed\tв сложных словах означает\n"
                                                "went\tпрош. вр. от\nbore\tсм. bear\n"
                                                "from\tот\nform\tформа\ntaxi\tтакси:\n")
                                     .toUtf8();
        // Two words lost their accents, so the count is 2, and the example is the first of them,
        // café. cat needed no change and is not counted.
        QTest::newRow("accents dropped and said")
            << QStringLiteral("café\tкафе\nnaïve\tнаивный\ncat\tкошка").toUtf8() << false
            << QStringList{QStringLiteral("кафе|cafe"), QStringLiteral("наивный|naive"),
                           QStringLiteral("кошка|cat")}
            << QStringList() << QStringLiteral("2: café → cafe");
        // ß is not a letter with an accent to drop, so it has no plain form here. The line is
        // refused, and the count of dropped accents stays 0.
        QTest::newRow("a letter without a plain form is still refused")
            << QStringLiteral("straße\tулица").toUtf8() << false << QStringList()
            << QStringList{QStringLiteral("1:NotInCoding:ß")} << QStringLiteral("0: ");
        QTest::newRow("fragments refused")
            << fragments << false
            << QStringList{QStringLiteral("известный|well-known"), QStringLiteral("это|it's")}
            << QStringList{QStringLiteral("1:Fragment"), QStringLiteral("2:Fragment"),
                           QStringLiteral("3:Fragment")}
            << QStringLiteral("0: ");
        // The same lines as above with takeFragments set: the three fragments join the new words
        // in file order, with their hyphens and apostrophe kept.
        QTest::newRow("fragments taken when asked")
            << fragments << true
            << QStringList{QStringLiteral("вооружённый|-armed"),
                           QStringLiteral("виолончель|'cello"), QStringLiteral("противо-|anti-"),
                           QStringLiteral("известный|well-known"), QStringLiteral("это|it's")}
            << QStringList() << QStringLiteral("0: ");
        QTest::newRow("notes refused, plain words kept")
            << notes << false
            << QStringList{QStringLiteral("от|from"), QStringLiteral("форма|form")}
            << QStringList{QStringLiteral("1:Note"), QStringLiteral("2:Note"),
                           QStringLiteral("3:Note"), QStringLiteral("6:Note")}
            << QStringLiteral("0: ");
    }
    void accentsAndFragments()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, takeFragments);
        QFETCH(QStringList, fresh);
        QFETCH(QStringList, refused);
        QFETCH(QString, accents);
        const auto read = importText(content, {});
        QVERIFY(read);
        const auto preview = previewImport(*read, true, WordList(), {}, takeFragments);
        QVERIFY(preview);
        QCOMPARE(textsOf(preview->fresh), fresh);
        QCOMPARE(refusedOf(preview->refused), refused);
        QCOMPARE(QStringLiteral("%1: %2").arg(preview->accentsDropped).arg(preview->accentExample),
                 accents);
    }

    // An Anki export keeps the words of its fields: no sound marks, no HTML.
    void ankiExport_data()
    {
        QTest::addColumn<QString>("name"); // a fixture's, when there is no content
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("fresh");
        QTest::newRow("notes with HTML and media, as Anki writes them")
            << "anki/notes.txt" << QByteArray()
            << QStringList{QStringLiteral("кошка кот|cat"), QStringLiteral("собака|dog"),
                           QStringLiteral("сова|owl")};
        // The sound mark goes even though the header says the fields are not HTML, and trimming
        // then removes the blank it leaves behind cat.
        QTest::newRow("notes without HTML keep no sound marks either")
            << "notes.txt"
            << QStringLiteral("#separator:tab\n#html:false\ncat [sound:cat.mp3]\tкошка\n").toUtf8()
            << QStringList{QStringLiteral("кошка|cat")};
    }
    void ankiExport()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, fresh);
        DictionaryFolder folder;
        const auto read =
            readWordFile(content.isEmpty() ? fixture(name) : folder.write(name, content), {});
        QVERIFY(read);
        QCOMPARE(read->format, Format::FlashcardNotes);
        const auto preview = previewImport(*read, firstIsEnglish(*read), WordList(), {});
        QVERIFY(preview);
        QCOMPARE(textsOf(preview->fresh), fresh);
        // Marks and markup are removed silently; no note may be lost as a refused line because of
        // them.
        QVERIFY(preview->refused.empty());
    }

    // Index lines that all point at one long article would keep its text
    // once for each line: refused before memory grows past the input's size.
    void dictdLinesSharingALongArticle()
    {
        DictionaryFolder folder;
        // The size is 3000 letters, a line end, ten bytes for the five Cyrillic letters and
        // another line end: 3012 bytes.
        const QByteArray article =
            QByteArray(3000, 'x') + "\n" + QStringLiteral("кошка").toUtf8() + "\n";
        // "vE": the article's length in the index's base-64 digits.
        QCOMPARE(article.size(), 47 * 64 + 4);
        QByteArray index;
        // Each line points at offset A, which is 0, with the full length. Kept separately, 20,000
        // copies of 3012 bytes would need about 60 MB, while the index itself is under 300 KB.
        for (int i = 0; i < 20'000; ++i)
            index += "cat" + QByteArray::number(i) + "\tA\tvE\n";
        folder.write(QStringLiteral("shared.dict"), article);
        const auto read = readWordFile(folder.write(QStringLiteral("shared.index"), index), {});
        QVERIFY(!read);
        QCOMPARE(read.error().kind, ReadFailure::ExpandsTooMuch);
        QCOMPARE(read.error().detail, QStringLiteral("shared.dict"));
    }

    // Millions of lines that give no pair would each keep a line of the
    // list: the list keeps the first ones shown, in file order, and counts
    // the rest. Refused by the reader and by the preview, interleaved.
    void aFileOfManyRefusedLinesKeepsTheFirstAndCountsTheRest()
    {
        // The lines come in threes: a good pair, a line the reader refuses and a line the preview
        // refuses. That gives twice as many refusals as the list keeps, so it must overflow.
        const int lines = 3 * int(RefusedLines::Kept);
        QByteArray text;
        for (int line = 1; line <= lines; ++line)
            text += line % 3 == 1   ? "cat" + QByteArray::number(line) + "	кот\n"
                    : line % 3 == 2 ? QByteArray("x\n")         // no separator
                                    : QByteArray("bad\tк|т\n"); // a bar in the Russian word
        const auto read = importText(text, {});
        QVERIFY(read);
        // At this point the count holds the reader's share alone, one line in three; the preview
        // adds its own third below.
        QCOMPARE(read->refused.size(), lines / 3);
        const auto preview = previewImport(*read, true, WordList(), {});
        QVERIFY(preview);
        // The size counts the lines that were dropped from the list too, unlike lines() below.
        QCOMPARE(preview->refused.size(), 2 * lines / 3);
        const std::vector<RefusedLine>& kept = preview->refused.lines();
        QCOMPARE(kept.size(), RefusedLines::Kept);
        for (std::size_t at = 0; at < kept.size(); ++at)
            QCOMPARE(kept[at].line, qint64(at / 2 * 3 + 2 + at % 2));
    }

    // ---- export -----------------------------------------------------------------

    void exportIsReadBackEqual()
    {
        // The entries hold what could go wrong on the way back: quotes, a comma and a semicolon,
        // dashes with blanks, a bar in the English side, a pair that looks like a header row and
        // one that looks the same on both sides.
        const QStringList entries{
            QStringLiteral("кот|cat"),
            QStringLiteral("кошка \"Мурка\"|\"Murka\" the cat"),
            QStringLiteral("собака, пёс|dog; hound"),
            QStringLiteral("ёж — зверь|hedge-hog - animal"),
            QStringLiteral("а|a|b"),
            QStringLiteral("English|Russian"),
            QStringLiteral("OK|OK"),
        };
        const QByteArray exported = exportText(wordList(entries));
        // The literal is split after the mark because E is a hex digit and would be taken into the
        // \\xBF escape.
        QVERIFY(exported.startsWith("\xEF\xBB\xBF"
                                    "English\tRussian\r\ncat\tкот\r\n"));
        // The English field begins with a quote, so it is wrapped in quotes and its own are
        // doubled. In the Russian field the quotes come later and are written as they are.
        QVERIFY(exported.contains("\"\"\"Murka\"\" the cat\"\tкошка \"Мурка\"\r\n"));
        const auto read = importText(exported, {});
        QVERIFY(read);
        QVERIFY(firstIsEnglish(*read));
        const auto preview = previewImport(*read, true, WordList(), {});
        QVERIFY(preview);
        // The order has to survive too, not just the set of entries, as the lists are compared
        // item by item.
        QCOMPARE(textsOf(preview->fresh), entries);
        QVERIFY(preview->refused.empty());
    }

    void exportOfEntriesWithoutTranslation()
    {
        // An entry without a bar is a Russian word with no English, so its first column is empty
        // and the line starts with the tab.
        QCOMPARE(exportText(wordList({QStringLiteral("кот")})),
                 QByteArray("\xEF\xBB\xBF"
                            "English\tRussian\r\n\t") +
                     QStringLiteral("кот\r\n").toUtf8());
        // An empty dictionary still gives the mark and the header row.
        QCOMPARE(exportText(WordList()), QByteArray("\xEF\xBB\xBF"
                                                    "English\tRussian\r\n"));
    }

    // ---- cancelling ---------------------------------------------------------------

    void cancelling_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // empty: the fixture
        QByteArray lines;
        QByteArray kvtml = "<kvtml>";
        // A thousand entries make the text and the KVTML long enough for the reader to report
        // progress more than once, which the test depends on.
        for (int i = 0; i < 1000; ++i) {
            lines +=
                "word" + QByteArray::number(i) + "\t" + QStringLiteral("слово").toUtf8() + "\n";
            kvtml += "<e><o>w" + QByteArray::number(i) + "</o><t>" + QStringLiteral("с").toUtf8() +
                     "</t></e>";
        }
        QTest::newRow("text") << "list.txt" << lines;
        QTest::newRow("KVTML") << "words.kvtml" << QByteArray(kvtml + "</kvtml>");
        QTest::newRow("dictd") << "tiny.index" << QByteArray();
    }
    void cancelling()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        DictionaryFolder folder;
        const QString path = content.isEmpty() ? Fixtures + QStringLiteral("/dictd/") + name
                                               : folder.write(name, content);
        int asked = 0;
        // The callback answers true the first time and false the second. A reader that asked just
        // once would finish and fail the test.
        const auto read = readWordFile(path, [&asked](qint64, qint64) { return ++asked < 2; });
        QVERIFY(!read);
        QCOMPARE(read.error().kind, ReadFailure::Cancelled);
        // Exactly two: after being told to stop, the reader must not ask again.
        QCOMPARE(asked, 2);

        // The same file read without a callback must succeed, which shows that the failure above
        // came from cancelling. It also supplies the pairs for the preview, which is refused at
        // its first question and must then return nothing.
        const auto whole = readWordFile(path, {});
        QVERIFY(whole);
        QVERIFY(!previewImport(*whole, true, WordList(), [](qint64, qint64) { return false; }));
    }

    // ---- rewriting the user dictionary ------------------------------------------------
};

QTEST_GUILESS_MAIN(TestWordImport)
#include "tst_wordimport.moc"
