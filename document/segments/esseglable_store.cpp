// The label segment: storage, copying and comparing, the property bag and undo.
#include "document/segments/esseglable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/segments/esundofield.h"
#include "document/style/esfont.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"

namespace
{
// From this version on the record has a position byte and two offsets after the flags. In older
// records the position is in the flags' low four bits.
const DWORD kLablePositionVersion = 0x01000202;
const DWORD kLableCentredDotVersion = 0x02000735;

// Parts of length 0 are equal even if one side has no buffer and the other an empty one. The
// caller must have compared the lengths, because n is applied to both texts.
int LablePartEquals(const WCHAR* a, const WCHAR* b, int n)
{
    if (n == 0) return 1;
    if (!a || !b) return 0;
    return std::equal(a, a + n, b) ? 1 : 0;
}
} // namespace

void esSegLable::CollectStyles(esStyleSheet* sheet) const
{
    if (!sheet) return;
    sheet->esUseInfo::CollectStyles(m_wFont, 1);
    // Older readers do not know the position byte.
    sheet->RaiseVersion(kLablePositionVersion);
}

// ---------------------------------------------------------------- storage

void esSegLable::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // Storing writes the fields in exactly the order in which the reading branch below takes them;
    // a change to one needs the same change in the other.
    if (ar.IsStoring())
    {
        esSeg::Serialize(ar, sheet, flags);
        ar << m_wFont << m_wMargin << m_btLen1 << m_btLen2 << m_btLen3 << m_btFlags;
        ar << m_btPos << m_fOffsetX << m_fOffsetY;
        // The number of units written always matches the three lengths, with zeros if there is no
        // text, so a reader stays in step with the archive.
        for (int i = 0; i < GetTextLength(); i++)
            ar << (WORD)(m_pText ? m_pText[i] : 0);
        return;
    }
    // The point segment's part commits as it reads: keep it to put back when the label's part
    // turns out damaged.
    const std::vector<POINT> vertices(m_pVertex, m_pVertex + m_nVertex);
    esMatrixObj matrix;
    matrix.CopyFrom(m_matrix);
    try
    {
        esSeg::Serialize(ar, sheet, flags);
        const DWORD version = esStyleSheet::version(sheet);
        // The label's fields are read into locals and assigned only after the last unit has been
        // read, so a failure on the way leaves them untouched.
        WORD font = ar.ReadWord();
        const WORD margin = ar.ReadWord();
        const BYTE l1 = ar.ReadByte(), l2 = ar.ReadByte(), l3 = ar.ReadByte();
        BYTE bits = ar.ReadByte();
        // The starting value for older records: flags of 0x14 give position 4. Newer records
        // replace it with their own byte.
        BYTE pos = (BYTE)(bits & 0x0F);
        float ox = m_fOffsetX, oy = m_fOffsetY;
        if (version >= kLablePositionVersion)
        {
            pos = ar.ReadByte();
            ox = ar.ReadFloat();
            oy = ar.ReadFloat();
            if (!std::isfinite(ox) || !std::isfinite(oy)) zApiThrowMemoryException();
        }
        const int n = l1 + l2 + l3;
        // Zero-filled with one unit to spare, which ends the text. Three parts of 255 make at most
        // 765 units.
        std::unique_ptr<WCHAR[]> text(new WCHAR[n + 1]());
        for (int i = 0; i < n; i++)
            text[i] = (WCHAR)ar.ReadWord();
        // Older records with grid code 4 lose their dot: 0x34 becomes 0x24, while the frame bit
        // and the grid code stay.
        if (version < kLableCentredDotVersion && (bits & ES_LABLE_GRID_MASK) == 4) bits &= (BYTE)~ES_LABLE_DOT;
        if (sheet) sheet->esUseInfo::Update(font);
        m_wFont = font;
        m_wMargin = margin;
        m_btFlags = bits;
        m_btPos = pos;
        m_fOffsetX = ox;
        m_fOffsetY = oy;
        ReplaceText(text.release(), l1, l2, l3);
    }
    catch (...)
    {
        // Drops the points the base class may already have read. The list must be empty before
        // AddLines puts the saved ones back; the exception then goes on to the caller.
        delete[] m_pVertex;
        m_pVertex = nullptr;
        m_nVertex = 0;
        if (!vertices.empty()) AddLines(vertices.data(), (int)vertices.size());
        m_matrix.CopyFrom(matrix);
        SetModifiedFlags(0);
        throw;
    }
    // Without a sheet in the call, the one of the current undo history is used. Initialize keeps a
    // sheet set earlier, so reading again into a label does not switch it.
    if (sheet)
        Initialize(sheet);
    else if (esUndo* undo = esObject::GetUndo())
        Initialize(undo->GetStyleSheet());
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- copying and comparing

