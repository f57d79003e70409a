// The video and audio areas of a played page: frames, cover, play button, speaker, hit tests.
#include "document/scene/elfmedia.h"

#include "document/player/direct2d/d2dbitmap.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dvalues.h"
#include "document/player/esvideoplayer.h"
#include "document/scene/elfpage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace
{
D2D_RECT_F RectF(const zRect& r)
{
    return D2D_RECT_F{(float)r.left, (float)r.top, (float)r.right, (float)r.bottom};
}

// Squared distance from the centre of rc, compared with the square of a radius.
int InsideCircle(const zRect& rc, const POINT& p, long long radius)
{
    // The squares are formed in 64 bits, as page coordinates could overflow 32. The comparison is
    // strict: a point exactly on the circle is outside, and a radius of 0 holds nothing.
    const zPoint c = rc.CenterPoint();
    const long long dx = p.x - c.x, dy = p.y - c.y;
    return dx * dx + dy * dy < radius * radius ? 1 : 0;
}

// Without a stroke in the pass, or with a geometry that could not be made, no outline is drawn.
void OutlineWithPen(D2DRenderTarget* target, D2DGeometry* geometry, D2D_SOURCES* sources)
{
    if (!sources || !sources->pStroke || !geometry->IsValid()) return;
    target->DrawGeometry(geometry, sources->pStroke, sources->fPenWidth, sources->GetStrokeStyle());
}

void OutlineRect(D2DRenderTarget* target, D2D_SOURCES* sources, float l, float t, float r, float b)
{
    D2DGeometry g;
    g.CreateRectGeometry(target->GetDevice(), D2D_RECT_F{l, t, r, b});
    OutlineWithPen(target, &g, sources);
}
} // namespace

elfMedia::~elfMedia()
{
    if (m_pKeeper) m_pKeeper->ForgetRemembered(this);
}

void elfMedia::OnDetach(elfPage*)
{
    // The player is closed but the pointer stays set.
    if (m_pPlayer) m_pPlayer->Close();
}

// ---------------------------------------------------------------- video

elfVideo::~elfVideo()
{
    // The player may have moved on to another item by now; only a player still serving this one is
    // told to forget it.
    if (m_pPlayer && m_pPlayer->GetMedia() == this) m_pPlayer->Forget();
}

void elfVideo::SetPlayer(esVideoPlayer* player)
{
    m_pPlayer = player;
    // The empty source rectangle matches no frame size, so the next frame drawn makes Render
    // compute the destination again.
    m_rcSource = zRect(0, 0, 0, 0);
    m_rcDest = m_rect;
}

int elfVideo::IsFrameSizeValid(int width, int height)
{
    // Rejecting a width of 0 here also protects the division by width below.
    if (width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) return 0;
    // The bytes of a frame must fit a 32-bit pitch times rows without overflow.
    const uint64_t bytes = (uint64_t)width * (uint64_t)height * 4u;
    return bytes / 4u / (uint64_t)width == (uint64_t)height ? 1 : 0;
}

zRect elfVideo::GetPlayButtonRect() const
{
    const zPoint c = m_rect.CenterPoint();
    // An area 9000 wide and 5400 high gives the smaller of 1500 and 900, so the button is 1800
    // across. The half size never exceeds 1000.
    const int half = std::min(std::min(m_rect.Height() / 6, m_rect.Width() / 6), 1000);
    return zRect(c.x - half, c.y - half, c.x + half, c.y + half);
}

int elfVideo::IsPtinPlayButton(const zPoint& p) const
{
    // The button reacts only at fade -255, the resting state with the cover fully shown.
    if (m_file.IsEmpty() || m_nFade != -255) return 0;
    // Every point counts as the button with this option; HitTest has already checked that the
    // point lies in the area.
    if (m_options.dwValue & stg_MEDIA_OPTION::kWholeButton) return 1;
    const zRect rc = GetPlayButtonRect();
    return InsideCircle(rc, p, rc.Width() / 2);
}

