#pragma once
// A push button that picks a colour: its face shows the current colour as a swatch beside a
// drop-down arrow, or the none text when it holds no colour. A click lets the user choose a
// colour through the framework's colour dialog; the choice updates the button and is reported
// to the dialog that holds it as OnChangeNotify(notify id, colour).
//
// Colours are the system's colour values: above 0xFFFFFF an ARGB colour, below it a scheme
// colour, 0 no colour. The no-colour choice exists only when EnableNoneButton offered it;
// otherwise a chosen 0 is refused and the colour stays.
#include <afxwin.h>

#include "base/zgeometry.h"
#include "base/zstring.h"

// The colour panel's message to its button: wParam the entry (10 a colour cell, 7 none, 8 other
// colours, 9 the effect entry), lParam the colour.
constexpr UINT WM_XCOLOR_PANEL = WM_USER + 1;

class xTransButton;

class xColorButton : public CButton
{
    DECLARE_DYNAMIC(xColorButton)
public:
    xColorButton() = default;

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
    void SetNotifyProtocol(UINT id) { m_nNotifyID = id; }
    UINT GetNotifyProtocol() const { return m_nNotifyID; }
    void EnableAutoButton(int on, const WCHAR* text);
    void EnableNoneButton(int on, const WCHAR* text);
    int IsNoneEnabled() const { return (m_byOptions & kOptNone) ? 1 : 0; }
    void ReDraw();
    // Paints the whole face into dc.
    virtual void OnDraw(CDC* dc);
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

protected:
    static constexpr BYTE kOptNone = 0x1;
    static constexpr BYTE kOptAuto = 0x2;
    static constexpr BYTE kOptOther = 0x4;
    static constexpr BYTE kOptEffect = 0x8;
    static constexpr BYTE kOptUnset = 0x40;
    static constexpr BYTE kOptAlpha = 0x80;
    BYTE GetOptions() const { return m_byOptions; }
    void SetOption(BYTE bits, int on) { m_byOptions = on ? (BYTE)(m_byOptions | bits) : (BYTE)(m_byOptions & ~bits); }
    // Tells the dialog that holds the button (when it is an xDialog and an id is set).
    void Notify(long value);
    const zwstr& GetNoneText() const { return m_strNone; }

    // Asks for a colour; 1 when one was chosen.
    virtual int OnShowColorPopup();
    // The panel's choices: a colour, none, the colour dialog; other entries do nothing here.
    afx_msg LRESULT OnMyMessage(WPARAM entry, LPARAM colour);
    afx_msg void OnPaint();
    afx_msg void OnClicked();
    afx_msg void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

    BYTE m_byOptions = 0x46;

private:
    xTransButton* m_pTrans = nullptr; // borrowed
    DWORD m_dwColor = 0;
    int m_bEmpty = 1;
    UINT m_nNotifyID = 0;
    zwstr m_strAuto;
    zwstr m_strNone;
};

// The colour button of the property pages: the same picker whose choices are switched on by
// name, starting without the "no colour given yet" state.
class xColorButtonEx : public xColorButton
{
    DECLARE_DYNAMIC(xColorButtonEx)
public:
    xColorButtonEx() { m_byOptions = 0x06; }

    void SetColor(DWORD colour) { InitColor(colour); }
    void EnableAutoColorButton(int on, const WCHAR* text) { EnableAutoButton(on, text); }
    void EnableNoneColorButton(int on, const WCHAR* text) { EnableNoneButton(on, text); }
};
