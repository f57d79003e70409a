// The page-number format's fields and record.
#include "document/doc/espagenumber.h"
#include <memory>
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include <cstring>
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/epnumber.h"
#include "graphics/render/gdc.h"
#include "winsave.h"

// Keeps the format of a page number, builds the number's text from a pattern and places it around
// a page area. One flag word packs the hidden bit (0), the first-page bit (1), the vertical (2-4)
// and horizontal (5-7) placement and the style (8-12). BuildPageNumber expands the pattern; OnDraw
// measures the result and hands the placed line to a callback. Edits come in through a property
// bag, and the old values are recorded so that Undata can swap them back. The user's default lives
// in a file that carries the font itself beside its index.
esPageNumber::esPageNumber()
    : m_wFlags(0x1 | 0x2 | (1 << 2) | (1 << 5)), m_wFont(0), m_nVertDistance(50), m_nHorzDistance(50),
      m_strFormat(u"·#n·")
{
}

// Reading and writing must keep the same field order, as the stream carries no field tags.
void esPageNumber::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wFlags);
        ar.WriteWord(m_wFont);
        ar.WriteShort(m_nVertDistance);
        ar.WriteShort(m_nHorzDistance);
        ar << m_strFormat;
        return;
    }
    m_wFlags = ar.ReadWord();
    m_wFont = ar.ReadWord();
    m_nVertDistance = ar.ReadInt16();
    m_nHorzDistance = ar.ReadInt16();
    ar >> m_strFormat;
    // Calls without a sheet, such as those from Undata, keep the index exactly as it was recorded.
    if (sheet && sheet->IsLocked()) sheet->esFontSheet::Update(m_wFont);
}

void esPageNumber::CollectStyles(esStyleSheet* sheet) const
{
    if (sheet) sheet->esFontSheet::CollectStyles(m_wFont, 1);
}

// Fonts are compared by index, so equal fonts under two indexes count as different. A null other
// is unequal.
int esPageNumber::IsEqual(const esPageNumber* other, esStyleSheet*) const
{
    return other && m_wFlags == other->m_wFlags && m_wFont == other->m_wFont &&
           m_nVertDistance == other->m_nVertDistance && m_nHorzDistance == other->m_nHorzDistance &&
           m_strFormat == (const WCHAR*)other->m_strFormat;
}

void esPageNumber::Record(esUndo* undo, esObject* owner) const
{
    if (!undo || !owner) return;
    // Serialize is not const, so a copy is written. The lambda refers to this local and must run
    // before Write returns.
    esPageNumber copy(*this);
    undo->Write(owner, ES_UN_PAGENUMBER, [&copy](zArchive& ar) { copy.Serialize(ar, nullptr, 0); });
}

namespace
{
const WORD kPropPageNumber = 0x4000;
const WORD kPropVertical = 0x4001;
const WORD kPropHorizontal = 0x4002;
const WORD kPropFirstPage = 0x4004;
const WORD kPropHidden = 0x4005;
const WORD kPropFont = 0x4006;
const WORD kPropStyle = 0x4008;
const WORD kPropFormat = 0x4009;
const WORD kPropHorzDistance = 0x400A;
const WORD kPropVertDistance = 0x400B;

// The numbering style: bits 8-12, for styles 0-16. Bit 12 was left out once (a style of 16 was
// stored as 0); a value past 16 reads as the 4 bits earlier files held.
const int kMaxNumberStyle = 16;

// For example, 0x1000 gives 16, while 0x1100 gives 17, which is past the limit and reads as 1.
int StyleOf(WORD flags)
{
    const int style = (flags >> 8) & 0x1F;
    return style <= kMaxNumberStyle ? style : style & 0xF;
}

// Clears all five style bits before setting the new ones and leaves the other flags alone; a style
// out of range is stored as 0.
WORD WithStyle(WORD flags, int style)
{
    style = style < 0 || style > kMaxNumberStyle ? 0 : style;
    return (WORD)((flags & ~(0x1F << 8)) | (style << 8));
}

// Four 16-bit fields leave no padding, which lets SaveProperty compare two of these with memcmp.
struct PageNumberWords
{
    WORD flags;
    WORD font;
    short vert;
    short horz;
};
} // namespace

