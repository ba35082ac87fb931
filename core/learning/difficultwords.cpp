/*
 * Counts the learning days on which a word was missed to tell which words are difficult, and
 * separately keeps each player's list of words set aside. Both look entries up by their drawn
 * direction, so every question is converted before it is compared or stored. The miss counts live
 * in memory only and are built by feeding in answers one by one, oldest first; the set-aside list
 * is loaded from a file of player lines, and each change to it goes to memory and then to that
 * file.
 */
#include "learning/difficultwords.h"

#include "players/settingsstore.h"
#include "text/escapedfields.h"

#include <QFileInfo>

namespace wm {
namespace {

// An entry as its direction is drawn: "EN\RU" or "RU\EN".
AskedEntry drawnEntry(AskedEntry asked)
{
    asked.direction = drawnDirection(asked.direction);
    return asked;
}

} // namespace

// Speaks at the threshold itself and then once every MissesBetweenReminders further misses; the
// counts in between give None. It judges the count alone, so it should be asked only when the
// count has just gone up.
DifficultNotice noticeAfterMisses(int misses)
{
    if (misses == MissesOfADifficultWord)
        return DifficultNotice::BecameDifficult;
    if (misses > MissesOfADifficultWord &&
        (misses - MissesOfADifficultWord) % MissesBetweenReminders == 0)
        return DifficultNotice::StillDifficult;
    return DifficultNotice::None;
}

bool isDifficult(int misses)
{
    return misses >= MissesOfADifficultWord;
}

bool asksTypedAsDifficult(int misses)
{
    return isDifficult(misses);
}

DifficultNotice DifficultWords::answered(const AskedEntry& asked, std::optional<GameKind> game,
                                         bool right, WallTime time)
{
    const AskedEntry drawn = drawnEntry(asked);
    const auto found = m_words.find(drawn);
    // The first answer only registers the word: even a wrong one is no miss.
    if (found == m_words.end()) {
        // Its first answer, in whatever game: the word was new then.
        m_words.insert(drawn, {});
        return DifficultNotice::None;
    }
    const QDate day = learningDayOf(time);
    Word& word = *found;
    // An answer without a game, as when past reviews are replayed, counts as a Learning one. A
    // second miss on the same learning day adds nothing, and a right answer leaves the count as it
    // is, so misses never go down.
    if (right || game.value_or(GameKind::Learning) != GameKind::Learning || word.lastMiss == day)
        return DifficultNotice::None;
    word.lastMiss = day;
    ++word.misses;
    // The count rises by one and never falls, so it equals the threshold once, and the word enters
    // the list once, in the order words became difficult.
    if (word.misses == MissesOfADifficultWord)
        m_difficult.append(drawn);
    return noticeAfterMisses(word.misses);
}

int DifficultWords::missesOf(const AskedEntry& asked) const
{
    // value() does not add an unknown word, so asking cannot use up its first answer.
    return m_words.value(drawnEntry(asked)).misses;
}

QList<AskedEntry> DifficultWords::difficult() const
{
    return m_difficult;
}

// ---------------------------------------------------------------------------

namespace {

// The direction, question and answer of an entry as a line writes them.
QString keyOf(const AskedEntry& asked)
{
    // Question and answer are escaped so that a separator inside them cannot be taken for a field
    // boundary; entryOf() relies on this when it splits the key.
    QString key = drawnDirection(asked.direction) + fields::Separator;
    fields::appendEscaped(key, asked.question);
    key += fields::Separator;
    fields::appendEscaped(key, asked.answer);
    return key;
}

std::optional<AskedEntry> entryOf(QStringView key)
{
    const QList<QStringView> parts = key.split(fields::Separator);
    // A key must have exactly three parts and begin with one of the two drawn directions;
    // otherwise the line counts as damaged.
    if (parts.size() != 3 ||
        (parts[0] != settings::EnglishToRussian && parts[0] != settings::RussianToEnglish))
        return std::nullopt;
    auto question = fields::fieldText(parts[1]);
    auto answer = fields::fieldText(parts[2]);
    if (!question || !answer)
        return std::nullopt;
    return AskedEntry{parts[0].toString(), std::move(*question), std::move(*answer)};
}

} // namespace

SetAsideWords::SetAsideWords(QString path) : PlayerLinesRecord(std::move(path), 3) {}

std::optional<Error> SetAsideWords::load()
{
    if (const Failure failure = m_lines.load()) {
        // Words from an earlier load must not outlive a failed one: from here on nothing is set
        // aside, as the message warns.
        m_words.clear();
        return Error{QStringLiteral("Не удалось прочитать файл «%1»: %2. Отложенные слова "
                                    "могут встречаться в «Учить слова».")
                         .arg(QFileInfo(m_lines.path()).fileName(), failure->message)};
    }
    return index();
}

std::optional<Error> SetAsideWords::index()
{
    m_words.clear();
    fields::DamagedLines damaged;
    m_lines.read(
        [&](const QString& player, QStringView key, QStringView rest, qsizetype number) {
            const auto asked = entryOf(key);
            // A damaged line is only noted by its number and skipped; the lines after it are still
            // read.
            if (!asked || !rest.isEmpty()) {
                damaged.add(number);
                return;
            }
            QList<AskedEntry>& words = m_words[player];
            // A line repeated in the file gives one word in memory.
            if (!words.contains(*asked))
                words.append(*asked);
        },
        [&](qsizetype number) { damaged.add(number); });
    if (damaged.isEmpty())
        return std::nullopt;
    return Error{QStringLiteral("Файл «%1»: %2. Эти строки пропущены и остаются в файле как есть, "
                                "остальные отложенные слова прочитаны.")
                     .arg(QFileInfo(m_lines.path()).fileName(),
                          (damaged.count() == 1 ? QStringLiteral("испорчена строка %1")
                                                : QStringLiteral("испорчены строки %1"))
                              .arg(damaged.listed()))};
}

bool SetAsideWords::isSetAside(const QString& player, const AskedEntry& asked) const
{
    // constFind() leaves the table alone, where operator[] would add an empty list for an unknown
    // player.
    const auto found = m_words.constFind(player);
    if (found == m_words.cend())
        return false;
    return found->contains(drawnEntry(asked));
}

QList<AskedEntry> SetAsideWords::wordsOf(const QString& player) const
{
    return m_words.value(player);
}

Failure SetAsideWords::setAside(const QString& player, const AskedEntry& asked)
{
    // A word already set aside succeeds without touching the file.
    if (isSetAside(player, asked))
        return std::nullopt;
    const AskedEntry drawn = drawnEntry(asked);
    // Memory changes first and is not rolled back, so the word stays set aside for this run even
    // if the write fails.
    m_words[player].append(drawn);
    const QString key = keyOf(drawn);
    return m_lines.replace(player, key, PlayerLinesFile::lineStart(player) + key);
}

Failure SetAsideWords::bringBack(const QString& player, const AskedEntry& asked)
{
    if (!isSetAside(player, asked))
        return std::nullopt;
    const AskedEntry drawn = drawnEntry(asked);
    m_words[player].removeAll(drawn);
    // The key must be built just as in setAside() for the same line to be found; no new text is
    // given for it.
    return m_lines.replace(player, keyOf(drawn), std::nullopt);
}

} // namespace wm
