// VML shapes of the .docx import: the path language, the style and attributes of shapes, shape
// types kept by the reading context, and the library shapes made from them, read from packages
// written here.
#include <gtest/gtest.h>
#include "document/testing/docx_package_fixture.h"
#include "document/testing/docx_xml_fixture.h"
#include "base/zxml.h"
#include "base/zzip.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esdtimg.h"
#include "document/doc/esdocument.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxpathparser.h"
#include "document/import/docx/oxshape.h"
#include "document/segments/esseg.h"
#include "document/segments/essegimage.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esimagesheet.h"
#include "document/style/esstylesheet.h"
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Prefixes for the shape elements. A fragment parsed on its own has no outer element to inherit
// them from, so each root that the tests write has to declare them itself.
const char16_t* kVml = u" xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
                       u" xmlns:w10=\"urn:schemas-microsoft-com:office:word\""
                       u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

using Polygon = std::vector<std::pair<LONG, LONG>>;
// One path of a group as plain values, so that expected and parsed results compare with ==.
// Subpaths joined in one path show up as several polygons.
struct PathFigures
{
    bool closed = false;
    std::vector<Polygon> polygons;
};

// Every path of the group: its closedness and each list's polygons, vertices as stored.
std::vector<PathFigures> Figures(const esShapeGroup& group)
{
    std::vector<PathFigures> out;
    for (esShapeBase* s = group.GetFirstMember(); s; s = s->GetNext())
    {
        PathFigures figures;
        // A member that is no path still adds an empty entry, so the size of the result equals the
        // number of members and the tests can use it as a count.
        if (!s->IsPath())
        {
            out.push_back(figures);
            continue;
        }
        auto* path = static_cast<esShapePath*>(s);
        figures.closed = path->IsClosed() != 0;
        // A path holds a chain of segment lists and each list a chain of segments. Every segment
        // becomes one polygon, and the borders between lists are not kept.
        for (esSegList* list = path->GetFirstList(); list; list = list->GetNextList())
            for (esSeg* seg = list->GetFirst(); seg; seg = seg->GetNext())
            {
                Polygon polygon;
                for (WORD i = 0; i < seg->GetVertexCount(); ++i)
                {
                    POINT pt;
                    seg->GetVertex(i, pt);
                    polygon.emplace_back(pt.x, pt.y);
                }
                figures.polygons.push_back(polygon);
            }
        out.push_back(figures);
    }
    return out;
}

struct ParsedPath
{
    BOOL result = 0;
    std::vector<PathFigures> paths;
};

// The group is declared outside the inner block because the parser works on it through a pointer.
// The block ends the parser's life before the group is read, so the figures are those that remain
// once the parser is gone.
ParsedPath Parse(const WCHAR* text)
{
    esShapeGroup group;
    ParsedPath parsed;
    {
        oxPathParser parser(&group);
        parsed.result = parser.Parse(text);
    }
    parsed.paths = Figures(group);
    return parsed;
}

// Cuts each UTF-16 unit down to one char, which is right for ASCII only. That is enough for the
// labels of failure messages.
std::string Narrow(const std::u16string& s)
{
    return std::string(s.begin(), s.end());
}

class ShapeTest : public ::testing::Test
{
protected:
    // The context takes the address of the style sheet, so sheet has to stay declared before
    // context. The name tables are filled before a test reads its first shape.
    ShapeTest() : context(&sheet) { oxInitNameTables(); }

    // A shape element read by a fresh reader.
    std::unique_ptr<oxShape> Read(const std::u16string& element, int expected = 1, int imageDesc = 0)
    {
        docxtest::ParsedXml xml(element);
        EXPECT_TRUE(xml.Ok()) << Narrow(element);
        // The parsed document is gone when this function returns, while the tests go on asking the
        // reader for ids, type names and drawings. The reader therefore must not keep pointers
        // into the XML.
        auto shape = std::make_unique<oxShape>(imageDesc);
        EXPECT_EQ(expected, shape->Read(xml.Root(), &context)) << Narrow(element);
        return shape;
    }
    // Gives back the result of the context unchanged, since refusal is an expected outcome in
    // several tests. Only the XML itself has to be well formed.
    int ShapeType(const std::u16string& attributes, const std::u16string& children = u"")
    {
        docxtest::ParsedXml xml(u"<v:shapetype" + std::u16string(kVml) + u" " + attributes + u">" + children +
                                u"</v:shapetype>");
        EXPECT_TRUE(xml.Ok());
        return context.ReadShapeType(xml.Root());
    }
    std::unique_ptr<oxShape> Shape(const std::u16string& attributes, const std::u16string& children = u"")
    {
        return Read(u"<v:shape" + std::u16string(kVml) + u" " + attributes + u">" + children + u"</v:shape>");
    }

