// Character format fields, stored forms, metrics, effect pattern, the size table, and runs of
// text measured, drawn and loaded into the play scene.
#include "base/znocopy.h"
#include "document/style/esfont.h"

#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/eptext.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/essettings.h"
#include "document/scene/elflogfont.h"
#include "document/scene/elfscene.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
// Points per 1/100 point to pixels, as written.
const double kPixelsPerHeight = 1.41111111;

// Packs one pattern entry: the kind in the lowest bits, the shape from bit 4, the value from bit 8
// with its fraction cut off. A negative value keeps its sign in the top bits: kind 0, shape 0x40
// and -3.7 give 0xFFFFFD40, so reading it back takes a signed shift.
DWORD Entry(int kind, int shape, double value)
{
    return (DWORD)kind | (DWORD)shape | ((DWORD)(int)value << 8);
}
} // namespace

// These defaults are also the values Serialize leaves out of a record and puts back when a bit is
// missing (height 1050, automatic colours, tag 0xFFFF). Changing one here without changing it
// there would alter stored formats.
esFont::esFont()
    : m_nHeight(1050), m_wIndex(0xFFFF), m_wFontID(0xFFFF), m_wRefFont1(0xFFFF), m_wRefFont2(0xFFFF), m_wWidth(0),
      m_wEdge(0), m_wTag(0xFFFF), m_crColor(ES_FONT_AUTO_COLOR), m_crBase(ES_FONT_AUTO_COLOR),
      m_crUnderline(ES_FONT_AUTO_COLOR), m_crBack(0), m_nSpacing(0), m_nShift(0), m_dwFlags(0), m_fScale(1.0f),
      m_pPattern(nullptr)
{
}

esFont::~esFont()
{
    delete[] m_pPattern;
}

// The face in use is kept as long as it is still one of the two reference faces. With references 5
// (Asian) and 7 (Latin) and face 7, setting Latin to 9 moves the face to 9; had the face been 5,
// it would stay 5.
void esFont::SetFontFamily(WORD id, int latin, int asian)
{
    if (asian) m_wRefFont1 = id;
    if (latin) m_wRefFont2 = id;
    if (m_wFontID != m_wRefFont1 && m_wFontID != m_wRefFont2) m_wFontID = id;
}

// Copies the format but not m_wIndex, which stays as the target had it. A new format field has to
// be added here, in IsEqual and in Serialize, or copies and stored formats would lose it.
void esFont::CopyFrom(const esFont& o)
{
    m_nHeight = o.m_nHeight;
    m_wFontID = o.m_wFontID;
    m_wRefFont1 = o.m_wRefFont1;
    m_wRefFont2 = o.m_wRefFont2;
    m_wWidth = o.m_wWidth;
    m_wEdge = o.m_wEdge;
    m_wTag = o.m_wTag;
    m_crColor = o.m_crColor;
    m_crBase = o.m_crBase;
    m_crUnderline = o.m_crUnderline;
    m_crBack = o.m_crBack;
    m_nSpacing = o.m_nSpacing;
    m_nShift = o.m_nShift;
    m_dwFlags = o.m_dwFlags;
    m_fScale = o.m_fScale;
    // The pattern was built from the old height, scale and flags; the next GetPatternInfo builds
    // it again.
    ClearPatternInfo();
    // The matrix is this format's own: never shared with the source, which frees its own.
    m_pMatrix.reset();
    m_wMatrixWidth = 0;
}

// Takes the faces, the height, the base colour and the flags that GetParaStyle gives. The text's
// own colour, width, spacing, shift, edge and scale stay as they are.
void esFont::CopyBaseFrom(const esFont* o)
{
    if (!o) return;
    m_wFontID = o->m_wFontID;
    m_wRefFont1 = o->m_wRefFont1;
    m_wRefFont2 = o->m_wRefFont2;
    m_dwFlags = o->GetParaStyle();
    m_nHeight = o->m_nHeight;
    m_crBase = o->m_crBase;
    ClearPatternInfo();
}

// Grades the difference, testing the strongest first so that the highest grade wins: 3 for height,
// face, width, flags or shift, 2 for back colour, spacing, edge or a null other, 1 for reference
// faces and the remaining colours. Tag and scale are not looked at, so 0 is weaker than IsEqual.
int esFont::Compare(const esFont* o) const
{
    if (!o) return 2;
    if (m_nHeight != o->m_nHeight || m_wFontID != o->m_wFontID || m_wWidth != o->m_wWidth ||
        m_dwFlags != o->m_dwFlags || m_nShift != o->m_nShift)
        return 3;
    if (m_crBack != o->m_crBack || m_nSpacing != o->m_nSpacing || m_wEdge != o->m_wEdge) return 2;
    if (m_wRefFont1 != o->m_wRefFont1 || m_wRefFont2 != o->m_wRefFont2 || m_crColor != o->m_crColor ||
        m_crBase != o->m_crBase || m_crUnderline != o->m_crUnderline)
        return 1;
    return 0;
}

esFont* esFont::Clone() const
{
    esFont* copy = new esFont;
    copy->CopyFrom(*this);
    return copy;
}

// Compares the stored fields, the tag among them. m_fScale and m_wIndex are left out, so two
// formats that differ only in scale are equal.
int esFont::IsEqual(const esFont* o) const
{
    return o && m_nHeight == o->m_nHeight && m_wFontID == o->m_wFontID && m_wRefFont1 == o->m_wRefFont1 &&
           m_wRefFont2 == o->m_wRefFont2 && m_wWidth == o->m_wWidth && m_crColor == o->m_crColor &&
           m_crBase == o->m_crBase && m_dwFlags == o->m_dwFlags && m_nSpacing == o->m_nSpacing &&
           m_nShift == o->m_nShift && m_wEdge == o->m_wEdge && m_crUnderline == o->m_crUnderline &&
           m_crBack == o->m_crBack && m_wTag == o->m_wTag;
}

// A record is a mask word, the face, and then only the fields whose bits are set. Writer and
// reader must test the same bits in the same order, because nothing else marks where a field
// begins.
void esFont::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        WORD mask = 0;
        if (m_dwFlags) mask |= 0x2;
        if (m_crColor != ES_FONT_AUTO_COLOR) mask |= 0x4;
        if (m_crBack) mask |= 0x8;
        if (m_crUnderline != ES_FONT_AUTO_COLOR) mask |= 0x10;
        if (m_nHeight != 1050) mask |= 0x20;
        // The width shares the two bits of underline colour and height, which are then written too.
        if (m_wWidth) mask |= 0x30;
        if (m_wEdge) mask |= 0x40;
        if (m_nSpacing) mask |= 0x100;
        if (m_nShift) mask |= 0x200;
        // A reference face equal to the face itself is not written; reading puts the face back in
        // its place.
        if (m_wRefFont1 != m_wFontID) mask |= 0x400;
        if (m_wRefFont2 != m_wFontID) mask |= 0x800;
        if (m_crBase != ES_FONT_AUTO_COLOR) mask |= 0x1000;
        if (m_wTag != 0xFFFF) mask |= 0x2000;
        ar.WriteWord(mask);
        ar.WriteWord(m_wFontID);
        if (mask & 0x2) ar.WriteDWord(m_dwFlags);
        if (mask & 0x4) ar.WriteDWord(m_crColor);
        if (mask & 0x8) ar.WriteDWord(m_crBack);
        if (mask & 0x10) ar.WriteDWord(m_crUnderline);
        if (mask & 0x20) ar.WriteInt32(m_nHeight);
        // Either of the two bits brings the width along: a height of 1200 alone gives mask 0x20,
        // then the height, then a width of 0. The reader tests the same 0x30, so the fields after
        // it stay in step.
        if (mask & 0x30) ar.WriteWord(m_wWidth);
        if (mask & 0x40) ar.WriteWord(m_wEdge);
        if (mask & 0x100) ar.WriteInt16(m_nSpacing);
        if (mask & 0x200) ar.WriteInt16(m_nShift);
        if (mask & 0x400) ar.WriteWord(m_wRefFont1);
        if (mask & 0x800) ar.WriteWord(m_wRefFont2);
        if (mask & 0x1000) ar.WriteDWord(m_crBase);
        if (mask & 0x2000) ar.WriteWord(m_wTag);
        return;
    }
    // Stored faces past the installed list fall back to the default face.
    auto face = [sheet](WORD id) {
        if (id == 0xFFFF) return id;
        // The sheet's mapping comes before the range test, since the test is against the installed
        // list and the stored number may not be.
        if (sheet) id = sheet->GetDDX(id);
        esFontList* list = esSetting::m_pFontList;
        if (list && id != 0xFFFF && id >= list->GetFontCount()) id = esFontList::GetDefaultFontID(3);
        return id;
    };
    WORD mask = ar.ReadWord();
    m_wFontID = face(ar.ReadWord());
    m_dwFlags = (mask & 0x2) ? ar.ReadDWord() : 0;
    m_crColor = (mask & 0x4) ? esStyleSheet::ToEpColor(sheet, ar.ReadDWord(), 17) : ES_FONT_AUTO_COLOR;
    m_crBack = (mask & 0x8) ? esStyleSheet::ToEpColor(sheet, ar.ReadDWord(), 17) : 0;
    m_crUnderline = (mask & 0x10) ? esStyleSheet::ToEpColor(sheet, ar.ReadDWord(), 17) : ES_FONT_AUTO_COLOR;
    // Heights are divisors of the metrics: kept within the size limits.
    m_nHeight = (mask & 0x20) ? std::clamp(ar.ReadInt32(), 500, 20000) : 1050;
    m_wWidth = (mask & 0x30) ? ar.ReadWord() : 0;
    m_wEdge = (mask & 0x40) ? ar.ReadWord() : 0;
    m_nSpacing = (mask & 0x100) ? ar.ReadInt16() : 0;
    m_nShift = (mask & 0x200) ? ar.ReadInt16() : 0;
    m_wRefFont1 = (mask & 0x400) ? face(ar.ReadWord()) : 0xFFFF;
    m_wRefFont2 = (mask & 0x800) ? face(ar.ReadWord()) : 0xFFFF;
    // 0xFFFF means the record had no face of its own for this script, or held none, and the
    // format's face serves.
    if (m_wRefFont1 == 0xFFFF) m_wRefFont1 = m_wFontID;
    if (m_wRefFont2 == 0xFFFF) m_wRefFont2 = m_wFontID;
    m_crBase = (mask & 0x1000) ? esStyleSheet::ToEpColor(sheet, ar.ReadDWord(), 17) : ES_FONT_AUTO_COLOR;
    m_wTag = (mask & 0x2000) ? ar.ReadWord() : 0xFFFF;
    // The writer does not set this bit. A record that has it carries one more word, read and
    // dropped so that the next record starts at the right place.
    if (mask & 0x4000) ar.ReadWord();
    ClearPatternInfo();
}

