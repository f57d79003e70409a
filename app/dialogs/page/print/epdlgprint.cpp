// The print dialog.
#include "app/dialogs/page/print/epdlgprint.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <afxdlgs.h>
#include <winspool.h>
#include <wincommdlg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "app/dialogs/page/print/epdlgprintlayout.h"
#include "app/shell/services/epuifunc.h"
#include "app/dialogs/page/print/epprintsource.h"
#include "base/zui.h"
#include "document/core/eshelper.h"
#include "document/doc/esprintlog.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr WORD kIdsReady = 2409;
constexpr WORD kIdsSubsetAll = 3222;
constexpr WORD kIdsSubsetKind1 = 3223;
constexpr WORD kIdsSubsetKind0 = 3224;
constexpr WORD kIdsLayoutOff = 3225;
constexpr WORD kIdsLayoutCustom = 3226;
constexpr WORD kIdsWidthLimit = 3227;
constexpr WORD kIdsHeightLimit = 3228;
constexpr WORD kIdsDuplex = 3230;
constexpr WORD kIdsMirrorConfirm = 3242;

// The print options' bits the dialog edits.
constexpr WORD kPrintLockAspect = 0x0004;
constexpr WORD kPrintZoom = 0x0008;
constexpr WORD kPrintPrintable = 0x0010;
constexpr WORD kPrintCollate = 0x0020;
constexpr WORD kPrintRangeMask = 0x00C0;
constexpr WORD kPrintSubsetMask = 0x0300;
constexpr WORD kPrintReverse = 0x0400;
// The document-flags bits: print pages of both kinds, and mirror printing.
constexpr WORD kPrintKindsBoth = 0x0003;
constexpr WORD kPrintMirrorFlag = 0x0004;

constexpr short kPrintCustomPaper = 256;
constexpr int kPrintUnitCentimetre = 1;
constexpr int kPrintPaperNameChars = 64;
constexpr int kPrintBinNameChars = 24;

// Pages on a sheet of the per-sheet entries 1 to 6 (entry 0 is off).
constexpr int kPerSheetPages[] = {0, 1, 2, 4, 6, 8, 10};
constexpr int kPerSheetCols[] = {0, 1, 1, 2, 2, 2, 2};
constexpr int kPerSheetRows[] = {0, 1, 2, 2, 3, 4, 5};

#include "app/dialogs/page/print/epdlgprint.dlg.h"

void RegisterPrintTemplate()
{
    epRegisterDialogTemplate(IDD_PRINT, kPrintTemplate);
}

// A movable copy of a global block; null for none.
HGLOBAL PrintCopyBlock(HGLOBAL source)
{
    // The copy lets the dialog change its device settings freely; the caller's block stays as it
    // was until Finish replaces it.
    if (!source) return nullptr;
    const SIZE_T size = ::GlobalSize(source);
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    void* to = copy ? ::GlobalLock(copy) : nullptr;
    const void* from = ::GlobalLock(source);
    if (to && from) std::memcpy(to, from, size);
    if (from) ::GlobalUnlock(source);
    if (to) ::GlobalUnlock(copy);
    return copy;
}

// The names of one printer as a DEVNAMES block: the spooler's driver, the device, the port.
HGLOBAL PrintMakeNames(const CString& device, const CString& port)
{
    const std::u16string driver = u"winspool", dev = (LPCWSTR)device, out = (LPCWSTR)port;
    // Counted in characters: the DEVNAMES header is four WORDs, as wide as four WCHARs, followed
    // by three strings with their terminators.
    const size_t chars = 4 + driver.size() + 1 + dev.size() + 1 + out.size() + 1;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, chars * sizeof(WCHAR));
    auto* dn = block ? static_cast<DEVNAMES*>(::GlobalLock(block)) : nullptr;
    if (!dn) return block;
    auto* text = reinterpret_cast<WCHAR*>(dn);
    // Offsets in DEVNAMES count characters from the start of the block. The driver starts at 4 and
    // has 8 letters, so the device starts at 13; a device of 3 letters puts the port at 17. The
    // terminators come from GMEM_ZEROINIT.
    WORD at = 4;
    dn->wDriverOffset = at;
    std::copy(driver.begin(), driver.end(), text + at);
    at = (WORD)(at + driver.size() + 1);
    dn->wDeviceOffset = at;
    std::copy(dev.begin(), dev.end(), text + at);
    at = (WORD)(at + dev.size() + 1);
    dn->wOutputOffset = at;
    std::copy(out.begin(), out.end(), text + at);
    // Not the default printer: nothing here makes it one.
    dn->wDefault = 0;
    ::GlobalUnlock(block);
    return block;
}

// Entry i of the driver's names of a fixed width: a name as wide as its field has no end.
CString PrintFixedName(const WCHAR* names, int i, int width)
{
    const std::u16string_view field(names + (size_t)i * width, (size_t)width);
    const size_t end = field.find(u'\0');
    return CString(field.data(), (int)(end == std::u16string_view::npos ? field.size() : end));
}

// Takes the handle by reference and clears it, so a second call, or the destructor later, finds
// nothing left to free.
void PrintFreeBlock(HGLOBAL& block)
{
    if (block) ::GlobalFree(block);
    block = nullptr;
}
} // namespace

// Handlers for options that change the sheet picture write to workLog at once and repaint. The
// remaining controls are gathered by ApplyControls. Finish is what copies workLog to the caller.
BEGIN_MESSAGE_MAP(epDlgPrint, xDialog)
ON_WM_PAINT()
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
ON_BN_CLICKED(IDOK, OnPrint)
ON_BN_CLICKED(IDC_PRINT_PROPERTIES, OnProperties)
ON_CBN_SELCHANGE(IDC_PRINT_PRINTER, OnPrinterChanged)
ON_CBN_SELCHANGE(IDC_PRINT_SOURCE, OnSourceChanged)
ON_CBN_SELCHANGE(IDC_PRINT_PAPER, OnPaperChanged)
ON_BN_CLICKED(IDC_PRINT_COLLATE, OnCollate)
ON_BN_CLICKED(IDC_PRINT_ADVANCED, OnAdvanced)
ON_CBN_SELCHANGE(IDC_PRINT_PERSHEET, OnPerSheetChanged)
ON_BN_CLICKED(IDC_PRINT_LOCK, OnLockAspect)
ON_BN_CLICKED(IDC_PRINT_ZOOM, OnZoomToPaper)
ON_BN_CLICKED(IDC_PRINT_PREVIEW, OnPreview)
ON_BN_CLICKED(IDC_PRINT_AUTOMATIC, OnOrientation)
ON_BN_CLICKED(IDC_PRINT_PORTRAIT, OnOrientation)
ON_BN_CLICKED(IDC_PRINT_LANDSCAPE, OnOrientation)
ON_BN_CLICKED(IDC_PRINT_PRINTABLE, OnAlignToPrintable)
ON_BN_CLICKED(IDC_PRINT_REVERSE, OnReverse)
ON_BN_CLICKED(IDC_PRINT_ALL, OnRangeMode)
ON_BN_CLICKED(IDC_PRINT_CURRENT, OnRangeMode)
ON_BN_CLICKED(IDC_PRINT_RANGE, OnRangeMode)
ON_BN_CLICKED(IDC_PRINT_MIRROR, OnMirror)
ON_BN_CLICKED(IDC_PRINT_OTHER, OnOtherOptions)
END_MESSAGE_MAP()

