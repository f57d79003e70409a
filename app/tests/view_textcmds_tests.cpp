// Text commands of the agent: another program's MathType object before the caret turned into an
// equation (or left alone, with no undo step, when it is not one), and breaks, which only the
// page text and frame tables take.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <oleembed.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/epoleimple.h"
#include "app/shell/services/epoleitem.h"
#include "app/shell/services/epolemathtype.h"
#include "app/tests/viewfixture.h"
#include "app/tests/writingview.h"
#include "document/testing/drawfigures_fixture.h"
#include "platform/testing/uidriver.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esoleobject.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/import/docx/mtequation.h"
#include "document/shapes/esshapeole.h"
#include "document/shapes/esshapepath.h"
#include "document/tables/esintext.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/mtef_fixture.h"
#include "document/text/estextitem.h"

namespace
{
// A top table of another type code than the page text's.
class TypedTopTable : public esTopTable
{
public:
    explicit TypedTopTable(WORD type) { m_wType = type; }
};

// Objects are stored through the program's service, which outlives the document that holds them.
struct OleService
{
    epOleImple service;
};

struct TextCmdView : OleService, viewtest::WritingView
{
    explicit TextCmdView(WORD tableType = ES_TYPE_TOP_TABLE)
        : WritingView({u"Alpha beta"}, 5, nullptr, new TypedTopTable(tableType))
    {
        if (view) agent = view->GetAgent();
    }
    void Caret(int pos) { doc->GetTextUI()->CancelSel(ePos(First(), pos, ES_TRIM_NORMAL)); }
    // A canvas of the shapes put in at the caret as one step; the caret stands behind it.
    void PlaceCanvas(std::initializer_list<esShapeBase*> shapes)
    {
        auto* canvas = new esCanvas();
        canvas->SetOutlineInfo(nullptr);
        for (esShapeBase* shape : shapes) canvas->AddItem(shape, 1);
        ASSERT_NE(agent->OnBeginModify(1), nullptr);
        ASSERT_EQ(doc->GetTextUI()->InsertCanvas(canvas, -1), 1);
        agent->OnEndModify(1, 0);
        session.PumpUntilIdle();
    }
    // The code 8 objects of the first line by type.
    std::vector<WORD> Objects()
    {
        std::vector<WORD> types;
        for (int i = 0; i < First()->length(); ++i)
            if (esChrObj* obj = First()->GetChrObj(i)) types.push_back(obj->type());
        return types;
    }

