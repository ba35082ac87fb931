#include "game/mistakesbook.h"

#include "players/settingsstore.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/escapedfields.h"
#include "text/textfile.h"

#include <QFileInfo>
#include <QHash>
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
    std::array<qsizetype, EntryFields> starts{}; // where each field begins
    for (std::size_t k = 1; k < starts.size(); ++k) {
        const qsizetype bar = line.indexOf(Separator, starts[k - 1]);
        if (bar < 0)
            return std::nullopt;
        starts[k] = bar + 1;
    }
    auto field = [&](std::size_t k) {
        const qsizetype end = k + 1 < starts.size() ? starts[k + 1] - 1 : line.size();
        return line.sliced(starts[k], end - starts[k]);
    };
    const QStringView direction = field(0);
    const QStringView count = field(3);
    auto question = fieldText(field(1));
    auto answer = fieldText(field(2));
    const bool knownDirection =
        direction == settings::EnglishToRussian || direction == settings::RussianToEnglish;
    const int rightInARow = count.size() == 1 ? count.front().unicode() - u'0' : -1;
    if (!knownDirection || !question || !answer || rightInARow < 0 ||
        rightInARow >= RightInARowToLeave)
        return std::nullopt;
    return ReadEntry{{drawnDirection(direction), *question, *answer},
                     line.first(starts[3]).toString(),
                     rightInARow};
}

std::optional<Error> damageReport(const QString& fileName, const fields::DamagedLines& damagedLines,
                                  const QStringList& strangers, qsizetype strangerCount)
{
    if (damagedLines.isEmpty() && strangers.isEmpty())
        return std::nullopt;
    const QString file = QStringLiteral("Файл работы над ошибками «%1»").arg(fileName);
    QStringList sentences;
    if (!damagedLines.isEmpty()) {
        sentences << QStringLiteral("%1 повреждён: %2 %3.")
                         .arg(file,
                              damagedLines.count() == 1 ? QStringLiteral("испорчена строка")
                                                        : QStringLiteral("испорчены строки"),
                              damagedLines.listed());
    }
    if (!strangers.isEmpty()) {
        QStringList quoted;
        for (const QString& name : strangers)
            quoted << QStringLiteral("«%1»").arg(name);
        sentences << QStringLiteral("%1 хранит ошибки имён, которых нет среди игроков: %2.")
                         .arg(damagedLines.isEmpty() ? file : QStringLiteral("Кроме того, он"),
                              listed(quoted, strangerCount));
    }
    sentences << QStringLiteral(
        "Эти строки пропущены и остаются в файле как есть, остальные ошибки прочитаны.");
    return Error{sentences.join(u' ')};
}

} // namespace

// Reads a book's text a line at a time, keeping what it can use and noting
// what it cannot.
class MistakesBook::Reader {
  public:
    explicit Reader(const QStringList& players) : m_players(players.begin(), players.end()) {}

    // `line` comes with its line end; a line the book does not own is kept
    // as it stands, after the lines read before it.
    void readLine(QStringView line, qsizetype lineNumber)
    {
        const QStringView text = line.chopped(LineEnd.size());
        const bool owned = text.startsWith(SectionOpen) ? readSectionLine(text, lineNumber)
                                                        : readEntryLine(text, lineNumber);
        if (!owned)
            keptText() += line;
    }
    void lineCutShort(QStringView line, qsizetype lineNumber)
    {
        m_damagedLines.add(lineNumber);
        m_book.m_cutShort = line.toString();
    }

    ReadBook finish(const QString& fileName) &&
    {
        // A section without words goes; what was kept after it stays where it
        // was, after the lines before it.
        QList<Section> withWords;
        for (qsizetype i = 0; i < m_book.m_sections.size(); ++i) {
            Section& section = m_book.m_sections[i];
            if (!section.entries.isEmpty()) {
                withWords.append(std::move(section));
                continue;
            }
            m_damagedLines.add(m_sectionLines[i]);
            (withWords.isEmpty() ? m_book.m_before : withWords.back().kept) += section.kept;
        }
        m_book.m_sections = std::move(withWords);
        return {std::move(m_book),
                damageReport(fileName, m_damagedLines, m_strangers, m_strangerSet.size())};
    }

