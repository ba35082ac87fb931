#include "schedule.h"

namespace wm {

LearningSchedule::LearningSchedule(const ScheduleInput& input)
    : m_memory(input.memory), m_player(input.player), m_direction(drawnDirection(input.direction)),
      m_newWordsPerDay(input.newWordsPerDay)
{
}

std::optional<ScheduledEntry> LearningSchedule::next(const QDateTime&, const QList<AskedEntry>&)
{
    return std::nullopt;
}

bool LearningSchedule::reviewsDone(const QDateTime&) const
{
    return true;
}

std::optional<ScheduledEntry> nextScheduled(const ScheduleInput& input,
                                            const QList<AskedEntry>& askedThisGame)
{
    return LearningSchedule(input).next(input.now, askedThisGame);
}

int newWordsIntroducedOn(const WordMemory&, const QString&, QDate, const QString&)
{
    return 0;
}

bool reviewsDoneToday(const ScheduleInput& input)
{
    return LearningSchedule(input).reviewsDone(input.now);
}

} // namespace wm
