#include "board/boardwidget.h"

#include "board/boardaccess.h"
#include "board/feedbackline.h"
#include "board/typedanswerline.h"
#include "players/players.h"
#include "players/settingsstore.h"
#include "services/accessibility.h"
#include "text/valuetext.h"
#include "words/transcription.h"

#include <QFileInfo>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

namespace wm {

namespace texts {
const QString StartPrompt = QStringLiteral("Для начала игры нажмите \"F2\"");
const QString NewGamePrompt = QStringLiteral("Для начала новой игры нажмите F2");
const QString QuestionPrompt = QStringLiteral("Выберите правильный перевод слова:");
const QString OpenedQuestionPrompt = QStringLiteral("Выберите перевод слова:");
const QString TypedQuestionPrompt = QStringLiteral("Введите перевод слова:");
const QString TimeLeft = QStringLiteral("У вас осталось: ");
const QString RightCount = QStringLiteral("Количество правильных ответов: ");
const QString WrongCount = QStringLiteral("Количество неправильных ответов: ");
const QString PointsCount = QStringLiteral("Количество набранных очков: ");
const QString CurrentPlayer = QStringLiteral("Текущий игрок:");
const QString CurrentPlayerIs = QStringLiteral("Текущий игрок: ");
const QString Record = QStringLiteral("Ваш рекорд:");
const QString RecordIs = QStringLiteral("Ваш рекорд: ");
const QString SavedAt = QStringLiteral("Время сохранения: ");
const QString GamePaused =
    QStringLiteral("Игра приостановлена. Продолжить: Файл → Продолжить игру");
const QString GameResumed = QStringLiteral("Игра продолжается.");
const QString InvalidBitmap = QStringLiteral("Bitmap image is not valid");
const QString QuestionBoxHelp = QStringLiteral(
    "Вопрос и варианты ответа. Ответить: клавиши 1–4 или A–D, или Tab и пробел; новая игра: F2");
} // namespace texts

namespace {

// The board as designed for the default fonts; larger fonts make room
// (BoardWidget::makeRoomForTexts).
const QSize ClientSize(607, 425);
const QSize SlotSize(289, 33);
const QSize CaptionSize(273, 20);
const QRect PanelPlace(152, 136, 305, 121);
const QRect QuestionPlace(8, 280, 593, 57);

constexpr int MinimumQuestionPixelSize = 11;

// The fonts of the board's texts as designed.
struct DesignedFont {
    QLatin1StringView family;
    int pixelHeight;
    bool bold = false;

