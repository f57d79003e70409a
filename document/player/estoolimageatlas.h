#pragma once
// The pictures of the stage toolbar's round buttons: one bitmap of 8 x 5 equal cells rendered
// once from the program's image document "Images\toolmap.qrd". Row 0 holds the six button
// backgrounds (columns 0-5), the overlay ring of group buttons (6) and the crystal highlight
// (7); rows 1 to 3 the icons; row 4, columns 6 and 7, the rims.
//
// The player stands below the document library, so an image document is read and painted by
// the library's renderer, installed when the library loads; without it nothing loads.
#include <windows.h>

#include <vector>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/player/direct2d/d2dbitmap.h"

class D2DRenderTarget;
class esStageToolbar;

// What a render of an image document needs: toolbar atlases get their glow and their six
// shaded button backgrounds; cursor pictures are drawn as they are.
struct esImageDocRequest
{
    int atlas = 0;
    DWORD face = 0xFFFFFF;
    int shade = 30;
    DWORD buttons[6] = {};
};

// Premultiplied BGRA rows of the page picture, width x height pixels, no padding.
struct esImageDocPicture
{
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
};

// 1 with the picture made; 0 when the document cannot be read or has no page.
using esImageDocRenderer = int (*)(const WCHAR* path, const esImageDocRequest& request, esImageDocPicture& out);
// Returns the renderer it replaces.
esImageDocRenderer esSetImageDocRenderer(esImageDocRenderer renderer);
esImageDocRenderer esGetImageDocRenderer();
// The image file under the program folder ("Images\toolmap.qrd"), with the library's paths.
zwstr esImageDocPath(const WCHAR* name);

// The six button backgrounds are shaded from their colours; shared by the renderer and tests.
// The five gradient colours (positions 0, 0.25, 0.5, 0.75, 1) of a button colour (RGB).
void esButtonGradient(DWORD rgb, int shade, DWORD out[5]);
// The colour with its lightness lowered by n on the 0 to 240 scale (RGB in, RGB out).
DWORD esDarkenColor(DWORD rgb, int n);

class esToolImageAtlas
{
public:
    explicit esToolImageAtlas(esStageToolbar* owner);
    Z_NO_COPY(esToolImageAtlas);
    ~esToolImageAtlas();

    // 1 when the bitmap is ready for the target (rendered on first use and again after the
    // target's device changed); 0 when the document cannot be read.
    int Load(D2DRenderTarget* target);
    // The bitmap for the target from the picture: 1 when it is valid.
    int MakeBitmap(const esImageDocPicture& image, D2DRenderTarget* target);
    void DrawShadow(D2DRenderTarget* target, const RECT& rect, float opacity);
    void DrawRim(D2DRenderTarget* target, const RECT& rect, int kind, DWORD colour, float opacity, int crystal);
    int DrawBackground(D2DRenderTarget* target, int group, int value, const RECT& rect, WORD flags, float opacity,
                       int selected);
    int DrawFace(D2DRenderTarget* target, int kind, int value, const RECT& rect, WORD flags, float opacity,
                 int selected);
    void DrawGroupButton(D2DRenderTarget* target, int icon, const RECT& rect, WORD flags, float opacity);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // The background column DrawBackground takes (also for tests).
    int BackgroundColumn(int group, int value, WORD flags) const;
    // The column DrawGroupButton takes for an open or toggled group.
    static int GroupButtonColumn(int group, int icon);

private:
    // Cell (column, row) into the rectangle.
    void DrawCell(D2DRenderTarget* target, int column, int row, const D2DRectF& rect, float opacity);
    void ReadSettings();

    int m_nShade = 30;
    esStageToolbar* m_pToolbar;
    // Loaded once: a failed load is not retried until the target changes.
    int m_nState = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    DWORD m_crFace = 0xFFFFFF;
    DWORD m_crButtons[6] = {0xAAA5A0, 0x48B7E6, 0xF03C8C, 0x73C841, 0xFF963C, 0x646464};
    float m_fOpacity = 127.0f / 255.0f;
    esImageDocPicture m_image;
    D2DBitmap m_bitmap{0, 1};
};
