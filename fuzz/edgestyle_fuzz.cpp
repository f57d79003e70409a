// Random bytes read as the stored form of a decorated edge style (its drawing, numbering and
// body range), or of the named list the defaults file keeps them in, with or without a style
// sheet whose font indexes the reader translates: a damaged form must raise the memory exception
// or read cleanly, never crash, leak or recurse without bound. Read without a sheet, whatever was
// read must store, read back and store to the same bytes, and so must a copy of a style; a read
// style then goes through its setters, margins and layout, and its drawing becomes the canvas's
// clipboard block, which must paste as the number box with, when any of the drawing converts,
// one shape group before it. With bit 2 the bytes are such a block from another program: what a
// canvas pastes of it turns back into a style's drawing that stores and reads back the same.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esedgestyle_clip.h"
#include "document/canvas/esshapegroup.h"
#include "document/dimensions/esedgelist.h"
#include "document/dimensions/esedgestyle.h"
#include "document/shapes/esshapebase.h"
#include "document/style/esstylesheet.h"
#include "document/testing/edgeshape_fixture.h"
#include "fuzz_archive.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
template <class Write> std::string Bytes(Write write)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        write(ar);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<size_t>(block.GetLength()));
}

template <class Read> void ReadBack(const std::string& bytes, Read read)
{
    zMemory block;
    block.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    zArchive ar(&block, 1);
    read(ar);
}

std::string Stored(esEdgeStyle& style)
{
    return Bytes([&](zArchive& ar) { style.Serialize(ar, nullptr, 0); });
}

std::string Stored(esEdgeList& list)
{
    return Bytes([&](zArchive& ar) { list.Serialize(ar, nullptr); });
}

void CheckStyle(esEdgeStyle& style)
{
    const std::string once = Stored(style);
    esEdgeStyle back;
    ReadBack(once, [&](zArchive& ar) { back.Serialize(ar, nullptr, 0); });
    if (Stored(back) != once) std::abort();
    std::unique_ptr<esEdgeStyle> copy(style.Clone());
    if (Stored(*copy) != once) std::abort();
}

void CheckList(esEdgeList& list)
{
    const std::string once = Stored(list);
    esEdgeList back;
    ReadBack(once, [&](zArchive& ar) { back.Serialize(ar, nullptr); });
    if (back.GetCount() != list.GetCount() || Stored(back) != once) std::abort();
}

// A frame of two shapes, one in a group, with cut-in positions and both fonts named.
esEdgeStyle* Frame()
{
    auto* style = new esEdgeStyle;
    const POINT points[] = {{0, 0}, {120, 0}, {120, 40}, {0, 40}};
    const BYTE types[] = {0, 1, 1, 1};
    style->Append(edgeshape::Shape(points, types, 4, true, 0xFF112233, 0x0803, 20, nullptr));
    auto* group = new etGroup;
    group->Append(edgeshape::Shape(points, types, 3, false, 0xFF445566, 0x0005, 10, nullptr));
    style->Append(group);
    style->m_wOption = 0x2200;
    style->m_nX1 = 20;
    style->m_nX2 = 100;
    style->m_ptBullet = {4, 30};
    style->m_rcEdge = zRect(-2, -2, 122, 42);
    style->SetFont0(1);
    style->SetFont1(2);
    int cuts[esEdgeStyle::kMaxCutins];
    for (int& c : cuts)
        c = esEdgeStyle::kNoCutin;
    cuts[0] = 60;
    cuts[1] = 30;
    style->SetExtraCutinPos(cuts);
    style->RecalcRect();
    return style;
}

// The setters, margins and layout on whatever was read, driven by the input's first bytes: the
// cut-in cache must follow every edit and stay within its packed counts.
void CheckCutins(esEdgeStyle& style)
{
    const CUTIN_INFO* info = style.GetCutinInfo();
    if (!info || (info->dwInfo & 1) == 0) std::abort();
    if ((size_t)info->GetCount() != info->entries.size() || info->entries.size() > 15) std::abort();
    if (info->kinds.size() != info->entries.size()) std::abort();
}

