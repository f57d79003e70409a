// The print spooler: the built-in PDF printer, then the CUPS destinations (or a test's printers),
// their capabilities and device modes, and printer handles.
#include "platform/gdi/src/gdi_internal.h"
#include "platform/gdi/src/gdi_spooler_internal.h"
#include "wingdi_print.h"
#include "wintext.h"
#include "winuser.h"

#ifdef GDI_HAVE_CUPS
#include <cups/cups.h>
#endif

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

namespace gdi
{
namespace
{

// Keeps the list of printers and answers the Windows spooler calls about them: enumeration,
// handles, capabilities and device modes. One Spooler object holds the shared state under its
// lock: an installed list that takes the place of CUPS, the last list read, and the open handles.
// ReadPrinters builds a list with the PDF printer in front, and FindSpoolPrinter reads again only
// when the last list lacks a name. Device modes go through SpoolMergeMode, which starts from the
// printer's defaults and takes over what the printer accepts. Printer structures are packed in two
// passes of the same fill function, one to measure and one to write.
GdiSpoolPrinter MakePdfPrinter()
{
    GdiSpoolPrinter p;
    p.name = PDF_PRINTER_NAME;
    p.driver = u"PDF";
    p.port = u"FILE:";
    // The sheets a PDF reader shows at their true size; the custom size goes up to the largest.
    p.papers = {{DMPAPER_A2, u"A2", 4200, 5940},          {DMPAPER_A3, u"A3", 2970, 4200},
                {DMPAPER_A4, u"A4", 2100, 2970},          {DMPAPER_A5, u"A5", 1480, 2100},
                {DMPAPER_A6, u"A6", 1050, 1480},          {DMPAPER_B4, u"B4 (JIS)", 2570, 3640},
                {DMPAPER_B5, u"B5 (JIS)", 1820, 2570},    {DMPAPER_B6_JIS, u"B6 (JIS)", 1280, 1820},
                {DMPAPER_LETTER, u"Letter", 2159, 2794},  {DMPAPER_LEGAL, u"Legal", 2159, 3556},
                {DMPAPER_USER, u"Custom", 4200, 5940}};
    p.bins = {{DMBIN_AUTO, u"Automatic"}};
    return p;
}

// Printers are shared and constant, so a handle or a device context keeps its printer after the
// lists have been replaced. The members are used under the lock except pdf, which is set once and
// not assigned again.
struct Spooler
{
    // Not recursive: ReadPrinters and PrinterOfHandle take it themselves, so neither may be called
    // while it is held.
    std::mutex lock;
    std::shared_ptr<const GdiSpoolPrinter> pdf = std::make_shared<const GdiSpoolPrinter>(MakePdfPrinter());
    // Unset means that CUPS is asked; a list that is set but empty means no printers besides the
    // PDF one.
    std::optional<std::vector<std::shared_ptr<const GdiSpoolPrinter>>> installed; // a test's printers
    std::vector<std::shared_ptr<const GdiSpoolPrinter>> last;                      // the last list read
    std::map<uintptr_t, std::shared_ptr<const GdiSpoolPrinter>> handles;
    // Handles are counted up, not made from pointers, so a closed handle's number is not handed
    // out to the next printer and looking it up finds nothing.
    uintptr_t nextHandle = 0x5000;
    GdiPrinterPropertiesProc properties = nullptr;
};

Spooler& TheSpooler()
{
    static Spooler* spooler = new Spooler; // used by device contexts until the process ends
    return *spooler;
}

#ifdef GDI_HAVE_CUPS
// Paper codes of the media CUPS names by their standard (PWG) names.
short PaperCodeOfMedia(const char* media)
{
    static const struct
    {
        const char* name;
        short code;
    } known[] = {{"na_letter_8.5x11in", DMPAPER_LETTER}, {"na_legal_8.5x14in", DMPAPER_LEGAL},
                 {"na_ledger_11x17in", DMPAPER_TABLOID}, {"iso_a2_420x594mm", DMPAPER_A2},
                 {"iso_a3_297x420mm", DMPAPER_A3},       {"iso_a4_210x297mm", DMPAPER_A4},
                 {"iso_a5_148x210mm", DMPAPER_A5},       {"iso_a6_105x148mm", DMPAPER_A6},
                 {"jis_b4_257x364mm", DMPAPER_B4},       {"jis_b5_182x257mm", DMPAPER_B5},
                 {"jis_b6_128x182mm", DMPAPER_B6_JIS}};
    for (const auto& k : known)
    {
        if (std::strcmp(k.name, media) == 0)
        {
            return k.code;
        }
    }
    // Zero tells the caller that the media has no standard code and needs one of its own.
    return 0;
}

// The counter moves only for a name not known here, so such sources get consecutive codes in the
// order they are listed.
short BinCodeOfSource(const char* source, short& next)
{
    if (std::strcmp(source, "auto") == 0) return DMBIN_AUTO;
    if (std::strcmp(source, "manual") == 0) return DMBIN_MANUAL;
    if (std::strcmp(source, "main") == 0 || std::strcmp(source, "tray-1") == 0) return DMBIN_UPPER;
    if (std::strcmp(source, "tray-2") == 0) return DMBIN_LOWER;
    return next++;
}

// A job goes to the destination as one PDF document.
bool SubmitToCups(const std::string& destName, const std::vector<BYTE>& pdf, const std::u16string& title)
{
    // The destinations are read afresh for each job because only the name was kept; if the printer
    // is gone by then, dest is null and the job fails.
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    cups_dest_t* dest = cupsGetDest(destName.c_str(), nullptr, count, dests);
    bool ok = false;
    if (dest)
    {
        if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest))
        {
            const std::string name = PlatformToUtf8(title.c_str(), title.size());
            int job = 0;
            // The document can only start in a job that was created, so the order of the two calls
            // matters. The closing 1 marks this as the last document of the job.
            if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info, &job, name.c_str(), 0, nullptr) == IPP_STATUS_OK &&
                cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info, job, name.c_str(), CUPS_FORMAT_PDF, 0, nullptr,
                                      1) == HTTP_STATUS_CONTINUE)
            {
                const bool sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, reinterpret_cast<const char*>(pdf.data()),
                                                       pdf.size()) == HTTP_STATUS_CONTINUE;
                // The finish call stands before sent in the condition, so the document is closed
                // even when writing it failed.
                ok = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info) == IPP_STATUS_OK && sent;
            }
            cupsFreeDestInfo(info);
        }
    }
    cupsFreeDests(count, dests);
    return ok;
}

