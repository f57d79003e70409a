// A page's ink: the boxes by index, and the page's way to them.
#include "document/canvas/esinktraces.h"

#include "document/brushes/esbrush.h"
#include "document/core/escolorset.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/scene/elftabula.h"
#include "document/segments/essegpoint.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"

#include <optional>

const WCHAR esInkTraces::classid_esInkTraces[] = u"esInkTraces";

int esInkTraces::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esInkTraces::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || esObject::isKindOf(name);
}

esInkTraces::~esInkTraces()
{
    Clear();
}

esShapeBox* esInkTraces::Make(int index)
{
    if (index < 0) return nullptr;
    if ((size_t)index >= m_index.size()) m_index.resize((size_t)index + 1, nullptr);
    if (!m_index[(size_t)index])
    {
        m_boxes.push_back(std::make_unique<esShapeBox>());
        m_boxes.back()->SetParent(this);
        m_index[(size_t)index] = m_boxes.back().get();
    }
    return m_index[(size_t)index];
}

esShapeBox* esInkTraces::Get(int index) const
{
    return index >= 0 && (size_t)index < m_index.size() ? m_index[(size_t)index] : nullptr;
}

int esInkTraces::Clear()
{
    if (m_boxes.empty()) return 0;
    m_index.clear();
    m_boxes.clear();
    return 1;
}

// ---------------------------------------------------------------- the page's ink

void esInkTracesDelete::operator()(esInkTraces* traces) const
{
    delete traces;
}

esShapeBox* esDocPage::MakeTraceBox(int index)
{
    m_inkTraces->SetParent(this);
    return m_inkTraces->Make(index);
}

esShapeBox* esDocPage::GetTrace(int index) const
{
    return m_inkTraces->Get(index);
}

int esDocPage::ClearInkTrace()
{
    return m_inkTraces->Clear();
}

void esDocPage::DrawTrace(int index, esRender* render) const
{
    if (esShapeBox* ink = GetTrace(index)) ink->Render(render);
}

void esDocPage::LoadTrace(int index, elfPage* scene, elfSubject* subject) const
{
    if (esShapeBox* ink = GetTrace(index)) ink->Load(scene, subject);
}

int esDocPage::IsHasInkTrance() const
{
    return m_inkTraces->HasBoxes();
}

// ---------------------------------------------------------------- ink played on the page

esShapeBase* esInkTraces::ToShape(const elfScript* script, int flag)
{
    if (!script || script->GetCount() < 1) return nullptr;
    if (script->GetCount() == 1)
    {
        // A dot is a point figure, whose radius is its pen's width.
        auto* dot = new esShapeLine(script->GetPoints()[0], ES_SEG_POINT, 0);
        esPenInfo* pen = dot->GetPenInfo();
        pen->m_crColor = script->GetColor();
        pen->m_nWidth = script->GetWidth() * 3 / 2;
        dot->RecalcLayout();
        return dot;
    }
    std::vector<POINT> pts(script->GetPoints(), script->GetPoints() + script->GetCount());
    std::vector<BYTE> types(script->GetKinds(), script->GetKinds() + script->GetCount());
    const int filled = script->GetStyle() & elfScript::kFilled;
    if (filled) types.back() |= 0x80;
    auto* shape = new esShapePath(pts.data(), types.data(), (int)pts.size());
    if (shape->IsEmpty())
    {
        delete shape;
        return nullptr;
    }
    esPenInfo* pen = shape->GetPenInfo();
    if (filled)
    {
        pen->m_crColor = 0;
        pen->m_nWidth = 0;
        shape->SetBrush(new esSolidBrush(esColorSet::MakeEpColorForAlpha(script->GetColor(), 255)));
        shape->m_dwFlags |= flag ? 0x6000 : 0x4000;
    }
    else
    {
        pen->m_crColor = script->GetColor();
        pen->m_nWidth = script->GetWidth();
        if (script->GetStyle() & elfScript::kDashed) pen->m_dwStyle = (pen->m_dwStyle & ~0xFFu) | 3;
    }
    return shape;
}

namespace
{
// The writer's tag for the document lock (the lock ignores it).
const int kInkWriteTag = 0x1E;
} // namespace

int esInkTraces::WriteInk(esPageList* list, int pageIndex, const elfTabula& ink)
{
    if (!list) return 0;
    // Background readers (thumbnails) stay out while the trace box and its shapes go in.
    std::optional<esProduct> guard;
    if (esBaseDoc* doc = list->GetDocument()) guard.emplace(doc, kInkWriteTag);
    if ((guard && !guard->IsLocked()) || pageIndex < 0 || pageIndex >= list->GetPaperCount()) return 0;
    const tag_EPPAPER* paper = list->GetPaper(pageIndex);
    esDocPage* page = paper ? paper->pPage : nullptr;
    // A page without a box for the index cannot take the ink: the caller reports it.
    if (!page || paper->nFirstGPage < 0) return 0;
    ink.SaveTraces(page, paper->nFirstGPage);
    // The ink is saved with the file, so keeping it is a change the user must not lose.
    if (esBaseDoc* doc = list->GetDocument()) doc->MarkChanged();
    return 1;
}

namespace
{
// Play pages reach the document through this writer when they go.
const int g_inkWriter = (elfTabula::SetTraceWriter(&esInkTraces::WriteInk), 1);
} // namespace
