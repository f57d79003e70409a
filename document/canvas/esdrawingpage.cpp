// The drawing and OLE pages: pages whose content is their canvases, drawn, played and stored
// as the canvas list they hold.
#include "document/canvas/esdrawingpage.h"

#include "base/zarchive.h"
#include "document/canvas/escanvas.h"
#include "document/core/esrender.h"
#include "document/segments/esrefline.h"
#include "document/style/esstylesheet.h"

const WCHAR esGrapPage::classid_esGrapPage[] = u"esGrapPage";
const WCHAR esOlePage::classid_esOlePage[] = u"esOlePage";

namespace
{
// Versions at which the drawing pages' stream changed.
const DWORD kVerOleCanvases = 0x0106070B;
const DWORD kVerClassCodes = 0x0107000D;
// The guide kind an OLE page's canvas takes.
const DWORD kOlePageGuideKind = 5;
// The canvas list's code on a drawing page.
const WORD kCanvasListGrap = 0x2011;
} // namespace

esDrawingBase* esDrawingBase::Make(WORD typeCode)
{
    if (typeCode == ES_TYPE_GRAPPAGE) return new esGrapPage();
    if (typeCode == ES_TYPE_OLEPAGE) return new esOlePage();
    return nullptr;
}

int esGrapPage::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esGrapPage::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || esDrawingBase::isKindOf(name);
}

void esGrapPage::SerializeKindPart(zArchive& ar, esStyleSheet* sheet)
{
    const DWORD version = esStyleSheet::version(sheet);
    if (ar.IsStoring())
        ar.WriteWord(kCanvasListGrap);
    else if (version >= kVerClassCodes)
        // The list's code; the page knows its list's kind.
        ar.ReadWord();
    else
        // Older drawing pages keep their page canvas's guide lines ahead of the list.
        GetFixedCanvas()->GetRefLine()->Serialize(ar, sheet, 0);
    SerializeCanvases(ar, sheet);
}

void esGrapPage::ReadOldForamt(zArchive& ar, esStyleSheet* sheet)
{
    m_canvases->Serialize(ar, sheet, 0);
}

esCanvas* esGrapPage::GetFixedCanvas()
{
    if (esCanvas* first = m_canvases->GetFirst()) return first;
    auto* canvas = new esCanvas;
    m_canvases->Append(canvas);
    esRefLine* guides = canvas->GetRefLine();
    if ((guides->GetRefLine() & 0xF) == 6) guides->SetRefLine(guides->GetRefLine() & ~(DWORD)0xF);
    m_canvases->ReseCanvas(canvas);
    return canvas;
}

void esGrapPage::SerializeOldGuides(zArchive& ar, esStyleSheet* sheet)
{
    GetFixedCanvas()->GetRefLine()->Serialize(ar, sheet, 0);
}

void esDrawingBase::CollectStyles(esStyleSheet* sheet) const
{
    m_canvases->CollectStyles(sheet);
    esDocPage::CollectStyles(sheet);
}

void esOlePage::CollectStyles(esStyleSheet* sheet) const
{
    m_canvases->CollectStyles(sheet);
}

int esOlePage::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esOlePage::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || esDrawingBase::isKindOf(name);
}

void esOlePage::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // The page list reads a class code ahead of every page, so the OLE page writes its own;
    // the identifier travels only in undo snapshots.
    if (ar.IsStoring()) ar.WriteWord(m_wType);
    esObject::Serialize(ar, sheet, flags);
    SerializeKindPart(ar, sheet);
}

void esOlePage::SerializeKindPart(zArchive& ar, esStyleSheet* sheet)
{
    const DWORD version = esStyleSheet::version(sheet);
    if (ar.IsStoring() || !sheet || version >= kVerClassCodes)
    {
        SerializeCanvases(ar, sheet);
        return;
    }
    if (version >= kVerOleCanvases)
        // The list, then its page canvas's guide lines.
        SerializeCanvases(ar, sheet);
    else
    {
        // The oldest pages say with a code whether the page fields and a canvas follow.
        if (ar.ReadWord() != ES_TYPE_CANVASLIST_TEXT) return;
        SerializePagePart(ar, sheet);
    }
    if (!m_canvases->GetFirst()) m_canvases->Append(new esCanvas);
    esCanvas* first = m_canvases->GetFirst();
    esRefLine* guides = first->GetRefLine();
    if (version < kVerOleCanvases)
    {
        guides->Serialize(ar, sheet, 0);
        SerializeCanvases(ar, sheet);
    }
    else
        guides->Serialize(ar, sheet, 0);
    guides->SetRefLine((guides->GetRefLine() & ~(DWORD)0xF) | kOlePageGuideKind);
    first->SetModifiedFlags(0);
}
void esGrapPage::DrawPage(esRender* render, int mode, esMarkArray* marks)
{
    esAnchoredObj* active = GetDrawActiveCanvas(render, mode, 0);
    const int gray = render->SetPageGrayMode(mode, 0);
    for (esAnchoredObj* c = esAnchoredObj::FirstIn(GetCanvasList()); c; c = c->GetNextInList())
        if (c != active) c->Draw(render, 0);
    esDocPage::DrawPage(render, mode, marks);
    // The canvas being edited stays on top of the decorations.
    if (active) active->Draw(render, 0);
    if (gray)
        render->SetGrayMode(0);
}

void esOlePage::DrawPage(esRender* render, int, esMarkArray*)
{
    esAnchoredObj* canvas = esAnchoredObj::FirstIn(GetCanvasList());
    if (!canvas || !canvas->GetShapeCount())
        return;
    // Canvases keep no active shape yet, so an OLE page is never drawn grayed for one.
    canvas->Draw(render, 0);
}

void esGrapPage::LoadPage(elfPage* scene, elfSubject* subject)
{
    if (!scene || !subject) return;
    esDocPage::LoadPage(scene, subject);
    for (esAnchoredObj* c = esAnchoredObj::FirstIn(GetCanvasList()); c; c = c->GetNextInList())
        c->Load(scene, subject);
}
