// The dimension base and the symbols' label boxes around it.
#include "document/segments/esdimbase.h"
#include <algorithm>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/esscriber.h"
#include "document/core/esprop.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esdimmarkstyle.h"
#include "document/segments/eslinelist.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Gives a segment a dimension style, held as an index into a style sheet's list, and, one class
// further down, a set of label boxes that follow the segment. The index means something only
// together with its sheet, so loading and copying settle both. Storing, copying, comparing and
// undoing run the base step first and then go through the labels, which rely on the sheet or index
// the base has just set. Outline points are built on demand: layout, drawing and point listing
// call Build when there are none yet.
const WCHAR esDimBase::classid_esDimBase[] = u"esDimBase";
ZOBJECT_IDENTITY(esDimBase, esSeg)
const WCHAR esDimBaseEx::classid_esDimBaseEx[] = u"esDimBaseEx";
ZOBJECT_IDENTITY(esDimBaseEx, esDimBase)

esDimBase::esDimBase() : m_wDimStyle(0xFFFF), m_bInited(0), m_pSheet(nullptr), m_wTool(0) {}

// The index 0xFFFF stands for "no style yet": CreateBzStyle assigns a style only while it is
// there, and CollectStyles skips it.
esDimBase::esDimBase(const zPoint& pt, WORD code, WORD tool)
    : m_wDimStyle(0xFFFF), m_bInited(0), m_pSheet(nullptr), m_wTool(tool)
{
    m_wType = code;
    const POINT start = pt;
    AddLines(&start, 1);
}

esDS_HV* esDimBase::DefaultStyle()
{
    // One instance serves every dimension until the program ends, so callers must neither delete
    // it nor edit it for a single segment.
    static esDS_HV style;
    return &style;
}

esObject* esDimBase::SearchUp(UINT level)
{
    if (level == ES_SEARCH_DIMENSION) return this;
    return esSeg::SearchUp(level);
}

// The three texts are not used at this level; only the sheet and the initialised mark are kept.
void esDimBase::InitTextObj(esStyleSheet* sheet, const zwstr&, const zwstr&, const zwstr&, long)
{
    m_pSheet = sheet;
    m_bInited = 1;
}

int esDimBase::GetValueInfo(esStyleSheet*, zwstr&)
{
    return 0;
}

void esDimBase::CreateBzStyle(BYTE kind, esStyleSheet* sheet)
{
    // A segment that was loaded or copied with a style keeps it, so calling this again changes
    // nothing, not even the sheet.
    if (m_wDimStyle != 0xFFFF) return;
    m_pSheet = sheet;
    if (!sheet) return;
    esDimenStyle* style = esDimenStyle::Create(kind);
    if (!style) return;
    // Without the program's manager (a library used on its own) the class defaults stand.
    if (esDimenStyle::m_pBzManager) esDimenStyle::m_pBzManager->GetStyle(style, sheet);
    // From here on the style is reached through its index only. A negative answer falls back to
    // entry 0, which also keeps -1 from turning into 0xFFFF, the "no style" mark.
    const int index = sheet->m_dimenSheet.GetIndex(style);
    m_wDimStyle = index < 0 ? 0 : (WORD)index;
}

esDimenStyle* esDimBase::GetBzStyle() const
{
    return m_pSheet ? m_pSheet->m_dimenSheet[m_wDimStyle] : nullptr;
}

// Reports the listed style as used, then whatever the segment itself uses. A segment without a
// style has no list entry to report.
void esDimBase::CollectStyles(esStyleSheet* sheet) const
{
    if (sheet && m_wDimStyle != 0xFFFF) sheet->m_dimenSheet.CollectStyles(m_wDimStyle, 1);
    esSeg::CollectStyles(sheet);
}

