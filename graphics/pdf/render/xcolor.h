#pragma once
// Colours of the PDF writer: RGB with its derived CMYK form, or CMYK with its derived RGB form,
// and the colour text that content streams carry before their colour operators.
#include <windows.h>
#include <gdiplus.h>

namespace eg_pdf
{
class eAnsiString;

class XColor
{
public:
    enum
    {
        SpaceRgb = 0,
        SpaceCmyk = 1,
    };

    // Black with alpha 0.
    XColor();
    // RGB from a packed ARGB value.
    XColor(DWORD argb);
    XColor(const Gdiplus::Color& color);
    // RGB; only the low byte of the alpha counts.
    XColor(int a, int r, int g, int b);
    // CMYK; each value is clamped to 0..1.
    XColor(double a, double c, double m, double y, double k);
    XColor(const XColor& other) = default;
    XColor& operator=(const XColor& other) = default;
    virtual ~XColor() = default;

    // Every component 0; the colour space stays.
    void Clear();
    DWORD ToArgb() const;
    // The colour's components as content-stream text (CMYK in colour mode 2, else RGB), without
    // the operator. One buffer is shared by every call: copy the text before the next call.
    const eAnsiString& ColorText(int colorMode) const;
    // The colour in the form a colour mode writes (mode 0 RGB, mode 1 CMYK).
    static XColor ForColorMode(int colorMode, const XColor& color);
    // Both CMYK with equal C, M, Y and K.
    static bool SameCmyk(const XColor& a, const XColor& b);

    int m_space;
    float m_alpha;
    BYTE m_r;
    BYTE m_g;
    BYTE m_b;
    float m_cyan;
    float m_magenta;
    float m_yellow;
    float m_black;
    float m_gray;

private:
    void SetRgb(int a, int r, int g, int b);
    void DeriveCmyk();
    void DeriveRgb();
};
} // namespace eg_pdf
