/*
 * Turns a word file into a previewed list with check boxes and adds the checked entries to the
 * user dictionary. LoadFile reads the file and sorts it against the dictionaries on disk into
 * m_words and m_preview, showPreview puts these into the widgets, and ImportClick writes what is
 * still checked. The table model keeps a bare pointer into m_preview, so any change to m_preview
 * must be followed by showPreview before events run again. Long work stays on the window's thread
 * between setBusy(true) and setBusy(false), with keepGoing drawing progress, letting clicks
 * through and reporting a cancellation.
 */
#include "importwindow.h"

#include "forms.h"
#include "services/accessibility.h"
#include "words/dictionary.h"
#include "words/dictionarytools.h"
#include "words/userdictionary.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <utility>

namespace wm {

using namespace wordimport;

namespace texts {
const QString ImportCaption = QStringLiteral("Импорт слов");
const QString File = QStringLiteral("Файл: %1");
const QString Reading = QStringLiteral("Файл: %1 — читается…");
const QString FormatIs = QStringLiteral("Формат: %1");
const QString Delimited = QStringLiteral("текст, столбцы через %1");
const QString DashLines = QStringLiteral("строки вида «слово — перевод»");
const QString FlashcardNotes = QStringLiteral("заметки программы карточек, столбцы через %1");
const QString Kvtml = QStringLiteral("словарь KVTML (KDE)");
const QString Dictd = QStringLiteral("словарь dictd");
const QString Tab = QStringLiteral("табуляцию");
const QString Semicolon = QStringLiteral("точку с запятой");
const QString Comma = QStringLiteral("запятую");
const QString OtherSeparator = QStringLiteral("знак «%1»");
// %1 takes a finished format text, such as the one made from DashLines, and %2 the name of the
// encoding.
const QString EncodingIs = QStringLiteral("%1, кодировка %2");
const QString Utf8Bom = QStringLiteral("UTF-8 с меткой BOM");
const QString HeaderSkipped = QStringLiteral("Строка заголовка пропущена: %1");
const QString EnglishColumn = QStringLiteral("Английское слово");
const QString RussianColumn = QStringLiteral("Русское слово");
// The order of the four numbers is fixed by the chain of arg calls in showPreview: new, already
// present, repeated, refused.
const QString Counts = QStringLiteral(
    "Новых слов: %1. Уже есть в словаре: %2. Повторяются в файле: %3. Отклонено строк: %4.");
// %1 is the number of checked entries and %2 the number of new ones, whether or not a search hides
// some of them.
const QString NewWords = QStringLiteral("Новые слова — отмечено для импорта: %1 из %2");
const QString Search = QStringLiteral("Поиск:");
const QString SearchHint = QStringLiteral("слово или перевод, любая часть");
const QString CheckFound = QStringLiteral("Отметить найденные");
const QString UncheckFound = QStringLiteral("Снять отметки с найденных");
const QString Fragments = QStringLiteral("Брать части слов и примечания (-armed, 'cello)");
const QString AccentsDropped =
    QStringLiteral("Буквы с надстрочными знаками заменены простыми (слов: %1), например: %2.");
const QString NotImported = QStringLiteral("Файл: %1 — не импортируется, выберите другой файл.");
const QString LastImportNotKept =
    QStringLiteral("Слова добавлены, но запомнить этот импорт для отмены не удалось.");
const QString RefusedTitle = QStringLiteral("Отклонённые строки:");
// Filled as unit, number, text of the line and reason, for example "Строка 12: … — нет слова или
// перевода".
const QString RefusedLine = QStringLiteral("%1 %2: %3 — %4");
const QString MoreRefused = QStringLiteral("…и ещё отклонённых строк: %1");
const QString LineUnit = QStringLiteral("Строка");
const QString EntryUnit = QStringLiteral("Запись");
const QString ArticleUnit = QStringLiteral("Статья");
const QString Swap = QStringLiteral("Поменять языки местами");
const QString OtherFile = QStringLiteral("Другой файл…");
const QString Import = QStringLiteral("Импортировать");
const QString Cancel = QStringLiteral("Отменить");
const QString Close = QStringLiteral("Закрыть");
const QString Added = QStringLiteral("В ваш словарь добавлено слов: %1.");

const QString NoSeparator = QStringLiteral("не найден разделитель между словом и переводом");
const QString NoTranslation = QStringLiteral("в статье нет русского перевода");
const QString BadIndexLine =
    QStringLiteral("строка указателя не читается или указывает за конец словаря");
const QString EmptySide = QStringLiteral("нет слова или перевода");
// %1 is filled from MaxSideLength, so the message follows the limit when that constant changes.
const QString TooLong = QStringLiteral("слово или перевод длиннее %1 знаков");
const QString ControlCharacter =
    QStringLiteral("перевод строки или другой управляющий символ внутри слова");
const QString SeparatorInWord = QStringLiteral("знак «|» в русском слове");
const QString NotInCoding = QStringLiteral("символ «%1», которого нет в кодировке словаря");
const QString ExtraFields =
    QStringLiteral("полей в строке больше, чем столбцов в файле, и не видно, какое из них лишнее");
const QString Fragment = QStringLiteral("часть слова, а не слово");
const QString Note = QStringLiteral("примечание вместо перевода");

const QString TooBig = QStringLiteral("Файл «%1» слишком большой для списка слов: больше 256 МБ.");
const QString Binary =
    QStringLiteral("Файл «%1» не похож на список слов: в нём двоичные данные, а не текст.");
const QString NoPairs = QStringLiteral(
    "В файле «%1» не найдено ни одной пары «слово — перевод».\r\n"
    "Подходят текст со столбцами через табуляцию, точку с запятой или запятую, строки вида "
    "«word — перевод», словари KVTML и dictd, заметки программ карточек.");
const QString NotEnglishRussian =
    QStringLiteral("В файле «%1» нет ни одной пары из английского и русского слова.");
// Starts with a space because it is appended to NotEnglishRussian as a second sentence.
const QString LanguagesOfFile = QStringLiteral(" В нём: %1.");
const QString BrokenXml =
    QStringLiteral("Файл «%1» повреждён или обрезан: XML не читается в строке %2.");
const QString NotKvtml = QStringLiteral("Файл «%1» — XML, но не словарь KVTML.");
const QString MissingPartner =
    QStringLiteral("Не найден файл «%1». Словарь dictd состоит из двух файлов: указателя .index и "
                   "статей .dict или .dict.dz.");
const QString BrokenCompression = QStringLiteral("Сжатый файл словаря «%1» повреждён.");
const QString ExpandsTooMuch = QStringLiteral(
    "Словарь «%1» не прочитан: разобранный, он занял бы в памяти во много раз больше места, "
    "чем сам файл. Файл повреждён или составлен неправильно.");
} // namespace texts

namespace {

// The work lets the events through this often, and shows its progress once
// it has taken this long.
constexpr qint64 EventsEveryMs = 30;
constexpr qint64 ShowProgressAfterMs = 150;

// Names the separator in the accusative, to follow "через" in the format texts; a character
// without a name of its own is quoted, so '#' gives "знак «#»".
QString separatorName(QChar separator)
{
    switch (separator.unicode()) {
    case u'\t':
        return texts::Tab;
    case u';':
        return texts::Semicolon;
    case u',':
        return texts::Comma;
    default:
        return texts::OtherSeparator.arg(separator);
    }
}

// The encoding is added for the three plain text formats; KVTML and dictd files are described by
// their format alone.
QString formatText(const ImportedWords& words)
{
    // Both values go into one arg call, so a percent sign in the format text, which may quote the
    // separator, is not taken for a placeholder.
    const auto withEncoding = [&words](const QString& format) {
        switch (words.encoding) {
        case Encoding::Utf8:
            return texts::EncodingIs.arg(format, QStringLiteral("UTF-8"));
        case Encoding::Utf8Bom:
            return texts::EncodingIs.arg(format, texts::Utf8Bom);
        case Encoding::Utf16Bom:
            return texts::EncodingIs.arg(format, QStringLiteral("UTF-16"));
        case Encoding::Windows1251:
            return texts::EncodingIs.arg(format, QStringLiteral("Windows-1251"));
        }
        return format;
    };
    switch (words.format) {
    case Format::DelimitedText:
        return withEncoding(texts::Delimited.arg(separatorName(words.separator)));
    case Format::DashLines:
        return withEncoding(texts::DashLines);
    case Format::FlashcardNotes:
        return withEncoding(texts::FlashcardNotes.arg(separatorName(words.separator)));
    case Format::Kvtml:
        return texts::Kvtml;
    case Format::Dictd:
        return texts::Dictd;
    }
    return {};
}

// Two reasons carry data: TooLong states the limit, and NotInCoding quotes the character that
// could not be stored.
QString reasonText(const wordimport::RefusedLine& refused)
{
    switch (refused.reason) {
    case Refusal::NoSeparator:
        return texts::NoSeparator;
    case Refusal::NoTranslation:
        return texts::NoTranslation;
    case Refusal::BadIndexLine:
        return texts::BadIndexLine;
    case Refusal::EmptySide:
        return texts::EmptySide;
    case Refusal::TooLong:
        return texts::TooLong.arg(MaxSideLength);
    case Refusal::ControlCharacter:
        return texts::ControlCharacter;
    case Refusal::SeparatorInWord:
        return texts::SeparatorInWord;
    case Refusal::NotInCoding:
        return texts::NotInCoding.arg(refused.character);
    case Refusal::ExtraFields:
        return texts::ExtraFields;
    case Refusal::Fragment:
        return texts::Fragment;
    case Refusal::Note:
        return texts::Note;
    }
    return {};
}

// The number beside a refused item counts entries in KVTML, articles in dictd and lines in the
// other formats, so the word before it has to change with the format.
QString unitOf(Format format)
{
    switch (format) {
    case Format::Kvtml:
        return texts::EntryUnit;
    case Format::Dictd:
        return texts::ArticleUnit;
    default:
        return texts::LineUnit;
    }
}

} // namespace

// Starts afresh: every entry is checked and row n shows entry n, which also drops an earlier
// search. A null pointer gives an empty table. m_checked and m_shown are sized from the list here,
// so the list must not change its length until the next call.
void ImportPairsModel::show(const std::vector<Entry>* entries)
{
    beginResetModel();
    m_entries = entries;
    const std::size_t count = entries ? entries->size() : 0;
    m_checked.assign(count, true);
    m_checkedCount = qsizetype(count);
    m_shown.resize(count);
    std::iota(m_shown.begin(), m_shown.end(), std::size_t(0));
    endResetModel();
}

namespace {

// Builds a key that is the same whichever side each word is on: "cat" and "кот" give "cat|кот"
// both before and after a swap, because the smaller string by character code goes first.
QString pairOf(const Entry& entry)
{
    return std::min(entry.russian, entry.english) + u'|' + std::max(entry.russian, entry.english);
}

} // namespace

// Goes through the whole list and not just the rows shown, so entries hidden by a search are
// remembered too.
QSet<QString> ImportPairsModel::uncheckedPairs() const
{
    QSet<QString> pairs;
    for (std::size_t position = 0; m_entries && position < m_entries->size(); ++position) {
        if (!m_checked[position])
            pairs.insert(pairOf((*m_entries)[position]));
    }
    return pairs;
}

// Clears checks but never sets any, so it is meant to run after show(), which has checked
// everything. Pairs that are no longer in the list are ignored.
void ImportPairsModel::uncheckPairs(const QSet<QString>& pairs)
{
    if (pairs.isEmpty())
        return;
    for (std::size_t position = 0; m_entries && position < m_entries->size(); ++position) {
        if (pairs.contains(pairOf((*m_entries)[position])))
            setChecked(position, false);
    }
    // One signal covers all rows instead of one per entry. With no rows there is no valid index to
    // report, so nothing is emitted even if hidden entries changed; makePreview therefore
    // refreshes the count itself.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

// Rebuilds only the mapping from rows to entries. The checks are kept by entry position, so an
// entry hidden by the search keeps its check and is still imported. Spaces around the text are
// ignored, and a text of spaces alone shows everything.
void ImportPairsModel::search(const QString& text)
{
    beginResetModel();
    m_shown.clear();
    const QString found = text.trimmed();
    for (std::size_t position = 0; m_entries && position < m_entries->size(); ++position) {
        const Entry& entry = (*m_entries)[position];
        if (found.isEmpty() || entry.english.contains(found, Qt::CaseInsensitive) ||
            entry.russian.contains(found, Qt::CaseInsensitive))
            m_shown.push_back(position);
    }
    endResetModel();
}

// Takes a position in the entries, not a row, and emits nothing, so that callers can change many
// entries and signal once.
void ImportPairsModel::setChecked(std::size_t position, bool checked)
{
    // Without this test, checking an already checked entry would count it twice, and
    // m_checkedCount would no longer equal the number of set flags.
    if (m_checked[position] == checked)
        return;
    m_checked[position] = checked;
    m_checkedCount += checked ? 1 : -1;
}

// Acts on the rows left by the last search. For example, with 3 of 500 entries found, clearing
// them leaves 497 checked if all were checked before.
void ImportPairsModel::checkShown(bool checked)
{
    for (const std::size_t position : m_shown)
        setChecked(position, checked);
    if (!m_shown.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

void ImportPairsModel::toggle(int row)
{
    // A table without a current cell gives row -1, which ends here.
    if (row < 0 || row >= rowCount())
        return;
    // Going through setData for column 0 emits the change for that cell, which redraws the box and
    // updates the count in the window.
    setData(index(row, 0), m_checked[m_shown[std::size_t(row)]] ? Qt::Unchecked : Qt::Checked,
            Qt::CheckStateRole);
}

// Returns copies in the order of the entries, including checked ones that a search hides, so the
// result stays valid after the preview is dropped.
std::vector<Entry> ImportPairsModel::checkedEntries() const
{
    std::vector<Entry> checked;
    checked.reserve(std::size_t(m_checkedCount));
    for (std::size_t position = 0; m_entries && position < m_entries->size(); ++position) {
        if (m_checked[position])
            checked.push_back((*m_entries)[position]);
    }
    return checked;
}

int ImportPairsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

int ImportPairsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant ImportPairsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_entries)
        return {};
    // A row is not an entry position while a search is active: if entries 4 and 9 match, row 1 is
    // entry 9. Each access by row has to go through m_shown.
    const std::size_t position = m_shown[std::size_t(index.row())];
    // The check state is given for the first column alone; the second returns an empty value for
    // that role and so gets no box.
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_checked[position] ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return {};
    const Entry& entry = (*m_entries)[position];
    return index.column() == 0 ? entry.english : entry.russian;
}

bool ImportPairsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != 0)
        return false;
    // Anything other than Qt::Checked, a partial check included, clears the entry.
    setChecked(m_shown[std::size_t(index.row())], value.toInt() == Qt::Checked);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

// Without the checkable flag the view would draw the box but ignore clicks on it.
Qt::ItemFlags ImportPairsModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    return index.column() == 0 ? flags | Qt::ItemIsUserCheckable : flags;
}

