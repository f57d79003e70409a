// The content-stream writer of one page: structure, states, shapes, clips, text and pictures.
#include "graphics/pdf/render/xpdfrenderer.h"

#include "graphics/pdf/fonts/pdffont.h"
#include "graphics/pdf/fonts/pdffontdescriptor.h"
#include "graphics/pdf/fonts/pdfmapinfo.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfimage.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/pdfresources.h"
#include "graphics/pdf/render/pdfcontent.h"
#include "graphics/pdf/render/xgraphics.h"
#include "graphics/render/egitems.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace eg_pdf
{
using namespace eg_gi;

namespace
{
// One logical unit (1/10160 inch) in points.
constexpr double kPointsPerUnit = 72.0 / 10160.0;

// The page transform carries the scale from logical units to points: four decimals would write
// 0.0071 and draw everything 0.19 % too large, so its linear part keeps seven significant digits.
void AppendPageTransform(eAnsiString& text, const XMatrix& m)
{
    Gdiplus::REAL e[6];
    m.GetMatrix()->GetElements(e);
    for (int i = 0; i < 6; i++)
        text.AppendReal(std::clamp((double)e[i], -eAnsiString::kSizeLimit, eAnsiString::kSizeLimit), i < 4 ? 9 : 4, " ");
    text.AppendString("cm\n");
}

// Callers pass coordinates with y pointing down, and the sign change happens here: (100, 250) is
// written as 100 -250. Text and transforms are flipped elsewhere in the same way, so a point must
// not be negated before it comes here.
void AppendPoint(eAnsiString& text, double x, double y, const char* suffix)
{
    text.AppendNumber(x, 0, " ");
    text.AppendNumber(-y, 0, suffix);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and the end of the page

XPdfRenderer::XPdfRenderer(pdfPage* page, XGraphics* owner, int contentMode)
    : m_pDocument(page ? page->GetOwner() : nullptr), m_pPage(page),
      // The document's option 2 asks for CMYK transparency groups; colours stay RGB.
      m_colorMode(0), m_streamMode(0),
      m_pState(new pdfGraphicsState(this)), m_contentMode(contentMode), m_pGraphics(owner),
      m_pContent(page ? page->GetCurrentContent() : nullptr)
{
    if (m_pContent) m_pContent->SetRenderer(this);
}

// The back pointer is cleared only while it still names this writer. After Close there is no
// content left to detach. The current state is deleted here because it is never on the stack; the
// saved ones go with the stack.
XPdfRenderer::~XPdfRenderer()
{
    if (m_pContent && m_pContent->GetRenderer() == this) m_pContent->SetRenderer(nullptr);
    delete m_pState;
}

// Text is closed first, because ET has to come before the Q operators that PopState writes. One Q
// per open level then balances the stream. The returned buffer still belongs to m_content. A
// second call adds nothing, as text is closed and the stack is empty.
const char* XPdfRenderer::TakeContent(int* length)
{
    CloseText();
    while (m_stateStack.GetCount() > 0)
        PopState();
    if (length) *length = m_content.GetLength();
    return m_content.GetBuffer();
}

// Hands the finished operators to the content and drops all links to the page, so a later call
// returns at once. The page's current content is cleared only if it is still the one this writer
// filled.
void XPdfRenderer::Close()
{
    if (!m_pPage) return;
    int length = 0;
    const char* data = TakeContent(&length);
    if (m_pContent)
    {
        m_pContent->SetContentData(data, length);
        m_pContent->SetRenderer(nullptr);
    }
    if (m_pPage->GetCurrentContent() == m_pContent) m_pPage->SetCurrentContent(nullptr);
    m_pContent = nullptr;
    m_pGraphics = nullptr;
    m_pPage = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Structure

void XPdfRenderer::StartPageContent()
{
    // Level 0 means the page transform is not in force, level 1 holds just that transform, and
    // drawing happens from level 2 on. PushState below raises the level, so this body runs again
    // only after a pop back to level 0.
    if (m_pState->m_nLevel != 0) return;
    // A transform set before the first drawing is carried into it.
    XMatrix carried;
    m_pState->GetCurrentTransform(carried);

    m_pageTransform.GetMatrix()->Reset();
    double dx = 0, dy = 0;
    if (m_pPage)
    {
        dy = m_pPage->GetHeight().Point();
        const pdfTrimMargins& margins = m_pPage->GetMargins();
        if (margins.m_bSet)
        {
            dx = margins.m_left.Point();
            dy += margins.m_bottom.Point();
        }
        if (m_pPage->GetInteger(pdfInheritablePageKeys::Rotate) == 90)
            m_pageTransform.GetMatrix()->Rotate(90, Gdiplus::MatrixOrderPrepend);
    }
    // Each step is prepended, so a point is scaled first, then moved, then rotated. On an
    // unrotated page 842 points high without trim margins, the logical point (10160, 10160) is
    // written as 10160 -10160 and lands at (72, 770), one inch from the left and top edges.
    m_pageTransform.GetMatrix()->Translate((Gdiplus::REAL)dx, (Gdiplus::REAL)dy, Gdiplus::MatrixOrderPrepend);
    m_pageTransform.GetMatrix()->Scale((Gdiplus::REAL)kPointsPerUnit, (Gdiplus::REAL)kPointsPerUnit,
                                       Gdiplus::MatrixOrderPrepend);
    // The q has to precede the page transform, so that the matching Q takes the transform away
    // again.
    PushState();
    AppendPageTransform(m_content, m_pageTransform);

    // The written transform counts from the page transform, not from the default page space, so it
    // starts as the identity although a cm has just been written. The carried transform becomes
    // pending and is left out when it is the identity.
    m_pState->m_writtenTransform.GetMatrix()->Reset();
    m_pState->m_pendingTransform.GetMatrix()->Reset();
    m_pState->m_pendingTransform.SetElements(carried.GetMatrix());
    m_pState->m_bTransformPending = m_pState->m_pendingTransform.IsIdentity() ? 0 : 1;
}

// Opens the second q level, so that transforms and clips made while drawing can be undone by a Q
// that leaves the page transform in force. A pending transform is written last, outside any text
// object, because cm is not allowed between BT and ET.
void XPdfRenderer::EnterDrawingLevel()
{
    StartPageContent();
    if (m_pState->m_nLevel == 1)
    {
        EnsureGraphicsMode();
        PushState();
    }
    if (m_pState->m_bTransformPending)
    {
        EnsureGraphicsMode();
        m_pState->WritePendingTransform();
    }
}

void XPdfRenderer::EnsureGraphicsMode()
{
    if (m_streamMode == 2) m_content.AppendString("ET\n");
    m_streamMode = 1;
}

// Differs from EnsureGraphicsMode in leaving mode 0 as it is, so closing text on a page with no
// drawing changes nothing.
void XPdfRenderer::CloseText()
{
    if (m_streamMode != 2) return;
    m_content.AppendString("ET\n");
    m_streamMode = 1;
}

void XPdfRenderer::EnsureTextMode()
{
    if (m_streamMode == 2) return;
    m_streamMode = 2;
    m_content.AppendString("BT\n");
    // BT sets the stream's text matrix to the identity. Without the same reset here, the next Td
    // would be measured from a position in the previous text object.
    m_pState->m_textMatrix.Reset();
}

void XPdfRenderer::PrepareClip()
{
    if (m_pState->m_nLevel < 2) EnterDrawingLevel();
    EnsureGraphicsMode();
}

int XPdfRenderer::Prepare(const eg_pen* pen, const eg_brush* brush)
{
    return Prepare(pen, brush, -1, 0, 0, 0);
}

// Writes all state that a shape needs before its path begins, since PDF allows no state operators
// between path construction and painting. A style of -1 selects the ordinary brush. The result is
// zero when there is nothing to fill with, and callers choose the painting operator by it.
int XPdfRenderer::Prepare(const eg_pen* pen, const eg_brush* brush, int style, DWORD colour1, DWORD colour2,
                          int param)
{
    StartPageContent();
    EnsureGraphicsMode();
    EnterDrawingLevel();
    if (pen) m_pState->ApplyPen(pen, m_colorMode);
    if (!brush) return 0;
    if (style != -1) return m_pState->ApplyHatchPattern(brush, style, colour1, colour2, param);
    return m_pState->ApplyBrush(brush, m_colorMode, 0);
}

// ---------------------------------------------------------------------------------------------
// States and the transform

void XPdfRenderer::TakeTransform(const XMatrix& m)
{
    // Coordinates are written with y negated, so the transform needs the same flip to act on them.
    // The copy leaves the caller's matrix unchanged.
    XMatrix flipped(m);
    flipped.FlipY();
    m_pState->ChangeTransform(flipped);
}

// The state in use goes onto the stack and a duplicate becomes current, so later changes do not
// touch the saved one. The level equals the number of open q operators. Callers must have left
// text mode, as q is not allowed inside a text object.
void XPdfRenderer::PushState()
{
    m_stateStack.Push(m_pState);
    m_pState = m_pState->Duplicate();
    m_pState->m_nLevel = m_stateStack.GetCount();
    m_content.AppendString("q\n");
}

// The current state is discarded and the saved one returns with its own level and tag. An empty
// stack writes nothing, so no Q appears without its q.
void XPdfRenderer::PopState()
{
    pdfGraphicsState* top = m_stateStack.Pop();
    if (!top) return;
    delete m_pState;
    m_pState = top;
    m_content.AppendString("Q\n");
}

// The tag marks the state about to be saved, so it must be set before the push. Entering the
// drawing level first keeps the saved state above the page transform.
void XPdfRenderer::SaveTagged(XGraphicsState* tag)
{
    EnsureGraphicsMode();
    EnterDrawingLevel();
    m_pState->m_pTag = tag;
    PushState();
}

void XPdfRenderer::RestoreTagged(XGraphicsState* tag)
{
    EnsureGraphicsMode();
    PopToTag(tag);
}

void XPdfRenderer::PopToTag(XGraphicsState* tag)
{
    // A restored state keeps its tag, so restoring the same tag twice in a row pops nothing the
    // second time.
    if (m_pState->m_pTag == tag) return;
    // An unknown tag stops at the bottom state, which stays current: the writer always keeps a
    // state, and the stream stays balanced.
    while (m_stateStack.GetCount() > 0)
    {
        PopState();
        if (m_pState->m_pTag == tag) break;
    }
}

// ---------------------------------------------------------------------------------------------
// Shapes

int XPdfRenderer::PaintPath(const eAnsiString& pathText, const eg_pen* pen, const eg_brush* brush, int nonzero)
{
    // The path arrives as finished text, which lets an empty one return before any state is
    // written and lets Prepare put its operators ahead of the path. If the brush yields no fill, a
    // pen still strokes the outline.
    if (pathText.IsEmpty()) return 0;
    int fill = Prepare(pen, brush);
    m_content.AppendAnsiString(pathText);
    if (pen && fill)
        m_content.AppendString(nonzero ? "B\n" : "B*\n");
    else if (fill)
        m_content.AppendString(nonzero ? "f\n" : "f*\n");
    else if (pen)
        m_content.AppendString("S\n");
    else
        m_content.AppendString("n\n"); // neither pen nor usable brush: the path is ended unpainted
    return 1;
}

int XPdfRenderer::DrawLine(const eg_pen* pen, float x1, float y1, float x2, float y2)
{
    if (!pen) return 1;
    Prepare(pen, nullptr);
    AppendPoint(m_content, x1, y1, " m ");
    AppendPoint(m_content, x2, y2, " l S\n");
    return 1;
}

// The last point carries the stroke operator: three points give one m, one l and one l S. Fewer
// than two points write nothing and still count as success.
template <class P> static int WriteLines(XPdfRenderer& w, const eg_pen* pen, const P* points, int n)
{
    if (!pen || !points || n <= 1) return 1;
    w.Prepare(pen, nullptr);
    eAnsiString& text = w.Content();
    AppendPoint(text, points[0].X, points[0].Y, " m\n");
    for (int i = 1; i < n; i++)
        AppendPoint(text, points[i].X, points[i].Y, i + 1 < n ? " l\n" : " l S\n");
    return 1;
}

int XPdfRenderer::DrawLines(const eg_pen* pen, const Gdiplus::PointF* points, int n)
{
    return WriteLines(*this, pen, points, n);
}

int XPdfRenderer::DrawLines(const eg_pen* pen, const Gdiplus::Point* points, int n)
{
    return WriteLines(*this, pen, points, n);
}

int XPdfRenderer::DrawBezier(const eg_pen* pen, float x1, float y1, float x2, float y2, float x3, float y3,
                             float x4, float y4)
{
    if (!pen) return 1;
    Prepare(pen, nullptr);
    AppendPoint(m_content, x1, y1, " m\n");
    AppendPoint(m_content, x2, y2, " ");
    AppendPoint(m_content, x3, y3, " ");
    AppendPoint(m_content, x4, y4, " c S\n");
    return 1;
}

// Whole triples of control points only: a count that is not 1 + 3k drops the incomplete tail.
template <class P> static int WriteBeziers(XPdfRenderer& w, const eg_pen* pen, const P* points, int n)
{
    if (!pen || !points || n < 1) return 1;
    w.Prepare(pen, nullptr);
    eAnsiString& text = w.Content();
    AppendPoint(text, points[0].X, points[0].Y, " m\n");
    // Seven points give two curves, starting at i = 1 and i = 4. With six, i = 4 fails the test,
    // so the last two points are left out.
    for (int i = 1; i + 2 < n; i += 3)
    {
        AppendPoint(text, points[i].X, points[i].Y, " ");
        AppendPoint(text, points[i + 1].X, points[i + 1].Y, " ");
        AppendPoint(text, points[i + 2].X, points[i + 2].Y, " c\n");
    }
    text.AppendString("S\n");
    return 1;
}

int XPdfRenderer::DrawBeziers(const eg_pen* pen, const Gdiplus::PointF* points, int n)
{
    return WriteBeziers(*this, pen, points, n);
}

int XPdfRenderer::DrawBeziers(const eg_pen* pen, const Gdiplus::Point* points, int n)
{
    return WriteBeziers(*this, pen, points, n);
}

// Filled by the even-odd rule, so areas that a self-crossing outline encloses twice stay empty,
// such as the middle of a five-pointed star.
int XPdfRenderer::DrawPolygon(const eg_pen* pen, const eg_brush* brush, const Gdiplus::PointF* points, int n)
{
    eAnsiString text;
    if (points && n > 0) PolygonToContent(text, points, n);
    return PaintPath(text, pen, brush, 0);
}

int XPdfRenderer::DrawPolygon(const eg_pen* pen, const eg_brush* brush, const Gdiplus::Point* points, int n)
{
    eAnsiString text;
    if (points && n > 0) PolygonToContent(text, points, n);
    return PaintPath(text, pen, brush, 0);
}

int XPdfRenderer::DrawRectangle(const eg_pen* pen, const eg_brush* brush, float x, float y, float w, float h)
{
    eAnsiString text;
    // Both the origin and the height change sign: y = 100 with h = 50 starts at -100 and extends
    // to -150.
    RectangleToContent(text, x, -y, w, -h);
    return PaintPath(text, pen, brush, 1);
}

int XPdfRenderer::DrawEllipse(const eg_pen* pen, const eg_brush* brush, float x, float y, float w, float h)
{
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    path.AddEllipse(x, y, w, h);
    return DrawPath(pen, brush, &path);
}

int XPdfRenderer::DrawPath(const eg_pen* pen, const eg_brush* brush, const Gdiplus::GraphicsPath* path)
{
    eAnsiString text;
    if (path) PathToContent(text, path);
    return PaintPath(text, pen, brush, path && path->GetFillMode() == Gdiplus::FillModeWinding);
}

int XPdfRenderer::FillPathHatched(const eg_brush* brush, int style, DWORD colour1, DWORD colour2, int param,
                                  const Gdiplus::GraphicsPath* path)
{
    eAnsiString text;
    if (path) PathToContent(text, path);
    // A null path also leaves the text empty, so path is known to be set where its fill mode is
    // read below.
    if (text.IsEmpty()) return 0;
    int fill = Prepare(nullptr, brush, style, colour1, colour2, param);
    m_content.AppendAnsiString(text);
    if (!fill)
        m_content.AppendString("n\n");
    else
        m_content.AppendString(path->GetFillMode() == Gdiplus::FillModeWinding ? "f\n" : "f*\n");
    return 1;
}

void XPdfRenderer::SetClip(const Gdiplus::RectF& rect)
{
    PrepareClip();
    m_pState->ClipTo(rect);
}

void XPdfRenderer::SetClip(const Gdiplus::GraphicsPath* path)
{
    PrepareClip();
    m_pState->ClipTo(path);
}

// ---------------------------------------------------------------------------------------------
// Text

void XPdfRenderer::WriteRun(eAnsiString& run, int kerned)
{
    // The run arrives with its last string still open, for example (A)-50(B, and is closed here.
    // Numbers between strings are allowed only in the array form, TJ.
    run.AppendChar(')');
    if (kerned)
    {
        m_content.AppendChar('[');
        m_content.AppendAnsiString(run);
        m_content.AppendString("] TJ\n");
    }
    else
    {
        m_content.AppendAnsiString(run);
        m_content.AppendString(" Tj\n");
    }
}

// Writes glyph numbers with the font's own widths and corrects them where the given positions
// differ. Positions are baseline points in logical units, one per character. Each change of y
// starts a new run. Without a page, a descriptor or a font resource, the text is filled as
// outlines instead.
int XPdfRenderer::WriteGlyphRun(const WCHAR* text, int n, XFont* font, const eg_brush* brush,
                                const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix)
{
    if (n <= 0 || !text || !positions || !font || !font->GetSource()) return 1;
    ftOpenTypeDescriptor* descriptor = m_pPage ? GetFontDescriptor(font->GetSource()) : nullptr;
    pdfFontRes* resource = nullptr;
    if (descriptor)
    {
        // Levels and transforms come before BT because q and cm are not allowed inside a text
        // object. If no resource results, CloseText below ends the text object before the outlines
        // are drawn.
        EnterDrawingLevel();
        EnsureTextMode();
        resource = m_pState->ApplyFont(font, brush);
    }
    if (!resource || !resource->GetObject())
    {
        // A face the font code refuses is drawn as filled outlines from the first baseline.
        CloseText();
        const eg_win_font* source = font->GetSource();
        // GDI+ places text from the top of the line, so the ascent is taken off the baseline:
        // baseline 3000 with ascent 1800 gives a top of 1200. The zero size sets no wrapping
        // width.
        Gdiplus::RectF layout(positions[0].X, positions[0].Y - source->get_ascent(), 0, 0);
        return FillStringOutline(text, n, font, layout, nullptr, brush);
    }
    resource->GetObject()->AddChars(text, n);

    m_pState->PlaceText(font, positions[0].X, -positions[0].Y, matrix);
    double a = m_pState->m_textMatrix.m_matrix[0];
    if (a == 0)
    {
        // Text turned by 90 degrees: the baseline's length comes from both numbers.
        double b = m_pState->m_textMatrix.m_matrix[1];
        a = std::sqrt(a * a + b * b);
    }
    // One thousandth of the em in logical units, the measure TJ adjustments use. An em size of
    // 2000 with a = 1 gives 2. PlaceText must have run before, since it sets the matrix that a is
    // read from.
    double unit = font->GetSource()->get_em_size() * a / 1000.0;

    eAnsiString run;
    run.AppendChar('(');
    int glyphs = 0;
    int kerned = 0;
    int previous = -1;
    double previousX = 0;
    double lineY = positions[0].Y;
    for (int i = 0; i < n; i++)
    {
        int g = descriptor->GetGlyph(text[i]);
        // A character without a glyph leaves previous and previousX alone, so the next gap is
        // measured from the last glyph written and includes the skipped character's space.
        if (g < 0) continue;
        if (positions[i].Y != lineY)
        {
            if (glyphs) WriteRun(run, kerned);
            m_pState->MoveText(font, positions[i].X, -positions[i].Y, matrix);
            run.Empty();
            run.AppendChar('(');
            glyphs = 0;
            lineY = positions[i].Y;
            // The first glyph of a line is placed by MoveText, so it must not be adjusted against
            // the last glyph of the line before.
            previous = -1;
            kerned = 0;
        }
        else if (previous >= 0 && unit != 0)
        {
            // TJ subtracts its number from the advance, so a negative one widens the gap. With
            // unit 2, a step from x = 1000 to 2100 is 550; a glyph width of 500 gives -50, which
            // adds the missing 100 logical units.
            int advance = descriptor->GetGlyphWidth(previous);
            // Held in range: a wild position must not overflow the integer.
            double step = std::trunc((positions[i].X - previousX) / unit);
            int moved = (int)std::max(-1.0e6, std::min(1.0e6, step));
            if (advance - moved != 0)
            {
                run.AppendChar(')');
                run.AppendNumber(advance - moved, 0, "(");
                kerned = 1;
            }
        }
        run.AppendPdfChar((WORD)g);
        glyphs++;
        previous = g;
        previousX = positions[i].X;
    }
    if (glyphs) WriteRun(run, kerned);
    CloseText();
    return 1;
}

int XPdfRenderer::FillStringOutline(const WCHAR* text, int n, XFont* font, const Gdiplus::RectF& layout,
                                    const Gdiplus::StringFormat* format, const eg_brush* brush)
{
    if (n == 0 || !text || !font || !font->GetSource()) return 1;
    const LOGFONTW& logfont = font->GetSource()->get_logfont();
    // A face name may fill all LF_FACESIZE characters without a terminator. The extra zeroed
    // element ends the string in that case.
    WCHAR face[LF_FACESIZE + 1] = {};
    for (int i = 0; i < LF_FACESIZE && logfont.lfFaceName[i]; i++)
        face[i] = logfont.lfFaceName[i];
    Gdiplus::FontFamily family(face);
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    path.AddString(text, n, &family, font->GetSource()->get_style(), font->GetSource()->get_em_size(), layout,
                   format);
    return DrawPath(nullptr, brush, &path);
}

// ---------------------------------------------------------------------------------------------
// Pictures

int XPdfRenderer::DrawImage(Gdiplus::Image* image, float x, float y, float w, float h)
{
    // Null images and metafiles draw nothing but return 1; 0 is kept for a writer without a
    // document or page. The lookups come before any operator, so a picture that cannot be used
    // leaves the stream untouched.
    if (!image || image->GetType() != Gdiplus::ImageTypeBitmap) return 1;
    if (!m_pDocument || !m_pPage) return 0;
    const eg_gi::egImgSrc* source = m_pDocument->GetImageSourceCache().Lookup(image);
    if (!source) return 1;
    pdfImageRes* resource = m_pPage->GetImage(image, *source);
    // A picture the image code refuses draws nothing.
    if (!resource) return 1;
    StartPageContent();
    EnsureGraphicsMode();
    EnterDrawingLevel();
    // Images are painted with the fill opacity, so that of an earlier translucent brush would
    // otherwise carry over to the picture.
    m_pState->ApplyFillOpacity(1, m_colorMode);
    // PDF paints an image into the unit square, which this matrix stretches to w by h with its
    // lower left corner at (x, -y - h). For x = 100, y = 200, w = 300, h = 400 the picture spans
    // -600 to -200 vertically. The q and Q stay within this method, so the state stack does not
    // count them.
    m_content.AppendString("q ");
    m_content.AppendNumber(w, 0, " 0 0 ");
    m_content.AppendNumber(h, 0, " ");
    m_content.AppendNumber(x, 0, " ");
    m_content.AppendNumber(-y - h, 0, " cm ");
    m_content.AppendWideString(resource->GetName());
    m_content.AppendString(" Do Q\n");
    return 1;
}

int XPdfRenderer::DrawImage(Gdiplus::Image* image, const Gdiplus::RectF& dest, const Gdiplus::RectF&)
{
    return DrawImage(image, dest.X, dest.Y, dest.Width, dest.Height);
}

// ---------------------------------------------------------------------------------------------

pdfGraphicsStateStack::~pdfGraphicsStateStack()
{
    while (pdfGraphicsState* state = Pop())
        delete state;
}

// The stack owns a state from here until Pop hands it back. The link runs through the state
// itself, so a state can be on the stack only once.
void pdfGraphicsStateStack::Push(pdfGraphicsState* state)
{
    state->m_pNext = m_pHead;
    m_pHead = state;
    m_nCount++;
}

pdfGraphicsState* pdfGraphicsStateStack::Pop()
{
    if (!m_pHead) return nullptr;
    pdfGraphicsState* state = m_pHead;
    m_pHead = state->m_pNext;
    state->m_pNext = nullptr;
    m_nCount--;
    return state;
}
} // namespace eg_pdf
