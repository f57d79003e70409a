// The controller's keyboard side: caret keys, paging by whole pages, the Delete key, the caret
// put back onto visible text, and the active font kept in step with the caret.
//
// Every caret and selection change goes through the selector; these operations only decide which
// positions it is handed. Delete never merges containers: at the end of a cell or a page table it
// selects across the border, and the next Delete removes that selection.
//
// The last active font and its suppression stamp are the library's, not a controller's (the UI
// thread is the only one that edits). The stamp reads the program clock, never the C library's.
#include "document/edit/estextui.h"
#include "document/edit/estextui_internal.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"

namespace estextui_keys
{
const WCHAR kBackspace = 8;
// Characters up to 6 stand for anchored objects and marks: Delete passes over them.
const WORD kFirstDeletable = 7;
// The modifier bits of the keys.
const UINT kShift = 4;
const UINT kCtrl = 8;
const UINT kKeepRepaint = 0x100;
const UINT kBeginAtOldCaret = 0x200;
const UINT kKeyEnd = 35;
const UINT kKeyHome = 36;
// Typing kinds of a formula template's font stay with an empty slot; a blank box is no template.
const WORD kTypeBlankBox = 16;
// How long a suppression of the font update lasts, in ticks of the program clock.
const DWORD kSuppressTicks = 100;

// The font the toolbars last showed, shared by every controller.
esFont& LastActiveFont()
{
    static esFont font;
    return font;
}
// The clock reading of the last suppression; 0 while none is in force.
DWORD g_dwSuppressStamp = 0;

// The page table of the body text shown around global page g: the page's own, else that of the
// nearest text page after it, else before it.
esTopTable* BodyTableNear(esPageList* ppl, int g)
{
    esDocPage* page = ppl->GetPage(g);
    if (!page) return nullptr;
    esDocPage* text = page->GetNearbyWritingPage(1);
    if (!text) text = page->GetNearbyWritingPage(0);
    return text && text->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(text)->GetTopTable() : nullptr;
}

// The box a paragraph row's paragraph or a formula line lies in, for Ctrl+Home and Ctrl+End, and
// the line Home and End act on.
struct HomeEndPlace
{
    esParaRow* row = nullptr;
    esTextLine* line = nullptr;
    esObject* box = nullptr;
};

// Of the body text whose page text holds box: the first (end 0) or last text page's table; null
// for any other box (a table's cell, a text box), controller, or a text on no page.
esTopTable* BodyTextEndOf(esObject* owner, WORD ownerType, esObject* box, int end)
{
    esObject* table = box->GetParent();
    esObject* page = table ? table->GetParent() : nullptr;
    if (ownerType != ES_UI_BODY || !owner || !owner->isKindOf(esPageList::ID()) || !table ||
        !table->isKindOf(esTopTable::ID()) || !page || !page->isKindOf(esTextPage::ID()))
        return nullptr;
    return esTopTable::EndOf(static_cast<esPageList*>(owner), !end);
}

HomeEndPlace FindHomeEndPlace(const esCaret& caret)
{
    HomeEndPlace place;
    place.row = caret.GetParaRow();
    if (place.row)
    {
        place.line = place.row->GetPara();
        place.box = place.line ? place.line->GetParent() : nullptr;
        return place;
    }
    // A formula line: up to the outermost equation line of its formula.
    esTextLine* line = caret.Owner();
    while (line)
    {
        esObject* parent = line->GetParent();
        esObject* above = parent ? parent->GetParent() : nullptr;
        while (above && !above->Is(ES_TYPE_EQLINE)) above = above->GetParent();
        if (!above || !above->isKindOf(esTextLine::ID())) break;
        line = static_cast<esTextLine*>(above);
    }
    place.line = line;
    place.box = line ? line->GetParent() : nullptr;
    return place;
}
} // namespace estextui_keys

// ---------------------------------------------------------------- moving the caret

int esTextUI::OnCrateMove(esCaret& caret, int key, UINT flags)
{
    esTextLine* line = caret.Owner();
    if ((flags & estextui_keys::kShift) && line && (key == ES_VK_LEFT || key == ES_VK_RIGHT))
    {
        const int index = caret.Pos();
        if (key == ES_VK_LEFT && index > 0)
        {
            caret.Reset(line, index - 1, ES_TRIM_NORMAL);
            return 1;
        }
        if (key == ES_VK_RIGHT && index < line->length())
        {
            caret.Reset(line, index + 1, ES_TRIM_NORMAL);
            return 1;
        }
    }
    return caret.CaretMove((UINT)key, m_selector.GetX());
}

// ---------------------------------------------------------------- paging

