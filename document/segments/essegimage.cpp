// The picture segment: frame and crop, the whole picture's rectangle, the crop drag and its
// handles, the recoloured bitmap cache, drawing, the scene brush, the stored form and undo.
#include "document/segments/essegimage.h"
#include "document/core/esimgsrcscope.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include "base/zarchive.h"
#include "base/zminimap.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esimagemodifiers.h"
#include "document/canvas/esimage.h"
#include "document/core/esdtimg.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/srcimage.h"
#include "document/segments/essegmatrix.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egimgsrc.h"
#include "graphics/render/egresource.h"

namespace
{
// Files before this version store the recolouring as a flags byte and optional words.
const DWORD kImageAttribVersion = 0x0106080C;
const WORD kNoImage = 0xFFFF;
const LONG kCropFull = 10000;

// Brings a crop given in hundred-thousandths to the stored ten-thousandths, so 25000 becomes 2500.
// A negative value ends at 0 and 123456, which gives 12345, ends at 10000, so the result fits one
// half of a crop word.
LONG ClampCrop(LONG v)
{
    return std::clamp<LONG>(v / 10, 0, kCropFull);
}

// Moves frame coordinate c (opposite edge o) so that it stays on the picture (edge e) and does
// not cross o; the crop amount of that edge over the extent n, 0 when the picture is too small.
int CropAmount(LONG e, LONG& c, LONG o, double n)
{
    // Leaves before c is touched, so on a tiny picture the dragged frame edge stays where it was
    // put. The test also keeps the division below away from a zero extent.
    if (n <= 10) return 0;
    // The side on which the opposite frame edge lies tells which way is inward, so the same code
    // serves left and right, top and bottom, and mirrored pictures. With e = 0, o = 900 and n =
    // 1000, c = -40 is pulled back to 0 and gives 0, while c = 300 stays and gives 3000.
    if (o < e)
    {
        if (c > e)
            c = e;
        else if (c < o)
            c = o;
    }
    else
    {
        if (c < e)
            c = e;
        else if (c > o)
            c = o;
    }
    // c is a reference, so the caller's frame corner has already been corrected here. The amount
    // is measured from that corrected place, which keeps the point and the crop word in step.
    return zTruncL(std::fabs((double)c - e) / n * 10000);
}

// Replaces bits 0-15 and keeps the upper half, so a new left or top amount does not disturb the
// right or bottom one stored in the same word.
LONG LowWord(LONG v, int amount)
{
    return (LONG)(((DWORD)v & 0xFFFF0000u) | ((DWORD)amount & 0xFFFFu));
}

// The counterpart for bits 16-31. The shift is done on an unsigned value, and the lower amount
// survives.
LONG HighWord(LONG v, int amount)
{
    return (LONG)(((DWORD)v & 0xFFFFu) | ((DWORD)amount << 16));
}

// The two amounts of one crop word applied to an edge pair, mirrored when far < near.
void Extend(LONG word, double extent, LONG& nearEdge, LONG& farEdge)
{
    // The extent passed in is that of the visible frame, which is what remains of the whole
    // picture after both cuts. Dividing it by the remaining share gives the size of one
    // ten-thousandth. With extent 600 and amounts 2500 and 1500, d is 6000 and the scale 0.1, so
    // the edges move out by 250 and 150 and the whole is 1000.
    if (!word) return;
    int a = (int)(word & 0xFFFF), b = (int)(word >> 16);
    double d = 10000.0 - a - b;
    // Two amounts that add up to 10000 or more would leave nothing, or less, to divide by. The
    // floor of 10 limits the scale to a tenth of the frame's extent, so a frame of 600 grows by at
    // most 60 for each unit of crop.
    if (d < 10.0) d = 10.0;
    const double scale = extent / d;
    if (a) a = zTruncL(a * scale);
    if (b) b = zTruncL(b * scale);
    // In 64 bits, kept to 32 as the earlier arithmetic kept it: stored edges reach the range's ends.
    if (farEdge < nearEdge)
    {
        nearEdge = (LONG)((long long)nearEdge + a);
        farEdge = (LONG)((long long)farEdge - b);
    }
    else
    {
        nearEdge = (LONG)((long long)nearEdge - a);
        farEdge = (LONG)((long long)farEdge + b);
    }
}
} // namespace

