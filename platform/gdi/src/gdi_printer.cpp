// The built-in PDF printer: page pictures collected into a PDF file through cairo.
#include "platform/gdi/src/gdi_internal.h"
#include "winsave.h"

#include <cairo-pdf.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace gdi
{

// An A4 portrait sheet at the printer's resolution; a PDF page has no unprintable margin.
struct PrintJob
{
    static constexpr int kDpi = 150;
    static constexpr int kWidth = 1240;  // 210 mm
    static constexpr int kHeight = 1754; // 297 mm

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
    std::u16string output;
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

bool PrinterNameIs(LPCWSTR device)
{
    const char16_t* name = PDF_PRINTER_NAME;
    size_t i = 0;
    for (; device[i] && name[i]; ++i)
    {
        if (device[i] != name[i])
        {
            return false;
        }
    }
    return device[i] == name[i];
}

std::shared_ptr<PrintJob> JobOf(HDC hdc)
{
    auto dc = LookupDc(hdc);
    return dc ? dc->printer : nullptr;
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

HDC CreatePrinterDC(LPCWSTR device)
{
    if (!device || !PrinterNameIs(device))
    {
        return nullptr;
    }
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, PrintJob::kWidth, PrintJob::kHeight);
    HDC hdc = GdiCreateSurfaceDC(page);
    cairo_surface_destroy(page);
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return nullptr;
    }
    dc->type = OBJ_DC;
    dc->printer = std::make_shared<PrintJob>();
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
        value = PrintJob::kWidth;
        break;
    case VERTRES:
    case PHYSICALHEIGHT:
        value = PrintJob::kHeight;
        break;
    case HORZSIZE:
        value = 210;
        break;
    case VERTSIZE:
        value = 297;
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
    if (!job || job->pdf || !info || !info->lpszOutput || !info->lpszOutput[0])
    {
        return SP_ERROR;
    }
    job->bytes.clear();
    // Points: 72 a inch.
    job->pdf = cairo_pdf_surface_create_for_stream(PrinterWrite, &job->bytes, PrintJob::kWidth * 72.0 / PrintJob::kDpi,
                                                   PrintJob::kHeight * 72.0 / PrintJob::kDpi);
    if (cairo_surface_status(job->pdf) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(job->pdf);
        job->pdf = nullptr;
        return SP_ERROR;
    }
    job->output = info->lpszOutput;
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
    cairo_scale(cr, 72.0 / PrintJob::kDpi, 72.0 / PrintJob::kDpi);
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
    const bool saved = ok && PlatformAtomicSaveFile(job->output.c_str(), job->bytes.data(), job->bytes.size());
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
