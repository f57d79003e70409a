// Replacing found text: a line replaces one match, a box a range across its lines. Both build the
// replacement in a text maker (with the history set aside: the built lines are new, their
// insertion is what gets recorded), delete the found text and insert the maker's lines as one
// run at the place it left.
#include <algorithm>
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
    HistoryAside(const HistoryAside&) = delete;
    HistoryAside& operator=(const HistoryAside&) = delete;

private:
    esUndo* m_pSaved;
};

// A replacement run only: the run's own flag bits of the inserted lines.
const WORD kRunReplace = 0x1000;

// The part of the caret's line a run split off behind the insertion place; one run at a time.
esTextLine* s_pTailLine = nullptr;

// The paragraph style of a paragraph; null for other lines or without a sheet.
esParaStyle* StyleOf(esTextLine* line, esStyleSheet* sheet)
{
    return sheet && line && line->isKindOf(esPara::ID()) ? static_cast<esPara*>(line)->GetStyle(sheet) : nullptr;
}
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

void esLineBox::InsertEx(esStyleSheet* sheet, esTextLine* line, esCaret* caret, WORD flags, int keepFonts)
{
    esTextLine* caretLine = caret ? caret->Owner() : nullptr;
    if (!line) return;
    if (!caretLine || caretLine->GetParent() != this)
    {
        delete line;
        return;
    }
    esUndo* undo = esObject::GetUndo();
    int position = caret->GetInsertPos(1);
    if (position < 0)
    {
        // No text can stand at the caret: the line goes in front of the caret's line.
        Insert(line, caretLine, 0);
        if (undo) line->SetUnAddInfo();
        line->OnLocalizeStyle(sheet, nullptr, keepFonts, nullptr);
        return;
    }
    const bool first = (flags & ES_MAKER_FIRST) != 0;
    const bool last = (flags & ES_MAKER_LAST) != 0;
    int mode = 0;
    if (first)
    {
        s_pTailLine = nullptr;
        // A replacement never takes the caret's line's place.
        if (last && (flags & ES_MAKER_OPEN_END))
            mode = 3;
        else
        {
            esTextLine* tail = caretLine->BreakAt(position, 0, undo);
            if (tail) s_pTailLine = tail;
            position = caretLine->length();
            mode = 1;
        }
        if (StyleOf(caretLine, sheet) && !(flags & ES_MAKER_OPEN_START) && (mode & 1))
        {
            // A line closed at its start stands as a paragraph of its own, never glued to text
            // before the caret.
            if (position > 0 || caretLine->GetBulletType())
                if (esTextLine* rest = caretLine->BreakAt(position, 0, undo)) caretLine = rest;
            position = 0;
            mode = 2;
        }
    }
    else if (last && s_pTailLine && (flags & ES_MAKER_OPEN_END))
    {
        caretLine = s_pTailLine;
        position = 0;
        mode = 2;
    }
    else if (last && s_pTailLine)
    {
        // A closed last line of the same exam kind as the tail stands in the tail's place.
        esParaStyle* tail = StyleOf(s_pTailLine, sheet);
        esParaStyle* made = StyleOf(line, sheet);
        if (StyleOf(caretLine, sheet) && tail && made && tail->IsExam() && made->IsExam() && !tail->IsExamHead() &&
            !made->IsExamHead())
        {
            if (undo) s_pTailLine->SetUnDelInfo();
            s_pTailLine->DeleteSlef(0, 0);
            s_pTailLine = nullptr;
        }
    }
    if (mode & 1 || mode == 2)
    {
        const int after = caretLine->InsertText(line, position, 1);
        caret->ResetEx(ePos(caretLine, after, ES_TRIM_NORMAL));
        if (mode == 2)
            caretLine->OnLocalizeStyle(sheet, nullptr, keepFonts, undo);
        else
            caretLine->CheckGraphisOwner();
    }
    else
    {
        Insert(line, caretLine, 1);
        if (undo) line->SetUnAddInfo();
        caret->ResetEx(ePos(line, line->length(), ES_TRIM_NORMAL));
        line->OnLocalizeStyle(sheet, nullptr, keepFonts, nullptr);
    }
    if (last)
    {
        if (s_pTailLine && caret->Owner() != s_pTailLine) caret->ResetEx(ePos(s_pTailLine, 0, ES_TRIM_BEFORE));
        s_pTailLine = nullptr;
    }
}

void esLineBox::InsertReplace(esStyleSheet* sheet, esTextMaker* maker, esCaret* caret)
{
    if (!maker || !caret) return;
    maker->TakeLines([&](esTextLine* line, WORD bits) { InsertEx(sheet, line, caret, (WORD)(bits | kRunReplace), 0); });
    SetModifiedFlags(0);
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
