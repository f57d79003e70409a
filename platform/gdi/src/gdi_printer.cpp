// The printers' device contexts: each page is recorded (cairo recording surface) so that what
// GDI+ draws stays vector and text stays text, and the job's PDF is made from the recordings at
// EndDoc, once for every copy. GDI's own drawing works on a picture of the page (the shadow);
// what it changed is added to the recording as a picture of the changed area. The shadow is
// painted from the recording only when something draws on or reads the pixels: vectors and text
// are drawn once, into the recording.
#include "platform/gdi/src/gdi_internal.h"
#include "platform/gdi/src/gdi_spooler_internal.h"
#include "winsave.h"
#include "wintext.h"

#include <cairo-pdf.h>

#include <atomic>
#include <cstring>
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
    int copies = 1;
    bool collate = false;

    PrintJob() = default;
    ~PrintJob()
    {
        DropPages();
        Show(nullptr);
        if (pdf)
        {
            cairo_surface_destroy(pdf);
        }
    }
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    void DropPages()
    {
        for (cairo_surface_t* s : pages)
        {
            cairo_surface_destroy(s);
        }
        pages.clear();
        sheets.clear();
        DropRecord();
    }
    void DropRecord()
    {
        if (record)
        {
            cairo_surface_destroy(record);
            record = nullptr;
        }
    }

    // The recording the shadow shows once painted (the open page, else the last one); null: white.
    void Show(cairo_surface_t* recording)
    {
        if (shown)
        {
            cairo_surface_destroy(shown);
        }
        shown = recording ? cairo_surface_reference(recording) : nullptr;
        stale = true;
    }

    cairo_surface_t* page = nullptr;   // the shadow: the device context's own surface (not owned here)
    cairo_surface_t* record = nullptr; // the open page's recording
    cairo_surface_t* shown = nullptr;  // what the shadow is painted from
    bool stale = true;                 // the shadow lacks some of `shown`
    std::vector<cairo_surface_t*> pages; // the finished pages' recordings
    // Each finished page's sheet in tenths of a millimetre and in pixels: ResetDCW may turn the
    // sheet between pages.
    struct Sheet
    {
        int widthMM10, heightMM10, width, height;
    };
    std::vector<Sheet> sheets;
    // The shadow as it was before GDI's drawing began, to find what that drawing changed.
    std::vector<uint32_t> baseline;
    bool baselineValid = false;
    bool pixelsDrawn = false;
    cairo_surface_t* pdf = nullptr; // the open job's document, writing into bytes
    std::vector<BYTE> bytes;
    std::u16string output; // empty: the job goes to the printer
    std::u16string title;
    std::shared_ptr<const GdiSpoolPrinter> printer;
    bool inPage = false;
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
    // The printer makes the copies: the recorded pages are written once for each.
    if ((mode->dmFields & DM_COPIES) && mode->dmCopies >= 1)
    {
        job.copies = mode->dmCopies;
    }
    job.collate = (mode->dmFields & DM_COLLATE) && mode->dmCollate == 1;
    job.width = (w * PrintJob::kDpi + 127) / 254;
    job.height = (h * PrintJob::kDpi + 127) / 254;
}

