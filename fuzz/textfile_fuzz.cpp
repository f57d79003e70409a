// Reads random bytes as a plain text file the user opened: the encoding is detected and the bytes
// decoded by the import's rules, and text that passed becomes a document's one text page. Whatever
// the bytes, the import ends with a refusal or a page, never a crash, a hang or a leak; what
// passed holds no character up to 8 and no lone surrogate, and its lines are the paragraphs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <windows.h>

#include "document/doc/esdocument.h"
#include "document/para/espara.h"
#include "fuzz_entry.h"

namespace
{
// Texts longer than this are laid out as any other; the run only takes longer.
const size_t kLongest = 1 << 16;

void Check(bool holds)
{
    if (!holds) std::abort();
}
} // namespace

FUZZ_INPUT_OF(0, kLongest)
{
    zwstr text;
    if (!esDocument::DecodeTextFile(data, (int)size, text)) return 0;
    int lines = 1;
    for (int i = 0; i < text.GetLength(); i++)
    {
        const WCHAR c = text[i];
        Check(c > 8);
        if (c >= 0xD800 && c <= 0xDBFF)
        {
            Check(i + 1 < text.GetLength() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF);
            i++;
            continue;
        }
        Check(c < 0xDC00 || c > 0xDFFF);
        // A carriage return and line feed pair ends one line.
        if (c == u'\r' && i + 1 < text.GetLength() && text[i + 1] == u'\n') continue;
        if ((c == u'\r' || c == u'\n') && i + 1 < text.GetLength()) lines++;
    }
    esDocument doc(nullptr);
    Check(doc.SetTextContent(text, text.GetLength()) == 1);
    int paragraphs = 0;
    doc.EnumParagraphs([&](esPara*) { return ++paragraphs, 0; }, 0);
    Check(paragraphs == lines);
    return 0;
}