    esStyleSheet sheet{nullptr};
    oxContext context;
};

// ---------------------------------------------------------------- the path language

TEST(OxmlVmlPath, MovesLinesClosesAndEndsBuildPolygonsInPaths)
{
    // The text m0,0l100,0,100,100xe moves to (0,0), draws lines to (100,0) and (100,100), closes
    // with x and ends with e. Figures of the same closedness that follow each other share one
    // path, so two open ones give one path of two polygons; a closed one followed by an open one
    // gives two paths.
    struct Case
    {
        const char16_t* text;
        BOOL result;
        // Paths finished before a failure stay in the group. In m0,0l1,1e m0,0t1,1e the first
        // figure is kept although the result is 0, while a figure that has not reached its end is
        // dropped.
        std::vector<PathFigures> paths;
    };
    // A number left out between commas counts as 0 and numbers are paired across commands. In
    // m10,,20l30,40e the sequence is 10, 0, 20, 30, 40, which gives (10,0), (20,30) and (40,0),
    // the last y being filled with 0. A reference such as @1 is taken as the plain number 1.
    // Values too large are held at 1 << 30, and a text without a closing e is still built.
    const Case cases[] = {
        {u"m0,0l100,0,100,100xe", 1, {{true, {{{0, 0}, {100, 0}, {100, 100}}}}}},
        {u"m0,0l10,10e m20,20l30,30e", 1, {{false, {{{0, 0}, {10, 10}}, {{20, 20}, {30, 30}}}}}},
        {u"m0,0l10,10xe m20,20l30,30e", 1, {{true, {{{0, 0}, {10, 10}}}}, {false, {{{20, 20}, {30, 30}}}}}},
        {u"m0,0l10,10", 1, {{false, {{{0, 0}, {10, 10}}}}}},
        {u"m 10 20 l 30 40", 1, {{false, {{{10, 20}, {30, 40}}}}}},
        {u"m10,,20l30,40e", 1, {{false, {{{10, 0}, {20, 30}, {40, 0}}}}}},
        {u"m@1@2l@3@4e", 1, {{false, {{{1, 2}, {3, 4}}}}}},
        {u"m-5,-6l7,-8e", 1, {{false, {{{-5, -6}, {7, -8}}}}}},
        {u"", 1, {}},
        {u"m99999999999999,0l1,1e", 1, {{false, {{{1 << 30, 0}, {1, 1}}}}}},
        // Built commands only: the others fail when they end.
        {u"m0,0c1,2,3,4,5,6e", 0, {}},
        {u"m0,0l1,1e m0,0t1,1e", 0, {{false, {{{0, 0}, {1, 1}}}}}},
        {u"m0,0l1,1r2,2e", 0, {}},
        {u"m0,0v1,2,3,4,5,6e", 0, {}},
        {u"m0,0l1,1nfe", 0, {}},
        {u"m0,0l1,1nse", 0, {}},
        {u"m0,0ae1,2,3,4,5,6e", 0, {}},
        {u"m0,0at1,2,3,4,5,6,7,8e", 0, {}},
        {u"m0,0wa1,2,3,4,5,6,7,8e", 0, {}},
        {u"m0,0qx1,2e", 0, {}},
        {u"m0,0qb1,2e", 0, {}},
        // Refused characters and sequences.
        {u"m0,0l1,1l2,2e", 0, {}},
        {u"m0.5,0l1,1e", 0, {}},
        {u"m0,0h1,1e", 0, {}},
        {u"5m0,0l1,1e", 0, {}},
        {u"mxe", 0, {}},
        {u"m0,0nm", 0, {}},
        {u"m--1,0l1,1e", 0, {}},
        {u"M0,0L1,1E", 0, {}},
    };
    for (const Case& c : cases)
    {
        ParsedPath parsed = Parse(c.text);
        const std::string label = Narrow(c.text);
        EXPECT_EQ(c.result, parsed.result) << label;
        // This has to be fatal because the loop below indexes both vectors by the expected size. A
        // mismatch ends the whole test, so later cases don't run.
        ASSERT_EQ(c.paths.size(), parsed.paths.size()) << label;
        for (size_t i = 0; i < c.paths.size(); ++i)
        {
            EXPECT_EQ(c.paths[i].closed, parsed.paths[i].closed) << label << " path " << i;
            EXPECT_EQ(c.paths[i].polygons, parsed.paths[i].polygons) << label << " path " << i;
        }
    }
}

