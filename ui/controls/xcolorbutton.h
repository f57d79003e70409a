#pragma once
// A push button that picks a colour: its face shows the current colour as a swatch beside a
// drop-down arrow, or the none text when it holds no colour. A press (or Space, or Down) opens
// the colour panel under it, whose other-colours entry leads to the colour dialog; the choice
// updates the button and is reported to the dialog that holds it as OnChangeNotify(notify id,
// colour).
//
// Colours are the system's colour values: above 0xFFFFFF an ARGB colour, below it a scheme
// colour, 0 no colour. The no-colour choice exists only when EnableNoneButton offered it;
// otherwise a chosen 0 is refused and the colour stays.
#include <afxwin.h>

#include "base/zgeometry.h"
#include "base/zstring.h"
#include "ui/controls/xcombobox.h"

// The colour panel's message to its button: wParam the entry (10 a colour cell, 7 none, 8 other
// colours, 9 the effect entry), lParam the colour.
constexpr UINT WM_XCOLOR_PANEL = WM_USER + 1;

class xTransButton;

class xColorButton : public CButton
{
    DECLARE_DYNAMIC(xColorButton)
public:
    xColorButton();

    // Sets the colour and repaints; no report.
    void InitColor(DWORD colour);
    // With a linked transparency field the colour carries the field's alpha.
    DWORD GetColor() const;
    // The transparency field that shows and changes the colour's alpha (borrowed); set by
    // xTransButton::SetColorButton.
    void SetTransButton(xTransButton* trans) { m_pTrans = trans; }
    xTransButton* GetTransButton() const { return m_pTrans; }
    // The linked field changed the alpha: the face is repainted.
    virtual void OnTrsChange();
    int IsEmpty() const { return m_bEmpty; }
    void SetEmpty() { m_bEmpty = 1; }
    // The button holds a value again (a fill chosen beside the panel's colours).
    void ClearEmpty() { m_bEmpty = 0; }
    void SetNotifyProtocol(UINT id) { m_nNotifyID = id; }
    UINT GetNotifyProtocol() const { return m_nNotifyID; }
    void EnableAutoButton(int on, const WCHAR* text);
    void EnableNoneButton(int on, const WCHAR* text);
    // The other-colours entry's text (null: no entry); value is kept only.
    void EnableOtherButton(const WCHAR* text, int value, int flag);
    const zwstr& GetOtherText() const { return m_strOther; }
    const zwstr& GetAutoText() const { return m_strAuto; }
    void SetColumnsNumber(int columns) { m_nColumns = columns; }
    int GetColumnsNumber() const { return m_nColumns; }
    int IsNoneEnabled() const { return (m_byOptions & kOptNone) ? 1 : 0; }
    void ReDraw();
    // Paints the whole face into dc.
    virtual void OnDraw(CDC* dc);
    // A control of a dialog becoming this button: owner-drawn, never the default button, as
    // high as a push button (its top edge kept), disabled in its state when the window is.
    void PreSubclassWindow() override;
    // No size of its own: the dialog's layout decides.
    virtual CSize SizeToContent(int) { return CSize(0, 0); }
    // The sample of the colour at that alpha over rect; the transparency field's scale shows
    // its preview through it.
    virtual void DrawColor(CDC* dc, DWORD alpha, zRect rect);
    // A colour the user chose: kept, shown and reported. FALSE (nothing changed) for no colour
    // when the none choice is not offered.
    BOOL ChooseColor(DWORD colour);
    // The user's choice taken in: kept, shown and reported to the dialog. Buttons that hold
    // more than a colour take it into what they hold.
    virtual void UpdateColor(DWORD colour);
    // The colour dialog offers transparency (option 0x80).
    void EnableAlpha(int on) { SetOption(kOptAlpha, on); }
    int IsAlphaEnabled() const { return (m_byOptions & kOptAlpha) ? 1 : 0; }

    // The face's state: kStateDisabled, kStatePressed, kStateHot, kStateFocused.
    static constexpr DWORD kStateDisabled = 0x1;
    static constexpr DWORD kStatePressed = 0x2;
    static constexpr DWORD kStateHot = 0x4;
    static constexpr DWORD kStateFocused = 0x8;
    DWORD GetState() const { return m_dwState; }

protected:
    static constexpr BYTE kOptNone = 0x1;
    static constexpr BYTE kOptAuto = 0x2;
    static constexpr BYTE kOptOther = 0x4;
    static constexpr BYTE kOptEffect = 0x8;
    static constexpr BYTE kOptUnset = 0x40;
    static constexpr BYTE kOptAlpha = 0x80;
    BYTE GetOptions() const { return m_byOptions; }
    void SetOption(BYTE bits, int on) { m_byOptions = on ? (BYTE)(m_byOptions | bits) : (BYTE)(m_byOptions & ~bits); }
    void MakeOwnerDrawn();
    // A new size with the top-left corner kept, without a repaint; width -1 keeps the width.
    void KeepTopWithSize(int width, int height);
    // Tells the dialog that holds the button (when it is an xDialog and an id is set).
    void Notify(long value);
    // Keeps and shows a colour without a report.
    void SetColor(DWORD colour);
    // The linked transparency field is enabled exactly while the button shows a colour.
    void CheckEnableTransparentButton();
    // The stored colour, whatever the transparency field holds.
    DWORD GetStoredColor() const { return m_dwColor; }
    // The swatch, beside the automatic or none text of a colour below 0x1000000 when that
    // text is set, else over the whole rectangle.
    virtual void OnDrawColor(CDC* dc, zRect rect, DWORD textColour);
    // The colour over white at the linked field's transparency; 1 when drawn (enabled, a
    // field linked, its value neither 0 nor 255).
    int DrawColorEx(CDC* dc, zRect rect);
    const zwstr& GetNoneText() const { return m_strNone; }

