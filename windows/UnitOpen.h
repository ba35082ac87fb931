#pragma once

#include "services/services.h"
#include "services/windowstyle.h"

class QListWidget;
class QPushButton;

namespace wm {

class Forms;

// The open window: lists the saved games and turns the chosen one back into a
// running game, marked as restored so that its result is not recorded.
class TfrmOpen : public ToolWindow {
  public:
    TfrmOpen(Forms& forms, Services& services, QWidget* parent);

    void FormShow();
    void Button1Click(); // Открыть, and a double click on the list
    void Button2Click(); // Отмена

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QListWidget* ListBox1 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool restoreCaptions(const QString& text, const QString& path);

    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
