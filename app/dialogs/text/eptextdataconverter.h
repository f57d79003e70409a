#pragma once
// Turns clipboard text data that holds a table (kind 21) or whole paragraphs (kind 37) into
// plain text data of kind 5 (the kind byte, the version, the sheet and the lines), the form a
// resource library keeps text items in. The content is read into a temporary document with its
// own style sheet, so nothing of the caller's document is touched. The bytes are outside input:
// a block that cannot be read gives no result.
#include <cstddef>
#include <memory>

#include <windows.h>
#include "base/znocopy.h"

class esMiniDoc;
class zSharedMemory;

class epTextDataConverter
{
public:
    epTextDataConverter();
    ~epTextDataConverter();
    Z_NO_COPY(epTextDataConverter);

    // The whole block from its kind byte; FALSE when it is no text data or cannot be read.
    BOOL Read(const BYTE* data, size_t size);
    // The content as kind-5 data in a new buffer the caller deletes; null when nothing was read.
    zSharedMemory* WriteText();
    // Releases the temporary document.
    void Destroy();

private:
    std::unique_ptr<esMiniDoc> m_doc;
    BOOL m_read = FALSE;
};
