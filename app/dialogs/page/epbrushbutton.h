#pragma once
// Colour buttons that edit a whole fill: the owning dialog attaches its brush description
// (SetBrushInfo) and the button shows it, turns a picked colour into a solid fill, clears it
// for no colour, and opens the fill dialog on it from its panel's brush entry. Every change is
// reported to the dialog as OnChangeNotify(notify id, 0); a cancelled fill dialog changes
// nothing and reports nothing.
//
// The buttons drop the framework's colour panel with two entries of theirs: no colour and the
// brush entry (panel code 9), which opens the fill dialog on the attached fill.
//
// The brush is the dialog's: it must outlive the button's use of it.
#include <afxwin.h>

#include "base/znocopy.h"
#include "base/zobject.h"
#include "ui/controls/xcolorbutton.h"

class esBrushInfo;
class esColorScheme;

// The colour panel's entries (its message's codes).
constexpr int EP_PANEL_NONE = 7;
constexpr int EP_PANEL_OTHER = 8;
constexpr int EP_PANEL_BRUSH = 9;

class epBrushButton : public xColorButton
{
    DECLARE_DYNAMIC(epBrushButton)
public:
    epBrushButton();

    // A fill of a usable kind shows: none as no colour, a solid fill as its colour, other
    // kinds as the fill itself. With alwaysShow 0 a fill the selected objects disagree on
    // (other than in transparency) shows blank.
    void SetBrushInfo(esBrushInfo* brush, int alwaysShow);
    esBrushInfo* GetBrushInfo() const { return m_pBrush; }
    // A picked colour becomes a solid fill (an alpha colour opaque); 0 clears the fill.
    void UpdateColor(DWORD colour) override;
    void OnTrsChange() override;
    // The face: the fill at full opacity; while a linked transparency field holds a value,
    // split, with the fill at that transparency beside a square of the opaque fill.
    void OnDraw(CDC* dc) override;
    // The sample at an alpha (the transparency scale's preview): an untouched button with a
    // fill shows the fill in a 16-pixel strip, any other the colour.
    void DrawColor(CDC* dc, DWORD alpha, zRect rect) override;

protected:
    // The panel's brush entry.
    zwstr GetEffectEntryText() const override;
    afx_msg LRESULT OnMyMessage(WPARAM entry, LPARAM colour);
    DECLARE_MESSAGE_MAP()

private:
    esBrushInfo* m_pBrush = nullptr; // borrowed
    int m_bAlwaysShow = 0;
};

class epBrushButtonEx : public xColorButtonEx
{
    DECLARE_DYNAMIC(epBrushButtonEx)
public:
    epBrushButtonEx();
    // The handed-over object goes with the button.
    ~epBrushButtonEx() override;
    Z_NO_COPY(epBrushButtonEx);

    // An object the owner hands over to live as long as the button; one handed over before is
    // deleted at once.
    void SetOwnedObject(zObject* object);
    zObject* GetOwnedObject() const { return m_pOwned; }

    // Nothing at all when the fill's kind is not usable.
    void SetBrushInfo(esBrushInfo* brush);
    esBrushInfo* GetBrushInfo() const { return m_pBrush; }
    // Borrowed; resolves scheme colours when the plain colour is drawn.
    void SetColorScheme(esColorScheme* scheme) { m_pScheme = scheme; }
    void UpdateColor(DWORD colour) override;
    void OnDraw(CDC* dc) override;
    // The caption beside the sample: the fill's kind while a fill is shown.
    zwstr GetCaption() const;

protected:
    afx_msg LRESULT OnMyMessage(WPARAM entry, LPARAM colour);
    DECLARE_MESSAGE_MAP()

private:
    esBrushInfo* m_pBrush = nullptr;     // borrowed
    zObject* m_pOwned = nullptr;         // owned
    esColorScheme* m_pScheme = nullptr;  // borrowed
};
