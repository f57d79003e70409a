// Dimension shapes: the segment each tool code makes at the snapped point, the label queries,
// properties handed only to the segment, and drawing under the part of the transform since the
// last draw point.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/esshapedime.h"
#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esdimseg.h"
#include "document/shapes/escontainer.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
// A dimension segment that writes down what the shape hands it.
class Probe : public esDimBase
{
public:
    Probe() : esDimBase(zPoint(0, 0), ES_SEG_HDIM, 0) {}
    void Draw(esRender*, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override
    {
        draws++;
        params.push_back(dp);
        matrices.push_back(m ? std::vector<float>(6) : std::vector<float>());
        if (m) m->GetElements(matrices.back().data());
    }
    void LoadProp(esPropManager*, DWORD request) override { loads.push_back(request); }
    void SaveProp(esPropManager*, DWORD request) override { saves.push_back(request); }
    int draws = 0;
    std::vector<tag_DRAWPARAM*> params;
    std::vector<std::vector<float>> matrices;
    std::vector<DWORD> loads, saves;
};

struct Drawn
{
    esShapeDime shape;
    Probe* probe = new Probe();
    Drawn() { shape.Insert(probe, nullptr, 0); }
};
} // namespace

// Each tool code makes its kind of segment, with the code it names and (for the kinds with
// variants) the tool code, at the manager's snap point; codes of no kind make no segment.
TEST(ShapeDimeCreation, EachToolCodeMakesItsSegmentAtTheSnapPoint)
{
    struct Case
    {
        WORD tool;
        WORD code; // 0: no segment
        const WCHAR* kind;
        WORD variant;
    };
    const Case cases[] = {
        {0x8801, 0x8801, esHDim::ID(), 0x8801},          {0x8803, 0x8803, esHDim::ID(), 0x8803},
        {0x8804, 0x8002, esVDim::ID(), 0},               {0x8808, 0x8007, esSegRadius::ID(), 0},
        {0x8809, 0x8006, esSegDiameter::ID(), 0},        {0x880A, 0x8008, esSegDjbz::ID(), 0},
        {0x880B, 0x8009, esSegYxbz::ID(), 0x880B},       {0x880C, 0x8009, esSegYxbz::ID(), 0x880C},
        {0x880D, 0x800A, esSegOI::ID(), 0},              {0x880E, 0x800D, esSegOT::ID(), 0},
        {0x8816, 0x800B, esSegParen::ID(), 0},           {0x8817, 0x8003, esSegAnyBZ::ID(), 0},
        {0x8818, 0x8103, esSegHVBZ::ID(), 0},            {0x8819, 0x800E, esSegCuttingLine::ID(), 0},
        {0x8905, 0x800F, esSegTolerance::ID(), 0x8905},  {0x8A00, 0x800C, esSegRough::ID(), 0x8A00},
        {0x8BFF, 0x8004, esSegNumberBZ::ID(), 0x8BFF},   {0x8802, 0, nullptr, 0},
        {0x8805, 0, nullptr, 0},                         {0x8C01, 0, nullptr, 0},
        {0x8700, 0, nullptr, 0},
    };
    esSnapManager manager;
    manager.PlatformBeginSnap({300, -400}, 10, 0);
    for (const Case& c : cases)
    {
        esShapeDime shape(&manager, c.tool, 0xDEAD);
        EXPECT_EQ(shape.type(), ES_TYPE_SHAPE_DIME);
        EXPECT_EQ(shape.m_dwFlags, 0u);
        esSeg* seg = shape.GetSeg();
        if (!c.code)
        {
            EXPECT_EQ(seg, nullptr) << std::hex << c.tool;
            continue;
        }
        ASSERT_NE(seg, nullptr) << std::hex << c.tool;
        EXPECT_EQ(seg->type(), c.code) << std::hex << c.tool;
        EXPECT_TRUE(seg->isOf(c.kind)) << std::hex << c.tool;
        EXPECT_EQ(static_cast<esDimBase*>(seg)->GetTool(), c.variant) << std::hex << c.tool;
        EXPECT_EQ(seg->GetParent(), &shape);
        POINT start{0, 0};
        // Radius and diameter marks keep their start, the centre, as a field; the circled
        // labels keep their anchor, not a vertex.
        if (seg->isKindOf(esSegRadius::ID()))
            start = static_cast<esSegRadius*>(seg)->GetCenter();
        else if (seg->isKindOf(esSegOT::ID()))
            start = static_cast<esSegOT*>(seg)->GetOrigin();
        else
            ASSERT_EQ(seg->GetVertex(0, start), 1);
        EXPECT_EQ(start.x, 300);
        EXPECT_EQ(start.y, -400);
    }
}

