// Line and arrow shapes: construction, drawing and scene loading through the segment, storage,
// copies, equality, colours, snap points, the pen and arrow properties and their undo.
#include "document/shapes/esshapeline.h"

#include "document/segments/essegrulertext.h"
#include "document/segments/esseggrid.h"
#include "document/segments/essegbond.h"
#include "document/segments/essegpoint.h"
#include "document/segments/essegruler.h"
#include "document/segments/essegarcruler.h"
#include "document/segments/essegglow.h"
#include "document/segments/essegmatchman.h"
#include "document/segments/essegsection.h"
#include "document/segments/essegtext.h"

#include "base/zarchive.h"
#include "base/zarray.h"
#include "document/animation/esrole.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/segments/eslinelist.h"
#include "document/segments/esseg.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esshapepath.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"

const WCHAR esShapeLine::classid_esShapeLine[] = u"esShapeLine";
const WCHAR esShapeCap::classid_esShapeCap[] = u"esShapeCap";

ZOBJECT_IDENTITY(esShapeLine, esShapeBase)
ZOBJECT_IDENTITY(esShapeCap, esShapeLine)

namespace
{
// Files up to this version did not know the group-outline option: their shapes all act so.
const DWORD kVerLineGroupOutline = 0x01000202;
// The colour form of pen colours read from files.
const WORD kPenColorKind = 17;
// The figures' default flags: line colour and width offered, able to act as the group outline.
const DWORD kLineFigureFlags = 0x04000005;
// Axes and arrow lines: colour, style and width (also as group properties), both arrows.
const DWORD kCapFigureFlags = 0x04070037;
const WORD kLineNoArrow = 0x0400;
// A converted outline offers every attribute, as a drawn path does.
const DWORD kPathConvertedFlags = 0x40700FF;
// Pen width of a line offering a colour but drawn with none.
const int kLineVisibleWidth = 40;

// What a colour item shows: a scheme colour as it is, an ARGB colour opaque.
DWORD PenItemColor(DWORD colour)
{
    return colour < 0x1000000 ? colour : (colour | 0xFF000000);
}

// The alpha of a colour: the second byte of a scheme colour, the top byte of an ARGB one.
DWORD PenItemAlpha(DWORD colour)
{
    return colour < 0x1000000 ? (colour >> 8) & 0xFF : colour >> 24;
}

// The modified item's value, or -1 when it is absent or unchanged.
int LineModifiedValue(esPropGroup* group, WORD id)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    return item && item->IsModified() ? item->GetIntValue() : -1;
}

// An arrow word with a modified kind item (low byte) and size item (high byte) taken in.
WORD LineArrowFromItems(esPropGroup* group, WORD word, WORD kindId, WORD sizeId)
{
    const int kind = LineModifiedValue(group, kindId);
    const int size = LineModifiedValue(group, sizeId);
    if (kind >= 0) word = (WORD)((word & 0xFF00) | (kind & 0xFF));
    if (size >= 0) word = (WORD)((word & 0x00FF) | ((size & 0xFF) << 8));
    return word;
}
} // namespace

// ================================================================ esShapeLine

esShapeLine::esShapeLine()
{
    m_wType = ES_TYPE_SHAPE_LINE;
}

esShapeLine::esShapeLine(esShapeLine* model) : esShapeLine()
{
    if (!model) return;
    m_penInfo = model->m_penInfo;
    m_dwFlags = model->m_dwFlags;
}

esShapeLine::esShapeLine(const POINT& pt, WORD code, DWORD param) : esShapeLine()
{
    OnStructure(pt, code, param);
}

esShapeLine::esShapeLine(esSnapManager* manager, WORD code, DWORD param) : esShapeLine()
{
    OnStructure(manager ? manager->GetSnapPoint(0) : POINT{0, 0}, code, param);
}

void esShapeLine::SetSeg(esSeg* seg)
{
    if (seg == m_pSeg) return;
    delete m_pSeg;
    m_pSeg = seg;
    if (seg) seg->SetParent(this);
}

