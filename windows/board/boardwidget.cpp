/*
 * Builds the game board from fixed-size child widgets and shows on it what the game hands over:
 * questions, answers, score, time and notices. Input on the slots and the typing line goes out
 * through the handlers, and the game answers by calling the show methods. Text changes of the
 * question box pass through setMemoLines, which also wakes the screen reader's BoardReader. The
 * build steps depend on each other, since later ones use widgets made earlier and creation order
 * sets what is drawn on top.
 */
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
const QString InvalidBitmap = QStringLiteral("Bitmap image is not valid");
const QString QuestionBoxHelp =
    QStringLiteral("Вопрос и варианты ответа. Ответить: клавиши 1–4 или A–D; новая игра: F2");
} // namespace texts

namespace {

const QSize ClientSize(607, 425);
const QSize SlotSize(289, 33);

// Below this size a question is no longer shrunk to fit the box.
constexpr int MinimumQuestionPixelSize = 11;

QFont questionFont()
{
    return uiFont(QStringLiteral("Sylfaen"), 17, true);
}

// Whether `text` in `font`, wrapped as `box` wraps its lines, fits in `box`.
bool showsWhole(const QTextEdit& box, const QString& text, const QFont& font)
{
    // Measured in a separate document, so trying several sizes never disturbs what the box shows.
    QTextDocument probe;
    probe.setDefaultFont(font);
    // Wrapping and margin are copied from the box; with other values the lines could break
    // elsewhere and the measured height would not match.
    probe.setDefaultTextOption(box.document()->defaultTextOption());
    probe.setDocumentMargin(box.document()->documentMargin());
    probe.setPlainText(text);
    // The width must be set before the height is read, as it decides how many lines the text
    // takes.
    probe.setTextWidth(box.contentsRect().width());
    return probe.size().height() <= box.contentsRect().height();
}

QString corsiva()
{
    return QFont(QStringLiteral("Monotype Corsiva")).family();
}

} // namespace

// Drawn from the bottom: the background picture, the player's labels, the
// slots, the question box, the score panel and the lines over them.
BoardWidget::BoardWidget(QWidget* parent, Speech& speech, BoardHandlers handlers,
                         std::function<bool()> asking)
    : QWidget(parent), pronouncer(speech), m_handlers(std::move(handlers))
{
    // Child positions are plain pixel coordinates within this size, so the board does not stretch.
    setFixedSize(ClientSize);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colors::Board);
    setPalette(palette);

    Image1 = new QLabel(this);
    Image1->setGeometry(QRect(QPoint(0, 0), ClientSize));
    // A background of any size is scaled to fill the whole board.
    Image1->setScaledContents(true);
    Image1->setMouseTracking(true);
    a11y::markDecorative(Image1);

    // setSlotPicture uses a SlotPicture value as the index here, so the order of the pictures must
    // follow that enumeration.
    m_answerPictures = {
        transparentPicture(builtInPicture(QStringLiteral("answer_normal.bmp")), SlotSize),
        transparentPicture(builtInPicture(QStringLiteral("answer_hover.bmp")), SlotSize),
        transparentPicture(builtInPicture(QStringLiteral("answer_pressed.bmp")), SlotSize)};

    // The question box needs the slots and the typing line already made, because it hands them to
    // the reader and to the object that switches between them. The pictures are set last, when all
    // four slots exist.
    buildPlayerLabels();
    buildAnswerSlots();
    buildQuestionBox(std::move(asking));
    buildScorePanel();
    buildLines();
    for (int slot = 1; slot <= SlotCount; ++slot)
        setSlotPicture(slot, SlotPicture::Normal);
}

BoardWidget::~BoardWidget() = default;

void BoardWidget::buildPlayerLabels()
{
    Label2 = makeLabel(this, 8, 48, uiFont(corsiva(), 21), colors::BoardText, texts::Record);
    Label1 = makeLabel(this, 8, 8, uiFont(corsiva(), 29), colors::BoardText, texts::CurrentPlayer);
}

