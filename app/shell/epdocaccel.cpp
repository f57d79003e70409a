// The document's key tables and the choice among them: the text keys while a text is edited,
// the drawing keys while a canvas is, the timeline keys in project mode, and the framework's own
// keys while a plain edit control has the focus, so typing there is not taken by the editor.
#include "app/shell/epdoc.h"

#include "app/agents/epuiagent.h"
#include "app/shell/epdocument.h"
#include "app/view/epdocview.h"
#include "app/shell/services/epkeytable.h"

#include <string_view>

namespace
{
// The drawing keys, while a canvas is edited.
constexpr epKeyRow kCanvasRows[] = {
    {'0', 0, 1519},
    {'0', FSHIFT, 1548},
    {'1', 0, 1502},
    {'1', FCONTROL, 1567},
    {'2', 0, 1503},
    {'2', FCONTROL, 1570},
    {'3', 0, 1514},
    {'3', FCONTROL, 1569},
    {'3', FSHIFT, 1532},
    {'4', 0, 1511},
    {'4', FCONTROL, 1572},
    {'4', FSHIFT, 1531},
    {'5', 0, 1513},
    {'5', FCONTROL, 1571},
    {'5', FSHIFT, 1538},
    {'6', 0, 1515},
    {'7', 0, 1504},
    {'7', FSHIFT, 1539},
    {'8', 0, 1506},
    {'8', FSHIFT, 1542},
    {'9', 0, 1507},
    {'9', FSHIFT, 1544},
    {'A', 0, 34445},
    {'A', FCONTROL, 32900},
    {'A', FSHIFT, 33311},
    {'B', 0, 33122},
    {'B', FSHIFT, 34336},
    {'B', FCONTROL | FSHIFT, 33130},
    {'C', 0, 34446},
    {'C', FCONTROL, ID_EDIT_COPY},
    {'C', FALT, 1652},
    {'D', 0, 34448},
    {'D', FCONTROL, 33315},
    {'E', 0, 5308},
    {'E', FCONTROL, 32818},
    {'E', FALT, 33389},
    {'F', 0, 34381},
    {'F', FSHIFT, 33119},
    {'G', 0, 32874},
    {'G', FCONTROL, 32875},
    {'G', FSHIFT, 33402},
    {'G', FCONTROL | FSHIFT, 571},
    {'H', 0, 33125},
    {'H', FCONTROL, 34733},
    {'H', FSHIFT, 33139},
    {'H', FCONTROL | FSHIFT, 33129},
    {'I', 0, 32792},
    {'I', FCONTROL, 34728},
    {'I', FCONTROL | FALT, ID_FILE_PRINT_PREVIEW},
    {'I', FSHIFT, 33127},
    {'I', FCONTROL | FSHIFT, 33394},
    {'J', 0, 521},
    {'J', FCONTROL | FSHIFT, 32923},
    {'K', 0, 33372},
    {'K', FCONTROL | FSHIFT, 32924},
    {'L', 0, 33120},
    {'L', FCONTROL, 32817},
    {'L', FSHIFT, 34333},
    {'M', 0, 33320},
    {'M', FCONTROL, 1138},
    {'N', 0, 34447},
    {'N', FCONTROL, ID_FILE_NEW},
    {'O', 0, 545},
    {'O', FCONTROL, ID_FILE_OPEN},
    {'O', FALT, 2089},
    {'O', FSHIFT, 33126},
    {'P', 0, 33313},
    {'P', FCONTROL | FALT, 34792},
    {'Q', 0, 34676},
    {'Q', FSHIFT, 611},
    {'R', 0, 33123},
    {'R', FCONTROL, 32819},
    {'R', FALT, 33137},
    {'R', FSHIFT, 34334},
    {'S', 0, 33383},
    {'S', FCONTROL, ID_FILE_SAVE},
    {'T', 0, 33121},
    {'T', FSHIFT, 34335},
    {'U', 0, 546},
    {'U', FCONTROL, 33314},
    {'V', 0, 33124},
    {'V', FCONTROL, ID_EDIT_PASTE},
    {'V', FALT, 32996},
    {'V', FSHIFT, 33140},
    {'V', FCONTROL | FSHIFT, 32995},
    {VK_DELETE, 0, 32886},
    {VK_DOWN, FCONTROL | FSHIFT, 2004},
    {VK_END, 0, 629},
    {VK_ESCAPE, FSHIFT, 32905},
    {VK_F12, 0, 34463},
    {VK_F3, 0, 33449},
    {VK_F9, 0, 1129},
    {VK_HOME, 0, 626},
    {VK_LEFT, FCONTROL | FSHIFT, 2001},
    {VK_OEM_2, 0, 34450},
    {VK_OEM_3, 0, 1501},
    {VK_OEM_5, 0, 2005},
    {VK_OEM_COMMA, 0, 33136},
    {VK_OEM_MINUS, 0, 1512},
    {VK_OEM_PERIOD, 0, 33134},
    {VK_OEM_PLUS, 0, 1508},
    {VK_RETURN, 0, 33135},
    {VK_RIGHT, FCONTROL | FSHIFT, 2002},
    {VK_UP, FCONTROL | FSHIFT, 2003},
    {'W', 0, 34687},
    {'W', FSHIFT, 33435},
    {'W', FCONTROL | FSHIFT, 33128},
    {'X', 0, 33431},
    {'X', FCONTROL, ID_EDIT_CUT},
    {'X', FALT, 1651},
    {'X', FSHIFT, 940},
    {'Y', 0, 33051},
    {'Z', 0, 34449},
    {VK_F8, 0, 33317},
};
constexpr auto kCanvasKeys = epStoredKeys(kCanvasRows);

// The timeline keys, in project mode.
constexpr epKeyRow kTimelineRows[] = {
    {VK_BACK, 0, 34811},
    {'F', 0, 34813},
    {VK_DELETE, 0, 34812},
    {'Q', 0, 34824},
    {'E', 0, 34825},
    {'P', 0, EP_ID_ACTION_PROPERTIES},
    {'U', 0, 34810},
    {'B', 0, 33122},
    {'B', FCONTROL | FSHIFT, 33130},
    {'B', FSHIFT, 34336},
    {'L', FSHIFT, 34333},
    {'R', FSHIFT, 34334},
    {'T', FSHIFT, 34335},
    {'H', 0, 33125},
    {'W', FCONTROL | FSHIFT, 33128},
    {'O', FSHIFT, 33126},
    {'L', 0, 33120},
    {'R', 0, 33123},
    {'T', 0, 33121},
    {'V', 0, 33124},
    {'H', FCONTROL | FSHIFT, 33129},
    {'I', FSHIFT, 33127},
    {'Z', 0, 34449},
    {VK_OEM_2, 0, 34450},
    {'A', 0, 34445},
    {'N', 0, 34447},
    {'C', 0, 34446},
    {'D', 0, 34448},
    {VK_ESCAPE, FSHIFT, 32905},
    {VK_F7, 0, 34856},
    {VK_F6, 0, 34855},
    {VK_F5, 0, 34854},
    {VK_F8, 0, 34858},
    {VK_F9, 0, 34857},
    {'N', FCONTROL, ID_FILE_NEW},
    {'O', FCONTROL, ID_FILE_OPEN},
    {'H', FSHIFT, 33139},
    {VK_RETURN, 0, 33135},
    {VK_OEM_COMMA, 0, 33136},
    {VK_OEM_PERIOD, 0, 33134},
    {'R', FALT, 33137},
    {'M', FCONTROL, 1138},
    {'V', FSHIFT, 33140},
    {VK_ESCAPE, 0, 34842},
};
constexpr auto kTimelineKeys = epStoredKeys(kTimelineRows);

const PlatformResource kDocKeyResources[] = {
    {RT_ACCELERATOR, MAKEINTRESOURCEW(EP_ACCEL_CANVAS), kCanvasKeys.data(), sizeof(kCanvasKeys)},
    {RT_ACCELERATOR, MAKEINTRESOURCEW(EP_ACCEL_TIMELINE), kTimelineKeys.data(), sizeof(kTimelineKeys)},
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
