#pragma once
// Two dialogs the dictionary manager opens: the new dictionary's name and type, and the word
// list editor of a word dictionary, which shows the list as plain text, extracts English words
// from a pasted article and submits the lines as keywords, reporting what was added, what was
// there already and what was refused.
#include <afxwin.h>

#include <string>

#include "app/shell/services/epmodaldialog.h"
#include "base/zstring.h"
#include "ui/controls/xdialog.h"

class esDict;
class esDictManager;

constexpr UINT IDD_DICT_NEW = 1897;
constexpr UINT IDD_DICT_WORDS = 1898;
constexpr int IDC_DICT_NEW_NAME = 5000;
constexpr int IDC_DICT_NEW_TYPE = 5016;
constexpr int IDC_DICT_WORDS_TEXT = 5000;
constexpr int IDC_DICT_WORDS_EMPTY = 3;
constexpr int IDC_DICT_WORDS_EXTRACT = 820;
constexpr int IDC_DICT_WORDS_SUBMIT = 821;
constexpr int IDC_DICT_WORDS_STATUS = 5678;

class epDlgNewDirct : public epModalDialog
{
public:
    epDlgNewDirct(esDictManager* set, CWnd* parent);

    CString GetDictName() const { return m_strName; }
    // 0 word list, 1 format text, 2 formula template, 3 text block.
    int GetDictType() const { return m_nType; }

    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    esDictManager* m_pSet;
    CString m_strName;
    int m_nType = 3;
};

class epDlgDictWords : public epModalDialog
{
public:
    // The copy (borrowed) is emptied on opening and then holds the words submitted.
    epDlgDictWords(esDict* copy, CWnd* parent);

    // The English words of a text, each followed by CR LF: runs of A-Z, a-z and the apostrophe of
    // three characters or more, a capitalised word (the rest a-z) lowered.
    static std::u16string ExtractWords(const std::u16string& text);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    // The lines into the copy; the refused ones stay in the edit. With strict, TRUE only when
    // none was refused.
    BOOL Submit(BOOL strict);
    void UpdateStatus();

    esDict* m_pDict;
    CString m_strText;
    BOOL m_bModified = FALSE;
    // Loading the edit is no change by the user.
    BOOL m_bLoading = FALSE;
};