void BoardWidget::buildAnswerSlots()
{
    // Drawing order from the bottom: A, C, B, D, each picture under its label.
    const QPoint pictureAt[SlotCount] = {{8, 343}, {312, 344}, {8, 384}, {312, 384}};
    // Each caption is inset in its picture. For slot 1 the picture starts at 8 and the caption at
    // 16; with widths of 289 and 273 that leaves 8 pixels on either side.
    const QPoint labelAt[SlotCount] = {{16, 351}, {320, 351}, {16, 392}, {320, 392}};
    for (int slot : {1, 3, 2, 4}) {
        // Slots are numbered from 1 and the arrays from 0, here and in the rest of the class.
        const std::size_t i = std::size_t(slot - 1);
        auto* picture = new AnswerPart(this);
        a11y::markDecorative(picture);
        picture->setGeometry(QRect(pictureAt[i], SlotSize));
        auto* caption = new AnswerCaption(this);
        // The screen reader takes the letter and keys from this number; the picture is decorative
        // and keeps the default 0.
        caption->slot = slot;
        caption->setGeometry(QRect(labelAt[i], QSize(273, 20)));
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(uiFont(QStringLiteral("MS Sans Serif"), 15, true));
        QPalette lime = caption->palette();
        lime.setColor(QPalette::WindowText, colors::AnswerText);
        caption->setPalette(lime);
        // AnswerPart calls its handlers without checking them, so both parts need all four set.
        // The slot number is captured by value, since the loop variable is gone by the time an
        // event arrives.
        for (AnswerPart* part : {picture, static_cast<AnswerPart*>(caption)}) {
            part->onDown = [this, slot] { m_handlers.slotDown(slot); };
            part->onClick = [this, slot] { m_handlers.slotClick(slot); };
            part->onUp = [this, slot] { m_handlers.slotUp(slot); };
            part->onMove = [this, slot] { m_handlers.slotMove(slot); };
        }
        Answer[i] = picture;
        lblAnswer[i] = caption;
    }
    // The typing line lies across both rows of slots, so only one of the two ways of answering can
    // be shown at a time; m_answerWay switches between them.
    edtAnswer = new TypedAnswerLine(this);
    edtAnswer->setGeometry(8, 361, 593, 38);
    edtAnswer->onAnswer = [this](const QString& typed) { m_handlers.typedAnswer(typed); };
}

void BoardWidget::buildQuestionBox(std::function<bool()> asking)
{
    // Above the question box, where the pause notice shows when paused.
    lblTranscription = new QLabel(this);
    // This is the very rectangle of lblNotice, which is why showPaused hides one while the other
    // has text.
    lblTranscription->setGeometry(8, 257, 593, 23);
    lblTranscription->setAlignment(Qt::AlignCenter);
    // Plain text keeps characters such as "<" visible instead of reading them as markup.
    lblTranscription->setTextFormat(Qt::PlainText);
    lblTranscription->setFont(uiFont(QStringLiteral("DejaVu Sans"), 15));
    lblTranscription->setStyleSheet(QStringLiteral("color: white;"));
    lblTranscription->setAttribute(Qt::WA_TransparentForMouseEvents);

    Memo1 = new QTextEdit(this);
    a11y::describe(Memo1, texts::StartPrompt, texts::QuestionBoxHelp);
    // The captions are copied into the reader as pointers, so they must exist by now. The reader
    // becomes a child of the box and is deleted with it.
    m_reader = new a11y::BoardReader(Memo1, lblAnswer, std::move(asking));
    Memo1->setGeometry(8, 280, 593, 57);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setLineWrapMode(QTextEdit::WidgetWidth);
    Memo1->setFont(questionFont());
    // The same width of frame with the focus and without, so nothing moves.
    Memo1->setStyleSheet(
        QStringLiteral("QTextEdit { background: %1; color: %2; border: 2px solid %3; }"
                       "QTextEdit:focus { border-color: %4; }")
            .arg(colors::css(colors::QuestionBox), colors::css(colors::QuestionText),
                 colors::css(colors::ResultsTable), colors::css(colors::FocusFrame)));
    m_answerWay =
        std::make_unique<AnswerWay>(edtAnswer,
                                    QList<QWidget*>{Answer.begin(), Answer.end()} +
                                        QList<QWidget*>{lblAnswer.begin(), lblAnswer.end()},
                                    Memo1);
    // Comes after the reader and the transcription label are made, because setMemoLines uses both.
    setMemoLines({texts::StartPrompt});
    // The reader's spoken text is the name of this box, and it is heard because the box holds the
    // focus.
    Memo1->setFocus();
}