std::u16string OptionText(cups_dest_t& dest, const char* option)
{
    const char* v = cupsGetOption(option, dest.num_options, dest.options);
    return v ? PlatformFromUtf8(v) : std::u16string();
}

std::vector<std::shared_ptr<const GdiSpoolPrinter>> ReadCupsPrinters()
{
    std::vector<std::shared_ptr<const GdiSpoolPrinter>> list;
    // An empty server setting keeps CUPS out (tests, and machines that want no printers).
    if (const char* server = std::getenv("CUPS_SERVER"); server && !*server)
    {
        return list;
    }
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; i++)
    {
        cups_dest_t& dest = dests[i];
        if (dest.instance)
        {
            continue; // instances are option sets of a printer listed already
        }
        auto p = std::make_shared<GdiSpoolPrinter>();
        p->name = PlatformFromUtf8(dest.name);
        // Names are how printers are found, and FindSpoolPrinter answers this one with the
        // built-in printer, so a second printer of that name could not be reached.
        if (p->name == PDF_PRINTER_NAME)
        {
            continue; // the built-in printer keeps its name
        }
        p->driver = OptionText(dest, "printer-make-and-model");
        p->location = OptionText(dest, "printer-location");
        p->comment = OptionText(dest, "printer-info");
        p->port = OptionText(dest, "device-uri");
        const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
        // These are IPP printer states, where 3 is idle, 4 processing and 5 stopped. Any other
        // value, or none, leaves the status as it was.
        if (state && std::atoi(state) == 5)
        {
            p->status = PRINTER_STATUS_OFFLINE; // stopped
        }
        else if (state && std::atoi(state) == 4)
        {
            p->status = PRINTER_STATUS_PRINTING;
        }
        // A destination that gives no details is still listed, without papers and bins;
        // SpoolDefaultMode then falls back to A4.
        if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, &dest))
        {
            const int media = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, &dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
            // Own codes begin behind DMPAPER_USER, so they meet neither the standard codes nor the
            // custom size. They depend on the order in which CUPS lists the media.
            short nextPaper = DMPAPER_USER + 1;
            for (int m = 0; m < media; m++)
            {
                cups_size_t size{};
                if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, &dest, info, m, CUPS_MEDIA_FLAGS_DEFAULT, &size))
                {
                    continue;
                }
                short code = PaperCodeOfMedia(size.media);
                if (!code) code = nextPaper++;
                // Without a label the media's own name is shown. The sizes below are rounded to
                // the nearest tenth of a millimetre: Letter's 21590 becomes 2159.
                const char* label = cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, &dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &size);
                // CUPS measures in hundredths of a millimetre.
                p->papers.push_back({code, PlatformFromUtf8(label ? label : size.media), (size.width + 5) / 10,
                                     (size.length + 5) / 10});
            }
            if (ipp_attribute_t* sources = cupsFindDestSupported(CUPS_HTTP_DEFAULT, &dest, info, "media-source"))
            {
                // Counted per printer, so the same code can mean different sources on two
                // printers.
                short nextBin = DMBIN_USER;
                for (int s = 0; s < ippGetCount(sources); s++)
                {
                    const char* source = ippGetString(sources, s, nullptr);
                    if (!source) continue;
                    const char* label = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, &dest, info, "media-source", source);
                    p->bins.push_back({BinCodeOfSource(source, nextBin), PlatformFromUtf8(label ? label : source)});
                }
            }
            p->duplex = cupsCheckDestSupported(CUPS_HTTP_DEFAULT, &dest, info, "sides", "two-sided-long-edge");
            cupsFreeDestInfo(info);
        }
        // The name is copied into the function because the destinations are freed before any job
        // is submitted.
        const std::string destName = dest.name;
        p->submit = [destName](const std::vector<BYTE>& pdf, const std::u16string& title)
        { return SubmitToCups(destName, pdf, title); };
        list.push_back(std::move(p));
    }
    cupsFreeDests(count, dests);
    return list;
}
#else
// Built without CUPS, the list holds the PDF printer and whatever GdiSetSpoolPrinters installed.
std::vector<std::shared_ptr<const GdiSpoolPrinter>> ReadCupsPrinters()
{
    return {};
}
#endif

