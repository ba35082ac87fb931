#include "Unit1.h"

#include "exportwindow.h"
#include "gamesummarywindow.h"
#include "importwindow.h"
#include "mydictionarywindow.h"
#include "progresswindow.h"
#include "board/typedanswerline.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "UnitHelp.h"
#include "UnitOpen.h"
#include "UnitSave.h"
#include "board/boardaccess.h"
#include "services/accessibility.h"
#include "board/answerslot.h"
#include "words/askedwords.h"
#include "words/dictionary.h"
#include "board/feedbackline.h"
#include "forms.h"
#include "placementwindow.h"
#include "session/session.h"
#include "text/paths.h"
#include "players/players.h"
#include "game/quiz.h"
#include "players/settingsstore.h"
#include "text/textfile.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

#include <utility>


namespace wm {

namespace texts {
const QString StartPrompt = QStringLiteral("Для начала игры нажмите \"F2\"");
const QString NewGamePrompt = QStringLiteral("Для начала новой игры нажмите F2");
const QString QuestionPrompt = QStringLiteral("Выберите правильный перевод слова:");
const QString OpenedQuestionPrompt = QStringLiteral("Выберите перевод слова:");
const QString SavedAt = QStringLiteral("Время сохранения: ");
const QString TimeLeftOpened = QStringLiteral("У вас осталось: ");
const QString TimeLeft = QStringLiteral("У вас осталось: ");
const QString RightCount = QStringLiteral("Количество правильных ответов: ");
const QString WrongCount = QStringLiteral("Количество неправильных ответов: ");
const QString PointsCount = QStringLiteral("Количество набранных очков: ");
const QString CurrentPlayer = QStringLiteral("Текущий игрок:");
const QString CurrentPlayerIs = QStringLiteral("Текущий игрок: ");
const QString Record = QStringLiteral("Ваш рекорд:");
const QString RecordIs = QStringLiteral("Ваш рекорд: ");
const QString UserDictionaryOnlyCaption = QStringLiteral("Ошибка загрузки словаря");
const QString UserDictionaryOnly = QStringLiteral(
    "Программа не нашла главного словаря\r\nПодключён словарь пользователя\r\n"
    "Главный словарь вы можете скачать с сайта программы");
const QString NoDictionaryCaption = QStringLiteral("Ошибка");
const QString NoDictionary =
    QStringLiteral("Программа не нашла ни одного словаря!\r\n"
                   "Если у вас нет словаря, то вы его можете скачать с сайта программы");
const QString TooFewWordsCaption = QStringLiteral("Недостаточно слов в словаре");
const QString TooFewWords = QStringLiteral(
    "Для игры необходимо не менее 4 слов в словаре!\r\n"
    "Для добавления используйте команду Сервис → Добавить слово в словарь или скачайте "
    "словарь с сайта программы.");
const QString NewGameQuestion = QStringLiteral("Вы действительно хотите начать новую игру?");
const QString InvalidBitmap = QStringLiteral("Bitmap image is not valid");
const QString SaveBeforeChangingPlayer =
    QStringLiteral("Перед выбором нового игрока сохранить изменения?");
const QString ConfirmChangingPlayer =
    QStringLiteral("Вы действительно хотите сменить игрока? Это вызовет окончание игры.");
const QString QuestionCaption = QStringLiteral("Вопрос");
const QString SaveChangesToFile = QStringLiteral("Сохранить изменения в файл?");
const QString SaveThisGame = QStringLiteral("Сохранить эту игру?");
const QString LeavingCaption = QStringLiteral("Сохранение Wordmill");
const QString GamePaused =
    QStringLiteral("Игра приостановлена. Продолжить: Файл → Продолжить игру");
const QString QuestionBoxHelp =
    QStringLiteral("Вопрос и варианты ответа. Ответить: клавиши 1–4 или A–D; новая игра: F2");
} // namespace texts

namespace {

const QSize ClientSize(607, 425);
const QSize SlotSize(289, 33);

constexpr int MinimumQuestionPixelSize = 11;

QFont questionFont()
{
    return uiFont(QStringLiteral("Sylfaen"), 17, true);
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

TfrmMain::TfrmMain(Forms& forms, Services& services)
    : state(forms.session.state), pronouncer(services.speech), m_forms(forms),
      m_services(services), m_session(forms.session)
{
    a11y::installBoardInterfaces();
    setWindowTitle(ApplicationTitle);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
    setFont(uiFont(QStringLiteral("MS Sans Serif"), 11));
    auto* board = new QWidget(this);
    board->setFixedSize(ClientSize);
    board->setAutoFillBackground(true);
    QPalette palette = board->palette();
    palette.setColor(QPalette::Window, colors::Board);
    board->setPalette(palette);
    setCentralWidget(board);
    buildBoard(board);
    buildMenu();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &TfrmMain::Timer1Timer);
    Timer2.setInterval(50);
    connect(&Timer2, &QTimer::timeout, this, &TfrmMain::Timer2Timer);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::buildBoard(QWidget* board)
{
    Image1 = new QLabel(board);
    Image1->setGeometry(QRect(QPoint(0, 0), ClientSize));
    Image1->setScaledContents(true);
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    a11y::markDecorative(Image1);

    m_answerPictures = {transparentPicture(builtInPicture(QStringLiteral("answer_normal.bmp")), SlotSize),
                        transparentPicture(builtInPicture(QStringLiteral("answer_hover.bmp")), SlotSize),
                        transparentPicture(builtInPicture(QStringLiteral("answer_pressed.bmp")), SlotSize)};

    const QFont corsiva = QStringLiteral("Monotype Corsiva");
    Label2 =
        makeLabel(board, 8, 48, uiFont(corsiva.family(), 21), colors::BoardText, texts::Record);
    Label1 = makeLabel(board, 8, 8, uiFont(corsiva.family(), 29), colors::BoardText,
                       texts::CurrentPlayer);
    buildAnswerSlots(board);

    // Above the question box, where the pause notice shows when paused.
    lblTranscription = new QLabel(board);
    lblTranscription->setGeometry(8, 257, 593, 23);
    lblTranscription->setAlignment(Qt::AlignCenter);
    lblTranscription->setTextFormat(Qt::PlainText);
    lblTranscription->setFont(uiFont(QStringLiteral("DejaVu Sans"), 15));
    lblTranscription->setStyleSheet(QStringLiteral("color: white;"));
    lblTranscription->setAttribute(Qt::WA_TransparentForMouseEvents);

    Memo1 = new QTextEdit(board);
    a11y::describe(Memo1, texts::StartPrompt, texts::QuestionBoxHelp);
    m_reader = new a11y::BoardReader(Memo1, lblAnswer, [this] { return state.RealButton != 0; });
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
    Memo1->installEventFilter(this);
    m_answerWay = std::make_unique<AnswerWay>(
        edtAnswer, QList<QWidget*>{Answer.begin(), Answer.end()} + QList<QWidget*>{lblAnswer.begin(), lblAnswer.end()},
        Memo1);
    setMemoLines({texts::StartPrompt});
    Memo1->setFocus();

    buildScorePanel(board);

    lblNotice = new QLabel(board);
    lblNotice->setGeometry(8, 257, 593, 23);
    lblNotice->setAlignment(Qt::AlignCenter);
    lblNotice->setTextFormat(Qt::PlainText);
    lblNotice->setFont(uiFont(corsiva.family(), 19));
    lblNotice->setStyleSheet(QStringLiteral("color: %1;").arg(colors::css(colors::BoardText)));
    // The pointer passes through to the background, which clears the hover.
    lblNotice->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblNotice->setAccessibleDescription(QStringLiteral("Состояние игры"));

    // In the free band between the player's labels and the score panel, so
    // nothing else moves when it shows.
    lblFeedback = new FeedbackLine(board);
    lblFeedback->setGeometry(8, 100, 593, 30);
    lblFeedback->setFont(uiFont(corsiva.family(), 21));
    lblFeedback->setAccessibleDescription(QStringLiteral("Результат последнего ответа"));
}

void TfrmMain::buildAnswerSlots(QWidget* board)
{
    // Drawing order from the bottom: A, C, B, D, each picture under its label.
    const QPoint pictureAt[SlotCount] = {{8, 343}, {312, 344}, {8, 384}, {312, 384}};
    const QPoint labelAt[SlotCount] = {{16, 351}, {320, 351}, {16, 392}, {320, 392}};
    for (int slot : {1, 3, 2, 4}) {
        const std::size_t i = std::size_t(slot - 1);
        auto* picture = new AnswerPart(board);
        a11y::markDecorative(picture);
        picture->setGeometry(QRect(pictureAt[i], SlotSize));
        auto* caption = new AnswerCaption(board);
        caption->slot = slot;
        caption->setGeometry(QRect(labelAt[i], QSize(273, 20)));
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(uiFont(QStringLiteral("MS Sans Serif"), 15, true));
        QPalette lime = caption->palette();
        lime.setColor(QPalette::WindowText, colors::AnswerText);
        caption->setPalette(lime);
        for (AnswerPart* part : {picture, static_cast<AnswerPart*>(caption)}) {
            part->onDown = [this, slot] { AnswerMouseDown(slot); };
            part->onClick = [this, slot] { AnswerClick(slot); };
            part->onUp = [this, slot] { AnswerMouseUp(slot); };
            part->onMove = [this, slot] { AnswerMouseMove(slot); };
        }
        Answer[i] = picture;
        lblAnswer[i] = caption;
    }
    edtAnswer = new TypedAnswerLine(board);
    edtAnswer->setGeometry(8, 361, 593, 38);
    edtAnswer->onAnswer = [this](const QString& typed) { TypedAnswerEnter(typed); };
}

void TfrmMain::buildScorePanel(QWidget* board)
{
    Panel1 = new QFrame(board);
    Panel1->setGeometry(152, 136, 305, 121);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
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

void TfrmMain::buildMenu()
{
    auto item = [this](QMenu* menu, const QString& caption, void (TfrmMain::*handler)(),
                       const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu(QStringLiteral("Файл"));
    N8 = item(file, QStringLiteral("Новая игра"), &TfrmMain::N8Click, Qt::Key_F2);
    N24 = item(file, MistakesPractice::Caption, &TfrmMain::N24Click, Qt::Key_F3);
    N25 = item(file, LearningQuestions::Caption, &TfrmMain::N25Click, Qt::Key_F4);
    N9 = item(file, QStringLiteral("Открыть"), &TfrmMain::N9Click, QKeySequence(Qt::CTRL | Qt::Key_O));
    N2 = item(file, QStringLiteral("Сохранить"), &TfrmMain::N2Click, QKeySequence(Qt::CTRL | Qt::Key_S));
    N16 = item(file, QStringLiteral("Сохранить как..."), &TfrmMain::N16Click);
    N2->setEnabled(false);
    N16->setEnabled(false);
    file->addSeparator();
    N19 = item(file, QStringLiteral("Приостановить игру"), &TfrmMain::N19Click);
    N20 = item(file, QStringLiteral("Продолжить игру"), &TfrmMain::N20Click);
    N18 = item(file, QStringLiteral("Закончить игру"), &TfrmMain::N18Click);
    file->addSeparator();
    N4 = item(file, QStringLiteral("Выход"), &TfrmMain::N4Click);

    QMenu* service = menuBar()->addMenu(QStringLiteral("Сервис"));
    N11 = item(service, QStringLiteral("Настройка"), &TfrmMain::N11Click);
    N15 = item(service, QStringLiteral("Сменить игрока"), &TfrmMain::N15Click);
    N14 = item(service, QStringLiteral("Просмотр результатов"), &TfrmMain::N14Click);
    N26 = item(service, QStringLiteral("Мой прогресс"), &TfrmMain::N26Click);
    N12 = item(service, QStringLiteral("Добавить слово в словарь"), &TfrmMain::N12Click);
    N21 = item(service, QStringLiteral("Мой словарь"), &TfrmMain::N21Click);
    N22 = item(service, QStringLiteral("Импорт слов…"), &TfrmMain::N22Click);
    N23 = item(service, QStringLiteral("Экспорт словаря…"), &TfrmMain::N23Click);
    N13 = item(service, QStringLiteral("Перевод слова"), &TfrmMain::N13Click);
    sayWordAction = item(service, QStringLiteral("Произнести слово"), &TfrmMain::sayWordClick, Qt::Key_F5);

    QMenu* help = menuBar()->addMenu(QStringLiteral("Справка"));
    N7 = item(help, QStringLiteral("Прочитай меня"), &TfrmMain::N7Click, Qt::Key_F1);
    N6 = item(help, QStringLiteral("О программе..."), &TfrmMain::N6Click);
    a11y::giveMnemonics(menuBar()->actions());
}

QStringList TfrmMain::memoLines() const
{
    return Memo1->toPlainText().split(QLatin1Char('\n'));
}

void TfrmMain::setMemoLines(const QStringList& lines)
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

// ---- start-up ------------------------------------------------------------

void TfrmMain::FormCreate()
{
    for (int slot = 1; slot <= SlotCount; ++slot)
        setSlotPicture(slot, SlotPicture::Normal);
    if (!loadDictionariesAtStart() || !LoadRegistrySetings())
        return;
    FileAccess(paths::PlayersFile);
    if (!LoadPlayersInformation())
        return;
    Timer2.start();
}

bool TfrmMain::loadDictionariesAtStart()
{
    ensureDictionaryFolder(m_services.programFolder);
    switch (findDictionaries()) {
    case DictionariesFound::Main:
        break;
    case DictionariesFound::UserOnly:
        m_services.dialogs.messageBox(texts::UserDictionaryOnly, texts::UserDictionaryOnlyCaption,
                                      MsgButtons::Ok, MsgIcon::Warning);
        break;
    case DictionariesFound::None:
        m_services.dialogs.messageBox(texts::NoDictionary, texts::NoDictionaryCaption,
                                      MsgButtons::Ok, MsgIcon::Error);
        break;
    }
    return !reported(m_services.dialogs, m_session.loadWordsAtStart());
}

bool TfrmMain::LoadRegistrySetings()
{
    const SettingsRead read = m_session.LoadRegistrySetings();
    if (read.gameTimeRead)
        setTimeLeftCaption(state.GameTime);
    if (read.showAnswer && !*read.showAnswer)
        lblFeedback->clear();
    if (read.pronounce)
        pronouncer.setAutomatic(*read.pronounce);
    if (showReports(m_services.dialogs, read.reports) || !read.complete)
        return false;
    switch (read.picture) {
    case LoadedSettings::Picture::Untouched:
        break;
    case LoadedSettings::Picture::Clear:
        Image1->clear();
        break;
    case LoadedSettings::Picture::Show:
        return showBackgroundPicture();
    }
    return true;
}

bool TfrmMain::showBackgroundPicture()
{
    const QString path = m_services.programFolder + paths::BackgroundImageName;
    if (!QFileInfo(path).isFile())
        return true;
    QImage picture;
    if (!picture.load(path, "BMP")) {
        showErrorReport(m_services.dialogs, {texts::InvalidBitmap});
        return false;
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
    return true;
}

bool TfrmMain::LoadPlayersInformation()
{
    return showResult(m_services.dialogs, m_session.LoadPlayersInformation(m_services.clock.now()));
}

bool TfrmMain::rewritePlayersFile(const QString& newText, const std::optional<PlayerChange>& change)
{
    return showResult(m_services.dialogs,
                      m_session.rewritePlayersFile(newText, change, m_services.clock.now()));
}

void TfrmMain::Timer2Timer()
{
    Timer2.stop();
    showModally(m_forms.frmChoiceUser);
}

// ---- the game ------------------------------------------------------------

bool TfrmMain::NewQuestion()
{
    return showQuestion(m_session.NewQuestion(m_services.clock.now()));
}

// Puts a question drawn on the board; false (after a warning) when the word
// list was too short for one.
bool TfrmMain::showQuestion(const std::optional<DrawnQuestion>& drawn)
{
    if (!drawn) {
        m_services.dialogs.messageBox(texts::TooFewWords, texts::TooFewWordsCaption, MsgButtons::Ok,
                                      MsgIcon::Warning);
        return false;
    }
    const Question& question = drawn->question;
    setMemoLines({texts::QuestionPrompt, question.question});
    for (int slot = 1; slot <= SlotCount; ++slot)
        lblAnswer[std::size_t(slot - 1)]->setText(question.captions[std::size_t(slot - 1)]);
    // The time taken to answer runs from when the player can see the
    // question, after any box.
    if (showReports(m_services.dialogs, drawn->reports))
        m_session.records().questionShown(m_services.clock.now());
    if (drawn->typed)
        m_answerWay->showLine();
    else
        m_answerWay->showSlots();
    showQuestionNotes(question);
    return true;
}

bool TfrmMain::typingAnswer() const
{
    return m_answerWay->typing();
}

// An English question is said and shown with its transcription, if it has
// one; a Russian one waits for its answer, which would be given away.
void TfrmMain::showQuestionNotes(const Question& shown)
{
    pronouncer.questionShown(shown.asked());
    const Transcriptions& transcriptions = m_forms.wordNotes.transcriptions();
    if (shown.direction != settings::EnglishToRussian && !transcriptions.of(shown.question).isEmpty())
        lblTranscription->setText(withTranscription(shown.question, transcriptions));
}

void TfrmMain::UpdateKolichestvo()
{
    Label16->setCaption(texts::RightCount + integerText(state.RightAnswers));
    Label17->setCaption(texts::WrongCount + integerText(state.WrongAnswers));
    Label19->setCaption(texts::PointsCount + integerText(state.Points));
}

void TfrmMain::AnswerClick(int slot)
{
    showOutcome(m_session.answer({slot, std::nullopt}, m_services.clock.now()));
}

void TfrmMain::TypedAnswerEnter(const QString& typed)
{
    showOutcome(m_session.answer({0, typed}, m_services.clock.now()));
}

// What follows a counted answer, chosen or typed: its sound and result, what
// keeping it found, then the end of the game or the next question.
void TfrmMain::showOutcome(const AnswerOutcome& outcome)
{
    if (!outcome.counted)
        return;
    const AnsweredQuestion& answered = outcome.answered;
    m_services.sound.play(answered.right ? paths::RightSound : paths::WrongSound);
    UpdateKolichestvo();
    pronouncer.answered(answered.asked);
    if (m_session.showAnswer())
        lblFeedback->showAnswer(
            answered, m_forms.wordNotes.transcriptions().of(englishSide(answered.asked)));
    m_reader->tell(a11y::spokenResult(answered, m_session.showAnswer()));
    showReports(m_services.dialogs, outcome.reports);
    if (outcome.ended) {
        showEnd(*outcome.ended);
        return;
    }
    showQuestion(outcome.next);
    if (!outcome.notice.isEmpty())
        lblNotice->setText(outcome.notice);
}

void TfrmMain::N8Click()
{
    startGame(std::make_unique<RandomDrawing>());
}

void TfrmMain::N24Click()
{
    startGame(m_session.practice());
}

void TfrmMain::N25Click()
{
    auto runPlacement = [this](const DrawContext& context, const LearningWords& words,
                               AnswerRecords& records) {
        return m_forms.frmPlacement->runFor(context, words, records);
    };
    Reports reports;
    auto source = m_session.learningGame(runPlacement, m_services.clock.now(), reports);
    showReports(m_services.dialogs, reports);
    startGame(std::move(source));
}

// A new game with questions from `source`; over a game that is active only
// after the user agreed to leave it.
void TfrmMain::startGame(std::unique_ptr<QuestionSource> source)
{
    // With the player known, a source with nothing to ask says so before
    // anything else is asked.
    if (!playerChoiceNeeded() && refuseWhenNothingToAsk(*source))
        return;
    if (state.GameActive) {
        Timer1.stop();
        const MsgAnswer answer = m_services.dialogs.messageBox(
            texts::NewGameQuestion, texts::QuestionCaption, MsgButtons::YesNo, MsgIcon::Question);
        if (answer != MsgAnswer::Yes) {
            continueCountdown();
            return;
        }
        // No new game: the old one stays on the board, waiting for the user.
        if (!choosePlayerIfNeeded() || !showFirstQuestion(std::move(source))) {
            pauseGame();
            return;
        }
        setTimeLeftCaption(state.GameTime);
        showNewScore();
        runGame();
        return;
    }
    if (!choosePlayerIfNeeded() || !showFirstQuestion(std::move(source)))
        return;
    runGame();
    showNewScore();
}

// The first question of a new game; until it shows, the board and the game
// that was played stay as they were.
bool TfrmMain::showFirstQuestion(std::unique_ptr<QuestionSource> source)
{
    if (refuseWhenNothingToAsk(*source))
        return false;
    const QDateTime now = m_services.clock.now();
    reported(m_services.dialogs, m_session.beforeFirstQuestion(*source, now));
    if (!showQuestion(m_session.startGame(std::move(source), m_services.clock.now())))
        return false;
    beginGame();
    return true;
}

// Says why the current player has nothing to be asked and returns true, or
// returns false when there is something to ask. The countdown waits while
// the message is read.
bool TfrmMain::refuseWhenNothingToAsk(QuestionSource& source)
{
    const auto nothing = m_session.nothingToAsk(source, m_services.clock.now());
    if (!nothing)
        return false;
    Timer1.stop();
    m_services.dialogs.messageBox(nothing->text, nothing->caption, MsgButtons::Ok, MsgIcon::None);
    continueCountdown();
    return true;
}

// A game starts afresh: no feedback on the board, no summary of an earlier
// game beside it.
void TfrmMain::beginGame()
{
    lblFeedback->clear();
    if (m_forms.frmGameSummary.made())
        m_forms.frmGameSummary->hide();
}

void TfrmMain::playOpenedGame()
{
    UpdateKolichestvo();
    m_answerWay->showSlots();
    m_session.playOpenedGame();
    beginGame();
    runGame();
    N2->setEnabled(true);
}

// The values and the board of a game file, as far as they were read.
void TfrmMain::showOpenedGame(const gamefile::OpenedGame& opened)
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

// A game is played for the current player: after an opened game, or with
// nobody current (the players file was never read, or the current player was
// deleted), the chooser comes first. False when still nobody is current.
bool TfrmMain::choosePlayerIfNeeded()
{
    if (playerChoiceNeeded())
        showModally(m_forms.frmChoiceUser);
    return hasCurrentPlayer(state);
}

bool TfrmMain::playerChoiceNeeded() const
{
    return state.GameFromFile || !hasCurrentPlayer(state);
}

// A new game's score, and saving it is possible.
void TfrmMain::showNewScore()
{
    N2->setEnabled(true);
    N16->setEnabled(true);
    UpdateKolichestvo();
}

void TfrmMain::Timer1Timer()
{
    if (const auto end = m_session.tick(m_services.clock.now()))
        showEnd(*end);
    else
        setTimeLeftCaption(state.GameTimePoz);
}

// The end of a game played out: the board says so, then what recording the
// game found, then its summary.
void TfrmMain::showEnd(const GameEnd& end)
{
    m_services.sound.play(paths::EndSound);
    Timer1.stop();
    showPaused(false);
    Label3->setCaption(texts::TimeLeft + QStringLiteral("0:00:00"));
    m_answerWay->showSlots();
    setAnswerCaptions(end.slotCaption);
    m_reader->tell(end.slotCaption);
    setMemoLines({texts::NewGamePrompt});
    N2->setEnabled(true);
    showReports(m_services.dialogs, end.reports);
    if (end.recorded) {
        m_forms.frmChoiceUser->refreshList();
        m_forms.frmChoiceUser->ListBox1Click();
    }
    showGameSummary(end.summary);
}

void TfrmMain::showGameSummary(const SummaryOfGame& summary)
{
    m_forms.frmGameSummary->showSummary(summary.summary, summary.mistakesInBook, summary.lines);
}

void TfrmMain::DestoryGame()
{
    Timer1.stop();
    m_session.DestoryGame();
    setTimeLeftCaption(state.GameTime);
    m_answerWay->showSlots();
    setAnswerCaptions(QString());
    showPaused(false);
    lblFeedback->clear();
    setMemoLines({texts::NewGamePrompt});
    N2->setEnabled(true);
    UpdateKolichestvo();
}

void TfrmMain::forgetDeletedCurrentPlayer()
{
    if (state.GameActive)
        DestoryGame();
    state.PlayerName.clear();
    showCurrentPlayer();
}

void TfrmMain::N18Click()
{
    // The summary shows the game as it was, before its board is cleared.
    const bool ended = state.GameActive;
    const GameSummary summary = m_session.gameLog().summary(state);
    DestoryGame();
    if (ended)
        showGameSummary(m_session.summaryOf(summary, m_services.clock.now()));
}

void TfrmMain::N19Click()
{
    pauseGame();
}

void TfrmMain::N20Click()
{
    if (state.GameActive)
        runGame();
}

void TfrmMain::runGame()
{
    state.GameActive = true;
    showPaused(false);
    startCountdown();
}

void TfrmMain::pauseGame()
{
    Timer1.stop();
    if (state.GameActive)
        showPaused(true);
}

void TfrmMain::continueCountdown()
{
    if (slotsAnswer(state))
        startCountdown();
}

// The one place that starts the countdown.
void TfrmMain::startCountdown()
{
    if (!Timer1.isActive())
        Timer1.start();
}

void TfrmMain::showPaused(bool paused)
{
    state.GamePaused = paused;
    lblNotice->setText(paused ? texts::GamePaused : QString());
    lblTranscription->setVisible(!paused);
    if (paused)
        m_reader->tell(texts::GamePaused);
}

// ---- what is kept of the answers -------------------------------------------

void TfrmMain::writeMistakesBookNow()
{
    m_session.writeMistakesBookNow();
    showReports(m_services.dialogs, m_session.takeReports());
}

const WordMemory& TfrmMain::answerMemory()
{
    const WordMemory& memory = m_session.answerMemory(m_services.clock.now());
    showReports(m_services.dialogs, m_session.takeReports());
    return memory;
}

void TfrmMain::takeRecordsRead()
{
    showReports(m_services.dialogs, m_session.takeRecordsRead(m_services.clock.now()));
}

void TfrmMain::startReadingReviews()
{
    m_session.startReadingReviews(m_services.clock.now());
}

void TfrmMain::setTimeLeftCaption(TimeValue timeLeft)
{
    Label3->setCaption(texts::TimeLeft + timeText(timeLeft));
}

void TfrmMain::setAnswerCaptions(const QString& caption)
{
    for (AnswerCaption* label : lblAnswer)
        label->setText(caption);
}

// ---- the answer slots as buttons -------------------------------------------

void TfrmMain::setSlotPicture(int slot, SlotPicture picture)
{
    m_slotPictures[std::size_t(slot - 1)] = picture;
    Answer[std::size_t(slot - 1)]->setPixmap(m_answerPictures[std::size_t(picture)]);
}

void TfrmMain::AnswerMouseMove(int slot)
{
    if (m_hoverShown)
        return;
    setSlotPicture(slot, SlotPicture::Hover);
    m_hoverSlot = slot;
    m_hoverShown = true;
}

void TfrmMain::Image1MouseMove()
{
    if (!m_hoverShown)
        return;
    if (m_hoverSlot >= 1 && m_hoverSlot <= SlotCount)
        setSlotPicture(m_hoverSlot, SlotPicture::Normal);
    m_hoverShown = false;
}

void TfrmMain::AnswerMouseDown(int slot)
{
    if (slotsAnswer(state))
        setSlotPicture(slot, SlotPicture::Pressed);
}

void TfrmMain::AnswerMouseUp(int slot)
{
    setSlotPicture(slot, SlotPicture::Normal);
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseMove)
        Image1MouseMove();
    if (watched == Memo1 && event->type() == QEvent::KeyPress && answerByKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == Memo1 && event->type() == QEvent::KeyRelease)
        rememberKeyRelease(static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::keyPressEvent(QKeyEvent* event)
{
    if (!answerByKey(event))
        QMainWindow::keyPressEvent(event);
}

void TfrmMain::keyReleaseEvent(QKeyEvent* event)
{
    rememberKeyRelease(event);
    QMainWindow::keyReleaseEvent(event);
}

void TfrmMain::rememberKeyRelease(const QKeyEvent* release)
{
    m_releasedScanCode = release->nativeScanCode();
    m_releasedAt = release->timestamp();
}

// A held key repeats. Qt marks the repeats, but on X11 it can miss them; the
// window system then sends each repeat as a release and a press of the same
// key at the same moment, which no hand can do.
bool TfrmMain::isRepeatOfAHeldKey(const QKeyEvent* press) const
{
    if (press->isAutoRepeat())
        return true;
    return press->timestamp() != 0 && press->timestamp() == m_releasedAt &&
           press->nativeScanCode() == m_releasedScanCode;
}

bool TfrmMain::answerByKey(QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int slot = slotOfKey(event->text());
    if (slot == 0)
        return false;
    // Only the first press of a held key answers.
    if (isRepeatOfAHeldKey(event))
        return true;
    AnswerMouseDown(slot);
    AnswerClick(slot);
    AnswerMouseUp(slot);
    return true;
}

// ---- saving, changing the player and leaving ---------------------------------

void TfrmMain::showCurrentPlayer()
{
    const QString caption = texts::CurrentPlayerIs + players::nameOnOneLine(state.PlayerName);
    const int width = ClientSize.width() - 2 * Label1->x();
    Label1->setCaption(Label1->fontMetrics().elidedText(caption, Qt::ElideRight, width));
}

void TfrmMain::showRecord(qint32 best)
{
    Label2->setCaption(texts::RecordIs + integerText(best));
    // The labels fit their captions only when these change; each call widens
    // them a little, so long names never clip.
    for (QLabel* label : {static_cast<QLabel*>(Label2), static_cast<QLabel*>(Label1)})
        label->resize(label->width() + 10, label->height());
}

void TfrmMain::showSavedAt(const QString& savedAt)
{
    Label2->setCaption(texts::SavedAt + savedAt);
    Label3->setCaption(texts::TimeLeftOpened + timeText(state.GameTimePoz));
}

void TfrmMain::askForGame(GameKind kind)
{
    if (kind == GameKind::Practice)
        N24Click();
    else if (kind == GameKind::Learning)
        N25Click();
    else
        N8Click();
}

void TfrmMain::N2Click()
{
    if (!state.SaveFileName.isEmpty())
        m_forms.frmSave->Save(state.SaveFileName, false);
    else
        showModally(m_forms.frmSave);
}

void TfrmMain::N16Click()
{
    showModally(m_forms.frmSave);
}

void TfrmMain::N15Click()
{
    if (!state.GameActive) {
        showModally(m_forms.frmChoiceUser);
        return;
    }
    // Progress that a save would keep: a saved game that has not been played
    // on, or a restored game that has.
    if (state.GameSaved != state.GameFromFile) {
        Timer1.stop();
        switch (m_services.dialogs.messageBox(texts::SaveBeforeChangingPlayer, texts::QuestionCaption,
                                              MsgButtons::YesNoCancel, MsgIcon::Question)) {
        case MsgAnswer::Yes:
            changePlayerAfterSaving(true);
            break;
        case MsgAnswer::No:
            changePlayerAfterSaving(false);
            break;
        default:
            continueCountdown();
            break;
        }
        return;
    }
    if (m_services.dialogs.messageBox(texts::ConfirmChangingPlayer, texts::QuestionCaption, MsgButtons::YesNo,
                                      MsgIcon::Question) == MsgAnswer::Yes)
        changePlayerAfterSaving(false);
}

void TfrmMain::changePlayerAfterSaving(bool save)
{
    // The game stays as it was, waiting for the user.
    if (save && !m_forms.frmSave->Save(state.SaveFileName, false)) {
        pauseGame();
        return;
    }
    DestoryGame();
    showModally(m_forms.frmChoiceUser);
}

bool TfrmMain::FormCloseQuery()
{
    if (state.GameActive == state.GameSaved)
        return true;
    const bool hasFile = !state.SaveFileName.isEmpty();
    const MsgAnswer answer = m_services.dialogs.messageBox(
        hasFile ? texts::SaveChangesToFile : texts::SaveThisGame, texts::LeavingCaption, MsgButtons::YesNoCancel,
        MsgIcon::Warning);
    if (answer == MsgAnswer::No)
        return true;
    if (answer == MsgAnswer::Yes) {
        if (hasFile)
            m_forms.frmSave->Save(state.SaveFileName, false);
        else
            showModally(m_forms.frmSave);
    }
    return false;
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The last answers reach the file while a failure can still be told.
    writeMistakesBookNow();
    event->accept();
}

// ---- simple menu commands --------------------------------------------------

void TfrmMain::sayWordClick()
{
    pronouncer.repeat();
}

void TfrmMain::N4Click()
{
    close();
}

void TfrmMain::N6Click()
{
    showModally(m_forms.frmAbout);
}

void TfrmMain::N7Click()
{
    showReadMe(m_services, this);
}

void TfrmMain::N9Click()
{
    showModally(m_forms.frmOpen);
}

void TfrmMain::N11Click()
{
    showModally(m_forms.frmSeting);
}

void TfrmMain::N12Click()
{
    showModally(m_forms.frmAddWord);
}

namespace texts {
const QString TranslatorCaption = QStringLiteral("Переводчик");
const QString NoTranslatorInGame =
    QStringLiteral("Во время игры использование переводчика невозможно.\r\n"
                   "Закончите игру или выполните команду меню Файл → Закончить игру.");
} // namespace texts

// The translator would give the answers away during a game. The countdown
// waits while the refusal is read; a paused game stays paused.
void TfrmMain::N13Click()
{
    if (state.GameActive) {
        Timer1.stop();
        m_services.dialogs.messageBox(texts::NoTranslatorInGame, texts::TranslatorCaption, MsgButtons::Ok,
                                      MsgIcon::Warning);
        continueCountdown();
        return;
    }
    showModally(m_forms.frmTranslate);
}

void TfrmMain::N14Click()
{
    showModally(m_forms.frmUsers);
}

void TfrmMain::N26Click()
{
    showModally(m_forms.frmProgress);
}

// The dictionary windows, like the add-word window, leave the countdown as it
// is: a game runs on with the changed word list.
void TfrmMain::N21Click()
{
    showModally(m_forms.frmMyDictionary);
}

void TfrmMain::N22Click()
{
    const QString path = m_services.dialogs.chooseWordList();
    if (!path.isEmpty())
        m_forms.frmImport->showFor(path);
}

void TfrmMain::N23Click()
{
    showModally(m_forms.frmExport);
}

void TfrmMain::showModally(QDialog* window)
{
    window->exec();
}

} // namespace wm