epDlgPrint::epDlgPrint(CPrintDialog* printDialog, esPrintLog* callerLog, CPrintInfo* printInfo, CWnd* parent)
    : xDialog(IDD_PRINT, parent), printDialog(printDialog), callerLog(callerLog), printInfo(printInfo),
      workLog(new esPrintLog)
{
    // The dialog edits this private log. The caller's log changes only at the end of Finish, so
    // leaving by Cancel needs no undoing.
    workLog->CopyFrom(callerLog);
    if (printDialog)
    {
        // Either handle may be null, and the copy is then null too. Code that needs the device
        // blocks tests them before use.
        devMode = PrintCopyBlock(printDialog->m_pd.hDevMode);
        devNames = PrintCopyBlock(printDialog->m_pd.hDevNames);
    }
    RegisterPrintTemplate();
}

// After a successful Finish the two handles are null, since they went to the caller's print
// dialog; otherwise the private copies are freed here.
epDlgPrint::~epDlgPrint()
{
    PrintFreeBlock(devMode);
    PrintFreeBlock(devNames);
    delete workLog;
}

void epDlgPrint::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PRINT_WIDTH, widthEdit);
    DDX_Control(dx, IDC_PRINT_HEIGHT, heightEdit);
    DDX_Control(dx, IDC_PRINT_RANGETEXT, rangeEdit);
    DDX_Control(dx, IDC_PRINT_COPIES, copiesEdit);
    DDX_Control(dx, IDC_PRINT_PAPER, paperCombo);
    DDX_Control(dx, IDC_PRINT_PRINTER, printerCombo);
    DDX_Control(dx, IDC_PRINT_SOURCE, sourceCombo);
    DDX_Control(dx, IDC_PRINT_SUBSET, subsetCombo);
    DDX_Control(dx, IDC_PRINT_PERSHEET, perSheetCombo);
    DDX_Control(dx, IDC_PRINT_DUPLEX, duplexCombo);
    DDX_Check(dx, IDC_PRINT_COLLATE, collate);
    DDX_Check(dx, IDC_PRINT_LOCK, lockAspect);
    DDX_Check(dx, IDC_PRINT_ZOOM, zoomToPaper);
    DDX_Check(dx, IDC_PRINT_TOFILE, printToFile);
    DDX_Check(dx, IDC_PRINT_PRINTABLE, alignToPrintable);
    DDX_Check(dx, IDC_PRINT_REVERSE, reverse);
    DDX_Check(dx, IDC_PRINT_MIRROR, mirror);
    // A radio group is transferred as the index of the pressed button, counted from the first: for
    // the range 0 is all, 1 current, 2 the typed range.
    DDX_Radio(dx, IDC_PRINT_ALL, rangeMode);
    DDX_Radio(dx, IDC_PRINT_AUTOMATIC, orientation);
}

// Returns 7, the "custom" entry, for a page count the box does not list: 4 pages give entry 3,
// while 9 pages give 7.
int epDlgPrint::PerSheetEntry(int pages)
{
    for (int i = 0; i < 7; i++)
        if (kPerSheetPages[i] == pages) return i;
    return 7;
}

// Gives 0 by 0 for "off" and for an entry outside the tables, which includes the custom entry 7.
void epDlgPrint::PerSheetLayout(int entry, int& cols, int& rows)
{
    cols = rows = 0;
    if (entry < 0 || entry > 6) return;
    cols = kPerSheetCols[entry];
    rows = kPerSheetRows[entry];
}

// Splits a length in tenths of a millimetre into centimetres and two decimals: 2970 gives 29 and
// "70", 2905 gives 29 and "05". The padding zero keeps the second from reading as 29.5.
void epDlgPrint::FormatLimit(int limit, int& whole, zwstr& hundredths)
{
    whole = limit / 100;
    const int rest = limit % 100;
    hundredths.Format(rest < 10 ? u"0%d" : u"%d", rest);
}

