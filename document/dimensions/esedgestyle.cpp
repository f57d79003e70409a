// The edge style's copies, equality, font conversion and stored form.
#include "document/dimensions/esedgestyle.h"
#include <algorithm>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/style/esstylesheet.h"
#include "document/style/esstylelist.h"

// Copies, compares, converts and stores an edge style. A copy takes over the settings, the cut-in
// positions and the drawing, but starts with an empty cut-in cache and a serial of its own. Only
// the first m_wCutinCount positions count, and SetExtraCutinPos keeps them sorted. Whatever
// changes the positions must also clear the cache's valid bit, or GetCutinInfo would go on
// answering with the old intervals. The fields after the numbering matrix are read in exactly the
// order they are written, so a change to one branch of Serialize needs the same change in the
// other.
esEdgeStyle::esEdgeStyle(const esEdgeStyle& other)
    : etGroup(), m_wIndex(other.m_wIndex), m_wOption(other.m_wOption), m_nFontSize(other.m_nFontSize),
      m_wBulletLimit(other.m_wBulletLimit), m_wFont0(other.m_wFont0), m_wFont1(other.m_wFont1), m_nX1(other.m_nX1),
      m_nX2(other.m_nX2), m_ptBullet(other.m_ptBullet), m_rcEdge(other.m_rcEdge), m_nBaseY(other.m_nBaseY),
      m_wCutinCount(other.m_wCutinCount), m_NumMatrix(other.m_NumMatrix)
{
    std::copy(other.m_nCutins, other.m_nCutins + kMaxCutins, m_nCutins);
    other.CopyGraphicsTo(this);
    RecalcRect();
}

esEdgeStyle::~esEdgeStyle() {}

esEdgeStyle* esEdgeStyle::Clone() const
{
    // The copy constructor alone would keep m_wIndex, and GetCutinInfo would then treat the clone
    // as a listed style.
    return esCopyOutOfList(*this);
}

int esEdgeStyle::IsEqual(const esEdgeStyle* other) const
{
    if (!other) return 0;
    // The list index and the serial are left out, so styles at different places in a list can be
    // equal.
    if (m_nFontSize != other->m_nFontSize || m_wOption != other->m_wOption || m_wBulletLimit != other->m_wBulletLimit ||
        m_ptBullet.x != other->m_ptBullet.x || m_ptBullet.y != other->m_ptBullet.y || m_nX1 != other->m_nX1 ||
        m_nX2 != other->m_nX2 || m_wCutinCount != other->m_wCutinCount || m_rcEdge != other->m_rcEdge ||
        m_wFont0 != other->m_wFont0 || m_wFont1 != other->m_wFont1 || m_nBaseY != other->m_nBaseY)
        return 0;
    // The counts are known to be equal by now; entries past the count are leftovers and must not
    // decide.
    if (!std::equal(m_nCutins, m_nCutins + m_wCutinCount, other->m_nCutins)) return 0;
    if (!m_NumMatrix.Equals(&other->m_NumMatrix)) return 0;
    return etGroup::IsEqual(other);
}

void esEdgeStyle::Convert(const esStyleSheet* source, esStyleSheet* destination)
{
    // Within one sheet the indexes are already right. Convert once per move: a second call would
    // take destination indexes for source ones.
    if (!destination || source == destination) return;
    m_wFont0 = destination->ConvertFontIndex(m_wFont0, source);
    m_wFont1 = destination->ConvertFontIndex(m_wFont1, source);
}

const esFont* esEdgeStyle::GetFont1(const esStyleSheet* sheet) const
{
    return sheet ? sheet->GetStyleObj(m_wFont1) : nullptr;
}

DWORD esEdgeStyle::GetFontApplyFlags(const esStyleSheet* sheet) const
{
    const esFont* font = GetFont1(sheet);
    // The two parts share no bits: a font with a non-zero m_crBase together with option 0x8 gives
    // 0x1F3C00. Without a sheet only the option's part can be set.
    DWORD flags = font && font->m_crBase != 0 ? 0x100000 : 0;
    if (CheckOption(0x8)) flags |= 0xF3C00;
    return flags;
}

void esEdgeStyle::CollectStyles(esStyleSheet* sheet) const
{
    if (!sheet) return;
    sheet->CollectStyles(m_wFont0, 1);
    sheet->CollectStyles(m_wFont1, 1);
}

