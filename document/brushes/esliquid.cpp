// The liquid fill's values, copies, stored form and undo of its fields.
#include "document/brushes/esliquid.h"

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/ztime.h"
#include "document/core/escolorset.h"
#include "document/core/esprop.h"
#include "document/core/esobject.h"
#include "document/core/espainter.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "graphics/render/eggraphics.h"
#include "document/style/esfields.h"
#include "document/style/esstylesheet.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfliguid.h"
#include "document/scene/elfscene.h"

#include <algorithm>

namespace
{
// Colour forms of the document's colour encoding for the surface line and the body.
const WORD kLiquidLineColorForm = 1;
const WORD kLiquidFillColorForm = 17;
// The level counts in thousandths of the vessel's height.
const int kLevelFull = 1000;

// Multiplies in 64 bits so that a tall vessel cannot overflow, and holds a level above 1000 at the
// top. With top 100, bottom 500 and level 250 the result is 500 - 400 * 250 / 1000 = 400.
LONG LevelY(LONG top, LONG bottom, WORD level)
{
    const INT64 l = level > kLevelFull ? kLevelFull : level;
    return (LONG)(bottom - ((INT64)bottom - top) * l / kLevelFull);
}
} // namespace

// The cast drops the fraction: a vessel 333 high at level 500 gives 166, not 167. A level above
// 1000 is not held here and gives more than the vessel's height, so the caller has to limit it.
int esFluid::compute(int vesselHeight) const
{
    if (!m_wLevel) return 0;
    return (int)((float)vesselHeight * (float)m_wLevel / 1000.0f);
}

// Unsigned arithmetic wraps by definition, so every tick count is valid. Zero ticks give 2531011,
// whose upper part is 38, so the seed is 38. The modulo keeps results within 0 to 254.
BYTE esLiquid::SeedFromTicks(DWORD ticks)
{
    const unsigned x = ticks * 214013u + 2531011u;
    return (BYTE)(((x >> 16) & 0x7FFF) % 255);
}

void esLiquid::SetRandTime()
{
    // Only the low byte changes; the mode, band width and density in the upper three bytes must
    // survive a new seed.
    m_dwStyle = (m_dwStyle & ~0xFFu) | SeedFromTicks(zApiGetTickCount());
}

POINT esLiquid::GetHandlePoint(const RECT& vessel) const
{
    // The edges are added in 64 bits because their sum can exceed a LONG even when their middle
    // fits.
    return POINT{(LONG)(((INT64)vessel.left + vessel.right) / 2), LevelY(vessel.top, vessel.bottom, m_wLevel)};
}

void esLiquid::OnDraw(esRender* render, eg_graphics::egPath& path, const Gdiplus::Matrix*)
{
    if (!render || !m_wLevel) return;
    Gdiplus::Rect bounds;
    if (!path.GetBounds(&bounds, nullptr, nullptr) || bounds.Width <= 0 || bounds.Height <= 0) return;
    const int h = compute(bounds.Height);
    // A liquid less than one unit high draws nothing, not even its surface line.
    if (h <= 0) return;
    // compute can return more than the height for a level above 1000; the minimum keeps the
    // surface from rising over the vessel's bounds.
    const LONG y = bounds.Y + bounds.Height - std::min(h, bounds.Height);
    const RECT liquid{bounds.X, y, bounds.X + bounds.Width, bounds.Y + bounds.Height};
    if (!render->IsVisible(&liquid)) return;
    if (render->IsToolMode())
    {
        // A plain sketch: the body and a thin surface line, no pattern.
        eg_graphics::egGraphics* g = render->GetGraphics(1);
        if (!g) return;
        // Save and Restore bracket the clip, so the vessel outline does not limit what is drawn on
        // these graphics afterwards. No return may be put between them.
        const UINT state = g->Save();
        g->SetClip(&path);
        if (m_crFill)
        {
            eg_graphics::egSolidBrush brush{Gdiplus::Color(render->MakeBrushColor(m_crFill, 255))};
            g->FillRectangle(&brush, Gdiplus::Rect(liquid.left, liquid.top, liquid.right - liquid.left,
                                                   liquid.bottom - liquid.top));
        }
        if (m_crLine)
        {
            // Half the GetLPM value, without the floor of 50 units that SurfacePenWidth applies to
            // the full drawing.
            eg_graphics::egPen pen(render->MakeSolidColor(m_crLine, 255), (float)render->GetLPM(1, 0.01f) / 2.0f);
            g->DrawLine(&pen, (int)liquid.left, (int)liquid.top, (int)liquid.right, (int)liquid.top);
        }
        g->Restore(state);
        return;
    }
    // Zero is tested before the conversion, so that it reaches PaintLiquid as zero, its sign to
    // leave out that part.
    PaintLiquid(render, m_crLine ? render->MakeBrushColor(m_crLine, 255) : 0,
                m_crFill ? render->MakeBrushColor(m_crFill, 255) : 0, m_dwStyle, path, liquid);
}

