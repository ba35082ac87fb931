#pragma once

#include "learning_judge.h"

#include <QString>
#include <QStringList>

#include <vector>

// `wordmill_bench learning`: the judge's learners (learning_judge.h), each
// game and vocabulary K in sets of 20 seeds, played in child processes of the
// bench (a learner's game folder is the current directory of its process),
// and every figure printed beside its goal.
//
//   WORDMILL_JUDGE_SETS="1000,2000,3000"  the first seed of each set of 20
//                                         (default: one set, 1000)
//   WORDMILL_JUDGE_JOBS=6                 child processes at once (default 6)
namespace wm::bench {

inline constexpr int LearnersPerSet = 20;
inline constexpr int JudgedVocabularies[] = {0, 300, 1000, 2500, 4000};

struct JudgeOptions {
    QString program; // this bench, started again as a child
    std::vector<unsigned> setStarts{1000};
    int jobs = 6;
};
JudgeOptions judgeOptionsFromEnvironment(const QString& program);

// Plays every learner and prints the figures; false when a child failed.
bool printJudgeFigures(const JudgeOptions& options);

// The child: `arguments` are the game's name, K, the first seed and the
// count of learners; prints one line of figures per learner.
inline constexpr char JudgeChildMode[] = "--judge-child";
int runJudgeChild(const QStringList& arguments, const QList<EntrySides>& starter);

} // namespace wm::bench
