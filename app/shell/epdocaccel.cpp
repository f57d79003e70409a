// The document's key tables and the choice among them: the text keys while a text is edited,
// the drawing keys while a canvas is, the timeline keys in project mode, and the framework's own
// keys while a plain edit control has the focus, so typing there is not taken by the editor.
#include "app/shell/epdoc.h"

#include "app/agents/epuiagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"

#include <string_view>

namespace
{
constexpr WORD kLastKey = 0x80;

const ACCELTABLEENTRY kCanvasKeys[] = {
    {FVIRTKEY, '0', 1519, 0},
    {FVIRTKEY | FSHIFT, '0', 1548, 0},
    {FVIRTKEY, '1', 1502, 0},
    {FVIRTKEY | FCONTROL, '1', 1567, 0},
    {FVIRTKEY, '2', 1503, 0},
    {FVIRTKEY | FCONTROL, '2', 1570, 0},
    {FVIRTKEY, '3', 1514, 0},
    {FVIRTKEY | FCONTROL, '3', 1569, 0},
    {FVIRTKEY | FSHIFT, '3', 1532, 0},
    {FVIRTKEY, '4', 1511, 0},
    {FVIRTKEY | FCONTROL, '4', 1572, 0},
    {FVIRTKEY | FSHIFT, '4', 1531, 0},
    {FVIRTKEY, '5', 1513, 0},
    {FVIRTKEY | FCONTROL, '5', 1571, 0},
    {FVIRTKEY | FSHIFT, '5', 1538, 0},
    {FVIRTKEY, '6', 1515, 0},
    {FVIRTKEY, '7', 1504, 0},
    {FVIRTKEY | FSHIFT, '7', 1539, 0},
    {FVIRTKEY, '8', 1506, 0},
    {FVIRTKEY | FSHIFT, '8', 1542, 0},
    {FVIRTKEY, '9', 1507, 0},
    {FVIRTKEY | FSHIFT, '9', 1544, 0},
    {FVIRTKEY, 'A', 34445, 0},
    {FVIRTKEY | FCONTROL, 'A', 32900, 0},
    {FVIRTKEY | FSHIFT, 'A', 33311, 0},
    {FVIRTKEY, 'B', 33122, 0},
    {FVIRTKEY | FSHIFT, 'B', 34336, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, 'B', 33130, 0},
    {FVIRTKEY, 'C', 34446, 0},
    {FVIRTKEY | FCONTROL, 'C', 57634, 0},
    {FVIRTKEY | FALT, 'C', 1652, 0},
    {FVIRTKEY, 'D', 34448, 0},
    {FVIRTKEY | FCONTROL, 'D', 33315, 0},
    {FVIRTKEY, 'E', 5308, 0},
    {FVIRTKEY | FCONTROL, 'E', 32818, 0},
    {FVIRTKEY | FALT, 'E', 33389, 0},
    {FVIRTKEY, 'F', 34381, 0},
    {FVIRTKEY | FSHIFT, 'F', 33119, 0},
    {FVIRTKEY, 'G', 32874, 0},
    {FVIRTKEY | FCONTROL, 'G', 32875, 0},
    {FVIRTKEY | FSHIFT, 'G', 33402, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, 'G', 571, 0},
    {FVIRTKEY, 'H', 33125, 0},
    {FVIRTKEY | FCONTROL, 'H', 34733, 0},
    {FVIRTKEY | FSHIFT, 'H', 33139, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, 'H', 33129, 0},
    {FVIRTKEY, 'I', 32792, 0},
    {FVIRTKEY | FCONTROL, 'I', 34728, 0},
    {FVIRTKEY | FCONTROL | FALT, 'I', 57609, 0},
    {FVIRTKEY | FSHIFT, 'I', 33127, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, 'I', 33394, 0},
    {FVIRTKEY, 'J', 521, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, 'J', 32923, 0},
    {FVIRTKEY, 'K', 33372, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, 'K', 32924, 0},
    {FVIRTKEY, 'L', 33120, 0},
    {FVIRTKEY | FCONTROL, 'L', 32817, 0},
    {FVIRTKEY | FSHIFT, 'L', 34333, 0},
    {FVIRTKEY, 'M', 33320, 0},
    {FVIRTKEY | FCONTROL, 'M', 1138, 0},
    {FVIRTKEY, 'N', 34447, 0},
    {FVIRTKEY | FCONTROL, 'N', 57600, 0},
    {FVIRTKEY, 'O', 545, 0},
    {FVIRTKEY | FCONTROL, 'O', 57601, 0},
    {FVIRTKEY | FALT, 'O', 2089, 0},
    {FVIRTKEY | FSHIFT, 'O', 33126, 0},
    {FVIRTKEY, 'P', 33313, 0},
    {FVIRTKEY | FCONTROL | FALT, 'P', 34792, 0},
    {FVIRTKEY, 'Q', 34676, 0},
    {FVIRTKEY | FSHIFT, 'Q', 611, 0},
    {FVIRTKEY, 'R', 33123, 0},
    {FVIRTKEY | FCONTROL, 'R', 32819, 0},
    {FVIRTKEY | FALT, 'R', 33137, 0},
    {FVIRTKEY | FSHIFT, 'R', 34334, 0},
    {FVIRTKEY, 'S', 33383, 0},
    {FVIRTKEY | FCONTROL, 'S', 57603, 0},
    {FVIRTKEY, 'T', 33121, 0},
    {FVIRTKEY | FSHIFT, 'T', 34335, 0},
    {FVIRTKEY, 'U', 546, 0},
    {FVIRTKEY | FCONTROL, 'U', 33314, 0},
    {FVIRTKEY, 'V', 33124, 0},
    {FVIRTKEY | FCONTROL, 'V', 57637, 0},
    {FVIRTKEY | FALT, 'V', 32996, 0},
    {FVIRTKEY | FSHIFT, 'V', 33140, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, 'V', 32995, 0},
    {FVIRTKEY, VK_DELETE, 32886, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, VK_DOWN, 2004, 0},
    {FVIRTKEY, VK_END, 629, 0},
    {FVIRTKEY | FSHIFT, VK_ESCAPE, 32905, 0},
    {FVIRTKEY, VK_F12, 34463, 0},
    {FVIRTKEY, VK_F3, 33449, 0},
    {FVIRTKEY, VK_F9, 1129, 0},
    {FVIRTKEY, VK_HOME, 626, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, VK_LEFT, 2001, 0},
    {FVIRTKEY, 191, 34450, 0},
    {FVIRTKEY, 192, 1501, 0},
    {FVIRTKEY, 220, 2005, 0},
    {FVIRTKEY, 188, 33136, 0},
    {FVIRTKEY, 189, 1512, 0},
    {FVIRTKEY, 190, 33134, 0},
    {FVIRTKEY, 187, 1508, 0},
    {FVIRTKEY, VK_RETURN, 33135, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, VK_RIGHT, 2002, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, VK_UP, 2003, 0},
    {FVIRTKEY, 'W', 34687, 0},
    {FVIRTKEY | FSHIFT, 'W', 33435, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, 'W', 33128, 0},
    {FVIRTKEY, 'X', 33431, 0},
    {FVIRTKEY | FCONTROL, 'X', 57635, 0},
    {FVIRTKEY | FALT, 'X', 1651, 0},
    {FVIRTKEY | FSHIFT, 'X', 940, 0},
    {FVIRTKEY, 'Y', 33051, 0},
    {FVIRTKEY, 'Z', 34449, 0},
    {FVIRTKEY | kLastKey, VK_F8, 33317, 0},
};

const ACCELTABLEENTRY kTimelineKeys[] = {
    {FVIRTKEY, VK_BACK, 34811, 0},
    {FVIRTKEY, 'F', 34813, 0},
    {FVIRTKEY, VK_DELETE, 34812, 0},
    {FVIRTKEY, 'Q', 34824, 0},
    {FVIRTKEY, 'E', 34825, 0},
    {FVIRTKEY, 'P', 34809, 0},
    {FVIRTKEY, 'U', 34810, 0},
    {FVIRTKEY, 'B', 33122, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, 'B', 33130, 0},
    {FVIRTKEY | FSHIFT, 'B', 34336, 0},
    {FVIRTKEY | FSHIFT, 'L', 34333, 0},
    {FVIRTKEY | FSHIFT, 'R', 34334, 0},
    {FVIRTKEY | FSHIFT, 'T', 34335, 0},
    {FVIRTKEY, 'H', 33125, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, 'W', 33128, 0},
    {FVIRTKEY | FSHIFT, 'O', 33126, 0},
    {FVIRTKEY, 'L', 33120, 0},
    {FVIRTKEY, 'R', 33123, 0},
    {FVIRTKEY, 'T', 33121, 0},
    {FVIRTKEY, 'V', 33124, 0},
    {FVIRTKEY | FCONTROL | FSHIFT, 'H', 33129, 0},
    {FVIRTKEY | FSHIFT, 'I', 33127, 0},
    {FVIRTKEY, 'Z', 34449, 0},
    {FVIRTKEY, 191, 34450, 0},
    {FVIRTKEY, 'A', 34445, 0},
    {FVIRTKEY, 'N', 34447, 0},
    {FVIRTKEY, 'C', 34446, 0},
    {FVIRTKEY, 'D', 34448, 0},
    {FVIRTKEY | FSHIFT, VK_ESCAPE, 32905, 0},
    {FVIRTKEY, VK_F7, 34856, 0},
    {FVIRTKEY, VK_F6, 34855, 0},
    {FVIRTKEY, VK_F5, 34854, 0},
    {FVIRTKEY, VK_F8, 34858, 0},
    {FVIRTKEY, VK_F9, 34857, 0},
    {FVIRTKEY | FCONTROL, 'N', 57600, 0},
    {FVIRTKEY | FCONTROL, 'O', 57601, 0},
    {FVIRTKEY | FSHIFT, 'H', 33139, 0},
    {FVIRTKEY, VK_RETURN, 33135, 0},
    {FVIRTKEY, 188, 33136, 0},
    {FVIRTKEY, 190, 33134, 0},
    {FVIRTKEY | FALT, 'R', 33137, 0},
    {FVIRTKEY | FCONTROL, 'M', 1138, 0},
    {FVIRTKEY | FSHIFT, 'V', 33140, 0},
    {FVIRTKEY | kLastKey, VK_ESCAPE, 34842, 0},
};

const PlatformResource kDocKeyResources[] = {
    {RT_ACCELERATOR, MAKEINTRESOURCEW(EP_ACCEL_CANVAS), kCanvasKeys, sizeof(kCanvasKeys)},
    {RT_ACCELERATOR, MAKEINTRESOURCEW(EP_ACCEL_TIMELINE), kTimelineKeys, sizeof(kTimelineKeys)},
};

// Loaded once by the application, in the order text, canvas, timeline.
HACCEL s_accelText = nullptr;
HACCEL s_accelCanvas = nullptr;
HACCEL s_accelTimeline = nullptr;

HACCEL LoadTable(UINT id)
{
    LPCWSTR name = MAKEINTRESOURCEW(id);
    return ::LoadAcceleratorsW(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
}

void FreeTable(HACCEL& table)
{
    if (table) ::DestroyAcceleratorTable(table);
    table = nullptr;
}
} // namespace

void epDoc::LoadAccelerators()
{
    static const BOOL registered = PlatformRegisterResources(nullptr, kDocKeyResources, 2);
    (void)registered;
    epDocView::RegisterKeyTables();
    if (!s_accelText) s_accelText = LoadTable(EP_ACCEL_TEXT);
    if (!s_accelCanvas) s_accelCanvas = LoadTable(EP_ACCEL_CANVAS);
    if (!s_accelTimeline) s_accelTimeline = LoadTable(EP_ACCEL_TIMELINE);
}

void epDoc::FreeAccelerators()
{
    FreeTable(s_accelText);
    FreeTable(s_accelCanvas);
    FreeTable(s_accelTimeline);
}

HACCEL epDoc::GetDefaultAccelerator()
{
    epDocView* view = nullptr;
    if (CWnd* focus = CWnd::GetFocus())
    {
        view = dynamic_cast<epDocView*>(focus);
        if (!view)
        {
            // A plain edit control inside the document window keeps the framework's keys.
            WCHAR name[8] = {};
            ::GetClassNameW(focus->GetSafeHwnd(), name, 8);
            if (std::u16string_view(name) == u"Edit") return COleServerDoc::GetDefaultAccelerator();
        }
    }
    if (m_pDocument->IsProjectMode()) return s_accelTimeline;
    if (m_pDocument->GetTUI(ES_TUI_ANY)) return s_accelText;
    if (!HasActiveCanvas()) return nullptr;
    if (!view) return s_accelCanvas;
    // The label tool takes letters as labels.
    if (view->GetAgent()->GetActiveTool() == EP_TOOL_LABEL) return nullptr;
    return s_accelCanvas;
}

BOOL epDoc::HasActiveCanvas() const
{
    // The canvas being edited is held by the agent that edits it.
    BOOL found = FALSE;
    m_pDocument->ForEachAgent([&found](epUIAgent* agent) { found |= agent->GetActiveCanvas() != nullptr; });
    return found;
}
