#pragma once
// The ruler strips of the editor view: a horizontal strip above the client area, a vertical one
// to its left and a corner box where they meet, drawn into the view's non-client area through a
// window DC. This share is the page ruler: centimetres from the document's origin, the page's
// extent and the measured area, laid out by Update and drawn by Draw. The text ruler (indents,
// tab stops, table borders) builds on it; until it does, Update fails while the origin option
// asks for text mode, and the strips keep their last picture.
#include <windows.h>
#include <gdiplus.h>

#include "base/zgeometry.h"
#include "document/segments/esrefline.h"

class epUIViewAgent;

// Lengths along the transform's x and y rows (its m11, m12 and m21, m22), rounded half away
// from zero, with the sign of x.
int epMatrixLengthX(const Gdiplus::Matrix* m, int x);
int epMatrixLengthY(const Gdiplus::Matrix* m, int x);

class epRuler
{
public:
    // The agent is borrowed: it owns the ruler.
    explicit epRuler(epUIViewAgent* agent);
    epRuler(const epRuler&) = delete;
    epRuler& operator=(const epRuler&) = delete;
    ~epRuler() = default;

    // The width of the strips in pixels, always odd (23 at 96 dpi); 0 before the first ruler.
    static int GetWidth() { return m_nWidth; }
    epUIViewAgent* GetAgent() const { return m_pAgent; }
    double GetWidthRatio() const { return m_dWidthRatio; }

    // Recomputes the layout: 1 on success; 0 while suspended, without a document, while the
    // document is not laid out, or in text mode (the text ruler is not there yet). A failure
    // keeps the previous layout.
    int Update();
    // Draws the requested parts (horz the top strip, vert the left one, corner the box); each
    // strip drawn takes its cursor mark (the agent's ruler marks) away.
    void Draw(int singlePage, int horz, int vert, int corner);
    // Draws only what changed since it was last drawn: a strip whose scale has other inputs
    // (its length, the extent, the origin, the zoom, the colours), the corner once after a
    // clear. A view paint leaves the strips alone when nothing of theirs moved.
    void Refresh(int singlePage);
    // Forgets what the strips show (their pixels were lost): the next Refresh draws them all.
    void Forget();
    // How many times a strip's scale was drawn, for the tests of what a paint redraws.
    int GetScaleDraws(int horizontal) const { return m_nScaleDraws[horizontal ? 1 : 0]; }
    // Fills the strips and the corner with the ruler's background (nothing while the rulers are
    // hidden: there are no strips then).
    void Clear();
    void Suspend(int on) { m_nSuspended = on; }

    // The layout of the last Update, client coordinates: what is measured (the page's text
    // area, a free canvas's frame, the client area of an embedded document), the page's extent
    // united with it, and the origin.
    const zRect& GetArea() const { return m_rcArea; }
    const zRect& GetExtent() const { return m_rcExtent; }
    Gdiplus::PointF GetOrigin() const { return Gdiplus::PointF(m_option.xOrigin, m_option.yOrigin); }

private:
    // What a strip's pixels follow from; a strip whose key is unchanged shows the right scale.
    struct ScaleKey
    {
        int length = -1, from = 0, to = 0, zero = 0, sign = 0, zoom = 0;
        COLORREF back = 0, scale = 0;
        bool operator==(const ScaleKey& o) const
        {
            return length == o.length && from == o.from && to == o.to && zero == o.zero && sign == o.sign &&
                   zoom == o.zoom && back == o.back && scale == o.scale;
        }
    };
    ScaleKey MakeKey(int horizontal) const;
    // The top strip (horizontal) or the left one, drawn through a memory image.
    void DrawStrip(HDC window, int horizontal, int singlePage);
    void DrawPageScale(HDC dc, int horizontal, int from, int to);
    void DrawCorner(HDC window);

    static int m_nWidth;
    int m_nSuspended = 0;
    int m_bEmbedded = 0;
    tag_REFLINE_OPTION m_option;
    epUIViewAgent* m_pAgent;
    zRect m_rcArea;
    zRect m_rcExtent;
    Gdiplus::Matrix m_matrix;
    double m_dWidthRatio;
    // The keys of the strips as last drawn (left, top); length -1 while unknown.
    ScaleKey m_drawn[2];
    bool m_bCornerDrawn = false;
    COLORREF m_cornerColours[2] = {0, 0};
    int m_nScaleDraws[2] = {0, 0};
};
