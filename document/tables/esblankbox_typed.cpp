// Making fill-in blanks: inserted by the author, or from a run of underscores or underlined text
// the author typed; their answer font and the answer they give the answer key.
#include "base/zmemory.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esanswertext.h"
#include "document/tables/esintext.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

namespace
{
const WORD kBlankContentFlags = 16;
const WORD kBlankChildSize = 120;
const WORD kBlankTypedScore = 30;
const DWORD kBlankUnderlineBits = 0x1F00;
const DWORD kBlankFontMask = 0x801F0010;
const DWORD kBlankFontFlags = 0x80038054;

// The size given to a blank that has no size of its own: the low byte of the exam style's third
// layout word, so 0 to 255, or 0 without a sheet.
WORD BlankDefaultSize(esStyleSheet* sheet)
{
    return sheet ? (WORD)(sheet->GetExamStyle()->m_dwLayout[2] & 0xFF) : 0;
}
} // namespace

// The score keeps its low ten bits, so 1023 is the largest and 1024 would become 0. Without fonts
// the blank keeps its present font and only the child box's flags are set.
void esBlankBox::CreateItem(DWORD score, esFontSheet* fonts)
{
    esStyleSheet* sheet = fonts ? fonts->GetOwner() : nullptr;
    m_wStyle = BlankDefaultSize(sheet);
    m_wScore = (WORD)(score & 0x3FF);
    AddChild(1, kBlankContentFlags);
    if (fonts) SetAnswerFont(sheet, fonts->GetBuiltFont(this, 1, 0xFFFF));
    else
        SetChildSize();
    SetModifiedFlags(0);
}

void esBlankBox::InitFromText(esStyleSheet* sheet, WORD font, int length, zMemory* content)
{
    // Five units a typed character, laid out by ResetObjSize as tenths of the font height: 8
    // characters give 40, four font heights. From 200 characters on the size stays at 1000, which
    // still fits the ten bits stored below.
    WORD size = length > 0 ? (WORD)(length * 5 < 1000 ? length * 5 : 1000) : BlankDefaultSize(sheet);
    m_wStyle = (WORD)((m_wStyle & ~0x3FF) | (size & 0x3FF));
    m_wScore = kBlankTypedScore;
    AddChild(1, kBlankContentFlags);
    SetAnswerFont(sheet, font);
    if (content && First() && First()->GetFirst())
    {
        esTextLine* line = First()->GetFirst();
        // The line already has the answer font from SetAnswerFont; it is put back after the text
        // is loaded, so the loaded data cannot leave the line with another font.
        const WORD lineFont = line->m_wFont;
        line->SetTextData(*content);
        line->m_wFont = lineFont;
        if (sheet) RemoveImproperStyle(sheet);
    }
    SetModifiedFlags(0);
}

void esBlankBox::SetAnswerFont(esStyleSheet* sheet, WORD font)
{
    m_wFont = font;
    const esFont* f = sheet && font < sheet->GetCount() ? sheet->GetStyleObj(font) : nullptr;
    // An underlined font is swapped for a copy without the underline bits, since the blank draws
    // its own underline when the exam style asks for one. If the sheet gives no index for the
    // copy, the font passed in stays.
    if (f && (f->m_dwFlags & kBlankUnderlineBits))
    {
        esFont* plain = f->Clone();
        plain->m_dwFlags &= ~kBlankUnderlineBits;
        const int index = sheet->GetIndex(plain);
        if (index >= 0) m_wFont = (WORD)index;
    }
    SetChildSize();
    esEquBox* content = First();
    if (!sheet || !content || !content->GetFirst()) return;
    // Derived from m_wFont, not from the argument, so it has to follow the underline step above.
    // Only the first line is set here; ResetAnswerFont hands the whole content box to ModifyFonts.
    const int index = sheet->GetIndex(new esFont(sheet, ES_GIVEN_BLANK_ANSWER, m_wFont, 1.0f));
    if (index >= 0) content->GetFirst()->m_wFont = (WORD)index;
}

void esBlankBox::SetChildSize()
{
    if (esEquBox* content = First()) content->SetFlags(kBlankChildSize);
}

void esBlankBox::ResetAnswerFont(esFontSheet* fonts, esUndo* undo)
{
    esEquBox* content = First();
    if (!fonts || !content) return;
    esFont answer(fonts->GetOwner(), ES_GIVEN_BLANK_ANSWER, m_wFont, 1.0f);
    content->ModifyFonts(&answer, kBlankFontMask, kBlankFontFlags, fonts, undo);
}

void esBlankBox::GetAnswer(esTextLine* line, esStyleSheet* sheet, WCHAR separator, WORD font) const
{
    const esEquBox* content = First();
    if (!line || !content) return;
    for (esTextLine* l = content->GetFirst(); l; l = l->m_pNext)
    {
        // Empty lines are skipped before the separator is added, so none is doubled: lines "3", ""
        // and "5" give "3;5" with a semicolon and "3, 5" with separator 0.
        if (!l->length()) continue;
        esSeparateAnswer(line, separator, font);
        line->Append(sheet, l, 0, -1);
    }
}
