#pragma once

#include "look.h"
#include "services.h"

class QLineEdit;
class QPushButton;

namespace wm {

class Forms;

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
    // The refusal of text that cannot be stored, or empty when it can be.
    // `what` names the edit in the message ("Слово", "Перевод").
    static QString storingProblem(const QString& what, const QString& text);

    Forms& m_forms;
    Services& m_services;
};

} // namespace wm