int esFont::GetFontHeight() const
{
    // The size is in hundredths of a point and the scale is applied before the cut to whole
    // pixels: 1050 at scale 1 is 1481.67, so 1481. The examples for the metrics below use this
    // height.
    return (int)(m_nHeight * kPixelsPerHeight * m_fScale);
}

void esFont::ClearPatternInfo()
{
    delete[] m_pPattern;
    // Nulled as well as freed, because GetPatternInfo takes a non-null pointer for a valid
    // pattern.
    m_pPattern = nullptr;
}

// Builds the effect pattern on first use and keeps it; the array belongs to the format and dies
// with the next ClearPatternInfo. Entries of kind 0 come first and one of another kind closes the
// list, three entries at most. Whoever changes height, scale or effect flags has to clear the
// pattern, or the old offsets stay.
const FONT_PATTERN* esFont::GetPatternInfo()
{
    if (m_pPattern) return m_pPattern;
    const double F = (double)(float)GetFontHeight();
    DWORD E = m_dwFlags & (ES_FONT_EMBOSS | ES_FONT_ENGRAVE);
    const bool shadow = (m_dwFlags & ES_FONT_SHADOW) != 0;
    const bool hollow = (m_dwFlags & ES_FONT_HOLLOW) != 0;
    if (!(m_dwFlags & (ES_FONT_EMBOSS | ES_FONT_ENGRAVE | ES_FONT_HOLLOW | ES_FONT_SHADOW)))
    {
        m_pPattern = new FONT_PATTERN[1]{Entry(3, 0, 0)};
        return m_pPattern;
    }
    FONT_PATTERN* p = new FONT_PATTERN[3]();
    int n = 0;
    if (hollow && E)
    {
        // With a shadow the two offsets add up to f. For F 1481, emboss and shadow, f is 74.05 and
        // g 118.48: the entries hold 118 and -44, and the closing one 29.
        double f = F * 0.05, g = 0;
        if (shadow)
        {
            if (E & ES_FONT_EMBOSS)
                g = f * 1.6;
            else
            {
                g = f;
                // Engrave alone under a shadow draws as the shadow only.
                if (E == ES_FONT_ENGRAVE) E = 0;
            }
            p[n++] = Entry(0, 0x20, g);
        }
        if (E)
        {
            if (E == ES_FONT_ENGRAVE) f = -f;
            // Shape 0x30 stands for emboss and engrave together, 0x40 for one of them alone.
            p[n++] = Entry(0, E == (ES_FONT_EMBOSS | ES_FONT_ENGRAVE) ? 0x30 : 0x40, f - g);
        }
        p[n++] = Entry(2, 0, F * 0.02);
    }
    else if (hollow)
    {
        if (shadow) p[n++] = Entry(0, 0x20, F * 0.04);
        p[n++] = Entry(1, 0, F * 0.02);
    }
    else if (E)
    {
        // Engrave alone turns the offsets round by their sign. With a shadow the two entries add
        // up to 0.015 of F: for F 1481 embossed they hold 66 and -44.
        double Fp = E == ES_FONT_ENGRAVE ? -F : F;
        double v = shadow ? Fp * 0.045 : Fp * 0.03;
        p[n++] = Entry(0, E == (ES_FONT_EMBOSS | ES_FONT_ENGRAVE) ? 0x30 : 0x40, v);
        if (shadow) p[n++] = Entry(0, 0x50, Fp * 0.015 - v);
        p[n++] = Entry(3, 0, 0);
    }
    else
    {
        p[n++] = Entry(0, 0x20, F * 0.03);
        p[n++] = Entry(3, 0, 0);
    }
    m_pPattern = p;
    return m_pPattern;
}

void esFont::GetLogFontEx(LOGFONTW* lf, WORD id) const
{
    const WORD face = id == 0xFFFF ? m_wFontID : id;
    // The default font fills the structure first, so without a font list, or without that face in
    // it, its name and character set remain in use.
    GetDefLogFont(lf, 0);
    if (esFontItem* item = esSetting::m_pFontList ? esSetting::m_pFontList->GetFont(face) : nullptr)
    {
        const zwstr& name = item->GetFontName();
        // At most 31 characters are copied, which leaves room for the closing null.
        const int n = std::min<int>((int)name.GetLength(), LF_FACESIZE - 1);
        std::memcpy(lf->lfFaceName, name.GetString(), (size_t)n * sizeof(WCHAR));
        lf->lfFaceName[n] = 0;
        lf->lfCharSet = item->GetCharSet();
    }
    // A negative height asks GDI for the character height without internal leading. The scaled
    // size is cut to a whole number before it becomes pixels, so this can be one less than
    // GetFontHeight: 1050 at scale 0.35 gives 517 here and 518 there.
    lf->lfHeight = -(LONG)((double)(int)(m_nHeight * m_fScale) * kPixelsPerHeight);
    lf->lfWidth = 0;
    // As the face's family reads the style word: a format made bold by the font dialog carries
    // only the requested bit.
    lf->lfWeight = esFontItem::StyleWeight(m_dwFlags);
    lf->lfItalic = esFontItem::StyleItalic(m_dwFlags);
    lf->lfUnderline = 0;
    lf->lfPitchAndFamily = 4;
}

// Null means no scaling, for width 0 as for 100. Otherwise the matrix stretches x only, 1.5 for a
// width of 150. The format owns it: the pointer holds until the width changes and this is called
// again, or until CopyFrom.
const Gdiplus::Matrix* esFont::GetMatrix()
{
    if (m_wWidth == 0 || m_wWidth == 100) return nullptr;
    if (!m_pMatrix || m_wMatrixWidth != m_wWidth)
    {
        m_pMatrix.reset(new Gdiplus::Matrix(m_wWidth / 100.0f, 0, 0, 1, 0, 0));
        m_wMatrixWidth = m_wWidth;
    }
    return m_pMatrix.get();
}

int esFont::GetUnderLineHeight() const
{
    if (!(m_dwFlags & ES_FONT_UNDERLINE)) return 0;
    // The underline type picks the share of the font's height: 0.15 for type 1, 0.12 for 15, 0.08
    // for 13 and 14, 0.05 for the others below 13. Type 1 at height 1050 gives 222 at scale 1. The
    // scale comes last, after the cut to whole pixels.
    const int type = (int)((m_dwFlags & ES_FONT_UNDERTYPE) >> 8);
    const double r = type == 15 ? 0.12 : type == 1 ? 0.15 : type < 13 ? 0.05 : 0.08;
    const int P = (int)(m_nHeight * kPixelsPerHeight);
    return (int)((int)(P * r) * m_fScale);
}

