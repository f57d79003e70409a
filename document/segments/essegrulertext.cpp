// Ruler texts: the marks and their numbers, the outlines of both layouts, properties with undo
// and storage with the old files' conversion.
#include "document/segments/essegrulertext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/zarchive.h"
#include "base/zobject.h"
#include "document/core/epgeometry.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/eshittest.h"
#include "document/segments/esundofield.h"
#include "document/style/esstylesheet.h"

// Turns a ruler's spacing, start value and value step into a row of numbered marks, horizontal in
// A and vertical in B. GetMarks works out positions and values from the two vertices, and
// NumberToText makes the text, whose length also decides how much room the outline needs. Both
// Build versions pass through MarksToBuild and end in FinishOutline, which applies the pending
// turn; hit testing then uses the finished outline. Values and steps are in hundredths throughout.
const WCHAR esSegRulerTextA::classid_esSegRulerTextA[] = u"esSegRulerTextA";
const WCHAR esSegRulerTextB::classid_esSegRulerTextB[] = u"esSegRulerTextB";
ZOBJECT_IDENTITY(esSegRulerTextA, esSegRuler)
ZOBJECT_IDENTITY(esSegRulerTextB, esSegRulerTextA)

namespace
{
// Files before this one keep the step in the mark length.
const DWORD kVerRulerTextValues = 0x01090326;
// As many marks as the straight ruler allows; more only come from damaged data.
const INT64 kRulerTextMaxMarks = 200000;
// Characters are taken 500 units wide when the outline leaves room for the numbers.
const int kRulerTextCharWidth = 500;

// Widens byte by byte, which is right only for ASCII; the number formats here yield just digits, a
// minus sign and a point.
std::u16string RulerTextAscii(const char* s)
{
    std::u16string out;
    for (; *s; ++s) out.push_back((char16_t)*s);
    return out;
}
} // namespace

esSegRulerTextA::esSegRulerTextA()
{
    m_wType = ES_SEG_RULER_TEXT_A;
}

esSegRulerTextA::esSegRulerTextA(zPoint pt) : esSegRulerTextA()
{
    PlaceNew(pt, 400, 0, pt.x);
}

// end is a coordinate along the ruler's direction: x for the horizontal layout and y for the
// vertical. Both ends start there, so the new ruler has no length yet.
void esSegRulerTextA::PlaceNew(zPoint pt, WORD unit, BYTE style, LONG end)
{
    m_wUnit = unit;
    m_wMarkLen = 0;
    m_btStyle = style;
    const POINT two[2] = {{pt.x, pt.y}, {end, end}};
    AddLines(two, 2);
}

esSegRulerTextA& esSegRulerTextA::operator=(const esSegRulerTextA& other)
{
    if (this == &other) return *this;
    // Called on the base by name to copy the ruler's part without a style exchanger; the two
    // values of this class follow by hand.
    esSegRuler::CopyFrom(&other, nullptr);
    m_nStartValue = other.m_nStartValue;
    m_nValueStep = other.m_nValueStep;
    return *this;
}

esSegRulerTextB::esSegRulerTextB()
{
    m_wType = ES_SEG_RULER_TEXT_B;
}

// The ends are y values here, because GetMarks compares vertex 1 with the origin's y when
// IsVertical is set.
esSegRulerTextB::esSegRulerTextB(zPoint pt) : esSegRulerTextB()
{
    PlaceNew(pt, 200, 2, pt.y);
}

std::vector<esSegRulerTextA::Mark> esSegRulerTextA::GetMarks(int* before) const
{
    std::vector<Mark> marks;
    // Set before the early return, so the caller gets a defined count even without vertices.
    if (before) *before = 0;
    if (m_nVertex < 2) return marks;
    const POINT o = m_pVertex[0], ends = m_pVertex[1];
    const INT64 L = 10 * (INT64)m_wUnit;
    const INT64 zero = IsVertical() ? o.y : o.x;
    INT64 nBefore = 0, nAfter = 0;
    // A zero spacing has no distance to step by: the zero mark alone.
    if (L > 0)
    {
        // Whole spacings that fit on each side of the zero mark. With unit 400 the spacing is
        // 4000, so a zero mark at 10000 between ends 0 and 22000 has 2 marks before it and 3
        // after, from 2000 to 22000.
        nBefore = std::llabs(zero - ends.x) / L;
        nAfter = std::llabs((INT64)ends.y - zero) / L;
    }
    if (nBefore + nAfter + 1 > kRulerTextMaxMarks) nBefore = nAfter = 0;
    if (before) *before = (int)nBefore;
    // Vertical marks run down the page while their values fall, so the step changes sign. With
    // start 0, step 100 and two marks before zero, the values from the top are 200, 100, 0, -100.
    const INT64 step = IsVertical() ? -(INT64)m_nValueStep : m_nValueStep;
    marks.reserve((size_t)(nBefore + nAfter + 1));
    for (INT64 i = 0; i <= nBefore + nAfter; ++i)
    {
        const LONG at = esClampToInt(zero - nBefore * L + i * L);
        // Worked out in 64 bits, since a large step times many marks leaves the int range; the
        // result is clamped when stored in the mark.
        const INT64 value = (INT64)m_nStartValue - nBefore * step + i * step;
        Mark mark;
        mark.at = IsVertical() ? POINT{o.x, at} : POINT{at, o.y};
        mark.value = (int)std::clamp<INT64>(value, INT32_MIN, INT32_MAX);
        marks.push_back(mark);
    }
    return marks;
}

