// Random bytes read as a decorated edge style, joined to a sheet's edge list, then bound to an
// edge object and stretched for numbers and rows whose sizes come from the bytes too: damaged
// positions, sizes and cut-ins must stretch, lay out and measure without overflow or reads past
// the cut-in tables, and the same row laid out twice must give the same right end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/dimensions/esedge.h"
#include "document/dimensions/esedgestyle.h"
#include "document/style/esstylesheet.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
std::string StoredEdge(esEdgeStyle& style)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        style.Serialize(ar, nullptr, 0);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(block.GetLength()));
}

// A banner: a box and a curve, body stretching at the body ends and one extra cut-in.
esEdgeStyle* Banner(WORD option)
{
    auto* style = new esEdgeStyle;
    const POINT box[] = {{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}};
    const BYTE boxTypes[] = {0, 1, 1, 0x81};
    auto* outline = new etShape;
    outline->AddPoints(box, boxTypes, 4, 0);
    outline->SetAttribut(0xFF000000, 0x0803, 30, nullptr);
    style->Append(outline);
    const POINT curve[] = {{0, 500}, {700, 0}, {1300, 1000}, {2000, 500}};
    const BYTE curveTypes[] = {0, 3, 3, 3};
    auto* group = new etGroup;
    auto* wave = new etShape;
    wave->AddPoints(curve, curveTypes, 4, 0);
    wave->SetAttribut(0xFF2040C0, 0, 20, nullptr);
    group->Append(wave);
    style->Append(group);
    group->RecalcRect();
    style->RecalcRect();
    style->m_rcEdge = zRect(-20, -20, 2020, 1020);
    style->m_wOption = option;
    style->m_nFontSize = 708;
    style->m_wBulletLimit = 100;
    style->m_ptBullet = {500, 800};
    style->m_nBaseY = 800;
    style->m_nX1 = 1000;
    style->m_nX2 = 1500;
    int cuts[esEdgeStyle::kMaxCutins];
    for (int& c : cuts)
        c = esEdgeStyle::kNoCutin;
    cuts[0] = 1800;
    style->SetExtraCutinPos(cuts);
    return style;
}

int Take(const uint8_t*& data, size_t& size)
{
    int v = 0;
    if (size >= 4)
    {
        std::memcpy(&v, data, 4);
        data += 4;
        size -= 4;
    }
    return v;
}

void Seed(const std::string& folder)
{
    const WORD options[] = {0x200 | 0x60 | 0x110 | 0x80, 0x400 | 0x2, 0x600 | 0x1 | 0x80};
    int n = 0;
    for (WORD option : options)
    {
        std::unique_ptr<esEdgeStyle> style(Banner(option));
        // Number width and height, the row's start, tag width, right, line right, right tab.
        const int sizes[] = {1600, 1000, 0, 1000, 4000, 6000, n == 1 ? 3 : -1};
        std::string bytes(reinterpret_cast<const char*>(sizes), sizeof(sizes));
        bytes += StoredEdge(*style);
        WriteWholeFile(folder + "/edge" + std::to_string(n++), bytes.data(), bytes.size());
    }
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(28, 1u << 20)
{
    const int numberWidth = Take(data, size);
    const int numberHeight = Take(data, size);
    const int start = Take(data, size);
    const int tagWidth = Take(data, size);
    const int right = Take(data, size);
    const int lineRight = Take(data, size);
    const int rightTab = Take(data, size);
    esStyleSheet sheet(nullptr);
    auto* style = new esEdgeStyle;
    try
    {
        zMemory bytes;
        if (size) bytes.Write(data, static_cast<unsigned>(size));
        zArchive ar(&bytes, 1);
        style->Serialize(ar, nullptr, 0);
    }
    catch (int)
    {
        delete style;
        return 0;
    }
    const int index = sheet.m_edgeSheet.GetIndex(style);
    esEdgeStyle* listed = sheet.m_edgeSheet.GetStyleObj(index);
    if (!listed) return 0;
    // Layout sizes stay inside what a page holds; the style's own values are left as read.
    auto page = [](int v) { return v % 0x1000000; };
    esEdge edge;
    edge.Rebuild(listed, page(numberWidth), page(numberHeight) < 0 ? -page(numberHeight) : page(numberHeight));
    ES_EDGE_PARAM first;
    first.nStart = page(start);
    first.nTagWidth = page(tagWidth);
    first.nRight = page(right);
    first.nRightTab = rightTab % 64;
    ES_EDGE_PARAM second = first;
    edge.CalcRelayout(&sheet, rightTab & 1, page(lineRight), &first);
    edge.CalcRelayout(&sheet, rightTab & 1, page(lineRight), &second);
    if (first.nRight != second.nRight) std::abort();
    edge.OffsetRightPart(page(tagWidth));
    edge.GetOutsideRect(page(start), page(right));
    edge.GetBulletWidth();
    edge.GetAsc();
    edge.GetDsc();
    edge.GetRightSpace();
    edge.UpdateFillRect();
    edge.RecalcRect();
    return 0;
}
