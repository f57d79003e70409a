// Colouring a picture's pixels with its display attributes.
#include "document/brushes/esbufmap.h"
#include <winrand.h>
#include <cmath>
#include "document/core/epcolor.h"
#include "document/core/escolorset.h"
#include "document/core/esrender.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/gdc.h"

namespace
{
const DWORD kFixedTint = 0xFF1F487D;

int ToneMode(const ES_IMAGE_ATTRIB* a)
{
    return (int)(a->flags & 3);
}

int ExchangeRequest(const ES_IMAGE_ATTRIB* a)
{
    return (a->flags >> 3) & 1;
}

// The tint of a colour value; scheme references go through resolve.
template <class Resolve> DWORD ResolveTint(DWORD v, Resolve resolve)
{
    // A value with something in its top byte is a finished colour. Below that the low four bits
    // choose: 0x10 has slot 0 and means no tint, 0x05 goes to resolve, 0x0E gives kFixedTint.
    if (v >= 0x01000000) return v;
    const DWORD slot = v & 0xF;
    if (slot == 0) return 0;
    if (slot >= 13) return kFixedTint;
    return resolve(v);
}

int ExchangeState(const ES_IMAGE_ATTRIB* a, int swap)
{
    // Without a tone mode there is nothing to exchange. Otherwise the picture's own request and
    // the swapped scheme cancel each other when both are set.
    return ToneMode(a) == 0 ? 0 : (ExchangeRequest(a) ^ (swap ? 1 : 0));
}

int Grey(int r, int g, int b)
{
    // The weights add up to 100, so byte channels give 0 to 255 and the result can index a
    // 256-entry table.
    return (30 * r + 59 * g + 11 * b) / 100;
}

// The relief of filters 3 and 4: every pixel but the last row and column against the pixel
// diagonally below-right.
void Relief(const esPixelLock& px, bool reversed)
{
    // Works in place: the pixel below-right is visited later, so it still holds its original
    // colour when it is read here.
    for (int y = 0; y + 1 < px.Height(); y++)
        for (int x = 0; x + 1 < px.Width(); x++)
        {
            BYTE* v = px.At(x, y);
            const BYTE* q = px.At(x + 1, y + 1);
            int d[3];
            for (int c = 0; c < 3; c++)
            {
                // Equal pixels give 162, a flat mid-grey. A strongly negative difference is folded
                // back: -240 + 162 is -78 and counts as 78.
                const int diff = reversed ? v[c] - q[c] + 162 : q[c] - v[c] + 162;
                const int m = diff < 0 ? -diff : diff;
                d[c] = m < 67 ? 67 : m > 255 ? 255 : m;
            }
            const int grey = (30 * d[2] + 11 * d[0] + 59 * d[1]) / 100;
            v[0] = v[1] = v[2] = (BYTE)grey;
        }
}
} // namespace

esPixelLock::esPixelLock(Gdiplus::Bitmap* bitmap) : m_pBitmap(bitmap)
{
    if (!bitmap) return;
    Gdiplus::Rect all(0, 0, (INT)bitmap->GetWidth(), (INT)bitmap->GetHeight());
    // GDI+ hands the pixels over as 32-bit ARGB whatever the bitmap's own format; in memory the
    // bytes run B, G, R, A, which is why p[0] is blue throughout.
    m_bLocked = bitmap->LockBits(&all, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                                 Gdiplus::PixelFormat32bppARGB, &m_data) == Gdiplus::Ok;
}

esPixelLock::~esPixelLock()
{
    // Unlocking writes the changed pixels back, so the bitmap must outlive the lock.
    if (m_bLocked) m_pBitmap->UnlockBits(&m_data);
}

esBufMap::esBufMap(Gdiplus::Bitmap* bitmap) : m_pBitmap(bitmap) {}

// The map owns the bitmap it was given, unless Detach has passed it to the caller and left null
// here.
esBufMap::~esBufMap()
{
    delete m_pBitmap;
}

