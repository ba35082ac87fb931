/*
 * Keeps named, typed settings in a registry-export text file. The store holds the file as raw
 * lines: a read finds the line of a name and parses what follows the "=", and a write exchanges or
 * adds one line, saves the whole file and only then takes the new lines as its own. The key has to
 * be opened first, since a closed store finds no values and refuses writes. On top of this, the
 * free functions supply defaults and limits, and readSettings runs the start-up sequence, creating
 * the file and missing values as it goes.
 */
#include "players/settingsstore.h"

#include "text/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <algorithm>

namespace wm {
namespace {

const QString FileHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString KeyLine = QStringLiteral("[HKEY_LOCAL_MACHINE\\SoftWare\\Wordmill]");
// The type of a value is told by its prefix alone. "hex(2):" does not start with "hex:", so the
// two cannot be confused.
const QString BinaryPrefix = QStringLiteral("hex:");
const QString ExpandStringPrefix = QStringLiteral("hex(2):");
const QString DwordPrefix = QStringLiteral("dword:");

Error invalidType(const QString& name)
{
    return {QStringLiteral("Invalid data type for '%1'").arg(name)};
}
Error failedToGet(const QString& name)
{
    return {QStringLiteral("Failed to get data for '%1'").arg(name)};
}
Error failedToSet(const QString& name)
{
    return {QStringLiteral("Failed to set data for '%1'").arg(name)};
}

// A line of the file as text, without the CR of a CR LF line end.
QString lineText(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes.endsWith('\r') ? bytes.chopped(1) : bytes);
}

// The quoted name at the start of a value line, or empty when the line is none.
QString valueNameOf(const QString& line)
{
    if (!line.startsWith(QLatin1Char('"')))
        return {};
    // In "GameTime"=hex:00 the closing quote is at 9, which gives the 8 characters from 1. The
    // name is taken as written, without undoing escapes.
    const qsizetype close = line.indexOf(QStringLiteral("\"="), 1);
    return close < 0 ? QString() : line.mid(1, close - 1);
}

// Blank text is a value of no bytes, not a failure. An empty item, as in "61,,3f", fails, and so
// does one of more than two digits, even "061", whose value would fit.
std::optional<QByteArray> parseHexBytes(QStringView text)
{
    QByteArray bytes;
    if (text.trimmed().isEmpty())
        return bytes;
    for (QStringView item : text.split(QLatin1Char(','))) {
        bool ok = false;
        const uint byte = item.trimmed().toUInt(&ok, 16);
        if (!ok || byte > 0xFF || item.trimmed().size() > 2)
            return std::nullopt;
        bytes.append(char(byte));
    }
    return bytes;
}

QString hexBytesText(const QByteArray& bytes)
{
    QStringList items;
    // The cast gives 0 to 255 even where char is signed; padding keeps two digits a byte, so 0 is
    // written "00".
    for (char byte : bytes)
        items << QStringLiteral("%1").arg(uchar(byte), 2, 16, QLatin1Char('0'));
    return items.join(QLatin1Char(','));
}

// Undoes quote(). A quote inside the body without a backslash, or a backslash with nothing after
// it, makes the value unreadable; a backslash before a character other than n or r yields that
// character.
std::optional<QString> unquote(QStringView raw)
{
    if (raw.size() < 2 || !raw.startsWith(QLatin1Char('"')) || !raw.endsWith(QLatin1Char('"')))
        return std::nullopt;
    QString text;
    const QStringView body = raw.sliced(1, raw.size() - 2);
    for (qsizetype i = 0; i < body.size(); ++i) {
        QChar ch = body[i];
        if (ch == QLatin1Char('\\')) {
            if (++i == body.size())
                return std::nullopt;
            ch = body[i] == u'n' ? QChar(u'\n') : body[i] == u'r' ? QChar(u'\r') : body[i];
        } else if (ch == QLatin1Char('"')) {
            return std::nullopt;
        }
        text.append(ch);
    }
    return text;
}

QString quote(const QString& text)
{
    QString escaped = text;
    // Backslashes go first: done later, this would double the ones that the other replacements
    // add. EN\RU becomes "EN\\RU".
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    // Line breaks are escaped too, so that a value stays on its own line.
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    escaped.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

SettingsStore::SettingsStore(QString filePath) : m_filePath(std::move(filePath)) {}

QString SettingsStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Wordmill/Wordmill.reg");
}

bool SettingsStore::openKey()
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        // Lines from an earlier opening are dropped, so that reads cannot return values of a file
        // that no longer opens.
        m_open = false;
        m_lines.clear();
        return false;
    }
    openContent(file.readAll());
    return true;
}

