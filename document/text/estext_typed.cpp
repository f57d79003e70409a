// Characters typed into a text at a caret.
#include <cstdlib>
#include <vector>
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/style/esfontsheet.h"
#include "document/text/escaret.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"

void esText::InsertChars(const WCHAR* src, int n, esCaret* caret, esFontSheet* sheet)
{
    if (!src || n <= 0 || !caret || caret->Owner() != this) return;
    const int p = caret->GetInsertPos(0);
    std::vector<WORD> fonts((size_t)n, 0);
    // A formula's line (type 3) types no plain-text fallback.
    if (sheet) sheet->SetupFonts(src, fonts.data(), n, Is(3) ? 0 : 1);
    InsertChar_Sub(p, src, fonts.data(), n);
    if (esUndo* undo = esObject::GetUndo())
    {
        // Two ints, start and count: three characters typed at 5 are recorded as 5 and 3, from
        // which Undata deletes positions 5 to 7.
        int* block = (int*)malloc(8);
        if (!block) zApiThrowMemoryException();
        block[0] = p;
        block[1] = n;
        undo->Rec_Data(this, ES_UNDO_TYPED, block, 8);
    }
    OnChrChange(p, n);
    // The caret lands behind the last character typed; when that is a line feed (10) or carriage
    // return (13), it is reset with the normal trim instead of the row-end one.
    if (isKindOf(esTextLine::ID()))
        caret->Reset(static_cast<esTextLine*>(this), p + n, src[n - 1] == 10 || src[n - 1] == 13 ? ES_TRIM_NORMAL : ES_TRIM_ROWEND);
}