// The number of decimals follows from the step and the start, not from the single value, so that
// the numbers of one ruler match. Whole units are used only when both are multiples of 100.
std::u16string esSegRulerTextA::NumberToText(int value) const
{
    const INT64 v = value, step = m_nValueStep, start = m_nStartValue;
    char buf[48];
    if (step % 100 == 0 && start % 100 == 0)
    {
        snprintf(buf, sizeof buf, "%lld", (long long)(v / 100));
        return RulerTextAscii(buf);
    }
    const long long ip = std::llabs(v / 100);
    const long long frac = std::llabs(v) % 100;
    const long long d = step % 10 == 0 ? frac / 10 : frac;
    // The sign is written separately because whole units lose it: -50 / 100 is 0, yet the text
    // must be -0.5.
    const char* sign = v < 0 ? "-" : "";
    // Fixed decimals keep trailing zeros: the value 100 reads 1.00 with step 25 and 1.0 with step
    // 50, but plain 1 without the flag.
    if (m_btStyle & 4)
        snprintf(buf, sizeof buf, step % 10 != 0 ? "%s%lld.%02lld" : "%s%lld.%01lld", sign, ip, d);
    else if (d == 0)
        snprintf(buf, sizeof buf, "%s%lld", sign, ip);
    else if (step % 10 != 0)
    {
        // A trailing zero is dropped, so 150 reads 1.5 and 125 reads 1.25; the two-digit format
        // keeps the zero in 1.05.
        if (d % 10 != 0)
            snprintf(buf, sizeof buf, "%s%lld.%02lld", sign, ip, d);
        else
            snprintf(buf, sizeof buf, "%s%lld.%lld", sign, ip, d / 10);
    }
    else
        snprintf(buf, sizeof buf, "%s%lld.%lld", sign, ip, d);
    return RulerTextAscii(buf);
}

// Expects the points in pairs, each pair one separate line: even positions start a figure, odd
// ones draw to it. The pivot is the zero mark, as for the ruler's own outline, so vertex 0 must
// exist.
void esSegRulerTextA::FinishOutline(std::vector<POINT>& pts)
{
    const int n = (int)pts.size();
    auto* points = new POINT[(size_t)n];
    auto* kinds = new BYTE[(size_t)n];
    for (int i = 0; i < n; ++i)
    {
        points[i] = pts[(size_t)i];
        kinds[i] = (BYTE)(i % 2);
    }
    if (m_fTurn != 0) ::Rotate(m_fTurn, zPoint(m_pVertex[0]), points, n);
    SetPtInfo(points, kinds, n, ES_PATH_LINE, 1);
}

// Emptying the outline here keeps an old one from staying behind when the vertices are gone.
bool esSegRulerTextA::MarksToBuild(std::vector<Mark>& marks, int& before)
{
    if (m_nVertex < 2)
    {
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return false;
    }
    marks = GetMarks(&before);
    return true;
}

