/*
 * Reads and edits the players text by searching it for markers and keys. Apart from
 * loadPlayersText, which reads the file and may create it, the functions keep no state: they take
 * the text and give back values or a whole new text, which the caller has to save. findBlock is
 * the centre: readers take from its block whatever lists could be read, while writers that replace
 * or cut by the block's end first require the block to be complete. Line ends must be CR LF before
 * any of this, which loading sees to.
 */
#include "players/players.h"

#include "text/cp1251.h"
#include "text/textfile.h"
#include "text/valuetext.h"

#include <QFile>

#include <cerrno>

namespace wm::players {
namespace {

Error damagedBlock(const QString& name)
{
    return {
        QStringLiteral("Файл игроков повреждён: запись игрока «%1» не удаётся прочитать целиком, "
                       "поэтому файл не изменён")
            .arg(name)};
}

Error missingBlock(const QString& name)
{
    return {QStringLiteral("Игрока «%1» нет в файле игроков").arg(name)};
}

// The block of `name`, whole, or the error that stops a writer.
Expected<Block> wholeBlock(const QString& text, const QString& name)
{
    const auto block = findBlock(text, name);
    if (!block)
        return missingBlock(name);
    // findBlock also gives damaged blocks, whose end may lie inside another player's lines or past
    // the text, so cutting there would destroy more than this block.
    if (!block->complete)
        return damagedBlock(name);
    return *block;
}

// The history lines of a block, each key followed by its list and CR LF.
QString historyText(const std::array<QString, HistoryLines>& lists)
{
    QString history;
    for (int k = 0; k < HistoryLines; ++k)
        history += Keys[std::size_t(k)] + lists[std::size_t(k)] + LineEnd;
    return history;
}

QString nameLine(const QString& name)
{
    return StartMarker + name + EndMarker + LineEnd;
}

// The text with the history of `block` replaced.
QString withHistory(const QString& text, const Block& block,
                    const std::array<QString, HistoryLines>& lists)
{
    // Needs a complete block: only then is `end` sure to lie within the text, just after the fifth
    // history line.
    return text.first(block.historyStart) + historyText(lists) + text.sliced(block.end);
}

} // namespace

// A CR LF pair counts as one break, so "a\rb\r\nc" becomes "a\r\nb\r\nc"; text already in CR LF
// form comes out unchanged.
QString withCrLfLineBreaks(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\r' || ch == u'\n') {
            result.append(LineEnd);
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            result.append(ch);
        }
    }
    return result;
}

Expected<QString> loadPlayersText(const QString& fileName)
{
    if (!QFile::exists(fileName)) {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly)) {
            // errno is copied at once, before another call can overwrite it.
            const int systemErrno = errno;
            return ioError(ioCodeOf(file, systemErrno));
        }
    }
    const auto text = readCodedFile(fileName);
    if (!text)
        return text.error();
    return withCrLfLineBreaks(*text);
}

// Each search resumes after the end marker just found. A name runs up to the next end marker
// wherever that is, so it can span several lines when its own marker is damaged.
QStringList listPlayers(QStringView text)
{
    QStringList names;
    qsizetype start = text.indexOf(StartMarker);
    while (start >= 0) {
        const qsizetype nameStart = start + StartMarker.size();
        const qsizetype end = text.indexOf(EndMarker, nameStart);
        if (end < 0)
            break; // a name line without its end marker names nobody
        names << text.sliced(nameStart, end - nameStart).toString();
        start = text.indexOf(StartMarker, end + EndMarker.size());
    }
    return names;
}

