// The cursor over the view: what a click would do there, decided from the tool, the edit mode
// and what lies under the pointer (the text's table lines and handles, the shapes, guide lines,
// the page border). Numbered cursors are the program's own, drawn here.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <winicon.h>

#include <cstring>
#include <list>
#include <vector>

#include "app/agents/epviewcaret.h"
#include "app/shell/services/epdrawncursor.h"
#include "app/shell/services/epprogramcursor.h"
#include "app/view/epwindow.h"
#include "base/zfile.h"
#include "document/core/ephost.h"
#include "document/core/essettings.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "document/edit/estextui.h"
#include "document/geometry/eshittest.h"
#include "document/segments/esrefline.h"
#include "document/segments/essegplaceholder.h"
#include "document/tables/estable.h"
#include "ui/controls/xdrager.h"
#include "ui/frame/xpopupmenu.h"

namespace
{
// System cursors by their IDC_* numbers.
const int kArrow = 32512, kIBeam = 32513, kCross = 32515, kSizeNWSE = 32642, kSizeWE = 32644, kSizeNS = 32645,
          kSizeAll = 32646, kHand = 32649;
// The temporary edit modes and the plain text tools.
const DWORD kModeTemporary = 0xF000;
const int kCursorFirstMouseTool = 10;
const int kCreationTools = 0x7FFFFFF;
// The document's two guide-line flags; either switches the guide-line cursor off.
const DWORD kCursorGuideLineBlocked = ES_HDR_REFLINE_A | ES_HDR_REFLINE_B;
// Within this of the page's text area, outside it, the hover is on the border line.
const int kBorderOuterBand = 3000;
// Over the anchor mark of the active canvas.
const int kCursorAnchorMark = 2264;
// The edit state of a hit on a placeholder's icon.
const int kCursorEditHolder = 340;
// The creation tool that adds a row or a chain link to a dimension.
const int kChildLabelTool = 0x8008805;

// The program's cursors, each a 32 x 32 picture of 1 (black), 2 (white) and blank, drawn from
// 16 x 16 rows doubled; the hot spot in picture pixels.
struct Drawn
{
    int id;
    POINT hot;
    const char* rows[16];
};
// '#' black, '.' white edge, ' ' clear.
const Drawn kDrawn[] = {
    {456, {16, 16}, {"      ....      ", "      .##.      ", "      .##.      ", "   .  .##.  .   ",
                     "  .#. .##. .#.  ", " .##...##...##. ", ".############## ", ".############## ",
                     " .##...##...##. ", "  .#. .##. .#.  ", "   .  .##.  .   ", "      .##.      ",
                     "      .##.      ", "      .##.      ", "      ....      ", "                "}},
    {457, {16, 16}, {"       ..       ", "      .##.      ", "     .####.     ", "      .##.      ",
                     "      .##.      ", "................", "################", "################",
                     "................", "      .##.      ", "      .##.      ", "     .####.     ",
                     "      .##.      ", "       ..       ", "                ", "                "}},
    {1788, {16, 16}, {"       ..       ", "      .##.      ", "     .####.     ", "  .   .##.   .  ",
                      " .#.  .##.  .#. ", ".##############.", ".##############.", " .#.  .##.  .#. ",
                      "  .   .##.   .  ", "     .####.     ", "      .##.   .. ", "       ..   .##.",
                      "            .##.", "           .####", "           .####", "            ... "}},
    {904, {30, 2}, {"             .#.", "            .##.", "           .###.", "          .####.",
                    "         .#####.", "        .######.", "       .#######.", "        ..####. ",
                    "          .##.  ", "          .#.   ", "          ..    ", "                ",
                    "                ", "                ", "                ", "                "}},
    {906, {16, 30}, {"      ....      ", "      .##.      ", "      .##.      ", "      .##.      ",
                     "      .##.      ", "      .##.      ", "      .##.      ", "  .....##.....  ",
                     "  .##########.  ", "   .########.   ", "    .######.    ", "     .####.     ",
                     "      .##.      ", "       ..       ", "                ", "                "}},
    {1799, {2, 2}, {".#.             ", ".##.            ", ".###.           ", ".####.          ",
                    ".#####.         ", ".######.        ", ".#######.       ", ".######.        ",
                    ".##.##.         ", ".#. .##.        ", "..  .##.        ", "     .##.       ",
                    "     .##.       ", "      ..        ", "                ", "                "}},
    {2264, {16, 16}, {"       ..       ", "      .##.      ", "      #..#      ", "      .##.      ",
                      "   ....##....   ", "   .########.   ", "    ...##...    ", "       ##       ",
                      "       ##       ", "  ..   ##   ..  ", " .##.  ##  .##. ", "  .##. ## .##.  ",
                      "   .########.   ", "    .######.    ", "      ....      ", "                "}},
    {1973, {2, 2}, {"..              ", ".#.             ", "  .  ##########.", "     #........#.",
                    "     #.      .#.", "     #.      .#.", "     #.      .#.", "     #.      .#.",
                    "     #.      .#.", "     #........#.", "     ##########.", "      ..........",
                    "                ", "                ", "                ", "                "}},
    {973, {2, 28}, {"        .####.  ", "        .####.  ", "        .####.  ", "       .######. ",
                    "       .######. ", "      .########.", "       ..#..#.  ", "        .##.    ",
                    "       .##.     ", "      .##.      ", "     .##.       ", "    .##.        ",
                    "   .##.         ", "  .##.          ", " .#.            ", " ..             "}},
    {974, {2, 28}, {"  ..    .####.  ", " .#.    .####.  ", ".###.   .####.  ", " .#.   .######. ",
                    "  ..   .######. ", "      .########.", "       ..#..#.  ", "        .##.    ",
                    "       .##.     ", "      .##.      ", "     .##.       ", "    .##.        ",
                    "   .##.         ", "  .##.          ", " .#.            ", " ..             "}},
    {1110, {16, 16}, {"       ..       ", "       .#.      ", "       .#.      ", "       .#.      ",
                      "       .#.      ", "       .#.      ", "       .#.      ", ".......   ......",
                      "######## .######", ".......   ......", "       .#.      ", "       .#.  ..  ",
                      "       .#. .##. ", "       .#..####.", "       .#. .##. ", "        .  ..   "}},
    // The dimension's child tools: a cross with a new row under it, and with a link on.
    {622, {16, 16}, {"       ..       ", "       .#.      ", "       .#.      ", "       .#.      ",
                     "       .#.      ", "       .#.      ", "       .#.      ", ".......   ......",
                     "######## .######", ".......   ......", "       .#.      ", "       .#.      ",
                     "       .#......." , "       .#.######", "        . ......", "                "}},
    {623, {16, 16}, {"       ..       ", "       .#.      ", "       .#.      ", "       .#.      ",
                     "       .#.      ", "       .#.      ", "       .#.      ", ".......   ......",
                     "######## .######", ".......   ......", "       .#.  .#. ", "       .#. .#.#.",
                     "       .#..#...#", "       .#. .#.#.", "        .   .#. ", "                "}},
};

std::vector<BYTE> StoredCursor(const Drawn& d)
{
    const epDrawnCursor c = epDrawCursor((WORD)d.hot.x, (WORD)d.hot.y,
                                         [&d](int x, int y) -> DWORD
                                         {
                                             const char ch = d.rows[y / 2][x / 2];
                                             return ch == '#' ? 0xFF000000 : ch == '.' ? 0xFFFFFFFF : 0;
                                         });
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&c);
    return std::vector<BYTE>(bytes, bytes + sizeof c);
}

