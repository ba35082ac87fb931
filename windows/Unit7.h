#pragma once

#include "services/services.h"
#include "services/windowstyle.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace wm {

class Forms;

// The mini translator: looks a word up in either language while it is typed,
// in the word list the main window holds.
class TfrmTranslate : public ToolWindow {
  public:
    TfrmTranslate(Forms& forms, Services& services, QWidget* parent);

    // "EN" when Edit1's text begins with a Latin letter, otherwise "RU".
    QString GetLanguage() const;
    // The translator would give the answers away during a game: it says so
    // instead of showing.
    void refuseDuringGame();
    void FormShow();
    void Edit1Change();
    void Button1Click(); // Закрыть
    void SayClick();     // Произнести: the chosen line's English word, or the typed one
    // The English word SayClick says.
    QString englishToSay() const;

    QLineEdit* Edit1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* SayButton = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
