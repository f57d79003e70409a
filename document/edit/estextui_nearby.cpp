// The text just typed before the caret: runs one face shows or of mathematical characters, the
// typed quantity converted into a measurement and handed on as paste data, and the word that
// input completion starts from.
#include "document/edit/estextui.h"

#include <algorithm>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/essettings.h"
#include "document/formula/estemplates.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/esfonttyper.h"
#include "document/text/estextline.h"

namespace
{
// The pinyin template's type code.
const WORD kNearbyPinyinType = 30;
// The math slots whose installed faces the two face runs look for.
const int kNearbyCurst1Slot = 9;
const int kNearbyCurst2Slot = 0;
// Unit symbols that may close a measurement.
const WCHAR kNearbyUnitSymbols[] = u"%\u2030\u03A9\u03C0\u2103";
const WCHAR kNearbyMicro = 0x03BC;
const WCHAR kNearbyBulletOp = 0x2219;
// The largest superscript power a unit takes.
const int kNearbyMaxPower = 3;
// The paste data: text clip kind, the stored form, the style parts, the free width, the parts
// of the sheet's serialization that write, and the first size of the block.
const BYTE kNearbyClipText = 5;
const DWORD kNearbyClipVersion = 0x02000837;
const DWORD kNearbyClipStyleParts = 0x10FFFF;
const WORD kNearbyClipBoxKind = 5;
const int kNearbyClipWidth = 64000;
const WORD kNearbyCollectAll = 255;
const int kNearbySerialWrite = 1;
const unsigned kNearbyBlockStep = 256;
// Completion looks at most this far back.
const int kNearbyMaxWord = 32;
// The completion bit of each input mode in the edit options.
const DWORD kNearbyDictAuto = 0x10;
const DWORD kNearbyDictMask = 0x1F;

bool NearbyIsUnitSymbol(WCHAR c)
{
    for (const WCHAR* s = kNearbyUnitSymbols; *s; s++)
        if (*s == c) return true;
    return false;
}

bool NearbyIsLetter(WCHAR c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == kNearbyMicro;
}

bool NearbyIsDigit(WCHAR c)
{
    return c >= u'0' && c <= u'9';
}

// An embedded superscript of a power 1 to 3 (or a negative integer power) at i.
bool NearbyIsPower(const esTextLine* line, int i)
{
    if (line->GetAt(i) != 8) return false;
    esChrObj* obj = line->GetChrObj(i);
    if (!obj) return false;
    if (obj->isKindOf(esTmplSuper::ID()))
    {
        const auto* super = static_cast<const esTmplSuper*>(obj);
        return super->IsSup() && super->IsChar() != 0 && super->IsNumSup(kNearbyMaxPower);
    }
    if (obj->isKindOf(esTmplScript::ID())) return static_cast<const esTmplScript*>(obj)->IsNumSup(kNearbyMaxPower) != 0;
    return false;
}
} // namespace

int esTextUI::CheckCommandEenvironment()
{
    if (GetSelState() != 0) return 0;
    esTextLine* line = GetCaretOwner();
    if (!line) return 0;
    if (line->Is(ES_TYPE_EQLINE))
    {
        esObject* box = line->GetParent();
        esObject* holder = box && box->Is(ES_TYPE_EQUBOX) ? box->GetParent() : nullptr;
        if (holder && holder->Is(kNearbyPinyinType)) return 0;
    }
    return 1;
}

esTextLine* esTextUI::NearbyStart(int& end, int skip)
{
    if (!CheckCommandEenvironment()) return nullptr;
    esTextLine* line = GetCaretOwner();
    end = caret().Pos();
    if (!line || end <= 0) return nullptr;
    end = end > line->length() ? line->length() : end;
    if (skip && end > 0)
    {
        const WCHAR c = line->GetAt(end - 1);
        if (c == u' ' || c == u'.') end--;
    }
    return end > 0 ? line : nullptr;
}

