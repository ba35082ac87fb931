#include "learning/reviewlog.h"

#include "players/settingsstore.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/escapedfields.h"
#include "text/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

namespace wm {
namespace {

// Older lines have eight fields; the ninth, how the answer was given, came
// last so that everything before it reads as it always did.
constexpr int OlderFieldCount = 8;
constexpr int FieldCount = 9;
enum Field {
    Time,
    Player,
    Direction,
    Question,
    RightAnswer,
    GivenAnswer,
    GradeField,
    AnswerMs,
    HowField
};
constexpr char Bar = '|';
constexpr char CR = '\r';
constexpr char LF = '\n';
const QString LineEnd = QStringLiteral("\r\n");
// No answer takes longer than a day: a longer one is absurd.
constexpr qint64 LongestAnswerMs = MillisecondsADay;
// A line cut short by a failed append is never longer than this; a longer
// run of text without a line end is damage, not the trace of an append.
constexpr qsizetype LongestTornLine = 64 * 1024;
// A line up to an hour after the moment of reading still counts: the clock
// goes back an hour when summer time ends.
constexpr qint64 FutureSlackMs = 3'600'000;
// "16.12.2026 9:05:03": the date part and the shortest whole length.
constexpr qsizetype DateLength = 10;
constexpr qsizetype ShortestTime = 18;

using Fields = std::array<QByteArrayView, FieldCount>;

// The bars between the fields found by memchr, which looks at many bytes a
// step: a byte-by-byte loop was the largest part of reading a long file. An
// older line's missing last field is left empty.
bool splitFields(QByteArrayView line, Fields& fields)
{
    const char* from = line.data();
    const char* const end = from + line.size();
    std::size_t field = 0;
    for (; field + 1 < FieldCount; ++field) {
        const void* bar = std::memchr(from, Bar, std::size_t(end - from));
        if (!bar)
            break;
        const char* const at = static_cast<const char*>(bar);
        fields[field] = QByteArrayView(from, at - from);
        from = at + 1;
    }
    if (field + 1 < OlderFieldCount || std::memchr(from, Bar, std::size_t(end - from)))
        return false;
    fields[field] = QByteArrayView(from, end - from);
    for (++field; field < FieldCount; ++field)
        fields[field] = QByteArrayView();
    return true;
}

// The number written by exactly `count` digits at `at`, or -1.
int digitsAt(QByteArrayView text, qsizetype at, qsizetype count)
{
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Days of the last date read, so that a run of lines of one day parses its
// date once.
struct DateCache {
    QByteArrayView text;
    qint64 julianDay = 0;
};

// "dd.MM.yyyy H:mm:ss" exactly as written: the hour without a leading zero.
std::optional<WallTime> parseTime(QByteArrayView text, DateCache& cache)
{
    if (text.size() != ShortestTime && text.size() != ShortestTime + 1)
        return std::nullopt;
    const QByteArrayView date = text.first(DateLength);
    if (date != cache.text) {
        const int day = digitsAt(text, 0, 2);
        const int month = digitsAt(text, 3, 2);
        const int year = digitsAt(text, 6, 4);
        if (text[2] != '.' || text[5] != '.' || !QDate::isValid(year, month, day))
            return std::nullopt;
        cache = {date, QDate(year, month, day).toJulianDay()};
    }
    const qsizetype hourDigits = text.size() - ShortestTime + 1;
    const qsizetype afterHour = DateLength + 1 + hourDigits;
    const int hour = digitsAt(text, DateLength + 1, hourDigits);
    const int minute = digitsAt(text, afterHour + 1, 2);
    const int second = digitsAt(text, afterHour + 4, 2);
    if (text[DateLength] != ' ' || text[afterHour] != ':' || text[afterHour + 3] != ':' ||
        (hourDigits == 2 && text[DateLength + 1] == '0') || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return cache.julianDay * MillisecondsADay + ((hour * 60 + minute) * 60 + second) * 1000;
}

QString timeText(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return QStringLiteral("%1.%2.%3 %4:%5:%6")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(clock.hour())
        .arg(clock.minute(), 2, 10, QLatin1Char('0'))
        .arg(clock.second(), 2, 10, QLatin1Char('0'));
}

// A field is as written when it holds no byte below a blank and, if it has
// escapes, reads back to the same text. Nearly every field has none.
bool isWrittenField(QByteArrayView field)
{
    bool escaped = false;
    for (char c : field) {
        if (static_cast<unsigned char>(c) < ' ')
            return false;
        escaped = escaped || c == '%';
    }
    return !escaped || fields::fieldText(cp1251::decode(field)).has_value();
}

QString fieldString(QByteArrayView field)
{
    QString text = cp1251::decode(field);
    return field.contains('%') ? *fields::fieldText(text) : text;
}

std::optional<fsrs::Grade> parseGrade(QByteArrayView text)
{
    if (text.size() != 1 || text[0] < '1' || text[0] > '4')
        return std::nullopt;
    return static_cast<fsrs::Grade>(text[0] - '0');
}

// Milliseconds as written: digits without a leading zero, at most a day.
bool isAnswerTime(QByteArrayView text)
{
    constexpr qsizetype LongestDigits = 8;
    if (text.isEmpty() || text.size() > LongestDigits || (text.size() > 1 && text[0] == '0'))
        return false;
    const int value = digitsAt(text, 0, text.size());
    return value >= 0 && value <= LongestAnswerMs;
}

// How the answer was given: a code this reader does not know, or none (an
// older line), reads as a choice, as every answer was one before.
struct HowGiven {
    AnswerHow how = AnswerHow::Choice;
    int knownDays = 0;
};
HowGiven parseHow(QByteArrayView text)
{
    if (text == QByteArrayView("t"))
        return {AnswerHow::Typed};
    if (text == QByteArrayView("n"))
        return {AnswerHow::DontKnow};
    if (text == QByteArrayView("p"))
        return {AnswerHow::Placement};
    const QByteArrayView days = text.sliced(std::min<qsizetype>(1, text.size()));
    if (text.startsWith('k') && !days.isEmpty() && days.size() <= 4 && days[0] != '0') {
        const int value = digitsAt(days, 0, days.size());
        if (value >= 1 && value <= LongestKnownDays)
            return {AnswerHow::Known, value};
    }
    return {};
}

QString howCode(const Review& review)
{
    switch (review.how) {
    case AnswerHow::Typed:
        return QStringLiteral("t");
    case AnswerHow::DontKnow:
        return QStringLiteral("n");
    case AnswerHow::Placement:
        return QStringLiteral("p");
    case AnswerHow::Known:
        return QStringLiteral("k%1").arg(std::clamp(review.knownDays, 1, LongestKnownDays));
    case AnswerHow::Choice:
        break;
    }
    return QStringLiteral("c");
}

bool isDirection(QByteArrayView text)
{
    return text == QByteArrayView("EN\\RU") || text == QByteArrayView("RU\\EN");
}

// What every line is checked for before its player and words, which are
// checked once per name and entry: its fields, time and grade, the direction,
// the answer given and the time it took.
struct LineValues {
    WallTime time = 0;
    fsrs::Grade grade = fsrs::Grade::Again;
    HowGiven how;
};
std::optional<LineValues> readFields(QByteArrayView line, Fields& f, DateCache& dates)
{
    if (!splitFields(line, f))
        return std::nullopt;
    const auto time = parseTime(f[Time], dates);
    const auto grade = parseGrade(f[GradeField]);
    if (!time || !grade || !isDirection(f[Direction]) || !isWrittenField(f[GivenAnswer]) ||
        !isAnswerTime(f[AnswerMs]))
        return std::nullopt;
    return LineValues{*time, *grade, parseHow(f[HowField])};
}

ReviewFacts lineFacts(const LineValues& values, const Fields& f)
{
    const AnswerHow how = values.how.how;
    const bool right = how == AnswerHow::Typed ? values.grade != fsrs::Grade::Again
                                               : f[GivenAnswer] == f[RightAnswer];
    return {values.grade, values.time, how,
            right && how != AnswerHow::DontKnow && how != AnswerHow::Known, values.how.knownDays};
}

// The player field of a line: what stands between its first and second bar.
QByteArrayView playerFieldOf(QByteArrayView line)
{
    const char* const end = line.data() + line.size();
    const void* first = std::memchr(line.data(), Bar, std::size_t(line.size()));
    if (!first)
        return {};
    const char* const from = static_cast<const char*>(first) + 1;
    const void* second = std::memchr(from, Bar, std::size_t(end - from));
    return second ? QByteArrayView(from, static_cast<const char*>(second) - from)
                  : QByteArrayView();
}

// Reads a review file's lines into a memory, noting what it cannot use.
class Reader {
  public:
    // A `now` not given leaves no line in the future.
    Reader(const QStringList& players, const QDateTime& now)
        : m_players(players.begin(), players.end()),
          m_now(now.isValid() ? wallTimeOf(now) : std::numeric_limits<WallTime>::max() / 2)
    {
    }

    // The whole text at once.
    void read(QByteArrayView bytes)
    {
        const qsizetype lines = readLines(bytes);
        readTail(bytes.sliced(lines));
    }

    // The whole lines of the next piece of the text; returns their length.
    // The rest, a line begun, comes again at the head of the next piece.
    qsizetype readLines(QByteArrayView bytes)
    {
        qsizetype from = 0;
        while (from < bytes.size()) {
            const void* lf = std::memchr(bytes.data() + from, LF, std::size_t(bytes.size() - from));
            if (!lf)
                break;
            const qsizetype end = static_cast<const char*>(lf) - bytes.data();
            ++m_lineNumber;
            const QByteArrayView line = bytes.sliced(from, end - from);
            if (line.endsWith(CR) && readLine(line.chopped(1), m_lineNumber))
                ++m_soundLines;
            else if (!line.endsWith(CR))
                m_damaged.add(m_lineNumber);
            from = end + 1;
        }
        m_read.soundBytes += from;
        return from;
    }

    // What follows the last line end.
    void readTail(QByteArrayView tail)
    {
        m_read.fileBytes = m_read.soundBytes + tail.size();
        m_read.tornTail = !tail.isEmpty() && tail.size() <= LongestTornLine;
        if (tail.size() > LongestTornLine)
            m_damaged.add(m_lineNumber + 1);
    }

    ReadReviews finish(const QString& fileName) &&
    {
        const QString file = QStringLiteral("Файл ответов «%1»").arg(fileName);
        if (m_soundLines == 0 && !m_damaged.isEmpty() && m_future.isEmpty() &&
            m_strangers.isEmpty()) {
            // Nothing of it reads as reviews: another program's file, which
            // must be neither appended to nor rewritten.
            m_read.readable = false;
            m_read.damage =
                Error{QStringLiteral("%1 не похож на файл ответов этой программы. Пока "
                                     "программа открыта, ответы запоминаются без записи в файл.")
                          .arg(file)};
            return std::move(m_read);
        }
        QStringList parts;
        if (!m_damaged.isEmpty())
            parts << (m_damaged.count() == 1 ? QStringLiteral("испорчена строка %1")
                                             : QStringLiteral("испорчены строки %1"))
                         .arg(m_damaged.listed());
        if (!m_future.isEmpty())
            parts << (m_future.count() == 1
                          ? QStringLiteral("строка %1 датирована будущим временем")
                          : QStringLiteral("строки %1 датированы будущим временем"))
                         .arg(m_future.listed());
        if (!m_strangers.isEmpty()) {
            QStringList quoted;
            for (const QString& name : m_strangers)
                quoted << QStringLiteral("«%1»").arg(name);
            parts << QStringLiteral("есть ответы имён, которых нет среди игроков: %1")
                         .arg(fields::listed(quoted, m_strangerSet.size()));
        }
        if (!parts.isEmpty())
            m_read.damage = Error{QStringLiteral("%1: %2. Эти строки пропущены и остаются в "
                                                 "файле как есть, остальные ответы прочитаны.")
                                      .arg(file, parts.join(QStringLiteral("; ")))};
        return std::move(m_read);
    }

  private:
    // The player a field names, remembered for the lines that follow.
    struct PlayerField {
        QByteArray written;
        QString name;
        enum { Known, Stranger, Unreadable } kind = Unreadable;
    };

    const PlayerField& playerOf(QByteArrayView written)
    {
        if (m_player.written == written && !m_player.written.isNull())
            return m_player;
        m_player.written = written.toByteArray();
        if (m_player.written.isNull())
            m_player.written = QByteArray("", 0);
        const bool readable = isWrittenField(written);
        m_player.name = readable ? fieldString(written) : QString();
        m_player.kind = !readable                           ? PlayerField::Unreadable
                        : m_players.contains(m_player.name) ? PlayerField::Known
                                                            : PlayerField::Stranger;
        return m_player;
    }

    bool readLine(QByteArrayView line, qsizetype lineNumber)
    {
        Fields f;
        const auto values = readFields(line, f, m_dates);
        const PlayerField* player = values ? &playerOf(f[Player]) : nullptr;
        if (!player || player->kind == PlayerField::Unreadable) {
            m_damaged.add(lineNumber);
            return false;
        }
        if (values->time > m_now + FutureSlackMs) {
            m_future.add(lineNumber);
            return false;
        }
        if (player->kind == PlayerField::Stranger) {
            if (!m_strangerSet.contains(player->name)) {
                m_strangerSet.insert(player->name);
                if (m_strangers.size() < ReportedNames)
                    m_strangers << player->name;
            }
            return false;
        }
        const qsizetype keyStart = f[Direction].data() - line.data();
        const qsizetype keyEnd = f[RightAnswer].data() + f[RightAnswer].size() - line.data();
        const std::string_view key(line.data() + keyStart, std::size_t(keyEnd - keyStart));
        // The words of an entry already read were checked with its first line.
        const bool counted = m_read.memory.applyByKey(
            player->name, key,
            [&]() -> std::optional<AskedEntry> {
                if (!isWrittenField(f[Question]) || !isWrittenField(f[RightAnswer]))
                    return std::nullopt;
                return AskedEntry{f[Direction] == QByteArrayView("EN\\RU")
                                      ? settings::EnglishToRussian
                                      : settings::RussianToEnglish,
                                  fieldString(f[Question]), fieldString(f[RightAnswer])};
            },
            lineFacts(*values, f));
        if (!counted) {
            m_damaged.add(lineNumber);
            return false;
        }
        return true;
    }

    // How many names that are no player's the report spells out.
    static constexpr qsizetype ReportedNames = 5;

    const QSet<QString> m_players;
    const WallTime m_now;
    ReadReviews m_read;
    PlayerField m_player;
    DateCache m_dates;
    qsizetype m_lineNumber = 0;
    qsizetype m_soundLines = 0;
    fields::DamagedLines m_damaged;
    fields::DamagedLines m_future;
    QSet<QString> m_strangerSet;
    QStringList m_strangers; // the first met
};

Expected<QByteArray> readPlainBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const int systemErrno = errno;
        return ioError(ioCodeOf(file, systemErrno));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        const int systemErrno = errno;
        return ioError(ioCodeOf(file, systemErrno));
    }
    return Coding(std::move(bytes));
}

QByteArray writtenField(const QString& text)
{
    QString escaped;
    fields::appendEscaped(escaped, text);
    return cp1251::encode(escaped);
}

} // namespace

QString reviewLine(const Review& review)
{
    QString line = timeText(review.time) + fields::Separator;
    fields::appendEscaped(line, review.player);
    line += fields::Separator + drawnDirection(review.asked.direction) + fields::Separator;
    fields::appendEscaped(line, review.asked.question);
    line += fields::Separator;
    fields::appendEscaped(line, review.asked.answer);
    line += fields::Separator;
    fields::appendEscaped(line, review.answer);
    line += fields::Separator + QString::number(static_cast<int>(review.grade)) +
            fields::Separator +
            QString::number(std::clamp<qint64>(review.answerMs, 0, LongestAnswerMs)) +
            fields::Separator + howCode(review) + LineEnd;
    return line;
}

ReadReviews readReviews(QByteArrayView plainBytes, const QStringList& players, const QDateTime& now,
                        const QString& fileName)
{
    Reader reader(players, now);
    reader.read(plainBytes);
    return std::move(reader).finish(fileName);
}

// ---------------------------------------------------------------------------

ReviewLog::ReviewLog(QString path) : m_path(std::move(path)) {}

namespace {

// Reads and decodes the file a block at a time, each block's whole lines
// read while it is fresh in the processor's cache: a review file grows for
// years, and a copy of all of it, coded and decoded, cost more to place in
// memory than the reading itself.
Failure readCodedLines(const QString& path, Reader& reader)
{
    constexpr qsizetype BlockBytes = 256 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const int systemErrno = errno;
        return ioError(ioCodeOf(file, systemErrno));
    }
    QByteArray buffer;
    qsizetype begun = 0; // the bytes of a line begun in the last block
    for (;;) {
        buffer.resize(begun + BlockBytes);
        const qint64 got = file.read(buffer.data() + begun, BlockBytes);
        if (got < 0) {
            const int systemErrno = errno;
            return ioError(ioCodeOf(file, systemErrno));
        }
        if (got == 0)
            break;
        codeInPlace(buffer.data() + begun, qsizetype(got));
        const QByteArrayView text(buffer.data(), begun + qsizetype(got));
        const qsizetype read = reader.readLines(text);
        begun = text.size() - read;
        std::memmove(buffer.data(), buffer.data() + read, std::size_t(begun));
    }
    reader.readTail(QByteArrayView(buffer.data(), begun));
    return std::nullopt;
}

} // namespace

