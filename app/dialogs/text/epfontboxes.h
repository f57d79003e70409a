#pragma once
// The face and size boxes of the font page, and the typed-entry lookup of its style box.
//
// epFontComboBox lists the installed faces in the font list's order, each entry carrying its
// font id; a typed name is matched without regard to case. It is owner-drawn (its templates say
// CBS_OWNERDRAWFIXED with strings) and draws each entry's name in its own face; its item height
// is the framework combo's, which its dialog asks for at creation. The size box is the
// framework's xFontSizeComboBox.
#include <afxwin.h>
#include <afxctrls.h>

#include "base/znocopy.h"
#include "base/zstring.h"
#include "ui/controls/xcombobox.h"
#include "ui/controls/xfontcombobox.h"

// The floating preview of the face a dropped font list points at: its name drawn in itself.
class epWndTip : public CWnd
{
public:
    // A borderless tool window of no size; the owner is not used.
    BOOL CreateTip(CWnd* owner);
    // Sizes the window to the name in its face at 24 pixels, shows it at (x, y) without
    // activation and paints it at once.
    void ShowTip(int x, int y, const zwstr& name);
    const zwstr& GetText() const { return m_strText; }

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    HFONT MakeFont() const;
    zwstr m_strText;
};

class epFontComboBox : public xComboBox
{
    DECLARE_DYNAMIC(epFontComboBox)
public:
    epFontComboBox() = default;
    ~epFontComboBox() override;
    Z_NO_COPY(epFontComboBox);

    // An entry: the back or highlight colour, a focus rectangle for the focused and the
    // selected one, the kind icon (none for an alias, whose name is red), the name from 17
    // pixels in; nothing for item -1.
    void DrawItem(LPDRAWITEMSTRUCT item) override;

    // Every face of the program's font list; nothing without one.
    void FillFontList();
    // Selects the entry of that id and answers its index; -1 (the text emptied) when none.
    int SelectFontID(WORD id);
    // Selects the entry of that name without regard to case and answers its index; -1 (no
    // selection) when none.
    int SelectFontName(const WCHAR* name);
    BOOL GetSelFontID(WORD& id) const;
    // The id of the entry whose name equals the combo's text without regard to case.
    BOOL GetFontIDFromText(WORD& id) const;

    // Selects entry i and tells the parent (CBN_SELCHANGE) as a pick would; the typed text's
    // selection is kept and a valid i is remembered.
    void SelectAndNotify(int i);
    int GetRememberedIndex() const { return m_nRemembered; }
    // The preview beside the dropped list (null while none exists).
    epWndTip* GetTip() { return m_tip.GetSafeHwnd() ? &m_tip : nullptr; }
    static constexpr UINT_PTR kPreviewTimer = 1;
    static constexpr UINT kPreviewPeriod = 500;
    // Enter: a dropped list closes and confirms a new selection; a closed one drops and
    // confirms the first entry the typed text starts (searched after entry 0).
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    afx_msg BOOL OnSetFocusReflect();
    // A typed text matching nothing brings the remembered entry back.
    afx_msg BOOL OnKillFocusReflect();
    // A typed full name, in any case, selects its entry.
    afx_msg BOOL OnEditUpdateReflect();
    afx_msg BOOL OnDropDownReflect();
    afx_msg BOOL OnCloseUpReflect();
    afx_msg void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

private:
    void DrawKindIcon(HDC hdc, const RECT& rc, DWORD fontType, bool disabled, COLORREF back);

    int m_nRemembered = -1;
    HBITMAP m_hKinds = nullptr; // owned: the kind icons, loaded on first use
    BOOL m_bKindsTried = FALSE;
    epWndTip m_tip;
};

// The entry of a combo whose text equals the combo's typed text without regard to case; -1
// when none does.
int epFindComboEntry(CComboBox* combo);