// Registers the drawn cursors when the library loads.
struct CursorRegistrar
{
    CursorRegistrar()
    {
        static std::vector<std::vector<BYTE>> stored;
        static std::vector<PlatformResource> resources;
        for (const Drawn& d : kDrawn)
            stored.push_back(StoredCursor(d));
        for (size_t i = 0; i < stored.size(); i++)
            resources.push_back(PlatformResource{RT_CURSOR, MAKEINTRESOURCEW(kDrawn[i].id), stored[i].data(),
                                                 (DWORD)stored[i].size()});
        PlatformRegisterResources(epViewCaret::GetModule(), resources.data(), (int)resources.size());
        // The panes below the view show the same numbered cursors.
        epSetProgramCursorLoader(&epUIViewAgent::LoadProgramCursor);
    }
};
const CursorRegistrar g_cursorRegistrar;

// The cursors drawn from their SVGs at build time ("Images/Cursors.cur" beside the program):
// "PLCU", then per cursor its id, its byte count and its stored form. Read once; a damaged or
// missing file registers what came before the damage, and the numbers without a picture show
// the arrow.
const char kCursorFileMagic[4] = {'P', 'L', 'C', 'U'};
// No cursor set of ours comes near this; a larger file is not ours.
const LONG kCursorFileLimit = 4 << 20;
// The stored form of a 32 x 32 cursor: hot spot, header, pixels and mask.
const DWORD kStoredCursorBytes = 4 + sizeof(BITMAPINFOHEADER) + 32 * 32 * 4 + 32 * 32 / 8;

