// The photo area: the live camera frame, the taken photo, the empty frame's camera button, and
// what a tap on each hits.
#include "document/scene/elfphoto.h"

#include <gdiplus.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <set>

#include "document/brushes/escamera.h"
#include "document/core/esdtimg.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dvalues.h"
#include "document/scene/elfpage.h"
#include "document/scene/srcimage.h"

namespace
{
D2D_RECT_F PhotoRectF(const zRect& r)
{
    return D2D_RECT_F{(float)r.left, (float)r.top, (float)r.right, (float)r.bottom};
}

// All four words must agree; a match is what lets OnRevice_ leave the rendition alone.
int SameKey(const eg_gi::es_md5_code& x, const eg_gi::es_md5_code& y)
{
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d ? 1 : 0;
}

// The photo areas that exist: 1 adds, 0 removes, -1 asks.
int LivePhotos(const void* photo, int change)
{
    // The set holds bare addresses and is never used to reach a photo, so asking about a pointer
    // whose photo has gone is harmless. A later photo made at the same address counts as live
    // again. The lock covers adding, removing and asking alike.
    static std::mutex lock;
    static std::set<const void*> live;
    std::lock_guard<std::mutex> guard(lock);
    if (change == 1) live.insert(photo);
    if (change == 0) live.erase(photo);
    return live.count(photo) ? 1 : 0;
}

// The largest frame side taken from a camera.
const int kMaxCameraSide = 8192;
} // namespace

elfPhoto::elfPhoto(elfSubject* subject) : elfClickArea(231, subject, nullptr)
{
    LivePhotos(this, 1);
}

elfPhoto::elfPhoto(elfSubject* subject, const RECT* rect, const ES_IMAGE_ATTRIB* attrib)
    : elfClickArea(231, subject, rect)
{
    if (attrib) m_attrib = *attrib;
    LivePhotos(this, 1);
}

elfPhoto::~elfPhoto()
{
    // The address leaves the live set first, so IsLive already answers 0 while the camera is told
    // to drop this area.
    LivePhotos(this, 0);
    if (m_pCamera) m_pCamera->ForgetPhoto(this);
}

int elfPhoto::IsLive(const void* p)
{
    return p ? LivePhotos(p, -1) : 0;
}

int elfPhoto::IsTaked() const
{
    // An all-zero key is the untaken state, and one non-zero word is enough to count as taken.
    // OnRevice_ clears a photo by writing that key back.
    return m_key.a || m_key.b || m_key.c || m_key.d ? 1 : 0;
}

zRect elfPhoto::GetCameaButtonRect() const
{
    const zPoint c = m_rect.CenterPoint();
    // An area 4000 wide and 2000 high gives min(500, 1000) = 500, below the 1600 limit, so the
    // button is a square of side 1000 on the centre.
    const LONG h = std::min<LONG>(std::min(m_rect.Height() / 4, m_rect.Width() / 4), 1600);
    return zRect(c.x - h, c.y - h, c.x + h, c.y + h);
}

zRect elfPhoto::GetSourceRect(int width, int height) const
{
    // At least 1 on each side keeps the divisions below defined for an empty area, and the 64-bit
    // type keeps the cross products from overflowing.
    const long long aw = std::max<LONG>(m_rect.Width(), 1), ah = std::max<LONG>(m_rect.Height(), 1);
    // The frame's wider side is cut so that its proportion is the area's.
    if ((long long)width * ah > (long long)height * aw)
    {
        // A 1920 x 1080 frame in a square area gives w = 1080 and x = 420, so columns 420 to 1500
        // are shown.
        const LONG w = (LONG)((long long)height * aw / ah);
        const LONG x = (width - w) / 2;
        return zRect(x, 0, x + w, height);
    }
    // A 640 x 480 frame in a 1600 x 900 area gives h = 360 and y = 60, so 60 rows are cut at the
    // top and at the bottom.
    const LONG h = (LONG)((long long)width * ah / aw);
    const LONG y = (height - h) / 2;
    return zRect(0, y, width, y + h);
}

