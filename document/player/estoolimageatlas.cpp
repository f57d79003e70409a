// The toolbar's button pictures: the atlas bitmap and the cells, rims and faces drawn from it.
#include "document/player/estoolimageatlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "base/zsystem.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/esstagemessage.h"
#include "document/player/esstagetoolbar.h"

namespace
{
// Paints toolbar buttons by copying cells of one bitmap and adding shadows, rims and simple shapes
// drawn directly on the target. Load has to succeed first: until m_nState is 1 DrawCell silently
// draws nothing, though ellipses, lines and text still appear. The rendered picture stays in
// m_image, so a new device needs only MakeBitmap, not another render. An ordinary button is
// DrawBackground followed by DrawFace, while DrawGroupButton does background, overlay and icon in
// one call. The owning toolbar supplies the pen tool, open state and group, and receives the
// selection ring.
std::atomic<esImageDocRenderer> g_renderer{nullptr};

// RGB to hue, saturation and lightness on a 0 to 240 scale, and back, as the button shading
// reads them.
void ToHsl(DWORD rgb, int& h, int& s, int& l)
{
    // Integer rounding is part of the result: 0x48B7E6 has a maximum of 230 and a minimum of 72,
    // which gives lightness 142, saturation 182 and hue 132.
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    l = ((mx + mn) * 240 + 255) / 510;
    // Greys leave here because the divisions below need a nonzero spread; this also covers black
    // and white, where a saturation divisor would be zero. The hue of 160 has no effect, since
    // FromHsl ignores hue at saturation 0.
    if (mx == mn)
    {
        h = 160;
        s = 0;
        return;
    }
    const int d = mx - mn;
    s = l <= 120 ? (d * 240 + (mx + mn) / 2) / (mx + mn) : (d * 240 + (510 - mx - mn) / 2) / (510 - mx - mn);
    double hue;
    if (mx == r)
        hue = (double)(g - b) / d;
    else if (mx == g)
        hue = 2.0 + (double)(b - r) / d;
    else
        hue = 4.0 + (double)(r - g) / d;
    hue *= 40.0;
    // A red maximum with more blue than green gives a negative hue, which wraps to the top of the
    // scale.
    if (hue < 0) hue += 240.0;
    h = (int)std::lround(hue) % 240;
}

int HueToRgb(double m1, double m2, double h)
{
    // FromHsl passes a hue shifted by up to 80 either way, so one wrap is enough for hues from 0
    // to 240.
    if (h < 0) h += 240;
    if (h > 240) h -= 240;
    double v;
    if (h < 40)
        v = m1 + (m2 - m1) * h / 40.0;
    else if (h < 120)
        v = m2;
    else if (h < 160)
        v = m1 + (m2 - m1) * (160 - h) / 40.0;
    else
        v = m1;
    return std::clamp((int)std::lround(v * 255.0), 0, 255);
}

DWORD FromHsl(int h, int s, int l)
{
    const double L = l / 240.0, S = s / 240.0;
    if (s == 0)
    {
        const int v = std::clamp((int)std::lround(L * 255.0), 0, 255);
        return (DWORD)(v << 16 | v << 8 | v);
    }
    const double m2 = L <= 0.5 ? L * (1 + S) : L + S - L * S, m1 = 2 * L - m2;
    return (DWORD)(HueToRgb(m1, m2, h + 80) << 16 | HueToRgb(m1, m2, h) << 8 | HueToRgb(m1, m2, h - 80));
}

D2DRectF ToF(const RECT& r)
{
    return D2DRectF((FLOAT)r.left, (FLOAT)r.top, (FLOAT)r.right, (FLOAT)r.bottom);
}

zRect Deflate(const RECT& r, int d)
{
    return zRect(r.left + d, r.top + d, r.right - d, r.bottom - d);
}

DWORD WithAlpha(DWORD rgb, int alpha)
{
    return (DWORD)std::clamp(alpha, 0, 255) << 24 | (rgb & 0xFFFFFF);
}
} // namespace

esImageDocRenderer esSetImageDocRenderer(esImageDocRenderer renderer)
{
    return g_renderer.exchange(renderer);
}

esImageDocRenderer esGetImageDocRenderer()
{
    return g_renderer.load();
}

zwstr esImageDocPath(const WCHAR* name)
{
    zwstr path = zApiGetAppPath();
    path += u"\\Images\\";
    path += name;
    return path;
}

