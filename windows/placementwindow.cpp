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
const QString KnownWords =
    QStringLiteral("Проверка окончена. Первые %1 слов словаря засчитаны как знакомые: "
                   "игра начнёт с более редких слов.");
const QString NothingKnown =
    QStringLiteral("Проверка окончена. Игра начнёт с самых частых слов словаря.");
} // namespace texts

TfrmPlacement::TfrmPlacement(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, texts::PlacementCaption, QSize(420, 210)), m_forms(forms),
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
    ButtonSkip = new QPushButton(texts::Skip, this);
    ButtonSkip->setGeometry(254, 174, 158, 27);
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
    m_questions =
        placementQuestions(words.starter, drawnDirection(context.direction), context.random);
    m_answers.clear();
    m_result.reset();
    return showQuestion();
}

// The next question of the round; false when none is left to ask.
bool TfrmPlacement::showQuestion()
{
    while (m_answers.size() < m_questions.size()) {
        const AskedEntry& asked = m_questions[m_answers.size()];
        m_shown = m_pool->draw(asked, m_context->random);
        if (m_shown)
            break;
        // A word without four fitting choices is not asked.
        m_questions.removeAt(m_answers.size());
    }
    if (m_answers.size() >= m_questions.size())
        return false;
    Label1->setText(texts::QuestionOf.arg(m_answers.size() + 1).arg(m_questions.size()));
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
    m_answers << PlacementAnswer{m_shown->asked(), slot == m_shown->rightSlot};
    m_shown.reset();
    if (!showQuestion())
        finish();
}

// The known bands' words are recorded as known and the round's answers as
// reviews; the player is told where the game will begin.
void TfrmPlacement::finish()
{
    m_result = judgePlacement(m_words.starter, m_answers);
    const QList<Review> known =
        placementReviews(*m_result, m_words.starter, m_answers, m_records->memory(m_context->now),
                         m_context->player, drawnDirection(m_context->direction), m_context->now);
    if (!reported(m_services.dialogs, m_records->recordPlacement(known, m_context->now)))
        showPlainMessage(m_services.dialogs, m_result->knownUpTo > 0
                                                 ? texts::KnownWords.arg(m_result->knownUpTo)
                                                 : texts::NothingKnown);
    accept();
}

void TfrmPlacement::ButtonSkipClick()
{
    m_shown.reset();
    reject();
}

void TfrmPlacement::keyPressEvent(QKeyEvent* event)
{
    if (const int slot = slotOfKey(event->text())) {
        AnswerClick(slot);
        return;
    }
    ToolWindow::keyPressEvent(event);
}

} // namespace wm