int esFont::GetZZH_Width() const
{
    // Measured once per process on the screen.
    static const int advance = [] {
        // The result is kept for the life of the process, a 0 from a missing screen or glyph too.
        // The static's initialisation runs once even when several threads come here together.
        HDC screen = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
        if (!screen) return 0;
        LOGFONTW lf{};
        lf.lfHeight = 100;
        lf.lfCharSet = DEFAULT_CHARSET;
        std::memcpy(lf.lfFaceName, u"RI Zadez", sizeof(u"RI Zadez"));
        HFONT font = ::CreateFontIndirectW(&lf);
        HGDIOBJ old = ::SelectObject(screen, font);
        ABC abc{};
        // The advance is the sum of the three ABC widths; A and C may be negative, so B alone
        // would not do.
        const int w = ::GetCharABCWidthsW(screen, 0xF0A7, 0xF0A7, &abc) ? abc.abcA + (int)abc.abcB + abc.abcC : 0;
        ::SelectObject(screen, old);
        ::DeleteObject(font);
        ::DeleteDC(screen);
        return w;
    }();
    // The glyph was measured at height 100, so the advance is multiplied by the size before the
    // division by 100: 60 at size 1050 gives 630. Dividing first would lose the hundredths.
    return advance * (int)zFtoL(m_nHeight * m_fScale) / 100;
}

int esFont::GetUnderOffY(int emphasis) const
{
    // Without an emphasis mark the offset is a twentieth of the font height, 74 for 1481. With one
    // it is the underline plus half the height, less half the mark's width unless the text is
    // embossed or shadowed.
    if (!emphasis) return GetFontHeight() / 20;
    int y = GetUnderLineHeight() + (GetFontHeight() >> 1);
    if (!(m_dwFlags & (ES_FONT_EMBOSS | ES_FONT_SHADOW))) y -= GetZZH_Width() / 2;
    return y;
}

// ---------------------------------------------------------------- derived formats and faces

esFont::esFont(const esFont* source, DWORD kind) : esFont()
{
    if (source) CopyFrom(*source);
    // Clears only the direct bold and italic bits; the type bits at 16 and 17 are copied with the
    // source.
    m_dwFlags &= ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC);
    SetType(kind);
}

// Builds a format from two others: faces, colours and flags come from font 0 or, for a blank's
// answer, from the exam style's blank font; the height comes from the format at index.
esFont::esFont(esStyleSheet* sheet, eGivenFont kind, WORD index, float scale) : esFont()
{
    // An empty sheet gets its font 0 first, so that the base lookup below has something to find.
    if (sheet && sheet->GetCount() == 0) sheet->CheckMakeFont0();
    if (sheet)
    {
        const WORD base = kind == ES_GIVEN_BLANK_ANSWER ? sheet->GetExamStyle()->m_wFonts[esQuesStyle::kBlankFont] : 0;
        if (const esFont* source = sheet->GetStyleObj(base)) CopyFrom(*source);
    }
    m_dwFlags &= ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC);
    m_fScale = scale;
    const esFont* sized = sheet ? sheet->GetStyleObj(index) : nullptr;
    // Without a format at index the base's height and colours stand as copied.
    if (!sized) return;
    // A colour of 0 counts as not set. With no base colour both colours come from the sized
    // format; with only the text colour missing, the base colour fills it.
    if (m_crBase == 0)
        m_crBase = m_crColor = sized->m_crColor;
    else if (m_crColor == 0)
        m_crColor = m_crBase;
    m_nHeight = sized->m_nHeight;
}

esFont* esFont::InheritClone(DWORD kind) const
{
    esFont* copy = Clone();
    // 0x3FFFC keeps bits 2 to 17, so the type bold and italic stay while the direct ones (bits 0
    // and 1) and the old kind above bit 17 go. Flags 0x30003 become kind with 0x30000.
    copy->m_dwFlags = kind | (m_dwFlags & 0x3FFFC);
    copy->m_crColor = copy->m_crBase;
    return copy;
}

namespace
{
// Whether face id (0xFFFF: none) holds c; without a font list only control codes are held.
bool FaceHolds(WORD id, WCHAR c)
{
    if (id == 0xFFFF) return false;
    esFontList* list = esSetting::m_pFontList;
    // With no font list the answer is false whatever c is, and the callers then leave the face
    // they had.
    return list ? list->IsHasChr(id, c) != 0 : false;
}

// The ranges typing treats as Asian first.
bool IsAsianRange(WCHAR c)
{
    // The last range takes in the full-width forms. CJK punctuation such as U+3001 lies in none of
    // them, so RefFaceHolding tries the Latin reference face first for it.
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF01 && c <= 0xFFE5);
}

// Of the two reference faces (the one for c's script first) the one that holds c: true, id set to
// it; false when neither does.
bool RefFaceHolding(WCHAR c, WORD ref1, WORD ref2, WORD& id)
{
    // id is written only on success. Callers pass the current face in and rely on it staying when
    // neither reference face holds c.
    const bool asian = IsAsianRange(c);
    const WORD first = asian ? ref1 : ref2;
    const WORD second = asian ? ref2 : ref1;
    if (FaceHolds(first, c))
        id = first;
    else if (FaceHolds(second, c))
        id = second;
    else
        return false;
    return true;
}

// Runs draw(g, font, brush) on the render's graphics with the font in face id and its colour there;
// nothing without graphics.
template <class Draw>
void DrawInFace(esFont& f, esRender* render, WORD id, Draw draw)
{
    eg_graphics::egGraphics* g = render->GetGraphics(2);
    if (!g) return;
    LOGFONTW lf;
    f.GetLogFontEx(&lf, id);
    eg_graphics::egFont font(&lf);
    // The colour is asked from the render, not taken from the format, so that the render's output
    // mode can decide it. Font and brush live only for the one draw call.
    eg_graphics::egSolidBrush brush{Gdiplus::Color(render->GetFontColor(&f))};
    draw(g, font, brush);
}

void CopyBits(DWORD& flags, DWORD from, DWORD bits)
{
    flags = (flags & ~bits) | (from & bits);
}

// The size steps of 0x10000000 and 0x20000000.
const int kSizeSteps[] = {500,  550,  650,  750,  800,  900,  1000, 1050, 1100, 1200, 1400,
                          1500, 1600, 1800, 2000, 2200, 2400, 2600, 2800, 3200, 3600, 4000,
                          4400, 4800, 5400, 6000, 6600, 7200, 8000, 8800, 9600, 10400};
// The lower and upper limits are the same 500 and 20000 that Serialize holds a read height to.
const int kMinHeight = 500;
const int kMaxHeight = 20000;
// Must stay equal to the last entry of kSizeSteps: IncOrDescFontSize relies on it to find a larger
// step for every height below it.
const int kLastStep = 10400;
} // namespace

WORD esFont::GetFontRefFont(int latin) const
{
    const WORD id = latin ? m_wRefFont2 : m_wRefFont1;
    // A reference face that is not set falls back to the format's face, as in GetLogFontEn and
    // GetLogFontCn.
    return id == 0xFFFF ? m_wFontID : id;
}

esFontItem* esFont::GetFontItem(WORD id)
{
    return esSetting::m_pFontList ? esSetting::m_pFontList->GetFont(id) : nullptr;
}

zwstr esFont::GetFontName() const
{
    esFontList* list = esSetting::m_pFontList;
    return list ? list->GetFontName(m_wFontID, 0) : zwstr();
}

zwstr esFont::GetRefFontNames() const
{
    esFontList* list = esSetting::m_pFontList;
    zwstr names = list ? list->GetFontName(GetFontRefFont(0), 0) : zwstr();
    names += u" / ";
    if (list) names += list->GetFontName(GetFontRefFont(1), 0);
    return names;
}

void esFont::SetFontFamily(const WCHAR* name, const WCHAR* alias)
{
    m_wFontID = m_wRefFont1 = m_wRefFont2 = esFontSheet::GetFontID(name, alias);
}

void esFont::SetFontFamily(const WCHAR* name, int latin, int asian)
{
    SetFontFamily(esFontSheet::GetFontID(name, nullptr), latin, asian);
}

void esFont::UpdateFontID(WCHAR c, WORD& id, DWORD& style) const
{
    // Control characters and 127 have no glyph to look for, so face and style stay as they came.
    if (c < 32 || c == 127) return;
    RefFaceHolding(c, m_wRefFont1, m_wRefFont2, id);
    // Replaces both type bits and the direct italic with this format's, and the next step sets the
    // direct italic again from the type italic. The direct bold bit is not touched.
    style = (style & ~(DWORD)0x30002) | (m_dwFlags & 0x30000);
    if (m_dwFlags & ES_FONT_TYPE_ITALIC) style |= ES_FONT_ITALIC;
}

