#pragma once

#include "look.h"
#include "services.h"
#include "wordimport.h"

#include <QElapsedTimer>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace wm {

class Forms;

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
    void OtherFileClick(); // Другой файл…
    void SwapClick();      // Поменять языки местами
    void ImportClick();    // Импортировать
    void CancelClick();    // Отменить, while a file is read
    void CloseClick();     // Закрыть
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
    QTableWidget* PairsTable = nullptr;
    QLabel* CountsLabel = nullptr;
    QPlainTextEdit* RefusedList = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* SwapButton = nullptr;
    QPushButton* OtherFileButton = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* CloseButton = nullptr;

    // A table of this many pairs shows what the import adds.
    static constexpr int ShownPairs = 100;
    // The list of refused lines stops after this many, so that a file of
    // refusals still shows at once.
    static constexpr std::size_t ShownRefusedLines = 10'000;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The progress bar runs from `start` to `end` (of 1000) in the next stage.
    void setStage(int start, int end);
    bool keepGoing(qint64 done, qint64 total);
    void setBusy(bool busy);
    bool makePreview();
    void showPreview();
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
    QElapsedTimer m_clock;
    qint64 m_lastEventsMs = 0;
    int m_stageStart = 0;
    int m_stageEnd = 1000;
};

} // namespace wm
