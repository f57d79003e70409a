#pragma once
// The toolbar button: the windowless button inside a panel of buttons (a toolbar panel, a popup
// menu panel, a corner or caption strip). It is built from a command description (xBtnInfo,
// owned by the command registry) that gives its command id, texts and image ids, and it keeps
// its rectangle, its style and state word, its sizes and the accelerator text a menu shows.
//
// The owning panel drives it: it sizes it (CalcButtonSize), places it (SetRect), paints it
// (DrawButton), asks it for hit codes (GetHitcode), tells it that it was clicked
// (OnButtonClicked, which for the plain button posts WM_COMMAND to the panel's owner) and
// refreshes its enabled and checked state through MFC's update routing (OnUpdateCmdUI, with an
// xCmdUI on the stack that handlers recognise by its index 12345678).
//
// The style and state word (m_dwFlags): the creator's style bits, the state bits of the update
// routing (0x4 disabled, 0x8 checked, 0x100000 indeterminate, 0x80000000 a radio call, cleared
// after every update), the panel's 0x20 pressed and 0x8000 popup part, the dock panel's 0x1000
// expanded mother, and 0x400000 hidden. The same word, OR-ed with the paint state, goes to every
// visual-manager drawing call.
//
// Ownership: the panel owns the buttons of its chain; a button borrows its description (never
// deleted by the button). Everything runs on the user-interface thread.
#include <afxwin.h>
#include "base/zgeometry.h"
#include "base/zobject.h"
#include "base/zstring.h"

class xBitmap;
class xBtnInfo;
class xBaseControlPanel;
class xToolbarPanel;

// Every bit of the style and state word that has a meaning; the others are never set, so that a
// word read back from the settings store cannot smuggle in bits a later version gives a use.
constexpr DWORD X_BUTTON_KNOWN_FLAGS = 0x0000FFFF | 0x00010000 | 0x00040000 | 0x00080000 | 0x00100000 | 0x00200000 |
                                       0x00400000 | 0x01000000 | 0x02000000 | 0x04000000 | 0x80000000;

// The sizing mode a button was last measured in.
enum panel_mode : int
{
    panel_normal = 0,
    panel_compact = 1,
    panel_menu = 2, // an item of a popup menu panel
};

// What a hit test found: 7 the face, 10 the popup part, 12 an inactive button (hit, not
// clickable), 0 nothing.
struct X_HIT_CODE
{
    int nHitCode = 0;
    xBtnInfo* pInfo = nullptr; // borrowed from the command registry
    zRect rect;
};

extern const WCHAR classid_xToolbarButton[];

class xToolbarButton : public zObject
{
public:
    // No description, button type 1, everything else zero or empty.
    xToolbarButton();
    // The style word as given, minimum sizes scaled with zPixel; a null description makes a
    // button that does nothing (a separator has none). The description's key text starts the
    // accelerator text.
    xToolbarButton(xBtnInfo* info, DWORD style, int minCx = 0, int minCy = 0);
    // Texts are copied, the description as a plain pointer; the copy starts outside any chain.
    xToolbarButton(const xToolbarButton& other);
    xToolbarButton& operator=(const xToolbarButton& other);
    ~xToolbarButton() override;

