// The document's way to its canvases: the page list's canvas list of the current page mode, its
// active canvas and that canvas's guide lines, the backgrounds' canvases of old files, and the
// ink kept after the file's trailer. They stand with the drawing, whose canvases they reach.
#include <memory>
#include "document/canvas/escanvas.h"
#include "document/canvas/esinktraces.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "document/doc/esdocument.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/shapes/esshapeholder.h"
#include "document/text/estextsink.h"
#include "document/tables/esframetable.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "document/text/eschrobj.h"
#include "document/text/esformulabox.h"
#include "document/text/estextline.h"
#include "document/text/estextobj.h"

esCanvasList* esPageList::GetCanvasList()
{
    esDocPage* page = GetActivePage();
    if (!page) return nullptr;
    // The format and background page modes work on the canvases of those pages.
    if (m_nPageMode == 4)
    {
        esFmtPage* fmt = page->GetFmtPage();
        return fmt ? fmt->GetCanvasList() : nullptr;
    }
    if (m_nPageMode == 8)
    {
        esMstPage* master = page->GetMstPage();
        esBkPage* bk = master ? master->GetBkPage(GetBkPageType(-1)) : nullptr;
        return bk ? bk->GetCanvasList() : nullptr;
    }
    // The header and footer are edited in their frames, with no canvas.
    if (m_nPageMode > 1) return nullptr;
    return page->GetCanvasList();
}

void esPageList::ResetPageRotation()
{
    // The document ends a floating text's editing and leaves any other editing alone.
    if (esBaseDoc* doc = GetDocument()) doc->SetFloatTextboxUI(nullptr);
    if (esCanvasList* list = GetCanvasList()) list->CancelSelect(1);
    if (m_pRotation) m_pRotation->Reset();
}

esCanvas* esPageList::GetActiveCanvas(int mode)
{
    if (!IsValid()) return nullptr;
    esCanvasList* list = GetCanvasList();
    if (!list) return nullptr;
    esCanvas* canvas = list->GetActive(mode);
    // A canvas placed on one G page of a long text page is worked in only while that G page
    // is the active one.
    esDocPage* page = GetActivePage();
    if (canvas && !canvas->IsFixed() && page && page->GetPageCount() > 1 &&
        (int)canvas->page() != m_nActiveGPage - page->GetStartGPage())
    {
        list->CancelSelect(1);
        return list->GetActive(1);
    }
    return canvas;
}

namespace
{
// The segment code of the holder of a frame table.
const WORD kFrameTableHolder = 0xA001;
// The texts the rulers measure (body, frame table, text box, notes) and the origin mode that
// tells them to.
const UINT kTextOriginKinds = ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX | ES_TUI_NOTES;
const DWORD kTextOriginMode = 7;
} // namespace

esObject* esPageList::GetFocusObject(esObject* key, int strict)
{
    // Text being edited has the focus: a text box or a held frame table turns the page, a
    // formula box or the body never does.
    esBaseDoc* doc = GetDocument();
    if (esTextSink* ui = doc ? esSinkOf(doc->GetTUI(ES_TUI_ANY)) : nullptr)
    {
        for (esObject* o = ui->GetBoundOwner(); o; o = o->GetParent())
        {
            if (o->isKindOf(esFormulaBox::ID())) return nullptr;
            if (o->isKindOf(esTextBox::ID())) return o;
            if (o->isKindOf(esFrameTable::ID()))
                return (!strict || (o->GetParent() && o->GetParent()->type() == kFrameTableHolder)) ? o : nullptr;
            if (o->isKindOf(esMainTable::ID()) || o->isKindOf(esCanvas::ID())) break;
        }
        if (ui->GetBoundOwner()) return nullptr;
    }
    esCanvas* canvas = GetActiveCanvas(1);
    if (!canvas || !canvas->IsFocused()) return nullptr;
    if (strict && canvas->IsFixed()) return nullptr;
    // The key only picks the shape holder active on the canvas; it is compared, never followed.
    esShapeBase* active = canvas->GetActive();
    if (key && active && static_cast<esObject*>(active) == key && active->isKindOf(esShapeHolder::ID())) return active;
    return canvas;
}

namespace
{
// The first text container up the line's parents that the edit controller can own.
esObject* PageListTextHolder(esTextLine* line)
{
    for (esObject* o = line; o; o = o->GetParent())
        if (o->isKindOf(esMainTable::ID()) || o->isKindOf(esTextBox::ID()) || o->isKindOf(esFormulaBox::ID()) ||
            o->isKindOf(esNoteTable::ID()))
            return o;
    return nullptr;
}
} // namespace