void esShapeLine::OnStructure(const POINT& pt, WORD code, DWORD param)
{
    m_wType = ES_TYPE_SHAPE_LINE;
    if (m_penInfo.m_crColor == 0) m_penInfo.m_crColor = 0xFF01;
    m_dwFlags = kLineFigureFlags;
    // Points, and the constructed points of the geometry tools (0xExxx) until they are found.
    if (code == ES_SEG_POINT || (code & 0xF000) == 0xE000)
    {
        m_penInfo.m_nWidth = 200;
        m_pSeg = new esSegPoint(zPoint(pt.x, pt.y), code);
        m_pSeg->SetParent(this);
        return;
    }
    switch (code)
    {
    case ES_SEG_GRID:
        m_pSeg = new esSegGrid(zPoint(pt.x, pt.y), 0x20002);
        m_dwFlags |= 0x20002;
        break;
    case ES_SEG_SECTION_LINE:
        m_pSeg = new esSegSectionLine(zPoint(pt.x, pt.y));
        m_dwFlags |= 0x20002;
        break;
    case ES_SEG_SURFACE:
        m_pSeg = new esSegSurface(zPoint(pt.x, pt.y));
        m_dwFlags |= 0x20002;
        break;
    // A text box shows no outline until the user gives it a pen.
    case ES_SEG_TEXT:
        m_pSeg = new esSegText(zPoint(pt.x, pt.y));
        m_penInfo.m_crColor = 0;
        m_dwFlags |= 0x20002;
        break;
    case ES_SEG_BOND:
        m_pSeg = new esSegBond(zPoint(pt.x, pt.y), (BYTE)(param & 0xFF));
        m_dwFlags |= 2;
        break;
    // Both ruler tools make the one ruler kind.
    case ES_SEG_RULER:
    case 0x6008:
        m_pSeg = new esSegRuler(zPoint(pt.x, pt.y));
        break;
    case ES_SEG_ARC_RULER:
        m_pSeg = new esSegArcRuler(zPoint(pt.x, pt.y));
        break;
    case ES_SEG_RULER_TEXT_A:
        m_pSeg = new esSegRulerTextA(zPoint(pt.x, pt.y));
        break;
    case ES_SEG_RULER_TEXT_B:
        m_pSeg = new esSegRulerTextB(zPoint(pt.x, pt.y));
        break;
    case ES_SEG_CIRCLES:
        m_pSeg = new esSegCircels(zPoint(pt.x, pt.y));
        m_dwFlags |= 0x20002;
        break;
    case ES_SEG_MATCHMAN:
        m_pSeg = new esSegMatchMan(zPoint(pt.x, pt.y));
        m_dwFlags = 7;
        m_penInfo.m_nWidth = 100;
        break;
    default:
        break;
    }
    if (m_pSeg)
    {
        m_pSeg->SetParent(this);
        return;
    }
    // The other teaching figures (labels, place holders) bring their segment, and
    // the pen and flags that go with it, once its segment class joins the family; until then a
    // figure code makes the plain line shape of an unknown code: no segment.
}

// ---------------------------------------------------------------- drawing

void esShapeLine::FillDrawParam(tag_DRAWPARAM* dp)
{
    *dp = tag_DRAWPARAM{0, &m_penInfo, nullptr, 0, 0, nullptr, m_dwFlags};
}

void esShapeLine::Render(esRender* render)
{
    tag_DRAWPARAM dp;
    FillDrawParam(&dp);
    RenderSegment(render, &dp);
}

elfSubject* esShapeLine::LoadSegment(elfPage* page, elfSubject* parent, tag_DRAWPARAM* dp)
{
    if (!page) return parent;
    RECT rect = GetSolidRect(1);
    elfSubject* subject = page->NewSubj(this, parent, &rect, 1, m_pRole);
    if (m_pSeg && subject) m_pSeg->Load(page, subject, dp);
    return subject;
}

elfSubject* esShapeLine::Load(elfPage* page, elfSubject* parent)
{
    tag_DRAWPARAM dp;
    FillDrawParam(&dp);
    return LoadSegment(page, parent, &dp);
}

// ---------------------------------------------------------------- storage, copies, equality

