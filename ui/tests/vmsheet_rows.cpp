// The painters shown on the visual manager's picture sheet, one row each.
#include "ui/tests/vmsheet.h"

#include <afxwin.h>
#include <gdiplus.h>

#include "ui/controls/xvisualmanager.h"

namespace vmsheet
{
namespace
{
// A toolbar button state with and without the drop-down part highlighted.
Painter Button(const char* name, int state)
{
    return {name, 48, 26, [state](xVisualManager* vm, CDC* dc, const zRect& r) { vm->OnDrawToolbarButton(dc, nullptr, r, state); }};
}

Painter Background(const char* name, int kind, int option = 0)
{
    return {name, 60, 30, [kind, option](xVisualManager* vm, CDC* dc, const zRect& r) {
                RECT rect = r;
                vm->OnFillBackground(dc, &rect, kind, option);
            }};
}
} // namespace

const std::vector<Painter>& Painters()
{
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
             RECT rect = r;
             xVisualManager::fill_rect_vert_up(dc, &rect, vm->clrDockBack, -30);
         }},
        {"three stops", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             RECT rect = r;
             xVisualManager::fill_rect_vert(dc, &rect, vm->clrFace, vm->clrAccent, vm->clrFace);
         }},
        {"light band", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             Gdiplus::Graphics g(dc->GetSafeHdc());
             RECT rect = r;
             xVisualManager::draw_light(&g, &rect, xVisualManager::ToARGB(vm->clrAccent, 255), 0.1f, 0.9f, 0);
         }},
        {"round tab", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             Gdiplus::Graphics g(dc->GetSafeHdc());
             g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
             Gdiplus::GraphicsPath path;
             xVisualManager::make_round_tab(path, r);
             xVisualManager::fill_Path(&g, &path, vm->clrTabHot);
             xVisualManager::draw_Path(&g, &path, vm->clrTabFrameDark, 0);
         }},
        {"two lines", 60, 30, [](xVisualManager* vm, CDC* dc, const zRect& r) {
             RECT rect = r;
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
    };
    return rows;
}
} // namespace vmsheet