// The order matters. The edits get their format and the boxes their entries first, then
// FillPrinters loads the paper lists, which SelectPaper needs, and UpdateData(FALSE) shows the
// members set from the log.
BOOL epDlgPrint::OnInitDialog()
{
    xDialog::OnInitDialog();
    const tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    // The pictures' places only: the dialog paints them.
    HideDlgItem(IDC_PRINT_SHEET_PICTURE);
    HideDlgItem(IDC_PRINT_COLLATE_PICTURE);
    widthEdit.Format(200, 32767, kPrintUnitCentimetre, 2, TRUE, -1);
    heightEdit.Format(200, 32767, kPrintUnitCentimetre, 2, TRUE, -1);
    copiesEdit.Format(1, 32767, -1, 0, FALSE, -1);

    for (WORD id : {kIdsSubsetAll, kIdsSubsetKind1, kIdsSubsetKind0}) subsetCombo.AddString(eString(id));
    subsetCombo.SetCurSel(0);
    LoadComboboxStrings(IDC_PRINT_DUPLEX, kIdsDuplex, 0, 4);
    perSheetCombo.AddString(eString(kIdsLayoutOff));
    for (const WCHAR* text : {u"1", u"2", u"4", u"6", u"8", u"10"}) perSheetCombo.AddString(text);
    perSheetCombo.SetCurSel(0);

    // A hidden or disabled "print to file" box follows the caller's flags; Finish tests the same
    // two flags before it honours the box.
    const DWORD flags = printDialog ? printDialog->m_pd.Flags : 0;
    if (flags & PD_HIDEPRINTTOFILE)
        HideDlgItem(IDC_PRINT_TOFILE);
    else if (flags & PD_DISABLEPRINTTOFILE)
        EnableDlgItem(IDC_PRINT_TOFILE, FALSE);

    FillPrinters();

    SelectPaper();
    copiesEdit.SetValue(1);
    // The two bits can hold 3, for which there is no button, so it is brought down to 2. For
    // example 0x0080 shifted by 6 is 2, the typed range.
    rangeMode = std::min((info->printOptions & kPrintRangeMask) >> 6, 2);
    // Choosing one kind of page makes sense only when the document prints both. Otherwise the box
    // stays grey on its first entry and ApplyControls stores no subset.
    const BOOL bothKinds = (workLog->GetDocFlags() & kPrintKindsBoth) == kPrintKindsBoth;
    subsetCombo.EnableWindow(bothKinds);
    if (bothKinds) subsetCombo.SetCurSel(std::min((info->printOptions & kPrintSubsetMask) >> 8, 2));
    rangeEdit.SetWindowText(workLog->GetRangeText().GetString());
    collate = (info->printOptions & kPrintCollate) != 0;
    lockAspect = (info->printOptions & kPrintLockAspect) != 0;
    zoomToPaper = (info->printOptions & kPrintZoom) != 0;
    alignToPrintable = (info->printOptions & kPrintPrintable) != 0;
    reverse = (info->printOptions & kPrintReverse) != 0;
    orientation = std::min(info->sheetLayout & 3, 2);
    mirror = (workLog->GetDocFlags() & kPrintMirrorFlag) != 0;
    UpdateData(FALSE);
    rangeEdit.EnableWindow(rangeMode == 2);
    // These are the ids OnChangeNotify tests to tell the width from the height.
    widthEdit.SetID(1);
    heightEdit.SetID(2);
    SyncPerSheet();

    if (printerCombo.GetCount() == 0) EnableDlgItem(IDC_PRINT_PREVIEW, FALSE);
    // The framework starting a preview: the settings are committed without showing anything.
    if (printInfo && printInfo->m_bPreview) Finish(IDCANCEL);
    return TRUE;
}

// Empty when nothing is selected, for example when no printer is installed.
CString epDlgPrint::SelectedPrinter()
{
    const int sel = printerCombo.GetCurSel();
    CString name;
    if (sel >= 0) printerCombo.GetLBText(sel, name);
    return name;
}

// The name is copied while the block is locked. The offset counts characters, so it is added to a
// WCHAR pointer and not to a byte pointer.
CString epDlgPrint::DeviceOfNames()
{
    CString name;
    if (auto* dn = devNames ? static_cast<DEVNAMES*>(::GlobalLock(devNames)) : nullptr)
    {
        name = reinterpret_cast<const WCHAR*>(dn) + dn->wDeviceOffset;
        ::GlobalUnlock(devNames);
    }
    return name;
}

// Chooses the printer in three steps: the one saved in the log, then the system's default, then
// the first in the list. Afterwards the device blocks are made to agree with the choice.
void epDlgPrint::FillPrinters()
{
    printerCombo.ResetContent();
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    DWORD needed = 0, returned = 0;
    ::EnumPrintersW(flags, nullptr, 5, nullptr, 0, &needed, &returned);
    // The first call only reports the size needed. The lower bound keeps the buffer from being
    // empty, so its data pointer is valid even when that size is 0.
    std::vector<BYTE> buffer(std::max<DWORD>(needed, sizeof(PRINTER_INFO_5W)));
    if (::EnumPrintersW(flags, nullptr, 5, buffer.data(), (DWORD)buffer.size(), &needed, &returned))
    {
        const auto* printers = reinterpret_cast<const PRINTER_INFO_5W*>(buffer.data());
        for (DWORD i = 0; i < returned; i++) printerCombo.AddString(printers[i].pPrinterName);
    }
    if (printerCombo.GetCount() == 0) return;

    // Found by exact text, case and all.
    auto find = [this](const CString& name) {
        for (int i = 0; !name.IsEmpty() && i < printerCombo.GetCount(); i++)
        {
            CString text;
            printerCombo.GetLBText(i, text);
            if (text == name) return i;
        }
        return -1;
    };
    int entry = find(CString(workLog->GetPrinterName().GetString()));
    if (entry < 0)
    {
        // A paper source code has meaning only for the printer it was chosen on, so it is dropped
        // when that printer is not in the list.
        workLog->SetPaperSource(0);
        if (devNames)
        {
            // The system's default printer, only read.
            CPrintDialog defaults(TRUE);
            CString name;
            if (defaults.GetDefaults())
            {
                // The name is taken before the blocks are freed, because GetDeviceName reads it
                // from hDevNames. GetDefaults leaves both blocks to the caller to free.
                name = defaults.GetDeviceName();
                PrintFreeBlock(defaults.m_pd.hDevMode);
                PrintFreeBlock(defaults.m_pd.hDevNames);
            }
            else
                name = DeviceOfNames();
            entry = find(name);
        }
    }
    printerCombo.SetCurSel(entry < 0 ? 0 : entry);
    // The device blocks describe the printer shown.
    if (devNames && SelectedPrinter() != DeviceOfNames()) LoadPrinterDefaults(SelectedPrinter());
    ShowPrinterStatus();
}

// Builds both new blocks before giving up the old ones. A printer that cannot be opened, or a
// driver that gives no settings, returns FALSE and leaves devMode and devNames unchanged.
BOOL epDlgPrint::LoadPrinterDefaults(const CString& name)
{
    std::u16string device = (LPCWSTR)name;
    HANDLE printer = nullptr;
    if (device.empty() || !::OpenPrinterW(device.data(), &printer, nullptr)) return FALSE;
    DWORD needed = 0;
    ::GetPrinterW(printer, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(std::max<DWORD>(needed, sizeof(PRINTER_INFO_2W)));
    HGLOBAL mode = nullptr;
    CString port;
    if (::GetPrinterW(printer, 2, buffer.data(), (DWORD)buffer.size(), &needed))
    {
        const auto* p2 = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
        if (p2->pPortName) port = p2->pPortName;
        // A size of 0 asks the driver how large its DEVMODE is. The answer usually exceeds
        // sizeof(DEVMODEW), as the driver's private data follows the public part, so the fixed
        // size must not be used.
        const LONG size = ::DocumentPropertiesW(m_hWnd, printer, device.data(), nullptr, nullptr, 0);
        if (size > 0)
        {
            mode = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, (SIZE_T)size);
            auto* dm = mode ? static_cast<DEVMODEW*>(::GlobalLock(mode)) : nullptr;
            const LONG got = dm ? ::DocumentPropertiesW(m_hWnd, printer, device.data(), dm, nullptr, DM_OUT_BUFFER) : -1;
            if (dm) ::GlobalUnlock(mode);
            // Frees and clears the handle, so the test below sees one failure case whether the
            // allocation or the driver call went wrong.
            if (got != IDOK) PrintFreeBlock(mode);
        }
    }
    ::ClosePrinter(printer);
    if (!mode) return FALSE;
    PrintFreeBlock(devMode);
    PrintFreeBlock(devNames);
    devMode = mode;
    devNames = PrintMakeNames(name, port);
    return TRUE;
}

