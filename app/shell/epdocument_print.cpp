// The document's steps of the framework's print loop: the papers of the job, the printer's
// orientation for each paper, one printed sheet (N-up cells, mirrored output, page numbers) and
// the clearing up. The view calls them; the print dialog has filled the print log before.
#include "app/shell/epdocument.h"

#include <afxwin.h>
#include <afxdlgs.h>
#include <afxprint.h>

#include "base/zsystem.h"
#include "document/core/espagerender.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/doc/esprintlog.h"
#include "document/doc/esprintpage.h"
#include "graphics/render/gdc.h"

namespace
{
// Record word 1 of the print settings.
constexpr WORD kPrintKeepOrigin = 0x10;
constexpr WORD kPrintReverse = 0x400;
constexpr WORD kPrintRepeatFirst = 0x1000;
// The print log's flag word.
constexpr WORD kLogMirrored = 0x4;

// The orientation the printer should have for a paper.
short WantedOrientation(const esPrintLog* log, const epPrintPaper* paper)
{
    switch (log->GetPrintInfo()->sheetLayout & 3)
    {
    case 2:
        return DMORIENT_LANDSCAPE;
    case 1:
    case 3:
        return DMORIENT_PORTRAIT;
    default:
        break;
    }
    const esMstPage* master = paper->GetMstPage();
    return master && master->IsLandscape() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
}

// One cell's mapping. A preview draws on the screen in the printer's terms: the mapping goes to
// the printer context and the preview scales it onto its output.
void SetCellMapping(CDC* dc, SIZE viewportExt, POINT viewportOrg)
{
    auto* preview = dynamic_cast<CPreviewDC*>(dc);
    HDC target = preview && preview->m_hAttribDC ? preview->m_hAttribDC : dc->m_hDC;
    ::SetMapMode(target, MM_ANISOTROPIC);
    ::SetWindowExtEx(target, 10000, 10000, nullptr);
    ::SetViewportExtEx(target, viewportExt.cx, viewportExt.cy, nullptr);
    ::SetViewportOrgEx(target, viewportOrg.x, viewportOrg.y, nullptr);
    ::SetWindowOrgEx(target, 0, 0, nullptr);
    if (preview && preview->m_hAttribDC) preview->MirrorMappingMode();
}
} // namespace

BOOL epDocument::PreparePrinting(CPrintInfo* info)
{
    esPageList* list = get_ppl();
    if (!info || !list) return FALSE;
    esPrintLog* log = GetPrintLog();
    log->CheckPageRange(1, list->GetPaperCount(), list->GetActivePPage() + 1);
    esPrintManager* manager = GetPrintManager();
    manager->BuildPrintPage(log);
    const int count = manager->GetPaperCount();
    if (count <= 0) return FALSE;
    info->SetMinPage(1);
    info->m_pPD->m_pd.nToPage = (WORD)count;
    info->m_pPD->m_pd.nMaxPage = (WORD)count;
    info->m_nCurPage = 1;
    info->m_nNumPreviewPages = 1;
    return TRUE;
}

void epDocument::PrepareDC(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info || !info->m_pPD) return;
    const WORD options = GetPrintLog()->GetPrintInfo()->printOptions;
    epPrintPaper* paper = GetPrintManager()->GetPrintPaper((int)info->m_nCurPage - 1, (options & kPrintReverse) ? 1 : 0);
    if (!paper) return;
    DEVMODEW* mode = info->m_pPD->GetDevMode();
    if (!mode) return;
    const short wanted = WantedOrientation(GetPrintLog(), paper);
    if (mode->dmOrientation != wanted)
    {
        mode->dmOrientation = wanted;
        mode->dmFields |= DM_ORIENTATION;
        dc->ResetDC(mode);
    }
    ::GlobalUnlock(info->m_pPD->m_pd.hDevMode);
}

void epDocument::PrintPaper(CDC* dc, CPrintInfo* info)
{
    esPrintManager* manager = GetPrintManager();
    const int count = manager->GetPaperCount();
    if (!dc || !info || count == 0) return;
    esPrintLog* log = GetPrintLog();
    const WORD options = log->GetPrintInfo()->printOptions;
    // A current page past the papers wraps round.
    const int index = (int)((info->m_nCurPage - 1) % (UINT)count);
    const bool reverse = (options & kPrintReverse) != 0;
    epPrintPaper* paper = manager->GetPrintPaper(index, reverse ? 1 : 0);
    esMstPage* master = paper ? paper->GetMstPage() : nullptr;
    if (!master) return;
    // The sheet's own number (its printed number, its side for mirrored margins), whichever
    // sheet comes out first.
    const int number = reverse ? count - index : index + 1;
    const SIZE size = master->GetPaperSize();
    if (size.cx <= 0 || size.cy <= 0) return;
    const int turned = log->GetOrientation(master);
    log->SetPhysicalOffset(dc->m_hDC, 1);
    int cols = 0, rows = 0;
    log->GetColsAndRows(cols, rows);
    if (turned) std::swap(cols, rows);
    float x0 = 0, y0 = 0, w = 0, h = 0, dx = 0, dy = 0;
    log->GetLeadings(cols, rows, size, x0, y0, w, h, dx, dy, turned, number);
    cols = cols > 0 ? cols : 1;
    rows = rows > 0 ? rows : 1;

    // Device pixels of 10000 document units.
    const float kx = ::GetDeviceCaps(dc->m_hDC, LOGPIXELSX) * 250.0f / 254;
    const float ky = ::GetDeviceCaps(dc->m_hDC, LOGPIXELSY) * 250.0f / 254;
    int s = 1;
    POINT origin{0, 0};
    if (log->GetDocFlags() & kLogMirrored)
    {
        // The cells run from the right edge of the printable area, the x axis turned.
        s = -1;
        origin.x = ::GetDeviceCaps(dc->m_hDC, PHYSICALWIDTH) - 2 * ::GetDeviceCaps(dc->m_hDC, PHYSICALOFFSETX);
    }
    if (!(options & kPrintKeepOrigin))
    {
        origin.x -= ::GetDeviceCaps(dc->m_hDC, PHYSICALOFFSETX) * s;
        origin.y -= ::GetDeviceCaps(dc->m_hDC, PHYSICALOFFSETY);
    }
    const SIZE extent{(LONG)zFtoL(kx * w / size.cx), (LONG)zFtoL(ky * h / size.cy)};

    const bool repeat = (options & kPrintRepeatFirst) != 0;
    const int cells = repeat ? cols * rows : paper->GetPageCount();
    for (int i = 0; i < cells; i++)
    {
        const float x = (i % cols) * dx + x0, y = (i / cols) * dy + y0;
        const POINT cellOrigin{(LONG)zFtoL(x * kx / 10000) * s + origin.x, (LONG)zFtoL(y * ky / 10000) + origin.y};
        SetCellMapping(dc, SIZE{extent.cx * s, extent.cy}, cellOrigin);
        esPrintPage* page = paper->GetPage(repeat ? 0 : i);
        if (!page) continue;
        eg_gui::GDC gdc(dc->m_hDC);
        esPageRender render(&gdc, GetStyleSheet());
        eg_graphics::egGraphics* graphics = render.GetGraphics(0);
        if (graphics) graphics->BeginDraw();
        page->Draw(&render, master, this, info->m_bPreview ? 1 : 0);
        if (graphics) graphics->EndDraw();
    }
    eg_gui::GDC gdc(dc->m_hDC);
    log->PrintPageNumber(&gdc, kx, ky, origin, number, count, master);
}

void epDocument::EndPrinting()
{
    GetPrintManager()->Clear();
}
