#include "choices.h"

namespace wm {

WordKind kindOfRussian(QStringView)
{
    return WordKind::Other;
}

WordKind kindOfAsked(const AskedEntry&)
{
    return WordKind::Other;
}

bool shareAWord(QStringView, QStringView)
{
    return false;
}

ChoicePool::ChoicePool(const WordList& words) : m_words(words) {}

std::optional<Question> ChoicePool::draw(const AskedEntry&, RandomSource&) const
{
    return std::nullopt;
}

std::optional<Question> drawLearningQuestion(const AskedEntry& asked, const WordList& words,
                                             RandomSource& random)
{
    return ChoicePool(words).draw(asked, random);
}

} // namespace wm
