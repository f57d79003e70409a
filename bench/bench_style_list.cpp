// The paragraph style list of the style managers: a Rebuild over 60 styles and the paint of its
// 60 rows (header strips, check boxes, labels and the samples laid out on first paint) into a
// bitmap, against laying out and drawing the same 60 sample paragraphs directly in a mini
// document, in the same run. Target: the list within one and a half times the direct drawing.
#include <benchmark/benchmark.h>
#include <afxwin.h>

#include <memory>
#include <vector>

#include "app/dialogs/controls/epwndprebox.h"
#include "app/dialogs/text/epparastylelist.h"
#include "base/zsystem.h"
#include "document/doc/esminidoc.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "graphics/render/gdc.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xglobaldata.h"

namespace
{
constexpr int kStyles = 60;
constexpr int kWidth = 420;

// 60 styles of the body page: sizes from 9 to 23.75 points, alternate ones indented.
void FillStyles(esStyleSheet& sheet, esParaModelBox& box)
{
    sheet.CheckMakeFont0();
    for (int i = 0; i < kStyles; i++)
    {
        esFont* font = sheet.GetStyleObj(0)->Clone();
        font->m_nHeight = 900 + 25 * i;
        auto* style = new esParaStyle();
        style->SetHorzAlign(i % 3);
        auto* model = new esParaModel();
        model->SetStyleIdx((WORD)sheet.m_paraSheet.GetIndex(style));
        model->m_wFont = (WORD)sheet.GetIndex(font);
        model->SetSpacingValue((short)(100 + i));
        box.Append(model);
    }
}

// A page of the manager with its list, in a window of its own.
struct ListHost
{
    ListHost()
    {
        globalData.UpdateFonts();
        FillStyles(*preview.GetStyleSheet(), box);
        owner.CreateEx(0, u"Static", u"host", WS_POPUP, CRect(0, 0, kWidth + 40, 400), nullptr, 0);
        page.Create(IDD_PARASTYLE_PAGE, &owner);
        page.Attach(&preview, &box);
        height = page.GetList().GetRowHeight();
    }
    ~ListHost()
    {
        page.DestroyWindow();
        owner.DestroyWindow();
    }
    esStyleSheet sheet{nullptr};
    epWndPrebox preview{&sheet};
    esParaModelBox box;
    CWnd owner;
    epTabParaStyleList page{0, nullptr, nullptr};
    int height = 50;
};

void BM_StyleListRebuildAndPaint(benchmark::State& state)
{
    ui::Session session;
    ListHost host;
    epParaStyleListBox& list = host.page.GetList();
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kWidth, host.height * kStyles);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    for (auto _ : state)
    {
        list.Rebuild();
        for (int i = 0; i < list.GetCount(); i++)
        {
            DRAWITEMSTRUCT item{};
            item.CtlType = ODT_LISTBOX;
            item.itemID = (UINT)i;
            item.hDC = mem;
            item.rcItem = RECT{0, i * host.height, kWidth, (i + 1) * host.height};
            list.DrawItem(&item);
        }
    }
    state.counters["rows"] = list.GetCount();
    state.counters["laid_out"] = list.GetCount() > 0 && list.GetEntry(0)->IsLaidOut();
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
}
BENCHMARK(BM_StyleListRebuildAndPaint)->Unit(benchmark::kMillisecond);

// The same 60 sample paragraphs, each made from its style, laid out in one mini document and
// drawn into a bitmap of the list's area.
void BM_MiniDocSamples(benchmark::State& state)
{
    globalData.UpdateFonts();
    const int height = zPixel(50);
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kWidth, height * kStyles);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    RECT area{0, 0, kWidth, height * kStyles};
    std::unique_ptr<esMiniDoc> doc;
    std::unique_ptr<esParaModelBox> box;
    for (auto _ : state)
    {
        // A document of its own each time, its styles made outside the timing: the list's
        // styles are there before its Rebuild too.
        state.PauseTiming();
        box.reset();
        doc = std::make_unique<esMiniDoc>();
        box = std::make_unique<esParaModelBox>();
        FillStyles(*doc->GetStyleSheet(), *box);
        doc->Initialize(kWidth * 100, height * kStyles * 100, 0);
        state.ResumeTiming();
        esCell* cell = doc->GetMainTable()->GetFirstCell();
        if (!cell) break;
        cell->RemoveAllItems();
        box->EnumModels(
            [&](esParaModel* model)
            {
                const esParaTmpl tmpl(model);
                cell->Append(new esPara(kParaSampleText, doc->GetStyleSheet(), &tmpl));
                return 0;
            });
        doc->RecalcLayout();
        eg_gui::GDC gdc(mem);
        doc->DrawMTG(&gdc, &area, 0, nullptr);
    }
    box.reset();
    doc.reset();
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
}
BENCHMARK(BM_MiniDocSamples)->Unit(benchmark::kMillisecond);
} // namespace