void esSegLable::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    if (!src || src == this) return;
    esSeg::CopyFrom(src, exchanger);
    // From a source that is not a label only the base part is taken; the text, font and flags here
    // stay as they are.
    if (!src->isKindOf(esSegLable::ID())) return;
    const auto* from = static_cast<const esSegLable*>(src);
    // Font indices belong to a sheet, so a copy into another sheet needs the exchanger to
    // translate them.
    m_wFont = exchanger ? exchanger->GetFontIdx(from->m_wFont) : from->m_wFont;
    m_wMargin = from->m_wMargin;
    m_btFlags = from->m_btFlags;
    m_btPos = from->m_btPos;
    m_fOffsetX = from->m_fOffsetX;
    m_fOffsetY = from->m_fOffsetY;
    const int n = from->GetTextLength();
    auto* text = new WCHAR[n + 1]();
    if (from->m_pText) std::memcpy(text, from->m_pText, sizeof(WCHAR) * n);
    ReplaceText(text, from->m_btLen1, from->m_btLen2, from->m_btLen3);
    if (exchanger) Initialize(exchanger->GetDestSheet());
    SetModifiedFlags(0);
}

int esSegLable::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esSeg::IsEqual(other, sheet) || !other->isKindOf(esSegLable::ID())) return 0;
    const auto* o = static_cast<const esSegLable*>(other);
    // The lengths are compared before the text, so the text is only read when both sides have the
    // same number of units. Fonts count as equal by index, offsets only when exactly equal.
    return o->m_wFont == m_wFont && o->m_wMargin == m_wMargin && o->m_btLen1 == m_btLen1 && o->m_btLen2 == m_btLen2 &&
                   o->m_btLen3 == m_btLen3 && o->m_btFlags == m_btFlags && o->m_btPos == m_btPos &&
                   o->m_fOffsetX == m_fOffsetX && o->m_fOffsetY == m_fOffsetY &&
                   LablePartEquals(m_pText, o->m_pText, GetTextLength())
               ? 1
               : 0;
}

// ---------------------------------------------------------------- undo

void esSegLable::Undo(WORD code, zArchive& out, zArchive& in)
{
    // Each slot pairs an undo code with the field it stands for, and the codes must match those
    // recorded when the properties are saved. The text is not among them: it goes through Undata.
    // Unknown codes go to the base class.
    if (esSwapUndoSlots(
            code, out, in, esSlot(ES_PROP_LABLE_FACE, m_wFont), esSlot(ES_PROP_LABLE_MARGIN, m_wMargin),
            esSlot(ES_PROP_LABLE_POS, m_btPos), esSlot(ES_UNDO_LABLE_FLAGS, m_btFlags),
            esFiniteSlot(ES_UNDO_LABLE_OFFSETX, m_fOffsetX), esFiniteSlot(ES_UNDO_LABLE_OFFSETY, m_fOffsetY)))
        SetModifiedFlags(0);
    else
        esSeg::Undo(code, out, in);
}

void* esSegLable::GetTextData(int& size)
{
    size = 0;
    if (!m_pText) return nullptr;
    int length = 0;
    while (length < GetTextLength() && m_pText[length])
        length++;
    // Three length bytes, two bytes for each unit and two for the terminator: 4 units need 13
    // bytes.
    size = 2 * length + 5;
    // The block comes from malloc, as the empty record in Undata comes from calloc, so both kinds
    // can be released in the same way.
    auto* blob = static_cast<BYTE*>(std::malloc((size_t)size));
    if (!blob) zApiThrowMemoryException();
    blob[0] = m_btLen1;
    blob[1] = m_btLen2;
    blob[2] = m_btLen3;
    std::memcpy(blob + 3, m_pText, sizeof(WCHAR) * length);
    // The units start at the odd offset 3, so the terminator is written as single bytes and the
    // text is copied as bytes.
    blob[3 + 2 * length] = 0;
    blob[4 + 2 * length] = 0;
    // The lengths still describe the freed text, so a caller must set new text and lengths next,
    // as Undata and SaveTextProps do.
    delete[] m_pText;
    m_pText = nullptr;
    return blob;
}

void* esSegLable::Undata(WORD& code, void* data, int& size)
{
    if (code != ES_UNDO_LABLE_TEXT) return esSeg::Undata(code, data, size);
    // A block too short for its lengths is not this label's: it is left as it is.
    const auto* in = static_cast<const BYTE*>(data);
    if (!in || size < 3) return data;
    const int n = in[0] + in[1] + in[2];
    // With lengths 2, 1, 1 a block of 13 bytes has room for 5 units and is accepted, while one of
    // 9 bytes has room for 3 and is handed back. Nothing has been changed up to this point.
    if ((size - 3) / 2 < n) return data;
    auto* text = new WCHAR[n + 1]();
    std::memcpy(text, in + 3, sizeof(WCHAR) * n);
    const BYTE l1 = in[0], l2 = in[1], l3 = in[2];
    int back = 0;
    // The present text must be taken out before ReplaceText sets the recorded one, as it becomes
    // the record for the opposite step.
    void* reverse = GetTextData(back);
    if (!reverse)
    {
        // No text before: the reverse record is an empty text of no parts.
        reverse = std::calloc(5, 1);
        back = 5;
    }
    ReplaceText(text, l1, l2, l3);
    // size came in as the recorded block's size and goes out as that of the returned block, which
    // may differ.
    size = back;
    SetModifiedFlags(0);
    return reverse;
}
