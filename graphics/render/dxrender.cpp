/*
 * Draws shapes, text and pictures through a Direct2D target bound to a GDI device context, while
 * callers keep to GDI+ types and conventions. BindToDC ties the target to a context and sets the
 * starting transform, BeginDraw opens the drawing phase with a stack of states, and EndDraw or
 * UnbindDC closes it; saving and clipping need that stack. An entry holds the clips pushed under
 * it and the visible rectangle in target pixels. Draw calls turn the device-neutral pen, brush,
 * font or geometry into its native object first. Metafiles and rectangles with a path gradient
 * take detours through GDI+ and a software bitmap.
 */
#include "graphics/render/dxrender.h"

#include "graphics/render/dxresource.h"
#include "graphics/render/egbitmapdata.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egitems.h"

#include <dwrite.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

namespace eg_d2d
{
using namespace eg_gi;

namespace
{
// Guards the two factory pointers below, which all renderers in the process share. It is not
// recursive, so code that holds it must not call GetD2DFactory or GetDWriteFactory.
std::mutex g_factoryLock;
ID2D1Factory* g_d2dFactory = nullptr;
IDWriteFactory* g_dwriteFactory = nullptr;

// A side at or below this length makes a rectangle empty. Negative sides count too, which is how
// Narrow recognises two rectangles that don't meet.
const float kEmpty = 1.1920929e-7f;
const int kStackStep = 256;

bool is_empty(const Gdiplus::RectF& r)
{
    return r.Width <= kEmpty || r.Height <= kEmpty;
}

D2D1_RECT_F corners_of(const Gdiplus::RectF& r)
{
    return {r.X, r.Y, r.X + r.Width, r.Y + r.Height};
}

// The axis-aligned box around the rectangle's four corners as the matrix maps them.
Gdiplus::RectF map_box(const D2D1_MATRIX_3X2_F& m, const Gdiplus::RectF& r)
{
    const D2D1_POINT_2F c[4] = {{r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X + r.Width, r.Y + r.Height}, {r.X, r.Y + r.Height}};
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (int i = 0; i < 4; i++)
    {
        // Points are row vectors, with the translation in the third row. Under a quarter turn (_12
        // = 1, _21 = -1) the box 0, 0, 10, 5 has corners at x 0 and -5 and y 0 and 10, so the
        // result is -5, 0, 5, 10.
        float x = c[i].x * m._11 + c[i].y * m._21 + m._31, y = c[i].x * m._12 + c[i].y * m._22 + m._32;
        // The first corner seeds all four limits; starting from the zeros above would pull the
        // origin into every box.
        if (i == 0 || x < x1) x1 = x;
        if (i == 0 || x > x2) x2 = x;
        if (i == 0 || y < y1) y1 = y;
        if (i == 0 || y > y2) y2 = y;
    }
    return Gdiplus::RectF(x1, y1, x2 - x1, y2 - y1);
}

void to_gdiplus(const D2D1_MATRIX_3X2_F& m, Gdiplus::Matrix* out)
{
    // Both libraries multiply row vectors, so the six elements carry over in the same order
    // without transposing.
    out->SetElements(m._11, m._12, m._21, m._22, m._31, m._32);
}

ID2D1Brush* native_brush(IEsBrush* brush, IEsRenderer* renderer)
{
    // The device type is what makes the downcast valid, since a brush made by another kind of
    // renderer is a different class. Callers use the result without releasing it.
    if (!brush || brush->GetDeviceType() != egDeviceD2D) return nullptr;
    return static_cast<DxBrush*>(brush)->GetNativeBrush(renderer);
}

DxPen* dx_pen(IEsPen* pen)
{
    return pen && pen->GetDeviceType() == egDeviceD2D ? static_cast<DxPen*>(pen) : nullptr;
}

DxFont* dx_font(IEsFont* font)
{
    return font && font->GetDeviceType() == egDeviceD2D ? static_cast<DxFont*>(font) : nullptr;
}

ID2D1PathGeometry* dx_geometry(IEsGeometry* geometry)
{
    if (!geometry || geometry->GetDeviceType() != egDeviceD2D) return nullptr;
    return static_cast<DxPath*>(geometry)->GetGeometry();
}

std::vector<Gdiplus::PointF> to_float(const Gdiplus::Point* points, int count)
{
    std::vector<Gdiplus::PointF> out;
    // A null array gives an empty vector, so the overloads that convert integers pass on a count
    // of 0 and the floating-point versions turn it down.
    for (int i = 0; points && i < count; i++)
        out.emplace_back((float)points[i].X, (float)points[i].Y);
    return out;
}

// The caller must hold g_factoryLock. If creation fails the pointer stays null, and the next call
// tries again.
ID2D1Factory* d2d_factory_locked()
{
    // A single-threaded factory does no locking of its own, so calls on it and on the objects it
    // makes have to be serialized by their users.
    if (!g_d2dFactory)
        D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, IID_ID2D1Factory, nullptr,
                          reinterpret_cast<void**>(&g_d2dFactory));
    return g_d2dFactory;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// DxStatus

DxStatus::DxStatus(ID2D1DrawingStateBlock* block)
    : m_pBlock(block), m_pClips(nullptr), m_rect(0, 0, 0, 0), m_pBounds(nullptr)
{
}

// Frees the records without popping anything from a target. PopAll normally runs first and leaves
// the list empty, so this loop only matters for an entry deleted without it.
DxStatus::~DxStatus()
{
    while (m_pClips)
    {
        ClipRecord* next = m_pClips->next;
        release(m_pClips->layer);
        delete m_pClips;
        m_pClips = next;
    }
    release(m_pBlock);
    delete m_pBounds;
}

void DxStatus::AddClip(ID2D1Layer* layer)
{
    // The entry takes over the caller's reference to the layer. A null layer records an
    // axis-aligned clip, which needs a different pop call. New records go to the head, so the list
    // runs from the newest clip to the oldest.
    m_pClips = new ClipRecord{layer, m_pClips};
}

// Undoes what was done under this entry: first its clips, newest first, then the drawing state
// saved when the entry was made. With a null target the records are only freed.
void DxStatus::PopAll(ID2D1RenderTarget* target)
{
    while (m_pClips)
    {
        ClipRecord* record = m_pClips;
        m_pClips = record->next;
        if (target)
        {
            // Direct2D insists that each push is matched by its own kind of pop, in reverse order,
            // and the layer pointer tells the two kinds apart.
            if (record->layer)
                target->PopLayer();
            else
                target->PopAxisAlignedClip();
        }
        release(record->layer);
        delete record;
    }
    // The bottom entry made by BeginDraw has no state block, so nothing is restored for it.
    if (m_pBlock && target) target->RestoreDrawingState(m_pBlock);
    release(m_pBlock);
}

// The cached bounds are in world units and derive from both the transform and m_rect. Whoever
// changes either of them must call this, or ClipBounds goes on returning the old box.
void DxStatus::DropBounds()
{
    delete m_pBounds;
    m_pBounds = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Factories

ID2D1Factory* DxRender::GetD2DFactory()
{
    std::lock_guard<std::mutex> lock(g_factoryLock);
    return d2d_factory_locked();
}

IDWriteFactory* DxRender::GetDWriteFactory()
{
    std::lock_guard<std::mutex> lock(g_factoryLock);
    // Uses the helper and not GetD2DFactory, which would lock the mutex a second time and hang.
    // Without Direct2D there is no use for text layout, so the result is null then.
    if (!d2d_factory_locked()) return nullptr;
    if (!g_dwriteFactory)
        DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, IID_IDWriteFactory,
                            reinterpret_cast<IUnknown**>(&g_dwriteFactory));
    return g_dwriteFactory;
}

void DxRender::ReleaseFactories()
{
    std::lock_guard<std::mutex> lock(g_factoryLock);
    release(g_d2dFactory);
    release(g_dwriteFactory);
}

// ---------------------------------------------------------------------------------------------
// Construction, binding and the drawing phase

DxRender::DxRender(HDC hdc, float sx, float sy)
    : m_interpolation(1), m_pStack(nullptr), m_capacity(0), m_count(0), m_pInterop(nullptr), m_pTarget(nullptr),
      m_clipBox{0, 0, 0, 0}, m_hdc(hdc), m_drawing(0)
{
    // The target is made even for a null hdc, so that BindToDC can attach a context later. If
    // creation fails, m_pTarget stays null; IsNull reports that and the drawing calls return 0.
    CreateTarget();
    if (m_pTarget && hdc && BindToDC(hdc, sx, sy)) m_pTarget->SetAntialiasMode(D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
}

DxRender::~DxRender()
{
    release(m_pInterop);
    // No replacement is made for a lost target, because the target is released just below. That
    // release comes last since ending the phase and unwinding the stack both call into the target.
    EndDrawing(false);
    DiscardStack();
    release(m_pTarget);
}

void DxRender::CreateTarget()
{
    ID2D1Factory* factory = GetD2DFactory();
    if (!factory) return;
    // The GDI-compatible usage is what allows GetHDC to take a device context from the target;
    // metafiles can't be drawn without it. Alpha is ignored, as the bound context is an opaque
    // surface.
    D2D1_RENDER_TARGET_PROPERTIES props{D2D1_RENDER_TARGET_TYPE_SOFTWARE,
                                        {DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_IGNORE},
                                        0.0f,
                                        0.0f,
                                        D2D1_RENDER_TARGET_USAGE_GDI_COMPATIBLE,
                                        D2D1_FEATURE_LEVEL_DEFAULT};
    factory->CreateDCRenderTarget(&props, &m_pTarget);
}

// Call this before BeginDraw, which takes the size of the first clip rectangle from m_clipBox. On
// failure the former context, box and transform stay as they were.
int DxRender::BindToDC(HDC hdc, float sx, float sy)
{
    if (!hdc || !m_pTarget) return 0;
    RECT box{0, 0, 0, 0};
    GetClipBox(hdc, &box);
    if (FAILED(m_pTarget->BindDC(hdc, &box))) return 0;
    m_hdc = hdc;
    m_clipBox = box;
    // Target pixel 0, 0 lies on the corner of the clip box, so the box's position is taken off
    // after scaling. With sx = 2 and left = 10, an x of 30 lands on target pixel 50.
    D2D1_MATRIX_3X2_F m{sx, 0, 0, sy, -(float)box.left, -(float)box.top};
    m_pTarget->SetTransform(&m);
    return 1;
}

void DxRender::UnbindDC(HDC)
{
    if (!m_hdc) return;
    // Direct2D wants its device context back before EndDraw, so an open GetHDC is closed before
    // the drawing phase ends.
    if (m_pInterop) m_pInterop->ReleaseDC(nullptr);
    release(m_pInterop);
    EndDrawing(true);
    m_hdc = nullptr;
}

void DxRender::BeginDraw()
{
    // A second call during a drawing phase does nothing, so the saved states and clips of the
    // running phase survive it.
    if (m_drawing || !m_pTarget) return;
    DiscardStack();
    m_pStack = new DxStatus*[kStackStep];
    m_capacity = kStackStep;
    m_pStack[0] = new DxStatus(nullptr);
    // Starts at 0, 0 and not at the clip box's own corner, since m_rect is kept in target pixels.
    // A clip box from 10, 20 to 110, 70 gives 0, 0, 100, 50.
    m_pStack[0]->m_rect = Gdiplus::RectF(0, 0, (float)(m_clipBox.right - m_clipBox.left),
                                         (float)(m_clipBox.bottom - m_clipBox.top));
    m_count = 1;
    m_pTarget->BeginDraw();
    m_drawing = 1;
}

void DxRender::EndDraw()
{
    if (m_drawing) EndDrawing(true);
}

void DxRender::EndDrawing(bool recreate)
{
    if (!m_pTarget || !m_drawing) return;
    HRESULT hr = m_pTarget->EndDraw(nullptr, nullptr);
    // Direct2D reports a lost device only here, at the end of the phase. What was drawn in this
    // phase is gone, and resources tied to the old target have to be made again for the new one.
    if (hr == D2DERR_RECREATE_TARGET && recreate)
    {
        // A new target, bound to nothing until the next BindToDC. It is made before the old one
        // goes, so that it never takes the old one's address, which resources compare.
        ID2D1DCRenderTarget* old = m_pTarget;
        m_pTarget = nullptr;
        CreateTarget();
        old->Release();
    }
    DiscardStack();
    m_drawing = 0;
}

void DxRender::DiscardStack()
{
    // From the top down, so that clips are popped in the reverse order of their pushes across
    // entries as well as within one.
    for (int i = m_count - 1; i >= 0; i--)
    {
        m_pStack[i]->PopAll(m_pTarget);
        delete m_pStack[i];
    }
    delete[] m_pStack;
    m_pStack = nullptr;
    m_count = 0;
    m_capacity = 0;
}

BOOL DxRender::IsNull()
{
    return m_pTarget ? 0 : 1;
}

void* DxRender::GetNativeObject()
{
    return m_pTarget;
}

egImageCache* DxRender::GetImageCache()
{
    return nullptr;
}

void DxRender::GetClipCounts(int* clips, int* layers) const
{
    int c = 0, l = 0;
    // Counts the top entry only; clips pushed before the last Save belong to the entries below.
    // Layers are included in the clip count, and either output pointer may be null.
    for (DxStatus::ClipRecord* r = Top() ? Top()->m_pClips : nullptr; r; r = r->next)
        c++, l += r->layer ? 1 : 0;
    if (clips) *clips = c;
    if (layers) *layers = l;
}

int DxRender::ReleaseResource(IUnknown* object)
{
    if (object) object->Release();
    return 1;
}

IEsPen* DxRender::CreatePen(eg_pen* source)
{
    return new DxPen(source);
}

IEsBrush* DxRender::CreateBrush(eg_brush* source)
{
    return new DxBrush(source);
}

IEsFont* DxRender::CreateFont(eg_win_font* source)
{
    return new DxFont(source);
}

IEsImage* DxRender::CreateImage(eg_image* source)
{
    return new DxImage(source);
}

IEsGeometry* DxRender::CreateGeometry(eg_path* source)
{
    return new DxPath(source);
}

// ---------------------------------------------------------------------------------------------
// Modes

int DxRender::SetPageUnit(Gdiplus::Unit)
{
    return 1;
}

int DxRender::SetTextRenderingHint(Gdiplus::TextRenderingHint)
{
    if (!m_pTarget) return 0;
    // Every hint leads to grayscale smoothing; the argument makes no difference to the result.
    m_pTarget->SetTextAntialiasMode(D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE);
    return 1;
}

int DxRender::SetInterpolationMode(Gdiplus::InterpolationMode mode)
{
    // Only nearest neighbour is told apart; every other mode means linear filtering. DrawImage
    // reads the flag when it draws a bitmap.
    m_interpolation = mode == Gdiplus::InterpolationModeNearestNeighbor ? 0 : 1;
    return 1;
}

int DxRender::SetSmoothingMode(Gdiplus::SmoothingMode mode)
{
    if (!m_pTarget) return 0;
    // Just these two modes smooth edges; the rest, the default mode included, draw them aliased.
    // Since the target keeps a single flag, GetSmoothingMode reports high quality back as plain
    // antialiasing.
    bool smooth = mode == Gdiplus::SmoothingModeHighQuality || mode == Gdiplus::SmoothingModeAntiAlias;
    m_pTarget->SetAntialiasMode(smooth ? D2D1_ANTIALIAS_MODE_PER_PRIMITIVE : D2D1_ANTIALIAS_MODE_ALIASED);
    return 1;
}

int DxRender::SetRenderingOrigin(int, int)
{
    return 1;
}

Gdiplus::SmoothingMode DxRender::GetSmoothingMode()
{
    return m_pTarget && m_pTarget->GetAntialiasMode() == D2D1_ANTIALIAS_MODE_PER_PRIMITIVE
               ? Gdiplus::SmoothingModeAntiAlias
               : Gdiplus::SmoothingModeHighSpeed;
}

int DxRender::Clear(const Gdiplus::Color& color)
{
    if (!m_pTarget) return 0;
    D2D1_COLOR_F c = ToColor(color.GetValue());
    m_pTarget->Clear(&c);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Transform

D2D1_MATRIX_3X2_F DxRender::World() const
{
    D2D1_MATRIX_3X2_F m = D2D1::IdentityMatrix();
    if (m_pTarget) m_pTarget->GetTransform(&m);
    return m;
}

// Changes of the transform go through here so that the cached world bounds are dropped with them.
// m_pTarget must not be null; the callers check it first.
void DxRender::SetWorld(const D2D1_MATRIX_3X2_F& m)
{
    m_pTarget->SetTransform(&m);
    if (DxStatus* top = Top()) top->DropBounds();
}

// Lets a GDI+ matrix do the arithmetic, so that prepend and append mean the same as in GDI+. Reads
// the current transform, applies the change to a copy and writes the result back.
template <class Change> int DxRender::ChangeWorld(Change change)
{
    if (!m_pTarget) return 0;
    Gdiplus::Matrix m;
    to_gdiplus(World(), &m);
    change(m);
    SetWorld(ToMatrix(&m));
    return 1;
}

int DxRender::GetTransform(Gdiplus::Matrix* matrix)
{
    if (!m_pTarget || !matrix) return 0;
    to_gdiplus(World(), matrix);
    return 1;
}

int DxRender::SetTransform(const Gdiplus::Matrix* matrix)
{
    // Replaces the whole transform, including the scale and offset that BindToDC set. GetTransform
    // returns those as well, so reading a matrix and setting it again later is a lossless round
    // trip.
    if (!m_pTarget || !matrix) return 0;
    SetWorld(ToMatrix(matrix));
    return 1;
}

int DxRender::MultiplyTransform(const Gdiplus::Matrix* matrix, Gdiplus::MatrixOrder order)
{
    if (!matrix) return 0;
    return ChangeWorld([&](Gdiplus::Matrix& m) { m.Multiply(matrix, order); });
}

int DxRender::RotateTransform(float angle, Gdiplus::MatrixOrder order)
{
    return ChangeWorld([&](Gdiplus::Matrix& m) { m.Rotate(angle, order); });
}

int DxRender::ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order)
{
    return ChangeWorld([&](Gdiplus::Matrix& m) { m.Scale(sx, sy, order); });
}

int DxRender::TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order)
{
    return ChangeWorld([&](Gdiplus::Matrix& m) { m.Translate(dx, dy, order); });
}

int DxRender::ResetTransform()
{
    if (!m_pTarget) return 0;
    SetWorld(D2D1::IdentityMatrix());
    return 1;
}

int DxRender::TransformPoints(Gdiplus::CoordinateSpace destSpace, Gdiplus::CoordinateSpace srcSpace,
                              Gdiplus::Point* points, int count)
{
    // Equal spaces need no conversion, so this succeeds even without a target.
    if (destSpace == srcSpace) return 1;
    if (!m_pTarget) return 0;
    if (!points || count <= 0) return 1;
    Gdiplus::Matrix m;
    to_gdiplus(World(), &m);
    if (srcSpace == Gdiplus::CoordinateSpaceWorld)
    {
        m.TransformPoints(points, count);
    }
    else if (srcSpace == Gdiplus::CoordinateSpacePage || srcSpace == Gdiplus::CoordinateSpaceDevice)
    {
        // A transform that flattens everything to a line or point has no inverse; the points are
        // left untouched then.
        if (!m.IsInvertible()) return 0;
        m.Invert();
        m.TransformPoints(points, count);
        if (srcSpace == Gdiplus::CoordinateSpaceDevice && m_hdc)
        {
            std::vector<POINT> p(count);
            for (int i = 0; i < count; i++)
                p[i] = {points[i].X, points[i].Y};
            LPtoDP(m_hdc, p.data(), count);
            for (int i = 0; i < count; i++)
                points[i] = Gdiplus::Point(p[i].x, p[i].y);
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Saved states

UINT DxRender::Save()
{
    // Saving needs the bottom entry, so it fails outside a drawing phase. That entry has index 0,
    // which means a successful Save returns 1 or more.
    if (!m_pTarget || m_count == 0) return (UINT)-1;
    ID2D1Factory* factory = GetD2DFactory();
    ID2D1DrawingStateBlock* block = nullptr;
    // The block is made before the stack is touched, so a failure leaves everything as it was and
    // returns (UINT)-1, an id that Restore refuses.
    if (!factory || FAILED(factory->CreateDrawingStateBlock(nullptr, nullptr, &block))) return (UINT)-1;
    m_pTarget->SaveDrawingState(block);
    if (m_count == m_capacity)
    {
        DxStatus** grown = new DxStatus*[m_capacity + kStackStep];
        // Only the pointers move to the larger array. The entries stay where they are, so a
        // DxStatus pointer taken before a Save remains valid.
        std::copy(m_pStack, m_pStack + m_count, grown);
        delete[] m_pStack;
        m_pStack = grown;
        m_capacity += kStackStep;
    }
    DxStatus* entry = new DxStatus(block);
    // The new entry starts with the visible area of the one below and narrows its own copy.
    // Deleting the entry in Restore therefore brings the wider rectangle back without computing
    // it.
    entry->m_rect = m_pStack[m_count - 1]->m_rect;
    m_pStack[m_count] = entry;
    // The id is the index of the new entry. After BeginDraw two calls return 1 and 2; Restore(1)
    // then drops both, and Restore(2) after that returns 0.
    return (UINT)m_count++;
}

int DxRender::Restore(UINT state)
{
    int id = (int)state;
    // The (UINT)-1 of a failed Save becomes -1 here and is turned away, as is an id that has
    // already been restored.
    if (!m_pTarget || id < 0 || id >= m_count) return 0;
    // Every entry above the state pops its own clips too, so that pushes and pops stay balanced.
    for (int i = m_count - 1; i >= id; i--)
    {
        m_pStack[i]->PopAll(m_pTarget);
        delete m_pStack[i];
    }
    // The bounds cached in the entry now on top are still good: transform changes made above it
    // dropped only the upper entry's cache, and PopAll has just brought the saved transform back.
    m_count = id;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Clip

void DxRender::Narrow(const Gdiplus::RectF& world)
{
    DxStatus* top = Top();
    // An empty clip stays empty, since further clips can only shrink it. The callers rely on this
    // and push nothing more once the rectangle is empty.
    if (!top || is_empty(top->m_rect)) return;
    top->DropBounds();
    // The clip arrives in world units while m_rect is in target pixels. Under a rotation the
    // mapped box is larger than the clip itself, so m_rect is an outer limit and not the exact
    // shape.
    Gdiplus::RectF device = map_box(World(), world);
    float x1 = std::max(top->m_rect.X, device.X), y1 = std::max(top->m_rect.Y, device.Y);
    float x2 = std::min(top->m_rect.X + top->m_rect.Width, device.X + device.Width);
    float y2 = std::min(top->m_rect.Y + top->m_rect.Height, device.Y + device.Height);
    // Rectangles that don't meet give negative sides: 0 to 100 against 150 to 200 makes x1 = 150,
    // x2 = 100 and a width of -50. The next line turns that into a plain zero size.
    top->m_rect = Gdiplus::RectF(x1, y1, x2 - x1, y2 - y1);
    if (is_empty(top->m_rect)) top->m_rect.Width = top->m_rect.Height = 0;
}

int DxRender::ClipGeometry(ID2D1Geometry* geometry)
{
    DxStatus* top = Top();
    if (!geometry || !top || is_empty(top->m_rect)) return 1;
    ID2D1Layer* layer = nullptr;
    if (FAILED(m_pTarget->CreateLayer(nullptr, &layer))) return 1;
    // The geometry is the mask, at full opacity. Its own transform is the identity because the
    // target's world transform applies to it anyway; a second one would move the mask twice.
    D2D1_LAYER_PARAMETERS params{D2D1::InfiniteRect(), geometry, D2D1_ANTIALIAS_MODE_PER_PRIMITIVE,
                                 D2D1::IdentityMatrix(), 1.0f, nullptr, D2D1_LAYER_OPTIONS_NONE};
    m_pTarget->PushLayer(params, layer);
    // From here the entry owns the layer and must pop it, so the record has to follow the push
    // directly.
    top->AddClip(layer);
    D2D1_RECT_F b;
    // Taken without a transform, hence in world units as Narrow expects; Narrow maps the box
    // itself.
    geometry->GetBounds(nullptr, &b);
    Narrow(Gdiplus::RectF(b.left, b.top, b.right - b.left, b.bottom - b.top));
    return 1;
}

int DxRender::SetClip(IEsGeometry* geometry)
{
    if (!m_pTarget || !Top()) return 0;
    return ClipGeometry(dx_geometry(geometry));
}

int DxRender::SetClip(const Gdiplus::Rect& rect)
{
    return SetClip(Gdiplus::RectF((float)rect.X, (float)rect.Y, (float)rect.Width, (float)rect.Height));
}

int DxRender::SetClip(const Gdiplus::RectF& rect)
{
    DxStatus* top = Top();
    if (!m_pTarget || !top) return 0;
    D2D1_MATRIX_3X2_F m = World();
    // With no rotation or shear the rectangle keeps its sides parallel to the axes, and the cheap
    // clip is exact. Otherwise Direct2D would clip to the box around the turned rectangle, so a
    // layer with a geometry is used. A quarter turn goes that way too, since _12 and _21 are not
    // near zero.
    if (std::fabs(m._12) < 1e-5f && std::fabs(m._21) < 1e-5f)
    {
        if (is_empty(top->m_rect)) return 1;
        m_pTarget->PushAxisAlignedClip(corners_of(rect), D2D1_ANTIALIAS_MODE_PER_PRIMITIVE);
        // Recorded without a layer, which makes PopAll use PopAxisAlignedClip for it.
        top->AddClip(nullptr);
        Narrow(rect);
        return 1;
    }
    ID2D1Factory* factory = GetD2DFactory();
    ID2D1RectangleGeometry* geometry = nullptr;
    if (!factory || FAILED(factory->CreateRectangleGeometry(corners_of(rect), &geometry))) return 0;
    ClipGeometry(geometry);
    geometry->Release();
    return 1;
}

int DxRender::ExcutePath(IEsGeometry*)
{
    return 0;
}

// Gives the visible area in world units, the inverse of what Narrow does. A target rectangle of
// 200 by 100 under a scale of 2 yields 100 by 50. False means that there is no drawing phase or
// nothing is visible.
bool DxRender::ClipBounds(Gdiplus::RectF* bounds)
{
    DxStatus* top = Top();
    if (!top || is_empty(top->m_rect)) return false;
    if (top->m_pBounds)
    {
        *bounds = *top->m_pBounds;
        return true;
    }
    D2D1_MATRIX_3X2_F m = World();
    // World bounds can't be computed without an inverse. The zero rectangle is reported but not
    // cached, and IsVisible answers no for it.
    if (!D2D1IsMatrixInvertible(&m))
    {
        *bounds = Gdiplus::RectF(0, 0, 0, 0);
        return true;
    }
    D2D1InvertMatrix(&m);
    // Kept until the transform or the clip changes, as visibility may be asked for many times
    // between two changes.
    top->m_pBounds = new Gdiplus::RectF(map_box(m, top->m_rect));
    *bounds = *top->m_pBounds;
    return true;
}

int DxRender::GetVisibleClipBounds(Gdiplus::RectF* rect)
{
    Gdiplus::RectF b;
    if (!rect || !ClipBounds(&b)) return 0;
    *rect = b;
    return 1;
}

int DxRender::GetVisibleClipBounds(Gdiplus::Rect* rect)
{
    Gdiplus::RectF b;
    if (!rect || !ClipBounds(&b)) return 0;
    // Rounded outward, so that the integer bounds still contain everything visible.
    int x1 = (int)std::floor(b.X), y1 = (int)std::floor(b.Y);
    int x2 = (int)std::ceil(b.X + b.Width), y2 = (int)std::ceil(b.Y + b.Height);
    *rect = Gdiplus::Rect(x1, y1, x2 - x1, y2 - y1);
    return 1;
}

int DxRender::IsVisible(int x, int y, int width, int height)
{
    Gdiplus::RectF b;
    if (!ClipBounds(&b)) return 0;
    float x1 = std::max((float)x, b.X), x2 = std::min((float)x + width, b.X + b.Width);
    float y1 = std::max((float)y, b.Y), y2 = std::min((float)y + height, b.Y + b.Height);
    // The overlap needs a real area: rectangles that only touch along an edge are not visible, and
    // neither is one with no width or height.
    return x2 - x1 > 0 && y2 - y1 > 0 ? 1 : 0;
}

int DxRender::IsVisible(const Gdiplus::Rect& rect)
{
    return IsVisible(rect.X, rect.Y, rect.Width, rect.Height);
}

BOOL DxRender::IsVisibleClipEmpty()
{
    DxStatus* top = Top();
    // Outside a drawing phase the answer is no, although IsVisible also returns 0 there; the two
    // are not opposites.
    return top && is_empty(top->m_rect) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Lines and outlines

ID2D1PathGeometry* DxRender::PointGeometry(const Gdiplus::PointF* points, int count, bool closed)
{
    ID2D1PathGeometry* geometry = nullptr;
    ID2D1GeometrySink* sink = nullptr;
    if (!points || count < 1 || !OpenPathGeometry(&geometry, &sink)) return nullptr;
    sink->SetFillMode(D2D1_FILL_MODE_ALTERNATE);
    sink->BeginFigure({points[0].X, points[0].Y}, D2D1_FIGURE_BEGIN_FILLED);
    for (int i = 1; i < count; i++)
        sink->AddLine({points[i].X, points[i].Y});
    sink->EndFigure(closed ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN);
    // A sink reports bad input from the earlier calls only when it is closed, so this result
    // decides whether the geometry can be used. Callers get null otherwise.
    HRESULT hr = sink->Close();
    sink->Release();
    if (FAILED(hr)) release(geometry);
    return geometry;
}

int DxRender::StrokeGeometry(IEsPen* pen, ID2D1Geometry* geometry)
{
    DxPen* p = dx_pen(pen);
    ID2D1Brush* brush = p && m_pTarget ? p->GetPenBrush(this) : nullptr;
    // A missing geometry counts as a failed draw, so callers can pass on the result of
    // PointGeometry without testing it.
    if (!brush || !geometry) return 0;
    m_pTarget->DrawGeometry(geometry, brush, p->GetWidth(), p->GetStrokeStyle());
    return 1;
}

int DxRender::DrawLine(IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2)
{
    return DrawLine(pen, (float)pt1.X, (float)pt1.Y, (float)pt2.X, (float)pt2.Y);
}

int DxRender::DrawLine(IEsPen* pen, int x1, int y1, int x2, int y2)
{
    return DrawLine(pen, (float)x1, (float)y1, (float)x2, (float)y2);
}

int DxRender::DrawLine(IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2)
{
    return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y);
}

int DxRender::DrawLine(IEsPen* pen, float x1, float y1, float x2, float y2)
{
    DxPen* p = dx_pen(pen);
    ID2D1Brush* brush = p && m_pTarget ? p->GetPenBrush(this) : nullptr;
    // The brush is null when the pen is missing, belongs to another device or can't supply one,
    // and when there is no target. Past this test p is therefore valid.
    if (!brush) return 0;
    m_pTarget->DrawLine({x1, y1}, {x2, y2}, brush, p->GetWidth(), p->GetStrokeStyle());
    return 1;
}

int DxRender::DrawLines(IEsPen* pen, const Gdiplus::Point* points, int count)
{
    std::vector<Gdiplus::PointF> f = to_float(points, count);
    return DrawLines(pen, f.data(), (int)f.size());
}

int DxRender::DrawLines(IEsPen* pen, const Gdiplus::PointF* points, int count)
{
    ID2D1PathGeometry* geometry = m_pTarget ? PointGeometry(points, count, false) : nullptr;
    int result = StrokeGeometry(pen, geometry);
    release(geometry);
    return result;
}

int DxRender::DrawPolygon(IEsPen* pen, const Gdiplus::Point* points, int count)
{
    std::vector<Gdiplus::PointF> f = to_float(points, count);
    return DrawPolygon(pen, f.data(), (int)f.size());
}

int DxRender::DrawPolygon(IEsPen* pen, const Gdiplus::PointF* points, int count)
{
    ID2D1PathGeometry* geometry = m_pTarget ? PointGeometry(points, count, true) : nullptr;
    int result = StrokeGeometry(pen, geometry);
    release(geometry);
    return result;
}

int DxRender::DrawBezier(IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2,
                         const Gdiplus::Point& pt3, const Gdiplus::Point& pt4)
{
    const Gdiplus::Point p[4] = {pt1, pt2, pt3, pt4};
    return DrawBeziers(pen, p, 4);
}

int DxRender::DrawBezier(IEsPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const Gdiplus::Point p[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    return DrawBeziers(pen, p, 4);
}

int DxRender::DrawBezier(IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2,
                         const Gdiplus::PointF& pt3, const Gdiplus::PointF& pt4)
{
    const Gdiplus::PointF p[4] = {pt1, pt2, pt3, pt4};
    return DrawBeziers(pen, p, 4);
}

int DxRender::DrawBezier(IEsPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                         float y4)
{
    const Gdiplus::PointF p[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    return DrawBeziers(pen, p, 4);
}

int DxRender::DrawBeziers(IEsPen* pen, const Gdiplus::Point* points, int count)
{
    std::vector<Gdiplus::PointF> f = to_float(points, count);
    return DrawBeziers(pen, f.data(), (int)f.size());
}

int DxRender::DrawBeziers(IEsPen* pen, const Gdiplus::PointF* points, int count)
{
    ID2D1PathGeometry* geometry = nullptr;
    ID2D1GeometrySink* sink = nullptr;
    // One curve takes a start point and three more, so fewer than four points draw nothing.
    if (!points || count <= 3 || !m_pTarget || !OpenPathGeometry(&geometry, &sink)) return 0;
    // The end of each curve is the start of the next. With 8 points the loop adds curves from
    // points 1 to 3 and 4 to 6, and point 7 is left over.
    sink->BeginFigure({points[0].X, points[0].Y}, D2D1_FIGURE_BEGIN_FILLED);
    // Whole triples only: points left over after the last one are not read past the array.
    for (int i = 1; i + 2 < count; i += 3)
        sink->AddBezier({{points[i].X, points[i].Y}, {points[i + 1].X, points[i + 1].Y},
                         {points[i + 2].X, points[i + 2].Y}});
    sink->EndFigure(D2D1_FIGURE_END_OPEN);
    HRESULT hr = sink->Close();
    sink->Release();
    int result = SUCCEEDED(hr) ? StrokeGeometry(pen, geometry) : 0;
    geometry->Release();
    return result;
}

int DxRender::DrawPath(IEsPen* pen, IEsGeometry* geometry)
{
    return m_pTarget ? StrokeGeometry(pen, dx_geometry(geometry)) : 0;
}

int DxRender::DrawRectangle(IEsPen* pen, Gdiplus::RectF rect)
{
    DxPen* p = dx_pen(pen);
    ID2D1Brush* brush = p && m_pTarget ? p->GetPenBrush(this) : nullptr;
    if (!brush) return 0;
    m_pTarget->DrawRectangle(corners_of(rect), brush, p->GetWidth(), p->GetStrokeStyle());
    return 1;
}

int DxRender::DrawEllipse(IEsPen* pen, Gdiplus::RectF rect)
{
    DxPen* p = dx_pen(pen);
    ID2D1Brush* brush = p && m_pTarget ? p->GetPenBrush(this) : nullptr;
    if (!brush) return 0;
    // Direct2D wants a centre and radii in place of a bounding box: 10, 20, 40, 30 becomes the
    // centre 30, 35 with radii 20 and 15. FillEllipse converts the same way, so that outline and
    // fill match.
    D2D1_ELLIPSE e{{rect.X + rect.Width / 2, rect.Y + rect.Height / 2}, rect.Width / 2, rect.Height / 2};
    m_pTarget->DrawEllipse(e, brush, p->GetWidth(), p->GetStrokeStyle());
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Images

ID2D1Bitmap* DxRender::ConvertBitmap(Gdiplus::Image* image, const Gdiplus::Rect* rect,
                                     const Gdiplus::ImageAttributes* attributes)
{
    if (!m_pTarget || !image) return nullptr;
    int width = (int)image->GetWidth(), height = (int)image->GetHeight();
    Gdiplus::Rect r = rect ? *rect : Gdiplus::Rect(0, 0, width, height);
    // The bottom is clamped like the right, so that a rectangle past the picture still converts.
    int right = std::min(r.X + r.Width, width), bottom = std::min(r.Y + r.Height, height);
    // The right and bottom edges are computed before the corner moves, or clamping would shift the
    // rectangle. With X = -10 and Width = 50 the right edge is 40, and the result is 0 with a
    // width of 40.
    r.X = std::max(r.X, 0);
    r.Y = std::max(r.Y, 0);
    r.Width = right - r.X;
    r.Height = bottom - r.Y;
    // Nothing of the rectangle lies on the picture, so there is no bitmap to make.
    if (r.Width <= 0 || r.Height <= 0) return nullptr;

    // Owns the redrawn copy, if there is one, until the function returns. The pointer below only
    // borrows, either this copy or the caller's own bitmap.
    std::unique_ptr<Gdiplus::Bitmap> temporary;
    Gdiplus::Bitmap* bitmap = nullptr;
    // A bitmap without attributes can be read directly. Attributes take effect only while GDI+
    // draws, and a metafile has no pixels, so both are drawn into a temporary bitmap first.
    if (image->GetType() == Gdiplus::ImageTypeBitmap && !attributes)
    {
        bitmap = static_cast<Gdiplus::Bitmap*>(image);
    }
    else if (image->GetType() == Gdiplus::ImageTypeBitmap || image->GetType() == Gdiplus::ImageTypeMetafile)
    {
        temporary.reset(new Gdiplus::Bitmap(width, height, Gdiplus::PixelFormat32bppARGB));
        Gdiplus::Graphics graphics(temporary.get());
        // Starts from full transparency, so that places the picture doesn't cover stay
        // see-through.
        graphics.Clear(Gdiplus::Color(0));
        if (attributes)
            graphics.DrawImage(image, Gdiplus::RectF(0, 0, (float)width, (float)height), 0, 0, (float)width,
                               (float)height, Gdiplus::UnitPixel, attributes, nullptr, nullptr);
        else
            graphics.DrawImage(image, 0, 0, width, height);
        bitmap = temporary.get();
    }
    else
    {
        return nullptr;
    }
    // Locked premultiplied, the form the Direct2D bitmap is declared in.
    Gdiplus::BitmapData data;
    if (bitmap->LockBits(&r, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
        return nullptr;
    float dpiX = image->GetHorizontalResolution(), dpiY = image->GetVerticalResolution();
    // The picture's resolution goes into the bitmap, which makes Direct2D measure it in units of
    // 1/96 inch; DrawImage allows for that in its source rectangle. Pictures without a resolution
    // get 96, where one pixel is one unit.
    D2D1_BITMAP_PROPERTIES props{{DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED},
                                 dpiX > 0 ? dpiX : 96.0f, dpiY > 0 ? dpiY : 96.0f};
    ID2D1Bitmap* out = nullptr;
    // CreateBitmap copies the pixels, so the lock can be given up right after it. If it fails, out
    // stays null and the source is still unlocked.
    m_pTarget->CreateBitmap({data.Width, data.Height}, data.Scan0, (UINT32)data.Stride, &props, &out);
    bitmap->UnlockBits(&data);
    return out;
}

int DxRender::DrawMetafile(Gdiplus::Image* image, const Gdiplus::RectF& dest, const float* source)
{
    // Refused while a device context is already out: GetHDC would hand back m_hdc in that case,
    // and the ReleaseHDC below would end the access of whoever opened it.
    if (!m_pTarget || m_pInterop || !image) return 0;
    Gdiplus::Matrix world;
    // The device context knows nothing of the Direct2D transform, so it is carried over to the
    // GDI+ graphics by hand.
    to_gdiplus(World(), &world);
    HDC hdc = GetHDC();
    if (!hdc) return 0;
    Gdiplus::Status status;
    {
        // The inner block destroys the graphics before ReleaseHDC, because GDI+ may still hold
        // output for the context until then.
        Gdiplus::Graphics graphics(hdc);
        graphics.SetTransform(&world);
        if (source)
        {
            status = graphics.DrawImage(image, dest, source[0], source[1], source[2], source[3], Gdiplus::UnitPixel,
                                        nullptr, nullptr, nullptr);
        }
        else
        {
            graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            status = graphics.DrawImage(image, dest.X, dest.Y, dest.Width, dest.Height);
        }
    }
    ReleaseHDC(hdc);
    return status == Gdiplus::Ok ? 1 : 0;
}

int DxRender::DrawImage(IEsImage* image, const Gdiplus::RectF& dest, float srcX, float srcY, float srcWidth,
                        float srcHeight, BYTE alpha)
{
    if (!image || image->GetDeviceType() != egDeviceD2D || !image->GetSource()) return 0;
    Gdiplus::Image* picture = image->GetSource()->get_image();
    if (!picture) return 0;
    if (picture->GetType() == Gdiplus::ImageTypeBitmap)
    {
        ID2D1Bitmap* bitmap = static_cast<DxImage*>(image)->GetBitmap(this);
        // An alpha of 0 would leave no trace, so drawing is skipped and the call still counts as
        // done.
        if (bitmap && m_pTarget && alpha)
        {
            D2D1_SIZE_F dip = bitmap->GetSize();
            D2D1_SIZE_U px = bitmap->GetPixelSize();
            // The source rectangle comes in pixels but Direct2D takes it in the bitmap's own
            // units. A picture of 200 pixels at 192 dpi is 100 units wide, so gx is 0.5 and srcX =
            // 40 becomes 20.
            float gx = px.width ? dip.width / px.width : 1, gy = px.height ? dip.height / px.height : 1;
            D2D1_RECT_F src{srcX * gx, srcY * gy, (srcX + srcWidth) * gx, (srcY + srcHeight) * gy};
            D2D1_RECT_F dst = corners_of(dest);
            m_pTarget->DrawBitmap(bitmap, &dst, alpha / 255.0f,
                                  m_interpolation ? D2D1_BITMAP_INTERPOLATION_MODE_LINEAR
                                                  : D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR,
                                  &src);
        }
        return 1;
    }
    if (picture->GetType() == Gdiplus::ImageTypeMetafile)
    {
        const float source[4] = {srcX, srcY, srcWidth, srcHeight};
        return DrawMetafile(picture, dest, source);
    }
    return 0;
}

int DxRender::DrawImage(IEsImage* image, float x, float y, float width, float height)
{
    if (!image || image->GetDeviceType() != egDeviceD2D || !image->GetSource()) return 0;
    Gdiplus::Image* picture = image->GetSource()->get_image();
    if (!picture) return 0;
    if (picture->GetType() == Gdiplus::ImageTypeBitmap)
    {
        ID2D1Bitmap* bitmap = static_cast<DxImage*>(image)->GetBitmap(this);
        if (!m_pTarget || !bitmap) return 0;
        D2D1_RECT_F dst{x, y, x + width, y + height};
        m_pTarget->DrawBitmap(bitmap, &dst, 1.0f,
                              m_interpolation ? D2D1_BITMAP_INTERPOLATION_MODE_LINEAR
                                              : D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR,
                              nullptr);
        return 1;
    }
    if (picture->GetType() == Gdiplus::ImageTypeMetafile)
        return DrawMetafile(picture, Gdiplus::RectF(x, y, width, height), nullptr);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Device-context access

HDC DxRender::GetHDC()
{
    // While a context is already out, the bound one is returned and no second is opened; the first
    // ReleaseHDC ends the access.
    if (!m_pTarget || m_pInterop) return m_hdc;
    ID2D1GdiInteropRenderTarget* interop = nullptr;
    if (FAILED(m_pTarget->QueryInterface(IID_ID2D1GdiInteropRenderTarget, reinterpret_cast<void**>(&interop))))
        return nullptr;
    HDC hdc = nullptr;
    // Works only between BeginDraw and EndDraw. The copy mode keeps what has been drawn so far
    // visible in the context, so GDI output lands on top of it.
    if (FAILED(interop->GetDC(D2D1_DC_INITIALIZE_MODE_COPY, &hdc)))
    {
        interop->Release();
        return nullptr;
    }
    // A stored interop pointer marks the context as handed out. Until ReleaseHDC clears it,
    // Direct2D must not be asked to draw.
    m_pInterop = interop;
    return hdc;
}

int DxRender::ReleaseHDC(HDC)
{
    if (!m_pInterop) return 0;
    // The null rectangle tells Direct2D that the whole context may have changed. The HDC passed in
    // is not looked at, as only one can be out at a time.
    m_pInterop->ReleaseDC(nullptr);
    release(m_pInterop);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Text

int DxRender::LayoutMetrics(const WCHAR* text, int length, IEsFont* font, float maxWidth, float maxHeight,
                            Gdiplus::RectF* box)
{
    DxFont* f = dx_font(font);
    IDWriteFactory* factory = GetDWriteFactory();
    // A negative length would turn into a huge count in the UINT32 cast below, so it is refused
    // here.
    if (!f || !factory || !text || !box || length < 0) return 0;
    IDWriteTextFormat* format = f->CreateTextFormat(nullptr);
    if (!format) return 0;
    IDWriteTextLayout* layout = nullptr;
    HRESULT hr = factory->CreateTextLayout(text, (UINT32)length, format, maxWidth, maxHeight, &layout);
    format->Release();
    if (FAILED(hr)) return 0;
    DWRITE_TEXT_METRICS m;
    hr = layout->GetMetrics(&m);
    layout->Release();
    if (FAILED(hr)) return 0;
    // The box is placed relative to the baseline, so its top is minus the ascent. With an ascent
    // of 12, an extra of 3 and a layout height of 20 it runs from -12 with a height of 17. The
    // layout's width leaves out trailing blanks.
    eg_win_font* source = font->GetSource();
    *box = Gdiplus::RectF(m.left, -source->get_ascent(), m.width, m.height - source->get_extra());
    return 1;
}

int DxRender::MeasureString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::PointF&,
                            Gdiplus::RectF* box)
{
    // The box is input and output: its width and height on entry limit the layout and decide where
    // lines wrap, and the measured size then replaces them.
    if (!box) return 0;
    return LayoutMetrics(text, length, font, box->Width, box->Height, box);
}

int DxRender::MeasureDriverString(const WORD* text, int length, IEsFont* font, Gdiplus::RectF* box)
{
    if (!m_pTarget) return 0;
    // The words are read as UTF-16 characters, not as glyph indices. The very large width keeps
    // the text on one line.
    return LayoutMetrics(reinterpret_cast<const WCHAR*>(text), length, font, 268435456.0f, 0.0f, box);
}

int DxRender::DrawDriverString(const WORD* text, int length, IEsFont* font, IEsBrush* brush,
                               const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix)
{
    ID2D1Brush* b = m_pTarget ? native_brush(brush, this) : nullptr;
    DxFont* f = dx_font(font);
    IDWriteFactory* factory = GetDWriteFactory();
    if (!b || !f || !factory || !text || !positions || length < 1) return 0;
    IDWriteTextFormat* format = f->CreateTextFormat(nullptr);
    if (!format) return 0;
    IDWriteTextLayout* layout = nullptr;
    HRESULT hr = factory->CreateTextLayout(reinterpret_cast<const WCHAR*>(text), (UINT32)length, format,
                                           16777215.0f, 0.0f, &layout);
    format->Release();
    if (FAILED(hr)) return 0;
    eg_win_font* source = font->GetSource();
    DxTextRendererTarget* renderer = new DxTextRendererTarget(m_pTarget, length, b, positions, matrix);
    // Positions lie on the baseline while a layout is placed by its top, so ascent and extra are
    // taken off. With 12 and 3, a y of 100 puts the layout at 85.
    layout->Draw(nullptr, renderer, positions[0].X,
                 positions[0].Y - (source->get_ascent() + source->get_extra()));
    renderer->Release();
    layout->Release();
    return 1;
}

int DxRender::DrawString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::PointF& origin,
                         const Gdiplus::StringFormat* format, IEsBrush* brush)
{
    // A bare origin becomes a box of no size at that point, which leaves alignment and wrapping to
    // the text format.
    return DrawString(text, length, font, Gdiplus::RectF(origin.X, origin.Y, 0, 0), format, brush);
}

int DxRender::DrawString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::PointF& origin,
                         IEsBrush* brush)
{
    return DrawString(text, length, font, Gdiplus::RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

int DxRender::DrawString(const WCHAR* text, int length, IEsFont* font, const Gdiplus::RectF& layout,
                         const Gdiplus::StringFormat* format, IEsBrush* brush)
{
    ID2D1Brush* b = m_pTarget ? native_brush(brush, this) : nullptr;
    DxFont* f = dx_font(font);
    if (!b || !f || !text || length < 0) return 0;
    IDWriteTextFormat* textFormat = f->CreateTextFormat(format);
    if (!textFormat) return 0;
    // The box steers wrapping and alignment but doesn't clip, since DrawText is called without the
    // clip option. Text can run past its edges.
    m_pTarget->DrawText(text, (UINT32)length, textFormat, corners_of(layout), b);
    textFormat->Release();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Fills

int DxRender::FillSoftwareGradient(IEsBrush* brush, const Gdiplus::RectF& rect)
{
    DxStatus* top = Top();
    if (!top) return 0;
    eg_gradient_brush* gradient = static_cast<eg_gradient_brush*>(brush->GetSource());
    const Gdiplus::RectF& cur = top->m_rect;
    // Rounds the visible area to whole pixels: a right edge of 100.4 becomes 100 and one of 100.6
    // becomes 101.
    RECT clip{(LONG)(cur.X - 0.5f), (LONG)(cur.Y - 0.5f), (LONG)(cur.X + cur.Width + 0.5f),
              (LONG)(cur.Y + cur.Height + 0.5f)};
    if (is_empty(cur) || clip.right <= clip.left || clip.bottom <= clip.top) return 0;
    D2D1_MATRIX_3X2_F world = World();
    Gdiplus::PointF corners[4] = {{rect.X, rect.Y}, {rect.X + rect.Width, rect.Y},
                                  {rect.X + rect.Width, rect.Y + rect.Height}, {rect.X, rect.Y + rect.Height}};
    Gdiplus::Matrix m;
    to_gdiplus(world, &m);
    // The gradient works in target pixels, so it gets the four mapped corners. Four points and not
    // a box, because the rectangle may be rotated.
    m.TransformPoints(corners, 4);
    eg_bitmap_data block;
    gradient->fill_to_bitmap(&clip, corners, 4, m, &block);

    // Brackets the clip and the change of transform below, so that Restore undoes both together.
    UINT state = Save();
    // Has to come before the identity transform is set, as the rectangle is in world units.
    SetClip(rect);
    if (block.is_valid())
    {
        FLOAT dpiX, dpiY;
        // With the target's own resolution on the bitmap, one pixel of the block covers one pixel
        // of the target.
        m_pTarget->GetDpi(&dpiX, &dpiY);
        D2D1_BITMAP_PROPERTIES props{{DXGI_FORMAT_B8G8R8A8_UNORM, gradient->is_premultiplied()
                                                                       ? D2D1_ALPHA_MODE_PREMULTIPLIED
                                                                       : D2D1_ALPHA_MODE_STRAIGHT},
                                     dpiX, dpiY};
        ID2D1Bitmap* bitmap = nullptr;
        m_pTarget->CreateBitmap({block.width, block.height}, block.row(0), block.stride, &props, &bitmap);
        if (bitmap)
        {
            // The block is in device pixels already.
            D2D1_MATRIX_3X2_F identity = D2D1::IdentityMatrix();
            m_pTarget->SetTransform(&identity);
            D2D1_RECT_F dst{(float)block.x, (float)block.y, (float)(block.x + (int)block.width),
                            (float)(block.y + (int)block.height)};
            m_pTarget->DrawBitmap(bitmap, &dst, gradient->get_transparency() / 255.0f,
                                  D2D1_BITMAP_INTERPOLATION_MODE_LINEAR, nullptr);
            bitmap->Release();
        }
    }
    Restore(state);
    return 1;
}

int DxRender::FillPolygon(IEsBrush* brush, const Gdiplus::PointF* points, int count, Gdiplus::FillMode)
{
    ID2D1Brush* b = m_pTarget ? native_brush(brush, this) : nullptr;
    if (!b) return 0;
    ID2D1PathGeometry* geometry = PointGeometry(points, count, true);
    if (!geometry) return 0;
    m_pTarget->FillGeometry(geometry, b, nullptr);
    geometry->Release();
    return 1;
}

int DxRender::FillPolygon(IEsBrush* brush, const Gdiplus::Point* points, int count, Gdiplus::FillMode fillMode)
{
    std::vector<Gdiplus::PointF> f = to_float(points, count);
    return FillPolygon(brush, f.data(), (int)f.size(), fillMode);
}

int DxRender::FillEllipse(IEsBrush* brush, Gdiplus::RectF rect)
{
    ID2D1Brush* b = m_pTarget ? native_brush(brush, this) : nullptr;
    if (!b) return 0;
    D2D1_ELLIPSE e{{rect.X + rect.Width / 2, rect.Y + rect.Height / 2}, rect.Width / 2, rect.Height / 2};
    if (brush->GetSource()->get_brush_type() != egBrushPathGradient)
    {
        m_pTarget->FillEllipse(e, b);
        return 1;
    }
    ID2D1Factory* factory = GetD2DFactory();
    ID2D1EllipseGeometry* geometry = nullptr;
    if (!factory || FAILED(factory->CreateEllipseGeometry(e, &geometry))) return 0;
    m_pTarget->FillGeometry(geometry, b, nullptr);
    geometry->Release();
    return 1;
}

int DxRender::FillRectangle(IEsBrush* brush, Gdiplus::RectF rect)
{
    if (!m_pTarget || !brush || brush->GetDeviceType() != egDeviceD2D || !brush->GetSource()) return 0;
    // Decided before a native brush is asked for, since the software route works from the brush's
    // source alone.
    if (brush->GetSource()->get_brush_type() == egBrushPathGradient) return FillSoftwareGradient(brush, rect);
    ID2D1Brush* b = native_brush(brush, this);
    if (!b) return 0;
    m_pTarget->FillRectangle(corners_of(rect), b);
    return 1;
}

int DxRender::FillPath(IEsBrush* brush, IEsGeometry* geometry)
{
    ID2D1PathGeometry* g = m_pTarget ? dx_geometry(geometry) : nullptr;
    // The brush is asked for only when there is a geometry to fill, so a null b covers both
    // failures.
    ID2D1Brush* b = g ? native_brush(brush, this) : nullptr;
    if (!b) return 0;
    m_pTarget->FillGeometry(g, b, nullptr);
    return 1;
}

int DxRender::FillAndDrawPath(IEsPen* pen, IEsBrush* brush, IEsGeometry* geometry)
{
    ID2D1PathGeometry* g = m_pTarget ? dx_geometry(geometry) : nullptr;
    if (!g) return 0;
    // The fill goes first, so that the inner half of the outline stays visible on top of it.
    // Either part is left out when its brush or pen can't be used.
    if (ID2D1Brush* b = native_brush(brush, this)) m_pTarget->FillGeometry(g, b, nullptr);
    DxPen* p = dx_pen(pen);
    if (ID2D1Brush* stroke = p ? p->GetPenBrush(this) : nullptr)
        m_pTarget->DrawGeometry(g, stroke, p->GetWidth(), p->GetStrokeStyle());
    return 0;
}
} // namespace eg_d2d
