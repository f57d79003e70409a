/*
 * Builds, compares, copies, stores and previews one fill description. The type byte decides which
 * fields count: comparison, property masks and preview follow it, while copying and storage carry
 * the fields of every type. Images are shared by reference count, so each change of an image goes
 * through SetImage1 or SetImage2, which also forget the cached image index. Those indexes belong
 * to the image list of one style sheet and are never stored. Loading fills a second description
 * first and rebuilds the masks from the type. A preview borrows a temporary style sheet and then
 * puts the cached indexes back.
 */
#include "document/core/esbrushinfo.h"
#include "base/zmemory.h"
#include <cstring>
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zsystem.h"
#include "document/core/esdtimg.h"
#include "document/core/epcolor.h"
#include "document/core/ephost.h"
#include <memory>
#include "document/core/escolorset.h"
#include "document/style/escolorscheme.h"
#include "document/style/esstylesheet.h"
#include "document/brushes/esbrush.h"
#include "document/core/espagerender.h"
#include "graphics/render/gdc.h"

namespace
{
const BYTE kVersion = 130;
const BYTE kOldestVersion = 129;
const DWORD kDefaultAdjust = 0x00808000;
const WORD kUnknownIndex = 0xFFFF;

// A colour made opaque: a reference gets alpha bits 8-15, an ARGB value its top byte.
DWORD Opaque(DWORD colour)
{
    // A zero top byte marks a reference: 0x00000003 becomes 0x0000FF03, while 0x80FF0000 becomes
    // 0xFFFF0000.
    return colour < 0x1000000 ? (colour | 0xFF00) : (colour | 0xFF000000);
}

// Uses the same split as Opaque: 0x0000FF03 and 0xFF102030 both give 255, 0x80FF0000 gives 128.
DWORD AlphaOf(DWORD colour)
{
    return colour < 0x1000000 ? (colour >> 8) & 0xFF : colour >> 24;
}

void Take(esDtImg*& slot, esDtImg* image, WORD& index)
{
    // The same pointer returns early, so its cached index survives and the reference count does
    // not move. Another image makes the index unknown, because it named the old image's place in a
    // list.
    if (slot == image) return;
    if (image) image->AddRef();
    if (slot) slot->Release();
    slot = image;
    index = kUnknownIndex;
}

// Two missing images count as equal and one missing image as different; otherwise the images
// themselves are compared.
int SameImage(esDtImg* a, esDtImg* b)
{
    if (a == b) return 1;
    return a && b ? a->IsEqual(b) : 0;
}

// A relative name whose components are none of "..": the stored file stays inside the folder.
int IsSafeName(const WCHAR* name)
{
    if (!name || !name[0] || name[0] == u'/' || name[0] == u'\\') return 0;
    // The first character is not the terminator here, so the second may be read.
    if (name[1] == u':') return 0;
    const WCHAR* start = name;
    for (const WCHAR* p = name;; p++)
    {
        if (*p == 0 || *p == u'/' || *p == u'\\')
        {
            // Only a component of exactly two dots is refused: "a/../b" fails at its second slash,
            // while "..a" passes. The test comes before the end check so that a trailing ".." is
            // caught too.
            if (p - start == 2 && start[0] == u'.' && start[1] == u'.') return 0;
            if (*p == 0) break;
            start = p + 1;
        }
    }
    return 1;
}
} // namespace

esBrushInfo::esBrushInfo()
{
    // ZeroAll has to come first: Clear releases whatever the image pointers hold, and it leaves
    // all stop colours but the first alone.
    ZeroAll();
    Clear();
}

esBrushInfo::esBrushInfo(esDtImg* image) : esBrushInfo()
{
    // The setter adds a reference of its own; the caller keeps the one it had.
    SetImage1(image);
    m_byType = ES_BRUSH_PICTURE;
    m_byAlpha = 255;
    NormalMasks(1);
}