namespace
{
// The run before end that the installed face of the sheet's math slot shows.
int NearbyFaceRun(esTextLine* line, int end, esStyleSheet* sheet, int slot, eRange& range)
{
    if (!sheet || !esSetting::m_pFontList) return 0;
    esFontItem* item = esSetting::m_pFontList->GetFont(sheet->GetSlot(slot).m_wFontID);
    if (!item) return 0;
    int start = end;
    while (start > 0)
    {
        const WCHAR c = line->GetAt(start - 1);
        if (c <= 32 || !item->IsHasChar(c)) break;
        start--;
    }
    if (start == end) return 0;
    range.Reset(line, start, end);
    return 1;
}
} // namespace

int esTextUI::GetNearbyCurst1TextRange(eRange& range)
{
    int end = 0;
    esTextLine* line = NearbyStart(end, 1);
    return line ? NearbyFaceRun(line, end, m_pSheet, kNearbyCurst1Slot, range) : 0;
}

int esTextUI::GetNearbyCurst2TextRange(eRange& range)
{
    int end = 0;
    esTextLine* line = NearbyStart(end, 1);
    return line ? NearbyFaceRun(line, end, m_pSheet, kNearbyCurst2Slot, range) : 0;
}

int esTextUI::GetNearbyMathTextRange(eRange& range)
{
    int end = 0;
    esTextLine* line = NearbyStart(end, 1);
    if (!line) return 0;
    int start = end;
    while (start > 0)
    {
        const WCHAR c = line->GetAt(start - 1);
        if (c > 8 && (c <= 32 || esFontSheet::GetMathCharType(c, 1) < 0)) break;
        start--;
    }
    if (start == end) return 0;
    range.Reset(line, start, end);
    return 1;
}

void esTextUI::SetTextStyleForRange(const eRange& range, DWORD type)
{
    if (type & ~(DWORD)ES_FONT_KIND_MASK) return;
    esTextLine* line = range.GetLine1();
    if (!line || !m_pSheet || range.GetStart() >= range.GetEnd()) return;
    esFontTyper typer(m_pSheet, ES_FONT_KIND_MATH, esFontSheet::get_shield(0xFFFFFFFF));
    line->StylizeFonts(&typer, range, esObject::GetUndo());
    UpdateActiveFont(1);
}

