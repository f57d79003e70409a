// Icon sets: reading the icon document, handing out image numbers, rendering the strip.
#include "app/view/epiconmap.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>

#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "document/canvas/escanvas.h"
#include "document/core/eptext.h"
#include "document/core/espagerender.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "ui/frame/xbtninfo.h"

namespace
{
// Every icon page carries its drawing three times, one per cell size, at 800 document units per
// pixel: the left edge of each drawing; all three stand at y = 1600.
const int kIconMapDrawingX[3] = {1600, 16000, 33600};
const int kIconMapDrawingY = 1600;
const int kIconMapUnitsPerPixel = 800;

// The program's default colour scheme: the global style sheet's first, else the default palette.
const esColorScheme* DefaultColorScheme()
{
    static const esColorScheme palette;
    esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    if (global && global->m_colorSheet.GetCount() > 0)
        if (const esColorScheme* first = global->m_colorSheet.GetStyleObj(0)) return first;
    return &palette;
}
} // namespace

epIconMap::epIconMap(const WCHAR* path, int large, int alternative) : xBaseImage(large, alternative), m_path(path ? path : u"")
{
    m_pages.reserve(64);
}

epIconMap::~epIconMap()
{
    ReleaseDocument();
}

void epIconMap::ReleaseDocument()
{
    delete m_pDocument;
    m_pDocument = nullptr;
    // The ids stay: they are the buttons' image numbers; the pages went with the document.
    for (auto& entry : m_pages) entry.first = nullptr;
}

int epIconMap::Load()
{
    m_pages.clear();
    esDocument* doc = esDocument::FromFile_(m_path);
    if (!doc) return 0;
    for (esDocPage* page = doc->get_ppl()->GetFirstPage(); page; page = page->GetNext())
    {
        // At most four characters: a longer name, no digits or zero names no button.
        const INT64 id = epStrToInt(page->GetSliceNameRaw(), 4);
        if (id > 0) m_pages.emplace_back(page, (int)id);
    }
    m_nVisualStyle = esVisualManager::GetVisualStyle();
    delete m_pDocument;
    m_pDocument = doc;
    if (m_nImageIndex >= 0) AssignImageIds(m_nImageIndex);
    return 1;
}

int epIconMap::Register(int assign)
{
    if (m_pDocument) return m_pages.empty() ? 0 : 1;
    if (!Load()) return 0;
    const int index = xBtnInfoList::AddImage(this);
    if (assign) AssignImageIds(index);
    return index >= 0 ? 1 : 0;
}

void epIconMap::AssignImageIds(int imageIndex)
{
    if (imageIndex < 0) return;
    m_nImageIndex = imageIndex;
    for (int i = 0; i < (int)m_pages.size(); ++i)
    {
        if (!m_pages[i].second) continue;
        if (xBtnInfo* info = xBtnInfoList::FindFromContextID((UINT)m_pages[i].second))
            info->SetImageID((imageIndex << 16) | i, m_bLarge);
    }
}

esCanvas* epIconMap::GetIconCanvas(esDocPage* page)
{
    esCanvasList* list = page ? page->GetCanvasList() : nullptr;
    return list ? list->GetFirst() : nullptr;
}

int epIconMap::GetCellSize(int large, int* variant)
{
    const int p = zPixel(16);
    int k = p / 16;
    int v = 0;
    if (k < 1)
        k = 1;
    else
        v = std::min(((p / k) % 16) / 4, 2);
    if (variant) *variant = v;
    const int cell = 16 * k + 4 * v;
    return large ? cell * 2 : cell;
}

xBitmap* epIconMap::GetBitmap()
{
    if (esVisualManager::GetVisualStyle() != m_nVisualStyle)
    {
        ReleaseDocument();
        delete m_pBitmap;
        m_pBitmap = nullptr;
    }
    if (m_pBitmap) return m_pBitmap;
    if (!m_pDocument && !Load()) return nullptr;
    if (m_pages.empty()) return nullptr;

    int variant = 0;
    const int cell = GetCellSize(m_bLarge, &variant);
    const int pitch = cell + 3;
    const int count = (int)m_pages.size();
    const int columns = (int)std::floor(std::sqrt((double)count)) + 1;
    const int rows = (count + columns - 1) / columns;

    // The strip starts empty: each icon is drawn on its first draw, so that a start draws only
    // the icons it shows.
    auto* strip = new Gdiplus::Bitmap(pitch * columns, pitch * rows, Gdiplus::PixelFormat32bppARGB);
    m_nDrawn = 0;
    m_pBitmap = new xBitmap(strip, zSize(pitch, pitch), m_bLarge, m_bDlgMode,
                            [this](int index, Gdiplus::Bitmap* source) { DrawIcon(index, source); });
    return m_pBitmap;
}

void epIconMap::DrawIcon(int index, Gdiplus::Bitmap* strip)
{
    if (!m_pDocument || !strip || index < 0 || index >= (int)m_pages.size()) return;
    int variant = 0;
    const int cell = GetCellSize(m_bLarge, &variant);
    const int pitch = cell + 3;
    const float scale = (float)cell / (float)((16 + 4 * variant) * kIconMapUnitsPerPixel);
    const float unit = std::round(1.0f / scale);
    const int count = (int)m_pages.size();
    const int columns = (int)std::floor(std::sqrt((double)count)) + 1;
    if (esCanvas* canvas = GetIconCanvas(m_pages[index].first))
    {
        esStyleSheet* sheet = m_pDocument->GetStyleSheet();
        eg_graphics::egGraphics graphics(strip, 1, 1);
        esIconRender render(&graphics, sheet, scale, scale);
        render.SetSwapMode(esVisualManager::GetVisualStyle() == 2 && !m_bDlgMode ? 1 : 0);

        // The first icon page's master names the colours; the program's default scheme otherwise.
        const esColorScheme* scheme = DefaultColorScheme();
        if (esMstPage* master = m_pages[0].first ? m_pages[0].first->GetMstPage() : nullptr)
        {
            if (master->GetColorSchemeCount() > 0)
            {
                const WORD schemeIndex = master->GetColorScheme(0);
                if (schemeIndex != 0xFFFF && schemeIndex < sheet->m_colorSheet.GetCount())
                    if (esColorScheme* s = sheet->m_colorSheet.GetStyleObj(schemeIndex)) scheme = s;
            }
        }
        render.SetColorScheme(scheme);

        // Only this icon's cell is drawn on: the strip's other cells keep what they hold.
        graphics.BeginDraw();
        const float side = std::round((float)cell / scale) + unit;
        const int x = (index % columns) * pitch + 2;
        const int y = (index / columns) * pitch + 2;
        graphics.TranslateTransform(std::round((float)x / scale) - (float)kIconMapDrawingX[variant],
                                    std::round((float)y / scale) - (float)kIconMapDrawingY);
        graphics.SetClip(Gdiplus::RectF((float)kIconMapDrawingX[variant] - unit, (float)kIconMapDrawingY - unit, side, side));
        canvas->Draw(&render, 0);
        graphics.EndDraw();
    }
    // Read again only after a change of the visual style, once every icon is drawn.
    if (++m_nDrawn >= count) ReleaseDocument();
}
