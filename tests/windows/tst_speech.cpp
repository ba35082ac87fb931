// English words heard and seen: when the board says them (through a scripted
// speech service), their transcriptions and examples in the board, "Итоги
// игры", "Мой словарь" and the translator, the setting that switches the
// saying off, the tables damaged or missing, and the speech module missing.

#include "support/program.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit6.h"
#include "Unit7.h"
#include "board/boardwidget.h"
#include "board/feedbackline.h"
#include "gamesummarywindow.h"
#include "mydictionarywindow.h"
#include "players/players.h"
#include "players/settingsstore.h"
#include "services/pronouncer.h"
#include "services/qtservices.h"
#include "services/wordnotespanel.h"
#include "text/paths.h"
#include "text/textfile.h"
#include "words/transcription.h"
#include "words/usageexamples.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>

using namespace wm;
using namespace wm::test;

namespace {

const QString Anna = QStringLiteral("Anna");
const QString EnglishAsked = settings::RussianToEnglish; // the question is English
const QString RussianAsked = settings::EnglishToRussian;

const QByteArray Transcriptions = "Wordmill transcriptions 1\ncat\tkæt\ndog\tdɔɡ\nfox\tfɑks\n";
const QByteArray Examples = "Wordmill examples 1\ncat\tthe cat sat on the mat\n";

struct Options {
    QString direction = EnglishAsked;
    bool pronounce = true;
    QByteArray transcriptions = Transcriptions; // none when null
};

// The board over four words with Anna current, the word tables in the
// dictionary folder, and speech that records what it is asked to say.
struct Program : test::ProgramUnderTest {
    explicit Program(const Options& options = {})
        : test::ProgramUnderTest(
              {.players = players::newBlock(Anna),
               .gameTime = std::nullopt,
               .direction = options.direction,
               .pronounce = options.pronounce ? std::nullopt : std::optional(false),
               .transcriptions = options.transcriptions,
               .examples = Examples,
               .forgetStartupBoxes = false})
    {
    }
    QStringList& said() { return folder.speech.said; }

    // The next question asks entry `position`, its right answer in slot A.
    void answer(int nextPosition)
    {
        nextQuestionAsks(nextPosition);
        main().AnswerClick(main().state.RealButton);
    }
};

} // namespace

class TestSpeech : public QObject {
    Q_OBJECT