// "PDF" first, then the others; remembered for the handles and device contexts made next.
std::vector<std::shared_ptr<const GdiSpoolPrinter>> ReadPrinters()
{
    Spooler& s = TheSpooler();
    std::vector<std::shared_ptr<const GdiSpoolPrinter>> others;
    bool fromCups = false;
    {
        // The installed list is copied here so that the lock can be let go before CUPS is asked.
        std::lock_guard<std::mutex> hold(s.lock);
        fromCups = !s.installed;
        if (s.installed)
        {
            others = *s.installed;
        }
    }
    if (fromCups)
    {
        others = ReadCupsPrinters(); // outside the lock: a network printer may take a while
    }
    std::vector<std::shared_ptr<const GdiSpoolPrinter>> list;
    // Taken a second time to store the result. When two threads read at once, the list stored
    // later is the one that stays.
    std::lock_guard<std::mutex> hold(s.lock);
    list.push_back(s.pdf);
    list.insert(list.end(), others.begin(), others.end());
    s.last = list;
    return list;
}

// The result shares ownership, so the printer remains usable even if the handle is closed
// meanwhile. An unknown handle gives null.
std::shared_ptr<const GdiSpoolPrinter> PrinterOfHandle(HANDLE printer)
{
    Spooler& s = TheSpooler();
    std::lock_guard<std::mutex> hold(s.lock);
    auto it = s.handles.find(reinterpret_cast<uintptr_t>(printer));
    return it == s.handles.end() ? nullptr : it->second;
}