  private:
    // Whose entries the next lines are. A line that begins like a section
    // line but cannot be read ends the section before it, so that its
    // entries never go to the wrong player.
    enum class Owner { Nobody, Player, Stranger };

    // Each gives whether the book owns the line: a player's section line
    // and the entries under it are the book's, to be written from it; any
    // other line is kept as it stands.
    bool readSectionLine(QStringView line, qsizetype lineNumber)
    {
        const auto player = sectionPlayer(line);
        m_owner = !player                       ? Owner::Nobody
                  : m_players.contains(*player) ? Owner::Player
                                                : Owner::Stranger;
        if (m_owner == Owner::Nobody)
            m_damagedLines.add(lineNumber);
        if (m_owner == Owner::Stranger && !m_strangerSet.contains(*player)) {
            m_strangerSet.insert(*player);
            if (m_strangers.size() < ReportedNames)
                m_strangers << *player;
        }
        if (m_owner != Owner::Player)
            return false;
        if (const auto known = m_sectionOf.constFind(*player); known != m_sectionOf.cend()) {
            // a second section of the player: its entries join the first
            m_section = *known;
            m_damagedLines.add(lineNumber);
            return true;
        }
        m_section = m_book.m_sections.size();
        m_sectionOf.insert(*player, m_section);
        m_book.m_sections.append(Section{*player, {}, {}, {}});
        m_sectionLines.append(lineNumber);
        m_seen.append(QSet<QString>());
        return true;
    }

    bool readEntryLine(QStringView line, qsizetype lineNumber)
    {
        const auto entry = entryOfLine(line);
        if (entry && m_owner == Owner::Stranger)
            return false;
        if (!entry || m_owner != Owner::Player) {
            m_damagedLines.add(lineNumber);
            return false;
        }
        if (m_seen[m_section].contains(entry->head)) {
            m_damagedLines.add(lineNumber); // the same word again: the first counts
            return true;
        }
        m_seen[m_section].insert(entry->head);
        add(m_book.m_sections[m_section], entry->asked, {entry->head, entry->rightInARow});
        return true;
    }

    // Where a line the book does not own is kept: after the last section
    // begun, before the first one.
    QString& keptText()
    {
        return m_book.m_sections.isEmpty() ? m_book.m_before : m_book.m_sections.back().kept;
    }

    // How many names that are no player's the report spells out.
    static constexpr qsizetype ReportedNames = 5;

    const QSet<QString> m_players;
    MistakesBook m_book;
    Owner m_owner = Owner::Nobody;
    qsizetype m_section = -1;
    QList<qsizetype> m_sectionLines; // where each section begins
    QList<QSet<QString>> m_seen;     // per section, the heads of its entry lines
    fields::DamagedLines m_damagedLines;
    // Found by name in a set, not by searching the lists: a book may hold
    // thousands of sections.
    QHash<QString, qsizetype> m_sectionOf;
    QSet<QString> m_strangerSet;
    QStringList m_strangers; // the first met
};

ReadBook MistakesBook::read(QStringView text, const QStringList& players, const QString& fileName)
{
    Reader reader(players);
    qsizetype lineNumber = 0;
    for (qsizetype from = 0; from < text.size();) {
        ++lineNumber;
        const qsizetype end = text.indexOf(LineEnd, from);
        if (end < 0) {
            reader.lineCutShort(text.sliced(from), lineNumber);
            break;
        }
        reader.readLine(text.sliced(from, end + LineEnd.size() - from), lineNumber);
        from = end + LineEnd.size();
    }
    return std::move(reader).finish(fileName);
}