// The style index follows the segment's own record, so reading must keep the same order. The range
// check runs before the index is read, and a record that fails it leaves by the exception with the
// style untouched.
void esDimBase::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esSeg::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wDimStyle);
        return;
    }
    // A dimension's layout measures between its points in ints: points beyond the stored range
    // are a damaged record.
    for (int i = 0; i < m_nVertex; i++)
        if (!esIsStoredCoord(m_pVertex[i].x) || !esIsStoredCoord(m_pVertex[i].y)) zApiThrowMemoryException();
    WORD index = ar.ReadWord();
    // With a sheet the record comes from a document and the index goes through the list's Update.
    // Without one it is an undo snapshot: the index is taken as it stands and the sheet comes from
    // the undo history. If there is no history either, m_pSheet stays as it was.
    if (sheet)
    {
        m_pSheet = sheet;
        sheet->m_dimenSheet.Update(index);
    }
    else if (esUndo* undo = esObject::GetUndo())
        m_pSheet = undo->GetStyleSheet();
    m_wDimStyle = index;
    m_bInited = 1;
}

void esDimBase::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esSeg::CopyFrom(src, exchanger);
    if (src && src->isKindOf(esDimBase::ID()))
    {
        const WORD index = static_cast<const esDimBase*>(src)->m_wDimStyle;
        // An index is valid only in its own sheet. With an exchanger it is translated for the
        // destination sheet; without one the source's index and sheet are taken over together.
        m_wDimStyle = exchanger ? exchanger->GetDimeIdx(index) : index;
        if (!exchanger) m_pSheet = static_cast<const esDimBase*>(src)->m_pSheet;
    }
    if (exchanger) m_pSheet = exchanger->GetDestSheet();
    m_bInited = 1;
}

// The base comparison comes first because other is used afterwards without a null check. Styles
// are compared by index, not by content: indices 2 and 3 count as different even if both styles
// look the same.
int esDimBase::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esSeg::IsEqual(other, sheet) || !other->isKindOf(esDimBase::ID())) return 0;
    return static_cast<esDimBase*>(other)->m_wDimStyle == m_wDimStyle ? 1 : 0;
}

void esDimBase::LoadProp(esPropManager* bag, DWORD flags)
{
    esSeg::LoadProp(bag, flags);
    // The style is looked up in the bag's sheet, not in m_pSheet; without a bag or sheet only the
    // segment's own properties are loaded.
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    if (!sheet) return;
    if (esDimenStyle* style = sheet->m_dimenSheet[m_wDimStyle]) style->LoadProp(bag);
}

void esDimBase::SaveProp(esPropManager* bag, DWORD flags)
{
    esSeg::SaveProp(bag, flags);
    esStyleSheet* sheet = bag ? bag->GetSheet() : nullptr;
    if (!sheet) return;
    esDimenStyle* listed = sheet->m_dimenSheet[m_wDimStyle];
    if (!listed) return;
    // The listed style may serve other dimensions too, so the bag is applied to a clone. Comparing
    // the clone with the listed style shows whether anything changed; if not, the clone is deleted
    // here and no undo step or modified mark results.
    esDimenStyle* clone = listed->Clone();
    clone->SaveProp(bag);
    if (clone->IsEqual(listed))
    {
        delete clone;
        return;
    }
    // Must come before m_wDimStyle is assigned below, since the record has to hold the old index.
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(this, ES_UNDO_DIM_STYLE, m_wDimStyle);
    const int index = sheet->m_dimenSheet.GetIndex(clone);
    m_wDimStyle = index < 0 ? 0 : (WORD)index;
    m_pSheet = sheet;
    SetModifiedFlags(0);
}

void esDimBase::Undo(WORD code, zArchive& out, zArchive& in)
{
    // Ties the code that SaveProp records under to the field whose old value it recorded.
    esSegUndoSlots<esSeg>(this, code, out, in, esSlot(ES_UNDO_DIM_STYLE, m_wDimStyle));
}

int esDimBase::OnMessage(esMessage* msg, DWORD pass)
{
    return esSeg::OnMessage(msg, pass);
}

// ---------------------------------------------------------------- esDimBaseEx

esDimBaseEx::esDimBaseEx() : m_ppLables(nullptr), m_byLableCount(0), m_pActiveLable(nullptr) {}

esDimBaseEx::esDimBaseEx(const zPoint& pt, WORD code, WORD tool)
    : esDimBase(pt, code, tool), m_ppLables(nullptr), m_byLableCount(0), m_pActiveLable(nullptr)
{
}

esDimBaseEx::~esDimBaseEx()
{
    FreeLables();
}