// Lays structures and the strings they point at into a caller's buffer: measured first, then
// written when it is large enough.
class Packer
{
public:
    // Packing starts behind the array of structures, which takes the first structBytes of the
    // buffer. A measuring packer has no buffer and must not be switched to writing.
    Packer(BYTE* buffer, size_t structBytes, size_t size) : m_base(buffer), m_at(structBytes), m_size(size) {}
    void Write(bool write) { m_write = write; }
    DEVMODEW* Mode(const DEVMODEW& mode)
    {
        // Rounds the offset up to the structure's alignment: with 4, offset 42 becomes 44. Only
        // the offset is aligned, so the buffer itself has to start on a suitable address.
        m_at = (m_at + alignof(DEVMODEW) - 1) / alignof(DEVMODEW) * alignof(DEVMODEW);
        DEVMODEW* at = m_write ? reinterpret_cast<DEVMODEW*>(m_base + m_at) : nullptr;
        if (at) std::memcpy(static_cast<void*>(at), &mode, sizeof mode);
        m_at += sizeof mode;
        return at;
    }
    LPWSTR Text(const std::u16string& text)
    {
        // Rounds up to an even offset, 7 to 8, for the 16-bit characters.
        m_at = (m_at + 1) & ~static_cast<size_t>(1);
        LPWSTR at = m_write ? reinterpret_cast<LPWSTR>(m_base + m_at) : nullptr;
        if (at)
        {
            std::memcpy(at, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
        }
        // Advances in both passes, written or not, so that measuring and writing arrive at the
        // same offsets. "PDF" takes 8 bytes with its terminator.
        m_at += (text.size() + 1) * sizeof(WCHAR);
        return at;
    }
    size_t Used() const { return m_at; }
    bool Fits() const { return m_base && m_at <= m_size; }

private:
    BYTE* m_base;
    size_t m_at;
    size_t m_size;
    bool m_write = false;
};

void FillInfo5(PRINTER_INFO_5W* info, const GdiSpoolPrinter& p, bool isDefault, Packer& pack)
{
    // Built in a local structure because info is null while measuring; the calls to pack still
    // have to run then, as they count the bytes.
    PRINTER_INFO_5W v{};
    v.pPrinterName = pack.Text(p.name);
    v.pPortName = pack.Text(p.port);
    v.Attributes = PRINTER_ATTRIBUTE_LOCAL | (isDefault ? PRINTER_ATTRIBUTE_DEFAULT : 0);
    v.DeviceNotSelectedTimeout = 15000;
    v.TransmissionRetryTimeout = 45000;
    if (info) *info = v;
}

void FillInfo2(PRINTER_INFO_2W* info, const GdiSpoolPrinter& p, bool isDefault, Packer& pack)
{
    PRINTER_INFO_2W v{};
    // The pack calls must be the same in both passes. Empty texts are packed as a lone terminator,
    // so those fields point at an empty string where pServerName is null.
    v.pDevMode = pack.Mode(SpoolDefaultMode(p));
    v.pServerName = nullptr;
    v.pPrinterName = pack.Text(p.name);
    v.pShareName = pack.Text(u"");
    v.pPortName = pack.Text(p.port);
    v.pDriverName = pack.Text(p.driver);
    v.pComment = pack.Text(p.comment);
    v.pLocation = pack.Text(p.location);
    v.pSepFile = pack.Text(u"");
    v.pPrintProcessor = pack.Text(u"");
    v.pDatatype = pack.Text(u"RAW");
    v.pParameters = pack.Text(u"");
    v.Attributes = PRINTER_ATTRIBUTE_LOCAL | (isDefault ? PRINTER_ATTRIBUTE_DEFAULT : 0);
    v.Status = p.status;
    if (info) *info = v;
}

// Fills count structures of one level for the printers; FALSE (with the size needed) when the
// buffer is too small.
template <class Info, class Fill>
BOOL PackPrinters(const std::vector<std::shared_ptr<const GdiSpoolPrinter>>& printers, Fill fill, BYTE* buffer,
                  DWORD size, DWORD* needed)
{
    const size_t structs = sizeof(Info) * printers.size();
    Packer measure(nullptr, structs, 0);
    for (size_t i = 0; i < printers.size(); i++)
    {
        fill(nullptr, *printers[i], i == 0, measure);
    }
    // Set before the size is judged, so that a caller whose buffer was too small learns how much
    // to allocate for its next call.
    if (needed) *needed = static_cast<DWORD>(measure.Used());
    if (!buffer || measure.Used() > size)
    {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    Packer pack(buffer, structs, size);
    pack.Write(true);
    // The structures lie side by side at the start of the buffer, and their pointers lead into the
    // part behind them.
    auto* infos = reinterpret_cast<Info*>(buffer);
    for (size_t i = 0; i < printers.size(); i++)
    {
        fill(&infos[i], *printers[i], i == 0, pack);
    }
    return TRUE;
}

// Copies at most count - 1 characters and the terminator into a fixed field.
void CopyName(WCHAR* field, size_t count, const std::u16string& text)
{
    // A text of 40 characters in a field of 32 keeps its first 31. The count must be at least 1,
    // or the subtraction wraps.
    const size_t n = std::min(text.size(), count - 1);
    std::memcpy(field, text.data(), n * sizeof(WCHAR));
    // Clears the whole rest of the field, which also writes the terminator.
    std::fill(field + n, field + count, u'\0');
}

bool ListsBin(const GdiSpoolPrinter& p, short code)
{
    for (const auto& b : p.bins)
    {
        if (b.code == code) return true;
    }
    return false;
}

} // namespace

std::shared_ptr<const GdiSpoolPrinter> FindSpoolPrinter(std::u16string_view name)
{
    Spooler& s = TheSpooler();
    if (name == PDF_PRINTER_NAME)
    {
        return s.pdf;
    }
    {
        std::lock_guard<std::mutex> hold(s.lock);
        for (const auto& p : s.last)
        {
            // The shared pointer is copied before the lock is released, so the printer outlives a
            // replaced list.
            if (p->name == name) return p;
        }
    }
    // The name may belong to a printer added since the last reading, or nothing may have been read
    // yet. The block above has released the lock, which ReadPrinters needs.
    for (const auto& p : ReadPrinters())
    {
        if (p->name == name) return p;
    }
    return nullptr;
}

// Leaves width and height alone when the code is not listed; ApplyDevMode relies on that to keep
// the size it already has.
bool SpoolPaperSize(const GdiSpoolPrinter& printer, short code, int& width, int& height)
{
    for (const auto& paper : printer.papers)
    {
        if (paper.code == code)
        {
            width = paper.width;
            height = paper.height;
            return true;
        }
    }
    return false;
}

void SpoolLargestPaper(const GdiSpoolPrinter& printer, int& width, int& height)
{
    // The two maxima are independent and may come from different papers: 2970 x 4200 and 3300 x
    // 2000 give 3300 x 4200. A printer without papers gives zeros, so no custom size fits.
    width = height = 0;
    for (const auto& paper : printer.papers)
    {
        width = std::max(width, paper.width);
        height = std::max(height, paper.height);
    }
}

DEVMODEW SpoolDefaultMode(const GdiSpoolPrinter& printer)
{
    DEVMODEW mode{};
    CopyName(mode.dmDeviceName, CCHDEVICENAME, printer.name);
    mode.dmSpecVersion = DM_SPECVERSION;
    mode.dmSize = sizeof(DEVMODEW);
    // Names the fields that count. Collation is among them and stays 0, since the structure starts
    // out zeroed.
    mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE | DM_COLOR;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    mode.dmCopies = 1;
    mode.dmColor = DMCOLOR_COLOR;
    mode.dmScale = 100;
    int w = 0, h = 0;
    const GdiSpoolPaper* first = nullptr;
    for (const auto& paper : printer.papers)
    {
        // The custom entry is passed over because its size is a limit, not a sheet to start with.
        if (paper.code != DMPAPER_USER && !first) first = &paper;
    }
    if (SpoolPaperSize(printer, DMPAPER_A4, w, h))
    {
        mode.dmPaperSize = DMPAPER_A4;
    }
    else if (first)
    {
        mode.dmPaperSize = first->code;
        w = first->width;
        h = first->height;
    }
    else
    {
        // Nothing but a custom size, or nothing at all, is listed, so A4 is assumed.
        mode.dmPaperSize = DMPAPER_A4;
        w = 2100;
        h = 2970;
    }
    for (const auto& paper : printer.papers)
    {
        if (paper.code == mode.dmPaperSize) CopyName(mode.dmFormName, CCHFORMNAME, paper.name);
    }
    // The size is filled in for information, but its two field flags stay unset, so a reader that
    // goes by dmFields takes the paper code.
    mode.dmPaperWidth = static_cast<short>(w);
    mode.dmPaperLength = static_cast<short>(h);
    if (!printer.bins.empty())
    {
        // The flag is set only when there are bins, and the first one listed is the default.
        mode.dmFields |= DM_DEFAULTSOURCE;
        mode.dmDefaultSource = printer.bins.front().code;
    }
    if (printer.duplex)
    {
        mode.dmFields |= DM_DUPLEX;
        mode.dmDuplex = DMDUP_SIMPLEX;
    }
    return mode;
}

DEVMODEW SpoolMergeMode(const GdiSpoolPrinter& printer, const DEVMODEW* in)
{
    // Each field is judged on its own: one the printer cannot take keeps its default and does not
    // fail the rest. The result is a separate structure, so DocumentPropertiesW can pass in the
    // very mode it is about to overwrite.
    DEVMODEW mode = SpoolDefaultMode(printer);
    if (!in)
    {
        return mode;
    }
    const DWORD f = in->dmFields;
    if ((f & DM_ORIENTATION) && (in->dmOrientation == DMORIENT_PORTRAIT || in->dmOrientation == DMORIENT_LANDSCAPE))
    {
        mode.dmOrientation = in->dmOrientation;
    }
    int w = 0, h = 0;
    // For a listed paper the size comes from the printer's list, and a width or length in the
    // input is ignored.
    if ((f & DM_PAPERSIZE) && in->dmPaperSize != DMPAPER_USER && SpoolPaperSize(printer, in->dmPaperSize, w, h))
    {
        mode.dmPaperSize = in->dmPaperSize;
        mode.dmPaperWidth = static_cast<short>(w);
        mode.dmPaperLength = static_cast<short>(h);
        for (const auto& paper : printer.papers)
        {
            if (paper.code == mode.dmPaperSize) CopyName(mode.dmFormName, CCHFORMNAME, paper.name);
        }
    }
    else if ((f & DM_PAPERSIZE) && in->dmPaperSize == DMPAPER_USER && SpoolPaperSize(printer, DMPAPER_USER, w, h))
    {
        // A custom size the printer can take, within its largest sheet.
        int maxW = 0, maxH = 0;
        SpoolLargestPaper(printer, maxW, maxH);
        // Both measures must be given and fit. On the PDF printer 2000 x 5000 is taken, while 2000
        // x 6000 exceeds the 5940 limit and leaves the default paper in place.
        if ((f & DM_PAPERWIDTH) && (f & DM_PAPERLENGTH) && in->dmPaperWidth > 0 && in->dmPaperLength > 0 &&
            in->dmPaperWidth <= maxW && in->dmPaperLength <= maxH)
        {
            mode.dmPaperSize = DMPAPER_USER;
            mode.dmPaperWidth = in->dmPaperWidth;
            mode.dmPaperLength = in->dmPaperLength;
            // Only a custom size sets these flags, because here the paper code alone does not tell
            // the size.
            mode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
            // Removes the name of the default paper, which no longer applies.
            CopyName(mode.dmFormName, CCHFORMNAME, u"");
        }
    }
    if ((f & DM_COPIES) && in->dmCopies >= 1)
    {
        mode.dmCopies = in->dmCopies;
    }
    if ((f & DM_COLLATE) && (in->dmCollate == 0 || in->dmCollate == 1))
    {
        mode.dmCollate = in->dmCollate;
    }
    if ((f & DM_COLOR) && (in->dmColor == DMCOLOR_MONOCHROME || in->dmColor == DMCOLOR_COLOR))
    {
        mode.dmColor = in->dmColor;
    }
    // A source the printer does not list keeps the default one.
    if ((f & DM_DEFAULTSOURCE) && ListsBin(printer, in->dmDefaultSource))
    {
        mode.dmDefaultSource = in->dmDefaultSource;
    }
    // The accepted values run from DMDUP_SIMPLEX to DMDUP_HORIZONTAL, and only for a printer that
    // can print on both sides.
    if ((f & DM_DUPLEX) && printer.duplex && in->dmDuplex >= DMDUP_SIMPLEX && in->dmDuplex <= DMDUP_HORIZONTAL)
    {
        mode.dmDuplex = in->dmDuplex;
    }
    return mode;
}

} // namespace gdi

