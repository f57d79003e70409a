// The stored form of a character store: base font, count, codes, font runs and the special
// values of control codes and objects. Stored text is outside input: every count is bounded by
// the bytes left before anything is allocated from it.
#include <cstring>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/formula/estemplates.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/erange.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"

namespace estextstore_detail
{
// Runs hold at most this many characters.
const int kMaxRun = 0x3FFF;

// Without a sheet the stored index passes through unchanged. ReadText sends the base font and the
// font of every run through here.
WORD MapFont(esStyleSheet* sheet, WORD font)
{
    return sheet ? sheet->UpdateIndex(font) : font;
}

// Files before this version had no framed box: a bracket template whose kind word has all of
// 0x7000 stood for one.
const DWORD kVersionFramedBox = 0x0109082C;
const WORD kTypeOldBrace = 19;

// All three bits of the mask must be set: a style of 0x7005 qualifies, 0x3000 does not. Without a
// sheet there is no version to judge by, so nothing is converted. The isKindOf test must come
// before the cast, since the type number alone does not prove the class.
int IsOldFramedBox(const esChrObj* obj, esStyleSheet* sheet)
{
    if (!sheet || sheet->version() >= kVersionFramedBox || obj->type() != kTypeOldBrace) return 0;
    if (!obj->isKindOf(esTmplBrace::ID())) return 0;
    return (static_cast<const esTmplBrace*>(obj)->GetStyle() & 0x7000) == 0x7000;
}
} // namespace estextstore_detail

using namespace estextstore_detail;

// Never negative. A missing buffer or a position past the end gives 0, so a caller that compares a
// count with this result refuses any positive count.
LONG esArchiveBytesLeft(zArchive& ar)
{
    zBaseBuffer* buffer = ar.GetBufferObj();
    if (!buffer) return 0;
    const LONG left = buffer->GetLength() - ar.GetPosition();
    return left > 0 ? left : 0;
}

void esText::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        CloseGap();
        WriteSpan(ar, sheet, 0, m_nLength, 0);
    }
    else
        ReadText(ar, sheet);
    // The base class part follows the text in both directions; reading and writing must keep this
    // same order.
    esObject::Serialize(ar, sheet, flags);
}

void esText::WriteText(zArchive& ar, esStyleSheet* sheet, const eRange& range) const
{
    int a = range.GetStart(), b = range.GetEnd();
    if (a < 0) a = 0;
    if (b > m_nLength) b = m_nLength;
    // Anchors are left out only if the range asks for it and holds some. A range that is empty or
    // reversed after the clamping still writes the base font and a count of 0.
    WriteSpan(ar, sheet, a, b, range.IsAnchorLess() && IsHasAhchor(range));
}

void esText::WriteSpan(zArchive& ar, esStyleSheet* sheet, int a, int b, int dropAnchors) const
{
    // ReadText does not read this type word. Whoever reads data written without a sheet must take
    // it off first, as Append does.
    if (!sheet) ar.WriteWord(m_wType);
    ar.WriteWord(m_wFont);
    // The positions that are really written. Count, codes, runs and special values all walk this
    // one list, so a dropped anchor disappears from all four and they stay in step.
    std::vector<int> kept;
    for (int i = a; i < b; i++)
    {
        const WCHAR c = GetAt(i);
        if (dropAnchors && (c == ES_CHR_CANVAS_ANCHOR || c == ES_CHR_TABLE_ANCHOR)) continue;
        kept.push_back(i);
    }
    ar.WriteInt32((int)kept.size());
    if (kept.empty()) return;
    for (int i : kept)
        ar.WriteWord(GetAt(i));
    // Characters below 9 neither belong to nor interrupt a run.
    int run = 0;
    WORD runFont = 0;
    for (int i : kept)
    {
        if (GetAt(i) < 9) continue;
        const WORD font = GetFontAt(i);
        // A run ends at a font change or when it is full: 20000 characters in one font are written
        // as runs of 16383 and 3617.
        if (run && (font != runFont || run == kMaxRun))
        {
            ar.WriteWord((WORD)run);
            ar.WriteWord(runFont);
            run = 0;
        }
        runFont = font;
        run++;
    }
    // The loop writes a run only when the next one begins, so the last one is still pending here.
    // It stays 0 if the span holds nothing but codes below 9.
    if (run)
    {
        ar.WriteWord((WORD)run);
        ar.WriteWord(runFont);
    }
    // The special values come after all the runs, in text order. ReadText finds them by walking
    // the codes in the same order, so one value too many or too few would shift everything behind
    // it.
    for (int i : kept)
    {
        const WCHAR c = GetAt(i);
        if (c >= 9) continue;
        // Codes 0 to 3 store their font word, 4 to 8 their object. The codes are already in the
        // archive, so a placeholder without an object can no longer become a space and the write
        // fails instead.
        if (c < 4)
            ar.WriteWord(GetFontAt(i));
        else if (esChrObj* obj = GetChrObj(i))
            obj->Serialize(ar, sheet, 0);
        else
            zApiThrowMemoryException();
    }
}

