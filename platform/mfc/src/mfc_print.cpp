// Printing on the framework: the application's printer settings, the print dialog object, the
// job description, and the view's print loop.
#include "platform/mfc/src/mfc_internal.h"
#include "platform/mfc/src/mfc_doc_internal.h"

#include <cstring>

#include "winspool.h"

IMPLEMENT_DYNAMIC(CPrintDialog, CDialog)

// ---------------------------------------------------------------- CPrintDialog

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : m_bPrintSetupOnly(printSetupOnly)
{
    m_pParentWnd = parent;
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = flags;
    // The print dialog proper hands back the printer's context; the setup dialog only settings.
    if (printSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
    else
        m_pd.Flags |= PD_RETURNDC;
    m_pd.nCopies = 1;
    m_pd.nFromPage = m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
}

CPrintDialog::~CPrintDialog()
{
    // The context is the caller's once handed out; one nobody took is deleted here.
    if (m_pd.hDC) ::DeleteDC(m_pd.hDC);
}

INT_PTR CPrintDialog::DoModal()
{
    if (!m_pd.hwndOwner)
    {
        HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : ::GetActiveWindow();
        if (!owner)
            if (CWnd* main = AfxGetMainWnd()) owner = main->m_hWnd;
        m_pd.hwndOwner = owner ? ::GetAncestor(owner, GA_ROOT) : nullptr;
    }
    if (m_pd.hDC)
    {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = nullptr;
    }
    return ::PrintDlgW(&m_pd) ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    DWORD flags = m_pd.Flags;
    m_pd.Flags |= PD_RETURNDEFAULT;
    BOOL ok = ::PrintDlgW(&m_pd);
    m_pd.Flags = flags;
    return ok;
}

namespace
{
CString DevName(HGLOBAL names, WORD DEVNAMES::*field)
{
    if (!names) return CString();
    auto* dn = static_cast<DEVNAMES*>(::GlobalLock(names));
    if (!dn) return CString();
    CString text(reinterpret_cast<LPCWSTR>(dn) + dn->*field);
    ::GlobalUnlock(names);
    return text;
}
} // namespace

CString CPrintDialog::GetDeviceName() const
{
    return DevName(m_pd.hDevNames, &DEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetDriverName() const
{
    return DevName(m_pd.hDevNames, &DEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetPortName() const
{
    return DevName(m_pd.hDevNames, &DEVNAMES::wOutputOffset);
}

LPDEVMODEW CPrintDialog::GetDevMode() const
{
    // Locked as the framework does: the block moves nowhere here, so the lock needs no undoing.
    return m_pd.hDevMode ? static_cast<LPDEVMODEW>(::GlobalLock(m_pd.hDevMode)) : nullptr;
}

int CPrintDialog::GetCopies() const
{
    if (m_pd.Flags & PD_USEDEVMODECOPIES)
    {
        auto* dm = m_pd.hDevMode ? static_cast<DEVMODEW*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
        int copies = dm && (dm->dmFields & DM_COPIES) ? dm->dmCopies : 1;
        if (dm) ::GlobalUnlock(m_pd.hDevMode);
        return copies;
    }
    return m_pd.nCopies;
}

HDC CPrintDialog::CreatePrinterDC()
{
    if (!m_pd.hDevNames) return nullptr;
    CString driver = GetDriverName(), device = GetDeviceName(), port = GetPortName();
    auto* dm = m_pd.hDevMode ? static_cast<DEVMODEW*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
    if (m_pd.hDC) ::DeleteDC(m_pd.hDC);
    m_pd.hDC = ::CreateDCW(driver.IsEmpty() ? nullptr : (LPCWSTR)driver, device, nullptr, dm);
    if (dm) ::GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC;
}

// ---------------------------------------------------------------- CPrintInfo

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
    SetMinPage(1);
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo()
{
    // The dialog's device blocks belong to the application; only the context is the job's.
    if (m_pPD)
    {
        m_pPD->m_pd.hDevMode = nullptr;
        m_pPD->m_pd.hDevNames = nullptr;
    }
    delete m_pPD;
}

UINT CPrintInfo::GetFromPage() const
{
    return m_pPD->PrintRange() ? std::max<UINT>(m_pPD->m_pd.nFromPage, GetMinPage()) : GetMinPage();
}

UINT CPrintInfo::GetToPage() const
{
    return m_pPD->PrintRange() ? std::min<UINT>(m_pPD->m_pd.nToPage, GetMaxPage()) : GetMaxPage();
}

UINT CPrintInfo::GetOffsetPage() const
{
    return m_nCurPage - GetFromPage();
}

// ---------------------------------------------------------------- the application's printer

void CWinApp::SelectPrinter(HGLOBAL devNames, HGLOBAL devMode, BOOL freeOld)
{
    if (freeOld)
    {
        if (m_hDevNames && m_hDevNames != devNames) ::GlobalFree(m_hDevNames);
        if (m_hDevMode && m_hDevMode != devMode) ::GlobalFree(m_hDevMode);
    }
    m_hDevNames = devNames;
    m_hDevMode = devMode;
}

namespace
{
struct PrinterChoice
{
    CString driver, device, port;
    bool isDefault = false;
};

PrinterChoice PrinterChoiceOf(HGLOBAL names)
{
    PrinterChoice p;
    p.driver = DevName(names, &DEVNAMES::wDriverOffset);
    p.device = DevName(names, &DEVNAMES::wDeviceOffset);
    p.port = DevName(names, &DEVNAMES::wOutputOffset);
    if (auto* dn = names ? static_cast<DEVNAMES*>(::GlobalLock(names)) : nullptr)
    {
        p.isDefault = (dn->wDefault & DN_DEFAULTPRN) != 0;
        ::GlobalUnlock(names);
    }
    return p;
}

bool PrinterInSpoolerList(const CString& device)
{
    if (device.IsEmpty()) return false;
    CString name(device);
    HANDLE printer = nullptr;
    if (!::OpenPrinterW(name.GetBuffer(), &printer, nullptr)) return false;
    ::ClosePrinter(printer);
    return true;
}

void FreePrintDialogBlocks(PRINTDLGW& pd)
{
    if (pd.hDevNames) ::GlobalFree(pd.hDevNames);
    if (pd.hDevMode) ::GlobalFree(pd.hDevMode);
    pd.hDevNames = pd.hDevMode = nullptr;
}
} // namespace

void CWinApp::UpdatePrinterSelection(BOOL forceDefaults)
{
    CPrintDialog dialog(TRUE);
    if (!forceDefaults && m_hDevNames)
    {
        const PrinterChoice chosen = PrinterChoiceOf(m_hDevNames);
        const bool listed = PrinterInSpoolerList(chosen.device);
        // A printer the user chose stays while the spooler still has it.
        if (listed && !chosen.isDefault) return;
        if (!dialog.GetDefaults())
        {
            if (!listed) SelectPrinter(nullptr, nullptr, TRUE);
            return;
        }
        const PrinterChoice now = PrinterChoiceOf(dialog.m_pd.hDevNames);
        if (listed && now.driver == chosen.driver && now.device == chosen.device && now.port == chosen.port)
        {
            // Still the default: the settings made on it are kept.
            FreePrintDialogBlocks(dialog.m_pd);
            return;
        }
    }
    else if (!dialog.GetDefaults())
    {
        SelectPrinter(nullptr, nullptr, TRUE);
        return;
    }
    SelectPrinter(dialog.m_pd.hDevNames, dialog.m_pd.hDevMode, TRUE);
    dialog.m_pd.hDevNames = dialog.m_pd.hDevMode = nullptr;
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGW* pd)
{
    if (!pd) return FALSE;
    // The default printer on first use; afterwards the choice kept, while the spooler has it.
    UpdatePrinterSelection(FALSE);
    if (!m_hDevNames) return FALSE;
    pd->hDevNames = m_hDevNames;
    pd->hDevMode = m_hDevMode;
    return TRUE;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* dialog)
{
    PRINTDLGW scratch{};
    GetPrinterDeviceDefaults(&scratch);
    dialog->m_pd.hDevNames = m_hDevNames;
    dialog->m_pd.hDevMode = m_hDevMode;
    INT_PTR result = dialog->DoModal();
    // The dialog may have replaced the blocks: the application keeps what it hands back.
    if (dialog->m_pd.hDevNames != m_hDevNames || dialog->m_pd.hDevMode != m_hDevMode)
        SelectPrinter(dialog->m_pd.hDevNames, dialog->m_pd.hDevMode, TRUE);
    return result;
}

BOOL CWinApp::CreatePrinterDC(CDC& dc)
{
    CPrintDialog dialog(FALSE);
    if (!GetPrinterDeviceDefaults(&dialog.m_pd)) return FALSE;
    HDC hdc = dialog.CreatePrinterDC();
    dialog.m_pd.hDC = nullptr;
    dialog.m_pd.hDevNames = dialog.m_pd.hDevMode = nullptr;
    if (!hdc) return FALSE;
    dc.Attach(hdc);
    dc.m_bPrinting = TRUE;
    return TRUE;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dialog(TRUE);
    DoPrintDialog(&dialog);
    dialog.m_pd.hDevNames = dialog.m_pd.hDevMode = nullptr; // kept by the application
}

// ---------------------------------------------------------------- the view's print loop

namespace
{
// A job's file name: the document's name without its extension, never a path.
CString PrintStem(const CString& name)
{
    CString stem = name;
    int dot = stem.ReverseFind(u'.');
    if (dot > 0) stem = stem.Left(dot);
    stem.Replace(u'/', u'_');
    stem.Replace(u'\\', u'_');
    if (stem.IsEmpty() || stem == u"." || stem == u"..") stem = u"print";
    return stem;
}

// The user's documents folder (the one a new document's file dialog opens in), without a
// trailing separator ("" for the root); FALSE when there is none.
bool DocumentsFolder(CString& dir)
{
    WCHAR documents[MAX_PATH];
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents))) return false;
    dir = documents;
    if (dir == u"/") dir.Empty(); // the names below add the separator
    return true;
}

// Where a job goes that nobody is asked about: a new file in the user's documents folder,
// named after the document, never over an existing one.
CString DefaultPrintOutput(const CString& title)
{
    CString dir;
    if (!DocumentsFolder(dir)) return CString();
    const CString stem = PrintStem(title);
    for (int n = 1; n < 10000; n++)
    {
        CString name;
        if (n == 1)
            name = dir + u"/" + stem + u".pdf";
        else
            name.Format(u"%s/%s (%d).pdf", (LPCWSTR)dir, (LPCWSTR)stem, n);
        if (::GetFileAttributesW(name) == INVALID_FILE_ATTRIBUTES) return name;
    }
    return CString();
}

// The file a job the user names starts from: beside the document, under its name with ".pdf";
// for a document never saved (or whose folder is gone), in the user's documents folder.
CString ProposedPrintOutput(const CDocument* document, const CString& title)
{
    const CString path = document ? document->GetPathName() : CString();
    const int cut = std::max(path.ReverseFind(u'/'), path.ReverseFind(u'\\'));
    if (cut >= 0)
    {
        const CString folder = path.Left(cut);
        const DWORD attributes = ::GetFileAttributesW(cut == 0 ? CString(u"/") : folder);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return folder + path.Mid(cut, 1) + PrintStem(path.Mid(cut + 1)) + u".pdf";
    }
    CString dir;
    if (!DocumentsFolder(dir)) return PrintStem(title) + u".pdf"; // the dialog's own folder
    return dir + u"/" + PrintStem(title) + u".pdf";
}

// Asks through the save dialog where a job's file goes; empty when the user cancelled.
CString AskPrintOutput(CWnd* owner, const CString& proposed, UINT caption)
{
    CFileDialog ask(FALSE, u"pdf", proposed, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                    u"PDF (*.pdf)|*.pdf||", owner);
    CString text;
    text.LoadString(caption);
    ask.GetOFN().lpstrTitle = text;
    if (ask.DoModal() != IDOK) return CString();
    return ask.GetPathName();
}
} // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

BOOL CView::DoPreparePrinting(CPrintInfo* info)
{
    CWinApp* app = AfxGetApp();
    if (!app || !info) return FALSE;
    CPrintDialog* pd = info->m_pPD;
    if (info->m_bPreview || info->m_bDirect || app->m_bPrintingFromShell)
    {
        // No dialog: the application's printer (its dialog only when there is none and the
        // job was asked for directly).
        if (!pd->m_pd.hDC)
        {
            if (!app->GetPrinterDeviceDefaults(&pd->m_pd))
            {
                if (!info->m_bDirect || app->DoPrintDialog(pd) != IDOK) return FALSE;
            }
            if (!pd->m_pd.hDC) pd->CreatePrinterDC();
        }
        pd->m_pd.nFromPage = (WORD)info->GetMinPage();
        pd->m_pd.nToPage = (WORD)info->GetMaxPage();
    }
    else if (app->DoPrintDialog(pd) != IDOK)
    {
        return FALSE;
    }
    if (!pd->m_pd.hDC) return FALSE;
    info->m_nNumPreviewPages = 1;
    return TRUE;
}

void CView::OnPrint(CDC* dc, CPrintInfo*)
{
    OnDraw(dc);
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    const MSG& msg = mfc_internal::State().lastSent;
    if (msg.message == WM_COMMAND && LOWORD(msg.wParam) == ID_FILE_PRINT_DIRECT) info.m_bDirect = TRUE;
    if (!OnPreparePrinting(&info)) return; // cancelled: nothing is written
    CDC dc;
    dc.Attach(info.m_pPD->m_pd.hDC);
    info.m_pPD->m_pd.hDC = nullptr; // the job's now
    dc.m_bPrinting = TRUE;

    CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    DOCINFOW doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = title;
    // Printing to a file, and any job the user started on the built-in printer (which writes
    // only files), ask where through the save dialog; cancelling it cancels the job before
    // anything is written. A job nobody is asked about (direct, or the shell's) goes to a new
    // file in the documents folder; other printers take theirs themselves.
    CWinApp* app = AfxGetApp();
    const bool toFile = (info.m_pPD->m_pd.Flags & PD_PRINTTOFILE) != 0;
    const bool pdfPrinter = info.m_pPD->GetDeviceName() == PDF_PRINTER_NAME;
    const bool fromShell = app && app->m_bPrintingFromShell;
    CString output;
    if (toFile || (pdfPrinter && !info.m_bDirect && !fromShell))
    {
        output = AskPrintOutput(this, ProposedPrintOutput(m_pDocument, title),
                                toFile ? AFX_IDS_PRINTTOFILE : mfc_internal::kIdsPrintOutputCaption);
        if (output.IsEmpty()) return;
    }
    else if (pdfPrinter)
    {
        output = DefaultPrintOutput(title);
    }
    doc.lpszOutput = output.IsEmpty() ? nullptr : (LPCWSTR)output;
    OnBeginPrinting(&dc, &info);
    if (::StartDocW(dc.m_hDC, &doc) <= 0)
    {
        OnEndPrinting(&dc, &info);
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        return;
    }
    bool failed = false;
    UINT last = info.GetToPage();
    for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= last && info.m_bContinuePrinting; info.m_nCurPage++)
    {
        OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting) break;
        if (::StartPage(dc.m_hDC) <= 0)
        {
            failed = true;
            break;
        }
        // OnPrepareDC may have set a mapping: the page's rectangle in its units.
        int saved = dc.SaveDC();
        OnPrepareDC(&dc, &info);
        info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
        dc.DPtoLP(reinterpret_cast<LPPOINT>(static_cast<RECT*>(&info.m_rectDraw)), 2);
        OnPrint(&dc, &info);
        dc.RestoreDC(saved);
        if (::EndPage(dc.m_hDC) <= 0)
        {
            failed = true;
            break;
        }
    }
    // A failed job leaves no output behind, and says so.
    if (failed)
        ::AbortDoc(dc.m_hDC);
    else if (::EndDoc(dc.m_hDC) <= 0)
        failed = true;
    OnEndPrinting(&dc, &info);
    if (failed)
    {
        if (output.IsEmpty())
        {
            AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT);
        }
        else
        {
            CString notice;
            AfxFormatString1(notice, mfc_internal::kIdsPrintFileFailed, output);
            AfxMessageBox(notice, MB_OK | MB_ICONEXCLAMATION);
        }
        return;
    }
    // A file the user may look for: where it went (the hidden shell print closes unseen).
    if (!output.IsEmpty() && !fromShell)
    {
        CString notice;
        AfxFormatString1(notice, mfc_internal::kIdsPrintedToFile, output);
        AfxMessageBox(notice, MB_OK | MB_ICONINFORMATION);
    }
}