void Edit(esEdgeStyle& style, const uint8_t* data, size_t size)
{
    auto value = [&](size_t i) -> int {
        int v = 0;
        for (size_t k = 0; k < 4; k++) v = (int)((unsigned)v << 8 | (i + k < size ? data[i + k] : 0));
        return v;
    };
    style.m_wIndex = 0;
    CheckCutins(style);
    style.SetBodyRange(value(1), value(5));
    CheckCutins(style);
    style.SetBulletPos(value(9), value(13));
    style.SetFontSize(value(17));
    style.SetBulletLimitSize(value(21));
    (void)style.CalcBulletSpace(0);
    style.AlignToBaseLine(data[0] & 4);
    style.SetLeftMargin(value(25));
    style.SetRightMargin(value(29));
    (void)style.GetLMargin();
    (void)style.GetRMargin();
    int cuts[esEdgeStyle::kMaxCutins];
    for (int i = 0; i < esEdgeStyle::kMaxCutins; i++) cuts[i] = value(33 + 4 * (size_t)i);
    (void)style.GetCutinInfo(value(1), value(5), value(9), cuts);
    style.SetExtraCutinPos(cuts);
    CheckCutins(style);
    if (style.GetExtraCutinPos(cuts) > esEdgeStyle::kMaxCutins) std::abort();
    style.RecalcLayout(nullptr, nullptr);
    CheckCutins(style);
    CheckStyle(style);
}

// The style's clipboard block pasted into an empty canvas: the number box, after one group when
// the drawing gave shapes.
void CheckGraphicsData(const esEdgeStyle& style)
{
    esStyleSheet sheet(nullptr);
    void* block = GetGraphicsData(&style, &sheet);
    if (!block) std::abort();
    esStyleSheet target(nullptr);
    esCanvas into;
    into.AppendGraphics(block, &target);
    GlobalFree(block);
    const int count = into.GetShapeCount();
    if (count < 1 || count > 2) std::abort();
    if (count == 2 && !into.GetFirstChild()->isKindOf(esShapeGroup::ID())) std::abort();
}

// A block from another program: whatever a canvas pastes of it turns back into edge graphics.
void PasteBlock(const uint8_t* data, size_t size)
{
    zSharedMemory memory((void*)data, (unsigned)size);
    void* block = memory.Detach();
    esStyleSheet sheet(nullptr);
    esCanvas into;
    into.AppendGraphics(block, &sheet);
    GlobalFree(block);
    esEdgeStyle style;
    for (esShapeBase* s = into.GetFirstChild(); s; s = s->GetNext())
        if (s->LoadEdge(&style, nullptr)) break;
    style.RecalcRect();
    CheckStyle(style);
}

void Seed(const std::string& folder)
{
    std::unique_ptr<esEdgeStyle> style(Frame());
    const std::string single = std::string(1, '\0') + Stored(*style);
    esEdgeList list;
    list.SafeAdd(new esEdgeItem(u"banner", Frame()));
    list.SafeAdd(new esEdgeItem(u"plain", new esEdgeStyle));
    const std::string named = std::string(1, '\1') + Stored(list);
    WriteWholeFile(folder + "/style", single.data(), single.size());
    esStyleSheet sheet(nullptr);
    if (void* block = GetGraphicsData(style.get(), &sheet))
    {
        zSharedMemory memory(block);
        std::string pasted(1, '\4');
        if (const void* p = memory.Lock())
        {
            pasted.append(static_cast<const char*>(p), (size_t)memory.GetLength());
            memory.Unlock();
        }
        WriteWholeFile(folder + "/block", pasted.data(), pasted.size());
    }
    WriteWholeFile(folder + "/list", named.data(), named.size());
}
} // namespace

FUZZ_SEEDED_BY(Seed)

FUZZ_INPUT_OF(1, 1u << 20)
{
    if (data[0] & 4)
    {
        if (size > 1) PasteBlock(data + 1, size - 1);
        return 0;
    }
    // Bit 0: the named list; bit 1: read within a sheet's pass, as the defaults file is.
    const bool list = data[0] & 1;
    esStyleSheet sheet(nullptr);
    esStyleSheet* given = (data[0] & 2) && sheet.BeginSerilize(2, esStyleSheet::kCurrentVersion) ? &sheet : nullptr;
    ReadArchive(data + 1, size - 1, [&](zArchive& ar) {
        if (list)
        {
            esEdgeList edges;
            edges.Serialize(ar, given);
            if (!given) CheckList(edges);
        }
        else
        {
            esEdgeStyle style;
            style.Serialize(ar, given, 0);
            if (!given)
            {
                CheckStyle(style);
                CheckGraphicsData(style);
                Edit(style, data, size);
            }
        }
    });
    if (given) sheet.EndSerilize();
    return 0;
}