// One pointer shared by all pictures. ClipImage sets it, Build reads it to hold the picture still,
// and unMPSave and the destructor clear it when it names their own segment.
esSegImage* esSegImage::m_pClipping = nullptr;

const WCHAR esSegImage::classid_esSegImage[] = u"esSegImage";

ZOBJECT_IDENTITY(esSegImage, esSegHolder)

esSegImage::esSegImage()
{
    m_wType = ES_SEG_HOLDER_IMAGE;
}

esSegImage::esSegImage(zPoint p, WORD code) : esSegHolder(p, code)
{
    const POINT crop{0, 0};
    // The crop point has to be vertex 2, so it is appended after the holder's constructor has
    // stored the two corners.
    AddLines(&crop, 1);
}

esSegImage::esSegImage(esImageObj* img, const RECT* frame, const RECT* crop) : m_pImage(img)
{
    m_wType = ES_SEG_HOLDER_IMAGE;
    // Stays zero for whatever is not given: without a crop, point 2 means not cropped.
    POINT pts[3] = {{0, 0}, {0, 0}, {0, 0}};
    if (frame)
    {
        pts[0] = POINT{frame->left, frame->top};
        pts[1] = POINT{frame->right, frame->bottom};
        if (crop)
        {
            // Packs two amounts into one coordinate. A left crop of 25000 and a right crop of
            // 10000 become 2500 and 1000, stored as 2500 + 1000 * 65536 = 65538500.
            pts[2].x = LowWord(0, ClampCrop(crop->left)) | HighWord(0, ClampCrop(crop->right));
            pts[2].y = LowWord(0, ClampCrop(crop->top)) | HighWord(0, ClampCrop(crop->bottom));
        }
    }
    else
    {
        esImage image(img);
        const zSize size = image.GetLagicSize();
        pts[1] = POINT{size.cx, size.cy};
    }
    AddLines(pts, 3);
    ResetLockedScale();
    m_btRectFlags = 0x18;
}

esSegImage::~esSegImage()
{
    // A drag must never go on with a picture that is gone.
    if (m_pClipping == this) m_pClipping = nullptr;
    // Gives back the one reference this segment holds on its recoloured bitmap.
    UpdateImage();
}

POINT esSegImage::GetCropPoint() const
{
    // Segments that still have two points read as uncropped, so callers need not check the vertex
    // count before asking.
    return m_nVertex >= 3 ? m_pVertex[2] : POINT{0, 0};
}

int esSegImage::GetBaseLine() const
{
    return m_pImage ? m_pImage->GetBaseLine() : -1;
}

// Clearing the pointer after the release makes a second call harmless. The bitmap is not rebuilt
// here: the next GetImage makes a new one if the attributes call for it.
void esSegImage::UpdateImage()
{
    if (m_pBufMap) m_pBufMap->Release();
    m_pBufMap = nullptr;
}

WORD esSegImage::ImageIndex() const
{
    return m_pImage ? m_pImage->m_wIndex : kNoImage;
}

// Turns a stored index back into a picture through the style sheet of the open history. An index
// past the end of the list gives no picture, but without a history or sheet the present picture
// stays. The cache and the modified flag are left to the callers, Undo and Undata.
void esSegImage::SetImageByIndex(WORD index)
{
    if (index == kNoImage)
    {
        m_pImage = nullptr;
        return;
    }
    esUndo* undo = esObject::GetUndo();
    esStyleSheet* sheet = undo ? undo->GetStyleSheet() : nullptr;
    if (!sheet) return;
    esImageSheet* list = sheet->GetImageSheet();
    m_pImage = index < list->GetCount() ? list->GetStyleObj(index) : nullptr;
}

