// Pictures, drawings, VML shapes and embedded objects of .docx runs, read from packages and
// elements written here; the embedded equations are MTEF bytes in compound files made by the
// format's own tool.
#include <gtest/gtest.h>
#include <ole2.h>
#include "document/testing/docx_package_fixture.h"
#include "document/testing/docx_xml_fixture.h"
#include "document/testing/mtef_fixture.h"
#include "testsupport/compoundfile.h"
#include "base/zxml.h"
#include "base/zzip.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/doc/esdocument.h"
#include "document/formula/estemplates.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/docx/mtequation.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxdrawing.h"
#include "document/import/docx/oxobject.h"
#include "document/import/docx/oxpict.h"
#include "document/para/espara.h"
#include "document/segments/essegroundrect.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include <functional>
#include <memory>
#include <string>

using namespace mtfix;

namespace
{
// Starts with a blank so that it can follow a tag name directly, and goes on the root of each
// document or element written here.
const char16_t* kNs = u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
                      u" xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\""
                      u" xmlns:w10=\"urn:schemas-microsoft-com:office:word\""
                      u" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
                      u" xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
                      u" xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
                      u" xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
                      u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";

std::u16string Rels(const std::u16string& entries)
{
    return u"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + entries +
           u"</Relationships>";
}

// Targets are relative to the folder of the part that owns them: "media/blue.png" in the
// relationships of word/document.xml means word/media/blue.png.
std::u16string Rel(const char16_t* id, const char16_t* target)
{
    return std::u16string(u"<Relationship Id=\"") + id + u"\" Target=\"" + target + u"\"/>";
}

// A picture of a w:drawing.
std::u16string Graphic(const char16_t* rel = u"rIdPng")
{
    // The crop takes four different numbers so that a mix-up of the sides would show. The
    // relationship id is the only link to the image; nothing is looked up until a context is asked
    // for it.
    return std::u16string(u"<a:graphic><a:graphicData><pic:pic><pic:nvPicPr><pic:cNvPr id=\"1\" name=\"blue\"/>"
                          u"</pic:nvPicPr><pic:blipFill><a:blip r:embed=\"") +
           rel + u"\"/><a:srcRect l=\"10\" t=\"20\" r=\"30\" b=\"40\"/></pic:blipFill></pic:pic></a:graphicData></a:graphic>";
}

// The compound file of an equation object: the "Equation Native" stream of the MTEF bytes.
std::string Embedding(const Bytes& mtef, unsigned version = 0x00020000)
{
    // The default version is the one ReadEquationStream accepts; passing 0x00010000 makes an
    // object that is well formed but refused.
    const Bytes stream = EquationNative(mtef, version);
    return testsupport::MakeCompoundFile({{"Equation Native", std::string(stream.begin(), stream.end())}});
}

// Tests first add parts, which also collect their relationships in rels, and then call
// WithElement, which writes the document and opens the package. A part added after that would not
// be reachable from the context.
class DrawingTest : public ::testing::Test
{
protected:
    DrawingTest() { oxInitNameTables(); }

    // The package with the body's element under w:body, read: fn gets the context and the element.
    void WithElement(const std::u16string& element, const std::function<void(oxContext&, const zXmlElement*)>& fn)
    {
        package.Text(u"word/_rels/document.xml.rels", Rels(rels));
        package.Text(u"word/document.xml", std::u16string(u"<w:document") + kNs + u"><w:body>" + element +
                                               u"</w:body></w:document>");
        // Opened only now, after both texts are in the package.
        zipArchive* zip = package.Open();
        ASSERT_NE(nullptr, zip);
        oxContext context(&doc, zip);
        // Reading through ReadPart ties the context to word/document.xml, the part whose
        // relationships the ids belong to.
        const int read = context.ReadPart(u"word/document.xml",
                                          [&](zXmlDocument* d)
                                          {
                                              for (zXmlNode* n = d->FirstChild(); n; n = n->NextSibling())
                                                  if (n->isOf(zXmlElement::ID()))
                                                  {
                                                      // This is the w:document root. The outer enumeration
                                                      // visits its w:body and the inner one the elements
                                                      // within it.
                                                      auto* body = static_cast<zXmlElement*>(n);
                                                      body->EnumElements(
                                                          [&](const zXmlElement* b)
                                                          {
                                                              b->EnumElements(
                                                                  [&](const zXmlElement* e)
                                                                  {
                                                                      fn(context, e);
                                                                      return 0;
                                                                  });
                                                              return 0;
                                                          });
                                                  }
                                              return 1;
                                          });
        EXPECT_EQ(1, read);
    }
    // Stores the image and its relationship together; an id without its part, or a part without
    // its id, would make the picture count as missing.
    void AddPng(const char16_t* id = u"rIdPng")
    {
        package.Bytes(u"word/media/blue.png", docxtest::kBluePng, sizeof docxtest::kBluePng);
        rels += Rel(id, u"media/blue.png");
    }
    // The id and the file name can be chosen, so one package can hold several embeddings side by
    // side.
    void AddEmbedding(const std::string& bytes, const char16_t* id = u"rIdObj", const char16_t* file = u"oleObject1.bin")
    {
        package.Bytes(std::u16string(u"word/embeddings/") + file, bytes.data(), bytes.size());
        rels += Rel(id, (std::u16string(u"embeddings/") + file).c_str());
    }
    // Wraps the metafile records as a placeable file before storing them under the preview's
    // relationship.
    void AddPreviewMetafile(const Bytes& wmf, const char16_t* id = u"rIdWmf")
    {
        const Bytes file = Placeable(wmf);
        package.Bytes(u"word/media/preview.wmf", file.data(), file.size());
        rels += Rel(id, u"media/preview.wmf");
    }