void esText::ReadText(zArchive& ar, esStyleSheet* sheet)
{
    ClearAllContent(1);
    m_wFont = MapFont(sheet, ar.ReadWord());
    const int n = ar.ReadInt32();
    // A negative count is damage: what follows it would be read as the next fields.
    if (n < 0) zApiThrowMemoryException();
    if (n == 0) return;
    // Every character takes at least its code in the data.
    if (n > esArchiveBytesLeft(ar) / 2) zApiThrowMemoryException();
    std::vector<WCHAR> codes((size_t)n);
    if (ar.Read(codes.data(), (DWORD)n * 2) != (LONG)n * 2) zApiThrowMemoryException();
    // Codes below the limit take no part in the runs and have a value of their own after them. In
    // older data that includes tabs and line breaks; in newer data these take their font from a
    // run.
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
            // A run of 0 would bring runLeft to -1 and spread this font over the rest of the text.
            // A run longer than the characters left cannot be true either.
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
                esChrObj* obj =
                    created && created->isKindOf(esChrObj::ID()) ? static_cast<esChrObj*>(created) : nullptr;
                if (!obj)
                {
                    delete created;
                    zApiThrowMemoryException();
                }
                obj->SetParent(this);
                obj->SetPos(i);
                // Until a slot is given the object belongs to this code, so a refusal deletes it
                // here. Afterwards the text holds it, and the catch below clears it with the rest
                // if reading fails.
                const int slot = AppendChrObjt(obj);
                if (slot < 0)
                {
                    delete obj;
                    zApiThrowMemoryException();
                }
                fonts[i] = (WORD)slot;
                codes[i] = obj->GetPlaceHolder();
                obj->Serialize(ar, sheet, 0);
                // This can be asked only after Serialize, because the style word it tests comes
                // from the data.
                if (IsOldFramedBox(obj, sheet))
                {
                    // Older files wrote framed boxes as bracket templates of this kind.
                    esTmplBox* framed = new esTmplBox(sheet, static_cast<esTmplBrace*>(obj));
                    // The new box takes over the same slot, so the index already kept in fonts[i]
                    // stays right. The bracket is deleted last because the box is built from it.
                    m_ppObjs[slot] = framed;
                    delete obj;
                }
            }
            else
                fonts[i] = SpecialValue(ar.ReadWord(), c, sheet);
        }
        // The loop below indexes the arrays directly, which is right only while the characters lie
        // in one piece.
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

WORD esText::SpecialValue(WORD value, WCHAR code, esStyleSheet* sheet) const
{
    // Codes 0 to 3 keep their word; tabs, line breaks and the old control codes of data before
    // the special limit fell to 9 stored a tab word, which becomes an extra font.
    if (code < 9 || !sheet) return value;
    const DWORD version = sheet->version();
    if (code == 9 && version <= 0x0200002E)
    {
        // Of the low four bits, 0 to 4 and 15 are kept and 5 to 14 become 0. A value of 0xA123
        // turns into 3 below version 0x01070614 and into 0xA003 from there on; 0xA127 turns into 0
        // and 0xA000.
        WORD leader = value & 15;
        if (leader != 15 && leader >= 5) leader = 0;
        value = version < 0x01070614 ? leader : (WORD)((value & 0xF000) | leader);
    }
    // The extra font is made from the base font, so ReadText must have set m_wFont before it asks
    // for special values.
    return sheet->MakeExtraFont(m_wFont, value);
}

// Writes the range as plain characters. Code 31 becomes a space, objects write their own text, and
// the other control codes except tab and line break are left out.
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

// ---------------------------------------------------------------- copies and comparison

void esText::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esTextObj::CopyFrom(other, exchanger);
    if (!other || other == this || !other->isKindOf(esTextLine::ID())) return;
    esText* src = const_cast<esText*>(static_cast<const esText*>(other));
    CopyFrom(src, 0, src->m_nLength, exchanger);
}

void esText::CopyFrom(esText* src, int from, int to, esStyleExchanger* exchanger)
{
    if (!src || src == this) return;
    // Copying into a filled text would leak its arrays and orphan its objects.
    if (m_nLength || m_wObjCount) ClearAllContent(1);
    // The base font is taken over even when the range turns out to be empty.
    m_wFont = exchanger ? exchanger->GetFontIdx(src->m_wFont) : src->m_wFont;
    if (from < 0) from = 0;
    if (to > src->m_nLength) to = src->m_nLength;
    const int n = to - from;
    if (n < 1) return;
    try
    {
        AllocMemory(0, n, 0);
        for (int i = 0; i < n; i++)
        {
            WCHAR c = src->GetAt(from + i);
            WORD font = src->GetFontAt(from + i);
            if (c >= 4 && c <= 8)
            {
                esChrObj* srcObj = src->GetChrObj(from + i);
                esObject* made = srcObj ? CreateObject(srcObj->type()) : nullptr;
                if (made && made->isKindOf(esChrObj::ID()))
                {
                    esChrObj* obj = static_cast<esChrObj*>(made);
                    const int slot = AppendChrObjt(obj);
                    obj->SetPos(i);
                    obj->CopyFrom(srcObj, exchanger);
                    c = obj->GetPlaceHolder();
                    // The font word of a placeholder is its object's index in m_ppObjs. The
                    // source's index means nothing in this text, so the new slot replaces it.
                    font = (WORD)slot;
                }
                else
                {
                    // A placeholder whose object is gone copies as a plain space.
                    delete made;
                    c = 32;
                    font = 0;
                }
            }
            else if (c >= 9 && exchanger)
                font = exchanger->GetFontIdx(font);
            m_pText[i] = c;
            m_pFonts[i] = font;
        }
    }
    catch (...)
    {
        ClearAllContent(1);
        throw;
    }
    OnChrChange(0, n);
}