// Picks the face for c among the format's faces, or 0xFFFF when none holds it; GetTextSize then
// looks for a fallback. The split is at 0xFF, not by Asian range: U+2014 tries the Asian reference
// first here, but the Latin one first in RefFaceHolding.
WORD esFont::GetFontID(WCHAR c) const
{
    // A control code is accepted by the first face that is set, since no font needs a glyph for
    // it.
    auto holds = [c](WORD id) { return id != 0xFFFF && (c < 32 || FaceHolds(id, c)); };
    if (c <= 0xFF)
    {
        if (holds(m_wRefFont2)) return m_wRefFont2;
        if (m_wRefFont1 != m_wRefFont2 && holds(m_wRefFont1)) return m_wRefFont1;
    }
    else
    {
        if (holds(m_wRefFont1)) return m_wRefFont1;
        if (m_wRefFont2 != m_wRefFont1 && holds(m_wRefFont2)) return m_wRefFont2;
    }
    if (m_wFontID != m_wRefFont1 && m_wFontID != m_wRefFont2 && holds(m_wFontID)) return m_wFontID;
    return 0xFFFF;
}

// Tells from the options whether face and colour of a format of the typed kind may be changed, and
// returns the plain kind when the face may. Options 0x4 on math text keep its face but let the
// colour change, so typed is returned.
DWORD esFont::CheckModifier(DWORD plain, DWORD typed, DWORD options, int& modifyFace, int& modifyColour)
{
    // The option bits that keep a kind's face and its colour.
    static const struct
    {
        DWORD kind, face, colour;
    } kKeepBits[] = {
        {ES_FONT_KIND_PLAIN, 0x1, 0x2},
        {ES_FONT_KIND_MATH, 0x4, 0x8},
        {ES_FONT_KIND_CUSTOM1, 0x10, 0x20},
        {ES_FONT_KIND_CUSTOM2, 0x40, 0x80},
    };
    // A kind missing from the table leaves both bits 0, so no option can hold its face or colour.
    DWORD faceBit = 0, colourBit = 0;
    for (const auto& k : kKeepBits)
        if (k.kind == typed) faceBit = k.face, colourBit = k.colour;
    modifyFace = (options & faceBit) ? 0 : 1;
    modifyColour = (options & colourBit) ? 0 : 1;
    return modifyFace ? plain : typed;
}

int esFont::AdjustOffsetH(short delta)
{
    // The sum is an int and is limited before it goes back into a short. Spacing stays within
    // -1000 to 1000 and never goes below minus half the size: at 1050 the lowest is -525.
    int spacing = std::min(m_nSpacing + delta, 1000);
    spacing = std::max(spacing, -1000);
    spacing = std::max(spacing, -(m_nHeight / 2));
    // 0 tells the caller that nothing moved, as happens at a limit.
    if (spacing == m_nSpacing) return 0;
    m_nSpacing = (short)spacing;
    return 1;
}

// Moves the size one step: 0x20000000 down and 0x10000000 up along the table, 0x40000000 down by
// 100 and anything else up by 100, both after rounding down to a multiple of 50. So 1070 becomes
// 950 or 1150. The pattern is not cleared here; WriteProp does that after the call.
void esFont::IncOrDescFontSize(DWORD step)
{
    int h = m_nHeight;
    if (step & 0x20000000)
    {
        if (h <= kMinHeight)
            h = kMinHeight;
        else if (h <= kLastStep)
        {
            // Searched from the top for the first step below the size, so a size between two steps
            // lands on the lower one: 1070 gives 1050, and 1050 gives 1000. Above the table the
            // size goes to the next lower thousand: 12300 to 12000, then 11000.
            for (int i = (int)(sizeof(kSizeSteps) / sizeof(kSizeSteps[0])) - 1; i >= 0; i--)
                if (kSizeSteps[i] < h)
                {
                    h = kSizeSteps[i];
                    break;
                }
        }
        else
            h = (h % 1000) ? h / 1000 * 1000 : h - 1000;
    }
    else if (step & 0x10000000)
    {
        // Past the table the size grows by 1000 from the hundred below it, up to the limit: 10400
        // gives 11400, and 19500 gives 20000.
        if (h >= kMaxHeight)
            h = kMaxHeight;
        else if (h >= kLastStep)
            h = std::min(h / 100 * 100 + 1000, kMaxHeight);
        else
        {
            // The first larger step; one exists because sizes from kLastStep up were handled
            // above.
            for (int s : kSizeSteps)
                if (s > h)
                {
                    h = s;
                    break;
                }
        }
    }
    else if (step & 0x40000000)
        h = std::max(h / 50 * 50 - 100, kMinHeight);
    else
        h = std::min(h / 50 * 50 + 100, kMaxHeight);
    m_nHeight = h;
}

// Writes the attributes named by what from src into this format, for a run whose character is c.
// Bits from 0x10000 to 0x100000 set the reference and type attributes, the low bits 0x1 to 0x8 the
// direct ones; when any of the first are present, those four are ignored. Options can hold face
// and colour by the format's kind.
void esFont::WriteProp(WCHAR c, const esFont* src, DWORD what, DWORD options)
{
    // A size step stands alone: the other bits of what are ignored, and src may be null.
    if (what & 0x70000000)
    {
        IncOrDescFontSize(what & 0x70000000);
        ClearPatternInfo();
        return;
    }
    if (!src) return;
    int modifyFace = 1, modifyColour = 1;
    // Forcing plain text skips the options, so modifyFace and modifyColour both stay 1.
    if (what & 0x4000000)
        SetType(ES_FONT_KIND_PLAIN);
    else
    {
        // Formatting a character that is no math character takes it out of math text.
        if ((what & 0x1000000) && GetType() == ES_FONT_KIND_MATH && c > 0x20 && esFontSheet::GetMathCharType(c, 1) < 0)
            SetType(ES_FONT_KIND_PLAIN);
        // The kind is read after it may have become plain just above, so the options for plain
        // text then apply. Only the two outputs matter here, not the returned kind.
        CheckModifier(GetType(), GetType(), options, modifyFace, modifyColour);
    }
    if (what & 0x1F0000)
    {
        if (what & 0x10000) m_wRefFont1 = src->m_wRefFont1;
        if (what & 0x20000) m_wRefFont2 = src->m_wRefFont2;
        if ((what & 0x30000) && modifyFace && c >= 32 && c != 127 && !IsLocked())
        {
            // The face follows the new references. Only when neither of them nor the present face
            // holds c, and face 0 does, is face 0 taken; otherwise the present face stays, even
            // without a glyph for c.
            if (!RefFaceHolding(c, m_wRefFont1, m_wRefFont2, m_wFontID) && !FaceHolds(m_wFontID, c) &&
                FaceHolds(0, c))
                m_wFontID = 0;
        }
        if (what & 0x100000)
        {
            m_crBase = src->m_crBase;
            // Text whose colour is held still gets the new base colour, so only its visible colour
            // differs from the base.
            if (modifyColour) m_crColor = m_crBase;
        }
        if (what & 0x80000)
        {
            const DWORD italic = (src->m_dwFlags & ES_FONT_TYPE_ITALIC) ? 0x20002 : 0;
            // Type and direct italic (0x20000 and 0x2) move together. When the face is held, only
            // the type bit changes and the text keeps its slant.
            CopyBits(m_dwFlags, italic, modifyFace ? 0x20002 : 0x20000);
        }
        if (what & 0x40000)
        {
            if (c == 127) m_dwFlags &= ~(DWORD)ES_FONT_BOLD;
            // Type bold is set whenever the source has it. It is left on against the source only
            // when the face is held, 0x8000000 is given and 0x2000000 is not.
            if (src->m_dwFlags & ES_FONT_TYPE_BOLD)
                m_dwFlags |= ES_FONT_TYPE_BOLD;
            else if ((m_dwFlags & ES_FONT_TYPE_BOLD) && (modifyFace || (what & 0x2000000) || !(what & 0x8000000)))
                m_dwFlags &= ~(DWORD)ES_FONT_TYPE_BOLD;
        }
    }
    else
    {
        // A face that does not hold c is refused, so the character never loses its glyph by this.
        // A locked format takes a new face only with one of the options 0xC00000.
        if ((what & 0x1) && modifyFace && FaceHolds(src->m_wFontID, c) && (!IsLocked() || (options & 0xC00000)))
        {
            m_wFontID = src->m_wFontID;
            esFontItem* item = esSetting::m_pFontList ? esSetting::m_pFontList->GetFont(src->m_wFontID) : nullptr;
            // The Asian reference moves only with an Asian face, while the Latin one takes
            // whatever was chosen. A Latin face thus leaves Asian characters typed later in their
            // old one.
            if (item && item->IsAsian()) m_wRefFont1 = src->m_wFontID;
            m_wRefFont2 = src->m_wFontID;
        }
        // The source's type bit decides the direct bit here, for bold and for italic below. A
        // source with only the direct bit set clears it.
        if (what & 0x4) CopyBits(m_dwFlags, (src->m_dwFlags & ES_FONT_TYPE_BOLD) ? (DWORD)ES_FONT_BOLD : 0u, ES_FONT_BOLD);
        if (what & 0x2) CopyBits(m_dwFlags, (src->m_dwFlags & ES_FONT_TYPE_ITALIC) ? (DWORD)ES_FONT_ITALIC : 0u, ES_FONT_ITALIC);
        if (what & 0x8) m_crColor = src->m_crColor;
    }
    if (what & 0x10) m_nHeight = src->m_nHeight;
    if (what & 0x20) m_crBack = src->m_crBack;
    if (what & 0x4000) CopyBits(m_dwFlags, src->m_dwFlags, 0x1F00);
    if (what & 0x8000) m_crUnderline = src->m_crUnderline;
    if (what & 0x200) CopyBits(m_dwFlags, src->m_dwFlags, ES_FONT_EMPHASIS);
    // Single and double strike-through exclude each other.
    if (what & 0x40)
    {
        CopyBits(m_dwFlags, src->m_dwFlags, ES_FONT_STRIKE);
        // The other strike goes only when this one was switched on; switching one off leaves the
        // other alone.
        if (m_dwFlags & ES_FONT_STRIKE) m_dwFlags &= ~(DWORD)ES_FONT_DSTRIKE;
    }
    if (what & 0x80)
    {
        CopyBits(m_dwFlags, src->m_dwFlags, ES_FONT_DSTRIKE);
        if (m_dwFlags & ES_FONT_DSTRIKE) m_dwFlags &= ~(DWORD)ES_FONT_STRIKE;
    }
    if (what & 0x1000) CopyBits(m_dwFlags, src->m_dwFlags, ES_FONT_EMBOSS);
    if (what & 0x2000) CopyBits(m_dwFlags, src->m_dwFlags, ES_FONT_ENGRAVE);
    if (what & 0x400) CopyBits(m_dwFlags, src->m_dwFlags, ES_FONT_SHADOW);
    if (what & 0x800) CopyBits(m_dwFlags, src->m_dwFlags, ES_FONT_HOLLOW);
    if (what & 0x400000) m_nShift = src->m_nShift;
    // An extra-font format keeps its code in the edge and draws unscaled and unspaced.
    if (!IsExtraFont())
    {
        if (what & 0x100) m_wWidth = src->m_wWidth;
        if (what & 0x200000) m_nSpacing = src->m_nSpacing;
        if (what & 0x800000) m_wEdge = src->m_wEdge;
    }
    // Height and effects may have changed above, and the cached pattern depends on both.
    ClearPatternInfo();
}