ReadReviews ReviewLog::readFile(const QString& path, const QStringList& players,
                                const QDateTime& now)
{
    const QString fileName = QFileInfo(path).fileName();
    if (!QFileInfo::exists(path))
        return {};
    Reader reader(players, now);
    if (const Failure failure = readCodedLines(path, reader)) {
        ReadReviews unread;
        unread.readable = false;
        unread.damage =
            Error{QStringLiteral("Не удалось прочитать файл ответов «%1»: %2. Пока программа "
                                 "открыта, ответы запоминаются без записи в файл.")
                      .arg(fileName, failure->message)};
        return unread;
    }
    return std::move(reader).finish(fileName);
}

void ReviewLog::adopt(const ReadReviews& read, const QStringList& players, const QDateTime& now)
{
    m_players = players;
    m_latest = now;
    m_writable = read.readable;
    m_soundBytes = read.soundBytes;
    m_fileBytes = read.fileBytes;
    m_tornTail = read.tornTail;
}

ReadReviews ReviewLog::load(const QStringList& players, const QDateTime& now)
{
    ReadReviews read = readFile(m_path, players, now);
    adopt(read, players, now);
    return read;
}

Failure ReviewLog::append(const QList<Review>& reviews)
{
    QString text;
    for (const Review& review : reviews) {
        if (!m_players.contains(review.player))
            m_players << review.player;
        if (!m_latest.isValid() || review.time > m_latest)
            m_latest = review.time;
        text += reviewLine(review);
    }
    if (!m_writable || text.isEmpty())
        return std::nullopt;
    // A line an earlier append left cut short is cut off, so the new lines
    // start on a line of their own; where the file is not as it was read,
    // a line end does the same without cutting anything.
    if (m_soundBytes != m_fileBytes) {
        const bool cut = m_tornTail && QFileInfo(m_path).size() == m_fileBytes &&
                         QFile::resize(m_path, m_soundBytes);
        if (!cut)
            text.prepend(LineEnd);
        m_fileBytes = cut ? m_soundBytes : m_fileBytes + LineEnd.size();
        m_tornTail = false;
    }
    if (auto failure = appendCodedPiece(m_path, text))
        return failure;
    m_fileBytes += text.size();
    m_soundBytes = m_fileBytes;
    return std::nullopt;
}