QVariant ImportPairsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return section == 0 ? texts::EnglishColumn : texts::RussianColumn;
}

TfrmImport::TfrmImport(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, texts::ImportCaption, QSize(640, 520)), m_forms(forms),
      m_services(services)
{
    auto* layout = new QVBoxLayout(this);
    // Each call also appends the label to the layout, so the place of the call decides where the
    // label stands in the window.
    auto label = [this, layout] {
        auto* shown = plainLabel(this);
        layout->addWidget(shown);
        return shown;
    };
    auto button = [this](const QString& caption, void (TfrmImport::*handler)()) {
        auto* pushButton = new QPushButton(caption, this);
        // Push buttons in a Qt dialog are auto-default unless told otherwise, and Enter in the
        // search field could then press one of them.
        pushButton->setAutoDefault(false);
        connect(pushButton, &QPushButton::clicked, this, handler);
        return pushButton;
    };
    FileLabel = label();
    FormatLabel = label();
    HeaderLabel = label();

    auto* tableTitle = new QHBoxLayout;
    PairsTitle = plainLabel(this);
    tableTitle->addWidget(PairsTitle, 1);
    SwapButton = button(texts::Swap, &TfrmImport::SwapClick);
    tableTitle->addWidget(SwapButton);
    layout->addLayout(tableTitle);

    auto* searchRow = new QHBoxLayout;
    auto* searchLabel = plainLabel(this, texts::Search);
    searchRow->addWidget(searchLabel);
    SearchEdit = new QLineEdit(this);
    SearchEdit->setPlaceholderText(texts::SearchHint);
    SearchEdit->setAccessibleName(texts::Search);
    searchLabel->setBuddy(SearchEdit);
    connect(SearchEdit, &QLineEdit::textChanged, this, &TfrmImport::SearchChange);
    searchRow->addWidget(SearchEdit, 1);
    CheckFoundButton = button(texts::CheckFound, &TfrmImport::CheckFoundClick);
    searchRow->addWidget(CheckFoundButton);
    UncheckFoundButton = button(texts::UncheckFound, &TfrmImport::UncheckFoundClick);
    searchRow->addWidget(UncheckFoundButton);
    layout->addLayout(searchRow);

    Pairs = new ImportPairsModel(this);
    // showChosenCount uses both PairsTitle and ImportButton. The model must not signal before
    // ImportButton is created further down; the first reset comes from showPreview at the end of
    // the constructor.
    connect(Pairs, &QAbstractItemModel::dataChanged, this, &TfrmImport::showChosenCount);
    connect(Pairs, &QAbstractItemModel::modelReset, this, &TfrmImport::showChosenCount);
    PairsTable = new QTableView(this);
    PairsTable->setModel(Pairs);
    // The first two words of the title, "Новые слова", leave out the dash and the placeholders.
    PairsTable->setAccessibleName(texts::NewWords.section(u' ', 0, 1));
    // Fixed row heights: a list of 40,000 new words shows at once.
    PairsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    PairsTable->verticalHeader()->hide();
    PairsTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    PairsTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // This stops text editors from opening; clicks on a check box are still handled by the item
    // delegate, which calls setData.
    PairsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PairsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    PairsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    PairsTable->setWordWrap(false);
    PairsTable->installEventFilter(this);
    layout->addWidget(PairsTable, 3);

    FragmentsCheck = new QCheckBox(texts::Fragments, this);
    connect(FragmentsCheck, &QCheckBox::toggled, this, &TfrmImport::FragmentsClick);
    layout->addWidget(FragmentsCheck);
    CountsLabel = label();
    CountsLabel->setWordWrap(true);
    AccentsLabel = label();
    AccentsLabel->setWordWrap(true);
    layout->addWidget(plainLabel(this, texts::RefusedTitle));
    RefusedList = new QPlainTextEdit(this);
    RefusedList->setReadOnly(true);
    RefusedList->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(RefusedList, 2);

    auto* progressRow = new QHBoxLayout;
    ProgressBar = new QProgressBar(this);
    // The same scale of 1000 is used by setStage and keepGoing, so the three must change together.
    ProgressBar->setRange(0, 1000);
    progressRow->addWidget(ProgressBar, 1);
    CancelButton = button(texts::Cancel, &TfrmImport::CancelClick);
    progressRow->addWidget(CancelButton);
    layout->addLayout(progressRow);

    auto* buttons = new QHBoxLayout;
    OtherFileButton = button(texts::OtherFile, &TfrmImport::OtherFileClick);
    buttons->addWidget(OtherFileButton);
    buttons->addStretch(1);
    ImportButton = button(texts::Import, &TfrmImport::ImportClick);
    buttons->addWidget(ImportButton);
    CloseButton = button(texts::Close, &TfrmImport::CloseClick);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);

    a11y::describe(PairsTable, texts::NewWords.chopped(1));
    // Tab leaves the table for the next control instead of walking through its cells.
    PairsTable->setTabKeyNavigation(false);
    a11y::describe(RefusedList, texts::RefusedTitle.chopped(1));
    a11y::describe(ProgressBar, QStringLiteral("Ход импорта"));
    // setBusy touches nearly all the buttons and the progress bar, so it has to come after they
    // are created. It enables Swap and Import regardless of content; showPreview then disables
    // them because there is no preview yet.
    setBusy(false);
    showPreview();
    setTabOrder(SwapButton, SearchEdit);
    setTabOrder(SearchEdit, CheckFoundButton);
    setTabOrder(CheckFoundButton, UncheckFoundButton);
    setTabOrder(UncheckFoundButton, PairsTable);
    setTabOrder(PairsTable, FragmentsCheck);
    setTabOrder(FragmentsCheck, RefusedList);
    setTabOrder(RefusedList, CancelButton);
    setTabOrder(CancelButton, OtherFileButton);
    setTabOrder(OtherFileButton, ImportButton);
    setTabOrder(ImportButton, CloseButton);
}