Gdiplus::Bitmap* esBufMap::Detach()
{
    Gdiplus::Bitmap* bitmap = m_pBitmap;
    m_pBitmap = nullptr;
    return bitmap;
}

// The values are kept for Matches and are read by Coloration, so they must be set before it runs.
// Coloration changes the pixels in place: a second Build on the same map starts from coloured
// pixels, not from the original picture.
void esBufMap::Store(const ES_IMAGE_ATTRIB* attrib, BYTE opacity, DWORD tint, int exchanged)
{
    m_attrib = attrib ? *attrib : ES_IMAGE_ATTRIB{};
    m_nOpacity = opacity;
    m_dwTint = tint;
    m_bExchanged = exchanged;
    Coloration();
}

void esBufMap::Build(esRender* render, const ES_IMAGE_ATTRIB* attrib, BYTE opacity)
{
    // The cast selects the scheme overload, which then takes the active scheme.
    if (!render) return Build(static_cast<const esColorScheme*>(nullptr), attrib, opacity);
    const ES_IMAGE_ATTRIB a = attrib ? *attrib : ES_IMAGE_ATTRIB{};
    Store(&a, opacity, ResolveTint(a.color, [&](DWORD v) { return render->GetColor(v); }),
          ExchangeState(&a, render->IsSwapMode()));
}

void esBufMap::Build(const esColorScheme* scheme, const ES_IMAGE_ATTRIB* attrib, BYTE opacity)
{
    if (!scheme) scheme = esColorScheme::GetActiveColorScheme();
    const ES_IMAGE_ATTRIB a = attrib ? *attrib : ES_IMAGE_ATTRIB{};
    Store(&a, opacity, ResolveTint(a.color, [&](DWORD v) { return scheme->GetColor(v); }),
          ExchangeState(&a, scheme->IsSwap()));
}

// Takes the colour as it stands and bit 3 as the final exchange state, without a scheme.
// MackIndependentAttrib yields a record in that form.
void esBufMap::Build(const ES_IMAGE_ATTRIB* attrib, BYTE opacity)
{
    const ES_IMAGE_ATTRIB a = attrib ? *attrib : ES_IMAGE_ATTRIB{};
    Store(&a, opacity, a.color, ExchangeRequest(&a));
}

int esBufMap::Matches(const ES_IMAGE_ATTRIB* attrib, BYTE opacity, DWORD tint, int swap) const
{
    if (!attrib || opacity != m_nOpacity || attrib->flags != m_attrib.flags || attrib->color != m_attrib.color)
        return 0;
    // The attributes can be equal while a scheme reference now resolves to another colour;
    // comparing the resolved tint catches that.
    if (tint != m_dwTint) return 0;
    return ExchangeState(attrib, swap) == m_bExchanged ? 1 : 0;
}

int esBufMap::CheckColoration(esRender* render, const ES_IMAGE_ATTRIB* attrib, BYTE opacity) const
{
    if (!render || !attrib) return 0;
    // Tint and swap must come from the same sources as in Build, or a fresh copy would not match
    // and would be rebuilt at the next drawing.
    return Matches(attrib, opacity, ResolveTint(attrib->color, [&](DWORD v) { return render->GetColor(v); }),
                   render->IsSwapMode());
}

int esBufMap::CheckColoration(const esColorScheme* scheme, const ES_IMAGE_ATTRIB* attrib, BYTE opacity) const
{
    if (!attrib) return 0;
    if (!scheme) scheme = esColorScheme::GetActiveColorScheme();
    return Matches(attrib, opacity, ResolveTint(attrib->color, [&](DWORD v) { return scheme->GetColor(v); }),
                   scheme->IsSwap());
}

ES_IMAGE_ATTRIB esBufMap::MackIndependentAttrib(const esColorScheme* scheme, const ES_IMAGE_ATTRIB* attrib)
{
    if (!scheme) scheme = esColorScheme::GetActiveColorScheme();
    ES_IMAGE_ATTRIB out = attrib ? *attrib : ES_IMAGE_ATTRIB{};
    out.color = ResolveTint(out.color, [&](DWORD v) { return scheme->GetColor(v); });
    // Bit 3 now holds the outcome instead of the request: a tone mode with bit 3 set under a
    // swapped scheme gives 1 ^ 1, so the bit is cleared.
    out.flags = (out.flags & ~8u) | ((DWORD)ExchangeState(&out, scheme->IsSwap()) << 3);
    return out;
}