void esButtonGradient(DWORD rgb, int shade, DWORD out[5])
{
    // Lightness falls most at position 0 and not at all at position 1, following the cube of the
    // distance. For 0x48B7E6 and shade 30 the lightness runs 112, 129, 138, 141, 142. The drop is
    // capped by the colour's grey value, so a dark colour with grey 10 loses at most 10.
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    const int grey = (30 * r + 59 * g + 11 * b) / 100;
    int h = 0, s = 0, l = 0;
    ToHsl(rgb, h, s, l);
    const int d = std::min(shade, grey);
    for (int i = 0; i < 5; ++i)
    {
        const double position = i * 0.25, k = 1.0 - position;
        const int li = std::clamp((int)(l - d * k * k * k), 0, 240);
        out[i] = 0xFF000000 | FromHsl(h, s, li);
    }
}

DWORD esDarkenColor(DWORD rgb, int n)
{
    // The top byte is masked off and comes back as 0, so callers that draw with the result must
    // add an alpha, as DrawRim does through WithAlpha.
    int h = 0, s = 0, l = 0;
    ToHsl(rgb & 0xFFFFFF, h, s, l);
    return FromHsl(h, s, std::clamp(l - n, 0, 240));
}

esToolImageAtlas::esToolImageAtlas(esStageToolbar* owner) : m_pToolbar(owner) {}

esToolImageAtlas::~esToolImageAtlas()
{
    m_bitmap.Destroy();
}

void esToolImageAtlas::ReadSettings()
{
    const esToolbarSettings settings = esGetToolbarSettings();
    for (int i = 0; i < 6; ++i) m_crButtons[i] = settings.btnColors[i] & 0xFFFFFF;
    // The setting is a 16-bit value, so anything above 255 is capped at full opacity; 127 gives
    // about 0.5.
    m_fOpacity = std::min(1.0f, settings.btnOpacity / 255.0f);
}

int esToolImageAtlas::Load(D2DRenderTarget* target)
{
    if (!target || !target->IsValid()) return 0;
    // Settings are read before the early return, so rim colours and background opacity follow them
    // even when the bitmap is already valid.
    ReadSettings();
    if (m_nState == 1 && m_bitmap.IsValid(target)) return 1;
    if (m_image.pixels.empty())
    {
        const esImageDocRenderer renderer = esGetImageDocRenderer();
        esImageDocRequest request;
        request.atlas = 1;
        request.face = m_crFace;
        request.shade = m_nShade;
        for (int i = 0; i < 6; ++i) request.buttons[i] = m_crButtons[i];
        esImageDocPicture picture;
        const zwstr path = esImageDocPath(u"toolmap.qrd");
        // The renderer is tested first because it may not be installed. The size test keeps a
        // short pixel array from reaching Create. On failure m_image stays empty, so a later call
        // with a valid target asks the renderer again.
        if (!renderer || !renderer(path.Str(), request, picture) || picture.width <= 0 || picture.height <= 0 ||
            picture.pixels.size() != (size_t)picture.width * (size_t)picture.height)
        {
            m_nState = -1;
            return 0;
        }
        m_image = std::move(picture);
    }
    return MakeBitmap(m_image, target);
}

int esToolImageAtlas::MakeBitmap(const esImageDocPicture& image, D2DRenderTarget* target)
{
    // Marked failed up front, so each early return below leaves DrawCell switched off; only a
    // bitmap valid for this target sets the state to 1.
    m_nState = -1;
    if (!target || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != (size_t)image.width * (size_t)image.height)
        return 0;
    m_bitmap.Create(target, (unsigned)image.width, (unsigned)image.height, image.pixels.data(), (unsigned)image.width * 4);
    if (!m_bitmap.IsValid(target)) return 0;
    m_nWidth = image.width;
    m_nHeight = image.height;
    m_nState = 1;
    return 1;
}

void esToolImageAtlas::DrawCell(D2DRenderTarget* target, int column, int row, const D2DRectF& rect, float opacity)
{
    if (m_nState != 1 || !m_bitmap.GetBitmap()) return;
    // The divisions are whole-number ones, so cells start on whole pixels and any remainder at the
    // right or bottom is never drawn. A 1024 x 640 picture has cells of 128 x 128, and column 6,
    // row 0 covers x 768 to 896.
    const float cw = (float)(m_nWidth / 8), ch = (float)(m_nHeight / 5);
    const D2DRectF source(column * cw, row * ch, (column + 1) * cw, (row + 1) * ch);
    target->DrawBitmap(m_bitmap.GetBitmap(), rect, source, opacity);
}

