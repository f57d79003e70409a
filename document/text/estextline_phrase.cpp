// A typed word completed by a phrase of the input dictionary: the word becomes the phrase's
// text (or its function-name template), or only takes the phrase's font when it already reads
// so; an empty word gets the phrase inserted.
#include <cstdlib>
#include <cstring>
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/exam/esphrase.h"
#include "document/formula/estemplates.h"
#include "document/style/esstylesheet.h"
#include "document/text/escaret.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

namespace
{
// A plain dictionary word: it types what its key says, with no face, style or template of its own.
bool IsSimpleWord(const esPhrase& phrase)
{
    const int n = phrase.m_strText.GetLength();
    const bool sameKey = phrase.m_strKey.GetLength() == n &&
                         (n == 0 || memcmp((const WCHAR*)phrase.m_strKey, (const WCHAR*)phrase.m_strText, (size_t)n * 2) == 0);
    return sameKey && phrase.m_byStyle == 0 && phrase.m_byFaceKind == ES_PHRASE_FACE_BY_MODE &&
           phrase.m_wFlags == 0;
}

// A capital A to Z, then small letters a to z only.
bool IsCapitalised(const esTextLine& line, int start, int end)
{
    if (end <= start || line.GetAt(start) < u'A' || line.GetAt(start) > u'Z') return false;
    for (int i = start + 1; i < end; i++)
        if (line.GetAt(i) < u'a' || line.GetAt(i) > u'z') return false;
    return true;
}
} // namespace

int esTextLine::InsertByPhrase(esPhrase* phrase, esCaret* caret, int start, esStyleSheet* sheet)
{
    if (!phrase || !caret || caret->Owner() != this) return 0;
    const int c = caret->Pos();
    if (c < start || start < 0) return 0;
    // A typed command keeps its backslash in the span.
    if (start > 0 && GetAt(start - 1) == u'\\' && !(start < m_nLength && GetAt(start) == u'\\')) start--;
    for (int i = start; i < c; i++)
        if (GetAt(i) <= 32) return 0;
    esUndo* undo = esObject::GetUndo();
    if (phrase->m_wFlags)
    {
        if (start < c)
        {
            eRange typed(this, start, c);
            typed.RidAnchors();
            DeleteContent(typed, 1);
        }
        auto* func = new esTmplFunc();
        func->CreateByPhrase(phrase, sheet);
        if (!AddChrObj(func, start, undo))
        {
            delete func;
            return 0;
        }
        OnChrChange(start, 1);
        SetModifiedFlags(0);
        esEquBox* slot = func->box(0);
        if (slot && slot->GetFirst())
            caret->Reset(slot->GetFirst(), 0, ES_TRIM_NORMAL);
        else
            caret->Reset(this, start + 1, ES_TRIM_NORMAL);
        return 1;
    }
    const int n = phrase->m_strText.GetLength();
    if (n <= 0) return 0;
    const WORD font = sheet ? sheet->BuildFont(phrase) : 0xFFFF;
    const WCHAR* text = (const WCHAR*)phrase->m_strText;
    bool same = c - start == n;
    for (int i = 0; same && i < n; i++) same = GetAt(start + i) == text[i];
    const int plain = type() != ES_TYPE_EQLINE;
    // Every character above 31 in a face of the phrase's font that shows it, others in font 0.
    auto retype = [&](int from) {
        CloseGap();
        zBuffer old(n * 2);
        memcpy(old.buffer(), m_pFonts + from, (size_t)n * 2);
        for (int i = from; i < from + n; i++)
            m_pFonts[i] = m_pText[i] > 31 ? (sheet ? sheet->CheckFont(m_pText[i], font, plain) : font) : 0;
        if (undo) CheckSaveOldFonts(from, n, old, undo);
        OnChrChange(from, n);
        SetModifiedFlags(0);
    };
    if (c > start && !same)
    {
        // The dictionary's phrase stays as it is: the capital goes to this completion only.
        esPhrase completion(*phrase);
        if (IsSimpleWord(*phrase) && IsCapitalised(*this, start, c)) completion.CheckFirstCapital();
        if (!Replace(start, c, completion.m_strText, sheet, font)) return 0;
    }
    else if (c > start)
    {
        if (font == 0xFFFF) return 0;
        retype(start);
    }
    else
    {
        if (undo)
        {
            int* block = static_cast<int*>(malloc(8));
            if (block)
            {
                block[0] = start;
                block[1] = n;
                undo->Rec_Data(this, ES_UNDO_TYPED, block, 8);
            }
        }
        InsertChar_Sub(start, text, nullptr, n);
        if (font != 0xFFFF)
            retype(start);
        else
        {
            OnChrChange(start, n);
            SetModifiedFlags(0);
        }
    }
    caret->Reset(this, start + n, ES_TRIM_NORMAL);
    return 1;
}