    static const WCHAR* ID() { return classid_xToolbarButton; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    const WCHAR* className() const override;

    // The virtual operations, in the order of their slots.
    virtual zRect GetInsideRect() const;
    // FALSE, leaving hit alone, for a separator, a caption item or a button without a
    // description; otherwise TRUE with the code, the description and m_rect.
    virtual BOOL GetHitcode(CPoint pt, X_HIT_CODE* hit);
    // The bitmap of the large or small image (id set to that image id); null without one.
    virtual xBitmap* GetImage(int& imageId);
    virtual zRect GetPopupArea();
    virtual zRect GetButtonRect() const { return m_rect; }
    virtual BOOL IsHasPopupArea() { return FALSE; }
    virtual void DrawButton(CDC* dc, const RECT* clip, int state);
    // Measures the button for the mode (stored: it decides the look until the next pass) and
    // stores both sizes; a separator outside menu mode answers 4 pixels square and keeps them.
    virtual zSize CalcButtonSize(panel_mode mode);
    // Posts WM_COMMAND (command id, 0) to the panel's owner; FALSE (the button does not stay
    // pressed). Nothing is posted without a panel owner, a description or a command id.
    virtual BOOL OnButtonClicked(xToolbarPanel* panel);
    // Ends the pressed look (0x20, 0x8000); with a live window, clears the highlight and
    // repaints the button at once.
    virtual void OnCancelMode(CWnd* wnd);
    virtual void OnLButtonDown(CPoint) {}
    virtual void OnLButtonMove(CPoint) {}
    virtual void OnLButtonUp(CPoint) {}
    // The description's short caption in menu mode, its caption otherwise; null without one.
    virtual const WCHAR* GetText();
    virtual BOOL OnSetCursor(int) { return FALSE; }
    virtual void DrawAccelText(CDC* dc, zRect rect);
    // Rebuilds the accelerator text: the frame's shortcut for commands above 50, then the
    // description's key text after ", ". Popup kinds keep none.
    virtual void ResetAccelText(CFrameWnd* frame);
    // Called when an update changed the disabled bit.
    virtual void OnEnable() {}
    virtual void OnAdjustControlPosition() {}
    virtual void OnShowControls(BOOL) {}
    virtual void SetButtonSize(int cx, int cy);
    virtual BOOL OnCreateControls(CWnd*, BOOL) { return TRUE; }
    // One update pass through target's command routing; bit 1 of the answer asks for a repaint,
    // bit 2 says the button is enabled.
    virtual UINT OnUpdateCmdUI(CWnd* target);
    // Places the button; bit 0x1000000 narrows the rectangle by the side inset, bit 0x2000000
    // keeps the stored sizes, otherwise the rectangle's size becomes both sizes.
    virtual void SetRect(int x, int y, int cx, int cy);
    virtual BOOL HasCommandID(UINT id) const;
    virtual xBtnInfo* GetButtonInfo() const { return m_pInfo; }
    virtual xBtnInfo* OnButtonClickedOnPopupMenu() { return m_pInfo; }
    virtual zRect GetImageRect() const;
    virtual BOOL IsHasImageArea() const;

    WORD GetButtonType() const { return m_nType; }
    zSize GetSize() const { return m_size; }
    zSize GetContentSize() const { return m_sizeContent; }
    zSize GetImageSize() const;
    BOOL IsSeparator() const { return (m_dwFlags & 0x1) != 0; }
    BOOL IsVisible() const { return (m_dwFlags & 0x400000) == 0; }
    void SetVisible(BOOL visible);
    BOOL IsMenuMode() const { return m_panelMode == panel_menu; }
    BOOL IsMotherExpand() const { return (m_dwFlags & 0x1800) == 0x1800; }
    void SetPanelMode(panel_mode mode) { m_panelMode = mode; }
    panel_mode GetPanelMode() const { return m_panelMode; }
    void SetExtraCx(long cx) { m_cxExtra = (int)cx; }
    // A mother button keeps the right edge of the block it heads; any other its own.
    void SetOnwerRect(int right);
    int GetOwnerRight() const { return m_nOwnerRight; }
    // The next button of the chain; after a collapsed mother button, the next large button
    // (its children skipped), null at the end.
    xToolbarButton* GetNextButton();
    // Missing image ids of the new description (below 0) are taken from the old one, in the new
    // description itself.
    void SetButtonInfo(xBtnInfo* info);
    void SetRect(RECT* rect) { SetRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top); }
    // Shows the description's tooltip for a hit of this button in panel; FALSE when none may
    // show.
    BOOL CHeckShowToolTip(xBaseControlPanel* panel);
    // The highlight's button: the one under the mouse or being pressed; null when none.
    static xToolbarButton* GetActiveButton();

    // The style and state word, and the panels' access to it.
    DWORD GetFlags() const { return m_dwFlags; }
    void SetFlags(DWORD flags) { m_dwFlags = flags; }
    void ModifyFlags(DWORD remove, DWORD add) { m_dwFlags = (m_dwFlags & ~remove) | add; }
    DWORD GetExpandTime() const { return m_dwExpandTime; }
    void SetExpandTime(DWORD tick) { m_dwExpandTime = tick; }
    void SetHideText(BOOL hide) { m_bHideText = hide; }
    BOOL IsHideText() const { return m_bHideText; }
    const zwstr& GetAccelText() const { return m_strAccel; }

    // The owning panel's chain (the panel links, unlinks and deletes).
    xToolbarButton* GetNext() const { return m_pNext; }
    xToolbarButton* GetPrev() const { return m_pPrev; }
    void SetNext(xToolbarButton* next) { m_pNext = next; }
    void SetPrev(xToolbarButton* prev) { m_pPrev = prev; }

protected:
    void DrawButtonContent(CDC* dc, int state);
    // The number of text lines drawn.
    int DrawButtonText(CDC* dc, zRect& rect, BOOL menuStyle);

    xToolbarButton* m_pNext = nullptr; // the panel's chain; not owned
    xToolbarButton* m_pPrev = nullptr;
    zRect m_rect;
    DWORD m_dwFlags = 0;
    DWORD m_dwExpandTime = 0;
    panel_mode m_panelMode = panel_normal;
    BOOL m_bHideText = FALSE;
    WORD m_nType = 1;
    zSize m_size;
    zSize m_sizeContent;
    int m_nOwnerRight = 0;
    int m_cxExtra = 0;
    int m_cxMin = 0;
    int m_cyMin = 0;
    zwstr m_strAccel;
    xBtnInfo* m_pInfo = nullptr; // borrowed from the command registry
};
