#pragma once

#include "dictionarytools.h"
#include "look.h"
#include "services.h"
#include "userdictionary.h"
#include "wordlist.h"

#include <QAbstractTableModel>

#include <memory>

class QLineEdit;
class QPushButton;
class QTabBar;
class QTableView;

namespace wm {

class Forms;
class WordNotesPanel;

// The entries of a word list that a search lets through, as a table of the
// Russian word and its translation. Rows are made only as the view asks for
// them, so a search over 100,000 entries costs one pass and a reset.
class EntriesModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the entries of `words` at `positions`; `words` must outlive the
    // model or the next call.
    void show(const WordList* words, std::vector<qsizetype> positions);
    // Where the entry of `row` stands in the word list.
    qsizetype positionOf(int row) const { return m_positions[std::size_t(row)]; }
    // The row showing the entry at `position`, or -1.
    int rowOf(qsizetype position) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const WordList* m_words = nullptr;
    std::vector<qsizetype> m_positions;
};

// "Мой словарь": the user dictionary as a table with a search field; an
// entry can be corrected or deleted (its English side shown with its
// transcription and example, and said on request), each change written at once and the
// word list reloaded. The main dictionary can be looked through, not changed.
class TfrmMyDictionary : public ToolWindow {
public:
    TfrmMyDictionary(Forms& forms, Services& services, QWidget* parent);

    enum Tab { UserTab, MainTab };

    void FormShow();
    void TabChange();    // Мой словарь / Главный словарь
    void SearchChange(); // the search field
    void RowChange();    // another entry chosen
    void FixClick();     // Исправить
    void DeleteClick();  // Удалить
    void CloseClick();   // Закрыть

    // Chooses the entry at `position` of the shown dictionary, as a click would.
    void selectEntry(qsizetype position);
    // The entry chosen in the table, or -1.
    qsizetype chosenEntry() const;
    const WordList& shownWords() const;

    QTabBar* Tabs = nullptr;
    QLineEdit* SearchEdit = nullptr;
    AutoSizeLabel* CountLabel = nullptr;
    QTableView* Table = nullptr;
    QLineEdit* WordEdit = nullptr;
    QLineEdit* TranslationEdit = nullptr;
    QPushButton* FixButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QLabel* ReadOnlyLabel = nullptr;
    WordNotesPanel* Notes = nullptr; // the chosen entry's English side
    EntriesModel* Entries = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads both dictionaries afresh and shows the chosen one, searched.
    bool loadDictionaries();
    void showSearch(qsizetype positionToChoose);
    void selectRow(int row);
    // Writes the user dictionary with the chosen entry replaced or left out
    // and reloads the word list and the table; false after an error report.
    bool changeChosenEntry(const std::optional<Entry>& replacement);

    Forms& m_forms;
    Services& m_services;
    WordList m_userWords;
    WordList m_mainWords;
    std::unique_ptr<EntrySearch> m_userSearch;
    std::unique_ptr<EntrySearch> m_mainSearch;
};

} // namespace wm