void esBufMap::Coloration()
{
    const int contrastByte = (int)((m_attrib.flags >> 8) & 0xFF);
    const int brightByte = (int)((m_attrib.flags >> 16) & 0xFF);
    const int filter = (int)((m_attrib.flags >> 24) & 0xFF);
    int C = contrastByte;
    // Contrast above the neutral 128 grows with the square: 138 becomes 130, 192 becomes 209 and
    // 255 becomes 450. Lower values are used as they are.
    if (C > 128) C = (C - 128) * (C - 128) / 50 + 128;
    int B = m_bExchanged ? 255 - brightByte : brightByte;
    // Filter locks the bitmap itself, so it must finish before px is created below. It may also
    // change C and B, so base and adjust are worked out after it.
    if (filter != 0) Filter(filter, C, B);
    const int base = 255 - B;
    // Neutral values must bypass the formula, which would give v - 127 + 128, one level too
    // bright.
    const bool adjust = C != 128 || B != 128;
    const int opacity = m_nOpacity;
    if (m_dwTint == 0 && brightByte == 0x80 && contrastByte == 0x80 && opacity == 255) return;
    // Locked only when pixels change: writing back rounds translucent pixels.
    esPixelLock px(m_pBitmap);
    if (!px.IsLocked()) return;

    // Every step below depends on one byte only (a channel, the grey level or the alpha), so it
    // is computed once per possible byte and each pixel is a few table look-ups.
    BYTE alphaOf[256];
    for (int v = 0; v < 256; v++)
        alphaOf[v] = (BYTE)(opacity != 255 ? v * opacity / 255 : v);
    if (m_dwTint == 0)
    {
        BYTE channel[256];
        // With C 450 and B 128 the base is 127: level 100 becomes -27 * 450 / 128 + 128 = 34 and
        // level 160 becomes 244.
        for (int v = 0; v < 256; v++)
            channel[v] = (BYTE)(adjust ? CheckRGB((v - base) * C / 128 + B) : v);
        px.ForEach([&](BYTE* p) {
            p[0] = channel[p[0]];
            p[1] = channel[p[1]];
            p[2] = channel[p[2]];
            p[3] = alphaOf[p[3]];
        });
        return;
    }

    const int tr = (int)((m_dwTint >> 16) & 0xFF), tg = (int)((m_dwTint >> 8) & 0xFF), tb = (int)(m_dwTint & 0xFF);
    int hue = 0, sat = 0, light = 0;
    epRGB2HSV(tr, tg, tb, &hue, &sat, &light);
    const double hn = hue / 255.0, sn = sat / 255.0;
    BYTE tabR[256], tabG[256], tabB[256];
    // Converts hue, saturation and lightness to RGB with the tint's hue and saturation fixed and k
    // as the lightness. With sn 0.5 and k 51, l is 0.2, q 0.3 and p 0.1. Black and white are set
    // directly, so they stay exact.
    for (int k = 0; k < 256; k++)
    {
        if (k == 0 || k == 255)
        {
            tabR[k] = tabG[k] = tabB[k] = (BYTE)k;
            continue;
        }
        const double l = k / 255.0;
        const double q = l <= 0.5 ? l * (1 + sn) : l + sn - l * sn;
        const double p = 2 * l - q;
        tabR[k] = (BYTE)CheckRGB((int)std::floor(255 * epHuetoRGB(p, q, hn + 1.0 / 3.0)));
        tabG[k] = (BYTE)CheckRGB((int)std::floor(255 * epHuetoRGB(p, q, hn)));
        tabB[k] = (BYTE)CheckRGB((int)std::floor(255 * epHuetoRGB(p, q, hn - 1.0 / 3.0)));
    }
    const int mode = (int)(m_attrib.flags & 3);
    int step = 0;
    // Mode 1 darkens and mode 2 lightens, and the exchange turns one into the other. At -60, grey
    // 100 becomes 40; at 60 it becomes 193.
    if (mode == 1) step = m_bExchanged ? 60 : -60;
    if (mode == 2) step = m_bExchanged ? -60 : 60;
    // The tint's grey level scaled to 0 to 191. Without a step the picture's greys are squeezed
    // into the 64 levels above it, so a white tint gives 191 to 255 and a black one 0 to 64.
    const int offset = (30 * tr + 59 * tg + 11 * tb) * 191 / 25500;
    // The tinted colour of each grey level, as B, G, R bytes.
    BYTE toneB[256], toneG[256], toneR[256];
    for (int grey = 0; grey < 256; grey++)
    {
        int l = grey;
        if (step > 0)
            l = (255 - l) * step / 100 + l;
        else if (step < 0)
            l = (step + 100) * l / 100;
        else
            l = l * 64 / 255 + offset;
        if (adjust) l = (l - base) * C / 128 + B;
        // l is an index into the three tables next, so it has to be back in byte range.
        l = CheckRGB(l);
        toneR[grey] = tabR[l];
        toneG[grey] = tabG[l];
        toneB[grey] = tabB[l];
    }
    px.ForEach([&](BYTE* p) {
        const int grey = Grey(p[2], p[1], p[0]);
        p[0] = toneB[grey];
        p[1] = toneG[grey];
        p[2] = toneR[grey];
        p[3] = alphaOf[p[3]];
    });
}

