// The settings window (reading, storing and applying the three settings, the
// background picture) and the about window with the read-me, driven through
// the real windows.

#include "support/program.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit6.h"
#include "UnitHelp.h"
#include "board/answerslot.h"
#include "board/boardwidget.h"
#include "board/feedbackline.h"
#include "players/settingsstore.h"
#include "text/paths.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QImageWriter>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimeEdit>

#include <unistd.h>

using namespace wm;
using namespace wm::test;

namespace {

const QString KeyHeader = QStringLiteral("Windows Registry Editor Version 5.00\n\n"
                                         "[HKEY_LOCAL_MACHINE\\SoftWare\\Wordmill]\n");
// Ten minutes, as the store writes it.
const QString TenMinutes = QStringLiteral("\"GameTime\"=hex:1c,c7,71,1c,c7,71,7c,3f");
const QString EnglishFirst = QStringLiteral("\"Translation\"=\"EN\\\\RU\"");
const QString PictureOff = QStringLiteral("\"BackgroundImage\"=dword:00000000");
const QString PictureOn = QStringLiteral("\"BackgroundImage\"=dword:00000001");

const QColor OldColor(0, 128, 0);
const QColor NewColor(200, 30, 30);

bool runningAsRoot()
{
    return geteuid() == 0;
}

QImage filledPicture(QSize size, const QColor& color)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(color);
    return picture;
}

// The main window and its helpers over a four-word dictionary, with the
// settings of a first run stored, the chooser's timer stopped and a current
// player, as the chooser would make one.
struct Program : test::ProgramUnderTest {
    Program()
        : test::ProgramUnderTest(
              {.players = std::nullopt, .gameTime = std::nullopt, .chooseFirstPlayer = false})
    {
        main().state.PlayerName = QStringLiteral("Anna");
    }
    TfrmSeting& window() { return *forms->frmSeting; }
    TfrmAbout& about() { return *forms->frmAbout; }

    // Replaces the settings file: the key with `values` as its lines.
    void writeSettingsFile(const QStringList& values)
    {
        QFile file(folder.settings.filePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write((KeyHeader + values.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    // The three settings every store has, and the line `stored` when given.
    void writeSettingsWith(const QString& stored)
    {
        QStringList values{TenMinutes, EnglishFirst, PictureOff};
        if (!stored.isEmpty())
            values << stored;
        writeSettingsFile(values);
    }
    void storeSettings(TimeValue gameTime, const QString& direction, bool picture)
    {
        SettingsStore& store = folder.settings;
        QVERIFY(store.openKey());
        QVERIFY(!store.writeDouble(settings::GameTime, gameTime));
        QVERIFY(!store.writeString(settings::Translation, direction));
        QVERIFY(!store.writeBool(settings::BackgroundImage, picture));
    }
    double storedTime()
    {
        folder.settings.openKey();
        return *folder.settings.readDouble(settings::GameTime);
    }
    QString storedDirection()
    {
        folder.settings.openKey();
        return *folder.settings.readString(settings::Translation);
    }
    bool storedPicture()
    {
        folder.settings.openKey();
        return *folder.settings.readBool(settings::BackgroundImage);
    }
    QString programPicture() const { return folder.path(paths::BackgroundImageName); }
    // A picture file outside the program folder, for the picture dialog to give.
    QString writePicture(const char* format, const QColor& color = NewColor)
    {
        const QString path =
            elsewhere.filePath(QStringLiteral("holiday.") + QString::fromLatin1(format).toLower());
        [&] { QVERIFY(filledPicture({6, 5}, color).save(path, format)); }();
        return path;
    }

    QTemporaryDir elsewhere;
};

// A small read-me in the current directory, where the game looks for it.
void writeReadMe()
{
    QFile file(paths::ReadMe);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<!DOCTYPE html><html lang=\"ru\"><head><meta charset=\"utf-8\">"
                              "<title>Wordmill — справка</title></head>"
                              "<body><p>Клавиша A отвечает вариантом A.</p></body></html>")
                   .toUtf8());
}

QColor colorOfFile(const QString& path)
{
    const QImage picture(path, "BMP");
    return picture.isNull() ? QColor() : QColor(picture.pixel(0, 0));
}

} // namespace

class TestSettingsWindow : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The fonts the program draws with, so captions are measured as shown.
    void initTestCase() { installFontStandIns(); }

    // ---- the settings window: what it shows --------------------------------

