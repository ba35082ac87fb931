/*
 * Keeps, for each player, the words answered wrongly until they are answered right twice in a row,
 * and stores them as text. MistakesBook holds the players' sections and turns them to and from
 * text; its Reader takes the lines in order, since a section line decides who owns the entries
 * after it. MistakesBookFile puts a file behind the book: load fills it and decides whether later
 * changes reach the disk, and the changing methods share one template that writes first and
 * replaces the book in memory afterwards. Within a section, entries and lines are parallel lists
 * matched by position.
 */
#include "mistakesbook.h"

#include "escapedfields.h"
#include "settingsstore.h"
#include "textfile.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>

namespace wm {
namespace {

using fields::appendEscaped;
using fields::fieldText;
using fields::listed;
using fields::Separator;

const QString LineEnd = QStringLiteral("\r\n");
constexpr QChar SectionOpen = u'[';
constexpr QChar SectionClose = u']';
constexpr int EntryFields = 4; // direction, question, answer, right in a row
// Right answers in a row that take a word out of the book.
constexpr int RightInARowToLeave = 2;

void appendSectionLine(QString& out, const QString& player)
{
    out += SectionOpen;
    appendEscaped(out, player);
    out += SectionClose;
    out += LineEnd;
}

// An entry's line up to its count, "EN\\RU|кот|cat|". Kept beside the entry,
// so that writing the book joins lines rather than escaping every word again.
QString entryHead(const AskedEntry& asked)
{
    // The direction goes in unescaped, because entryOfLine compares that field with the two
    // direction constants as it stands. The question and the answer are escaped here and turned
    // back by fieldText.
    QString head = asked.direction + Separator;
    appendEscaped(head, asked.question);
    head += Separator;
    appendEscaped(head, asked.answer);
    head += Separator;
    return head;
}

void appendEntryLine(QString& out, const QString& head, int rightInARow)
{
    out += head;
    out += QChar(u'0' + rightInARow); // 0 or 1
    out += LineEnd;
}

// The player a section line names, when `line` is one as written.
std::optional<QString> sectionPlayer(QStringView line)
{
    // The length is tested first: front and back need a character to look at, and the slice below
    // takes one off each end. "[]" passes and gives an empty name to fieldText.
    if (line.size() < 2 || line.front() != SectionOpen || line.back() != SectionClose)
        return std::nullopt;
    return fieldText(line.sliced(1, line.size() - 2));
}

struct ReadEntry {
    AskedEntry asked;
    QString head;
    int rightInARow = 0;
};

// The entry of `line`, when it is one as written.
std::optional<ReadEntry> entryOfLine(QStringView line)
{
    // For "D|кот|cat|1" the starts come out as 0, 2, 6 and 10. Fewer than three separators means
    // no entry.
    std::array<qsizetype, EntryFields> starts{}; // where each field begins
    for (std::size_t k = 1; k < starts.size(); ++k) {
        const qsizetype bar = line.indexOf(Separator, starts[k - 1]);
        if (bar < 0)
            return std::nullopt;
        starts[k] = bar + 1;
    }
    auto field = [&](std::size_t k) {
        // A field ends just before the separator, one short of the next start; the last one runs
        // to the end of the line. A fourth separator therefore lands in the count, which is then
        // longer than one character and refused.
        const qsizetype end = k + 1 < starts.size() ? starts[k + 1] - 1 : line.size();
        return line.sliced(starts[k], end - starts[k]);
    };
    const QStringView direction = field(0);
    const QStringView count = field(3);
    auto question = fieldText(field(1));
    auto answer = fieldText(field(2));
    const bool knownDirection =
        direction == settings::EnglishToRussian || direction == settings::RussianToEnglish;
    // "0" gives 0 and "1" gives 1. "2" is refused below, since a word with two right answers has
    // already left the book, and so is any character before "0", which comes out negative.
    const int rightInARow = count.size() == 1 ? count.front().unicode() - u'0' : -1;
    if (!knownDirection || !question || !answer || rightInARow < 0 ||
        rightInARow >= RightInARowToLeave)
        return std::nullopt;
    // The head is cut from the line itself, last separator included, so it has the form entryHead
    // builds and goes back to the file exactly as it was read.
    return ReadEntry{{drawnDirection(direction), *question, *answer},
                     line.first(starts[3]).toString(),
                     rightInARow};
}

// Joins up to two findings and a closing sentence into one message, or gives nothing when both
// lists are empty. When damaged lines have already named the file, the sentence about unknown
// names refers back to it instead of naming it again.
std::optional<Error> damageReport(const QString& fileName, const QList<int>& damagedLines,
                                  const QStringList& strangers)
{
    if (damagedLines.isEmpty() && strangers.isEmpty())
        return std::nullopt;
    const QString file = QStringLiteral("Файл работы над ошибками «%1»").arg(fileName);
    QStringList sentences;
    if (!damagedLines.isEmpty()) {
        QStringList numbers;
        for (int line : damagedLines)
            numbers << QString::number(line);
        sentences << QStringLiteral("%1 повреждён: %2 %3.")
                         .arg(file,
                              numbers.size() == 1 ? QStringLiteral("испорчена строка")
                                                  : QStringLiteral("испорчены строки"),
                              listed(numbers));
    }
    if (!strangers.isEmpty()) {
        QStringList quoted;
        for (const QString& name : strangers)
            quoted << QStringLiteral("«%1»").arg(name);
        sentences << QStringLiteral("%1 хранит ошибки имён, которых нет среди игроков: %2.")
                         .arg(damagedLines.isEmpty() ? file : QStringLiteral("Кроме того, он"),
                              listed(quoted));
    }
    sentences << QStringLiteral(
        "При следующей записи файла это будет из него удалено, остальные ошибки "
        "прочитаны и сохранятся.");
    return Error{sentences.join(u' ')};
}

} // namespace

// Reads a book's text a line at a time, keeping what it can use and noting
// what it cannot.
class MistakesBook::Reader {
public:
    explicit Reader(const QStringList& players) : m_players(players.begin(), players.end()) {}

