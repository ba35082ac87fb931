// The settings file: whatever it holds, reading gives values or the error
// texts, and what is written reads back.

#include "fuzzcheck.h"

#include "players/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace wm;

namespace {

bool isStoreError(const QString& message)
{
    return message.startsWith(QStringLiteral("Invalid data type for '")) ||
           message.startsWith(QStringLiteral("Failed to get data for '"));
}

// `after` is `before` with one line replaced or one line put in (and a line
// end given to a last line that had none): a write touches nothing else.
bool changedOneLine(const QByteArray& before, const QByteArray& after)
{
    const QList<QByteArray> old = before.split('\n');
    const QList<QByteArray> now = after.split('\n');
    qsizetype head = 0;
    while (head < old.size() && head < now.size() && old[head] == now[head])
        ++head;
    qsizetype tail = 0;
    while (tail < old.size() - head && tail < now.size() - head &&
           old[old.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    const qsizetype removed = old.size() - head - tail;
    const qsizetype added = now.size() - head - tail;
    if (added == 2 && removed == 0 && tail == 0)
        return !before.endsWith('\n') && now.last().isEmpty();
    return added == 1 && removed <= 1;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Writing each value to the file and reading it back gives it unchanged, and
// each write changes only the line of its value. The file work is slow, so
// only some inputs take this way.
void checkWritesReadBack(const QByteArray& content, const uint8_t* data, size_t size)
{
    // In memory where the system has it: the atomic rewrite syncs to disk.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/wordmill-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/wordmill-fuzz-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("Wordmill.reg"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }
    SettingsStore store(path);
    const LoadedSettings loaded = readSettings(store);
    FUZZ_CHECK(!loaded.error || isStoreError(loaded.error->message));
    const double time = data[1] / 480.0;
    const QString direction = QString::fromLatin1(fuzz::bytesOf(data, std::min<size_t>(size, 16)));
    // Each write changes at most the line of its value; the same writes again
    // change nothing at all.
    QByteArray before = fileBytes(path);
    auto write = [&](const Failure& failure) {
        FUZZ_CHECK(!failure);
        const QByteArray after = fileBytes(path);
        FUZZ_CHECK(after == before || changedOneLine(before, after));
        before = after;
    };
    auto writeAll = [&] {
        write(store.writeDouble(settings::GameTime, time));
        write(store.writeString(settings::Translation, direction));
        write(store.writeBool(settings::BackgroundImage, size % 2));
    };
    writeAll();
    const QByteArray written = before;
    writeAll();
    FUZZ_CHECK(before == written);
    SettingsStore reread(path);
    FUZZ_CHECK(reread.openKey());
    FUZZ_CHECK(*reread.readDouble(settings::GameTime) == time);
    FUZZ_CHECK(*reread.readString(settings::Translation) == direction);
    FUZZ_CHECK(*reread.readBool(settings::BackgroundImage) == bool(size % 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray content = fuzz::bytesOf(data, size);
    SettingsStore store(QStringLiteral("/nonexistent/never-written.reg"));
    store.openContent(content);
    for (const QString& name :
         {settings::GameTime, settings::Translation, settings::BackgroundImage}) {
        const bool exists = store.valueExists(name);
        if (const auto time = store.readDouble(name); !time)
            FUZZ_CHECK(isStoreError(time.error().message));
        if (const auto time = readGameTime(store); !time)
            FUZZ_CHECK(isStoreError(time.error().message));
        else
            FUZZ_CHECK(isTimeValue(*time)); // a countdown from it always ends
        if (const auto text = store.readString(name); !text)
            FUZZ_CHECK(isStoreError(text.error().message) && exists);
        if (const auto flag = store.readBool(name); !flag)
            FUZZ_CHECK(isStoreError(flag.error().message));
    }
    if (size >= 2 && data[0] == 0xA5)
        checkWritesReadBack(content, data, size);
    return 0;
}