// Contrast and brightness go in and out: type 5 uses them up and resets them, the other types
// leave them alone. An unknown type returns before the bitmap is locked.
void esBufMap::Filter(int type, int& contrast, int& brightness)
{
    if (type < 1 || type > 7) return;
    esPixelLock px(m_pBitmap);
    if (!px.IsLocked()) return;
    switch (type)
    {
    case 1:
        px.ForEach([](BYTE* p) { p[0] = p[1] = p[2] = (BYTE)Grey(p[2], p[1], p[0]); });
        break;
    case 2:
        px.ForEach([](BYTE* p) {
            for (int c = 0; c < 3; c++)
                p[c] = (BYTE)(255 - p[c]);
        });
        break;
    case 3:
    case 4:
        Relief(px, type == 4);
        break;
    case 5:
    {
        const int C = contrast, B = brightness;
        px.ForEach([&](BYTE* p) {
            int v[3];
            for (int c = 0; c < 3; c++)
                v[c] = (p[c] - (255 - B)) * C / 128 + B;
            // The adjusted channels are compared unclamped. With both values at 128 the formula
            // adds 1, so a grey of 159 turns black and 160 turns white.
            p[0] = p[1] = p[2] = Grey(v[2], v[1], v[0]) <= 160 ? 0 : 255;
        });
        // Handed back as neutral, so that Coloration does not apply them again to the black and
        // white result.
        contrast = brightness = 128;
        break;
    }
    case 6:
    {
        const int w = px.Width(), h = px.Height();
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
            {
                int sx, sy;
                // Draws again until the source lies inside the picture; the pixel itself is a
                // permitted choice, so even a single-pixel picture has one. Alpha is not copied,
                // which keeps the picture's outline.
                do
                {
                    sx = x + PlatformRand() % 5 - 2;
                    sy = y + PlatformRand() % 5 - 2;
                } while (sx < 0 || sy < 0 || sx >= w || sy >= h);
                const BYTE* s = px.At(sx, sy);
                BYTE* d = px.At(x, y);
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
        break;
    }
    case 7:
        px.ForEach([](BYTE* p) {
            int h = 0, s = 0, l = 0;
            epRGB2HSV(p[2], p[1], p[0], &h, &s, &l);
            // Lightness grows by half up to 240: 100 becomes 150, while 160 and above end at 240.
            l = l * 3 / 2;
            if (l > 240) l = 240;
            int r = 0, g = 0, b = 0;
            esColorSet::HSVtoRGB(h, s, l, &r, &g, &b);
            p[2] = (BYTE)CheckRGB(r);
            p[1] = (BYTE)CheckRGB(g);
            p[0] = (BYTE)CheckRGB(b);
        });
        break;
    }
}

void esBufMap::DrawImage(eg_gui::GDC* dc, const RECT* r)
{
    if (!m_pBitmap || !dc || !r) return;
    Gdiplus::Graphics g(dc->GetSafeHdc());
    g.DrawImage(m_pBitmap, (INT)r->left, (INT)r->top, (INT)(r->right - r->left), (INT)(r->bottom - r->top));
}

void esBufMap::SetBright(BYTE& r, BYTE& g, BYTE& b, int amount)
{
    auto one = [amount](BYTE& v) {
        int x = v;
        // Moves the channel a share of the way to white or black: from 100, an amount of 51 gives
        // 131 and -51 gives 80.
        if (amount > 0)
            x = (255 - x) * amount / 255 + x;
        else if (amount < 0)
            x = amount * x / 255 + x;
        v = (BYTE)CheckRGB(x);
    };
    one(r);
    one(g);
    one(b);
}

namespace
{
// Floor division by a power of two, as an arithmetic shift gives it.
int ShiftDown(int v, int bits)
{
    // Negative values round down: -300 by 8 bits gives -2, where -300 / 256 gives -1. The bitmap
    // form depends on this.
    return v >> bits;
}

// The hue and saturation step on one colour: the single-colour form (exact divisions) or the
// bitmap form (shifts).
void HueAndSaturation(int& r, int& g, int& b, int hue, int saturation, bool shifts)
{
    const int mx = esBufMap::GetMax(r, g, b), mn = esBufMap::GetMin(r, g, b);
    // A grey has no hue, and the divisions by mx - mn below need them to differ.
    if (mx == mn) return;
    const int sum = mx + mn;
    int s = sum >= 256 ? (mx - mn) * 255 / (510 - sum) : (mx - mn) * 255 / sum;
    const int l = sum / 2;
    if (hue != 0)
    {
        // The hue in degrees, -60 to 300. For 200, 100, 50 it is 20, with s 153 and l 125.
        int h = r == mx ? (g - b) * 60 / (mx - mn) : g == mx ? (b - r) * 60 / (mx - mn) + 120
                                                             : (r - g) * 60 / (mx - mn) + 240;
        h += hue;
        if (shifts)
        {
            if (h < 0) h += 360;
            if (h >= 360) h -= 360;
        }
        else
        {
            // 360 itself is left standing in this form; it gives h6 = 6, which is turned to
            // sextant 0 further down.
            if (h < 0) h += 360;
            if (h > 360) h -= 360;
        }
        int h6 = h / 60;
        // The middle channel's place between the outer two, falling in odd sextants. Turning 200,
        // 100, 50 by 60 degrees gives h 80 and m 170; the single-colour form then corrects it to
        // 154 and 151, so the result is 151, 200, 50.
        int m = (((h6 & 1) ? 60 - h % 60 : h % 60) * 255 + 30) / 60;
        if (shifts)
        {
            m -= ShiftDown((m - 128) * (255 - s), 8);
            if (l < 128)
                m += ShiftDown(m * (l - 128), 7);
            else
                m += ShiftDown((255 - m) * (l - 128) + 64, 7);
        }
        else
        {
            m -= (m - 128) * (255 - s) / 255;
            if (sum > 257)
                m = ((255 - m) * (l - 128) + 64) / 128 + m;
            else if (sum < 256)
                m = (l - 128) * m / 128 + m;
        }
        m = esBufMap::CheckRGB(m);
        if (h6 == 6) h6 = 0;
        // Which of (max, middle, min) R, G and B take in each sextant of the hue; a hue turned
        // out of range keeps sextant 0's order.
        static const int kSlots[6][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}, {1, 2, 0}, {0, 2, 1}};
        const int values[3] = {mx, m, mn};
        const int* slots = kSlots[h6 >= 0 && h6 < 6 ? h6 : 0];
        r = values[slots[0]];
        g = values[slots[1]];
        b = values[slots[2]];
    }
    // The hue step kept the largest and smallest values, so s and l still hold here.
    if (saturation != 0)
    {
        int factor = saturation;
        if (saturation > 0)
        {
            // s is at least 1 because mx and mn differ, so the division below cannot hit zero.
            // Saturation 51 on s 153 gives s 204 and factor 63, which moves 200 away from l 125 to
            // 218.
            if (saturation + s < 255) s = 255 - saturation;
            factor = 65025 / s - 255;
        }
        for (int* v : {&r, &g, &b})
            *v = esBufMap::CheckRGB(shifts ? *v + ShiftDown((*v - l) * factor, 8) : *v + (*v - l) * factor / 255);
    }
}

void BitmapBrightness(const esPixelLock& px, int brightness)
{
    px.ForEach([brightness](BYTE* p) {
        // Darkening scales with the channel, lightening with its distance from white: from 200,
        // -128 gives 100 and 128 gives 227.
        for (int c = 0; c < 3; c++)
            p[c] = (BYTE)esBufMap::CheckRGB(p[c] + ShiftDown(brightness * (brightness < 0 ? p[c] : 255 - p[c]), 8));
    });
}
} // namespace