// Brings the shadow up to date: white paper under what is recorded.
void PaintShadow(PrintJob& job)
{
    if (!job.stale)
    {
        return;
    }
    job.stale = false;
    job.baselineValid = false;
    cairo_surface_flush(job.page);
    cairo_t* cr = cairo_create(job.page);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    if (job.shown)
    {
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_surface(cr, job.shown, 0, 0);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_mark_dirty(job.page);
}

// Adds what GDI drew on the shadow since the baseline to the recording, as a picture of the
// changed rows and columns only.
void FlushPixels(PrintJob& job)
{
    if (!job.pixelsDrawn || !job.record || !job.baselineValid)
    {
        job.pixelsDrawn = false;
        return;
    }
    job.pixelsDrawn = false;
    cairo_surface_flush(job.page);
    const BYTE* data = cairo_image_surface_get_data(job.page);
    const int stride = cairo_image_surface_get_stride(job.page);
    int left = job.width, right = -1, top = job.height, bottom = -1;
    for (int y = 0; y < job.height; y++)
    {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        const uint32_t* before = job.baseline.data() + static_cast<size_t>(y) * job.width;
        if (std::memcmp(row, before, static_cast<size_t>(job.width) * 4) == 0)
        {
            continue;
        }
        top = std::min(top, y);
        bottom = y;
        for (int x = 0; x < job.width; x++)
        {
            if (row[x] != before[x])
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (bottom < 0)
    {
        return;
    }
    const int w = right - left + 1, h = bottom - top + 1;
    cairo_surface_t* piece = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    BYTE* to = cairo_image_surface_get_data(piece);
    const int toStride = cairo_image_surface_get_stride(piece);
    for (int y = 0; y < h; y++)
    {
        std::memcpy(to + static_cast<size_t>(y) * toStride, data + static_cast<size_t>(top + y) * stride + left * 4,
                    static_cast<size_t>(w) * 4);
    }
    cairo_surface_mark_dirty(piece);
    cairo_t* cr = cairo_create(job.record);
    cairo_set_source_surface(cr, piece, left, top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(piece);
    // The shadow now matches what is recorded.
    job.baselineValid = false;
}
} // namespace

void PrinterBeforePixels(Dc& dc)
{
    PrintJob& job = *dc.printer;
    PaintShadow(job);
    if (!job.record || job.baselineValid)
    {
        return;
    }
    cairo_surface_flush(job.page);
    const BYTE* data = cairo_image_surface_get_data(job.page);
    const int stride = cairo_image_surface_get_stride(job.page);
    job.baseline.resize(static_cast<size_t>(job.width) * job.height);
    for (int y = 0; y < job.height; y++)
    {
        std::memcpy(job.baseline.data() + static_cast<size_t>(y) * job.width, data + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(job.width) * 4);
    }
    job.baselineValid = true;
}

void PrinterPixelsDrawn(Dc& dc)
{
    dc.printer->pixelsDrawn = true;
}

cairo_surface_t* PrinterTextSurface(Dc& dc)
{
    PrintJob& job = *dc.printer;
    if (!job.record)
    {
        return nullptr;
    }
    // What GDI drew on the pixels so far goes under the text.
    FlushPixels(job);
    return job.record;
}

void PrinterVectorDrawn(Dc& dc)
{
    cairo_surface_flush(dc.printer->record);
    dc.printer->stale = true;
}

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
    if (info->lpszDocName && info->lpszDocName[0])
    {
        const std::string title = PlatformToUtf8(info->lpszDocName);
        cairo_pdf_surface_set_metadata(job->pdf, CAIRO_PDF_METADATA_TITLE, title.c_str());
    }
    job->output = toFile ? info->lpszOutput : u"";
    job->title = info->lpszDocName ? info->lpszDocName : u"";
    job->DropPages();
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
    const cairo_rectangle_t extents{0, 0, static_cast<double>(job->width), static_cast<double>(job->height)};
    job->record = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    job->Show(job->record);
    job->baselineValid = false;
    job->pixelsDrawn = false;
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
    FlushPixels(*job);
    job->inPage = false;
    if (cairo_surface_status(job->record) != CAIRO_STATUS_SUCCESS)
    {
        job->DropRecord();
        return SP_ERROR;
    }
    job->pages.push_back(job->record);
    job->sheets.push_back({job->widthMM10, job->heightMM10, job->width, job->height});
    job->record = nullptr;
    return 1;
}

HDC WINAPI ResetDCW(HDC hdc, const DEVMODEW* mode)
{
    auto dc = LookupDc(hdc);
    if (!dc || !dc->printer || !mode || dc->surfaceAccess > 0)
    {
        return nullptr;
    }
    PrintJob& job = *dc->printer;
    if (job.inPage)
    {
        return nullptr;
    }
    // The sheet starts again from the printer's default paper, as a new context would.
    PrintJob fresh;
    fresh.printer = job.printer;
    ApplyDevMode(fresh, mode);
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fresh.width, fresh.height);
    if (cairo_surface_status(page) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(page);
        return nullptr;
    }
    job.width = fresh.width;
    job.height = fresh.height;
    job.widthMM10 = fresh.widthMM10;
    job.heightMM10 = fresh.heightMM10;
    job.copies = fresh.copies;
    job.collate = fresh.collate;
    if (dc->external)
    {
        cairo_surface_destroy(dc->external);
    }
    dc->external = page;
    job.page = page;
    job.baseline.clear();
    job.baselineValid = false;
    job.Show(nullptr);
    return hdc;
}

namespace
{
// One recorded page on the next sheet of the PDF, the device pixels stretched over the sheet
// the page was drawn on.
bool WritePage(PrintJob& job, size_t index)
{
    const PrintJob::Sheet& sheet = job.sheets[index];
    cairo_pdf_surface_set_size(job.pdf, sheet.widthMM10 * 72.0 / 254, sheet.heightMM10 * 72.0 / 254);
    cairo_t* cr = cairo_create(job.pdf);
    cairo_scale(cr, sheet.widthMM10 * 72.0 / 254 / sheet.width, sheet.heightMM10 * 72.0 / 254 / sheet.height);
    cairo_set_source_surface(cr, job.pages[index], 0, 0);
    cairo_paint(cr);
    cairo_show_page(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    return ok;
}
} // namespace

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
    // Collated copies repeat the document, the others repeat each page.
    bool ok = true;
    const size_t count = job->pages.size();
    const int copies = job->copies;
    for (int outer = 0; outer < (job->collate ? copies : 1); outer++)
    {
        for (size_t i = 0; i < count && ok; i++)
        {
            for (int inner = 0; inner < (job->collate ? 1 : copies) && ok; inner++)
            {
                ok = WritePage(*job, i);
            }
        }
    }
    job->DropPages();
    cairo_surface_finish(job->pdf);
    ok = ok && cairo_surface_status(job->pdf) == CAIRO_STATUS_SUCCESS;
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
    job->DropPages();
    job->bytes.clear();
    return 1;
}

cairo_surface_t* GdiAcquireVectorSurface(HDC hdc, int* width, int* height)
{
    auto dc = LookupDc(hdc);
    if (!dc || !dc->printer || !dc->printer->record || dc->surfaceAccess > 0)
    {
        return nullptr;
    }
    PrintJob& job = *dc->printer;
    FlushPixels(job);
    if (cairo_surface_status(job.record) != CAIRO_STATUS_SUCCESS)
    {
        return nullptr;
    }
    if (width) *width = job.width;
    if (height) *height = job.height;
    return job.record;
}

void GdiReleaseVectorSurface(HDC hdc)
{
    auto dc = LookupDc(hdc);
    if (dc && dc->printer && dc->printer->record)
    {
        PrinterVectorDrawn(*dc);
    }
}