int esPageList::CheckSetTextUI(int enterAnchored)
{
    if (!m_pParent || !m_pParent->isKindOf(esDocument::ID())) return 0;
    esTextSink* ui = esSinkOf(static_cast<esDocument*>(m_pParent)->GetTextUI());
    if (!ui) return 0;
    if (ui->IsBindingLocked()) return IsValid();
    if (!IsValid()) return 0;
    esDocPage* page = GetActivePage();
    esCanvas* canvas = page ? GetActiveCanvas(1) : nullptr;
    if (!canvas) return 0;
    esTextPage* text = page->type() == ES_TYPE_TEXTPAGE ? static_cast<esTextPage*>(page) : nullptr;
    esTopTable* body = text ? text->GetTopTable() : nullptr;
    const int fixed = canvas->IsFixed();
    // The header or footer of the active G page for modes 2 and 3; without one the page falls
    // back to writing the body.
    auto headerOrFooter = [&]() -> esObject* {
        if (!fixed || (m_nPageMode != 2 && m_nPageMode != 3)) return nullptr;
        esFrameTable* frame = m_nPageMode == 2 ? page->GetHeader(m_nActiveGPage) : page->GetFooter(m_nActiveGPage);
        if (!frame) m_nPageMode = 0;
        return frame;
    };

    if (!canvas->IsFocused())
    {
        if (ui->GetBoundOwner()) ui->BindOwner(nullptr);
        return 0;
    }
    if (ui->GetBoundOwner())
    {
        esObject* owner = nullptr;
        switch (ui->GetBoundType())
        {
        case ES_TYPE_TOPTABLE:
        case ES_TYPE_NOTETABLE: {
            if (m_nPageMode == 0 && fixed && body)
                owner = ui->GetBoundType() == ES_TYPE_TOPTABLE ? static_cast<esObject*>(body)
                                                               : body->GetNoteTable();
            break;
        }
        case ES_TYPE_FRAMETABLE:
            // A missing header or footer leaves a frame the canvas does not hold: it goes.
            owner = headerOrFooter();
            break;
        default:
            // A text box or formula box stays only while text inside the canvas's active shape
            // is edited; canvases hold no shapes yet, so no text is edited inside one.
            break;
        }
        ui->BindOwner(owner);
        return ui->GetBoundOwner() ? 1 : 0;
    }
    if (fixed)
    {
        if (esObject* frame = headerOrFooter())
        {
            ui->BindOwner(frame);
            return 1;
        }
        if (m_nPageMode == 0 && body) return ui->BindOwner(body);
        return 0;
    }
    if (!enterAnchored) return 0;
    esChrObj* host = canvas->GetHost();
    esTextLine* line = host ? host->GetOwnLine() : nullptr;
    esObject* holder = line ? PageListTextHolder(line) : nullptr;
    if (!holder) return 0;
    if (esCanvasList* own = canvas->GetOwnList(1)) own->CancelSelect(1);
    return ui->BindOwner(holder);
}

esRefLine* esPageList::GetRefLine()
{
    esCanvas* canvas = GetActiveCanvas(1);
    return canvas ? canvas->GetRefLine() : nullptr;
}

esCanvas* esBaseDoc::GetActiveCanvas()
{
    return m_pPageList ? m_pPageList->GetActiveCanvas(1) : nullptr;
}

esCanvas* esBaseDoc::GetOrigin(tag_REFLINE_OPTION& option)
{
    option = tag_REFLINE_OPTION{};
    esRefLine* line = m_pPageList ? m_pPageList->GetRefLine() : nullptr;
    if (!line) return nullptr;
    line->GetRefLine(option);
    // A corner or the centre stands for that point of the active page: the rulers count from it.
    const Gdiplus::PointF origin = line->GetCurrentOrigin(m_pPageList->GetActivePage());
    option.xOrigin = origin.X;
    option.yOrigin = origin.Y;
    // While the caret is in a text the rulers measure that text.
    if (GetTUI(kTextOriginKinds)) option.dwFlags = (option.dwFlags & ~(DWORD)ES_REFLINE_ORIGIN_KIND) | kTextOriginMode;
    return line->GetCanvas();
}

void esDocPage::ReadOldBkPage(zArchive& ar, esStyleSheet* sheet)
{
    esCanvasList read;
    read.Serialize(ar, sheet, 0);
    esMstPage* master = GetMstPage();
    while (esCanvas* canvas = read.GetFirst())
    {
        read.RemoveCanvas(canvas);
        std::unique_ptr<esCanvas> owned(canvas);
        const WORD named = canvas->page();
        esBkPage* background = master ? master->GetBkPage(named == 0 ? 2 : named == 2 ? 1 : 0) : nullptr;
        if (!background) continue;
        esCanvasList* list = background->GetCanvasList();
        // A background that has its main canvas takes only the shapes, which canvases hold none of
        // yet; the emptied canvas goes.
        if (!list->GetFirst()) list->Append(owned.release());
        list->GetFirst()->SetModifiedFlags(0);
    }
}

void esBaseDoc::WriteKeptInk(zArchive& ar)
{
    esInkTraces::WriteKept(ar, m_pPageList, &m_sheet);
}

int esBaseDoc::ReadKeptInk(zArchive& ar)
{
    return esInkTraces::ReadKept(ar, m_pPageList, &m_sheet);
}
