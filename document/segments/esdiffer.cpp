// Tolerance rows, their cell texts and the creation context of tolerance frames.
#include "document/segments/esdiffer.h"
#include "document/segments/esdimseg.h"

// Keeps up to three tolerance rows on the heap, packed from slot 0, with an active index that
// editing moves along. Each context owns its rows, so copying clones them and destruction frees
// them. A row composes its cell texts on request from its values and modifier codes. The
// class-wide context defined here gets its first empty row when it is constructed.
esDifferContext esSegTolerance::m_createinfo;

namespace
{
const WCHAR kDifferDiameter = 0x2300;
const WCHAR kDifferProjected = 0x24C5;
} // namespace

esDiffer::esDiffer() : m_nType(0), m_nDatumMod{0, 0, 0}, m_nDia1(0), m_nDia2(0), m_nMod1(0), m_nMod2(0) {}

esDiffer::~esDiffer() {}

WCHAR esDiffer::GetCodeA(int)
{
    return kDifferDiameter;
}

WCHAR esDiffer::GetCodeB(int kind)
{
    // Any kind but 1 and 2, even 0, yields U+24C8, so callers check for a modifier above 0 first.
    return kind == 1 ? (WCHAR)0x24C2 : kind == 2 ? (WCHAR)0x24C1 : (WCHAR)0x24C8;
}

zwstr esDiffer::GetDiffer(int cell) const
{
    zwstr text;
    if (cell == 0 || cell == 1)
    {
        const int dia = cell == 0 ? m_nDia1 : m_nDia2;
        const int mod = cell == 0 ? m_nMod1 : m_nMod2;
        if (dia > 0) text += GetCodeA(0);
        text += cell == 0 ? m_strTol1 : m_strTol2;
        if (mod > 0) text += GetCodeB(mod);
    }
    else if (cell >= 2 && cell <= 4)
    {
        // Cells 2 to 4 map to datum slots 0 to 2.
        text += m_strDatum[cell - 2];
        if (m_nDatumMod[cell - 2] > 0) text += GetCodeB(m_nDatumMod[cell - 2]);
    }
    return text;
}

esDifferContext::esDifferContext() : m_bProjected(0), m_pRows{new esDiffer, nullptr, nullptr}, m_nActive(0) {}

esDifferContext::esDifferContext(const esDifferContext& other)
    : m_strOther(other.m_strOther), m_strIdent(other.m_strIdent),
      m_bProjected(other.m_bProjected), m_pRows{nullptr, nullptr, nullptr}, m_nActive(other.m_nActive)
{
    // CopyRows overwrites the slots without freeing them, which is why they start out null here.
    CopyRows(other);
}

esDifferContext& esDifferContext::operator=(const esDifferContext& other)
{
    // Without this check, self-assignment would free the very rows it is about to copy.
    if (&other == this) return *this;
    FreeRows();
    CopyRows(other);
    m_nActive = other.m_nActive;
    m_strOther = other.m_strOther;
    m_strIdent = other.m_strIdent;
    m_bProjected = other.m_bProjected;
    return *this;
}

esDifferContext::~esDifferContext()
{
    FreeRows();
}

void esDifferContext::FreeRows()
{
    for (esDiffer*& row : m_pRows)
    {
        delete row;
        // Nulling the slot keeps a later FreeRows from deleting the row twice. The active index is
        // left for the caller to set.
        row = nullptr;
    }
}

void esDifferContext::CopyRows(const esDifferContext& other)
{
    for (int i = 0; i < kMaxRows; i++)
        m_pRows[i] = other.m_pRows[i] ? new esDiffer(*other.m_pRows[i]) : nullptr;
}

esDiffer* esDifferContext::GetActiveGc() const
{
    // The index is -1 once the last row has been deleted, so the range check comes before the
    // array access.
    return m_nActive >= 0 && m_nActive < kMaxRows ? m_pRows[m_nActive] : nullptr;
}

int esDifferContext::GetCount() const
{
    int n = 0;
    for (esDiffer* row : m_pRows)
        if (row) n++;
    return n;
}

int esDifferContext::Next()
{
    if (m_nActive >= 0 && m_nActive < kMaxRows - 1 && m_pRows[m_nActive + 1]) m_nActive++;
    return m_nActive;
}

int esDifferContext::Back()
{
    if (m_nActive > 0 && m_nActive < kMaxRows && m_pRows[m_nActive - 1]) m_nActive--;
    return m_nActive;
}

int esDifferContext::CreateNew()
{
    // Rows are packed, so the first free slot follows the last row, wherever the active one is:
    // with two rows and row 0 active, the new row is 2. With all three slots taken nothing
    // changes.
    for (int i = 0; i < kMaxRows; i++)
        if (!m_pRows[i])
        {
            m_pRows[i] = new esDiffer;
            m_nActive = i;
            break;
        }
    return m_nActive;
}

int esDifferContext::Delete()
{
    if (GetCount() == 0 || !GetActiveGc()) return m_nActive;
    delete m_pRows[m_nActive];
    // Closes the gap to keep the rows packed; the pointers move, so the last slot must be nulled
    // or two slots would own one row.
    for (int i = m_nActive; i < kMaxRows - 1; i++)
        m_pRows[i] = m_pRows[i + 1];
    m_pRows[kMaxRows - 1] = nullptr;
    // Deleting row 1 of three leaves index 1 on the former row 2; deleting the last row steps back
    // one, and deleting the sole row gives -1, from which CreateNew recovers.
    if (!m_pRows[m_nActive]) m_nActive--;
    return m_nActive;
}

void esDifferContext::Clear()
{
    FreeRows();
    m_pRows[0] = new esDiffer;
    m_nActive = 0;
    m_strOther = zwstr();
    m_strIdent = zwstr();
    m_bProjected = 0;
}

zwstr esDifferContext::GetOtherStr() const
{
    zwstr text = m_strOther;
    if (m_bProjected) text += kDifferProjected;
    return text;
}
