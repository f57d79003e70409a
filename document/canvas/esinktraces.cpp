// A page's ink: the boxes by index, and the page's way to them.
#include "document/canvas/esinktraces.h"

#include "document/doc/esdocpage.h"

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

esShapeBox* esDocPage::MakeTraceBox(int index)
{
    m_inkTraces.SetParent(this);
    return m_inkTraces.Make(index);
}

esShapeBox* esDocPage::GetTrace(int index) const
{
    return m_inkTraces.Get(index);
}

int esDocPage::ClearInkTrace()
{
    return m_inkTraces.Clear();
}

int esDocPage::IsHasInkTrance() const
{
    return m_inkTraces.HasBoxes();
}