// ---------------------------------------------------------------- the names form

void esFont::Save(zArchive& ar) const
{
    esFontList* list = esSetting::m_pFontList;
    // Faces go out by name, because an id is only a place in the installed font list and would
    // mean another face where other fonts are installed.
    for (WORD id : {m_wFontID, m_wRefFont1, m_wRefFont2})
        ar << (list ? list->GetFontName(id, 0) : zwstr());
    // No mask here: every field is written at its width, and Load must read them in just this
    // order. Tag and base colour are not part of the form.
    ar.WriteDWord(m_dwFlags);
    ar.WriteDWord(m_crColor);
    ar.WriteDWord(m_crBack);
    ar.WriteDWord(m_crUnderline);
    ar.WriteInt32(m_nHeight);
    ar.WriteWord(m_wWidth);
    ar.WriteWord(m_wEdge);
    ar.WriteInt16(m_nSpacing);
    ar.WriteInt16(m_nShift);
}

void esFont::Load(zArchive& ar)
{
    // The same three faces in the order Save wrote them, looked up again by name.
    WORD* faces[] = {&m_wFontID, &m_wRefFont1, &m_wRefFont2};
    for (WORD* face : faces)
    {
        zwstr name;
        ar >> name;
        *face = esFontSheet::GetFontID(name, nullptr);
    }
    m_dwFlags = ar.ReadDWord();
    m_crColor = ar.ReadDWord();
    m_crBack = ar.ReadDWord();
    m_crUnderline = ar.ReadDWord();
    m_nHeight = ar.ReadInt32();
    m_wWidth = ar.ReadWord();
    m_wEdge = ar.ReadWord();
    m_nSpacing = ar.ReadInt16();
    m_nShift = ar.ReadInt16();
    m_wTag = 0xFFFF;
    // This form has no base colour, so the text colour stands in for it; SerializeEx overwrites it
    // with the stored one.
    m_crBase = m_crColor;
    ClearPatternInfo();
}

void esFont::SerializeEx(zArchive& ar, esStyleSheet*)
{
    if (ar.IsStoring())
    {
        Save(ar);
        ar.WriteDWord(m_crBase);
        return;
    }
    Load(ar);
    // Read after Load, which has just set the base colour from the text colour. Read earlier, the
    // stored value would be lost.
    m_crBase = ar.ReadDWord();
}

// ---------------------------------------------------------------- the property bag

namespace
{
const WORD kFontPropGroup = 20480;

// 1 positive, 2 negative, 0 zero.
DWORD SignOf(int v)
{
    return v > 0 ? 1 : v < 0 ? 2 : 0;
}
} // namespace

// Fills the property group by depth: below level 3 nothing, from 3 the text attributes, from 7
// also strikes, underline and kind. The short form stops after the first nine items at any level.
// Values go in as int or DWORD, and a reader has to fetch each in the same type.
void esFont::ReadFontProp(esPropGroup* group, int level, int shortForm) const
{
    if (!group || level < 3) return;
    auto bit = [this](DWORD mask) { return (DWORD)((m_dwFlags & mask) ? 1 : 0); };
    group->AddItem(20481, (DWORD)m_wFontID);
    group->AddItem(20498, (DWORD)m_wRefFont1);
    group->AddItem(20499, (DWORD)m_wRefFont2);
    group->AddItem(20487, (DWORD)(m_dwFlags & 3));
    // The type bits are brought down to 0 to 3; the two functions that write them back shift them
    // up by 16 again.
    group->AddItem(20500, (DWORD)((m_dwFlags >> 16) & 3));
    group->AddItem(20483, m_crColor);
    group->AddItem(20502, m_crBase);
    group->AddItem(20482, m_nHeight);
    group->AddItem(20484, m_crBack);
    if (shortForm) return;
    group->AddItem(20491, bit(ES_FONT_EMPHASIS));
    group->AddItem(20493, bit(ES_FONT_HOLLOW));
    group->AddItem(20492, bit(ES_FONT_SHADOW));
    group->AddItem(20494, bit(ES_FONT_EMBOSS));
    group->AddItem(20511, bit(ES_FONT_ENGRAVE));
    // Direction and amount are separate items: a shift of -300 is stored as 2 here and as -300 in
    // the next.
    group->AddItem(20518, SignOf(m_nShift));
    group->AddItem(20515, (int)m_nShift);
    // An extra-font format is drawn unscaled and unspaced whatever it holds.
    const bool extra = IsExtraFont();
    group->AddItem(20490, extra ? 0 : (int)m_wWidth);
    group->AddItem(20517, extra ? 0 : SignOf(m_nSpacing));
    group->AddItem(20514, extra ? 0 : (int)m_nSpacing);
    group->AddItem(20516, extra ? 0 : (int)m_wEdge);
    if (level < 7) return;
    group->AddItem(20489, bit(ES_FONT_STRIKE));
    group->AddItem(20488, bit(ES_FONT_DSTRIKE));
    // 0 means no underline, so the type is moved up by one: type 0 becomes 1.
    group->AddItem(20496, (m_dwFlags & ES_FONT_UNDERLINE) ? ((m_dwFlags & ES_FONT_UNDERTYPE) >> 8) + 1 : 0u);
    group->AddItem(20497, m_crUnderline);
    // The kind starts at bit 18 and is stored as a small number.
    group->AddItem(20501, GetType() >> 18);
}

void esFont::LoadFontProp(esPropManager* manager, int shortForm) const
{
    // Level 7 asks for everything, so here only shortForm limits the list.
    if (manager) ReadFontProp(manager->GetPropGroup(kFontPropGroup, nullptr), 7, shortForm);
}

namespace
{
// Items are read back in the type ReadFontProp gave them: heights and shifts int, the rest DWORD.
// Replaces the bits of flags with those of value.
void TakeBits(DWORD& flags, DWORD bits, DWORD value)
{
    flags = (flags & ~bits) | (value & bits);
}
} // namespace

