// A span of plain characters replaced by a string (a phrase completing a typed word), each new
// character in a face of the given font that shows it; recorded as a string replacement.
#include <cstdlib>
#include <cstring>
#include <vector>
#include "document/core/esundo.h"
#include "document/style/esfontsheet.h"
#include "document/text/estextline.h"

int esTextLine::Replace(int start, int end, const zwstr& text, esFontSheet* fonts, WORD font)
{
    const int n = text.GetLength();
    if (n <= 0 || end < start || start < 0 || end > m_nLength) return 0;
    // Object characters never go: their objects would be left without a place.
    for (int i = start; i < end; i++)
        if (GetAt(i) >= 4 && GetAt(i) <= 8) return 0;
    const WCHAR* src = (const WCHAR*)text;
    for (int i = 0; i < n; i++)
        if (src[i] >= 4 && src[i] <= 8) return 0;
    if (font == 0xFFFF)
    {
        if (start < m_nLength)
            font = GetAt(start) < 32 ? GetPosFont(start) : GetFontAt(start);
        else
            font = GetPosFont(start);
    }
    const int old = end - start;
    if (esUndo* undo = esObject::GetUndo())
    {
        const bool longForm = start > 0xFFFF || old > 0xFFFF || n > 0xFFFF;
        const int head = longForm ? 12 : 6;
        const int size = head + 4 * old;
        BYTE* block = static_cast<BYTE*>(malloc((size_t)size));
        if (block)
        {
            if (longForm)
            {
                const int32_t fields[3] = {start, old, n};
                memcpy(block, fields, sizeof(fields));
            }
            else
            {
                const WORD fields[3] = {(WORD)start, (WORD)old, (WORD)n};
                memcpy(block, fields, sizeof(fields));
            }
            for (int i = 0; i < old; i++)
            {
                const WORD c = GetAt(start + i), f = GetFontAt(start + i);
                memcpy(block + head + 2 * i, &c, 2);
                memcpy(block + head + 2 * old + 2 * i, &f, 2);
            }
            undo->Rec_Data(this, longForm ? ES_UNDO_REPLACE_STRING_LONG : ES_UNDO_REPLACE_STRING, block, size);
        }
    }
    std::vector<WORD> faces((size_t)n);
    const int plain = type() != ES_TYPE_EQLINE;
    for (int i = 0; i < n; i++) faces[(size_t)i] = fonts ? fonts->CheckFont(src[i], font, plain) : font;
    DeleteForRange(start, end, 1);
    InsertChar_Sub(start, src, faces.data(), n);
    OnChrChange(start, n);
    OnContentChanged();
    SetModifiedFlags(0);
    return 1;
}
