// Font operations of a text beside the format changes: the former fonts of a changed range
// recorded for undo, the text's own (end) font, the fonts in force at a place, character
// spacing, vector letters, the fonts a range uses, and the document-wide messages a text hears.
#include <algorithm>
#include <cstring>
#include <vector>
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/eschrobj.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"

namespace
{
// The font character i brings along: its own for a code of 32 or above, the object's own for an
// inline object (any character object with objects set); none for controls and marks.
bool FontOf(const esText& text, int i, bool objects, WORD& font)
{
    const WCHAR c = text.GetAt(i);
    if (c >= 32)
    {
        font = text.GetFontAt(i);
        return true;
    }
    // Marks 4 to 7 count only when the caller asks for objects as well. The cast also turns away a
    // place with no object or one that is not an esCharEx; then font stays untouched and the
    // answer is false.
    if (c == 8 || (objects && c >= 4 && c < 8))
        if (const esCharEx* obj = dynamic_cast<const esCharEx*>(text.GetChrObj(i)))
        {
            font = obj->GetFont();
            return true;
        }
    return false;
}
} // namespace

// Takes the slots as they were before a change, two bytes a character from start on, and records
// them run by run. Its callers here copy the slots first and call it once the new fonts are in
// place. Answers 1 when at least one run was recorded.
int esText::CheckSaveOldFonts(int start, int count, const zBuffer& old, esUndo* undo)
{
    // The length is compared by subtraction, so a huge count cannot overflow start + count. Ten
    // characters need at least 20 bytes in the buffer.
    if (!undo || count <= 0 || start < 0 || count > m_nLength - start || old.length() < count * 2) return 0;
    std::vector<WORD> fonts((size_t)count);
    memcpy(fonts.data(), old.buffer(), (size_t)count * 2);
    const int runs = ForOldFontRuns(start, count, fonts.data(),
                                    [&](WORD font, int at, int n) { SaveOldFonts(undo, font, at, n); });
    return runs > 0 ? 1 : 0;
}

int esText::ResetFont(WORD font, esUndo* undo)
{
    // An equal font leaves no undo step and no modified mark.
    if (font == m_wFont) return 0;
    // Recorded before the assignment below, while m_wFont is still the former font.
    if (undo) undo->Rec_UShort(this, ES_UNDO_BASE_FONT, m_wFont);
    m_wFont = font;
    SetModifiedFlags(0);
    return 1;
}

// Objects and marks count here as well as characters; 0xFFFF tells that nothing in the text brings
// a font.
WORD esText::GetFirstFont() const
{
    WORD font = 0;
    for (int i = 0; i < m_nLength; i++)
        if (FontOf(*this, i, true, font)) return font;
    return 0xFFFF;
}

// The font that new text at pos would continue: the nearest one before the place, then the nearest
// one after it, then def, and the text's own font when def is 0xFFFF.
WORD esText::GetPosFont(int pos, WORD def, esStyleSheet* sheet) const
{
    int first = 0, last = m_nLength;
    if (sheet && isKindOf(esPara::ID()))
    {
        // The tag may reach past the characters present, so it is cut to the length.
        const int tag = std::min(static_cast<const esPara*>(this)->GetExamTag(sheet, 1), m_nLength);
        if (tag > 0)
        {
            // The search stays on its own side of the tag. With a tag of 3 characters, position 3
            // looks only from 3 onwards and does not take over the tag's font; position 2 looks
            // only at 0 to 2.
            if (pos < tag)
                last = tag;
            else
                first = tag;
        }
    }
    pos = std::clamp(pos, first, last);
    WORD font = 0;
    // Position 5 asks character 4 first, then 3 and so on, down to the edge of its side.
    for (int i = pos - 1; i >= first; i--)
        if (FontOf(*this, i, false, font)) return font;
    for (int i = pos; i < last; i++)
        if (FontOf(*this, i, false, font)) return font;
    return def == 0xFFFF ? m_wFont : def;
}

void esText::AdjustCharSpacing(esFontSheet* sheet, short delta, const eRange& range)
{
    AdjustCharSpacing(sheet, range.GetStart(), range.GetEnd(), delta);
}

