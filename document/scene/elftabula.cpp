/*
 * Stamps each script with the step it appears in and the step it goes in, so that undo and redo
 * move a step number and rebuild the two index boxes. Finished pen input enters through
 * AddScripts, which opens a step when the tag changes, appends the scripts and lists them. Erasing
 * leaves outlines alone: it stamps the old script's end and, where a part is left, appends a new
 * script for it. BeginStep and Clear delete scripts and so end the life of pointers got from
 * GetScript. Where locks nest, the order is first box, second box, script list.
 */
#include "document/scene/elftabula.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <climits>
#include <cstdio>
#include "document/brushes/esscript.h"
#include "document/core/esdocqueue.h"
#include "document/core/esobject.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfpathbuild.h"
#include "platform/win32/include/windiag.h"

// ---------------------------------------------------------------- scripts

elfScript::elfScript(DWORD style, DWORD colour, const POINT* points, int count)
    : m_byOrdinary((style & kOrdinary) ? 1 : 0), m_byStyle((BYTE)style), m_dwColor(colour)
{
    if (points && count > 0)
    {
        m_points.assign(points, points + count);
        // Kinds run parallel to the points: four points give 0, 3, 3, 3 with kBezier and 0, 1, 1,
        // 1 without. The first must be kStart, because Geometry opens a figure nowhere else.
        m_kinds.assign((size_t)count, (style & kBezier) ? kBezierFirst : kLine);
        m_kinds[0] = kStart;
        if (count == 1) m_byStyle |= kFilled;
    }
    RecalcBounds();
}

elfScript::~elfScript()
{
    if (m_pGeometry) m_pGeometry->Release();
}

