// The controller after an edit: laying out what is pending, bringing the caret back onto the new
// layout, and the questions the view asks about the caret and about points (is the caret on this
// page, does this point lie in the edited container).
//
// The controller's modified flag means "layout pending": while the owner is still modified the
// caret keeps its old place and the flag stays, so that the next UpdateSelInfo after the layout
// places it.
#include "document/edit/estextui.h"
#include "document/edit/estextui_internal.h"
#include "document/core/esrender.h"
#include "document/para/escompgroup.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esheader.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextsel.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/text/eschrobj.h"
#include "document/text/esformulabox.h"
#include "document/text/estextline.h"

namespace estextui_update
{
// Update flag of the page list that a body-text edit leaves until the caret was placed again.
const DWORD kUpBodyText = 8;
// SearchUp's level of the canvas around an object.
const UINT kLevelCanvas = 11;
} // namespace estextui_update

// ---------------------------------------------------------------- the selector's part

void esSelector::UpdateCaretPos()
{
    m_caret.UpdateXY(0);
    const esTextUI* ui = m_caret.GetTUI();
    if (ui && ui->IsModified()) SaveX();
}

const esFont* esSelector::GetActiveFont(esStyleSheet* sheet) const
{
    esTextLine* line = m_caret.Owner();
    if (!sheet || !line) return nullptr;
    WORD font = 0xFFFF;
    if (GetState() == ES_SS_TEXT && m_pFirst->isKindOf(esSelLine::ID()))
        font = static_cast<const esSelLine*>(m_pFirst)->GetActiveFont(m_caret);
    else
    {
        // Typing continues the character before the caret; at a line's start the one after it;
        // an empty line types in its own font.
        const int n = line->length();
        const int pos = m_caret.Pos();
        for (int i = pos - 1; i >= 0 && font == 0xFFFF; i--)
            if (line->GetAt(i) > 31 || line->GetAt(i) == ES_CHR_OBJECT) font = line->GetFontAt(i);
        for (int i = pos; i < n && font == 0xFFFF; i++)
            if (line->GetAt(i) > 31 || line->GetAt(i) == ES_CHR_OBJECT) font = line->GetFontAt(i);
        if (font == 0xFFFF) font = line->m_wFont;
    }
    esFontSheet* fonts = sheet;
    if (font == 0xFFFF || font >= fonts->GetCount()) return nullptr;
    return fonts->GetFont(font, 1.0f);
}

// ---------------------------------------------------------------- layout and caret

int esTextUI::UpdateSelInfo(int onlyIfModified, int updateFont)
{
    if (!m_pOwner || !m_wOwnerType)
    {
        m_bModified = 0;
        return 1;
    }
    if (onlyIfModified && !m_bModified) return 1;
    int result = 0;
    if (!m_pOwner->IsModified())
    {
        m_pMetricsRow = nullptr;
        m_selector.UpdateCaretPos();
        EraseModifyFlags(0);
        if (m_wOwnerType == ES_UI_BODY)
            if (esPageList* ppl = get_ppl()) ppl->RemoveUpFlags(estextui_update::kUpBodyText);
        result = 1;
    }
    if (updateFont) UpdateActiveFont(0);
    return result;
}

int esTextUI::UpdateCaretPos()
{
    if (!m_pOwner || m_pOwner->IsModified()) return 0;
    if (m_bModified)
        UpdateSelInfo(1, 1);
    else
        m_selector.UpdateCaretPos();
    return 1;
}

int esTextUI::RecalcLayout()
{
    if (!m_bModified) return 0;
    if (esPageList* ppl = get_ppl())
    {
        if (ppl->IsModified()) ppl->RecalcLayoutPages();
        UpdateSelInfo(1, 1);
        return 1;
    }
    return RecalcLayoutBoxs();
}

int esTextUI::RecalcLayoutBoxs()
{
    if (IsBodyUI(0) || !m_bModified) return 0;
    switch (m_wOwnerType)
    {
    case ES_UI_FRAMETABLE:
    {
        esFrameTable* table = GetFT();
        if (!table) return 0;
        esObject* parent = table->GetParent();
        if (parent && (parent->Is(ES_TYPE_PAGEHEADER) || parent->Is(ES_TYPE_PAGEFOOTER)))
        {
            // A header or footer is laid out by the page it is shown on.
            esObject* doc = parent->GetAboveObject(ES_TYPE_DOCUMENT);
            esPageList* ppl = doc && doc->isKindOf(esBaseDoc::ID()) ? static_cast<esBaseDoc*>(doc)->get_ppl() : nullptr;
            esDocPage* page = ppl ? ppl->GetPage(-1) : nullptr;
            if (page)
                page->AdjustLayoutHF(table, parent->Is(ES_TYPE_PAGEHEADER) ? 1 : 0);
            else
                table->RecalcLayout();
        }
        else
            table->RecalcLayout();
        break;
    }
    case ES_UI_FORMULA:
    {
        esFormulaBox* box = GetFB();
        if (!box) return 0;
        box->RecalcLayout();
        break;
    }
    default:
        // Text boxes are laid out by their own class, which the boxes' unit brings.
        return 0;
    }
    UpdateSelInfo(1, 1);
    return 1;
}

