// The stored form of a character store: base font, count, codes, font runs and the special
// values of control codes and objects. Stored text is outside input: every count is bounded by
// the bytes left before anything is allocated from it.
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/erange.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"

namespace estextstore_detail
{
// Runs hold at most this many characters.
const int kMaxRun = 0x3FFF;

// Without a sheet there is nothing to map through, so the stored index is kept as it stands.
WORD MapFont(esStyleSheet* sheet, WORD font)
{
    return sheet ? sheet->UpdateIndex(font) : font;
}
} // namespace estextstore_detail

using namespace estextstore_detail;

// An archive without a buffer object counts as having nothing left, so a count checked against
// this is refused rather than believed.
LONG esArchiveBytesLeft(zArchive& ar)
{
    zBaseBuffer* buffer = ar.GetBufferObj();
    if (!buffer) return 0;
    const LONG left = buffer->GetLength() - ar.GetPosition();
    return left > 0 ? left : 0;
}

// The base object's part follows the text in both directions; moving it on one side alone would
// misalign everything read after it.
void esText::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        CloseGap();
        WriteSpan(ar, sheet, 0, m_nLength, 0);
    }
    else
        ReadText(ar, sheet);
    esObject::Serialize(ar, sheet, flags);
}

// Writes only the text part, without the base object's data that Serialize adds. The range is cut
// to the text first, and anchors are left out only if the range asks for it and holds some.
void esText::WriteText(zArchive& ar, esStyleSheet* sheet, const eRange& range) const
{
    int a = range.GetStart(), b = range.GetEnd();
    if (a < 0) a = 0;
    if (b > m_nLength) b = m_nLength;
    WriteSpan(ar, sheet, a, b, range.IsAnchorLess() && IsHasAhchor(range));
}

// Order of the data: type word (only without a sheet), base font, count, codes, font runs, special
// values. ReadText starts at the base font, so a type word has to be consumed before it is called.
void esText::WriteSpan(zArchive& ar, esStyleSheet* sheet, int a, int b, int dropAnchors) const
{
    if (!sheet) ar.WriteWord(m_wType);
    ar.WriteWord(m_wFont);
    // The indexes are gathered first because the count precedes the codes, and because the passes
    // below must all skip the same anchors.
    std::vector<int> kept;
    for (int i = a; i < b; i++)
    {
        const WCHAR c = GetAt(i);
        if (dropAnchors && (c == ES_CHR_CANVAS_ANCHOR || c == ES_CHR_TABLE_ANCHOR)) continue;
        kept.push_back(i);
    }
    ar.WriteInt32((int)kept.size());
    if (kept.empty()) return;
    for (int i : kept) ar.WriteWord(GetAt(i));
    // Characters below 9 neither belong to nor interrupt a run.
    int run = 0;
    WORD runFont = 0;
    for (int i : kept)
    {
        if (GetAt(i) < 9) continue;
        const WORD font = GetFontAt(i);
        // A run ends on a new font or when full: 20000 characters in one font go out as runs of
        // 16383 and 3617. A control code between two characters of the same font does not split
        // their run.
        if (run && (font != runFont || run == kMaxRun))
        {
            ar.WriteWord((WORD)run);
            ar.WriteWord(runFont);
            run = 0;
        }
        runFont = font;
        run++;
    }
    if (run)
    {
        ar.WriteWord((WORD)run);
        ar.WriteWord(runFont);
    }
    for (int i : kept)
    {
        const WCHAR c = GetAt(i);
        // Special values follow in text order: codes 0 to 3 store their font word, codes 4 to 8
        // the object itself. A code without its object cannot be stored and throws.
        if (c >= 9) continue;
        if (c < 4)
            ar.WriteWord(GetFontAt(i));
        else if (esChrObj* obj = GetChrObj(i))
            obj->Serialize(ar, sheet, 0);
        else
            zApiThrowMemoryException();
    }
}

