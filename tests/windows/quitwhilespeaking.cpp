// For tst_soundserver: the game's board, run as the game runs it, answered
// quickly a few times and closed as the player closes it while an English
// word is being said. The argument (the run's number) picks how far into the
// word the window closes.
//
// Exit codes: 0 closed while speaking and ended normally, 2 the board could
// not be heard, 3 the word was never said, 4 the word was over before the
// window closed.

#include "support/realsoundboard.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int LongestWaitMs = 5000;
constexpr int QuickAnswers = 3;
constexpr int AnswerIntervalMs = 60;
// The word is closed on at once, or up to this far into it.
constexpr int LatestCloseMs = 150;

bool waitUntil(const std::function<bool()>& done, int longestMs = LongestWaitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < longestMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return done();
}

void pause(int ms)
{
    waitUntil([] { return false; }, ms);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const int run = argc > 1 ? std::atoi(argv[1]) : 0;
    wm::test::RealSoundBoard board;
    if (!board.problem().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(board.problem()));
        return 2;
    }
    // Every English question is said as it goes up, cutting the last one short.
    board.startGame();
    for (int answer = 0; answer < QuickAnswers; ++answer) {
        pause(AnswerIntervalMs);
        board.answerByKey(answer % 2 == 0);
    }
    if (!waitUntil([&] { return board.speech().speaking(); }))
        return 3;
    bool closedWhileSpeaking = false;
    QTimer::singleShot(run * 7 % LatestCloseMs, &board.main(), [&] {
        closedWhileSpeaking = board.speech().speaking();
        board.main().close();
    });
    QApplication::exec();
    return closedWhileSpeaking ? 0 : 4;
}
