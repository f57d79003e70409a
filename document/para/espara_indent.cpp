// The first-line indent set directly: indent words added in their own encoding, and the indent
// stepped to the grid of a tab step, as the tab key at a paragraph's start and the ruler do.
#include <cstdlib>

#include "document/core/esundo.h"
#include "document/para/espara.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"

short esPara::PlusIndent(short a, short b, int ref)
{
    // a's encoding wins: an absolute a takes a relative b as its length, and the reverse.
    if ((a > 0 && b >= 0) || (a <= 0 && b <= 0)) return (short)(a + b);
    if (a > 0) return (short)(a + std::llabs((long long)b * ref) / 4000);
    return ref ? (short)(a - std::llabs((long long)b * 4000) / ref) : a;
}

int esPara::SetFirstIndent(int x, int snap)
{
    esUndo* undo = GetUndo();
    esStyleSheet* sheet = undo ? undo->GetStyleSheet() : nullptr;
    const esParaStyle* own = GetStyle(sheet);
    const esIndentStyle* indents = own ? sheet->m_indentSheet[own->m_wIndent] : nullptr;
    // The step in stored units; a step under one unit (or none) gives no grid to snap to.
    const int step = x / 40;
    if (!indents || step <= 0) return 0;
    const int h = sheet->GetFontHeight(m_wFont, 1.0f);
    const int left = indents->left(h);
    const int indent = indents->indent(h);
    const bool hanging = own->IsHanging() != 0;
    short newSpecial = indents->m_nSpecial;
    short newLeft = indents->m_nLeft;
    bool newHanging = hanging;
    if (snap)
    {
        // The distance from the left indent to the next grid line beyond it.
        const int d = step * (left / step + 1) - left;
        if (d > 0 && hanging && indent > 0)
        {
            if (d >= indent)
            {
                newLeft = PlusIndent(indents->m_nLeft, indents->m_nSpecial, h);
                newSpecial = 0;
                newHanging = false;
            }
            else
                newSpecial = (short)(indent - d);
        }
        else if (d > 0 && !hanging && d > indent)
            newSpecial = (short)d;
    }
    else if (indent != 0 && !hanging)
    {
        int e = step * ((indent + left) / step) - left;
        if (e < 0) e = 0;
        if (indent == e)
            newSpecial = (short)(e > step ? e - step : 0);
        else
            newSpecial = (short)e;
    }
    if (newSpecial == indents->m_nSpecial && newLeft == indents->m_nLeft && newHanging == hanging) return 0;
    esIndentStyle* copy = indents->Clone();
    copy->m_nSpecial = newSpecial;
    copy->m_nLeft = newLeft;
    const int at = sheet->m_indentSheet.GetIndex(copy);
    if (at < 0) return 0;
    esParaStyle* style = own->Clone();
    style->m_wIndent = (WORD)at;
    style->Set(2, newHanging && newSpecial != 0);
    return ApplyStyleClone(sheet, style, undo);
}