void elfVideo::OnMoveSpecialPoint(POINT& p)
{
    if (m_pPlayer) m_pPlayer->OnMove(p);
}

int elfVideo::IsExitalbe() const
{
    // The answer is 0 only when there is a player and the option closes it on stop.
    return m_pPlayer && (m_options.dwValue & stg_MEDIA_OPTION::kCloseOnStop) ? 0 : 1;
}

void elfVideo::RealcDestRect(int w, int h)
{
    m_rcSource = zRect(0, 0, w, h);
    if (w <= 0 || h <= 0) return;
    const long long W = m_rect.Width(), H = m_rect.Height();
    // Fits the width first. A 1920 by 1080 video in an area of 1600 by 1200 becomes 1600 by 900,
    // with 150 left free above and below.
    long long dh = (long long)h * W / w, dw = W;
    if (H < dh)
    {
        // Too tall at full width, so the height is fitted instead: a 1000 by 2000 video in the
        // same area becomes 600 by 1200, with 500 free on each side.
        dw = (long long)w * H / h;
        dh = H;
    }
    const LONG left = (LONG)(m_rect.left + (W - dw) / 2), top = (LONG)(m_rect.top + (H - dh) / 2);
    m_rcDest = zRect(left, top, (LONG)(left + dw), (LONG)(top + dh));
}

void elfVideo::HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD, DWORD flags)
{
    const POINT p = tag.GetPoint(m);
    if (m_rect.IsEmpty() || !m_rect.PtInRect(p)) return;
    if (flags & 3)
    {
        const int onButton = IsPtinPlayButton(p);
        if (!m_pPlayer)
        {
            tag.SetHit(this, 5, onButton ? 8 : 1, m);
            return;
        }
        // A stopped player that is about to close offers only the button or the plain area, and
        // its own control panel is not asked.
        if (m_pPlayer->IsStopped() && (m_options.dwValue & stg_MEDIA_OPTION::kCloseOnStop))
        {
            if (onButton)
                tag.SetHit(this, 277, 8, m);
            else
                tag.SetHit(this, 5, 1, m);
            return;
        }
        if (const DWORD code = m_pPlayer->HitTest(p))
        {
            tag.SetHit(this, (WORD)code, code >= 273 && code <= 280 ? 8 : 1, m);
            return;
        }
    }
    // An earlier hit is kept; the video claims the point only when nothing else has.
    if (!tag.IsHit()) tag.SetItem(this, 0);
}

void elfVideo::DropFrame()
{
    m_pFrame.reset();
    // The size is cleared with the bitmap, since PutFrame and Render read both as one state.
    m_nFrameWidth = m_nFrameHeight = 0;
}

void elfVideo::PutFrame(D2DRenderTarget* target, const BYTE* pixels, int width, int height)
{
    // A size of 0 is no frame; a side above the limit, or bytes that overflow, is refused.
    if (!pixels || !IsFrameSizeValid(width, height)) return;
    const unsigned pitch = 4u * (unsigned)width;
    // A bitmap of another size, or one not valid for this target, cannot take the new pixels and
    // has to be built again.
    if (m_pFrame && (width != m_nFrameWidth || height != m_nFrameHeight || !m_pFrame->IsValid(target))) DropFrame();
    if (!m_pFrame)
    {
        auto bitmap = std::unique_ptr<D2DBitmap>(new (std::nothrow) D2DBitmap(0, 0));
        if (!bitmap || !bitmap->Create(target, (unsigned)width, (unsigned)height, pixels, pitch)) return;
        // The members change only after Create has succeeded, so a failure leaves no frame and the
        // next picture tries again.
        m_pFrame = std::move(bitmap);
        m_nFrameWidth = width;
        m_nFrameHeight = height;
        return;
    }
    // If the copy fails the old picture is dropped, and the next call creates a new bitmap.
    if (!m_pFrame->CopyfromMemory((unsigned)width, (unsigned)height, pixels, pitch)) DropFrame();
}