// Describes the printer named in devNames, not the box's selection, so the blocks have to be
// loaded first. It also refills the paper and source lists, after which SelectPaper has to choose
// again.
void epDlgPrint::ShowPrinterStatus()
{
    CString status, type, where, remark, port;
    BOOL opened = FALSE;
    if (devNames && devMode)
    {
        const CString device = DeviceOfNames();
        std::u16string name = (LPCWSTR)device;
        HANDLE printer = nullptr;
        if (!name.empty() && ::OpenPrinterW(name.data(), &printer, nullptr))
        {
            opened = TRUE;
            DWORD needed = 0;
            ::GetPrinterW(printer, 2, nullptr, 0, &needed);
            std::vector<BYTE> buffer(std::max<DWORD>(needed, sizeof(PRINTER_INFO_2W)));
            if (::GetPrinterW(printer, 2, buffer.data(), (DWORD)buffer.size(), &needed))
            {
                const auto* p2 = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
                if (p2->pDriverName) type = p2->pDriverName;
                if (p2->pPortName) port = p2->pPortName;
                where = p2->pLocation && *p2->pLocation ? CString(p2->pLocation) : port;
                if (p2->pComment) remark = p2->pComment;
                // Text appears only for a status of 0, meaning no condition is reported; otherwise
                // the field stays empty.
                if (p2->Status == 0) status = eString(kIdsReady).GetString();
            }
            ::ClosePrinter(printer);
        }
        // Runs even when the printer could not be opened; the port is then empty.
        LoadPaperLists(device, port);
    }
    // The properties button needs a printer that can be opened, since OnProperties opens it again.
    EnableDlgItem(IDC_PRINT_PROPERTIES, opened);
    SetDlgItemText(IDC_PRINT_STATUS, status);
    SetDlgItemText(IDC_PRINT_TYPE, type);
    SetDlgItemText(IDC_PRINT_WHERE, where);
    SetDlgItemText(IDC_PRINT_REMARK, remark);
    if (devNames && devMode)
    {
        // The printer's unprintable margins.
        auto* dm = static_cast<DEVMODEW*>(::GlobalLock(devMode));
        HDC hdc = ::CreateDCW(u"WINSPOOL", DeviceOfNames(), nullptr, dm);
        ::GlobalUnlock(devMode);
        if (hdc)
        {
            // The offset goes into the work log, from which the sheet picture is drawn. The DC is
            // needed just for this call.
            workLog->SetPhysicalOffset(hdc, 0);
            ::DeleteDC(hdc);
        }
    }
}

// Asks the driver for counts first and then for the arrays. paperIds and paperSizes run parallel
// in the driver's order, and the boxes refer to them by index.
void epDlgPrint::LoadPaperLists(const CString& device, const CString& port)
{
    paperCombo.ResetContent();
    sourceCombo.ResetContent();
    paperIds.clear();
    paperSizes.clear();
    maxWidth = maxHeight = 0;
    const int papers = ::DeviceCapabilitiesW(device, port, DC_PAPERNAMES, nullptr, nullptr);
    // DeviceCapabilities answers 1 when the printer can print on both sides. The flag controls the
    // duplex box here and decides in WriteDevMode whether the mode is set.
    duplexSupported = ::DeviceCapabilitiesW(device, port, DC_DUPLEX, nullptr, nullptr) == 1;
    if (papers > 0)
    {
        paperIds.resize((size_t)papers);
        paperSizes.resize((size_t)papers);
        // The driver writes fixed fields of 64 characters per paper with no separator, so entry i
        // starts at i * 64.
        std::vector<WCHAR> names((size_t)papers * kPrintPaperNameChars + 1);
        ::DeviceCapabilitiesW(device, port, DC_PAPERS, reinterpret_cast<LPWSTR>(paperIds.data()), nullptr);
        ::DeviceCapabilitiesW(device, port, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(paperSizes.data()), nullptr);
        ::DeviceCapabilitiesW(device, port, DC_PAPERNAMES, names.data(), nullptr);
        for (int i = 0; i < papers; i++)
        {
            const CString name = PrintFixedName(names.data(), i, kPrintPaperNameChars);
            const int entry = paperCombo.AddString(name);
            // The item data ties an entry to its index in the driver's arrays, so the lookup holds
            // even if the box orders its names differently.
            if (entry >= 0) paperCombo.SetItemData(entry, (DWORD_PTR)i);
            // Width and height are tracked separately, so the two limits may come from different
            // papers. WriteDevMode tests a custom size against them.
            maxWidth = std::max<int>(maxWidth, paperSizes[(size_t)i].x);
            maxHeight = std::max<int>(maxHeight, paperSizes[(size_t)i].y);
        }
    }
    const int bins = ::DeviceCapabilitiesW(device, port, DC_BINS, nullptr, nullptr);
    if (bins > 0)
    {
        std::vector<WORD> codes((size_t)bins);
        std::vector<WCHAR> names((size_t)bins * kPrintBinNameChars + 1);
        ::DeviceCapabilitiesW(device, port, DC_BINS, reinterpret_cast<LPWSTR>(codes.data()), nullptr);
        ::DeviceCapabilitiesW(device, port, DC_BINNAMES, names.data(), nullptr);
        for (int i = 0; i < bins; i++)
        {
            const CString name = PrintFixedName(names.data(), i, kPrintBinNameChars);
            const int entry = sourceCombo.AddString(name);
            // Here the item data is the driver's bin code itself, as the log stores the code and
            // not an index.
            if (entry >= 0) sourceCombo.SetItemData(entry, codes[(size_t)i]);
        }
    }
    sourceCombo.EnableWindow(bins > 0);
    EnableDlgItem(IDC_PRINT_DUPLEX_LABEL, duplexSupported);
    duplexCombo.EnableWindow(duplexSupported);
}

// SetValue may report a change like typing does. While showing is set OnChangeNotify ignores it;
// otherwise displaying a named paper would turn it into a custom one.
void epDlgPrint::ShowSize()
{
    showing = TRUE;
    widthEdit.SetValue(chosenWidth);
    heightEdit.SetValue(chosenHeight);
    showing = FALSE;
}

