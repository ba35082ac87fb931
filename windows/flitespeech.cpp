// The speech module (speechmodule.h): says English words with Qt
// TextToSpeech and its offline engine, flite.

#include "speechmodule.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>

#include <memory>
#include <type_traits>

namespace {

namespace texts {
const QString NoEngine =
    QStringLiteral("не установлен синтезатор речи flite (пакет qt6-speech-flite-plugin)");
const QString NoEnglishVoice = QStringLiteral("у синтезатора речи нет английского голоса");
const QString NoAudioDevice = QStringLiteral("нет звукового устройства");
const QString EngineFailed = QStringLiteral("синтезатор речи не работает (%1)");
} // namespace texts

const QString EngineName = QStringLiteral("flite");

class FliteSpeech final : public wm::Speech {
public:
    FliteSpeech()
    {
        if (!QTextToSpeech::availableEngines().contains(EngineName)) {
            m_reason = texts::NoEngine;
            return;
        }
        m_engine = std::make_unique<QTextToSpeech>(EngineName);
        if (!chooseEnglishVoice())
            m_reason = texts::NoEnglishVoice;
    }

    // Qt 6.4's flite engine, deleted while it speaks, has its audio output
    // deleted twice on its own thread and crashes. The speaker lives as long
    // as the program, so the engine is silenced and left to the system.
    ~FliteSpeech() override
    {
        if (!m_engine)
            return;
        m_engine->stop(QTextToSpeech::BoundaryHint::Immediate);
        (void)m_engine.release();
    }
    FliteSpeech(const FliteSpeech&) = delete;
    FliteSpeech& operator=(const FliteSpeech&) = delete;

    void say(const QString& englishText) override
    {
        if (!unavailableReason().isEmpty())
            return;
        if (m_engine->state() == QTextToSpeech::Speaking)
            m_engine->stop(QTextToSpeech::BoundaryHint::Immediate);
        m_engine->say(englishText);
    }

    bool speaking() const override
    {
        return m_engine && m_engine->state() == QTextToSpeech::Speaking;
    }

    QString unavailableReason() const override
    {
        if (!m_reason.isEmpty() || m_engine->state() != QTextToSpeech::Error)
            return m_reason;
        // The engine says it only once it tried to play: flite has no sound
        // output without an audio device.
        if (m_engine->errorReason() == QTextToSpeech::ErrorReason::Playback)
            return texts::NoAudioDevice;
        return texts::EngineFailed.arg(m_engine->errorString());
    }

private:
    // An American voice first, as the transcriptions are American; any
    // English one otherwise.
    bool chooseEnglishVoice()
    {
        const QList<QLocale> locales = m_engine->availableLocales();
        QLocale chosen(QLocale::C);
        for (const QLocale& locale : locales) {
            if (locale.language() != QLocale::English)
                continue;
            if (chosen.language() != QLocale::English || locale.territory() == QLocale::UnitedStates)
                chosen = locale;
        }
        if (chosen.language() != QLocale::English)
            return false;
        m_engine->setLocale(chosen);
        return !m_engine->availableVoices().isEmpty();
    }

    std::unique_ptr<QTextToSpeech> m_engine;
    QString m_reason;
};

} // namespace

extern "C" Q_DECL_EXPORT wm::Speech* wordmill_speech_create()
{
    return new FliteSpeech;
}

static_assert(std::is_same_v<decltype(&wordmill_speech_create), wm::speechmodule::CreateSpeech>);
