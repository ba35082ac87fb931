/*
 * Builds the settings window, fills its controls from the settings store when it is shown, and
 * writes them back when OK is pressed. Reading and writing both go one setting at a time and stop
 * at the first failure, which is reported to the user. Once all the writes succeed, the board
 * reloads its settings, and only then does the window close. The background picture takes a
 * separate path: it is converted and stored as soon as it is picked, without waiting for OK.
 */
#include "Unit2.h"

#include "board/gameboard.h"
#include "forms.h"
#include "learning/typedquestions.h"
#include "players/settingsstore.h"
#include "services/accessibility.h"
#include "text/paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QImageWriter>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QTimeEdit>

namespace wm {

namespace texts {
const QString SettingsCaption = QStringLiteral("Настройка");
const QString Direction = QStringLiteral("Направление перевода при игре");
const QString EnglishRussian = QStringLiteral("Англо-русский");
const QString RussianEnglish = QStringLiteral("Русско-английский");
const QString GameLength = QStringLiteral("Время игры:");
const QString ShowPicture = QStringLiteral("Фоновая картинка на главном окне");
const QString ShowAnswer = QStringLiteral("Показывать правильный ответ");
const QString WordsForGame = QStringLiteral("Слова для игры");
const QString AllDictionaries = QStringLiteral("все словари");
const QString UserDictionaryOnly = QStringLiteral("только мой словарь");
const QString NewWordsPerDay = QStringLiteral("Новых слов в день:");
const QString ReviewsPerDay = QStringLiteral("Повторений в день:");
const QString TypeAnswers = QStringLiteral("Вводить ответ:");
// In the order of TypedAnswers.
const QStringList TypeAnswersChoices{QStringLiteral("никогда"), QStringLiteral("в «Учить слова»"),
                                     QStringLiteral("всегда")};
const QString PronounceWords = QStringLiteral("Произносить английские слова");
const QString HighContrast = QStringLiteral("Высокая контрастность");
const QString DailyGoal = QStringLiteral("Цель на день, ответов:");
// Shown by the daily goal box in place of the number 0.
const QString NoDailyGoal = QStringLiteral("нет");
// FormShow puts the speech service's reason in place of %1.
const QString NoSpeech = QStringLiteral("Произношение недоступно: %1.");
const QString Browse = QStringLiteral("Обзор");
const QString Ok = QStringLiteral("OK");
const QString Cancel = QStringLiteral("Отмена");
} // namespace texts

namespace {

// Stores `source` as "BackgroundImage.bmp" in `folder`. The main window reads
// that file as a bitmap only, so the picture is converted rather than copied:
// a copied icon or PNG would fail there later. Any failure leaves the previous
// picture in place and shows no message.
void storeBackgroundPicture(const QString& source, const QString& folder)
{
    // The source is decoded completely before the target is opened, so an unreadable picture ends
    // here with nothing written.
    QImage picture;
    if (!picture.load(source))
        return;
    // QSaveFile writes to a temporary file beside the target. The path is joined without a
    // separator, so the folder must already end with one.
    QSaveFile file(folder + paths::BackgroundImageName);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // The format is given by name, so the result is a bitmap whatever the type of the source.
    QImageWriter writer(&file, "BMP");
    if (!writer.write(picture)) {
        file.cancelWriting();
        return;
    }
    // Only this call replaces the old picture; until then the target file is untouched.
    file.commit();
}

} // namespace

// Places the controls by fixed pixel coordinates, so a new row means moving everything below it
// and enlarging the window's height. The values set here are starting values: FormShow replaces
// them with the stored ones, and a control it does not reach because of a failed read keeps what
// it had.
TfrmSeting::TfrmSeting(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, texts::SettingsCaption, QSize(280, 468)), m_forms(forms),
      m_services(services)
{
    GroupBox1 = new QGroupBox(texts::Direction, this);
    GroupBox1->setGeometry(8, 8, 265, 65);
    // The title sits on the frame line, so the radio buttons placed 16 pixels
    // down clear the frame.
    const QString groupStyle = QStringLiteral(
        "QGroupBox { border: 1px solid palette(mid); border-radius: 2px; margin-top: 6px; }"
        "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0 2px; }");
    GroupBox1->setStyleSheet(groupStyle);
    // Radio buttons exclude each other among children of one parent. Each pair has its own group
    // box as parent, so choosing a direction does not clear the choice of dictionaries.
    RadioButton1 = new QRadioButton(texts::EnglishRussian, GroupBox1);
    RadioButton1->setGeometry(16, 16, 185, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(texts::RussianEnglish, GroupBox1);
    RadioButton2->setGeometry(16, 40, 185, 17);

    Label1 = windowLabel(this, 8, 80, texts::GameLength);

    TimePicker = new QTimeEdit(this);
    TimePicker->setGeometry(88, 78, 89, 20);
    TimePicker->setDisplayFormat(QStringLiteral("H:mm:ss"));
    TimePicker->setTime(QTime(0, 0));

    CheckBox1 = new QCheckBox(texts::ShowPicture, this);
    CheckBox1->setGeometry(8, 104, 209, 17);
    // Checked before the signal is connected: CheckBox1Click enables or disables Button3, which is
    // created only further down.
    CheckBox1->setChecked(true);
    // toggled fires exactly when the state changes, by a click or from code.
    connect(CheckBox1, &QCheckBox::toggled, this, &TfrmSeting::CheckBox1Click);

    // Makes a push button and connects its click. The handlers take no arguments, so the checked
    // flag that clicked carries is dropped.
    auto button = [this](const QString& caption, QRect place, void (TfrmSeting::*handler)()) {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setGeometry(place);
        connect(pushButton, &QPushButton::clicked, this, handler);
        return pushButton;
    };
    Button3 = button(texts::Browse, {224, 100, 49, 25}, &TfrmSeting::Button3Click);
    CheckBox2 = new QCheckBox(texts::ShowAnswer, this);
    CheckBox2->setGeometry(8, 128, 265, 17);
    CheckBox2->setChecked(true);
    CheckBox3 = new QCheckBox(texts::PronounceWords, this);
    CheckBox3->setGeometry(8, 152, 265, 17);
    CheckBox3->setChecked(true);
    SpeechNote = plainLabel(this);
    SpeechNote->setGeometry(8, 172, 265, 42);
    SpeechNote->setWordWrap(true);
    SpeechNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Stays hidden unless FormShow finds that speech is unavailable.
    SpeechNote->hide();
    GroupBox2 = new QGroupBox(texts::WordsForGame, this);
    GroupBox2->setGeometry(8, 218, 265, 65);
    GroupBox2->setStyleSheet(groupStyle);
    RadioButton3 = new QRadioButton(texts::AllDictionaries, GroupBox2);
    RadioButton3->setGeometry(16, 16, 185, 17);
    RadioButton3->setChecked(true);
    RadioButton4 = new QRadioButton(texts::UserDictionaryOnly, GroupBox2);
    RadioButton4->setGeometry(16, 40, 185, 17);
    Label2 = windowLabel(this, 8, 294, texts::NewWordsPerDay);
    SpinEdit1 = new QSpinBox(this);
    SpinEdit1->setGeometry(160, 290, 65, 22);
    // The box clamps values to this range, and its lower limit of 0 keeps the later conversion to
    // an unsigned number valid.
    SpinEdit1->setRange(0, settings::MaxNewWordsPerDay);
    SpinEdit1->setValue(settings::DefaultNewWordsPerDay);
    SpinEdit1->setAccessibleName(QStringLiteral("Новых слов в день"));
    Label2->setBuddy(SpinEdit1);
    makeReviewsPerDay(322);
    Label3 = makeLabel(this, 8, 350, windowFont(), palette().color(QPalette::WindowText),
                       texts::TypeAnswers);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setGeometry(110, 346, 163, 22);
    ComboBox1->addItems(texts::TypeAnswersChoices);
    // The enum's number serves as the list index, here and in FormShow, so the choices and the
    // enum must keep the same order.
    ComboBox1->setCurrentIndex(int(settings::DefaultTypedAnswers));
    ComboBox1->setAccessibleName(QStringLiteral("Вводить ответ"));
    a11y::speakValue(ComboBox1, services.announcer);
    ComboBox1->setToolTip(
        QStringLiteral("Знакомые слова в «Учить слова» — вводом перевода; "
                       "«всегда» — все вопросы «Учить слова» и работы над ошибками"));
    Label3->setBuddy(ComboBox1);
    buildDailyGoal(374);
    buildLookChoice();
    Button1 = button(texts::Ok, {16, 436, 105, 25}, &TfrmSeting::Button1Click);
    // Makes Enter press OK when no other button in the window has the focus.
    Button1->setDefault(true);
    Button2 = button(texts::Cancel, {160, 436, 105, 25}, &TfrmSeting::Button2Click);
    setCancelButton(Button2);

    a11y::describe(TimePicker, QStringLiteral("Время игры"),
                   QStringLiteral("Длительность одной игры: часы, минуты, секунды"));
    a11y::describe(Button3, QStringLiteral("Выбрать фоновый рисунок"));
    // Top to bottom as the window shows them, the window's buttons last.
    a11y::chainTabOrder({RadioButton1, RadioButton2, TimePicker, CheckBox1, Button3, CheckBox2,
                         CheckBox3, RadioButton3, RadioButton4, SpinEdit1, ReviewsPerDayEdit,
                         ComboBox1, DailyGoal, CheckBox4, Button1, Button2});
}

// Here top is the spin box's own top and the label sits 4 pixels lower: 374 puts the box at 374
// and the label at 378. makeReviewsPerDay counts the other way, from the label.
void TfrmSeting::buildDailyGoal(int top)
{
    DailyGoalLabel = makeLabel(this, 8, top + 4, windowFont(),
                               palette().color(QPalette::WindowText), texts::DailyGoal);
    DailyGoal = new QSpinBox(this);
    DailyGoal->setGeometry(160, top, 65, 22);
    DailyGoal->setRange(0, settings::MaxDailyGoal);
    // The arrows move by 10, but any whole number within the range can still be typed.
    DailyGoal->setSingleStep(10);
    // Qt shows this text when the value is at the minimum, so it stands for 0 only as long as the
    // range starts at 0.
    DailyGoal->setSpecialValueText(texts::NoDailyGoal);
    DailyGoal->setValue(0);
    DailyGoal->setAccessibleName(QStringLiteral("Цель на день, ответов"));
    DailyGoal->setToolTip(
        QStringLiteral("Сколько ответов в день вы хотите давать; "
                       "«нет» — без цели. Конец игры скажет, когда цель достигнута."));
    DailyGoalLabel->setBuddy(DailyGoal);
}

// On a failed read the error is reported and the box keeps its previous value.
bool TfrmSeting::showDailyGoal()
{
    const auto goal = readDailyGoal(m_services.settings);
    if (!goal) {
        showErrorReport(m_services.dialogs, goal.error());
        return false;
    }
    DailyGoal->setValue(*goal);
    return true;
}

// True when the goal was written. A failure has already been shown by the time this returns false,
// so the caller only has to stop.
bool TfrmSeting::storeDailyGoal()
{
    return !reported(m_services.dialogs, m_services.settings.writeDword(
                                             settings::DailyGoal, quint32(DailyGoal->value())));
}

// "Повторений в день", on the row at `top`.
void TfrmSeting::makeReviewsPerDay(int top)
{
    // Here top is the label's position and the spin box goes 4 pixels higher to line up with it:
    // 322 gives a label at 322 and a box at 318.
    ReviewsPerDayLabel = makeLabel(this, 8, top, windowFont(),
                                   palette().color(QPalette::WindowText), texts::ReviewsPerDay);
    ReviewsPerDayEdit = new QSpinBox(this);
    ReviewsPerDayEdit->setGeometry(160, top - 4, 65, 22);
    ReviewsPerDayEdit->setRange(FewestReviewsPerDay, MostReviewsPerDay);
    ReviewsPerDayEdit->setValue(DefaultReviewsPerDay);
    ReviewsPerDayEdit->setAccessibleName(QStringLiteral("Повторений в день"));
    ReviewsPerDayEdit->setToolTip(
        QStringLiteral("Больше повторений за день «Учить слова» не задаёт: остальные ждут "
                       "следующих дней, самые забытые — первыми"));
    ReviewsPerDayLabel->setBuddy(ReviewsPerDayEdit);
}

// The windows' look for a player who sees little: white and yellow on black.
void TfrmSeting::buildLookChoice()
{
    // Starts unchecked, which agrees with FormShow treating a missing value as off.
    CheckBox4 = new QCheckBox(texts::HighContrast, this);
    CheckBox4->setGeometry(8, 406, 265, 17);
    CheckBox4->setToolTip(QStringLiteral("Белый и жёлтый текст на чёрном фоне во всех окнах"));
}

// Rereads the store on every show event, so edits abandoned with Cancel do not linger when the
// window is shown again and the reads succeed.
void TfrmSeting::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    FormShow();
}

// The picker edits only the time of day; the date part of the value comes from m_pickerDate and is
// added back before saving.
TimeValue TfrmSeting::pickerValue() const
{
    const QTime time = TimePicker->time();
    return m_pickerDate + timeValue(time.hour(), time.minute(), time.second());
}

// Integer division drops the fraction of a second: 90500 ms becomes 90000 ms, shown as 0:01:30.
// The date part of the value is not used here.
void TfrmSeting::setPickerTime(TimeValue value)
{
    // The time of day as the time texts show it, in whole seconds.
    TimePicker->setTime(
        QTime::fromMSecsSinceStartOfDay(int(millisecondsOfDay(value) / 1000 * 1000)));
}

// Reads the settings in a fixed order and returns after the first error, so one problem gives one
// message. Controls filled before it show stored values, and those after it keep their earlier
// state.
void TfrmSeting::FormShow()
{
    SettingsStore& store = m_services.settings;
    // Opened, not created: a missing key shows up as the failed reads below.
    store.openKey();

    const auto gameTime = readGameTime(store);
    if (!gameTime) {
        showErrorReport(m_services.dialogs, gameTime.error());
        return;
    }
    setPickerTime(*gameTime);

    const auto direction = store.readString(settings::Translation);
    if (!direction) {
        showErrorReport(m_services.dialogs, direction.error());
        return;
    }
    // Any stored text other than the English to Russian value selects the second button.
    if (*direction == settings::EnglishToRussian)
        RadioButton1->setChecked(true);
    else
        RadioButton2->setChecked(true);

    const auto showPicture = store.readBool(settings::BackgroundImage);
    if (!showPicture) {
        showErrorReport(m_services.dialogs, showPicture.error());
        return;
    }
    // If this changes the box, CheckBox1Click runs at once. Turning it on this way can therefore
    // open the picture dialog while the window is being filled, when no picture file is found.
    CheckBox1->setChecked(*showPicture);
    // An already clear box sends no signal, so the button's state is set here without relying on
    // the handler.
    if (!*showPicture)
        Button3->setEnabled(false);

    // The calls run left to right and the first failure skips the rest. High contrast is off when
    // nothing is stored.
    if (!showSwitch(CheckBox2, settings::ShowAnswer) ||
        !showSwitch(CheckBox3, settings::PronounceWords) ||
        !showSwitch(CheckBox4, settings::HighContrast, false))
        return;
    // An empty reason means speech is available. Otherwise the note appears, while the
    // pronunciation switch can still be changed and saved.
    const QString why = m_services.speech.unavailableReason();
    SpeechNote->setText(why.isEmpty() ? QString() : texts::NoSpeech.arg(why));
    SpeechNote->setVisible(!why.isEmpty());

    const auto userWordsOnly = readUserWordsOnly(store);
    if (!userWordsOnly) {
        showErrorReport(m_services.dialogs, userWordsOnly.error());
        return;
    }
    (*userWordsOnly ? RadioButton4 : RadioButton3)->setChecked(true);
    const auto newWords = readNewWordsPerDay(store);
    if (!newWords) {
        showErrorReport(m_services.dialogs, newWords.error());
        return;
    }
    SpinEdit1->setValue(*newWords);
    const auto reviews = readReviewsPerDay(store);
    if (!reviews) {
        showErrorReport(m_services.dialogs, reviews.error());
        return;
    }
    ReviewsPerDayEdit->setValue(*reviews);

    const auto typedAnswers = readTypedAnswers(store);
    if (!typedAnswers) {
        showErrorReport(m_services.dialogs, typedAnswers.error());
        return;
    }
    ComboBox1->setCurrentIndex(int(*typedAnswers));
    // The last step, so its result is not needed: a failure has been reported and nothing follows
    // that it should stop.
    showDailyGoal();
}

// Shows a switch, `onWhenMissing` unless stored; false after reporting a
// value of the wrong type.
bool TfrmSeting::showSwitch(QCheckBox* box, const QString& name, bool onWhenMissing)
{
    // A missing value is not an error: the reader chosen here supplies on or off for it.
    const auto on = onWhenMissing ? readSwitchOnByDefault(m_services.settings, name)
                                  : readSwitchOffByDefault(m_services.settings, name);
    if (!on) {
        showErrorReport(m_services.dialogs, on.error());
        return false;
    }
    box->setChecked(*on);
    return true;
}

// Here reported returns true once it has shown a failure, and the handler then leaves the window
// open. Settings written before that point stay stored; pressing OK again writes the whole set
// from the start.
void TfrmSeting::Button1Click()
{
    SettingsStore& store = m_services.settings;
    store.openKey();
    if (reported(m_services.dialogs, store.writeDouble(settings::GameTime, pickerValue())))
        return;
    // One button of the pair is always checked, so testing the first is enough to know the
    // direction.
    const QString& direction =
        RadioButton1->isChecked() ? settings::EnglishToRussian : settings::RussianToEnglish;
    if (reported(m_services.dialogs, store.writeString(settings::Translation, direction)))
        return;
    if (reported(m_services.dialogs,
                 store.writeBool(settings::BackgroundImage, CheckBox1->isChecked())))
        return;
    if (reported(m_services.dialogs, store.writeBool(settings::ShowAnswer, CheckBox2->isChecked())))
        return;
    if (reported(m_services.dialogs,
                 store.writeBool(settings::PronounceWords, CheckBox3->isChecked())))
        return;
    if (reported(m_services.dialogs,
                 store.writeBool(settings::UserWordsOnly, RadioButton4->isChecked())))
        return;
    if (reported(m_services.dialogs,
                 store.writeDword(settings::NewWordsPerDay, quint32(SpinEdit1->value()))))
        return;
    if (reported(m_services.dialogs,
                 store.writeDword(settings::ReviewsPerDay, quint32(ReviewsPerDayEdit->value()))))
        return;
    // The list position is what gets stored: 0 for «никогда», 1 for «в «Учить слова»», 2 for
    // «всегда». Reordering the choices would change the meaning of values already saved.
    if (reported(m_services.dialogs,
                 store.writeDword(settings::TypeAnswers, quint32(ComboBox1->currentIndex()))))
        return;
    if (reported(m_services.dialogs,
                 store.writeBool(settings::HighContrast, CheckBox4->isChecked())))
        return;
    // The last write. The board reads the same store next, so every value must be in place before
    // it reloads.
    if (!storeDailyGoal())
        return;
    // A failure there has been reported; the window stays open, as after a
    // failed write.
    if (!m_forms.board->LoadRegistrySetings())
        return;
    accept();
}

// Closes without writing any setting. A picture already picked in this window stays stored.
void TfrmSeting::Button2Click()
{
    reject();
}

// Keeps Button3 enabled only while the box is checked, and asks for a picture when the box is
// turned on and no file is found. It runs for clicks and also when FormShow changes the box.
void TfrmSeting::CheckBox1Click()
{
    if (!CheckBox1->isChecked()) {
        Button3->setEnabled(false);
        return;
    }
    Button3->setEnabled(true);
    // The bare name: the test looks in the current directory, although the
    // picture is stored in the program folder.
    if (QFileInfo(paths::BackgroundImageName).isFile())
        return;
    if (!choosePicture()) {
        // If the dialog is cancelled, the box goes back to unchecked. The nested run of this
        // handler then takes the first branch and returns, so the dialog does not open a second
        // time.
        Button3->setEnabled(false);
        CheckBox1->setChecked(false); // runs this handler once more
    }
}

// The result is ignored: cancelling keeps the current picture and leaves the box checked.
void TfrmSeting::Button3Click()
{
    choosePicture();
}

// True means that a file was chosen, not that it was stored, since storeBackgroundPicture returns
// no result. False means the dialog gave no path, and then nothing is touched.
bool TfrmSeting::choosePicture()
{
    const QString chosen = m_services.dialogs.choosePicture();
    if (chosen.isEmpty())
        return false;
    storeBackgroundPicture(chosen, m_services.programFolder);
    return true;
}

} // namespace wm