void esBufMap::SetHueAndSaturation(BYTE& r, BYTE& g, BYTE& b, int hue, int saturation)
{
    int rv = r, gv = g, bv = b;
    HueAndSaturation(rv, gv, bv, hue, saturation, false);
    AssignRGB(r, g, b, rv, gv, bv);
}

void esBufMap::GdipHSBAdjustment(Gdiplus::Bitmap* bitmap, int hue, int saturation, int brightness)
{
    // Saturation and brightness arrive as percentages and are scaled to 255, so 50 becomes 127;
    // hue stays in degrees.
    saturation = saturation * 255 / 100;
    brightness = brightness * 255 / 100;
    esPixelLock px(bitmap);
    if (!px.IsLocked()) return;
    // Brightness goes first when saturation rises and last otherwise. Both steps round and limit
    // the channels, so the order changes the result.
    if (brightness != 0 && saturation > 0) BitmapBrightness(px, brightness);
    if (hue != 0 || saturation != 0)
        px.ForEach([&](BYTE* p) {
            int r = p[2], g = p[1], b = p[0];
            HueAndSaturation(r, g, b, hue, saturation, true);
            p[2] = (BYTE)r;
            p[1] = (BYTE)g;
            p[0] = (BYTE)b;
        });
    if (brightness != 0 && saturation <= 0) BitmapBrightness(px, brightness);
}

int esBufMap::hue_to_RGB(int p, int q, int h)
{
    // The hue circle has 255 steps here, and one turn is corrected at most. With p 50 and q 200, h
    // 21 on the rising side and h 149 on the falling side both give 124.
    if (h < 0) h += 255;
    if (h >= 256) h -= 255;
    if (6 * h < 255) return p + (q - p) * 6 * h / 255;
    if (2 * h <= 254) return q;
    if (3 * h < 510) return p + (q - p) * (170 - h) * 6 / 255;
    return p;
}

int esBufMap::GetMin(int a, int b, int c)
{
    const int m = a < b ? a : b;
    return m < c ? m : c;
}

int esBufMap::GetMax(int a, int b, int c)
{
    const int m = a > b ? a : b;
    return m > c ? m : c;
}

void esBufMap::SwapRGB(int& a, int& b)
{
    const int t = a;
    a = b;
    b = t;
}

void esBufMap::AssignRGB(BYTE& r, BYTE& g, BYTE& b, int rv, int gv, int bv)
{
    r = (BYTE)CheckRGB(rv);
    g = (BYTE)CheckRGB(gv);
    b = (BYTE)CheckRGB(bv);
}