// Can be called repeatedly and with no labels, because everything is reset to empty. The active
// label is cleared as well, since it points at one of the boxes deleted here.
void esDimBaseEx::FreeLables()
{
    for (int i = 0; i < m_byLableCount; i++)
        delete m_ppLables[i];
    delete[] m_ppLables;
    m_ppLables = nullptr;
    m_byLableCount = 0;
    m_pActiveLable = nullptr;
}

void esDimBaseEx::CreateTextObj(BYTE count)
{
    // A count of 0 leaves existing labels in place; any other count replaces them all.
    if (count == 0) return;
    FreeLables();
    // The parentheses set every entry to null. The count is set before the boxes exist, so
    // FreeLables may meet entries not yet filled, and deleting null does nothing.
    m_ppLables = new esLableBox*[count]();
    m_byLableCount = count;
    for (int i = 0; i < count; i++)
    {
        m_ppLables[i] = new esLableBox();
        m_ppLables[i]->SetParent(this);
    }
}

// The texts are ignored here too; the labels are only set up with the sheet. InitLabelText is the
// helper that puts text into a label.
void esDimBaseEx::InitTextObj(esStyleSheet* sheet, const zwstr&, const zwstr&, const zwstr&, long)
{
    m_pSheet = sheet;
    for (int i = 0; i < m_byLableCount; i++)
        m_ppLables[i]->Initialize(sheet);
    SetModifiedFlags(0);
    m_bInited = 1;
}

void esDimBaseEx::CollectStyles(esStyleSheet* sheet) const
{
    for (int i = 0; i < m_byLableCount; i++)
        m_ppLables[i]->CollectStyles(sheet, 255);
    esDimBase::CollectStyles(sheet);
}

void esDimBaseEx::SaveProp(esPropManager* bag, DWORD flags)
{
    esDimBase::SaveProp(bag, flags);
}

void* esDimBaseEx::Undata(WORD& code, void* data, int& size)
{
    return esDimBase::Undata(code, data, size);
}

void esDimBaseEx::Undo(WORD code, zArchive& out, zArchive& in)
{
    // Runs first so that the labels below are set up after the style index has been dealt with.
    // Other codes leave the labels alone.
    esDimBase::Undo(code, out, in);
    if (code != ES_UNDO_DIM_STYLE) return;
    esUndo* undo = esObject::GetUndo();
    esStyleSheet* sheet = undo ? undo->GetStyleSheet() : m_pSheet;
    for (int i = 0; i < m_byLableCount; i++)
        m_ppLables[i]->Initialize(sheet);
}

void esDimBaseEx::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esDimBase::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteByte(m_byLableCount);
        // An undo snapshot has no sheet, so it never counts as an old file.
        const int old = sheet && sheet->version() < ES_DIM_LABEL_LAYOUT_VERSION;
        for (int i = 0; i < m_byLableCount; i++)
        {
            m_ppLables[i]->Serialize(ar, sheet, flags);
            if (old)
            {
                // Replaces the low four bits of the flags by 8, or by 0 for the curly brace: 0x35
                // becomes 0x38, and 0x30 for a brace.
                WORD f = (WORD)(m_ppLables[i]->GetFlags() & ~0xF);
                if (m_wType != ES_SEG_PAREN_CODE) f |= 8;
                m_ppLables[i]->SetFlags(f);
            }
        }
        return;
    }
    // A segment read again over its own labels lets the old ones go first.
    FreeLables();
    const BYTE count = ar.ReadByte();
    if (count == 0) return;
    m_ppLables = new esLableBox*[count]();
    // Counted as they come: after a damaged record every counted entry is a label.
    for (int i = 0; i < count; i++)
    {
        // Without a sheet this is an undo snapshot, where each label starts with its type code.
        // Skipping that WORD keeps the label's own fields from being read two bytes too early.
        if (!sheet) (void)ar.ReadWord();
        auto* box = new esLableBox();
        box->SetParent(this);
        m_ppLables[i] = box;
        m_byLableCount = (BYTE)(i + 1);
        box->Serialize(ar, sheet, flags);
        box->Initialize(sheet);
    }
}