int esSegImage::ResetImage(const esImageObj* img)
{
    if (!img || img == m_pImage) return 0;
    // The old index and crop must be written before either is changed. Undo reads them back in
    // this same order, so the two methods have to be altered together.
    if (esUndo* undo = esObject::GetUndo())
    {
        const WORD index = ImageIndex();
        const POINT crop = GetCropPoint();
        undo->Write(this, ES_UNDO_IMAGE_RESET, [&](zArchive& ar) { ar << index << crop; });
    }
    m_pImage = const_cast<esImageObj*>(img);
    // The amounts were shares of the former picture and mean nothing for the new one. The frame
    // corners stay, so the new picture fills the same frame.
    if (m_nVertex >= 3) m_pVertex[2] = POINT{0, 0};
    UpdateImage();
    SetModifiedFlags(0);
    return 1;
}

esPicBrush* esSegImage::MackPicBrush() const
{
    if (!m_pImage) return nullptr;
    // The brush is new on each call and belongs to the caller. It receives the recolouring and the
    // segment matrix as six plain numbers.
    auto* brush = new esPicBrush(static_cast<const esImageObj*>(m_pImage));
    brush->SetImageAttrib(m_attrib.flags, m_attrib.color);
    float elements[6];
    m_matrix.GetElements(elements);
    brush->SetMatrixElements(elements);
    return brush;
}

// ---------------------------------------------------------------- frame and crop

void esSegImage::GetDestRect(zRect& r) const
{
    // With fewer than two corners there is no frame, and the caller gets an empty rectangle
    // instead of whatever r held before.
    if (m_nVertex < 2)
    {
        r = zRect();
        return;
    }
    r = zRect(m_pVertex[0].x, m_pVertex[0].y, m_pVertex[1].x, m_pVertex[1].y);
    const POINT crop = GetCropPoint();
    // The width is worked out before Extend moves the edges, so both cuts are scaled by the
    // frame's own size. A frame from 0 to 600 with amounts 2500 and 1500 yields -250 to 750, and
    // 250 of those 1000 units are indeed a quarter.
    Extend(crop.x, std::fabs((double)r.right - r.left), r.left, r.right);
    Extend(crop.y, std::fabs((double)r.bottom - r.top), r.top, r.bottom);
}

void esSegImage::GetSrcRect(zRect& r) const
{
    const POINT crop = GetCropPoint();
    if (!crop.x && !crop.y) return;
    // Both extents are taken before an edge moves, so each cut is a share of the whole picture and
    // not of what the previous cut left. On 800 by 600 pixels, a left amount of 2500 moves the
    // left edge to 200 and a bottom amount of 1000 moves the bottom edge to 540. The signed
    // extents make a mirrored rectangle shrink inward too.
    const double w = (double)r.right - r.left, h = (double)r.bottom - r.top;
    // The order is left, top, right, bottom: the two low halves come first, then the two high
    // halves.
    const int amounts[4] = {(int)(crop.x & 0xFFFF), (int)(crop.y & 0xFFFF), (int)(crop.x >> 16), (int)(crop.y >> 16)};
    auto add = [](LONG& edge, double by) { edge = (LONG)((long long)edge + zTruncL(by)); };
    if (amounts[0]) add(r.left, amounts[0] * w / 10000.0);
    if (amounts[1]) add(r.top, amounts[1] * h / 10000.0);
    if (amounts[2]) add(r.right, -(amounts[2] * w / 10000.0));
    if (amounts[3]) add(r.bottom, -(amounts[3] * h / 10000.0));
}

