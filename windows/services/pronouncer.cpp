/*
 * Picks the moment an English word is said and reduces it to text a voice can take.
 * questionShown() and answered() split the work by direction, and both end in reached(), which
 * stores the word that repeat() uses.
 */
#include "services/pronouncer.h"

#include "players/settingsstore.h"

namespace wm {
namespace {
// A few seconds of speech; a longer entry is not a word to learn by ear.
constexpr qsizetype LongestSpeech = 200;
} // namespace

QString speakableEnglish(const QString& text)
{
    QString said;
    said.reserve(std::min(text.size(), LongestSpeech));
    for (const QChar ch : text) {
        if (said.size() == LongestSpeech)
            break;
        // The limit of 128 is needed because isLetterOrNumber() also accepts Cyrillic and accented
        // letters. "naïve (adj)" ends up as "na ve adj".
        const bool plain =
            ch.unicode() < 128 && (ch.isLetterOrNumber() || QStringLiteral(" '-,.!?").contains(ch));
        said += plain ? ch : u' ';
    }
    return said.simplified();
}

void sayEnglish(Speech& speech, const QString& english)
{
    const QString said = speakableEnglish(english);
    if (!said.isEmpty())
        speech.say(said);
}

void Pronouncer::questionShown(const AskedEntry& asked)
{
    if (asked.direction != settings::EnglishToRussian)
        reached(englishSide(asked));
}

void Pronouncer::answered(const AskedEntry& asked)
{
    if (asked.direction == settings::EnglishToRussian)
        reached(englishSide(asked));
}

void Pronouncer::repeat()
{
    sayEnglish(m_speech, m_lastEnglish);
}

void Pronouncer::reached(const QString& english)
{
    m_lastEnglish = english;
    if (m_automatic)
        sayEnglish(m_speech, english);
}

} // namespace wm
