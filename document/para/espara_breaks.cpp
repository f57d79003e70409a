// Line breaks inside a paragraph removed by the clean-up commands: joined, or turned into
// paragraph breaks.
#include "document/para/espara.h"

#include <algorithm>
#include <string_view>

#include "document/core/esobject.h"
#include "document/tables/escell.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"

namespace
{
const WCHAR kParaBreaksLineBreak = 10;
// After these a smart removal keeps the text apart as a paragraph of its own.
constexpr std::u16string_view kParaBreaksSentenceEnds = u".?!\u3002\uFF1F\uFF01\uFF0E\uFE56\uFE57,:\uFF0C\uFF1A";
// The new paragraph's breaks: none.
const WORD kParaBreaksNone = 0x3000;
} // namespace

esPara* esPara::RemoveBreaks(int& from, int& to, int smart, esCaret* caret)
{
    if (IsHidden()) return nullptr;
    esObject* parent = GetParent();
    if (IsChoiPara() || !parent || !parent->isKindOf(esCellEx::ID())) smart = 0;
    if (caret && caret->Owner() != this) caret = nullptr;
    const int end = std::min(to, m_nLength);
    int at = -1;
    for (int i = std::max(from, 0); i < end; i++)
    {
        if (GetAt(i) != kParaBreaksLineBreak) continue;
        // A break before "=" sets out a formula's next step: smart removal keeps it.
        if (smart && i + 1 < m_nLength && GetAt(i + 1) == u'=') continue;
        at = i;
        break;
    }
    if (at < 0) return nullptr;
    if (caret) caret->OnDelContent(this, at, 1);
    DeleteContent(eRange(this, at, at + 1), 1);
    from = at;
    to--;
    SetModifiedFlags(0);
    if (IsChoiPara()) return this;
    if (smart)
    {
        const WCHAR before = at > 0 ? GetAt(at - 1) : 0;
        if (kParaBreaksSentenceEnds.find(before) == std::u16string_view::npos) return this;
    }
    esTextLine* next = BreakAt(at, kParaBreaksNone, esObject::GetUndo());
    if (!next) return this;
    if (caret) caret->OnBreaked(this);
    from = 0;
    to -= m_nLength;
    return next->isKindOf(esPara::ID()) ? static_cast<esPara*>(next) : nullptr;
}
