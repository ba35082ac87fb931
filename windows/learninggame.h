#pragma once

#include "learningsource.h"

#include <memory>

namespace wm {

class Forms;
class ReviewLogFile;
struct Services;

// The dictionaries of the word list as the learning game and "Мой прогресс"
// take them: the user dictionary's entries are the list's last ones.
LearningWords learningWordsOf(const WordList& words);

// The questions of a learning game over `words`, with the new words a day
// of the settings; a player's first game begins with the placement round.
std::unique_ptr<LearningQuestions> makeLearningQuestions(Forms& forms, Services& services,
                                                         ReviewLogFile& reviews,
                                                         LearningWords words);

} // namespace wm