void esSegRulerTextA::Build(int flag)
{
    int nBefore = 0;
    std::vector<Mark> marks;
    if (!MarksToBuild(marks, nBefore)) return;
    const POINT o = m_pVertex[0], ends = m_pVertex[1];
    const LONG up = flag == 0 ? 600 : 200, down = up;
    INT64 lineLeft = ends.x, lineRight = ends.y;
    if (flag == 0)
    {
        // Only the outermost numbers can reach past the ends, so just these two are measured.
        // Three characters count as 1500 units.
        const INT64 wFirst = kRulerTextCharWidth * (INT64)NumberToText(marks.front().value).size();
        const INT64 wLast = kRulerTextCharWidth * (INT64)NumberToText(marks.back().value).size();
        INT64 xF = marks.front().at.x, xL = marks.back().at.x;
        // Alignment 1 puts the number to the right of its mark, 2 to the left, and the others
        // centre it, so only the side the text reaches is widened.
        switch (m_btStyle & 3)
        {
        case 1: xL += wLast; break;
        case 2: xF -= wFirst; break;
        default:
            xF -= wFirst / 2;
            xL += wLast / 2;
            break;
        }
        // The line may grow to take in the numbers but never becomes shorter than the ruler
        // itself.
        lineLeft = std::min(lineLeft, xF);
        lineRight = std::max(lineRight, xL);
    }
    std::vector<POINT> pts;
    pts.reserve(2 * marks.size() + 2);
    pts.push_back(POINT{esClampToInt(lineLeft), o.y});
    pts.push_back(POINT{esClampToInt(lineRight), o.y});
    auto addMark = [&](size_t i) {
        // In the compact outline the zero mark is twice as long, 400 units each way instead of
        // 200, so it stands out.
        const LONG k = i == (size_t)nBefore && flag != 0 ? 2 : 1;
        const LONG x = marks[i].at.x;
        pts.push_back(POINT{x, esClampToInt((INT64)o.y - k * up)});
        pts.push_back(POINT{x, esClampToInt((INT64)o.y + k * down)});
    };
    // Marks before zero are added from the zero mark outwards, then zero and those after it. The
    // order of the outline's points thus differs from that of GetMarks.
    for (int i = nBefore - 1; i >= 0; --i) addMark((size_t)i);
    for (size_t i = (size_t)nBefore; i < marks.size(); ++i) addMark(i);
    FinishOutline(pts);
}

void esSegRulerTextB::Build(int flag)
{
    int nBefore = 0;
    std::vector<Mark> marks;
    if (!MarksToBuild(marks, nBefore)) return;
    const POINT o = m_pVertex[0], ends = m_pVertex[1];
    LONG left = 200, right = 200;
    INT64 lineTop = ends.x, lineBottom = ends.y;
    if (flag == 0)
    {
        // Down the page the numbers lie side on to the line, so the longest of them all sets the
        // width, not just the first and last. Four characters give 2000 units, or 1000 on each
        // side when centred; 600 is the least.
        size_t longest = 0;
        for (const Mark& mark : marks) longest = std::max(longest, NumberToText(mark.value).size());
        const LONG m = (LONG)std::max<INT64>(600, kRulerTextCharWidth * (INT64)longest);
        switch (m_btStyle & 3)
        {
        case 1: left = 0, right = m; break;
        case 2: left = m, right = 0; break;
        default: left = right = m / 2; break;
        }
        // Half a line of room is not taken from the text: a fixed 500 units is kept above the
        // first mark and below the last.
        lineTop = std::min<INT64>(lineTop, (INT64)marks.front().at.y - 500);
        lineBottom = std::max<INT64>(lineBottom, (INT64)marks.back().at.y + 500);
    }
    std::vector<POINT> pts;
    pts.reserve(2 * marks.size() + 2);
    pts.push_back(POINT{o.x, esClampToInt(lineTop)});
    pts.push_back(POINT{o.x, esClampToInt(lineBottom)});
    auto addMark = [&](size_t i) {
        const INT64 k = i == (size_t)nBefore && flag != 0 ? 2 : 1;
        const LONG y = marks[i].at.y;
        pts.push_back(POINT{esClampToInt((INT64)o.x - k * left), y});
        pts.push_back(POINT{esClampToInt((INT64)o.x + k * right), y});
    };
    for (int i = nBefore - 1; i >= 0; --i) addMark((size_t)i);
    for (size_t i = (size_t)nBefore; i < marks.size(); ++i) addMark(i);
    FinishOutline(pts);
}

int esSegRulerTextA::HitTest(esHitTest* test, int flag)
{
    // Without a finished outline this is a miss; a caller that needs a hit must have had it built
    // before.
    if (flag || !test || !m_pPts || m_nPts < 2) return 0;
    if (!test->HitTestLineList(m_pPts, m_nPts)) return 0;
    test->SetSelInfo(7, this, 0);
    return 1;
}

// ---------------------------------------------------------------- properties, storage, undo