void elfVideo::TakeFrame(D2DRenderTarget* target)
{
    // The player is used without a test, so this may be called only while one is set; Render does
    // so only during playback.
    m_pPlayer->GetVideoImage([&](const BYTE* pixels, int width, int height) { PutFrame(target, pixels, width, height); });
}

// The fade runs from -255 (at rest) up to 0 (video uncovered) while playing, then from 0 up past
// 254 and back to -255 when closing. Its absolute value is the cover's opacity. Each call moves it
// by 10, so either way takes 26 calls. Returns 1 when the value moved, which makes Render ask for
// another drawing.
int elfVideo::StepFade()
{
    if (!m_pPlayer || m_pPlayer->IsStopped())
    {
        const int closing = (m_options.dwValue & stg_MEDIA_OPTION::kCloseOnStop) ? 1 : 0;
        // A player stopped without the close option keeps its last picture uncovered. Without any
        // player the fade still runs on to its resting state.
        if (m_nFade == -255 || (!closing && m_pPlayer)) return 0;
        m_nFade += 10;
        if (m_nFade > 254)
        {
            m_nFade = -255;
            // The player is closed only now, when the cover has fully returned.
            if (m_pPlayer && closing) m_pPlayer->Close();
        }
        return 1;
    }
    if (!m_nFade) return 0;
    // The limit stops the last step from -5 at 0; going on to 5 would start covering the video
    // again.
    m_nFade = std::min(m_nFade + 10, 0);
    return 1;
}

void elfVideo::FillArea(D2DRenderTarget* target, DWORD argb)
{
    D2DSolidBrush* brush = target->GetSolideBrush();
    if (!brush || !brush->GetBrush()) return;
    brush->SetColor(D2DColorF(argb));
    target->FillGeometry(m_geometry.GetGeometry(), brush->GetBrush(), nullptr);
}

void elfVideo::Render(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                      DWORD replacement)
{
    if (!D2DRenderTarget::IsValid(target)) return;
    if (!m_geometry.IsValid()) m_geometry.CreateRectGeometry(target->GetDevice(), RectF(m_rect));
    if (!m_geometry.IsValid()) return;
    const DWORD a = std::min<DWORD>(opacity, 255);
    // Black at the pass's opacity lies under everything and shows in the strips a fitted picture
    // leaves free.
    FillArea(target, a << 24);
    const int playing = m_pPlayer && !m_pPlayer->IsStopped();
    if (playing) TakeFrame(target);
    // A playing video's pictures change on every frame: its layer keeps drawing.
    if ((StepFade() || playing) && page) page->SetUpFlagsBy(m_pSubject);
    // Tested after StepFade, so the picture goes in the same drawing in which the cover becomes
    // complete.
    if (m_pFrame && m_nFade == -255) DropFrame();
    if (m_pFrame)
    {
        if (m_rcSource.right != m_nFrameWidth || m_rcSource.bottom != m_nFrameHeight)
            RealcDestRect(m_nFrameWidth, m_nFrameHeight);
        target->DrawBitmap(m_pFrame->GetBitmap(), &m_rcDest, &m_rcSource, 1.0f);
    }
    if (m_nFade && a)
    {
        DWORD c = (DWORD)std::abs(m_nFade);
        // Scales the cover by the pass's opacity: a fade of -105 at opacity 128 gives 52.
        if (a < 255) c = c * a / 255;
        // The pass's fill serves as the cover when it accepts the opacity; otherwise the cover is
        // black with the play button on it.
        if (sources && sources->pFill && sources->pFill->CheckColor(c, replacement))
            target->FillGeometry(&m_geometry, sources->pFill, nullptr);
        else
        {
            FillArea(target, c << 24);
            DrawPlayButton(page, target, c, replacement);
        }
    }
    // The panel comes after the cover so that the cover cannot hide it.
    if (m_pPlayer) m_pPlayer->DrawControlPanel(target);
    OutlineWithPen(target, &m_geometry, sources);
}