using namespace gdi;

// Replaces CUPS by the given printers until GdiResetSpoolPrinters is called. An entry with the PDF
// printer's name is left out, and an empty list leaves only that printer.
void GdiSetSpoolPrinters(std::vector<GdiSpoolPrinter> printers)
{
    std::vector<std::shared_ptr<const GdiSpoolPrinter>> list;
    for (auto& p : printers)
    {
        if (p.name != PDF_PRINTER_NAME) list.push_back(std::make_shared<const GdiSpoolPrinter>(std::move(p)));
    }
    Spooler& s = TheSpooler();
    std::lock_guard<std::mutex> hold(s.lock);
    s.installed = std::move(list);
    // Without this FindSpoolPrinter would still find printers of the previous list. Handles
    // already open keep theirs.
    s.last.clear();
}

void GdiResetSpoolPrinters()
{
    Spooler& s = TheSpooler();
    std::lock_guard<std::mutex> hold(s.lock);
    // Unset again, so the next reading asks CUPS.
    s.installed.reset();
    s.last.clear();
}

void GdiSetPrinterPropertiesProc(GdiPrinterPropertiesProc proc)
{
    Spooler& s = TheSpooler();
    std::lock_guard<std::mutex> hold(s.lock);
    // Null is allowed; a request for the dialog is then answered as cancelled.
    s.properties = proc;
}

