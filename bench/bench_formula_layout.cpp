// Layout of a line of mixed formulas through the document library, beside the line of plain
// fractions in the same run.
// 2,000 formulas in turn: a root with an index, x², a pair of parentheses around a fraction, a
// sum with limits, a 2 × 2 matrix and lim with a limit, laid out whole (every template marked, as
// after a change of the formula fonts); the same after one character is typed into the radicand
// of one root; and 2,000 fractions ("12" over "3") laid out whole. The Ratio rows time the mixed
// line and the fractions one after the other in each iteration: "mixed/fractions" is the mixed
// line's time over the fractions' (the aim: at most 4), "whole/edit" the mixed line's whole
// layout over its relayout after one edit (the aim: at least 50). On the program's real fonts
// (measured through the GDI stand-in) and on the fixed-metrics test font.
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>
#include "document/exam/esphrase.h"
#include "document/formula/estemplates.h"
#include "document/testing/layout_testfont.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

namespace
{
const int kFormulas = 2000;
// The kinds the palette inserts: a root with its index, a superscript, parentheses, a sum with
// both limits, a 2 × 2 matrix; lim with a lower limit and its argument.
const DWORD kRootWithIndex = 0x000302;
const DWORD kUpperScript = 0x000041;
const DWORD kParentheses = 0x0044C4;
const DWORD kSumWithLimits = 0x000383;
const DWORD kMatrix2x2 = 0x001122;
const WORD kLimFlags = 0x0282;

void Fill(esEquBox* box, const char16_t* text)
{
    esTextLine* line = box ? box->GetFirst() : nullptr;
    if (line) line->InsertString(text, (int)std::char_traits<char16_t>::length(text), 0, -1);
}

struct Line
{
    Line(bool testFont, bool mixed)
    {
        if (testFont) sheet.SetMetrics(&metrics);
        sheet.CheckMakeFont0();
        for (int i = 0; i < kFormulas; i++)
        {
            esTextItem* item = mixed ? MakeMixed(i) : MakeFraction(u"12", u"3");
            line.AppendChrObj(item);
            items.push_back(item);
        }
        LayOut();
    }

    esTextItem* MakeFraction(const char16_t* num, const char16_t* den)
    {
        auto* frac = new esTmplFrac();
        frac->CreateItem(0, &sheet);
        Fill(frac->box(0), num);
        Fill(frac->box(1), den);
        return frac;
    }

    esTextItem* MakeMixed(int i)
    {
        switch (i % 6)
        {
        case 0:
        {
            auto* root = new esTmplRoot();
            root->CreateItem(kRootWithIndex, &sheet);
            Fill(root->box(0), u"2");
            Fill(root->box(1), u"3");
            return root;
        }
        case 1:
        {
            line.AppendChar(u'x', (WORD)0);
            auto* script = new esTmplScript();
            script->CreateItem(kUpperScript, &sheet);
            Fill(script->box(0), u"2");
            return script;
        }
        case 2:
        {
            auto* pair = new esTmplBrace();
            pair->CreateItem(kParentheses, &sheet);
            if (esTextLine* inside = pair->box(0)->GetFirst()) inside->AppendChrObj(MakeFraction(u"1", u"2"));
            return pair;
        }
        case 3:
        {
            auto* sum = new esTmplGiant();
            sum->CreateItem(kSumWithLimits, &sheet);
            for (int b = 0; b < sum->GetBoxCount(); b++) Fill(sum->box(b), b == 0 ? u"n" : b == 1 ? u"i=1" : u"i");
            return sum;
        }
        case 4:
        {
            auto* matrix = new esTmplMatrix();
            matrix->CreateItem(kMatrix2x2, &sheet);
            const char16_t* cells[] = {u"a", u"b", u"c", u"d"};
            for (int b = 0; b < matrix->GetBoxCount() && b < 4; b++) Fill(matrix->box(b), cells[b]);
            return matrix;
        }
        default:
        {
            esPhrase lim(u"lim");
            lim.m_wFlags = kLimFlags;
            auto* func = new esTmplFunc();
            func->CreateByPhrase(&lim, &sheet);
            for (int b = 0; b < func->GetBoxCount(); b++) Fill(func->box(b), b == 0 ? u"x\u21920" : u"f");
            return func;
        }
        }
    }

    // What the line's layout does with its templates: each one an edit marked is laid out, and
    // every one counts for the line's width.
    int LayOut()
    {
        int width = 0;
        for (esTextItem* item : items)
        {
            if (item->IsModified()) item->RecalcLayout(nullptr, &sheet, 0, 1.0f);
            width += item->Width();
        }
        line.EraseModifyFlags(0);
        return width;
    }

    int LayOutWhole()
    {
        for (esTextItem* item : items) item->SetModifiedFlagsDown();
        return LayOut();
    }

    // Types a digit into (or takes it back from) the radicand of the root in the middle.
    bool EditOne(int n)
    {
        esTextItem* root = items[(kFormulas / 2) / 6 * 6];
        esTextLine* radicand = root->box(0)->GetFirst();
        const WCHAR digit = u'4';
        if (n % 2)
            radicand->DeleteChar(1);
        else
            radicand->InsertString(&digit, 1, 0, 1);
        return root->IsModified() != 0;
    }

    layouttest::TestFontMetrics metrics;
    esStyleSheet sheet{nullptr};
    esEQLine line;
    // Owned by the line.
    std::vector<esTextItem*> items;
};

void FractionsWhole(benchmark::State& state)
{
    Line fractions(state.range(0) != 0, false);
    for (auto _ : state) benchmark::DoNotOptimize(fractions.LayOutWhole());
    state.SetItemsProcessed(state.iterations() * kFormulas);
}
BENCHMARK(FractionsWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void MixedWhole(benchmark::State& state)
{
    Line mixed(state.range(0) != 0, true);
    for (auto _ : state) benchmark::DoNotOptimize(mixed.LayOutWhole());
    state.SetItemsProcessed(state.iterations() * kFormulas);
}
BENCHMARK(MixedWhole)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void MixedAfterOneEdit(benchmark::State& state)
{
    Line mixed(state.range(0) != 0, true);
    int n = 0;
    for (auto _ : state)
    {
        if (!mixed.EditOne(n++))
        {
            state.SkipWithError("an edit in a box did not mark its root");
            break;
        }
        benchmark::DoNotOptimize(mixed.LayOut());
    }
}
BENCHMARK(MixedAfterOneEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The two aims as figures of one run: each iteration times the fractions whole, the mixed line
// whole and the mixed line after one edit.
void Ratio(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const bool testFont = state.range(0) != 0;
    Line fractions(testFont, false);
    Line mixed(testFont, true);
    double tFractions = 0, tMixed = 0, tEdit = 0;
    int n = 0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(fractions.LayOutWhole());
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(mixed.LayOutWhole());
        auto t2 = Clock::now();
        mixed.EditOne(n++);
        benchmark::DoNotOptimize(mixed.LayOut());
        auto t3 = Clock::now();
        tFractions += std::chrono::duration<double>(t1 - t0).count();
        tMixed += std::chrono::duration<double>(t2 - t1).count();
        tEdit += std::chrono::duration<double>(t3 - t2).count();
    }
    if (tFractions > 0) state.counters["mixed/fractions"] = tMixed / tFractions;
    if (tEdit > 0) state.counters["whole/edit"] = tMixed / tEdit;
}
BENCHMARK(Ratio)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