void esEdgeStyle::Normalize()
{
    // The body end goes first because the right edge is measured against it. Start 500, end 300
    // and right 400 become 500, 500 and 500; in the other order the right edge would stay at 400.
    if (m_nX2 < m_nX1) m_nX2 = m_nX1;
    if (m_rcEdge.right < m_nX2) m_rcEdge.right = m_nX2;
}

int esEdgeStyle::GetExtraCutinPos(int* out) const
{
    if (!out) return m_wCutinCount;
    // All ten places are written, so out needs room for ten; a null out only asks for the number.
    for (int i = 0; i < kMaxCutins; i++)
        out[i] = i < m_wCutinCount ? m_nCutins[i] : kNoCutin;
    return m_wCutinCount;
}

void esEdgeStyle::SetExtraCutinPos(const int* in)
{
    InvalidateCutinInfo();
    // A null array therefore clears the positions and option 0x80.
    m_wCutinCount = 0;
    m_wOption &= (WORD)~0x80;
    for (int i = 0; in && i < kMaxCutins; i++)
    {
        // Gaps are closed up: 300, kNoCutin, 100 and then only kNoCutin give a count of 2 and,
        // once sorted, 100 and 300. Equal positions are both kept.
        if (in[i] == kNoCutin) continue;
        m_nCutins[m_wCutinCount++] = in[i];
        m_wOption |= 0x80;
    }
    std::sort(m_nCutins, m_nCutins + m_wCutinCount);
}

void esEdgeStyle::Serialize(zArchive& ar, esStyleSheet* sheet, WORD)
{
    if (ar.IsStoring())
    {
        SerializeChildren(ar, sheet, 0);
        m_NumMatrix.Serialize(ar);
        ar.WriteWord(m_wOption);
        ar.WriteInt32(m_nFontSize);
        ar.WriteWord(m_wBulletLimit);
        ar.WriteInt32(m_ptBullet.x);
        ar.WriteInt32(m_ptBullet.y);
        ar.WriteInt32(m_nBaseY);
        ar.WriteInt32(m_nX1);
        ar.WriteInt32(m_nX2);
        ar.WriteInt32(m_rcEdge.left);
        ar.WriteInt32(m_rcEdge.top);
        ar.WriteInt32(m_rcEdge.right);
        ar.WriteInt32(m_rcEdge.bottom);
        ar.WriteWord(m_wFont0);
        ar.WriteWord(m_wFont1);
        ar.WriteWord(m_wCutinCount);
        for (int i = 0; i < m_wCutinCount; i++)
            ar.WriteInt32(m_nCutins[i]);
        return;
    }
    // The group's kind byte; the drawing follows whatever it says.
    ar.ReadByte();
    SerializeChildren(ar, sheet, 0);
    m_NumMatrix.Serialize(ar);
    m_wOption = ar.ReadWord();
    m_nFontSize = ar.ReadInt32();
    m_wBulletLimit = ar.ReadWord();
    m_ptBullet.x = ar.ReadInt32();
    m_ptBullet.y = ar.ReadInt32();
    m_nBaseY = ar.ReadInt32();
    m_nX1 = ar.ReadInt32();
    m_nX2 = ar.ReadInt32();
    m_rcEdge.left = ar.ReadInt32();
    m_rcEdge.top = ar.ReadInt32();
    m_rcEdge.right = ar.ReadInt32();
    m_rcEdge.bottom = ar.ReadInt32();
    m_wFont0 = ar.ReadWord();
    m_wFont1 = ar.ReadWord();
    const WORD count = ar.ReadWord();
    // Callers hold ten positions at most.
    if (count > kMaxCutins) zApiThrowMemoryException();
    for (int i = 0; i < count; i++)
        m_nCutins[i] = ar.ReadInt32();
    // Set only after the limit test and the reads, so the count cannot exceed the array.
    m_wCutinCount = count;
    InvalidateCutinInfo();
    if (sheet)
    {
        // The indexes just read are mapped to the loaded sheet; without a sheet they stay as
        // stored.
        sheet->esUseInfo::Update(m_wFont0);
        sheet->esUseInfo::Update(m_wFont1);
    }
    // The group's rectangle is not among the fields read here, so it is worked out from the loaded
    // drawing.
    RecalcRect();
}