// Here b is the last character, not the one after it; a negative or too large b means the end of
// the line. For a line of 10, a = 4 and b = -1 append characters 4 to 9.
void esText::Append(esStyleSheet* sheet, esText* line, int a, int b)
{
    if (!line || line == this) return;
    const int c = line->m_nLength;
    if (c == 0 || a < 0 || a >= c) return;
    if (b < 0 || b >= c) b = c - 1;
    if (b < a) return;
    // The copy goes through the stored form, so nothing of it is recorded and the sheet keeps
    // every index as it is.
    esUndo* undo = SetActiveUndo(nullptr);
    const int mode = sheet ? sheet->SetAsCloneMode(1) : 0;
    // Active undo and clone mode outlast this call, so both the normal way out and the catch must
    // put them back.
    auto restore = [&]
    {
        if (sheet) sheet->SetAsCloneMode(mode);
        SetActiveUndo(undo);
    };
    try
    {
        zMemory memory(4096);
        zArchive out(&memory, 0);
        line->WriteSpan(out, sheet, a, b + 1, 0);
        out.Close();
        zArchive in(&memory, 1);
        if (!sheet) in.ReadWord();
        esTextLine temp;
        temp.SetType(ES_TYPE_PARA);
        temp.SetParent(m_pParent);
        temp.ReadText(in, sheet);
        if (temp.m_nLength)
        {
            // Checked before AllocMemory, so a refusal leaves this text as it was and the objects
            // with temp.
            if (m_wObjCount + temp.m_wObjCount > ES_MAX_TEXT_OBJS) zApiThrowMemoryException();
            temp.CloseGap();
            const int at = m_nLength;
            const int base = m_wObjCount;
            AllocMemory(at, temp.m_nLength, temp.m_wObjCount);
            memcpy(m_pText + at, temp.m_pText, sizeof(WCHAR) * (size_t)temp.m_nLength);
            memcpy(m_pFonts + at, temp.m_pFonts, sizeof(WORD) * (size_t)temp.m_nLength);
            for (int k = 0; k < temp.m_wObjCount; k++)
            {
                esChrObj* obj = temp.m_ppObjs[k];
                m_ppObjs[base + k] = obj;
                obj->SetPos(obj->Pos() + at);
                obj->SetParent(this);
                // The copied font words still count from temp's first slot. If this text had 3
                // objects, temp's slots 0 and 1 become 3 and 4. Pos() must already include the
                // offset at this point.
                m_pFonts[obj->Pos()] = (WORD)(base + k);
            }
            // The objects now belong to this text; temp must let go of them before it is
            // destroyed.
            temp.ReleaseObjectList();
            OnChrChange(at, temp.m_nLength);
        }
    }
    catch (...)
    {
        restore();
        throw;
    }
    restore();
}

int esText::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esTextObj::IsEqual(other, sheet) || !other->isKindOf(esText::ID())) return 0;
    esText* o = static_cast<esText*>(other);
    if (o->m_wFont != m_wFont || o->m_nLength != m_nLength || o->m_wObjCount != m_wObjCount) return 0;
    for (int i = 0; i < m_nLength; i++)
        if (GetAt(i) != o->GetAt(i) || GetFontAt(i) != o->GetFontAt(i)) return 0;
    // Placeholders compare their slots as font words above, so equal texts hold their objects in
    // the same order and can be compared slot by slot. Two empty slots count as equal.
    for (int k = 0; k < m_wObjCount; k++)
    {
        esChrObj* mine = m_ppObjs[k];
        esChrObj* theirs = o->m_ppObjs[k];
        if (!mine || !theirs)
        {
            if (mine != theirs) return 0;
            continue;
        }
        if (!mine->IsEqual(theirs, sheet)) return 0;
    }
    return 1;
}

void esText::ReplaceFontIndex(esFontSheet* fonts)
{
    if (!fonts) return;
    m_wFont = fonts->UpdateIndex(m_wFont);
    CloseGap();
    // Codes up to 8 are skipped because their word is a slot or a special value; remapping it
    // would tie a placeholder to the wrong object.
    for (int i = 0; i < m_nLength; i++)
        if (m_pText[i] > 8) m_pFonts[i] = fonts->UpdateIndex(m_pFonts[i]);
    // Objects remap their own indexes, formulas the lines inside them too.
    for (int k = 0; k < m_wObjCount; k++)
        if (esChrObj* obj = m_ppObjs[k]) obj->ReplaceFontIndex(fonts);
    OnChrChange(0, -1);
}