QString MistakesBook::text() const
{
    QString out = m_before;
    for (const Section& section : m_sections) {
        appendSectionLine(out, section.player);
        for (const EntryLine& line : section.lines)
            appendEntryLine(out, line.head, line.rightInARow);
        out += section.kept;
    }
    return out + m_cutShort;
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

bool MistakesBook::recordAnswer(const QString& player, const AskedEntry& given, bool right)
{
    AskedEntry asked = given;
    asked.direction = drawnDirection(given.direction);
    Section* section = sectionOf(player);
    const qsizetype at = section ? section->entries.indexOf(asked) : -1;
    if (right) {
        if (at < 0)
            return false;
        if (++section->lines[at].rightInARow == RightInARowToLeave) {
            section->entries.removeAt(at);
            section->lines.removeAt(at);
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
        section = &m_sections.emplace_back(Section{player, {}, {}, {}});
    add(*section, asked, {entryHead(asked), 0});
    return true;
}

bool MistakesBook::renamePlayer(const QString& oldName, const QString& newName)
{
    Section* section = sectionOf(oldName);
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

bool MistakesBook::deletePlayer(const QString& player)
{
    const qsizetype at = sectionIndex(player);
    if (at < 0)
        return false;
    removeSection(at);
    return true;
}

// The lines kept after a section stay where they were, after the section
// before it.
void MistakesBook::removeSection(qsizetype at)
{
    (at == 0 ? m_before : m_sections[at - 1].kept) += m_sections[at].kept;
    m_sections.removeAt(at);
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

void MistakesBook::add(Section& section, const AskedEntry& asked, const EntryLine& line)
{
    section.entries.append(asked);
    section.lines.append(line);
}

// ---------------------------------------------------------------------------

MistakesBookFile::MistakesBookFile(QString path) : m_path(std::move(path)), m_writer(m_path) {}

std::optional<Error> MistakesBookFile::load(const QStringList& players)
{
    flush();
    m_book = {};
    m_players = players;
    m_writable = true;
    if (!QFileInfo::exists(m_path))
        return std::nullopt;
    const QString fileName = QFileInfo(m_path).fileName();
    const auto text = readCodedFile(m_path);
    if (!text) {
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

// Changes the book held and hands a snapshot of it to the writer, which
// turns it into the file's bytes on its own thread. The snapshot shares the
// book's data until the next change.
template <typename Change> bool MistakesBookFile::change(Change change)
{
    if (!change(m_book))
        return false;
    if (m_writable)
        m_writer.write([book = m_book] { return Coding(cp1251::encode(book.text())); });
    return true;
}

Failure MistakesBookFile::recordAnswer(const QString& player, const AskedEntry& asked, bool right)
{
    change([&](MistakesBook& book) { return book.recordAnswer(player, asked, right); });
    return m_writer.takeFailure();
}

Failure MistakesBookFile::renamePlayer(const QString& oldName, const QString& newName)
{
    return writePlayerChange(*this, {oldName, newName});
}

Failure MistakesBookFile::deletePlayer(const QString& player)
{
    return writePlayerChange(*this, {player, std::nullopt});
}

// Read again as the players will then be, so that a section of the new name
// that was no player's joins the renamed one.
MistakesBook MistakesBookFile::bookAfter(const PlayerChange& change) const
{
    MistakesBook book = m_book;
    if (change.newName)
        book.renamePlayer(change.player, *change.newName);
    else
        book.deletePlayer(change.player);
    return MistakesBook::read(book.text(), playersAfter(change), QString()).book;
}

QStringList MistakesBookFile::playersAfter(const PlayerChange& change) const
{
    QStringList players = m_players;
    players.removeAll(change.player);
    if (change.newName && !players.contains(*change.newName))
        players << *change.newName;
    return players;
}

Expected<std::optional<RecordRewrite>> MistakesBookFile::rewriteFor(const PlayerChange& change)
{
    // A write that failed before is made good by this one, which holds the
    // whole book: its failure is not told again.
    m_writer.flush();
    const MistakesBook book = bookAfter(change);
    if (!m_writable || book == m_book)
        return std::optional<RecordRewrite>();
    return std::optional(RecordRewrite{codedFile(m_path, book.text())});
}

void MistakesBookFile::changed(const PlayerChange& change, const std::optional<RecordRewrite>&)
{
    m_book = bookAfter(change);
    m_players = playersAfter(change);
}

Failure MistakesBookFile::flush()
{
    return m_writer.flush();
}

} // namespace wm