    QFont font(double scale = 1) const
    {
        return uiFont(QString(family), qRound(pixelHeight * scale), bold);
    }
};
constexpr QLatin1StringView Corsiva("Monotype Corsiva");
constexpr DesignedFont PlayerFont{Corsiva, 29};
constexpr DesignedFont RecordFont{Corsiva, 21};
constexpr DesignedFont FeedbackFont{Corsiva, 21};
constexpr DesignedFont NoticeFont{Corsiva, 19};
constexpr DesignedFont TranscriptionFont{QLatin1StringView("DejaVu Sans"), 15};
constexpr DesignedFont QuestionFont{QLatin1StringView("Sylfaen"), 17, true};
constexpr DesignedFont CaptionFont{QLatin1StringView("MS Sans Serif"), 15, true};
constexpr DesignedFont TypedFont{QLatin1StringView("MS Sans Serif"), 17, true};
constexpr DesignedFont ScoreFont{QLatin1StringView("Arial"), 12};
constexpr DesignedFont PointsFont{QLatin1StringView("Arial"), 13};
constexpr DesignedFont TimeFont{QLatin1StringView("Tahoma"), 25};

// How much taller `widget`'s line of text is than it was designed: a
// larger font, or a style sheet's, needs this much more room.
int grownLine(const QWidget* widget, const DesignedFont& designed)
{
    return std::max(0, widget->fontMetrics().height() - QFontMetrics(designed.font()).height());
}

// How much wider `text` shows in `widget` than it was designed.
int grownText(const QWidget* widget, const DesignedFont& designed, const QString& text)
{
    return std::max(0, widget->fontMetrics().horizontalAdvance(text) -
                           QFontMetrics(designed.font()).horizontalAdvance(text));
}

// Whether `text` in `font`, wrapped as `box` wraps its lines, fits in `box`.
bool showsWhole(const QTextEdit& box, const QString& text, const QFont& font)
{
    QTextDocument probe;
    probe.setDefaultFont(font);
    probe.setDefaultTextOption(box.document()->defaultTextOption());
    probe.setDocumentMargin(box.document()->documentMargin());
    probe.setPlainText(text);
    probe.setTextWidth(box.contentsRect().width());
    return probe.size().height() <= box.contentsRect().height();
}

} // namespace

// Drawn from the bottom: the background picture, the player's labels, the
// slots, the question box, the score panel and the lines over them.
BoardWidget::BoardWidget(QWidget* parent, Speech& speech, Announcer& announcer,
                         BoardHandlers handlers, std::function<bool()> asking)
    : QWidget(parent), pronouncer(speech), m_handlers(std::move(handlers)),
      m_textScale(largerFontScale())
{
    setFixedSize(ClientSize);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setGeometry(QRect(QPoint(0, 0), ClientSize));
    Image1->setScaledContents(true);
    Image1->setMouseTracking(true);
    a11y::markDecorative(Image1);

    buildPlayerLabels();
    buildAnswerSlots();
    buildQuestionBox(std::move(asking), announcer);
    buildScorePanel();
    buildLines();
    showLook();
    makeRoomForTexts();
    for (int slot = 1; slot <= SlotCount; ++slot)
        setSlotPicture(slot, SlotPicture::Normal);
}

BoardWidget::~BoardWidget() = default;

namespace {

void setColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

void BoardWidget::showLook()
{
    const Look& look = currentLook();
    setColor(this, QPalette::Window, look.board);
    for (QWidget* label : {Label1, Label2})
        setColor(label, QPalette::WindowText, look.boardText);
    for (QWidget* label : {Label16, Label17, Label19})
        setColor(label, QPalette::WindowText, look.scoreText);
    setColor(Label3, QPalette::WindowText, look.timeText);
    for (AnswerCaption* caption : lblAnswer)
        setColor(caption, QPalette::WindowText, look.answerText);
    for (QLabel* line : {lblNotice, lblTranscription})
        line->setStyleSheet(QStringLiteral("color: %1;").arg(colors::css(look.boardText)));
    // The same width of frame with the focus and without, so nothing moves.
    Memo1->setStyleSheet(
        QStringLiteral("QTextEdit { background: %1; color: %2; border: 2px solid %3; }"
                       "QTextEdit:focus { border-color: %4; }")
            .arg(colors::css(look.questionBox), colors::css(look.questionText),
                 colors::css(look.questionFrame), colors::css(look.focusFrame)));
    edtAnswer->showLook(look);
    // Plain black under the texts instead of the pictures; the background
    // keeps taking the pointer's moves.
    Image2->setVisible(look.pictures);
    Panel1->setAutoFillBackground(!look.pictures);
    setColor(Panel1, QPalette::Window, look.board);
    if (look.pictures) {
        Image1->setGraphicsEffect(nullptr);
    } else {
        auto* hidden = new QGraphicsOpacityEffect(Image1);
        hidden->setOpacity(0);
        Image1->setGraphicsEffect(hidden);
    }
    update();
}

QFont BoardWidget::questionFont() const
{
    return QuestionFont.font(m_textScale);
}

void BoardWidget::buildPlayerLabels()
{
    Label2 = makeLabel(this, 8, 48, RecordFont.font(m_textScale), colors::BoardText, texts::Record);
    Label1 = makeLabel(this, 8, 8, PlayerFont.font(m_textScale), colors::BoardText,
                       texts::CurrentPlayer);
}

void BoardWidget::buildAnswerSlots()
{
    // Drawing order from the bottom: A, C, B, D, each picture under its label.
    const QPoint pictureAt[SlotCount] = {{8, 343}, {312, 344}, {8, 384}, {312, 384}};
    const QPoint labelAt[SlotCount] = {{16, 351}, {320, 351}, {16, 392}, {320, 392}};
    for (int slot : {1, 3, 2, 4}) {
        const std::size_t i = std::size_t(slot - 1);
        auto* picture = new AnswerPart(this);
        a11y::markDecorative(picture);
        picture->setGeometry(QRect(pictureAt[i], SlotSize));
        auto* caption = new AnswerCaption(this);
        caption->slot = slot;
        caption->setGeometry(QRect(labelAt[i], CaptionSize));
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(CaptionFont.font(m_textScale));
        for (AnswerPart* part : {picture, static_cast<AnswerPart*>(caption)}) {
            part->onDown = [this, slot] { m_handlers.slotDown(slot); };
            part->onClick = [this, slot] { m_handlers.slotClick(slot); };
            part->onUp = [this, slot] { m_handlers.slotUp(slot); };
            part->onMove = [this, slot] { m_handlers.slotMove(slot); };
        }
        Answer[i] = picture;
        lblAnswer[i] = caption;
    }
    edtAnswer = new TypedAnswerLine(this);
    edtAnswer->setGeometry(8, 361, 593, 38);
    edtAnswer->setFont(TypedFont.font(m_textScale));
    edtAnswer->onAnswer = [this](const QString& typed) { m_handlers.typedAnswer(typed); };
}

void BoardWidget::buildQuestionBox(std::function<bool()> asking, Announcer& announcer)
{
    // Above the question box, where the pause notice shows when paused.
    lblTranscription = new QLabel(this);
    lblTranscription->setGeometry(8, 257, 593, 23);
    lblTranscription->setAlignment(Qt::AlignCenter);
    lblTranscription->setTextFormat(Qt::PlainText);
    lblTranscription->setFont(TranscriptionFont.font(m_textScale));
    lblTranscription->setAttribute(Qt::WA_TransparentForMouseEvents);

    Memo1 = new QTextEdit(this);
    a11y::describe(Memo1, texts::StartPrompt, texts::QuestionBoxHelp);
    m_reader = new a11y::BoardReader(Memo1, lblAnswer, edtAnswer, std::move(asking), announcer);
    Memo1->setGeometry(QuestionPlace);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QTextEdit::WidgetWidth);
    Memo1->setFont(questionFont());
    m_answerWay =
        std::make_unique<AnswerWay>(edtAnswer,
                                    QList<QWidget*>{Answer.begin(), Answer.end()} +
                                        QList<QWidget*>{lblAnswer.begin(), lblAnswer.end()},
                                    Memo1);
    setMemoLines({texts::StartPrompt});
    // The first look is told now, unannounced: a reader reads it as the
    // window gets the focus.
    m_reader->flush();
    // From the question to the answers A to D, or to the line of a typed
    // answer when it shows in their place.
    Memo1->setTabChangesFocus(true);
    a11y::chainTabOrder({Memo1, lblAnswer[0], lblAnswer[1], lblAnswer[2], lblAnswer[3], edtAnswer});
    Memo1->setFocus();
}

void BoardWidget::buildScorePanel()
{
    Panel1 = new QFrame(this);
    Panel1->setGeometry(PanelPlace);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Image2 = new QLabel(Panel1);
    Image2->setGeometry(1, 1, 304, 120);
    Image2->setScaledContents(true);
    Image2->setPixmap(QPixmap::fromImage(builtInPicture(QStringLiteral("score_panel.bmp"))));
    a11y::markDecorative(Image2);
    Panel1->setAccessibleName(QStringLiteral("Счёт"));
    const QString arial = QStringLiteral("Arial");
    Label16 = makeLabel(Panel1, 17, 16, ScoreFont.font(m_textScale), colors::ScoreText,
                        texts::RightCount + u'0');
    Label17 = makeLabel(Panel1, 17, 40, ScoreFont.font(m_textScale), colors::ScoreText,
                        texts::WrongCount + u'0');
    Label19 = makeLabel(Panel1, 17, 63, PointsFont.font(m_textScale), colors::ScoreText,
                        texts::PointsCount + u'0');
    Label3 = makeLabel(Panel1, 16, 80, TimeFont.font(m_textScale), colors::TimeText,
                       texts::TimeLeft + QStringLiteral("0:00:00"));
    // Read when asked, never announced: it changes every second.
    a11y::makeQuiet(Label3);
}

void BoardWidget::buildLines()
{
    lblNotice = new QLabel(this);
    lblNotice->setGeometry(8, 257, 593, 23);
    lblNotice->setAlignment(Qt::AlignCenter);
    lblNotice->setTextFormat(Qt::PlainText);
    lblNotice->setFont(NoticeFont.font(m_textScale));
    // The pointer passes through to the background, which clears the hover.
    lblNotice->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblNotice->setAccessibleDescription(QStringLiteral("Состояние игры"));
    lblGameNotice = new QLabel(this);
    lblGameNotice->setGeometry(250, 52, 351, 26);
    lblGameNotice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblGameNotice->setTextFormat(Qt::PlainText);
    lblGameNotice->setFont(NoticeFont.font(m_textScale));
    lblGameNotice->setStyleSheet(lblNotice->styleSheet());
    lblGameNotice->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblGameNotice->setAccessibleDescription(QStringLiteral("Сообщение игры"));

    // In the free band between the player's labels and the score panel, so
    // nothing else moves when it shows.
    lblFeedback = new FeedbackLine(this);
    lblFeedback->setGeometry(8, 100, 593, 30);
    lblFeedback->setFont(FeedbackFont.font(m_textScale));
    lblFeedback->setAccessibleDescription(QStringLiteral("Результат последнего ответа"));
}

// The board keeps its designed places while its texts keep their designed
// fonts. A text taller than designed (a larger desktop font, or a style
// sheet's) makes its band taller by as much and pushes what lies below
// down; the score panel widens by as much as its longest line, and the board
// with it. Asked once the widgets have the fonts they show (a style sheet
// sets them as they are polished).
void BoardWidget::makeRoomForTexts()
{
    ensurePolished();
    // The score panel: each line pushed down by the growth of those above.
    const std::tuple<AutoSizeLabel*, DesignedFont, QString> lines[] = {
        {Label16, ScoreFont, texts::RightCount + QStringLiteral("0000")},
        {Label17, ScoreFont, texts::WrongCount + QStringLiteral("0000")},
        {Label19, PointsFont, texts::PointsCount + QStringLiteral("-00000")},
        {Label3, TimeFont, texts::TimeLeft + QStringLiteral("0:00:00")}};
    int panelGrowth = 0;
    int panelWiden = 0;
    for (const auto& [label, designed, longest] : lines) {
        label->adjustSize();
        label->move(label->x(), label->y() + panelGrowth);
        panelGrowth += grownLine(label, designed);
        panelWiden = std::max(panelWiden, grownText(label, designed, longest));
    }

    // From the top down: the player's labels, the feedback line, the panel,
    // the notice line, the question box, the two rows of slots.
    for (AutoSizeLabel* label : {Label1, Label2})
        label->adjustSize();
    int pushed = grownLine(Label1, PlayerFont);
    Label2->move(Label2->x(), Label2->y() + pushed);
    // The learning game's notice stands beside the record line and keeps to it.
    lblGameNotice->setGeometry(lblGameNotice->x(), lblGameNotice->y() + pushed,
                               lblGameNotice->width() + panelWiden,
                               lblGameNotice->height() + grownLine(lblGameNotice, NoticeFont));
    pushed += grownLine(Label2, RecordFont);
    const int feedbackGrowth = grownLine(lblFeedback, FeedbackFont);
    lblFeedback->setGeometry(lblFeedback->x(), lblFeedback->y() + pushed,
                             lblFeedback->width() + panelWiden,
                             lblFeedback->height() + feedbackGrowth);
    pushed += feedbackGrowth;
    Panel1->setGeometry(PanelPlace.x(), PanelPlace.y() + pushed, PanelPlace.width() + panelWiden,
                        PanelPlace.height() + panelGrowth);
    Image2->resize(Image2->width() + panelWiden, Image2->height() + panelGrowth);
    pushed += panelGrowth;
    const int noticeGrowth =
        std::max(grownLine(lblNotice, NoticeFont), grownLine(lblTranscription, TranscriptionFont));
    for (QLabel* line : {lblNotice, lblTranscription})
        line->setGeometry(line->x(), line->y() + pushed, line->width() + panelWiden,
                          line->height() + noticeGrowth);
    pushed += noticeGrowth;
    // The question box holds the prompt and a word on two lines.
    Memo1->setFont(questionFont());
    Memo1->setGeometry(QuestionPlace.translated(0, pushed).adjusted(0, 0, panelWiden, 0));
    const QString twoLines = texts::QuestionPrompt + QStringLiteral("\nW");
    while (!showsWhole(*Memo1, twoLines, Memo1->font()))
        Memo1->resize(Memo1->width(), Memo1->height() + 1);
    pushed += Memo1->height() - QuestionPlace.height();

    const int captionGrowth = grownLine(lblAnswer[0], CaptionFont);
    const QSize slotSize = SlotSize + QSize(panelWiden / 2, captionGrowth);
    for (std::size_t i = 0; i < SlotCount; ++i) {
        // The right column moves right, the bottom row down.
        const QPoint moved(int(i % 2) * (panelWiden / 2), pushed + int(i / 2) * captionGrowth);
        Answer[i]->setGeometry(QRect(Answer[i]->pos() + moved, slotSize));
        lblAnswer[i]->setGeometry(
            QRect(lblAnswer[i]->pos() + moved, CaptionSize + QSize(panelWiden / 2, captionGrowth)));
    }
    const int typedGrowth = grownLine(edtAnswer, TypedFont);
    edtAnswer->setGeometry(edtAnswer->x(),
                           edtAnswer->y() + pushed + captionGrowth - typedGrowth / 2,
                           edtAnswer->width() + panelWiden, edtAnswer->height() + typedGrowth);
    const QSize size = ClientSize + QSize(panelWiden, pushed + 2 * captionGrowth);
    setFixedSize(size);
    Image1->setGeometry(QRect(QPoint(0, 0), size));
    m_answerPictures = {
        transparentPicture(builtInPicture(QStringLiteral("answer_normal.bmp")), slotSize),
        transparentPicture(builtInPicture(QStringLiteral("answer_hover.bmp")), slotSize),
        transparentPicture(builtInPicture(QStringLiteral("answer_pressed.bmp")), slotSize)};
}

QStringList BoardWidget::memoLines() const
{
    return Memo1->toPlainText().split(QLatin1Char('\n'));
}

void BoardWidget::setMemoLines(const QStringList& lines)
{
    lblTranscription->clear();
    const QString text = lines.join(QLatin1Char('\n'));
    // A long question shows whole in a smaller font rather than run off the box.
    Memo1->setFont(
        largestFittingFont(questionFont(), MinimumQuestionPixelSize,
                           [&](const QFont& font) { return showsWhole(*Memo1, text, font); }));
    Memo1->setPlainText(text);
    Memo1->selectAll();
    Memo1->setAlignment(Qt::AlignHCenter);
    QTextCursor cursor = Memo1->textCursor();
    cursor.movePosition(QTextCursor::Start);
    Memo1->setTextCursor(cursor);
    Memo1->verticalScrollBar()->setValue(0);
    m_reader->boardChanged();
}

void BoardWidget::showQuestion(const Question& question)
{
    setMemoLines({texts::QuestionPrompt, question.question});
    for (int slot = 1; slot <= SlotCount; ++slot)
        lblAnswer[std::size_t(slot - 1)]->setText(question.captions[std::size_t(slot - 1)]);
}

// An English question is shown with its transcription, if it has one; a
// Russian one waits for its answer, which would be given away.
void BoardWidget::showTranscription(const Question& question, const Transcriptions& transcriptions)
{
    if (question.direction != settings::EnglishToRussian &&
        !transcriptions.of(question.question).isEmpty())
        lblTranscription->setText(withTranscription(question.question, transcriptions));
}

void BoardWidget::showAnswerWay(bool typed)
{
    if (typed)
        m_answerWay->showLine();
    else
        m_answerWay->showSlots();
}

void BoardWidget::showHowToAnswer(const Question& question, bool typed,
                                  const Transcriptions& transcriptions)
{
    showAnswerWay(typed);
    if (typed)
        setMemoLines({texts::TypedQuestionPrompt, question.question});
    pronouncer.questionShown(question.asked());
    showTranscription(question, transcriptions);
}

bool BoardWidget::typing() const
{
    return m_answerWay->typing();
}

void BoardWidget::showOpenedGame(const gamefile::OpenedGame& opened)
{
    using gamefile::OpenedKey;
    if (opened.hasRead(OpenedKey::Question))
        setMemoLines({texts::OpenedQuestionPrompt, opened.board.question});
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const std::size_t i = std::size_t(slot - 1);
        if (opened.hasRead(OpenedKey(int(OpenedKey::Answer1) + int(i))))
            lblAnswer[i]->setText(opened.board.answers[i]);
    }
}

