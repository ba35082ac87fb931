#pragma once

#include "services/services.h"
#include "services/windowstyle.h"
#include "words/dictionarytools.h"
#include "words/userdictionary.h"
#include "words/wordlist.h"

#include <QAbstractTableModel>
#include <QSet>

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

    // Shows the entries of `words` at `positions`, those in `skipped` dimmed
    // as left out of the games; both must outlive the model or the next call.
    void show(const WordList* words, std::vector<qsizetype> positions,
              const QSet<QByteArrayView>* skipped = nullptr);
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
    const QSet<QByteArrayView>* m_skipped = nullptr;
};

// "Мой словарь": the user dictionary as a table with a search field; an
// entry can be corrected, entries chosen together deleted with one question,
// and the last import taken back, each change written at once and the word
// list reloaded; the chosen entry's English side shows with its transcription
// and example, and is said on request. main.txt itself is never changed: an
// entry of the main dictionary corrected goes to the user dictionary, and it
// can be left out of the games ("Не спрашивать").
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
    void SkipClick(); // Не спрашивать / Спрашивать снова, on the main dictionary
    void UndoImportClick(); // Отменить последний импорт
    void CloseClick();      // Закрыть

    // Chooses the entry at `position` of the shown dictionary, as a click would.
    void selectEntry(qsizetype position);
    // The entry chosen in the table, or -1 when none or several are.
    qsizetype chosenEntry() const;
    // Every entry chosen, in word-list order.
    std::vector<qsizetype> chosenEntries() const;
    // Chooses the entries at `positions` together, as Ctrl+clicks would.
    void selectEntries(const std::vector<qsizetype>& positions);
    const WordList& shownWords() const;

    QTabBar* Tabs = nullptr;
    QLineEdit* SearchEdit = nullptr;
    AutoSizeLabel* CountLabel = nullptr;
    QTableView* Table = nullptr;
    QLineEdit* WordEdit = nullptr;
    QLineEdit* TranslationEdit = nullptr;
    QPushButton* FixButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QPushButton* SkipButton = nullptr;
    QPushButton* UndoImportButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QLabel* MainTabLabel = nullptr;  // where a correction of the main dictionary goes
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
    // Reloads the word list and the table after a change to a dictionary
    // file, or reports `failure`; false after an error report.
    bool changed(const Failure& failure);
    bool isSkipped(qsizetype mainPosition) const;

    Forms& m_forms;
    Services& m_services;
    WordList m_userWords;
    WordList m_mainWords;
    WordList m_skippedWords;        // the main dictionary's entries left out of the games
    QSet<QByteArrayView> m_skipped; // into m_skippedWords
    std::unique_ptr<EntrySearch> m_userSearch;
    std::unique_ptr<EntrySearch> m_mainSearch;
};

} // namespace wm
