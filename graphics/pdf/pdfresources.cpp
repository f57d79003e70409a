// Resource dictionaries and the document's shared resource tables.
#include "graphics/pdf/pdfresources.h"

#include "graphics/pdf/fonts/pdffont.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfimage.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfpattern.h"
#include "graphics/pdf/render/xgraphics.h"
#include "graphics/render/egimgsrc.h"
#include "graphics/render/egitems.h"
#include "graphics/render/gdc.h"

#include <windows.h>
#include <gdiplus.h>

#include <cstdio>
#include <vector>

namespace eg_pdf
{
namespace
{
// Formats in char and widens unit by unit, which is enough because the formats are plain ASCII.
// "/F%d" with 0 gives "/F0"; the opacity tables use it with "%d" to build their keys.
zwstr NameOf(const char* format, int counter)
{
    char text[32];
    snprintf(text, sizeof text, format, counter);
    zwstr name;
    for (const char* p = text; *p; p++)
        name += (WCHAR)*p;
    return name;
}

// GetFontData takes the tag with its first letter in the lowest byte, hence the rising shifts.
const DWORD kOs2Tag = 'O' | 'S' << 8 | '/' << 16 | '2' << 24;
} // namespace

// ---------------------------------------------------------------- pdfResources

int pdfResourceMap::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfResourceMap") || pdfDictionary::ObjectIs(className);
}

pdfResources::pdfResources(pdfDocument* document) : pdfDictionary(document)
{
    SetLiteral(pdfResourceKeys::ProcSet, "[/PDF/Text/ImageB/ImageC/ImageI]");
}

// Deletes the name records only. The objects they name belong to the document's tables, and the
// sub-dictionaries go with their entries in this dictionary.
pdfResources::~pdfResources()
{
    for (auto& entry : m_names)
        delete entry.second;
}

int pdfResources::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfResources") || pdfDictionary::ObjectIs(className);
}

// Shared by the four typed adders. The object's address is the identity, so a second call returns
// the first record and the counter does not move. The downcast of a found record holds because an
// object is always entered through the adder for its own kind.
template <class R, class T>
R* pdfResources::Add(T* object, const WCHAR* key, pdfResourceMap*& map, const char* format, int& counter)
{
    if (!object) return nullptr;
    auto found = m_names.find(object);
    if (found != m_names.end()) return static_cast<R*>(found->second);
    R* record = new R(NameOf(format, counter++), object);
    m_names[object] = record;
    // The sub-dictionary is made with its first member, so a page without patterns, for instance,
    // carries no empty /Pattern entry.
    if (!map)
    {
        map = new pdfResourceMap(m_pOwner);
        SetItem(key, map);
    }
    map->SetReference(record->GetName(), object);
    return record;
}

pdfFontRes* pdfResources::AddFont(pdfFont* font)
{
    return Add<pdfFontRes>(font, pdfResourceKeys::Font, m_pFonts, "/F%d", m_nFonts);
}

pdfImageRes* pdfResources::AddImage(pdfImage* image)
{
    return Add<pdfImageRes>(image, pdfResourceKeys::XObject, m_pXObjects, "/Image%d", m_nImages);
}

pdfPatternRes* pdfResources::AddPattern(pdfPattern* pattern)
{
    return Add<pdfPatternRes>(pattern, pdfResourceKeys::Pattern, m_pPatterns, "/Pa%d", m_nPatterns);
}

pdfExtGStateRes* pdfResources::AddExtGState(pdfExtGState* state)
{
    return Add<pdfExtGStateRes>(state, pdfResourceKeys::ExtGState, m_pExtGStates, "/GS%d", m_nExtGStates);
}

pdfExtGState::pdfExtGState(pdfDocument* document) : pdfDictionary(document)
{
    SetName(pdfGraphicsStateKeys::Type, u"/ExtGState");
}

int pdfExtGState::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfExtGState") || pdfDictionary::ObjectIs(className);
}

// ---------------------------------------------------------------- fonts

ftFontSelector::~ftFontSelector()
{
    // A selector that was only built for a comparison still has a null font here, so deleting it
    // leaves the shared fonts alone.
    delete m_pFont;
}