int elfPhoto::OnTakeAPhoto(elfPPage* page)
{
    if (!m_pCamera || !page) return 0;
    // Stays null when no frame comes or any step in the callback gives up; the function then
    // returns 0 with the earlier photo untouched.
    esDtImg* data = nullptr;
    m_pCamera->GrabFrame([&](const BYTE* pixels, int width, int height) {
        if (!pixels || width < 1 || height < 1 || width > kMaxCameraSide || height > kMaxCameraSide) return;
        // The picture owns a copy of the frame: the source's buffer moves on.
        auto* frame = new (std::nothrow) Gdiplus::Bitmap(width, height, Gdiplus::PixelFormat32bppARGB);
        if (!frame) return;
        Gdiplus::BitmapData bits{};
        const Gdiplus::Rect all(0, 0, width, height);
        if (frame->LockBits(&all, Gdiplus::ImageLockModeWrite, Gdiplus::PixelFormat32bppARGB, &bits) != Gdiplus::Ok)
        {
            delete frame;
            return;
        }
        // Copied row by row because the bitmap's stride is its own, while the camera's rows follow
        // each other at exactly 4 * width bytes.
        for (int y = 0; y < height; y++)
            std::memcpy(static_cast<BYTE*>(bits.Scan0) + (size_t)bits.Stride * (size_t)y,
                        pixels + (size_t)4 * (size_t)width * (size_t)y, (size_t)4 * (size_t)width);
        frame->UnlockBits(&bits);
        // Takes the picture (deletes it when it cannot keep it).
        data = esDtImg::FromImage(frame);
    });
    if (!data) return 0;
    // A reference of our own is held across AddImage and dropped right after it, on failure as on
    // success.
    data->AddRef();
    srcImage* image = page->AddImage(data);
    data->Release();
    if (!image) return 0;
    // The key and the rendition change only once the page has the image, so a failed store keeps
    // the photo shown before.
    m_key = image->GetMD5();
    m_pItem = image->GetImgItem(&m_attrib);
    page->SetUpFlagsBy(m_pSubject);
    return 1;
}

void elfPhoto::OnRevice_(elfPPage* page, const elfPhoto* other)
{
    if (other)
    {
        // The same photo again returns before the redraw request, as does clearing an area that
        // has no photo.
        if (SameKey(other->m_key, m_key)) return;
        m_key = other->m_key;
    }
    else
    {
        if (!IsTaked()) return;
        m_key = eg_gi::es_md5_code{0, 0, 0, 0};
    }
    // The rendition belongs to the old key; with null here DrawPhoto looks up the new one on its
    // next pass.
    m_pItem = nullptr;
    if (page) page->SetUpFlagsBy(m_pSubject);
}

void elfPhoto::OnDetach(elfPage*)
{
    if (m_pCamera) m_pCamera->Close();
}

void elfPhoto::HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD, DWORD flags)
{
    if (!flags || m_rect.IsEmpty()) return;
    // The point is taken back through the inverse of m, so every test below is in the area's own
    // coordinates.
    const POINT p = tag.GetPoint(m);
    if (!m_rect.PtInRect(p)) return;
    if (m_pCamera || IsTaked())
    {
        // A filled frame answers only to bit 2; with other flags it falls through to the plain
        // item hit at the end, as does a tap beside the empty frame's button.
        if (flags & 4)
        {
            tag.SetHit(this, 5, 4, m);
            return;
        }
    }
    else if (flags & 3)
    {
        const zRect b = GetCameaButtonRect();
        const zPoint c = b.CenterPoint();
        const long long dx = p.x - c.x, dy = p.y - c.y, r = b.Width() / 2;
        // Squares are compared, so no root is needed. With r = 500, a tap 300 across and 400 down
        // lies exactly on the edge and does not count.
        if (dx * dx + dy * dy < r * r)
        {
            tag.SetHit(this, 5, 8, m);
            return;
        }
    }
    tag.SetItem(this, 0);
}