void TfrmImport::showFor(const QString& path)
{
    // Only stores the path; showEvent starts the reading from inside exec(). The old preview is
    // dropped first, and showPreview detaches the table from it before the window is drawn.
    m_pendingPath = path;
    m_words.reset();
    m_preview.reset();
    showPreview();
    exec();
}

// Without a pending path the window just shows. When LoadFile fails after the file itself was
// read, for instance because the dictionaries could not be loaded, m_failure is empty, which
// differs from NotEnglishRussian, so the window closes.
void TfrmImport::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    if (m_pendingPath.isEmpty())
        return;
    // Read once the window is on screen, so that its progress can be seen.
    QTimer::singleShot(0, this, [this] {
        // Taking the path out clears it, so a later show event does not read the same file again.
        const QString path = std::exchange(m_pendingPath, QString());
        // A file of other languages leaves the window open for another file.
        if (!LoadFile(path) && m_failure != ReadFailure::NotEnglishRussian)
            reject();
    });
}

// Brackets each piece of long work and resets the cancel flag, clock and progress at both ends.
// Because setBusy(false) enables every button, the callers follow it with showPreview, which sets
// Swap and Import to match the content.
void TfrmImport::setBusy(bool busy)
{
    m_busy = busy;
    m_cancelled = false;
    m_clock.start();
    // Makes the first keepGoing call pass the interval test at once: at 0 ms, 0 - (-30) is already
    // 30.
    m_lastEventsMs = -EventsEveryMs;
    setStage(0, 1000);
    ProgressBar->setValue(0);
    ProgressBar->hide();
    CancelButton->hide();
    for (QPushButton* button : {SwapButton, OtherFileButton, ImportButton, CloseButton,
                                CheckFoundButton, UncheckFoundButton})
        button->setEnabled(!busy);
    FragmentsCheck->setEnabled(!busy);
    // Escape cancels the reading, or else closes the window.
    setCancelButton(busy ? CancelButton : CloseButton);
    // Carries out a close asked for during the work. The flag is cleared as it is read, so it
    // closes the window once.
    if (!busy && std::exchange(m_closeWhenIdle, false))
        ToolWindow::reject();
}