void esShapeLine::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esShapeBase::Serialize(ar, sheet, flags);
    m_penInfo.Serialize(ar);
    if (ar.IsStoring() || !sheet) return;
    if (esStyleSheet::version(sheet) <= kVerLineGroupOutline) m_dwFlags |= ES_SHAPE_GROUP_OUTLINE;
    m_penInfo.m_crColor = sheet->ToEpColor(m_penInfo.m_crColor, kPenColorKind);
}

void esShapeLine::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esShapeBase::CopyFrom(src, exchanger);
    if (src && src != this && src->isKindOf(esShapeLine::ID()))
        m_penInfo = static_cast<const esShapeLine*>(src)->m_penInfo;
}

int esShapeLine::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esShapeBase::IsEqual(other, sheet) || !other->isKindOf(esShapeLine::ID())) return 0;
    const esPenInfo& o = static_cast<esShapeLine*>(other)->m_penInfo;
    return m_penInfo.m_crColor == o.m_crColor && m_penInfo.m_dwStyle == o.m_dwStyle &&
                   m_penInfo.m_nWidth == o.m_nWidth
               ? 1
               : 0;
}

// ---------------------------------------------------------------- colours and snap points

int esShapeLine::GetColors(zArray<DWORD>* colours, DWORD request)
{
    if (!colours) return 0;
    const DWORD colour = m_penInfo.m_crColor;
    if ((request & 1) && colour && colours->Find(colour) < 0) colours->Add(colour);
    return colours->GetCount() >= 16 ? 1 : 0;
}

void esShapeLine::ToFixColor(const esColorScheme* scheme)
{
    const DWORD colour = m_penInfo.m_crColor;
    if (!scheme || colour == 0 || colour >= 0x1000000) return;
    const DWORD fixed = scheme->GetColor(colour);
    if (fixed == colour) return;
    if (esUndo* undo = GetUndo()) undo->Rec_DWord(this, ES_PROP_PEN_COLOR, colour);
    m_penInfo.m_crColor = fixed;
}

int esShapeLine::GetSnapPoints(POINT* pts, zRect& rc)
{
    if (!pts || !m_pSeg) return 0;
    switch (m_pSeg->type())
    {
    case 0x6001:
    {
        // A point figure: its one point.
        int n = 0;
        const POINT* built = m_pSeg->GetPoints(n);
        if (!built || n < 1) return 0;
        pts[0] = built[0];
        rc = zRect(pts[0].x, pts[0].y, pts[0].x, pts[0].y);
        return 1;
    }
    case 0x6010:
        // A bond: its two ends.
        pts[0] = m_pSeg->GetAcmePoint(0);
        pts[1] = m_pSeg->GetAcmePoint(1);
        rc = zRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y);
        rc.NormalizeRect();
        return 2;
    case 0x6002:
        // A grid: the middles of its sides and its centre.
        return GetCommonSidePoints(pts, rc);
    default:
        return 0;
    }
}

// ---------------------------------------------------------------- properties and undo

void esShapeLine::LoadProp(esPropManager* manager, DWORD request)
{
    if (!manager) return;
    const DWORD r = request & m_dwFlags;
    if (r & (ES_SHAPE_LINE_COLOR | ES_SHAPE_LINE_STYLE | ES_SHAPE_LINE_WIDTH))
    {
        esPropGroup* group = manager->GetPropGroup(ES_PROP_SHAPE_PEN, this);
        const DWORD colour = m_penInfo.m_crColor, style = m_penInfo.m_dwStyle;
        if (r & ES_SHAPE_LINE_COLOR)
        {
            group->AddItem(ES_PROP_PEN_COLOR, PenItemColor(colour));
            group->AddItem(ES_PROP_PEN_ALPHA, PenItemAlpha(colour));
        }
        if (r & ES_SHAPE_LINE_WIDTH) group->AddItem(ES_PROP_PEN_WIDTH, m_penInfo.m_nWidth);
        if (r & ES_SHAPE_LINE_STYLE)
        {
            group->AddItem(ES_PROP_PEN_DASH, (int)(style & 0xFF));
            group->AddItem(ES_PROP_PEN_START_CAP, (int)((style >> 8) & 0xF));
            group->AddItem(ES_PROP_PEN_END_CAP, (int)((style >> 12) & 0xF));
        }
    }
    esShapeBase::LoadProp(manager, request);
}

