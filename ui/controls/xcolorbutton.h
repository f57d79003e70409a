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

#include "base/zstring.h"

class xColorButton : public CButton
{
    DECLARE_DYNAMIC(xColorButton)
public:
    xColorButton() = default;

    // Sets the colour and repaints; no report.
    void InitColor(DWORD colour);
    DWORD GetColor() const { return m_dwColor; }
    int IsEmpty() const { return m_bEmpty; }
    void SetEmpty() { m_bEmpty = 1; }
    void SetNotifyProtocol(UINT id) { m_nNotifyID = id; }
    UINT GetNotifyProtocol() const { return m_nNotifyID; }
    void EnableAutoButton(int on, const WCHAR* text);
    void EnableNoneButton(int on, const WCHAR* text);
    int IsNoneEnabled() const { return (m_byOptions & kOptNone) ? 1 : 0; }
    void ReDraw();
    // Paints the whole face into dc.
    void OnDraw(CDC* dc);
    // A colour the user chose: kept, shown and reported. FALSE (nothing changed) for no colour
    // when the none choice is not offered.
    BOOL ChooseColor(DWORD colour);

protected:
    // Asks for a colour; 1 when one was chosen.
    virtual int OnShowColorPopup();
    afx_msg void OnPaint();
    afx_msg void OnClicked();
    afx_msg void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

private:
    static constexpr BYTE kOptNone = 0x1;
    static constexpr BYTE kOptAuto = 0x2;
    static constexpr BYTE kOptOther = 0x4;
    static constexpr BYTE kOptUnset = 0x40;

    BYTE m_byOptions = 0x46;
    DWORD m_dwColor = 0;
    int m_bEmpty = 1;
    UINT m_nNotifyID = 0;
    zwstr m_strAuto;
    zwstr m_strNone;
};
