// The painters shown on the visual manager's picture sheet, one row each.
#include "ui/tests/vmsheet.h"

#include <afxwin.h>
#include <gdiplus.h>

#include "platform/user/include/winsyscmd.h"
#include "ui/controls/xvisualmanager.h"

namespace vmsheet
{
namespace
{
// A toolbar button state with and without the drop-down part highlighted.
Painter Button(const char* name, int state)
{
    // The lambda copies state, because it runs long after Button has returned. No button object is
    // passed, so the look comes from the state bits alone. They combine by OR: "button hot
    // checked" passes 0x18, which is 0x10 from "button hot" together with 0x8 from "button
    // checked".
    return {name, 48, 26, [state](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawToolbarButton(dc, nullptr, r, state); }};
}

// A row that leaves option out passes 0. Of the rows below, "kind 7" alone gives another value, 1.
Painter Background(const char* name, int kind, int option = 0)
{
    // kind and option are captured by value for the same reason as in Button: a reference to a
    // parameter would dangle as soon as this function returns.
    return {name, 60, 30, [kind, option](xVisualManager* vm, CDC* dc, const zRect& r) {
                // The fill takes the rectangle by address and r is const, so it gets a local copy.
                // Whatever the style does to that copy, the caller's cell stays as it was. The
                // other rows with a local RECT do the same.
                RECT rect = r;
                vm->OnFillBackground(dc, &rect, kind, option);
            }};
}
} // namespace

// The reference stays valid until the program ends, so a caller may keep it or a pointer to a row.
const std::vector<Painter>& Painters()
{
    // The table is built on the first call and is shared by later ones. No lambda stores a manager
    // or a device context; both arrive with each paint. Colours such as vm->clrAccent are also
    // read at that moment, so a single table serves every style.
    static const std::vector<Painter> rows = {
        // Primitives.
        {"round rect", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->paint_round_rect(dc, r, 1, vm->clrHotBorder, vm->clrHotBack); }},
        {"fill and frame r6", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->draw_and_fill_round_rect(dc, r, vm->clrAccent, vm->clrCheckedBack, 6); }},
        {"alpha fill", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->fill_rect_forARGB(dc, r, xVisualManager::ToARGB(vm->clrAccent, 120)); }},
        {"3d frame 7", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             RECT rect = r;
             vm->Draw3DFrame(dc, &rect, vm->clrTabFrameLight, vm->clrTabFrameDark, 7);
         }},
        {"gradient up", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             // The fill is called through the class, not through vm; the manager only supplies the
             // base colour here.
             RECT rect = r;
             xVisualManager::fill_rect_vert_up(dc, &rect, vm->clrDockBack, -30);
         }},
        {"three stops", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             // The outer two stops are both clrFace with clrAccent between them, so a style in
             // which these colours are equal shows a flat cell.
             RECT rect = r;
             xVisualManager::fill_rect_vert(dc, &rect, vm->clrFace, vm->clrAccent, vm->clrFace);
         }},
        {"light band", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             // GDI+ must already be started when this row is painted. The Graphics object lives
             // only inside the lambda, so it has let go of the device context before the caller
             // draws on it again with GDI.
             Gdiplus::Graphics g(dc->GetSafeHdc());
             RECT rect = r;
             xVisualManager::draw_light(&g, &rect, xVisualManager::ToARGB(vm->clrAccent, 255), 0.1f, 0.9f, 0);
         }},
        {"round tab", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             Gdiplus::Graphics g(dc->GetSafeHdc());
             // Smoothing applies only to drawing calls made after it is set, so it has to come
             // before the fill and the outline. Without it the curved corners would show steps.
             g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
             // The path starts empty and make_round_tab adds the outline to it. The fill and the
             // frame then use that same path, so their edges agree.
             Gdiplus::GraphicsPath path;
             xVisualManager::make_round_tab(path, r);
             // Fill first, then frame: in the other order the fill would cover the inner part of
             // the frame line.
             xVisualManager::fill_Path(&g, &path, vm->clrTabHot);
             xVisualManager::draw_Path(&g, &path, vm->clrTabFrameDark, 0);
         }},
        {"two lines", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             RECT rect = r;
             // (COLORREF)-1 is 0xFFFFFFFF. RGB() leaves the top byte zero, so this can't be
             // mistaken for a real colour. The line feed in the text is what makes it two lines.
             vm->DrawDoubleString(dc, u"Two\nlines", &rect, 1, (COLORREF)-1);
         }},
        // Toolbars, menus and backgrounds.
        Button("button hot", 0x10),
        Button("button pressed", 0x20),
        Button("button checked", 0x8),
        Button("button hot checked", 0x18),
        Button("separator", 0x1),
        Background("kind 1", 1),
        Background("kind 4", 4),
        Background("kind 7", 7, 1),
        Background("kind 8", 8),
        Background("kind 10", 10),
        Background("kind 12", 12),
        Background("kind 16", 16),
        {"menu item hot", 80, 22, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawToolbarMenuButton(dc, nullptr, r, 0x10); }},
        {"menu border", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->DrawMenuBoder(dc, r, 3); }},
        {"main menu", 60, 28, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->DrawMainMenuButton(dc, r, 0); }},
        {"main menu hot", 60, 28, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->DrawMainMenuButton(dc, r, 0x10); }},
        {"panel separator", 12, 60, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawPanelSeparator(dc, r, 1); }},
        {"gripper", 60, 16, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawMinGripper(dc, r); }},
        {"dock edge", 40, 60, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->DrawDockUnitEdge(dc, r, 0x1000, FALSE, 0); }},
        {"splitter 4", 40, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawSplitter(dc, 4, r); }},
        // Check marks, items and sliders.
        {"check box", 20, 20, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->DrawCheckBox(dc, r, 0, 0); }},
        {"checked", 20, 20, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->DrawCheckBox(dc, r, 0x8, 0); }},
        {"checked disabled", 20, 20, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->DrawCheckBox(dc, r, 0xC, 0); }},
        {"radio", 20, 20, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->DrawRidioBox(dc, r, 0x8); }},
        {"radio grey dot", 20, 20, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->DrawRidioBox(dc, r, 0x100008); }},
        {"colour box", 24, 24, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             // Three pixels come off each side, so the box is 6 narrower and 6 lower than r. The
             // solid red goes down first and the style's box is drawn over the same rectangle; the
             // other way round, the red would wipe the box out.
             zRect cell = r;
             cell.DeflateRect(3, 3);
             dc->FillSolidRect(&cell, RGB(200, 60, 60));
             vm->DrawColorBox(dc, cell, 1);
         }},
        {"list item hot", 80, 22, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->DrawListItem(dc, r, 0, 2); }},
        {"role item", 80, 22, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->DrawRoleItem(dc, r, 0); }},
        {"item box 2", 60, 22, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawItemBox(dc, r, 2, 1); }},
        {"select rect", 60, 22, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             RECT rect = r;
             vm->OnDrawSelectRect(dc, &rect, 0x10);
         }},
        {"corner button", 24, 24, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->DrawConerButton(dc, r, 0x10); }},
        {"tune", 120, 24, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->DrawTuneButton(dc, r, 20, 0x8); }},
        // Arrow, combo and spin buttons.
        {"drop arrow hot", 20, 20, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawListButton(dc, r, 0x10, 1); }},
        {"spin lower pressed", 60, 22, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawSpinButton(dc, r, 0x2800); }},
        {"spin disabled", 60, 22, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawSpinButton(dc, r, 0x2001); }},
        {"combo box hot", 90, 22, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawComboBoxButton(dc, r, 4, -1); }},
        {"combo pressed", 90, 22, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawComboButton(dc, r, 0x20); }},
        {"down list hot", 24, 24, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawDownListButton(dc, r, 0x10); }},
        {"expand pressed", 24, 24, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawExpandButton(dc, r, 1, 1); }},
        {"overflow", 30, 24, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawMotherButton(dc, r, 0); }},
        {"return hot", 36, 36, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawReturnButton(dc, r, 0x10); }},
        // Tabs, captions and the window frame.
        {"tab active", 70, 26, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawTab(dc, r, 1, 0, 0, 0, 1); }},
        {"tab rounded", 70, 26, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawTab(dc, r, 1, 0, 1, 0, 1); }},
        {"tab hot", 70, 26, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawTab(dc, r, 0, 1, 1, 0, 1); }},
        {"doc tab active", 90, 24, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             // The tab ends 14 pixels short of the cell, which leaves room on its right for
             // anything a style draws beyond the tab rectangle.
             zRect tab = r;
             tab.right -= 14;
             vm->OnDrawDocTab(dc, tab, 1, 0, 0, vm->clrFace, 1);
         }},
        {"bar caption", 90, 22, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             // Two pixels come off each side, so the caption is 4 narrower and 4 lower than r and
             // a strip of white stays visible around it.
             zRect inner = r;
             inner.DeflateRect(2, 2);
             vm->DrawBarCaption(dc, inner, nullptr, 0x1000);
         }},
        {"caption bar", 90, 22, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawCaptionBar(dc, r, 2); }},
        {"close hot", 46, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawSystemButton(nullptr, dc, SC_CLOSE, r, 0x10); }},
        {"maximize", 46, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawSystemButton(nullptr, dc, SC_MAXIMIZE, r, 0); }},
        {"minimize pressed", 46, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawSystemButton(nullptr, dc, SC_MINIMIZE, r, 0x20); }},
        // Status and scroll bars.
        {"progress 33%", 120, 20, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             // The 33% in the row's name is 1 out of 3, the two numbers after the rectangle. The
             // fixed white is the one colour here that doesn't follow the style.
             vm->OnDrawStatusBarProgress(dc, nullptr, r, 3, 1, vm->clrAccent, (COLORREF)-1, RGB(255, 255, 255), 1);
         }},
        {"size box", 16, 16, [](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawStatusBarSizeBox(dc, r); }},
        {"scroll button hot", 17, 17, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             RECT rect = r;
             vm->DrawScrollButton(dc, &rect, 2, 8);
         }},
        {"scroll bar, thumb hot", 120, 17, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             // The values go in field order: size, mask, minimum 0, maximum 100, page 20, position
             // 40, track position 40. With a page of 20 the furthest position is 100 - 20 + 1 =
             // 81, so 40 is about half way.
             SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 20, 40, 40};
             // The empty braces zero the whole structure, so the state entries that are not set
             // below read as 0.
             SCROLLBARINFO bar{};
             bar.cbSize = sizeof bar;
             // The bar's rectangle starts at (0, 0) and not at r, which is why the origin is moved
             // before drawing.
             bar.rcScrollBar = RECT{0, 0, r.Width(), r.Height()};
             bar.dxyLineButton = 17;
             // The thumb's ends are given by hand, measured from the start of the bar, and are not
             // worked out from info. It is 75 - 50 = 25 pixels long and starts 33 pixels after the
             // 17-pixel arrow button. Changing the range or page above doesn't move these two
             // numbers.
             bar.xyThumbTop = 50;
             bar.xyThumbBottom = 75;
             CDC* target = dc;
             // The state is saved before the origin moves and restored by this same number
             // afterwards. Without the restore, whatever is painted next on this device context
             // would be shifted by r.left and r.top.
             const int saved = ::SaveDC(target->GetSafeHdc());
             ::SetViewportOrgEx(target->GetSafeHdc(), r.left, r.top, nullptr);
             // From here (0, 0) means the top left of r: if r.left is 100, the thumb's start at 50
             // lands on device column 150.
             vm->DrawScrollBarForCustom(target, vm->clrScrollBack, &info, &bar, 0, -1, 5, 0);
             ::RestoreDC(target->GetSafeHdc(), saved);
         }},
    };
    // Returning a reference avoids copying the vector and every std::function in it.
    return rows;
}
} // namespace vmsheet
