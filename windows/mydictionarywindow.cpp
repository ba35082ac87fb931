/*
 * Shows the user dictionary and the main one in a searchable table and writes changes straight to
 * the dictionary files. Showing the window reads the lists afresh; showSearch filters the list of
 * the current tab, and RowChange fills the fields and buttons from the selection. EntriesModel
 * translates between table rows and positions in the word list, and the click handlers work with
 * positions. The handlers that edit pass the outcome to changed, which reloads the game's word
 * list and then this window, so the selection is lost and has to be made again.
 */
#include "mydictionarywindow.h"

#include "Unit4.h"
#include "forms.h"
#include "services/accessibility.h"
#include "services/wordnotespanel.h"
#include "text/paths.h"
#include "words/askedwords.h"
#include "words/dictionary.h"
#include "words/userdictionary.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace wm {

namespace texts {
const QString MyDictionaryCaption = QStringLiteral("Мой словарь");
const QString UserTabName = QStringLiteral("Мой словарь");
const QString MainTabName = QStringLiteral("Главный словарь");
const QString Search = QStringLiteral("Поиск:");
const QString SearchHint = QStringLiteral("слово или перевод, любая часть");
const QString Shown = QStringLiteral("Показано: %1 из %2");
const QString RussianColumn = QStringLiteral("Русское слово");
const QString TranslationColumn = QStringLiteral("Перевод");
const QString WordLabel = QStringLiteral("Русское слово:");
const QString TranslationLabel = QStringLiteral("Перевод:");
const QString Fix = QStringLiteral("Исправить");
const QString Delete = QStringLiteral("Удалить");
const QString Close = QStringLiteral("Закрыть");
const QString MainHint = QStringLiteral("Исправление попадёт в ваш словарь.");
const QString Skip = QStringLiteral("Не спрашивать");
const QString Unskip = QStringLiteral("Спрашивать снова");
const QString UndoImport = QStringLiteral("Отменить последний импорт");
const QString SkippedHint = QStringLiteral("Не спрашивается в игре");
const QString DeleteManyQuestion = QStringLiteral("Удалить из словаря выбранные слова (%1)?");
const QString UndoQuestion =
    QStringLiteral("Убрать из вашего словаря слова, добавленные последним импортом (%1)?");
const QString Undone = QStringLiteral("Из вашего словаря убрано слов: %1.");
const QString BarInWord = QStringLiteral(
    "Русское слово не может содержать знак «|»: в словаре он отделяет слово от перевода.");
const QString DeleteQuestion = QStringLiteral("Удалить из словаря «%1 — %2»?");
} // namespace texts

namespace {

// The Russian side and the translation of an entry: split at its first "|".
std::pair<QString, QString> sidesOf(const QString& entry)
{
    // "дом|house|home" splits at index 3 into "дом" and "house|home". Without a bar the whole
    // entry is the Russian side and the translation is empty.
    const qsizetype bar = entry.indexOf(u'|');
    if (bar < 0)
        return {entry, QString()};
    return {entry.first(bar), entry.sliced(bar + 1)};
}

} // namespace

void EntriesModel::show(const WordList* words, std::vector<qsizetype> positions,
                        const QSet<QByteArrayView>* skipped)
{
    // The reset makes the view forget its rows and selection, but the selection model sends no
    // selectionChanged for it; whoever calls this has to bring the fields and buttons up to date,
    // as selectRow does.
    beginResetModel();
    m_words = words;
    m_positions = std::move(positions);
    m_skipped = skipped;
    endResetModel();
}

int EntriesModel::rowOf(qsizetype position) const
{
    // A binary search, so m_positions must be ascending. With {2, 5, 9}, position 5 gives row 1,
    // while 6 lands on 9, which is not equal, and gives -1.
    const auto found = std::lower_bound(m_positions.begin(), m_positions.end(), position);
    return found != m_positions.end() && *found == position ? int(found - m_positions.begin()) : -1;
}

int EntriesModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: by Qt's convention a valid parent asks for the children of a cell, and
    // there are none.
    return parent.isValid() ? 0 : int(m_positions.size());
}

int EntriesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant EntriesModel::data(const QModelIndex& index, int role) const
{
    if (!m_words || !index.isValid())
        return {};
    // Looked up by the bytes of the entry, not by its position, since the skipped entries are a
    // list of their own. The column plays no part, so both cells of a row are dimmed.
    const bool skipped =
        m_skipped && m_skipped->contains(m_words->entryBytes(positionOf(index.row())));
    if (skipped && role == Qt::ForegroundRole)
        return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
    // The same fact in words, for the mouse pointer and for screen readers, to which the dimmed
    // colour says nothing.
    if (skipped && (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole))
        return texts::SkippedHint;
    if (role != Qt::DisplayRole)
        return {};
    const auto [russian, english] = sidesOf(m_words->entry(positionOf(index.row())));
    return index.column() == 0 ? russian : english;
}

QVariant EntriesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return section == 0 ? texts::RussianColumn : texts::TranslationColumn;
}

TfrmMyDictionary::TfrmMyDictionary(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, texts::MyDictionaryCaption, QSize(560, 500)), m_forms(forms),
      m_services(services)
{
    auto* layout = new QVBoxLayout(this);
    Tabs = new QTabBar(this);
    Tabs->addTab(texts::UserTabName);
    Tabs->addTab(texts::MainTabName);
    // Connected after the tabs are added: the first addTab already sends currentChanged, when the
    // table does not exist yet.
    connect(Tabs, &QTabBar::currentChanged, this, &TfrmMyDictionary::TabChange);
    layout->addWidget(Tabs);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(plainLabel(this, texts::Search));
    SearchEdit = new QLineEdit(this);
    SearchEdit->setPlaceholderText(texts::SearchHint);
    connect(SearchEdit, &QLineEdit::textChanged, this, &TfrmMyDictionary::SearchChange);
    searchRow->addWidget(SearchEdit, 1);
    CountLabel = new AutoSizeLabel(this);
    searchRow->addWidget(CountLabel);
    layout->addLayout(searchRow);

    Entries = new EntriesModel(this);
    Table = new QTableView(this);
    Table->setModel(Entries);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several entries are chosen together (Shift, Ctrl, Ctrl+A) to delete them at once.
    Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setWordWrap(false);
    // Fixed row heights and stretched columns: nothing is measured row by
    // row, so a search showing 100,000 entries stays quick.
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // setModel gives the table a new selection model, so this connection has to come after it and
    // would be lost if another model were set.
    connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TfrmMyDictionary::RowChange);
    layout->addWidget(Table, 1);

    auto* edits = new QGridLayout;
    WordEdit = new QLineEdit(this);
    TranslationEdit = new QLineEdit(this);
    for (QLineEdit* edit : {WordEdit, TranslationEdit})
        edit->setMaxLength(int(MaxSideLength));
    edits->addWidget(plainLabel(this, texts::WordLabel), 0, 0);
    edits->addWidget(WordEdit, 0, 1);
    edits->addWidget(plainLabel(this, texts::TranslationLabel), 1, 0);
    edits->addWidget(TranslationEdit, 1, 1);
    layout->addLayout(edits);

    Notes = new WordNotesPanel(forms.wordNotes, services.speech, this);
    Notes->setMinimumHeight(fontMetrics().height() * 3);
    layout->addWidget(Notes);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const QString& caption, void (TfrmMyDictionary::*handler)()) {
        auto* pushButton = new QPushButton(caption, this);
        // In a dialog push buttons are auto-default unless told otherwise, and Enter in the search
        // field would then press one of them.
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, handler);
        buttons->addWidget(pushButton);
        return pushButton;
    };
    // The helper appends to the row as it goes, so the order of these calls is the order on
    // screen; the stretch further down pushes the close button to the right edge.
    FixButton = button(texts::Fix, &TfrmMyDictionary::FixClick);
    DeleteButton = button(texts::Delete, &TfrmMyDictionary::DeleteClick);
    SkipButton = button(texts::Skip, &TfrmMyDictionary::SkipClick);
    UndoImportButton = button(texts::UndoImport, &TfrmMyDictionary::UndoImportClick);
    MainTabLabel = plainLabel(this, texts::MainHint);
    buttons->addWidget(MainTabLabel);
    buttons->addStretch(1);
    CloseButton = button(texts::Close, &TfrmMyDictionary::CloseClick);
    setCancelButton(CloseButton);
    layout->addLayout(buttons);
    a11y::describe(Tabs, QStringLiteral("Словарь"));
    // chopped(1) drops the colon, so the spoken name is "Поиск".
    a11y::describe(SearchEdit, texts::Search.chopped(1), texts::SearchHint);
    a11y::describe(Table, QStringLiteral("Слова словаря"));
    // Tab moves on to the next field instead of walking through the cells, which would hold the
    // keyboard in a long table.
    Table->setTabKeyNavigation(false);
    a11y::describe(WordEdit, texts::WordLabel.chopped(1));
    a11y::describe(TranslationEdit, texts::TranslationLabel.chopped(1));
    // Nothing is chosen yet; this one call puts the buttons and fields into their empty state.
    RowChange();
}

