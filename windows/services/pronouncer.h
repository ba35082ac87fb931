#pragma once

#include "game/quiz.h"
#include "services/speech.h"

#include <QString>

namespace wm {

// What can be handed to a voice of an English text: Latin letters, digits,
// blanks and plain punctuation, everything else a blank, cut to a length a
// voice says in a few seconds. Empty when nothing is left to say.
QString speakableEnglish(const QString& text);

// Says `english` as far as it can be said; nothing when nothing can.
void sayEnglish(Speech& speech, const QString& english);

// When the board says English words. The word is said as an English question
// goes up, or after the answer when the question was Russian (saying the
// answer sooner would give it away). F5 says the last of them again, also
// with the automatic saying switched off: the player asked for it.
class Pronouncer {
  public:
    explicit Pronouncer(Speech& speech) : m_speech(speech) {}

    void setAutomatic(bool on) { m_automatic = on; }
    bool automatic() const { return m_automatic; }

    void questionShown(const AskedEntry& asked);
    void answered(const AskedEntry& asked);
    void repeat();

    // The English word said last, or that would have been; empty at first.
    const QString& lastEnglish() const { return m_lastEnglish; }

  private:
    void reached(const QString& english);

    Speech& m_speech;
    bool m_automatic = true;
    QString m_lastEnglish;
};

} // namespace wm
