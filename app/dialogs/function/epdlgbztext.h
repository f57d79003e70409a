#pragma once
// The dimension text dialog: the number a dimension or engineering symbol shows, a tag that marks
// it as a diameter, a radius or an angle, and the upper and lower deviations. The tag travels in
// the text as its sign: a diameter sign or an R in front, a degree sign behind.
#include <windows.h>

#include "base/znocopy.h"
#include "base/zstring.h"
#include "app/shell/services/epmodaldialog.h"
#include "ui/controls/xdialog.h"

constexpr UINT IDD_BZTEXT = 691;
// Four radio buttons: none, diameter, radius, angle.
constexpr int IDC_BZTEXT_TAG = 5016;
constexpr int IDC_BZTEXT_VALUE = 5000;
constexpr int IDC_BZTEXT_UPPER = 5001;
constexpr int IDC_BZTEXT_LOWER = 5028;

class epDlgBZText : public epModalDialog
{
public:
    explicit epDlgBZText(CWnd* parent);
    ~epDlgBZText() override;
    Z_NO_COPY(epDlgBZText);

    // The value text before the run: a leading R (radius) or diameter sign, or a trailing degree
    // sign, becomes the tag and leaves the text. The deviations start empty.
    void SetText(const WCHAR* text);
    // After OK: the value with its tag's sign, the upper and the lower deviation.
    void GetTexts(zwstr* value, zwstr* upper, zwstr* lower) const;
    int GetTag() const { return m_nTag; }
    const zwstr& GetValue() const { return m_strValue; }
    // The value with the tag's sign put where it belongs, unless it is there already.
    static zwstr WithTag(const zwstr& value, int tag);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_nTag = 0;
    zwstr m_strValue, m_strUpper, m_strLower;
    HFONT m_hFont = nullptr; // the three edits' font, 14 points
};