void TfrmImport::setStage(int start, int end)
{
    m_stageStart = start;
    m_stageEnd = end;
}

// Handed to the reading and preview code as its progress callback; false asks it to stop. Calls
// less than 30 ms after the last update cost little more than a look at the clock, so the work may
// call it often.
bool TfrmImport::keepGoing(qint64 done, qint64 total)
{
    const qint64 now = m_clock.elapsed();
    if (!m_cancelled && now - m_lastEventsMs >= EventsEveryMs) {
        m_lastEventsMs = now;
        if (now >= ShowProgressAfterMs) {
            ProgressBar->show();
            CancelButton->show();
        }
        // A total of zero counts as no progress instead of dividing by zero, and a done above the
        // total is held at 1000.
        const qint64 share = total > 0 ? std::clamp<qint64>(done * 1000 / total, 0, 1000) : 0;
        // Maps the share of this stage onto the whole bar: half done in the stage 0 to 900 gives 0
        // + 500 * 900 / 1000 = 450, and half done in 900 to 1000 gives 950.
        ProgressBar->setValue(m_stageStart + int(share * (m_stageEnd - m_stageStart) / 1000));
        // A click on Cancel or a close request arrives inside this call, so the flag is read again
        // after it and the same call can already return false.
        QCoreApplication::processEvents();
    }
    return !m_cancelled;
}

