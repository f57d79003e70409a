#pragma once
// The brush styles window of the page background dialog: a row of style kinds (solid, two
// spotlights and, while the background has a picture or texture, three colourings of it) and
// ten variants of the current kind, one for each colour of the document's colour scheme. A click
// on a variant tells the dialog (OnChangeNotify(0, kind * 256 + variant)); a click on another
// kind shows its variants.
#include <afxwin.h>

#include <vector>

#include "base/znocopy.h"
#include "document/core/esimageattrib.h"

class esBrushInfo;
class esColorScheme;

constexpr UINT IDC_EPBRUSHSTYLES = 5316;
// The kinds' captions: 3385 to 3389 for kinds 0 to 4, 3400 for kind 5.
constexpr UINT IDS_EPSTYLES_SOLID = 3385;
constexpr UINT IDS_EPSTYLES_LAST = 3400;

class epWndBrushStyles : public CWnd
{
public:
    epWndBrushStyles() = default;
    ~epWndBrushStyles() override;
    Z_NO_COPY(epWndBrushStyles);

    BOOL Create(const RECT& rect, CWnd* parent, UINT id);

    // Sets the scheme (borrowed) and sizes the cells from the client width.
    void SetColorScheme(esColorScheme* scheme);
    // The picture sample from the brush's picture (kind 22) or texture (kind 21): kinds 3 to 5
    // offered, 5 current; without one they are removed.
    void SetImageBrush(const esBrushInfo* brush);

    const std::vector<int>& GetKinds() const { return m_kinds; }
    int GetCurrentKind() const { return m_nCurrent; }
    void SetCurrentKind(int kind);
    const esBrushInfo* GetSample() const { return m_pSample; }
    // Cell sizes, shared by every window.
    static int GetCellWidth() { return s_nCellW; }
    static int GetCellHeight() { return s_nCellH; }
    // The kind cell of list index i and the variant cell v (0 to 9), client coordinates.
    static RECT GetKindCell(int i);
    static RECT GetVariantCell(int v);
    // A kind cell: its index, -1 for the current kind; a variant 256 + v; else -1.
    int HitTest(POINT pt) const;

    // The fill of a variant (colour 0xFF01 + v) of the kind.
    void MakeVariant(int kind, DWORD colour, esBrushInfo& out) const;
    // The attribute that kinds 3 to 5 give a picture coloured with colour: mode, contrast and
    // brightness of the kind, the colouring bits moved for a swapped scheme; the position bits
    // and the filter stay.
    static void ApplyKindAttrib(ES_IMAGE_ATTRIB& a, int kind, DWORD colour, int swap);

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Paint(CDC* dc);
    void DrawSample(CDC* dc, const RECT& r, int kind, DWORD colour);
    void DrawHover(int item);
    RECT ItemRect(int item) const;

    esColorScheme* m_pScheme = nullptr; // borrowed
    esBrushInfo* m_pSample = nullptr;   // owned
    std::vector<int> m_kinds{0, 1, 2};
    int m_nCurrent = 0;
    int m_nHovered = -1;
    static int s_nCellW;
    static int s_nCellH;
};
