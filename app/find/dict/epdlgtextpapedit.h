#pragma once
// A text-block entry's keyword, description and paste flags changed inside the text-block
// editor; the content stays as it was. The dictionary is changed in place; saving is the caller's.
#include <afxwin.h>

#include <vector>

#include "app/find/dict/epkeywordeditbox.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

class epDictItemData;
class esDict;

constexpr UINT IDD_DICT_PAPEDIT = 1904;
constexpr int IDC_PAPEDIT_KEY = 5000;
constexpr int IDC_PAPEDIT_DESCRIPTION = 5001;
constexpr int IDC_PAPEDIT_RESET_FONT = 5046;
constexpr int IDC_PAPEDIT_RESET_STYLES = 5047;

class epDlgTextPapEdit : public epModalDialog
{
public:
    epDlgTextPapEdit(epDictItemData* model, esDict* dict, int index, CWnd* parent);

    // The keyword after IDOK, for the caller to select its row.
    CString GetKey() const { return m_strKey; }

    // A text block's payload: the description's byte size with its terminator, the description,
    // the paste flags, the content.
    static std::vector<BYTE> BuildPayload(const CString& description, WORD flags, const BYTE* content, size_t size);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CString m_strKey;
    CString m_strDescription;
    WORD m_wFlags = 0;
    epDictItemData* m_pModel;
    esDict* m_pDict;
    int m_nIndex;
    epKeywordEditBox m_wndKey;
    // Where the stored content begins in the payload; -1 when the payload does not parse.
    int m_nContentAt = -1;
};
