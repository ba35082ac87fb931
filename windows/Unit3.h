#pragma once

#include "services/services.h"
#include "services/windowstyle.h"

class QPushButton;

namespace wm {

class Forms;

// The about window: the program, its version, its developer, a link to the
// read-me and a line on how to reach the developers.
class TfrmAbout : public ToolWindow {
  public:
    TfrmAbout(Forms& forms, Services& services, QWidget* parent);

    void FormCreate();
    void FormShow();
    void Label2Click(); // the read-me
    void Button1Click();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Button1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