// Gives every character and inline object in the range a format whose spacing differs by step.
// Formats are shared through the sheet, so a changed clone is entered there and the slots are
// pointed at its index.
void esText::AdjustCharSpacing(esFontSheet* sheet, int from, int to, int step)
{
    from = std::max(from, 0);
    to = std::min(to, m_nLength);
    if (!sheet || from >= to) return;
    // Clamped before the cast: 40000 becomes 32767, where a bare cast would wrap to -25536.
    const short delta = (short)std::clamp(step, -32768, 32767);
    esUndo* undo = m_pUndo;
    // The loops below index m_pText and m_pFonts directly, which needs the characters in one
    // unbroken stretch.
    CloseGap();
    zBuffer old(undo ? (to - from) * 2 : 0);
    // The former slots have to be copied before the loop overwrites them.
    if (undo) memcpy(old.buffer(), m_pFonts + from, (size_t)(to - from) * 2);
    // Runs of one format are common: the last format's answer is kept.
    int lastOld = -1;
    // Paired with lastOld, whose -1 equals no WORD, so the first character is looked up even when
    // its font is 0.
    WORD lastNew = 0;
    int changed = 0;
    for (int i = from; i < to; i++)
    {
        const WCHAR c = m_pText[i];
        esCharEx* obj = nullptr;
        WORD was = 0;
        if (c >= 32)
            was = m_pFonts[i];
        else if (c == 8 && (obj = dynamic_cast<esCharEx*>(GetChrObj(i))))
            was = obj->GetFont();
        else
            continue;
        if (was != lastOld)
        {
            lastOld = was;
            // Stands as the answer if the format is missing, refuses the change or gets no index.
            lastNew = was;
            // An index the sheet has no format for is left as it is.
            const esFont* font = esTmplFont(sheet, was, 1.0f);
            if (font)
            {
                esFont* clone = font->Clone();
                // Only a clone that refuses the change is deleted here; one handed to GetIndex is
                // left to the sheet.
                if (clone->AdjustOffsetH(delta))
                {
                    const int index = sheet->GetIndex(clone);
                    if (index >= 0) lastNew = (WORD)index;
                }
                else
                    delete clone;
            }
        }
        if (lastNew == was) continue;
        // An inline object holds its font itself, not in the slot, and gets the undo so that it
        // can record its own change.
        if (obj)
            obj->ResetFont(lastNew, undo);
        else
            m_pFonts[i] = lastNew;
        changed = 1;
    }
    if (undo) CheckSaveOldFonts(from, to - from, old, undo);
    // The layout follows every change, recorded or not.
    if (!changed) return;
    OnChrChange(from, to - from);
    SetModifiedFlags(1);
}

// Turns one grow or shrink command into a step that gets smaller as the selection gets longer.
void esText::OnAdjustCharSpacing(esStyleSheet* sheet, const eRange& range, int grow)
{
    const int from = std::max(range.GetStart(), 0);
    const int to = std::min(range.GetEnd(), m_nLength);
    int count = 0;
    for (int i = from; i < to; i++)
    {
        const WCHAR c = GetAt(i);
        // Counts the same codes that AdjustCharSpacing works on; tabs, breaks and marks would only
        // dilute the step.
        if (c >= 32 || c == 8) count++;
    }
    // Also keeps the division below from a zero count.
    if (!count) return;
    // 20 characters give 400 / 20 = 20, cut to 10; 100 give 4; more than 400 give 0, raised to 1.
    const int step = std::clamp(400 / count, 1, 10);
    AdjustCharSpacing(sheet, (short)(grow ? step : -step), range);
}