bool ftFontSelector::IsEqual(const ftFontSelector& other) const
{
    return m_nKind == other.m_nKind && m_nStyle == other.m_nStyle && m_faceName.CompareNoCase(other.m_faceName) == 0;
}

// Asks GDI for the font that the logical font resolves to and reads what its file declares, so the
// result can differ from the weight and italic requested. A missing font, table or read gives 0,
// the plain style.
WORD pdfFontList::ReadStyleFlags(const LOGFONTW& logfont)
{
    WORD style = 0;
    HFONT font = CreateFontIndirectW(&logfont);
    if (!font) return 0;
    {
        eg_gui::GWindowDC dc;
        HDC hdc = dc.GetSafeHdc();
        HGDIOBJ old = SelectObject(hdc, font);
        // A null buffer asks for the table's size only. At least 64 bytes are needed because
        // fsSelection is the big-endian word at offsets 62 and 63.
        DWORD size = GetFontData(hdc, kOs2Tag, 0, nullptr, 0);
        if (size != GDI_ERROR && size >= 64)
        {
            std::vector<BYTE> table(size);
            if (GetFontData(hdc, kOs2Tag, 0, table.data(), size) == size)
            {
                // The low byte of fsSelection: bit 0 italic, bit 5 bold.
                BYTE selection = table[63];
                // The file's bit order differs from the flags used here: a selection byte of 0x21
                // (italic and bold) gives 3, and 0x20 alone gives 1.
                if (selection & 0x01) style |= 2;
                if (selection & 0x20) style |= 1;
            }
        }
        // The old font goes back while the device context still exists; a font must not be deleted
        // while it is selected into one.
        SelectObject(hdc, old);
    }
    DeleteObject(font);
    return style;
}

namespace
{
// Compares field by field instead of by memory, because the characters after the face name's
// terminator are undefined and could make equal fonts look different. Case counts here; a name
// that differs only in case merely misses this shortcut and is matched later by
// ftFontSelector::IsEqual.
bool SameLogFont(const LOGFONTW& a, const LOGFONTW& b)
{
    if (a.lfHeight != b.lfHeight || a.lfWidth != b.lfWidth || a.lfEscapement != b.lfEscapement ||
        a.lfOrientation != b.lfOrientation || a.lfWeight != b.lfWeight || a.lfItalic != b.lfItalic ||
        a.lfUnderline != b.lfUnderline || a.lfStrikeOut != b.lfStrikeOut || a.lfCharSet != b.lfCharSet ||
        a.lfOutPrecision != b.lfOutPrecision || a.lfClipPrecision != b.lfClipPrecision ||
        a.lfQuality != b.lfQuality || a.lfPitchAndFamily != b.lfPitchAndFamily)
        return false;
    for (int i = 0; i < LF_FACESIZE; i++)
    {
        if (a.lfFaceName[i] != b.lfFaceName[i]) return false;
        if (!a.lfFaceName[i]) break;
    }
    return true;
}
} // namespace

// Two steps: the exact logical font is looked up among those already asked, and only a new one
// goes to FindOrMake, which opens the font. Several entries of m_asked may point to the same
// pdfFont; the selectors own it, this list only borrows it.
pdfFont* pdfFontList::GetFont(XFont* font)
{
    eg_gi::eg_win_font* source = font ? font->GetSource() : nullptr;
    if (!source) return nullptr;
    const LOGFONTW& logfont = source->get_logfont();
    for (const auto& asked : m_asked)
        if (SameLogFont(asked.first, logfont)) return asked.second;
    pdfFont* found = FindOrMake(source, logfont);
    m_asked.emplace_back(logfont, found);
    return found;
}

