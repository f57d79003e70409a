// The page setup dialog's miniature: one redraw after a keystroke in a margin edit (the tab
// takes the new value and the dialog draws the sheet again from its cached background), beside
// one BitBlt of a background of the same size, in the same run. Target: within ten times.
#include <benchmark/benchmark.h>
#include <afxwin.h>

#include "app/dialogs/page/epdlgpageprop.h"
#include "app/dialogs/page/eptabpagesize.h"
#include "document/core/esprop.h"
#include "document/doc/esmstpage.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"

namespace
{
void FillBag(esPropManager& bag)
{
    esPropGroup* g = bag.GetPropGroup(ES_PROP_MASTER, nullptr);
    const std::pair<WORD, int> items[] = {{ES_PROP_WIDTH, 2100}, {ES_PROP_HEIGHT, 2970}, {ES_PROP_LEFT, 300},
                                          {ES_PROP_TOP, 250},    {ES_PROP_RIGHT, 150},   {ES_PROP_BOTTOM, 200},
                                          {ES_PROP_DAIS, 3},     {ES_PROP_GUTTER, 100},  {ES_PROP_TWINGAP, 100}};
    for (const auto& [id, value] : items) g->AddItem(id, value);
}

struct Dialog
{
    Dialog()
    {
        globalData.UpdateFonts();
        FillBag(bag);
        dialog.Create(IDD_PAGEPROP);
        tab = dialog.GetSizeTab();
        if (tab) tab->GetItemRect(IDC_PAGESIZE_PREVIEW, &area);
    }
    ~Dialog()
    {
        if (dialog.m_hWnd) dialog.DestroyWindow();
    }
    esPropManager bag;
    epDlgPageProp dialog{&bag, nullptr};
    epTabPageSize* tab = nullptr;
    RECT area{0, 0, 135, 180};
};

void MiniatureAfterKeystroke(benchmark::State& state)
{
    Dialog d;
    if (!d.tab)
    {
        state.SkipWithError("the dialog could not be made");
        return;
    }
    testsupport::DibSurface window(d.area.right, d.area.bottom);
    CDC target;
    target.Attach(window.dc());
    d.dialog.DrawPreview(&target, d.area); // the first paint caches the background
    int inside = 300;
    for (auto _ : state)
    {
        inside = inside == 300 ? 310 : 300;
        d.tab->OnChangeNotify(ES_PROP_LEFT, inside);
        d.dialog.DrawPreview(&target, d.area);
    }
    benchmark::DoNotOptimize(window.bits()[0]);
    target.Detach();
}
BENCHMARK(MiniatureAfterKeystroke)->Unit(benchmark::kMicrosecond);

void BlitCachedBackground(benchmark::State& state)
{
    Dialog d;
    const int w = d.area.right - d.area.left, h = d.area.bottom - d.area.top;
    testsupport::DibSurface window(d.area.right, d.area.bottom);
    testsupport::DibSurface cached(w, h);
    for (auto _ : state) ::BitBlt(window.dc(), d.area.left, d.area.top, w, h, cached.dc(), 0, 0, SRCCOPY);
    benchmark::DoNotOptimize(window.bits()[0]);
}
BENCHMARK(BlitCachedBackground)->Unit(benchmark::kMicrosecond);
} // namespace