esBrushInfo::esBrushInfo(DWORD colour) : esBrushInfo()
{
    // Stored unchanged, without the opaque step of SetAsSolidBrush; colour 0 also stays a solid
    // fill here.
    m_crSolid = colour;
    m_byType = ES_BRUSH_SOLID;
    m_byAlpha = 255;
    NormalMasks(1);
}

esBrushInfo::esBrushInfo(const esBrushInfo& other)
{
    // CopyTo replaces this object's images and would release stray pointers if they were not null
    // by now.
    ZeroAll();
    other.CopyTo(this);
    // Taken over after CopyTo, because setting a new image makes its index unknown.
    m_wImageIndex1 = other.m_wImageIndex1;
    m_wImageIndex2 = other.m_wImageIndex2;
}

esBrushInfo& esBrushInfo::operator=(const esBrushInfo& other)
{
    // Unlike the copy constructor, this does not take over the indexes: an image already held
    // keeps its index here, a different one starts unknown.
    if (this != &other) other.CopyTo(this);
    return *this;
}

esBrushInfo::~esBrushInfo()
{
    if (m_pImage1) m_pImage1->Release();
    if (m_pImage2) m_pImage2->Release();
}

// For raw objects only. The image pointers are overwritten without a release, so calling this on a
// filled description would lose its references.
void esBrushInfo::ZeroAll()
{
    m_dwImgAdjust[0] = m_dwImgAdjust[1] = 0;
    m_byType = 0;
    m_crSolid = m_crHatch = m_crHatchBack = 0;
    m_fFocusX = m_fFocusY = 0;
    memset(m_fPositions, 0, sizeof(m_fPositions));
    memset(m_fFactors, 0, sizeof(m_fFactors));
    m_fTextureScale = 0;
    m_nAngle = 0;
    m_dwStyle = 0;
    m_nHatchStyle = 0;
    memset(m_crStops, 0, sizeof(m_crStops));
    m_nStopCount = 0;
    m_byHatchOption = 0;
    m_byAlpha = 0;
    m_dwValid = m_dwMixed = m_dwChanged = 0;
    m_wImageIndex1 = m_wImageIndex2 = kUnknownIndex;
    m_pImage1 = m_pImage2 = nullptr;
}

// Returns to the defaults with all masks 0, so no property counts as valid until NormalMasks or
// OnChange marks it.
void esBrushInfo::Clear()
{
    SetImage1(nullptr);
    SetImage2(nullptr);
    // Needed besides the setters, which leave the index alone when the slot was already null.
    m_wImageIndex1 = m_wImageIndex2 = kUnknownIndex;
    m_byType = 0;
    m_crSolid = m_crHatch = m_crHatchBack = 0;
    m_fFocusX = m_fFocusY = 0;
    memset(m_fPositions, 0, sizeof(m_fPositions));
    memset(m_fFactors, 0, sizeof(m_fFactors));
    // Only the first stop colour: the others keep what a dialog set before.
    m_crStops[0] = 0;
    m_nAngle = 0;
    m_dwStyle = 0;
    m_nHatchStyle = 0;
    m_nStopCount = 0;
    m_byHatchOption = 0;
    m_dwValid = m_dwMixed = m_dwChanged = 0;
    m_fTextureScale = 0.2f;
    m_dwImgAdjust[0] = kDefaultAdjust;
    m_dwImgAdjust[1] = 0;
    m_byAlpha = 255;
}

// Keeps the images and forgets only their indexes, so that the next lookup asks the sheet it is
// given.
void esBrushInfo::InitCreate()
{
    m_wImageIndex1 = m_wImageIndex2 = kUnknownIndex;
}