void esDimBaseEx::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esDimBase::CopyFrom(src, exchanger);
    // A copy onto itself must keep the labels it would otherwise free before reading them.
    if (!src || src == this || !src->isKindOf(esDimBaseEx::ID())) return;
    const auto* other = static_cast<const esDimBaseEx*>(src);
    // The old labels go even when the source has none, so the copy ends with exactly the source's
    // labels and no active one.
    FreeLables();
    if (other->m_byLableCount == 0) return;
    m_ppLables = new esLableBox*[other->m_byLableCount]();
    m_byLableCount = other->m_byLableCount;
    // Without an exchanger m_pSheet is already the source's sheet, because the base copy above has
    // taken it over.
    esStyleSheet* dest = exchanger ? exchanger->GetDestSheet() : m_pSheet;
    for (int i = 0; i < m_byLableCount; i++)
    {
        auto* box = new esLableBox();
        box->SetParent(this);
        m_ppLables[i] = box;
        box->CopyFrom(other->m_ppLables[i], exchanger);
        box->Initialize(dest);
    }
}

// Labels are compared pairwise in order, after the counts match. The active label is a matter of
// selection and does not take part.
int esDimBaseEx::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esDimBase::IsEqual(other, sheet) || !other->isKindOf(esDimBaseEx::ID())) return 0;
    auto* o = static_cast<esDimBaseEx*>(other);
    if (o->m_byLableCount != m_byLableCount) return 0;
    for (int i = 0; i < m_byLableCount; i++)
        if (!m_ppLables[i]->IsEqual(o->m_ppLables[i], sheet)) return 0;
    return 1;
}

int esDimBaseEx::OnMessage(esMessage* msg, DWORD pass)
{
    int changed = 0;
    // Every label gets the message, with no stop at the first change. A changed label shows only
    // in the segment's modified mark; the return value is the segment's own answer.
    for (int i = 0; i < m_byLableCount; i++)
        if (m_ppLables[i]->OnMessage(msg, pass)) changed = 1;
    if (changed) SetModifiedFlags(0);
    return esDimBase::OnMessage(msg, pass);
}

// The caller receives both arrays and frees them with delete[], as AddOutline does when it has no
// list.
int esDimBaseEx::GetPts(POINT*& pts, BYTE*& types)
{
    if (!m_pPts) Build(0);
    const int own = m_pPts ? m_nPts : 0;
    int capacity = own;
    // Reserves at least 5 points for each label, even if it reports fewer: 4 own points and labels
    // reporting 1 and 8 give 4 + 5 + 8 = 17.
    for (int i = 0; i < m_byLableCount; i++)
        capacity += std::max(5, m_ppLables[i]->GetPointCount());
    pts = new POINT[(size_t)std::max(capacity, 1)];
    types = new BYTE[(size_t)std::max(capacity, 1)];
    int n = 0;
    for (; n < own; n++)
    {
        pts[n] = m_pPts[n];
        // With no stored types the outline is one open figure: type 0 starts it and type 1 draws a
        // line to each further point.
        types[n] = m_pTypes ? m_pTypes[n] : (BYTE)(n ? 1 : 0);
    }
    for (int i = 0; i < m_byLableCount; i++)
        m_ppLables[i]->GetPts(n, pts, types);
    return n;
}

// Accepts steps from 0 to m_nVertex. With 3 vertices, step 1 overwrites the second one and step 3
// appends a fourth; a larger step would write past the array.
int esDimBase::PlaceVertex(esSnapManager* snap, int step)
{
    const POINT p = Invert(snap->GetSnapPoint(0));
    if (step == m_nVertex)
        AddLines(&p, 1);
    else
        m_pVertex[step] = p;
    SetModifiedFlags(0);
    return 1;
}

int esDimBase::AddOutline(esLineList* list)
{
    POINT* pts = nullptr;
    BYTE* types = nullptr;
    const int n = GetPts(pts, types);
    if (list)
        list->Add(new esSegObj(pts, types, n));
    else
    {
        delete[] pts;
        delete[] types;
    }
    return 1;
}

void esDimBase::InitLabelText(esLableBox* box, esStyleSheet* sheet, const zwstr& main, const zwstr& upper,
                              const zwstr& lower)
{
    WORD previous = 0;
    esDimenStyle* style = GetBzStyle();
    // The sheet's font mode is shared state: it is switched only while the label takes its text,
    // then set back to the previous mode.
    if (sheet) previous = sheet->SetDimFontMode(style ? style : esDimBase::DefaultStyle());
    box->InitText(main, upper, lower, sheet);
    if (sheet) sheet->SetFontMode(previous);
}

