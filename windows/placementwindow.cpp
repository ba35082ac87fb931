#include "placementwindow.h"

#include "board/answerslot.h"
#include "learning/answerrecords.h"
#include "services/accessibility.h"

#include <QKeyEvent>
#include <QPushButton>

namespace wm {

namespace texts {
const QString PlacementCaption = QStringLiteral("Проверка уровня");
const QString QuestionOf = QStringLiteral("Вопрос %1 из %2. Какие слова вы уже знаете?");
const QString Skip = QStringLiteral("Пропустить проверку");
const QString DontKnow = QStringLiteral("Не знаю (0)");
} // namespace texts

namespace {
// "Не знаю" has a key of its own beside the answers' 1-4 and A-D.
bool isDontKnowKey(const QString& text)
{
    return text == QStringLiteral("0");
}
} // namespace

TfrmPlacement::TfrmPlacement(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, texts::PlacementCaption, QSize(420, 224)), m_forms(forms),
      m_services(services)
{
    Label1 = plainLabel(this);
    Label1->setGeometry(8, 8, 404, 17);
    Label2 = plainLabel(this);
    Label2->setGeometry(8, 32, 404, 40);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(uiFont(QStringLiteral("Sylfaen"), 20, true));
    Label2->setWordWrap(true);
    const QPoint placeOf[SlotCount] = {{8, 80}, {214, 80}, {8, 116}, {214, 116}};
    for (int slot = 1; slot <= SlotCount; ++slot) {
        auto* button = new QPushButton(this);
        button->setGeometry(QRect(placeOf[slot - 1], QSize(198, 30)));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, slot] { AnswerClick(slot); });
        Answer[std::size_t(slot - 1)] = button;
    }
    ButtonDontKnow = new QPushButton(texts::DontKnow, this);
    ButtonDontKnow->setGeometry(8, 152, 404, 26);
    ButtonDontKnow->setAutoDefault(false);
    ButtonDontKnow->setAccessibleName(QStringLiteral("Не знаю"));
    connect(ButtonDontKnow, &QPushButton::clicked, this, &TfrmPlacement::DontKnowClick);
    ButtonSkip = new QPushButton(texts::Skip, this);
    ButtonSkip->setGeometry(254, 188, 158, 27);
    ButtonSkip->setAutoDefault(false);
    connect(ButtonSkip, &QPushButton::clicked, this, &TfrmPlacement::ButtonSkipClick);
    setCancelButton(ButtonSkip);
}

bool TfrmPlacement::runFor(const DrawContext& context, const LearningWords& words,
                           AnswerRecords& records)
{
    if (!begin(context, words, records))
        return false;
    exec();
    return true;
}

bool TfrmPlacement::begin(const DrawContext& context, const LearningWords& words,
                          AnswerRecords& records)
{
    m_context.emplace(context);
    m_words = words;
    m_records = &records;
    m_pool = std::make_unique<ChoicePool>(context.words);
    m_round.emplace(int(words.starter.size()));
    m_answers.clear();
    m_result.reset();
    return showQuestion();
}

// The next question of the round; false when none is left to ask.
bool TfrmPlacement::showQuestion()
{
    m_shown.reset();
    while (const std::optional<int> rank = m_round->nextRank()) {
        const AskedEntry asked =
            placementEntry(m_words.starter[*rank - 1], drawnDirection(m_context->direction));
        m_shown = m_pool->draw(asked, m_context->random);
        if (m_shown) {
            m_shownRank = *rank;
            break;
        }
        // A word without four fitting choices is not asked: another is.
        m_round->cannotAsk(*rank);
    }
    if (!m_shown)
        return false;
    Label1->setText(
        texts::QuestionOf.arg(m_answers.size() + 1).arg(PlacementRules().mostQuestions));
    Label2->setText(m_shown->question);
    // A reader hears each answer as on the board's slots ("A: mean").
    for (int slot = 1; slot <= SlotCount; ++slot) {
        QPushButton* answer = Answer[std::size_t(slot - 1)];
        answer->setText(m_shown->captions[std::size_t(slot - 1)]);
        answer->setAccessibleName(a11y::slotName(slot, answer->text()));
    }
    Answer[0]->setFocus();
    return true;
}

void TfrmPlacement::AnswerClick(int slot)
{
    if (!m_shown || slot < 1 || slot > SlotCount)
        return;
    const bool right = slot == m_shown->rightSlot;
    answerShown(right ? RoundAnswer::Right : RoundAnswer::Wrong,
                m_shown->answers[std::size_t(slot - 1)]);
}

void TfrmPlacement::DontKnowClick()
{
    if (m_shown)
        answerShown(RoundAnswer::DontKnow, QString());
}

// The answer is graded by the curve as it stood before it, then the curve
// takes it in and picks the next question.
void TfrmPlacement::answerShown(RoundAnswer answer, const QString& chosen)
{
    const fsrs::Grade grade = placementGrade(m_round->curve(), m_shownRank, answer);
    const AskedEntry asked = m_shown->asked();
    m_answers << PlacementAnswer{asked, answer,
                                 answer == RoundAnswer::Right ? asked.answer : chosen, grade};
    m_round->answer(m_shownRank, answer);
    if (!showQuestion())
        finish();
}

// The words the round counts as known are recorded as known and its answers
// as reviews; the player is told what the round found and where the game
// will begin.
void TfrmPlacement::finish()
{
    m_result = m_round->verdict();
    const auto reviewsPerDay = readReviewsPerDay(m_services.settings);
    const QList<Review> reviews = placementReviews(
        *m_result, m_round->curve(), m_words.starter, m_answers, m_records->memory(m_context->now),
        m_context->player, drawnDirection(m_context->direction), m_context->now,
        reviewsPerDay ? *reviewsPerDay : DefaultReviewsPerDay);
    if (!reported(m_services.dialogs, m_records->recordPlacement(reviews, m_context->now)))
        showPlainMessage(m_services.dialogs, placementVerdictText(*m_result));
    accept();
}

void TfrmPlacement::ButtonSkipClick()
{
    m_shown.reset();
    reject();
}

// A held key answers one question, not every one that follows.
void TfrmPlacement::keyPressEvent(QKeyEvent* event)
{
    const int slot = slotOfKey(event->text());
    const bool dontKnow = isDontKnowKey(event->text());
    if (!slot && !dontKnow) {
        ToolWindow::keyPressEvent(event);
        return;
    }
    if (m_heldKeys.isRepeat(event))
        return;
    if (slot)
        AnswerClick(slot);
    else
        DontKnowClick();
}

void TfrmPlacement::keyReleaseEvent(QKeyEvent* event)
{
    m_heldKeys.released(event);
    ToolWindow::keyReleaseEvent(event);
}

} // namespace wm
