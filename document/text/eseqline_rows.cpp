// The equation line's place among the laid-out rows, its selection test and lines made from
// dictionary phrases.
#include "document/exam/esphrase.h"
#include "document/formula/estemplates.h"
#include "document/layout/escolumn.h"
#include "document/para/espara.h"
#include "document/style/esfontsheet.h"
#include "document/text/eseqline.h"

namespace
{
// A phrase longer than this is not a formula phrase.
const int kEqPhraseMaxLength = 127;
// The style a phrase without one is built in.
const BYTE kEqPhraseBuildStyle = 3;
const char16_t kEqPhraseInvalid[] = u"#INVALIDATE#";
// Flags of a phrase that names a function.
const WORD kEqPhraseFuncBits = 0x0F80;
} // namespace

esParaRow* esEQLine::GetRow(const ePos&) const
{
    int pos = 0;
    esText* text = const_cast<esEQLine*>(this)->FloatUp(pos, 1);
    if (!text || text == this || !text->isKindOf(esPara::ID())) return nullptr;
    esPara* para = static_cast<esPara*>(text);
    return para->GetRow(ePos(para, pos, ES_TRIM_NORMAL));
}

int esEQLine::PtInSel(const ePos& a, const ePos& b, zPoint point, int column) const
{
    if (!(a < b)) return 0;
    int x = 0, y = 0;
    const esMainColumn* col = GetObjOffset(x, y, 0);
    if (col && col->m_nNumber != column) return 0;
    // The offset already holds the line's own place and its first character's.
    x -= CharX(0);
    const int left = x + CharX(a.GetValue()), right = x + CharX(b.GetValue());
    return point.x >= left && point.x < right && point.y >= y && point.y < y + Height() ? 1 : 0;
}

void esEQLine::Create(esPhrase* phrase, esFontSheet* sheet)
{
    ClearAllContent(1);
    if (!phrase || !sheet) return;
    const BYTE style = phrase->m_byStyle;
    if (!style) phrase->m_byStyle = kEqPhraseBuildStyle;
    sheet->SetActiveFont(0);
    const int n = phrase->m_strText.GetLength();
    if (n <= 0 || n > kEqPhraseMaxLength)
        InsertString(kEqPhraseInvalid, (int)(sizeof(kEqPhraseInvalid) / sizeof(char16_t)) - 1, 0, -1);
    else if (phrase->m_wFlags & kEqPhraseFuncBits)
    {
        // A function name: the line holds the one template the phrase builds.
        auto* func = new esTmplFunc;
        func->CreateByPhrase(phrase, sheet);
        AppendChrObj(func);
    }
    else
        InsertString(phrase->m_strText.GetString(), n, sheet->BuildFont(phrase), -1);
    phrase->m_byStyle = style;
    OnChrChange(0, -1);
}