esGlobalBlock esTextUI::GetConvertedMeasurement(int& start)
{
    int end = 0;
    esTextLine* line = NearbyStart(end, 1);
    if (!line || !m_pSheet) return esGlobalBlock();
    const int caretAt = std::min(caret().Pos(), line->length());
    // The unit: a symbol just before the caret, then letters, slashes and powers.
    int i = end - 1;
    if (end == caretAt && NearbyIsUnitSymbol(line->GetAt(i))) i--;
    int unitStart = i + 1;
    for (; i >= 0; i--)
    {
        const WCHAR c = line->GetAt(i);
        if (NearbyIsLetter(c))
            unitStart = i;
        else if ((c == u'/' || c == kNearbyBulletOp) && i + 1 == unitStart && unitStart < end)
            continue;
        else if (!NearbyIsPower(line, i))
            break;
    }
    // The number before it, one space between allowed, with at most one decimal point inside.
    int from = unitStart;
    int j = unitStart - 1;
    if (j >= 0 && line->GetAt(j) == u' ') j--;
    if (j >= 0 && (NearbyIsDigit(line->GetAt(j)) || NearbyIsPower(line, j)))
    {
        from = j;
        int points = 0;
        for (int k = j - 1; k >= 0; k--)
        {
            const WCHAR c = line->GetAt(k);
            if (NearbyIsDigit(c))
                from = k;
            else if (c == u'.' && points == 0 && k > 0 && NearbyIsDigit(line->GetAt(k - 1)))
                points++;
            else
                break;
        }
    }
    if (from >= end) return esGlobalBlock();
    // The source, copied through the stored form (a growing archive), with the trailing space
    // or point it ends with.
    esEQLine eq;
    eq.Append(m_pSheet, line, from, caretAt - 1);
    if (eq.length() == 0) return esGlobalBlock();
    const WCHAR before = from > 0 ? line->GetAt(from - 1) : 0;
    const int join = (before == 8 || (before >= 33 && before <= 126)) ? 1 : 0;
    // The copy is the controller's own: nothing of its conversion goes to the history.
    {
        esUndo* undo = esObject::SetActiveUndo(nullptr);
        const int converted = eq.ConvertToMeasurement(m_pSheet, join);
        esObject::SetActiveUndo(undo);
        if (!converted) return esGlobalBlock();
    }
    if (!m_pSheet->BeginSerilize(kNearbySerialWrite, kNearbyClipVersion)) return esGlobalBlock();
    const eRange whole(&eq);
    zSharedMemory memory(kNearbyBlockStep);
    int written = 0;
    try
    {
        eq.CollectStyles(m_pSheet, kNearbyCollectAll, whole);
        zArchive ar(&memory, 0);
        ar.WriteByte(kNearbyClipText);
        ar.WriteDWord(m_pSheet->version());
        m_pSheet->Serialize(ar, kNearbyClipStyleParts);
        ar.WriteWord(kNearbyClipBoxKind);
        ar.WriteInt32(kNearbyClipWidth);
        ar.WriteDWord(1);
        ar.WriteWord(eq.type());
        eq.WriteText(ar, m_pSheet, whole);
        eq.WriteStyle(ar, m_pSheet, whole);
        ar.WriteWord(0);
        ar.Close();
        written = 1;
    }
    catch (int)
    {
        written = 0;
    }
    m_pSheet->EndSerilize();
    if (!written) return esGlobalBlock();
    const LONG length = memory.GetLength();
    HGLOBAL handle = static_cast<HGLOBAL>(memory.Detach());
    if (!handle) return esGlobalBlock();
    start = from;
    return esGlobalBlock(handle, length);
}

int esTextUI::GetNearbyWord(esTextLine*& line, int& start, zwstr& word)
{
    int end = 0;
    esTextLine* at = NearbyStart(end, 0);
    if (!at || !m_pSheet) return 0;
    if (at->GetAt(end - 1) <= 32) return 0;
    const WORD font = at->GetFontAt(end - 1);
    const esFont* last = m_pSheet->GetFont(font, 1.0f);
    const DWORD kind = last ? last->GetType() : 0;
    int from = end;
    for (int k = end - 1; k >= 0 && end - k <= kNearbyMaxWord; k--)
    {
        const WCHAR c = at->GetAt(k);
        if (c < 34 || c > 127 || c == u',' || c == u';' || c == u'?') break;
        const WORD own = at->GetFontAt(k);
        bool same = k + 1 < end && own == at->GetFontAt(k + 1);
        if (!same)
        {
            const esFont* f = m_pSheet->GetFont(own, 1.0f);
            same = f && f->GetType() == kind;
        }
        if (!same) break;
        from = k;
    }
    if (from == end) return 0;
    word = at->GetSelString(from, end);
    if (word.IsEmpty()) return 0;
    line = at;
    start = from;
    return 1;
}

int esTextUI::IsAllowDictionary() const
{
    if (GetSelState() != 0 || !GetCaretOwner()) return 0;
    auto* self = const_cast<esTextUI*>(this);
    DWORD bit = kNearbyDictAuto;
    if (!self->IsAutoMode())
    {
        switch (self->GetInputMode())
        {
        case ES_INPUT_TEXT:
            bit = 0x01;
            break;
        case ES_INPUT_MATH:
            bit = 0x02;
            break;
        case ES_INPUT_CHEMISTRY:
        case ES_INPUT_KIND4:
            bit = 0x04;
            break;
        case ES_INPUT_KIND5:
            bit = 0x08;
            break;
        default:
            bit = kNearbyDictAuto;
            break;
        }
    }
    return (esFontSheet::g_dwEditOption & kNearbyDictMask & bit) ? 1 : 0;
}
