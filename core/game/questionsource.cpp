/*
 * Draws questions from the whole word list or from the player's mistakes book, which is looked up
 * afresh on each call.
 */
#include "game/questionsource.h"

#include "game/mistakesbook.h"

namespace wm {

std::optional<Question> RandomDrawing::next(const DrawContext& context)
{
    return drawQuestion(context.words, context.direction, context.random);
}

std::optional<NothingToAsk> MistakesPractice::nothingToAsk(const DrawContext& context)
{
    if (!m_book.entriesOf(context.player).isEmpty())
        return {};
    return NothingToAsk{EmptyBook, Caption};
}

std::optional<Question> MistakesPractice::next(const DrawContext& context)
{
    // The context's direction is not passed on: each book entry carries its own.
    return drawPracticeQuestion(m_book.entriesOf(context.player), context.words, context.random);
}

std::optional<QString> MistakesPractice::ranOut(const DrawContext& context) const
{
    // With one word left at count 1, a recorded right answer empties the book.
    if (!m_book.entriesOf(context.player).isEmpty())
        return {};
    return AllCorrected;
}

} // namespace wm