esDS_HV* esDimBase::HVStyleIn(esStyleSheet* sheet, WORD index)
{
    // The cast also fails for a listed style of another kind, so the result is never null and
    // callers need no check.
    if (auto* hv = dynamic_cast<esDS_HV*>(sheet ? sheet->m_dimenSheet[index] : nullptr)) return hv;
    return esDimBase::DefaultStyle();
}

int esDimBaseEx::LoadObjPoints(esLineList* list, int)
{
    return AddOutline(list);
}

void esDimBaseEx::RecalcLayout()
{
    if (!m_pPts) Build(0);
    zRect solid;
    if (m_pPts && m_nPts > 0) solid = zRect(m_pPts, m_nPts);
    for (int i = 0; i < m_byLableCount; i++)
    {
        // With no own outline, the first label's first point seeds the rectangle, so the union
        // grows from the label and not from the default rectangle.
        if (!m_pPts && i == 0 && m_ppLables[i]->GetPointCount() > 0)
            solid = zRect(m_ppLables[i]->GetPoints(), 1);
        m_ppLables[i]->UnionRect(solid);
    }
    SetSolidRect(&solid);
    // The handles widen only the bounding rectangle; the solid one covers just the lines and
    // labels.
    zRect bounds = solid;
    esVertexList handles((DWORD)-1);
    GetCtlPts(&handles, 0);
    handles.UnionBounds(bounds);
    SetBoundingRect(&bounds);
}

// Labels are drawn with the same pen that is returned, and the caller owns it for drawing its own
// lines afterwards.
std::unique_ptr<eg_graphics::egPen>
esDimBaseEx::PenWithLablesDrawn(esRender* render, const Gdiplus::Matrix* m, esDimenStyle* style) const
{
    std::unique_ptr<eg_graphics::egPen> pen = esDimMarkPen(render, style);
    for (int i = 0; i < m_byLableCount; i++)
        m_ppLables[i]->Draw(render, m, pen.get(), 1);
    return pen;
}

void esDimBaseEx::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    if (!render) return;
    if (!m_pPts) Build(0);
    esStyleSheet* sheet = render->GetStyleSheet();
    // The style comes from the sheet being rendered, which need not be m_pSheet.
    esDimenStyle* style = sheet ? sheet->m_dimenSheet[m_wDimStyle] : nullptr;
    // A sheet with an empty dimension list still draws, with the default style.
    if (!style) style = DefaultStyle();
    std::unique_ptr<eg_graphics::egPen> pen = PenWithLablesDrawn(render, m, style);
    // Checked only after the labels are drawn, so a mark without lines still shows them. It also
    // ensures that kinds[0] below exists.
    if (!m_pPts || m_nPts <= 0) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    std::vector<Gdiplus::Point> points;
    points.reserve((size_t)m_nPts);
    for (int i = 0; i < m_nPts; i++)
        points.emplace_back(m_pPts[i].x, m_pPts[i].y);
    std::vector<BYTE> kinds(m_pTypes ? m_pTypes : nullptr, m_pTypes ? m_pTypes + m_nPts : nullptr);
    // No stored types: 4 points get the types 0, 1, 1, 1, a single run of lines.
    if (kinds.empty())
    {
        kinds.assign((size_t)m_nPts, 1);
        kinds[0] = 0;
    }
    eg_graphics::egPath path(points.data(), kinds.data(), m_nPts);
    // Transforms the path, which has its own copy of the points, so the segment's stored outline
    // stays as it is.
    if (m) path.Transform(m);
    g->DrawPath(pen.get(), &path);
}

int esDimBaseEx::HitTest(esHitTest* test, int mode)
{
    if (!test) return 0;
    // Cleared before any test, so a click that hits the own lines or nothing leaves no label
    // active. A test that is not a click keeps the active label.
    if (test->IsClicked()) m_pActiveLable = nullptr;
    if (esSeg::HitTest(test, mode)) return 1;
    for (int i = 0; i < m_byLableCount; i++)
    {
        // The first label hit wins: where two overlap, the one with the lower index is taken.
        if (!m_ppLables[i]->HitTest(test, mode)) continue;
        if (test->IsClicked()) m_pActiveLable = m_ppLables[i];
        return 1;
    }
    return 0;
}
