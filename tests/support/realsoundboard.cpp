/*
 * Sets up a temporary game folder, opens the windows over it and loads the real sound and speech
 * modules. The first step that fails leaves its message in m_problem and later steps are skipped.
 * When the folder can't be prepared no windows are made, so problem() has to be empty before
 * main(), startGame() or answerByKey() is used.
 */
#include "support/realsoundboard.h"

#include "board/boardwidget.h"

#include "Unit6.h"
#include "players/players.h"
#include "players/settingsstore.h"
#include "text/paths.h"
#include "text/textfile.h"

#include <QFile>
#include <QTextEdit>

namespace wm::test {
namespace {

// Words of different lengths, so that speech is cut at every stage.
const QStringList Words{QStringLiteral("кот|cat"),
                        QStringLiteral("ёж|hedgehog"),
                        QStringLiteral("понимать|understand"),
                        QStringLiteral("вода|water"),
                        QStringLiteral("через|through"),
                        QStringLiteral("лиса|fox"),
                        QStringLiteral("сова|owl"),
                        QStringLiteral("время|time")};
// Longer than any stress run: the game never ends on its own.
const TimeValue GameTime = timeValue(0, 30, 0);

QString copySounds(const QString& toFolder)
{
    // QFile::copy neither makes folders nor overwrites, so the target's folder must exist and the
    // sound must not be there yet.
    for (const QString& sound : {paths::RightSound, paths::WrongSound, paths::EndSound}) {
        const QString from = QStringLiteral(WORDMILL_GAME_DIR "/") + sound;
        if (!QFile::copy(from, QDir(toFolder).filePath(sound)))
            return QStringLiteral("cannot copy %1").arg(from);
    }
    return {};
}

} // namespace

RealSoundBoard::RealSoundBoard()
    : m_previousFolder(QDir::currentPath()),
      m_settings(m_dir.filePath(QStringLiteral("config/Wordmill.reg"))),
      m_services{m_dialogs, m_sound, m_speech,   m_shell,
                 m_random,  m_clock, m_settings, m_dir.path() + QLatin1Char('/')}
{
    prepareFolder();
    if (!m_problem.isEmpty())
        return;
    m_forms = std::make_unique<Forms>(m_services);
    main().Timer2.stop();
    m_forms->frmChoiceUser->FormShow();
    // As the game loads them once the board shows.
    m_sound.loadModule();
    m_speech.loadModule();
    // A report ending in ".so" is taken to mean the module was loaded; other text is passed on as
    // the problem.
    if (!m_sound.moduleReport().endsWith(QStringLiteral(".so")))
        m_problem = m_sound.moduleReport();
    else if (!m_speech.unavailableReason().isEmpty())
        m_problem = m_speech.unavailableReason();
}

RealSoundBoard::~RealSoundBoard()
{
    // The windows go while the temporary folder is still current, so that a relative path they use
    // on closing still leads there.
    m_forms.reset();
    QDir::setCurrent(m_previousFolder);
}

void RealSoundBoard::prepareFolder()
{
    const QDir folder(m_dir.path());
    if (!m_dir.isValid() || !folder.mkpath(QStringLiteral("словарь")) ||
        !folder.mkpath(QStringLiteral("sound"))) {
        m_problem = QStringLiteral("no temporary folder");
        return;
    }
    // Must come before the writes below, which use relative paths.
    QDir::setCurrent(m_dir.path());
    QString dictionary;
    for (const QString& entry : Words)
        dictionary += entry + QStringLiteral("\r\n");
    m_settings.createKey();
    m_settings.openKey();
    // Each write runs only if those before it succeeded, so the message kept is that of the first
    // failure.
    Failure failure = writeCodedFile(paths::MainDictionary, dictionary);
    if (!failure)
        failure = writeCodedFile(paths::PlayersFile, players::newBlock(QStringLiteral("Anna")));
    if (!failure)
        failure = m_settings.writeDouble(settings::GameTime, GameTime);
    if (!failure)
        failure = m_settings.writeString(settings::Translation, settings::RussianToEnglish);
    m_problem = failure ? failure->message : copySounds(m_dir.path());
}

void RealSoundBoard::startGame()
{
    main().N8Click();
}

void RealSoundBoard::answerByKey(bool right)
{
    const int rightSlot = main().state.RealButton;
    const int slot = right ? rightSlot : rightSlot % 4 + 1;
    // The letter travels as the event's text, with no key code: slot 1 sends "A", slot 3 "C". The
    // event goes straight to Memo1, whether or not it has the focus.
    QTest::sendKeyEvent(QTest::Click, main().boardWidget->Memo1, Qt::Key_unknown,
                        QString(QChar(u'A' + slot - 1)), Qt::NoModifier);
}

} // namespace wm::test