void BoardWidget::showSettings(const SettingsRead& read, TimeValue gameTime)
{
    if (read.gameTimeRead)
        setTimeLeftCaption(gameTime);
    if (read.showAnswer && !*read.showAnswer)
        lblFeedback->clear();
    if (read.pronounce)
        pronouncer.setAutomatic(*read.pronounce);
}

// What a game said is of that game.
void BoardWidget::showNewGamePrompt()
{
    setMemoLines({texts::NewGamePrompt});
    lblGameNotice->clear();
}

void BoardWidget::showAnswer(const AnsweredQuestion& answered, bool showResult,
                             const QString& transcription)
{
    pronouncer.answered(answered.asked);
    if (showResult)
        lblFeedback->showAnswer(answered, transcription);
    tell(a11y::spokenResult(answered, showResult));
}

void BoardWidget::showGameOver(const QString& slotCaption)
{
    setTimeLeftCaption(0);
    showAnswerWay(false);
    setAnswerCaptions(slotCaption);
    tell(slotCaption);
    for (const AutoSizeLabel* score : {Label16, Label17, Label19})
        tell(score->text());
    showNewGamePrompt();
}

void BoardWidget::showNoGame(TimeValue timeLeft)
{
    setTimeLeftCaption(timeLeft);
    showAnswerWay(false);
    setAnswerCaptions(QString());
    lblFeedback->clear();
    showNewGamePrompt();
}

