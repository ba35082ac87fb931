#include "learninggame.h"

#include "PlacementWindow.h"
#include "forms.h"
#include "reviewlog.h"
#include "services.h"
#include "settingsstore.h"

namespace wm {

std::unique_ptr<LearningQuestions>
makeLearningQuestions(Forms& forms, Services& services, ReviewLogFile& reviews, LearningWords words)
{
    const auto newWords = readNewWordsPerDay(services.settings);
    if (!newWords)
        showErrorReport(services.dialogs, newWords.error());
    auto placement = [&forms, &reviews, words](const DrawContext& context) {
        forms.frmPlacement->runFor(context, words, reviews);
    };
    return std::make_unique<LearningQuestions>(
        reviews.memory(), std::move(words), newWords ? *newWords : settings::DefaultNewWordsPerDay,
        placement);
}

} // namespace wm
