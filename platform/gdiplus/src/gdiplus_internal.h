#pragma once
// Internal state of the GDI+ stand-in: image pixels, graphics state, regions, fonts, and the helpers
// its sources share. All of it lives in Gdiplus::detail, so that nothing here is taken for a GDI+ name;
// the sources bring it in with `using namespace detail;`.
#include <gdiplus.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The two status members of every object of the stand-in that keeps a last status: a failure
// is kept until it is read once.
#define GDIPLUS_LAST_STATUS(CLASS)                                                                           \
    Status CLASS::SetStatus(Status s) const                                                                  \
    {                                                                                                        \
        if (s != Ok) lastResult_ = s;                                                                        \
        return s;                                                                                            \
    }                                                                                                        \
    Status CLASS::GetLastStatus() const                                                                      \
    {                                                                                                        \
        Status s = lastResult_;                                                                              \
        lastResult_ = Ok;                                                                                    \
        return s;                                                                                            \
    }

// The transform steps of the objects that keep their own `transform_` (the brushes with a
// transform and the pen); each keeps its own SetTransform, as they accept different matrices.
#define GDIPLUS_TRANSFORM_STEPS(CLASS)                                                                       \
    Status CLASS::GetTransform(Matrix* matrix) const                                                         \
    {                                                                                                        \
        if (!matrix) return SetStatus(InvalidParameter);                                                     \
        *matrix = transform_;                                                                                \
        return Ok;                                                                                           \
    }                                                                                                        \
    Status CLASS::ResetTransform()                                                                           \
    {                                                                                                        \
        return transform_.Reset();                                                                           \
    }                                                                                                        \
    Status CLASS::MultiplyTransform(const Matrix* matrix, MatrixOrder order)                                 \
    {                                                                                                        \
        if (!matrix) return SetStatus(InvalidParameter);                                                     \
        return transform_.Multiply(matrix, order);                                                           \
    }                                                                                                        \
    Status CLASS::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)                                    \
    {                                                                                                        \
        return transform_.Translate(dx, dy, order);                                                          \
    }                                                                                                        \
    Status CLASS::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)                                        \
    {                                                                                                        \
        return transform_.Scale(sx, sy, order);                                                              \
    }                                                                                                        \
    Status CLASS::RotateTransform(REAL angle, MatrixOrder order)                                             \
    {                                                                                                        \
        return transform_.Rotate(angle, order);                                                              \
    }

typedef struct hb_face_t hb_face_t;
typedef struct hb_font_t hb_font_t;
typedef struct _FcPattern FcPattern;