void esBrushInfo::SetAsSolidBrush(DWORD colour)
{
    // Clear sets the alpha to 255, so the earlier value is kept aside.
    BYTE alpha = m_byAlpha;
    Clear();
    // Colour 0 means no fill. This path leaves the masks at 0 and the alpha at 255.
    if (colour == 0)
    {
        m_byType = ES_BRUSH_NONE;
        return;
    }
    m_byType = ES_BRUSH_SOLID;
    // Transparency lives in the alpha byte and the colour itself is made opaque. With an earlier
    // alpha of 128 and colour 3, the result is alpha 128 and colour 0xFF03; an earlier alpha of 0
    // becomes 255.
    m_byAlpha = alpha ? alpha : 255;
    m_crSolid = Opaque(colour);
    NormalMasks(0);
}

void esBrushInfo::SetAsSolidBrushEx(DWORD colour)
{
    // Here the alpha comes from the colour, not from the previous fill: 0x80FF0000 gives alpha 128
    // and colour 0xFFFF0000. A bare reference such as 3 has alpha bits 0 and so gives no fill.
    BYTE alpha = (BYTE)AlphaOf(colour);
    Clear();
    if (alpha == 0)
    {
        m_byType = ES_BRUSH_NONE;
    }
    else
    {
        m_byType = ES_BRUSH_SOLID;
        m_byAlpha = alpha;
        m_crSolid = Opaque(colour);
    }
    NormalMasks(0);
}

