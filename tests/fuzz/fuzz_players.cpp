// The players text: every reader, and every writer checked to change nothing
// but its own block.

#include "fuzzcheck.h"

#include "players/players.h"
#include "text/coding.h"
#include "text/cp1251.h"
#include "text/textfile.h"

using namespace wm;

namespace {

// The text around a block: everything before it and everything after it.
struct Around {
    QString before;
    QString after;
};

Around around(const QString& text, const players::Block& block)
{
    return {text.first(block.start), text.sliced(block.end)};
}

// Runs each writer on the block of one name and compares the result with the text around it. The
// block is looked up once, in the unchanged text, so its offsets refer to that text.
void checkWritersOn(const QString& text, const QString& name)
{
    const auto block = players::findBlock(text, name);
    const players::GameRecord game{QDateTime(QDate(2024, 12, 14), QTime(13, 27, 5)), 12, 3, -900,
                                   180.0 / 86400};

    const auto recorded = players::recordGame(text, name, game);
    if (!block) {
        // Without a block only recordGame is checked: it must succeed and may add only after the
        // existing text.
        FUZZ_CHECK(recorded && recorded->startsWith(text));
        return;
    }
    // For an incomplete block both sides stay empty; they go unused, since every writer below but
    // renamePlayer must then give nothing.
    const Around kept = block->complete ? around(text, *block) : Around{};
    const auto cleared = players::clearHistory(text, name);
    const auto deleted = players::deletePlayer(text, name);
    const auto noneDeleted = players::deleteRecords(text, name, 1000, {});
    const auto allDeleted =
        players::deleteRecords(text, name, 1000, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    for (const auto* written : {&recorded, &cleared, &noneDeleted, &allDeleted}) {
        FUZZ_CHECK(bool(*written) == block->complete);
        if (*written) {
            // The block's text ahead of historyStart must survive too, so a writer may change only
            // what lies between historyStart and the block's end.
            FUZZ_CHECK((*written)->startsWith(
                kept.before + text.sliced(block->start, block->historyStart - block->start)));
            FUZZ_CHECK((*written)->endsWith(kept.after));
            // The block is whole again, and lists the same name.
            const auto rewritten = players::findBlock(**written, name);
            FUZZ_CHECK(rewritten && rewritten->complete);
        }
    }
    FUZZ_CHECK(bool(deleted) == block->complete);
    if (deleted)
        FUZZ_CHECK(*deleted == kept.before + kept.after);
    // An empty list of records to delete must give the text back unchanged.
    if (noneDeleted)
        FUZZ_CHECK(*noneDeleted == text);

    const auto renamed = players::renamePlayer(text, name, QStringLiteral("Новое имя"));
    // Renaming must work on an incomplete block too, as it replaces only the name right after
    // StartMarker.
    FUZZ_CHECK(renamed);
    const qsizetype nameStart = block->start + players::StartMarker.size();
    FUZZ_CHECK(renamed->startsWith(text.first(nameStart) + QStringLiteral("Новое имя")));
    FUZZ_CHECK(renamed->endsWith(text.sliced(nameStart + name.size())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The file's bytes as the program reads them: first line, decoded, line breaks made CR LF.
    const QByteArray file = fuzz::bytesOf(data, size);
    const QString text = players::withCrLfLineBreaks(cp1251::decode(Coding(firstLineOf(file))));
    // Equal counts mean that no CR stands without its LF.
    FUZZ_CHECK(!text.contains(u'\r') || text.count(u'\r') == text.count(QStringLiteral("\r\n")));

    const QStringList names = players::listPlayers(text);
    // At most eight names are checked, which bounds the work for one input with many players.
    for (qsizetype i = 0; i < names.size() && i < 8; ++i) {
        const QString& name = names[i];
        players::bestScore(text, name);
        const auto rows = players::resultRows(text, name);
        for (const QStringList& row : rows)
            FUZZ_CHECK(row.size() >= 1 && row.size() <= players::HistoryLines);
        checkWritersOn(text, name);
    }
    // A name that the text will hardly list, to reach the branch for a missing block.
    checkWritersOn(text, QStringLiteral("Нет такого"));

    // A written text reads back equal.
    const QByteArray coded = Coding(cp1251::encode(text));
    FUZZ_CHECK(players::withCrLfLineBreaks(cp1251::decode(Coding(firstLineOf(coded)))) == text);
    return 0;
}
