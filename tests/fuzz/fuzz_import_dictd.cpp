// dictd dictionaries: an index and its data, plain or gzip-compressed. The
// first byte says where the index ends; with the second byte odd the data is
// compressed here first, so that both the decompression of broken data and
// the articles behind sound data get explored.

#include "importcheck.h"

#include <zlib.h>

namespace {

QByteArray gzipped(const QByteArray& plain)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray packed(qsizetype(deflateBound(&stream, uLong(plain.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return result == Z_STREAM_END ? packed : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QByteArray rest = wm::fuzz::bytesOf(data + 2, size - 2);
    const qsizetype split = rest.size() * data[0] / 255;
    const QByteArray index = rest.first(split);
    const QByteArray articles = data[1] % 2 ? gzipped(rest.sliced(split)) : rest.sliced(split);
    wm::fuzz::checkImported(wm::wordimport::importDictd(index, articles, {}));
    return 0;
}