// Looks for the paper whose code the log holds. If the printer lacks it, the listed paper nearest
// in size is taken and written to the log, so a document saved for another printer still gets a
// usable sheet.
void epDlgPrint::SelectPaper()
{
    tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    const int w = info->paperWidth, h = info->paperHeight;
    int best = -1;
    double bestDistance = 0;
    BOOL matched = FALSE;
    for (int entry = 0; entry < paperCombo.GetCount() && !matched; entry++)
    {
        const size_t index = (size_t)paperCombo.GetItemData(entry);
        if (index >= paperIds.size()) continue;
        const short code = (short)paperIds[index];
        const POINT size = paperSizes[index];
        if (code == info->paperSize)
        {
            matched = TRUE;
            paperCombo.SetCurSel(entry);
            const BOOL custom = code == kPrintCustomPaper;
            widthEdit.EnableWindow(custom);
            heightEdit.EnableWindow(custom);
            // A custom paper takes its size from the log and its edits are open. For a named paper
            // the driver's size replaces the stored one.
            if (custom)
                chosenWidth = w, chosenHeight = h;
            else
            {
                chosenWidth = size.x, chosenHeight = size.y;
                workLog->SetPaperSize(code, size.x, size.y);
            }
            ShowSize();
            RedrawSheet();
            continue;
        }
        // The custom entry stands for no size of its own, so it cannot be the nearest paper.
        if (code == kPrintCustomPaper) continue;
        // The paper turned round counts too; the earlier of equally near papers wins.
        const double straight = std::hypot((double)w - size.x, (double)h - size.y);
        const double turned = std::hypot((double)h - size.x, (double)w - size.y);
        const double distance = std::min(straight, turned);
        if (best < 0 || distance < bestDistance)
        {
            best = entry;
            bestDistance = distance;
        }
    }
    if (!matched && best >= 0 && devMode)
    {
        const size_t index = (size_t)paperCombo.GetItemData(best);
        paperCombo.SetCurSel(best);
        chosenWidth = paperSizes[index].x;
        chosenHeight = paperSizes[index].y;
        ShowSize();
        widthEdit.EnableWindow(FALSE);
        heightEdit.EnableWindow(FALSE);
        workLog->SetPaperSize((short)paperIds[index], chosenWidth, chosenHeight);
        RedrawSheet();
    }
    // Falls back to the first source when the stored code is not offered by this printer.
    int source = 0;
    for (int entry = 0; entry < sourceCombo.GetCount(); entry++)
        if ((short)sourceCombo.GetItemData(entry) == workLog->GetPaperSource()) source = entry;
    if (sourceCombo.GetCount() > 0) sourceCombo.SetCurSel(source);
}

// Keeps the box at 7 entries normally and at 8 while the layout has a page count that the list
// lacks. The extra entry is added before it is selected and removed once a listed count is back.
void epDlgPrint::SyncPerSheet()
{
    const int entry = PerSheetEntry(workLog->GetNumberOfPagesInPaper());
    if (entry == 7 && perSheetCombo.GetCount() == 7) perSheetCombo.AddString(eString(kIdsLayoutCustom));
    if (entry != 7 && perSheetCombo.GetCount() == 8) perSheetCombo.DeleteString(7);
    perSheetCombo.SetCurSel(entry);
    // The advanced layout is offered only while per-sheet printing is on.
    EnableDlgItem(IDC_PRINT_ADVANCED, entry != 0);
}

// Gathers the controls into workLog. withMessages goes to the number edits, so OnPaperChanged can
// ask for a quiet attempt. A FALSE result means a field was not accepted, and nothing has been
// written to the log in that case.
BOOL epDlgPrint::ApplyControls(BOOL withMessages)
{
    if (!UpdateData(TRUE)) return FALSE;
    // The size edits are open for the custom paper only; a grey edit is not checked.
    if (widthEdit.IsWindowEnabled() && !widthEdit.UpdateData(withMessages)) return FALSE;
    if (heightEdit.IsWindowEnabled() && !heightEdit.UpdateData(withMessages)) return FALSE;
    tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    workLog->GetPrinterName() = zwstr(SelectedPrinter().GetString());
    // Clears just the bits rebuilt below. The printable-area and reverse bits are kept, as their
    // click handlers have already stored them.
    WORD options = info->printOptions & (WORD) ~(kPrintLockAspect | kPrintZoom | kPrintCollate | kPrintRangeMask | kPrintSubsetMask);
    if (lockAspect) options |= kPrintLockAspect;
    if (zoomToPaper) options |= kPrintZoom;
    if (collate) options |= kPrintCollate;
    // Puts the mode back where OnInitDialog read it: mode 2 becomes 0x0080.
    options |= (WORD)((rangeMode & 3) << 6);
    if (subsetCombo.IsWindowEnabled() && subsetCombo.GetCurSel() > 0)
        options |= (WORD)((subsetCombo.GetCurSel() & 3) << 8);
    info->printOptions = options;
    // The orientation is in the two lowest bits of sheetLayout; the rest holds the pages-per-sheet
    // layout and must survive.
    info->sheetLayout = (WORD)((info->sheetLayout & ~3) | (orientation & 3));
    const int paper = paperCombo.GetCurSel();
    if (paper >= 0)
    {
        const size_t index = (size_t)paperCombo.GetItemData(paper);
        if (index < paperIds.size())
        {
            // For the custom entry the size comes from the edits, for the others from the driver's
            // list at the same index.
            if ((short)paperIds[index] == kPrintCustomPaper)
                workLog->SetPaperSize(kPrintCustomPaper, (int)widthEdit.GetValue(), (int)heightEdit.GetValue());
            else
                workLog->SetPaperSize((short)paperIds[index], paperSizes[index].x, paperSizes[index].y);
        }
    }
    const int source = sourceCombo.GetCurSel();
    if (sourceCombo.GetCount() > 0 && source >= 0) workLog->SetPaperSource((short)sourceCombo.GetItemData(source));
    return TRUE;
}

