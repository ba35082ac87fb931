#include "UnitOpen.h"

#include "Unit1.h"
#include "UnitSave.h"
#include "services/accessibility.h"
#include "forms.h"
#include "game/gamefile.h"
#include "text/textfile.h"
#include "text/valuetext.h"

#include <QEvent>
#include <QListWidget>
#include <QPushButton>

namespace wm {

namespace texts {
const QString OpenedQuestionPrompt = QStringLiteral("Выберите перевод слова:");
const QString SavedAt = QStringLiteral("Время сохранения: ");
const QString TimeLeftOpened = QStringLiteral("У вас осталось: ");
} // namespace texts

TfrmOpen::TfrmOpen(Forms& forms, Services& services, QWidget* parent)
    : ToolWindow(parent, QStringLiteral("Открытие игры"), QSize(313, 189)), m_forms(forms),
      m_services(services)
{
    move(253, 111);
    Button1 = new QPushButton(QStringLiteral("Открыть"), this);
    Button1->setGeometry(16, 160, 129, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TfrmOpen::Button1Click);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setGeometry(168, 160, 129, 25);
    Button2->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &TfrmOpen::Button2Click);
    setCancelButton(Button2);
    ListBox1 = makeGameFileList(this, 153);
    ListBox1->viewport()->installEventFilter(this);
    a11y::describe(ListBox1, QStringLiteral("Сохранённые игры"));
    a11y::chainTabOrder({ListBox1, Button1, Button2});
}

void TfrmOpen::showEvent(QShowEvent* event)
{
    ToolWindow::showEvent(event);
    FormShow();
}

bool TfrmOpen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        Button1Click();
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

void TfrmOpen::FormShow()
{
    ListBox1->clear();
    ensureSaveFolder(m_services);
    ListBox1->addItems(gamefile::GetFiles(saveFolder(m_services)));
    Button1->setEnabled(ListBox1->count() > 0);
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

void TfrmOpen::Button2Click()
{
    reject();
}

void TfrmOpen::Button1Click()
{
    const QListWidgetItem* item = ListBox1->currentItem();
    if (!item) {
        showErrorReport(m_services.dialogs, noSelectedItem());
        return;
    }
    const QString path = saveFolder(m_services) + u'/' + item->text();
    const auto text = readCodedFile(path);
    if (!text) {
        showErrorReport(m_services.dialogs, text.error());
        return;
    }
    if (!restoreValues(*text))
        return;
    TfrmMain& main = *m_forms.frmMain;
    main.UpdateKolichestvo();
    main.playOpenedGame();
    main.N2->setEnabled(true);
    if (!restoreCaptions(*text, path))
        return;
    accept();
}

bool TfrmOpen::restoreValues(const QString& text)
{
    TfrmMain& main = *m_forms.frmMain;
    GameState& state = main.state;
    // Each value is taken by its key; a missing key stops quietly, a value
    // that does not convert stops with its report.
    auto take = [&](const QString& key, auto store) {
        const auto value = gamefile::GetStrValue(text, key);
        return value && store(*value);
    };
    auto integer = [&](qint32& target, auto parse) {
        return [&, parse](const QString& value) {
            const auto number = parse(value);
            if (!number)
                showErrorReport(m_services.dialogs, number.error());
            else
                target = *number;
            return bool(number);
        };
    };
    auto time = [&](TimeValue& target) {
        return [&](const QString& value) {
            const auto parsed = parseTime(value);
            if (!parsed)
                showErrorReport(m_services.dialogs, parsed.error());
            else
                target = *parsed;
            return bool(parsed);
        };
    };
    auto textInto = [](auto set) {
        return [set](const QString& value) {
            set(value);
            return true;
        };
    };
    auto anyInteger = [](const QString& value) { return parseInteger(value); };
    return
        take(gamefile::key::Yes, integer(state.RightAnswers, gamefile::parseCount))
        && take(gamefile::key::No, integer(state.WrongAnswers, gamefile::parseCount))
        && take(gamefile::key::Points, integer(state.Points, gamefile::parsePoints))
        && take(gamefile::key::GameTime, time(state.GameTime))
        && take(gamefile::key::GameTimePoz, time(state.GameTimePoz))
        && take(gamefile::key::PlayerName, textInto([&](const QString& v) { state.PlayerName = v; }))
        && take(gamefile::key::Question, textInto([&](const QString& v) {
               main.setMemoLines({texts::OpenedQuestionPrompt, v});
           }))
        && take(gamefile::key::Answers[0], textInto([&](const QString& v) { main.lblAnswer[0]->setText(v); }))
        && take(gamefile::key::Answers[1], textInto([&](const QString& v) { main.lblAnswer[1]->setText(v); }))
        && take(gamefile::key::Answers[2], textInto([&](const QString& v) { main.lblAnswer[2]->setText(v); }))
        && take(gamefile::key::Answers[3], textInto([&](const QString& v) { main.lblAnswer[3]->setText(v); }))
        && take(gamefile::key::RealButton, integer(state.RealButton, anyInteger))
        && take(gamefile::key::DirectionTrans, textInto([&](const QString& v) { state.DirectionTrans = v; }));
}

bool TfrmOpen::restoreCaptions(const QString& text, const QString& path)
{
    TfrmMain& main = *m_forms.frmMain;
    main.showCurrentPlayer();
    const auto savedAt = gamefile::GetStrValue(text, gamefile::key::Date);
    if (!savedAt)
        return false;
    main.Label2->setCaption(texts::SavedAt + *savedAt);
    main.Label3->setCaption(texts::TimeLeftOpened + timeText(main.state.GameTimePoz));
    main.state.SaveFileName = path;
    main.state.GameSaved = true;
    return true;
}

} // namespace wm