    esDocument doc{nullptr};
    docxtest::Package package;
    // Grows with each Add call and is written out only by WithElement.
    std::u16string rels;
};

// Plain characters have no matching object and are passed over: a dynamic_cast of a null pointer
// gives null. The result still belongs to the text.
esTextItem* FirstFormula(esText& text)
{
    for (int i = 0; i < text.length(); i++)
        if (auto* item = dynamic_cast<esTextItem*>(text.GetChrObj(i))) return item;
    return nullptr;
}

// An inline canvas sits in an embedder and a floating one in an anchor, so both are tried. Null
// means that position i holds neither.
esCanvas* CanvasAt(esText& text, int i)
{
    esChrObj* obj = text.GetChrObj(i);
    if (auto* e = dynamic_cast<esEmbedder*>(obj)) return e->GetCanvas();
    if (auto* a = dynamic_cast<esCvsAnchor*>(obj)) return a->GetCanvas();
    return nullptr;
}

// Names rIdPng, so a test using it has to call AddPng first.
const char16_t* kPreview = u"<v:shape style=\"width:20pt;height:10pt\"><v:imagedata r:id=\"rIdPng\"/></v:shape>";
} // namespace

// ---------------------------------------------------------------- DrawingML

TEST_F(DrawingTest, InlineAndAnchoredDrawingsKeepSizeWrapAndAlignment)
{
    // One drawing and what reading it should leave in the reader's fields; the geometry is in
    // document units, not in the file's EMUs.
    struct Case
    {
        std::u16string xml;
        int inlined;
        DWORD flags;
        int width, height, x, y;
    };
    // EMUs are divided by 90: 914400 gives 10160 and -1800 gives -20. In the flags the low three
    // bits are the wrapping: 1 for a plain anchor, 6 behind the text, 4 once wrapSquare is named
    // even with behindDoc, 5 in the wrapNone case. The locked case alone has 0x800, and the
    // aligned one alone 0x200. Inline drawings have no flags.
    const Case cases[] = {
        {u"<wp:inline distL=\"9000\"><wp:extent cx=\"914400\" cy=\"457200\"/>" + Graphic() + u"</wp:inline>", 1, 0,
         10160, 5080, 0, 0},
        {u"<wp:anchor><wp:extent cx=\"900\" cy=\"900\"/>" + Graphic() + u"</wp:anchor>", 0, 0x1009, 10, 10, 0, 0},
        {u"<wp:anchor behindDoc=\"1\"><wp:extent cx=\"900\" cy=\"900\"/></wp:anchor>", 0, 0x100E, 10, 10, 0, 0},
        {u"<wp:anchor behindDoc=\"1\" locked=\"1\"><wp:wrapSquare wrapText=\"bothSides\"/><wp:extent cx=\"900\" "
         u"cy=\"900\"/></wp:anchor>",
         0, 0x180C, 10, 10, 0, 0},
        {u"<wp:anchor><wp:positionH relativeFrom=\"column\"><wp:align>center</wp:align></wp:positionH>"
         u"<wp:positionV><wp:align>bottom</wp:align></wp:positionV><wp:wrapNone/></wp:anchor>",
         0, 0x120D, 0, 0, 0, 0},
        {u"<wp:anchor><wp:positionH><wp:posOffset>90000</wp:posOffset></wp:positionH><wp:positionV>"
         u"<wp:posOffset>-1800</wp:posOffset></wp:positionV></wp:anchor>",
         0, 0x1009, 0, 0, 1000, -20},
        // Extents beyond the int range after the division stay within it.
        {u"<wp:inline><wp:extent cx=\"99999999999999999999\" cy=\"-99999999999999\"/></wp:inline>", 1, 0, INT_MAX,
         INT_MIN, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own root with the namespaces, so the cases share no state.
        docxtest::ParsedXml xml(std::u16string(u"<w:drawing") + kNs + u">" + c.xml + u"</w:drawing>");
        ASSERT_TRUE(xml.Ok());
        // No context is needed at this stage: reading only records sizes, flags and the
        // relationship id, and the picture itself is fetched later.
        oxDrawing drawing(nullptr, nullptr);
        // Succeeds even when the drawing holds no graphic, as several of the cases do.
        EXPECT_EQ(1, drawing.ReadDrawing(xml.Root(), nullptr));
        EXPECT_EQ(c.inlined, drawing.inlineFlag);
        EXPECT_EQ(c.flags, drawing.canvasFlags) << std::hex << drawing.canvasFlags;
        EXPECT_EQ(c.width, drawing.width);
        EXPECT_EQ(c.height, drawing.height);
        EXPECT_EQ(c.x, drawing.offsetX);
        EXPECT_EQ(c.y, drawing.offsetY);
    }
    docxtest::ParsedXml first(std::u16string(u"<w:drawing") + kNs + u"><wp:inline distL=\"9000\" distB=\"180\">" +
                              Graphic() + u"</wp:inline></w:drawing>");
    oxDrawing drawing(nullptr, nullptr);
    // The distances are divided like the extents: 9000 gives 100 and 180 gives 2. The crop values
    // are kept as they are written.
    drawing.ReadDrawing(first.Root(), nullptr);
    EXPECT_EQ(u"rIdPng", std::u16string(drawing.pictureRelId.GetString()));
    EXPECT_EQ(u"blue", std::u16string(drawing.name.GetString()));
    EXPECT_EQ(zRect(10, 20, 30, 40), drawing.crop);
    EXPECT_EQ(100, drawing.marginLeft);
    EXPECT_EQ(2, drawing.marginBottom);
}

// An inline picture stands in its line as an embedded canvas; one without an extent is sized
// from its pixels and framed in red; a floating one goes to an anchor at its offset.
TEST_F(DrawingTest, PicturesBecomeCanvasesInlineOrFloating)
{
    // Has to come before WithElement, which writes the relationships into the package.
    AddPng();
    // The w:p is only a placeholder. The callback ignores it and uses the context, which can
    // resolve rIdPng.
    WithElement(u"<w:p/>",
                [&](oxContext& context, const zXmlElement*)
                {
                    // All four drawings go into this one paragraph, so their positions follow the
                    // order of the loop: 0 sized, 1 without an extent, 2 floating.
                    esPara para;
                    docxtest::ParsedXml sized(std::u16string(u"<w:drawing") + kNs + u"><wp:inline><wp:extent cx=\"914400\" "
                                              u"cy=\"457200\"/>" + Graphic() + u"</wp:inline></w:drawing>");
                    docxtest::ParsedXml bare(std::u16string(u"<w:drawing") + kNs + u"><wp:inline>" + Graphic() +
                                             u"</wp:inline></w:drawing>");
                    docxtest::ParsedXml floating(std::u16string(u"<w:drawing") + kNs +
                                                 u"><wp:anchor><wp:positionH><wp:posOffset>91800</wp:posOffset>"
                                                 u"</wp:positionH><wp:extent cx=\"9000\" cy=\"9000\"/>" +
                                                 Graphic() + u"</wp:anchor></w:drawing>");
                    docxtest::ParsedXml missing(std::u16string(u"<w:drawing") + kNs + u"><wp:inline><wp:extent cx=\"9\" "
                                                u"cy=\"9\"/>" + Graphic(u"rIdNone") + u"</wp:inline></w:drawing>");
                    oxReader reader(0, nullptr);
                    // The reader answers 1 for the missing picture too. A picture that cannot be
                    // found is skipped and does not stop the import.
                    for (auto* x : {&sized, &bare, &floating, &missing})
                        EXPECT_EQ(1, reader.ReadDrawing(&para, nullptr, x->Root(), &context));
                    ASSERT_EQ(3, para.length()) << "the missing picture inserts nothing";
                    // An embedder, not an anchor, is what makes the picture part of the line.
                    ASSERT_TRUE(dynamic_cast<esEmbedder*>(para.GetChrObj(0)));
                    esCanvas* one = CanvasAt(para, 0);
                    ASSERT_NE(nullptr, one);
                    ASSERT_EQ(1, one->GetShapeCount());
                    auto* holder = dynamic_cast<esShapeHolder*>(one->GetFirstChild());
                    ASSERT_NE(nullptr, holder);
                    // 914400 by 457200 EMUs divided by 90, with the corner at the canvas's origin.
                    EXPECT_EQ(zRect(0, 0, 10160, 5080), holder->GetSolidRect(1));
                    EXPECT_EQ(1, one->IsInline());

                    auto* framed = dynamic_cast<esShapeHolder*>(CanvasAt(para, 1)->GetFirstChild());
                    ASSERT_NE(nullptr, framed);
                    // Without an extent the image's pixels decide, at 100 units each: 2 x 1 pixels
                    // give 200 x 100.
                    EXPECT_EQ(zRect(0, 0, 200, 100), framed->GetSolidRect(1)) << "two by one pixels";
                    EXPECT_EQ(0xFFFF0000u, framed->GetPenInfo()->m_crColor);
                    EXPECT_EQ(400, framed->GetPenInfo()->m_nWidth);

                    auto* anchor = dynamic_cast<esCvsAnchor*>(para.GetChrObj(2));
                    ASSERT_NE(nullptr, anchor);
                    // 91800 / 90 is 1020, which is already a multiple of four, so clearing the low
                    // bits changes nothing here.
                    EXPECT_EQ(1020, anchor->GetVersusOffX()) << "the offset without its two low bits";
                    // The same value as the low three bits of 0x1009, the flags of a plain anchor.
                    EXPECT_EQ(1u, anchor->GetCanvas()->GetWrapMode());
                });
}

// ---------------------------------------------------------------- objects

TEST_F(DrawingTest, ObjectAttributesAndTheirTypes)
{
    docxtest::ParsedXml ole(std::u16string(u"<o:OLEObject") + kNs +
                            u" Type=\"Embed\" ProgID=\"Equation.3\" r:id=\"rId9\" ShapeID=\"x\"/>");
    // Both object readers can take their attributes without a context, since the relationship id
    // is only stored here.
    oxOLEObject a(nullptr);
    EXPECT_EQ(1, a.ReadAttributes(ole.Root(), nullptr));
    EXPECT_EQ(u"Equation.3", std::u16string(a.progId.GetString()));
    EXPECT_EQ(u"rId9", std::u16string(a.relId.GetString()));
    EXPECT_EQ(u"Embed", std::u16string(a.type.GetString()));
    docxtest::ParsedXml embed(std::u16string(u"<w:objectEmbed") + kNs + u" w:progId=\"Word.Document.12\" r:id=\"rId2\"/>");
    // This form has no Type attribute and spells the program id w:progId, yet it has to fill the
    // same fields as the other one.
    oxwObjectEmbed b(nullptr);
    EXPECT_EQ(1, b.ReadAttributes(embed.Root(), nullptr));
    EXPECT_EQ(u"Embed", std::u16string(b.type.GetString())) << "without a Type attribute";
    EXPECT_EQ(u"Word.Document.12", std::u16string(b.progId.GetString()));
    // Being a kind of oxObject lets the rest of the code treat both forms alike.
    EXPECT_TRUE(b.isKindOf(oxObject::ID()));
}

// An equation object's embedding becomes a formula even without a preview; small parts, other
// programs' objects and stream headers of another version show the preview instead.
TEST_F(DrawingTest, EquationObjectsBecomeFormulasOrShowTheirPreview)
{
    // The compound file is made by an outside tool. An empty result means the tool is missing, and
    // the test then stops here with a message naming it.
    const std::string good = Embedding(Fraction5(u"1", u"2"));
    ASSERT_FALSE(good.empty()) << "gsf createole (libgsf-bin) is needed";
    // The small part below takes the first 512 bytes of this file, so the file has to be longer
    // for that to be a real cut.
    ASSERT_GT(good.size(), 512u);
    AddPng();
    AddEmbedding(good);
    // A complete compound file whose equation header has another version, so only the version can
    // be the reason for refusing it.
    AddEmbedding(Embedding(Fraction5(u"1", u"2"), 0x00010000), u"rIdOld", u"old.bin");
    package.Bytes(u"word/embeddings/small.bin", good.data(), 512);
    // Its bytes were stored directly and not through AddEmbedding, so the relationship is added by
    // hand.
    rels += Rel(u"rIdSmall", u"embeddings/small.bin");
    WithElement(u"<w:p/>",
                [&](oxContext& context, const zXmlElement*)
                {
                    oxReader reader(0, nullptr);
                    // Reads one object into a paragraph of its own, so that the length shows
                    // exactly what this object inserted.
                    auto read = [&](const std::u16string& inner) {
                        auto para = std::make_unique<esPara>();
                        docxtest::ParsedXml xml(std::u16string(u"<w:object") + kNs + u">" + inner + u"</w:object>");
                        EXPECT_EQ(1, reader.ReadObject(para.get(), nullptr, xml.Root(), &context));
                        return para;
                    };
                    // There is no preview here, so the formula can only come from the embedding.
                    auto formula = read(u"<o:OLEObject ProgID=\"Equation.3\" r:id=\"rIdObj\"/>");
                    ASSERT_EQ(1, formula->length());
                    esTextItem* frac = FirstFormula(*formula);
                    ASSERT_NE(nullptr, frac);
                    EXPECT_EQ(17, frac->type()) << "the one-line group gives up its fraction";

                    // Each case has one reason to refuse the embedding: its size, its program id
                    // twice over, and its header version. The Word and Excel cases point at the
                    // good embedding, which shows that the program id alone is enough.
                    for (const char16_t* other :
                         {u"<o:OLEObject ProgID=\"Equation.3\" r:id=\"rIdSmall\"/>",
                          u"<o:OLEObject ProgID=\"Word.Document.12\" r:id=\"rIdObj\"/>",
                          u"<o:OLEObject ProgID=\"Excel.Sheet.12\" r:id=\"rIdObj\"/>",
                          u"<o:OLEObject ProgID=\"Equation.DSMT4\" r:id=\"rIdOld\"/>"})
                    {
                        auto shown = read(std::u16string(kPreview) + other);
                        // Exactly one object: the preview takes the place of the formula and is
                        // not added beside it.
                        ASSERT_EQ(1, shown->length());
                        EXPECT_EQ(nullptr, FirstFormula(*shown));
                        esCanvas* canvas = CanvasAt(*shown, 0);
                        ASSERT_NE(nullptr, canvas) << "the preview picture, inline";
                        EXPECT_EQ(1, canvas->IsInline());
                    }
                    // AlternateContent: the fallback's object is read when the choice holds none.
                    auto alt = std::make_unique<esPara>();
                    docxtest::ParsedXml ac(std::u16string(u"<mc:AlternateContent") + kNs +
                                           u"><mc:Choice Requires=\"wps\"><w:drawing/></mc:Choice><mc:Fallback>"
                                           u"<w:object><o:OLEObject ProgID=\"Equation.3\" r:id=\"rIdObj\"/></w:object>"
                                           u"</mc:Fallback></mc:AlternateContent>");
                    // The choice's w:drawing is empty, so the reader goes on to the fallback and
                    // finds the equation there.
                    EXPECT_EQ(1, reader.ReadAlternateContent(alt.get(), nullptr, ac.Root(), &context));
                    ASSERT_EQ(1, alt->length());
                    EXPECT_NE(nullptr, FirstFormula(*alt));
                });
}

// A preview metafile carrying MTEF wins over a damaged embedding and gives its base line.
TEST_F(DrawingTest, APreviewCarryingAnEquationWinsOverADamagedEmbedding)
{
    // The metafile carries its equation in comment records next to ordinary drawing: one comment
    // with the base line and one with the MTEF bytes.
    AddPreviewMetafile(Wmf({RectangleRecord(0, 0, 100, 50), Comment(BaseLineComment(150)),
                            Comment(MtefComment(Text5(u"xy")))}));
    package.Bytes(u"word/embeddings/oleObject1.bin", std::string(2048, 'z').data(), 2048);
    // The damaged part has 2048 bytes, more than the 512 at which a part counts as small, so it is
    // its content that makes it fail and not its size.
    rels += Rel(u"rIdObj", u"embeddings/oleObject1.bin");
    WithElement(u"<w:p/>",
                [&](oxContext& context, const zXmlElement*)
                {
                    docxtest::ParsedXml xml(std::u16string(u"<w:object") + kNs +
                                            u"><v:shape style=\"width:20pt;height:10pt\"><v:imagedata r:id=\"rIdWmf\"/>"
                                            u"</v:shape><o:OLEObject ProgID=\"Equation.3\" r:id=\"rIdObj\"/></w:object>");
                    oxDrawing drawing(nullptr, nullptr);
                    // Collects the shape and the object; which of them supplies the equation is
                    // settled in GetEquation.
                    ASSERT_EQ(1, drawing.ReadObject(xml.Root(), &context));
                    // The caller owns the equation it gets, hence the unique_ptr.
                    std::unique_ptr<mtEquation> eq(drawing.GetEquation(&context));
                    ASSERT_NE(nullptr, eq);
                    // The shift is set in the drawing by GetEquation, so it can be read only after
                    // that call.
                    EXPECT_EQ(1322, drawing.baselineShift);
                    // Asking the embedding alone gives null, which proves that the equation above
                    // came from the preview.
                    EXPECT_EQ(nullptr, std::unique_ptr<mtEquation>(drawing.object->ReadEquation(&context)))
                        << "the embedding itself is damaged";
                });
}

// The stream header: version, announced size against the stream, short streams.
TEST(ObjectStreams, TheHeaderIsCheckedAgainstTheStream)
{
    struct Case
    {
        Bytes stream;
        bool equation;
    };
    const Bytes mtef = Text5(u"ab");
    Bytes cut = EquationNative(mtef);
    // Ends the stream after 20 bytes while its header still announces the full equation.
    cut.resize(20);
    // The two large sizes claim more than the stream holds. 0x7FFFFFFF is the largest positive
    // int, and 0xFFFFFFFF would be -1 in a signed 32-bit number, so a check that compares signed
    // values would let it pass.
    const Case cases[] = {
        {EquationNative(mtef), true},
        {EquationNative(mtef, 0x00010000), false},
        {EquationNative(mtef, 0x00020000, 0x7FFFFFFF), false},
        {EquationNative(mtef, 0x00020000, 0xFFFFFFFFll), false},
        {cut, false},
    };
    for (const Case& c : cases)
    {
        // CreateStreamOnHGlobal needs a movable block, which has to be locked for as long as its
        // bytes are written.
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, c.stream.size());
        memcpy(GlobalLock(h), c.stream.data(), c.stream.size());
        GlobalUnlock(h);
        IStream* stream = nullptr;
        // TRUE passes the memory to the stream, so the last Release frees it and the test must not
        // free it itself.
        ASSERT_EQ(S_OK, CreateStreamOnHGlobal(h, TRUE, &stream));
        // The stream stays with the caller, also when the equation is refused; it is released
        // below in both cases.
        std::unique_ptr<mtEquation> eq(oxObject::ReadEquationStream(stream));
        EXPECT_EQ(c.equation, eq != nullptr);
        stream->Release();
    }
    // No bytes at all simply give no equation.
    EXPECT_EQ(nullptr, oxObject::ReadEquationPart(nullptr, 0));
}