void esSegImage::ClipImage(zPoint p, int index, UINT)
{
    // A drag step writes to the crop point, so a segment without one is left alone. The method
    // also relies on m_rcImage from an earlier Build as the fixed picture the frame moves over.
    if (m_nVertex < 3) return;
    // The points and m_rcImage are in the segment's own coordinates, so the canvas point is
    // brought there before anything is compared.
    const POINT local = Invert(POINT{p.x, p.y});
    MovePointForFree(m_pVertex, local, index, 0);
    ResetLockedScale();
    // Bits stand for edges: 1 left, 2 top, 4 right, 8 bottom. Handles 0 to 3 are corners and move
    // two edges, 4 to 7 are sides and move one. Handle 2, for example, is 2 | 4, the top right
    // corner. An index outside the table selects no edge, so no crop amount changes.
    static const int kEdges[8] = {1 | 2, 4 | 8, 2 | 4, 1 | 8, 1, 4, 2, 8};
    const int edges = index >= 0 && index < 8 ? kEdges[index] : 0;
    const double w = std::labs(m_rcImage.right - m_rcImage.left);
    const double h = std::labs(m_rcImage.bottom - m_rcImage.top);
    POINT* v = m_pVertex;
    // CropAmount may also push the frame corner back onto the picture, since it takes that corner
    // by reference. With the picture's left edge at 0 and a width of 1000, a corner dragged to 300
    // stores 3000 in the low half, and the right amount in the high half is kept.
    if (edges & 1) v[2].x = LowWord(v[2].x, CropAmount(m_rcImage.left, v[0].x, v[1].x, w));
    if (edges & 2) v[2].y = LowWord(v[2].y, CropAmount(m_rcImage.top, v[0].y, v[1].y, h));
    if (edges & 4) v[2].x = HighWord(v[2].x, CropAmount(m_rcImage.right, v[1].x, v[0].x, w));
    if (edges & 8) v[2].y = HighWord(v[2].y, CropAmount(m_rcImage.bottom, v[1].y, v[0].y, h));
    // Must be set before the next Build. Otherwise m_rcImage would be worked out again from the
    // truncated amounts and the picture could creep a little with every step of the drag.
    m_pClipping = this;
    UpdateImage();
    SetModifiedFlags(0);
}

void esSegImage::Build(int flag)
{
    esSegRect::Build(flag);
    // During a crop drag the picture stays still under the moving frame.
    if (m_pClipping != this) GetDestRect(m_rcImage);
}

void esSegImage::BuildEx(esSeg* from, float t)
{
    // Unlike Build, this refreshes the picture's rectangle without asking whether a crop drag is
    // going on.
    esSegRect::BuildEx(from, t);
    GetDestRect(m_rcImage);
}

void esSegImage::unMPSave(zArchive& ar)
{
    // The drag ends before the base class takes over, so a Build from here on works out m_rcImage
    // from the frame and crop again.
    if (m_pClipping == this) m_pClipping = nullptr;
    esSegRect::unMPSave(ar);
}

// ---------------------------------------------------------------- drawing

int esSegImage::IsPlainAttrib() const
{
    // Neutral means 0x80 in bits 8-15 and in bits 16-23, zero in the top byte and in the low five
    // bits, no colour and full opacity. Flags of 0x00808000 pass. Bits 5-7 are not looked at, so
    // 0x008080E0 passes as well.
    const DWORD f = m_attrib.flags;
    return m_byOpacity == 255 && ((f >> 8) & 0xFF) == 0x80 && ((f >> 16) & 0xFF) == 0x80 && (f >> 24) == 0 &&
                   (f & 0x1F) == 0 && m_attrib.color == 0
               ? 1
               : 0;
}

