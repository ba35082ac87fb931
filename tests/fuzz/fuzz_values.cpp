// Integer and time texts, read back and written again.

#include "fuzzcheck.h"

#include "game/quiz.h"
#include "text/valuetext.h"

#include <QRegularExpression>

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(wm::fuzz::bytesOf(data, size));

    if (const auto number = wm::parseInteger(text)) {
        FUZZ_CHECK(*wm::parseInteger(wm::integerText(*number)) == *number);
    } else {
        FUZZ_CHECK(number.error().message.endsWith(QStringLiteral("is not a valid integer value")));
    }

    if (const auto time = wm::parseTime(text)) {
        FUZZ_CHECK(*time >= 0 && *time < 1);
        FUZZ_CHECK(wm::timeText(*wm::parseTime(wm::timeText(*time))) == wm::timeText(*time));
    }

    // Within bounds, an integer reads as it does without them.
    if (const auto bounded = wm::parseInteger(text, -1000, 1000)) {
        FUZZ_CHECK(*bounded >= -1000 && *bounded <= 1000 && *bounded == *wm::parseInteger(text));
    } else {
        FUZZ_CHECK(
            bounded.error().message.endsWith(QStringLiteral("is not a valid integer value")));
    }

    // Any double, as a game file or the settings could hold, gives a time text.
    if (size >= sizeof(double)) {
        double value = 0;
        std::memcpy(&value, data, sizeof value);
        static const QRegularExpression form(
            QStringLiteral("^([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"));
        FUZZ_CHECK(form.match(wm::timeText(value)).hasMatch());
        // From any time value, every tick of the countdown takes exactly one
        // second off the time of day, so the countdown always ends.
        if (wm::isTimeValue(value)) {
            wm::GameState state;
            state.GameTimePoz = value;
            const qint64 before = wm::millisecondsOfDay(value);
            if (!wm::countDown(state)) {
                const qint64 expected =
                    (before + wm::MillisecondsPerDay - 1000) % wm::MillisecondsPerDay;
                FUZZ_CHECK(wm::millisecondsOfDay(state.GameTimePoz) == expected || before < 1000);
            }
        }
    }
    return 0;
}
