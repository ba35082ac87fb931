/*
 * Turns a game into text and back, and deals with the names of game files. gameText writes one
 * line per key; readGame passes the text through a GameReader, which fetches each value with
 * GetStrValue, converts it and stops at the first failure, so a partly readable game keeps what
 * came before. Coding the text and writing it to disk are left to the callers.
 */
#include "game/gamefile.h"

#include "game/quiz.h"
#include "text/valuetext.h"

#include <QDir>

namespace wm::gamefile {

Question questionOnBoard(const Board& board, int rightSlot, QStringView direction)
{
    Question shown;
    shown.question = board.question;
    shown.rightSlot = rightSlot;
    shown.direction = drawnDirection(direction);
    for (int slot = 1; slot <= SlotCount; ++slot) {
        const QString& caption = board.answers[std::size_t(slot - 1)];
        // The caption of an empty answer is just the slot's letter and spacing, which gives the
        // exact prefix to cut off.
        const QString letter = answerCaption(slot, QString());
        shown.captions[std::size_t(slot - 1)] = caption;
        shown.answers[std::size_t(slot - 1)] =
            caption.startsWith(letter) ? caption.sliced(letter.size()) : caption;
    }
    return shown;
}

QString gameText(const GameState& state, const Board& board, const QDateTime& savedAt)
{
    // readGame takes back every line but the date. The last line needs its CR LF like the others,
    // because GetStrValue gives an empty value when none follows.
    const std::pair<const QString&, QString> lines[] = {
        {key::Date, dateTimeText(savedAt)},
        {key::Yes, integerText(state.RightAnswers)},
        {key::No, integerText(state.WrongAnswers)},
        {key::Points, integerText(state.Points)},
        {key::GameTime, timeText(state.GameTime)},
        {key::GameTimePoz, timeText(state.GameTimePoz)},
        {key::PlayerName, state.PlayerName},
        {key::Question, board.question},
        {key::Answers[0], board.answers[0]},
        {key::Answers[1], board.answers[1]},
        {key::Answers[2], board.answers[2]},
        {key::Answers[3], board.answers[3]},
        {key::RealButton, integerText(state.RealButton)},
        {key::DirectionTrans, state.DirectionTrans},
    };
    QString text;
    for (const auto& [lineKey, value] : lines)
        text += lineKey + value + QStringLiteral("\r\n");
    return text;
}

// In "Yes:=12\r\nNo:=3\r\n" the key "No:=" is found at 9, the value starts at 13 and ends at 14,
// giving "3". The ":=" in the keys keeps "GameTime:=" from matching "GameTimePoz:=". A number cut
// off at the end of the text comes back empty, not as a shorter number.
std::optional<QString> GetStrValue(const QString& text, const QString& key)
{
    const qsizetype found = text.indexOf(key);
    if (found < 0)
        return std::nullopt;
    const qsizetype start = found + key.size();
    const qsizetype end = text.indexOf(QStringLiteral("\r\n"), start);
    return end < 0 ? QString() : text.sliced(start, end - start);
}

namespace {

// Reads the keys of a game text in order into `opened`, one step a key.
class GameReader {
  public:
    GameReader(const QString& text, OpenedGame& opened) : m_text(text), m_opened(opened) {}

    // Takes the value of `key` with `store`, which converts it; false once a
    // key is missing or a value did not convert.
    template <typename Store> GameReader& take(const QString& key, Store store)
    {
        // After one failure the rest of the chain does nothing, so stoppedAt stays on the key that
        // failed.
        if (!m_going)
            return *this;
        const auto value = GetStrValue(m_text, key);
        // A missing key never reaches `store`, which is why it leaves no error behind.
        m_going = value && store(*value);
        if (m_going)
            m_opened.stoppedAt = OpenedKey(int(m_opened.stoppedAt) + 1);
        return *this;
    }