// Works on local results and replaces m_words, m_preview, m_path and m_englishFirst together only
// when both steps succeeded, so these members keep describing the earlier file after a failure.
bool TfrmImport::LoadFile(const QString& path)
{
    setBusy(true);
    FileLabel->setText(texts::Reading.arg(QFileInfo(path).fileName()));
    const Progress progress = [this](qint64 done, qint64 total) { return keepGoing(done, total); };
    // Reading takes most of the time; sorting into the preview the rest.
    setStage(0, 900);
    auto read = readWordFile(path, progress);
    // Empty after a successful read, even if the preview then fails; showEvent relies on this when
    // it decides whether to close.
    m_failure = read ? std::nullopt : std::optional(read.error().kind);
    std::optional<ImportPreview> preview;
    setStage(900, 1000);
    // The dictionaries are loaded only for a file that was read, and a loading error is reported
    // inside dictionariesOnDisk, so no second message follows below.
    const auto dictionaries = read ? dictionariesOnDisk() : std::nullopt;
    if (dictionaries)
        preview = previewImport(*read, firstIsEnglish(*read), *dictionaries, progress,
                                FragmentsCheck->isChecked());
    setBusy(false);
    if (!read || !preview) {
        // Replaces the "читается…" text with the name of the earlier file, or clears it when there
        // is none.
        showPreview();
        if (!read && read.error().kind != ReadFailure::Cancelled) {
            showReadFailure(path, read.error());
            if (!m_preview)
                FileLabel->setText(texts::NotImported.arg(QFileInfo(path).fileName()));
        }
        return false;
    }
    // Must come before the move on the next line, which empties the words that firstIsEnglish
    // looks at.
    m_englishFirst = firstIsEnglish(*read);
    m_words = std::move(read).value();
    m_preview = std::move(preview);
    m_path = path;
    showPreview();
    return true;
}