Failure BoardWidget::showBackground(LoadedSettings::Picture picture, const QString& path)
{
    if (picture == LoadedSettings::Picture::Clear)
        Image1->clear();
    if (picture != LoadedSettings::Picture::Show || !QFileInfo(path).isFile())
        return std::nullopt;
    QImage bitmap;
    if (!bitmap.load(path, "BMP"))
        return Error{texts::InvalidBitmap};
    Image1->setPixmap(QPixmap::fromImage(bitmap));
    return std::nullopt;
}

void BoardWidget::setAnswerCaptions(const QString& caption)
{
    for (AnswerCaption* label : lblAnswer)
        label->setText(caption);
}

void BoardWidget::setTimeLeftCaption(TimeValue timeLeft)
{
    Label3->setCaption(texts::TimeLeft + timeText(timeLeft));
}

void BoardWidget::showScore(const GameState& state)
{
    Label16->setCaption(texts::RightCount + integerText(state.RightAnswers));
    Label17->setCaption(texts::WrongCount + integerText(state.WrongAnswers));
    Label19->setCaption(texts::PointsCount + integerText(state.Points));
}

void BoardWidget::showPaused(bool paused)
{
    const bool resumed = !paused && lblNotice->text() == texts::GamePaused;
    lblNotice->setText(paused ? texts::GamePaused : QString());
    lblTranscription->setVisible(!paused);
    if (paused || resumed)
        m_reader->tell(paused ? texts::GamePaused : texts::GameResumed);
}

