// The /FlateDecode filter: a whole buffer compressed in one call.
#include "graphics/pdf/render/pdfflatedecode.h"
#include "graphics/pdf/render/pdfdeflater.h"

#include "base/zarchive.h"

#include <cstdint>

namespace eg_pdf
{
pdfFilter::pdfFilter() : m_memory(4096)
{
}

pdfFilter::~pdfFilter() = default;

unsigned char* pdfFilter::DetachBuffer()
{
    return m_memory.Detach();
}

int pdfFlateDecode::Encode(const void* data, int length)
{
    pdfDeflater deflater(-1, 0);
    zArchive archive(&m_memory, 0, 0);
    archive.Seek(0, 2);
    // Compressed bytes leave in 512-byte chunks.
    pdfDeflaterOutputStream out(&archive, &deflater, 512);
    out.Write((const uint8_t*)data, 0, length > 0 && data ? length : 0);
    out.Complete();
    archive.Close();
    return (int)m_memory.GetLength();
}
} // namespace eg_pdf