// The bounds enclose the stored points, Bezier control points included, and take no account of the
// line width.
void elfScript::RecalcBounds()
{
    // Without this exit the loop's starting values would remain, giving a rectangle whose left is
    // INT_MAX and whose right is INT_MIN.
    if (m_points.empty())
    {
        m_rcBounds = zRect(0, 0, 0, 0);
        return;
    }
    LONG l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (const POINT& p : m_points)
    {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    m_rcBounds = zRect(l, t, r, b);
}

// Builds the path once and keeps it; with fewer than two points the result stays null. Nothing
// here drops a kept path when the points change, so TakeOutline belongs before the first render,
// as in the clone methods, which call it on a script just made.
ID2D1Geometry* elfScript::Geometry(D2DRenderTarget* target)
{
    if (m_pGeometry || m_points.size() < 2) return m_pGeometry;
    m_pGeometry = ElfBuildPath(target, [&](ID2D1GeometrySink* sink) {
        auto at = [](const POINT& p) { return D2D1_POINT_2F{(FLOAT)p.x, (FLOAT)p.y}; };
        const D2D1_FIGURE_END end = (m_byStyle & kFilled) ? D2D1_FIGURE_END_CLOSED : D2D1_FIGURE_END_OPEN;
        // Kinds 0, 3, 3, 3, 0, 1 give two figures: a start with one Bezier over points 1 to 3,
        // then a start at point 4 with a line to point 5.
        for (size_t i = 0; i < m_points.size(); i++)
        {
            if (m_kinds[i] == kStart)
            {
                // A later start ends the figure before it; the last figure is ended after the
                // loop.
                if (i) sink->EndFigure(end);
                sink->BeginFigure(at(m_points[i]), D2D1_FIGURE_BEGIN_FILLED);
            }
            else if (m_kinds[i] == kBezierFirst && i + 2 < m_points.size())
            {
                // A triple is taken only when all three of its points exist. With six points of
                // kinds 0, 3, 3, 3, 3, 3 the last two become lines, so the index never runs past
                // the end.
                sink->AddBezier(D2D1_BEZIER_SEGMENT{at(m_points[i]), at(m_points[i + 1]), at(m_points[i + 2])});
                // The loop's own increment steps over the third point.
                i += 2;
            }
            else
                sink->AddLine(at(m_points[i]));
        }
        sink->EndFigure(end);
        sink->SetFillMode(D2D1_FILL_MODE_WINDING);
        return true;
    });
    return m_pGeometry;
}

void elfScript::Render(D2DRenderTarget* target)
{
    if (!target || !target->IsValid() || m_points.empty()) return;
    if (m_points.size() == 1)
    {
        // Integer arithmetic rounds down: a width of 5 gives a radius of 7. A width of 0 draws
        // nothing.
        const LONG r = m_wWidth * 3 / 2;
        if (r <= 0) return;
        const RECT disc{m_points[0].x - r, m_points[0].y - r, m_points[0].x + r, m_points[0].y + r};
        target->fill_ellipse(m_dwColor, &disc);
        return;
    }
    ID2D1Geometry* geometry = Geometry(target);
    if (!geometry) return;
    ID2D1SolidColorBrush* brush = target->CreateSolidBrush(D2DColorF(m_dwColor));
    if (!brush) return;
    if (m_byStyle & kFilled)
        target->FillGeometry(geometry, brush, nullptr);
    else
    {
        D2DStrokeStyle style;
        style.Create(target, (m_byStyle & kDashed) ? 3 : 0);
        target->DrawGeometry(geometry, brush, (float)m_wWidth, style.GetStrokeStyle());
    }
    brush->Release();
}

void elfScript::TakeOutline(const elfScript& model, const elfOutline& outline)
{
    // The shorter length wins, since Geometry indexes both vectors with the same counter.
    const size_t n = std::min(outline.points.size(), outline.kinds.size());
    // A cut outline is made of its own figures: the dot flag comes again from the count alone.
    m_byStyle = n == 1 ? (BYTE)(model.m_byStyle | kFilled) : model.m_byStyle;
    m_byOrdinary = model.m_byOrdinary;
    m_wWidth = model.m_wWidth;
    m_dwColor = model.m_dwColor;
    m_points.assign(outline.points.begin(), outline.points.begin() + (ptrdiff_t)n);
    m_kinds.assign(outline.kinds.begin(), outline.kinds.begin() + (ptrdiff_t)n);
    // Whatever the outline says, the first point must open a figure, or the sink would get a line
    // or Bezier before BeginFigure.
    if (n) m_kinds[0] = kStart;
    RecalcBounds();
}

elfScript* elfScript::CloneWithPath(const elfOutline& outline) const
{
    // The empty clone gets its content from TakeOutline. Its index and birth step keep their
    // defaults until Append sets them.
    auto* clone = new elfScript(0, 0, nullptr, 0);
    clone->TakeOutline(*this, outline);
    return clone;
}

elfLinear::elfLinear(DWORD style, DWORD colour, WORD width, const POINT* points, int count)
    : elfScript(style, colour, points, count)
{
    SetWidth(width);
}

elfScript* elfLinear::CloneWithPath(const elfOutline& outline) const
{
    // A clone of the same class keeps the snapping override. The key points are not carried over,
    // so it offers only its own stroke points.
    auto* clone = new elfLinear(0, 0, 0, nullptr, 0);
    clone->TakeOutline(*this, outline);
    return clone;
}

// New keys are compared with the stroke points, not with the keys already held: a key given twice
// is stored twice. In Snap the second copy changes nothing, because the comparisons there are
// strict.
void elfLinear::AddKeyPoints(const POINT* points, int count)
{
    if (!points) return;
    const POINT* own = GetPoints();
    for (int i = 0; i < count; i++)
    {
        const POINT p = points[i];
        const bool known = std::any_of(own, own + GetCount(), [&](const POINT& q) { return q.x == p.x && q.y == p.y; });
        if (!known) m_keys.push_back(p);
    }
}

// The three best values are both limits and results. The caller sets them to the largest distances
// it accepts, and they shrink with each hit, so passing the same variables on to the next script
// finds the nearest over all of them. The nearest x and the nearest y may come from different
// points.
WORD elfLinear::Snap(int x, int y, POINT* best, POINT* bestXY, int* bestDistance, int* bestDx, int* bestDy)
{
    WORD flags = 0;
    auto offer = [&](const POINT& c) {
        const int dx = std::abs(c.x - x), dy = std::abs(c.y - y);
        // The squares are summed as doubles because large coordinates would overflow an int; the
        // root is then cut to a whole number.
        const int d = (int)std::sqrt((double)dx * dx + (double)dy * dy);
        if (d < *bestDistance)
        {
            *best = c;
            flags |= 1;
            *bestDistance = d;
        }
        if (dx < *bestDx)
        {
            bestXY->x = c.x;
            flags |= 2;
            *bestDx = dx;
        }
        if (dy < *bestDy)
        {
            bestXY->y = c.y;
            flags |= 4;
            *bestDy = dy;
        }
    };
    for (const POINT& k : m_keys)
        offer(k);
    // Bezier control points are no places to snap to: only segment ends count.
    for (int i = 0; i < GetCount(); i++)
    {
        offer(GetPoints()[i]);
        if (GetKinds()[i] == kBezierFirst) i += 2;
    }
    return flags;
}

// ---------------------------------------------------------------- ink boxes

elfScript* elfInkBox::GetScript(unsigned i) const
{
    // The box holds positions in the owner's script list, not pointers, so the list must be
    // rebuilt whenever the owner renumbers its scripts.
    if (i >= m_list.size() || !m_pOwner) return nullptr;
    return m_pOwner->GetScript((int)m_list[i]);
}

void elfInkBox::Render(D2DRenderTarget* target)
{
    if (!m_pOwner) return;
    zSectionLocker box(&m_lock);
    zSectionLocker scripts(&m_pOwner->m_scriptsLock);
    for (unsigned i = 0; i < m_list.size(); i++)
        if (elfScript* s = GetScript(i)) s->Render(target);
}

int elfInkBox::Snap(POINT* p)
{
    if (!p) return 0;
    // The ink hit radius: six ink units, the unit at its starting value of 120.
    const int r = 6 * 120;
    // The scripts write their hits straight into p, so the original point is kept apart to measure
    // each script from the same place.
    const POINT given = *p;
    POINT candidate = given;
    // A point must lie closer than 720, a single axis closer than 360. From (1000, 1000), a point
    // at (1300, 1900) is too far away but gives x 1300, and one at (2500, 1100) gives y 1100; bits
    // become 6 and p becomes (1300, 1100).
    int best = r, bx = r / 2, by = r / 2;
    WORD bits = 0;
    for (unsigned i = 0; i < m_list.size(); i++)
        if (elfScript* s = GetScript(i)) bits |= s->Snap(given.x, given.y, p, &candidate, &best, &bx, &by);
    // A near point wins over the axes, and p already holds it.
    if (bits & 1) return 1;
    *p = candidate;
    return bits == 6 ? 1 : 0;
}

// ---------------------------------------------------------------- the layer

namespace
{
elfTabula::TraceWriter& Writer()
{
    // A local static is made on first use, so registering during the start-up of another source
    // file does not depend on the order in which globals are built.
    static elfTabula::TraceWriter writer;
    return writer;
}

zSection& WriterLock()
{
    static zSection lock;
    return lock;
}

std::atomic<const elfInkCutter*>& Cutter()
{
    static std::atomic<const elfInkCutter*> cutter{nullptr};
    return cutter;
}

// Bounds that touch the rectangle count: a straight stroke's bounds have no area.
int Meets(const zRect& a, const zRect& b)
{
    // A level stroke at y 50 has top and bottom 50 and still meets an eraser from 40 to 60.
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom ? 1 : 0;
}

// Takes both boxes' locks, first then second, for the life of the guard.
struct BothBoxes
{
    elfInkBox& a;
    elfInkBox& b;
    BothBoxes(elfInkBox& first, elfInkBox& second) : a(first), b(second)
    {
        a.Lock();
        b.Lock();
    }
    ~BothBoxes()
    {
        b.Unlock();
        a.Unlock();
    }
};
} // namespace

elfTabula::elfTabula(int kind) : m_nKind(kind) {}

elfTabula::~elfTabula() = default;

void elfTabula::SetPage(elfPPage* page)
{
    m_pPage = page;
    esStroke::GetShared(this)->Reset();
}

void elfTabula::NotifyPage(DWORD bits)
{
    if (!m_pPage || !bits) return;
    // Bit 0x1 becomes 0x100, 0x2 becomes 0x10 and 0x4 becomes 0x20, so a change of both boxes
    // sends 0x30.
    m_pPage->SetUpFlags((WORD)(((bits & 1) << 8) | ((bits & 6) << 3)));
}

void elfTabula::UpdateInkBoxes()
{
    // Both lists are made first, so that a reader of the counts never sees a half-built box.
    std::vector<unsigned> ordinary, marker;
    // The step is read once so that all scripts are judged at the same step even though the member
    // is atomic. The lists come out in index order, which is the order of appending.
    const int step = m_nCurStep;
    for (const auto& s : m_scripts)
        if (s->IsVisible(step)) (s->IsOrdinary() ? ordinary : marker).push_back((unsigned)s->GetIndex());
    m_box1.SetList(std::move(ordinary));
    m_box2.SetList(std::move(marker));
    NotifyPage(0x6);
}

int elfTabula::BeginStep(DWORD tag)
{
    int dropped = 0;
    if (m_nCurStep < m_nLastStep)
    {
        // The scripts are about to be deleted and renumbered, so both boxes and the script list
        // stay locked until the boxes have been rebuilt.
        BothBoxes lock(m_box1, m_box2);
        zSectionLocker scripts(&m_scriptsLock);
        const unsigned cut = (unsigned)m_nCurStep;
        std::vector<std::unique_ptr<elfScript>> kept;
        kept.reserve(m_scripts.size());
        for (auto& s : m_scripts)
        {
            // With the current step at 3, a script born at 4 belongs to undone history and is
            // deleted when the old list is replaced.
            if ((unsigned)s->m_nBorn > cut) continue;
            // With the same cut at 3, a script born at 2 that died at 5 is alive again, since the
            // erasure itself had been undone.
            if ((unsigned)s->m_nDied > cut) s->m_nDied = elfScript::kAlive;
            // The index must equal the position in the list, as the boxes look scripts up by it.
            s->m_nIndex = (int)kept.size();
            kept.push_back(std::move(s));
        }
        dropped = kept.size() < m_scripts.size() ? 1 : 0;
        m_scripts = std::move(kept);
        // If nothing was dropped the indices still hold, and a script revived above was already
        // visible at the current step, so the boxes are right as they are.
        if (dropped) UpdateInkBoxes();
    }
    m_nLastStep++;
    m_nCurStep = m_nLastStep.load();
    m_dwTag = tag;
    return dropped;
}

void elfTabula::EndStep(int keep)
{
    // The erasing methods pass the tag as keep: they start it at 0 and raise it with each changed
    // box, so a step that altered nothing is taken back.
    if (!keep && m_nLastStep > 0) m_nLastStep--;
    m_nCurStep = m_nLastStep.load();
}

int elfTabula::Append(elfScript* script)
{
    if (!script) return -1;
    // Growing the vector may move its storage while a box draws from it. The scripts themselves
    // stay where they are, so CutBox can go on using its pointer after an append.
    zSectionLocker scripts(&m_scriptsLock);
    script->m_nBorn = m_nLastStep;
    script->m_nIndex = (int)m_scripts.size();
    m_scripts.emplace_back(script);
    return script->m_nIndex;
}

int elfTabula::AddScripts(esScript* script, DWORD tag)
{
    if (!script) return 0;
    std::vector<elfScript*> made;
    const int kind = script->GetKind();
    const UINT n = script->GetCount();
    const POINT* p = script->GetPoints();
    const DWORD ordinary = script->IsMark() ? 0 : elfScript::kOrdinary;
    const DWORD style = (script->IsBezier() ? elfScript::kBezier : 0) | (script->IsDashed() ? elfScript::kDashed : 0) |
                        ordinary | (script->IsClosed() ? elfScript::kFilled : 0);
    // The width is held in 16 bits: 70000 is limited to 65535 instead of wrapping round.
    const WORD width = (WORD)std::min<UINT>(script->GetWidth(), 0xFFFF);
    // Kinds up to 14, apart from 4, make no layer script here, but their content still goes to the
    // shared stroke below.
    if (p && n)
    {
        if (kind == 4)
            made.push_back(new elfScript(elfScript::kBezier | elfScript::kFilled | ordinary, script->GetColor(), p, (int)n));
        else if (kind == 17 && n >= 2)
        {
            // The style 12 is kOrdinary with kFilled, so the head is a filled figure listed in the
            // first box. It is born in the same step as the shaft, and one undo removes both.
            made.push_back(new elfLinear(style, script->GetColor(), width, p, 2));
            // The arrow head: the four points after the first.
            if (n >= 5) made.push_back(new elfScript(12, script->GetColor(), p + 1, 4));
        }
        else if (kind > 14)
            made.push_back(new elfLinear(style, script->GetColor(), width, p, (int)n));
    }
    for (elfScript* s : made)
    {
        // A new tag opens one step for the whole group: after the first script the tags match, so
        // the rest join it.
        if (m_dwTag != tag)
        {
            m_dwTag = tag;
            BeginStep(tag);
        }
        // The script is in the layer before its index enters a box, so a listed index can be
        // resolved.
        const int index = Append(s);
        elfInkBox& box = s->IsOrdinary() ? m_box1 : m_box2;
        box.Lock();
        box.Add((unsigned)index);
        box.Unlock();
        NotifyPage(s->IsOrdinary() ? 0x2 : 0x4);
        esStroke::m_dwPendingRevision = esStroke::GetShared(this)->GetRevision();
    }
    // The layer scripts hold their own copies of the points, so the content can now move to the
    // shared stroke and the source be emptied.
    TakeStroke(script);
    script->Clear();
    if (m_dwTag == tag) EndStep((int)tag);
    return made.empty() ? 0 : 1;
}

void elfTabula::TakeStroke(esScript* script)
{
    if (!script) return;
    esStroke* shared = esStroke::GetShared(this);
    shared->Lock();
    script->MoveTo(shared);
    shared->Unlock();
}

int elfTabula::SetActiveVertex(int index)
{
    return esStroke::GetShared(this)->SetActiveVertex(index);
}

int elfTabula::Undo()
{
    BothBoxes lock(m_box1, m_box2);
    if (m_nCurStep == 0) return 0;
    // No script is touched, only the step. One born at 3 and died at 5 is hidden at step 5, shows
    // again at 4 and vanishes at 2. Both boxes stay locked until their lists match the new step.
    m_nCurStep--;
    UpdateInkBoxes();
    return 1;
}

int elfTabula::Redo()
{
    BothBoxes lock(m_box1, m_box2);
    if (m_nCurStep >= m_nLastStep) return 0;
    m_nCurStep++;
    UpdateInkBoxes();
    return 1;
}

void elfTabula::SetInkCutter(const elfInkCutter* cutter)
{
    // The pointer is not owned: the registered object must live until it is replaced or
    // unregistered and no erasing still uses it.
    Cutter().store(cutter);
}

const elfInkCutter* elfTabula::GetInkCutter()
{
    return Cutter().load();
}

DWORD elfTabula::ChangeBoxes(const std::function<int(elfInkBox&)>& change)
{
    DWORD bits = 0;
    elfInkBox* boxes[2] = {&m_box1, &m_box2};
    const DWORD bitOf[2] = {0x2, 0x4};
    for (int b = 0; b < 2; b++)
    {
        // The change runs with its box locked, so it may take the script lock, as Append does, but
        // must not open a step, which locks both boxes from the first.
        boxes[b]->Lock();
        if (change(*boxes[b])) bits |= bitOf[b];
        boxes[b]->Unlock();
    }
    return bits;
}

// With step 6 just opened, a cut script dies at 6 and its remainder is born at 6: undoing to 5
// shows the whole script, redoing shows the remainder. The new list is built apart, so appended
// remainders are not cut again in the same pass.
int elfTabula::CutBox(elfInkBox& box, esGraphObject& eraser, const zRect& r)
{
    const elfInkCutter* cutter = GetInkCutter();
    std::vector<unsigned> list;
    list.reserve(box.m_list.size());
    int changed = 0;
    for (unsigned at : box.m_list)
    {
        elfScript* s = GetScript((int)at);
        if (!s || !Meets(s->GetBounds(), r))
        {
            list.push_back(at);
            continue;
        }
        // A dot has no path to cut, so it goes whole, even without a cutter.
        if (s->GetCount() == 1)
        {
            s->m_nDied = m_nLastStep;
            changed = 1;
            continue;
        }
        elfOutline rest;
        int cut = 0;
        try
        {
            cut = cutter ? cutter->Cut(*s, eraser, rest) : 0;
        }
        catch (...)
        {
            // A geometry failure keeps the script as it was.
            cut = 0;
        }
        // Whatever a failed cut may have left in rest is ignored.
        if (!cut)
        {
            list.push_back(at);
            continue;
        }
        s->m_nDied = m_nLastStep;
        changed = 1;
        // The remainder takes the original's place in the list; an empty one means the script was
        // erased completely.
        if (!rest.points.empty()) list.push_back((unsigned)Append(s->CloneWithPath(rest)));
    }
    if (changed)
    {
        box.SetList(std::move(list));
        // The tag, 0 since the step began, becomes nonzero and tells EndStep to keep the step.
        m_dwTag++;
    }
    return changed;
}

int elfTabula::EraseArea(esGraphObject* eraser)
{
    if (!eraser || IsEmpty()) return 0;
    // The step must be open before the boxes are cut, because deaths and births are stamped with
    // the last step.
    BeginStep(0);
    const zRect r = eraser->GetSolidRect(1);
    const DWORD bits = ChangeBoxes([&](elfInkBox& box) { return CutBox(box, *eraser, r); });
    EndStep((int)m_dwTag);
    const DWORD revision = esStroke::GetShared(this)->GetRevision();
    if (!bits)
    {
        esStroke::m_dwDrawnRevision = revision;
        return 0;
    }
    esStroke::m_dwPendingRevision = revision;
    NotifyPage(bits);
    return 1;
}

int elfTabula::FilterBox(elfInkBox& box, esGraphObject& eraser, const zRect& r)
{
    const elfInkCutter* cutter = GetInkCutter();
    std::vector<unsigned> list;
    list.reserve(box.m_list.size());
    for (unsigned at : box.m_list)
    {
        elfScript* s = GetScript((int)at);
        int touched = 0;
        if (s && Meets(s->GetBounds(), r))
        {
            try
            {
                touched = s->GetCount() == 1 || (cutter && cutter->Touches(*s, eraser)) ? 1 : 0;
            }
            catch (...)
            {
                touched = 0;
            }
        }
        if (touched)
            s->m_nDied = m_nLastStep;
        else
            list.push_back(at);
    }
    // This pass can only leave entries out, so equal sizes mean an unchanged list.
    if (list.size() == box.m_list.size()) return 0;
    box.SetList(std::move(list));
    m_dwTag++;
    return 1;
}

int elfTabula::EraseStrokes(esGraphObject* eraser)
{
    // The tag counts the box changes of the whole gesture: three changes leave it at 3 and the
    // step is kept, none leaves 0 and it is taken back. This must come before the empty check, or
    // a gesture that erased the last script could not end its step.
    if (!eraser)
    {
        EndStep((int)m_dwTag);
        return m_dwTag ? 1 : 0;
    }
    if (IsEmpty()) return 0;
    const zRect r = eraser->GetSolidRect(1);
    const DWORD bits = ChangeBoxes([&](elfInkBox& box) { return FilterBox(box, *eraser, r); });
    NotifyPage(bits);
    return bits ? 1 : 0;
}

int elfTabula::SweepAll()
{
    if (IsEmpty()) return 0;
    BeginStep(0);
    DWORD bits = 0;
    elfInkBox* boxes[2] = {&m_box1, &m_box2};
    const DWORD bitOf[2] = {0x2, 0x4};
    for (int b = 0; b < 2; b++)
    {
        elfInkBox& box = *boxes[b];
        box.Lock();
        if (box.GetCount())
        {
            for (unsigned i = 0; i < (unsigned)box.GetCount(); i++)
                if (elfScript* s = box.GetScript(i)) s->m_nDied = m_nLastStep;
            // The list is emptied after the stamping, which reads it. The scripts stay in the
            // layer, so undo can bring them back.
            box.RemoveAll();
            m_dwTag++;
            bits |= bitOf[b];
        }
        box.Unlock();
    }
    EndStep((int)m_dwTag);
    NotifyPage(bits);
    return bits ? 1 : 0;
}

void elfTabula::Clear()
{
    // Unlike SweepAll this deletes the scripts, so undo cannot restore them. The boxes are emptied
    // first so that no index is left pointing at a deleted script.
    BothBoxes lock(m_box1, m_box2);
    zSectionLocker scripts(&m_scriptsLock);
    m_box1.RemoveAll();
    m_box2.RemoveAll();
    m_scripts.clear();
    m_dwTag = 0;
    m_nLastStep = 0;
    m_nCurStep = 0;
}

int elfTabula::Render(D2DRenderTarget* target)
{
    if (m_pPage) return 0;
    const int any = IsEmpty() ? 0 : 1;
    // Marker ink goes first so that ordinary ink lies over it.
    m_box2.Render(target);
    m_box1.Render(target);
    return any;
}

void elfTabula::SetTraceWriter(TraceWriter writer)
{
    zSectionLocker lock(&WriterLock());
    Writer() = std::move(writer);
}

elfTabula::TraceWriter elfTabula::GetTraceWriter()
{
    zSectionLocker lock(&WriterLock());
    // The caller gets a copy and runs it outside the lock, so replacing the writer meanwhile does
    // not disturb a call in progress.
    return Writer();
}

std::unique_ptr<elfTabula> elfTabula::CopyVisible() const
{
    auto copy = std::make_unique<elfTabula>(m_nKind);
    const elfInkBox* boxes[2] = {&m_box1, &m_box2};
    for (int b = 0; b < 2; b++)
        for (unsigned i = 0; i < (unsigned)boxes[b]->GetCount(); i++)
        {
            const elfScript* s = boxes[b]->GetScript(i);
            if (!s) continue;
            // The copy is always a plain script, filled field by field to keep the figures as cut.
            // The new layer is at step 0 and Append gives birth step 0, so every copied script is
            // visible there.
            auto* dup = new elfScript(s->m_byStyle, s->m_dwColor, nullptr, 0);
            dup->m_byOrdinary = s->m_byOrdinary;
            dup->m_wWidth = s->m_wWidth;
            dup->m_points = s->m_points;
            dup->m_kinds = s->m_kinds;
            dup->m_rcBounds = s->m_rcBounds;
            (b == 0 ? copy->m_box1 : copy->m_box2).Add((unsigned)copy->Append(dup));
        }
    return copy;
}

namespace
{
int ScriptCount(const elfTabula& ink)
{
    return ink.GetInkBox(0)->GetCount() + ink.GetInkBox(1)->GetCount();
}

void ReportLost(int pageIndex, int scripts)
{
    PlatformDiagnostic("scene", "the ink of page %d (%d scripts) could not be written into the document", pageIndex,
                       scripts);
}

// Writes the ink with the writer registered now; 1 when written, else reported.
int WriteTraces(esPageList* list, int pageIndex, const elfTabula& ink)
{
    const elfTabula::TraceWriter writer = elfTabula::GetTraceWriter();
    if (writer && writer(list, pageIndex, ink)) return 1;
    ReportLost(pageIndex, ScriptCount(ink));
    return 0;
}
} // namespace

int elfTabula::SaveTraces(esPageList* list, int pageIndex) const
{
    if (IsEmpty()) return 0;
    // On this thread nothing can delete the layer during the call, so the writer reads it directly
    // without a copy.
    if (esDocQueue::IsDocThread()) return WriteTraces(list, pageIndex, *this);
    // The page and this layer are going away: the job keeps a copy.
    std::shared_ptr<const elfTabula> copy = CopyVisible();
    const int scripts = ScriptCount(*this);
    char what[64];
    // The longest text, with two numbers of 11 characters, takes 49 characters and the ending
    // null, which fits the 64.
    snprintf(what, sizeof what, "the ink of page %d (%d scripts)", pageIndex, scripts);
    // The shared pointer keeps the copied layer alive until the job is gone. A result of 1 means
    // queued; if the writing fails later, WriteTraces reports it from the job.
    if (esDocQueue::Post(list, [list, pageIndex, copy] { WriteTraces(list, pageIndex, *copy); }, what)) return 1;
    ReportLost(pageIndex, scripts);
    return 0;
}