void esLiquid::PaintLiquid(esPainter* painter, DWORD line, DWORD fill, DWORD style, eg_graphics::egPath& vessel,
                           const RECT& liquid)
{
    eg_graphics::egGraphics* g = painter ? painter->GetGraphics(3) : nullptr;
    if (!g || liquid.bottom <= liquid.top || liquid.right <= liquid.left) return;
    const UINT state = g->Save();
    // The liquid rectangle spans the full width of the bounds, so this clip alone gives the body,
    // pattern and line the vessel's shape.
    g->SetClip(&vessel);
    if (fill)
    {
        eg_graphics::egSolidBrush brush{Gdiplus::Color(fill)};
        g->FillRectangle(&brush, Gdiplus::Rect(liquid.left, liquid.top, liquid.right - liquid.left,
                                               liquid.bottom - liquid.top));
    }
    // The pattern goes over the body and under the surface line. It uses the line colour, so a
    // line colour of 0 drops the pattern as well.
    if (line && BandAllowsPattern(style, liquid)) DrawSurface(painter, g, liquid, style, line);
    if (line)
    {
        eg_graphics::egPen pen(line, SurfacePenWidth(painter));
        g->DrawLine(&pen, (int)liquid.left, (int)liquid.top, (int)liquid.right, (int)liquid.top);
    }
    g->Restore(state);
}

int esLiquid::Load(elfPage* page, elfSubject* subject, const RECT& vessel)
{
    if (!subject || m_wLevel == 0) return 0;
    // Level comes before style here, while esFluid's constructor takes style before level; both
    // are integers, so mind the order.
    subject->Add(page, new elfLiguid(m_crLine, m_crFill, m_wLevel, m_dwStyle, vessel), 1);
    return 1;
}

int esLiquid::SetLiquidHight(int step, esUndo* undo, esObject* owner, esSnapManager* snap)
{
    switch (step)
    {
    case 0:
        // Step 2 compares with this value and records it, so a drag has to begin with step 0.
        m_wDragStart = m_wLevel;
        return 1;
    case 1:
    {
        const LONG top = m_rcVessel.top, bottom = m_rcVessel.bottom;
        // The vessel must have been given through SetVesselRect; the default empty rectangle ends
        // here, before the division by its height.
        if (!snap || bottom <= top) return 0;
        POINT p = snap->GetSnapPoint(0);
        // Holding the pointer within the vessel keeps the level below in 0 to 1000, so its cast to
        // WORD loses only the fraction.
        p.y = std::clamp(p.y, top, bottom);
        p.x = (LONG)(((INT64)m_rcVessel.left + m_rcVessel.right) / 2);
        // The manager gets the corrected point even when the level turns out unchanged.
        snap->ResetSnapPointPos(p);
        // With top 100, bottom 500 and the pointer at 400, 100 / 400 * 1000 gives level 250.
        const WORD level = (WORD)((double)(bottom - p.y) / (double)(bottom - top) * kLevelFull);
        if (level == m_wLevel) return 0;
        m_wLevel = level;
        return 1;
    }
    case 2:
        // A drag that ends where it began leaves no undo record.
        if (!undo || !owner || m_wLevel == m_wDragStart) return 0;
        undo->Rec_UShort(owner, ES_UNDO_LIQUID_LEVEL, m_wDragStart);
        return 1;
    default:
        return 0;
    }
}

esLiquid* esLiquid::Clone() const
{
    // The vessel rectangle and drag start are not copied; a clone needs its own SetVesselRect
    // before its level can be dragged.
    esLiquid* copy = new esLiquid();
    copy->m_crLine = m_crLine;
    copy->m_crFill = m_crFill;
    copy->m_wLevel = m_wLevel;
    copy->m_dwStyle = m_dwStyle;
    return copy;
}

