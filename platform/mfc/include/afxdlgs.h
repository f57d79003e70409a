#pragma once
// The common dialogs on the framework: choosing a file, choosing a printer and pages.
// Included by afxwin.h; not on its own.
//
// CFileDialog runs the platform's file dialog; the object becomes the dialog's hook window (a
// child of the file dialog, so GetParent() is the dialog itself, which takes the CDM_
// messages), and the notifications arrive as its virtual functions.

class CFileDialog : public CDialog
{
    DECLARE_DYNAMIC(CFileDialog)
public:
    // filter: pairs "text|pattern|", ending with "|" (the framework's form).
    explicit CFileDialog(BOOL openFileDialog, LPCWSTR defExt = nullptr, LPCWSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                         CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);

    // IDOK or IDCANCEL (IDCANCEL also for a failure: CommDlgExtendedError tells).
    INT_PTR DoModal() override;
    OPENFILENAMEW& GetOFN() { return m_ofn; }
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // While the dialog runs.
    CString GetFolderPath() const;
    void SetControlText(int id, LPCWSTR text);
    void HideControl(int id);
    void SetDefExt(LPCWSTR ext);
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

    OPENFILENAMEW m_ofn{};
    BOOL m_bOpenFileDialog;

protected:
    // Non-zero refuses the name (the dialog stays).
    virtual BOOL OnFileNameOK() { return FALSE; }
    virtual void OnInitDone() {}
    virtual void OnFileNameChange() {}
    virtual void OnFolderChange() {}
    virtual void OnTypeChange() {}
    BOOL OnInitDialog() override { return TRUE; }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    static UINT_PTR CALLBACK HookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    std::u16string m_filter;
    WCHAR m_szFileName[4096]{};
    WCHAR m_szFileTitle[260]{};
    CString m_strDefExt;
};

class CPrintDialog : public CDialog
{
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                          CWnd* parent = nullptr);
    ~CPrintDialog() override;

    INT_PTR DoModal() override;
    // The default printer's settings without showing anything (FALSE when there is none).
    BOOL GetDefaults();
    // The context made by the dialog (PD_RETURNDC), or a new one from the settings; the caller
    // owns it.
    HDC GetPrinterDC() const { return m_pd.hDC; }
    HDC CreatePrinterDC();
    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    // The chosen printer's device mode, locked (null without one); it stays the block's owner's.
    LPDEVMODEW GetDevMode() const;
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;

    PRINTDLGW m_pd{};
    BOOL m_bPrintSetupOnly;
};
