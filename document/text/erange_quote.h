#pragma once
// eRange::AppendQuoteTo: copies a range into a text maker while applying a letter-case mode
// (search and replace puts found text into its replacement this way). Included by erange.h.
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"

template <class Maker> void eRange::AppendQuoteTo(esStyleSheet*, Maker* maker, WORD& caseMode) const
{
    esTextLine* line1 = GetLine1();
    esTextLine* line2 = GetLine2();
    for (esTextLine* line = line1; line; line = line->m_pNext)
    {
        int from = line == line1 ? m_pos1.PosEx() : -1;
        int to = line == line2 ? m_pos2.PosEx() : line->length() + 1;
        maker->OnPreQuote(line, &from, &to);
        for (int i = std::max(from, 0); i < to && i < line->length(); i++)
        {
            WCHAR c = line->GetAt(i);
            if (c > 32)
                maker->AppendChr(ApplyCase(c, caseMode), line->GetFontAt(i));
            else if (c >= 9)
                maker->AppendChr(c, line->GetFontAt(i));
            else if (c >= 4)
            {
                if (esChrObj* obj = line->GetChrObj(i))
                {
                    if (esChrObj* copy = obj->Clone(line, nullptr)) maker->AppendObj(copy);
                }
                caseMode &= 3;
            }
        }
        if (line == line2) break;
        maker->Break(0, 0);
    }
    caseMode &= 3;
}