void TfrmMyDictionary::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    FormShow();
}

void TfrmMyDictionary::FormShow()
{
    loadDictionaries();
    SearchEdit->setFocus();
}

bool TfrmMyDictionary::loadDictionaries()
{
    // The searches point into the lists: they go first and come back last.
    m_userSearch.reset();
    m_mainSearch.reset();
    // The model points into the lists and into m_skipped as well, so it is emptied before they
    // change.
    Entries->show(nullptr, {});
    m_mainWords.clear();
    // These views refer to the bytes of m_skippedWords and must go before that list is replaced;
    // they are filled again once the new list is in its final place.
    m_skipped.clear();
    bool loaded = true;
    // A missing main dictionary is no error: its tab is just empty and the load still counts as
    // successful.
    if (QFileInfo(paths::MainDictionary).isFile())
        loaded = !reported(m_services.dialogs, Decoder(paths::MainDictionary, m_mainWords));
    // Here and for the user dictionary below, a failed read leaves an empty list, so the window
    // still opens with whatever could be read.
    auto skipped = readSkippedEntries();
    m_skippedWords = skipped ? std::move(skipped).value() : WordList();
    for (qsizetype position = 0; position < m_skippedWords.count(); ++position)
        m_skipped.insert(m_skippedWords.entryBytes(position));
    // Not reported when the main dictionary has already failed, so those two reads bring up one
    // message at most; the result is false either way.
    if (!skipped && loaded) {
        showErrorReport(m_services.dialogs, skipped.error());
        loaded = false;
    }
    // A record that cannot be read only disables the button here, without a message.
    const auto lastImport = readLastImport();
    UndoImportButton->setEnabled(lastImport && lastImport->count() > 0);
    auto user = readUserDictionary();
    m_userWords = user ? std::move(user).value() : WordList();
    if (!user) {
        showErrorReport(m_services.dialogs, user.error());
        loaded = false;
    }
    m_userSearch = std::make_unique<EntrySearch>(m_userWords);
    m_mainSearch = std::make_unique<EntrySearch>(m_mainWords);
    showSearch(-1);
    return loaded;
}

const WordList& TfrmMyDictionary::shownWords() const
{
    return Tabs->currentIndex() == MainTab ? m_mainWords : m_userWords;
}

void TfrmMyDictionary::showSearch(qsizetype positionToChoose)
{
    const EntrySearch* search =
        Tabs->currentIndex() == MainTab ? m_mainSearch.get() : m_userSearch.get();
    // The searches do not exist until the first load, so a tab change or typed text before it does
    // nothing.
    if (!search)
        return;
    const WordList& words = shownWords();
    // Only entries of the main dictionary can be skipped, so the user tab passes no set and dims
    // nothing.
    Entries->show(&words, search->find(SearchEdit->text()),
                  Tabs->currentIndex() == MainTab ? &m_skipped : nullptr);
    CountLabel->setCaption(texts::Shown.arg(Entries->rowCount()).arg(words.count()));
    selectEntry(positionToChoose);
}

void TfrmMyDictionary::TabChange()
{
    // A position means something only in its own list, so the choice is not carried from one tab
    // to the other.
    showSearch(-1);
}