  private slots:
    // When the board says a word, with the automatic saying on or off; F5
    // always says the last English word again.
    void boardSaysEnglishWords_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("pronounce");
        QTest::addColumn<QStringList>("atStart");
        QTest::addColumn<QStringList>("afterAnswer");
        QTest::addColumn<QStringList>("afterF5");
        // Entry 0 (cat) is asked first, entry 1 (dog) next.
        QTest::newRow("English asked: at once")
            << EnglishAsked << true << QStringList{"cat"} << QStringList{"cat", "dog"}
            << QStringList{"cat", "dog", "dog"};
        QTest::newRow("Russian asked: after the answer")
            << RussianAsked << true << QStringList{} << QStringList{"cat"}
            << QStringList{"cat", "cat"};
        QTest::newRow("switched off: only F5")
            << EnglishAsked << false << QStringList{} << QStringList{} << QStringList{"dog"};
    }
    void boardSaysEnglishWords()
    {
        QFETCH(QString, direction);
        QFETCH(bool, pronounce);
        QFETCH(QStringList, atStart);
        QFETCH(QStringList, afterAnswer);
        QFETCH(QStringList, afterF5);
        Program program({direction, pronounce});
        program.start(0);
        QCOMPARE(program.said(), atStart);
        program.answer(1);
        QCOMPARE(program.said(), afterAnswer);
        program.main().sayWordAction->trigger();
        QCOMPARE(program.said(), afterF5);
    }

    void f5BeforeAnyWordSaysNothing()
    {
        Program program;
        QCOMPARE(program.main().sayWordAction->shortcut(), QKeySequence(Qt::Key_F5));
        program.main().sayWordAction->trigger();
        QVERIFY(program.said().isEmpty());
    }

    // The English question shows its transcription above the question box, a
    // Russian one none (it would give the answer away); the line after the
    // answer has it either way.
    void boardShowsTranscriptions_data()
    {
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("aboveQuestion");
        QTest::addColumn<QString>("feedback");
        QTest::newRow("English asked")
            << EnglishAsked << QStringLiteral("cat [kæt]") << QStringLiteral("cat [kæt] — кот ✔");
        QTest::newRow("Russian asked")
            << RussianAsked << QString() << QStringLiteral("кот — cat [kæt] ✔");
    }
    void boardShowsTranscriptions()
    {
        QFETCH(QString, direction);
        QFETCH(QString, aboveQuestion);
        QFETCH(QString, feedback);
        Program program({direction});
        program.start(0);
        QCOMPARE(program.main().boardWidget->lblTranscription->text(), aboveQuestion);
        program.answer(2); // hedgehog: no transcription
        QCOMPARE(program.main().boardWidget->lblFeedback->text(), feedback);
        QCOMPARE(program.main().boardWidget->lblTranscription->text(), QString());
        // The pause notice takes the place.
        program.main().N19Click();
        QVERIFY(program.main().boardWidget->lblTranscription->isHidden());
        program.main().N20Click();
        QVERIFY(!program.main().boardWidget->lblTranscription->isHidden());
        program.main().N18Click();
        QCOMPARE(program.main().boardWidget->lblTranscription->text(), QString());
    }

    // A damaged table is reported once; the game goes on without
    // transcriptions, and so does a game without the file.
    void damagedOrMissingTranscriptions_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("reports");
        QTest::newRow("damaged") << QByteArray("Wordmill transcriptions 1\ncat kæt\n") << 1;
        QTest::newRow("missing") << QByteArray() << 0;
    }
    void damagedOrMissingTranscriptions()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, reports);
        Program program({EnglishAsked, true, file.isEmpty() ? QByteArray() : file});
        program.start(0);
        program.answer(1);
        program.answer(0);
        QCOMPARE(int(program.folder.dialogs.shown.size()), reports);
        if (reports)
            QVERIFY(program.folder.dialogs.shown.front().text.contains(paths::TranscriptionsFile));
        QCOMPARE(program.main().boardWidget->lblTranscription->text(), QString());
        QCOMPARE(program.main().boardWidget->lblFeedback->text(), QStringLiteral("dog — пёс ✔"));
        QCOMPARE(program.said(), (QStringList{"cat", "dog", "cat"}));
    }

    // The settings window shows and stores the switch, and says why nothing
    // can be heard when nothing can.
    void settingsWindowSwitch_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::newRow("speech works") << QString();
        QTest::newRow("no audio device") << QStringLiteral("нет звукового устройства");
    }
    void settingsWindowSwitch()
    {
        QFETCH(QString, reason);
        Program program;
        program.folder.speech.reason = reason;
        TfrmSeting& window = *program.forms->frmSeting;
        window.FormShow();
        QVERIFY(window.CheckBox3->isChecked());
        QCOMPARE(window.SpeechNote->isHidden(), reason.isEmpty());
        if (!reason.isEmpty())
            QCOMPARE(window.SpeechNote->text(),
                     QStringLiteral("Произношение недоступно: нет звукового устройства."));
        window.CheckBox3->setChecked(false);
        window.Button1Click();
        QVERIFY(!program.main().boardWidget->pronouncer.automatic());
        QCOMPARE(readSwitchOnByDefault(program.folder.settings, settings::PronounceWords).value(),
                 false);
        window.FormShow();
        QVERIFY(!window.CheckBox3->isChecked());
        program.start(0);
        QVERIFY(program.said().isEmpty());
    }

    // "Итоги игры": English words with transcriptions; the chosen row's word
    // with its example, said on request.
    void gameSummaryShowsAndSays()
    {
        Program program({RussianAsked});
        program.start(0);
        program.answer(1);
        program.answer(0);
        program.main().N18Click();
        TfrmGameSummary& summary = *program.forms->frmGameSummary;
        QCOMPARE(summary.ListView1->item(0, TfrmGameSummary::QuestionColumn)->text(),
                 QStringLiteral("кот"));
        QCOMPARE(summary.ListView1->item(0, TfrmGameSummary::AnswerColumn)->text(),
                 QStringLiteral("cat [kæt]"));
        QCOMPARE(summary.ListView1->item(1, TfrmGameSummary::AnswerColumn)->text(),
                 QStringLiteral("dog [dɔɡ]"));
        QCOMPARE(summary.Notes->word(), QStringLiteral("cat"));
        QVERIFY(summary.Notes->NotesLabel->text().contains(QStringLiteral("the <b>cat</b> sat")));
        QCOMPARE(summary.Notes->SayButton->shortcut(), QKeySequence(Qt::Key_F5));
        program.said().clear();
        summary.ListView1->setCurrentCell(1, TfrmGameSummary::QuestionColumn);
        QCOMPARE(summary.Notes->word(), QStringLiteral("dog"));
        summary.Notes->SayButton->click();
        QCOMPARE(program.said(), QStringList{"dog"});
    }

    void myDictionaryShowsAndSays()
    {
        Program program;
        TfrmMyDictionary& window = *program.forms->frmMyDictionary;
        window.Tabs->setCurrentIndex(TfrmMyDictionary::MainTab);
        window.FormShow();
        window.selectEntry(0);
        QVERIFY(window.Notes->NotesLabel->text().contains(QStringLiteral("cat [kæt]")));
        QVERIFY(window.Notes->NotesLabel->text().contains(QStringLiteral("the <b>cat</b> sat")));
        window.Notes->SayClick();
        window.selectEntry(-1);
        QVERIFY(!window.Notes->SayButton->isEnabled());
        QCOMPARE(program.said(), QStringList{"cat"});
    }

    // The translator says the English word of the chosen line, or the typed
    // English word when no line is chosen.
    void translatorSays_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("chosenLine");
        QTest::addColumn<QString>("said");
        QTest::newRow("English typed") << QStringLiteral("hedge") << -1 << QStringLiteral("hedge");
        QTest::newRow("English line") << QStringLiteral("hedge") << 0 << QStringLiteral("hedgehog");
        QTest::newRow("Russian line") << QStringLiteral("ли") << 0 << QStringLiteral("fox");
        QTest::newRow("Russian typed, no line") << QStringLiteral("ли") << -1 << QString();
    }
    void translatorSays()
    {
        QFETCH(QString, typed);
        QFETCH(int, chosenLine);
        QFETCH(QString, said);
        Program program;
        TfrmTranslate& window = *program.forms->frmTranslate;
        window.Edit1->setText(typed);
        window.ListBox1->setCurrentRow(chosenLine);
        QCOMPARE(window.englishToSay(), said);
        window.SayButton->click();
        QCOMPARE(program.said(), said.isEmpty() ? QStringList() : QStringList{said});
    }

    void speakableEnglish_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("said");
        QTest::newRow("word") << QStringLiteral("cat") << QStringLiteral("cat");
        QTest::newRow("phrase") << QStringLiteral("look after (smb.)")
                                << QStringLiteral("look after smb.");
        QTest::newRow("letters a voice cannot say")
            << QStringLiteral("naïve кот ☺ café") << QStringLiteral("na ve caf");
        QTest::newRow("nothing to say") << QStringLiteral("кот ☺") << QString();
        QTest::newRow("very long") << QString(5000, u'a') << QString(200, u'a');
    }
    void speakableEnglish()
    {
        QFETCH(QString, text);
        QFETCH(QString, said);
        QCOMPARE(wm::speakableEnglish(text), said);
    }

    // Without the module nothing is said, nothing waits, and the reason names
    // the module.
    void speechModuleMissing()
    {
        QTemporaryDir empty;
        const QByteArray modules = qgetenv("WORDMILL_MODULE_DIR");
        const auto restore = qScopeGuard([&] { qputenv("WORDMILL_MODULE_DIR", modules); });
        qputenv("WORDMILL_MODULE_DIR", empty.path().toLocal8Bit());
        QtSpeech speech;
        QVERIFY(speech.unavailableReason().isEmpty()); // not tried yet
        speech.say(QStringLiteral("cat"));
        QVERIFY(speech.unavailableReason().contains(QStringLiteral("wordmill_speech")));
        QVERIFY(!speech.moduleReport().isEmpty());
    }

    // The real voice with no sound server to speak to (as in CI without the
    // test server): it says why, and a word asked for is simply not said.
    void realVoiceWithoutASoundServer()
    {
        // Read as Qt Multimedia first connects, with the module.
        qputenv("PULSE_SERVER", "unix:/nonexistent/native");
        QtSpeech speech;
        speech.loadModule();
        QVERIFY2(speech.moduleReport().endsWith(QStringLiteral(".so")),
                 qPrintable(speech.moduleReport()));
        QCOMPARE(speech.unavailableReason(), QStringLiteral("нет звукового устройства"));
        speech.say(QStringLiteral("cat"));
        QVERIFY(!speech.speaking());
    }
};

QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
