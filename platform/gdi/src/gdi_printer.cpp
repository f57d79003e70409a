// The built-in PDF printer: page pictures collected into a PDF file through cairo.
#include "platform/gdi/src/gdi_internal.h"
#include "platform/gdi/src/gdi_spooler_internal.h"
#include "winsave.h"

#include <cairo-pdf.h>

#include <atomic>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace gdi
{

// The sheet the device mode chose (A4 portrait by default) at the printer's resolution; a PDF
// page has no unprintable margin.
struct PrintJob
{
    static constexpr int kDpi = 150;
    int width = 1240;        // pixels: 210 mm
    int height = 1754;       // 297 mm
    int widthMM10 = 2100;    // tenths of a millimetre, for the PDF page
    int heightMM10 = 2970;

    PrintJob() = default;
    ~PrintJob()
    {
        if (pdf)
        {
            cairo_surface_destroy(pdf);
        }
    }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    cairo_surface_t* page = nullptr; // the device context's own surface (not owned here)
    cairo_surface_t* pdf = nullptr;  // the open job's document, writing into bytes
    std::vector<BYTE> bytes;
    std::u16string output; // empty: the job goes to the printer
    std::u16string title;
    std::shared_ptr<const GdiSpoolPrinter> printer;
    bool inPage = false;
    int pages = 0;
    int id = 0;
};

namespace
{
std::atomic<int> g_nextJob{1};

cairo_status_t PrinterWrite(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<BYTE>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::shared_ptr<PrintJob> JobOf(HDC hdc)
{
    auto dc = LookupDc(hdc);
    return dc ? dc->printer : nullptr;
}

// Paper and orientation from the device mode; fields it does not set keep A4 portrait. A paper
// the printer does not list is ignored, and a custom size only counts within the printer's largest
// sheet.
void ApplyDevMode(PrintJob& job, const DEVMODEW* mode)
{
    if (!mode)
    {
        return;
    }
    int w = job.widthMM10, h = job.heightMM10;
    if (mode->dmFields & DM_PAPERSIZE)
    {
        SpoolPaperSize(*job.printer, mode->dmPaperSize, w, h);
    }
    int maxW = 0, maxH = 0;
    SpoolLargestPaper(*job.printer, maxW, maxH);
    if ((mode->dmFields & DM_PAPERWIDTH) && mode->dmPaperWidth >= 100 && mode->dmPaperWidth <= maxW)
    {
        w = mode->dmPaperWidth;
    }
    if ((mode->dmFields & DM_PAPERLENGTH) && mode->dmPaperLength >= 100 && mode->dmPaperLength <= maxH)
    {
        h = mode->dmPaperLength;
    }
    if ((mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE)
    {
        std::swap(w, h);
    }
    job.widthMM10 = w;
    job.heightMM10 = h;
    job.width = (w * PrintJob::kDpi + 127) / 254;
    job.height = (h * PrintJob::kDpi + 127) / 254;
}

void PrinterClearPage(PrintJob& job)
{
    cairo_t* cr = cairo_create(job.page);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(job.page);
}
} // namespace

HDC CreatePrinterDC(LPCWSTR device, const DEVMODEW* mode)
{
    auto printer = device ? FindSpoolPrinter(device) : nullptr;
    if (!printer)
    {
        return nullptr;
    }
    auto job = std::make_shared<PrintJob>();
    job->printer = printer;
    ApplyDevMode(*job, mode);
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job->width, job->height);
    HDC hdc = GdiCreateSurfaceDC(page);
    cairo_surface_destroy(page);
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return nullptr;
    }
    dc->type = OBJ_DC;
    dc->printer = job;
    dc->printer->page = dc->external;
    PrinterClearPage(*dc->printer);
    return hdc;
}

bool PrinterDeviceCaps(const Dc& dc, int index, int& value)
{
    if (!dc.printer)
    {
        return false;
    }
    switch (index)
    {
    case TECHNOLOGY:
        value = DT_RASPRINTER;
        break;
    case LOGPIXELSX:
    case LOGPIXELSY:
        value = PrintJob::kDpi;
        break;
    case HORZRES:
    case PHYSICALWIDTH:
        value = dc.printer->width;
        break;
    case VERTRES:
    case PHYSICALHEIGHT:
        value = dc.printer->height;
        break;
    case HORZSIZE:
        value = (dc.printer->widthMM10 + 5) / 10;
        break;
    case VERTSIZE:
        value = (dc.printer->heightMM10 + 5) / 10;
        break;
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
        value = 0;
        break;
    default:
        return false;
    }
    return true;
}

} // namespace gdi