void esToolImageAtlas::DrawShadow(D2DRenderTarget* target, const RECT& rect, float opacity)
{
    for (int i = 0; i < 4; ++i)
    {
        // Four filled ellipses, each 2 pixels larger per side than the last, with alphas 20, 15,
        // 10 and 5 at full opacity. They overlap, so the shadow is darkest at the button's edge.
        // Alpha only shrinks with i, so the first zero ends the loop.
        const int alpha = (int)((20 - 5 * i) * opacity);
        if (alpha <= 0) break;
        const zRect ring(rect.left - 2 * (i + 1), rect.top - 2 * (i + 1), rect.right + 2 * (i + 1),
                         rect.bottom + 2 * (i + 1));
        target->fill_ellipse((DWORD)alpha << 24, ring);
    }
}

void esToolImageAtlas::DrawRim(D2DRenderTarget* target, const RECT& rect, int kind, DWORD colour, float opacity,
                               int crystal)
{
    // Kinds 1 and 2 lay a rim cell from row 4 (column 6 or 7) under the outline; other kinds get
    // the outline alone. Kind 1 outlines in the given colour, kind 2 in the darkened first button
    // colour whatever the caller passed, and the rest in the given colour darkened.
    const int a = (int)(128 * opacity);
    DWORD outline;
    if (kind == 1 || kind == 2)
    {
        DrawCell(target, kind + 5, 4, ToF(rect), opacity);
        outline = kind == 2 ? WithAlpha(esDarkenColor(m_crButtons[0], m_nShade), a) : WithAlpha(colour, a);
    }
    else
        outline = WithAlpha(esDarkenColor(colour, m_nShade), a);
    target->draw_ellipse(outline, 1, &rect);
    // The highlight needs both the user's setting and the caller's consent, and goes on last to
    // lie over the rim. For kind 2 it is inset by a fifteenth of the width.
    if (esGetToolbarSettings().crystal && crystal)
    {
        const int width = rect.right - rect.left;
        DrawCell(target, 7, 0, ToF(kind == 2 ? Deflate(rect, width / 15) : zRect(rect)), opacity);
    }
}

int esToolImageAtlas::BackgroundColumn(int group, int value, WORD flags) const
{
    // In group 0 a highlighted item takes a coloured background unless the top byte of its value
    // is 0xFF, as in an opaque colour; then it gets column 5 like an item that is not highlighted.
    // Elsewhere value 6 gives 6 % 4 + 1 = 3.
    if (group == 0)
        return (flags & 0x10) && ((DWORD)value >> 24) != 0xFF ? value % 4 + 1 : 5;
    if (group == 1 || group == 2) return value % 4 + 1;
    return 0;
}

int esToolImageAtlas::DrawBackground(D2DRenderTarget* target, int group, int value, const RECT& rect, WORD flags,
                                     float opacity, int selected)
{
    if (!target) return 0;
    const esToolbarSettings settings = esGetToolbarSettings();
    const int column = BackgroundColumn(group, value, flags);
    const int colourColumn = column >= 1 && column <= 4 ? 1 : 0;
    // Only group 0 items without the highlight bit take the user's opacity, and this must precede
    // the shadow, cell and rim, which all use the reduced value.
    if (group == 0 && !(flags & 0x10)) opacity *= m_fOpacity;
    if (settings.shadow && column != 5) DrawShadow(target, rect, opacity);
    DrawCell(target, column, 0, ToF(rect), opacity);
    DrawRim(target, rect, (flags & 0x20) ? 0 : settings.border, m_crButtons[std::clamp(column, 0, 5)], opacity,
            colourColumn);
    if (selected)
    {
        const zRect ring = Deflate(rect, (rect.right - rect.left) / 10);
        // The ring is not drawn here: the toolbar gets its rectangle, a tenth of the width inside
        // the button, and white with the item's opacity as alpha.
        m_pToolbar->SetRing(&ring, (DWORD)(int)(255 * opacity) << 24 | 0xFFFFFF);
    }
    return 1;
}