// Does not call Clear: without clearOthers the solid and hatch colours and both images stay, so
// switching the type back finds them again.
void esBrushInfo::InitAsSpotlight(DWORD colour, esColorScheme* scheme, int centred, int clearOthers)
{
    m_byType = ES_BRUSH_GRADIENT;
    m_dwStyle = 0x01010002;
    m_fFocusX = 0.5f;
    m_fFocusY = centred ? 0.5f : 0.0f;
    m_byAlpha = 255;
    m_nAngle = 0;
    m_dwValid = m_dwMixed = m_dwChanged = 0;
    m_nStopCount = 2;
    m_fPositions[0] = 0.0f;
    m_fPositions[1] = 1.0f;

    // Resolved only to measure the lightness. The stops are made from the unresolved colour, so a
    // scheme reference stays a reference.
    DWORD argb = scheme ? scheme->GetColor(colour) : esColorSet::GetColor(colour);
    int h, s, v;
    epRGB2HSV((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, &h, &s, &v);
    // For v = 120 this gives light 165 and dark 50. When one end leaves the range 0 to 240, both
    // are shifted by the excess to keep their distance: v = 240 gives 255 and 200, then 240 and
    // 185; v = 0 gives 75 and -100, then 175 and 0.
    int light = v + (300 - v) / 4;
    int dark = v - (400 - v) / 4;
    if (light > 240)
    {
        dark -= light - 240;
        light = 240;
    }
    else if (dark < 0)
    {
        light -= dark;
        dark = 0;
    }
    m_crStops[0] = esColorSet::MakeEpColorForLight(colour, dark);
    m_crStops[1] = esColorSet::MakeEpColorForLight(colour, light);

    if (clearOthers)
    {
        m_crSolid = m_crHatch = 0;
        m_byHatchOption = 0;
        SetImage1(nullptr);
        SetImage2(nullptr);
    }
    m_wImageIndex1 = m_wImageIndex2 = kUnknownIndex;
    NormalMasks(1);
}

int esBrushInfo::SetImage1(esDtImg* image)
{
    Take(m_pImage1, image, m_wImageIndex1);
    return 1;
}

int esBrushInfo::SetImage2(esDtImg* image)
{
    Take(m_pImage2, image, m_wImageIndex2);
    return 1;
}

int esBrushInfo::IsEqualImage1(esDtImg* image) const
{
    return SameImage(m_pImage1, image);
}

int esBrushInfo::IsEqualImage2(esDtImg* image) const
{
    return SameImage(m_pImage2, image);
}

// Compares only what the type uses. Masks and cached image indexes take no part, so descriptions
// with different selection states can be equal.
int esBrushInfo::IsEqual(const esBrushInfo* other) const
{
    if (!other) return 0;
    if (m_byType != other->m_byType) return 0;
    // Two empty fills are equal whatever their other fields hold, even the alpha.
    if (m_byType == ES_BRUSH_NONE) return 1;
    if (m_byAlpha != other->m_byAlpha) return 0;
    auto sameAdjust = [&] {
        return m_dwImgAdjust[0] == other->m_dwImgAdjust[0] && m_dwImgAdjust[1] == other->m_dwImgAdjust[1];
    };
    auto sameHatch = [&] {
        return m_nHatchStyle == other->m_nHatchStyle && m_crHatch == other->m_crHatch &&
               m_crHatchBack == other->m_crHatchBack;
    };
    switch (m_byType)
    {
    case ES_BRUSH_SOLID:
        return m_crSolid == other->m_crSolid;
    case ES_BRUSH_GRADIENT:
        // The stop arrays take no part.
        return m_nStopCount == other->m_nStopCount && m_dwStyle == other->m_dwStyle &&
               m_nAngle == other->m_nAngle && m_fFocusX == other->m_fFocusX && m_fFocusY == other->m_fFocusY;
    case ES_BRUSH_HATCH:
        return sameHatch();
    case ES_BRUSH_HATCH_EX:
        return m_byHatchOption == other->m_byHatchOption && sameHatch();
    case ES_BRUSH_TEXTURE:
        return sameAdjust() && m_fFocusX == other->m_fFocusX && m_fFocusY == other->m_fFocusY &&
               m_fTextureScale == other->m_fTextureScale && IsEqualImage2(other->m_pImage2);
    case ES_BRUSH_PICTURE:
        return sameAdjust() && IsEqualImage1(other->m_pImage1);
    // Types without a case, such as ES_BRUSH_OLD_HATCH, are equal once type and alpha match.
    default:
        return 1;
    }
}

// Leaves out the images, their indexes and the masks: images need reference counting, and
// Serialize rebuilds the masks instead of copying them.
void esBrushInfo::CopyFields(const esBrushInfo& o)
{
    m_byType = o.m_byType;
    m_crSolid = o.m_crSolid;
    m_crHatch = o.m_crHatch;
    m_crHatchBack = o.m_crHatchBack;
    m_fFocusX = o.m_fFocusX;
    m_fFocusY = o.m_fFocusY;
    m_fTextureScale = o.m_fTextureScale;
    m_nAngle = o.m_nAngle;
    m_dwStyle = o.m_dwStyle;
    m_nHatchStyle = o.m_nHatchStyle;
    m_dwImgAdjust[0] = o.m_dwImgAdjust[0];
    m_dwImgAdjust[1] = o.m_dwImgAdjust[1];
    memcpy(m_fPositions, o.m_fPositions, sizeof(m_fPositions));
    memcpy(m_fFactors, o.m_fFactors, sizeof(m_fFactors));
    memcpy(m_crStops, o.m_crStops, sizeof(m_crStops));
    m_nStopCount = o.m_nStopCount;
    m_byHatchOption = o.m_byHatchOption;
    m_byAlpha = o.m_byAlpha;
}

void esBrushInfo::CopyTo(esBrushInfo* other) const
{
    if (!other || other == this) return;
    other->CopyFields(*this);
    other->m_dwValid = m_dwValid;
    other->m_dwMixed = m_dwMixed;
    other->m_dwChanged = m_dwChanged;
    other->SetImage1(m_pImage1);
    other->SetImage2(m_pImage2);
}

// The copy shares the images with this description, holding its own reference to each.
esBrushInfo* esBrushInfo::Clone() const
{
    esBrushInfo* copy = new esBrushInfo;
    CopyTo(copy);
    copy->m_wImageIndex1 = copy->m_wImageIndex2 = kUnknownIndex;
    return copy;
}

// Gives the property bits a type uses, and a new property must be added here to be marked by the
// mask methods. A hatch has 0x400D: type, both hatch colours and hatch style. Alpha is in none of
// them, so callers add it.
DWORD esBrushInfo::GetTypeFlags(BYTE type)
{
    switch (type)
    {
    case ES_BRUSH_SOLID: return 0x3;
    case ES_BRUSH_HATCH: return 0x400D;
    case ES_BRUSH_GRADIENT: return 0x7A341;
    case ES_BRUSH_HATCH_EX: return 0x401D;
    case ES_BRUSH_TEXTURE: return 0xF82881;
    case ES_BRUSH_PICTURE: return 0xF82401;
    default: return 0x1;
    }
}

// Marks the type's properties as valid and changed, dropping those of other types. With all, alpha
// is marked too and nothing stays mixed; without it the alpha bit keeps its state in each mask. A
// solid fill with all gives 0x1000003.
void esBrushInfo::NormalMasks(int all)
{
    DWORD t = GetTypeFlags(m_byType) | (all ? (DWORD)ES_BI_ALPHA : 0u);
    m_dwValid = t | (m_dwValid & ES_BI_ALPHA);
    m_dwChanged = t | (m_dwChanged & ES_BI_ALPHA);
    m_dwMixed = all ? 0 : (m_dwMixed & ES_BI_ALPHA);
}

void esBrushInfo::ResetFlags(int all)
{
    DWORD t = GetTypeFlags(m_byType) | (all ? (DWORD)ES_BI_ALPHA : 0u);
    m_dwValid = t | (m_dwValid & ES_BI_ALPHA);
    m_dwMixed = all ? 0 : (m_dwMixed & ES_BI_ALPHA);
    // Unlike NormalMasks, this keeps only change bits already set that the new type or alpha uses,
    // then adds the type bit. Changed bits 0x400D from a hatch shrink to 0x1 for a solid fill.
    m_dwChanged = ((t | ES_BI_ALPHA) & m_dwChanged) | ES_BI_TYPE;
}

// A property given one value is no longer mixed, so its bit leaves that mask as it enters the
// other two.
void esBrushInfo::OnChange(DWORD bits)
{
    m_dwValid |= bits;
    m_dwChanged |= bits;
    m_dwMixed &= ~bits;
}

int esBrushInfo::IsUsable(DWORD bits) const
{
    // For several bits, one valid bit is enough but a single mixed one refuses: with bits 0x3 and
    // valid 0x1, the result is 1 if nothing is mixed and 0 if 0x2 is.
    return (m_dwValid & bits) && !(m_dwMixed & bits) ? 1 : 0;
}

int esBrushInfo::IsType(BYTE type) const
{
    return IsUsable(ES_BI_TYPE) && m_byType == type ? 1 : 0;
}

// The order of the fields is the stored format, and the loading half must read them in exactly the
// order written. Masks and image indexes are not stored.
int esBrushInfo::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteByte(kVersion);
        ar.WriteByte(m_byType);
        ar << (unsigned int)m_crSolid << (unsigned int)m_crHatch << (unsigned int)m_crHatchBack;
        ar << m_fFocusX << m_fFocusY << m_fTextureScale;
        ar << m_nAngle << (unsigned int)m_dwStyle << m_nHatchStyle;
        for (float f : m_fPositions)
            ar << f;
        for (float f : m_fFactors)
            ar << f;
        for (DWORD c : m_crStops)
            ar << (unsigned int)c;
        ar << m_nStopCount;
        ar.WriteByte(m_byHatchOption);
        ar.WriteByte(m_byAlpha);
        // Tells the loader which images follow: bit 0 the picture, bit 1 the texture.
        ar.WriteByte((BYTE)((m_pImage1 ? 1 : 0) | (m_pImage2 ? 2 : 0)));
        if (m_pImage1) m_pImage1->Serialize(ar, kVersion);
        if (m_pImage2) m_pImage2->Serialize(ar, kVersion);
        ar << (unsigned int)m_dwImgAdjust[0] << (unsigned int)m_dwImgAdjust[1];
        return 1;
    }

    BYTE version = ar.ReadByte();
    if (version < kOldestVersion || version > kVersion) return 0;
    // Read into a copy, so that a damaged form leaves this description as it was.
    esBrushInfo in;
    in.m_byType = ar.ReadByte();
    in.m_crSolid = ar.ReadDWord();
    in.m_crHatch = ar.ReadDWord();
    in.m_crHatchBack = ar.ReadDWord();
    in.m_fFocusX = ar.ReadFloat();
    in.m_fFocusY = ar.ReadFloat();
    in.m_fTextureScale = ar.ReadFloat();
    in.m_nAngle = ar.ReadInt32();
    in.m_dwStyle = ar.ReadDWord();
    in.m_nHatchStyle = ar.ReadInt32();
    for (float& f : in.m_fPositions)
        f = ar.ReadFloat();
    for (float& f : in.m_fFactors)
        f = ar.ReadFloat();
    for (DWORD& c : in.m_crStops)
        c = ar.ReadDWord();
    in.m_nStopCount = ar.ReadInt32();
    // The count goes with arrays of 22 entries, so a value outside 0 to 22 is rejected before
    // anything reaches this object.
    if (in.m_nStopCount < 0 || in.m_nStopCount > ES_BRUSH_MAX_STOPS) zApiThrowMemoryException();
    in.m_byHatchOption = ar.ReadByte();
    in.m_byAlpha = ar.ReadByte();
    BYTE images = ar.ReadByte();
    if (images & 1) in.SetImage1(esDtImg::FromArchive(ar, version));
    if (images & 2) in.SetImage2(esDtImg::FromArchive(ar, version));
    in.m_dwImgAdjust[0] = ar.ReadDWord();
    in.m_dwImgAdjust[1] = ar.ReadDWord();

    CopyFields(in);
    // These take references for this object before the local copy drops its own at the end of the
    // function.
    SetImage1(in.m_pImage1);
    SetImage2(in.m_pImage2);
    m_wImageIndex1 = m_wImageIndex2 = kUnknownIndex;
    // Cleared first, since NormalMasks(0) would otherwise carry over the old alpha bits.
    m_dwValid = m_dwMixed = m_dwChanged = 0;
    NormalMasks(0);
    return 1;
}