    void readLine(QStringView line, int lineNumber)
    {
        if (line.startsWith(SectionOpen))
            readSectionLine(line, lineNumber);
        else
            readEntryLine(line, lineNumber);
    }
    void lineCutShort(int lineNumber) { m_damagedLines << lineNumber; }

    // Callable only on an expiring reader, because it moves the book out. A section left without
    // entries has its own line reported as damaged. That happens before the removal, while the
    // positions in m_sectionLines still match the sections. These numbers are added out of order,
    // hence the sort.
    ReadBook finish(const QString& fileName) &&
    {
        QList<Section>& sections = m_book.m_sections;
        for (qsizetype i = 0; i < sections.size(); ++i) {
            if (sections[i].entries.isEmpty())
                m_damagedLines << m_sectionLines[i];
        }
        sections.removeIf([](const Section& s) { return s.entries.isEmpty(); });
        std::sort(m_damagedLines.begin(), m_damagedLines.end());
        return {std::move(m_book), damageReport(fileName, m_damagedLines, m_strangers)};
    }

private:
    // Whose entries the next lines are. A line that begins like a section
    // line but cannot be read ends the section before it, so that its
    // entries never go to the wrong player.
    enum class Owner { Nobody, Player, Stranger };

    // Sets the owner for the entry lines that follow. An unknown player is noted by name, once
    // however many sections carry it, and a repeated section of a known player is reported as
    // damaged while its entries are still taken.
    void readSectionLine(QStringView line, int lineNumber)
    {
        const auto player = sectionPlayer(line);
        m_owner = !player                       ? Owner::Nobody
                  : m_players.contains(*player) ? Owner::Player
                                                : Owner::Stranger;
        if (m_owner == Owner::Nobody)
            m_damagedLines << lineNumber;
        if (m_owner == Owner::Stranger && !m_strangers.contains(*player))
            m_strangers << *player;
        if (m_owner != Owner::Player)
            return;
        m_section = m_book.sectionIndex(*player);
        if (m_section >= 0) { // a second section of the player: its entries join the first
            m_damagedLines << lineNumber;
            return;
        }
        m_section = m_book.m_sections.size();
        // The section, its line number and its set of seen heads are appended together, so
        // m_section is a valid index into all three lists.
        m_book.m_sections.append(Section{*player, {}, {}});
        m_sectionLines.append(lineNumber);
        m_seen.append(QSet<QString>());
    }