// A polyline holds at most 0xFFFF vertices. The first text has 70,001 line points and the starting
// point, which is too many, so the whole run has to be dropped and not cut short or stored with a
// wrapped count.
TEST(OxmlVmlPath, RunsLongerThanAPolylineHoldsFailWithoutGrowing)
{
    // 70,000 points in one line run: more than one polyline can store.
    std::u16string text = u"m0,0l";
    for (int i = 0; i < 70000; ++i) text += u"1,1,";
    text += u"1,1e";
    ParsedPath parsed = Parse(text.c_str());
    EXPECT_EQ(0, parsed.result);
    EXPECT_TRUE(parsed.paths.empty());

    // The largest run that fits is built.
    std::u16string fits = u"m0,0l";
    // The loop writes 65,533 points and the line after it one more. With the point of the move
    // that makes 65,535 vertices, exactly 0xFFFF.
    for (int i = 0; i < 0xFFFE - 1; ++i) fits += u"2,3,";
    fits += u"2,3e";
    parsed = Parse(fits.c_str());
    EXPECT_EQ(1, parsed.result);
    ASSERT_EQ(1u, parsed.paths.size());
    ASSERT_EQ(1u, parsed.paths[0].polygons.size());
    EXPECT_EQ(0xFFFFu, parsed.paths[0].polygons[0].size());
}

// ---------------------------------------------------------------- style and attributes

TEST_F(ShapeTest, StyleAndCommonAttributesFillTheFields)
{
    auto shape = Shape(u"id=\"s1\" o:spt=\"75\" o:connectortype=\"straight\" coordsize=\"21600,10800\" "
                       u"coordorigin=\"-5,7\" style=\"position:absolute;left:10pt;top:2cm;width:100pt;"
                       u"height:50;margin-left:1mm;margin-top:3;margin-right:4;margin-bottom:5;rotation:45;"
                       u"flip:x y;visibility:hidden;z-index:-3;mso-position-horizontal:center\"");
    // The texts are wrapped in zwstr so that their characters are compared and not their
    // addresses.
    EXPECT_EQ(zwstr(u"s1"), zwstr(shape->GetId()));
    EXPECT_EQ(75, shape->shapeTypeNumber);
    EXPECT_EQ(zwstr(u"straight"), shape->connectorType);
    EXPECT_EQ(21600, shape->coordSize.cx);
    EXPECT_EQ(10800, shape->coordSize.cy);
    EXPECT_EQ(-5, shape->coordOrigin.x);
    EXPECT_EQ(7, shape->coordOrigin.y);
    EXPECT_EQ(zwstr(u"absolute"), shape->position);
    // A point is 141 units, so 10pt gives 1410 and the width of 100pt gives 14100. Metric lengths
    // use 400 units to the millimetre, so 2cm gives 8000.
    EXPECT_EQ(1410, shape->left);
    EXPECT_EQ(8000, shape->top);
    EXPECT_EQ(14100, shape->width);
    EXPECT_EQ(50, shape->height) << "a length without a unit stays as written";
    EXPECT_EQ(400, shape->marginLeft);
    EXPECT_EQ(3, shape->marginTop);
    EXPECT_EQ(4, shape->marginRight);
    EXPECT_EQ(5, shape->marginBottom);
    // Angles are kept in hundredths of a degree.
    EXPECT_EQ(4500, shape->rotation);
    EXPECT_EQ((DWORD)(OX_FLIP_X | OX_FLIP_Y), shape->flip);
    EXPECT_EQ(0, shape->visible);
    EXPECT_EQ(-3, shape->zIndex);
    // Right is 1410 + 14100 = 15510 and bottom is 8000 + 50 = 8050. The margins are not part of
    // this rectangle; they are added when the drawing is made.
    EXPECT_EQ(zRect(1410, 8000, 1410 + 14100, 8050), shape->GetRect());
    // The coordinate rectangle starts at the origin and adds the size: -5 + 21600 = 21595 and 7 +
    // 10800 = 10807.
    EXPECT_EQ(zRect(-5, 7, 21595, 10807), shape->GetCoordRect());

    auto plain = Shape(u"style=\"flip:y;visibility:visible\"");
    EXPECT_EQ((DWORD)OX_FLIP_Y, plain->flip);
    EXPECT_EQ(1, plain->visible);
    EXPECT_EQ(zwstr(u"static"), plain->position);
    // Without coordsize and coordorigin a shape has a space of 1000 by 1000 units that starts at
    // 0.
    EXPECT_EQ(zRect(0, 0, 1000, 1000), plain->GetCoordRect());

    // Edges of values near the int range stay within it.
    auto far = Shape(u"style=\"left:2147483647;width:2147483647\" coordorigin=\"2147483647,0\" coordsize=\"2147483647,1\"");
    // Adding two values of 2147483647 overflows an int and could wrap to a negative edge, so the
    // sums have to be limited to keep right from falling below left.
    EXPECT_GE(far->GetRect().right, far->GetRect().left);
    EXPECT_GE(far->GetCoordRect().right, far->GetCoordRect().left);
}

