// Numbered rows framed by an item template: a text box of 10,000 numbered paragraphs is laid out
// again, once with a bullet whose edge style frames each number (the edge's relayout runs per
// row) and once with the same bullet without a frame. The frame should cost little beside the
// row layout it stands in.
#include <benchmark/benchmark.h>

#include "document/brushes/esbrush.h"
#include "document/dimensions/esedgegraph.h"
#include "document/dimensions/esedgestyle.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estextbox.h"
#include "document/testing/framed_edge.h"
#include "document/text/estextline.h"

namespace
{
const int kRows = 10000;

// The shared 2200 x 1000 frame (framed_edge.h), stretched inside its body for the row's text.
WORD AddFrame(esStyleSheet& sheet)
{
    return (WORD)sheet.m_edgeSheet.GetIndex(layouttest::FramedEdgeStyle(0x200 | 0x20 | 0x40));
}

struct NumberedBox
{
    explicit NumberedBox(bool framed)
    {
        sheet.CheckMakeFont0();
        auto* bullet = new esBultStyle(0);
        bullet->m_byFlags = 2;
        bullet->m_strSuffix = u".";
        bullet->m_wEdge = framed ? AddFrame(sheet) : (WORD)0xFFFF;
        const WORD bulletIndex = (WORD)sheet.m_bulletSheet.GetIndex(bullet);
        esParaStyle* paraStyle = sheet.m_paraSheet.GetStyleObj(0)->Clone();
        paraStyle->m_wBullet = bulletIndex;
        const WORD styleIndex = (WORD)sheet.m_paraSheet.GetIndex(paraStyle);

        box.Initialize(RECT{0, 0, 16000, 4000}, &sheet);
        auto* first = static_cast<esPara*>(box.GetFirst());
        const WCHAR text[] = u"A numbered row of text";
        const int length = (int)(sizeof(text) / sizeof(text[0])) - 1;
        for (int i = 0; i < kRows; i++)
        {
            esPara* para = i == 0 ? first : new esPara();
            para->InsertString(text, length, 0, -1);
            if (i) box.Append(para);
            para->SetStyleIdx(styleIndex);
            para->OnParaStyleChanged(&sheet);
            para->CheckBulletState(&sheet);
        }
        Relayout();
    }
    // Every paragraph marked changed, then the whole box laid out.
    void Relayout()
    {
        for (esTextLine* line = box.GetFirst(); line; line = line->m_pNext) line->SetModifiedFlags(0);
        box.SetModifiedFlags(0);
        box.RecalcLayout(0, 0);
    }

    esStyleSheet sheet{nullptr};
    esTextBox box;
};

void Relayout(benchmark::State& state, bool framed)
{
    NumberedBox numbered(framed);
    // Both boxes must number their rows, and only the first frames them.
    const esLineHead* head = static_cast<esPara*>(numbered.box.GetFirst())->GetLineHead();
    if (!head || !head->GetBullet() || head->GetBullet()->IsTmplated() != (framed ? 1 : 0))
    {
        state.SkipWithError("the rows are not numbered as asked");
        return;
    }
    for (auto _ : state) numbered.Relayout();
}

void BM_FramedRowsRelayout(benchmark::State& state)
{
    Relayout(state, true);
}
BENCHMARK(BM_FramedRowsRelayout)->Unit(benchmark::kMillisecond);

void BM_NumberedRowsRelayout(benchmark::State& state)
{
    Relayout(state, false);
}
BENCHMARK(BM_NumberedRowsRelayout)->Unit(benchmark::kMillisecond);
} // namespace