void esSegRulerTextA::LoadProp(esPropManager* manager, DWORD flags)
{
    // The ruler's own group is not offered: only the segment's and this one.
    esSeg::LoadProp(manager, flags);
    if (!manager) return;
    esPropGroup* group = manager->GetPropGroup(ES_PROP_RULER_TEXT, this);
    group->AddItem(ES_PROP_RULER_TEXT_SPACING, m_wUnit / 4);
    group->AddItem(ES_PROP_RULER_TEXT_START, m_nStartValue);
    group->AddItem(ES_PROP_RULER_TEXT_STEP, m_nValueStep);
    // DWORD items: the alignment is a choice from a list, the fixed decimals a check box.
    group->AddItem(ES_PROP_RULER_TEXT_ALIGN, (DWORD)(m_btStyle & 3));
    group->AddItem(ES_PROP_RULER_TEXT_FIXED, (DWORD)((m_btStyle >> 2) & 1));
}

void esSegRulerTextA::SaveProp(esPropManager* manager, DWORD flags)
{
    esSeg::SaveProp(manager, flags);
    esPropGroup* group = manager ? manager->FindGroup(ES_PROP_RULER_TEXT) : nullptr;
    if (!group) return;
    // The style byte is edited in place by two items below, so the old value is kept for one undo
    // record covering both.
    const BYTE kept = m_btStyle;
    int changed = esUndo::CheckWrite(this, m_wUnit, group->Find(ES_PROP_RULER_TEXT_SPACING), 4);
    changed |= esUndo::CheckWrite(this, m_nStartValue, group->Find(ES_PROP_RULER_TEXT_START), 1);
    if (esPropItem* item = group->Find(ES_PROP_RULER_TEXT_STEP);
        item && item->IsModified() && item->GetIntValue() != m_nValueStep)
    {
        // Recorded before the assignment, as the record must hold the old step.
        if (esUndo* undo = esObject::GetUndo()) undo->Rec_Int(this, ES_PROP_RULER_TEXT_STEP, m_nValueStep);
        m_nValueStep = item->GetIntValue();
        changed = 1;
    }
    if (esPropItem* item = group->Find(ES_PROP_RULER_TEXT_ALIGN); item && item->IsModified())
        m_btStyle = (BYTE)((m_btStyle & ~3) | (esPropItemValue(item) & 3));
    if (esPropItem* item = group->Find(ES_PROP_RULER_TEXT_FIXED); item && item->IsModified())
        m_btStyle = (BYTE)((m_btStyle & ~4) | ((esPropItemValue(item) & 1) << 2));
    if (m_btStyle != kept)
    {
        if (esUndo* undo = esObject::GetUndo()) undo->Rec_Byte(this, ES_PROP_RULER_TEXT_ALIGN, kept);
        changed = 1;
    }
    if (changed) SetModifiedFlags(0);
}

// The alignment code restores the whole style byte, so it also brings back the fixed decimals.
// Codes not listed here are left to the ruler's own Undo.
void esSegRulerTextA::Undo(WORD code, zArchive& out, zArchive& in)
{
    esSegUndoSlots<esSegRuler>(this, code, out, in, esSlot(ES_PROP_RULER_TEXT_START, m_nStartValue),
                               esSlot(ES_PROP_RULER_TEXT_STEP, m_nValueStep),
                               esSlot(ES_PROP_RULER_TEXT_SPACING, m_wUnit),
                               esSlot(ES_PROP_RULER_TEXT_ALIGN, m_btStyle));
}

void esSegRulerTextA::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // The ruler's record must come first: the conversion of old files below takes the step from
    // the mark length it has just read.
    esSegRuler::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar << m_nStartValue << m_nValueStep;
        return;
    }
    // Without a style sheet there is no version to test, and the data is read in the current form.
    if (sheet && sheet->version() < kVerRulerTextValues)
    {
        // Old files: whole units, the step kept in the mark length, bit 3 its sign.
        const INT64 start = (INT64)ar.ReadInt32() * 100;
        // A whole start value times 100 may leave the int range, hence the clamp; 5 becomes 500.
        // The step needs none, as a WORD times 100 fits.
        m_nStartValue = (int)std::clamp<INT64>(start, INT32_MIN, INT32_MAX);
        m_nValueStep = (int)m_wMarkLen * 100;
        // Cleared because the mark length held the step only in old files; new text rulers have 0
        // here as well.
        m_wMarkLen = 0;
        if (m_btStyle & 8)
        {
            m_nValueStep = -m_nValueStep;
            m_btStyle &= 0x7F;
        }
        return;
    }
    m_nStartValue = ar.ReadInt32();
    m_nValueStep = ar.ReadInt32();
}

ES_OWN_FIELDS_COPY_AND_EQUAL(esSegRulerTextA, esSegRuler)