// ---------------------------------------------------------------- VML

TEST_F(DrawingTest, GeometryGroupsAndWrapping)
{
    // Round rectangle radius: the shorter side times arcsize.
    docxtest::ParsedXml half(std::u16string(u"<v:roundrect") + kNs + u" arcsize=\"0.5\"/>");
    docxtest::ParsedXml fixed(std::u16string(u"<v:roundrect") + kNs + u" arcsize=\"16384f\"/>");
    // The shorter side is 40, so an arcsize of 0.5 gives 20. A trailing f means 65536ths: 16384f
    // is 0.25 and gives 10.
    EXPECT_EQ(20, oxGemotry::RoundRadius(100, 40, half.Root()->FindAttribute(u"arcsize")));
    EXPECT_EQ(10, oxGemotry::RoundRadius(100, 40, fixed.Root()->FindAttribute(u"arcsize")));
    // The three shapes below are all offered to this one group, so its member list shows which of
    // them were accepted.
    esShapeGroup target;
    docxtest::ParsedXml round(std::u16string(u"<v:roundrect") + kNs +
                              u" style=\"width:100;height:40\" arcsize=\"0.5\"/>");
    EXPECT_EQ(1, oxGemotry::ReadGeometry(&target, oxGetElementID(u"v:roundrect"), round.Root(), nullptr));
    docxtest::ParsedXml line(std::u16string(u"<v:line") + kNs + u" from=\"0,0\" to=\"10,10\"/>");
    // A line is no geometry this reader makes, and a rectangle of height 0 has no area. Both
    // answer 0 and add nothing.
    EXPECT_EQ(0, oxGemotry::ReadGeometry(&target, oxGetElementID(u"v:line"), line.Root(), nullptr));
    docxtest::ParsedXml flat(std::u16string(u"<v:rect") + kNs + u" style=\"width:100;height:0\"/>");
    EXPECT_EQ(0, oxGemotry::ReadGeometry(&target, oxGetElementID(u"v:rect"), flat.Root(), nullptr));
    ASSERT_NE(nullptr, target.GetFirstMember());
    // First and last being the same proves that only the round rectangle went in.
    EXPECT_EQ(target.GetFirstMember(), target.GetLastMember());
    auto* roundPath = dynamic_cast<esShapePath*>(target.GetFirstMember());
    ASSERT_NE(nullptr, roundPath);
    ASSERT_NE(nullptr, roundPath->GetFirstList());
    auto* corner = dynamic_cast<esSegRoundRect*>(roundPath->GetFirstList()->GetFirst());
    ASSERT_NE(nullptr, corner);
    // The radius is worked out once from the shorter side and applies to all four corners: 40 *
    // 0.5 is 20.
    for (int i = 0; i < 4; i++) EXPECT_EQ(20u, corner->GetRadius(i)) << "corner " << i;

    // A group of 200 x 100 over a coordinate space of 1000 x 500 scales its shapes by 0.2; its
    // rectangles keep their coordinates.
    docxtest::ParsedXml group(std::u16string(u"<v:group") + kNs +
                              u" style=\"width:200;height:100\" coordorigin=\"0,0\" coordsize=\"1000,500\">"
                              u"<v:shape style=\"left:100;top:50;width:500;height:250\"/>"
                              u"<v:rect style=\"left:100;top:50;width:500;height:250\"/></v:group>");
    // Made from the style sheet alone, without a package, since shapes without pictures have
    // nothing to look up.
    oxContext context(doc.GetStyleSheet());
    oxGroup reader;
    EXPECT_EQ(1, reader.Read(group.Root(), &context));
    // TakeShape hands the group over to the caller, so the reader no longer owns it.
    std::unique_ptr<esShapeBase> taken(reader.TakeShape(&context));
    ASSERT_NE(nullptr, taken);
    auto* g = dynamic_cast<esShapeGroup*>(taken.get());
    ASSERT_NE(nullptr, g);
    esShapeBase* shape = g->GetFirstMember();
    ASSERT_NE(nullptr, shape);
    // The shape spans 100 to 600 and 50 to 300 in group coordinates; times 0.2 this is 20 to 120
    // and 10 to 60.
    EXPECT_EQ(zRect(20, 10, 120, 60), shape->GetSolidRect(1));
    ASSERT_NE(nullptr, shape->GetNext());
    // The v:rect has the same style as the v:shape before it, so the difference comes from the
    // element's kind alone.
    EXPECT_EQ(zRect(100, 50, 600, 300), shape->GetNext()->GetSolidRect(1));

    // A group of one member is still the group.
    docxtest::ParsedXml single(std::u16string(u"<v:group") + kNs + u"><v:rect style=\"width:10;height:10\"/></v:group>");
    oxGroup one;
    // The group gives neither a size nor a coordinate space, which must not keep its member from
    // being read.
    one.Read(single.Root(), &context);
    std::unique_ptr<esShapeBase> only(one.TakeShape(&context));
    EXPECT_NE(nullptr, dynamic_cast<esShapeGroup*>(only.get()));

    // Groups nested far deeper than the cap are dropped, not followed.
    std::u16string deep;
    // One rectangle under 1000 groups. Following each level by recursion could use up the stack,
    // so the reader stops at a fixed depth.
    for (int i = 0; i < 1000; i++) deep += u"<v:group>";
    deep += u"<v:rect style=\"width:10;height:10\"/>";
    for (int i = 0; i < 1000; i++) deep += u"</v:group>";
    docxtest::ParsedXml nested(std::u16string(u"<w:pict") + kNs + u">" + deep + u"</w:pict>");
    // The XML parser may itself refuse such depth; there is then no tree to read and nothing to
    // check.
    if (nested.Ok())
    {
        oxPict pict(nullptr, nullptr);
        // Dropping the groups does not count as an error: the picture reads as a success and only
        // ends up empty.
        EXPECT_EQ(1, pict.Read(nested.Root(), &context));
        std::unique_ptr<esCanvas> canvas(pict.MakeCanvas());
        EXPECT_EQ(nullptr, canvas) << "the rectangle sits below the cap";
    }
}

