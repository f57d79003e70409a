#pragma once
// Shared by the lines' character exchanges (not a public header).
#include <cstdlib>
#include <cstring>
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"

// Records in the open undo, if any, that position i of the line held oldChar in font oldFont:
// a short record where a WORD names the place, else the storage's long span record.
inline void esRecordCharExchange(esTextLine* line, int i, WCHAR oldChar, WORD oldFont)
{
    esUndo* undo = esObject::GetUndo();
    if (!undo) return;
    if (i <= 0xFFFF)
    {
        WORD* block = static_cast<WORD*>(malloc(3 * sizeof(WORD)));
        if (!block) zApiThrowMemoryException();
        block[0] = (WORD)i;
        block[1] = oldChar;
        block[2] = oldFont;
        undo->Rec_Data(line, ES_UNDO_PUNCTUATION, block, 3 * sizeof(WORD));
        return;
    }
    BYTE* block = static_cast<BYTE*>(malloc(16));
    if (!block) zApiThrowMemoryException();
    const int head[3] = {i, 1, 1};
    memcpy(block, head, sizeof(head));
    memcpy(block + 12, &oldChar, 2);
    memcpy(block + 14, &oldFont, 2);
    undo->Rec_Data(line, ES_UNDO_REPLACE_STRING_LONG, block, 16);
}
