// What the agents' typing asks of the edit controller besides the typing road itself: whether
// text may be typed at all, character spacing, fill-in blank steps, the inserted empty line, text
// from outside the keyboard (filtered into the input buffer, which the caller types with EndCharEx)
// and roles.
#include "document/edit/estextui.h"

#include "document/core/eshelper.h"
#include "document/core/esundo.h"
#include "document/tables/esselitem.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/escaret.h"
#include "document/text/esformulabox.h"
#include "document/text/eseqline.h"
#include "document/text/erange.h"
#include "document/text/eslinebox.h"
#include "document/text/esfonttyper.h"

namespace
{
// The question before a line feed without a carriage return: convert it or keep it.
const WORD kInputUIIdsConvertLineFeeds = 2762;
// Counts from here on do not fit the input buffer.
const UINT kInputTextCountLimit = 0x7FFFFFFF;

enum class InputLineFeeds
{
    Undecided,
    Convert,
    Keep,
};
} // namespace

int esTextUI::IsAbleToInput(UINT mask) const
{
    if (!m_pOwner) return 0;
    const int state = GetSelState();
    if (state < 0 || state > 31 || !(mask & (1u << state))) return 0;
    const esTextLine* line = caret().Owner();
    if (!line || line->IsInvisiable(1)) return 0;
    if (const esSelItem* item = m_selector.first())
    {
        const esTextLine* start = item->GetSite1().Owner();
        if (start && start != line && start->IsInvisiable(1)) return 0;
    }
    return 1;
}

void esTextUI::OnAdustCharSpacing(int step, esUpdateRect* rect)
{
    esTextLine* line = GetCaretOwner();
    if (!line || !m_pSheet) return;
    CheckPartUpdateRect(nullptr);
    if (!m_selector.first())
    {
        esParaRow* row = caret().GetParaRow();
        if (row && line->type() == ES_TYPE_PARA) static_cast<esPara*>(line)->OnAdjustCharSpacing(m_pSheet, row, step);
    }
    else if (GetSelState() == ES_SS_TEXT)
    {
        m_selector.EnumSelLine([&](const eRange& range) {
            if (esTextLine* owner = range.pos1().Owner()) owner->OnAdjustCharSpacing(m_pSheet, range, step);
            return 0;
        });
    }
    CheckPartUpdateRect(rect);
    UpdateActiveFont(0);
}

int esTextUI::OnAdjustBlankSize(int grow, esUpdateRect* rect)
{
    if (GetSelState() || m_selector.first()) return 0;
    esTextLine* line = caret().Owner();
    if (!line || line->type() != ES_TYPE_EQLINE) return 0;
    esObject* box = line->GetParent();
    esObject* holder = box ? box->GetParent() : nullptr;
    if (!holder || !holder->isKindOf(esBlankBox::ID())) return 0;
    CheckPartUpdateRect(nullptr);
    esBlankBox* blank = static_cast<esBlankBox*>(holder);
    if (!(grow ? blank->GrowSize() : blank->ShrinkSize())) return 0;
    CheckPartUpdateRect(rect);
    return 1;
}

void esTextUI::InsertEqualLine()
{
    DeleteSel(1, 0);
    esTextLine* line = caret().Owner();
    esLineBox* box = line ? line->GetOwnBox() : nullptr;
    if (!box) return;
    esTextLine* added = nullptr;
    esTextLine* after = line;
    if (line->isKindOf(esPara::ID()))
    {
        esPara* reference = static_cast<esPara*>(line);
        // Inside a question the line goes after the question, styled like its head.
        if (reference->IsExam())
        {
            esPara* head = reference->GetExamHead();
            esPara* tail = reference->GetExamTail();
            if (head) reference = head;
            if (tail) after = tail;
        }
        esPara* para = new esPara();
        para->CopyStylesFrom(reference);
        // A new line starts no page or column of its own.
        const esParaStyle* style = m_pSheet ? para->GetStyle(m_pSheet) : nullptr;
        if (style && style->GetBreaks())
        {
            esParaStyle* clone = style->Clone();
            clone->SetBreaks(0);
            const int index = m_pSheet->m_paraSheet.GetIndex(clone);
            if (index >= 0) para->SetStyleIdx((WORD)index);
        }
        added = para;
    }
    else
    {
        esEQLine* formula = new esEQLine();
        formula->m_wFont = line->m_wFont;
        formula->m_wState = line->m_wState;
        added = formula;
    }
    box->Insert(added, after, 1);
    added->SetUnAddInfo();
    CancelSel(ePos(added, 0, ES_TRIM_NORMAL));
}

void esTextUI::InsertText(const WCHAR* text, UINT count, int toCell)
{
    ClearBuffer();
    // A count the buffer cannot hold (its length is a signed int, plus one for the end) is
    // outside input gone wrong: nothing is inserted and nothing is asked.
    if (!text || count == 0 || count >= (UINT)kInputTextCountLimit || !IsAbleToInput(3)) return;
    zwstr filtered;
    InputLineFeeds answer = InputLineFeeds::Undecided;
    WCHAR previous = u' ';
    for (UINT i = 0; i < count; i++)
    {
        const WCHAR c = text[i];
        if (c >= 0x20 || c == u'\t' || c == u'\r')
            filtered += c;
        else if (c == u'\n' && previous != u'\r')
        {
            if (answer == InputLineFeeds::Undecided)
            {
                const int choice = esMsgBox(kInputUIIdsConvertLineFeeds, MB_YESNOCANCEL | MB_ICONQUESTION);
                if (choice == IDCANCEL) return;
                answer = choice == IDYES ? InputLineFeeds::Convert : InputLineFeeds::Keep;
            }
            filtered += answer == InputLineFeeds::Convert ? u'\r' : u'\n';
        }
        previous = c;
    }
    if (filtered.IsEmpty() || !toCell)
    {
        m_buffer = filtered;
        return;
    }
    // Cell mode replaces the content of the main table's first cell; nothing is left to type.
    esMainTable* main = GetMainTable(-1, nullptr);
    esCell* first = main ? main->GetFirstCell() : nullptr;
    if (first && first->isKindOf(esCellEx::ID()))
    {
        esCaret copy(caret());
        static_cast<esCellEx*>(first)->SetText(filtered.GetString(), filtered.GetLength(), &copy, m_pSheet);
        m_selector.CancelSel(ePos(copy.Owner(), copy.Pos(), ES_TRIM_NORMAL));
    }
}

WORD esTextUI::SetRole(esStyleSheet* sheet, const WCHAR* name)
{
    esTextLine* line = caret().Owner();
    if (!line) return 0;
    const int state = GetSelState();
    if (state == 0 || line->type() == ES_TYPE_EQLINE)
    {
        esObject* parent = line->GetParent();
        if (!parent || !parent->isKindOf(esLineBox::ID())) return 0;
        // A formula box answers for its line box.
        if (parent->isKindOf(esFormulaBox::ID())) return static_cast<esFormulaBox*>(parent)->SetRole(sheet, name);
        return static_cast<esLineBox*>(parent)->SetRole(sheet, name);
    }
    if (state == 1 || state == 2) return m_selector.SetRole(sheet, name);
    return 0;
}