void esFont::WriteFontPropForMinimode(esPropGroup* group)
{
    if (!group) return;
    // The Asian reference face also becomes the format's face. Item 20481, the face itself, is not
    // read here.
    if (esPropItem* item = esModifiedItem(group, 20498)) m_wFontID = m_wRefFont1 = (WORD)item->GetDWordValue();
    if (esPropItem* item = esModifiedItem(group, 20499)) m_wRefFont2 = (WORD)item->GetDWordValue();
    if (esPropItem* item = esModifiedItem(group, 20487)) TakeBits(m_dwFlags, 0x3, item->GetDWordValue());
    if (esPropItem* item = esModifiedItem(group, 20500)) TakeBits(m_dwFlags, 0x30000, item->GetDWordValue() << 16);
    if (esPropItem* item = esModifiedItem(group, 20483)) m_crColor = item->GetDWordValue();
    if (esPropItem* item = esModifiedItem(group, 20502)) m_crBase = item->GetDWordValue();
    if (esPropItem* item = esModifiedItem(group, 20482)) m_nHeight = item->GetIntValue();
    ClearPatternInfo();
}

void esFont::WriteDropcapFontProp(esPropManager* manager)
{
    const esPropGroup* group = manager ? manager->FindGroup(kFontPropGroup) : nullptr;
    if (!group) return;
    if (esPropItem* item = esModifiedItem(group, 20481)) m_wFontID = (WORD)item->GetDWordValue();
    // Runs even when the item was not changed, so a drop cap that had face 0 before gets the
    // default face too.
    if (m_wFontID == 0) m_wFontID = esFontList::GetDefaultFontID(3);
    if (esPropItem* item = esModifiedItem(group, 20487)) TakeBits(m_dwFlags, 0x3, item->GetDWordValue());
    if (esPropItem* item = esModifiedItem(group, 20500)) TakeBits(m_dwFlags, 0x30000, item->GetDWordValue() << 16);
    // A drop cap is sized by its lines, from the default text size.
    m_nHeight = std::abs((int)esSetting::m_defFont.lfHeight);
    if (esPropItem* item = esModifiedItem(group, 20483)) m_crColor = item->GetDWordValue();
    if (esPropItem* item = esModifiedItem(group, 20502)) m_crBase = item->GetDWordValue();
    if (esPropItem* item = esModifiedItem(group, 20484)) m_crBack = item->GetDWordValue();
    const struct
    {
        WORD id;
        DWORD bit;
    } effects[] = {{20493, ES_FONT_HOLLOW}, {20492, ES_FONT_SHADOW}, {20494, ES_FONT_EMBOSS}, {20511, ES_FONT_ENGRAVE}};
    // These items hold 0 or 1, not the flag itself, so a nonzero value is turned into the effect's
    // own bit.
    for (const auto& e : effects)
        if (esPropItem* item = esModifiedItem(group, e.id)) TakeBits(m_dwFlags, e.bit, item->GetDWordValue() ? e.bit : 0);
    m_wWidth = 0;
    m_nSpacing = 0;
    if (esPropItem* item = esModifiedItem(group, 20515)) m_nShift = (short)item->GetIntValue();
    m_wEdge = 0;
    // Keeps bits 0, 1, 6, 7, 13, 14, 16 and 17. Direct and type bold and italic survive; the
    // underline type in bits 8 to 12 and the kind from bit 18 do not.
    m_dwFlags &= 0x360C3;
    ClearPatternInfo();
}

// ---------------------------------------------------------------- metrics from the face's stored text metric

namespace
{
const double kMetricPixels = 1.41111111;

// The face's metric; the list's defaults without a font list.
tag_EPTEXTMETRIC FontMetricOf(WORD face)
{
    esFontItem* item = esFont::GetFontItem(face);
    return item ? item->GetTextMetric() : tag_EPTEXTMETRIC{};
}

// The unscaled pixel height.
int FontPixelHeight(int height)
{
    return (int)(height * kMetricPixels);
}
} // namespace

int esFont::GetAscent() const
{
    const tag_EPTEXTMETRIC m = FontMetricOf(m_wFontID);
    // A face without a metric has height 0, which would be a divisor below; it measures as 0.
    if (m.fHeight == 0) return 0;
    // The face's ascent as a share of its height, applied to the pixel height and then scaled. An
    // ascent of 900 in 1000 at size 1050 gives 1332. GetDescent works the same way.
    return (int)(m.fAscent * (float)FontPixelHeight(m_nHeight) * m_fScale / m.fHeight);
}

int esFont::GetDescent() const
{
    const tag_EPTEXTMETRIC m = FontMetricOf(m_wFontID);
    if (m.fHeight == 0) return 0;
    return (int)(m.fDescent * (float)FontPixelHeight(m_nHeight) * m_fScale / m.fHeight);
}

void esFont::GetAscDesc(int& ascent, int& descent) const
{
    ascent = GetAscent();
    descent = GetDescent();
}

int esFont::GetEdgeWidth(int fine) const
{
    // The edge field of an extra-font format holds its code, not a width.
    if (IsExtraFont()) return 0;
    const tag_EPTEXTMETRIC m = FontMetricOf(m_wFontID);
    if (m.fHeight == 0) return 0;
    // The edge is a share of the average character width, in 500ths, or in 1000ths when fine: an
    // edge of 500 is one full width, or half of it when fine.
    return (int)(m.fAveCharWidth * (float)FontPixelHeight(m_nHeight) * m_fScale / m.fHeight * (float)m_wEdge /
                 (fine ? 1000.0f : 500.0f));
}

int esFont::GetPenWidth() const
{
    // A fifteenth of the scaled size, so 70 at size 1050.
    return (int)(m_nHeight * m_fScale) / 15;
}

int esFont::GetHalfWidth() const
{
    // Half the unscaled height, 740 at size 1050: m_fScale does not enter here, unlike in
    // GetFontHeight.
    return FontPixelHeight(m_nHeight) / 2;
}

WORD esFont::GetBulletIndent() const
{
    // The integer division makes the indent grow in steps of 5: a height of 1481 gives 9 * 5 + 5 =
    // 50. A width of 200 percent doubles that; width 0 leaves it alone.
    int indent = GetFontHeight() / 150 * 5 + 5;
    if (m_wWidth) indent = indent * m_wWidth / 100;
    return (WORD)indent;
}

int esFont::GetOffsetH() const
{
    const int s = std::max((int)m_nSpacing, -(GetFontHeight() / 2));
    return (int)((int)(s * kMetricPixels) * m_fScale);
}

int esFont::GetVerAlignH(int mode, int y) const
{
    const tag_EPTEXTMETRIC m = FontMetricOf(m_wFontID);
    const float P = (float)FontPixelHeight(m_nHeight);
    // A face without a metric divides by 1 rather than by 0.
    const float mh = m.fHeight != 0 ? m.fHeight : 1.0f;
    int at;
    // Mode 0 takes y as it is, 1 works from the ascent and internal leading without y, and 3 goes
    // up from y by the descent. Any other mode centres between y and the text's height, less the
    // descent. The shift is applied to all of them: 200 at pixel height 1481 moves up by 296.
    switch (mode)
    {
    case 0: at = y; break;
    case 1: at = (int)((m.fAscent + m.fInternalLeading) * P / mh); break;
    case 3: at = y - GetDescent(); break;
    default: at = (int)((y + (m.fHeight + m.fInternalLeading) * P / mh) / 2) - GetDescent(); break;
    }
    // A raised format (positive shift) moves up.
    if (m_nShift) at += (int)(m_nShift / -1000.0f * P * m_fScale);
    return at;
}

void esFont::GetLogFont(LOGFONTW* lf, int withWidth) const
{
    GetLogFontEx(lf, 0xFFFF);
    if (esFontItem* item = GetFontItem(m_wFontID))
    {
        LOGFONTW family;
        item->GetFontFamily(&family, m_dwFlags);
        // Only the pitch and family come from the family's own record; name, weight and slant stay
        // as GetLogFontEx set them.
        lf->lfPitchAndFamily = family.lfPitchAndFamily;
    }
    lf->lfWidth = 0;
    // Width 0 lets GDI take the font's natural width. A set width becomes the average character
    // width in pixels times the percentage, so here the stretching is in the font itself and
    // GetMatrix must not be applied on top.
    if (withWidth && m_wWidth)
    {
        const tag_EPTEXTMETRIC m = FontMetricOf(m_wFontID);
        if (m.fHeight != 0)
            lf->lfWidth = (LONG)(m.fAveCharWidth * (float)FontPixelHeight(m_nHeight) / m.fHeight * m_wWidth * m_fScale / 100);
    }
}

void esFont::GetLogFontEn(LOGFONTW* lf) const
{
    GetLogFontEx(lf, m_wRefFont2 == 0xFFFF ? m_wFontID : m_wRefFont2);
}