void SettingsStore::openContent(const QByteArray& content)
{
    m_open = true;
    // Content ending in LF leaves an empty last item, so joining the lines with LF gives back the
    // same bytes.
    m_lines = content.split('\n');
}

// An existing file is left alone and counts as success; a folder or the like at that path is a
// failure. The store is not opened by this, so openKey has to follow.
Failure SettingsStore::createKey()
{
    const Error failed{QStringLiteral("Failed to create key %1").arg(KeyPath)};
    if (QFileInfo::exists(m_filePath))
        return QFileInfo(m_filePath).isFile() ? Failure() : failed;
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        return failed;
    const QString header = FileHeader + QStringLiteral("\n\n") + KeyLine + QLatin1Char('\n');
    return writeWholeFile(m_filePath, header.toUtf8()) ? failed : Failure();
}

std::optional<QString> SettingsStore::rawValue(const QString& name) const
{
    for (const QByteArray& bytes : m_lines) {
        const QString line = lineText(bytes);
        const QString lineName = valueNameOf(line);
        // The 3 stands for the two quotes and the "=". The first line with the name counts, as it
        // does in writeRaw, so reads and writes meet the same line.
        if (!lineName.isEmpty() && lineName.compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(lineName.size() + 3);
    }
    return std::nullopt;
}

bool SettingsStore::valueExists(const QString& name) const
{
    return rawValue(name).has_value();
}

// Too many bytes or unreadable ones fail as data, while another prefix or too few bytes fail as a
// wrong type. The lowest byte comes first: 00,00,00,00,00,00,61,3f is the bit pattern
// 0x3F61000000000000.
Expected<double> SettingsStore::readDouble(const QString& name) const
{
    const auto raw = rawValue(name);
    if (!raw)
        return failedToGet(name);
    if (!raw->startsWith(BinaryPrefix))
        return invalidType(name);
    const auto bytes = parseHexBytes(QStringView(*raw).sliced(BinaryPrefix.size()));
    if (!bytes || bytes->size() > qsizetype(sizeof(double)))
        return failedToGet(name);
    if (bytes->size() < qsizetype(sizeof(double)))
        return invalidType(name);
    return qFromLittleEndian<double>(bytes->constData());
}

// Unlike the numeric reads, a missing value is an empty string and no error. Both the quoted form
// and the "hex(2):" form are accepted.
Expected<QString> SettingsStore::readString(const QString& name) const
{
    const auto raw = rawValue(name);
    if (!raw)
        return QString();
    if (raw->startsWith(QLatin1Char('"'))) {
        const auto text = unquote(*raw);
        if (!text)
            return failedToGet(name);
        return *text;
    }
    if (raw->startsWith(ExpandStringPrefix)) {
        const auto bytes = parseHexBytes(QStringView(*raw).sliced(ExpandStringPrefix.size()));
        // Two bytes make one UTF-16 unit, so an odd count cannot be text.
        if (!bytes || bytes->size() % 2 != 0)
            return failedToGet(name);
        QString text(reinterpret_cast<const QChar*>(bytes->constData()), bytes->size() / 2);
        // Cuts at the first null character; without one, indexOf gives -1 and left(-1) returns the
        // whole text.
        return text.left(text.indexOf(QChar(0)));
    }
    return invalidType(name);
}

Expected<quint32> SettingsStore::readDword(const QString& name) const
{
    const auto raw = rawValue(name);
    if (!raw)
        return failedToGet(name);
    if (!raw->startsWith(DwordPrefix))
        return invalidType(name);
    const QStringView digits = QStringView(*raw).sliced(DwordPrefix.size()).trimmed();
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    // The length test also refuses longer runs of digits whose leading zeros would keep the value
    // in range.
    if (!ok || digits.size() > 8)
        return failedToGet(name);
    return quint32(value);
}

Expected<bool> SettingsStore::readBool(const QString& name) const
{
    const auto value = readDword(name);
    if (!value)
        return value.error();
    return *value != 0;
}

Failure SettingsStore::writeDouble(const QString& name, double value)
{
    QByteArray bytes(sizeof(double), Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return writeRaw(name, BinaryPrefix + hexBytesText(bytes));
}

Failure SettingsStore::writeString(const QString& name, const QString& value)
{
    return writeRaw(name, quote(value));
}

Failure SettingsStore::writeBool(const QString& name, bool value)
{
    // Written in base 10, which for 0 and 1 looks the same as the hexadecimal that readDword
    // expects.
    return writeRaw(name,
                    DwordPrefix + QStringLiteral("%1").arg(value ? 1 : 0, 8, 10, QLatin1Char('0')));
}

Failure SettingsStore::writeDword(const QString& name, quint32 value)
{
    // Padded to eight hex digits: 200 is stored as dword:000000c8.
    return writeRaw(name, DwordPrefix + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')));
}

Failure SettingsStore::writeRaw(const QString& name, const QString& raw)
{
    if (!m_open)
        return failedToSet(name);
    // The change is made on a copy, so a failed save leaves the held lines matching the file.
    QList<QByteArray> lines = m_lines;
    const QByteArray newLine = (quote(name) + QLatin1Char('=') + raw).toUtf8();
    auto sameName = [&](const QByteArray& line) {
        // Lines that hold no value give an empty name, which matches no setting as long as `name`
        // is not empty.
        return valueNameOf(lineText(line)).compare(name, Qt::CaseInsensitive) == 0;
    };
    const auto existing = std::find_if(lines.begin(), lines.end(), sameName);
    if (existing != lines.end()) {
        *existing = newLine + (existing->endsWith('\r') ? "\r" : "");
    } else {
        // A new value goes after the last line that holds anything, ended as
        // that line is; blank lines after it stay after it.
        auto holdsAnything = [](const QByteArray& line) { return !line.trimmed().isEmpty(); };
        // The index just after the last line with content, or 0 if there is none. For "a", "b" and
        // an empty last item it is 2, so the new line goes in before the empty item and the file
        // still ends in LF.
        const qsizetype after =
            lines.crend() - std::find_if(lines.crbegin(), lines.crend(), holdsAnything);
        const bool crLf = after > 0 && lines[after - 1].endsWith('\r');
        if (after == lines.size())
            lines.append(QByteArray()); // the file ended without a line end
        lines.insert(after, newLine + (crLf ? "\r" : ""));
    }
    if (writeWholeFile(m_filePath, lines.join('\n')))
        return failedToSet(name);
    // Reached only once the file is written, so later reads see what is on disk.
    m_lines = lines;
    return std::nullopt;
}

Expected<TimeValue> readGameTime(const SettingsStore& store)
{
    const auto stored = store.readDouble(settings::GameTime);
    // Only a successful read is checked for range; a failed one passes on with its own error.
    if (stored && !isTimeValue(*stored))
        return invalidType(settings::GameTime);
    return stored;
}

Expected<bool> readShowAnswer(const SettingsStore& store)
{
    return readSwitchOnByDefault(store, settings::ShowAnswer);
}

Expected<bool> readSwitchOnByDefault(const SettingsStore& store, const QString& name)
{
    if (!store.valueExists(name))
        return true;
    return store.readBool(name);
}

Expected<bool> readSwitchOffByDefault(const SettingsStore& store, const QString& name)
{
    if (!store.valueExists(name))
        return false;
    return store.readBool(name);
}

Expected<bool> readUserWordsOnly(const SettingsStore& store)
{
    return readSwitchOffByDefault(store, settings::UserWordsOnly);
}

Expected<int> readNewWordsPerDay(const SettingsStore& store)
{
    if (!store.valueExists(settings::NewWordsPerDay))
        return settings::DefaultNewWordsPerDay;
    const auto value = store.readDword(settings::NewWordsPerDay);
    if (!value)
        return value.error();
    // The limit is applied while the value is unsigned; converted to int first, a huge one could
    // turn negative and slip under it. 600 reads as 500.
    return int(std::min<quint32>(*value, settings::MaxNewWordsPerDay));
}

Expected<int> readDailyGoal(const SettingsStore& store)
{
    if (!store.valueExists(settings::DailyGoal))
        return 0;
    const auto value = store.readDword(settings::DailyGoal);
    if (!value)
        return value.error();
    // Limited before the conversion to int, as for the new words: 6000 reads as 5000.
    return int(std::min<quint32>(*value, settings::MaxDailyGoal));
}

// Out of range means the default and not the nearest limit: 9 and 10000 both give 200, while 10
// and 9999 stay. The wide parameter takes every stored 32-bit value without wrapping.
int reviewsPerDayOf(long long stored)
{
    return stored >= FewestReviewsPerDay && stored <= MostReviewsPerDay ? int(stored)
                                                                        : DefaultReviewsPerDay;
}

Expected<int> readReviewsPerDay(const SettingsStore& store)
{
    if (!store.valueExists(settings::ReviewsPerDay))
        return DefaultReviewsPerDay;
    const auto value = store.readDword(settings::ReviewsPerDay);
    if (!value)
        return value.error();
    return reviewsPerDayOf(*value);
}

LoadedSettings readSettings(SettingsStore& store)
{
    using namespace settings;
    LoadedSettings loaded;
    // Each step either stores its value or records the error that ends the reading.
    auto failed = [&](const Failure& failure) {
        // Success is recorded as well, as no error, so `loaded.error` always reflects the latest
        // step checked.
        loaded.error = failure;
        return failure.has_value();
    };
    if (!store.openKey()) {
        if (failed(store.createKey()))
            return loaded;
        // The result needs no check: if the key stays closed, the first setting counts as missing,
        // writing its default is refused, and that error ends the reading.
        store.openKey();
    }

    // The stored value, or the default after writing it when the value is missing.
    auto storedOrDefault = [&](const QString& name, auto read, auto writeDefault,
                               auto fallback) -> std::optional<decltype(fallback)> {
        // `read` runs only for a value that exists, so its errors concern the type or the data.
        // After the default is written, it is returned directly without being read back.
        if (!store.valueExists(name)) {
            if (failed(writeDefault()))
                return std::nullopt;
            return fallback;
        }
        const auto stored = read();
        if (!stored && failed(stored.error()))
            return std::nullopt;
        return *stored;
    };

    loaded.gameTime = storedOrDefault(
        GameTime, [&] { return readGameTime(store); },
        [&] { return store.writeDouble(GameTime, DefaultGameTime); }, DefaultGameTime);
    // Stopping here keeps the later settings from being read or written after a failure.
    if (loaded.error)
        return loaded;
    loaded.direction = storedOrDefault(
        Translation, [&] { return store.readString(Translation); },
        [&] { return store.writeString(Translation, EnglishToRussian); }, EnglishToRussian);
    if (loaded.error)
        return loaded;

    // A missing value is stored as off but leaves `picture` Untouched, which callers can tell from
    // Clear, the result of a stored 0.
    if (!store.valueExists(BackgroundImage)) {
        failed(store.writeBool(BackgroundImage, false));
        return loaded;
    }
    const auto show = store.readBool(BackgroundImage);
    if (!show && failed(show.error()))
        return loaded;
    loaded.picture = *show ? LoadedSettings::Picture::Show : LoadedSettings::Picture::Clear;
    return loaded;
}

} // namespace wm
