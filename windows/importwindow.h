#pragma once

#include "import/wordimport.h"
#include "services/services.h"
#include "services/windowstyle.h"

#include <QElapsedTimer>

#include <QAbstractTableModel>
#include <QSet>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace wm {

class Forms;

// The new entries of an import preview, each with a check box that keeps it
// in the import, as a table of the English word (with the box) and the
// Russian one; a search shows the entries holding a text on either side.
class ImportPairsModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows `entries`, all checked; they must outlive the model or the next call.
    void show(const std::vector<Entry>* entries);
    // Shows the entries with `text` in either word, case aside; all when empty.
    void search(const QString& text);
    // Checks or clears the entries shown.
    void checkShown(bool checked);
    // Flips the check of the entry in `row`.
    void toggle(int row);
    qsizetype checkedCount() const { return m_checkedCount; }
    qsizetype entryCount() const { return m_entries ? qsizetype(m_entries->size()) : 0; }
    // The checked entries, in file order.
    std::vector<Entry> checkedEntries() const;
    // The entries left unchecked, each by its two words in either order, and
    // the same left unchecked again: a preview made anew (sides swapped,
    // fragments let in) keeps what the player left out.
    QSet<QString> uncheckedPairs() const;
    void uncheckPairs(const QSet<QString>& pairs);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    void setChecked(std::size_t position, bool checked);

    const std::vector<Entry>* m_entries = nullptr;
    std::vector<bool> m_checked;      // by position in the entries
    std::vector<std::size_t> m_shown; // positions, by row
    qsizetype m_checkedCount = 0;
};

// "Импорт слов": reads a word list of another program, shows what importing
// it would add, and adds the new entries to the user dictionary in one
// rewrite. Reading a big file shows its progress and can be cancelled; the
// work runs on this thread and lets the events through now and then.
class TfrmImport : public ToolWindow {
  public:
    TfrmImport(Forms& forms, Services& services, QWidget* parent);

    // Shows the window for the file at `path`; it reads the file once it is
    // on screen and closes again when the file gives no word list.
    void showFor(const QString& path);

    // Reads the file and shows its preview; false (after saying why, unless
    // cancelled) when it gives none, and the previous preview stays.
    bool LoadFile(const QString& path);
    void OtherFileClick();    // Другой файл…
    void SwapClick();         // Поменять языки местами
    void ImportClick();       // Импортировать
    void CancelClick();       // Отменить, while a file is read
    void CloseClick();        // Закрыть
    void SearchChange();      // the search field over the new words
    void CheckFoundClick();   // Отметить найденные
    void UncheckFoundClick(); // Снять отметки с найденных
    void FragmentsClick();    // Брать части слов и примечания
    // Closing while a file is read cancels the reading first.
    void reject() override;

    // What the window shows.
    const std::optional<wordimport::ImportPreview>& preview() const { return m_preview; }
    bool englishFirst() const { return m_englishFirst; }
    bool busy() const { return m_busy; }

    QLabel* FileLabel = nullptr;
    QLabel* FormatLabel = nullptr;
    QLabel* HeaderLabel = nullptr;
    QLabel* PairsTitle = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QPushButton* CheckFoundButton = nullptr;
    QPushButton* UncheckFoundButton = nullptr;
    QTableView* PairsTable = nullptr;
    ImportPairsModel* Pairs = nullptr;
    QCheckBox* FragmentsCheck = nullptr;
    QLabel* CountsLabel = nullptr;
    QLabel* AccentsLabel = nullptr;
    QPlainTextEdit* RefusedList = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* SwapButton = nullptr;
    QPushButton* OtherFileButton = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* CloseButton = nullptr;

    // The list of refused lines stops after this many, so that a file of
    // refusals still shows at once.
    static constexpr std::size_t ShownRefusedLines = 10'000;
    static_assert(ShownRefusedLines <= wordimport::RefusedLines::Kept);

  protected:
    void showEvent(QShowEvent* event) override;
    // Space in the table flips the check of the entry chosen, whichever
    // column is current.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The progress bar runs from `start` to `end` (of 1000) in the next stage.
    void setStage(int start, int end);
    bool keepGoing(qint64 done, qint64 total);
    void setBusy(bool busy);
    bool makePreview();
    // The dictionaries as they are on disk now: what is already there is
    // counted against them, not against a word list read earlier.
    std::optional<WordList> dictionariesOnDisk();
    void showPreview();
    void showChosenCount();
    void showReadFailure(const QString& path, const wordimport::ReadFailure& failure);

    Forms& m_forms;
    Services& m_services;
    QString m_pendingPath; // read once the window shows
    QString m_path;        // the file of the preview
    std::optional<wordimport::ImportedWords> m_words;
    std::optional<wordimport::ImportPreview> m_preview;
    bool m_englishFirst = true;
    bool m_busy = false;
    bool m_cancelled = false;
    bool m_closeWhenIdle = false;
    std::optional<wordimport::ReadFailure::Kind> m_failure; // of the last file read
    QElapsedTimer m_clock;
    qint64 m_lastEventsMs = 0;
    int m_stageStart = 0;
    int m_stageEnd = 1000;
};

} // namespace wm