RewrittenReviews rewriteReviews(QByteArrayView plainBytes, const PlayerChange& change)
{
    const QByteArray ownField = writtenField(change.player);
    std::optional<QByteArray> newField;
    if (change.newName)
        newField = writtenField(*change.newName);
    RewrittenReviews out;
    out.plain.reserve(plainBytes.size() + (newField ? plainBytes.size() / 8 : 0));
    DateCache dates;
    qsizetype copiedTo = 0;
    for (qsizetype from = 0; from < plainBytes.size();) {
        const void* lf =
            std::memchr(plainBytes.data() + from, LF, std::size_t(plainBytes.size() - from));
        if (!lf)
            break;
        const qsizetype end = static_cast<const char*>(lf) - plainBytes.data();
        const QByteArrayView line = plainBytes.sliced(from, end - from);
        const QByteArrayView player = playerFieldOf(line);
        out.newNameHadLines = out.newNameHadLines || (newField && player == *newField);
        Fields f;
        if (player == ownField && line.endsWith(CR) && readFields(line.chopped(1), f, dates) &&
            isWrittenField(f[Field::Question]) && isWrittenField(f[RightAnswer])) {
            out.plain += plainBytes.sliced(copiedTo, from - copiedTo);
            if (newField) {
                const qsizetype playerAt = player.data() - plainBytes.data();
                const qsizetype afterPlayer = playerAt + player.size();
                out.plain += plainBytes.sliced(from, playerAt - from);
                out.plain += *newField;
                out.plain += plainBytes.sliced(afterPlayer, end + 1 - afterPlayer);
            }
            copiedTo = end + 1;
        }
        from = end + 1;
    }
    out.plain += plainBytes.sliced(copiedTo);
    return out;
}