TEST_F(ShapeTest, WrapTypeReferenceAndFormulasOfAShape)
{
    struct Wrap
    {
        const char16_t* type;
        WORD wrap;
    };
    // An unknown word is treated like topAndBottom and gives 1. It does not fall back to 0, which
    // stands for "none" and for a shape without a wrap element.
    const Wrap wraps[] = {{u"none", 0}, {u"square", 4}, {u"tight", 4}, {u"through", 5}, {u"topAndBottom", 1}, {u"odd", 1}};
    for (const Wrap& w : wraps)
        EXPECT_EQ(w.wrap, Shape(u"", u"<w10:wrap type=\"" + std::u16string(w.type) + u"\"/>")->wrap) << Narrow(w.type);
    EXPECT_EQ(0, Shape(u"")->wrap);

    // The reference is the text after the leading #. A lone # or a name without # names no type
    // and gives null. The temporary shape lives until the end of the statement, so its text can
    // still be compared here.
    EXPECT_EQ(zwstr(u"_x0000_t75"), zwstr(Shape(u"type=\"#_x0000_t75\"")->GetTypeRef()));
    EXPECT_EQ(nullptr, Shape(u"type=\"#\"")->GetTypeRef());
    EXPECT_EQ(nullptr, Shape(u"type=\"_x0000_t75\"")->GetTypeRef());
    EXPECT_EQ(nullptr, Shape(u"")->GetTypeRef());

    // A formula stops the shape; an empty list of them does not.
    auto stopped = Read(u"<v:shape" + std::u16string(kVml) +
                            u"><v:formulas><v:f eqn=\"sum @0 1 0\"/></v:formulas><w10:wrap type=\"square\"/></v:shape>",
                        0);
    EXPECT_EQ(0, stopped->wrap) << "children after the formulas are not read";
    auto kept = Shape(u"", u"<v:formulas/><w10:wrap type=\"square\"/>");
    EXPECT_EQ(4, kept->wrap);

    // A path is read into the shape's own group and stays there.
    auto drawn = Shape(u"path=\"m0,0l10,0,10,10xe\" adj=\"5400\"");
    // The count has to be certain before the first entry is used on the next line.
    ASSERT_EQ(1u, Figures(*drawn->GetGroup()).size());
    EXPECT_TRUE(Figures(*drawn->GetGroup())[0].closed);
}

// ---------------------------------------------------------------- shapes and their drawing

TEST_F(ShapeTest, AShapeOfItsOwnSizeBecomesAnOutlinelessRectangle)
{
    // Both sides have to be large enough for a shape to count as having its own size. A side of 10
    // is too small even when the other is 500, whereas 300 by 50 is accepted below.
    EXPECT_EQ(nullptr, Shape(u"style=\"width:10;height:500\"")->TakeShape(&context));
    EXPECT_EQ(nullptr, Shape(u"style=\"width:500;height:10\"")->TakeShape(&context));
    EXPECT_EQ(nullptr, Shape(u"")->TakeShape(&context));

    auto shape = Shape(u"style=\"left:100;top:200;width:300;height:50;margin-left:7;margin-top:9\"");
    // TakeShape hands over a new object that the caller has to delete. It has no parent, so no
    // group will delete it a second time.
    std::unique_ptr<esShapeBase> made(shape->TakeShape(&context));
    ASSERT_NE(nullptr, made);
    ASSERT_TRUE(made->IsPath());
    auto* path = static_cast<esShapePath*>(made.get());
    // A pen colour of 0 stands for no outline.
    EXPECT_EQ(0u, path->GetPenInfo()->m_crColor);
    EXPECT_EQ(nullptr, path->GetBrush());
    EXPECT_EQ(nullptr, path->GetParent());
    ASSERT_NE(nullptr, path->GetFirstList());
    EXPECT_TRUE(path->GetFirstList()->GetFirst()->isKindOf(esSegRect::ID()));
    // The margins of 7 and 9 move the rectangle without changing its size: 100 + 7 = 107 and 200 +
    // 9 = 209, then 107 + 300 = 407 and 209 + 50 = 259.
    EXPECT_EQ(zRect(107, 209, 407, 259), path->GetSolidRect(1)) << "moved by the margins";
}

