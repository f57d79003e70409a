// Replacing found text: a line replaces one match, a box a range across its lines. Both build the
// replacement in a text maker (with the history set aside: the built lines are new, their
// insertion is what gets recorded), delete the found text and insert the maker's lines as one
// run at the place it left.
#include <algorithm>
#include "base/znocopy.h"
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/text/esmatch.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/text/erange.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"
#include "document/text/estextmaker.h"
#include "document/text/estextsearch.h"

namespace
{
// The history set aside while the replacement is built.
class HistoryAside
{
public:
    HistoryAside() : m_pSaved(esObject::SetActiveUndo(nullptr)) {}
    ~HistoryAside() { esObject::SetActiveUndo(m_pSaved); }
    Z_NO_COPY(HistoryAside);

private:
    esUndo* m_pSaved;
};

} // namespace

esSelLine* esTextLine::Replace(esSpider* spider, const esMatch* match, int ridAnchors, esStyleSheet* sheet)
{
    const MATCHINFO* info = match ? match->Get_(0) : nullptr;
    esTextSearch* search = esSearchOf(spider);
    if (!search || !info || info->line != this) return nullptr;
    int start = info->start;
    WORD font = m_wFont;
    if (start < 0) font = GetPosFont(0);
    else if (start < m_nLength) font = GetAt(start) < 32 ? GetPosFont(start) : GetFontAt(start);
    esTextLine* made = MakeNew();
    if (!made) return nullptr;
    esTextMaker maker(made);
    {
        HistoryAside aside;
        search->MakeReplacement(&maker, this, sheet, font, [&](int group, WORD& caseState) {
            match->AppendQuoteTo(sheet, &maker, group, caseState, ridAnchors);
        });
    }
    start = std::max(start, 0);
    const int end = std::min(info->end, m_nLength);
    if (start < end)
    {
        eRange found(ePos(this, start, ES_TRIM_NORMAL), ePos(this, end, ES_TRIM_NORMAL));
        if (ridAnchors) found.RidAnchors();
        start = DeleteContent(found, 1);
    }
    esLineBox* box = GetOwnBox();
    if (!box) return nullptr;
    esCaret from(this, start, ES_TRIM_ROWEND);
    esCaret to(from);
    box->InsertReplace(sheet, &maker, &to);
    return search->SelectReplaced(eRange(from, to));
}

esSelLine* esLineBox::Replace(esSpider* spider, const eRange& range, esStyleSheet* sheet)
{
    esTextLine* startLine = range.GetLine1();
    esTextLine* endLine = range.GetLine2();
    esTextSearch* search = esSearchOf(spider);
    if (!search || !startLine || !endLine || startLine->GetParent() != this || endLine->GetParent() != this)
        return nullptr;
    esTextLine* made = startLine->MakeNew();
    if (!made) return nullptr;
    esCaret caret(range.pos1());
    esTextMaker maker(made);
    const int a = range.pos1().PosEx(), b = range.pos2().PosEx();
    if (a < b || (b > endLine->length() && startLine != endLine)) maker.ReplaceLastCR();
    {
        HistoryAside aside;
        const WORD font = startLine->GetPosFont(std::max(range.pos1().Pos(), 0));
        search->MakeReplacement(&maker, startLine, sheet, font, [&](int group, WORD& caseMode) {
            if (group == 0) range.AppendQuoteTo(sheet, &maker, caseMode);
        });
    }
    DeleteSel(sheet, range, &caret, 1);
    esCaret from(caret);
    InsertReplace(sheet, &maker, &caret);
    return search->SelectReplaced(eRange(from, caret));
}