DWORD CursorFileDword(const BYTE* at)
{
    return (DWORD)at[0] | (DWORD)at[1] << 8 | (DWORD)at[2] << 16 | (DWORD)at[3] << 24;
}

// The cursors of one set file; what came before a damaged entry. Each file's bytes are kept for
// the run, since the registered resources borrow them.
int RegisterCursorFile(const zwstr& path)
{
    static std::list<std::vector<BYTE>> files;
    zFile file;
    if (!file.Open(path, zFile::modeRead, 1)) return 0;
    const LONG length = file.GetLength();
    if (length < 4 || length > kCursorFileLimit) return 0;
    std::vector<BYTE> bytes((size_t)length);
    if (file.Read(bytes.data(), (DWORD)length) != 1 || std::memcmp(bytes.data(), kCursorFileMagic, 4) != 0) return 0;
    std::vector<std::pair<DWORD, size_t>> found;
    for (size_t at = 4; bytes.size() - at >= 8;)
    {
        const DWORD id = CursorFileDword(&bytes[at]), size = CursorFileDword(&bytes[at + 4]);
        at += 8;
        if (id == 0 || id > 0xFFFF || size != kStoredCursorBytes || bytes.size() - at < size) break;
        found.emplace_back(id, at);
        at += size;
    }
    if (found.empty()) return 0;
    const std::vector<BYTE>& kept = files.emplace_back(std::move(bytes));
    std::vector<PlatformResource> resources;
    for (const auto& [id, at] : found)
        resources.push_back(PlatformResource{RT_CURSOR, MAKEINTRESOURCEW(id), &kept[at], kStoredCursorBytes});
    return PlatformRegisterResources(epViewCaret::GetModule(), resources.data(), (int)resources.size())
               ? (int)resources.size()
               : 0;
}
} // namespace

int epUIViewAgent::RegisterCursorSet(const WCHAR* path)
{
    return RegisterCursorFile(path ? zwstr(path) : epGetAppPath() + u"Images/Cursors.cur");
}

HCURSOR epUIViewAgent::LoadProgramCursor(int id)
{
    static const int registered = RegisterCursorSet(nullptr);
    (void)registered;
    // Loaded once each: the handles are the program's for as long as it runs.
    static std::vector<std::pair<int, HCURSOR>> loaded;
    for (const auto& l : loaded)
        if (l.first == id) return l.second;
    HCURSOR cursor = ::LoadCursorW(reinterpret_cast<HINSTANCE>(epViewCaret::GetModule()), MAKEINTRESOURCEW(id));
    if (cursor) loaded.emplace_back(id, cursor);
    return cursor;
}

