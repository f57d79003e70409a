#pragma once
// The background grid of a drawing canvas in the editing view: a lattice of thin lines with finer
// subdivisions and, in one kind, single-pixel dots at the lattice points. The lattice is not
// drawn line by line: one tile of it is rendered into a small bitmap, and the visible area is
// filled with that bitmap as a tiled texture, so a paint costs at most two rectangle fills at any
// zoom. Tiles are whole pixels; the residual scale kept beside each tile holds the lattice at
// its exact pitch over long distances. The tile follows the canvas's projection mode, so
// axonometric and oblique views get slanted lattices.
#include <windows.h>
#include <gdiplus.h>

#include <memory>

#include "base/zgeometry.h"
#include "base/znocopy.h"

class esDotGrid
{
public:
    esDotGrid() = default;
    Z_NO_COPY(esDotGrid);
    ~esDotGrid() = default;

    // Prepares the tiles (rebuilt only when one of the six values changed): colours are ARGB,
    // of which only the RGB is used; kind 0 none, 1 lines, 2 lines with zoom-dependent
    // subdivisions, 3 lines and dots; viewMode the canvas's projection mode. Non-zero when a
    // line tile exists; 0 for kind 0 or a zoom below 50. A zoom below 100 is doubled.
    int InitImage(DWORD dotColor, DWORD lineColor, WORD kind, WORD viewMode, int spacing, int zoom);
    // Fills area (world coordinates of g) with the grid, its lattice anchored at origin.
    void OnDraw(Gdiplus::Graphics* g, RECT* area, zPoint origin);

    // The tiles as built (null while none); for the view's tests.
    Gdiplus::Bitmap* GetDotImage() const { return m_pDotImage.get(); }
    Gdiplus::Bitmap* GetLineImage() const { return m_pLineImage.get(); }
    int GetZoom() const { return m_nZoom; }
    // How many times the tiles were built.
    int GetBuildCount() const { return m_nBuilds; }

    // The smallest whole number of pitches (up to 50, within 500 pixels) that comes closest to
    // a whole number of pixels.
    static int GetRectCount(double pitch);

protected:
    void ResetImage();
    void CreateBitmap1(double xPitch, double yPitch, int nx, int ny);
    void CreateBitmap2(double xPitch, double yPitch, int nx, int ny);

private:
    Gdiplus::Matrix m_dotMatrix;
    Gdiplus::Matrix m_lineMatrix;
    std::unique_ptr<Gdiplus::Bitmap> m_pDotImage;
    std::unique_ptr<Gdiplus::Bitmap> m_pLineImage;
    int m_nZoom = 0;
    int m_nSpacing = 0;
    WORD m_wKind = 0;
    WORD m_wViewMode = 0;
    DWORD m_dwDotColor = 0;
    DWORD m_dwLineColor = 0;
    int m_nBuilds = 0;
};