// Size does not take part in the identity: the same face asked at heights 10 and 20 arrives as two
// logical fonts but ends in one PDF font, provided both resolve to the same style flags.
pdfFont* pdfFontList::FindOrMake(eg_gi::eg_win_font* source, const LOGFONTW& logfont)
{
    zwstr face;
    // The bound matters as well as the terminator, since a name may fill the whole array.
    for (int i = 0; i < LF_FACESIZE && logfont.lfFaceName[i]; i++)
        face += (WCHAR)logfont.lfFaceName[i];
    // The renderer asks every font for Unicode encoding: a Type0 font.
    auto* selector = new ftFontSelector(face, ReadStyleFlags(logfont), 2);
    for (unsigned i = 0; i < m_selectors.GetCount(); i++)
        if (m_selectors[i]->IsEqual(*selector))
        {
            delete selector;
            return m_selectors[i]->GetFont();
        }
    pdfFont* made = selector->GetKind() == 2 ? static_cast<pdfFont*>(new pdfType0Font(m_pDocument, source, 0))
                                             : static_cast<pdfFont*>(new pdfTrueTypeFont(m_pDocument, source));
    made->SetStyleFlags(selector->GetStyle());
    // From here the selector owns the font, and the list's later searches find it through the
    // selector.
    selector->SetFont(made);
    m_selectors.Add(selector);
    return made;
}

// Walks the selectors, not the logical fonts asked for, so a font reached through several sizes is
// prepared once.
void pdfFontTalbe::PrepareForSave()
{
    for (int i = 0; i < m_fonts.GetCount(); i++)
        if (pdfFont* font = m_fonts.GetAt(i)->GetFont()) font->PrepareForSave();
}

// ---------------------------------------------------------------- images, patterns, states

pdfImageTable::~pdfImageTable()
{
    // Key and value are the same pointer, so each image is deleted once, through the value.
    for (auto& entry : m_images)
        delete entry.second;
    delete m_pPlaceholder;
}

// The source alone decides whether two pictures are the same; the Image pointer is used only to
// make a new entry.
pdfImage* pdfImageTable::GetImage(Gdiplus::Image* image, const eg_gi::egImgSrc& source)
{
    if (!image)
    {
        if (!m_pPlaceholder)
        {
            m_pPlaceholder = new Gdiplus::Bitmap(8, 8, Gdiplus::PixelFormat32bppARGB);
            Gdiplus::Graphics graphics(m_pPlaceholder);
            // Alpha 0: the placeholder is fully transparent, so a missing picture paints nothing
            // visible.
            graphics.Clear(Gdiplus::Color(0x00FFFFFF));
        }
        image = m_pPlaceholder;
    }
    for (auto& entry : m_images)
        if (entry.second->IsSameSource(source)) return entry.second->HasData() ? entry.second : nullptr;
    auto* made = new pdfImage(m_pDocument, image, source);
    // Entered even when it has no data. The next request for the same source then gets null
    // without another attempt, and GetLeftOutCount can count it.
    m_images[made] = made;
    return made->HasData() ? made : nullptr;
}

int pdfImageTable::GetLeftOutCount() const
{
    int n = 0;
    for (const auto& entry : m_images)
        if (!entry.second->HasData()) n++;
    return n;
}

// Null is ignored, so a caller may pass on the result of a failed creation unchecked.
void pdfPatternTable::Add(pdfPattern* pattern)
{
    if (pattern) m_patterns.Add(pattern);
}

void pdfColorSpaceTable::Add(pdfColorSpace* space)
{
    if (space) m_spaces.Add(space);
}

pdfExtGStateTable::~pdfExtGStateTable()
{
    for (auto& entry : m_patternStates)
        delete entry.second;
    for (auto& entry : m_fillStates)
        delete entry.second;
}

// The key is the alpha cut, not rounded, to thousandths: 0.5 and 0.5004 both give "500" and share
// one dictionary, while 0.502 gives "502". The dictionary keeps the exact alpha of whoever asked
// first. The caller picks the map, so equal alphas for patterns and fills still give two objects.
pdfExtGState* pdfExtGStateTable::Get(std::map<std::u16string, pdfExtGState*>& states, double alpha)
{
    zwstr key = NameOf("%d", (int)(alpha * 1000));
    std::u16string text(key.GetString());
    auto found = states.find(text);
    if (found != states.end()) return found->second;
    auto* state = new pdfExtGState(m_pDocument);
    state->SetReal(pdfGraphicsStateKeys::ca, alpha);
    states[text] = state;
    return state;
}
} // namespace eg_pdf
