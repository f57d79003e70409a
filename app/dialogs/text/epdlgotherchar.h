#pragma once
// The character tool windows of the main frame, modeless and created on demand:
// - epDlgOtherChar (template 894) shows the user's favourite symbols; choosing one types it
//   into the active document (EPM_INSERTCHAR with -1 to the main frame). In its expanded layout
//   the favourites are edited: a chosen place takes the first character of the edit box, the
//   table is written to "Setting"/"Symbols" and the main frame is told (EPM_FAVSYMBOLSCHANGED).
// The symbol dialog, the frame's other character window, is epDlgSymbol (epdlgsymbol.h).
// User-interface thread only; the frame owns the object.
#include "ui/controls/xdialog.h"

constexpr UINT IDD_OTHERCHAR = 894;
constexpr int IDC_OTHERCHAR_FIRST = 3100; // one button a favourite, in table order
constexpr int IDC_OTHERCHAR_EDIT = 3140;
constexpr int IDC_OTHERCHAR_SET = 3141;

class epDlgOtherChar : public xDialog
{
public:
    explicit epDlgOtherChar(CWnd* owner);

    // The window from template 894 with the owner; FALSE when it cannot be made.
    BOOL Create(CWnd* owner);
    // The favourites (count characters, borrowed and written in place) in the normal layout, or
    // the expanded one (1) where they are edited.
    void SetFavourites(WCHAR* table, int count, int expanded);
    int IsExpanded() const { return m_nExpanded; }
    int GetSelected() const { return m_nSelected; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowTable();

    WCHAR* m_pTable = nullptr;
    int m_nCount = 0;
    int m_nExpanded = 0;
    int m_nSelected = 0;
};