zwstr esBrushInfo::DataFile(const WCHAR* name)
{
    if (!IsSafeName(name)) return zwstr();
    zwstr folder = epGetDataPath(u"prodata", 1);
    if (folder.IsEmpty()) return zwstr();
    return folder + name;
}

int esBrushInfo::Save(zwstr name)
{
    zwstr path = DataFile(name);
    if (path.IsEmpty()) return 0;
    // Stored in memory first, then written through the atomic save: a failed save leaves the old
    // file whole, and a link at the name stays a link.
    zMemory memory;
    int written = 0;
    try
    {
        // Mode 0 stores. The archive is destroyed at the end of the try block, before the memory's
        // data and length are read.
        zArchive ar(&memory, 0);
        written = Serialize(ar);
    }
    catch (int)
    {
        written = 0;
    }
    if (!written) return 0;
    return PlatformAtomicSaveFile(path, memory.GetData(), (size_t)memory.GetLength()) ? 1 : 0;
}

int esBrushInfo::Load(const WCHAR* name)
{
    zwstr path = DataFile(name);
    if (path.IsEmpty() || !epFileExist(path, 0)) return 0;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return 0;
    try
    {
        zArchive ar(&file, 1);
        return Serialize(ar);
    }
    catch (int)
    {
        return 0;
    }
}

