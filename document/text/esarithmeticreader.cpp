// The arithmetic text of a run of characters.
#include "document/text/esarithmeticreader.h"
#include "base/zarray.h"
#include "document/text/eschrobj.h"
#include "document/text/estext.h"

namespace
{
// A plain character (its code) or an object (its type code and character index; 32 bits, as
// object positions are). The object mark keeps an object whose type code is 0 from reading as a
// character.
struct CHAROBJ
{
    WORD type;
    int value;
    bool object;
};

// The fraction template, which joins a whole number in front of it into one sum.
const WORD kFractionType = 17;
// A run position with no open digit run.
const unsigned kNoRun = 0xFFFFFFFF;

esCharEx* ArithmeticObject(const esText* text, int index)
{
    esChrObj* obj = text->GetChrObj(index);
    return obj && obj->isKindOf(esCharEx::ID()) ? static_cast<esCharEx*>(obj) : nullptr;
}
} // namespace

int esArithmeticReader::GetArithmetic(zwstr& out) const
{
    if (!m_pText || m_nFrom < 0 || m_nFrom >= m_nTo || m_nTo > m_pText->length()) return 0;
    zArray<CHAROBJ> items(64);
    unsigned runStart = kNoRun;
    WCHAR previous = 0;
    for (int i = m_nFrom; i < m_nTo; i++)
    {
        const WCHAR c = m_pText->GetAt(i);
        if (c >= u'0' && c <= u'9')
        {
            if (runStart == kNoRun) runStart = items.GetCount();
            items.Add({0, c, false});
        }
        else if (c == u' ')
        {
            if (previous == u' ') return 0;
        }
        else if (c == 8)
        {
            esCharEx* obj = ArithmeticObject(m_pText, i);
            if (!obj) return 0;
            const WORD type = obj->type();
            if (type == kFractionType && runStart != kNoRun)
            {
                items.Insert(runStart, {0, u'(', false});
                items.Add({0, u'+', false});
                items.Add({type, i, true});
                items.Add({0, u')', false});
            }
            else
                items.Add({type, i, true});
            runStart = kNoRun;
        }
        else if (c > u' ')
        {
            items.Add({0, c, false});
            runStart = kNoRun;
        }
        else if (c < 4 || c > 8)
            return 0;
        // Placeholders 4-7 (bookmarks, anchors, notes) take no part and keep the run open.
        if (c >= u' ' || c == 8) previous = c;
    }
    zwstr text;
    for (unsigned k = 0; k < items.GetCount(); k++)
    {
        const CHAROBJ& item = items[k];
        if (!item.object)
        {
            text.Append((WCHAR)item.value);
            continue;
        }
        esCharEx* obj = ArithmeticObject(m_pText, item.value);
        if (!obj || !obj->GetArithmeticType(text)) return 0;
    }
    out += text;
    return 1;
}