// Finds the name line, then walks five lines from it, cutting each key off by its length:
// "Yes:=12|7|" gives the list "12|7|". When the text ends early the remaining lists stay empty and
// the block is incomplete, but it is still returned, so that readers can use what there is.
std::optional<Block> findBlock(const QString& text, const QString& name)
{
    const qsizetype start = text.indexOf(StartMarker + name + EndMarker);
    if (start < 0)
        return std::nullopt;
    Block block;
    block.start = start;
    const qsizetype endMarker = text.indexOf(EndMarker, start + StartMarker.size());
    const qsizetype nameLineEnd = endMarker + EndMarker.size();
    block.historyStart = nameLineEnd + LineEnd.size();
    bool whole = QStringView(text).sliced(nameLineEnd).startsWith(LineEnd);
    qsizetype position = block.historyStart;
    for (int k = 0; k < HistoryLines; ++k) {
        // The position can lie past the end of the text when a name line without its CR LF ends
        // the file.
        const qsizetype lineEnd = position <= text.size() ? text.indexOf(LineEnd, position) : -1;
        if (lineEnd < 0) {
            whole = false;
            break;
        }
        const QString& key = Keys[std::size_t(k)];
        const QStringView line = QStringView(text).sliced(position, lineEnd - position);
        // Readers skip the key by its length without comparing it; writers
        // also need to know that the line really is this block's.
        block.lists[std::size_t(k)] =
            line.size() > key.size() ? line.sliced(key.size()).toString() : QString();
        // A start marker here means that a history line is missing and the walk has run into the
        // next player's name line.
        whole = whole && line.startsWith(key) && !line.contains(StartMarker);
        position = lineEnd + LineEnd.size();
    }
    block.end = position;
    block.complete = whole;
    return block;
}

// In "12|7|" the bars at 2 and 4 close "12" and "7"; in "12|7" the 7 has no bar and is dropped.
QStringList splitValues(QStringView list)
{
    QStringList values;
    qsizetype from = 0;
    for (qsizetype bar; (bar = list.indexOf(u'|', from)) >= 0; from = bar + 1)
        values << list.sliced(from, bar - from).toString();
    return values;
}

// Starting from 0 makes "-200|" give 0 and "900|-200|" give 900; an unknown player has 0 too. The
// first unreadable value ends the search with its error, whatever was found before it.
Expected<qint32> bestScore(const QString& text, const QString& name)
{
    const auto block = findBlock(text, name.trimmed());
    qint32 best = 0;
    if (!block)
        return best;
    for (const QString& value : splitValues(block->lists[Points])) {
        const auto points = parseInteger(value);
        if (!points)
            return points.error();
        best = std::max(best, *points);
    }
    return best;
}

QList<QStringList> resultRows(const QString& text, const QString& name)
{
    const auto block = findBlock(text, name.trimmed());
    QList<QStringList> rows;
    if (!block)
        return rows;
    // Views into the block's lists, each shortened from the front as its values are used up;
    // `block` must outlive them.
    std::array<QStringView, HistoryLines> rests;
    for (int k = 0; k < HistoryLines; ++k)
        rests[std::size_t(k)] = block->lists[std::size_t(k)];
    while (!rests[Dates].isEmpty()) {
        for (int k = 0; k < HistoryLines; ++k) {
            QStringView& rest = rests[std::size_t(k)];
            const qsizetype bar = rest.indexOf(u'|');
            if (bar < 0)
                return rows;
            // A row begins only once its end time has been found. With dates "a|b|" and right
            // answers "1|", the second row holds "b" alone.
            if (k == Dates)
                rows.append(QStringList());
            rows.last().append(rest.first(bar).toString());
            rest = rest.sliced(bar + 1);
        }
    }
    return rows;
}

QString newBlock(const QString& name)
{
    return nameLine(name) + historyText({});
}

bool hasPlayerIgnoringCase(const QString& text, const QString& name)
{
    // The markers contain no letters, so lowering the case of the whole text leaves them findable.
    return text.toLower().contains(StartMarker + name.toLower() + EndMarker);
}

QString nameOnOneLine(const QString& name)
{
    QString line = name;
    // Replaced first, so that a CR LF shows as one blank and not two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& ch : line) {
        if (ch.unicode() < u' ')
            ch = u' ';
    }
    return line;
}