void esTextUI::OnCharDel(esTextLine* line, int index, int count)
{
    const esCaret& now = m_selector.caret();
    if (!line || now.Owner() != line || now.Pos() <= index) return;
    esCaret to(now);
    const esCaret from(now);
    if (now.Pos() < index + count)
        to.Reset(line, index, ES_TRIM_NORMAL);
    else
        to.OffsetPos(-count);
    m_selector.Select(to, from, 0);
}

void esTextUI::CancelSelection()
{
    m_selector.CancelSel(nullptr, 0, eTrim(2));
}

// The text model finds its controller here, where a controller is known to be its sink.
esTextSink* esTextObj::GetTextSink() const
{
    return GetTextUI();
}

esTextSink* esSinkOf(esTextUI* ui)
{
    return ui;
}

esRowSelection* esTextUI::PrepareDrawSelection()
{
    if (!GetSelState()) return nullptr;
    m_selector.OnDrawSel();
    return &m_selector;
}

// ---------------------------------------------------------------- questions about the caret

esPageList* esTextUI::get_ppl() const
{
    return m_pOwner && m_pOwner->type() == estextui::kPageListType && m_pOwner->isKindOf(esPageList::ID())
               ? static_cast<esPageList*>(m_pOwner)
               : nullptr;
}

esCellEx* esTextUI::GetCurMainCell()
{
    for (esObject* o = caret().Owner(); o; o = o->GetParent())
        if (o->Is(ES_BOX_CELLEX) && o->isKindOf(esCellEx::ID())) return static_cast<esCellEx*>(o);
    return nullptr;
}

esTextLine* esTextUI::GetActiveEqu() const
{
    esTextLine* line = caret().Owner();
    return m_pOwner && line && line->Is(ES_TYPE_EQLINE) ? line : nullptr;
}

void esTextUI::SetRenderInfo(esRender* render)
{
    if (!render) return;
    render->SetModeFlags(render->GetModeFlags() | ES_MODE_TEXT);
    if (esTextLine* equ = GetActiveEqu(); equ && GetSelCount() == 0) render->SetActiveEqu(equ);
    m_compGroup.SetDrawInfo(render);
}

int esTextUI::IsCaretOnPage(int page, int mode) const
{
    if (mode >= 4) return 1;
    esTextLine* line = caret().Owner();
    if (!line) return 0;
    esObject* found = line->SearchUp(ES_LEVEL_PAGE);
    if (!found || !found->isKindOf(esDocPage::ID())) return 1;
    const esDocPage* docPage = static_cast<esDocPage*>(found);
    const int first = docPage->GetStartGPage();
    if (mode >= 1) return page >= first && page < first + docPage->GetPageCount() ? 1 : 0;
    if (IsFloattingUI())
    {
        // Canvases hosted in text carry their own page offset with the canvases' unit; until
        // then a floating container is on its page's first page.
        if (!line->SearchUp(estextui_update::kLevelCanvas)) return 1;
        return first == page ? 1 : 0;
    }
    esMainColumn* column = CaretColumn();
    if (!column) return 1;
    return first + column->GetPgIdx() == page ? 1 : 0;
}

esMainColumn* esTextUI::CaretColumn() const
{
    esParaRow* row = caret().GetParaRow();
    zRect rect;
    return row ? row->GetRectOnPage(rect, 0) : nullptr;
}

int esTextUI::GetCaretGPage() const
{
    esTextLine* line = caret().Owner();
    esObject* found = line ? line->SearchUp(ES_LEVEL_PAGE) : nullptr;
    if (!found || !found->isKindOf(esDocPage::ID())) return -1;
    esMainColumn* column = CaretColumn();
    return column ? static_cast<esDocPage*>(found)->GetStartGPage() + column->GetPgIdx() : -1;
}

int esTextUI::GetPageByCaret() const
{
    if (!get_ppl()) return -1;
    esMainColumn* column = CaretColumn();
    esTopTable* table = caret().GetTopTable();
    esObject* parent = table ? table->GetParent() : nullptr;
    if (!column || !parent || !parent->isKindOf(esDocPage::ID())) return -1;
    return static_cast<esDocPage*>(parent)->GetStartGPage() + column->GetPgIdx();
}

int esTextUI::IsPtInUI(zPoint point, int page, int pointPage, int margin)
{
    const POINT pt = Invert(point);
    if (esPageList* ppl = get_ppl())
    {
        esDocPage* docPage = ppl->GetPage(page);
        esMstPage* master = docPage ? docPage->GetMstPage() : nullptr;
        if (!master) return 0;
        const SIZE client = master->GetPageClientSize();
        if (pt.y < 0 || pt.y > client.cy) return 0;
        if (!docPage->isKindOf(esTextPage::ID())) return 0;
        const esTopTable* table = static_cast<esTextPage*>(docPage)->GetTopTable();
        return table && table->GetLocalPage(page) != -1 ? 1 : 0;
    }
    if (pointPage != page) return 0;
    RECT rc;
    if (esFrameTable* table = GetFT())
        rc = table->GetBounds();
    else if (esFormulaBox* box = GetFB())
        rc = box->GetBounds();
    else
        return 0;
    return pt.x >= rc.left - margin && pt.x < rc.right + margin && pt.y >= rc.top - margin && pt.y < rc.bottom + margin
               ? 1
               : 0;
}
