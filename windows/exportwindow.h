#pragma once

#include "services/services.h"
#include "services/windowstyle.h"
#include "words/wordlist.h"

class QPushButton;
class QRadioButton;

namespace wm {

class Forms;

// "Экспорт словаря": saves the user dictionary, or both dictionaries, as
// tab-separated UTF-8 text that spreadsheets and other trainers read, and
// that the import reads back.
class TfrmExport : public ToolWindow {
  public:
    TfrmExport(Forms& forms, Services& services, QWidget* parent);

    void FormShow();
    void SaveClick();   // Сохранить…
    void CancelClick(); // Отмена

    QRadioButton* UserRadio = nullptr;
    QRadioButton* BothRadio = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    Forms& m_forms;
    Services& m_services;
    WordList m_userWords;
};

} // namespace wm