QString nameProblem(const QString& name)
{
    // Windows-1251 has codes for control characters too, so they need a test of their own; a line
    // break would split the name line.
    for (QChar ch : name) {
        if (ch.unicode() < 32)
            return QStringLiteral("Имя игрока не может содержать управляющие символы.");
    }
    if (const auto ch = cp1251::firstUnencodable(name)) {
        return QStringLiteral("Имя игрока не может содержать символ «%1»: используйте русские и "
                              "латинские буквы, цифры и обычные знаки.")
            .arg(*ch);
    }
    if (name.contains(u'|') || name.contains(StartMarker) || name.contains(EndMarker))
        return QStringLiteral("Имя игрока не может содержать «|», «%1» и «%2».")
            .arg(StartMarker, EndMarker);
    // A name must read back as itself and hide no other name: an end that
    // joins its end marker into an earlier one ("Anna$\" reads as "Anna"),
    // or a start that makes a later start marker with its own ("/$Anna" holds
    // the name line of "Anna").
    if (listPlayers(newBlock(name)) != QStringList{name} ||
        (StartMarker + name).indexOf(StartMarker, 1) >= 0)
        return QStringLiteral("Имя игрока не может начинаться с «/$» или кончаться на «$\\».");
    return {};
}

Expected<QString> recordGame(const QString& text, const QString& name, const GameRecord& game)
{
    const std::array<QString, HistoryLines> values = {
        dateTimeText(game.endTime), integerText(game.rightAnswers), integerText(game.wrongAnswers),
        integerText(game.points), timeText(game.gameTime)};
    // Works on its own copy of the lists, adding one value with its bar to each: "12|" and 7 make
    // "12|7|".
    auto appendValues = [&](std::array<QString, HistoryLines> lists) {
        for (int k = 0; k < HistoryLines; ++k)
            lists[std::size_t(k)] += values[std::size_t(k)] + u'|';
        return lists;
    };
    const auto block = findBlock(text, name);
    if (!block) // the block went away outside the program: the player gets a new one
        return text + nameLine(name) + historyText(appendValues({}));
    if (!block->complete)
        return damagedBlock(name);
    return withHistory(text, *block, appendValues(block->lists));
}

Expected<QString> renamePlayer(const QString& text, const QString& oldName, const QString& newName)
{
    const auto block = findBlock(text, oldName);
    if (!block)
        return missingBlock(oldName);
    // Only the name between the markers is exchanged, so the history is not examined. `newName`
    // goes in as given and must have passed nameProblem beforehand.
    const qsizetype nameStart = block->start + StartMarker.size();
    return text.first(nameStart) + newName + text.sliced(nameStart + oldName.size());
}

Expected<QString> deleteRecords(const QString& text, const QString& name, int rowCount,
                                const std::set<int>& selectedRows)
{
    const auto block = wholeBlock(text, name);
    if (!block)
        return block.error();
    // Row r stands for the r-th value of every list; a selected row loses it.
    std::array<QString, HistoryLines> lists;
    // Each list is cut separately. With three rows and row 1 selected, "12|7|5|" becomes "12|5|".
    // A list that runs out early ends its own loop, and whatever lies beyond `rowCount` rows is
    // kept.
    for (int k = 0; k < HistoryLines; ++k) {
        QStringView rest = block->lists[std::size_t(k)];
        QString& kept = lists[std::size_t(k)];
        for (int row = 0; row < rowCount; ++row) {
            const qsizetype bar = rest.indexOf(u'|');
            if (bar < 0)
                break;
            if (!selectedRows.count(row))
                kept += rest.first(bar + 1);
            rest = rest.sliced(bar + 1);
        }
        kept += rest;
    }
    return withHistory(text, *block, lists);
}

Expected<QString> clearHistory(const QString& text, const QString& name)
{
    const auto block = wholeBlock(text, name);
    if (!block)
        return block.error();
    // Five empty lists leave the keys alone on their lines, as in newBlock.
    return withHistory(text, *block, {});
}

Expected<QString> deletePlayer(const QString& text, const QString& name)
{
    const auto block = wholeBlock(text, name);
    if (!block)
        return block.error();
    // The cut runs from the start marker to just after the fifth line end, so the next block's
    // name line moves up into its place.
    return text.first(block->start) + text.sliced(block->end);
}

} // namespace wm::players
