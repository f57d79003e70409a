// A typed quantity in measurement style: every character of the line takes the measurement
// (formula text) kind with an upright face for its class, a dot between unit letters becomes the
// multiplication dot, and the unit is set apart from the number by a space when asked.
#include "document/text/estextline.h"

#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/esfonttyper.h"

namespace
{
// The classes of the scan.
enum MeasureClass : int
{
    kMeasureSpace = 0,
    kMeasureNumber = 1,
    kMeasurePoint = 2,
    kMeasureLetter = 3,
    kMeasureObject = 4,
    kMeasureOther = 5,
};
const WCHAR kMeasurePi = 0x03C0;
const WCHAR kMeasureBullet = 0x2219;
const WCHAR kMeasureDot = 0x22C5;
// The math slot whose face the multiplication dot takes.
const int kMeasureDotSlot = 6;
// The math class a space is given a face by.
const int kMeasureSpaceSlot = 3;

int MeasureClassOf(WCHAR c)
{
    if ((c >= u'0' && c <= u'9') || c == kMeasurePi) return kMeasureNumber;
    if (c == u'.') return kMeasurePoint;
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return kMeasureLetter;
    if (c == u' ') return kMeasureSpace;
    return kMeasureOther;
}

// A registered clone of format index in the measurement kind, without bold and italic, with the
// face (0xFFFF: its own). The index itself when the table cannot take it.
WORD MeasureFont(esStyleSheet* sheet, WORD index, WORD face)
{
    const esFont* font = sheet->GetStyleObj(index);
    esFont* copy = font ? font->Clone() : new esFont;
    copy->m_dwFlags &= ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC);
    copy->SetType(ES_FONT_KIND_MATH);
    if (face != 0xFFFF) copy->m_wFontID = face;
    const int got = sheet->GetIndex(copy);
    return got < 0 ? index : (WORD)got;
}
} // namespace

int esTextLine::ConvertToMeasurement(esStyleSheet* sheet, int space)
{
    if (!sheet || m_nLength == 0) return 0;
    esUndo* undo = esObject::GetUndo();
    int changed = 0;
    int end = m_nLength;
    const WCHAR last = GetAt(end - 1);
    if (last == u' ' || last == u'.') end--;
    CloseGap();
    zBuffer old(undo && end > 0 ? end * 2 : 0);
    if (old.IsValid()) memcpy(old.buffer(), m_pFonts, (size_t)end * 2);
    bool fontsChanged = false;
    int previous = -1;
    bool numberMet = false;
    int unitStart = -1;
    esFontTyper typer(sheet, ES_FONT_KIND_MATH, esFontSheet::get_shield(0xFFFFFFFF));
    for (int i = 0; i < end; i++)
    {
        const WCHAR c = GetAt(i);
        if (c == 8)
        {
            esChrObj* obj = GetChrObj(i);
            if (obj && obj->isKindOf(esCharEx::ID()))
            {
                static_cast<esCharEx*>(obj)->StylizeFonts(&typer, undo);
                changed = 1;
            }
            previous = kMeasureObject;
            continue;
        }
        if (c < 32) continue;
        const int cls = MeasureClassOf(c);
        if (cls == kMeasureNumber && !numberMet && unitStart < 0)
        {
            const esFont* font = sheet->GetStyleObj(GetFontAt(i));
            space = font && font->GetType() == ES_FONT_KIND_MATH ? 1 : 0;
        }
        if (cls == kMeasureNumber) numberMet = true;
        if (unitStart < 0 && (cls == kMeasureSpace || cls == kMeasureLetter || cls == kMeasureOther)) unitStart = i;
        const bool dot = c == kMeasureBullet || c == kMeasureDot || (c == u'.' && previous == kMeasureLetter);
        previous = cls;
        if (dot)
        {
            // The font changes with the character; a dot already in place keeps its code.
            const WORD font = MeasureFont(sheet, GetFontAt(i), sheet->GetSlot(kMeasureDotSlot).m_wFontID);
            if (c != kMeasureDot)
            {
                int size = 0;
                WORD was = 0;
                void* block = EvictChar(i, size, was);
                if (!block) continue;
                if (undo)
                    undo->Rec_Data(this, ES_UNDO_REPLACE_CHAR, block, size);
                else
                    free(block);
                CloseGap();
                m_pText[i] = kMeasureDot;
                m_pFonts[i] = font;
                // The replacement record restores the old font with the character.
                if (old.IsValid()) memcpy(old.buffer() + i * 2, &font, 2);
                OnChrChange(i, 1);
                changed = 1;
            }
            else if (font != GetFontAt(i))
            {
                CloseGap();
                m_pFonts[i] = font;
                fontsChanged = true;
            }
            continue;
        }
        const esFont* font = sheet->GetStyleObj(GetFontAt(i));
        if (font && !(font->m_dwFlags & (ES_FONT_BOLD | ES_FONT_ITALIC)) && font->GetType() == ES_FONT_KIND_MATH) continue;
        // A space takes the face of math class 3; a character of no math class keeps its face.
        const int slot = c == u' ' ? kMeasureSpaceSlot : esFontSheet::GetMathCharType(c, 1);
        const WORD face = slot >= 0 && slot < ES_MATH_SLOTS ? sheet->GetSlot(slot).m_wFontID : (WORD)0xFFFF;
        const WORD next = MeasureFont(sheet, GetFontAt(i), face);
        if (next == GetFontAt(i)) continue;
        CloseGap();
        m_pFonts[i] = next;
        fontsChanged = true;
    }
    if (fontsChanged)
    {
        if (old.IsValid()) CheckSaveOldFonts(0, end, old, undo);
        OnChrChange(0, end);
        changed = 1;
    }
    if (unitStart >= 0 && unitStart < m_nLength)
    {
        const WCHAR at = GetAt(unitStart);
        if (at == u'\\')
        {
            // A backslash asks for no space: it goes.
            DeleteChar(unitStart);
            changed = 1;
        }
        else if (space && at > 32)
        {
            esText gap;
            gap.InsertString(u" ", 1, GetFontAt(unitStart), 0);
            InsertText(&gap, unitStart, 0);
            changed = 1;
        }
    }
    if (changed) SetModifiedFlags(0);
    return changed;
}