BOOL WINAPI EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                          DWORD* returned)
{
    if (returned) *returned = 0;
    if (needed) *needed = 0;
    // Only the local list is served, so a name here is refused.
    if (name && name[0])
    {
        SetLastError(ERROR_INVALID_NAME);
        return FALSE;
    }
    if (level != 2 && level != 5)
    {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    auto printers = ReadPrinters();
    if (flags & PRINTER_ENUM_DEFAULT)
    {
        // ReadPrinters always puts the PDF printer in front, so there is at least one entry to
        // keep.
        printers.resize(1); // the default printer: the built-in one, first in the list
    }
    else if (!(flags & (PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS)))
    {
        printers.clear();
    }
    const BOOL ok = level == 5 ? PackPrinters<PRINTER_INFO_5W>(printers, FillInfo5, buffer, size, needed)
                               : PackPrinters<PRINTER_INFO_2W>(printers, FillInfo2, buffer, size, needed);
    // The count stays 0 when the buffer was too small; only the size needed is reported then.
    if (ok && returned) *returned = static_cast<DWORD>(printers.size());
    return ok;
}

BOOL WINAPI OpenPrinterW(LPWSTR name, HANDLE* printer, LPPRINTER_DEFAULTSW)
{
    if (!printer)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *printer = nullptr;
    auto p = name ? FindSpoolPrinter(name) : nullptr;
    if (!p)
    {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    Spooler& s = TheSpooler();
    std::lock_guard<std::mutex> hold(s.lock);
    const uintptr_t handle = s.nextHandle++;
    // The handle holds on to the printer as it was read now; later readings do not change what it
    // describes.
    s.handles[handle] = p;
    *printer = reinterpret_cast<HANDLE>(handle);
    return TRUE;
}

BOOL WINAPI GetPrinterW(HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed)
{
    if (needed) *needed = 0;
    auto p = PrinterOfHandle(printer);
    if (!p)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (level != 2)
    {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    return PackPrinters<PRINTER_INFO_2W>({p}, FillInfo2, buffer, size, needed);
}

BOOL WINAPI ClosePrinter(HANDLE printer)
{
    Spooler& s = TheSpooler();
    std::lock_guard<std::mutex> hold(s.lock);
    // Drops only the handle's share of the printer. Closing the same handle twice fails the second
    // time.
    if (s.handles.erase(reinterpret_cast<uintptr_t>(printer)) == 0)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

int WINAPI DeviceCapabilitiesW(LPCWSTR device, LPCWSTR, WORD capability, LPWSTR output, const DEVMODEW*)
{
    auto p = device ? FindSpoolPrinter(device) : nullptr;
    if (!p)
    {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return -1;
    }
    const int papers = static_cast<int>(p->papers.size());
    const int bins = static_cast<int>(p->bins.size());
    // The list queries return the number of entries even without an output, so a caller can ask
    // for the count first. No length is passed in, so the output must have room for that many
    // entries.
    switch (capability)
    {
    case DC_PAPERS:
        if (output)
        {
            auto* codes = reinterpret_cast<WORD*>(output);
            for (int i = 0; i < papers; i++) codes[i] = static_cast<WORD>(p->papers[i].code);
        }
        return papers;
    case DC_PAPERSIZE:
        if (output)
        {
            auto* sizes = reinterpret_cast<POINT*>(output);
            // In tenths of a millimetre, as the papers are listed.
            for (int i = 0; i < papers; i++) sizes[i] = {p->papers[i].width, p->papers[i].height};
        }
        return papers;
    case DC_PAPERNAMES:
        if (output)
        {
            // Each name has a field of 64 characters, so the third starts at character 128. Longer
            // names are cut to 63 to keep the terminator.
            for (int i = 0; i < papers; i++) CopyName(output + 64 * i, 64, p->papers[i].name);
        }
        return papers;
    case DC_BINS:
        if (output)
        {
            auto* codes = reinterpret_cast<WORD*>(output);
            for (int i = 0; i < bins; i++) codes[i] = static_cast<WORD>(p->bins[i].code);
        }
        return bins;
    case DC_BINNAMES:
        if (output)
        {
            // The same layout with fields of 24 characters, of which 23 hold the name.
            for (int i = 0; i < bins; i++) CopyName(output + 24 * i, 24, p->bins[i].name);
        }
        return bins;
    case DC_DUPLEX:
        return p->duplex ? 1 : 0;
    default:
        SetLastError(ERROR_NOT_SUPPORTED);
        return -1;
    }
}

LONG WINAPI DocumentPropertiesW(HWND owner, HANDLE printer, LPWSTR device, LPDEVMODEW out, LPDEVMODEW in, DWORD mode)
{
    // A handle takes precedence over the name; the name is not tried when the handle is unknown.
    auto p = printer ? PrinterOfHandle(printer) : (device ? FindSpoolPrinter(device) : nullptr);
    if (!p)
    {
        SetLastError(printer ? ERROR_INVALID_HANDLE : ERROR_INVALID_PRINTER_NAME);
        return -1;
    }
    // Mode 0 asks for the size of the buffer to provide, which is exactly what is copied out at
    // the end.
    if (mode == 0)
    {
        return static_cast<LONG>(sizeof(DEVMODEW));
    }
    // The input counts only when DM_IN_BUFFER is set; otherwise the printer's defaults are the
    // start.
    DEVMODEW result = SpoolMergeMode(*p, (mode & DM_IN_BUFFER) ? in : nullptr);
    if (mode & DM_IN_PROMPT)
    {
        GdiPrinterPropertiesProc ask = nullptr;
        {
            Spooler& s = TheSpooler();
            std::lock_guard<std::mutex> hold(s.lock);
            // Copied out so that the lock is free while the dialog runs: it may stay open for
            // long, and spooler calls made from it need the same lock.
            ask = s.properties;
        }
        // Without a dialog, or when it ends with anything but IDOK, the caller's output is not
        // written.
        if (!ask || ask(owner, *p, result) != IDOK)
        {
            return IDCANCEL;
        }
        // What the dialog chose is held to what the printer takes, as a driver does.
        result = SpoolMergeMode(*p, &result);
    }
    if ((mode & DM_OUT_BUFFER) && out)
    {
        std::memcpy(static_cast<void*>(out), &result, sizeof result);
    }
    return IDOK;
}
