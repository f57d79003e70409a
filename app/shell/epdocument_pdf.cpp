// The document as a PDF file: every paper in the chosen ranges drawn through the PDF renderer,
// the document information, and the outline built from the headings.
#include "app/shell/epdocument.h"
#include "base/znocopy.h"

#include "document/core/ephost.h"
#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "document/core/espagerender.h"
#include "document/doc/esautotext.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/doc/esprintpage.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfoutline.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/pdfresources.h"
#include "graphics/render/eggraphics.h"
#include "platform/user/include/user_dlgtext.h"

#include <afxres.h>
#include <afxwin.h>

#include <algorithm>
#include <map>
#include <new>
#include <vector>

namespace
{
// The list ends at the first zero entry; each entry holds a first page in its high word and a last
// page in its low word, both included, so 0x00020005 covers pages 2 to 5. Pages count from 1 here.
// A null or empty list matches nothing.
int InRanges(const DWORD* ranges, int page)
{
    for (const DWORD* r = ranges; r && *r; ++r)
        if ((int)(*r >> 16) <= page && page <= (int)(*r & 0xFFFF)) return 1;
    return 0;
}

// The G pages a paper shows. Two pages a sheet and booklets put two on one paper, out of order,
// so that a paper's number is not a page's: the ranges count pages, as printing does.
std::vector<int> PaperGPages(const epPrintPaper* paper)
{
    std::vector<int> pages;
    for (int k = 0; paper && k < paper->GetPageCount(); k++)
    {
        // A pair can have an empty side, marked by a negative number, which is left out. A print
        // page of neither kind adds nothing, and a null paper gives an empty list.
        const esPrintPage* page = paper->GetPage(k);
        if (const auto* single = dynamic_cast<const esPrintSinglePage*>(page))
            pages.push_back(single->m_nGPage);
        else if (const auto* pair = dynamic_cast<const esPrintPagePair*>(page))
            for (int g : {pair->m_nFirstGPage, pair->m_nSecondGPage})
                if (g >= 0) pages.push_back(g);
    }
    return pages;
}

// A file that could not be written is named with its cause, as a failed save of the document is.
void ReportPdfWriteFailure(const WCHAR* path)
{
    // Read before any other call can overwrite it. ExportPdf clears the error before saving, so
    // NO_ERROR here means that no system call left a cause, and the generic one is named.
    const DWORD error = GetLastError();
    const int cause = error == NO_ERROR ? CFileException::genericException
                                        : CFileException::OsErrorToException((LONG)error);
    CFileException fe(cause, (LONG)error, path);
    const CString prompt = PlatformSaveLoadPrompt(path, &fe, AFX_IDP_FAILED_TO_SAVE_DOC);
    if (!prompt.IsEmpty()) esMsgBox((LPCWSTR)prompt, MB_ICONEXCLAMATION);
}

// The index is the low four bits of the export flags; 0 and anything above 3 come out plain.
eg_pdf::pdfOutlineStyle OutlineStyle(int index)
{
    switch (index)
    {
    case 1:
        return eg_pdf::pdfOutlineBold;
    case 2:
        return eg_pdf::pdfOutlineItalic;
    case 3:
        return eg_pdf::pdfOutlineBoldItalic;
    default:
        return eg_pdf::pdfOutlinePlain;
    }
}

// A memory context the size of the paper at 1/100 of its units, mapped so that document units
// draw on it; the PDF renderer takes its page from the graphics object, not from these pixels.
class PaperDC
{
public:
    PaperDC(int width, int height)
    {
        // A new memory context holds a one-pixel monochrome bitmap, so a bitmap made compatible
        // with it is monochrome too and stays small even for large papers.
        m_hdc = CreateCompatibleDC(nullptr);
        // A side under 100 units would divide to 0, so it is raised to one pixel.
        m_bitmap = CreateCompatibleBitmap(m_hdc, width / 100 > 0 ? width / 100 : 1,
                                          height / 100 > 0 ? height / 100 : 1);
        if (m_bitmap) m_old = SelectObject(m_hdc, m_bitmap);
        // The mode comes first, because GDI ignores the extents in its fixed modes. 10000 units
        // then map to 100 pixels, the same 1/100 as the bitmap: a width of 84000 fills 840 pixels.
        SetMapMode(m_hdc, MM_ANISOTROPIC);
        SetWindowExtEx(m_hdc, 10000, 10000, nullptr);
        SetViewportExtEx(m_hdc, 100, 100, nullptr);
        SetWindowOrgEx(m_hdc, 0, 0, nullptr);
        SetViewportOrgEx(m_hdc, 0, 0, nullptr);
    }
    ~PaperDC()
    {
        // GDI does not delete a bitmap that is still selected, so the old one goes back in first.
        if (m_old) SelectObject(m_hdc, m_old);
        if (m_bitmap) DeleteObject(m_bitmap);
        if (m_hdc) DeleteDC(m_hdc);
    }
    Z_NO_COPY(PaperDC);
    HDC Get() const { return m_hdc; }

private:
    HDC m_hdc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};
} // namespace

