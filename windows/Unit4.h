#pragma once

#include "services/services.h"
#include "services/windowstyle.h"

class QLineEdit;
class QPushButton;

namespace wm {

class Forms;
class WordList;

// Shows, as the add-word window does, why `word` and `translation` (both
// trimmed) cannot go into the user dictionary and returns false; true when
// they can. A translation equal to `ownTranslation` (case aside) is the
// corrected entry's own and no duplicate.
bool acceptEntry(Dialogs& dialogs, const QString& word, const QString& translation,
                 const WordList& words, const QString& ownTranslation = {});

// The add-word window: appends an entry to the user dictionary and reloads
// the word list, so the new word can be asked at once.
class TfrmAddWord : public ToolWindow {
  public:
    TfrmAddWord(Forms& forms, Services& services, QWidget* parent);

    void FormShow();
    void Edit1Change();
    void Edit2Change();
    void Button1Click(); // Добавить
    void Button2Click(); // Закрыть
    void FormClose();

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr; // the Russian word
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr; // its translation
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    AutoSizeLabel* Label4 = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