int elfPhoto::DrawLiveFrame(elfPPage* page, D2DRenderTarget* target)
{
    if (!m_pCamera) return 0;
    m_pCamera->GrabFrame([&](const BYTE* pixels, int width, int height) {
        if (!pixels || width < 1 || height < 1 || width > kMaxCameraSide || height > kMaxCameraSide) return;
        const unsigned pitch = 4u * (unsigned)width;
        // The bitmap is reused from frame to frame; another frame size or a target it is not valid
        // for forces a new one.
        if (m_pFrame && (width != m_nFrameWidth || height != m_nFrameHeight || !m_pFrame->IsValid(target)))
            m_pFrame.reset();
        if (m_pFrame)
        {
            // A failed copy drops the bitmap, so this pass draws no frame and the next one creates
            // it afresh.
            if (!m_pFrame->CopyfromMemory((unsigned)width, (unsigned)height, pixels, pitch)) m_pFrame.reset();
            return;
        }
        auto bitmap = std::unique_ptr<D2DBitmap>(new (std::nothrow) D2DBitmap(0, 0));
        if (!bitmap || !bitmap->Create(target, (unsigned)width, (unsigned)height, pixels, pitch)) return;
        // Kept only after Create succeeded, together with its size, which the reuse test and the
        // source rectangle rely on.
        m_pFrame = std::move(bitmap);
        m_nFrameWidth = width;
        m_nFrameHeight = height;
    });
    // The picture is live: the subject keeps drawing while the camera shows here.
    if (page) page->SetUpFlagsBy(m_pSubject);
    // When the camera brings no new frame, the one held from an earlier pass is drawn again; null
    // means none has been usable yet.
    if (!m_pFrame) return 0;
    // The frames arrive top row first, so they are drawn upright (no mirroring is needed).
    const zRect source = GetSourceRect(m_nFrameWidth, m_nFrameHeight);
    target->DrawBitmap(m_pFrame->GetBitmap(), &m_rect, &source, 1.0f);
    return 1;
}

int elfPhoto::DrawPhoto(elfPPage* page, D2DRenderTarget* target)
{
    // The lookup repeats on each pass until the page has the picture, so a key may arrive before
    // its image.
    if (!m_pItem && page)
        if (srcImage* image = page->FindImage(m_key)) m_pItem = image->GetImgItem(&m_attrib);
    D2DBitmap* bitmap = m_pItem ? m_pItem->GetD2DBitmap(target) : nullptr;
    if (!bitmap || !bitmap->GetBitmap()) return 0;
    // Stretched to the frame, not cropped.
    const D2D1_SIZE_F size = bitmap->GetBitmap()->GetSize();
    const RECT whole{0, 0, (LONG)size.width, (LONG)size.height};
    target->DrawBitmap(bitmap->GetBitmap(), &m_rect, &whole, 1.0f);
    return 1;
}

void elfPhoto::FillEmpty(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity)
{
    // The pass's own fill brush wins; the page's tint, scaled by the opacity, is used only without
    // one.
    if (sources && sources->pFill)
        target->FillGeometry(&m_geometry, sources->pFill, nullptr);
    else if (D2DSolidBrush* brush = target->GetSolideBrush(); brush && brush->GetBrush() && page)
    {
        brush->SetColor(D2DColorF(elfScaleAlpha(page->toARGB(0x5F02), opacity)));
        target->FillGeometry(m_geometry.GetGeometry(), brush->GetBrush(), nullptr);
    }
    DrawCameraButton(page, target, opacity, 0);
}

void elfPhoto::DrawCameraButton(elfPPage* page, D2DRenderTarget* target, DWORD opacity, DWORD)
{
    if (!page) return;
    zRect r = GetCameaButtonRect();
    // All sizes follow the button's height: at 1000, the first inset is 50, the line width 25 and
    // the inner ring's further inset 75.
    const LONG w = r.Height() / 20;
    r.DeflateRect(w, w);
    const LONG line = w / 2;
    target->fill_ellipse(elfScaleAlpha(page->toARGB(0x3F02), opacity), &r);
    target->draw_ellipse(elfScaleAlpha(page->toARGB(0x7F01), opacity), line, &r);
    r.DeflateRect(3 * line, 3 * line);
    target->draw_ellipse(elfScaleAlpha(page->toARGB(0xCF01), opacity), line, &r);
}

void elfPhoto::Render(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity, DWORD)
{
    if (!D2DRenderTarget::IsValid(target)) return;
    // Made from the rectangle once and kept; if that fails nothing is drawn, and the next render
    // tries again.
    if (!m_geometry.IsValid()) m_geometry.CreateRectGeometry(target->GetDevice(), PhotoRectF(m_rect));
    if (!m_geometry.IsValid()) return;
    // The camera comes before a taken photo, so an area being retaken shows the live picture while
    // its old key is still held.
    if (m_pCamera)
        DrawLiveFrame(page, target);
    else if (IsTaked())
        DrawPhoto(page, target);
    else
        FillEmpty(page, target, sources, opacity);
    // SetCamera only changes the pointer, so the live bitmap is released here, on the first render
    // after the camera has gone.
    if (m_pFrame && !m_pCamera) m_pFrame.reset();
    // Drawn last so that the outline lies over the picture's edge, even when no picture could be
    // drawn.
    if (sources && sources->pStroke)
        target->DrawGeometry(&m_geometry, sources->pStroke, sources->fPenWidth, sources->GetStrokeStyle());
}
