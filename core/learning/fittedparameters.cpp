/*
 * Keeps the memory fitted to each player and direction in a hash and as a text line in a file.
 * load() has the lines read, then index() takes each apart with readLine() and rebuilds the hash.
 * Lookups use the hash alone; record() puts a fit into it and then has the line replaced. Lookups
 * and record() pass the direction through drawnDirection() first, so that they meet on the same
 * key.
 */
#include "learning/fittedparameters.h"

#include "game/quiz.h"
#include "players/settingsstore.h"
#include "text/escapedfields.h"

#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace wm {
namespace {

constexpr QChar Blank = u' ';
// Serves for writing a day and for reading it back: with another format the lines already in a
// file would count as damaged.
const QString DayFormat = QStringLiteral("dd.MM.yyyy");
// A line's fields after its player and direction.
enum Field { Day, Reviews, Values, FieldCount };

bool isDirection(QStringView text)
{
    return text == settings::EnglishToRussian || text == settings::RussianToEnglish;
}

QString keyOf(const QString& player, QStringView direction)
{
    // The 0x1F keeps the two apart: joined bare, player "ab" with "c" and player "a" with "bc"
    // would share a key.
    QString key = player;
    key += QChar(0x1F);
    key += direction;
    return key;
}

QString directionWords(QStringView direction)
{
    return direction == settings::EnglishToRussian ? QStringLiteral("англо-русский")
                                                   : QStringLiteral("русско-английский");
}

std::optional<qsizetype> countOf(QStringView text)
{
    // Digits only, because toLongLong() would also take a sign or white space around the number.
    // all_of() holds for an empty text, hence the separate check; a number too long for 64 bits is
    // caught by `ok`.
    if (text.isEmpty() ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    const qsizetype count = text.toLongLong(&ok);
    return ok ? std::optional(count) : std::nullopt;
}

// 21 numbers between single blanks. NaN and infinities read as numbers,
// so that they are found absurd rather than damaged.
std::optional<fsrs::Parameters> valuesOf(QStringView text)
{
    const QList<QStringView> numbers = text.split(Blank);
    if (numbers.size() != fsrs::ParameterCount)
        return std::nullopt;
    fsrs::Parameters parameters;
    for (std::size_t i = 0; i < parameters.w.size(); ++i) {
        bool ok = false;
        parameters.w[i] = numbers[qsizetype(i)].toDouble(&ok);
        if (!ok || numbers[qsizetype(i)].trimmed() != numbers[qsizetype(i)])
            return std::nullopt;
    }
    return parameters;
}

// What one line holds, when it is a line of this file at all: its fit, and
// whether its parameters were found absurd.
struct ReadLine {
    FittedMemory fit;
    bool absurd = false;
};

std::optional<ReadLine> readLine(QStringView direction, QStringView rest)
{
    // A fit without parameters still ends in a bar: "12.05.2026|1834|" splits into three fields,
    // the last one empty.
    const QList<QStringView> fields = rest.split(fields::Separator);
    if (!isDirection(direction) || fields.size() != FieldCount)
        return std::nullopt;
    const QDate day = QDate::fromString(fields[Day].toString(), DayFormat);
    const auto reviews = countOf(fields[Reviews]);
    if (!day.isValid() || !reviews)
        return std::nullopt;
    ReadLine line{{{day, *reviews}, std::nullopt}};
    if (fields[Values].isEmpty())
        return line;
    const auto values = valuesOf(fields[Values]);
    if (!values)
        return std::nullopt;
    // An absurd line is still returned, without parameters, so that index() can tell it from a
    // damaged one, which gives nothing.
    if (fsrs::areSound(*values))
        line.fit.parameters = values;
    else
        line.absurd = true;
    return line;
}

} // namespace

bool FittedMemory::operator==(const FittedMemory& other) const
{
    return stamp == other.stamp && parameters.has_value() == other.parameters.has_value() &&
           (!parameters || parameters->w == other.parameters->w);
}

QString fittedLine(const QString& player, const QString& direction, const FittedMemory& fit)
{
    QString line = PlayerLinesFile::lineStart(player) + drawnDirection(direction) +
                   fields::Separator + fit.stamp.day.toString(DayFormat) + fields::Separator +
                   QString::number(fit.stamp.reviews) + fields::Separator;
    if (fit.parameters) {
        for (std::size_t i = 0; i < fit.parameters->w.size(); ++i) {
            if (i > 0)
                line += Blank;
            line += QString::number(fit.parameters->w[i], 'g', QLocale::FloatingPointShortest);
        }
    }
    return line;
}

FittedParametersFile::FittedParametersFile(QString path) : PlayerLinesRecord(std::move(path), 1) {}

std::optional<Error> FittedParametersFile::load()
{
    const QString fileName = QFileInfo(m_lines.path()).fileName();
    if (const Failure failure = m_lines.load()) {
        m_fits.clear();
        return Error{QStringLiteral("Не удалось прочитать файл «%1»: %2. Память игроков работает "
                                    "с обычными параметрами, новые не записываются, пока "
                                    "программа открыта.")
                         .arg(fileName, failure->message)};
    }
    return index();
}

std::optional<Error> FittedParametersFile::index()
{
    m_fits.clear();
    fields::DamagedLines damaged;
    QStringList absurd;
    qsizetype absurdCount = 0;
    m_lines.read(
        [&](const QString& player, QStringView direction, QStringView rest, qsizetype number) {
            const auto line = readLine(direction, rest);
            if (!line) {
                damaged.add(number);
                return;
            }
            const QString key = keyOf(player, direction);
            // The last readable line for a key wins. An absurd one therefore also drops the fit an
            // earlier line gave, while a damaged one leaves the hash as it was.
            if (line->absurd) {
                m_fits.remove(key);
                if (absurd.size() < 5)
                    absurd << QStringLiteral("«%1», %2").arg(player, directionWords(direction));
                ++absurdCount;
                return;
            }
            m_fits.insert(key, line->fit);
        },
        [&](qsizetype number) { damaged.add(number); });
    QStringList parts;
    if (!damaged.isEmpty())
        parts << (damaged.count() == 1 ? QStringLiteral("испорчена строка %1")
                                       : QStringLiteral("испорчены строки %1"))
                     .arg(damaged.listed());
    if (absurdCount > 0)
        parts << QStringLiteral("параметры памяти вне допустимых пределов: %1")
                     .arg(fields::listed(absurd, absurdCount));
    if (parts.isEmpty())
        return std::nullopt;
    return Error{QStringLiteral("Файл «%1»: %2. Там память работает с обычными параметрами; "
                                "строки остаются в файле как есть, остальное прочитано.")
                     .arg(QFileInfo(m_lines.path()).fileName(), parts.join(QStringLiteral("; ")))};
}

const fsrs::Parameters& FittedParametersFile::parametersOf(const QString& player,
                                                           const QString& direction) const
{
    const auto found = m_fits.constFind(keyOf(player, drawnDirection(direction)));
    // No copy is made: the reference points into m_fits or at the static defaults. A change to
    // m_fits, by record() or a new load(), can end the life of the former, so callers must not
    // hold it across one.
    return found != m_fits.cend() && found->parameters ? *found->parameters
                                                       : fsrs::Parameters::defaults();
}

std::optional<FittedMemory> FittedParametersFile::fitOf(const QString& player,
                                                        const QString& direction) const
{
    const auto found = m_fits.constFind(keyOf(player, drawnDirection(direction)));
    return found == m_fits.cend() ? std::nullopt : std::optional(*found);
}

std::optional<fsrs::FitStamp> FittedParametersFile::stampOf(const QString& player,
                                                            const QString& direction) const
{
    const auto fit = fitOf(player, direction);
    return fit ? std::optional(fit->stamp) : std::nullopt;
}

Failure FittedParametersFile::record(const QString& player, const QString& direction,
                                     FittedMemory fit)
{
    // Only the parameters go; the stamp stays, so that fitDue() counts from this fit. After one
    // that saw 1834 reviews the next is not due before 2018 (1834 · 1.1 = 2017.4), rather than at
    // once.
    if (fit.parameters && !fsrs::areSound(*fit.parameters))
        fit.parameters.reset();
    const QString drawn = drawnDirection(direction);
    // Done before the file is written, so the new fit serves even when writing fails; the failure
    // returned tells of the file alone.
    m_fits.insert(keyOf(player, drawn), fit);
    return m_lines.replace(player, drawn, fittedLine(player, drawn, fit));
}

} // namespace wm
