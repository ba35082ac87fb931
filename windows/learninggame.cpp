#include "learninggame.h"

#include "PlacementWindow.h"
#include "dictionary.h"
#include "forms.h"
#include "paths.h"
#include "reviewlog.h"
#include "services.h"
#include "settingsstore.h"

#include <QFileInfo>

namespace wm {

LearningWords learningWordsOf(const WordList& words)
{
    // Only the count matters: a user dictionary that cannot be read leaves
    // every word to the starter part.
    WordList own;
    if (QFileInfo(paths::UserDictionary).isFile())
        Decoder(paths::UserDictionary, own);
    return splitLearningWords(words, std::min(own.count(), words.count()));
}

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