int esLiquid::IsEqual(const esLiquid* other) const
{
    // A null other counts as different. The vessel and drag start take no part, as they belong to
    // the host and the drag.
    return other && other->m_crLine == m_crLine && other->m_crFill == m_crFill && other->m_wLevel == m_wLevel &&
           other->m_dwStyle == m_dwStyle;
}

void esLiquid::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        // The order and widths are the stored format and must match the reads below. The sheet is
        // not used when storing: colours go out as they are held.
        ar.WriteDWord(m_crLine);
        ar.WriteDWord(m_crFill);
        ar.WriteDWord(m_dwStyle);
        ar.WriteWord(m_wLevel);
        return;
    }
    // All four values are read into locals first, so a read that raises on short data leaves the
    // liquid as it was.
    const DWORD line = ar.ReadDWord();
    const DWORD fill = ar.ReadDWord();
    const DWORD style = ar.ReadDWord();
    const WORD level = ar.ReadWord();
    m_crLine = esStyleSheet::ToEpColor(sheet, line, kLiquidLineColorForm);
    m_crFill = esStyleSheet::ToEpColor(sheet, fill, kLiquidFillColorForm);
    m_dwStyle = style;
    m_wLevel = level;
}

BYTE* esLiquid::GetObjData(int& size)
{
    return esStoreToBlock([this](zArchive& ar) { Serialize(ar, nullptr, 0); }, size);
}

void esLiquid::SetObjData(const BYTE* data, int size)
{
    zMemory block(4096);
    // Null or empty data leaves the block empty, and the reads in Serialize then raise as for any
    // short block.
    if (data && size > 0) block.CopyFrom(data, (unsigned)size);
    zArchive ar(&block, 1);
    Serialize(ar, nullptr, 0);
    ar.Close();
}

int esLiquid::Undo(WORD code, zArchive& out, zArchive& in)
{
    // The three DWORD fields share one swap through this pointer; the level is a WORD and needs
    // its own call. Since the current value goes out as the recorded one comes in, the same code
    // can serve undo and redo.
    DWORD* field = nullptr;
    switch (code)
    {
    case ES_UNDO_LIQUID_STYLE: field = &m_dwStyle; break;
    case ES_UNDO_LIQUID_LINE_COLOR: field = &m_crLine; break;
    case ES_UNDO_LIQUID_FILL_COLOR: field = &m_crFill; break;
    case ES_UNDO_LIQUID_LEVEL:
        esSwapFieldValue(code, out, in, m_wLevel);
        return 1;
    default: return 0;
    }
    esSwapFieldValue(code, out, in, *field);
    return 1;
}

// ================================================================ property items

esLiquid::esLiquid(esPropGroup* group)
{
    if (!group) return;
    // Items are taken whether or not they were modified, unlike in SaveProp; a missing item leaves
    // the default.
    if (esPropItem* item = group->Find(ES_UNDO_LIQUID_LINE_COLOR)) m_crLine = item->GetDWordValue();
    if (esPropItem* item = group->Find(ES_UNDO_LIQUID_FILL_COLOR)) m_crFill = item->GetDWordValue();
    if (esPropItem* item = group->Find(ES_UNDO_LIQUID_STYLE)) m_dwStyle = item->GetDWordValue();
    if (esPropItem* item = group->Find(ES_UNDO_LIQUID_LEVEL)) m_wLevel = (WORD)item->GetIntValue();
    // Must follow the style item, because in mode 2 the new seed replaces the low byte that item
    // brought.
    if (((m_dwStyle >> 8) & 0xFF) == 2) SetRandTime();
}

void esLiquid::LoadProp(esPropGroup* group) const
{
    if (!group) return;
    group->AddItem(ES_PROP_LIQUID_ON, 1);
    group->AddItem(ES_UNDO_LIQUID_LINE_COLOR, m_crLine);
    group->AddItem(ES_UNDO_LIQUID_FILL_COLOR, m_crFill);
    group->AddItem(ES_UNDO_LIQUID_STYLE, m_dwStyle);
    group->AddItem(ES_UNDO_LIQUID_LEVEL, (int)m_wLevel);
    group->AddItem(ES_PROP_LIQUID_FILL_ALPHA, (int)esColorSet::GetAlpha(m_crFill));
    // The parts repeat bytes of the style word: 0x05020310 shows density 5, band width 2, and, as
    // its mode is 3, hatch style 16.
    group->AddItem(ES_PROP_LIQUID_DENSITY, (int)(m_dwStyle >> 24));
    group->AddItem(ES_PROP_LIQUID_BAND, (int)((m_dwStyle >> 16) & 0xFF));
    if (((m_dwStyle >> 8) & 0xFF) == 3) group->AddItem(ES_PROP_LIQUID_HATCH, (int)(m_dwStyle & 0xFF));
}