int epUIViewAgent::GetHitCursorId(int selType, int handle, WORD objectType, int refLineMode)
{
    const int t = handle;
    switch (selType)
    {
    case 1:
    case 5: return objectType == 0x2020 ? 1985 : 885;
    case 2: return 773;
    case 3: return 1894;
    case 4: return 1808;
    case 6: return 1801;
    case 7:
    case 8:
    case 11:
    case 12:
    case 33: return 140;
    case 13:
        if (t == 1 || t == 5) return refLineMode ? 1809 : 497;
        if (t == 3 || t == 7) return refLineMode ? 1809 : 5152;
        return 336;
    case 32: return 336;
    case 14:
        if (refLineMode) return 141;
        if (t == 0 || t == 4) return 142;
        if (t == 1 || t == 5) return 141;
        if (t == 2 || t == 6) return 143;
        return 144;
    case 18: return 144;
    case 16:
    case 49: return 145;
    case 17: return 1140;
    case 20:
    case 22:
    case 24:
    case 25: return 810;
    case 21:
    case 26: return 1802;
    case 23: return 1806;
    case 27: return 1;
    case 28: return 1469;
    case 30: return 774;
    case 31: {
        static const int kCorners[] = {1790, 1791, 1792, 1789, 1793, 1794, 1795, 1796};
        return t >= 0 && t <= 7 ? kCorners[t] : 0;
    }
    case 50:
    case 51:
        if (t == 0 || t == 2) return 142;
        if (t == 1 || t == 3) return 143;
        if (t == 4 || t == 6) return 141;
        return 144;
    case 52:
        if (t == 1 || t == 2) return 456;
        if (t == 3 || t == 4) return 457;
        return 0;
    default: return 0;
    }
}

int epUIViewAgent::ShowCursorId(int id)
{
    if (id <= 0) return 0;
    HCURSOR cursor = nullptr;
    if (id == 1) id = kIBeam;
    if (id >= kArrow)
        cursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(id));
    else
        cursor = LoadProgramCursor(id);
    // A number without a picture of ours shows the arrow, never nothing.
    if (!cursor) cursor = ::LoadCursorW(nullptr, IDC_ARROW);
    m_nLastCursorId = id;
    ::SetCursor(cursor);
    return 1;
}

int epUIViewAgent::HitTestPageBorder(int mode, POINT docPt)
{
    esDocument* doc = GetDocument();
    if (!doc || GetMouseLock() || IsHomeWork(0) || IsEmbedded() || IsInPlaceActive() || m_volume.IsInvalid()) return 0;
    RECT page;
    m_volume.GetPageRect(-1, &page, 0);
    const int x = docPt.x, y = docPt.y;
    if (mode == 1 || mode == 2)
    {
        // With the caret in a table of the text the margins stay.
        esTextUI* ui = GetTUI(23);
        esTable* table = ui ? ui->GetActiveTable() : nullptr;
        if (table && table->type() != ES_TYPE_TOP_TABLE) return 0;
        const int zoom = GetZoom() > 0 ? GetZoom() : 100;
        const int tolerance = (int)(400 / (zoom / 100.0));
        if (mode == 1)
        {
            if (std::abs(page.left - x) <= tolerance) return 1;
            if (std::abs(page.right - x) < tolerance) return 2;
            return 0;
        }
        if (std::abs(page.top - y) < tolerance) return 3;
        if (std::abs(page.bottom - y) < tolerance) return 4;
        return 0;
    }
    int width = esHitTest::GetHittingWidth(GetZoom(), GetFineHit());
    if (width == 0) width = 1;
    const RECT inner{page.left - width, page.top - width, page.right + width, page.bottom + width};
    const RECT outer{page.left - kBorderOuterBand, page.top - kBorderOuterBand, page.right + kBorderOuterBand,
                     page.bottom + kBorderOuterBand};
    if (x < outer.left || x >= outer.right || y < outer.top || y >= outer.bottom) return 0;
    if (x < inner.left || x >= inner.right)
    {
        if (std::abs(y - page.top) < width) return 3;
        if (std::abs(y - page.bottom) < width) return 4;
    }
    else if (y < inner.top || y >= inner.bottom)
    {
        if (std::abs(page.left - x) < width) return 1;
        if (std::abs(page.right - x) < width) return 2;
    }
    return 0;
}