void esShapeLine::SaveProp(esPropManager* manager, DWORD request)
{
    if (!manager) return;
    const DWORD r = request & m_dwFlags;
    esPropGroup* group = manager->FindGroup(ES_PROP_SHAPE_PEN);
    if (group)
    {
        if ((r & ES_SHAPE_LINE_WIDTH) &&
            esUndo::CheckWrite(this, m_penInfo.m_nWidth, group->Find(ES_PROP_PEN_WIDTH), 1) && !IsPath() && m_pSeg)
            m_pSeg->SetModifiedFlags(0);
        if (r & ES_SHAPE_LINE_COLOR)
        {
            esPropItem* text = group->Find(ES_PROP_PEN_TEXT_COLOR);
            if (!text)
                esUndo::CheckWriteColor(this, m_penInfo.m_crColor, group, ES_PROP_PEN_COLOR, ES_PROP_PEN_ALPHA);
            else if (text->IsModified())
                // Label segments, which take the text colour themselves, are not built yet: the
                // text colour is the pen's.
                esUndo::CheckWrite(this, m_penInfo.m_crColor, text, 1);
            // A colour chosen for a line drawn with no width is meant to be seen.
            if (m_penInfo.m_crColor != 0 && m_penInfo.m_nWidth == 0)
            {
                if (esUndo* undo = GetUndo()) undo->Rec_Int(this, ES_PROP_PEN_WIDTH, m_penInfo.m_nWidth);
                m_penInfo.m_nWidth = kLineVisibleWidth;
            }
        }
        if (r & ES_SHAPE_LINE_STYLE)
        {
            DWORD style = m_penInfo.m_dwStyle;
            const int dash = LineModifiedValue(group, ES_PROP_PEN_DASH);
            if (dash >= 0) style = (style & ~0xFFu) | ((DWORD)dash & 0xFF);
            // A closed figure has no ends to cap.
            if (!IsClosed())
            {
                const int start = LineModifiedValue(group, ES_PROP_PEN_START_CAP);
                const int end = LineModifiedValue(group, ES_PROP_PEN_END_CAP);
                if (start >= 0) style = (style & ~0xF00u) | (((DWORD)start & 0xF) << 8);
                if (end >= 0) style = (style & ~0xF000u) | (((DWORD)end & 0xF) << 12);
            }
            if (style != m_penInfo.m_dwStyle)
            {
                if (esUndo* undo = GetUndo()) undo->Rec_Int(this, ES_PROP_PEN_DASH, (int)m_penInfo.m_dwStyle);
                m_penInfo.m_dwStyle = style;
            }
        }
    }
    esShapeBase::SaveProp(manager, request);
}

void esShapeLine::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (!esSwapUndoSlots(code, out, in, esSlot(ES_PROP_PEN_COLOR, m_penInfo.m_crColor),
                         esSlot(ES_PROP_PEN_TEXT_COLOR, m_penInfo.m_crColor),
                         esSlot(ES_PROP_PEN_WIDTH, m_penInfo.m_nWidth),
                         esSlot(ES_PROP_PEN_DASH, m_penInfo.m_dwStyle)))
        esShapeBase::Undo(code, out, in);
}

esShapeBase* esShapeLine::GrapConvert() const
{
    if (!Is(ES_TYPE_SHAPE_LINE, ES_TYPE_SHAPE_CAP) || !m_pSeg) return nullptr;
    // Points and ruler texts have no outline to keep.
    if (m_pSeg->Is(0x6001, 0x600A, 0x600B)) return nullptr;
    esShapePath* path = new esShapePath();
    path->InitPropertys(this, 1);
    path->m_dwFlags = kPathConvertedFlags;
    esLineList list;
    m_pSeg->LoadObjPoints(&list, IsCyclic());
    list.GetShape(path);
    if (path->IsEmpty())
    {
        delete path;
        return nullptr;
    }
    return path;
}

// ================================================================ esShapeCap

esShapeCap::esShapeCap()
{
    m_wType = ES_TYPE_SHAPE_CAP;
    m_dwFlags |= ES_SHAPE_GROUP_OUTLINE | ES_SHAPE_ARROWS;
}

