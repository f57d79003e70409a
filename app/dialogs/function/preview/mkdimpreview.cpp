// Writes the preview documents of the dimension style dialog and manager: for each file a style
// sheet and a canvas of dimension shapes of its kind, made the way the drawing tools make them
// (the creation steps of each kind at fixed points), all inside the 29000 x 16000 units the
// preview scales into. The layout is the one the preview reads: the sheet, then the canvas
// record (its type code, the WORD the reader skips, and the canvas), in the serialisers' current
// layout.
//
//   plumera-mkdimpreview <folder>
//
// Every sample must finish its creation with a style of its kind; otherwise nothing is written
// and the build stops, so a changed creation step cannot leave an empty preview unnoticed.
#include <iostream>
#include <string>
#include <vector>

#include <winsave.h>

#include "base/zarchive.h"
#include "base/zencoder.h"
#include "base/zmemory.h"
#include "base/zstring.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapedime.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esdimbase.h"
#include "document/segments/essegbase.h"
#include "document/segments/esdimseg.h"
#include "document/style/esstylesheet.h"

namespace
{
constexpr DWORD kPreviewVersion = esStyleSheet::kCurrentVersion;

struct Step
{
    int index;
    int dx, dy;
};

struct Sample
{
    WORD tool;
    BYTE kind; // the style kind the creation must end with
    int x, y;  // where the sample starts
    std::vector<Step> steps;
};

// The creation steps of each kind, as the drawing tools send them.
Sample Linear(int x, int y) { return {0x8801, 1, x, y, {{1, 11000, 0}, {3, 5500, -4200}, {4, 5500, -4200}}}; }
Sample Angular(int x, int y)
{
    return {0x8804, 2, x, y, {{1, 0, -5000}, {2, 0, -5000}, {3, 5000, 0}, {4, 2600, -2600}, {5, 2600, -2600}}};
}
Sample Radius(int x, int y) { return {0x8808, 7, x, y, {{1, 0, 0}, {1, 2400, 3200}, {2, 4800, 6400}, {3, 0, 0}}}; }
Sample Diameter(int x, int y)
{
    return {0x8809, 6, x, y, {{0, 2000, 0}, {1, 2000, 0}, {2, 2000, 0}, {3, 4000, 0}, {3, 9000, 0}, {4, 9000, 0}}};
}
Sample Leader(int x, int y)
{
    return {0x8817, 3, x, y, {{1, 3000, 2000}, {2, 7000, 2000}, {0, 0, 0}}};
}
Sample Balloon(int x, int y) { return {0x8B02, 4, x, y, {{1, 4000, -3000}, {2, 4000, -3000}}}; }
Sample Note(int x, int y) { return {0x880B, 9, x, y, {{1, 3000, -2000}, {2, 8000, -1600}, {3, 0, 0}}}; }
Sample Mark(int x, int y) { return {0x880A, 8, x, y, {{1, 2500, 2500}, {2, 8000, 5000}, {3, 0, 0}}}; }
Sample Circled(int x, int y) { return {0x880E, 13, x, y, {{1, 5000, 0}, {2, 5000, 0}}}; }
Sample Brace(int x, int y) { return {0x8816, 11, x, y, {{1, 10000, 0}, {3, 0, 1500}, {4, 0, 0}}}; }
Sample Rough(int x, int y) { return {0x8A00, 12, x, y, {{1, 3000, 0}, {1, 0, 0}, {2, 10, 10}}}; }
Sample Tolerance(int x, int y) { return {0x8901, 15, x, y, {{1, 9000, 3000}, {2, 9000, 3000}}}; }

struct File
{
    const char* name;
    std::vector<Sample> samples;
};

std::vector<File> Files()
{
    return {
        {"prview.dt", {Linear(2500, 7000), Radius(19000, 4000), Angular(3000, 14500)}},
        {"prview1.dt", {Linear(2500, 7000), Linear(9000, 14500)}},
        {"prview2.dt", {Angular(6000, 13000)}},
        {"prview7.dt", {Leader(3000, 4000)}},
        {"prview6.dt", {Balloon(6000, 9000), Balloon(16000, 9000)}},
        {"prview4.dt", {Diameter(6000, 8000)}},
        {"prview3.dt", {Radius(6000, 4000)}},
        {"prview5.dt", {Mark(4000, 4000)}},
        {"prview8.dt", {Note(4000, 8000)}},
        {"prview9.dt", {Circled(9000, 8000)}},
        {"prview11.dt", {Brace(6000, 8000)}},
        {"prview10.dt", {Rough(9000, 10000)}},
        {"prview12.dt", {Tolerance(3000, 5000)}},
    };
}

// The sample's shape, its creation finished; null (with a message) when it did not finish.
esShapeDime* MakeSample(const Sample& s, esStyleSheet* sheet)
{
    esSnapManager snap;
    snap.PlatformBeginSnap({s.x, s.y}, 10, 0);
    snap.SetStyleSheet(sheet);
    esSeg* seg = esShapeDime::MakeSegment(s.tool, zPoint(s.x, s.y));
    if (!seg) return nullptr;
    int result = 0;
    for (const Step& step : s.steps)
    {
        snap.ResetSnapPointPos(POINT{s.x + step.dx, s.y + step.dy});
        result = seg->SetPointPos(&snap, step.index, 0, nullptr);
        if (result == ES_CREATE_DONE || result == ES_CREATE_KEEP) break;
    }
    auto* dim = dynamic_cast<esDimBase*>(seg);
    const esDimenStyle* style = dim ? dim->GetBzStyle() : nullptr;
    if ((result != ES_CREATE_DONE && result != ES_CREATE_KEEP) || !style || style->m_byType != s.kind)
    {
        std::cerr << "plumera-mkdimpreview: the sample of tool " << std::hex << s.tool << " did not finish (result "
                  << std::dec << result << ", kind " << (style ? (int)style->m_byType : -1) << ")\n";
        delete seg;
        return nullptr;
    }
    // The texts the drawing tools hand a finished dimension: its measured value.
    zwstr value;
    if (!dim->GetValueInfo(sheet, value)) value = zwstr();
    dim->InitTextObj(sheet, value, zwstr(), zwstr(), 0);
    if (seg->isKindOf(esSegNumberBZ::ID())) static_cast<esSegNumberBZ*>(seg)->InitText(sheet);
    if (seg->isKindOf(esSegRough::ID())) static_cast<esSegRough*>(seg)->InitText(sheet);
    if (seg->isKindOf(esSegTolerance::ID())) static_cast<esSegTolerance*>(seg)->InitText(sheet);
    seg->SetModifiedFlags(0);
    auto* shape = new esShapeDime();
    shape->Insert(seg, nullptr, 0);
    return shape;
}

int WriteFile(const File& f, const std::string& folder)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    esCanvas canvas;
    for (const Sample& s : f.samples)
    {
        esShapeDime* shape = MakeSample(s, &sheet);
        if (!shape) return 1;
        canvas.AddItem(shape, 1);
    }
    zMemory block;
    if (!sheet.BeginSerilize(1, kPreviewVersion)) return 1;
    {
        zArchive ar(&block, 0);
        canvas.CollectStyles(&sheet);
        sheet.Serialize(ar, 0xFFFF);
        // The canvas record leads with its type code: the WORD the preview skips.
        canvas.Serialize(ar, &sheet, 0);
        ar.Close();
    }
    sheet.EndSerilize();
    const std::string out = folder + "/" + f.name;
    if (!PlatformAtomicSaveFile(zEncoder::Utf8ToUnicode(out.c_str()).c_str(), block.GetData(),
                                (size_t)block.GetLength()))
    {
        std::cerr << "plumera-mkdimpreview: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: plumera-mkdimpreview <folder>\n";
        return 2;
    }
    for (const File& f : Files())
        if (WriteFile(f, argv[1])) return 1;
    return 0;
}
