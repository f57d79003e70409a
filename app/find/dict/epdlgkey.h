#pragma once
// The two small naming dialogs of the matching-input dictionaries: a new keyword for one entry
// (the entry keeps its kind and content) and a new name for a dictionary of the user's set. Both
// change the objects they are given; saving is the caller's.
#include <afxwin.h>

#include "app/find/dict/epkeywordeditbox.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

class epDictItemData;
class esDict;
class esDictManager;

constexpr UINT IDD_DICT_KEY = 1905;
constexpr UINT IDD_DICT_NAME = 1906;
constexpr int IDC_DICT_NAME_EDIT = 5000;
// The longest dictionary name.
constexpr int EP_DICT_NAME_MAX = 50;

class epDlgKey : public epModalDialog
{
public:
    // The caller's model (borrowed) is emptied while the entry changes and then given the
    // dictionary's entries again.
    epDlgKey(epDictItemData* model, esDict* dict, int index, CWnd* parent);

    // The entry's keyword; after IDOK the new one.
    CString GetKey() const { return m_strKey; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    esDict* m_pDict;
    epDictItemData* m_pModel;
    int m_nIndex;
    epKeywordEditBox m_wndKey;
    CString m_strKey;
};

class epDlgDictName : public epModalDialog
{
public:
    epDlgDictName(esDictManager* set, esDict* dict, CWnd* parent);

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    // Message number formatted with arg, the focus back on the edit.
    void Refuse(WORD number, const WCHAR* arg);

    esDictManager* m_pSet;
    esDict* m_pDict;
    CString m_strName;
};
