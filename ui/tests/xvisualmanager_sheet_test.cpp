// The picture sheet of the visual manager's painters: every row of the painter table in a cell
// of its own, one sheet per style, written to test-output/visual/style-N.png for a person to
// look at. Each painter must leave some ink in its cell and none outside it.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <string>

#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/tests/vmsheet.h"

namespace
{
const int kSheetWidth = 640;
const int kSheetMargin = 6;

// Cells laid out in rows across the sheet: the rectangle of each painter's cell.
std::vector<zRect> LayOut(const std::vector<vmsheet::Painter>& painters, int* height)
{
    std::vector<zRect> cells;
    int x = kSheetMargin, y = kSheetMargin, rowHeight = 0;
    for (const vmsheet::Painter& p : painters)
    {
        const int w = p.width + 2 * kSheetMargin, h = p.height + 2 * kSheetMargin;
        if (x + w > kSheetWidth)
            x = kSheetMargin, y += rowHeight + kSheetMargin, rowHeight = 0;
        cells.emplace_back(x, y, x + w, y + h);
        x += w + kSheetMargin;
        rowHeight = std::max(rowHeight, h);
    }
    *height = y + rowHeight + kSheetMargin;
    return cells;
}
} // namespace

TEST(VisualSheet, EveryPainterInEveryStyle)
{
    globalData.UpdateFonts();
    const int saved = esVisualManager::m_nVisualStyle;
    auto* vm = new xVisualManager;
    vm->SetAsActiveManager();
    const std::vector<vmsheet::Painter>& painters = vmsheet::Painters();
    int height = 0;
    const std::vector<zRect> cells = LayOut(painters, &height);
    const std::string dir = testsupport::OutputDir() + "/visual";
    std::filesystem::create_directories(dir);
    const DWORD grey = 0xFF808080, kProbe = 0xFFFF00FF;
    for (int style = 0; style < 3; ++style)
    {
        vm->SwitchTo(style);
        testsupport::DibSurface sheet(kSheetWidth, height);
        sheet.Fill(grey);
        CDC dc;
        dc.Attach(sheet.dc());
        for (size_t i = 0; i < painters.size(); ++i)
        {
            dc.FillSolidRect(&cells[i], RGB(255, 255, 255));
            zRect inner = cells[i];
            inner.DeflateRect(kSheetMargin, kSheetMargin);
            painters[i].paint(vm, &dc, inner);
            // Once more on a colour no scheme has, alone: some ink, and all of it in the cell.
            testsupport::DibSurface probe(cells[i].right + kSheetMargin, cells[i].bottom + kSheetMargin);
            probe.Fill(kProbe);
            CDC probeDc;
            probeDc.Attach(probe.dc());
            painters[i].paint(vm, &probeDc, inner);
            probeDc.Detach();
            const int ink = probe.CountNot(kProbe, 0);
            EXPECT_GT(ink, 0) << painters[i].name << " in style " << style;
            EXPECT_EQ(probe.Count(kProbe, cells[i].left, cells[i].top, cells[i].right, cells[i].bottom) + ink,
                      cells[i].Width() * cells[i].Height())
                << painters[i].name << " in style " << style << " paints outside its cell";
        }
        dc.Detach();
        EXPECT_TRUE(sheet.SavePng(dir + "/style-" + std::to_string(style) + ".png"));
    }
    esVisualManager::m_visual_obj.Set(nullptr);
    esVisualManager::m_nVisualStyle = saved;
}