    // A converted value into `target`, or its error into the game.
    template <typename Value> auto into(Value& target, Expected<Value> (*parse)(const QString&))
    {
        // The target is written after a successful conversion; on an error it keeps the value it
        // had.
        return [this, &target, parse](const QString& value) {
            auto converted = parse(value);
            if (!converted) {
                m_opened.error = converted.error();
                return false;
            }
            target = *converted;
            return true;
        };
    }
    static auto textInto(QString& target)
    {
        return [&target](const QString& value) {
            target = value;
            return true;
        };
    }

  private:
    const QString& m_text;
    OpenedGame& m_opened;
    bool m_going = true;
};

// Gives parseInteger, which can also take bounds, the one-argument form that `into` expects.
Expected<qint32> anyInteger(const QString& text)
{
    return parseInteger(text);
}

} // namespace

OpenedGame readGame(const QString& text)
{
    OpenedGame opened;
    GameState& values = opened.values;
    // The order of the calls must follow OpenedKey, since each success merely adds one to
    // stoppedAt; the thirteenth brings it to All. If the points do not convert, both counts are
    // kept and stoppedAt is Points.
    GameReader read(text, opened);
    read.take(key::Yes, read.into(values.RightAnswers, parseCount))
        .take(key::No, read.into(values.WrongAnswers, parseCount))
        .take(key::Points, read.into(values.Points, parsePoints))
        .take(key::GameTime, read.into(values.GameTime, parseTime))
        .take(key::GameTimePoz, read.into(values.GameTimePoz, parseTime))
        .take(key::PlayerName, GameReader::textInto(values.PlayerName))
        .take(key::Question, GameReader::textInto(opened.board.question))
        .take(key::Answers[0], GameReader::textInto(opened.board.answers[0]))
        .take(key::Answers[1], GameReader::textInto(opened.board.answers[1]))
        .take(key::Answers[2], GameReader::textInto(opened.board.answers[2]))
        .take(key::Answers[3], GameReader::textInto(opened.board.answers[3]))
        .take(key::RealButton, read.into(values.RealButton, anyInteger))
        .take(key::DirectionTrans, GameReader::textInto(values.DirectionTrans));
    return opened;
}

Expected<qint32> parseCount(const QString& text)
{
    return parseInteger(text, 0, MaxAnswers);
}

// Unlike the counts, the score may be negative.
Expected<qint32> parsePoints(const QString& text)
{
    return parseInteger(text, -MaxPoints, MaxPoints);
}

QString defaultName(const QDateTime& now)
{
    // Hyphens separate the time because Windows file names cannot hold colons.
    const QTime time = now.time();
    return now.date().toString(QStringLiteral("dd.MM.yyyy")) +
           QStringLiteral(" %1-%2-%3").arg(time.hour()).arg(time.minute()).arg(time.second());
}

Expected<QString> gameFilePath(const QString& saveFolder, const QString& typedName)
{
    // Trimming comes before the checks, so ".." with blanks around it is refused too. On a name of
    // blanks alone the two ends meet and the second loop does not run.
    qsizetype first = 0;
    qsizetype last = typedName.size();
    while (first < last && typedName[first].unicode() <= ' ')
        ++first;
    while (last > first && typedName[last - 1].unicode() <= ' ')
        --last;
    const QString name = typedName.sliced(first, last - first);
    // A folder separator, or "." and "..", would write outside the save folder.
    if (name.contains(u'/') || name.contains(u'\\') || name == QStringLiteral(".") ||
        name == QStringLiteral(".."))
        return Error{QStringLiteral("Invalid filename")};
    return saveFolder + u'/' + name + Extension;
}

QStringList GetFiles(const QString& folder)
{
    // Hidden and system entries are left out by QDir unless asked for. The names come without the
    // folder but with the extension, and a folder that does not exist gives an empty list.
    return QDir(folder).entryList(
        {QLatin1Char('*') + Extension},
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
}

} // namespace wm::gamefile