int esToolImageAtlas::DrawFace(D2DRenderTarget* target, int kind, int value, const RECT& rect, WORD flags,
                               float opacity, int selected)
{
    // The result is 1 when the kind was handled and 0 when there was nothing to draw, such as an
    // unknown kind, a zero colour or an icon without flag 0x4.
    if (!target) return 0;
    const DWORD face = WithAlpha(m_crFace, (int)(255 * opacity));
    const int width = rect.right - rect.left;
    const float cx = (rect.left + rect.right) / 2.0f, cy = (rect.top + rect.bottom) / 2.0f;
    switch (kind)
    {
    case 2:
    {
        if (!(flags & 0x4) || value <= 0) return 0;
        D2DMatrix saved;
        target->GetTransform(&saved);
        if (flags & 0x200)
        {
            // Opacity doubles as animation progress: the icon makes two full turns from 0 to 1, so
            // 0.25 is half a turn and 1 stands upright. The matrix offsets keep the button's
            // centre fixed.
            const double a = -720.0 * opacity * M_PI / 180.0;
            const FLOAT c = (FLOAT)std::cos(a), s = (FLOAT)std::sin(a);
            const D2DMatrix turn(c, s, -s, c, cx - cx * c + cy * s, cy - cx * s - cy * c);
            target->MultiplyTransform(&turn);
        }
        // Values count from 1 and start at row 1, so value 10 is column 1, row 2. DrawGroupButton
        // counts from 0 over the whole atlas and calls the same cell 17.
        DrawCell(target, (value - 1) % 8, (value - 1) / 8 + 1, ToF(rect), opacity);
        // Without restoring the transform, everything drawn afterwards would be turned too.
        target->SetTransform(saved);
        return 1;
    }
    case 3:
    {
        if (!value) return 0;
        // The swatch's own alpha is replaced by the opacity. At width 60 a selected swatch is
        // inset by 7 rather than 5, which keeps it inside the ring that DrawBackground insets by
        // 6.
        target->fill_ellipse(WithAlpha((DWORD)value, (int)(255 * opacity)),
                             Deflate(rect, selected ? width / 8 : width / 12));
        return 1;
    }
    case 4:
    {
        const float u = width / 15.0f;
        // The last point repeats the first to close the outline. Coordinates scale with the
        // button, but the stroke is value / 10 pixels whatever its size.
        const D2D_POINT_2F pts[8] = {{cx - 3 * u, cy - 2 * u}, {cx + 4 * u, cy - 6 * u}, {cx + 6 * u, cy + u},
                                     {cx, cy + 3 * u},         {cx - 4 * u, cy + 4 * u}, {cx - 5 * u, cy + u},
                                     {cx - 2 * u, cy - u},     {cx - 3 * u, cy - 2 * u}};
        target->draw_lines(face, value / 10.0f, pts, 8);
        return 1;
    }
    case 5:
    {
        // The sample takes the shape of the current pen tool: 2 an ellipse, 3 a rectangle, 4 a
        // rounded rectangle, anything else a rising diagonal. The stroke never goes below 1 pixel,
        // so value 5 still shows.
        const int s = m_pToolbar ? m_pToolbar->GetPenTool() : 1;
        const float stroke = std::max(value / 10.0f, 1.0f);
        if (s == 2)
        {
            const int r = width * 2 / 9;
            target->draw_ellipse(face, (long)std::lround(stroke), zRect((LONG)cx, (LONG)cy, r));
            return 1;
        }
        // At width 60 the half height is 10 and the half width 12, except for tool 1, where both
        // are 10 and the line rises at 45 degrees.
        const float hw = s == 1 ? width / 5.0f - width / 30.0f : width / 5.0f;
        const float hh = width / 5.0f - width / 30.0f;
        if (s == 3 || s == 4)
        {
            ID2D1SolidColorBrush* brush = target->CreateSolidBrush(D2DColorF(face));
            if (!brush) return 0;
            const D2D1_RECT_F box{cx - hw, cy - hh, cx + hw, cy + hh};
            if (s == 3)
                target->GetRenderTarget()->DrawRectangle(box, brush, stroke, nullptr);
            else
            {
                // Corners of radii a fifth of the box's width and height, as a closed outline.
                const float rx = hw * 2 / 5, ry = hh * 2 / 5;
                const float corner[4][2] = {{cx + hw - rx, cy - hh + ry}, {cx + hw - rx, cy + hh - ry},
                                            {cx - hw + rx, cy + hh - ry}, {cx - hw + rx, cy - hh + ry}};
                D2D_POINT_2F pts[4 * 7 + 1];
                int n = 0;
                for (int k = 0; k < 4; ++k)
                    for (int j = 0; j < 7; ++j)
                    {
                        // Each corner is a quarter arc of seven points, 15 degrees apart, starting
                        // with the top right from -90 to 0 and going clockwise, as y points down.
                        // The 28 points plus the repeated first one fill pts exactly.
                        const double a = (k - 1) * M_PI / 2 + j * M_PI / 12;
                        pts[n++] = {corner[k][0] + rx * (FLOAT)std::cos(a), corner[k][1] + ry * (FLOAT)std::sin(a)};
                    }
                pts[n++] = pts[0];
                target->draw_lines(face, stroke, pts, n);
            }
            // The brush belongs to this block and is released once either shape is drawn.
            brush->Release();
            return 1;
        }
        target->DrawLine(face, stroke, cx - hw, cy + hh, cx + hw, cy - hh);
        return 1;
    }
    case 6:
    {
        const int r = value / 10 + 1 - 1;
        target->fill_ellipse(face, zRect((LONG)cx, (LONG)cy, std::max(r, 1)));
        return 1;
    }
    case 7:
    {
        // The value is zero-based, so 0 shows "1"; beyond 8 the character is no longer a digit.
        const WCHAR digit[2] = {(WCHAR)(u'1' + value), 0};
        esDrawStageText(target, digit, 1, u"Arial", (rect.bottom - rect.top) / 2.0f, 400, face, rect, 17);
        return 1;
    }
    default: return 0;
    }
}

