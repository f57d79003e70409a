// The media holders: identities, constructors, stored forms, the empty photo frame's drawing
// and the played page's areas.
#include "document/segments/essegmedia.h"

#include <algorithm>
#include <cstring>

#include "base/zarchive.h"
#include "base/zobject.h"
#include "document/core/esundo.h"
#include "document/brushes/esbufmap.h"
#include "document/core/esrender.h"
#include "document/scene/elfmedia.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfphoto.h"
#include "graphics/render/eggraphics.h"
#include "document/style/esstylesheet.h"

#include <cmath>

// Gives the photo, video and sound segments their construction, storage, undo, drawing and page
// loading. Photo and video are pictures spanned by two corners and sound is a circle. What video
// and sound share, an option word and a file path, sits in one template whose store, copy and
// compare methods let the base go first and then treat those two members. On a played page, Load
// turns the stored geometry into elements handed to the subject, and photo and video build
// themselves first if they have no points yet.
const WCHAR esSegPhoto::classid_esSegPhoto[] = u"esSegPhoto";
const WCHAR esSegVideo::classid_esSegVideo[] = u"esSegVideo";
const WCHAR esSegAudio::classid_esSegAudio[] = u"esSegAudio";

namespace
{
// Sheets before this version store a byte in place of the options.
const DWORD kVerMediaOption = 0x01080216;

// The picture's three stored points over the rectangle: its corners and the crop point.
struct MediaFrame
{
    // The third point is not taken from the rectangle and stays (0, 0). A null rectangle leaves
    // all three there, so the constructors still have three points to pass.
    POINT pts[3] = {{0, 0}, {0, 0}, {0, 0}};
    explicit MediaFrame(const RECT* r)
    {
        if (!r) return;
        pts[0] = POINT{r->left, r->top};
        pts[1] = POINT{r->right, r->bottom};
    }
};

// Paths compare by their stored length: a path read from a file may hold a NUL.
int SameMedia(const stg_MEDIA_OPTION& option, const zwstr& file, const stg_MEDIA_OPTION& otherOption,
              const zwstr& otherFile)
{
    // Length is compared before content, and two empty paths are settled without calling memcmp.
    const int n = file.GetLength();
    if (option.dwValue != otherOption.dwValue || n != otherFile.GetLength()) return 0;
    return n == 0 || std::memcmp(file.Str(), otherFile.Str(), sizeof(WCHAR) * (size_t)n) == 0 ? 1 : 0;
}

// One routine serves both directions: options first, then the path. The reading order has to match
// the writing order, or everything stored afterwards is read from the wrong place.
void SerializeMedia(zArchive& ar, esStyleSheet* sheet, stg_MEDIA_OPTION& option, zwstr& file)
{
    if (ar.IsStoring())
    {
        ar.WriteDWord(option.dwValue);
        ar << file;
        return;
    }
    // Without a sheet the four-byte form is assumed. For an older sheet one byte is consumed,
    // which puts the archive at the start of the path, and option stays as the caller had it.
    if (sheet && esStyleSheet::version(sheet) < kVerMediaOption)
        ar.ReadByte();
    else
        option.dwValue = ar.ReadDWord();
    ar >> file;
}
// The media file's name changed, the old one recorded for undo.
int SetMediaName(esObject* seg, zwstr& member, const WCHAR* name)
{
    // A null name counts as an empty one, so passing null clears the path.
    const zwstr wanted(name ? name : u"");
    const int n = wanted.GetLength();
    if (member.GetLength() == n && (n == 0 || std::memcmp(member.GetString(), wanted.GetString(), sizeof(WCHAR) * (size_t)n) == 0))
        return 0;
    // Has to run before the assignment: the lambda writes member itself, which afterwards would be
    // the new name.
    if (esUndo* undo = esObject::GetUndo()) undo->Write(seg, ES_UNDO_MEDIA_FILE, [&](zArchive& ar) { ar << member; });
    member = wanted;
    seg->SetModifiedFlags(0);
    return 1;
}

// Undone or redone: the name now goes out, the recorded one comes back.
void SwapMediaName(esObject* seg, zwstr& member, WORD code, zArchive& out, zArchive& in)
{
    // The current name is written before it is replaced, as the same single string SetMediaName
    // records, so one swap serves both undo and redo.
    out << code << member;
    zwstr back;
    in >> back;
    member = back;
    seg->SetModifiedFlags(0);
}
} // namespace

