// Game files: finding the values by key and converting them as the open does.

#include "fuzzcheck.h"

#include "coding.h"
#include "cp1251.h"
#include "gamefile.h"
#include "textfile.h"
#include "valueforms.h"

using namespace wm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = cp1251::decode(Coding(firstLineOf(fuzz::bytesOf(data, size))));
    const QString keys[] = {gamefile::key::Date, gamefile::key::Yes, gamefile::key::No, gamefile::key::Points,
                            gamefile::key::GameTime, gamefile::key::GameTimePoz, gamefile::key::PlayerName,
                            gamefile::key::Question, gamefile::key::Answers[0], gamefile::key::Answers[3],
                            gamefile::key::RealButton, gamefile::key::DirectionTrans};
    for (const QString& key : keys) {
        const auto value = gamefile::GetStrValue(text, key);
        FUZZ_CHECK(value.has_value() == text.contains(key));
        if (!value)
            continue;
        FUZZ_CHECK(!value->contains(QStringLiteral("\r\n")));
        FUZZ_CHECK(text.contains(key + *value));
        parseInteger(*value);
        parseTime(*value);
    }

    // A game text written from any values reads back the same values.
    GameState state;
    state.PlayerName = text.left(40).remove(u'\r').remove(u'\n');
    state.Points = qint32(size) - 500;
    state.RealButton = int(size % 7);
    const gamefile::Board board{text.mid(40, 20).remove(u'\r').remove(u'\n'), {}};
    const QString written = gamefile::gameText(state, board, QDateTime(QDate(2024, 12, 14), QTime(9, 5, 3)));
    FUZZ_CHECK(*parseInteger(*gamefile::GetStrValue(written, gamefile::key::Points)) == state.Points);
    FUZZ_CHECK(*gamefile::GetStrValue(written, gamefile::key::Question) == board.question || state.PlayerName.contains(gamefile::key::Question));
    return 0;
}
