// A page's canvas list: how a page makes it, stores it and asks it for changes and messages,
// and how an old text page ties its loose figures to the text. The list and its canvases are
// the drawing's, so this half of the pages stands with them above the flow.
#include <memory>
#include "base/zarchive.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esinktraces.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esfmtpage.h"
#include "document/segments/esrefline.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

namespace
{
// From this version a text page's list names its page canvas by the canvas's type code.
const DWORD kVerPageCanvasSingle = 0x01070210;
const DWORD kVerPageCanvasTextCount = 0x01060509;
// Files from this version store a background page's fill; older ones have none.
const DWORD kVerBkFill = 0x0106070B;
// Older files keep the first canvas's guide line ahead of the canvases.
const DWORD kVerBkGuideLine = 0x0107000D;
} // namespace

// ---------------------------------------------------------------- esDocPage

esDocPage::esDocPage(WORD typeCode)
    : m_nSerial(0), m_wFmtPage(0), m_pNextPage(nullptr), m_pPrevPage(nullptr), m_wPageID(0), m_nFirstGPage(0),
      m_wStartNumber(0), m_pageNumber{0, 0}, m_wSkipCode(0), m_wFillStyle(0),
      m_dwSection(ES_SEC_SLIDEINFO | ES_SEC_FIRST_BKGND | ES_SEC_EVEN_BKGND), m_slideInfo{}, m_nTempPageNumber(0),
      m_pHeader(nullptr), m_pFooter(nullptr), m_inkTraces(new esInkTraces), m_canvases(new esCanvasList)
{
    m_wType = typeCode;
    m_slideInfo.SetAsDefault();
    // The list takes its kind from the page; a new page canvas is no change of the page.
    m_canvases->Initialize(this);
    if (esCanvas* first = m_canvases->GetFirst()) first->EraseModifyFlags(0);
    m_canvases->EraseModifyFlags(0);
}

void esDocPage::EnumCanvas(const std::function<void(esCanvas*)>& visit)
{
    for (esCanvas* c = m_canvases->GetFirst(); c; c = c->GetNext()) visit(c);
}

int esDocPage::IsChanged(int)
{
    return m_canvases->IsChanged();
}

void esDocPage::RemoveChageFlag(int)
{
    m_canvases->RemoveChangeFlag();
}

int esDocPage::OnMessage(esMessage* msg, DWORD pass)
{
    // A text page's other canvases live in its text; only the page canvas is its own.
    if (type() == ES_TYPE_TEXTPAGE)
    {
        if (esCanvas* first = m_canvases->GetFirst())
            if (first->OnMessage(msg, pass)) SetModifiedFlags(0);
        // The page's text hears document-wide changes too (exam style, numbering, hiding).
        if (esTopTable* text = static_cast<esTextPage*>(this)->GetTopTable())
            if (text->OnMessage(msg, pass)) SetModifiedFlags(0);
    }
    else if (m_canvases->OnMessage(msg, pass))
        SetModifiedFlags(0);
    return esObject::OnMessage(msg, pass);
}

void esDocPage::SerializeCanvases(zArchive& ar, esStyleSheet* sheet)
{
    // Undo snapshots keep the list's identifier in front of it, so they always take the list's
    // own record; elsewhere a zero word (no list record starts with one) stands for a list that
    // holds only an untouched page canvas.
    const bool compact = sheet || !esObject::m_pUndo;
    if (ar.IsStoring())
    {
        esCanvas* first = m_canvases->GetFirst();
        if (compact && (!first || (!first->GetNext() && first->IsBlank())))
            ar.WriteWord(0);
        else
            m_canvases->Serialize(ar, sheet, 0);
        return;
    }
    // Text lists of files from 1.6.5.9 up to 1.7.2.16 store nothing at all.
    const DWORD version = esStyleSheet::version(sheet);
    const bool silent = sheet && !sheet->IsCopyMode() && m_canvases->type() == ES_TYPE_CANVASLIST_TEXT &&
                        version >= kVerPageCanvasTextCount && version < kVerPageCanvasSingle;
    if (compact && !silent)
    {
        const LONG at = ar.GetPosition();
        if (ar.ReadWord() == 0)
        {
            if (!m_canvases->GetFirst()) m_canvases->Append(new esCanvas);
            m_canvases->ReseCanvas(m_canvases->GetFirst());
            return;
        }
        ar.Seek(at, 0);
    }
    m_canvases->Serialize(ar, sheet, 0);
}
// ---------------------------------------------------------------- esTextPage

