#pragma once
// A one-line preview of text in a font of a style sheet, drawn by the document library's mini
// text above a thin separator line; the exam style pages show choice labels and blanks in it.
// It takes no input.
#include <afxwin.h>
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/text/esminitext.h"

class esFontSheet;

class epWndLable : public CWnd
{
public:
    epWndLable() = default;
    ~epWndLable() override;
    Z_NO_COPY(epWndLable);

    // Lays the text out in the sheet's font (borrowed sheet); without that font the label is
    // cleared and paints nothing.
    void SetText(const zwstr& text, esFontSheet* sheet, int fontIndex);
    // The next painting uses it; the next SetText lays out with it.
    void SetScale(float scale) { m_fScale = scale; }
    float GetScale() const { return m_fScale; }
    esFontSheet* GetSheet() const { return m_pSheet; }
    int GetFontIndex() const { return m_nFont; }
    SIZE GetTextSize() const { return SIZE{m_nWidth, m_nHeight}; }
    // The top of the text below the client top: zPixel(4), and zPixel((scale - 1) x 5) more
    // above scale 1.
    int GetTextTop() const;
    // Paints the label into dc over client (what WM_PAINT does); whether anything was painted.
    BOOL PaintInto(CDC* dc, const RECT& client);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    esFontSheet* m_pSheet = nullptr;
    int m_nFont = -1;
    esMiniText m_text;
    int m_nWidth = 0;
    int m_nHeight = 0;
    float m_fScale = 1.0f;
};