void esFont::GetLogFontCn(LOGFONTW* lf) const
{
    GetLogFontEx(lf, m_wRefFont1 == 0xFFFF ? m_wFontID : m_wRefFont1);
}

void esFont::GetExtraFont(LOGFONTW* lf) const
{
    *lf = LOGFONTW{};
    std::memcpy(lf->lfFaceName, u"RI Zadez", sizeof(u"RI Zadez"));
    lf->lfCharSet = DEFAULT_CHARSET;
    lf->lfHeight = -(LONG)((double)(int)(m_nHeight * m_fScale) * kMetricPixels);
    // Either the direct or the type bold is enough here, whereas GetLogFontEx leaves that decision
    // to esFontItem.
    lf->lfWeight = (m_dwFlags & (ES_FONT_BOLD | ES_FONT_TYPE_BOLD)) ? FW_BOLD : FW_NORMAL;
    // Makes GDI choose among TrueType fonts only, so the glyph codes are not drawn from a raster
    // or device font.
    lf->lfOutPrecision = OUT_TT_ONLY_PRECIS;
    lf->lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf->lfQuality = PROOF_QUALITY;
    lf->lfPitchAndFamily = 4;
}

// ---------------------------------------------------------------- the size table

namespace
{
const WORD kFontSizeNamesString = 2500;
const int kNamedSizes[] = {4200, 3600, 2600, 2400, 2200, 1800, 1600, 1500,
                           1400, 1200, 1050, 900,  750,  650,  550,  500};
const int kNumericSizes[] = {500,  550,  650,  750,  800,  900,  1000, 1050, 1100, 1200,
                             1400, 1600, 1800, 2000, 2200, 2400, 2600, 2800, 3200, 3600,
                             4000, 4400, 4800, 5400, 6000, 6600, 7200, 8000, 8800, 9600};

// One table for the process: lock covers building and clearing, and built tells readers that they
// may use the entries without it.
struct FontSizeTable
{
    std::mutex lock;
    // Set once the entries are whole; they do not change until a reset.
    std::atomic<bool> built{false};
    std::vector<std::pair<int, zwstr>> entries;
};

FontSizeTable& FontSizes()
{
    static FontSizeTable table;
    return table;
}

const std::vector<std::pair<int, zwstr>>& BuiltFontSizes()
{
    FontSizeTable& t = FontSizes();
    // Tested once without the lock for the usual case and again under it, so a thread that waited
    // while another built the table does not build it twice.
    if (t.built.load(std::memory_order_acquire)) return t.entries;
    std::lock_guard<std::mutex> guard(t.lock);
    if (t.built.load(std::memory_order_relaxed)) return t.entries;
    t.entries.clear();
    const WCHAR* names = esHelper::LoadAppString(kFontSizeNamesString);
    // Only names followed by a tab count; the first missing tab ends the list.
    for (int i = 0; names && i < (int)(sizeof(kNamedSizes) / sizeof(kNamedSizes[0])); i++)
    {
        const WCHAR* tab = names;
        while (*tab && *tab != u'\t')
            tab++;
        // The names pair with kNamedSizes by position. A text of a, tab, b, tab, c names 4200 and
        // 3600 and drops c, which has no tab after it.
        if (*tab != u'\t') break;
        t.entries.emplace_back(kNamedSizes[i], zwstr(names, (int)(tab - names)));
        names = tab + 1;
    }
    // The numbers come after the names, so the searches by size meet the name first for a size
    // that has both, such as 1050.
    for (int size : kNumericSizes)
        t.entries.emplace_back(size, esFont::MakeSizeNmae(size));
    // Stored last, with release order: a thread that sees built set also sees all the entries.
    t.built.store(true, std::memory_order_release);
    return t.entries;
}

// The entries when built, else null.
const std::vector<std::pair<int, zwstr>>* FontSizesIfBuilt()
{
    FontSizeTable& t = FontSizes();
    return t.built.load(std::memory_order_acquire) ? &t.entries : nullptr;
}
} // namespace

// Writes hundredths of a point with no needless zeros: 1200 gives 12, 1050 gives 10.5, 1225 gives
// 12.25 and 1205 gives 12.05. The sign is dropped, as a LOGFONT height may be negative.
zwstr esFont::MakeSizeNmae(int size)
{
    if (size < 0) size = -size;
    zwstr name;
    if (size % 100 == 0)
        name.Format(u"%d", size / 100);
    else if (size % 10 == 0)
        name.Format(u"%d.%d", size / 100, (size / 10) % 10);
    else
        name.Format(u"%d.%02d", size / 100, size % 100);
    return name;
}

zwstr esFont::GetSizeName(int size)
{
    if (size < 0) size = -size;
    for (const auto& e : BuiltFontSizes())
        if (e.first == size) return e.second;
    // A size outside the table still gets a name, in numbers.
    return MakeSizeNmae(size);
}

// The index is the place in EnumFontSize's order. This does not build the table: until
// GetSizeName, GetSizeIndex or EnumFontSize has done so, the result is -1, as for an index out of
// range.
int esFont::GetSizeByIndex(int index)
{
    const auto* entries = FontSizesIfBuilt();
    if (!entries || index < 0 || index >= (int)entries->size()) return -1;
    return (*entries)[(size_t)index].first;
}

// Finds the first entry with exactly this name. 0 means unknown, and also that the table has not
// been built yet.
int esFont::GetSizeByName(const WCHAR* name)
{
    const auto* entries = FontSizesIfBuilt();
    if (!entries || !name) return 0;
    for (const auto& e : *entries)
        if (e.second == name) return e.first;
    return 0;
}

int esFont::GetSizeIndex(int size)
{
    if (size < 0) size = -size;
    const auto& entries = BuiltFontSizes();
    for (size_t i = 0; i < entries.size(); i++)
        if (entries[i].first == size) return (int)i;
    // Sizes are matched exactly, so one between two entries has no index even though GetSizeName
    // can name it.
    return -1;
}

int esFont::EnumFontSize(const std::function<void(int size, const WCHAR* name)>& callback)
{
    const auto& entries = BuiltFontSizes();
    if (callback)
        for (const auto& e : entries)
            callback(e.first, e.second.GetString());
    // The count is returned without a callback too, so a call with an empty one just builds the
    // table.
    return (int)entries.size();
}

// Empties the table so that the next use loads the names again. Readers hold references into the
// entries without the lock, so this must not run while another thread is reading them.
void esFont::ResetSizeTable()
{
    FontSizeTable& t = FontSizes();
    std::lock_guard<std::mutex> guard(t.lock);
    t.built.store(false, std::memory_order_release);
    t.entries.clear();
}

// ---------------------------------------------------------------- runs of text: measures, drawing, the scene

namespace
{
const WORD kTextOwnFace = 0xFFFF;

// The caller's device context, else a memory one compatible with the screen, deleted after.
class TextRunDC
{
public:
    explicit TextRunDC(eg_gui::GDC* dc) : m_hDC(dc ? dc->GetSafeHdc() : nullptr)
    {
        // m_hOwn is set only for a context created here, so the destructor never deletes the
        // caller's.
        if (!m_hDC) m_hDC = m_hOwn = ::CreateCompatibleDC(nullptr);
    }
    ~TextRunDC()
    {
        if (m_hOwn) ::DeleteDC(m_hOwn);
    }
    Z_NO_COPY(TextRunDC);
    HDC Get() const { return m_hDC; }

private:
    HDC m_hDC;
    HDC m_hOwn = nullptr;
};

// The sheet's fallback for a character no face of the format holds: the installed face the
// font list finds for it, else font 0.
WORD TextFallbackFace(const esFont& font, WCHAR c)
{
    esFontList* list = esSetting::m_pFontList;
    const WORD face = list ? list->CheckCharFont(c, font.m_wFontID) : kTextOwnFace;
    // Unlike GetFontID, this always yields a usable id: when the list finds no face either, it is
    // 0.
    return face == kTextOwnFace ? 0 : face;
}

std::vector<float> TextOriginsOf(const Gdiplus::PointF* positions, int count)
{
    // x and y alternate, as the scene's text items take them: point i is at 2i and 2i + 1.
    std::vector<float> xy((size_t)count * 2);
    for (int i = 0; i < count; i++)
    {
        xy[(size_t)i * 2] = positions[i].X;
        xy[(size_t)i * 2 + 1] = positions[i].Y;
    }
    return xy;
}
} // namespace

WORD esFont::GetFontID(const WCHAR* name)
{
    esFontList* list = esSetting::m_pFontList;
    return list && name ? list->GetFontID(name, nullptr) : 0;
}