int esTextUI::PageDownUp(int page, zPoint point, int shift)
{
    esPageList* ppl = get_ppl();
    if (!ppl) return 0;
    esTopTable* table = estextui_keys::BodyTableNear(ppl, page);
    if (!table || table->IsModified()) return 0;
    esObject* parent = table->GetParent();
    if (!parent || !parent->isKindOf(esDocPage::ID())) return 0;
    const esDocPage* docPage = static_cast<esDocPage*>(parent);
    const int local = page - docPage->GetStartGPage();
    esCaret moved(caret());
    if (local < 0)
    {
        esCell* first = table->GetFirstCell();
        esTextLine* line = first ? first->GetFirst() : nullptr;
        if (!line) return 0;
        moved.Reset(line, 0, ES_TRIM_NORMAL);
    }
    else if (local >= docPage->GetPageCount())
    {
        esCell* last = table->GetLastCell();
        esTextLine* line = last ? last->GetLast() : nullptr;
        if (!line) return 0;
        moved.Reset(line, line->length(), ES_TRIM_NORMAL);
    }
    else if (!table->HitTestCaret(point.x, point.y, &moved, local, 0) || !moved.Owner())
        return 0;
    moved.UpdateXY(0);
    const bool changed = moved != caret();
    if (changed || (!shift && m_selector.first()))
    {
        m_selector.CancelSel(moved);
        UpdateSelInfo(1, 1);
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- the Delete key

int esTextUI::OnKeyDel(esUpdateRect* rect)
{
    if (DeleteSel(0, 1)) return 1;
    esTextLine* line = caret().Owner();
    if (!line) return 0;
    const int skipped = line->GetSkipPos(caret().GetInsertPos(0), estextui_keys::kFirstDeletable, 0);
    if (skipped < line->length())
    {
        // The character goes the way Backspace takes it, with its undo and its relayout.
        m_selector.CancelSel(line, skipped + 1, ES_TRIM_NORMAL);
        ClearBuffer();
        m_buffer.Append(estextui_keys::kBackspace);
        EndCharEx(rect);
        return 1;
    }
    if (!line->m_pNext)
    {
        esObject* top = line->GetAboveObject(esTopTable::ID());
        if (!top || static_cast<esTopTable*>(top)->IsTableMode()) return 0;
        esObject* cell = line->GetAboveObject((WORD)ES_BOX_CELLEX);
        if (!cell || !cell->isKindOf(esCellEx::ID())) return 0;
        const esCaret from(caret());
        if (esCell* next = static_cast<esCellEx*>(cell)->m_pNext)
        {
            m_selector.Select(from, next->begin(), 0);
            return 1;
        }
        esTopTable* nextTable = static_cast<esTopTable*>(top)->nextEx();
        if (!nextTable || nextTable->IsTableMode()) return 0;
        m_selector.Select(from, nextTable->begin(), 0);
        return 1;
    }
    if (line->isKindOf(esPara::ID()))
    {
        esPara* para = static_cast<esPara*>(line);
        if (esPara* next = para->next())
        {
            const esParaStyle* nextStyle = next->GetStyle(m_pSheet);
            if (nextStyle && nextStyle->GetBreaks())
            {
                // Only the break goes: the paragraphs stay apart until the next Delete.
                next->ResetBreakMark(m_pSheet, 0, m_pUndo);
                return 1;
            }
            const esParaStyle* own = para->GetStyle(m_pSheet);
            if (para->length() == 0 && own && own->IsContents() && (own->m_wBullet == 0 || own->m_wBullet == 0xFFFF))
            {
                // The caret leaves first, and the repaint backups with it, so that nothing keeps
                // pointing into the deleted paragraph.
                m_selector.CancelSel(next, 0, ES_TRIM_BEFORE);
                m_selector.RemoveBackupItems();
                if (m_pUndo) para->SetUnDelInfo();
                para->SetModifiedFlags(0);
                para->DeleteSlef(0, 0);
                return 1;
            }
        }
    }
    // The next line joins this one; the caret stays where the text ended.
    esCaret kept(caret());
    esTextLine* joined = line->m_pNext->LinkToBackLine(m_pSheet, &kept);
    if (!joined) return 0;
    m_selector.CancelSel(joined, skipped < joined->length() ? skipped : joined->length(), ES_TRIM_NORMAL);
    return 1;
}

// ---------------------------------------------------------------- visible places

void esTextUI::SetCaretToSafePosition()
{
    if (m_selector.first()) m_selector.CancelSel(nullptr, 0, ES_TRIM_NORMAL);
    esTextLine* line = caret().Owner();
    if (!line) return;
    if (line->Is(ES_TYPE_EQLINE))
    {
        esLineBox* box = line->GetOwnBox();
        esObject* owner = box ? box->GetParent() : nullptr;
        // A box no character object owns has nowhere to send the caret: it stays.
        if (!owner || !owner->isKindOf(esCharEx::ID())) return;
        esCharEx* obj = static_cast<esCharEx*>(owner);
        if (obj->IsAnswerVisiable(m_pSheet)) return;
        esTextLine* outer = obj->GetOwnLine();
        if (!outer) return;
        m_selector.CancelSel(outer, obj->Pos(), ES_TRIM_NORMAL);
        line = outer;
    }
    while (line && !line->isKindOf(esPara::ID())) line = line->GetOwnLine(nullptr);
    if (!line || !m_pSheet) return;
    esPara* para = static_cast<esPara*>(line);
    if (m_pSheet->IsVisable(para->GetCompos())) return;
    for (esPara* p = para->back(); p; p = p->back())
        if (m_pSheet->IsVisable(p->GetCompos()))
        {
            m_selector.CancelSel(p, p->length(), ES_TRIM_NORMAL);
            return;
        }
    for (esPara* p = para->next(); p; p = p->next())
        if (m_pSheet->IsVisable(p->GetCompos()))
        {
            m_selector.CancelSel(p, 0, ES_TRIM_BEFORE);
            return;
        }
}

// ---------------------------------------------------------------- the active font

void esTextUI::UpdateActiveFont(UINT mode)
{
    using namespace estextui_keys;
    if (mode == 1) g_dwSuppressStamp = 0;
    if (mode == 3)
    {
        g_dwSuppressStamp = GetTickCount();
        return;
    }
    if (mode == 0 || mode == 2)
    {
        // Unsigned: a clock reading before the stamp counts as long after it.
        if (g_dwSuppressStamp && GetTickCount() - g_dwSuppressStamp < kSuppressTicks) return;
        g_dwSuppressStamp = 0;
    }
    esTextLine* line = caret().Owner();
    if (!line || !m_pSheet) return;
    const esFont* font = m_selector.GetActiveFont(m_pSheet);
    if (!font || font->m_wFontID == 0xFFFF) return;
    esFont& last = LastActiveFont();
    if (!last.IsEqual(font))
    {
        last.CopyFrom(*font);
        if (mode == 2) return;
    }
    else if (mode != 1)
        return;
    DWORD type = (DWORD)-1;
    if (line->Is(ES_TYPE_EQLINE) && line->length() == 0)
    {
        // An empty slot of a formula template types in the template's kind.
        esObject* box = line->GetParent();
        esObject* item = box && box->Is(ES_BOX_EQUATION) ? box->GetParent() : nullptr;
        if (item && item->isKindOf(esTextItem::ID()) && !item->Is(kTypeBlankBox))
            if (const esFont* own = m_pSheet->GetFont(static_cast<esTextItem*>(item)->GetFont(), 1.0f))
                type = own->GetType();
    }
    m_pSheet->SetActiveFont(font, type);
}

// ---------------------------------------------------------------- caret keys

int esTextUI::OnKeyDown(UINT key, int flags)
{
    using namespace estextui_keys;
    // Home and End act on the press, like the arrows: their release may come after the
    // modifiers' or never reach the view.
    if (key == kKeyHome || key == kKeyEnd) return OnHomeEnd(key == kKeyEnd, (UINT)flags);
    if (key < ES_VK_LEFT || key > ES_VK_DOWN) return 0;
    esCaret moved(caret());
    UINT bits = (UINT)flags;
    if (bits & kBeginAtOldCaret)
    {
        bits |= kKeepRepaint;
        m_selector.OnBeginSel(moved, bits);
    }
    if (!OnCrateMove(moved, (int)key, bits)) return 0;
    m_selector.OnBeginSel(moved, bits & ~kCtrl);
    EraseModifyFlags(0);
    return 1;
}

int esTextUI::OnKeyUp(UINT key, int)
{
    if (key == ES_VK_LEFT || key == ES_VK_RIGHT) return m_selector.OnEndSel(0, 1);
    if (key == ES_VK_UP || key == ES_VK_DOWN) return m_selector.OnEndSel(0, 0);
    return 0;
}

int esTextUI::OnHomeEnd(int end, UINT flags)
{
    using namespace estextui_keys;
    esCaret anchor(caret());
    const HomeEndPlace place = FindHomeEndPlace(anchor);
    if (!place.line) return 0;
    esCaret target(anchor);
    // Shift+Home and Shift+End extend from the far end of a selection inside the line.
    if (m_selector.GetState() == ES_SS_TEXT)
    {
        const esSelItem* item = m_selector.first();
        const ePos a = item->GetSite1(), b = item->GetSite2();
        if (a.Owner() == anchor.Owner() && b.Owner() == anchor.Owner())
        {
            if (ePos::Compre(anchor, a) == 0)
                anchor = b;
            else if (ePos::Compre(anchor, b) == 0)
                anchor = a;
        }
    }
    if ((flags & kCtrl) && place.box && place.box->isKindOf(esLineBox::ID()))
    {
        const esLineBox* box = static_cast<esLineBox*>(place.box);
        target = end ? box->end() : box->begin();
        // The body text's box is one text page's: its whole text begins on the first text page
        // and ends on the last, as Select All takes it.
        if (esTopTable* top = BodyTextEndOf(m_pOwner, m_wOwnerType, place.box, end)) target = end ? top->end() : top->begin();
    }
    else if (place.row)
        target = end ? place.row->pos2(0) : place.row->pos1(0);
    else
        target.Reset(place.line, end ? place.line->length() : 0, ES_TRIM_NORMAL);
    if (flags & kShift)
    {
        m_selector.OnBeginSel(anchor, 0);
        m_selector.OnSel(target, 0);
    }
    else
        m_selector.OnBeginSel(target, 0);
    m_selector.OnEndSel(0, 0);
    return 1;
}