    // Opens the colour panel under the button; 1 when it opened.
    virtual int OnShowColorPopup();
    // The effect entry's text; the plain button has none.
    virtual zwstr GetEffectEntryText() const;
    // The panel's choices: a colour, none, the colour dialog; other entries do nothing here.
    afx_msg LRESULT OnMyMessage(WPARAM entry, LPARAM colour);
    afx_msg void OnPaint();
    afx_msg void OnClicked();
    afx_msg void OnEnable(BOOL enable);
    // The system colours changed: the face is painted again at once in the new ones.
    afx_msg LRESULT OnSysColorChange(WPARAM, LPARAM);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg LRESULT OnGetDlgCodeMessage(WPARAM, LPARAM);
    // Hot over the face, pressed from a press and over the arrow with the button held; the
    // mouse is held meanwhile so that leaving is seen. The click opens the panel.
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    // Sets or clears state bits; TRUE when that changed them.
    BOOL SetState(DWORD bits, BOOL on);
    // Lets the mouse go when this button holds it.
    void ReleaseHeldMouse();
    DECLARE_MESSAGE_MAP()

    BYTE m_byOptions = 0x46;
    DWORD m_dwState = 0;

private:
    xTransButton* m_pTrans = nullptr; // borrowed
    DWORD m_dwColor = 0;
    int m_bEmpty = 1;
    UINT m_nNotifyID = 0;
    zwstr m_strAuto;
    zwstr m_strNone;
    zwstr m_strOther;
    int m_nOtherValue = 1;
    int m_nColumns = 10;
};

// The colour button of the property pages: the same picker whose choices are switched on by
// name, starting without the "no colour given yet" state, with a value of its own for the none
// entry and an effect entry whose value draws as a colour of its own.
class xColorButtonEx : public xColorButton
{
    DECLARE_DYNAMIC(xColorButtonEx)
public:
    xColorButtonEx();

    void SetColor(DWORD colour) { InitColor(colour); }
    // The automatic entry, with string 2537 when text is null.
    void EnableAutoColorButton(int on, const WCHAR* text);
    void EnableNoneColorButton(int on, const WCHAR* text) { EnableNoneButton(on, text); }
    // On: the entry with text (string 2508 when null); off: the given text, null removing it.
    void EnableOtherColorButton(int on, const WCHAR* text);
    // Option 8 and its text; off removes only that entry.
    void EnableOtherEffectButton(int on, const WCHAR* text);
    const zwstr& GetEffectText() const { return m_strEffect; }
    int IsEffectEnabled() const { return (GetOptions() & kOptEffect) ? 1 : 0; }
    // The value the none entry sets; drawn as nothing.
    void SetNoneColor(DWORD colour) { m_dwNoneColor = colour; }
    DWORD GetNoneColor() const { return m_dwNoneColor; }
    // The value the effect entry sets, and the colour it draws as.
    void SetEffectColor(DWORD key, DWORD colour)
    {
        m_dwEffectKey = key;
        m_dwEffectColor = colour;
    }
    DWORD GetEffectKey() const { return m_dwEffectKey; }
    // The colour behind the button; 0 keeps the parent's background.
    void SetControlBackColor(DWORD colour) { m_dwBackColor = colour; }
    DWORD GetControlBackColor() const { return m_dwBackColor; }
    // The button's size for its content: a square swatch and the arrow.
    static CSize SizeToContent();
    // As the plain button's, one pixel higher, and as wide as its content without show text.
    void PreSubclassWindow() override;
    // The colour the value draws as; nothing (FALSE) for the none value.
    BOOL ResolveDrawColor(DWORD value, DWORD& gdi) const;
    // Paints the face through DrawItem, with the window's enabled and focus states.
    void OnDraw(CDC* dc) override;
    // The face into a buffer over the item rectangle: the background (the back colour, else
    // what the parent shows), the push button, the swatch and the arrow.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    using xColorButton::DrawColor;
    // The swatch: nothing for the none value, the effect colour for the effect key.
    virtual void DrawColor(CDC* dc, RECT* rect);
    // The caption beside the swatch, drawn only with show text; none here (derived buttons').
    virtual void DrawTextW(CDC*, RECT*) {}

protected:
    zwstr GetEffectEntryText() const override;
    afx_msg LRESULT OnMyMessage(WPARAM entry, LPARAM colour);
    // Its own states (0, pressed or hot, never both): pressed while held inside, hot while the
    // pointer is over it; the panel opens on the release of a press.
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()

private:
    DWORD m_dwNoneColor = 0;
    DWORD m_dwEffectKey = 255;
    DWORD m_dwEffectColor = 0xFF000000;
    DWORD m_dwBackColor = 0;
    zwstr m_strEffect;

protected:
    // Set by buttons with a caption: DrawTextW runs and the button keeps its width.
    int m_bShowText = 0;
};

// An owner-drawn combo that only remembers the colour button it was made in and draws
// placeholder entries.
class xColorComboBox : public xComboBox
{
    DECLARE_DYNAMIC(xColorComboBox)
public:
    xColorComboBox() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void Initialize(UINT, int) {}
    xColorButton* GetColorButton() const { return m_pButton; }

private:
    xColorButton* m_pButton = nullptr; // borrowed
};
