#pragma once
// The modeless find box of the page pane: the user types a section name and steps through the
// pages whose names match with "find next". The pane makes it on the heap once and shows it
// without activating it; it deletes itself with its window, clearing the pane's pointer first.
#include "ui/controls/xdialog.h"

constexpr UINT IDD_FINDSECTION = 2247;
constexpr int IDC_FINDSECTION_NAME = 5000;
constexpr int IDC_FINDSECTION_FUZZY = 5046;
constexpr int IDC_FINDSECTION_CASE = 5047;
constexpr int IDC_FINDSECTION_WIDTH = 5048;

// What the box searches: the pane that made it, which stands above the dialogs.
class epSectionSearch
{
public:
    // Steps to the next page whose name matches, with GetFlags' option bits.
    virtual BOOL FindPageByName(const WCHAR* text, WORD flags) = 0;
    // The box is going: the pane forgets it.
    virtual void ClearFindDialog() = 0;

protected:
    ~epSectionSearch() = default;
};

class epDlgFindSection : public xDialog
{
public:
    // The owner (the pane, an epSectionSearch) is borrowed and outlives the window.
    explicit epDlgFindSection(CWnd* owner);

    // The window, modeless, as a child of parent.
    BOOL Create(CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Find next: the pane searches with the name and the options; the box stays open.
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    // The search's option bits: 1 match case, 2 match character width, 0x10 several terms.
    WORD GetFlags() const;

    CWnd* owner;
    BOOL matchCase = 1;
    BOOL matchWidth = 1;
    BOOL fuzzy = 1;
    CString name;
};
