// A canvas in the text: the anchor that floats it beside the text, and how it shows while the
// text selection holds that anchor.
#include "document/canvas/escanvas.h"

#include <cstdint>
#include <cstring>

#include "document/core/esundo.h"
#include "document/text/estextline.h"
#include "document/core/esrender.h"
#include "document/segments/esdimbase.h"
#include "document/segments/eslablebox.h"
#include "document/segments/essegimage.h"
#include "document/tables/esintext.h"

esChrObj* esCanvas::GetAnchor() const
{
    return m_pHost && m_pHost->isKindOf(esCvsAnchor::ID()) ? m_pHost : nullptr;
}

int esCanvas::RemoveEnvoy()
{
    esChrObj* host = m_pHost;
    if (!host) return 0;
    esObject* text = host->GetParent();
    if (esObject::m_pUndo && text && text->Is(ES_TYPE_EQLINE, ES_TYPE_PARA))
    {
        // The host's revive data names the canvas and lets it go, so undo brings both back.
        host->RemoveSelf();
        if (m_pHost != host) return 1;
    }
    // A host that cannot leave its text (no open history) must not keep naming the canvas.
    if (host->isKindOf(esCvsAnchor::ID()))
        static_cast<esCvsAnchor*>(host)->SetCanvas(nullptr);
    else if (host->isKindOf(esEmbedder::ID()))
        static_cast<esEmbedder*>(host)->SetCanvas(nullptr);
    m_pHost = nullptr;
    host->RemoveSelf();
    return 1;
}

void esCanvas::SetUnDelInfo()
{
    RemoveEnvoy();
    esContainer::SetUnDelInfo();
}

BOOL esCanvas::UpdateAnchorPos(esStyleSheet* sheet)
{
    esChrObj* anchor = GetAnchor();
    return anchor ? static_cast<esCvsAnchor*>(anchor)->UpdateAnchorPos(sheet) : FALSE;
}

void* esCanvas::UndataAnchorHost(WORD& code, void* data, int& size)
{
    if (code == 532)
    {
        esChrObj* host = GetAnchor();
        if (!host) return data;
        auto* anchor = static_cast<esCvsAnchor*>(host);
        anchor->SetModifiedFlags(0);
        void* site = anchor->GetSiteInfo(size);
        code = 533;
        anchor->SetCanvas(nullptr);
        m_pHost = nullptr;
        // The anchor's character goes with it: Detach would leave a space behind at every undo.
        esObject* text = anchor->GetParent();
        if (text && text->Is(ES_TYPE_EQLINE, ES_TYPE_PARA))
            static_cast<esTextLine*>(text)->DeleteForRange(anchor->Pos(), anchor->Pos() + 1, 1);
        else
            anchor->DeleteSlef(0, 0);
        return site;
    }
    if (code != 533 || !data || size < 20 || m_pHost) return data;
    int32_t site[5];
    std::memcpy(site, data, sizeof site);
    esUndo* undo = esObject::m_pUndo;
    esObject* text = undo && site[1] ? undo->GetAt(site[1]) : nullptr;
    if (text && !text->Is(ES_TYPE_EQLINE, ES_TYPE_PARA)) text = nullptr;
    auto* anchor = new esCvsAnchor();
    anchor->SetID(site[0]);
    anchor->SetPos((WORD)site[2]);
    anchor->m_nVersusOffX = site[3];
    anchor->m_nOffsetY = site[4];
    anchor->SetCanvas(this);
    if (!text || !static_cast<esText*>(text)->AddChrObj(anchor, (WORD)site[2], nullptr))
    {
        // No text, or one that cannot take the anchor back, leaves the canvas free: an anchor
        // outside any text has no owner and would keep the canvas from its list.
        anchor->SetCanvas(nullptr);
        delete anchor;
        m_pHost = nullptr;
        return data;
    }
    anchor->SetModifiedFlags(0);
    code = 532;
    size = 0;
    return nullptr;
}

// The hosts in text hold their canvas as the flow sees it; here it is known to be a canvas.
esCanvas* esEmbedder::GetCanvas() const
{
    return static_cast<esCanvas*>(m_pCanvas);
}

esCanvas* esCvsAnchor::GetCanvas() const
{
    return static_cast<esCanvas*>(m_pCanvas);
}

esAnchoredObj* esAnchoredObj::MakeCanvas()
{
    return new esCanvas();
}

int esCanvas::GetPictureKind(WORD& kind) const
{
    esSegImage* image = IsImageFigure();
    if (!image) return 0;
    // Only a picture segment that is also a dimension has labels of its own.
    const esDimBase* dim = dynamic_cast<const esDimBase*>(static_cast<const esSeg*>(image));
    const esLableBox* label = dim ? dim->GetActiveTextObj() : nullptr;
    kind = label ? label->type() : 0xFFFF;
    return 1;
}

esAnchoredObj* esAnchoredObj::FirstIn(const esCanvasList* list)
{
    return list ? list->GetFirst() : nullptr;
}

void esAnchoredObj::AppendTo(esCanvasList* list, esAnchoredObj* obj)
{
    if (list) list->Append(static_cast<esCanvas*>(obj));
}

void esAnchoredObj::InsertInto(esCanvasList* list, esAnchoredObj* obj)
{
    if (list) list->Insert(obj ? obj->GetAnchoredObject() : nullptr, nullptr, 0);
}

esAnchoredObj* esAnchoredObj::Of(esCanvas* canvas)
{
    return canvas;
}

const esAnchoredObj* esAnchoredObj::Of(const esCanvas* canvas)
{
    return canvas;
}