// The meaning of failure.detail depends on the kind: an error for the report, the languages found,
// or the name of the file concerned. The line number is used for broken XML alone.
void TfrmImport::showReadFailure(const QString& path, const ReadFailure& failure)
{
    if (failure.kind == ReadFailure::FileError) {
        showErrorReport(m_services.dialogs, {failure.detail});
        return;
    }
    const QString name = QFileInfo(path).fileName();
    QString text;
    switch (failure.kind) {
    case ReadFailure::TooBig:
        text = texts::TooBig.arg(name);
        break;
    case ReadFailure::Binary:
        text = texts::Binary.arg(name);
        break;
    case ReadFailure::NoPairs:
        text = texts::NoPairs.arg(name);
        break;
    case ReadFailure::NotEnglishRussian:
        text = texts::NotEnglishRussian.arg(name);
        if (!failure.detail.isEmpty())
            text += texts::LanguagesOfFile.arg(failure.detail);
        break;
    case ReadFailure::BrokenXml:
        text = texts::BrokenXml.arg(name).arg(failure.line);
        break;
    case ReadFailure::NotKvtml:
        text = texts::NotKvtml.arg(name);
        break;
    case ReadFailure::MissingPartner:
        text = texts::MissingPartner.arg(failure.detail);
        break;
    case ReadFailure::BrokenCompression:
        text = texts::BrokenCompression.arg(failure.detail);
        break;
    case ReadFailure::ExpandsTooMuch:
        text = texts::ExpandsTooMuch.arg(failure.detail);
        break;
    // FileError was handled above, and a cancelled reading needs no message.
    case ReadFailure::FileError:
    case ReadFailure::Cancelled:
        return;
    }
    m_services.dialogs.messageBox(text, texts::ImportCaption, MsgButtons::Ok, MsgIcon::Warning);
}