// Hands a picture to the callback instead of returning it, because its lifetime and its
// registration may end with the call. The callback must not keep the pointer: a tool picture is
// released straight afterwards. Without a renderer, an image or a known type the callback is not
// called at all.
void esSegImage::GetImage(esRender* render, const std::function<void(Gdiplus::Image*)>& use)
{
    if (!render || !m_pImage) return;
    esImage image(m_pImage);
    const int type = image.GetType();
    if (!type) return;
    esDtImg* data = image.GetDtImg();
    if (type == 1 && !IsPlainAttrib())
    {
        // The cached bitmap is reused as long as it still fits this renderer, the attributes and
        // the opacity. Otherwise a new one is built from the image.
        if (!m_pBufMap || !m_pBufMap->CheckColoration(render, &m_attrib, m_byOpacity))
        {
            esBufMap* map = image.CreateBufferedBitmap();
            if (map)
            {
                map->Build(render, &m_attrib, m_byOpacity);
                if (render->IsToolMode())
                {
                    // Tool pictures are made once: nothing to keep.
                    use(map->GetBitmap());
                    map->Release();
                    return;
                }
            }
            // The old bitmap is released before the new pointer is stored, and the creation
            // reference of the new one becomes the one this segment holds. If no bitmap could be
            // made, the cache ends up null and the image's own picture is handed out further down.
            UpdateImage();
            m_pBufMap = map;
        }
    }
    else
    {
        if (render->IsToolMode())
        {
            Gdiplus::Image* own = image.GetImage();
            esImageSourceScope registered(render->GetImgManager(), own, eg_gi::egImgSrc(data));
            use(own);
            return;
        }
        // The attributes may have become neutral since the last drawing. A bitmap left here would
        // be picked up by the test below and show the old colours.
        UpdateImage();
    }
    eg_gi::egImageCache* manager = render->IsPdfDevice() ? render->GetImgManager() : nullptr;
    if (m_pBufMap)
    {
        esBufMap* map = m_pBufMap;
        // The callback runs foreign code that could lead to UpdateImage. The extra reference keeps
        // the bitmap alive until the call is over, whatever happens to the cache in the meantime.
        map->AddRef();
        Gdiplus::Image* bitmap = map->GetBitmap();
        // The recoloured picture is a source of its own: the stored data plus how it was recoloured.
        eg_gi::egImgSrc source(data);
        if (manager)
            source.Write(1,
                         [&](zArchive& ar)
                         {
                             ar.WriteByte(m_byOpacity);
                             ar << m_attrib.flags << m_attrib.color;
                         });
        {
            // The inner block ends the registration before the reference is released, so the
            // manager is not left with an entry for a bitmap that may be gone.
            esImageSourceScope registered(manager, bitmap, source);
            use(bitmap);
        }
        map->Release();
        return;
    }
    Gdiplus::Image* own = image.GetImage();
    esImageSourceScope registered(manager, own, eg_gi::egImgSrc(data));
    use(own);
}

void esSegImage::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render) return;
    // m_rcImage is filled by Build, so the segment must be built before the picture can be placed.
    if (!m_pPts) Build(0);
    if (m_pImage && m_nVertex >= 3)
    {
        GetImage(render, [&](Gdiplus::Image* picture) {
            if (!picture) return;
            const BYTE alpha = render->GetTotalTransparent();
            eg_graphics::egGraphics* g = render->GetGraphics(3);
            if (!g) return;
            // The early returns all come before this line, so each Save is matched by the Restore
            // at the end.
            const UINT state = g->Save();
            g->SetInterpolationMode((Gdiplus::InterpolationMode)7);
            Gdiplus::Matrix combined = esOwnThenView(m_matrix, m);
            g->MultiplyTransform(&combined, Gdiplus::MatrixOrderPrepend);
            // The picture is drawn whole into m_rcImage and the clip cuts it down to the frame:
            // with a frame from 0 to 600 and a picture from -250 to 750, the middle 600 units
            // show. The clip is set after the transform because both rectangles are in the
            // segment's own coordinates.
            const POINT crop = m_pVertex[2];
            if (crop.x || crop.y)
            {
                const POINT* v = m_pVertex;
                g->SetClip(Gdiplus::RectF((float)v[0].x, (float)v[0].y, (float)(v[1].x - v[0].x),
                                          (float)(v[1].y - v[0].y)));
            }
            eg_graphics::egImage source(picture);
            const Gdiplus::RectF dest((float)m_rcImage.left, (float)m_rcImage.top,
                                      (float)(m_rcImage.right - m_rcImage.left),
                                      (float)(m_rcImage.bottom - m_rcImage.top));
            if (picture->GetType() == Gdiplus::ImageTypeBitmap)
                g->DrawImage(&source, dest, 0.0f, 0.0f, (float)picture->GetWidth(), (float)picture->GetHeight(), alpha);
            else
                g->DrawImage(&source, dest.X, dest.Y, dest.Width, dest.Height);
            g->Restore(state);
        });
    }
    // Comes last so that the frame path lies over the picture, and runs even when there is no
    // picture to show.
    esSeg::Draw(render, dp, m);
}