void TfrmMyDictionary::SearchChange()
{
    // chosenEntry is read before showSearch resets the model. The chosen entry thus stays chosen
    // while the search still lets it through; otherwise the selection and the fields are emptied.
    showSearch(chosenEntry());
}

void TfrmMyDictionary::selectEntry(qsizetype position)
{
    selectRow(position < 0 ? -1 : Entries->rowOf(position));
}

void TfrmMyDictionary::selectRow(int row)
{
    // Covers both the -1 of an entry the search hides and a row past the end. RowChange is called
    // by hand because clearing a selection that the reset has already emptied sends no signal.
    if (row < 0 || row >= Entries->rowCount()) {
        Table->selectionModel()->clear();
        RowChange();
        return;
    }
    const QModelIndex index = Entries->index(row, 0);
    Table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    Table->scrollTo(index);
}

void TfrmMyDictionary::selectEntries(const std::vector<qsizetype>& positions)
{
    // Gathered first and applied in one step, so RowChange runs once and not for every row.
    // Positions the search hides are passed over.
    QItemSelection selection;
    for (const qsizetype position : positions) {
        const int row = Entries->rowOf(position);
        if (row >= 0)
            selection.select(Entries->index(row, 0), Entries->index(row, 1));
    }
    Table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
}

qsizetype TfrmMyDictionary::chosenEntry() const
{
    const QModelIndexList rows = Table->selectionModel()->selectedRows();
    return rows.size() == 1 ? Entries->positionOf(rows.front().row()) : -1;
}

std::vector<qsizetype> TfrmMyDictionary::chosenEntries() const
{
    std::vector<qsizetype> positions;
    for (const QModelIndex& row : Table->selectionModel()->selectedRows())
        positions.push_back(Entries->positionOf(row.row()));
    // The selection model lists rows in the order of selecting; once sorted, the front is the
    // topmost chosen entry, which DeleteClick relies on.
    std::sort(positions.begin(), positions.end());
    return positions;
}

bool TfrmMyDictionary::isSkipped(qsizetype mainPosition) const
{
    // Takes a position in the main dictionary only. -1 gives false, so the result of chosenEntry
    // can be passed on unchecked.
    return mainPosition >= 0 && m_skipped.contains(m_mainWords.entryBytes(mainPosition));
}

void TfrmMyDictionary::RowChange()
{
    // -1 also when several rows are chosen: correcting is then off and the fields are empty, while
    // deleting stays possible on the user tab.
    const qsizetype position = chosenEntry();
    const bool user = Tabs->currentIndex() == UserTab;
    FixButton->setEnabled(position >= 0);
    DeleteButton->setEnabled(user && !chosenEntries().empty());
    DeleteButton->setVisible(user);
    SkipButton->setVisible(!user);
    SkipButton->setEnabled(!user && position >= 0);
    // `!user` has to come first: on the user tab the position counts in the other list and would
    // ask about an unrelated entry, or one past the end.
    SkipButton->setText(!user && isSkipped(position) ? texts::Unskip : texts::Skip);
    UndoImportButton->setVisible(user);
    MainTabLabel->setVisible(!user);
    const auto [russian, english] =
        position >= 0 ? sidesOf(shownWords().entry(position)) : std::pair<QString, QString>();
    // Replaces whatever was typed and not yet saved.
    WordEdit->setText(russian);
    TranslationEdit->setText(english);
    Notes->showWord(english);
}

void TfrmMyDictionary::FixClick()
{
    const qsizetype position = chosenEntry();
    if (position < 0)
        return;
    const Entry corrected{trimmedInput(WordEdit->text()), trimmedInput(TranslationEdit->text())};
    const QString old = shownWords().entry(position);
    // Compared after trimming, so added blanks at the ends alone write nothing.
    if (corrected.text() == old)
        return;
    if (!acceptEntry(m_services.dialogs, corrected.russian, corrected.english,
                     m_forms.session.lstQuestion(), sidesOf(old).second))
        return;
    // A bar would move the split: "а|б" with the translation "c" would be read back as "а" and
    // "б|c".
    if (splitsEntry(corrected.russian)) {
        m_services.dialogs.messageBox(texts::BarInWord, texts::MyDictionaryCaption, MsgButtons::Ok,
                                      MsgIcon::Warning);
        return;
    }
    // main.txt stays as shipped: the correction goes to the user dictionary
    // and the old form is no longer asked.
    const bool done = Tabs->currentIndex() == UserTab
                          ? changeChosenEntry(corrected)
                          : changed(wm::correctMainEntry(old, corrected));
    // The reload dropped the selection, so it is made again by position; if the search hides the
    // entry at that position, nothing is chosen.
    if (done)
        selectEntry(position);
}