// A square-wrapped shape with an OLE object yields no equation and a canvas wrapping 4; a picture
// that yields nothing keeps the rest of its paragraph.
TEST_F(DrawingTest, PicturesOfVmlShapes)
{
    esPara para;
    // This context has no package, so rIdObj has nothing to resolve to and the object cannot give
    // an equation.
    oxContext context(doc.GetStyleSheet());
    docxtest::ParsedXml wrapped(std::u16string(u"<w:pict") + kNs +
                                u"><v:shape style=\"width:100;height:50\"><w10:wrap type=\"square\"/></v:shape>"
                                u"<o:OLEObject ProgID=\"Equation.3\" r:id=\"rIdObj\"/></w:pict>");
    oxPict pict(nullptr, nullptr);
    ASSERT_EQ(1, pict.Read(wrapped.Root(), &context));
    // A missing equation is answered with null, and the shape is still there to make a canvas
    // from.
    EXPECT_EQ(nullptr, std::unique_ptr<mtEquation>(pict.GetEquation(&context)));
    std::unique_ptr<esCanvas> canvas(pict.MakeCanvas());
    ASSERT_NE(nullptr, canvas);
    // The low three bits of the flags hold the wrapping, so the other flags do not disturb the
    // comparison.
    EXPECT_EQ(4u, canvas->GetFlags() & 7);

    struct Case
    {
        const char16_t* wrap;
        WORD expected;
    };
    // "tight" shares value 4 with "square", and an unknown type is treated like topAndBottom.
    // "none" is 0 here, unlike the 5 that the wrapNone case of a w:drawing gives.
    for (const Case& c : {Case{u"tight", 4}, Case{u"through", 5}, Case{u"topAndBottom", 1}, Case{u"other", 1},
                          Case{u"none", 0}})
    {
        docxtest::ParsedXml xml(std::u16string(u"<v:shape") + kNs + u"><w10:wrap type=\"" + c.wrap + u"\"/></v:shape>");
        oxShape shape(0);
        // The wrap element is a child of the shape, so it is known once Read has returned; no size
        // is needed for it.
        shape.Read(xml.Root(), &context);
        EXPECT_EQ(c.expected, shape.wrap) << std::string(c.wrap, c.wrap + std::char_traits<char16_t>::length(c.wrap));
    }

    // An empty picture inserts nothing and the run goes on; a rectangle goes in inline.
    oxReader reader(0, nullptr);
    // A v:line makes no shape, as the geometry test shows, so this picture has nothing to put on a
    // canvas.
    docxtest::ParsedXml empty(std::u16string(u"<w:pict") + kNs + u"><v:line/></w:pict>");
    // Answers 1 although nothing was inserted, so the rest of the run is still read.
    EXPECT_EQ(1, reader.ReadPicture(&para, nullptr, empty.Root(), &context));
    EXPECT_EQ(0, para.length());
    docxtest::ParsedXml rect(std::u16string(u"<w:pict") + kNs +
                             u"><v:rect style=\"width:100;height:50;rotation:45;flip:x y;visibility:hidden\"/></w:pict>");
    // Rotation, flipping and hidden visibility do not keep the shape out of the text: one object
    // is inserted.
    EXPECT_EQ(1, reader.ReadPicture(&para, nullptr, rect.Root(), &context));
    ASSERT_EQ(1, para.length());
    EXPECT_NE(nullptr, CanvasAt(para, 0));
}

