// The connector shape: its identity and interactive creation.
#include "document/shapes/esshapelink.h"

#include <memory>

#include "document/brushes/espeninfo.h"
#include "document/brushes/esscriber.h"
#include "document/core/esfigure.h"
#include "document/core/esrender.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esseglinkelbow.h"
#include "document/segments/esseglinkhv.h"
#include "document/segments/esseglinkline.h"
#include "graphics/render/eggraphics.h"

const WCHAR esShapeLink::classid_esShapeLink[] = u"esShapeLink";

ZOBJECT_IDENTITY(esShapeLink, esShapeCap)

namespace
{
// Cap words of the kinds' arrow bits: kind 1 size 4, and the kind 0x17 caps.
const WORD kCapArrow = 0x0401;
const WORD kCapRound = 0x0417;
// Shape flags of a connector made by the user.
const DWORD kLinkFlags = 0x04070037;
} // namespace

esSegLinkLine* esShapeLink::NewLinkLine(WORD kind, zPoint at)
{
    // The curved connector has no kind with the 0x30 caps.
    if (kind == 0x9033) return nullptr;
    switch (kind & ~0x30)
    {
    case 0x9001:
        return new esSegLinkLine(at);
    case 0x9002:
        return new esSegElbowLinkiLine(at);
    case 0x9003:
        return new esSegBezierLink(at);
    case 0x9404:
        return new esSegLinkHVLine(at);
    default:
        return nullptr;
    }
}

esShapeLink::esShapeLink(esSnapManager* snap, WORD kind, DWORD) : esShapeCap()
{
    m_wType = ES_TYPE_SHAPE_LINK;
    if (m_penInfo.m_crColor == 0) m_penInfo.m_crColor = 0xFF01;
    m_dwFlags = kLinkFlags;
    switch (kind & 0x30)
    {
    case 0x10: m_wEndCap = kCapArrow; break;
    case 0x20: m_wStartCap = m_wEndCap = kCapArrow; break;
    case 0x30: m_wStartCap = m_wEndCap = kCapRound; break;
    default: break;
    }
    if (!snap) return;
    esSegLinkLine* line = NewLinkLine(kind, zPoint(snap->GetSnapPoint(0)));
    if (!line) return;
    Insert(line, nullptr, 0);
    int index = -1;
    if (esObject* target = snap->GetLinkInfo(index)) line->SetLinkInfo(0, target, index, 0);
}

esSegLinkLine* esShapeLink::GetLinkLine() const
{
    return m_pSeg && m_pSeg->isKindOf(esSegLinkLine::ID()) ? static_cast<esSegLinkLine*>(m_pSeg) : nullptr;
}

void esShapeLink::Render(esRender* render)
{
    if (!render || !m_pSeg || m_penInfo.m_crColor == 0) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    const UINT state = g->Save();
    // The route is mapped by what lies between the draw point and the present transform, so
    // that the pen and the caps keep the draw point's width.
    Gdiplus::Matrix between;
    Gdiplus::Matrix* m = g->GobackToDrawPoint(between);
    tag_EPPATH path{nullptr, nullptr, 0, 0};
    m_pSeg->get_path(&path, m);
    std::unique_ptr<eg_graphics::egPen> pen(m_penInfo.CreatePen(render, m_wStartCap, m_wEndCap));
    if (pen && path.count >= 2)
        esScriber::DrawTypedLines(render, pen.get(), path.pts, path.types, path.count, m_wStartCap, m_wEndCap,
                                  1, 0);
    pen.reset();
    g->Restore(state);
}

elfSubject* esShapeLink::Load(elfPage* page, elfSubject* parent)
{
    if (!page) return parent;
    RECT rect = GetSolidRect(1);
    elfSubject* subject = page->NewSubj(this, parent, &rect, 1, m_pRole);
    if (!subject || !m_pSeg || !subject->AddPen(page, &m_penInfo, 1)) return subject;
    esMoldPath mold;
    m_pSeg->LoadPath(&mold);
    // Mode 1: the outline is stroked with the pen just added.
    mold.Load(page, subject, 1, m_penInfo.m_nWidth, m_wStartCap, m_wEndCap);
    return subject;
}