// Brings the log up to date through ApplyControls, then copies it into the DEVMODE. The tests that
// can fail come before the settings are changed, and the block is unlocked on the way out.
BOOL epDlgPrint::WriteDevMode(BOOL withMessages)
{
    if (!ApplyControls(withMessages) || !devMode) return FALSE;
    if (widthEdit.IsWindowEnabled())
    {
        if (!widthEdit.UpdateData(withMessages)) return FALSE;
        struct Limit
        {
            int chosen, most;
            WORD message;
        } const limits[] = {{chosenWidth, maxWidth, kIdsWidthLimit}, {chosenHeight, maxHeight, kIdsHeightLimit}};
        for (const Limit& l : limits)
        {
            // A limit equal to the chosen size is allowed. With a limit of 2970, a width of 3000
            // shows the message with 29 and "70" and stops.
            if (l.chosen <= l.most) continue;
            int whole = 0;
            zwstr hundredths;
            FormatLimit(l.most, whole, hundredths);
            zwstr text;
            text.Format(eString(l.message).GetString(), whole, hundredths.GetString());
            esMsgBox(text.GetString(), MB_ICONINFORMATION);
            return FALSE;
        }
    }
    if (!copiesEdit.UpdateData(withMessages)) return FALSE;
    auto* dm = static_cast<DEVMODEW*>(::GlobalLock(devMode));
    if (!dm) return FALSE;
    const tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    dm->dmCopies = (short)copiesEdit.GetValue();
    dm->dmCollate = collate ? 1 : 0;
    // The sheet's orientation is the device's: the layout turns pages onto a landscape sheet.
    dm->dmOrientation = workLog->GetOrientation(workLog->GetMasterPage()) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    dm->dmPaperSize = info->paperSize;
    // dmFields tells the driver which members are valid; a value set without its bit may be
    // ignored.
    dm->dmFields |= DM_COPIES | DM_COLLATE | DM_ORIENTATION | DM_PAPERSIZE;
    if (info->paperSize == kPrintCustomPaper)
    {
        dm->dmPaperWidth = info->paperWidth;
        dm->dmPaperLength = info->paperHeight;
        dm->dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    }
    else
    {
        // An explicit width or length takes precedence over dmPaperSize, so values left from an
        // earlier custom paper have to be cleared together with their bits.
        dm->dmPaperWidth = dm->dmPaperLength = 0;
        dm->dmFields &= ~(DWORD)(DM_PAPERLENGTH | DM_PAPERWIDTH);
    }
    dm->dmDefaultSource = workLog->GetPaperSource();
    if (duplexSupported)
    {
        const int duplex = duplexCombo.GetCurSel();
        // The array follows the box's entries. Entry 0, or no selection, leaves the driver's own
        // duplex setting alone, so modes[0] is never stored.
        const short modes[] = {0, DMDUP_SIMPLEX, DMDUP_VERTICAL, DMDUP_HORIZONTAL};
        if (duplex >= 1 && duplex <= 3)
        {
            dm->dmDuplex = modes[duplex];
            dm->dmFields |= DM_DUPLEX;
        }
    }
    ::GlobalUnlock(devMode);
    return TRUE;
}

// The way back from WriteDevMode, used after the driver's own dialog: it moves the driver's
// choices into the controls and then, through ApplyControls, into the log.
void epDlgPrint::ReadDevMode()
{
    auto* dm = devMode ? static_cast<DEVMODEW*>(::GlobalLock(devMode)) : nullptr;
    if (!dm) return;
    for (int entry = 0; entry < paperCombo.GetCount(); entry++)
    {
        const size_t index = (size_t)paperCombo.GetItemData(entry);
        // A paper code the list lacks leaves the selection as it is.
        if (index >= paperIds.size() || (short)paperIds[index] != dm->dmPaperSize) continue;
        paperCombo.SetCurSel(entry);
        const BOOL custom = dm->dmPaperSize == kPrintCustomPaper;
        if (custom)
            chosenWidth = dm->dmPaperWidth, chosenHeight = dm->dmPaperLength;
        else
            chosenWidth = paperSizes[index].x, chosenHeight = paperSizes[index].y;
        widthEdit.EnableWindow(custom);
        heightEdit.EnableWindow(custom);
        ShowSize();
        break;
    }
    int source = 0;
    for (int entry = 0; entry < sourceCombo.GetCount(); entry++)
        if ((short)sourceCombo.GetItemData(entry) == dm->dmDefaultSource) source = entry;
    if (sourceCombo.GetCount() > 0) sourceCombo.SetCurSel(source);
    // A count of 0 or less is shown as 1, the lowest value the edit accepts.
    copiesEdit.SetValue(dm->dmCopies > 0 ? dm->dmCopies : 1);
    // The driver's orientation replaces only a choice that named one.
    if ((orientation == 1 || orientation == 2) && (dm->dmFields & DM_ORIENTATION) &&
        (dm->dmOrientation == DMORIENT_PORTRAIT || dm->dmOrientation == DMORIENT_LANDSCAPE))
    {
        // The device's constants, 1 for portrait and 2 for landscape, equal the button indexes, so
        // the value is taken over directly.
        orientation = dm->dmOrientation;
        // The button has to be set as well as the member: ApplyControls below begins with
        // UpdateData(TRUE), which reads the buttons and would restore the old orientation.
        CheckRadioButton(IDC_PRINT_AUTOMATIC, IDC_PRINT_LANDSCAPE, IDC_PRINT_AUTOMATIC + orientation);
    }
    ::GlobalUnlock(devMode);
    RedrawSheet();
    ApplyControls(TRUE);
}

