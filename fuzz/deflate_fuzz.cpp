// Bytes and a compression level through the PDF writer's deflater; zlib inflates the output,
// which must be the input again, and must end exactly where the stream ends. The first byte
// chooses the level (0-9) and the strategy, the second the size of the pieces the input is
// handed over in; the rest is the data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "graphics/pdf/render/pdfdeflater.h"
#include "graphics/pdf/render/pdfflatedecode.h"
#include "fuzz_entry.h"

namespace
{
void CheckInflates(const unsigned char* z, size_t n, const uint8_t* data, size_t size)
{
    std::vector<uint8_t> out(size + 1);
    z_stream s;
    std::memset(&s, 0, sizeof(s));
    if (inflateInit(&s) != Z_OK) std::abort();
    s.next_in = const_cast<Bytef*>(z);
    s.avail_in = (uInt)n;
    s.next_out = out.data();
    s.avail_out = (uInt)out.size();
    int rc = inflate(&s, Z_FINISH);
    size_t produced = out.size() - s.avail_out;
    uInt left = s.avail_in;
    inflateEnd(&s);
    if (rc != Z_STREAM_END || left != 0 || produced != size) std::abort();
    if (size && std::memcmp(out.data(), data, size) != 0) std::abort();
}
} // namespace

FUZZ_INPUT_OF(2, 1u << 20)
{
    int level = data[0] % 10;
    int strategy = (data[0] / 10) % 3;
    int piece = 1 + data[1] * 97;
    const uint8_t* input = data + 2;
    size_t length = size - 2;

    zMemory memory;
    zArchive archive(&memory, 0);
    eg_pdf::pdfDeflater deflater(level, 0);
    deflater.ChooseStrategy(strategy);
    eg_pdf::pdfDeflaterOutputStream out(&archive, &deflater, 512);
    for (size_t at = 0; at < length; at += piece)
        out.Write(input, (int)at, (int)(length - at < (size_t)piece ? length - at : (size_t)piece));
    out.Complete();
    archive.Close();
    CheckInflates(memory.GetData(), (size_t)memory.GetLength(), input, length);

    // The writer's own entry point, level 6 in one call.
    eg_pdf::pdfFlateDecode filter;
    int n = filter.Encode(input, (int)length);
    CheckInflates(filter.GetMemory().GetData(), (size_t)n, input, length);
    return 0;
}