namespace Gdiplus::detail
{

// ---------------------------------------------------------------- helpers

inline cairo_matrix_t ToCairo(const Matrix& m)
{
    const REAL* e = m.Elements();
    cairo_matrix_t c;
    cairo_matrix_init(&c, e[0], e[1], e[2], e[3], e[4], e[5]);
    return c;
}
inline Matrix FromCairo(const cairo_matrix_t& c)
{
    return Matrix((REAL)c.xx, (REAL)c.yx, (REAL)c.xy, (REAL)c.yy, (REAL)c.x0, (REAL)c.y0);
}
// A setting takes a value of its range; any other is an invalid parameter and leaves it as it was.
template <class T> Status PutInRange(T& field, T value, T first, T last)
{
    if (value < first || value > last) return InvalidParameter;
    field = value;
    return Ok;
}
// Integer points as float points (the integer overloads forward to the float ones).
inline std::vector<PointF> ToF(const Point* points, INT count)
{
    std::vector<PointF> out;
    if (points)
        for (INT i = 0; i < count; ++i)
            out.push_back(PointF((REAL)points[i].X, (REAL)points[i].Y));
    return out;
}
// first, then second.
inline cairo_matrix_t Then(const cairo_matrix_t& first, const cairo_matrix_t& second)
{
    cairo_matrix_t r;
    cairo_matrix_multiply(&r, &first, &second);
    return r;
}
inline cairo_matrix_t Identity()
{
    cairo_matrix_t m;
    cairo_matrix_init_identity(&m);
    return m;
}
inline bool Invertible(const cairo_matrix_t& m)
{
    double det = m.xx * m.yy - m.yx * m.xy;
    return std::isfinite(det) && std::fabs(det) > 1e-12;
}
inline PointF Apply(const cairo_matrix_t& m, PointF p)
{
    double x = p.X, y = p.Y;
    cairo_matrix_transform_point(&m, &x, &y);
    return PointF((REAL)x, (REAL)y);
}
// An integral value to INT, defined for all: NaN and values outside the range give 0x80000000,
// the value the x86 conversion gives.
inline INT GpToInt(double v)
{
    return v > -2147483649.0 && v < 2147483648.0 ? (INT)v : (INT)INT32_MIN;
}
inline INT GpRound(double v)
{
    return GpToInt(std::floor(v + 0.5));
}
// Halves away from zero, as integer points come out of a matrix: a point and its mirror image
// stay mirror images.
inline INT GpRoundAway(double v)
{
    return GpToInt(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

// Pixels per unit at the resolution (UnitWorld and UnitDisplay count as pixels).
double UnitToPixels(Unit unit, double dpi);

// Appends the path's figures to the cairo context's current path (coordinates in user space).
void AppendPath(cairo_t* cr, const GraphicsPath& path);
void AppendPoints(cairo_t* cr, const PointF* points, const BYTE* types, INT count);
cairo_fill_rule_t FillRule(FillMode mode);

// Flattened figures of a path: polygons, each with its closed flag.
struct Polyline
{
    std::vector<PointF> points;
    bool closed = false;
};
std::vector<Polyline> FlattenFigures(const std::vector<PointF>& points, const std::vector<BYTE>& types,
                                     double tolerance);
bool PointInPolygons(const std::vector<Polyline>& polys, double x, double y, FillMode mode);
// The cap that ends each dash.
inline LineCap DashCapAsLineCap(DashCap cap)
{
    switch (cap)
    {
    case DashCapRound:
        return LineCapRound;
    case DashCapTriangle:
        return LineCapTriangle;
    default:
        return LineCapFlat;
    }
}
// Outline of the stroke of the figures with the pen at the given width, as polygons that all turn
// the same way (fill them with the winding rule). Curves of joins and caps keep within tolerance.
std::vector<std::vector<PointF>> StrokePolygons(const std::vector<Polyline>& figures, const Pen& pen,
                                                double width, double tolerance);
// Whether stroke polygons, all axis-aligned rectangles filled by the winding rule, cover exactly
// an outer rectangle less an inner one strictly inside it; then both as left, top, right, bottom.
bool StrokeIsFrame(const std::vector<std::vector<PointF>>& polys, double outer[4], double inner[4]);

// ---------------------------------------------------------------- regions

struct RegionNode
{
    enum Kind
    {
        Empty,
        Infinite,
        Path,
        Combine
    } kind = Empty;
    CombineMode op = CombineModeIntersect;
    std::shared_ptr<const GraphicsPath> path; // Path: owned copy
    bool isRect = false;                      // Path made from an axis-aligned rectangle
    RectF rect;
    std::shared_ptr<const RegionNode> a, b; // Combine: a op b
};

struct RegionData
{
    std::shared_ptr<const RegionNode> root;

    static std::shared_ptr<const RegionNode> MakeEmpty();
    static std::shared_ptr<const RegionNode> MakeInfinite();
    static std::shared_ptr<const RegionNode> MakeRect(const RectF& rect);
    static std::shared_ptr<const RegionNode> MakePath(const GraphicsPath& path);
    static std::shared_ptr<const RegionNode> Combine(std::shared_ptr<const RegionNode> a,
                                                     std::shared_ptr<const RegionNode> b, CombineMode mode);
    static std::shared_ptr<const RegionNode> Transformed(const std::shared_ptr<const RegionNode>& node,
                                                         const cairo_matrix_t& m);

    bool IsInfinite() const { return root->kind == RegionNode::Infinite; }
    bool Contains(double x, double y) const;
    // Exact bounds (rasterised at one unit a pixel where the shape is not a plain rectangle set).
    RectF Bounds() const;
    // Bounds that contain the region without rasterising it (not always tight; huge when unbounded).
    RectF LooseBox() const;
    bool IsEmpty() const;
    // Collects the paths when the region is the intersection of paths (or infinite): clip without a mask.
    bool AsIntersection(std::vector<const RegionNode*>& leaves) const;
    // Paints the region (opaque where inside) on an A8 surface whose pixel (0, 0) is at (ox, oy).
    cairo_surface_t* RenderMask(int ox, int oy, int width, int height) const;
};

// ---------------------------------------------------------------- images

struct MetaPicture;

// The frames of a picture that makes each one when it is selected, from what it keeps of them as
// the file has them (GIF animations, whose frames are composed on one another: a surface for each
// would pass the decode limit long before a long animation ends). Copies of the picture share what
// is kept; each maker has its own state of composition. Not copyable: Clone makes another.
class FrameMaker
{
public:
    FrameMaker() = default;
    virtual ~FrameMaker() = default;
    FrameMaker(const FrameMaker&) = delete;
    FrameMaker& operator=(const FrameMaker&) = delete;
    virtual UINT Count() const = 0;
    // The size of every frame.
    virtual INT Width() const = 0;
    virtual INT Height() const = 0;
    // Writes the frame's pixels over the surface (ARGB32, the size of the picture); the surface is
    // left as it was when the frame cannot be made.
    virtual Status Paint(UINT index, cairo_surface_t* target) = 0;
    // A maker of the same frames, for a copy of the picture.
    virtual std::unique_ptr<FrameMaker> Clone() const = 0;
};

struct ImageData
{
    ImageType type = ImageTypeUnknown;
    Status status = Ok;
    INT width = 0;
    INT height = 0;
    PixelFormat format = PixelFormat32bppARGB;
    GUID rawFormat{};
    REAL dpiX = 96.0f;
    REAL dpiY = 96.0f;
    UINT flags = 0;
    std::vector<ARGB> palette;

    // Pixels: a cairo image surface (ARGB32 premultiplied, or RGB24 for opaque formats).
    cairo_surface_t* surface = nullptr;
    // Caller memory of a bitmap made over scan0; surface is either made on it directly (32-bit
    // premultiplied or RGB formats) or a converted copy kept in step with it.
    BYTE* userScan0 = nullptr;
    INT userStride = 0;
    bool directUser = false;

    // Straight-alpha pixels of a 32-bit ARGB bitmap (rows of width pixels), kept in step with
    // `surface` by the pixel writes: premultiplying loses the colour of translucent pixels, this
    // copy keeps it. Made on the first pixel write; drawing (Target) drops it, as the surface is then
    // the truth. Over caller memory of that format the caller's rows are this copy.
    std::vector<ARGB> straight;
    cairo_surface_t* straightOf = nullptr; // the surface the copy goes with

    // Frames of multi-frame pictures: a surface for each (TIFF pages), or their maker (GIF
    // animations); the active one is `surface`.
    std::vector<cairo_surface_t*> frames;
    std::unique_ptr<FrameMaker> frameMaker;
    GUID frameDimension{};
    UINT activeFrame = 0;

    // LockBits state.
    bool locked = false;
    Rect lockRect;
    UINT lockFlags = 0;
    PixelFormat lockFormat = 0;
    std::vector<BYTE> lockBuffer;
    bool lockUserBuffer = false;

    // Metafiles: the records behind the picture (gdiplus_metafile.cpp).
    std::shared_ptr<MetaPicture> meta;
    // A metafile being recorded: Graphics draw on `surface` until FinishRecording turns what
    // they drew into the records (gdiplus_metafile.cpp).
    bool recording = false;

    ImageData() = default;
    ~ImageData();
    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    // The pixels for reading, refreshed from caller memory when needed (null when there are none).
    cairo_surface_t* Source();
    // The pixels for drawing on; call Commit afterwards.
    cairo_surface_t* Target();
    void Commit();
    std::unique_ptr<ImageData> CloneData() const;
    // Whether this picture keeps straight-alpha pixels beside its surface (32-bit ARGB bitmaps).
    bool KeepsStraight() const;
    // The straight-alpha rows (null when none are kept); `make` builds them from the surface when
    // there are none yet.
    BYTE* StraightBits(INT* stride, bool make);
    void DropStraight();
    // How many frames the picture has in its frame dimension (0 for a picture of one frame that
    // has none).
    UINT FrameCount() const { return frameMaker ? frameMaker->Count() : (UINT)frames.size(); }
};

// A new ARGB32 surface; null when it cannot be made.
cairo_surface_t* NewSurface(int width, int height, cairo_format_t format = CAIRO_FORMAT_ARGB32);

// Surfaces lately made, most recent first, each found by a key that holds everything its pixels
// depend on, so that a hit gives exactly what making it again would. Holds a reference to each;
// the oldest goes when the memo is full.
class SurfaceMemo
{
public:
    explicit SurfaceMemo(size_t capacity) : capacity_(capacity) {}
    ~SurfaceMemo();
    SurfaceMemo(const SurfaceMemo&) = delete;
    SurfaceMemo& operator=(const SurfaceMemo&) = delete;
    // A new reference to the surface kept under the key, or null.
    cairo_surface_t* Find(const std::string& key);
    // Keeps a reference of its own to the surface.
    void Keep(std::string key, cairo_surface_t* surface);

private:
    size_t capacity_;
    std::mutex lock_;
    std::vector<std::pair<std::string, cairo_surface_t*>> entries_;
};
bool SurfaceOk(cairo_surface_t* s);
// Non-premultiplied ARGB of a pixel of an ARGB32/RGB24 surface.
ARGB ReadPixel(cairo_surface_t* s, int x, int y);
void WritePixel(cairo_surface_t* s, int x, int y, ARGB argb);
inline uint32_t Premultiply(ARGB c)
{
    uint32_t a = c >> 24;
    if (a == 255) return c;
    if (a == 0) return 0;
    uint32_t r = ((c >> 16) & 0xff) * a + 127;
    uint32_t g = ((c >> 8) & 0xff) * a + 127;
    uint32_t b = (c & 0xff) * a + 127;
    return (a << 24) | ((r / 255) << 16) | ((g / 255) << 8) | (b / 255);
}
inline ARGB Unpremultiply(uint32_t p)
{
    uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    uint32_t r = (((p >> 16) & 0xff) * 255 + a / 2) / a;
    uint32_t g = (((p >> 8) & 0xff) * 255 + a / 2) / a;
    uint32_t b = ((p & 0xff) * 255 + a / 2) / a;
    if (r > 255) r = 255;
    if (g > 255) g = 255;
    if (b > 255) b = 255;
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Converts rows between a pixel format and premultiplied ARGB32 (cairo's layout).
bool FormatSupported(PixelFormat format);
void ConvertToCairo(const BYTE* src, INT srcStride, PixelFormat format, const std::vector<ARGB>& palette,
                    uint32_t* dst, INT dstStride, INT width, INT height);
void ConvertFromCairo(const uint32_t* src, INT srcStride, BYTE* dst, INT dstStride, PixelFormat format,
                      const std::vector<ARGB>& palette, INT width, INT height);
INT StrideFor(PixelFormat format, INT width);

// A new 32-bit ARGB bitmap of the image's pixels in src (all of it when null), adjusted by the
// attributes. Null when the image has no pixels.
Bitmap* CopyImageRegion(Image& image, const RectF* src, const ImageAttributes* attributes);

// ---------------------------------------------------------------- metafiles

// An independent copy of a metafile's records (null for none).
std::shared_ptr<MetaPicture> CloneMetaPicture(const std::shared_ptr<MetaPicture>& meta);
// Ends the recording of a metafile picture (nothing when it is not recording): the picture then
// holds its records. Called when its Graphics is deleted and before its records are asked for.
void FinishRecording(ImageData& d);
// A metafile picture of enhanced or placeable Windows metafile bytes; null for other bytes.
std::unique_ptr<ImageData> DecodeMetafile(const BYTE* data, size_t size);
// Draws the metafile's source rectangle (its pixels) onto the parallelogram (world coordinates).
Status DrawMetafileOnto(Graphics& g, Image* image, const PointF* dst, const RectF& src,
                        const ImageAttributes* attributes);

// ---------------------------------------------------------------- codecs

// Codecs: the registry and the entry points in gdiplus_codecs.cpp, one format per
// gdiplus_codec_<format>.cpp. A picture that does not decode gives null, with the reason in
// status when given: OutOfMemory past the decode limit, UnknownImageFormat otherwise.
std::unique_ptr<ImageData> DecodeImage(const BYTE* data, size_t size, Status* status = nullptr);
Status EncodeImage(ImageData& image, const CLSID& clsid, const EncoderParameters* params,
                   std::vector<BYTE>& out);

// The bytes that the decoded frames of one picture may take together (default 256 MB), so that
// a small file cannot claim gigabytes through its frames or pages.
void SetDecodeLimit(uint64_t bytes);
uint64_t GetDecodeLimit();

namespace codec
{
// What the codecs of every format share.

// Pictures beyond this many pixels are refused before anything is allocated for them.
bool TooLarge(uint64_t width, uint64_t height);
// A bitmap of the size and format with a cleared surface; null when it cannot be made.
std::unique_ptr<ImageData> NewBitmapData(int width, int height, PixelFormat format, const GUID& raw);
uint32_t* Row(cairo_surface_t* s, int y);
// Non-premultiplied ARGB rows of the picture.
std::vector<ARGB> Pixels(ImageData& d);
bool HasAlpha(const std::vector<ARGB>& px);
// The inks of a pixel laid over white paper: cyan, magenta, yellow and black, 0 for none.
void InksOf(ARGB c, BYTE inks[4]);
void Put16(std::vector<BYTE>& v, uint16_t x);
void Put32(std::vector<BYTE>& v, uint32_t x);
uint32_t Get32(const BYTE* p);
uint16_t Get16(const BYTE* p);
const EncoderParameter* FindParam(const EncoderParameters* params, const GUID& id);

// The decoded bytes of one picture against the decode limit. Not copyable: one per decode.
class DecodeBudget
{
public:
    DecodeBudget();
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;
    // Counts the bytes of a surface or buffer about to be made; false (and exceeded from then
    // on) when they would pass the limit.
    bool Take(uint64_t bytes);
    void Give(uint64_t bytes);
    bool Exceeded() const { return m_exceeded; }

private:
    uint64_t m_limit;
    uint64_t m_used = 0;
    bool m_exceeded = false;
};

std::unique_ptr<ImageData> DecodeBmp(const BYTE* data, size_t size);
Status EncodeBmp(ImageData& d, std::vector<BYTE>& out);
std::unique_ptr<ImageData> DecodePng(const BYTE* data, size_t size);
Status EncodePng(ImageData& d, std::vector<BYTE>& out);
std::unique_ptr<ImageData> DecodeJpeg(const BYTE* data, size_t size);
Status EncodeJpeg(ImageData& d, const EncoderParameters* params, std::vector<BYTE>& out);
// The multi-frame decoders set status to OutOfMemory when the frames pass the decode limit.
std::unique_ptr<ImageData> DecodeGif(const BYTE* data, size_t size, Status& status);
Status EncodeGif(ImageData& d, std::vector<BYTE>& out);
std::unique_ptr<ImageData> DecodeTiff(const BYTE* data, size_t size, Status& status);
Status EncodeTiff(ImageData& d, const EncoderParameters* params, std::vector<BYTE>& out);
} // namespace codec

bool ReadWholeFile(const WCHAR* filename, std::vector<BYTE>& out);
bool WriteWholeFile(const WCHAR* filename, const std::vector<BYTE>& data);

// ---------------------------------------------------------------- fonts

// One face file of a family in one style.
struct FaceRef
{
    std::string file;
    int index = 0;
    bool embolden = false; // synthetic bold
    bool obliquen = false; // synthetic italic
};

struct FaceMetrics
{
    UINT16 emHeight = 2048;
    UINT16 ascent = 0;
    UINT16 descent = 0;
    UINT16 lineSpacing = 0;
    double underlinePos = 0; // design units below the baseline (positive down)
    double underlineSize = 0;
    double strikeoutPos = 0; // design units above the baseline
    double strikeoutSize = 0;
};

struct FontFamilyData
{
    std::u16string name;    // as asked for
    std::string familyName; // the face's own family name
    const FontCollectionData* privateCollection = nullptr;
    FaceRef faces[4]; // by style bits 0..3 (bold, italic)
    bool available[4] = {false, false, false, false};
    FaceMetrics metrics[4];
};

struct FontCollectionData
{
    bool isPrivate = false;
    struct Entry
    {
        std::string family;
        std::string file;
        int index = 0;
        int style = 0; // bold 1, italic 2
    };
    std::vector<Entry> entries;
    std::vector<std::string> families;
    std::vector<std::string> tempFiles; // memory fonts written out for the loaders
    mutable std::mutex lock;
};

struct FontData
{
    std::shared_ptr<FontFamilyData> family;
    REAL size = 0;
    INT style = 0;
    Unit unit = UnitPoint;
};

// The library's font configuration (the system's plus our aliases), loaded once.
void EnsureFontConfig();
// Resolves a family by name ("" gives nothing); null when no font of that name exists.
std::shared_ptr<FontFamilyData> ResolveFamily(const std::u16string& name,
                                              const FontCollectionData* collection);
std::shared_ptr<FontFamilyData> ResolveGeneric(GenericFontFamily generic);
// A shaping font for the face (cached, unscaled: 1 unit = 1 design unit); never null.
hb_font_t* HbFont(const FaceRef& face);
// A fontconfig pattern cairo can make a font face from (the caller destroys it).
FcPattern* CairoPattern(const FaceRef& face);
// A face that has the character, for text the family itself cannot show.
bool FallbackFace(uint32_t ch, int style, FaceRef* face, FaceMetrics* metrics);
FaceMetrics ReadMetrics(const FaceRef& face);

// ---------------------------------------------------------------- graphics

struct GraphicsStateData
{
    Matrix world;
    cairo_matrix_t container = {1, 0, 0, 1, 0, 0};
    Unit pageUnit = UnitDisplay;
    REAL pageScale = 1.0f;
    RegionData clip; // device space
    SmoothingMode smoothing = SmoothingModeNone;
    InterpolationMode interpolation = InterpolationModeBilinear;
    PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
    CompositingMode compositing = CompositingModeSourceOver;
    CompositingQuality compositingQuality = CompositingQualityDefault;
    TextRenderingHint textHint = TextRenderingHintSystemDefault;
    UINT textContrast = 4;
    INT originX = 0;
    INT originY = 0;
};

struct GraphicsData
{
    enum Kind
    {
        ImageTarget,
        DcTarget
    } kind = ImageTarget;
    Image* image = nullptr;
    // The metafile picture this Graphics records (its records are made when the Graphics goes).
    ImageData* recording = nullptr;
    HDC hdc = nullptr;
    cairo_matrix_t base = {1, 0, 0, 1, 0, 0}; // logical to device of the device context
    REAL dpiX = 96.0f;
    REAL dpiY = 96.0f;
    GraphicsStateData st;
    struct Saved
    {
        UINT id;
        bool container;
        GraphicsStateData state;
    };
    std::vector<Saved> saved;
    UINT nextId = 1;
    HDC handedOut = nullptr;           // GetHDC
    cairo_surface_t* dcTemp = nullptr; // pixels a handed-out device context draws on, when not the image's

    // World to device (without the pixel offset).
    cairo_matrix_t WorldToDevice() const;
    cairo_matrix_t PageToDevice() const;
    double PixelOffset() const;
    // Surface size in device pixels (0 x 0 when unknown).
    void SurfaceSize(int* width, int* height) const;
};

// Runs a drawing step on the graphics' surface with the clip applied; the context's matrix maps
// world coordinates to device pixels, pixel offset included. The step returns Ok or an error.
// changed, when given, is the box of device pixels the step may change, set by the step.
// `opaqueFill` is for a step that paints every pixel the clips allow with an opaque colour and
// the source operator (Clear): with no clip on a device context, a new bitmap's black is not
// written first, and a colour surface needs no opacity pass afterwards.
Status RunDraw(Graphics& g, const std::function<Status(cairo_t*)>& step, const RECT* changed = nullptr,
               bool opaqueFill = false);
// Makes the brush the source of the context, aligned to the device (the context's matrix is kept).
Status SetBrushSource(cairo_t* cr, const Graphics& g, const Brush& brush);
// Fills the context's current path with the brush (path gradients are painted per pixel).
// `coverage`, when given, is an A8 surface over the whole target: path-gradient pixels it leaves
// uncovered are not computed.
Status FillWithBrush(cairo_t* cr, const Graphics& g, const Brush& brush, cairo_fill_rule_t rule,
                     cairo_surface_t* coverage = nullptr, int coverX = 0, int coverY = 0);
// Paints the brush through an A8 coverage mask laid at device pixel (x, y), only inside the
// mask's box; a path gradient is computed only where the mask covers. The context's state is kept.
Status MaskWithBrush(cairo_t* cr, const Graphics& g, const Brush& brush, cairo_surface_t* mask, int x, int y);
// Strokes the path (world coordinates) with the pen: caps, joins, dashes, alignment. cairo's own
// stroker draws it where it draws what the outline does; otherwise the outline is filled.
Status StrokeWithPen(cairo_t* cr, const Graphics& g, const Pen& pen, const GraphicsPath& path);
// Whether cairo's stroker draws the pixels that filling the pen's outline would: a solid pen with
// one plain cap, a plain join, dashes only on open figures and capped as their ends, centred, and
// a pen transform that keeps the nib round.
bool CairoStrokesLikeOutline(const Pen& pen, const GraphicsPath& path);
// The stroke as GDI+ shapes it for any pen: the outline polygons built here and filled.
Status StrokeOutline(cairo_t* cr, const Graphics& g, const Pen& pen, const GraphicsPath& path);
// Unsmoothed strokes keep the coverage of their outline for the same geometry drawn again (on by
// default, per thread); the count is how many this thread keeps, the uses how often one was drawn
// since they were last switched off. Tests compare both ways.
void EnableStrokeMasks(bool on);
size_t StrokeMaskCount();
size_t StrokeMaskUses();
// Pixels of a path gradient for the device area (x, y, width, height), as a surface. Recent
// results are kept and handed out again (the surface is only read).
cairo_surface_t* PathGradientSurface(const PathGradientBrush& brush, const cairo_matrix_t& brushToDevice,
                                     int x, int y, int width, int height, cairo_surface_t* coverage = nullptr,
                                     int coverX = 0, int coverY = 0);
// Takes the whole-pixel part (ax, ay) off the matrix's translation, leaving under a pixel: what a
// transform moved by whole pixels has in common.
void SplitWholePixels(cairo_matrix_t* m, int* ax, int* ay);
// How many path gradient areas have been computed so far (kept ones handed out again are not
// counted), for tests of the keeping.
long PathGradientComputations();
// The same pixels computed afresh; they depend on the area only through its place relative to the
// brush's device translation, whole pixels apart.
cairo_surface_t* ComputePathGradientSurface(const PathGradientBrush& brush,
                                            const cairo_matrix_t& brushToDevice, int x, int y, int width,
                                            int height, cairo_surface_t* coverage, int coverX, int coverY);

// Hatch cell as an 8 x 8 surface.
cairo_surface_t* HatchSurface(HatchStyle style, ARGB fore, ARGB back);
cairo_pattern_t* TexturePattern(const TextureBrush& brush, InterpolationMode mode);

// Text (text.cpp).
REAL FontEmInWorld(const Font& font, const GraphicsData* g);

} // namespace Gdiplus::detail

namespace Gdiplus
{

// The colours of one path gradient fill. The outline's edges are indexed once: by horizontal band
// for the inside test, by direction from the centre for the ray's crossing. Each point then tests
// only the few edges that can answer, with the brush's own arithmetic, so the colours are the
// brush's exactly.
class PathGradientBrush::Sampler
{
public:
    explicit Sampler(const PathGradientBrush& brush);
    // As PathGradientBrush::ColorAt (brush space).
    ARGB ColorAt(double x, double y) const;
    // Appends everything the brush's colours depend on (not its transform).
    static void AppendKey(const PathGradientBrush& brush, std::string& key);

    struct Buckets
    {
        std::vector<uint32_t> start; // bucket b holds edges[start[b] .. start[b + 1])
        std::vector<uint32_t> edges; // ascending within a bucket
    };

private:
    int Band(double y) const;
    int Ray(double dx, double dy) const;
    const PathGradientBrush& brush_;
    double minY_ = 0, maxY_ = 0, bandScale_ = 0;
    int bandCount_ = 0; // 0: no band table, every edge is tested
    int rayCount_ = 0;  // 0: no direction table
    Buckets bands_, rays_;
};

} // namespace Gdiplus