namespace
{
WORD ImageIndex(esDtImg* image, WORD& cached, esStyleSheet* sheet)
{
    if (!image || !sheet) return 0xFFFF;
    // The cache does not record its sheet: a second sheet would get the first one's index. Call
    // InitCreate before using the description with another sheet.
    if (cached == 0xFFFF) cached = (WORD)sheet->GetImageSheet()->GetImageIndex(image);
    return cached;
}
} // namespace

WORD esBrushInfo::GetImageIndex1(esStyleSheet* sheet)
{
    return ImageIndex(m_pImage1, m_wImageIndex1, sheet);
}

WORD esBrushInfo::GetImageIndex2(esStyleSheet* sheet)
{
    return ImageIndex(m_pImage2, m_wImageIndex2, sheet);
}

void esBrushInfo::FillRectEx(eg_gui::GDC* dc, RECT* rect, esColorScheme* scheme)
{
    if (!dc || !rect) return;
    // Set aside, because indexes looked up during the preview would belong to the temporary sheet
    // below, which is gone on return.
    const WORD index1 = m_wImageIndex1, index2 = m_wImageIndex2;
    m_wImageIndex1 = m_wImageIndex2 = kUnknownIndex;
    // A description whose type was never marked gets full masks, and keeps them after the call.
    if (!(m_dwValid & ES_BI_TYPE)) NormalMasks(1);
    esStyleSheet sheet(nullptr);
    bool usable = true;
    switch (m_byType)
    {
    case ES_BRUSH_TEXTURE:
        // Unlike the image indexes, the focus is not put back, nor are the type and colour set in
        // the default case.
        m_fFocusX = m_fFocusY = 0;
        usable = m_pImage2 != nullptr;
        break;
    case ES_BRUSH_PICTURE: usable = m_pImage1 != nullptr; break;
    case ES_BRUSH_SOLID:
    case ES_BRUSH_HATCH:
    case ES_BRUSH_GRADIENT:
    case ES_BRUSH_HATCH_EX: break;
    default:
        m_byType = ES_BRUSH_SOLID;
        m_crSolid = 0;
        break;
    }
    std::unique_ptr<esBrush> brush(usable ? esBrush::CreateFromBrushInfo(this, &sheet) : nullptr);
    if (brush)
    {
        const int saved = dc->SaveDC();
        eg_gui::GRgn clip;
        clip.CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
        dc->SelectClipRgn(&clip);
        {
            // The inner block ends the renderer's life before RestoreDC takes back the clip region
            // and other state.
            esPageRender render(dc, nullptr);
            render.SetScale(1.0f, 1.0f);
            render.SetPatternScale(1.0f);
            render.SetViewPoint(POINT{0, 0});
            render.SetColorScheme(scheme);
            // Brushes that depend on a rectangle must get it before the fill.
            if (auto* bound = dynamic_cast<esBrushEx*>(brush.get())) bound->SetDestRect(rect);
            if (auto* gradient = dynamic_cast<esGradientBrush*>(brush.get())) gradient->SetPathRect(rect);
            if (eg_graphics::egGraphics* g = render.GetGraphics(3))
            {
                g->BeginDraw();
                brush->FillRect(&render, rect);
                g->EndDraw();
            }
            // Destroyed while the renderer still exists and before the sheet's image list is
            // cleared.
            brush.reset();
        }
        dc->RestoreDC(saved);
    }
    sheet.GetImageSheet()->Clear();
    m_wImageIndex1 = index1;
    m_wImageIndex2 = index2;
}

void esBrushInfo::FillRect(eg_gui::GDC* dc, RECT* rect, BYTE alpha, esColorScheme* scheme)
{
    const DWORD adjust = m_dwImgAdjust[0];
    const BYTE oldAlpha = m_byAlpha;
    // Clears bits 5 to 7 for this call, so 0x008080E5 is drawn as 0x00808005. This word and the
    // alpha are restored afterwards, but changes FillRectEx makes to focus, type or masks remain.
    m_dwImgAdjust[0] &= ~0xE0u;
    m_byAlpha = alpha;
    FillRectEx(dc, rect, scheme);
    m_dwImgAdjust[0] = adjust;
    m_byAlpha = oldAlpha;
}