int esToolImageAtlas::GroupButtonColumn(int group, int icon)
{
    switch (group)
    {
    case 2: return 1;
    case 3:
    case 4: return 4;
    case 6: return 2;
    case 7: return 3;
    // Group 9 is the only one whose column depends on its icon: 21 gives column 3, anything else
    // column 2.
    case 9: return icon == 21 ? 3 : 2;
    default: return 0;
    }
}

void esToolImageAtlas::DrawGroupButton(D2DRenderTarget* target, int icon, const RECT& rect, WORD flags, float opacity)
{
    if (!target) return;
    const esToolbarSettings settings = esGetToolbarSettings();
    const int width = rect.right - rect.left;
    int column = 5, rim = 0;
    float o = m_fOpacity;
    // Either bit of 0x12 makes the button lit: group colour, full opacity, rim and, if enabled,
    // shadow. Otherwise it keeps column 5 at the user's opacity, without shadow or crystal
    // highlight.
    if (flags & 0x12)
    {
        column = GroupButtonColumn(m_pToolbar ? m_pToolbar->GetGroupIndex() : -1, icon);
        if (settings.shadow) DrawShadow(target, rect, 1.0f);
        rim = settings.border;
        o = 1.0f;
    }
    DrawCell(target, column, 0, ToF(rect), o);
    DrawRim(target, rect, rim, m_crButtons[0], o, column != 5 ? 1 : 0);
    const int open = m_pToolbar && m_pToolbar->IsOpen();
    float margin = 0;
    if (flags & 0x2000)
    {
        float overlay = 1.0f;
        margin = width / 8.0f;
        if (flags & 0x1000)
        {
            // Here opacity is progress, not transparency. With width 64 and progress 0.25, an open
            // toolbar gets overlay 0.75 and margin 6, a closed one 0.25 and 2, so the icon shrinks
            // as the overlay grows stronger. Without flag 0x1000 both stay at full size and only
            // the turn animates.
            overlay = open ? 1.0f - opacity : opacity;
            margin = width / 8.0f * overlay;
        }
        D2DMatrix saved;
        target->GetTransform(&saved);
        const float cx = (rect.left + rect.right) / 2.0f, cy = (rect.top + rect.bottom) / 2.0f;
        const double a = 45.0 * opacity * M_PI / 180.0;
        const FLOAT c = (FLOAT)std::cos(a), s = (FLOAT)std::sin(a);
        const D2DMatrix turn(c, s, -s, c, cx - cx * c + cy * s, cy - cx * s - cy * c);
        target->MultiplyTransform(&turn);
        DrawCell(target, 6, 0, ToF(rect), overlay);
        // Restored before the icon is drawn, so only the overlay turns, by up to 45 degrees.
        target->SetTransform(saved);
    }
    else if (open)
    {
        DrawCell(target, 6, 0, ToF(rect), 1.0f);
        margin = width / 8.0f;
    }
    // The icon goes on last, over the overlay, and fills the whole button when the margin is 0.
    const D2DRectF inner(rect.left + margin, rect.top + margin, rect.right - margin, rect.bottom - margin);
    DrawCell(target, icon % 8, icon / 8, inner, 1.0f);
}