// The rectangle of 400 by 200 has its centre at (200, 100). A quarter turn swaps the sides, so it
// reaches 100 to each side and 200 up and down: x from 100 to 300, y from -100 to 300. Turning
// about the corner would put it elsewhere.
TEST_F(ShapeTest, RotationTurnsAboutTheCentreOfTheSolidRectangle)
{
    auto shape = Shape(u"style=\"left:0;top:0;width:400;height:200;rotation:90\"");
    std::unique_ptr<esShapeBase> made(shape->TakeShape(&context));
    ASSERT_NE(nullptr, made);
    const zRect r = made->GetSolidRect(1);
    EXPECT_NEAR(100, r.left, 1);
    EXPECT_NEAR(-100, r.top, 1);
    EXPECT_NEAR(300, r.right, 1);
    EXPECT_NEAR(300, r.bottom, 1);

    // Half the diagonal of a square of 400 is 200 * 1.414, about 283. The tolerance leaves room
    // for rounding.
    auto turned = Shape(u"style=\"width:400;height:400;rotation:45\"");
    std::unique_ptr<esShapeBase> square(turned->TakeShape(&context));
    ASSERT_NE(nullptr, square);
    const zRect s = square->GetSolidRect(1);
    // The diagonal of the square, about its centre (200, 200).
    EXPECT_NEAR(200 - 283, s.left, 2);
    EXPECT_NEAR(200 + 283, s.right, 2);
}

// ---------------------------------------------------------------- shape types in the context

TEST_F(ShapeTest, ShapeTypesAreKeptByTheirFirstIdAndOnlyWhenReadWhole)
{
    // ReadShapeType gives 1 only when a type was added. A second use of an id, a missing or empty
    // id and a type with a formula all give 0, so only t1 and t3 are left at the end.
    EXPECT_EQ(1, ShapeType(u"id=\"t1\" coordsize=\"100,100\" path=\"m0,0l100,0,100,100xe\""));
    EXPECT_EQ(0, ShapeType(u"id=\"t1\" coordsize=\"10,10\" path=\"m0,0l10,10e\"")) << "the first stays";
    EXPECT_EQ(0, ShapeType(u"coordsize=\"10,10\""));
    EXPECT_EQ(0, ShapeType(u"id=\"\""));
    EXPECT_EQ(0, ShapeType(u"id=\"t2\"", u"<v:formulas><v:f eqn=\"val #0\"/></v:formulas>"));
    EXPECT_EQ(1, ShapeType(u"id=\"t3\"", u"<v:formulas/>"));
    EXPECT_EQ(0, context.ReadShapeType(nullptr));
    EXPECT_EQ(2, context.GetShapeTypeCount());
    ASSERT_NE(nullptr, context.FindShapeType(u"t1"));
    // The size of 100 shows that the second t1, with its size of 10, did not replace the first.
    EXPECT_EQ(100, context.FindShapeType(u"t1")->coordSize.cx);
    // Reading t2 stopped at its formula, so nothing half read may be found under that id.
    EXPECT_EQ(nullptr, context.FindShapeType(u"t2"));
    EXPECT_EQ(nullptr, context.FindShapeType(nullptr));
}