int epUIViewAgent::OnSetCursor(UINT, UINT)
{
    if (!GetDocument() || !m_pWnd) return 0;
    POINT client;
    ::GetCursorPos(&client);
    ::ScreenToClient(m_pWnd->GetSafeHwnd(), &client);
    const int id = ChooseCursor(client);
    if (id < 0) return 1;
    return ShowCursorId(id);
}

int epUIViewAgent::ChooseCursor(POINT client)
{
    esDocument* document = GetDocument();
    if (!document || !m_pWnd) return 0;
    esConsumpt guard(document, 0);
    // A writer holds the document: nothing under the pointer can be read, the cursor stays.
    if (!guard.IsLocked()) return kCursorKeep;
    if (document->IsModified()) return 0;
    // A drag, a zoom or an open menu keeps the cursor it has.
    if (GetMouseLock() || xDrager::IsActive() || xPopupMenu::GetActiveMenu()) return kCursorKeep;
    // So does a press held before it becomes a drag: a hit test here would change what the
    // press took hold of (the active part of a shape).
    if (::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0) return kCursorKeep;
    if (m_volume.IsInvalid()) return kCursorKeep;
    RECT rc;
    ::GetClientRect(m_pWnd->GetSafeHwnd(), &rc);
    // The rulers' strip outside the client area is the rulers' own.
    if (client.x < rc.left || client.x >= rc.right || client.y < rc.top || client.y >= rc.bottom) return 0;
    const DWORD temporary = GetEditMode(kModeTemporary);
    if (temporary)
    {
        if (temporary & 0x1000) return ::GetKeyState(VK_CONTROL) < 0 ? kArrow : 491;
        return (temporary & 0x2000) ? 1455 : 168;
    }
    if (m_nActiveTool == kChildLabelTool) return ChildLabelCursor(ClientToDoc(client, -1));
    if (m_nActiveTool > kCreationTools) return 1110;
    // The presentation page has cursors of its own (epuiviewagent_xpage.cpp).
    if (IsProjectMode()) return ProjectCursor(client);
    POINT doc = ClientToDoc(client, -1);
    const int page = GetVPageAtPoint(doc);
    const int onActive = page == m_volume.GetActiveVPage() && IsPointOnEditablePage(doc, -1);
    if (page >= 0 && page != m_volume.GetActiveVPage()) doc = ClientToDoc(client, page);
    // Outline editing: the editor shows what a press there would do.
    if (GetEditMode(8))
    {
        EditAreaBorder(doc, 1);
        return kCursorKeep;
    }
    if (GetEditMode(0x30))
    {
        if (!onActive) return 0;
        esHitTest test;
        if (!HitCanvasAt(test, doc)) return 0;
        if (GetEditMode(0x10))
        {
            const int type = test.GetSelType();
            return type == 16 ? 929 : type == 19 ? 930 : type == 6 ? 1801 : 0;
        }
        return HitCursorOf(test);
    }
    if (m_nActiveTool < kCursorFirstMouseTool) return TextToolCursor(doc, onActive, page);
    if (!onActive) return m_nActiveTool == 636 ? 494 : m_nActiveTool == 637 ? 493 : 0;
    switch (m_nActiveTool)
    {
    // The eraser shows the style it erases with.
    case 956:
    {
        static const int kEraserCursors[] = {523, 540, 541, 542, 543};
        const int style = esSetting::m_nCurClsStyle;
        return style >= 0 && style < 5 ? kEraserCursors[style] : kCursorKeep;
    }
    case 953: return kCursorKeep;
    case 1082: return kCross;
    // The cutting tools ask whether a click there would cut: the scissors close over a path.
    case 952: return ApplyPathOperation(doc, 1, 0) ? 935 : 558;
    case 957: return ClipAtPoint(doc, 1, 0) ? 935 : 558;
    case 636: return 494;
    case 637: return 493;
    case 883: return kSizeAll;
    case 1125: return 2114;
    // The vertex tools ask what a click would do there, and show it themselves.
    case 959: EditAcme(doc, 1); return kCursorKeep;
    case 960: AddControlPoint(doc, 1); return kCursorKeep;
    case kCreationTools: return 296;
    default: return 0;
    }
}