// The common end of printing and previewing. It checks and stores the settings, hands the device
// blocks to the caller's print dialog, creates the printer DC and closes with the code. An earlier
// return leaves the dialog open for correction.
void epDlgPrint::Finish(int code)
{
    // Without a caller's dialog and both blocks there is nowhere to commit the settings.
    if (!devMode || !devNames || !printDialog) return;
    if (!copiesEdit.UpdateData(TRUE) || !WriteDevMode(TRUE)) return;
    tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    info->printOptions = (WORD)((info->printOptions & ~kPrintRangeMask) | ((rangeMode & 3) << 6));
    const int low = printDialog->m_pd.nMinPage, high = printDialog->m_pd.nMaxPage;
    if (rangeMode == 1)
    {
        // The current-page mode passes no range text, just the document's limits.
        workLog->SetPageRange(nullptr, low, high);
        workLog->SetRangeText(zwstr());
    }
    else if (rangeMode == 0)
    {
        zwstr all;
        // "All" is stated as an explicit range, for example "1-12", so it takes the same path as a
        // typed one. The saved range text is emptied, as the user typed none.
        all.Format(u"%d-%d", low, high);
        if (!workLog->SetPageRange(all.GetString(), low, high)) return;
        workLog->SetRangeText(zwstr());
    }
    else
    {
        CString text;
        rangeEdit.GetWindowText(text);
        // The settings told the user which piece is wrong; an empty text says nothing.
        if (!workLog->SetPageRange(text.GetString(), low, high)) return;
        workLog->SetRangeText(zwstr(text.GetString()));
    }
    // The caller's old blocks are freed before being replaced. Clearing the private handles
    // afterwards passes the ownership on, so the destructor does not free what the caller now
    // uses.
    PrintFreeBlock(printDialog->m_pd.hDevMode);
    PrintFreeBlock(printDialog->m_pd.hDevNames);
    printDialog->m_pd.hDevMode = devMode;
    printDialog->m_pd.hDevNames = devNames;
    devMode = devNames = nullptr;
    if (code == IDOK)
    {
        const DWORD flags = printDialog->m_pd.Flags;
        // The flag is changed only when the user prints, and a box the caller hid or disabled
        // counts as not ticked.
        if (printToFile && !(flags & (PD_HIDEPRINTTOFILE | PD_DISABLEPRINTTOFILE)))
            printDialog->m_pd.Flags |= PD_PRINTTOFILE;
        else
            printDialog->m_pd.Flags &= ~(DWORD)PD_PRINTTOFILE;
    }
    workLog->SetDocFlags(mirror ? (WORD)(workLog->GetDocFlags() | kPrintMirrorFlag)
                                : (WORD)(workLog->GetDocFlags() & ~kPrintMirrorFlag));
    // CreatePrinterDC works from the blocks just handed over, so it has to come after them. If it
    // fails, the caller's log keeps its old content and the dialog reports a cancel.
    if (printDialog->CreatePrinterDC())
        callerLog->CopyFrom(workLog);
    else
        code = IDCANCEL;
    EndDialog(code);
}

// Reads one box and writes its bit to the work log at once, so a following repaint shows the new
// state. The result is for the matching member.
BOOL epDlgPrint::TakeOption(int box, WORD bit)
{
    const BOOL on = IsDlgButtonChecked(box) == BST_CHECKED;
    tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    info->printOptions = on ? (WORD)(info->printOptions | bit) : (WORD)(info->printOptions & ~bit);
    return on;
}

// Invalidates just the picture's area and without erasing, so the other controls do not flicker.
void epDlgPrint::RedrawSheet()
{
    RECT r;
    if (m_hWnd && GetItemRect(IDC_PRINT_SHEET_PICTURE, &r)) InvalidateRect(&r, FALSE);
}

void epDlgPrint::RedrawCollate()
{
    RECT r;
    if (m_hWnd && GetItemRect(IDC_PRINT_COLLATE_PICTURE, &r)) InvalidateRect(&r, FALSE);
}

// A size typed by the user makes the sheet a custom paper. Only ids 1 and 2 count, and values put
// there by ShowSize are skipped.
BOOL epDlgPrint::OnChangeNotify(UINT id, long value)
{
    if (showing || (id != 1 && id != 2)) return FALSE;
    (id == 1 ? chosenWidth : chosenHeight) = (int)value;
    // Both sides are passed each time, as the log takes a whole size; the side not edited keeps
    // its last value.
    workLog->SetPaperSize(kPrintCustomPaper, chosenWidth, chosenHeight);
    RedrawSheet();
    return TRUE;
}

void epDlgPrint::OnPaint()
{
    CPaintDC dc(this);
    RECT sheet;
    // Width and height are 0 until a paper has been chosen, for example when there is no printer,
    // and the sheet is not drawn then.
    if (chosenWidth && chosenHeight && GetItemRect(IDC_PRINT_SHEET_PICTURE, &sheet))
    {
        eg_gui::GDC gdc(dc.m_hDC);
        workLog->Draw(&gdc, &sheet, xVisualControl::GetButtonHeight(0), 1);
    }
    DrawCollate(&dc);
}

// Draws three pages as they would leave the printer, off screen first and then copied in one step
// to avoid flicker.
void epDlgPrint::DrawCollate(CDC* dc)
{
    RECT area;
    if (!GetItemRect(IDC_PRINT_COLLATE_PICTURE, &area)) return;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    HDC mem = ::CreateCompatibleDC(dc->m_hDC);
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc->m_hDC, width, height);
    HGDIOBJ oldBitmap = ::SelectObject(mem, bitmap);
    RECT all{0, 0, width, height};
    HBRUSH face = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    ::FillRect(mem, &all, face);
    ::DeleteObject(face);
    // The sizes follow the picture's height. For 40 a page is 20 by 24 and the steps are 10 across
    // and 8 down, so the third page of a stack ends at 16 + 24 = 40, the bottom edge.
    const int pageWidth = height / 2, pageHeight = height / 2 + 4, quarter = height / 4;
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
    HGDIOBJ oldPen = ::SelectObject(mem, pen);
    HGDIOBJ oldBrush = ::SelectObject(mem, white);
    ::SetBkMode(mem, TRANSPARENT);
    auto page = [&](int x, int y, int number) {
        ::Rectangle(mem, x, y, x + pageWidth, y + pageHeight);
        WCHAR digit[2] = {(WCHAR)(u'0' + number), 0};
        RECT r{x, y, x + pageWidth, y + pageHeight};
        ::DrawTextW(mem, digit, 1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    };
    if (collate)
    {
        // Two stacks, each 3 at the back to 1 in front.
        for (int stack = 0; stack < 2; stack++)
            for (int i = 0; i < 3; i++)
                page(stack * (pageWidth + 3 * quarter) + i * quarter, i * (quarter - 2), 3 - i);
    }
    else
    {
        // Not collated means the copies of one page lie together: three stacks of two, numbered 1
        // 1, 2 2 and 3 3.
        for (int stack = 0; stack < 3; stack++)
            for (int i = 0; i < 2; i++)
                page(stack * (pageWidth + quarter + 2) + i * quarter, i * (quarter - 2), stack + 1);
    }
    ::BitBlt(dc->m_hDC, area.left, area.top, width, height, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, oldBrush);
    ::SelectObject(mem, oldPen);
    ::SelectObject(mem, oldBitmap);
    ::DeleteObject(white);
    ::DeleteObject(pen);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
}

void epDlgPrint::OnCancelClicked()
{
    EndDialog(IDCANCEL);
}