void esTextPage::CollectStyles(esStyleSheet* sheet) const
{
    if (!sheet) return;
    if (esCanvas* first = m_canvases->GetFirst()) first->CollectStyles(sheet);
    // The cells' own styles too: a cell style that is not counted is not stored, and reads back
    // as none. Their lines count every kind of font use.
    for (esCell* cell = m_pTopTable->GetFirstCell(); cell; cell = cell->m_pNext)
    {
        sheet->m_cellSheet.CollectStyles(cell->m_wStyle, 1);
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
            line->CollectStyles(sheet);
    }
    esDocPage::CollectStyles(sheet);
}

void esTextPage::ReadOldForamt(zArchive& ar, esStyleSheet* sheet)
{
    // Old layouts kept the page's figures apart from its text: each is tied to the text anew,
    // near its top-left corner on its page.
    esCanvasList read;
    read.Serialize(ar, sheet, 0);
    m_pTopTable->Serialize(ar, sheet, 0);
    while (esCanvas* first = read.GetFirst())
    {
        read.RemoveCanvas(first);
        std::unique_ptr<esCanvas> canvas(first);
        if (m_pTopTable->IsModified()) m_pTopTable->RecalcLayout();
        auto anchor = std::make_unique<esCvsAnchor>();
        anchor->SetCanvas(first);
        m_pTopTable->RepositionAnchor(anchor.get(), first->page());
        if (!anchor->GetParent())
        {
            // No text takes it: the figure goes with its anchor.
            anchor->SetCanvas(nullptr);
            continue;
        }
        anchor.release();
        canvas.release();
        if (first->GetParent() != m_canvases.get()) m_canvases->Append(first);
    }
}

// ---------------------------------------------------------------- esBkPage

esBkPage::esBkPage() : m_canvases(new esCanvasList), m_wFillStyle(0), m_dwReserved{0, 0}, m_pUndoObj(nullptr)
{
    m_wType = ES_TYPE_BKPAGE;
    m_canvases->Initialize(this);
}

int esBkPage::IsChanged() const
{
    return m_canvases->IsChanged();
}

void esBkPage::RemoveChageFlag()
{
    m_canvases->RemoveChangeFlag();
}

void esBkPage::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esUnitObject::Serialize(ar, sheet, flags);
    const DWORD version = esStyleSheet::version(sheet);
    // The old layout keeps the main canvas's guide lines ahead of the canvases.
    if (!ar.IsStoring() && sheet && version < kVerBkGuideLine)
        m_canvases->GetFirst()->GetRefLine()->Serialize(ar, sheet, 0);
    m_canvases->Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wFillStyle);
        return;
    }
    if (sheet && version < kVerBkFill) return;
    m_wFillStyle = ar.ReadWord();
    if (sheet) sheet->m_brushSheet.Update(m_wFillStyle);
}

int esBkPage::OnMessage(esMessage* msg, DWORD pass)
{
    if (m_canvases->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esUnitObject::OnMessage(msg, pass);
}

int esBkPage::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esUnitObject::IsEqual(other, sheet)) return 0;
    esBkPage* o = static_cast<esBkPage*>(other);
    return m_wFillStyle == o->m_wFillStyle && m_canvases->IsEqual(o->m_canvases.get(), sheet);
}

void esBkPage::CollectStyles(esStyleSheet* sheet) const
{
    m_canvases->CollectStyles(sheet);
    if (sheet) sheet->m_brushSheet.CollectStyles(m_wFillStyle, 1);
}

void esBkPage::SetOldGuidePoint(POINT at, WORD kind)
{
    if (!m_canvases->GetFirst()) m_canvases->Append(new esCanvas);
    m_canvases->GetFirst()->GetRefLine()->SetCoorInfo_forOld(at, kind);
}