using namespace gdi;

int WINAPI StartDocW(HDC hdc, const DOCINFOW* info)
{
    auto job = JobOf(hdc);
    const bool toFile = info && info->lpszOutput && info->lpszOutput[0];
    // Without a file the printer itself must take the job (the built-in one takes only files).
    if (!job || job->pdf || !info || (!toFile && !job->printer->submit))
    {
        return SP_ERROR;
    }
    job->bytes.clear();
    // Points: 72 a inch.
    job->pdf = cairo_pdf_surface_create_for_stream(PrinterWrite, &job->bytes, job->widthMM10 * 72.0 / 254,
                                                   job->heightMM10 * 72.0 / 254);
    if (cairo_surface_status(job->pdf) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(job->pdf);
        job->pdf = nullptr;
        return SP_ERROR;
    }
    job->output = toFile ? info->lpszOutput : u"";
    job->title = info->lpszDocName ? info->lpszDocName : u"";
    job->pages = 0;
    job->inPage = false;
    job->id = g_nextJob.fetch_add(1);
    return job->id;
}

int WINAPI StartPage(HDC hdc)
{
    auto job = JobOf(hdc);
    if (!job || !job->pdf || job->inPage)
    {
        return SP_ERROR;
    }
    PrinterClearPage(*job);
    job->inPage = true;
    return 1;
}

int WINAPI EndPage(HDC hdc)
{
    auto job = JobOf(hdc);
    if (!job || !job->pdf || !job->inPage)
    {
        return SP_ERROR;
    }
    cairo_surface_flush(job->page);
    cairo_t* cr = cairo_create(job->pdf);
    // The picture's whole pixels stretched over the exact sheet.
    cairo_scale(cr, job->widthMM10 * 72.0 / 254 / job->width, job->heightMM10 * 72.0 / 254 / job->height);
    cairo_set_source_surface(cr, job->page, 0, 0);
    cairo_paint(cr);
    cairo_show_page(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    job->inPage = false;
    if (!ok)
    {
        return SP_ERROR;
    }
    job->pages++;
    return 1;
}

int WINAPI EndDoc(HDC hdc)
{
    auto job = JobOf(hdc);
    if (!job || !job->pdf)
    {
        return SP_ERROR;
    }
    if (job->inPage)
    {
        EndPage(hdc);
    }
    cairo_surface_finish(job->pdf);
    const bool ok = cairo_surface_status(job->pdf) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(job->pdf);
    job->pdf = nullptr;
    bool saved = false;
    if (ok && !job->output.empty())
    {
        saved = PlatformAtomicSaveFile(job->output.c_str(), job->bytes.data(), job->bytes.size());
    }
    else if (ok)
    {
        saved = job->printer->submit && job->printer->submit(job->bytes, job->title);
    }
    job->bytes.clear();
    return saved ? 1 : SP_ERROR;
}

int WINAPI AbortDoc(HDC hdc)
{
    auto job = JobOf(hdc);
    if (!job || !job->pdf)
    {
        return SP_ERROR;
    }
    cairo_surface_destroy(job->pdf);
    job->pdf = nullptr;
    job->inPage = false;
    job->bytes.clear();
    return 1;
}