esShapeCap::esShapeCap(esSnapManager* manager, WORD code, DWORD)
{
    m_wType = ES_TYPE_SHAPE_CAP;
    m_dwFlags = kCapFigureFlags;
    m_wStartCap = m_wEndCap = kLineNoArrow;
    if (m_penInfo.m_crColor == 0) m_penInfo.m_crColor = 0xFF01;
    const POINT pt = manager ? manager->GetSnapPoint(0) : POINT{0, 0};
    if (code == ES_SEG_GLOW)
    {
        m_pSeg = new esSegGlow(zPoint(pt.x, pt.y));
        m_pSeg->SetParent(this);
    }
    // Axes and arrow lines bring their segments (and their end arrows) once their segment
    // classes join the family; until then a code makes an arrow shape without one.
}

void esShapeCap::Render(esRender* render)
{
    tag_DRAWPARAM dp;
    FillDrawParam(&dp);
    dp.startArrow = m_wStartCap;
    dp.endArrow = m_wEndCap;
    RenderSegment(render, &dp);
}

elfSubject* esShapeCap::Load(elfPage* page, elfSubject* parent)
{
    tag_DRAWPARAM dp;
    FillDrawParam(&dp);
    dp.startArrow = m_wStartCap;
    dp.endArrow = m_wEndCap;
    return LoadSegment(page, parent, &dp);
}

void esShapeCap::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esShapeLine::Serialize(ar, sheet, flags);
    // The arrow words travel only while the shape offers an arrow.
    if (!(m_dwFlags & ES_SHAPE_ARROWS)) return;
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wStartCap);
        ar.WriteWord(m_wEndCap);
        return;
    }
    m_wStartCap = ar.ReadWord();
    m_wEndCap = ar.ReadWord();
}

ES_OWN_FIELDS_COPY_AND_EQUAL(esShapeCap, esShapeLine)

void esShapeCap::LoadProp(esPropManager* manager, DWORD request)
{
    esShapeLine::LoadProp(manager, request);
    const DWORD r = request & m_dwFlags;
    if (!manager || !(r & ES_SHAPE_ARROWS) || IsClosed()) return;
    esPropGroup* group = manager->GetPropGroup(ES_PROP_SHAPE_PEN, this);
    if (r & ES_SHAPE_START_ARROW)
    {
        group->AddItem(ES_PROP_START_ARROW, (int)(m_wStartCap & 0xFF));
        group->AddItem(ES_PROP_START_ARROW_SIZE, (int)(m_wStartCap >> 8));
    }
    if (r & ES_SHAPE_END_ARROW)
    {
        group->AddItem(ES_PROP_END_ARROW, (int)(m_wEndCap & 0xFF));
        group->AddItem(ES_PROP_END_ARROW_SIZE, (int)(m_wEndCap >> 8));
    }
}

void esShapeCap::SaveProp(esPropManager* manager, DWORD request)
{
    esShapeLine::SaveProp(manager, request);
    const DWORD r = request & m_dwFlags;
    if (!manager || !(r & ES_SHAPE_ARROWS) || IsClosed()) return;
    esPropGroup* group = manager->FindGroup(ES_PROP_SHAPE_PEN);
    if (!group) return;
    esUndo* undo = GetUndo();
    const WORD start = LineArrowFromItems(group, m_wStartCap, ES_PROP_START_ARROW, ES_PROP_START_ARROW_SIZE);
    if (start != m_wStartCap)
    {
        if (undo) undo->Rec_UShort(this, ES_PROP_START_ARROW, m_wStartCap);
        m_wStartCap = start;
    }
    const WORD end = LineArrowFromItems(group, m_wEndCap, ES_PROP_END_ARROW, ES_PROP_END_ARROW_SIZE);
    if (end != m_wEndCap)
    {
        if (undo) undo->Rec_UShort(this, ES_PROP_END_ARROW, m_wEndCap);
        m_wEndCap = end;
    }
}

void esShapeCap::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (!esSwapUndoSlots(code, out, in, esSlot(ES_PROP_START_ARROW, m_wStartCap),
                         esSlot(ES_PROP_END_ARROW, m_wEndCap)))
        esShapeLine::Undo(code, out, in);
}
