/*
 * Looks through two dictionaries in one table and corrects or deletes entries of the user's one.
 * loadDictionaries reads both into word lists and builds a search over each; showSearch turns the
 * search text into list positions, which the model maps to rows. Choosing a row leads to
 * RowChange, which fills the edit fields and switches the buttons. FixClick and DeleteClick go
 * through changeChosenEntry, which rewrites the user dictionary and loads everything again. An
 * entry is known by its position in its list, which holds only until the next load; a row number
 * holds only until the next search.
 */
#include "MyDictionaryWindow.h"

#include "Unit1.h"
#include "Unit4.h"
#include "dictionary.h"
#include "forms.h"
#include "paths.h"
#include "userdictionary.h"
#include "wordnotespanel.h"

#include <QFileInfo>
#include <QGridLayout>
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
const QString ReadOnly = QStringLiteral("Главный словарь только для просмотра.");
const QString BarInWord = QStringLiteral(
    "Русское слово не может содержать знак «|»: в словаре он отделяет слово от перевода.");
const QString DeleteQuestion = QStringLiteral("Удалить из словаря «%1 — %2»?");
} // namespace texts

namespace {

// The Russian side and the translation of an entry: split at its first "|".
std::pair<QString, QString> sidesOf(const QString& entry)
{
    // Only the first bar divides: "a|b|c" gives "a" and "b|c". Without a bar the whole entry is
    // the Russian side and the translation is empty.
    const qsizetype bar = entry.indexOf(u'|');
    if (bar < 0)
        return {entry, QString()};
    return {entry.first(bar), entry.sliced(bar + 1)};
}

} // namespace

// The reset makes the view drop its rows and its selection, but without a selectionChanged signal.
// Whoever calls this must choose a row or call RowChange afterwards, or the edit fields keep the
// old entry.
void EntriesModel::show(const WordList* words, std::vector<qsizetype> positions)
{
    beginResetModel();
    m_words = words;
    m_positions = std::move(positions);
    endResetModel();
}

int EntriesModel::rowOf(qsizetype position) const
{
    // A binary search, so the positions must be in ascending order. With {2, 5, 9}, position 5
    // gives row 1; position 6 stops at 9, which differs, and gives -1.
    const auto found = std::lower_bound(m_positions.begin(), m_positions.end(), position);
    return found != m_positions.end() && *found == position ? int(found - m_positions.begin()) : -1;
}

int EntriesModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a cell has no children, so a valid parent gets no rows.
    return parent.isValid() ? 0 : int(m_positions.size());
}

int EntriesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant EntriesModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !m_words || !index.isValid())
        return {};
    // The entry is looked up and split anew for each cell asked for; the model stores positions
    // and no text.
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
    // Connected after both tabs are added: adding the first one already changes the current tab,
    // and TabChange uses controls that do not exist yet.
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
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setWordWrap(false);
    // Fixed row heights and stretched columns: nothing is measured row by
    // row, so a search showing 100,000 entries stays quick.
    Table->verticalHeader()->hide();
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Must come after setModel, which gives the view a new selection model; setting a model again
    // would lose this connection.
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
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, handler);
        buttons->addWidget(pushButton);
        return pushButton;
    };
    FixButton = button(texts::Fix, &TfrmMyDictionary::FixClick);
    DeleteButton = button(texts::Delete, &TfrmMyDictionary::DeleteClick);
    ReadOnlyLabel = plainLabel(this, texts::ReadOnly);
    buttons->addWidget(ReadOnlyLabel);
    buttons->addStretch(1);
    CloseButton = button(texts::Close, &TfrmMyDictionary::CloseClick);
    setCancelButton(CloseButton);
    layout->addLayout(buttons);
    // Nothing is chosen yet, so this starts the window with empty fields, both edit buttons
    // disabled and the read-only label hidden.
    RowChange();
}

void TfrmMyDictionary::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    FormShow();
}

// Both dictionaries are read again at each showing, so changes made while the window was closed
// appear. The search text stays from last time and is applied to the fresh lists.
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
    // The table reads the lists as well. Emptying it keeps it from drawing entries of a list being
    // replaced, for instance while an error report below is open.
    Entries->show(nullptr, {});
    m_mainWords.clear();
    bool loaded = true;
    // A missing main dictionary is no failure: its list stays empty and the result stays true.
    // Only a file that is there but fails to load counts.
    if (QFileInfo(paths::MainDictionary).isFile())
        loaded = !reported(m_services.dialogs, Decoder(paths::MainDictionary, m_mainWords));
    auto user = readUserDictionary();
    // After a failed read an empty list replaces the old one, so the searches can still be built
    // and the table shows no outdated entries.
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
    // There is no search before the first load or while one is under way; the load calls
    // showSearch itself at its end.
    if (!search)
        return;
    const WordList& words = shownWords();
    // New rows lose the selection, so callers pass a list position, not a row, to have an entry
    // chosen again; -1 leaves nothing chosen.
    Entries->show(&words, search->find(SearchEdit->text()));
    CountLabel->setCaption(texts::Shown.arg(Entries->rowCount()).arg(words.count()));
    selectEntry(positionToChoose);
}