// CreateShape first lets the shape draw itself at its own size. When it is too small for that, the
// drawing of the type named by its reference is copied and scaled from the type's coordinate space
// into the shape's rectangle.
TEST_F(ShapeTest, ASmallShapeTakesACopyOfItsTypeFittedIntoItsRectangle)
{
    ASSERT_EQ(1, ShapeType(u"id=\"tri\" coordsize=\"1000,500\" path=\"m0,0l1000,0,1000,500xe\""));
    ASSERT_EQ(1, ShapeType(u"id=\"two\" coordsize=\"100,100\" path=\"m0,0l100,100e m0,100l100,0xe\""));
    ASSERT_EQ(1, ShapeType(u"id=\"bare\" coordsize=\"100,100\""));
    ASSERT_EQ(1, ShapeType(u"id=\"flat\" coordsize=\"100,0\" path=\"m0,0l100,0e\""));

    auto shape = Shape(u"type=\"#tri\" style=\"width:10;height:5;margin-left:20;margin-top:30\"");
    std::unique_ptr<esShapeBase> made(context.CreateShape(shape.get()));
    ASSERT_NE(nullptr, made);
    ASSERT_TRUE(made->IsPath());
    EXPECT_TRUE(made->IsClosed());
    EXPECT_EQ(nullptr, made->GetParent());
    // A width of 1000 becomes 10 and a height of 500 becomes 5. The margins of 20 and 30 then move
    // the result to (20, 30), with its far corner at (30, 35).
    EXPECT_EQ(zRect(20, 30, 30, 35), made->GetSolidRect(1)) << "scaled by 1/100, then moved by the margins";
    // The shape type keeps its own drawing for the next instance.
    EXPECT_EQ(1u, Figures(*context.FindShapeType(u"tri")->GetGroup()).size());

    auto mirrored = Shape(u"type=\"#tri\" style=\"width:10;height:5;flip:x\"");
    std::unique_ptr<esShapeBase> flipped(context.CreateShape(mirrored.get()));
    ASSERT_NE(nullptr, flipped);
    // The mirroring is about x = 0 and not about the middle of the shape, so the range 0 to 10
    // turns into -10 to 0.
    EXPECT_EQ(zRect(-10, 0, 0, 5), flipped->GetSolidRect(1));

    // A type of two paths gives a group of both.
    auto pair = Shape(u"type=\"#two\" style=\"width:10;height:10\"");
    std::unique_ptr<esShapeBase> group(context.CreateShape(pair.get()));
    ASSERT_NE(nullptr, group);
    // The first path of the type is open and the second closed, so they can't share one path
    // object. Several paths need a group to be returned as a single shape.
    ASSERT_TRUE(group->Is(ES_TYPE_SHAPE_GROUP));
    EXPECT_EQ(2u, Figures(*static_cast<esShapeGroup*>(group.get())).size());

    // Nothing to copy, nothing to fit into, or nothing named.
    for (const char16_t* attributes :
         {u"type=\"#bare\" style=\"width:10;height:10\"", u"type=\"#flat\" style=\"width:10;height:10\"",
          u"type=\"#tri\" style=\"width:0;height:10\"", u"type=\"#none\" style=\"width:10;height:10\"",
          u"type=\"tri\" style=\"width:10;height:10\"", u"style=\"width:10;height:10\""})
        EXPECT_EQ(nullptr, std::unique_ptr<esShapeBase>(context.CreateShape(Shape(attributes).get())))
            << Narrow(attributes);
    // A null reader is answered with null, so a caller need not check first.
    EXPECT_EQ(nullptr, context.CreateShape(nullptr));

    // A drawing of more paths than a group can store is not copied, and nothing breaks.
    std::u16string alternating;
    // Closed and open figures take turns so that neighbours can't be joined into one path. The
    // 33,000 rounds therefore give 66,000 separate members, as the count below confirms.
    for (int i = 0; i < 33000; ++i) alternating += u"m0,0l1,1xe m0,0l1,1e ";
    ASSERT_EQ(1, ShapeType(u"id=\"huge\" coordsize=\"10,10\" path=\"" + alternating + u"\""));
    ASSERT_EQ(66000u, Figures(*context.FindShapeType(u"huge")->GetGroup()).size());
    EXPECT_EQ(nullptr, context.CreateShape(Shape(u"type=\"#huge\" style=\"width:5;height:5\"").get()));

    // A shape of its own size does not ask its type.
    auto big = Shape(u"type=\"#tri\" style=\"width:100;height:50\"");
    std::unique_ptr<esShapeBase> own(context.CreateShape(big.get()));
    ASSERT_NE(nullptr, own);
    // The shape is large enough to draw itself, so it becomes a rectangle from the origin although
    // its reference to the triangle is valid.
    EXPECT_EQ(zRect(0, 0, 100, 50), own->GetSolidRect(1));
    EXPECT_EQ(0u, static_cast<esShapePath*>(own.get())->GetPenInfo()->m_crColor);
}

// ---------------------------------------------------------------- from a package

class ShapePackageTest : public ::testing::Test
{
protected:
    ShapePackageTest() { oxInitNameTables(); }

    // Wraps relationship entries in the root element of a .rels part, with the namespace of
    // package relationships.
    static std::u16string Rels(const std::u16string& entries)
    {
        return u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + entries +
               u"</Relationships>";
    }
    // Puts the shapes where Word keeps them, in a w:pict element of a run. Both sets of prefixes
    // are bound on the root.
    static std::u16string Document(const std::u16string& pict)
    {
        return std::u16string(u"<w:document") + docxtest::kW + kVml + u"><w:body><w:p><w:r><w:pict>" + pict +
               u"</w:pict></w:r></w:p></w:body></w:document>";
    }

