#pragma once

#include "services/services.h"
#include "services/windowstyle.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;

namespace wm {

class Forms;

// The settings window: direction, game length, background picture, whether
// the board shows the right answer, which dictionaries the games ask, the
// learning game's new words a day, when answers are typed and whether English
// words are said. Each
// showing reads the stored values; OK stores them and has the main window
// apply them at once.
class TfrmSeting : public ToolWindow {
  public:
    TfrmSeting(Forms& forms, Services& services, QWidget* parent);

    void FormShow();
    void Button1Click();   // OK
    void Button2Click();   // Отмена
    void CheckBox1Click(); // runs whenever the box's state changes
    void Button3Click();   // Обзор

    // The picker's whole value: its own date plus the time of day it shows.
    TimeValue pickerValue() const;
    // Replaces the time of day only; the picker's date stays.
    void setPickerTime(TimeValue value);

    // The picker's date: 13 June 2004, never changed by the window.
    static constexpr TimeValue PickerDate = 38151;

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QLabel* Label1 = nullptr;
    QTimeEdit* TimePicker = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button3 = nullptr;
    QCheckBox* CheckBox2 = nullptr;       // Показывать правильный ответ
    QGroupBox* GroupBox2 = nullptr;       // Слова для игры
    QRadioButton* RadioButton3 = nullptr; // все словари
    QRadioButton* RadioButton4 = nullptr; // только мой словарь
    QLabel* Label2 = nullptr;
    QSpinBox* SpinEdit1 = nullptr; // Новых слов в день
    QLabel* ReviewsPerDayLabel = nullptr;
    QSpinBox* ReviewsPerDayEdit = nullptr; // Повторений в день
    QLabel* Label3 = nullptr;
    QComboBox* ComboBox1 = nullptr; // Вводить ответ: никогда, в «Учить слова», всегда
    QCheckBox* CheckBox3 = nullptr; // Произносить английские слова
    QLabel* SpeechNote = nullptr;   // why nothing is heard, when nothing can be
    QCheckBox* CheckBox4 = nullptr; // Высокая контрастность
    QLabel* DailyGoalLabel = nullptr;
    QSpinBox* DailyGoal = nullptr; // Цель на день: answers, 0 for none
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Runs the picture dialog and stores the chosen picture beside the
    // program; false when the dialog was cancelled.
    bool choosePicture();
    bool showSwitch(QCheckBox* box, const QString& name, bool onWhenMissing = true);
    // "Цель на день", off unless the player sets it.
    void buildDailyGoal(int top);
    bool showDailyGoal();
    bool storeDailyGoal();
    void makeReviewsPerDay(int top);
    void buildLookChoice();

    Forms& m_forms;
    Services& m_services;
    TimeValue m_pickerDate = PickerDate;
};

} // namespace wm
