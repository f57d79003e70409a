// The shared layout record and the per-paragraph slots.
#include "document/layout/eslayoutinfo.h"
#include "graphics/render/gdc.h"


// Makes the screen-compatible measuring context on demand and keeps the table of paragraph slots.
// The table has no slots until Init sizes it; until then GetSlot answers null and ClearFrom does
// nothing.
esLayoutInfo::esLayoutInfo()
    : m_dwFlags(0), m_dwHeightChanged(1), m_nPageHeight(0), m_pStyleSheet(nullptr), m_nCanvasManager(0),
      m_nPageCount(1)
{
}

esLayoutInfo::~esLayoutInfo() = default;

eg_gui::GDC* esLayoutInfo::GetMeasureDC()
{
    if (!m_pDC)
    {
        auto dc = std::make_unique<eg_gui::GDC>();
        // On failure m_pDC stays empty, so the next call tries again.
        if (!dc->CreateCompatibleDC(nullptr)) return nullptr;
        dc->SetMapMode(MM_TEXT);
        m_pDC = std::move(dc);
    }
    return m_pDC.get();
}

void esParaSlots::Init(int n)
{
    m_dwExtra1 = m_dwExtra2 = 0;
    m_pSlots.reset();
    m_nCount = n > 0 ? n : 0;
    if (m_nCount) m_pSlots = std::make_unique<tag_PARASTATE[]>((size_t)m_nCount);
}

tag_PARASTATE* esParaSlots::GetSlot(int index)
{
    if (index < 0 || index >= m_nCount) return nullptr;
    return &m_pSlots[(size_t)index];
}

void esParaSlots::ClearFrom(int index)
{
    if (index < 0) index = 0;
    // Assigning a value-initialized record zeroes the borrowed pointers too, and nothing they name
    // is deleted.
    for (int i = index; i < m_nCount; i++) m_pSlots[(size_t)i] = tag_PARASTATE();
}