Failure ReviewLog::renamePlayer(const QString& oldName, const QString& newName, WordMemory& memory)
{
    return writePlayerChange(*this, {oldName, newName}, memory);
}

Failure ReviewLog::deletePlayer(const QString& player, WordMemory& memory)
{
    return writePlayerChange(*this, {player, std::nullopt}, memory);
}

Expected<std::optional<ReviewLog::Rewrite>> ReviewLog::rewriteFor(const PlayerChange& change) const
{
    if (change.newName == change.player || !m_writable || !QFileInfo::exists(m_path))
        return std::optional<Rewrite>();
    const auto bytes = readPlainBytes(m_path);
    if (!bytes)
        return bytes.error();
    RewrittenReviews text = rewriteReviews(*bytes, change);
    if (text.plain == *bytes)
        return std::optional<Rewrite>();
    const qsizetype lastLineEnd = text.plain.lastIndexOf(LF);
    Rewrite rewrite{{{m_path, QByteArray()}},
                    text.plain.size(),
                    text.plain.size() - (lastLineEnd + 1),
                    text.newNameHadLines};
    rewrite.file.bytes = Coding(std::move(text.plain));
    return std::optional(std::move(rewrite));
}

void ReviewLog::changed(const PlayerChange& change, const std::optional<Rewrite>& written,
                        WordMemory& memory)
{
    m_players.removeAll(change.player);
    if (change.newName && !m_players.contains(*change.newName))
        m_players << *change.newName;
    if (written) {
        m_fileBytes = written->fileBytes;
        m_soundBytes = written->fileBytes - written->tailBytes;
        m_tornTail = written->tailBytes > 0 && written->tailBytes <= LongestTornLine;
    }
    // Lines the new name had of its own count from now on, in the order of
    // the file: only reading it again puts them where they belong.
    if (written && written->readAgain) {
        memory = readReviews(Coding(written->file.bytes), m_players, m_latest, QString()).memory;
        return;
    }
    if (change.newName)
        memory.renamePlayer(change.player, *change.newName);
    else
        memory.deletePlayer(change.player);
}

} // namespace wm
