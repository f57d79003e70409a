// The main frame's rich tooltip.
#include "app/shell/epwndtooltipex.h"

#include <algorithm>

#include "app/shell/epapp.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/doc/esminidoc.h"
#include "graphics/render/gdc.h"
#include "ui/frame/xbtninfo.h"

// Adds a formatted document below the base tooltip's content. CalcContentSize has to run before
// DrawContent: it loads the current command's document and keeps it with its pixel size, and
// DrawContent uses both without loading anything. When no document loads, the base size stands and
// nothing extra is drawn.
epWndToolTipEx::epWndToolTipEx() = default;

epWndToolTipEx::~epWndToolTipEx() = default;

void epWndToolTipEx::LoadTipDocument()
{
    // Dropped first, so that an early return cannot leave the previous command's document showing.
    m_pDoc.reset();
    xBtnInfo* info = GetTipInfo();
    auto* app = dynamic_cast<epBaseApp*>(AfxGetApp());
    if (!info || !(info->m_flags & XBTN_TEXT_COLUMN3) || !app) return;
    zMemory memory(4096);
    {
        zArchive store(&memory, 0);
        if (!app->GetRichTip(info->m_context, store)) return;
        store.Close();
    }
    if (memory.GetLength() <= 0) return;
    memory.Seek(0, 0);
    try
    {
        zArchive load(&memory, 1);
        // Only the low six bits are the kind: 0x45 gives 5. The version follows, then the content,
        // in that order.
        const unsigned char kind = (unsigned char)(load.ReadByte() & 0x3F);
        const DWORD version = load.ReadDWord();
        if (!esObject::IsCanRead(version, 0)) return;
        auto doc = std::make_unique<esMiniDoc>(65282);
        doc->Initialize(30000, 3000, 1);
        doc->SetDocData(load, kind, version);
        doc->RecalcLayout();
        // Handed over only once loading and layout have finished.
        m_pDoc = std::move(doc);
    }
    catch (int)
    {
        // Damaged content leaves the plain tip.
        m_pDoc.reset();
    }
}

zSize epWndToolTipEx::CalcContentSize()
{
    zSize size = xWndToolTip::CalcContentSize();
    if (!GetTipInfo()) return size;
    LoadTipDocument();
    m_preview = zSize(0, 0);
    if (!m_pDoc) return size;
    const zRect rect = m_pDoc->GetDocRect();
    m_preview = zSize(zPixel(rect.Width() / 100), zPixel(rect.Height() / 100));
    size.cx = std::max(size.cx, m_preview.cx);
    // The extra 15 covers the gap of 10 that DrawContent leaves above the document, and about 5
    // below it.
    size.cy += zPixel(15) + m_preview.cy;
    return size;
}

void epWndToolTipEx::DrawContent(CDC* dc, zRect area)
{
    if (!dc || !GetTipInfo() || !m_pDoc) return;
    const int saved = dc->SaveDC();
    ::IntersectClipRect(dc->m_hDC, area.left, area.top, area.right, area.bottom);
    RECT target{area.left, area.top + zPixel(10), area.left + m_preview.cx, area.top + zPixel(10) + m_preview.cy};
    {
        eg_gui::GDC gdc(dc->m_hDC);
        m_pDoc->DrawMTG(&gdc, &target, 0, nullptr);
        gdc.Detach();
    }
    dc->RestoreDC(saved);
}
