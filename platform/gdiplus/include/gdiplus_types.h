/*
 * Supplies the vocabulary the other GDI+ headers build on: status codes, option enumerations,
 * pixel format constants, geometry and colour values, and the plain structures passed to codecs
 * and start-up. Sizes, points and rectangles are written once as templates that take the finished
 * class as a parameter, so the integer and float versions share their arithmetic and still return
 * their own type. Colours travel as one 32-bit ARGB value that Color packs and unpacks by shifts.
 * Several structures end in a one-element array and are meant to be allocated larger than their
 * declared size. Apart from the start-up functions and the identifiers declared extern, nearly
 * everything here is complete in the header.
 */
#pragma once
// Value types, enumerations and constants of the GDI+ stand-in.
#include <windows.h>

#include <cmath>


namespace Gdiplus
{

typedef float REAL;
// Packed as 0xAARRGGBB, with alpha in the top byte; a COLORREF holds red and blue the other way
// round.
typedef DWORD ARGB;
typedef uint16_t UINT16;
typedef uint32_t UINT32;
// A plain integer rather than an enumeration, so the flag tests below can mask and shift it
// directly.
typedef INT PixelFormat;
typedef UINT GraphicsState;
typedef UINT GraphicsContainer;

// Ok is zero, so any nonzero status is a failure. The library's objects start with Ok in their
// last-status field.
enum Status
{
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
    ProfileNotFound = 21
};
typedef Status GpStatus;

// ---------------------------------------------------------------- enumerations

enum Unit
{
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6
};
typedef Unit GpUnit;

enum MatrixOrder
{
    MatrixOrderPrepend = 0,
    MatrixOrderAppend = 1
};
typedef MatrixOrder GpMatrixOrder;

enum FillMode
{
    FillModeAlternate = 0,
    FillModeWinding = 1
};
typedef FillMode GpFillMode;

// The modes below reuse these four values, so -1 means invalid and 0 to 2 mean default, low and
// high in each of them; their own choices start at 3.
enum QualityMode
{
    QualityModeInvalid = -1,
    QualityModeDefault = 0,
    QualityModeLow = 1,
    QualityModeHigh = 2
};

enum SmoothingMode
{
    SmoothingModeInvalid = QualityModeInvalid,
    SmoothingModeDefault = QualityModeDefault,
    SmoothingModeHighSpeed = QualityModeLow,
    SmoothingModeHighQuality = QualityModeHigh,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
    // The same value as SmoothingModeAntiAlias, so a switch cannot have a case for both.
    SmoothingModeAntiAlias8x4 = SmoothingModeAntiAlias,
    SmoothingModeAntiAlias8x8 = 5
};

enum InterpolationMode
{
    InterpolationModeInvalid = QualityModeInvalid,
    InterpolationModeDefault = QualityModeDefault,
    InterpolationModeLowQuality = QualityModeLow,
    InterpolationModeHighQuality = QualityModeHigh,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7
};

enum PixelOffsetMode
{
    PixelOffsetModeInvalid = QualityModeInvalid,
    PixelOffsetModeDefault = QualityModeDefault,
    PixelOffsetModeHighSpeed = QualityModeLow,
    PixelOffsetModeHighQuality = QualityModeHigh,
    PixelOffsetModeNone = 3,
    PixelOffsetModeHalf = 4
};

enum CompositingMode
{
    CompositingModeSourceOver = 0,
    CompositingModeSourceCopy = 1
};

enum CompositingQuality
{
    CompositingQualityInvalid = QualityModeInvalid,
    CompositingQualityDefault = QualityModeDefault,
    CompositingQualityHighSpeed = QualityModeLow,
    CompositingQualityHighQuality = QualityModeHigh,
    CompositingQualityGammaCorrected = 3,
    CompositingQualityAssumeLinear = 4
};

enum TextRenderingHint
{
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5
};

// Region offers a method for each mode but Replace. Exclude keeps what is in the region and not in
// the operand; Complement keeps what is in the operand and not in the region.
enum CombineMode
{
    CombineModeReplace = 0,
    CombineModeIntersect = 1,
    CombineModeUnion = 2,
    CombineModeXor = 3,
    CombineModeExclude = 4,
    CombineModeComplement = 5
};

enum CoordinateSpace
{
    CoordinateSpaceWorld = 0,
    CoordinateSpacePage = 1,
    CoordinateSpaceDevice = 2
};
typedef CoordinateSpace GpCoordinateSpace;

// FlipX and FlipY act as bits 1 and 2, so FlipXY is 3 and a tile's flips can be tested with a
// mask; Clamp, 4, lies outside that pattern and does not repeat at all.
enum WrapMode
{
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4
};
typedef WrapMode GpWrapMode;

enum HatchStyle
{
    HatchStyleHorizontal = 0,
    HatchStyleVertical = 1,
    HatchStyleForwardDiagonal = 2,
    HatchStyleBackwardDiagonal = 3,
    HatchStyleCross = 4,
    HatchStyleDiagonalCross = 5,
    HatchStyle05Percent = 6,
    HatchStyle10Percent = 7,
    HatchStyle20Percent = 8,
    HatchStyle25Percent = 9,
    HatchStyle30Percent = 10,
    HatchStyle40Percent = 11,
    HatchStyle50Percent = 12,
    HatchStyle60Percent = 13,
    HatchStyle70Percent = 14,
    HatchStyle75Percent = 15,
    HatchStyle80Percent = 16,
    HatchStyle90Percent = 17,
    HatchStyleLightDownwardDiagonal = 18,
    HatchStyleLightUpwardDiagonal = 19,
    HatchStyleDarkDownwardDiagonal = 20,
    HatchStyleDarkUpwardDiagonal = 21,
    HatchStyleWideDownwardDiagonal = 22,
    HatchStyleWideUpwardDiagonal = 23,
    HatchStyleLightVertical = 24,
    HatchStyleLightHorizontal = 25,
    HatchStyleNarrowVertical = 26,
    HatchStyleNarrowHorizontal = 27,
    HatchStyleDarkVertical = 28,
    HatchStyleDarkHorizontal = 29,
    HatchStyleDashedDownwardDiagonal = 30,
    HatchStyleDashedUpwardDiagonal = 31,
    HatchStyleDashedHorizontal = 32,
    HatchStyleDashedVertical = 33,
    HatchStyleSmallConfetti = 34,
    HatchStyleLargeConfetti = 35,
    HatchStyleZigZag = 36,
    HatchStyleWave = 37,
    HatchStyleDiagonalBrick = 38,
    HatchStyleHorizontalBrick = 39,
    HatchStyleWeave = 40,
    HatchStylePlaid = 41,
    HatchStyleDivot = 42,
    HatchStyleDottedGrid = 43,
    HatchStyleDottedDiamond = 44,
    HatchStyleShingle = 45,
    HatchStyleTrellis = 46,
    HatchStyleSphere = 47,
    HatchStyleSmallGrid = 48,
    HatchStyleSmallCheckerBoard = 49,
    HatchStyleLargeCheckerBoard = 50,
    HatchStyleOutlinedDiamond = 51,
    HatchStyleSolidDiamond = 52,
    // The number of styles, not a style: values run without gaps from 0 to 52, so a range check
    // against HatchStyleMin and HatchStyleMax is enough.
    HatchStyleTotal = 53,
    // An alias of HatchStyleCross, value 4, so it adds nothing to the total.
    HatchStyleLargeGrid = HatchStyleCross,
    HatchStyleMin = HatchStyleHorizontal,
    HatchStyleMax = HatchStyleTotal - 1
};
typedef HatchStyle GpHatchStyle;

enum DashStyle
{
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5
};
typedef DashStyle GpDashStyle;

// Round and triangle have the same numbers as in LineCap; 1, the square cap there, is left out
// here.
enum DashCap
{
    DashCapFlat = 0,
    DashCapRound = 2,
    DashCapTriangle = 3
};
typedef DashCap GpDashCap;

enum LineCap
{
    LineCapFlat = 0,
    LineCapSquare = 1,
    LineCapRound = 2,
    LineCapTriangle = 3,
    LineCapNoAnchor = 0x10,
    LineCapSquareAnchor = 0x11,
    LineCapRoundAnchor = 0x12,
    LineCapDiamondAnchor = 0x13,
    LineCapArrowAnchor = 0x14,
    LineCapCustom = 0xff,
    // Picks out the anchor bits: LineCapArrowAnchor 0x14 & 0xf0 is 0x10, while LineCapRound 0x02
    // gives 0. LineCapCustom also gives a nonzero result, 0xf0, so test for it first.
    LineCapAnchorMask = 0xf0
};
typedef LineCap GpLineCap;

enum LineJoin
{
    LineJoinMiter = 0,
    LineJoinBevel = 1,
    LineJoinRound = 2,
    LineJoinMiterClipped = 3
};
typedef LineJoin GpLineJoin;

enum PenAlignment
{
    PenAlignmentCenter = 0,
    PenAlignmentInset = 1
};
typedef PenAlignment GpPenAlignment;

// The five known kinds have the same numbers as in BrushType; keep the two lists in step.
enum PenType
{
    PenTypeSolidColor = 0,
    PenTypeHatchFill = 1,
    PenTypeTextureFill = 2,
    PenTypePathGradient = 3,
    PenTypeLinearGradient = 4,
    PenTypeUnknown = -1
};

enum BrushType
{
    BrushTypeSolidColor = 0,
    BrushTypeHatchFill = 1,
    BrushTypeTextureFill = 2,
    BrushTypePathGradient = 3,
    BrushTypeLinearGradient = 4
};
typedef BrushType GpBrushType;

enum LinearGradientMode
{
    LinearGradientModeHorizontal = 0,
    LinearGradientModeVertical = 1,
    LinearGradientModeForwardDiagonal = 2,
    LinearGradientModeBackwardDiagonal = 3
};

// Bit flags: bold underlined text is 1 | 4 = 5. Functions take the style as INT because such a
// combination need not be a named value.
enum FontStyle
{
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8
};

enum GenericFontFamily
{
    GenericFontFamilySerif = 0,
    GenericFontFamilySansSerif = 1,
    GenericFontFamilyMonospace = 2
};

enum StringAlignment
{
    StringAlignmentNear = 0,
    StringAlignmentCenter = 1,
    StringAlignmentFar = 2
};

// Independent bits combined with OR and passed to StringFormat as INT.
enum StringFormatFlags
{
    StringFormatFlagsDirectionRightToLeft = 0x00000001,
    StringFormatFlagsDirectionVertical = 0x00000002,
    StringFormatFlagsNoFitBlackBox = 0x00000004,
    StringFormatFlagsDisplayFormatControl = 0x00000020,
    StringFormatFlagsNoFontFallback = 0x00000400,
    StringFormatFlagsMeasureTrailingSpaces = 0x00000800,
    StringFormatFlagsNoWrap = 0x00001000,
    StringFormatFlagsLineLimit = 0x00002000,
    StringFormatFlagsNoClip = 0x00004000,
    // Uses the top bit, so a flag set containing it is negative when held in an INT; test it with
    // a mask, not with a comparison such as flags > 0.
    StringFormatFlagsBypassGDI = 0x80000000
};

enum StringTrimming
{
    StringTrimmingNone = 0,
    StringTrimmingCharacter = 1,
    StringTrimmingWord = 2,
    StringTrimmingEllipsisCharacter = 3,
    StringTrimmingEllipsisWord = 4,
    StringTrimmingEllipsisPath = 5
};

enum HotkeyPrefix
{
    HotkeyPrefixNone = 0,
    HotkeyPrefixShow = 1,
    HotkeyPrefixHide = 2
};

enum StringDigitSubstitute
{
    StringDigitSubstituteUser = 0,
    StringDigitSubstituteNone = 1,
    StringDigitSubstituteNational = 2,
    StringDigitSubstituteTraditional = 3
};

enum DriverStringOptions
{
    DriverStringOptionsCmapLookup = 1,
    DriverStringOptionsVertical = 2,
    DriverStringOptionsRealizedAdvance = 4,
    DriverStringOptionsLimitSubpixel = 8
};

enum FlushIntention
{
    FlushIntentionFlush = 0,
    FlushIntentionSync = 1
};

enum ImageType
{
    ImageTypeUnknown = 0,
    ImageTypeBitmap = 1,
    ImageTypeMetafile = 2
};

enum ImageFlags
{
    ImageFlagsNone = 0,
    ImageFlagsScalable = 0x0001,
    ImageFlagsHasAlpha = 0x0002,
    ImageFlagsHasTranslucent = 0x0004,
    ImageFlagsPartiallyScalable = 0x0008,
    ImageFlagsColorSpaceRGB = 0x0010,
    ImageFlagsColorSpaceCMYK = 0x0020,
    ImageFlagsColorSpaceGRAY = 0x0040,
    ImageFlagsColorSpaceYCBCR = 0x0080,
    ImageFlagsColorSpaceYCCK = 0x0100,
    ImageFlagsHasRealDPI = 0x1000,
    ImageFlagsHasRealPixelSize = 0x2000,
    ImageFlagsReadOnly = 0x00010000,
    ImageFlagsCaching = 0x00020000
};

// Bits, not alternatives: reading and writing together is 1 | 2 = 3, which is why LockBits takes
// its flags as UINT.
enum ImageLockMode
{
    ImageLockModeRead = 0x0001,
    ImageLockModeWrite = 0x0002,
    ImageLockModeUserInputBuf = 0x0004
};

// The eight values cover every distinct result: the low two bits count clockwise quarter turns and
// 4 adds a horizontal flip afterwards. Rotate270FlipX is therefore 3 + 4 = 7.
enum RotateFlipType
{
    RotateNoneFlipNone = 0,
    Rotate90FlipNone = 1,
    Rotate180FlipNone = 2,
    Rotate270FlipNone = 3,
    RotateNoneFlipX = 4,
    Rotate90FlipX = 5,
    Rotate180FlipX = 6,
    Rotate270FlipX = 7,
    // The names from here on are aliases. Turning by 180 degrees mirrors both axes and FlipX
    // undoes the horizontal half, leaving a vertical flip. A switch listing an alias beside its
    // twin does not compile.
    RotateNoneFlipY = Rotate180FlipX,
    Rotate90FlipY = Rotate270FlipX,
    Rotate180FlipY = RotateNoneFlipX,
    Rotate270FlipY = Rotate90FlipX,
    RotateNoneFlipXY = Rotate180FlipNone,
    Rotate90FlipXY = Rotate270FlipNone,
    Rotate180FlipXY = RotateNoneFlipNone,
    Rotate270FlipXY = Rotate90FlipNone
};

enum ColorMatrixFlags
{
    ColorMatrixFlagsDefault = 0,
    ColorMatrixFlagsSkipGrays = 1,
    ColorMatrixFlagsAltGray = 2
};

enum ColorAdjustType
{
    ColorAdjustTypeDefault = 0,
    ColorAdjustTypeBitmap = 1,
    ColorAdjustTypeBrush = 2,
    ColorAdjustTypePen = 3,
    ColorAdjustTypeText = 4,
    // Equals the number of categories before it, so it can size an array with one slot for each;
    // it is not a category itself.
    ColorAdjustTypeCount = 5,
    ColorAdjustTypeAny = 6
};

enum PaletteFlags
{
    PaletteFlagsHasAlpha = 0x0001,
    PaletteFlagsGrayScale = 0x0002,
    PaletteFlagsHalftone = 0x0004
};

// Each type byte holds a kind in its low three bits and flags above them.
enum PathPointType
{
    PathPointTypeStart = 0,
    PathPointTypeLine = 1,
    PathPointTypeBezier = 3,
    // Strip the flags with this before comparing kinds: 0x83 is a Bezier point that closes its
    // figure, and 0x83 & 0x07 is 3. Comparing the whole byte with 3 would miss it.
    PathPointTypePathTypeMask = 0x07,
    PathPointTypeDashMode = 0x10,
    PathPointTypePathMarker = 0x20,
    PathPointTypeCloseSubpath = 0x80,
    PathPointTypeBezier3 = 3
};

enum EncoderParameterValueType
{
    EncoderParameterValueTypeByte = 1,
    EncoderParameterValueTypeASCII = 2,
    EncoderParameterValueTypeShort = 3,
    EncoderParameterValueTypeLong = 4,
    EncoderParameterValueTypeRational = 5,
    EncoderParameterValueTypeLongRange = 6,
    EncoderParameterValueTypeUndefined = 7,
    EncoderParameterValueTypeRationalRange = 8
};

enum EncoderValue
{
    EncoderValueColorTypeCMYK = 0,
    EncoderValueColorTypeYCCK = 1,
    EncoderValueCompressionLZW = 2,
    EncoderValueCompressionCCITT3 = 3,
    EncoderValueCompressionCCITT4 = 4,
    EncoderValueCompressionRle = 5,
    EncoderValueCompressionNone = 6,
    EncoderValueScanMethodInterlaced = 7,
    EncoderValueScanMethodNonInterlaced = 8,
    EncoderValueVersionGif87 = 9,
    EncoderValueVersionGif89 = 10,
    EncoderValueRenderProgressive = 11,
    EncoderValueRenderNonProgressive = 12,
    EncoderValueTransformRotate90 = 13,
    EncoderValueTransformRotate180 = 14,
    EncoderValueTransformRotate270 = 15,
    EncoderValueTransformFlipHorizontal = 16,
    EncoderValueTransformFlipVertical = 17,
    EncoderValueMultiFrame = 18,
    EncoderValueLastFrame = 19,
    EncoderValueFlush = 20,
    EncoderValueFrameDimensionTime = 21,
    EncoderValueFrameDimensionResolution = 22,
    EncoderValueFrameDimensionPage = 23
};

// The numbers match the enhanced kinds in MetafileType, so a recording type and the resulting
// metafile type agree in value.
enum EmfType
{
    EmfTypeEmfOnly = 3,
    EmfTypeEmfPlusOnly = 4,
    EmfTypeEmfPlusDual = 5
};

// The order matters: MetafileHeader::IsEmfOrEmfPlus tests for values from MetafileTypeEmf upward,
// so Windows metafile kinds must stay below it and enhanced kinds at or above it.
enum MetafileType
{
    MetafileTypeInvalid = 0,
    MetafileTypeWmf = 1,
    MetafileTypeWmfPlaceable = 2,
    MetafileTypeEmf = 3,
    MetafileTypeEmfPlusOnly = 4,
    MetafileTypeEmfPlusDual = 5
};

// Takes its values from Unit so that they convert without a table; world and display units have no
// counterpart, and MetafileFrameUnitGdi, 7, lies past the end of Unit.
enum MetafileFrameUnit
{
    MetafileFrameUnitPixel = UnitPixel,
    MetafileFrameUnitPoint = UnitPoint,
    MetafileFrameUnitInch = UnitInch,
    MetafileFrameUnitDocument = UnitDocument,
    MetafileFrameUnitMillimeter = UnitMillimeter,
    MetafileFrameUnitGdi = 7
};

// ---------------------------------------------------------------- pixel formats

const PixelFormat PixelFormatIndexed = 0x00010000;
// These flags fill the bits from 16 upward. Below them a format keeps its bits per pixel in bits 8
// to 15 and its own number in the low byte.
const PixelFormat PixelFormatGDI = 0x00020000;
const PixelFormat PixelFormatAlpha = 0x00040000;
const PixelFormat PixelFormatPAlpha = 0x00080000;
const PixelFormat PixelFormatExtended = 0x00100000;
const PixelFormat PixelFormatCanonical = 0x00200000;
const PixelFormat PixelFormatUndefined = 0;
// Both names are 0, so a format of 0 cannot tell "unknown" from "no preference".
const PixelFormat PixelFormatDontCare = 0;
const PixelFormat PixelFormat1bppIndexed = 0x00030101;
const PixelFormat PixelFormat4bppIndexed = 0x00030402;
const PixelFormat PixelFormat8bppIndexed = 0x00030803;
const PixelFormat PixelFormat16bppGrayScale = 0x00101004;
const PixelFormat PixelFormat16bppRGB555 = 0x00021005;
const PixelFormat PixelFormat16bppRGB565 = 0x00021006;
const PixelFormat PixelFormat16bppARGB1555 = 0x00061007;
const PixelFormat PixelFormat24bppRGB = 0x00021808;
// Takes 32 bits a pixel but has no alpha flag, so size alone does not tell whether a format
// carries transparency.
const PixelFormat PixelFormat32bppRGB = 0x00022009;
// Breaks down as canonical 0x200000, alpha 0x40000 and GDI 0x20000, then 0x20 for 32 bits a pixel
// and 0x0A as the format's number.
const PixelFormat PixelFormat32bppARGB = 0x0026200A;
// Sets both the alpha and the premultiplied flag, so IsAlphaPixelFormat accepts it as well; check
// PixelFormatPAlpha to tell it from plain ARGB.
const PixelFormat PixelFormat32bppPARGB = 0x000E200B;
const PixelFormat PixelFormat48bppRGB = 0x0010300C;
const PixelFormat PixelFormat64bppARGB = 0x0034400D;
const PixelFormat PixelFormat64bppPARGB = 0x001A400E;
const PixelFormat PixelFormat32bppCMYK = 0x0000200F;
// One more than the highest format number, 0x0F in PixelFormat32bppCMYK; compare it with a
// format's low byte, not with the whole value.
const PixelFormat PixelFormatMax = 16;

// Bits per pixel, not bytes: 0x00021808 >> 8 is 0x218, and the mask leaves 0x18, or 24.
// PixelFormatUndefined gives 0, so check before dividing by the result.
inline UINT GetPixelFormatSize(PixelFormat format)
{
    return (format >> 8) & 0xff;
}
inline BOOL IsIndexedPixelFormat(PixelFormat format)
{
    return (format & PixelFormatIndexed) != 0;
}
inline BOOL IsAlphaPixelFormat(PixelFormat format)
{
    return (format & PixelFormatAlpha) != 0;
}
inline BOOL IsCanonicalPixelFormat(PixelFormat format)
{
    return (format & PixelFormatCanonical) != 0;
}

// ---------------------------------------------------------------- geometry

// Ours, not platform types: what Size and SizeF, and Point and PointF, share, written once for the
// class S or P and its number N.
template <class S, class N> class GdipPlatformSize
{
public:
    GdipPlatformSize() : Width(0), Height(0) {}
    GdipPlatformSize(N width, N height) : Width(width), Height(height) {}
    // Returns S rather than the base, so a sum of two Size values is again a Size; S must
    // therefore have a constructor from width and height.
    S operator+(const S& s) const { return S(Width + s.Width, Height + s.Height); }
    S operator-(const S& s) const { return S(Width - s.Width, Height - s.Height); }
    BOOL Equals(const S& s) const { return Width == s.Width && Height == s.Height; }
    // Needs both extents to be exactly zero: a size of 0 by 5 is not Empty, though a rectangle of
    // that size has an empty area.
    BOOL Empty() const { return Width == 0 && Height == 0; }
    N Width;
    N Height;
};

// Sz is the size a point can be made from.
template <class P, class N, class Sz> class GdipPlatformPoint
{
public:
    GdipPlatformPoint() : X(0), Y(0) {}
    GdipPlatformPoint(N x, N y) : X(x), Y(y) {}
    // Explicit, so a size never turns into a point unnoticed in an overloaded call.
    explicit GdipPlatformPoint(const Sz& s) : X(s.Width), Y(s.Height) {}
    P operator+(const P& p) const { return P(X + p.X, Y + p.Y); }
    P operator-(const P& p) const { return P(X - p.X, Y - p.Y); }
    BOOL Equals(const P& p) const { return X == p.X && Y == p.Y; }
    N X;
    N Y;
};

// Passes itself to the template as S. The base's constructors are inherited, which is what lets
// the shared operators build a Size.
class Size : public GdipPlatformSize<Size, INT>
{
public:
    using GdipPlatformSize::GdipPlatformSize;
};

class SizeF : public GdipPlatformSize<SizeF, REAL>
{
public:
    using GdipPlatformSize::GdipPlatformSize;
};

// Made from the integer Size only; a SizeF is not accepted, which keeps fractions from being
// dropped silently.
class Point : public GdipPlatformPoint<Point, INT, Size>
{
public:
    using GdipPlatformPoint::GdipPlatformPoint;
};

class PointF : public GdipPlatformPoint<PointF, REAL, SizeF>
{
public:
    using GdipPlatformPoint::GdipPlatformPoint;
};

// Ours, not a platform type: the rectangle operations Rect and RectF share, written once for R,
// its number N, its point P and its size S. Only the emptiness test differs: a float rectangle
// thinner than the float epsilon is empty.
inline bool GdipPlatformIsThin(INT extent)
{
    return extent <= 0;
}
inline bool GdipPlatformIsThin(REAL extent)
{
    // The bound itself counts as empty. A width of 1e-7 is empty, while 1e-6 is not.
    return extent <= 1.192092896e-07f;
}

// R must be the class deriving from this template, because Self casts to it.
template <class R, class N, class P, class S> class GdipPlatformRect
{
public:
    GdipPlatformRect() : X(0), Y(0), Width(0), Height(0) {}
    GdipPlatformRect(N x, N y, N width, N height) : X(x), Y(y), Width(width), Height(height) {}
    GdipPlatformRect(const P& location, const S& size)
        : X(location.X), Y(location.Y), Width(size.Width), Height(size.Height)
    {
    }
    // Allocated with new; the caller deletes it.
    R* Clone() const { return new R(X, Y, Width, Height); }
    void GetLocation(P* p) const
    {
        p->X = X;
        p->Y = Y;
    }
    void GetSize(S* s) const
    {
        s->Width = Width;
        s->Height = Height;
    }
    void GetBounds(R* r) const { *r = Self(); }
    N GetLeft() const { return X; }
    N GetTop() const { return Y; }
    // The right and bottom edges lie just outside the area: X 2 with Width 5 gives 7, and the
    // integer columns covered are 2 to 6.
    N GetRight() const { return X + Width; }
    N GetBottom() const { return Y + Height; }
    // One thin side is enough, so a rectangle of 10 by 0 is empty wherever it lies.
    BOOL IsEmptyArea() const { return GdipPlatformIsThin(Width) || GdipPlatformIsThin(Height); }
    // Compares floats exactly, so rectangles that differ only by rounding are unequal.
    BOOL Equals(const R& r) const { return X == r.X && Y == r.Y && Width == r.Width && Height == r.Height; }
    // Left and top edges are inside, right and bottom are not: (0, 0, 10, 10) contains (9, 9) but
    // not (10, 10). Adjoining rectangles thus never both claim a point.
    BOOL Contains(N x, N y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
    BOOL Contains(const P& p) const { return Contains(p.X, p.Y); }
    BOOL Contains(const R& r) const
    {
        // Here shared edges are allowed, so a rectangle contains itself.
        return X <= r.X && r.GetRight() <= GetRight() && Y <= r.Y && r.GetBottom() <= GetBottom();
    }
    // Moves every side out, so the extents grow by twice the amount: (10, 10, 20, 20) inflated by
    // 5 becomes (5, 5, 30, 30). Negative amounts shrink it, and the extents are not stopped at
    // zero: by -15 it becomes (25, 25, -10, -10).
    void Inflate(N dx, N dy)
    {
        X -= dx;
        Y -= dy;
        Width += 2 * dx;
        Height += 2 * dy;
    }
    void Inflate(const P& p) { Inflate(p.X, p.Y); }
    // Passes this rectangle as both target and operand, and overwrites it even when the result is
    // empty.
    BOOL Intersect(const R& r) { return Intersect(Self(), Self(), r); }
    static BOOL Intersect(R& c, const R& a, const R& b)
    {
        // All four edges are worked out before c is written, so c may be the same object as a or
        // b. Assigning c.X earlier would spoil the remaining reads.
        N right = a.GetRight() < b.GetRight() ? a.GetRight() : b.GetRight();
        N bottom = a.GetBottom() < b.GetBottom() ? a.GetBottom() : b.GetBottom();
        N left = a.X > b.X ? a.X : b.X;
        N top = a.Y > b.Y ? a.Y : b.Y;
        c.X = left;
        c.Y = top;
        // Goes negative when the rectangles are apart: (0, 0, 10, 10) with (20, 0, 5, 5) gives
        // right 10, left 20 and width -10. The call then returns FALSE, and c is not reset to
        // zeros.
        c.Width = right - left;
        c.Height = bottom - top;
        return !c.IsEmptyArea();
    }
    // Strict comparisons, so rectangles that only touch do not intersect: (0, 0, 10, 10) and (10,
    // 0, 5, 5) give FALSE. Extents are not checked for emptiness, so a zero-width rectangle
    // strictly inside another gives TRUE, where Intersect returns FALSE.
    BOOL IntersectsWith(const R& r) const
    {
        return GetLeft() < r.GetRight() && GetTop() < r.GetBottom() && GetRight() > r.GetLeft() &&
               GetBottom() > r.GetTop();
    }
    // The smallest rectangle around both, including any gap. An empty operand is not skipped:
    // joining (50, 50, 10, 10) with a default rectangle at the origin gives (0, 0, 60, 60).
    static BOOL Union(R& c, const R& a, const R& b)
    {
        N right = a.GetRight() > b.GetRight() ? a.GetRight() : b.GetRight();
        N bottom = a.GetBottom() > b.GetBottom() ? a.GetBottom() : b.GetBottom();
        N left = a.X < b.X ? a.X : b.X;
        N top = a.Y < b.Y ? a.Y : b.Y;
        // As in Intersect, written only after every edge is known, so c may be one of the
        // operands.
        c.X = left;
        c.Y = top;
        c.Width = right - left;
        c.Height = bottom - top;
        return !c.IsEmptyArea();
    }
    void Offset(N dx, N dy)
    {
        X += dx;
        Y += dy;
    }
    void Offset(const P& p) { Offset(p.X, p.Y); }
    N X;
    N Y;
    N Width;
    N Height;

private:
    // The cast is valid only because every object of this base is part of an R; a standalone
    // GdipPlatformRect must not use the methods that call it.
    R& Self() { return static_cast<R&>(*this); }
    const R& Self() const { return static_cast<const R&>(*this); }
};

class Rect : public GdipPlatformRect<Rect, INT, Point, Size>
{
public:
    using GdipPlatformRect::GdipPlatformRect;
};

class RectF : public GdipPlatformRect<RectF, REAL, PointF, SizeF>
{
public:
    using GdipPlatformRect::GdipPlatformRect;
};

// A run of characters given by start and length, not start and end: (3, 4) covers positions 3 to
// 6. The default range is empty.
struct CharacterRange
{
    CharacterRange() : First(0), Length(0) {}
    CharacterRange(INT first, INT length) : First(first), Length(length) {}
    INT First;
    INT Length;
};

// ---------------------------------------------------------------- colour

class Color
{
public:
    // Opaque black, not transparent: alpha is already 0xff.
    Color() : Argb(0xff000000) {}
    Color(BYTE r, BYTE g, BYTE b) : Argb(MakeARGB(255, r, g, b)) {}
    Color(BYTE a, BYTE r, BYTE g, BYTE b) : Argb(MakeARGB(a, r, g, b)) {}
    // Implicit, so the named constants below can be passed where a Color is expected. The value
    // must include alpha: 0x00FF0000 is fully transparent, not solid red.
    Color(ARGB argb) : Argb(argb) {}

    // The cast to BYTE drops everything above the wanted channel: for CornflowerBlue 0xFF6495ED,
    // red is 0xFF64 after the shift by 16 and 0x64 after the cast.
    BYTE GetAlpha() const { return (BYTE)(Argb >> AlphaShift); }
    BYTE GetA() const { return GetAlpha(); }
    BYTE GetRed() const { return (BYTE)(Argb >> RedShift); }
    BYTE GetR() const { return GetRed(); }
    BYTE GetGreen() const { return (BYTE)(Argb >> GreenShift); }
    BYTE GetG() const { return GetGreen(); }
    BYTE GetBlue() const { return (BYTE)(Argb >> BlueShift); }
    BYTE GetB() const { return GetBlue(); }
    ARGB GetValue() const { return Argb; }
    void SetValue(ARGB argb) { Argb = argb; }
    void SetFromCOLORREF(COLORREF rgb)
    {
        // COLORREF keeps red in its low byte, so the channels are taken apart and packed again:
        // 0x000000FF becomes 0xFFFF0000. It carries no alpha, so the colour is made opaque.
        Argb = MakeARGB(255, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    }
    // Alpha is dropped, so a translucent colour does not survive a round trip through COLORREF.
    COLORREF ToCOLORREF() const { return RGB(GetRed(), GetGreen(), GetBlue()); }

    static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
    {
        // Each byte is widened to ARGB before shifting. Left as a BYTE it would be promoted to
        // int, and an alpha of 128 or more shifted by 24 would reach the sign bit.
        return ((ARGB)b << BlueShift) | ((ARGB)g << GreenShift) | ((ARGB)r << RedShift) |
               ((ARGB)a << AlphaShift);
    }

    // Named colours as complete ARGB values, opaque except for Transparent. Some names share a
    // value, such as Aqua with Cyan and Fuchsia with Magenta, so a colour cannot always be mapped
    // back to one name.
    enum
    {
        AliceBlue = 0xFFF0F8FF,
        AntiqueWhite = 0xFFFAEBD7,
        Aqua = 0xFF00FFFF,
        Aquamarine = 0xFF7FFFD4,
        Azure = 0xFFF0FFFF,
        Beige = 0xFFF5F5DC,
        Bisque = 0xFFFFE4C4,
        Black = 0xFF000000,
        BlanchedAlmond = 0xFFFFEBCD,
        Blue = 0xFF0000FF,
        BlueViolet = 0xFF8A2BE2,
        Brown = 0xFFA52A2A,
        BurlyWood = 0xFFDEB887,
        CadetBlue = 0xFF5F9EA0,
        Chartreuse = 0xFF7FFF00,
        Chocolate = 0xFFD2691E,
        Coral = 0xFFFF7F50,
        CornflowerBlue = 0xFF6495ED,
        Cornsilk = 0xFFFFF8DC,
        Crimson = 0xFFDC143C,
        Cyan = 0xFF00FFFF,
        DarkBlue = 0xFF00008B,
        DarkCyan = 0xFF008B8B,
        DarkGoldenrod = 0xFFB8860B,
        DarkGray = 0xFFA9A9A9,
        DarkGreen = 0xFF006400,
        DarkKhaki = 0xFFBDB76B,
        DarkMagenta = 0xFF8B008B,
        DarkOliveGreen = 0xFF556B2F,
        DarkOrange = 0xFFFF8C00,
        DarkOrchid = 0xFF9932CC,
        DarkRed = 0xFF8B0000,
        DarkSalmon = 0xFFE9967A,
        DarkSeaGreen = 0xFF8FBC8B,
        DarkSlateBlue = 0xFF483D8B,
        DarkSlateGray = 0xFF2F4F4F,
        DarkTurquoise = 0xFF00CED1,
        DarkViolet = 0xFF9400D3,
        DeepPink = 0xFFFF1493,
        DeepSkyBlue = 0xFF00BFFF,
        DimGray = 0xFF696969,
        DodgerBlue = 0xFF1E90FF,
        Firebrick = 0xFFB22222,
        FloralWhite = 0xFFFFFAF0,
        ForestGreen = 0xFF228B22,
        Fuchsia = 0xFFFF00FF,
        Gainsboro = 0xFFDCDCDC,
        GhostWhite = 0xFFF8F8FF,
        Gold = 0xFFFFD700,
        Goldenrod = 0xFFDAA520,
        Gray = 0xFF808080,
        Green = 0xFF008000,
        GreenYellow = 0xFFADFF2F,
        Honeydew = 0xFFF0FFF0,
        HotPink = 0xFFFF69B4,
        IndianRed = 0xFFCD5C5C,
        Indigo = 0xFF4B0082,
        Ivory = 0xFFFFFFF0,
        Khaki = 0xFFF0E68C,
        Lavender = 0xFFE6E6FA,
        LavenderBlush = 0xFFFFF0F5,
        LawnGreen = 0xFF7CFC00,
        LemonChiffon = 0xFFFFFACD,
        LightBlue = 0xFFADD8E6,
        LightCoral = 0xFFF08080,
        LightCyan = 0xFFE0FFFF,
        LightGoldenrodYellow = 0xFFFAFAD2,
        LightGray = 0xFFD3D3D3,
        LightGreen = 0xFF90EE90,
        LightPink = 0xFFFFB6C1,
        LightSalmon = 0xFFFFA07A,
        LightSeaGreen = 0xFF20B2AA,
        LightSkyBlue = 0xFF87CEFA,
        LightSlateGray = 0xFF778899,
        LightSteelBlue = 0xFFB0C4DE,
        LightYellow = 0xFFFFFFE0,
        Lime = 0xFF00FF00,
        LimeGreen = 0xFF32CD32,
        Linen = 0xFFFAF0E6,
        Magenta = 0xFFFF00FF,
        Maroon = 0xFF800000,
        MediumAquamarine = 0xFF66CDAA,
        MediumBlue = 0xFF0000CD,
        MediumOrchid = 0xFFBA55D3,
        MediumPurple = 0xFF9370DB,
        MediumSeaGreen = 0xFF3CB371,
        MediumSlateBlue = 0xFF7B68EE,
        MediumSpringGreen = 0xFF00FA9A,
        MediumTurquoise = 0xFF48D1CC,
        MediumVioletRed = 0xFFC71585,
        MidnightBlue = 0xFF191970,
        MintCream = 0xFFF5FFFA,
        MistyRose = 0xFFFFE4E1,
        Moccasin = 0xFFFFE4B5,
        NavajoWhite = 0xFFFFDEAD,
        Navy = 0xFF000080,
        OldLace = 0xFFFDF5E6,
        Olive = 0xFF808000,
        OliveDrab = 0xFF6B8E23,
        Orange = 0xFFFFA500,
        OrangeRed = 0xFFFF4500,
        Orchid = 0xFFDA70D6,
        PaleGoldenrod = 0xFFEEE8AA,
        PaleGreen = 0xFF98FB98,
        PaleTurquoise = 0xFFAFEEEE,
        PaleVioletRed = 0xFFDB7093,
        PapayaWhip = 0xFFFFEFD5,
        PeachPuff = 0xFFFFDAB9,
        Peru = 0xFFCD853F,
        Pink = 0xFFFFC0CB,
        Plum = 0xFFDDA0DD,
        PowderBlue = 0xFFB0E0E6,
        Purple = 0xFF800080,
        Red = 0xFFFF0000,
        RosyBrown = 0xFFBC8F8F,
        RoyalBlue = 0xFF4169E1,
        SaddleBrown = 0xFF8B4513,
        Salmon = 0xFFFA8072,
        SandyBrown = 0xFFF4A460,
        SeaGreen = 0xFF2E8B57,
        SeaShell = 0xFFFFF5EE,
        Sienna = 0xFFA0522D,
        Silver = 0xFFC0C0C0,
        SkyBlue = 0xFF87CEEB,
        SlateBlue = 0xFF6A5ACD,
        SlateGray = 0xFF708090,
        Snow = 0xFFFFFAFA,
        SpringGreen = 0xFF00FF7F,
        SteelBlue = 0xFF4682B4,
        Tan = 0xFFD2B48C,
        Teal = 0xFF008080,
        Thistle = 0xFFD8BFD8,
        Tomato = 0xFFFF6347,
        // White with zero alpha, not 0: comparing a colour's value with 0 does not recognise it.
        Transparent = 0x00FFFFFF,
        Turquoise = 0xFF40E0D0,
        Violet = 0xFFEE82EE,
        Wheat = 0xFFF5DEB3,
        White = 0xFFFFFFFF,
        WhiteSmoke = 0xFFF5F5F5,
        Yellow = 0xFFFFFF00,
        YellowGreen = 0xFF9ACD32
    };

    // Bit positions of the channels. MakeARGB and the getters both use them, so the layout is
    // defined in this one place.
    enum
    {
        AlphaShift = 24,
        RedShift = 16,
        GreenShift = 8,
        BlueShift = 0
    };
    // Each mask is 0xff moved by the matching shift above; change the two together.
    enum
    {
        AlphaMask = 0xff000000,
        RedMask = 0x00ff0000,
        GreenMask = 0x0000ff00,
        BlueMask = 0x000000ff
    };

protected:
    ARGB Argb;
};

// ---------------------------------------------------------------- plain structures

struct ColorMatrix
{
    // Used with a row vector (R, G, B, A, 1): rows are input channels, columns are outputs, and
    // the fifth row adds constants. There are no initialisers, so a local matrix must be filled
    // before use, with ones on the diagonal for no change.
    REAL m[5][5];
};

// A header followed by Count colours in one block, of which only the first is declared.
struct ColorPalette
{
    UINT Flags;
    UINT Count;
    // Allocate sizeof(ColorPalette) plus (Count - 1) * sizeof(ARGB): with 4-byte fields, 256
    // colours need 12 + 255 * 4 = 1032 bytes. A palette declared as a plain variable has room for
    // one entry.
    ARGB Entries[1];
};

// Describes locked pixels between LockBits and UnlockBits; the same object is passed to both
// calls.
class BitmapData
{
public:
    UINT Width;
    UINT Height;
    // Bytes from one row to the next, negative for rows stored bottom-up. Row y starts at
    // (BYTE*)Scan0 + y * Stride; keep y signed, since an unsigned y would turn a negative stride
    // into a huge offset.
    INT Stride;
    // The member has the same name as its type, so the type must be qualified for the declaration
    // to be valid.
    Gdiplus::PixelFormat PixelFormat;
    VOID* Scan0;
    UINT_PTR Reserved;
};

class EncoderParameter
{
public:
    GUID Guid;
    ULONG NumberOfValues;
    ULONG Type;
    // Points to NumberOfValues items of the kind named by Type. Nothing here frees it, so the
    // caller's data must stay alive during the save.
    VOID* Value;
};

class EncoderParameters
{
public:
    UINT Count;
    // The first of Count parameters. One parameter fits the declared size; more need a larger
    // block, sized as for ColorPalette::Entries.
    EncoderParameter Parameter[1];
};

// The strings and signatures are pointers that this class does not own, so copying an entry does
// not copy what they point to.
class ImageCodecInfo
{
public:
    CLSID Clsid;
    GUID FormatID;
    const WCHAR* CodecName;
    const WCHAR* DllName;
    const WCHAR* FormatDescription;
    const WCHAR* FilenameExtension;
    const WCHAR* MimeType;
    DWORD Flags;
    DWORD Version;
    DWORD SigCount;
    DWORD SigSize;
    // SigCount signatures of SigSize bytes each, back to back; SigMask has the same layout and
    // selects the bits that must match.
    const BYTE* SigPattern;
    const BYTE* SigMask;
};

enum ImageCodecFlags
{
    ImageCodecFlagsEncoder = 0x00000001,
    ImageCodecFlagsDecoder = 0x00000002,
    ImageCodecFlagsSupportBitmap = 0x00000004,
    ImageCodecFlagsSupportVector = 0x00000008,
    ImageCodecFlagsSeekableEncode = 0x00000010,
    ImageCodecFlagsBlockingDecode = 0x00000020,
    ImageCodecFlagsBuiltin = 0x00010000,
    ImageCodecFlagsSystem = 0x00020000,
    ImageCodecFlagsUser = 0x00040000
};

// Image formats, encoder parameters and frame dimensions (the platform's well-known identifiers).
extern const GUID ImageFormatUndefined;
// Without extern, a const at namespace scope would be private to each source file; this way they
// all refer to a single definition.
extern const GUID ImageFormatMemoryBMP;
extern const GUID ImageFormatBMP;
extern const GUID ImageFormatEMF;
extern const GUID ImageFormatWMF;
extern const GUID ImageFormatJPEG;
extern const GUID ImageFormatPNG;
extern const GUID ImageFormatGIF;
extern const GUID ImageFormatTIFF;
extern const GUID ImageFormatEXIF;
extern const GUID ImageFormatIcon;
// Frame dimensions are passed by address, as in Image::GetFrameCount and SelectActiveFrame.
extern const GUID FrameDimensionTime;
extern const GUID FrameDimensionResolution;
extern const GUID FrameDimensionPage;
extern const GUID EncoderCompression;
extern const GUID EncoderColorDepth;
extern const GUID EncoderScanMethod;
extern const GUID EncoderVersion;
extern const GUID EncoderRenderMethod;
extern const GUID EncoderQuality;
extern const GUID EncoderTransformation;
extern const GUID EncoderLuminanceTable;
extern const GUID EncoderChrominanceTable;
extern const GUID EncoderSaveFlag;

// ---------------------------------------------------------------- start-up

typedef void(WINAPI* DebugEventProc)(INT level, CHAR* message);
typedef Status(WINAPI* NotificationHookProc)(ULONG_PTR* token);
typedef void(WINAPI* NotificationUnhookProc)(ULONG_PTR token);

// The constructor sets every field, so a default-constructed input is ready to pass to
// GdiplusStartup.
struct GdiplusStartupInput
{
    // Set to 1 by the constructor, which offers no argument for it.
    UINT GdiplusVersion;
    DebugEventProc DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
    GdiplusStartupInput(DebugEventProc callback = nullptr, BOOL suppressBackgroundThread = FALSE,
                        BOOL suppressExternalCodecs = FALSE)
        : GdiplusVersion(1), DebugEventCallback(callback), SuppressBackgroundThread(suppressBackgroundThread),
          SuppressExternalCodecs(suppressExternalCodecs)
    {
    }
};

struct GdiplusStartupOutput
{
    NotificationHookProc NotificationHook;
    NotificationUnhookProc NotificationUnhook;
};

// Starts the library: loads the font configuration. Calls may nest; each needs a shutdown.
Status WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                             GdiplusStartupOutput* output);
// Takes the token value that GdiplusStartup stored, not a pointer to it, so the caller has to keep
// that value until the end.
void WINAPI GdiplusShutdown(ULONG_PTR token);

// A nonzero return asks the running operation to stop; the argument is the caller's own
// callbackData. The two names below are the same type, so one function can serve both drawing and
// thumbnails.
typedef BOOL(CALLBACK* ImageAbort)(VOID*);
typedef ImageAbort DrawImageAbort;
typedef ImageAbort GetThumbnailImageAbort;

} // namespace Gdiplus
