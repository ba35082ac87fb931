// Game files: finding the values by key and converting them as the open does.

#include "fuzzcheck.h"

#include "game/gamefile.h"
#include "game/quiz.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/textfile.h"
#include "text/valuetext.h"

#include <cstring>

using namespace wm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = cp1251::decode(Coding(firstLineOf(fuzz::bytesOf(data, size))));
    const QString keys[] = {
        gamefile::key::Date,       gamefile::key::Yes,        gamefile::key::No,
        gamefile::key::Points,     gamefile::key::GameTime,   gamefile::key::GameTimePoz,
        gamefile::key::PlayerName, gamefile::key::Question,   gamefile::key::Answers[0],
        gamefile::key::Answers[3], gamefile::key::RealButton, gamefile::key::DirectionTrans};
    for (const QString& key : keys) {
        const auto value = gamefile::GetStrValue(text, key);
        FUZZ_CHECK(value.has_value() == text.contains(key));
        if (!value)
            continue;
        FUZZ_CHECK(!value->contains(QStringLiteral("\r\n")));
        FUZZ_CHECK(text.contains(key + *value));
        parseInteger(*value);
        parseTime(*value);
        if (const auto count = gamefile::parseCount(*value))
            FUZZ_CHECK(*count >= 0 && *count <= MaxAnswers);
        if (const auto points = gamefile::parsePoints(*value))
            FUZZ_CHECK(*points >= -MaxPoints && *points <= MaxPoints);
    }

    // The open reads key by key and stops at the first it cannot take: an
    // error only where a value did not convert, the counts and the score of
    // a read game within what a game can reach.
    const gamefile::OpenedGame opened = gamefile::readGame(text);
    FUZZ_CHECK(!opened.error || !opened.complete());
    if (opened.hasRead(gamefile::OpenedKey::Points)) {
        FUZZ_CHECK(opened.values.RightAnswers >= 0 && opened.values.RightAnswers <= MaxAnswers);
        FUZZ_CHECK(opened.values.Points >= -MaxPoints && opened.values.Points <= MaxPoints);
    }
    if (opened.hasRead(gamefile::OpenedKey::Question))
        FUZZ_CHECK(opened.board.question == *gamefile::GetStrValue(text, gamefile::key::Question));

    // Answering on from any counts, as a crafted file or a long game leaves
    // them, stays within the limits and never overflows.
    if (size >= 3 * sizeof(qint32)) {
        GameState counted;
        std::memcpy(&counted.RightAnswers, data, sizeof(qint32));
        std::memcpy(&counted.WrongAnswers, data + 4, sizeof(qint32));
        std::memcpy(&counted.Points, data + 8, sizeof(qint32));
        counted.RealButton = 1;
        for (int slot = 1; slot <= SlotCount; ++slot) { // one right answer, three wrong
            countAnswer(counted, slot);
            FUZZ_CHECK(counted.Points >= -MaxPoints && counted.Points <= MaxPoints);
        }
        FUZZ_CHECK(counted.RightAnswers >= 0 && counted.RightAnswers <= MaxAnswers);
        FUZZ_CHECK(counted.WrongAnswers >= 0 && counted.WrongAnswers <= MaxAnswers);
    }

    // A game text written from any values reads back the same values.
    GameState state;
    state.PlayerName = text.left(40).remove(u'\r').remove(u'\n');
    state.Points = qint32(size) - 500;
    state.RealButton = int(size % 7);
    const gamefile::Board board{text.mid(40, 20).remove(u'\r').remove(u'\n'), {}};
    const QString written =
        gamefile::gameText(state, board, QDateTime(QDate(2024, 12, 14), QTime(9, 5, 3)));
    FUZZ_CHECK(*parseInteger(*gamefile::GetStrValue(written, gamefile::key::Points)) ==
               state.Points);
    FUZZ_CHECK(*gamefile::GetStrValue(written, gamefile::key::Question) == board.question ||
               state.PlayerName.contains(gamefile::key::Question));
    return 0;
}
