// The review file: its reader on any file, and what the writer writes read
// back equal, with a line cut short after it ignored; the rewrite for a
// player's rename or delete on any file changes that player's lines only and
// copies every other line as it stands.
//
// The input is read as a review file; then, as a script, it makes reviews:
// per review a byte for the player, direction and grade, two for the minutes
// since the last, two for the answer time, then the question, the right
// answer and the given answer, each ended by byte 1 (byte 2 stands for a
// character Windows-1251 cannot hold).

#include "fuzzcheck.h"

#include "learning/reviewlog.h"
#include "text/cp1251.h"

using namespace wm;

namespace {

const QString FileName = QStringLiteral("Reviews.ini");
const QStringList Players{QStringLiteral("a"), QStringLiteral("Анна"), QStringLiteral("x|%y"),
                          QString()};
const QDateTime Start(QDate(2026, 1, 1), QTime(0, 0));
const QDateTime Now(QDate(2031, 1, 1), QTime(0, 0));

class Script {
  public:
    explicit Script(QByteArrayView bytes) : m_bytes(bytes) {}
    bool atEnd() const { return m_at >= m_bytes.size(); }
    int byte() { return atEnd() ? 0 : static_cast<unsigned char>(m_bytes[m_at++]); }
    int twoBytes() { return byte() * 256 + byte(); }
    QString text()
    {
        QString text;
        while (!atEnd()) {
            const char c = m_bytes[m_at++];
            if (c == 1)
                break;
            text += c == 2 ? QChar(0x3B1) : cp1251::decode(QByteArrayView(&c, 1)).front();
        }
        return text;
    }

  private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

QList<Review> reviewsOf(QByteArrayView bytes)
{
    Script script(bytes);
    QList<Review> reviews;
    QDateTime time = Start;
    while (!script.atEnd()) {
        Review review;
        const int pick = script.byte();
        review.player = Players[pick % Players.size()];
        const QString direction = pick & 4 ? QStringLiteral("EN\\RU") : QStringLiteral("RU\\EN");
        review.grade = static_cast<fsrs::Grade>(pick / 8 % 4 + 1);
        time = time.addSecs(qint64(script.twoBytes()) * 60);
        // Every review is dated before the reader's "now": a later one is
        // left out of the memory, as it should be.
        if (time > Now)
            time = Start;
        review.time = time;
        review.answerMs = script.twoBytes() * 1000 - 1000;
        review.asked.direction = direction;
        review.asked.question = script.text();
        review.asked.answer = script.text();
        review.answer = script.text();
        reviews.append(review);
    }
    return reviews;
}

void checkRead(const ReadReviews& read)
{
    FUZZ_CHECK(read.soundBytes <= read.fileBytes);
    FUZZ_CHECK(!read.tornTail || read.soundBytes < read.fileBytes);
    FUZZ_CHECK(read.readable || read.damage);
}

// The lines of `text`, each with its line end; what follows the last one too.
QList<QByteArrayView> linesOf(QByteArrayView text)
{
    QList<QByteArrayView> lines;
    qsizetype from = 0;
    for (qsizetype lf = text.indexOf('\n'); lf >= 0; lf = text.indexOf('\n', from)) {
        lines.append(text.sliced(from, lf + 1 - from));
        from = lf + 1;
    }
    if (from < text.size())
        lines.append(text.sliced(from));
    return lines;
}

// A line is the player's when read alone, undated, it counts for the player.
bool isOwnLine(QByteArrayView line, const QString& player)
{
    const ReadReviews read = readReviews(line, {player}, QDateTime(), FileName);
    return !read.damage && read.memory.countOf(player) == 1;
}

// The rewrite for a change of `player`: each of the input's lines is kept
// byte for byte unless it is the player's, which is renamed (only its player
// field) or gone; the others' memories read from it are unchanged.
void checkRewrite(QByteArrayView input, const PlayerChange& change)
{
    const RewrittenReviews rewritten = rewriteReviews(input, change);
    const QList<QByteArrayView> before = linesOf(input);
    const QList<QByteArrayView> after = linesOf(rewritten.plain);
    const QByteArray oldField =
        cp1251::encode(reviewLine({Start, change.player, {}, {}, {}, 0})).split('|')[1];
    const QByteArray newField =
        change.newName
            ? cp1251::encode(reviewLine({Start, *change.newName, {}, {}, {}, 0})).split('|')[1]
            : QByteArray();
    qsizetype at = 0;
    for (const QByteArrayView line : before) {
        if (!isOwnLine(line, change.player)) {
            FUZZ_CHECK(at < after.size() && after[at++] == line);
            continue;
        }
        if (!change.newName)
            continue;
        FUZZ_CHECK(at < after.size());
        QByteArray renamed = line.toByteArray();
        const qsizetype fieldAt = renamed.indexOf('|') + 1;
        renamed.replace(fieldAt, oldField.size(), newField);
        FUZZ_CHECK(after[at++] == renamed);
    }
    FUZZ_CHECK(at == after.size());
    QStringList others = Players;
    others.removeAll(change.player);
    const ReadReviews readBefore = readReviews(input, Players, Now, FileName);
    const ReadReviews readAfter = readReviews(rewritten.plain, Players, Now, FileName);
    for (const QString& other : others)
        if (!change.newName || other != *change.newName)
            FUZZ_CHECK(readBefore.memory.entriesOf(other) == readAfter.memory.entriesOf(other));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytesOf(data, size);
    checkRead(readReviews(input, Players, Now, FileName));
    const QString& changed = Players[size % Players.size()];
    checkRewrite(input, {changed, std::nullopt});
    checkRewrite(input, {changed, Players[(size + 1) % Players.size()]});
    checkRewrite(input, {changed, QStringLiteral("Новое|имя")});

    const QList<Review> reviews = reviewsOf(input);
    WordMemory expected;
    QString text;
    for (const Review& review : reviews) {
        expected.apply(review);
        text += reviewLine(review);
    }
    FUZZ_CHECK(cp1251::canEncode(text));
    const QByteArray written = cp1251::encode(text);
    const ReadReviews read = readReviews(written, Players, Now, FileName);
    checkRead(read);
    FUZZ_CHECK(!read.damage && read.readable && !read.tornTail);
    FUZZ_CHECK(read.soundBytes == written.size());
    FUZZ_CHECK(read.memory == expected);

    // An append cut short: any start of one more line is ignored.
    if (!reviews.isEmpty()) {
        const QByteArray line = cp1251::encode(reviewLine(reviews.first()));
        const qsizetype cut = 1 + qsizetype(size) % (line.size() - 1);
        const ReadReviews torn = readReviews(written + line.first(cut), Players, Now, FileName);
        FUZZ_CHECK(!torn.damage && torn.tornTail && torn.soundBytes == written.size());
        FUZZ_CHECK(torn.memory == expected);
    }
    return 0;
}