// The whole import: a run with an empty picture keeps the text after it.
TEST_F(DrawingTest, AnEmptyPictureKeepsTheRestOfItsParagraph)
{
    package.Text(u"word/styles.xml", std::u16string(u"<w:styles") + kNs + u"/>");
    // No relationships are needed, as the document refers to no other part; the part itself is
    // still written, with an empty list.
    rels = u"";
    package.Text(u"word/_rels/document.xml.rels", Rels(rels));
    package.Text(u"word/document.xml", std::u16string(u"<w:document") + kNs +
                                           u"><w:body><w:p><w:r><w:t>ab</w:t><w:pict><v:line/></w:pict>"
                                           u"<w:t>cd</w:t></w:r><w:r><w:t>ef</w:t></w:r></w:p></w:body></w:document>");
    zipArchive* zip = package.Open();
    ASSERT_NE(nullptr, zip);
    // Goes through the reader's normal entry point, so it also covers how the run reader carries
    // on after the picture and into the next run.
    ASSERT_EQ(1, esOxmlReader(doc).ReadDocument(zip));
    std::u16string all;
    // Gathers the characters of all paragraphs into one string, in document order.
    doc.EnumParagraphs(
        [&](esPara* p)
        {
            for (int i = 0; i < p->length(); i++) all += p->GetAt(i);
            return 0;
        },
        0);
    // Searches instead of comparing the whole text, because the paragraphs may hold other
    // characters too. Finding "abcdef" in one piece means the picture left nothing between "ab"
    // and "cd".
    EXPECT_NE(std::u16string::npos, all.find(u"abcdef")) << "read: " << std::string(all.begin(), all.end());
}