// Only horizontal and vertical dimensions make label children; a radius mark, or a shape
// without a segment, answers 0. The factories of containers make empty dimension shapes.
TEST(ShapeDimeCreation, OnlyDimensionsMakeLabelChildrenAndFactoriesMakeEmptyShapes)
{
    esSnapManager manager;
    manager.PlatformBeginSnap({0, 0}, 10, 0);
    esShapeDime radius(&manager, 0x8808, 0);
    EXPECT_EQ(radius.CreateChildLable(zPoint(10, 10), 0, 1), 0);
    esShapeDime empty;
    EXPECT_EQ(empty.CreateChildLable(zPoint(10, 10), 0, 1), 0);
    EXPECT_EQ(empty.GetTextObj(), nullptr);
    esShapeBox box;
    std::unique_ptr<esObject> made(box.CreateObject(ES_TYPE_SHAPE_DIME));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isOf(esShapeDime::ID()));
    EXPECT_EQ(static_cast<esShapeBase*>(made.get())->GetSeg(), nullptr);
}

// A dimension offers no pen or fill of its own: without request bit 0x8000000 neither the
// manager nor the segment is touched; with it the segment gets that bit alone.
TEST(ShapeDimeProperties, PropertiesGoOnlyToTheSegmentAndOnlyWhenAskedFor)
{
    Drawn d;
    esPropManager manager;
    d.shape.LoadProp(&manager, 0x07FFFFFF);
    d.shape.SaveProp(&manager, 0x07FFFFFF);
    EXPECT_TRUE(d.probe->loads.empty());
    EXPECT_TRUE(d.probe->saves.empty());
    EXPECT_EQ(manager.FindGroup(ES_PROP_SHAPE_GROUP), nullptr);
    d.shape.LoadProp(&manager, 0x0C000001);
    d.shape.SaveProp(&manager, 0xFFFFFFFF);
    EXPECT_EQ(d.probe->loads, (std::vector<DWORD>{0x8000000}));
    EXPECT_EQ(d.probe->saves, (std::vector<DWORD>{0x8000000}));
}

// With no draw point pushed the segment draws with no matrix; after one, with what was applied
// since, so that a scaled group scales the geometry but not the pens, arrows and text.
TEST(ShapeDimeDrawing, TheSegmentDrawsUnderOnlyTheTransformSinceTheLastDrawPoint)
{
    testsupport::DibSurface dib(64, 64);
    eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
    esPageRender render(&graphics, nullptr, 1.0f, 1.0f);
    Drawn d;
    d.shape.Draw(&render);
    ASSERT_EQ(d.probe->draws, 1);
    EXPECT_TRUE(d.probe->matrices[0].empty());
    EXPECT_EQ(d.probe->params[0], nullptr);

    eg_graphics::egGraphics* g = render.GetGraphics(0);
    ASSERT_NE(g, nullptr);
    Gdiplus::Matrix before;
    g->GetTransform(&before);
    const int point = g->PushDrawPoint();
    ASSERT_GE(point, 0);
    g->ScaleTransform(3, 2);
    d.shape.Draw(&render);
    ASSERT_EQ(d.probe->draws, 2);
    EXPECT_EQ(d.probe->matrices[1], (std::vector<float>{3, 0, 0, 2, 0, 0}));
    // The graphics' own transform comes back as it was when the shape began.
    Gdiplus::Matrix after, scaled;
    g->GetTransform(&after);
    scaled.Multiply(&before);
    scaled.Scale(3, 2);
    float a[6], s[6];
    after.GetElements(a);
    scaled.GetElements(s);
    for (int i = 0; i < 6; i++) EXPECT_FLOAT_EQ(a[i], s[i]) << i;
    g->PopupDrawPoint(point);
}