// Rebuilds every part of the window from m_words and m_preview; if either is empty the window is
// blank. It checks all entries again, so a caller that wants to keep the choice must save it
// beforehand, as makePreview does.
void TfrmImport::showPreview()
{
    const bool shown = m_words && m_preview;
    FileLabel->setText(shown ? texts::File.arg(QFileInfo(m_path).fileName()) : QString());
    FormatLabel->setText(shown ? texts::FormatIs.arg(formatText(*m_words)) : QString());
    HeaderLabel->setText(shown && !m_words->header.isEmpty()
                             ? texts::HeaderSkipped.arg(m_words->header)
                             : QString());
    HeaderLabel->setVisible(!HeaderLabel->text().isEmpty());

    const std::vector<Entry> none;
    const std::vector<Entry>& fresh = shown ? m_preview->fresh : none;
    Pairs->show(shown ? &m_preview->fresh : nullptr);
    // show() has just put back all rows, so a text still standing in the search field is applied
    // again.
    if (!SearchEdit->text().isEmpty())
        Pairs->search(SearchEdit->text());

    CountsLabel->setText(shown ? texts::Counts.arg(fresh.size())
                                     .arg(m_preview->alreadyPresent)
                                     .arg(m_preview->repeated)
                                     .arg(m_preview->refused.size())
                               : QString());
    QStringList refusedLines;
    if (shown) {
        const QString unit = unitOf(m_words->format);
        const auto& refused = m_preview->refused.lines();
        // Bounds the loop by the lines actually kept as well as by the display limit.
        const std::size_t listed = std::min<std::size_t>(refused.size(), ShownRefusedLines);
        // Text and reason go into one arg call: if the line from the file contains something like
        // "%4", it is shown as it is and not replaced by the reason.
        for (std::size_t i = 0; i < listed; ++i)
            refusedLines << texts::RefusedLine.arg(unit)
                                .arg(refused[i].line)
                                .arg(refused[i].text, reasonText(refused[i]));
        // size() is compared with the number listed, so the remainder covers refusals beyond the
        // display limit: with 25,000 refused and 10,000 listed, the last line says 15,000.
        if (m_preview->refused.size() > qint64(listed))
            refusedLines << texts::MoreRefused.arg(m_preview->refused.size() - qint64(listed));
    }
    RefusedList->setPlainText(refusedLines.join(u'\n'));
    const bool accents = shown && m_preview->accentsDropped > 0;
    AccentsLabel->setText(
        accents ? texts::AccentsDropped.arg(m_preview->accentsDropped).arg(m_preview->accentExample)
                : QString());
    AccentsLabel->setVisible(accents);
    SwapButton->setEnabled(shown && !m_busy);
    showChosenCount();
}