    // A readable entry of an unknown player is passed over without a line number, as the report
    // names the player instead; an unreadable one is still damage. Entries before the first
    // section have no owner and count as damaged.
    void readEntryLine(QStringView line, int lineNumber)
    {
        const auto entry = entryOfLine(line);
        if (entry && m_owner == Owner::Stranger)
            return;
        // The owner is tested before m_seen is indexed, since m_section may still be -1. The head
        // leaves out the count, so the same word with 0 and later with 1 is a duplicate: the first
        // line stays and the second is reported.
        if (!entry || m_owner != Owner::Player || m_seen[m_section].contains(entry->head)) {
            m_damagedLines << lineNumber;
            return;
        }
        m_seen[m_section].insert(entry->head);
        add(m_book.m_sections[m_section], entry->asked, {entry->head, entry->rightInARow});
    }

    const QSet<QString> m_players;
    MistakesBook m_book;
    Owner m_owner = Owner::Nobody;
    qsizetype m_section = -1;
    QList<int> m_sectionLines;   // where each section begins
    QList<QSet<QString>> m_seen; // per section, the heads of its entry lines
    QList<int> m_damagedLines;
    QStringList m_strangers;
};

ReadBook MistakesBook::read(QStringView text, const QStringList& players, const QString& fileName)
{
    Reader reader(players);
    int lineNumber = 0;
    for (qsizetype from = 0; from < text.size();) {
        ++lineNumber;
        const qsizetype end = text.indexOf(LineEnd, from);
        // Each line, the last included, must end in "\r\n". A tail without it is reported and
        // dropped even if it looks complete, as its end may be missing.
        if (end < 0) {
            reader.lineCutShort(lineNumber);
            break;
        }
        reader.readLine(text.sliced(from, end - from), lineNumber);
        from = end + LineEnd.size();
    }
    return std::move(reader).finish(fileName);
}

QString MistakesBook::text() const
{
    QString out;
    for (const Section& section : m_sections) {
        appendSectionLine(out, section.player);
        for (const EntryLine& line : section.lines)
            appendEntryLine(out, line.head, line.rightInARow);
    }
    return out;
}

QList<AskedEntry> MistakesBook::entriesOf(const QString& player) const
{
    const Section* section = sectionOf(player);
    return section ? section->entries : QList<AskedEntry>();
}

std::optional<int> MistakesBook::rightInARow(const QString& player, const AskedEntry& asked) const
{
    const Section* section = sectionOf(player);
    const qsizetype at = section ? section->entries.indexOf(asked) : -1;
    if (at < 0)
        return std::nullopt;
    return section->lines[at].rightInARow;
}

// Returns whether the book changed, which decides whether the file is written. A wrong answer
// enters the word with 0, a right one makes it 1, and a second right one removes it. A wrong
// answer in between sets it back to 0. A right answer for a word not in the book, or a wrong one
// for a word already at 0, changes nothing.
bool MistakesBook::recordAnswer(const QString& player, const AskedEntry& given, bool right)
{
    AskedEntry asked = given;
    // Stored entries carry the direction as drawnDirection gives it, so the search must use the
    // same form or the word would not be found.
    asked.direction = drawnDirection(given.direction);
    Section* section = sectionOf(player);
    const qsizetype at = section ? section->entries.indexOf(asked) : -1;
    if (right) {
        if (at < 0)
            return false;
        if (++section->lines[at].rightInARow == RightInARowToLeave) {
            section->entries.removeAt(at);
            section->lines.removeAt(at);
            // A player without entries keeps no section: a bare section line would be reported as
            // damaged at the next load. The section pointer is not valid after this.
            if (section->entries.isEmpty())
                deletePlayer(player);
        }
        return true;
    }
    if (at >= 0) {
        const bool changed = section->lines[at].rightInARow != 0;
        section->lines[at].rightInARow = 0;
        return changed;
    }
    if (!section)
        section = &m_sections.emplace_back(Section{player, {}, {}});
    add(*section, asked, {entryHead(asked), 0});
    return true;
}

bool MistakesBook::renamePlayer(const QString& oldName, const QString& newName)
{
    Section* section = sectionOf(oldName);
    // Equal names must stop here. Otherwise both pointers below would mean the same section, and
    // the final deletePlayer would remove all its entries.
    if (!section || oldName == newName)
        return false;
    Section* joined = sectionOf(newName);
    if (!joined) {
        section->player = newName;
        return true;
    }
    // A word in both books keeps the lower count: it is not learnt until it
    // is learnt under both names.
    for (qsizetype i = 0; i < section->entries.size(); ++i) {
        const qsizetype at = joined->entries.indexOf(section->entries[i]);
        if (at < 0)
            add(*joined, section->entries[i], section->lines[i]);
        else
            joined->lines[at].rightInARow =
                std::min(joined->lines[at].rightInARow, section->lines[i].rightInARow);
    }
    return deletePlayer(oldName);
}

// True when the player had a section, so deleting a player without mistakes leads to no write.
bool MistakesBook::deletePlayer(const QString& player)
{
    return m_sections.removeIf([&](const Section& s) { return s.player == player; }) > 0;
}

qsizetype MistakesBook::sectionIndex(const QString& player) const
{
    const auto found = std::find_if(m_sections.begin(), m_sections.end(),
                                    [&](const Section& s) { return s.player == player; });
    return found == m_sections.end() ? -1 : found - m_sections.begin();
}

const MistakesBook::Section* MistakesBook::sectionOf(const QString& player) const
{
    const qsizetype at = sectionIndex(player);
    return at < 0 ? nullptr : &m_sections[at];
}

MistakesBook::Section* MistakesBook::sectionOf(const QString& player)
{
    const qsizetype at = sectionIndex(player);
    return at < 0 ? nullptr : &m_sections[at];
}

// Both lists grow here and nowhere else, which keeps position i in entries and in lines about the
// same word. Removal has to take the same position out of both.
void MistakesBook::add(Section& section, const AskedEntry& asked, const EntryLine& line)
{
    section.entries.append(asked);
    section.lines.append(line);
}

// ---------------------------------------------------------------------------

MistakesBookFile::MistakesBookFile(QString path) : m_path(std::move(path)) {}

// A missing file is no error: the book starts empty and the first change creates the file. With
// damaged lines the returned error comes along with a usable book, and writing stays on.
std::optional<Error> MistakesBookFile::load(const QStringList& players)
{
    m_book = {};
    m_writable = true;
    if (!QFileInfo::exists(m_path))
        return std::nullopt;
    const QString fileName = QFileInfo(m_path).fileName();
    const auto text = readCodedFile(m_path);
    if (!text) {
        // With writing left on, the next change would replace the unread file with a book that
        // holds none of its entries.
        m_writable = false;
        return Error{
            QStringLiteral("Не удалось прочитать файл работы над ошибками «%1»: %2. Пока программа "
                           "открыта, ошибки запоминаются без записи в файл.")
                .arg(fileName, text.error().message)};
    }
    ReadBook read = MistakesBook::read(*text, players, fileName);
    m_book = std::move(read.book);
    return read.damage;
}

// Works on a copy and keeps it only after the write succeeded, so a failed write leaves the book
// in memory as it was before the change. A change that reports false costs no write. When writing
// is off, the copy is kept in memory alone and no failure is returned.
template <typename Change> Failure MistakesBookFile::change(Change change)
{
    MistakesBook changed = m_book;
    if (!change(changed))
        return std::nullopt;
    if (m_writable) {
        if (auto failure = writeCodedFile(m_path, changed.text()))
            return failure;
    }
    m_book = std::move(changed);
    return std::nullopt;
}

Failure MistakesBookFile::recordAnswer(const QString& player, const AskedEntry& asked, bool right)
{
    return change([&](MistakesBook& book) { return book.recordAnswer(player, asked, right); });
}

Failure MistakesBookFile::renamePlayer(const QString& oldName, const QString& newName)
{
    return change([&](MistakesBook& book) { return book.renamePlayer(oldName, newName); });
}

Failure MistakesBookFile::deletePlayer(const QString& player)
{
    return change([&](MistakesBook& book) { return book.deletePlayer(player); });
}

} // namespace wm