int epUIViewAgent::HitCanvasAt(esHitTest& test, POINT docPt)
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return 0;
    test.Initialize(docPt, GetActiveGPage(), GetZoom(), m_bFineHit);
    if (canvas->HitTestGraphics(&test) != 1) return 0;
    test.OnEndHitTest();
    return 1;
}

int epUIViewAgent::ChildLabelCursor(POINT docPt)
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return 1110;
    Gdiplus::Point at(docPt.x, docPt.y);
    canvas->ToInternal(&at, 1);
    // Asked in test mode: the hover only tells which child the dimension would take.
    const int kind =
        canvas->CreateChildLable(zPoint(at.X, at.Y), esHitTest::GetHittingWidth(GetZoom(), m_bFineHit), 1);
    return kind <= 0 ? 1110 : kind == 1 ? 622 : 623;
}

int epUIViewAgent::HitCursorOf(esHitTest& test)
{
    esObject* obj = test.GetSelObj();
    return GetHitCursorId(test.GetSelType(), test.GetSelValue(), obj ? obj->type() : 0, GetRefLineMode());
}

void epUIViewAgent::FollowHolderHighlight(esHitTest* test)
{
    esObject* obj = test ? test->GetSelObj() : nullptr;
    int kind = -1;
    if (obj && test->GetEditState() == kCursorEditHolder && obj->isKindOf(esSegPlaceHolder::ID()))
        kind = (int)static_cast<esSegPlaceHolder*>(obj)->GetItemKind(test->GetSelValue());
    if (kind <= 0)
    {
        obj = nullptr;
        kind = -1;
    }
    RECT changed{0, 0, 0, 0};
    // Only the cells whose light changed are painted again, in every view of the document.
    if (esSegPlaceHolder::SetActiveHolder(this, obj, kind, &changed)) InvalidateDocRectAll(changed, GetActiveCanvas());
}

void epUIViewAgent::UpdateActiveHolder()
{
    esObject* lit = esSegPlaceHolder::GetActiveHolder(this);
    esDocument* document = GetDocument();
    if (!lit || !document || !m_pWnd || m_volume.IsInvalid()) return;
    esConsumpt guard(document, 0);
    if (!guard.IsLocked() || document->IsModified()) return;
    POINT client;
    ::GetCursorPos(&client);
    ::ScreenToClient(m_pWnd->GetSafeHwnd(), &client);
    POINT doc = ClientToDoc(client, -1);
    const int page = GetVPageAtPoint(doc);
    if (page >= 0 && page != m_volume.GetActiveVPage()) doc = ClientToDoc(client, page);
    esHitTest test;
    if (HitCanvasAt(test, doc) && test.GetSelObj() == lit && test.GetEditState() == kCursorEditHolder) return;
    FollowHolderHighlight(nullptr);
}