void TfrmMyDictionary::TabChange()
{
    const bool user = Tabs->currentIndex() == UserTab;
    WordEdit->setReadOnly(!user);
    TranslationEdit->setReadOnly(!user);
    ReadOnlyLabel->setVisible(!user);
    // A position in one dictionary names an unrelated entry in the other, so the choice is
    // dropped.
    showSearch(-1);
}

void TfrmMyDictionary::SearchChange()
{
    // The choice is read before showSearch resets the table. An entry that still matches stays
    // chosen; otherwise the choice and the edit fields are cleared.
    showSearch(chosenEntry());
}

void TfrmMyDictionary::selectEntry(qsizetype position)
{
    selectRow(position < 0 ? -1 : Entries->rowOf(position));
}

void TfrmMyDictionary::selectRow(int row)
{
    if (row < 0 || row >= Entries->rowCount()) {
        // After a model reset the selection is already empty and clear() may signal nothing, so
        // RowChange is called directly to bring the fields and buttons up to date.
        Table->selectionModel()->clear();
        RowChange();
        return;
    }
    const QModelIndex index = Entries->index(row, 0);
    // Here RowChange runs through the selectionChanged signal.
    Table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    Table->scrollTo(index);
}

qsizetype TfrmMyDictionary::chosenEntry() const
{
    const QModelIndexList rows = Table->selectionModel()->selectedRows();
    return rows.size() == 1 ? Entries->positionOf(rows.front().row()) : -1;
}

// Puts the stored text of the chosen entry into both fields, so a correction typed but not yet
// applied with FixClick is lost whenever this runs.
void TfrmMyDictionary::RowChange()
{
    const qsizetype position = chosenEntry();
    const bool editable = position >= 0 && Tabs->currentIndex() == UserTab;
    FixButton->setEnabled(editable);
    DeleteButton->setEnabled(editable);
    ReadOnlyLabel->setVisible(Tabs->currentIndex() == MainTab);
    const auto [russian, english] =
        position >= 0 ? sidesOf(shownWords().entry(position)) : std::pair<QString, QString>();
    WordEdit->setText(russian);
    TranslationEdit->setText(english);
    Notes->showWord(english);
}

void TfrmMyDictionary::FixClick()
{
    const qsizetype position = chosenEntry();
    if (position < 0 || Tabs->currentIndex() != UserTab)
        return;
    const Entry corrected{trimmedInput(WordEdit->text()), trimmedInput(TranslationEdit->text())};
    const QString old = m_userWords.entry(position);
    // An unchanged entry ends here, with no check and no rewriting.
    if (corrected.text() == old)
        return;
    if (!acceptEntry(m_services.dialogs, corrected.russian, corrected.english,
                     m_forms.frmMain->lstQuestion, sidesOf(old).second))
        return;
    // With "a|b" as the word and "c" as the translation, the entry "a|b|c" would be read back as
    // "a" and "b|c". A bar in the translation survives, since only the first one divides.
    if (splitsEntry(corrected.russian)) {
        m_services.dialogs.messageBox(texts::BarInWord, texts::MyDictionaryCaption, MsgButtons::Ok,
                                      MsgIcon::Warning);
        return;
    }
    // The reload dropped the choice, so the same position is chosen again. If the corrected entry
    // no longer matches the search text, nothing is chosen.
    if (changeChosenEntry(corrected))
        selectEntry(position);
}

void TfrmMyDictionary::DeleteClick()
{
    const qsizetype position = chosenEntry();
    if (position < 0 || Tabs->currentIndex() != UserTab)
        return;
    const auto [russian, english] = sidesOf(m_userWords.entry(position));
    // One arg() call with both texts fills the markers together, so a "%2" inside the Russian word
    // is not taken for a marker.
    if (m_services.dialogs.messageBox(texts::DeleteQuestion.arg(russian, english),
                                      texts::MyDictionaryCaption, MsgButtons::YesNo,
                                      MsgIcon::Question) != MsgAnswer::Yes)
        return;
    // The row that took its place is chosen next, so deleting goes on easily.
    const int row = Entries->rowOf(position);
    // The row was taken before the change, while the position still named this entry. Deleting the
    // last of five rows gives min(4, 3) = 3; with no rows left, min(0, -1) = -1 clears the choice.
    if (changeChosenEntry(std::nullopt))
        selectRow(std::min(row, Entries->rowCount() - 1));
}

// Writes first: after a failed write neither reload runs and the row stays chosen. After a success
// the main form reloads its words, then this window does, with nothing chosen, so the caller picks
// the next row. The entry to change is taken from the table, so the selection must not move before
// this call.
bool TfrmMyDictionary::changeChosenEntry(const std::optional<Entry>& replacement)
{
    if (reported(m_services.dialogs, rewriteUserEntry(m_userWords, chosenEntry(), replacement)))
        return false;
    m_forms.frmMain->reloadWordList();
    return loadDictionaries();
}

void TfrmMyDictionary::CloseClick()
{
    reject();
}

} // namespace wm