// The text first brings its own fonts and layout up to date, then passes the message to its
// objects and last to the base class, whose answer is returned.
int esText::OnMessage(esMessage* msg, DWORD pass)
{
    if (!msg) return esTextObj::OnMessage(msg, pass);
    switch (msg->GetCode())
    {
    case EPM_FONTSHEET_CHANGED:
        if (esFontSheet* sheet = reinterpret_cast<esFontSheet*>(msg->GetFirst()))
        {
            // The text's own font is asked from the new sheet anew, also for an empty text, which
            // has no characters to set up.
            m_wFont = sheet->GetDimenFont(u'0', 0);
            if (m_nLength > 0)
            {
                CloseGap();
                // Object characters keep their list index: the sheet sets up codes of 32 and
                // above, tabs and line breaks only.
                sheet->SetupFonts(m_pText, m_pFonts, m_nLength, m_wType != ES_TYPE_EQLINE);
                OnChrChange(0, m_nLength);
            }
            SetModifiedFlags(0);
        }
        break;
    // The font indices stay valid here; only the layout has to be done again.
    case EPM_TEXTSTYLE_CHANGED:
        OnChrChange(0, m_nLength);
        SetModifiedFlags(0);
        break;
    default: break;
    }
    // An object that answers nonzero marks the text as modified, but its answer does not reach the
    // caller.
    for (int i = 0; i < m_wObjCount; i++)
        if (m_ppObjs[i] && m_ppObjs[i]->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esTextObj::OnMessage(msg, pass);
}

// Carries changed math slots into the text and, by calling itself on the lines of each box, into
// nested formulas to any depth. Answers the number of characters changed, inner ones included.
int esText::ApplyMathSlots(esFontSheet* sheet, const esMathSlot* before)
{
    if (!sheet || !before || m_nLength <= 0) return 0;
    CloseGap();
    int changed = 0;
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = m_pText[i];
        if (c == 8)
        {
            // A formula's boxes hold lines of their own; other objects keep their fonts.
            auto* item = dynamic_cast<esTextItem*>(GetChrObj(i));
            // The loop does not run for an object that is no esTextItem, and an empty box yields
            // no lines.
            for (int b = 0; item && b < item->GetBoxCount(); b++)
                for (esTextLine* line = item->box(b) ? item->box(b)->GetFirst() : nullptr; line; line = line->m_pNext)
                    if (const int n = line->ApplyMathSlots(sheet, before))
                    {
                        changed += n;
                        // The line has marked itself; the item around it needs its own mark
                        // because layout asks the item whether it is stale.
                        item->SetModifiedFlags(0);
                    }
            continue;
        }
        if (c < 32) continue;
        const WORD font = sheet->ApplySlotChange(c, m_pFonts[i], before);
        // Only a slot that really changes is counted, so an untouched text is not laid out again.
        if (font == m_pFonts[i]) continue;
        m_pFonts[i] = font;
        changed++;
    }
    // A change inside a box counts here too, since a new width of the formula moves what follows
    // it.
    if (changed)
    {
        OnChrChange(0, m_nLength);
        SetModifiedFlags(0);
    }
    return changed;
}

// Moves small letters and digits of the range to the math font the sheet makes for them. The
// answer tells whether undo recorded anything, so it is 0 without an undo even when fonts changed.
int esText::StylizeVectors(esStyleSheet* sheet, const eRange& range, esUndo* undo)
{
    const int from = std::max(range.GetStart(), 0);
    const int to = std::min(range.GetEnd(), m_nLength);
    if (!sheet || from >= to) return 0;
    CloseGap();
    zBuffer old(undo ? (to - from) * 2 : 0);
    if (undo) memcpy(old.buffer(), m_pFonts + from, (size_t)(to - from) * 2);
    const esFont* own = sheet->GetStyleObj(m_wFont);
    // Bit 0x10000 is asked for only when the text's own format does not carry it already.
    const DWORD extra = own && own->Is(0x10000) ? 0 : 0x10000;
    int changed = 0;
    for (int i = from; i < to; i++)
    {
        const WCHAR c = m_pText[i];
        // Capitals, signs, spaces and objects keep their fonts.
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) continue;
        const WORD font = sheet->MakeMathFont(c, 8, m_pFonts[i], extra);
        if (font == m_pFonts[i]) continue;
        m_pFonts[i] = font;
        changed = 1;
    }
    // Runs after the loop, with the former slots in old and the new ones in m_pFonts.
    const int recorded = undo ? CheckSaveOldFonts(from, to - from, old, undo) : 0;
    // The layout follows every change, recorded or not.
    if (changed)
    {
        OnChrChange(from, to - from);
        SetModifiedFlags(0);
    }
    return recorded;
}

void esText::CollectFonts(esFontSheet* sheet, const eRange& range) const
{
    if (!sheet) return;
    const int from = std::max(range.GetStart(), 0);
    const int to = std::min(range.GetEnd(), m_nLength);
    // An int, so that -1 differs from every font index and the first font is reported.
    int last = -1;
    for (int i = from; i < to; i++)
    {
        WORD font = 0;
        const WCHAR c = GetAt(i);
        // Tabs and line breaks have a slot as well and report it; of the lower codes only an
        // inline object brings a font.
        if (c > 8)
            font = GetFontAt(i);
        else if (!FontOf(*this, i, false, font))
            continue;
        // Skips repeats within a run only; a font that returns after another one is reported
        // again.
        if (font == last) continue;
        sheet->CollectStyles(font, 1);
        last = font;
    }
    // The text's own font belongs to its end, so it is reported when the range reaches that far:
    // for a length of 10, a range ending at 10 but not at 9.
    if (range.GetEnd() >= m_nLength) sheet->CollectStyles(m_wFont, 1);
}