void BoardWidget::buildScorePanel()
{
    Panel1 = new QFrame(this);
    Panel1->setGeometry(152, 136, 305, 121);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Made before the labels of the panel, so it lies beneath them. Positions from here on are
    // relative to the panel, not to the board.
    Image2 = new QLabel(Panel1);
    Image2->setGeometry(1, 1, 304, 120);
    Image2->setScaledContents(true);
    Image2->setPixmap(QPixmap::fromImage(builtInPicture(QStringLiteral("score_panel.bmp"))));
    a11y::markDecorative(Image2);
    Panel1->setAccessibleName(QStringLiteral("Счёт"));
    const QString arial = QStringLiteral("Arial");
    Label16 =
        makeLabel(Panel1, 17, 16, uiFont(arial, 12), colors::ScoreText, texts::RightCount + u'0');
    Label17 =
        makeLabel(Panel1, 17, 40, uiFont(arial, 12), colors::ScoreText, texts::WrongCount + u'0');
    Label19 =
        makeLabel(Panel1, 17, 63, uiFont(arial, 13), colors::ScoreText, texts::PointsCount + u'0');
    Label3 = makeLabel(Panel1, 16, 80, uiFont(QStringLiteral("Tahoma"), 25), colors::TimeText,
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
    lblNotice->setFont(uiFont(corsiva(), 19));
    lblNotice->setStyleSheet(QStringLiteral("color: %1;").arg(colors::css(colors::BoardText)));
    // The pointer passes through to the background, which clears the hover.
    lblNotice->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblNotice->setAccessibleDescription(QStringLiteral("Состояние игры"));
    lblGameNotice = new QLabel(this);
    lblGameNotice->setGeometry(250, 52, 351, 26);
    lblGameNotice->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblGameNotice->setTextFormat(Qt::PlainText);
    lblGameNotice->setFont(uiFont(corsiva(), 19));
    lblGameNotice->setStyleSheet(lblNotice->styleSheet());
    lblGameNotice->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblGameNotice->setAccessibleDescription(QStringLiteral("Сообщение игры"));

    // In the free band between the player's labels and the score panel, so
    // nothing else moves when it shows.
    lblFeedback = new FeedbackLine(this);
    lblFeedback->setGeometry(8, 100, 593, 30);
    lblFeedback->setFont(uiFont(corsiva(), 21));
    lblFeedback->setAccessibleDescription(QStringLiteral("Результат последнего ответа"));
}

QStringList BoardWidget::memoLines() const
{
    // Undoes the joining in setMemoLines. An empty box gives a list with one empty line, not an
    // empty list.
    return Memo1->toPlainText().split(QLatin1Char('\n'));
}

void BoardWidget::setMemoLines(const QStringList& lines)
{
    // The transcription belongs to the text being replaced, so it goes with it. A caller that
    // wants one must set it after this call.
    lblTranscription->clear();
    const QString text = lines.join(QLatin1Char('\n'));
    // A long question shows whole in a smaller font rather than run off the box.
    Memo1->setFont(
        largestFittingFont(questionFont(), MinimumQuestionPixelSize,
                           [&](const QFont& font) { return showsWhole(*Memo1, text, font); }));
    Memo1->setPlainText(text);
    // Alignment applies to the paragraphs of the selection, so all the text is selected for the
    // moment; otherwise only the cursor's paragraph would be centred.
    Memo1->selectAll();
    Memo1->setAlignment(Qt::AlignHCenter);
    // Moving the cursor to the start drops that selection, so the text is not left highlighted.
    QTextCursor cursor = Memo1->textCursor();
    cursor.movePosition(QTextCursor::Start);
    Memo1->setTextCursor(cursor);
    // The scroll bars are hidden, so the user could not easily see that the text began above the
    // visible part.
    Memo1->verticalScrollBar()->setValue(0);
    m_reader->boardChanged();
}

void BoardWidget::showQuestion(const Question& question)
{
    // Sets the prompt for choosing a slot; for a typed answer showHowToAnswer replaces it
    // afterwards.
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
    // The order matters: the box may be rewritten for typing, which clears the transcription, so
    // the transcription is shown last.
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
    // Only values that were really read replace what is shown; the text of any other field stays
    // as it was.
    if (opened.hasRead(OpenedKey::Question))
        setMemoLines({texts::OpenedQuestionPrompt, opened.board.question});
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const std::size_t i = std::size_t(slot - 1);
        // The key is counted up from Answer1, so the four answer keys must follow one another:
        // slot 3 has i = 2 and asks for Answer1 + 2.
        if (opened.hasRead(OpenedKey(int(OpenedKey::Answer1) + int(i))))
            lblAnswer[i]->setText(opened.board.answers[i]);
    }
}

