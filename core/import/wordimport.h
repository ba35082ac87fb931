#pragma once

#include "text/expected.h"
#include "words/userdictionary.h"
#include "words/wordlist.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Word lists from other programs in, and ours out for them.
//
//   readWordFile      the format found from the file; one importer per format
//        |            gives the pairs in the file's own order (ImportedWords)
//   firstIsEnglish    which side is English, from the file's languages or its
//        |            Cyrillic letters; the window may swap it
//   previewImport     new entries, those already in a dictionary, refused lines
//        |
//   addUserEntries    one atomic rewrite of the user dictionary (userdictionary.h)
//
// exportText writes the tab-separated text that readWordFile reads back equal.
namespace wm::wordimport {

// Called now and then with how far the work has got (`done` of `total`, in
// any unit); returning false stops the work, which then ends with
// ReadFailure::Cancelled. Calling it may run the event loop.
using Progress = std::function<bool(qint64 done, qint64 total)>;

enum class Format { DelimitedText, DashLines, FlashcardNotes, Kvtml, Dictd };
enum class Encoding { Utf8, Utf8Bom, Utf16Bom, Windows1251 };

// Why a line of the file gives no entry.
enum class Refusal {
    NoSeparator,   // one field only: nothing to tell the word from its translation
    ExtraFields,   // more fields than the file has columns, and no telling which is extra
    NoTranslation, // a dictd article without a Russian sense
    BadIndexLine,  // a dictd index line that cannot be read or points past the data
    EmptySide,
    TooLong,          // a side longer than MaxSideLength
    ControlCharacter, // a line break, tab and the like inside a side
    SeparatorInWord,  // "|" in the Russian word
    NotInCoding,      // a character Windows-1251 cannot hold
    Fragment,         // the English side is part of a word: "-armed", "'cello", "anti-"
    Note, // a note, not a translation: "в сложных словах означает"
};

struct RefusedLine {
    qint64 line = 0; // line of a text file, entry of KVTML, article of dictd; from 1
    QString text;    // what the line holds, cut to ShownTextLength characters
    Refusal reason = Refusal::EmptySide;
    QString character; // NotInCoding: the character
    bool operator==(const RefusedLine&) const = default;
};
inline constexpr qsizetype ShownTextLength = 120;

// The refused lines a list shows: the first Kept of them in file order, and
// how many there were in all, so that a file of millions of lines that give
// no pair costs no more memory than one of a few thousand.
class RefusedLines {
  public:
    static constexpr std::size_t Kept = 10'000;

    void push_back(RefusedLine line);
    // The kept lines, in file order (lines of one number in the order given).
    const std::vector<RefusedLine>& lines() const;
    qint64 size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const RefusedLine& front() const { return lines().front(); }

  private:
    void keepFirst() const;