// Lays out the papers, draws those in the ranges into a PDF held in memory, links the headings to
// the pages made, and saves last. FALSE means that no complete file was written; pictures left out
// are reported but still give TRUE.
BOOL epDocument::ExportPdf(const WCHAR* path, const WCHAR* title, const WCHAR* subject, const WCHAR* author,
                           const WCHAR* keywords, int quality, WORD flags, DWORD colour, const DWORD* ranges,
                           esProgress* progress)
{
    esPageList* list = get_ppl();
    if (!list || !path || !*path) return FALSE;
    if (epFileReadOnly(zwstr(path), 1)) return FALSE;
    epDoEvent(-1);
    CWaitCursor wait;

    // A manager of its own, so that the papers kept by GetPrintManager for a print job are not
    // replaced.
    esPrintManager manager;
    // Each call returns the page to go on from, and null ends the loop.
    for (esDocPage* page = list->GetFirstPage(); page;)
        page = list->LoadPrintPages(&manager, page);
    manager.BuildPrintPage(nullptr);

    eg_pdf::pdfDocument pdf;
    eg_pdf::pdfDocumentInformation& info = pdf.GetInformation();
    info.SetTitle(title && *title ? zwstr(title) : zwstr(u"Untitled"));
    if (author && *author) info.SetAuthor(author);
    if (subject && *subject) info.SetSubject(subject);
    if (keywords && *keywords) info.SetKeywords(keywords);
    pdf.SetJpegQuality(quality);

    if (progress)
    {
        // Both ends count, so a range of 2 to 5 adds 4.
        int total = 0;
        for (const DWORD* r = ranges; r && *r; ++r)
            total += (int)(*r & 0xFFFF) - (int)(*r >> 16) + 1;
        progress->Initialzie(0, total);
    }

    // The PDF page made for each G page of the exported papers.
    std::map<int, eg_pdf::pdfPage*> pages;
    int exported = 0;
    const int papers = manager.GetPaperCount();
    // A page too large for memory ends the export: nothing is written (the file is only made
    // once it is whole) and the document is untouched.
    try
    {
        for (int n = 0; n < papers; n++)
        {
            // The 0 asks for the papers in their normal order; PrintPaper passes 1 for reversed
            // printing.
            epPrintPaper* paper = manager.GetPrintPaper(n, 0);
            const std::vector<int> shown = PaperGPages(paper);
            // One page in the ranges is enough to draw the whole paper. With pages 8 and 1 on a
            // paper, the range 1 to 1 exports both. GPageToPPage counts from 0, hence the added 1.
            // A paper showing no pages is skipped.
            if (std::none_of(shown.begin(), shown.end(),
                             [&](int g) { return InRanges(ranges, list->GPageToPPage(g) + 1); }))
                continue;
            ++exported;
            if (progress) progress->OnProgress(exported);
            esMstPage* master = paper->GetMstPage();
            if (!master) continue;
            const SIZE size = master->GetPaperSize();
            PaperDC dc(size.cx, size.cy);
            eg_pdf::pdfPage* page = pdf.AddPage();
            if (!page) return FALSE;
            // Pages sharing a paper share its PDF page, so a heading on either finds its target
            // below, even when only the other page was in the ranges.
            for (int g : shown)
                pages[g] = page;
            // Document units run 10160 to the inch, which is 400 to the millimetre: 84000 by
            // 118800 becomes 210 by 297.
            page->SetPageSize(size.cx / 400.0, size.cy / 400.0);
            page->SetPageMeargins(0, 0, 0, 0);
            eg_graphics::egPdfGraphics graphics(dc.Get());
            graphics.StartPdfPage(page);
            if (paper->GetPageCount() > 0)
            {
                esPageRender render(&graphics, GetStyleSheet(), 1.0f, 1.0f);
                graphics.BeginDraw();
                paper->GetPage(0)->Draw(&render, master, this, 1);
                graphics.EndDraw();
            }
            graphics.EndPdfPage();
        }
    }
    catch (const std::bad_alloc&)
    {
        esMsgBox(u"The PDF file was not written: there was not enough memory to draw its pages.",
                 MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Readers refuse a file without pages.
    if (pages.empty())
    {
        // A null or empty range list ends here too, since InRanges then matches no page.
        esMsgBox(u"The PDF file was not written: no page of the document lies in the chosen range.",
                 MB_ICONINFORMATION);
        return FALSE;
    }

    // Bit 0x8000 asks for the outline. As an example, 0x8321 gives bold items (1), opens them down
    // to level 2, and omits the bullets of kinds 1 (0x100), 2 and 3 (0x200).
    if ((flags & 0x8000) && list)
    {
        const eg_pdf::pdfOutlineStyle style = OutlineStyle(flags & 0xF);
        const int openLevels = (flags >> 4) & 0xF;
        // Finds the item of a parent heading. A parent has to be enumerated before its children,
        // or they are put under the root.
        std::map<esPara*, eg_pdf::pdfOutline*> made;
        eg_pdf::pdfOutline* root = nullptr;
        list->EnumOutlineDirectory(
            [&](int level, esPara* parent, esPara* para)
            {
                const int g = para->GetGPage();
                if (g < 0) return;
                const int p = list->GPageToPPage(g);
                auto target = pages.find(g);
                // A heading on a page that was not exported gets no item, so its children hang
                // from the root instead.
                if (target == pages.end()) return;
                eg_pdf::pdfOutline* under = nullptr;
                if (parent)
                {
                    auto it = made.find(parent);
                    if (it != made.end()) under = it->second;
                }
                if (!under)
                {
                    // The root is fetched only for the first heading that needs it; without one,
                    // the outline is never touched.
                    if (!root) root = pdf.GetOutlineRoot();
                    under = root;
                }
                int omit = 0;
                switch (para->GetCompos().bullet())
                {
                case 1:
                    omit = (flags & 0x100) ? 1 : 0;
                    break;
                case 2:
                case 3:
                    omit = (flags & 0x200) ? 1 : 0;
                    break;
                case 4:
                    omit = (flags & 0x400) ? 1 : 0;
                    break;
                default:
                    break;
                }
                zwstr text;
                para->GetContents(text, omit);
                eg_pdf::pdfOutline* item = under->GetChildren().Add(
                    text, target->second, openLevels >= level ? 1 : 0, style, colour);
                made[para] = item;
                esBaseParaRow* row = para->GetFirstRow();
                // Without a text row in a column the item still leads to its page, but no position
                // on it is set.
                if (row && row->isKindOf(esParaRow::ID()) && row->m_pColumn)
                {
                    int x = row->m_rcRow.left, y = row->m_rcRow.top;
                    row->m_pColumn->OffXY(x, y, 1);
                    const RECT paperRect = list->GetPaperRect(p);
                    // Units become points, less 20 so that the view starts a little left of and
                    // above the heading. A row 10160 units in from the paper's edge gives 72 - 20
                    // = 52.
                    const double dx = (x - paperRect.left) * 72.0 / 10160 - 20;
                    const double dy = (y - paperRect.top) * 72.0 / 10160 - 20;
                    zRect box;
                    target->second->GetMediaBox(box);
                    // PDF heights grow upwards while dy runs down the paper, so dy is subtracted.
                    item->SetLeftTop(box.left + dx, box.bottom - dy);
                }
            });
    }
    try
    {
        // Clears any error left by earlier calls, which ReportPdfWriteFailure would otherwise name
        // as the cause.
        SetLastError(NO_ERROR);
        if (!pdf.Save(path))
        {
            ReportPdfWriteFailure(path);
            return FALSE;
        }
    }
    catch (const std::bad_alloc&)
    {
        esMsgBox(u"The PDF file was not written: there was not enough memory to write it.",
                 MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (const int missing = pdf.GetImageTable().GetLeftOutCount())
    {
        zwstr text;
        text.Format(PlatformDialogText(u"The PDF file was written without %d picture(s) it could not take."),
                    missing);
        esMsgBox(text, MB_ICONINFORMATION);
    }
    return TRUE;
}