void TfrmImport::showChosenCount()
{
    PairsTitle->setText(texts::NewWords.arg(Pairs->checkedCount()).arg(Pairs->entryCount()));
    // The table stays usable during the work, and a box clicked then lands here; the busy test
    // keeps that from enabling Import.
    ImportButton->setEnabled(Pairs->checkedCount() > 0 && !m_busy);
}

// An empty result means that loading failed and that the user has been told.
std::optional<WordList> TfrmImport::dictionariesOnDisk()
{
    WordList words;
    if (reported(m_services.dialogs, loadDictionaries(words)))
        return std::nullopt;
    return words;
}

void TfrmImport::SearchChange()
{
    Pairs->search(SearchEdit->text());
}

void TfrmImport::CheckFoundClick()
{
    Pairs->checkShown(true);
}

void TfrmImport::UncheckFoundClick()
{
    Pairs->checkShown(false);
}

// With no file loaded the box has no immediate effect; LoadFile reads its state for the next file.
void TfrmImport::FragmentsClick()
{
    if (m_words && !m_busy)
        makePreview();
}

bool TfrmImport::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PairsTable && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // Returning true keeps the key from the table, whose own handling of Space could flip the
        // same box back.
        Pairs->toggle(PairsTable->currentIndex().row());
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

void TfrmImport::OtherFileClick()
{
    const QString path = m_services.dialogs.chooseWordList();
    // An empty path means no file was chosen, and the current preview stays untouched.
    if (!path.isEmpty())
        LoadFile(path);
}

// Sorts the words already read once more with the current direction and fragment setting, without
// reading the file again. If the work is stopped, the old preview is shown again; in both cases
// the entries left out before are left out again.
bool TfrmImport::makePreview()
{
    const auto dictionaries = dictionariesOnDisk();
    if (!dictionaries)
        return false;
    // Must be taken before showPreview, which checks everything.
    const QSet<QString> leftOut = Pairs->uncheckedPairs();
    setBusy(true);
    auto preview = previewImport(
        *m_words, m_englishFirst, *dictionaries,
        [this](qint64 done, qint64 total) { return keepGoing(done, total); },
        FragmentsCheck->isChecked());
    setBusy(false);
    if (preview)
        m_preview = std::move(preview);
    showPreview();
    Pairs->uncheckPairs(leftOut);
    // Needed when uncheckPairs sent no signal, as happens when the search shows no rows.
    showChosenCount();
    // A moved-from optional still holds a value, so this remains true after the move above.
    return preview.has_value();
}

void TfrmImport::SwapClick()
{
    if (!m_words || m_busy)
        return;
    // makePreview reads the direction from this member, so it is flipped first and flipped back if
    // no new preview was made, keeping it in step with the one on screen.
    m_englishFirst = !m_englishFirst;
    if (!makePreview())
        m_englishFirst = !m_englishFirst;
}

// Writes the dictionary first, then records the import for undoing, then reloads the session's
// word list. If the writing fails, the preview and its checks stay, so the import can be tried
// again.
void TfrmImport::ImportClick()
{
    if (!m_preview || Pairs->checkedCount() == 0 || m_busy)
        return;
    const std::vector<Entry> chosen = Pairs->checkedEntries();
    const std::size_t added = chosen.size();
    if (reported(m_services.dialogs, addUserEntries(chosen)))
        return;
    // The words are in; an import that cannot be taken back is said so.
    if (recordLastImport(chosen))
        m_services.dialogs.messageBox(texts::LastImportNotKept, texts::ImportCaption,
                                      MsgButtons::Ok, MsgIcon::Warning);
    // The entries are in the dictionary now; dropping the preview disables Import, so the same
    // words cannot be added twice if the reload below reports a problem and the window stays open.
    m_words.reset();
    m_preview.reset();
    showPreview();
    if (showReports(m_services.dialogs, m_forms.session.reloadWordList()))
        return;
    showPlainMessage(m_services.dialogs, texts::Added.arg(added));
    accept();
}

void TfrmImport::CancelClick()
{
    // Only raises the flag. The work stops when its next progress call returns false, and setBusy
    // clears the flag afterwards.
    m_cancelled = true;
}

void TfrmImport::CloseClick()
{
    reject();
}

// Closing while a file is read cancels the reading; the window closes once
// the reading has stopped.
void TfrmImport::reject()
{
    // Closing at once would end exec() while LoadFile or makePreview is still on the stack, so the
    // request is noted and setBusy(false) completes it.
    if (m_busy) {
        CancelClick();
        m_closeWhenIdle = true;
        return;
    }
    ToolWindow::reject();
}

} // namespace wm