// The height is the font's whatever the text, so an empty run still has one. The width is the sum
// of the characters' advances and the kerning between neighbours.
SIZE esFont::GetTextSize(eg_gui::GDC* dc, esFontSheet* sheet, const WCHAR* text, int count) const
{
    SIZE size{0, GetFontHeight()};
    if (!text || count <= 0) return size;
    // Through the layout's own metrics, so that a run measures as the layout places it.
    esFontMetrics* metrics = sheet ? sheet->GetMetrics() : esFontMetrics::GetDefault();
    if (!metrics) metrics = esFontMetrics::GetDefault();
    // A character of the fallback face is measured in a copy whose faces are all that face.
    std::unique_ptr<esFont> fallback;
    long long width = 0;
    for (int i = 0; i < count; i++)
    {
        const WCHAR c = text[i];
        const esFont* measured = this;
        // Fallback faces are looked up only when a sheet is given; without one each character is
        // measured in this format.
        if (sheet && GetFontID(c) == kTextOwnFace)
        {
            const WORD face = TextFallbackFace(*this, c);
            // One copy serves the whole run, made at the first character that needs it; only its
            // faces change from one such character to the next.
            if (!fallback) fallback.reset(Clone());
            fallback->m_wFontID = fallback->m_wRefFont1 = fallback->m_wRefFont2 = face;
            measured = fallback.get();
        }
        ABC abc{};
        metrics->GetCharABC(dc, measured, c, &abc);
        width += (long long)abc.abcA + (long long)abc.abcB + (long long)abc.abcC;
        // Kerning belongs to a pair, so the first character has none. It is asked for this format
        // even when a character was measured in the fallback copy.
        if (i > 0) width += metrics->GetKerning(dc, this, text[i - 1], c);
    }
    size.cx = (LONG)width;
    return size;
}

int esFont::GetStringWidth(eg_gui::GDC* dc, const WCHAR* text, int count) const
{
    if (!text || count <= 0) return 0;
    TextRunDC hdc(dc);
    if (!hdc.Get()) return 0;
    LOGFONTW lf;
    GetLogFontEx(&lf, kTextOwnFace);
    Gdiplus::Font font(hdc.Get(), &lf);
    if (font.GetLastStatus() != Gdiplus::Ok) return 0;
    Gdiplus::Graphics graphics(hdc.Get());
    // The width matrix only scales x: the measured cell is scaled here rather than handed to the
    // measurement, which in the stand-in does not transform its box.
    const float scaleX = (m_wWidth && m_wWidth != 100) ? m_wWidth / 100.0f : 1.0f;
    // Each character is measured on its own and cut to whole pixels, so kerning does not count and
    // the sum can fall short of the run measured at once.
    long long width = 0;
    for (int i = 0; i < count; i++)
    {
        const UINT16 code = (UINT16)text[i];
        const Gdiplus::PointF origin(0, 0);
        Gdiplus::RectF box;
        if (graphics.MeasureDriverString(&code, 1, &font, &origin, Gdiplus::DriverStringOptionsCmapLookup, nullptr,
                                         &box) == Gdiplus::Ok)
            width += (long long)(box.Width * scaleX);
    }
    return (int)width;
}

// Measures the outlines of the glyphs rather than their cells, so side bearings and leading do not
// count and spaces at the ends add nothing. The width percentage is not applied. An unknown family
// or a failed path gives 0 by 0.
SIZE esFont::GetStringCoreSize(const WCHAR* text, int count) const
{
    SIZE size{0, 0};
    if (!text || count <= 0) return size;
    esFontItem* item = GetFontItem(m_wFontID);
    const zwstr name = item ? item->GetFontName() : zwstr();
    Gdiplus::FontFamily family(name.GetString());
    if (family.GetLastStatus() != Gdiplus::Ok) return size;
    // Gdiplus numbers its styles as the format numbers bold (1) and italic (2).
    const INT style = (INT)(m_dwFlags & (ES_FONT_BOLD | ES_FONT_ITALIC));
    const float emSize = (float)(int)(m_nHeight * 1.41111111) * m_fScale;
    Gdiplus::StringFormat format(0);
    Gdiplus::GraphicsPath path;
    path.AddString(text, count, &family, style, emSize, Gdiplus::PointF(0, 0), &format);
    Gdiplus::RectF bounds;
    if (path.GetBounds(&bounds) != Gdiplus::Ok) return size;
    size.cx = (LONG)bounds.Width;
    size.cy = (LONG)bounds.Height;
    return size;
}

// Draws count characters, each at its own position, in face id or in the format's face for 0xFFFF.
// The width matrix goes to the graphics, since GetLogFontEx leaves lfWidth at 0.
void esFont::DrawString(esRender* render, const Gdiplus::PointF* positions, const WORD* chars, int count, WORD id)
{
    if (!render || !positions || !chars || count <= 0) return;
    DrawInFace(*this, render, id,
               [&](eg_graphics::egGraphics* g, eg_graphics::egFont& font, eg_graphics::egSolidBrush& brush)
               { g->DrawChars(chars, count, &font, &brush, positions, GetMatrix()); });
}

void esFont::DrawString(esRender* render, const Gdiplus::RectF& rect, const WCHAR* text, int length,
                        const Gdiplus::StringFormat* format)
{
    // Only length 0 is refused; a negative one goes on to the graphics, as in GDI+, where -1 means
    // text up to its closing null. This form lays the text out in a rectangle and does not apply
    // the width matrix.
    if (!render || !text || length == 0) return;
    DrawInFace(*this, render, kTextOwnFace,
               [&](eg_graphics::egGraphics* g, eg_graphics::egFont& font, eg_graphics::egSolidBrush& brush)
               { g->DrawString(text, length, &font, rect, format, &brush); });
}

void esFont::LoadElfLine(elfPage* page, elfSubject* subject, const Gdiplus::PointF* positions, const WORD* chars,
                         int count, const RECT* rect)
{
    if (!subject || !positions || !chars || count <= 0) return;
    LOGFONTW lf;
    GetLogFontEx(&lf, kTextOwnFace);
    // The font item goes in ahead of the text item that is shown in it.
    subject->Add(page, new elfFont(&lf), 1);
    const std::vector<float> xy = TextOriginsOf(positions, count);
    auto* line = new elfTextLine(chars, xy.data(), count, rect);
    // The scene gets the format's colour as stored, not one worked out by a render as in
    // DrawInFace.
    line->SetTextColor(m_crColor);
    line->SetMatrix(GetMatrix());
    subject->Add(page, line, 1);
}

void esFont::LoadElfText(elfPage* page, elfSubject* subject, const Gdiplus::PointF* positions, const WORD* chars,
                         int count, WORD id)
{
    if (!subject || !positions || !chars || count <= 0) return;
    LOGFONTW lf;
    // The face comes from the caller here, so a character outside the format's own face can be
    // loaded in another.
    GetLogFontEx(&lf, id);
    subject->Add(page, new elfFont(&lf), 1);
    const std::vector<float> xy = TextOriginsOf(positions, count);
    auto* text = new elfFixedText(chars, xy.data(), count);
    text->SetTextColor(m_crColor);
    text->SetMatrix(GetMatrix());
    subject->Add(page, text, 1);
}

void esFont::GetElfFont(elfLogFont* font, DWORD mode) const
{
    if (!font) return;
    font->SetFont(m_wRefFont1 == 0xFFFF ? m_wFontID : m_wRefFont1,
                  m_wRefFont2 == 0xFFFF ? m_wFontID : m_wRefFont2, m_nHeight, mode, m_dwFlags);
}

// Returns the character ranges of the format's font in a block the caller frees with free, or null
// when the screen, the font or the query fails.
GLYPHSET* esFont::QueryUnicodeRanges() const
{
    LOGFONTW lf;
    GetLogFont(&lf, 0);
    HDC screen = ::GetDC(nullptr);
    if (!screen) return nullptr;
    GLYPHSET* set = nullptr;
    if (HFONT font = ::CreateFontIndirectW(&lf))
    {
        // The old object is selected back before the font is deleted, because GDI does not free a
        // font that is still selected.
        HGDIOBJ old = ::SelectObject(screen, font);
        const DWORD size = ::GetFontUnicodeRanges(screen, nullptr);
        // The first call only asks for the size. The smallest one accepted is the header without a
        // range, as a smaller block could not hold the fields read from it.
        if (size >= sizeof(GLYPHSET) - sizeof(WCRANGE))
        {
            set = (GLYPHSET*)std::calloc(1, size);
            if (set)
            {
                set->cbThis = size;
                if (!::GetFontUnicodeRanges(screen, set))
                {
                    // Freed and nulled, so that a failed second call returns null and not a block
                    // of zeros.
                    std::free(set);
                    set = nullptr;
                }
            }
        }
        ::SelectObject(screen, old);
        ::DeleteObject(font);
    }
    ::ReleaseDC(nullptr, screen);
    return set;
}
