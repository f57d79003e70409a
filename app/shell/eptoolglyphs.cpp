// The line and rectangle tools' pictures.
#include "app/shell/eptoolglyphs.h"

#include <gdiplus.h>

#include "ui/frame/xbitmap.h"
#include "ui/frame/xbtninfo.h"

namespace
{
// Draws two small pictures side by side into one bitmap, on first request, and gives them to two
// commands that have none. EpBindToolGlyphs checks first whether a command wants a picture, then
// registers the image set, then writes picture numbers made from the set's index and a cell
// number. The cells' left-to-right order in the bitmap must match the order of kGlyphTools.
constexpr int kGlyphCell = 16;
// The tools in cell order.
constexpr UINT kGlyphLineTool = 1502;
constexpr UINT kGlyphRectangleTool = 1504;
constexpr UINT kGlyphTools[] = {kGlyphLineTool, kGlyphRectangleTool};

class EpToolGlyphSet : public xBaseImage
{
public:
    EpToolGlyphSet() : xBaseImage(0, 0) {}
    xBitmap* GetBitmap() override
    {
        if (m_pBitmap) return m_pBitmap;
        auto* source = new Gdiplus::Bitmap(kGlyphCell * 2, kGlyphCell, Gdiplus::PixelFormat32bppARGB);
        {
            // The block ends the Graphics before the bitmap is handed to xBitmap, so no drawing is
            // still open on it.
            Gdiplus::Graphics g(source);
            g.Clear(Gdiplus::Color(0, 0, 0, 0));
            Gdiplus::Pen pen(Gdiplus::Color(255, 64, 64, 64), 1.5f);
            g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            // A line from the lower left to the upper right, with its two end points.
            g.DrawLine(&pen, 3.0f, 12.5f, 12.5f, 3.0f);
            Gdiplus::SolidBrush ends(Gdiplus::Color(255, 32, 96, 176));
            g.FillRectangle(&ends, 1, 11, 4, 4);
            g.FillRectangle(&ends, 11, 1, 4, 4);
            // A rectangle's outline.
            g.SetSmoothingMode(Gdiplus::SmoothingModeNone);
            Gdiplus::Pen frame(Gdiplus::Color(255, 64, 64, 64), 1.0f);
            // The second cell spans x 16 to 31; this outline covers 18 to 29.
            g.DrawRectangle(&frame, kGlyphCell + 2, 4, 11, 8);
        }
        m_pBitmap = new xBitmap(source, zSize(kGlyphCell, kGlyphCell), FALSE, FALSE);
        return m_pBitmap;
    }
};
} // namespace

int EpBindToolGlyphs()
{
    bool wanted = false;
    for (UINT id : kGlyphTools)
        if (xBtnInfo* info = xBtnInfoList::Find(id); info && info->GetImageID(FALSE) < 0) wanted = true;
    // Leaving before the allocation keeps a repeated call from registering a second set once both
    // pictures are there.
    if (!wanted) return 0;
    auto* glyphs = new EpToolGlyphSet;
    const int index = xBtnInfoList::AddImage(glyphs);
    if (index < 0)
    {
        delete glyphs;
        return -1;
    }
    int bound = 0;
    for (int cell = 0; cell < 2; ++cell)
        if (xBtnInfo* info = xBtnInfoList::Find(kGlyphTools[cell]); info && info->GetImageID(FALSE) < 0)
        {
            // Index in the high word, cell in the low: index 3 and cell 1 give 0x30001.
            info->SetImageID((index << 16) | cell, FALSE);
            ++bound;
        }
    return bound;
}
