// Dictionary files: the first-line rule, the coding and the word list.

#include "fuzzcheck.h"

#include "text/coding.h"
#include "text/cp1251.h"
#include "text/textfile.h"
#include "words/wordlist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file = wm::fuzz::bytesOf(data, size);
    FUZZ_CHECK(wm::Coding(wm::Coding(file)) == file);

    const QByteArray line = wm::firstLineOf(file);
    FUZZ_CHECK(!line.contains('\n') && !line.contains(char(26)) && !line.contains('\r'));
    FUZZ_CHECK(line.size() <= file.size());

    wm::WordList words;
    const QByteArray plain = wm::Coding(line);
    words.appendEntries(QByteArrayView(plain));
    qsizetype length = 0;
    for (qsizetype i = 0; i < words.count(); ++i) {
        const QString entry = words.entry(i);
        FUZZ_CHECK(!entry.contains(QStringLiteral("\r\n")));
        length += entry.size() + 2;
    }
    FUZZ_CHECK(words.bytes().size() == length);
    FUZZ_CHECK(words.bytes().isEmpty() || words.bytes().endsWith("\r\n"));
    FUZZ_CHECK(plain.startsWith(words.bytes()));

    // Taking the buffer over gives the same list as copying it.
    wm::WordList taken;
    taken.appendEntries(QByteArray(plain));
    FUZZ_CHECK(taken.bytes() == words.bytes() && taken.count() == words.count());

    // Decoding and encoding Windows-1251 gives every byte back.
    FUZZ_CHECK(wm::cp1251::encode(wm::cp1251::decode(file)) == file);
    return 0;
}