void BoardWidget::showCurrentPlayer(const QString& player)
{
    const QString caption = texts::CurrentPlayerIs + players::nameOnOneLine(player);
    const int width = this->width() - 2 * Label1->x();
    Label1->setCaption(Label1->fontMetrics().elidedText(caption, Qt::ElideRight, width));
}

void BoardWidget::showRecord(qint32 best)
{
    Label2->setCaption(texts::RecordIs + integerText(best));
    // The labels fit their captions only when these change; each call widens
    // them a little, so long names never clip.
    for (QLabel* label : {static_cast<QLabel*>(Label2), static_cast<QLabel*>(Label1)})
        label->resize(label->width() + 10, label->height());
}

void BoardWidget::showSavedAt(const QString& savedAt, TimeValue timeLeft)
{
    Label2->setCaption(texts::SavedAt + savedAt);
    setTimeLeftCaption(timeLeft);
}

void BoardWidget::tell(const QString& news)
{
    m_reader->tell(news);
}

// ---- the answer slots as buttons -------------------------------------------

void BoardWidget::setSlotPicture(int slot, SlotPicture picture)
{
    m_slotPictures[std::size_t(slot - 1)] = picture;
    Answer[std::size_t(slot - 1)]->setPixmap(m_answerPictures[std::size_t(picture)]);
}

void BoardWidget::hoverSlot(int slot)
{
    if (m_hoverShown)
        return;
    setSlotPicture(slot, SlotPicture::Hover);
    m_hoverSlot = slot;
    m_hoverShown = true;
}

void BoardWidget::leaveSlots()
{
    if (!m_hoverShown)
        return;
    if (m_hoverSlot >= 1 && m_hoverSlot <= SlotCount)
        setSlotPicture(m_hoverSlot, SlotPicture::Normal);
    m_hoverShown = false;
}

} // namespace wm
