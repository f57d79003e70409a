#pragma once
// The character tool windows of the main frame, modeless and created on demand:
// - epDlgOtherChar (template 894) shows the user's favourite symbols; choosing one types it
//   into the active document (EPM_INSERTCHAR with -1 to the main frame). In its expanded layout
//   the favourites are edited: a chosen place takes the first character of the edit box, the
//   table is written to "Setting"/"Symbols" and the main frame is told (EPM_FAVSYMBOLSCHANGED).
// - epDlgSymbol (template 896) offers symbols by the font that draws them; choosing one posts
//   the character with its font data.
// User-interface thread only; the frame owns both objects.
#include "ui/controls/xdialog.h"

constexpr UINT IDD_OTHERCHAR = 894;
constexpr UINT IDD_SYMBOL = 896;
constexpr int IDC_OTHERCHAR_FIRST = 3100; // one button a favourite, in table order
constexpr int IDC_OTHERCHAR_EDIT = 3140;
constexpr int IDC_OTHERCHAR_SET = 3141;
constexpr int IDC_SYMBOL_FIRST = 3200;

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

class epDlgSymbol : public xDialog
{
public:
    // kind 1: the symbols of the program's symbol fonts.
    epDlgSymbol(int kind, CWnd* owner);

    // The window from template 896 as a child of parent; FALSE when it cannot be made.
    BOOL Create(CWnd* parent);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The symbols offered, in button order, and the font data posted with each.
    static const WCHAR* Symbols();
    static LPARAM FontData() { return 0; }

private:
    int m_nKind;
};