// ---------------------------------------------------------------- photo

esSegPhoto::esSegPhoto()
{
    m_wType = ES_SEG_HOLDER_PHOTO;
}

// Unlike the point constructors of video and sound, this one passes the caller's code on.
esSegPhoto::esSegPhoto(zPoint p, WORD code) : esSegImage(p, code) {}

esSegPhoto::esSegPhoto(const RECT* r)
{
    m_wType = ES_SEG_HOLDER_PHOTO;
    // The temporary MediaFrame lives until the end of this statement, long enough for AddLines to
    // read its array. A pointer to pts kept beyond it would dangle.
    AddLines(MediaFrame(r).pts, 3);
    ResetLockedScale();
}

ZOBJECT_IDENTITY(esSegPhoto, esSegImage)

RECT esSegPhoto::GetCameaButtonRect() const
{
    if (m_nVertex < 2) return RECT{0, 0, 0, 0};
    zRect r(m_pVertex[0].x, m_pVertex[0].y, m_pVertex[1].x, m_pVertex[1].y);
    r.NormalizeRect();
    // For a frame from (0, 0) to (6000, 3000) the side is min(500, 1500, 2000) = 500 and the inset
    // 100, which gives the rectangle (5400, 100) to (5900, 600).
    LONG side = r.Height() / 6;
    side = std::min(side, r.Width() / 4);
    side = std::min<LONG>(side, 2000);
    const LONG m = side / 5;
    return RECT{r.right - side - m, r.top + m, r.right - m, r.top + side + m};
}

void esSegPhoto::DrawCameraButton(esRender* render)
{
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    zRect b = GetCameaButtonRect();
    // Everything scales with the button: a height of 500 gives an inset of 25 and a pen width of
    // 12, because d / 2 is an integer division. The inner ring is later set in by another 36,
    // three pen widths.
    const LONG d = b.Height() / 20;
    b.DeflateRect(d, d);
    const float p = (float)(d / 2);
    eg_graphics::egSolidBrush fill(Gdiplus::Color(render->MakeBrushColor(render->GetColor(0x3F02), 255)));
    g->FillEllipse(&fill, (float)b.left, (float)b.top, (float)b.Width(), (float)b.Height());
    eg_graphics::egPen ring(render->MakeSolidColor(0x7F01, 255), p);
    g->DrawEllipse(&ring, (float)b.left, (float)b.top, (float)b.Width(), (float)b.Height());
    b.DeflateRect((LONG)(3 * p), (LONG)(3 * p));
    eg_graphics::egPen lens(render->MakeSolidColor(0xCF01, 255), p);
    g->DrawEllipse(&lens, (float)b.left, (float)b.top, (float)b.Width(), (float)b.Height());
}

