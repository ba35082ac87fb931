#include "learninggame.h"

#include "placementwindow.h"
#include "answerrecords.h"
#include "forms.h"
#include "learning/reviewlog.h"
#include "services/services.h"
#include "players/settingsstore.h"

namespace wm {

std::unique_ptr<LearningQuestions>
makeLearningQuestions(Forms& forms, Services& services, AnswerRecords& records,
                      LearningWords words)
{
    const auto newWords = readNewWordsPerDay(services.settings);
    if (!newWords)
        showErrorReport(services.dialogs, newWords.error());
    auto placement = [&forms, &records, words](const DrawContext& context) {
        const QString direction = drawnDirection(context.direction);
        if (records.placementOffered(context.player, direction))
            return false;
        // Offered once it could show: a game of the player's own words only
        // has nothing to place, and the round waits for the first game that
        // draws from the starter dictionary.
        if (!forms.frmPlacement->runFor(context, words, records.reviews(context.now)))
            return false;
        records.notePlacementOffered(context.player, direction);
        return true;
    };
    return std::make_unique<LearningQuestions>(
        records.memory(services.clock.now()), std::move(words),
        newWords ? *newWords : settings::DefaultNewWordsPerDay, placement);
}

} // namespace wm