// Each item is added as the int, string or DWORD that SaveProperty later asks for.
void esPageNumber::LoadProperty(esPropManager* bag) const
{
    if (!bag) return;
    esPropGroup* group = bag->GetPropGroup(kPropPageNumber, nullptr);
    group->AddItem(kPropHidden, (int)(m_wFlags & 1));
    group->AddItem(kPropFirstPage, (int)((m_wFlags >> 1) & 1));
    group->AddItem(kPropVertical, (int)((m_wFlags >> 2) & 7));
    group->AddItem(kPropHorizontal, (int)((m_wFlags >> 5) & 7));
    group->AddItem(kPropStyle, StyleOf(m_wFlags));
    group->AddItem(kPropFormat, m_strFormat);
    group->AddItem(kPropHorzDistance, (int)m_nHorzDistance);
    group->AddItem(kPropVertDistance, (int)m_nVertDistance);
    group->AddItem(kPropFont, (DWORD)m_wFont);
}

// Without the group nothing changes. A missing item keeps its field, except that the first-page
// and hidden bits are cleared when theirs is missing. Without an owner the changes are made but
// not recorded.
void esPageNumber::SaveProperty(esPropManager* bag, esObject* owner)
{
    esPropGroup* group = bag ? bag->FindGroup(kPropPageNumber) : nullptr;
    if (!group) return;
    const PageNumberWords old{m_wFlags, m_wFont, m_nVertDistance, m_nHorzDistance};
    auto intOf = [group](WORD id, int& value)
    {
        esPropItem* item = group->Find(id);
        if (item) value = item->GetIntValue();
        return item != nullptr;
    };
    int v = 0;
    const int firstPage = intOf(kPropFirstPage, v) && v == 1;
    m_wFlags = (WORD)((m_wFlags & ~2) | (firstPage ? 2 : 0));
    // Hiding the number skips everything below, so its placement, font, style and pattern are
    // still there when it is shown again.
    if (intOf(kPropHidden, v) && v != 0)
        m_wFlags |= 1;
    else
    {
        m_wFlags &= (WORD)~1;
        // Choice 2 on flags 0x26: clearing bits 5-7 leaves 0x06, and 2 << 5 makes it 0x46.
        if (intOf(kPropHorizontal, v)) m_wFlags = (WORD)((m_wFlags & ~(7 << 5)) | ((v & 7) << 5));
        if (intOf(kPropVertical, v)) m_wFlags = (WORD)((m_wFlags & ~(7 << 2)) | ((v & 7) << 2));
        if (esPropItem* item = group->Find(kPropFont)) m_wFont = (WORD)item->GetDWordValue();
        if (intOf(kPropStyle, v)) m_wFlags = WithStyle(m_wFlags, v);
        if (intOf(kPropHorzDistance, v)) m_nHorzDistance = (short)v;
        if (intOf(kPropVertDistance, v)) m_nVertDistance = (short)v;
        esPropItem* format = group->Find(kPropFormat);
        if (const WCHAR* text = format ? format->GetStringValue() : nullptr)
            if (!(m_strFormat == text))
            {
                // The pattern has a record of its own, apart from the four words, and must be
                // recorded before it is overwritten.
                if (esUndo* undo = owner ? esObject::GetUndo() : nullptr)
                    undo->Rec_String(owner, ES_UN_PAGENUMBER_FORMAT, m_strFormat);
                m_strFormat = text;
            }
    }
    const PageNumberWords now{m_wFlags, m_wFont, m_nVertDistance, m_nHorzDistance};
    if (owner && memcmp(&old, &now, sizeof old) != 0)
        if (esUndo* undo = esObject::GetUndo())
            undo->Write(owner, ES_UN_PAGENUMBER_WORDS,
                        [&old](zArchive& ar)
                        {
                            ar.WriteWord(old.flags);
                            ar.WriteWord(old.font);
                            ar.WriteShort(old.vert);
                            ar.WriteShort(old.horz);
                        });
}