void elfVideo::DrawPlayButton(elfPPage*, D2DRenderTarget* target, DWORD opacity, DWORD)
{
    if (!opacity || m_file.IsEmpty()) return;
    const zRect rc = GetPlayButtonRect();
    // The disc is much fainter than the triangle: at opacity 255 their alphas are 31 and 127.
    target->fill_ellipse(((opacity / 8) << 24) | 0xFFFFFF, &rc);
    const zPoint c = rc.CenterPoint();
    // For a button 1800 high g is 450: the left edge lies 187 left of the centre and the tip 413
    // right of it, with the triangle 900 high.
    const LONG g = rc.Height() / 4, h = c.x - g / 12, x = h - g / 3;
    const POINT triangle[4] = {{x, c.y - g}, {h + g, c.y}, {x, c.y + g}, {x, c.y - g}};
    target->fill_polygon(((opacity / 2) << 24) | 0xFFFFFF, triangle, 4);
}

// ---------------------------------------------------------------- audio

elfAudio::~elfAudio()
{
    if (m_pPlayer && m_pPlayer->GetMedia() == this) m_pPlayer->Forget();
}

void elfAudio::HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD, DWORD flags)
{
    const POINT p = tag.GetPoint(m);
    // The radius is half the height, so in an area wider than it is high the left and right ends
    // do not react.
    if (m_rect.IsEmpty() || !InsideCircle(m_rect, p, m_rect.Height() / 2)) return;
    if (!m_file.IsEmpty())
    {
        if (flags & 3)
        {
            tag.SetHit(this, 5, 8, m);
            return;
        }
        if (flags & 4)
        {
            tag.SetHit(this, 5, 4, m);
            return;
        }
    }
    tag.SetItem(this, 0);
}

void elfAudio::Render(elfPPage*, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD, DWORD)
{
    if (!sources || !sources->pStroke || !D2DRenderTarget::IsValid(target)) return;
    if (!m_geometry.IsValid()) m_geometry.CreateEllipseGeometry(target->GetDevice(), RectF(m_rect));
    OutlineWithPen(target, &m_geometry, sources);
    // All parts of the symbol scale with the height. For a height of 600, r is 300, u is 120, v is
    // 40 and w is 80.
    const float r = (float)(m_rect.Height() / 2), u = r * 2 / 5, v = u / 3, w = u - v;
    const zPoint c = m_rect.CenterPoint();
    const float cx = (float)c.x, cy = (float)c.y;
    // The player may be serving another item, so both its media and its state are checked before
    // the pause bars replace the speaker.
    if (m_pPlayer && m_pPlayer->GetMedia() == this && m_pPlayer->GetState() == esVideoPlayer::kStatePlaying)
    {
        // With the same height each bar runs from 40 to 100 beside the centre and is 240 high.
        const float w2 = 1.5f * w, u2 = u - v / 2;
        OutlineRect(target, sources, cx - u2, cy - w2, cx - v, cy + w2);
        OutlineRect(target, sources, cx + v, cy - w2, cx + u2, cy + w2);
        return;
    }
    OutlineRect(target, sources, cx - u, cy - w, cx - v, cy + w);
    ID2D1GeometrySink* sink = nullptr;
    D2DGeometry horn;
    if (!(sink = horn.BeginPath(target->GetDevice()))) return;
    // The horn starts on the right edge of the speaker's box and widens from 160 to 320 in height.
    // It is hollow but closed, so only its outline is drawn.
    sink->BeginFigure(D2D1_POINT_2F{cx - v, cy - w}, D2D1_FIGURE_BEGIN_HOLLOW);
    const D2D1_POINT_2F rest[3] = {{cx + u, cy - 2 * w}, {cx + u, cy + 2 * w}, {cx - v, cy + w}};
    sink->AddLines(rest, 3);
    sink->EndFigure(D2D1_FIGURE_END_CLOSED);
    horn.EndPath(sink);
    OutlineWithPen(target, &horn, sources);
}
