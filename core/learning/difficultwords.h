#pragma once

#include "game/questionsource.h"
#include "game/quiz.h"
#include "learning/learningday.h"
#include "learning/playerlines.h"
#include "learning/wordmemory.h"
#include "text/error.h"
#include "text/expected.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Difficult words: a word the learning game keeps asking and the player
// keeps missing. The best flashcard program calls such a card a leech after 8
// lapses and says so again every 4 more; so does the learning game.
//
// A miss: a wrong answer (or "не знаю", or none) in the learning game, at
// most one a learning day, and never the word's first answer. Counting only
// misses after a right answer, as lapses are counted there, would never mark
// a word the player has not once recalled, which is the worst kind; and with
// four choices a right answer may have been a guess. One a day, since a word
// missed twice in one evening was forgotten once.
namespace wm {

inline constexpr int MissesOfADifficultWord = 8;
inline constexpr int MissesBetweenReminders = 4;

// What one answer tells the player about the word, once.
enum class DifficultNotice {
    None,
    BecameDifficult, // this miss was its 8th
    StillDifficult,  // its 12th, 16th...
};

// The notice due after a word's `misses`-th miss.
DifficultNotice noticeAfterMisses(int misses);
bool isDifficult(int misses);
// A difficult word is asked typed: among four choices it can be picked
// without being recalled, and that is how it became difficult.
bool asksTypedAsDifficult(int misses);

// The misses of a player's words, folded from their answers in order.
class DifficultWords {
  public:
    // An answer of `asked` in a game of `game` at `time`: gives what to say.
    // An answer of no known game (the review file does not tell games apart)
    // counts as the learning game's, where most reviews come from.
    DifficultNotice answered(const AskedEntry& asked, std::optional<GameKind> game, bool right,
                             WallTime time);
    int missesOf(const AskedEntry& asked) const;
    // The difficult words, in the order they became so.
    QList<AskedEntry> difficult() const;

  private:
    struct Word {
        int misses = 0;
        QDate lastMiss;
    };
    QHash<AskedEntry, Word> m_words;
    QList<AskedEntry> m_difficult;
};

inline const QString SetAsideFileName = QStringLiteral("SetAside.ini");

// The words each player has set aside: not asked in the learning game until
// brought back. SetAside.ini beside the players file, coded like the other
// data files, a line "player|direction|question|answer" each, every field
// escaped as in the review file. A line that is not of that form is left out
// and reported (at worst a word is asked again) and kept as it stands; a
// rename or delete of a player changes only that player's lines.
class SetAsideWords final : public PlayerLinesRecord {
  public:
    explicit SetAsideWords(QString path);

    // Reads the file; gives the report of what it could not use or read.
    // After a read error the list is kept in memory only.
    std::optional<Error> load();

    bool isSetAside(const QString& player, const AskedEntry& asked) const;
    // The player's words set aside, in the order they were.
    QList<AskedEntry> wordsOf(const QString& player) const;

    Failure setAside(const QString& player, const AskedEntry& asked);
    Failure bringBack(const QString& player, const AskedEntry& asked);

  private:
    std::optional<Error> index() override;

    QHash<QString, QList<AskedEntry>> m_words; // by player, in file order
};

} // namespace wm
