#pragma once
// Sharing dictionaries through exchange files (".ygk"): the export dialog writes the ticked
// dictionaries to a file; the import dialog takes one dictionary of a file already read, as a new
// dictionary or entry by entry into one of the same type (the progress dialog); the view shows a
// dictionary's keywords. Exchange files come from others: every entry is checked against its
// own record before it is taken, and a bad one is skipped and counted as refused.
#include <afxcmn.h>
#include <afxwin.h>

#include "app/find/dict/epdictitemdata.h"
#include "app/find/dict/epkeywordlistbox.h"
#include "ui/controls/xdialog.h"

class esDict;
class esDictManager;
class esFontManager;

constexpr UINT IDD_DICT_OUT = 1907;
constexpr UINT IDD_DICT_IN = 1908;
constexpr UINT IDD_DICT_IMPORTING = 1909;
constexpr UINT IDD_DICT_VIEW = 1910;
constexpr int IDC_DICTX_LIST = 5114;
constexpr int IDC_DICTX_ALL = 820;
constexpr int IDC_DICTX_NONE = 821;
constexpr int IDC_DICTX_DEST_LIST = 5674;
constexpr int IDC_DICTX_SOURCE = 5000;
constexpr int IDC_DICTX_DEST = 5001;
constexpr int IDC_DICTX_OVERWRITE = 5046;
constexpr int IDC_DICTX_START = 5703;
constexpr int IDC_DICTX_PROGRESS = 5113;
constexpr int IDC_DICTX_LABEL = 5678;
constexpr UINT EP_DICTX_TIMER = 900;

// Whether entry i of a dictionary read from another's file may be taken: a phrase's font index
// inside the font table, a code of one WORD, a text block's description inside its record.
BOOL epCheckExchangeEntry(const esDict* dict, int index, const esFontManager* fonts);
// Entry i of the source into the destination (the font a phrase names added to the destination's
// table): 1 a new keyword, 0 an existing one (replaced with overwrite), -1 refused.
int epImportExchangeEntry(const esDict* source, int index, const esFontManager* sourceFonts, esDict* dest,
                          esFontManager* destFonts, int overwrite);

class epDlgDictOut : public xDialog
{
public:
    epDlgDictOut(esDictManager* set, CWnd* parent);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override { OnExport(); }
    void OnCancel() override { EndDialog(IDOK); }
    // Marks the ticked dictionaries and writes them to path: 1 written.
    int ExportTo(const zwstr& path);

private:
    void OnExport();
    void UpdateExport();

    esDictManager* m_pSet;
    BOOL m_bInit = FALSE;
    CListCtrl m_list;
};

class epDlgDictIn : public xDialog
{
public:
    epDlgDictIn(esDictManager* source, esDictManager* dest, CWnd* parent);
    BOOL IsChanged() const { return m_bChanged; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override {}
    void OnCancel() override { EndDialog(IDOK); }

private:
    void FillList(CListCtrl& list, esDictManager* set);
    void UpdateImportButton();
    void OnStartImport();
    // A new dictionary of the checked entries: imported and refused counts.
    void ImportAsNew(const esDict* from, const CString& name, int& imported, int& refused);

    esDictManager* m_pSource;
    esDictManager* m_pDest;
    CListCtrl m_source;
    CListCtrl m_dest;
    BOOL m_bInit = FALSE;
    BOOL m_bChanged = FALSE;
};

class epDlgImprotPrc : public xDialog
{
public:
    epDlgImprotPrc(esDict* source, esFontManager* sourceFonts, esDict* dest, esFontManager* destFonts,
                   int overwrite, CWnd* parent);

    int m_nNew = 0;
    int m_nExisting = 0;
    int m_nRefused = 0;

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { m_bStop = TRUE; }
    // Every entry in order (until stopped), then the dialog ends with IDOK.
    void RunImport();

protected:
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    esDict* m_pSource;
    esDict* m_pDest;
    esFontManager* m_pSourceFonts;
    esFontManager* m_pDestFonts;
    int m_nOverwrite;
    BOOL m_bStop = FALSE;
    CProgressCtrl m_progress;
};

class epDlgDictView : public xDialog
{
public:
    epDlgDictView(esDict* dict, esFontManager* fonts, CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override { EndDialog(IDOK); }
    void OnCancel() override { EndDialog(IDOK); }

private:
    epKeywordListbox m_wndList;
    esDict* m_pDict;
    epDictItemData m_model;
};