void esSegPhoto::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render) return;
    if (!m_pPts) Build(0);
    // The base draws whatever has a picture, and also a segment with too few vertices for a frame.
    // Only an empty frame with both corners goes on.
    if (GetImage() || m_nVertex < 2)
    {
        esSegImage::Draw(render, dp, m);
        return;
    }
    if (eg_graphics::egGraphics* g = render->GetGraphics(3))
    {
        const UINT state = g->Save();
        // Both matrices are prepended, m first, so a point passes through m_matrix, then m, then
        // whatever the graphics already held. Swapping the two lines would swap the first two
        // steps.
        if (m) g->MultiplyTransform(m, Gdiplus::MatrixOrderPrepend);
        g->MultiplyTransform(&m_matrix, Gdiplus::MatrixOrderPrepend);
        zRect r(m_pVertex[0].x, m_pVertex[0].y, m_pVertex[1].x, m_pVertex[1].y);
        r.NormalizeRect();
        eg_graphics::egSolidBrush tint(
            Gdiplus::Color(render->MakeBrushColor(render->GetColor(0x5F02), GetOpacity())));
        g->FillRectangle(&tint, r);
        // The button's rectangle is in local coordinates, so it must be drawn before Restore takes
        // the matrices off.
        DrawCameraButton(render);
        g->Restore(state);
    }
    // Receives m as an argument, so the transforms set above have to be gone by now. It also runs
    // when there was no graphics for the tint.
    esSeg::Draw(render, dp, m);
}

void esSegPhoto::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!page || !subject) return;
    if (!m_pPts) Build(0);
    LoadImageBrush(page, subject);
    if (m_nVertex >= 2)
    {
        const RECT frame{m_pVertex[0].x, m_pVertex[0].y, m_pVertex[1].x, m_pVertex[1].y};
        const ES_IMAGE_ATTRIB attrib = esBufMap::MackIndependentAttrib(page->GetColorScheme(), GetImageAttrib());
        subject->Add(page, new elfPhoto(subject, &frame, &attrib), 1);
    }
    esSegHolder::Load(page, subject, dp);
}

// ---------------------------------------------------------------- video and sound

template <class Self, class Base>
void esSegMediaOf<Self, Base>::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    Base::Serialize(ar, sheet, flags);
    SerializeMedia(ar, sheet, m_option, m_strFile);
}

template <class Self, class Base>
void esSegMediaOf<Self, Base>::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    Base::CopyFrom(src, exchanger);
    // The base has already copied its share. A source of another class, such as a plain picture,
    // leaves options and path untouched, and this test is also what makes the cast below valid.
    if (!src || src == this || !src->isKindOf(Self::ID())) return;
    const auto* from = static_cast<const Self*>(src);
    m_option = from->m_option;
    m_strFile = from->m_strFile;
}

template <class Self, class Base> int esSegMediaOf<Self, Base>::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!Base::IsEqual(other, sheet) || !other->isKindOf(Self::ID())) return 0;
    const auto* o = static_cast<const Self*>(other);
    return SameMedia(m_option, m_strFile, o->m_option, o->m_strFile);
}

template <class Self, class Base> int esSegMediaOf<Self, Base>::SetVideoFileName(const WCHAR* name)
{
    return SetMediaName(this, m_strFile, name);
}

template <class Self, class Base> void esSegMediaOf<Self, Base>::Undo(WORD code, zArchive& out, zArchive& in)
{
    // Other codes go to the base with both archives untouched, since nothing may be read or
    // written before it is known whose record this is.
    if (code != ES_UNDO_MEDIA_FILE)
    {
        Base::Undo(code, out, in);
        return;
    }
    SwapMediaName(this, m_strFile, code, out, in);
}

// The template's method bodies are here, while the header declares both instantiations extern.
// Another media class needs a line in each place, or its methods will not link.
template class esSegMediaOf<esSegVideo, esSegImage>;
template class esSegMediaOf<esSegAudio, esSegCircel>;

// ---------------------------------------------------------------- video

esSegVideo::esSegVideo()
{
    m_wType = ES_SEG_HOLDER_VIDEO;
}

esSegVideo::esSegVideo(const RECT* r, const WCHAR* file)
{
    m_wType = ES_SEG_HOLDER_VIDEO;
    AddLines(MediaFrame(r).pts, 3);
    ResetLockedScale();
    if (file) m_strFile = file;
}

esSegVideo::esSegVideo(zPoint p, WORD) : esSegMediaOf(p, ES_SEG_HOLDER_VIDEO) {}