void esLiquid::SavePatternParts(esUndo* undo, esObject* owner, esPropGroup* group)
{
    // The parts are gathered in a copy, so that several changed parts make one undo record.
    DWORD style = m_dwStyle;
    // Density 5 put into 0x02020310 gives 0x05020310. The mask keeps a larger value from spilling
    // into other bytes.
    if (esPropItem* d = esModifiedItem(group, ES_PROP_LIQUID_DENSITY))
        style = (style & 0x00FFFFFFu) | ((DWORD)(d->GetIntValue() & 0xFF) << 24);
    if (esPropItem* b = esModifiedItem(group, ES_PROP_LIQUID_BAND))
        style = (style & 0xFF00FFFFu) | ((DWORD)(b->GetIntValue() & 0xFF) << 16);
    // In mode 2 this byte is the dash seed, so a hatch item must not overwrite it.
    if (esPropItem* h = esModifiedItem(group, ES_PROP_LIQUID_HATCH))
        if (((style >> 8) & 0xFF) == 3) style = (style & ~0xFFu) | (DWORD)(h->GetIntValue() & 0xFF);
    if (style == m_dwStyle) return;
    // When SaveProp has just replaced the whole style word, this records that newer word as a
    // second step.
    if (undo && owner) undo->Rec_DWord(owner, ES_UNDO_LIQUID_STYLE, m_dwStyle);
    m_dwStyle = style;
}

void esLiquid::SaveProp(esUndo* undo, esObject* owner, esPropGroup* group)
{
    if (!group) return;
    struct Field
    {
        WORD code;
        DWORD* value;
    } fields[] = {{ES_UNDO_LIQUID_LINE_COLOR, &m_crLine}, {ES_UNDO_LIQUID_FILL_COLOR, &m_crFill}, {ES_UNDO_LIQUID_STYLE, &m_dwStyle}};
    for (const Field& f : fields)
    {
        esPropItem* item = group->Find(f.code);
        if (!item || !item->IsModified()) continue;
        DWORD value = item->GetDWordValue();
        // The low byte is the dash seed (mode 2) or the hatch style (mode 3); other modes have none.
        const DWORD mode = (value >> 8) & 0xFF;
        // For mode 1, 0x05020110 becomes 0x05020100. Clearing before the comparison keeps a
        // leftover byte from counting as a change. Mode 2 keeps the item's seed; no fresh one is
        // made here.
        if (f.code == ES_UNDO_LIQUID_STYLE && mode != 2 && mode != 3) value &= ~0xFFu;
        if (value == *f.value) continue;
        // The old value has to be recorded before the assignment overwrites it.
        if (undo && owner) undo->Rec_DWord(owner, f.code, *f.value);
        *f.value = value;
    }
    // Runs after the colours, so the alpha applies to a newly chosen fill. A fill of 0 stays 0,
    // since giving it an alpha would turn no fill into a colour.
    if (esPropItem* alpha = group->Find(ES_PROP_LIQUID_FILL_ALPHA))
        if (alpha->IsModified() && m_crFill &&
            esColorSet::GetAlpha(m_crFill) != (DWORD)(alpha->GetIntValue() & 0xFF))
        {
            if (undo && owner) undo->Rec_DWord(owner, ES_UNDO_LIQUID_FILL_COLOR, m_crFill);
            m_crFill = esColorSet::MakeEpColorForAlpha(m_crFill, (UINT)(alpha->GetIntValue() & 0xFF));
        }
    // Comes after the whole style word, so that changed parts are laid over the new word instead
    // of being overwritten by it.
    SavePatternParts(undo, owner, group);
    esPropItem* level = group->Find(ES_UNDO_LIQUID_LEVEL);
    if (!level || !level->IsModified() || (WORD)level->GetIntValue() == m_wLevel) return;
    // The level is recorded as a 16-bit value, matching the WORD that Undo swaps for this code.
    if (undo && owner) undo->Rec_UShort(owner, ES_UNDO_LIQUID_LEVEL, m_wLevel);
    m_wLevel = (WORD)level->GetIntValue();
}