    // Put in order and cut to Kept only when needed: lines come in file order
    // from a reader, and in two runs of it from a preview.
    mutable std::vector<RefusedLine> m_lines;
    mutable bool m_inOrder = true;
    qint64 m_count = 0;
};

// A word and its translation as the file gives them, untrimmed.
struct SourcePair {
    QString first;
    QString second;
    qint64 line = 0;
};

struct ImportedWords {
    Format format = Format::DelimitedText;
    Encoding encoding = Encoding::Utf8;
    QChar separator;                    // delimited text and flashcard notes
    QString header;                     // the header row left out, as the file has it
    std::optional<bool> firstIsEnglish; // when the file names its languages
    std::vector<SourcePair> pairs;
    RefusedLines refused; // lines that hold no pair
};

// A file that gives no word list, and why.
struct ReadFailure {
    enum Kind {
        FileError,         // `detail`: the error's text, for the standard error report
        TooBig,            // bigger than MaxFileSize
        Binary,            // NUL bytes: a program, a picture, an archive...
        NoPairs,           // nothing that reads as a word and its translation
        NotEnglishRussian, // pairs, but none of a Cyrillic and a non-Cyrillic side;
                           // `detail`: the file's languages, "Deutsch / English"
        BrokenXml,         // `line`: where the XML breaks off or goes wrong
        NotKvtml,          // XML of another kind
        MissingPartner,    // `detail`: the dictd file that is not there
        BrokenCompression, // a damaged .dict.dz, named in `detail` when read from a file
        ExpandsTooMuch,    // a dictd dictionary that would take many times its size in
                           // memory (damaged, or made to); `detail` as for BrokenCompression
        Cancelled,
    };
    Kind kind = FileError;
    QString detail;
    qint64 line = 0;
    bool operator==(const ReadFailure&) const = default;
};

using ImportResult = Expected<ImportedWords, ReadFailure>;

inline constexpr qint64 MaxFileSize = 256LL << 20;

// Reads the word list at `path`, in whichever of the formats it is. A dictd
// dictionary may be named by its .index, .dict or .dict.dz file.
ImportResult readWordFile(const QString& path, const Progress& progress);

// The importers behind readWordFile, one per kind of content.
// Delimited text, "word — перевод" lines and flashcard notes, in UTF-8
// (with or without BOM), UTF-16 with BOM or Windows-1251.
ImportResult importText(QByteArrayView bytes, const Progress& progress);
// KDE's vocabulary files, KVTML 2 and the older KVTML 1.
ImportResult importKvtml(QByteArrayView bytes, const Progress& progress);
// A dictd dictionary: its index and its data, plain or dictzip-compressed.
ImportResult importDictd(QByteArrayView index, QByteArrayView data, const Progress& progress);

// True when the first side of the pairs holds the English words: as the file
// names its languages, or else when fewer first sides than second sides are
// the Cyrillic one of their pair. A tie goes to English first.
bool firstIsEnglish(const ImportedWords& words);

// What keeps a word and its translation, already trimmed, out of a dictionary.
std::optional<Refusal> entryRefusal(const QString& russian, const QString& english);

// Why an entry, whole in itself, is not what a game can ask: a fragment of a
// word or a note in place of a translation. A note begins with a label of
// grammar or reference ("в сложных словах", "см.", "мн. ч. от", "сокр.", "прош. вр."
// ...) or ends with a colon or "означает", "от": it tells about
// the word and needs the word to make sense.
std::optional<Refusal> fragmentRefusal(const QString& russian, const QString& english);

// `side` with the Latin letters Windows-1251 lacks written without their
// accents ("café" as "cafe"); other characters as they are.
QString withoutAccents(const QString& side);

struct ImportPreview {
    std::vector<Entry> fresh;     // in file order
    qsizetype alreadyPresent = 0; // the translation is in a dictionary (case aside)
    qsizetype repeated = 0;       // the translation came earlier in the file
    RefusedLines refused;
    qsizetype accentsDropped = 0; // new entries whose accented letters became plain
    QString accentExample;        // the first of them: "café → cafe"
};

// Sorts the pairs into new entries, entries the word list holds already and
// refused lines, trimming both sides as the add-word window does, writing
// typographic hyphens as plain ones and accented letters as plain ones.
// Fragments and notes are refused unless `takeFragments`. An empty optional
// when `progress` stopped it.
std::optional<ImportPreview> previewImport(const ImportedWords& words, bool englishFirst,
                                           const WordList& dictionaries, const Progress& progress,
                                           bool takeFragments = false);

// The header row of exported text; it also tells the importer the order.
inline const QString ExportHeader = QStringLiteral("English\tRussian");

// `words` as UTF-8 text with a byte order mark, which spreadsheets need to
// take it for UTF-8: the header row, then one line per entry, the English
// side, a tab and the Russian side, each line ended by CR LF. A field holding
// a tab, a line break or a leading quote is quoted as spreadsheets do.
QByteArray exportText(const WordList& words);

} // namespace wm::wordimport
