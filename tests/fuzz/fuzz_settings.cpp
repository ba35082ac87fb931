// The settings file: whatever it holds, reading gives values or the error
// texts, and what is written reads back.

#include "fuzzcheck.h"

#include "settingsstore.h"

#include <QFile>
#include <QTemporaryDir>

using namespace wm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Wordmill.reg"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(fuzz::bytesOf(data, size));
    }
    SettingsStore store(path);
    const LoadedSettings loaded = readSettings(store);
    if (loaded.error) {
        const QString& message = loaded.error->message;
        FUZZ_CHECK(message.startsWith(QStringLiteral("Invalid data type for '"))
                   || message.startsWith(QStringLiteral("Failed to get data for '"))
                   || message.startsWith(QStringLiteral("Failed to set data for '")));
        return 0;
    }
    FUZZ_CHECK(loaded.gameTime && loaded.direction);

    // Writing each value and reading it back gives it unchanged.
    const double time = size > 0 ? data[0] / 480.0 : 0;
    const QString direction = QString::fromLatin1(fuzz::bytesOf(data, std::min<size_t>(size, 16)));
    FUZZ_CHECK(!store.writeDouble(settings::GameTime, time));
    FUZZ_CHECK(!store.writeString(settings::Translation, direction));
    FUZZ_CHECK(!store.writeBool(settings::BackgroundImage, size % 2));
    SettingsStore reread(path);
    FUZZ_CHECK(reread.openKey());
    FUZZ_CHECK(*reread.readDouble(settings::GameTime) == time);
    FUZZ_CHECK(*reread.readString(settings::Translation) == direction);
    FUZZ_CHECK(*reread.readBool(settings::BackgroundImage) == bool(size % 2));
    return 0;
}