void esSegImage::DrawClipBox(esRender* render)
{
    if (!render || m_nVertex < 2) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    const UINT state = g->Save();
    // The marks are worked out in the segment's own coordinates, so they turn and stretch with the
    // picture.
    g->MultiplyTransform(&m_matrix, Gdiplus::MatrixOrderPrepend);
    const int handle = render->GetPointSize();
    const float w = render->GetLPM(handle / 2 + 1, 0.01f);
    // The white pen is wider by o, so half of o shows on either side of the black line.
    const float o = 2 * render->GetLPM(1, 0.01f);
    zRect r(m_pVertex[0].x, m_pVertex[0].y, m_pVertex[1].x, m_pVertex[1].y);
    // A mirrored frame has its corners swapped. After this, left and top are the smaller values,
    // which the outward shift below depends on.
    r.NormalizeRect();
    // Pens draw centred on their line. Moving the lines out by half a width puts the black marks
    // just outside the frame, with their inner side on its edge.
    const float left = r.left - w / 2, top = r.top - w / 2, right = r.right + w / 2, bottom = r.bottom + w / 2;
    eg_graphics::egPen outer(0xFFFFFFFF, w + o);
    eg_graphics::egPen inner(0xFF000000, w);
    // Square caps at both ends: the marks meet the corners without a notch.
    for (eg_graphics::egPen* pen : {&outer, &inner})
        pen->SetLineCap((Gdiplus::LineCap)1, (Gdiplus::LineCap)1, (Gdiplus::DashCap)0);
    // A bracket arm is eight pen widths long, and G is half the length of a side bar. With w = 30,
    // L is 240 and G is 480 / 3 = 160, so a bar is 320 long.
    const float L = 8 * w;
    const float G = (float)(zTruncL(2 * L) / 3);
    const float mx = (left + right) / 2, my = (top + bottom) / 2;
    const Gdiplus::PointF marks[4][3] = {{{left, top + L}, {left, top}, {left + L, top}},
                                         {{left, bottom - L}, {left, bottom}, {left + L, bottom}},
                                         {{right, bottom - L}, {right, bottom}, {right - L, bottom}},
                                         {{right, top + L}, {right, top}, {right - L, top}}};
    const Gdiplus::PointF bars[4][2] = {{{left, my - G}, {left, my + G}},
                                        {{right, my - G}, {right, my + G}},
                                        {{mx - G, top}, {mx + G, top}},
                                        {{mx - G, bottom}, {mx + G, bottom}}};
    // White goes down before black for each mark, or the wider white line would hide the black
    // one.
    for (int i = 0; i < 4; i++)
    {
        g->DrawLines(&outer, marks[i], 3);
        g->DrawLines(&inner, marks[i], 3);
    }
    for (int i = 0; i < 4; i++)
    {
        g->DrawLine(&outer, bars[i][0], bars[i][1]);
        g->DrawLine(&inner, bars[i][0], bars[i][1]);
    }
    g->Restore(state);
}

// ---------------------------------------------------------------- scene

