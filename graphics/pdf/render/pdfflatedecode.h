#pragma once
// The stream filters of the PDF writer. A filter encodes a stream's bytes into its own memory;
// /FlateDecode is the zlib stream of the writer's own deflater at level 6.
#include "base/zmemory.h"
#include "base/znocopy.h"

namespace eg_pdf
{
class pdfFilter
{
public:
    pdfFilter();
    virtual ~pdfFilter();
    Z_NO_COPY(pdfFilter);

    // Appends the encoded bytes to the filter's memory; returns the memory's length.
    virtual int Encode(const void* data, int length) = 0;
    zMemory& GetMemory() { return m_memory; }
    // Hands the memory's block to the caller, who frees it with free(); the memory is empty
    // afterwards.
    unsigned char* DetachBuffer();

protected:
    zMemory m_memory;
};

class pdfFlateDecode : public pdfFilter
{
public:
    int Encode(const void* data, int length) override;
};
} // namespace eg_pdf