// Each branch writes the code and the present values to out before reading the recorded ones from
// in, so out becomes the record for the opposite step. Reading first would lose the present
// values. Any other code answers 0 and touches neither archive.
int esPageNumber::Undata(WORD code, zArchive& out, zArchive& in)
{
    if (code == ES_UN_PAGENUMBER)
    {
        out << code;
        Serialize(out, nullptr, 0);
        Serialize(in, nullptr, 0);
        return 1;
    }
    if (code == ES_UN_PAGENUMBER_WORDS)
    {
        out << code;
        out.WriteWord(m_wFlags);
        out.WriteWord(m_wFont);
        out.WriteShort(m_nVertDistance);
        out.WriteShort(m_nHorzDistance);
        m_wFlags = in.ReadWord();
        m_wFont = in.ReadWord();
        m_nVertDistance = in.ReadInt16();
        m_nHorzDistance = in.ReadInt16();
        return 1;
    }
    if (code == ES_UN_PAGENUMBER_FORMAT)
    {
        out << code;
        out << m_strFormat;
        in >> m_strFormat;
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- text and layout

void esPageNumber::BuildPageNumber(zwstr& out, int page, int count) const
{
    // The text is appended to out, which is not cleared. #n gives the page, #c the count and ## a
    // single #; a # before any other character is kept with it. So "##n" comes out as "#n" and no
    // number is inserted.
    const int style = StyleOf(m_wFlags);
    const WCHAR* s = m_strFormat.GetString();
    const int n = m_strFormat.GetLength();
    // The character before, as the scan saw it: a "##" turns it back into a blank, so that the
    // n of "##n" is a letter.
    WCHAR back = u' ';
    for (int i = 0; i < n; i++)
    {
        const WCHAR c = s[i];
        if (back == u'#')
        {
            if (c == u'n')
                out += epn_get_number_string(page, style);
            else if (c == u'c')
                out += epn_get_number_string(count, style);
            else if (c == u'#')
            {
                out += u"#";
                back = u' ';
                continue;
            }
            else
            {
                out += u"#";
                out += zwstr(&c, 1);
            }
            back = u' ';
            continue;
        }
        if (c == u'#')
        {
            // A # at the very end has no next character to settle it, so it is written here.
            if (i + 1 == n) out += u"#";
            back = c;
            continue;
        }
        out += zwstr(&c, 1);
        back = c;
    }
}

void esPageNumber::OnDraw(zRect& area, esStyleSheet* sheet, int layout, int page, int count,
                          const std::function<void(esEQLine*)>& put) const
{
    zwstr text;
    BuildPageNumber(text, page, count);
    if (text.IsEmpty() || !put) return;
    const WORD font = m_wFont == 0xFFFF ? 0 : m_wFont;
    esEQLine line;
    line.SetText(text.GetString(), text.GetLength(), nullptr, font);
    line.m_wFont = font;
    // This memory DC only measures the line; the drawing is left to put.
    eg_gui::GDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(MM_TEXT);
    line.RecalcLayout(&dc, sheet, 0, 1.0f, 0);
    // The number's own format gives its height, not the ink of its digits.
    const ESLINE_METRIC metric = line.ResetChrPosition(&dc, 0, 0, 1.0f, 0, sheet, nullptr);
    line.m_nAscent = metric.nAscent;
    line.m_nDescent = metric.nDescent;
    line.m_nWidth = metric.nWidth;
    const int w = line.m_nWidth, h = metric.nAscent + metric.nDescent;
    // The default distance of 50 becomes 2000 in the units of area.
    const int dx = m_nHorzDistance * 40, dy = m_nVertDistance * 40;
    const int odd = page % 2 == 1 ? 1 : 0;

    int vert = (m_wFlags >> 2) & 7;
    // Choices 3 and 4 alternate: 3 puts odd pages below the area and even ones above, 4 the
    // reverse.
    if (vert == 3) vert = odd ? 1 : 0;
    else if (vert == 4) vert = page % 2 == 0 ? 1 : 0;
    int x = area.left, y = area.top;
    switch (vert)
    {
    case 0: y = area.top - dy - h; break;
    case 1: y = area.bottom + dy; break;
    case 2: y = area.top + (area.Height() - h) / 2; break;
    default: break; // the dialog offers no other placement: the line stays at the top
    }
    // A vertically centred number stands outside the area's side edges instead of within them.
    // With the area from 0 to 10000, a width of 400 and dx 2000, the right-hand choice gives 7600
    // within and 12000 beside.
    const int beside = vert == 2;
    switch ((m_wFlags >> 5) & 7)
    {
    case 0: x = beside ? area.left - w - dx : area.left + dx; break;
    case 1: x = area.left + (area.Width() - w) / 2; break;
    case 2: x = beside ? area.right + dx : area.right - w - dx; break;
    case 3:
    case 4:
    {
        // p is the page parity that goes to the left: odd for choice 3, even for 4. In layout 3,
        // choice 3 turns p to 0, so page 5 goes right.
        int p = ((m_wFlags >> 5) & 7) == 3 ? 1 : 0;
        // Layouts that put odd pages on the left turn the alternation round.
        if (layout == 3 || layout == 4 || layout == 6) p = !p;
        const int parity = page % 2;
        x = parity == p ? area.left + dx : area.left + area.Width() - w - dx;
        break;
    }
    default: break;
    }
    line.m_nX = x;
    line.m_nY = y;
    // The line is a local, so put must be done with the pointer when it returns.
    put(&line);
}

// ---------------------------------------------------------------- the user's default

namespace
{
const DWORD kDefaultFileVersion = 0x02000837;

// An empty path means there is no data folder; both callers test for it.
zwstr PageNumberDefaultPath()
{
    zwstr folder = epGetDataPath(u"prodata", 1);
    return folder.IsEmpty() ? zwstr() : folder + u"PageNumberEx.def";
}
} // namespace

int esPageNumber::SaveAsDefault(esStyleSheet* sheet) const
{
    const zwstr path = PageNumberDefaultPath();
    if (path.IsEmpty() || !sheet) return 0;
    // The file is built in memory first, so an exception while writing leaves an existing default
    // untouched.
    zMemory block;
    try
    {
        zArchive ar(&block, 0);
        ar.WriteDWord(kDefaultFileVersion);
        ar.WriteWord(m_wFlags);
        ar.WriteWord(m_wFont);
        ar.WriteShort(m_nVertDistance);
        ar.WriteShort(m_nHorzDistance);
        ar << m_strFormat;
        esFont font;
        // The font is stored whole because an index means something only within its own sheet. If
        // the sheet has none, a default font is written, which keeps the file's layout the same.
        if (esFont* own = sheet->GetFont(m_wFont == 0xFFFF ? 0 : m_wFont, 1.0f)) font.CopyFrom(*own);
        font.SerializeEx(ar, sheet);
        // Closed before the block's data and length are taken below.
        ar.Close();
    }
    catch (...)
    {
        return 0;
    }
    return PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength()) ? 1 : 0;
}

void esPageNumber::LoadDefault(esStyleSheet* sheet)
{
    *this = esPageNumber();
    // The fields were reset just before, so each early return leaves the built-in format.
    const zwstr path = PageNumberDefaultPath();
    if (path.IsEmpty() || !epFileExist(path, 0)) return;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return;
    try
    {
        zArchive ar(&file, 1);
        // A file with a higher version number is refused before any field is read; lower ones are
        // accepted.
        if (ar.ReadDWord() > kDefaultFileVersion) return;
        m_wFlags = ar.ReadWord();
        m_wFont = ar.ReadWord();
        m_nVertDistance = ar.ReadInt16();
        m_nHorzDistance = ar.ReadInt16();
        ar >> m_strFormat;
        auto font = std::make_unique<esFont>();
        font->SerializeEx(ar, sheet);
        if (sheet)
        {
            // release gives the font away, so it is no longer freed here. The index found in this
            // sheet replaces the stored one; a negative answer keeps the stored one.
            const int index = sheet->GetIndex(font.release());
            if (index >= 0) m_wFont = (WORD)index;
        }
    }
    catch (...)
    {
        // A damaged file leaves what was read.
    }
}