int esSegImage::LoadImageBrush(elfPage* page, elfSubject* subject)
{
    if (!page || !subject || !m_pImage) return 0;
    const int type = m_pImage->GetType();
    // Other kinds make no brush. The zero tells Load to leave out the frame geometry too, so no
    // rectangle is added without a picture to fill it.
    if (type != 1 && type != 2) return 0;
    // The page keeps the picture once by its digest; the brush is made on that source.
    srcImage* source = page->AddImage(m_pImage->GetDtImg());
    if (!source) return 0;
    const UINT w = source->GetWidth(), h = source->GetHeight();
    if (!w || !h) return 0;
    // Maps source pixels to the whole picture's rectangle, not to the frame. A picture 200 pixels
    // wide over -250 to 750 gets scale 5 and offset -250, so pixel 50 lands on 0. The empty sizes
    // were turned away above because they are the divisors here.
    const float placement[6] = {(float)(m_rcImage.right - m_rcImage.left) / (float)w, 0, 0,
                                (float)(m_rcImage.bottom - m_rcImage.top) / (float)h, (float)m_rcImage.left,
                                (float)m_rcImage.top};
    // The scene has no colour scheme of its own: scheme references are resolved now.
    const ES_IMAGE_ATTRIB attrib = esBufMap::MackIndependentAttrib(page->GetColorScheme(), &m_attrib);
    auto* brush = new elfBitmapBrush(source, &attrib);
    brush->SetOpacity(m_byOpacity);
    brush->SetTransfrom(placement);
    subject->Add(page, brush, 1);
    return 1;
}

void esSegImage::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!m_pPts) Build(0);
    // The brush is added before the rectangle it fills. The rectangle is just the frame while the
    // brush spans the whole picture, so the crop comes about without a clip. The holder's own
    // parts follow on top.
    if (m_nVertex >= 2 && LoadImageBrush(page, subject))
    {
        auto* geometry = new elfSimpleGeometry(2);
        const RECT frame{m_pVertex[0].x, m_pVertex[0].y, m_pVertex[1].x, m_pVertex[1].y};
        geometry->AddRectangle(&frame);
        subject->Add(page, geometry, 1);
    }
    esSegHolder::Load(page, subject, dp);
}

// ---------------------------------------------------------------- styles, copies, storage

void esSegImage::CollectStyles(esStyleSheet* sheet) const
{
    esSegHolder::CollectStyles(sheet);
    // A picture whose index is 0xFFFF is not an entry of the list, so there is nothing to mark.
    if (sheet && m_pImage && m_pImage->m_wIndex != kNoImage)
        sheet->GetImageSheet()->CollectStyles(m_pImage->m_wIndex, 1);
}

int esSegImage::IsEqual(esObject* other, esStyleSheet* sheet)
{
    // The kind is checked before the cast below. Pictures are compared by pointer, so two list
    // entries with the same content count as different.
    if (!esSegRect::IsEqual(other, sheet) || !other->isKindOf(esSegImage::ID())) return 0;
    const esSegImage* image = static_cast<const esSegImage*>(other);
    return image->m_pImage == m_pImage && image->m_byOpacity == m_byOpacity &&
                   std::memcmp(&image->m_attrib, &m_attrib, sizeof m_attrib) == 0
               ? 1
               : 0;
}

void esSegImage::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSegHolder::CopyFrom(src, exchanger);
    if (!src || src == this || !src->isKindOf(esSegImage::ID())) return;
    const esSegImage* from = static_cast<const esSegImage*>(src);
    m_byOpacity = from->m_byOpacity;
    // With an exchanger the copy goes to another style sheet, where the source's entry has to be
    // looked up by its index. Without one, both segments point to the same entry.
    if (exchanger)
    {
        const WORD index = from->ImageIndex();
        m_pImage = index == kNoImage ? nullptr : exchanger->GetImage(index);
    }
    else
        m_pImage = from->m_pImage;
    m_attrib = from->m_attrib;
    // The copy builds its own bitmap: a shared cache would be released twice.
    UpdateImage();
}

