#pragma once
// The bookmarks dialog: lists the document's bookmarks, by name or by location (the order is
// kept for the program run), and ends with what the user chose: add the typed name at the
// caret, delete or go to a listed one, or clear them all. It changes nothing itself; its caller
// carries the action out with the name.
#include <afxwin.h>

#include "app/shell/services/epmodaldialog.h"
#include "base/zstring.h"
#include "ui/controls/xdialog.h"

class esBaseDoc;

constexpr UINT IDD_BOOKMARKS = 1981;
constexpr int IDC_BOOKMARK_SORT = 5046;
constexpr int IDC_BOOKMARK_OK = 5204;
constexpr int IDC_BOOKMARK_ADD = 5730;
constexpr int IDC_BOOKMARK_DELETE = 5731;
constexpr int IDC_BOOKMARK_GOTO = 5732;
constexpr int IDC_BOOKMARK_NAME = 5733;
constexpr int IDC_BOOKMARK_CLEAR = 5734;

// What the dialog ended with.
enum : int
{
    EP_BOOKMARK_NONE = 0,
    EP_BOOKMARK_ADD = 1,
    EP_BOOKMARK_DELETE = 2,
    EP_BOOKMARK_GOTO = 3,
    EP_BOOKMARK_CLEAR = 4,
};

class epDlgBookMark : public epModalDialog
{
public:
    // The document is borrowed.
    epDlgBookMark(esBaseDoc* doc, CWnd* parent);

    // 0 a valid name, 1 an empty one, 2 one that begins or ends with a blank or holds a control
    // character.
    static int CheckBookmarkName(const WCHAR* name);
    // After IDOK: the action and the name (null unless valid).
    int GetAction() const { return m_nAction; }
    const WCHAR* GetBookmarkName() const;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The order of the list for the program run: by location when set, else by name.
    static int m_bSortByLocation;

protected:
    afx_msg void OnNameEdited();
    afx_msg void OnNameChosen();
    afx_msg void OnAdd() { EndWithName(EP_BOOKMARK_ADD); }
    afx_msg void OnDelete() { EndWithName(EP_BOOKMARK_DELETE); }
    afx_msg void OnGoto() { EndWithName(EP_BOOKMARK_GOTO); }
    afx_msg void OnClear();
    afx_msg void OnSortChanged();
    DECLARE_MESSAGE_MAP()

private:
    int NameCount();
    zwstr NameEntry(int index);
    void FillBookmarkList();
    void UpdateBookmarkButtons();
    zwstr NameText();
    void EndWithName(int action);
    void Enable(int id, BOOL enable);

    esBaseDoc* m_pDoc;
    zwstr m_strName;
    int m_nAction = EP_BOOKMARK_NONE;
    // Adding needs the caret of an edited text.
    BOOL m_bCanAdd = FALSE;
    // Set while the dialog itself puts text into the name box.
    BOOL m_bUpdating = FALSE;
};