    // Reads the shape types and shapes of the package's body as the picture reader walks them: the
    // types into the context, each shape made into a library shape.
    int ReadShapes(oxContext& context, std::vector<std::unique_ptr<esShapeBase>>& made,
                   std::vector<std::unique_ptr<oxShape>>* readers = nullptr)
    {
        // Gives back what ReadPart returns: the callback answers 1 for a document that was parsed,
        // and a body that is not well formed makes the result 0.
        return context.ReadPart(u"word/document.xml",
                                [&](zXmlDocument* document)
                                {
                                    // The walk calls itself for nested elements, and a lambda
                                    // can't name itself, hence the std::function captured by
                                    // reference. It is only used inside this callback, so the
                                    // reference stays valid.
                                    std::function<void(const zXmlElement*)> walk = [&](const zXmlElement* e)
                                    {
                                        e->EnumElements(
                                            [&](const zXmlElement* child)
                                            {
                                                // Types and shapes are handled in document order,
                                                // and a shape is built as soon as it is met. A type
                                                // therefore has to stand before the shapes that
                                                // refer to it. Neither element is searched for
                                                // further shapes inside.
                                                if (child->Is(u"v:shapetype"))
                                                    context.ReadShapeType(child);
                                                else if (child->Is(u"v:shape"))
                                                {
                                                    // The 3 is an image description chosen for this
                                                    // test, which is looked up later on the decoded
                                                    // image.
                                                    auto shape = std::make_unique<oxShape>(3);
                                                    if (shape->Read(child, &context))
                                                        if (esShapeBase* s = context.CreateShape(shape.get()))
                                                            made.emplace_back(s);
                                                    // Readers are kept even when reading failed or no
                                                    // shape was made, so the two vectors match by
                                                    // position only when every shape succeeded.
                                                    if (readers) readers->push_back(std::move(shape));
                                                }
                                                else
                                                    walk(child);
                                                // A result of 1 lets the enumeration go on to the
                                                // next sibling, which is needed to reach all shapes
                                                // of the picture.
                                                return 1;
                                            });
                                    };
                                    // Top-level nodes can be something other than elements, so the
                                    // kind is checked before the cast.
                                    for (zXmlNode* n = document->FirstChild(); n; n = n->NextSibling())
                                        if (n->isOf(zXmlElement::ID())) walk(static_cast<zXmlElement*>(n));
                                    return 1;
                                });
    }

    // The contexts in the tests point to this document. As a member of the fixture it outlives
    // them and the shapes made from its images.
    esDocument doc{nullptr};
};

TEST_F(ShapePackageTest, PicturesOfShapesComeThroughTheirRelationships)
{
    docxtest::Package package;
    package.Text(u"word/_rels/document.xml.rels",
                 Rels(u"<Relationship Id=\"rId5\" Target=\"media/image1.png\"/>"
                      u"<Relationship Id=\"rId6\" Target=\"media/missing.png\"/>"));
    package.Bytes(u"word/media/image1.png", docxtest::kRedPng, sizeof docxtest::kRedPng);
    package.Text(
        u"word/document.xml",
        Document(u"<v:shapetype id=\"_x0000_t75\" coordsize=\"21600,21600\" o:spt=\"75\" path=\"m@4@5l@4@11@9@11@9@5xe\">"
                 u"<v:formulas><v:f eqn=\"if lineDrawn pixelLineWidth 0\"/></v:formulas></v:shapetype>"
                 u"<v:shapetype id=\"box\" coordsize=\"100,100\" path=\"m0,0l100,0,100,100,0,100xe\"/>"
                 u"<v:shape id=\"pic\" type=\"#_x0000_t75\" style=\"width:120pt;height:60pt\">"
                 u"<v:imagedata r:id=\"rId5\" o:title=\"\"/><w10:wrap type=\"square\"/></v:shape>"
                 u"<v:shape id=\"lost\" style=\"width:120pt;height:60pt\"><v:imagedata r:id=\"rId6\"/></v:shape>"
                 u"<v:shape id=\"filled\" type=\"#box\" style=\"width:8;height:8\"><v:imagedata r:id=\"rId5\"/></v:shape>"));
    zipArchive* zip = package.Open();
    ASSERT_NE(nullptr, zip);
    // The context is given the archive as well, because pictures are found through the
    // relationships and media parts of the package.
    oxContext context(&doc, zip);
    std::vector<std::unique_ptr<esShapeBase>> made;
    std::vector<std::unique_ptr<oxShape>> readers;
    // The first shape is drawn at its own size, so it is made even though its type was refused.
    // The third is only 8 by 8 and depends on the type "box".
    ASSERT_EQ(1, ReadShapes(context, made, &readers));

    EXPECT_EQ(1, context.GetShapeTypeCount()) << "the picture frame type carries formulas and is dropped";
    // Both counts have to be 3 before positions in one vector can be used for the other.
    ASSERT_EQ(3u, made.size());
    ASSERT_EQ(3u, readers.size());
    EXPECT_EQ(4, readers[0]->wrap);
    const WORD index = readers[0]->imageIndex;
    ASSERT_NE(0xFFFF, index);
    // 0xFFFF marks a shape without a picture. The relationship of this one exists, but the part it
    // points to is not in the package.
    EXPECT_EQ(0xFFFF, readers[1]->imageIndex);
    // Two shapes name rId5, yet the count is 1, so the second use has to find the image of the
    // first.
    EXPECT_EQ(1, context.GetDecodedImageCount()) << "the same picture is decoded once";

    // A sized shape with a picture: a holder of the image segment, no outline.
    ASSERT_TRUE(made[0]->Is(ES_TYPE_SHAPE_HOLDER));
    auto* holder = static_cast<esShapeHolder*>(made[0].get());
    EXPECT_EQ(0u, holder->GetPenInfo()->m_crColor);
    ASSERT_NE(nullptr, holder->GetSeg());
    ASSERT_TRUE(holder->GetSeg()->isKindOf(esSegImage::ID()));
    esImageObj* image = doc.GetStyleSheet()->m_imageSheet[index];
    // The segment has to point to the very object in the style sheet, found by the index that the
    // reader kept; a copy would fail here.
    EXPECT_EQ(image, static_cast<esSegImage*>(holder->GetSeg())->GetImage());
    EXPECT_EQ(3, image->GetImageDesc());
    // At 141 units to the point, 120pt are 16920 and 60pt are 8460.
    EXPECT_EQ(zRect(0, 0, 16920, 8460), holder->GetSolidRect(1));

    // A picture that cannot be read leaves a plain rectangle.
    EXPECT_TRUE(made[1]->IsPath());
    EXPECT_EQ(nullptr, static_cast<esShapePath*>(made[1].get())->GetBrush());

    // A path copied from a type is filled with the shape's picture.
    ASSERT_TRUE(made[2]->IsPath());
    // A copied path keeps its outline form, so the picture comes in as a brush and not as an image
    // segment.
    EXPECT_NE(nullptr, dynamic_cast<esPicBrush*>(static_cast<esShapePath*>(made[2].get())->GetBrush()));
    EXPECT_EQ(zRect(0, 0, 8, 8), made[2]->GetSolidRect(1));
}