void epDlgPrint::OnPrint()
{
    // Brings the mirror member up to date before the question below depends on it. Declining the
    // question keeps the dialog open.
    UpdateData(TRUE);
    if (mirror && esMsgBox(kIdsMirrorConfirm, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) return;
    Finish(IDOK);
}

// Commits through the same Finish as printing, but without the mirror question and with a result
// code of its own.
void epDlgPrint::OnPreview()
{
    epSetPrintFromPreview();
    Finish(kPrintPreviewResult);
}

// WriteDevMode comes first, so the driver's dialog opens with the choices made here. The changed
// settings are read back only after the user confirms them there.
void epDlgPrint::OnProperties()
{
    if (!devMode || !devNames || !WriteDevMode(TRUE)) return;
    try
    {
        std::u16string device = (LPCWSTR)DeviceOfNames();
        HANDLE printer = nullptr;
        if (!::OpenPrinterW(device.data(), &printer, nullptr)) return;
        auto* dm = static_cast<DEVMODEW*>(::GlobalLock(devMode));
        // The same block serves as input and output, so the driver's changes, including its
        // private data, land directly in devMode.
        const LONG result = ::DocumentPropertiesW(m_hWnd, printer, device.data(), dm, dm,
                                                  DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER);
        ::GlobalUnlock(devMode);
        ::ClosePrinter(printer);
        if (result == IDOK)
        {
            ReadDevMode();
            Invalidate(FALSE);
        }
    }
    catch (...)
    {
        // The driver's dialog failed: the dialog stays as it was.
    }
}

// The three calls depend on each other: the defaults fill the device blocks, the status call loads
// the paper and source lists from them, and SelectPaper matches the log's paper against those
// lists.
void epDlgPrint::OnPrinterChanged()
{
    zWaitCursor wait;
    if (!LoadPrinterDefaults(SelectedPrinter())) return;
    ShowPrinterStatus();
    SelectPaper();
    Invalidate(FALSE);
}

void epDlgPrint::OnSourceChanged()
{
    const int sel = sourceCombo.GetCurSel();
    if (sel >= 0) workLog->SetPaperSource((short)sourceCombo.GetItemData(sel));
}

// A named paper closes the size edits and shows its own size. The custom entry opens them with the
// last size still in place, as a starting point.
void epDlgPrint::OnPaperChanged()
{
    const int sel = paperCombo.GetCurSel();
    if (sel < 0) return;
    const size_t index = (size_t)paperCombo.GetItemData(sel);
    if (index >= paperIds.size()) return;
    const BOOL custom = (short)paperIds[index] == kPrintCustomPaper;
    widthEdit.EnableWindow(custom);
    heightEdit.EnableWindow(custom);
    if (!custom)
    {
        chosenWidth = paperSizes[index].x;
        chosenHeight = paperSizes[index].y;
        ShowSize();
    }
    // Called without messages, since the user has only picked an entry and may not have finished
    // the size yet.
    ApplyControls(FALSE);
    RedrawSheet();
}

void epDlgPrint::OnCollate()
{
    collate = TakeOption(IDC_PRINT_COLLATE, kPrintCollate);
    RedrawCollate();
}

// The layout dialog works on the same workLog, so after OK the controls that show its values are
// read again from there.
void epDlgPrint::OnAdvanced()
{
    epDlgPrintLayout dialog(workLog, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    SelectPaper();
    copiesEdit.SetValue(1);
    const tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    lockAspect = (info->printOptions & kPrintLockAspect) != 0;
    zoomToPaper = (info->printOptions & kPrintZoom) != 0;
    // The boxes are set by hand because a later UpdateData(TRUE) reads them, and stale ones would
    // overwrite what the layout dialog stored.
    CheckDlgButton(IDC_PRINT_LOCK, lockAspect ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_PRINT_ZOOM, zoomToPaper ? BST_CHECKED : BST_UNCHECKED);
    SyncPerSheet();
    RedrawSheet();
}

void epDlgPrint::OnPerSheetChanged()
{
    const int entry = perSheetCombo.GetCurSel();
    // The custom entry, 7, stands for a layout made elsewhere, so choosing it changes nothing.
    if (entry < 0 || entry > 6) return;
    int cols = 0, rows = 0;
    PerSheetLayout(entry, cols, rows);
    tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    // Columns take bits 11 to 15 and rows bits 6 to 10; the low six bits, with the orientation,
    // are kept. Six pages, 2 by 3, give 0x1000 | 0x00C0 = 0x10C0.
    info->sheetLayout = (WORD)((info->sheetLayout & ~((0x1F << 11) | (0x1F << 6))) | (cols << 11) | (rows << 6));
    SyncPerSheet();
    RedrawSheet();
}

void epDlgPrint::OnLockAspect()
{
    lockAspect = TakeOption(IDC_PRINT_LOCK, kPrintLockAspect);
    RedrawSheet();
}

void epDlgPrint::OnZoomToPaper()
{
    zoomToPaper = TakeOption(IDC_PRINT_ZOOM, kPrintZoom);
    RedrawSheet();
}

void epDlgPrint::OnOrientation()
{
    // Reads the buttons directly into the index DDX_Radio uses: 0 automatic, 1 portrait, 2
    // landscape. The log is updated at once because the sheet picture is drawn from it.
    orientation = IsDlgButtonChecked(IDC_PRINT_LANDSCAPE) ? 2 : IsDlgButtonChecked(IDC_PRINT_PORTRAIT) ? 1 : 0;
    tag_EPPRINTINFO* info = workLog->GetPrintInfo();
    info->sheetLayout = (WORD)((info->sheetLayout & ~3) | orientation);
    RedrawSheet();
}

void epDlgPrint::OnAlignToPrintable()
{
    alignToPrintable = TakeOption(IDC_PRINT_PRINTABLE, kPrintPrintable);
    RedrawSheet();
}

// Stored at the click like the other options, and ApplyControls leaves this bit alone. No picture
// is repainted.
void epDlgPrint::OnReverse()
{
    reverse = TakeOption(IDC_PRINT_REVERSE, kPrintReverse);
}

void epDlgPrint::OnRangeMode()
{
    rangeMode = IsDlgButtonChecked(IDC_PRINT_RANGE) ? 2 : IsDlgButtonChecked(IDC_PRINT_CURRENT) ? 1 : 0;
    rangeEdit.EnableWindow(rangeMode == 2);
    if (rangeMode == 2)
    {
        // The focus and the full selection let the user type a range straight away, replacing the
        // old text.
        rangeEdit.SetFocus();
        rangeEdit.SetSel(0, -1);
    }
}

// Updates the member only. The log's mirror flag is set in Finish, after OnPrint has asked for
// confirmation.
void epDlgPrint::OnMirror()
{
    mirror = IsDlgButtonChecked(IDC_PRINT_MIRROR) == BST_CHECKED;
}

void epDlgPrint::OnOtherOptions()
{
}
