// The dimension style preview: loading a preview document, the dialog's values into its styles,
// and drawing its samples scaled into the dialog's frame.
#include "app/dialogs/function/epdimprview.h"

#include <cstdlib>
#include <memory>

#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/core/ephost.h"
#include "document/core/esprop.h"
#include "document/dimensions/esdimitem.h"
#include "document/segments/esseg.h"
#include "document/shapes/esshapebase.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"

namespace
{
// The layout the preview documents are stored in: the program's own files, written by its
// generator with the serialisers' current layout.
constexpr DWORD kPreviewVersion = esStyleSheet::kCurrentVersion;
// Items 0x702 to 0x709, which SetTextFont takes, fall in this group's number range.
constexpr WORD kDimGroup = 0x0700;
constexpr WORD kTypeShapeDime = 0x3E00;
// Tells each dimension to lay its text out again with the fonts in force.
constexpr UINT kMsgDimFonts = 268;
// The sample area every preview document keeps its dimensions in.
constexpr float kSampleWidth = 29000.0f;
constexpr float kSampleHeight = 16000.0f;

// A copy of the bag's dimension group, every item marked changed, over sheet.
std::unique_ptr<esPropManager> ChangedCopy(esPropManager* bag, esStyleSheet* sheet)
{
    // With no bag, or a bag without the dimension group, the copy comes back empty, so the
    // SaveProp that follows has no items to write.
    auto copy = std::make_unique<esPropManager>(sheet);
    esPropGroup* from = bag ? bag->FindGroup(kDimGroup) : nullptr;
    if (!from) return copy;
    esPropGroup* to = copy->GetPropGroup(kDimGroup, nullptr);
    from->EnumItem(
        [to](esPropItem* item)
        {
            // The item's class decides which UpdateItem overload stores the value under the same
            // id. An item of some other class is left out of the copy.
            const WORD id = item->GetID();
            if (dynamic_cast<esPropIntItem*>(item))
                to->UpdateItem(id, item->GetIntValue(), 1);
            else if (dynamic_cast<esPropDWordItem*>(item))
                to->UpdateItem(id, item->GetDWordValue(), 1);
            else if (dynamic_cast<esPropDoubleItem*>(item))
                to->UpdateItem(id, item->GetDoubleValue(), 1);
            else if (dynamic_cast<esPropStringItem*>(item))
                to->UpdateItem(id, zwstr(item->GetStringValue()), 1);
            return 0;
        });
    return copy;
}
} // namespace

epDimPrview::epDimPrview() = default;

epDimPrview::~epDimPrview()
{
    Clear();
}

// The canvas goes before the sheet it was read against. Nulling both pointers lets Load leave an
// empty preview on its early returns and lets the destructor call this again.
void epDimPrview::Clear()
{
    delete m_pCanvas;
    m_pCanvas = nullptr;
    delete m_pSheet;
    m_pSheet = nullptr;
}

const WCHAR* epDimPrview::FileOfKind(int kind)
{
    // The file numbers do not follow the kinds: kind 3 uses prview7.dt and kind 7 uses prview3.dt.
    // Kinds 10 and 13 share one file, and kinds without a case, such as 0, 5 and 14, get the
    // general one.
    switch (kind)
    {
    case 1: return u"prview1.dt";
    case 2: return u"prview2.dt";
    case 3: return u"prview7.dt";
    case 4: return u"prview6.dt";
    case 6: return u"prview4.dt";
    case 7: return u"prview3.dt";
    case 8: return u"prview5.dt";
    case 9: return u"prview8.dt";
    case 10:
    case 13: return u"prview9.dt";
    case 11: return u"prview11.dt";
    case 12: return u"prview10.dt";
    case 15: return u"prview12.dt";
    default: return u"prview.dt";
    }
}

int epDimPrview::Load(const WCHAR* name, const WCHAR* folder)
{
    // Clearing first means that every failure below leaves an empty preview, not the previous
    // kind's samples.
    Clear();
    zwstr path = folder ? zwstr(folder) : epGetAppPath() + u"preview\\";
    path += name ? name : u"";
    // 0 is kept for a file that is not there, because LoadKind falls back on it. A file that
    // exists but cannot be opened, sized or read returns 1 and shows an empty frame.
    if (!epFileExist(path, 0)) return 0;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return 1;
    const LONG length = file.GetLength();
    if (length <= 0 || length > kMaxFileBytes) return 1;
    auto* bytes = static_cast<unsigned char*>(malloc((size_t)length));
    if (!bytes) return 1;
    // Until zMemory takes the block over, it belongs to this function, so a failed read has to
    // free it here.
    if (file.Read(bytes, (unsigned)length) != 1)
    {
        free(bytes);
        return 1;
    }
    file.Close();
    // The block takes the bytes over.
    zMemory store(bytes, (unsigned)length);
    LoadFrom(store);
    return 1;
}

void epDimPrview::LoadKind(int kind, const WCHAR* folder)
{
    // When the first name is already prview.dt, the second call looks for the same file again and
    // ends the same way.
    if (!Load(FileOfKind(kind), folder)) Load(u"prview.dt", folder);
}