    void theWindowAsMade_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(8, 8, 265, 65)
                                   << QStringLiteral("Направление перевода при игре");
        QTest::newRow("RadioButton1")
            << "RadioButton1" << QRect(16, 16, 185, 17) << QStringLiteral("Англо-русский");
        QTest::newRow("RadioButton2")
            << "RadioButton2" << QRect(16, 40, 185, 17) << QStringLiteral("Русско-английский");
        QTest::newRow("TimePicker") << "TimePicker" << QRect(88, 78, 89, 20) << QString();
        QTest::newRow("CheckBox1") << "CheckBox1" << QRect(8, 104, 209, 17)
                                   << QStringLiteral("Фоновая картинка на главном окне");
        QTest::newRow("Button3") << "Button3" << QRect(224, 100, 49, 25) << QStringLiteral("Обзор");
        QTest::newRow("CheckBox2") << "CheckBox2" << QRect(8, 128, 265, 17)
                                   << QStringLiteral("Показывать правильный ответ");
        QTest::newRow("GroupBox2")
            << "GroupBox2" << QRect(8, 218, 265, 65) << QStringLiteral("Слова для игры");
        QTest::newRow("RadioButton3")
            << "RadioButton3" << QRect(16, 16, 185, 17) << QStringLiteral("все словари");
        QTest::newRow("RadioButton4")
            << "RadioButton4" << QRect(16, 40, 185, 17) << QStringLiteral("только мой словарь");
        QTest::newRow("SpinEdit1") << "SpinEdit1" << QRect(160, 290, 65, 22) << QString();
        QTest::newRow("ReviewsPerDayEdit")
            << "ReviewsPerDayEdit" << QRect(160, 318, 65, 22) << QString();
        QTest::newRow("ComboBox1") << "ComboBox1" << QRect(110, 346, 163, 22) << QString();
        QTest::newRow("DailyGoal") << "DailyGoal" << QRect(160, 374, 65, 22) << QString();
        QTest::newRow("CheckBox4")
            << "CheckBox4" << QRect(8, 406, 265, 17) << QStringLiteral("Высокая контрастность");
        QTest::newRow("Button1") << "Button1" << QRect(16, 436, 105, 25) << QStringLiteral("OK");
        QTest::newRow("Button2") << "Button2" << QRect(160, 436, 105, 25)
                                 << QStringLiteral("Отмена");
    }
    void theWindowAsMade()
    {
        QFETCH(QString, control);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        Program program;
        TfrmSeting& window = program.window();
        const std::map<QString, QWidget*> controls{{"GroupBox1", window.GroupBox1},
                                                   {"RadioButton1", window.RadioButton1},
                                                   {"RadioButton2", window.RadioButton2},
                                                   {"TimePicker", window.TimePicker},
                                                   {"CheckBox1", window.CheckBox1},
                                                   {"Button3", window.Button3},
                                                   {"CheckBox2", window.CheckBox2},
                                                   {"GroupBox2", window.GroupBox2},
                                                   {"RadioButton3", window.RadioButton3},
                                                   {"RadioButton4", window.RadioButton4},
                                                   {"SpinEdit1", window.SpinEdit1},
                                                   {"ComboBox1", window.ComboBox1},
                                                   {"ReviewsPerDayEdit", window.ReviewsPerDayEdit},
                                                   {"DailyGoal", window.DailyGoal},
                                                   {"CheckBox4", window.CheckBox4},
                                                   {"Button1", window.Button1},
                                                   {"Button2", window.Button2}};
        QWidget* widget = controls.at(control);
        QCOMPARE(widget->geometry(), place);
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            QCOMPARE(box->title(), caption);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(button->text(), caption);
        // The caption fits: check boxes and radio buttons whole, push buttons
        // with a little room either side.
        if (qobject_cast<QPushButton*>(widget))
            QVERIFY(widget->fontMetrics().horizontalAdvance(caption) + 8 <= place.width());
        else if (qobject_cast<QAbstractButton*>(widget))
            QVERIFY(widget->sizeHint().width() <= place.width());
    }

    void theWindowBeforeItsFirstShowing()
    {
        Program program;
        TfrmSeting& window = program.window();
        QCOMPARE(window.windowTitle(), QStringLiteral("Настройка"));
        QCOMPARE(window.size(), QSize(280, 468));
        QVERIFY(window.RadioButton1->isChecked());
        QVERIFY(window.CheckBox1->isChecked());
        QVERIFY(window.CheckBox2->isChecked());
        QVERIFY(window.Button1->isDefault());
        QCOMPARE(window.TimePicker->displayFormat(), QStringLiteral("H:mm:ss"));
        QCOMPARE(window.Label1->text(), QStringLiteral("Время игры:"));
        QCOMPARE(window.Label1->pos(), QPoint(8, 80));
        // The radio buttons lie inside the group's frame, below its title.
        QVERIFY(window.GroupBox1->contentsRect().contains(window.RadioButton1->geometry()));
        QVERIFY(window.GroupBox1->contentsRect().contains(window.RadioButton2->geometry()));
        QVERIFY(window.GroupBox2->contentsRect().contains(window.RadioButton4->geometry()));
        QVERIFY(window.RadioButton3->isChecked());
    }

    void tabOrder()
    {
        Program program;
        TfrmSeting& window = program.window();
        // Top to bottom as the window shows them, its buttons last.
        const QList<QWidget*> expected{
            window.RadioButton1, window.RadioButton2, window.TimePicker,        window.CheckBox1,
            window.Button3,      window.CheckBox2,    window.CheckBox3,         window.RadioButton3,
            window.RadioButton4, window.SpinEdit1,    window.ReviewsPerDayEdit, window.ComboBox1,
            window.DailyGoal,    window.CheckBox4,    window.Button1,           window.Button2};
        QList<QWidget*> order;
        for (QWidget* widget = window.RadioButton1; order.size() < expected.size();
             widget = widget->nextInFocusChain()) {
            if (expected.contains(widget) && !order.contains(widget))
                order << widget;
        }
        QCOMPARE(order, expected);
    }

    void showingReadsTheStore_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("boxBefore");
        QTest::addColumn<bool>("pictureHere");
        QTest::addColumn<QString>("shownTime");
        QTest::addColumn<bool>("englishFirst");
        QTest::addColumn<bool>("boxAfter");
        QTest::addColumn<bool>("dialogAsked");
        QTest::addColumn<QString>("report");
        const QString untouched = QStringLiteral("1:02:03");
        QTest::newRow("picture off: box unchecked, no dialog")
            << QStringList{TenMinutes, EnglishFirst, PictureOff} << true << false << "0:10:00"
            << true << false << false << QString();
        QTest::newRow("Russian first")
            << QStringList{TenMinutes, QStringLiteral("\"Translation\"=\"RU\\\\EN\""), PictureOff}
            << true << false << "0:10:00" << false << false << false << QString();
        QTest::newRow("other direction text")
            << QStringList{TenMinutes, QStringLiteral("\"Translation\"=\"en\\\\ru\""), PictureOff}
            << true << false << "0:10:00" << false << false << false << QString();
        QTest::newRow("direction missing") << QStringList{TenMinutes, PictureOff} << true << false
                                           << "0:10:00" << false << false << false << QString();
        QTest::newRow("picture on, box left unchecked, no picture here: the dialog opens")
            << QStringList{TenMinutes, EnglishFirst, PictureOn} << false << false << "0:10:00"
            << true << false << true << QString();
        QTest::newRow("picture on, box left unchecked, picture here")
            << QStringList{TenMinutes, EnglishFirst, PictureOn} << false << true << "0:10:00"
            << true << true << false << QString();
        QTest::newRow("picture on, box already checked: nothing runs")
            << QStringList{TenMinutes, EnglishFirst, PictureOn} << true << false << "0:10:00"
            << true << true << false << QString();
        QTest::newRow("error: game time missing")
            << QStringList{EnglishFirst, PictureOn} << false << false << untouched << false << false
            << false << QStringLiteral("Failed to get data for 'GameTime'");
        QTest::newRow("error: game time of another type")
            << QStringList{QStringLiteral("\"GameTime\"=dword:00000003"), EnglishFirst, PictureOn}
            << false << false << untouched << false << false << false
            << QStringLiteral("Invalid data type for 'GameTime'");
        QTest::newRow("error: game time not a number")
            << QStringList{QStringLiteral("\"GameTime\"=hex:00,00,00,00,00,00,f8,7f"), EnglishFirst,
                           PictureOn}
            << false << false << untouched << false << false << false
            << QStringLiteral("Invalid data type for 'GameTime'");
        QTest::newRow("error: game time below zero")
            << QStringList{QStringLiteral("\"GameTime\"=hex:29,51,ce,a0,c8,45,e8,be"), EnglishFirst,
                           PictureOn}
            << false << false << untouched << false << false << false
            << QStringLiteral("Invalid data type for 'GameTime'");
        QTest::newRow("error: game time infinite")
            << QStringList{QStringLiteral("\"GameTime\"=hex:00,00,00,00,00,00,f0,7f"), EnglishFirst,
                           PictureOn}
            << false << false << untouched << false << false << false
            << QStringLiteral("Invalid data type for 'GameTime'");
        QTest::newRow("error: no settings file")
            << QStringList{} << false << false << untouched << false << false << false
            << QStringLiteral("Failed to get data for 'GameTime'");
        QTest::newRow("error: direction of another type")
            << QStringList{TenMinutes, QStringLiteral("\"Translation\"=dword:00000001"), PictureOn}
            << false << false << "0:10:00" << false << false << false
            << QStringLiteral("Invalid data type for 'Translation'");
        QTest::newRow("error: picture setting missing")
            << QStringList{TenMinutes, EnglishFirst} << false << false << "0:10:00" << true << false
            << false << QStringLiteral("Failed to get data for 'BackgroundImage'");
        QTest::newRow("error: picture setting as text")
            << QStringList{TenMinutes, EnglishFirst, QStringLiteral("\"BackgroundImage\"=\"1\"")}
            << false << false << "0:10:00" << true << false << false
            << QStringLiteral("Invalid data type for 'BackgroundImage'");
    }
    void showingReadsTheStore()
    {
        QFETCH(QStringList, values);
        QFETCH(bool, boxBefore);
        QFETCH(bool, pictureHere);
        QFETCH(QString, shownTime);
        QFETCH(bool, englishFirst);
        QFETCH(bool, boxAfter);
        QFETCH(bool, dialogAsked);
        QFETCH(QString, report);
        Program program;
        TfrmSeting& window = program.window();
        // The controls as an earlier showing left them.
        window.TimePicker->setTime(QTime(1, 2, 3));
        window.RadioButton2->setChecked(true);
        window.CheckBox1->setChecked(boxBefore);
        if (values.isEmpty())
            QVERIFY(QFile::remove(program.folder.settings.filePath()));
        else
            program.writeSettingsFile(values);
        if (pictureHere)
            QVERIFY(filledPicture({4, 4}, OldColor).save(paths::BackgroundImageName, "BMP"));
        program.folder.dialogs.pictures = {QString()}; // the dialog, if it opens, is cancelled

        window.show();
        QVERIFY(window.isVisible());
        QCOMPARE(program.shownTexts(), report.isEmpty() ? QStringList{} : QStringList{report});
        QCOMPARE(window.TimePicker->text(), shownTime);
        QCOMPARE(window.RadioButton1->isChecked(), englishFirst);
        QCOMPARE(window.RadioButton2->isChecked(), !englishFirst);
        QCOMPARE(window.CheckBox1->isChecked(), boxAfter);
        QCOMPARE(window.Button3->isEnabled(), boxAfter);
        QCOMPARE(program.folder.dialogs.pictures.empty(), dialogAsked);
    }

    void checkingTheBox_data()
    {
        QTest::addColumn<bool>("inCurrentDirectory");
        QTest::addColumn<bool>("inProgramFolder");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<bool>("dialogAsked");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("storedThere");
        QTest::newRow("picture in the current directory: no dialog")
            << true << false << true << false << true << false;
        QTest::newRow("picture only in the program folder: the dialog opens")
            << false << true << false << true << false << true;
        QTest::newRow("no picture, dialog cancelled")
            << false << false << false << true << false << false;
        QTest::newRow("no picture, a picture chosen")
            << false << false << true << true << true << true;
    }
    void checkingTheBox()
    {
        QFETCH(bool, inCurrentDirectory);
        QFETCH(bool, inProgramFolder);
        QFETCH(bool, choose);
        QFETCH(bool, dialogAsked);
        QFETCH(bool, checked);
        QFETCH(bool, storedThere);
        Program program;
        TfrmSeting& window = program.window();
        window.show();
        QVERIFY(!window.CheckBox1->isChecked());
        // The current directory is not the program folder here.
        QTemporaryDir current;
        QDir::setCurrent(current.path());
        if (inCurrentDirectory)
            QVERIFY(filledPicture({4, 4}, OldColor).save(paths::BackgroundImageName, "BMP"));
        if (inProgramFolder)
            QVERIFY(filledPicture({4, 4}, OldColor).save(program.programPicture(), "BMP"));
        program.folder.dialogs.pictures = {choose ? program.writePicture("PNG") : QString()};

        window.CheckBox1->click();
        QCOMPARE(program.folder.dialogs.pictures.empty(), dialogAsked);
        QCOMPARE(window.CheckBox1->isChecked(), checked);
        QCOMPARE(window.Button3->isEnabled(), checked);
        QCOMPARE(QFile::exists(program.programPicture()), storedThere);
        QVERIFY(program.shownTexts().isEmpty());
    }

    // ---- the settings window: OK and Отмена --------------------------------

    void okStoresAndApplies_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("russianFirst");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("timeLeft");
        QTest::newRow("English first, 7:30")
            << QTime(0, 7, 30) << false << false << QStringLiteral("EN\\RU")
            << QStringLiteral("У вас осталось: 0:07:30");
        QTest::newRow("Russian first, no time at all")
            << QTime(0, 0) << true << false << QStringLiteral("RU\\EN")
            << QStringLiteral("У вас осталось: 0:00:00");
        QTest::newRow("with the picture, over an hour")
            << QTime(1, 15, 5) << false << true << QStringLiteral("EN\\RU")
            << QStringLiteral("У вас осталось: 1:15:05");
    }
    void okStoresAndApplies()
    {
        QFETCH(QTime, time);
        QFETCH(bool, russianFirst);
        QFETCH(bool, picture);
        QFETCH(QString, direction);
        QFETCH(QString, timeLeft);
        Program program;
        QVERIFY(filledPicture({4, 4}, OldColor).save(program.programPicture(), "BMP"));
        TfrmSeting& window = program.window();
        window.show();
        window.TimePicker->setTime(time);
        (russianFirst ? window.RadioButton2 : window.RadioButton1)->setChecked(true);
        window.CheckBox1->setChecked(picture);

        window.Button1Click();
        QVERIFY(program.shownTexts().isEmpty());
        QVERIFY(!window.isVisible());
        const TimeValue expected =
            TfrmSeting::PickerDate + timeValue(time.hour(), time.minute(), time.second());
        QCOMPARE(program.storedTime(), expected);
        QCOMPARE(program.storedDirection(), direction);
        QCOMPARE(program.storedPicture(), picture);
        TfrmMain& main = program.main();
        QCOMPARE(main.state.GameTime, expected);
        QCOMPARE(main.state.GameTimePoz, expected);
        QCOMPARE(main.state.DirectionTrans, direction);
        QCOMPARE(main.boardWidget->Label3->text(), timeLeft);
        QCOMPARE(main.boardWidget->Image1->pixmap().isNull(), !picture);
    }

    void okDuringARunningGameResetsTheTimeLeft()
    {
        Program program;
        TfrmMain& main = program.main();
        main.N8Click();
        QVERIFY(main.state.GameActive);
        main.state.GameTimePoz = timeValue(0, 1, 0);
        TfrmSeting& window = program.window();
        window.show();
        window.TimePicker->setTime(QTime(0, 5, 0));
        window.Button1Click();
        QCOMPARE(main.state.GameTimePoz, main.state.GameTime);
        QCOMPARE(main.state.GameTime, TfrmSeting::PickerDate + timeValue(0, 5, 0));
        QCOMPARE(main.boardWidget->Label3->text(), QStringLiteral("У вас осталось: 0:05:00"));
        // The game carries on.
        QVERIFY(main.state.GameActive);
        QVERIFY(main.Timer1.isActive());
    }

    void thePickerKeepsItsOwnDate_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("storedByOk");
        QTest::newRow("the picker's own date")
            << TfrmSeting::PickerDate + timeValue(0, 5, 0) << QStringLiteral("0:05:00")
            << TfrmSeting::PickerDate + timeValue(0, 5, 0);
        QTest::newRow("no date") << timeValue(0, 3, 0) << QStringLiteral("0:03:00")
                                 << TfrmSeting::PickerDate + timeValue(0, 3, 0);
        QTest::newRow("another date") << 2 + timeValue(0, 10, 0) << QStringLiteral("0:10:00")
                                      << TfrmSeting::PickerDate + timeValue(0, 10, 0);
    }
    void thePickerKeepsItsOwnDate()
    {
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QFETCH(double, storedByOk);
        Program program;
        program.storeSettings(stored, settings::EnglishToRussian, false);
        TfrmSeting& window = program.window();
        window.show();
        QCOMPARE(window.TimePicker->text(), shown);
        QCOMPARE(window.pickerValue(), storedByOk);
        window.Button1Click();
        QCOMPARE(program.storedTime(), storedByOk);
    }

    void leavingTheWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("stored");
        QTest::newRow("OK") << "OK" << true;
        QTest::newRow("Enter presses OK") << "Enter" << true;
        QTest::newRow("Отмена stores nothing") << "Отмена" << false;
        QTest::newRow("Escape presses Отмена") << "Escape" << false;
    }
    void leavingTheWindow()
    {
        QFETCH(QString, how);
        QFETCH(bool, stored);
        Program program;
        TfrmSeting& window = program.window();
        window.show();
        window.TimePicker->setTime(QTime(0, 4, 0));
        window.RadioButton2->setChecked(true);
        if (how == "OK")
            window.Button1->click();
        else if (how == "Отмена")
            window.Button2->click();
        else
            QTest::keyClick(window.TimePicker, how == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        const TimeValue time =
            stored ? TfrmSeting::PickerDate + timeValue(0, 4, 0) : timeValue(0, 3, 0);
        const QString direction = stored ? settings::RussianToEnglish : settings::EnglishToRussian;
        QCOMPARE(program.storedTime(), time);
        QCOMPARE(program.storedDirection(), direction);
        QCOMPARE(program.main().state.GameTime, time);
        QCOMPARE(program.main().state.DirectionTrans, direction);
    }

    // "Показывать правильный ответ": a store made before the setting existed
    // shows it on; OK stores it beside the other three and the board follows.
    void theShowAnswerSetting_data()
    {
        QTest::addColumn<QString>("stored"); // the value's line; none when empty
        QTest::addColumn<bool>("boxBefore");
        QTest::addColumn<bool>("boxAfter");
        QTest::addColumn<QString>("report");
        QTest::newRow("missing: on") << QString() << false << true << QString();
        QTest::newRow("off") << QStringLiteral("\"ShowAnswer\"=dword:00000000") << true << false
                             << QString();
        QTest::newRow("on") << QStringLiteral("\"ShowAnswer\"=dword:00000001") << false << true
                            << QString();
        QTest::newRow("error: stored as text")
            << QStringLiteral("\"ShowAnswer\"=\"0\"") << true << true
            << QStringLiteral("Invalid data type for 'ShowAnswer'");
    }
    void theShowAnswerSetting()
    {
        QFETCH(QString, stored);
        QFETCH(bool, boxBefore);
        QFETCH(bool, boxAfter);
        QFETCH(QString, report);
        Program program;
        program.writeSettingsWith(stored);
        TfrmSeting& window = program.window();
        window.CheckBox2->setChecked(boxBefore);
        window.show();
        QCOMPARE(window.CheckBox2->isChecked(), boxAfter);
        QCOMPARE(program.shownTexts(), report.isEmpty() ? QStringList{} : QStringList{report});
        // The main window reads it too, and stops where it cannot.
        program.folder.dialogs.shown.clear();
        QCOMPARE(program.main().LoadRegistrySetings(), report.isEmpty());
        QCOMPARE(program.shownTexts(), report.isEmpty() ? QStringList{} : QStringList{report});
    }

    void okStoresTheShowAnswerSetting_data()
    {
        QTest::addColumn<bool>("show");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void okStoresTheShowAnswerSetting()
    {
        QFETCH(bool, show);
        Program program;
        TfrmSeting& window = program.window();
        window.show();
        window.CheckBox2->setChecked(show);
        window.Button1Click();
        QVERIFY(program.shownTexts().isEmpty());
        program.folder.settings.openKey();
        QCOMPARE(*program.folder.settings.readBool(settings::ShowAnswer), show);
        // The other three values are read as they were written.
        QCOMPARE(program.storedTime(), TfrmSeting::PickerDate + timeValue(0, 3, 0));
        QCOMPARE(program.storedDirection(), settings::EnglishToRussian);
        QCOMPARE(program.storedPicture(), false);

        TfrmMain& main = program.main();
        main.N8Click();
        main.AnswerClick(main.state.RealButton);
        QCOMPARE(main.boardWidget->lblFeedback->parts().isEmpty(), !show);
    }

    // "Высокая контрастность": off unless stored; OK stores it, and every
    // window takes the look at once: the application's palette and the
    // board's colours, without the pictures under the texts.
    void theHighContrastLook_data()
    {
        QTest::addColumn<QString>("stored"); // the value's line; none when empty
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("missing: off, chosen") << QString() << false << true;
        QTest::newRow("on, left on")
            << QStringLiteral("\"HighContrast\"=dword:00000001") << true << true;
        QTest::newRow("on, chosen off")
            << QStringLiteral("\"HighContrast\"=dword:00000001") << true << false;
    }
    void theHighContrastLook()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        QFETCH(bool, chosen);
        const auto designed = qScopeGuard([] { useLook(false); });
        Program program;
        QStringList values{TenMinutes, EnglishFirst, PictureOff};
        if (!stored.isEmpty())
            values << stored;
        program.writeSettingsFile(values);
        TfrmMain& main = program.main();
        QVERIFY(main.LoadRegistrySetings());
        TfrmSeting& window = program.window();
        window.show();
        QCOMPARE(window.CheckBox4->isChecked(), shown);
        window.CheckBox4->setChecked(chosen);
        window.Button1Click();
        QVERIFY(program.shownTexts().isEmpty());
        program.folder.settings.openKey();
        QCOMPARE(*program.folder.settings.readBool(settings::HighContrast), chosen);
        const BoardWidget& board = *main.boardWidget;
        QCOMPARE(board.palette().color(QPalette::Window),
                 chosen ? QColor(Qt::black) : colors::Board);
        QCOMPARE(QApplication::palette().color(QPalette::Window) == QColor(Qt::black), chosen);
        QCOMPARE(board.Image2->isVisibleTo(board.Panel1), !chosen);
        QCOMPARE(board.lblAnswer[0]->palette().color(QPalette::WindowText),
                 currentLook().answerText);
        // The lists drop their designed colours for the palette's.
        QCOMPARE(program.forms->frmChoiceUser->ListBox1->styleSheet().contains(
                     QStringLiteral("background")),
                 !chosen);
        // A label of a window follows the look, as the window's own text does.
        QCOMPARE(window.Label1->palette().color(QPalette::WindowText),
                 window.palette().color(QPalette::WindowText));
    }

    // "Слова для игры": stored as the window shows it, and the games ask only
    // the user dictionary when it says so, every kind of game.
    void theWordsForTheGames_data()
    {
        QTest::addColumn<QString>("stored"); // the value's line; none when empty
        QTest::addColumn<bool>("userOnly");
        QTest::addColumn<QString>("report");
        QTest::newRow("missing: all dictionaries") << QString() << false << QString();
        QTest::newRow("only mine")
            << QStringLiteral("\"UserWordsOnly\"=dword:00000001") << true << QString();
        QTest::newRow("error: stored as text")
            << QStringLiteral("\"UserWordsOnly\"=\"1\"") << false
            << QStringLiteral("Invalid data type for 'UserWordsOnly'");
    }
    void theWordsForTheGames()
    {
        QFETCH(QString, stored);
        QFETCH(bool, userOnly);
        QFETCH(QString, report);
        Program program;
        program.folder.writeDictionary(paths::UserDictionary,
                                       {QStringLiteral("сова|owl"), QStringLiteral("пчела|bee"),
                                        QStringLiteral("жаба|toad"), QStringLiteral("утка|duck")});
        QVERIFY(program.session().reloadWordList().isEmpty());
        program.writeSettingsWith(stored);
        TfrmSeting& window = program.window();
        window.show();
        QCOMPARE(window.RadioButton4->isChecked(), userOnly);
        QCOMPARE(program.shownTexts(), report.isEmpty() ? QStringList{} : QStringList{report});
        program.folder.dialogs.shown.clear();
        QCOMPARE(program.main().LoadRegistrySetings(), report.isEmpty());
        QCOMPARE(program.session().askedWords().count(), userOnly ? 4 : 8);
        window.hide();
    }

    // "Повторений в день" as stored, out of range as the default; OK stores it.
    void theReviewsPerDay_data()
    {
        QTest::addColumn<QString>("stored"); // the value's line; none when empty
        QTest::addColumn<int>("shown");
        QTest::newRow("missing") << QString() << 200;
        QTest::newRow("fifty") << QStringLiteral("\"ReviewsPerDay\"=dword:00000032") << 50;
        QTest::newRow("too few") << QStringLiteral("\"ReviewsPerDay\"=dword:00000009") << 200;
        QTest::newRow("too many") << QStringLiteral("\"ReviewsPerDay\"=dword:00002710") << 200;
    }
    void theReviewsPerDay()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        Program program;
        program.writeSettingsWith(stored);
        TfrmSeting& window = program.window();
        window.show();
        QCOMPARE(window.ReviewsPerDayEdit->value(), shown);
        QVERIFY(program.shownTexts().isEmpty());
        window.ReviewsPerDayEdit->setValue(75);
        window.Button1Click();
        program.folder.settings.openKey();
        QCOMPARE(*readReviewsPerDay(program.folder.settings), 75);
    }

    void okStoresTheWordsForTheGames()
    {
        Program program;
        program.folder.writeDictionary(paths::UserDictionary,
                                       {QStringLiteral("сова|owl"), QStringLiteral("пчела|bee"),
                                        QStringLiteral("жаба|toad"), QStringLiteral("утка|duck")});
        QVERIFY(program.session().reloadWordList().isEmpty());
        TfrmSeting& window = program.window();
        window.show();
        window.RadioButton4->setChecked(true);
        window.Button1Click();
        QVERIFY(program.shownTexts().isEmpty());
        program.folder.settings.openKey();
        QCOMPARE(*program.folder.settings.readBool(settings::UserWordsOnly), true);

        // Every question and every wrong answer of a game, practice too, is a user word.
        TfrmMain& main = program.main();
        const QStringList mine{QStringLiteral("owl"),  QStringLiteral("bee"),
                               QStringLiteral("toad"), QStringLiteral("duck"),
                               QStringLiteral("сова"), QStringLiteral("пчела"),
                               QStringLiteral("жаба"), QStringLiteral("утка")};
        main.N8Click();
        for (int question = 0; question < 20; ++question) {
            for (const AnswerCaption* caption : main.boardWidget->lblAnswer) {
                const QString text = caption->text();
                QVERIFY2(std::any_of(mine.begin(), mine.end(),
                                     [&](const QString& word) { return text.endsWith(word); }),
                         qPrintable(text));
            }
            main.AnswerClick(main.state.RealButton);
        }
    }

    // Too few words of one's own: the game says so, as for a short dictionary.
    void tooFewWordsOfOnesOwn()
    {
        Program program;
        program.folder.writeDictionary(paths::UserDictionary,
                                       {QStringLiteral("сова|owl"), QStringLiteral("пчела|bee")});
        program.writeSettingsFile({TenMinutes, EnglishFirst, PictureOff,
                                   QStringLiteral("\"UserWordsOnly\"=dword:00000001")});
        TfrmMain& main = program.main();
        QVERIFY(program.session().reloadWordList().isEmpty() && main.LoadRegistrySetings());
        main.N8Click();
        QCOMPARE(program.folder.dialogs.captions(),
                 QStringList{QStringLiteral("Недостаточно слов в словаре")});
        QVERIFY(!main.state.GameActive);
    }

    void aWriteFailureKeepsTheWindowOpen()
    {
        if (runningAsRoot())
            QSKIP("root ignores file permissions; the unprivileged run covers this");
        Program program;
        TfrmSeting& window = program.window();
        window.show();
        window.TimePicker->setTime(QTime(0, 9, 0));
        const QString settingsFile = program.folder.settings.filePath();
        QVERIFY(QFile::setPermissions(settingsFile, QFileDevice::ReadOwner));
        window.Button1Click();
        QFile::setPermissions(settingsFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(program.shownTexts(),
                 QStringList{QStringLiteral("Failed to set data for 'GameTime'")});
        QCOMPARE(program.folder.dialogs.shown.front().icon, MsgIcon::Error);
        QVERIFY(window.isVisible());
        QCOMPARE(program.storedTime(), timeValue(0, 3, 0));
        QCOMPARE(program.main().state.GameTime, timeValue(0, 3, 0));
    }

    // ---- the background picture ----------------------------------------------

    void browseStoresThePictureAsABitmap_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("PNG") << QByteArray("PNG") << true;
        QTest::newRow("BMP") << QByteArray("BMP") << true;
        QTest::newRow("PPM") << QByteArray("PPM") << true;
        QTest::newRow("error: not a picture") << QByteArray("text") << false;
        QTest::newRow("error: file gone") << QByteArray("gone") << false;
        QTest::newRow("dialog cancelled") << QByteArray() << false;
    }
    void browseStoresThePictureAsABitmap()
    {
        QFETCH(QByteArray, format);
        QFETCH(bool, replaced);
        Program program;
        QVERIFY(filledPicture({4, 4}, OldColor).save(program.programPicture(), "BMP"));
        program.storeSettings(timeValue(0, 3, 0), settings::EnglishToRussian, true);
        TfrmSeting& window = program.window();
        window.show();
        QVERIFY(window.Button3->isEnabled());
        QString chosen;
        if (format == "text" || format == "gone") {
            chosen = program.elsewhere.filePath(QStringLiteral("holiday.png"));
            QFile file(chosen);
            if (format == "text") {
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("these are words, not pixels");
            }
        } else if (!format.isEmpty()) {
            if (!QImageWriter::supportedImageFormats().contains(format.toLower()))
                QSKIP("this Qt writes no such pictures");
            chosen = program.writePicture(format.constData());
        }
        program.folder.dialogs.pictures = {chosen};

        window.Button3->click();
        QVERIFY(program.folder.dialogs.pictures.empty());
        QVERIFY(program.shownTexts().isEmpty());
        QFile stored(program.programPicture());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.read(2), QByteArray("BM"));
        const QImage picture(program.programPicture(), "BMP");
        QCOMPARE(picture.size(), replaced ? QSize(6, 5) : QSize(4, 4));
        QCOMPARE(QColor(picture.pixel(0, 0)), replaced ? NewColor : OldColor);
        // Nothing left behind by the atomic write.
        QCOMPARE(QDir(program.folder.dir.path())
                     .entryList({QStringLiteral("BackgroundImage*")}, QDir::Files),
                 QStringList{paths::BackgroundImageName});
    }

    void aWriteProtectedProgramFolderKeepsTheOldPicture()
    {
        if (runningAsRoot())
            QSKIP("root ignores file permissions; the unprivileged run covers this");
        Program program;
        QVERIFY(filledPicture({4, 4}, OldColor).save(program.programPicture(), "BMP"));
        program.storeSettings(timeValue(0, 3, 0), settings::EnglishToRussian, true);
        TfrmSeting& window = program.window();
        window.show();
        program.folder.dialogs.pictures = {program.writePicture("PNG")};
        const QString folder = program.folder.dir.path();
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        window.Button3Click();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        QVERIFY(program.shownTexts().isEmpty());
        QCOMPARE(colorOfFile(program.programPicture()), OldColor);
    }

    void browseThenCancelShowsTheNewPictureOnlyLater()
    {
        Program program;
        QVERIFY(filledPicture({4, 4}, OldColor).save(program.programPicture(), "BMP"));
        program.storeSettings(timeValue(0, 3, 0), settings::EnglishToRussian, true);
        TfrmMain& main = program.main();
        QVERIFY(main.LoadRegistrySetings());
        QCOMPARE(QColor(main.boardWidget->Image1->pixmap().toImage().pixel(0, 0)), OldColor);

        TfrmSeting& window = program.window();
        window.show();
        program.folder.dialogs.pictures = {program.writePicture("PNG")};
        window.Button3->click();
        window.Button2->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(colorOfFile(program.programPicture()), NewColor);
        QCOMPARE(QColor(main.boardWidget->Image1->pixmap().toImage().pixel(0, 0)), OldColor);

        QVERIFY(main.LoadRegistrySetings());
        QCOMPARE(QColor(main.boardWidget->Image1->pixmap().toImage().pixel(0, 0)), NewColor);
    }

    // ---- the about window and the read-me --------------------------------------

    void theAboutWindow()
    {
        Program program;
        TfrmAbout& about = program.about();
        QCOMPARE(about.windowTitle(), QStringLiteral("O программе Wordmill"));
        QCOMPARE(about.windowTitle().front(), QLatin1Char('O')); // Latin, not Cyrillic
        QCOMPARE(about.size(), QSize(274, 136));
        QVERIFY(about.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(about.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!about.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!about.Image1->pixmap().isNull());
        QCOMPARE(
            about.Label1->text(),
            QStringLiteral("Программа Wordmill позволяет выучить английский язык во время игры."));
        QCOMPARE(about.Label1->geometry(), QRect(56, 5, 216, 28));
        QVERIFY(about.Label1->wordWrap());
        QCOMPARE(about.Label5->text(), QStringLiteral("Версия: 1.0"));
        QCOMPARE(about.Label2->text(), QStringLiteral("Справка: Прочитай меня (F1)"));
        QCOMPARE(about.Label3->text(), QStringLiteral("Сайта и адреса для писем у программы нет."));
        QVERIFY(about.Label4->font().bold());
        QCOMPARE(about.Button1->text(), QStringLiteral("OK"));
        QCOMPARE(about.Button1->geometry(), QRect(80, 106, 113, 25));

        // The developer line is filled in as the window shows.
        QCOMPARE(about.Label4->text(), QString());
        about.show();
        QCOMPARE(about.Label4->text(), QStringLiteral("Разработчик — команда Wordmill"));
        QCOMPARE(about.size(), QSize(274, 136));
        // Every line fits the window, whole.
        for (QLabel* label :
             {about.Label1, about.Label5, about.Label4, about.Label2, about.Label3}) {
            QVERIFY2(about.rect().contains(label->geometry()), qPrintable(label->text()));
            if (!label->wordWrap())
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                         qPrintable(label->text()));
        }
    }

    // F1 and the about window's link show the read-me in the program's own
    // help window, whatever the system's program for web pages is; its button
    // hands the read-me to that program. A missing read-me is said so.
    void theReadMe_data()
    {
        QTest::addColumn<bool>("fromAbout");
        QTest::addColumn<bool>("readMeThere");
        QTest::addColumn<bool>("systemHasAProgram");
        QTest::addColumn<QString>("message");
        const QString missing = QStringLiteral("Не найден файл справки ReadMe.htm.");
        const QString noBrowser =
            QStringLiteral("В системе не найдена программа для просмотра веб-страниц.");
        QTest::newRow("F1, a browser") << false << true << true << QString();
        QTest::newRow("F1, no browser") << false << true << false << noBrowser;
        QTest::newRow("F1, no read-me") << false << false << true << missing;
        QTest::newRow("link, a browser") << true << true << true << QString();
        QTest::newRow("link, no browser") << true << true << false << noBrowser;
        QTest::newRow("link, no read-me") << true << false << false << missing;
    }
    void theReadMe()
    {
        QFETCH(bool, fromAbout);
        QFETCH(bool, readMeThere);
        QFETCH(bool, systemHasAProgram);
        QFETCH(QString, message);
        Program program;
        if (readMeThere)
            writeReadMe();
        program.folder.shell.hasProgram = systemHasAProgram;
        TfrmAbout& about = program.about();
        if (fromAbout) {
            about.show();
            QCOMPARE(about.Label2->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(about.Label2->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QTest::mouseClick(about.Label2, Qt::LeftButton);
            // The about window stays on top of all: it makes way for the read-me.
            QVERIFY(!about.isVisible());
        } else {
            QCOMPARE(program.main().N7->shortcut(), QKeySequence(Qt::Key_F1));
            program.main().N7->trigger();
        }
        // Never handed to the system unasked: its program may be a text editor.
        QVERIFY(program.folder.shell.opened.isEmpty());
        TfrmHelp* help = openHelpWindow();
        QCOMPARE(help != nullptr, readMeThere);
        if (!help) {
            QCOMPARE(program.shownTexts(), QStringList{message});
            return;
        }
        QVERIFY(help->isVisible());
        QVERIFY(!help->isModal()); // the game can go on beside it
        QCOMPARE(help->windowTitle(), QStringLiteral("Справка по игре Wordmill"));
        QCOMPARE(help->Browser->documentTitle(), QStringLiteral("Wordmill — справка"));
        QVERIFY(help->Browser->toPlainText().contains(
            QStringLiteral("Клавиша A отвечает вариантом A.")));
        QCOMPARE(help->Button2->text(), QStringLiteral("Открыть в браузере"));
        QTest::keyClick(help->Button2, Qt::Key_Space);
        QCOMPARE(program.folder.shell.opened, QStringList{QStringLiteral("ReadMe.htm")});
        QCOMPARE(program.shownTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        QTest::keyClick(help->Browser, Qt::Key_Escape);
        QTRY_VERIFY(!openHelpWindow());
    }

    void aboutLinkNeedsTheLeftButton()
    {
        Program program;
        TfrmAbout& about = program.about();
        about.show();
        QTest::mouseClick(about.Label2, Qt::RightButton);
        QTest::mouseClick(about.Label3, Qt::LeftButton);
        QVERIFY(program.folder.shell.opened.isEmpty());
        QVERIFY(about.isVisible());
    }

    void closingTheAboutWindow_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("OK") << false;
        QTest::newRow("Escape") << true;
    }
    void closingTheAboutWindow()
    {
        QFETCH(bool, escape);
        Program program;
        TfrmAbout& about = program.about();
        about.show();
        if (escape)
            QTest::keyClick(&about, Qt::Key_Escape);
        else
            about.Button1->click();
        QVERIFY(!about.isVisible());
        QVERIFY(program.folder.shell.opened.isEmpty());
    }

    // Once there is a player, the help opens at "Учить слова".
    void theHelpStartsAtLearningOnceAPlayerExists_data()
    {
        QTest::addColumn<QString>("player");
        QTest::newRow("no player") << QString();
        QTest::newRow("a player") << QStringLiteral("Анна");
    }
    void theHelpStartsAtLearningOnceAPlayerExists()
    {
        QFETCH(QString, player);
        Program program;
        QFile::remove(paths::ReadMe);
        // The game folder's read-me, as a player gets it: the sources may be out
        // of reach of the unprivileged rerun.
        const QString gameReadMe = qEnvironmentVariable("WORDMILL_MODULE_DIR") + "/ReadMe.htm";
        QVERIFY2(QFile::copy(gameReadMe, paths::ReadMe), qPrintable(gameReadMe));
        program.main().state.PlayerName = player;
        program.main().N7->trigger();
        TfrmHelp* help = openHelpWindow();
        QVERIFY(help);
        const QTextCursor top = help->Browser->cursorForPosition({4, 4});
        QCOMPARE(top.block().text().startsWith(QStringLiteral("Учить слова")), !player.isEmpty());
        help->close();
        QTRY_VERIFY(!openHelpWindow());
    }

    void f1OpensTheReadMeDuringAGame()
    {
        Program program;
        writeReadMe();
        TfrmMain& main = program.main();
        main.N8Click();
        main.N7->trigger();
        QVERIFY(openHelpWindow());
        QVERIFY(main.Timer1.isActive());
        QVERIFY(main.state.GameActive);
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "tst_settingswindow.moc"