void BoardWidget::showSettings(const SettingsRead& read, TimeValue gameTime)
{
    // Each setting acts only when it was read, so a partial read leaves the rest of the board
    // alone.
    if (read.gameTimeRead)
        setTimeLeftCaption(gameTime);
    // A setting that was not read differs from one read as false: only the latter clears the last
    // result.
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
    // The reader is told even when the result is not shown on the board; the flag is passed on so
    // that the spoken text can take it into account.
    tell(a11y::spokenResult(answered, showResult));
}

void BoardWidget::showGameOver(const QString& slotCaption)
{
    // The end of a game always shows zero time, whatever the clock label held before.
    setTimeLeftCaption(0);
    showAnswerWay(false);
    setAnswerCaptions(slotCaption);
    // The news waits in the reader until the handler is over, so it is spoken together with the
    // prompt set on the next line. The last result stays on the feedback line, unlike in
    // showNoGame.
    tell(slotCaption);
    showNewGamePrompt();
}

void BoardWidget::showNoGame(TimeValue timeLeft)
{
    setTimeLeftCaption(timeLeft);
    showAnswerWay(false);
    // An empty caption wipes the answers of the former game from all four slots.
    setAnswerCaptions(QString());
    lblFeedback->clear();
    showNewGamePrompt();
}

Failure BoardWidget::showBackground(LoadedSettings::Picture picture, const QString& path)
{
    if (picture == LoadedSettings::Picture::Clear)
        Image1->clear();
    // Clearing ends here too. A path that is not a file is no error: the present background simply
    // stays.
    if (picture != LoadedSettings::Picture::Show || !QFileInfo(path).isFile())
        return std::nullopt;
    QImage bitmap;
    // The picture is loaded aside first, so a bitmap that cannot be read gives an error and leaves
    // the former background in place.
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
    lblNotice->setText(paused ? texts::GamePaused : QString());
    // The transcription is hidden, not cleared, so it is back as soon as the game goes on.
    lblTranscription->setVisible(!paused);
    // Only the pause is announced; going on just empties the notice.
    if (paused)
        m_reader->tell(texts::GamePaused);
}

void BoardWidget::showCurrentPlayer(const QString& player)
{
    // The label holds a single line, so the name is brought onto one line before it is measured.
    const QString caption = texts::CurrentPlayerIs + players::nameOnOneLine(player);
    // Keeps the same margin on the right as on the left: with the label at 8 this is 607 - 16 =
    // 591 pixels. A longer caption is cut at its end and gets "…".
    const int width = ClientSize.width() - 2 * Label1->x();
    Label1->setCaption(Label1->fontMetrics().elidedText(caption, Qt::ElideRight, width));
}

void BoardWidget::showRecord(qint32 best)
{
    // This label is shared with showSavedAt, so the record replaces a save time shown there, and
    // the other way round.
    Label2->setCaption(texts::RecordIs + integerText(best));
    // The labels fit their captions only when these change; each call widens
    // them a little, so long names never clip.
    for (QLabel* label : {static_cast<QLabel*>(Label2), static_cast<QLabel*>(Label1)})
        label->resize(label->width() + 10, label->height());
}

void BoardWidget::showSavedAt(const QString& savedAt, TimeValue timeLeft)
{
    // For a restored game the save time takes the place of the record; no widening follows here as
    // it does in showRecord.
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
    // The slot must be 1 to 4, as the index is not checked. The kind of picture is remembered
    // beside the pixmap, which cannot tell it.
    m_slotPictures[std::size_t(slot - 1)] = picture;
    Answer[std::size_t(slot - 1)]->setPixmap(m_answerPictures[std::size_t(picture)]);
}

void BoardWidget::hoverSlot(int slot)
{
    // One slot at a time is highlighted. With slot 2 lit, a call for slot 3 does nothing until
    // leaveSlots has run, and repeated moves over one slot do not set its picture again.
    if (m_hoverShown)
        return;
    setSlotPicture(slot, SlotPicture::Hover);
    m_hoverSlot = slot;
    m_hoverShown = true;
}

void BoardWidget::leaveSlots()
{
    // Without a highlight nothing is redrawn, so this can be called on every pointer move.
    if (!m_hoverShown)
        return;
    // The slot goes back to its normal picture whatever it shows now, even a pressed one.
    if (m_hoverSlot >= 1 && m_hoverSlot <= SlotCount)
        setSlotPicture(m_hoverSlot, SlotPicture::Normal);
    // Clearing the flag is what lets hoverSlot light a slot again; the old slot number may stay,
    // as it is read only while the flag is set.
    m_hoverShown = false;
}

} // namespace wm