void epDimPrview::LoadFrom(zBaseBuffer& store)
{
    Clear();
    // Both objects exist before parsing starts, so a refused version or an exception leaves a
    // usable, perhaps empty, sheet and canvas.
    m_pCanvas = new esCanvas();
    m_pSheet = new esStyleSheet(nullptr);
    if (!m_pSheet->BeginSerilize(2, kPreviewVersion)) return;
    try
    {
        zArchive ar(&store, 1);
        m_pSheet->Serialize(ar, 0xFFFF);
        // The WORD's value is not used, but it has to be read so that the archive stands at the
        // start of the canvas. The sheet comes first because the canvas is read against it.
        ar.ReadWord();
        m_pCanvas->Serialize(ar, m_pSheet, 0);
    }
    catch (...)
    {
        // What was read stays: a damaged sample shows as far as it goes.
    }
    // This stands after the catch so that it also runs for a damaged document and closes what
    // BeginSerilize opened.
    m_pSheet->EndSerilize();
}

void epDimPrview::Relayout()
{
    // The walk covers the canvas's direct children. Shapes of another type, and dimensions that
    // have no segment, are passed over.
    for (esShapeBase* child = m_pCanvas ? m_pCanvas->GetFirstChild() : nullptr; child; child = child->GetNext())
        if (child->type() == kTypeShapeDime && child->GetSeg()) child->GetSeg()->SetModifiedFlags(0);
}

void epDimPrview::ApplyProp(esPropManager* bag)
{
    if (!m_pSheet || !bag) return;
    // SaveProp is given m_nKind, so the caller has to set the kind before this call. Without a
    // loaded sheet nothing happens.
    std::unique_ptr<esPropManager> changed = ChangedCopy(bag, m_pSheet);
    m_pSheet->m_dimenSheet.SaveProp(changed.get(), m_nKind);
    Relayout();
}

void epDimPrview::SetFontMode(esDimBaseItem* item)
{
    if (!m_pSheet) return;
    if (item)
    {
        m_pSheet->SetDimFontMode(item);
        // Mode 0 would make SetTextFont store its values without refreshing the samples, so it is
        // raised to 1 here.
        if (m_pSheet->GetDimMode() == 0) m_pSheet->SetDimMode(1);
    }
    // The font message goes out before Relayout marks the segments as modified.
    if (m_pCanvas) m_pCanvas->SendEpMessage(m_pSheet, kMsgDimFonts, (UINT_PTR)m_pSheet, 0);
    Relayout();
}

void epDimPrview::SetTextFont(UINT id, int value)
{
    if (!m_pSheet) return;
    // The values go into statics of esFontSheet, not into the preview's own sheet, so they outlast
    // this object. An id outside 0x702 to 0x709 returns before any refresh.
    switch (id)
    {
    case 0x702: esFontSheet::g_wBzFontID1 = (WORD)value; break;
    case 0x703: esFontSheet::g_wBzFontID2 = (WORD)value; break;
    case 0x704: esFontSheet::g_wBzFontWidth1 = (WORD)value; break;
    case 0x705: esFontSheet::g_wBzFontWidth2 = (WORD)value; break;
    case 0x706: esFontSheet::g_dwBzFontStyle1 = (DWORD)value; break;
    case 0x707: esFontSheet::g_dwBzFontStyle2 = (DWORD)value; break;
    case 0x708: esFontSheet::g_nBzFontHeight = value; break;
    case 0x709: esFontSheet::g_crBzText = (DWORD)value; break;
    default: return;
    }
    if (m_pSheet->GetDimMode() != 0)
    {
        if (m_pCanvas) m_pCanvas->SendEpMessage(m_pSheet, kMsgDimFonts, (UINT_PTR)m_pSheet, 0);
        Relayout();
    }
}

float epDimPrview::ScaleFor(int width, int height)
{
    if (width <= 0 || height <= 0) return 0.0f;
    const float sx = kSampleWidth / (float)width;
    const float sy = kSampleHeight / (float)height;
    // The larger ratio wins so that the whole sample area fits both ways. For 290 by 200 pixels
    // the ratios are 100 and 80, and the result is 100 units per pixel.
    return sx > sy ? sx : sy;
}

void epDimPrview::Draw(CDC* dc, const RECT* rect)
{
    // The rectangle is stored even when dc is null, so a later call without one draws in the same
    // place.
    if (rect) m_rect = zRect(*rect);
    if (!dc || m_rect.IsRectEmpty()) return;
    RECT area = m_rect;
    xMemDC buffer(dc, &area);
    if (!buffer.GetSafeHdc()) return;
    buffer.FillAndDrawBoder(1);
    // What PaintContent changes in the DC is undone before EndPaint copies the buffer. The frame
    // is already drawn by then, so a preview without content still shows it.
    const int saved = buffer.SaveDC();
    PaintContent(&buffer, buffer.GetBmpRect());
    buffer.RestoreDC(saved);
    buffer.EndPaint(SRCCOPY);
}

void epDimPrview::PaintContent(CDC* dc, const zRect& area)
{
    if (!m_pSheet || !m_pCanvas || !m_pCanvas->GetFirstChild()) return;
    const float scale = ScaleFor(area.Width(), area.Height());
    // The scale becomes a whole percentage. At 100 units per pixel extent is 10000, and an area of
    // 290 by 200 pixels shows 29000 by 20000 units. An empty area gives 0 and is not drawn.
    const int extent = (int)(scale * 100.0f);
    if (extent <= 0) return;
    eg_gui::GDC gdc(dc->GetSafeHdc());
    // Device pixels (0, 0, w, h) show canvas units (0, 0, w, h) times extent / 100, as the
    // samples stand: no centring.
    m_pCanvas->Draw(&gdc, 0, 0, area.Width(), area.Height(), 0, 0, area.Width() * extent / 100,
                    area.Height() * extent / 100, m_pSheet, nullptr);
    // The handle belongs to the caller's memory DC, so gdc gives it up before going out of scope.
    gdc.Detach();
}