int epUIViewAgent::GuideLineCursor(POINT docPt)
{
    if (m_nActiveTool) return 0;
    esDocument* doc = GetDocument();
    if (!doc || (doc->GetHeaderFlags() & kCursorGuideLineBlocked)) return 0;
    esPageList* list = GetPageList();
    esRefLine* lines = list ? list->GetRefLine() : nullptr;
    if (!lines) return 0;
    int horizontal = 0, index = -1;
    POINT at = docPt;
    if (!lines->HitTestRefline(at, horizontal, index, esHitTest::GetHittingWidth(GetZoom(), m_bFineHit))) return 0;
    return horizontal ? 457 : 456;
}

int epUIViewAgent::TextToolCursor(POINT doc, int onActive, int page)
{
    if (IsInPlaceActive()) return kIBeam;
    esTextUI* ui = GetTUI(31);
    esCanvas* canvas = GetActiveCanvas();
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0, shift = ::GetKeyState(VK_SHIFT) < 0,
               alt = ::GetKeyState(VK_MENU) < 0;
    if (canvas && !canvas->IsFocused())
        if (const int id = GuideLineCursor(doc)) return id;
    auto graphics = [&]() -> int {
        if (!onActive && ui) return 0;
        esHitTest test;
        // Off the drawing, the active canvas's anchor mark may lie under the point.
        if (!HitCanvasAt(test, doc))
        {
            FollowHolderHighlight(nullptr);
            return HitTestAnchorMark(page, doc) ? kCursorAnchorMark : 0;
        }
        FollowHolderHighlight(&test);
        // Ctrl and Shift: the press would delete the vertex or add a point there (each shows
        // its own cursor when it can).
        if (ctrl && shift && (EditAcme(doc, 1) || AddControlPoint(doc, 1))) return kCursorKeep;
        const int type = test.GetSelType();
        if (type == 34 || type == 29) return kSizeAll;
        if (GetEditMode(16)) return type == 16 ? 929 : type == 19 ? 930 : type == 6 ? 1801 : 0;
        return HitCursorOf(test);
    };
    auto text = [&]() -> int {
        if (!ui) return 0;
        const int gpage = GetActiveGPage();
        const int zoom = GetZoom() > 0 ? GetZoom() : 100;
        if (!ui->IsPtInUI(zPoint(doc.x, doc.y), gpage, gpage, (int)(800 / (zoom / 100.0))))
            return canvas ? 0 : kArrow;
        tag_TABLELINE line{};
        const int code = ui->IsModified() ? 0 : ui->HitTest(zPoint(doc.x, doc.y), &line, gpage, zoom, ShowsEditMarks());
        static const int kByCode[] = {0, 456, 457, kSizeAll, 1788, kSizeNWSE, 904, 906, 1799, kArrow, kHand, kHand};
        if (code > 0) return code < (int)(sizeof kByCode / sizeof kByCode[0]) ? kByCode[code] : kCursorKeep;
        if (ctrl && shift && ui->IsBodyUI(1) && !ui->GetSelState())
            return alt || ::GetKeyState(VK_LCONTROL) >= 0 ? kCursorKeep : 1973;
        if (m_nActiveTool == 2) return 973;
        if (m_nActiveTool == 3 || m_nActiveTool == 4) return 974;
        return kIBeam;
    };
    const bool textFirst = ui && ui->IsFloattingUI();
    if (const int id = textFirst ? text() : graphics()) return id;
    if (const int id = textFirst ? graphics() : text()) return id;
    if (canvas && canvas->IsFocused())
        if (const int id = GuideLineCursor(doc)) return id;
    esPageList* list = GetPageList();
    esPageRotation* rotation = list ? list->GetPageRotation() : nullptr;
    if (!alt && (!rotation || rotation->IsIdentity()))
    {
        const int side = HitTestPageBorder(0, doc);
        if (side == 1 || side == 2) return 456;
        if (side == 3 || side == 4) return 457;
    }
    return GetEditMode(16) ? 1753 : 0;
}