// Reads what WriteSpan wrote, from the base font on. Codes and fonts stay in local vectors until
// every object has been read, and a failure throws with the text empty.
void esText::ReadText(zArchive& ar, esStyleSheet* sheet)
{
    ClearAllContent(1);
    m_wFont = MapFont(sheet, ar.ReadWord());
    const int n = ar.ReadInt32();
    if (n < 1) return;
    // Every character takes at least its code in the data.
    if (n > esArchiveBytesLeft(ar) / 2) zApiThrowMemoryException();
    std::vector<WCHAR> codes((size_t)n);
    // The check above also keeps n * 2 within the bytes left, so the multiplication cannot
    // overflow.
    if (ar.Read(codes.data(), (DWORD)n * 2) != (LONG)n * 2) zApiThrowMemoryException();
    // With limit 32, codes 9 to 31 take no part in the font runs; each has a word of its own among
    // the special values.
    const WCHAR limit = esStyleSheet::version(sheet) < 0x02000634 ? 32 : 9;
    std::vector<WORD> fonts((size_t)n, 0);
    int runLeft = 0;
    WORD runFont = 0;
    for (int i = 0; i < n; i++)
    {
        if (codes[i] < limit) continue;
        if (!runLeft)
        {
            runLeft = ar.ReadWord();
            runFont = MapFont(sheet, ar.ReadWord());
            // A run must cover at least this character and end within the text: at character 3 of
            // 10 a length of 8 is refused. A length of 0 would drop to -1 below and carry its font
            // on to the end.
            if (runLeft == 0 || runLeft > n - i) zApiThrowMemoryException();
        }
        fonts[i] = runFont;
        runLeft--;
    }
    // The objects are built into a scratch text first, so that damage leaves this text empty.
    try
    {
        AllocMemory(0, n, 0);
        for (int i = 0; i < n; i++)
        {
            const WCHAR c = codes[i];
            if (c >= limit) continue;
            if (c >= 4 && c <= 8)
            {
                const WORD type = ar.ReadWord();
                esObject* created = CreateObject(type);
                // The type comes from the data and may name another kind of object, so the kind is
                // checked before the cast.
                esChrObj* obj = created && created->isKindOf(esChrObj::ID()) ? static_cast<esChrObj*>(created) : nullptr;
                if (!obj)
                {
                    delete created;
                    zApiThrowMemoryException();
                }
                obj->SetParent(this);
                obj->SetPos(i);
                const int slot = AppendChrObjt(obj);
                // Until a slot is given the object belongs to this function and is deleted here;
                // afterwards the text holds it.
                if (slot < 0)
                {
                    delete obj;
                    zApiThrowMemoryException();
                }
                // For an object the font entry holds its slot in the object table, not a font
                // index.
                fonts[i] = (WORD)slot;
                // The object's own placeholder replaces the stored code, so code and object agree
                // even if the data paired them wrongly.
                codes[i] = obj->GetPlaceHolder();
                obj->Serialize(ar, sheet, 0);
            }
            else
                fonts[i] = ar.ReadWord();
        }
        // The copy below writes by plain index, which matches the text index only with the gap
        // closed.
        CloseGap();
        for (int i = 0; i < n; i++)
        {
            m_pText[i] = codes[i];
            m_pFonts[i] = fonts[i];
        }
    }
    catch (...)
    {
        ClearAllContent(1);
        throw;
    }
    OnChrChange(0, n);
}

// Plain text: code 31 becomes a space, objects write their own text, and a table anchor starts on
// a new line. Other codes below 32, apart from tab and line break, write nothing.
void esText::GetText(zArchive& ar, const eRange& range) const
{
    const int a = range.GetStart() < 0 ? 0 : range.GetStart();
    const int b = range.GetEnd() > m_nLength ? m_nLength : range.GetEnd();
    for (int i = a; i < b; i++)
    {
        const WCHAR c = GetAt(i);
        if (c == 9 || c == 10 || c >= 32)
            ar.WriteChar(c);
        else if (c == 31)
            ar.WriteChar((WCHAR)32);
        else if (c >= 4 && c <= 8)
        {
            esChrObj* obj = GetChrObj(i);
            if (!obj) continue;
            if (c == ES_CHR_TABLE_ANCHOR && range.IsAnchorLess()) continue;
            if (c == ES_CHR_CANVAS_ANCHOR && range.IsAnchorLess()) continue;
            if (c == ES_CHR_TABLE_ANCHOR)
            {
                ar.WriteChar((WCHAR)13);
                ar.WriteChar((WCHAR)10);
            }
            obj->GetText(ar);
        }
    }
}
