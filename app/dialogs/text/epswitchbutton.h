#pragma once
// The small unit toggle beside a numeric edit of the paragraph pages: it switches the edit
// between an absolute length (tenths of the length unit, one decimal) and an amount relative to
// the font height (hundredths, two decimals), remembering the last value of each mode, so that
// switching back shows what the user had before.
//
// Each mode has one range, used by every operation that formats the edit, so that a value
// loaded in a mode is never clamped by the next toggle.
#include "app/dialogs/controls/epsmallbutton.h"

class xNumEdit;

class epSwitchButton : public epSmallButton
{
    DECLARE_DYNAMIC(epSwitchButton)
public:
    epSwitchButton() = default;

    // The ranges of the two modes, in the edit's stored units.
    static constexpr int kAbsoluteMax = 250000;
    static constexpr int kRelativeMax = 100000;

    // The edit is borrowed: it must outlive the button. Formats the edit; sets no value.
    void Bind(xNumEdit* edit, int absoluteValue, int relativeValue, BOOL absolute);
    void SetAbsoluteValue(int value);
    void SetRelativeValue(int value);
    // The current mode's remembered value; the edit is not touched.
    int GetValue() const { return m_bAbsolute ? m_nAbsolute : m_nRelative; }
    void SetValue(int value) { (m_bAbsolute ? m_nAbsolute : m_nRelative) = value; }
    BOOL IsRelative() const { return !m_bAbsolute; }
    void Toggle() { m_bAbsolute = !m_bAbsolute; }
    // Formats the edit for the mode, shows its value and tells the parent dialog.
    void ApplyMode();

    void DrawGlyph(CDC* dc, RECT* rect, int state) override;
    void OnClick() override;

private:
    void FormatEdit();
    // The edit, formatted for the mode, shows the value; nothing before Bind.
    void ShowInEdit(int value);

    xNumEdit* m_pEdit = nullptr; // borrowed
    BOOL m_bAbsolute = 1;
    int m_nAbsolute = 0;
    int m_nRelative = 0;
};
