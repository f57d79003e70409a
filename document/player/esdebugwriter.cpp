// The touch log's buffer.
#include "document/player/esdebugwriter.h"

void esDebugWriter::WriteLine(const WCHAR* text)
{
    if (!text || !*text) return;
    unsigned n = 0;
    while (text[n]) ++n;
    Write(text, n * sizeof(WCHAR));
    const WCHAR end[2] = {13, 10};
    Write(end, sizeof(end));
}