void TfrmMyDictionary::DeleteClick()
{
    const std::vector<qsizetype> chosen = chosenEntries();
    if (chosen.empty() || Tabs->currentIndex() != UserTab)
        return;
    const auto [russian, english] = sidesOf(m_userWords.entry(chosen.front()));
    // Both sides go into one arg call: with two calls in a row, a "%2" inside the Russian word
    // would be taken for a place to fill.
    const QString question = chosen.size() == 1 ? texts::DeleteQuestion.arg(russian, english)
                                                : texts::DeleteManyQuestion.arg(chosen.size());
    if (m_services.dialogs.messageBox(question, texts::MyDictionaryCaption, MsgButtons::YesNo,
                                      MsgIcon::Question) != MsgAnswer::Yes)
        return;
    // The row that took the first one's place is chosen next, so deleting
    // goes on easily.
    const int row = Entries->rowOf(chosen.front());
    // With rows 3 and 4 of five deleted, three rows remain and min(3, 2) chooses row 2, the new
    // last one. With none left the result is -1, which clears the choice.
    if (changed(removeUserEntries(m_userWords, chosen)))
        selectRow(std::min(row, Entries->rowCount() - 1));
}

void TfrmMyDictionary::SkipClick()
{
    const qsizetype position = chosenEntry();
    if (position < 0 || Tabs->currentIndex() != MainTab)
        return;
    // Copied out before the change, because the reload clears m_mainWords.
    const QString entry = m_mainWords.entry(position);
    // Skipping leaves the main dictionary as it is, so the same position names the same entry
    // after the reload, now drawn dimmed or normal.
    if (changed(isSkipped(position) ? unskipEntry(entry) : skipEntry(entry)))
        selectEntry(position);
}

void TfrmMyDictionary::UndoImportClick()
{
    // Read again at the click, so the number in the question comes from the record as it stands
    // now.
    const auto added = readLastImport();
    if (!added) {
        showErrorReport(m_services.dialogs, added.error());
        return;
    }
    if (added->count() == 0)
        return;
    if (m_services.dialogs.messageBox(texts::UndoQuestion.arg(added->count()),
                                      texts::MyDictionaryCaption, MsgButtons::YesNo,
                                      MsgIcon::Question) != MsgAnswer::Yes)
        return;
    const auto takenOut = undoLastImport();
    // Turns the outcome into what changed expects: nullopt for success, else the error to report.
    // The closing message is also left out when the undo worked but the reload failed.
    if (!changed(takenOut ? std::nullopt : Failure(takenOut.error())))
        return;
    showPlainMessage(m_services.dialogs, texts::Undone.arg(*takenOut));
}

bool TfrmMyDictionary::changeChosenEntry(const std::optional<Entry>& replacement)
{
    // chosenEntry may be -1 and is not checked here; FixClick has ruled that out before calling.
    return changed(rewriteUserEntry(m_userWords, chosenEntry(), replacement));
}

bool TfrmMyDictionary::changed(const Failure& failure)
{
    // On a failure nothing is reloaded, so the table, the selection and the typed text stay for
    // another try.
    if (reported(m_services.dialogs, failure))
        return false;
    showReports(m_services.dialogs, m_forms.session.reloadWordList());
    // False here means that the change was written but some list could not be read back; callers
    // then leave the selection empty.
    return loadDictionaries();
}

void TfrmMyDictionary::CloseClick()
{
    // Nothing to save: the changes were written when they were made, and the next showing reads
    // the files again.
    reject();
}

} // namespace wm
