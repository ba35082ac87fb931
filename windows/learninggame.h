#pragma once

#include "learning/learningsource.h"

#include <memory>

namespace wm {

class Forms;
class AnswerRecords;
struct Services;

// The questions of a learning game over `words`, with the new words a day
// of the settings; a player's first game in a direction that draws from the
// starter dictionary begins with the placement round.
std::unique_ptr<LearningQuestions> makeLearningQuestions(Forms& forms, Services& services,
                                                         AnswerRecords& records,
                                                         LearningWords words);

} // namespace wm