ZOBJECT_IDENTITY(esSegVideo, esSegImage)

void esSegVideo::Resize(SIZE size, esUndo* undo)
{
    if (m_nVertex < 2 || size.cx <= 0 || size.cy <= 0) return;
    // The matrix is carried over unchanged, so only the second corner moves: first corner (1000,
    // 2000) and size 4000 by 3000 put it at (5000, 5000), wherever it was before.
    tag_HOLDERPOSITION pos{};
    pos.ptFirst = m_pVertex[0];
    pos.ptSecond = POINT{m_pVertex[0].x + size.cx, m_pVertex[0].y + size.cy};
    m_matrix.GetElements(pos.fMatrix);
    ResetObjectPostion(&pos, undo);
}

// ---------------------------------------------------------------- sound

esSegAudio::esSegAudio()
{
    m_wType = ES_SEG_HOLDER_AUDIO;
}

esSegAudio::esSegAudio(const RECT*)
{
    m_wType = ES_SEG_HOLDER_AUDIO;
    m_ptCenter = Gdiplus::PointF(1500.0f, 1500.0f);
    m_fRadius = 1500.0f;
    m_fAngle = 0;
}

esSegAudio::esSegAudio(zPoint p, WORD) : esSegMediaOf(p, ES_SEG_HOLDER_AUDIO) {}

ZOBJECT_IDENTITY(esSegAudio, esSegCircel)

// ---------------------------------------------------------------- played pages

namespace
{
// The path the page resolves; a file it cannot find keeps the stored name, so that the show
// still offers the media and a tap says which file is missing (the player opens only files
// under the document's folder, whatever the name says).
zwstr PlayPath(elfPage* page, const zwstr& stored)
{
    zwstr path = stored;
    page->CheckFilePath(path);
    return path.IsEmpty() ? stored : path;
}
} // namespace

void esSegVideo::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!page || !subject) return;
    if (!m_pPts) Build(0);
    LoadImageBrush(page, subject);
    // The holder's outline goes first, and the video joins it over the subject's elements: the
    // hit test asks those from the last, and the outline's geometry would otherwise take every
    // tap meant for the video. The video draws the outline with the same pen over its picture.
    esSegHolder::Load(page, subject, dp);
    if (m_nVertex < 2) return;
    // Works on a copy, so the whole-button flag reaches the page's element but not the options the
    // segment stores.
    stg_MEDIA_OPTION option = m_option;
    if (GetImage()) option.dwValue |= stg_MEDIA_OPTION::kWholeButton;
    const zwstr path = PlayPath(page, m_strFile);
    const RECT frame{m_pVertex[0].x, m_pVertex[0].y, m_pVertex[1].x, m_pVertex[1].y};
    subject->Add(page, new elfVideo(subject, &frame, path.GetString(), option), 0);
}

void esSegAudio::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!page || !subject) return;
    // The radius is cut to a whole number while the centre is rounded: centre 1500.6 and radius
    // 1500.9 give a square from 1 to 3001.
    const LONG r = (LONG)m_fRadius;
    const LONG cx = (LONG)std::lround(m_ptCenter.X), cy = (LONG)std::lround(m_ptCenter.Y);
    const RECT square{cx - r, cy - r, cx + r, cy + r};
    // The base's Load is not called here, so the rectangle, matrix and pen are set directly. The
    // square is in local coordinates and needs the matrix beside it.
    subject->SetRectB(&square, &m_matrix);
    if (dp) subject->AddPen(page, dp->pen, 1);
    const zwstr path = PlayPath(page, m_strFile);
    auto* audio = new elfAudio(subject, &square, path.GetString(), m_option);
    subject->Add(page, audio, 1);
    // The page's list receives the same element the subject was given, not a second one.
    if (m_option.IsAutoPlay()) page->AddAutoMedia(audio);
}
