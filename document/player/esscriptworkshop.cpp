// The ink tools of a window-side host: tool changes, colours and sizes per tool, the swap.
#include "document/player/esstage.h"

namespace
{
// Both hooks hold for the process, not for one workshop. The constructor reads them once, so
// installing hooks later leaves existing workshops with the ink input they already have.
esInkInputMaker g_inkInputMaker = nullptr;
esInkDefaultsSource g_inkDefaults = nullptr;

// Without the ink input installed: no ink, nothing to finish.
class esNoInkInput : public esInkInput
{
public:
    void OnPreWrite(elfLamp*) override {}
    void DownEvent(float, float, DWORD) override {}
    void MoveEvent(float, float, DWORD) override {}
    void UpEvent(float, float, DWORD) override {}
    void StartMiniSweep(float, float) override {}
    int OnTimer() override { return 1; }
    int CancelScript(int) override { return 0; }
    int UpdateStroke() override { return 0; }
    int IsActive() override { return 0; }
    int IsWritting() const override { return 0; }
    void OnLineColorChange(DWORD) override {}
    void OnLineWidthChange(int) override {}
};
} // namespace

void esScriptWorkshop::SetInkHooks(esInkInputMaker maker, esInkDefaultsSource defaults)
{
    g_inkInputMaker = maker;
    g_inkDefaults = defaults;
}

esScriptWorkshop::esScriptWorkshop()
{
    const esInkToolDefaults d = g_inkDefaults ? g_inkDefaults() : esInkToolDefaults{};
    m_crPen = d.pen;
    m_crLtr = d.ltr;
    m_crLine = d.line;
    m_nPenSize = d.penSize;
    m_nLtrSize = d.ltrSize;
    m_nLineWidth = d.lineWidth;
    m_crLast = m_crPen;
    if (g_inkInputMaker) m_pBuilder.reset(g_inkInputMaker(this));
    // Covers a missing maker as well as a maker that returned null, so m_pBuilder is set after
    // construction and its callers need no null test.
    if (!m_pBuilder) m_pBuilder = std::make_unique<esNoInkInput>();
}

esScriptWorkshop::~esScriptWorkshop() = default;

int esScriptWorkshop::ExitEraseMode()
{
    // Leaves the current tool only if its number is 7 or higher and the previous one differs: with
    // 7 held after 5, the baton goes back to 5 and the result is 1.
    if (m_nBaton < 7 || m_nBaton == m_nPrevBaton) return 0;
    m_nBaton = m_nPrevBaton;
    return 1;
}

void esScriptWorkshop::SetPenColor(DWORD argb)
{
    m_crPen = m_crLast = argb;
    // A newly chosen colour has to show at once. With the swap bit left set, GetPenColor(5) would
    // go on returning the line colour.
    m_wSwap &= (WORD)~1;
}

void esScriptWorkshop::SetLtrColor(DWORD argb)
{
    m_crLtr = m_crLast = argb;
    m_wSwap &= (WORD)~2;
}

void esScriptWorkshop::SetLineColor(DWORD argb)
{
    // m_crLast is left alone here: it keeps the last pen or ltr colour, which tools 1 to 4 draw
    // with while bit 4 of m_wSwap is set.
    m_crLine = argb;
    m_wSwap &= (WORD)~4;
}

int esScriptWorkshop::OnCursorChange(WORD cursor)
{
    switch (cursor)
    {
    case 3: m_wSwapMask = 1; return 1;
    case 4: m_wSwapMask = 2; return 1;
    case 5: m_wSwapMask = 4; return 1;
    default: return 0;
    }
}

void esScriptWorkshop::SwapColor()
{
    if (m_wSwap & m_wSwapMask)
        m_wSwap &= (WORD)~m_wSwapMask;
    else
        m_wSwap |= m_wSwapMask;
}

// The colour a swap would bring, so the opposite choice to GetPenColor: with mask 1 and bit 1
// clear, tool 5 draws in m_crPen and this returns m_crLine.
DWORD esScriptWorkshop::GetSwapColor() const
{
    switch (m_wSwapMask)
    {
    case 1: return m_wSwap & 1 ? m_crPen : m_crLine;
    case 2: return m_wSwap & 2 ? m_crLtr : m_crLine;
    case 4: return m_wSwap & 4 ? m_crLine : m_crLast;
    default: return 0;
    }
}

DWORD esScriptWorkshop::GetPenColor(int tool) const
{
    if (tool == 5) return m_wSwap & 1 ? m_crLine : m_crPen;
    if (tool == 6) return m_wSwap & 2 ? m_crLine : m_crLtr;
    if (tool >= 1 && tool <= 4) return m_wSwap & 4 ? m_crLast : m_crLine;
    return 0xFFFF0000;
}

UINT esScriptWorkshop::GetPenWidth(int tool) const
{
    switch (tool)
    {
    case 0: return 40;
    case 5: return m_nPenSize;
    case 6: return m_nLtrSize;
    case 7: return m_nErsSize;
    case 8: return m_nSwpSize;
    default: return tool < 5 ? m_nLineWidth : 40;
    }
}

void esScriptWorkshop::StartTimer(unsigned id)
{
    if (esPlayWindow* window = GetWindow()) window->SetTimer(id, 50);
}

void esScriptWorkshop::KillTimer(unsigned id)
{
    if (esPlayWindow* window = GetWindow()) window->KillTimer(id);
}
