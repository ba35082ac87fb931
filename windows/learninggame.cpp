#include "learninggame.h"

#include "placementwindow.h"
#include "learning/answerrecords.h"
#include "forms.h"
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
    auto placement = [&forms, &services, &records, words](const DrawContext& context) {
        const QString direction = drawnDirection(context.direction);
        if (records.placementOffered(context.player, direction))
            return false;
        // Offered once it could show: a game of the player's own words only
        // has nothing to place, and the round waits for the first game that
        // draws from the starter dictionary.
        records.memory(context.now);
        showReports(services.dialogs, records.takeReports());
        if (!forms.frmPlacement->runFor(context, words, records))
            return false;
        reported(services.dialogs, records.notePlacementOffered(context.player, direction));
        return true;
    };
    const WordMemory& memory = records.memory(services.clock.now());
    showReports(services.dialogs, records.takeReports());
    return std::make_unique<LearningQuestions>(
        memory, std::move(words),
        newWords ? *newWords : settings::DefaultNewWordsPerDay, placement);
}

} // namespace wm
