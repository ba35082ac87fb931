// The review file: its reader on any file, and what the writer writes read
// back equal, with a line cut short after it ignored.
//
// The input is read as a review file; then, as a script, it makes reviews:
// per review a byte for the player, direction and grade, two for the minutes
// since the last, two for the answer time, then the question, the right
// answer and the given answer, each ended by byte 1 (byte 2 stands for a
// character Windows-1251 cannot hold).

#include "fuzzcheck.h"

#include "cp1251.h"
#include "reviewlog.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = fuzz::bytesOf(data, size);
    checkRead(readReviews(input, Players, Now, FileName));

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