void esSegImage::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSegHolder::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        // The loading branch for current files reads these four values in the same order: opacity,
        // index, flags, colour.
        ar << m_byOpacity << ImageIndex();
        ar << m_attrib.flags << m_attrib.color;
        return;
    }
    // Dropped before the new values are read, since the bitmap belongs to the old picture and
    // colours.
    UpdateImage();
    if (sheet && sheet->version() < kImageAttribVersion)
    {
        m_byOpacity = ar.ReadByte();
        const BYTE old = ar.ReadByte();
        // These two optional words are not used, but they must be read past or everything after
        // them would be taken from the wrong place.
        if (old & 1) ar.ReadDWord();
        if (old & 2) ar.ReadDWord();
        if (old & 4)
        {
            const DWORD v = ar.ReadDWord();
            // A zero word leaves the attributes as they are. Otherwise its fields are moved to
            // their present places, the second and third bytes changing sides: 0x00604032 gives
            // colour 2, 0x40 in bits 16-23, 0x60 in bits 8-15 and 3 in the low five bits.
            if (v)
            {
                DWORD f = m_attrib.flags;
                m_attrib.color = v & 0x0F;
                f = (f & ~0x00FF0000u) | (((v >> 8) & 0xFF) << 16);
                f = (f & ~0x0000FF00u) | (((v >> 16) & 0xFF) << 8);
                f = (f & ~0x1Fu) | ((v >> 4) & 0x0F);
                m_attrib.flags = f;
            }
        }
        m_pImage = esImageObj::Read(ar, sheet);
    }
    else
    {
        m_byOpacity = ar.ReadByte();
        m_pImage = esImageObj::Read(ar, sheet);
        m_attrib.flags = ar.ReadDWord();
        m_attrib.color = ar.ReadDWord();
    }
    // The crop point is added once the rest has been read, so that Draw and ClipImage, which need
    // three points, work on old pictures as well.
    if (m_nVertex == 2)
    {
        const POINT crop{0, 0};
        AddLines(&crop, 1);
    }
}

void esSegImage::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != ES_UNDO_IMAGE_RESET)
    {
        esSegHolder::Undo(code, out, in);
        return;
    }
    // The present state goes out before the recorded one comes in, in the same layout, so the
    // record written here can undo this step in turn.
    const POINT crop = GetCropPoint();
    out << code << ImageIndex() << crop;
    const WORD index = in.ReadWord();
    POINT back;
    in >> back;
    SetImageByIndex(index);
    if (m_nVertex >= 3) m_pVertex[2] = back;
    UpdateImage();
    SetModifiedFlags(0);
}

void* esSegImage::Undata(WORD& code, void* data, int& size)
{
    if (code == ES_UNDO_IMAGE_OPACITY && data && size >= 1)
    {
        // The swap leaves the former opacity in the caller's buffer, so the same record serves for
        // undo and redo. A record that is too short falls through to the handlers below.
        std::swap(m_byOpacity, *static_cast<BYTE*>(data));
        UpdateImage();
        SetModifiedFlags(0);
        return data;
    }
    if (code == ES_UNDO_IMAGE_INDEX && data && size >= 2)
    {
        WORD recorded;
        // Copied byte by byte because the record's buffer need not be aligned for a WORD. The
        // present index takes its place before the recorded one is applied.
        std::memcpy(&recorded, data, 2);
        const WORD now = ImageIndex();
        std::memcpy(data, &now, 2);
        SetImageByIndex(recorded);
        UpdateImage();
        SetModifiedFlags(0);
        return data;
    }
    // The modifiers get the first try at the remaining codes, and what they do not know goes to
    // the holder.
    esImageModifiers modifiers(this);
    if (modifiers.Undata(code, data, size)) return data;
    return esSegHolder::Undata(code, data, size);
}

void esSegImage::MakeImageModifier(esImageModifiers* modifiers)
{
    // Passes the addresses of this segment's own fields, so the modifiers must not be used after
    // the segment is gone.
    if (modifiers) modifiers->Set(this, &m_attrib, &m_byOpacity);
}