// A shape whose roughness symbol or tolerance frame record is damaged raises the memory
// exception on reading and lets its segment go (the reader of the document catches it); the
// sound record reads back equal.
TEST(ShapeDimeStorage, ADamagedSymbolRecordRaisesAndTheShapeLetsItGo)
{
    auto record = [](esObject& obj) {
        zMemory block;
        {
            zArchive ar(&block, 0);
            obj.Serialize(ar, nullptr, 0);
        }
        return std::string(reinterpret_cast<const char*>(block.GetData()), (size_t)block.GetLength());
    };
    auto read = [](esObject& obj, const std::string& bytes) {
        zMemory block;
        block.Write(bytes.data() + 2, (unsigned)(bytes.size() - 2));
        zArchive ar(&block, 1);
        obj.Serialize(ar, nullptr, 0);
    };
    for (WORD tool : {(WORD)0x8A00, (WORD)0x8901})
    {
        esShapeDime shape;
        esSeg* seg = esShapeDime::MakeSegment(tool, zPoint(100, 200));
        shape.Insert(seg, nullptr, 0);
        // Set up as the agent does after creation: the labels get their first line.
        static_cast<esDimBase*>(seg)->InitTextObj(nullptr, zwstr(), zwstr(), zwstr(), 0);
        const std::string whole = record(shape);
        const std::string own = record(*seg);
        const size_t at = whole.find(own);
        ASSERT_NE(at, std::string::npos);
        esShapeDime back;
        read(back, whole);
        ASSERT_NE(back.GetSeg(), nullptr);
        EXPECT_TRUE(back.GetSeg()->IsEqual(seg, nullptr)) << std::hex << tool;
        // The roughness symbol claims a values label it lacks; the frame has no label at all.
        std::string damaged = whole;
        if (tool == 0x8A00)
            damaged[at + own.size() - 6] = 0x10;
        else
        {
            esSegTolerance bare;
            damaged = whole.substr(0, at) + record(bare) + whole.substr(at + own.size());
        }
        esShapeDime broken;
        EXPECT_THROW(read(broken, damaged), int) << std::hex << tool;
    }
}

// Every one of the 65 536 tool codes: the dimension tools make their mark, the tolerance,
// roughness and numbered-mark families take any low byte, and every other code makes nothing.
TEST(ShapeDimeTools, EachDimensionToolMakesItsMarkAndNoOtherCodeMakesOne)
{
    const std::map<WORD, std::u16string> tools = {
        {0x8801, u"esHDim"},      {0x8803, u"esHDim"},           {0x8804, u"esVDim"},
        {0x8808, u"esSegRadius"}, {0x8809, u"esSegDiameter"},    {0x880A, u"esSegDjbz"},
        {0x880B, u"esSegYxbz"},   {0x880C, u"esSegYxbz"},        {0x880D, u"esSegOI"},
        {0x880E, u"esSegOT"},     {0x8816, u"esSegParen"},       {0x8817, u"esSegAnyBZ"},
        {0x8818, u"esSegHVBZ"},   {0x8819, u"esSegCuttingLine"},
    };
    const std::map<int, std::u16string> families = {
        {0x89, u"esSegTolerance"}, {0x8A, u"esSegRough"}, {0x8B, u"esSegNumberBZ"}};
    int made = 0;
    for (int tool = 0; tool <= 0xFFFF; tool++)
    {
        std::unique_ptr<esSeg> seg(esShapeDime::MakeSegment((WORD)tool, zPoint(100, 200)));
        std::u16string want;
        if (auto it = tools.find((WORD)tool); it != tools.end()) want = it->second;
        if (auto it = families.find(tool >> 8); it != families.end()) want = it->second;
        if (want.empty())
        {
            EXPECT_EQ(seg, nullptr) << std::hex << tool;
            continue;
        }
        ASSERT_NE(seg, nullptr) << std::hex << tool;
        EXPECT_TRUE(seg->isOf(want.c_str())) << std::hex << tool;
        made++;
    }
    EXPECT_EQ(made, 14 + 3 * 256);
}