TEST_F(ShapePackageTest, DamagedAndHostileShapesAreRefusedCleanly)
{
    // A body that is not well-formed XML is not read at all.
    {
        // The v:shapetype element is never closed. The count of 0 below shows that a type standing
        // before the damage is not taken over either.
        docxtest::Package package;
        package.Text(u"word/document.xml", Document(u"<v:shapetype id=\"t\" path=\"m0,0l1,1e\">"));
        zipArchive* zip = package.Open();
        ASSERT_NE(nullptr, zip);
        oxContext context(&doc, zip);
        std::vector<std::unique_ptr<esShapeBase>> made;
        EXPECT_EQ(0, ReadShapes(context, made));
        EXPECT_EQ(0, context.GetShapeTypeCount());
    }
    // Hostile values: paths that fail or overflow, sizes at the ends of the range, a type that
    // refers to itself, a relationship that leaves the package, and a path of some megabytes.
    std::u16string many;
    // Each round adds 9 characters, 900,000 in all. The figures are all open, so they gather as
    // polygons in one path and don't run into the limit on members of a group.
    for (int i = 0; i < 100000; ++i) many += u"m0,0l5,5e";
    {
        docxtest::Package package;
        package.Text(u"word/_rels/document.xml.rels", Rels(u"<Relationship Id=\"rId1\" Target=\"../../../etc/passwd\"/>"));
        package.Text(
            u"word/document.xml",
            Document(u"<v:shapetype id=\"bad\" coordsize=\"0,0\" path=\"m0,0l1,1c\"/>"
                     u"<v:shapetype id=\"num\" coordsize=\"99999999999,-99999999999\" path=\"m-99999999999,99999999999l1,1e\"/>"
                     u"<v:shapetype id=\"many\" coordsize=\"10,10\" path=\"" + many + u"\"/>"
                     u"<v:shape id=\"self\" type=\"#self\" style=\"width:5;height:5\"/>"
                     u"<v:shape type=\"#bad\" style=\"width:5;height:5\"/>"
                     u"<v:shape type=\"#num\" style=\"width:-2147483648;height:2147483647;rotation:2147483647\"/>"
                     u"<v:shape type=\"#many\" style=\"width:9;height:9\"/>"
                     u"<v:shape style=\"width:2147483647pt;height:99999999999999999999in;margin-left:-99999999pt\">"
                     u"<v:imagedata r:id=\"rId1\"/></v:shape>"));
        zipArchive* zip = package.Open();
        ASSERT_NE(nullptr, zip);
        oxContext context(&doc, zip);
        std::vector<std::unique_ptr<esShapeBase>> made;
        // The steady clock can't be set back while the test runs. The time covers parsing, reading
        // and drawing, and the wide limit is meant to catch work that grows with the square of the
        // input, not small delays.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(1, ReadShapes(context, made));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 10.0);
        // The types "bad", "num" and "many" are all kept: a path that can't be built or a value
        // out of range does not make the context refuse a type that has an id and no formulas. No
        // type is named "self", so that shape finds nothing to copy.
        EXPECT_EQ(3, context.GetShapeTypeCount());
        // The target of rId1 climbs out of the package, so no picture may be loaded for it.
        EXPECT_EQ(0, context.GetDecodedImageCount());
        // Shapes may or may not result from such values, so their number is left open. Those that
        // do must have no parent, because the vector alone deletes them.
        for (const auto& shape : made) EXPECT_EQ(nullptr, shape->GetParent());
    }
}
} // namespace