    epUIViewAgent* agent = nullptr;
};

// An enhanced metafile whose comments are the given ones, around a rectangle.
std::vector<BYTE> PictureWithComments(const std::vector<mtfix::Bytes>& comments)
{
    const RECT frame{0, 0, 2000, 1000};
    HDC rec = ::CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    for (const mtfix::Bytes& c : comments) ::GdiComment(rec, (UINT)c.size(), c.data());
    ::Rectangle(rec, 2, 2, 40, 20);
    HENHMETAFILE emf = ::CloseEnhMetaFile(rec);
    std::vector<BYTE> bytes(::GetEnhMetaFileBits(emf, 0, nullptr));
    ::GetEnhMetaFileBits(emf, (UINT)bytes.size(), bytes.data());
    ::DeleteEnhMetaFile(emf);
    return bytes;
}

// Another program's object with that picture, shown by a shape of its own.
esShapeOle* OleShape(const std::vector<BYTE>& picture)
{
    PlatformEmbeddedObject stored;
    stored.clsid = {0x0002CE02, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    stored.extent = SIZE{2000, 1000};
    stored.data = {1, 2, 3};
    stored.picture = picture;
    HGLOBAL block = PlatformWriteEmbeddedObject(stored);
    EXPECT_NE(block, nullptr);
    auto* item = new epOleItem(nullptr);
    EXPECT_TRUE(item->PlatformSetObject(::GlobalLock(block), ::GlobalSize(block)));
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    auto* object = new esOleObject(item);
    item->SetOwner(object);
    auto* shape = new esShapeOle(zPoint(0, 0), object);
    shape->Resize(zSize(500, 250), 1);
    return shape;
}

std::vector<BYTE> EquationPicture(const mtfix::Bytes& mtef)
{
    return PictureWithComments({mtfix::MtefComment(mtef)});
}

esShapePath* Square()
{
    return shapetest::PolylinePath({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, true);
}
} // namespace

// The picture's comments reach the MathType reader through the Windows-metafile form: a fraction
// comes back whole; a picture without the comment, with an empty equation or cut short gives none.
TEST(OleMathType, ThePictureCarriesTheEquationOrNothing)
{
    const mtfix::Bytes line = mtfix::Text5(u"x+1");
    const struct
    {
        const char* what;
        std::vector<BYTE> picture;
        bool found;
    } cases[] = {
        {"a fraction", EquationPicture(mtfix::Fraction5(u"a", u"b")), true},
        {"one line", EquationPicture(mtfix::Text5(u"x+1")), true},
        {"no comment", PictureWithComments({}), false},
        {"an empty line", EquationPicture(mtfix::Text5(u"")), false},
        {"cut short", EquationPicture(mtfix::Bytes(line.begin(), line.end() - 3)), false},
        {"the header only", EquationPicture(mtfix::Header5()), false},
    };
    for (const auto& c : cases)
    {
        HENHMETAFILE emf = ::SetEnhMetaFileBits((UINT)c.picture.size(), c.picture.data());
        ASSERT_NE(emf, nullptr) << c.what;
        std::unique_ptr<mtEquation> equation(epGetMathTypeEquationOfPicture(emf));
        ::DeleteEnhMetaFile(emf);
        EXPECT_EQ(equation != nullptr, c.found) << c.what;
        if (equation)
        {
            EXPECT_FALSE(equation->IsEmpty()) << c.what;
        }
    }
    EXPECT_EQ(epGetMathTypeEquationOfPicture(nullptr), nullptr);
    EXPECT_EQ(epGetOleMathTypeEquation(nullptr), nullptr);
    epOleItem empty(nullptr);
    EXPECT_EQ(epGetOleMathTypeEquation(&empty), nullptr) << "an item without an object";
}

// The item reads its equation and base line from its picture's MathType comments; the service
// and the library object answer the same base line, -1 where the picture records none.
TEST(OleMathType, TheItemReadsItsEquationAndBaseLineFromItsPicture)
{
    epOleImple service;
    const mtfix::Bytes fraction = mtfix::Fraction5(u"a", u"b");
    const struct
    {
        const char* what;
        std::vector<mtfix::Bytes> comments;
        int baseLine;
        bool equation;
    } cases[] = {
        {"base line and equation", {mtfix::BaseLineComment(1152), mtfix::MtefComment(fraction)}, 10160, true},
        {"equation then base line", {mtfix::MtefComment(fraction), mtfix::BaseLineComment(288)}, 2540, true},
        {"equation only", {mtfix::MtefComment(fraction)}, -1, true},
        {"base line only", {mtfix::BaseLineComment(576)}, 5080, false},
        {"no comment", {}, -1, false},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<esShapeOle> shape(OleShape(PictureWithComments(c.comments)));
        esOleObject* object = shape->GetOleObj();
        ASSERT_NE(object, nullptr) << c.what;
        auto* item = static_cast<epOleItem*>(object->GetOleItem());
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(item->ReadMathTypeBaseLine(), c.baseLine) << c.what;
        EXPECT_EQ(service.GetBaseLine(item), c.baseLine) << c.what;
        EXPECT_EQ(object->GetBaseLine(), c.baseLine) << c.what << ": the library asks the service";
        std::unique_ptr<mtEquation> equation(item->ReadMathTypeEquation());
        EXPECT_EQ(equation != nullptr, c.equation) << c.what;
    }
    epOleItem empty(nullptr);
    EXPECT_EQ(empty.ReadMathTypeBaseLine(), -1) << "an item without an object";
    EXPECT_EQ(std::unique_ptr<mtEquation>(empty.ReadMathTypeEquation()), nullptr);
    EXPECT_EQ(service.GetBaseLine(&empty), -1);
    EXPECT_EQ(service.GetBaseLine(nullptr), -1);
}

// The object before the caret becomes a formula in one undo step, which brings the object back.
TEST(OleMathType, TheObjectBeforeTheCaretBecomesAnEquationInOneStep)
{
    TextCmdView v;
    ASSERT_NE(v.view, nullptr);
    v.PlaceCanvas({OleShape(EquationPicture(mtfix::Fraction5(u"a", u"b")))});
    ASSERT_EQ(v.Objects(), std::vector<WORD>{64}) << "the object stands in the line";
    const int steps = v.Steps();
    const int length = v.First()->length();
    v.Command(32865);
    EXPECT_EQ(v.Steps(), steps + 1);
    const std::vector<WORD> objects = v.Objects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_NE(objects[0], 64) << "the object went";
    auto* formula = dynamic_cast<esTextItem*>(v.First()->GetChrObj(5));
    ASSERT_NE(formula, nullptr) << "a formula where the object stood";
    EXPECT_EQ(v.First()->length(), length) << "one character for the other";
    EXPECT_EQ(v.doc->GetTextUI()->caret().Pos(), 6) << "the caret behind the formula";
    ASSERT_EQ(v.doc->OnUnset(1), 1);
    v.session.PumpUntilIdle();
    // The object is back in its place, with the equation in its picture.
    EXPECT_EQ(v.Objects(), std::vector<WORD>{64});
    EXPECT_EQ(v.First()->length(), length);
    auto* embedder = dynamic_cast<esEmbedder*>(v.First()->GetChrObj(5));
    esCanvas* canvas = embedder ? embedder->GetCanvas() : nullptr;
    auto* shape = canvas ? dynamic_cast<esShapeOle*>(canvas->GetFirstChild()) : nullptr;
    ASSERT_NE(shape, nullptr);
    ASSERT_NE(shape->GetOleObj(), nullptr);
    std::unique_ptr<mtEquation> again(epGetOleMathTypeEquation(static_cast<epOleItem*>(shape->GetOleObj()->GetOleItem())));
    EXPECT_NE(again, nullptr);
}

// Anything else before the caret is never converted and records no step.
TEST(OleMathType, AnythingElseBeforeTheCaretIsLeftAlone)
{
    const mtfix::Bytes fraction = mtfix::Fraction5(u"a", u"b");
    const struct
    {
        const char* what;
        std::function<void(TextCmdView&)> place;
    } cases[] = {
        {"two objects", [&](TextCmdView& v) { v.PlaceCanvas({OleShape(EquationPicture(fraction)), OleShape(EquationPicture(fraction))}); }},
        {"a drawn shape", [&](TextCmdView& v) { v.PlaceCanvas({Square()}); }},
        {"an object and a shape", [&](TextCmdView& v) { v.PlaceCanvas({OleShape(EquationPicture(fraction)), Square()}); }},
        {"an empty equation", [&](TextCmdView& v) { v.PlaceCanvas({OleShape(EquationPicture(mtfix::Text5(u"")))}); }},
        {"a picture without one", [&](TextCmdView& v) { v.PlaceCanvas({OleShape(PictureWithComments({}))}); }},
        {"damaged data", [&](TextCmdView& v) {
             mtfix::Bytes cut(fraction.begin(), fraction.begin() + (long)fraction.size() / 2);
             v.PlaceCanvas({OleShape(EquationPicture(cut))});
         }},
        {"the object after the caret", [&](TextCmdView& v) {
             v.PlaceCanvas({OleShape(EquationPicture(fraction))});
             v.Caret(5);
         }},
        {"plain text", [&](TextCmdView&) {}},
    };
    for (const auto& c : cases)
    {
        TextCmdView v;
        ASSERT_NE(v.view, nullptr);
        c.place(v);
        const std::vector<BYTE> before = v.Stored();
        const int steps = v.Steps();
        EXPECT_EQ(v.agent->ConvertMathTypeObject(), 0) << c.what;
        EXPECT_EQ(v.Steps(), steps) << c.what;
        EXPECT_EQ(v.Stored(), before) << c.what;
    }
}

// Breaks go into the page text and frame tables only: another table's text is refused with no
// step, and a page break needs the page text.
TEST(TextBreaks, OnlyThePageTextAndFrameTablesTakeBreaks)
{
    const struct
    {
        WORD table;
        UINT command;
        int inserted;
    } cases[] = {
        {ES_TYPE_TOP_TABLE, 33326, 1}, {ES_TYPE_TOP_TABLE, 33327, 1}, {384, 33327, 1}, {384, 33326, 0},
        {0x80, 33326, 0},              {0x80, 33327, 0},              {0x3001, 33327, 0},
    };
    for (const auto& c : cases)
    {
        TextCmdView v(c.table);
        ASSERT_NE(v.view, nullptr);
        const std::vector<BYTE> before = v.Stored();
        const int steps = v.Steps();
        v.Command(c.command);
        const char* what = c.command == 33326 ? "page break" : "column break";
        EXPECT_EQ(v.Steps(), steps + c.inserted) << c.table << " " << what;
        EXPECT_EQ(v.Stored() != before, c.inserted == 1) << c.table << " " << what;
        v.Caret(5);
        EXPECT_EQ(v.agent->InsertBreak(1), c.table == ES_TYPE_TOP_TABLE || c.table == 384 ? 1 : 0) << c.table;
    }
}
