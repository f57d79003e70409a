// A teacher opens a .docx made by python3-docx with pictures, a drawn shape and an embedded
// equation (raw fragments add the floating picture, the VML rectangle, the object and its
// embedding, a compound file of MTEF bytes built here): after Ctrl+O the pure-blue inline picture
// stands in its line, the green floating picture shows on the page, the VML rectangle is drawn in
// its line and the embedded equation is an editable fraction whose bar shows. The page is kept
// as a picture in test-output/docx.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/formula/estemplates.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "document/testing/mtef_fixture.h"
#include "document/text/estextitem.h"
#include "testsupport/compoundfile.h"

using scenario::Scenario;

namespace
{
// argv: the .docx, the embedding's bytes, a preview metafile carrying a second equation.
// Paragraphs: the blue picture inline; the green picture floating; the VML rectangle; the
// equation object; a VML group of two shapes; an object whose preview carries its equation.
const char* const kMakeObjects = R"(import sys, zlib, struct, copy
import docx
from docx.shared import Pt
from docx.oxml import parse_xml
from docx.opc.part import Part
from docx.opc.packuri import PackURI
from docx.opc.constants import RELATIONSHIP_TYPE as RT
def png(path, rgb, w=8, h=8):
    raw = b''.join(b'\x00' + bytes(rgb) * w for _ in range(h))
    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b'')
    open(path, 'wb').write(data)
out, blob, preview = sys.argv[1], open(sys.argv[2], 'rb').read(), open(sys.argv[3], 'rb').read()
png(out + '.blue.png', (0, 0, 255))
png(out + '.green.png', (0, 255, 0))
d = docx.Document()
d.add_paragraph('Blue: ').add_run().add_picture(out + '.blue.png', width=Pt(60), height=Pt(30))
p = d.add_paragraph('Green floats here.')
run = p.add_run()
run.add_picture(out + '.green.png', width=Pt(60), height=Pt(30))
inline = run._r.xpath('.//wp:inline')[0]
ns = ('xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" '
      'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"')
anchor = parse_xml('<wp:anchor %s behindDoc="0" distT="0" distB="0" distL="0" distR="0" simplePos="0" locked="0" '
                   'layoutInCell="1" allowOverlap="1" relativeHeight="2"><wp:simplePos x="0" y="0"/>'
                   '<wp:positionH relativeFrom="column"><wp:posOffset>2743200</wp:posOffset></wp:positionH>'
                   '<wp:positionV relativeFrom="paragraph"><wp:posOffset>0</wp:posOffset></wp:positionV>'
                   '<wp:extent cx="762000" cy="381000"/><wp:wrapSquare wrapText="bothSides"/>'
                   '<wp:docPr id="9" name="green"/></wp:anchor>' % ns)
anchor.append(copy.deepcopy(inline.xpath('./a:graphic')[0]))
inline.getparent().replace(inline, anchor)
vml = ('xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
       'xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office" '
       'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"')
p = d.add_paragraph('Shape: ')
p.add_run()._r.append(parse_xml('<w:pict %s><v:rect style="width:60pt;height:30pt" fillcolor="red"/></w:pict>' % vml))
part = Part(PackURI('/word/embeddings/oleObject1.bin'), 'application/vnd.openxmlformats-officedocument.oleObject',
            blob, d.part.package)
rid = d.part.relate_to(part, RT.OLE_OBJECT)
p = d.add_paragraph('Half: ')
p.add_run()._r.append(parse_xml('<w:object %s><o:OLEObject Type="Embed" ProgID="Equation.3" r:id="%s"/></w:object>'
                                % (vml, rid)))
p = d.add_paragraph('Group: ')
p.add_run()._r.append(parse_xml('<w:pict %s><v:group style="width:60pt;height:30pt" coordsize="1000,500">'
                                '<v:rect style="left:0;top:0;width:28pt;height:30pt"/>'
                                '<v:oval style="left:32pt;top:0;width:28pt;height:30pt"/></v:group></w:pict>' % vml))
wmf = Part(PackURI('/word/media/equation.wmf'), 'image/x-wmf', preview, d.part.package)
pid = d.part.relate_to(wmf, RT.IMAGE)
p = d.add_paragraph('Ratio: ')
p.add_run()._r.append(parse_xml('<w:object %s><v:shape style="width:30pt;height:30pt"><v:imagedata r:id="%s"/>'
                                '</v:shape><o:OLEObject Type="Embed" ProgID="Equation.3"/></w:object>' % (vml, pid)))
d.save(out)
)";

// The matcher is a plain function pointer, so Blue, Green or Dark fit here, but a lambda with
// captures does not.
int Count(const ui::Image& shot, RECT r, bool (*match)(DWORD))
{
    return scenario::PixelsWhere(shot, r, match);
}

// Reads the pixel as 0xAARRGGBB and ignores alpha. The picture's 0x0000FF passes with 0, 0, 255;
// an edge pixel blended half with white, about 127, 127, 255, fails on red and green.
bool Blue(DWORD c)
{
    return ((c >> 16) & 0xFF) < 40 && ((c >> 8) & 0xFF) < 40 && (c & 0xFF) > 215;
}

// Shares its limits with Blue, so no pixel can match both: Blue needs the green byte below 40,
// this one needs it above 215. The check that the two pictures stay apart rests on that.
bool Green(DWORD c)
{
    return ((c >> 16) & 0xFF) < 40 && ((c >> 8) & 0xFF) > 215 && (c & 0xFF) < 40;
}

// All three channels must be low, so a saturated colour is not dark: pure red has 255 in one
// channel and fails.
bool Dark(DWORD c)
{
    return ((c >> 16) & 0xFF) < 96 && ((c >> 8) & 0xFF) < 96 && (c & 0xFF) < 96;
}

// The longest horizontal run of dark pixels in the area.
int LongestRun(const ui::Image& shot, RECT r)
{
    // Stays 0 for an empty area or one wholly outside the image, so a line that is not laid out
    // cannot pass for one with a bar.
    int best = 0;
    // The area is cut to the image, so no pixel outside it is read. The explicit int is there
    // because RECT holds LONG values, and std::max and std::min cannot deduce one type from mixed
    // arguments.
    for (int y = std::max<int>(0, r.top); y < std::min<int>(shot.height(), r.bottom); y++)
    {
        // Starts again on each row, or a run at the right edge would continue at the left of the
        // next row.
        int run = 0;
        for (int x = std::max<int>(0, r.left); x < std::min<int>(shot.width(), r.right); x++)
        {
            // Dark, dark, light, dark, dark, dark gives runs 1, 2, 0, 1, 2, 3, so best ends at 3.
            run = Dark(shot.Pixel(x, y)) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

// Returns the first object of type T or a type derived from it. A null paragraph ends the loop at
// once and gives nullptr, and a position without an object is passed over because dynamic_cast of
// null is null.
template <class T> T* ObjectIn(esPara* para)
{
    for (int i = 0; para && i < para->length(); i++)
        if (auto* obj = dynamic_cast<T*>(para->GetChrObj(i))) return obj;
    return nullptr;
}

// Keeps just the file name of the given path and puts it in the docx folder, which it creates when
// needed: "/a/b/x.png" becomes ".../test-output/docx/x.png". Two pictures with the same file name
// would overwrite each other.
std::string DocxPicture(const std::string& scenarioPath)
{
    const std::string folder = std::string(VARNICA_BUILD_DIR) + "/test-output/docx";
    std::filesystem::create_directories(folder);
    return folder + "/" + std::filesystem::path(scenarioPath).filename().string();
}
} // namespace

// The indexes 0 to 5 below follow the order in which kMakeObjects adds its paragraphs, so a
// paragraph inserted in the script shifts the checks after it.
TEST_F(Scenario, OpenDocxObjects)
{
    ASSERT_TRUE(Start());
    user.Documents();
    const mtfix::Bytes stream = mtfix::EquationNative(mtfix::Fraction5(u"1", u"2"));
    // The string is built from iterators because the equation's bytes may include zeros, where a C
    // string would stop.
    const std::string embedding =
        testsupport::MakeCompoundFile({{"Equation Native", std::string(stream.begin(), stream.end())}});
    ASSERT_FALSE(embedding.empty()) << "gsf createole (libgsf-bin, scripts/install-deps) made no compound file";
    const std::string blob = UserFile("equation.bin");
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // Python reads them.
    std::ofstream(blob, std::ios::binary) << embedding;
    // The script gives the last object no r:id for an embedding, so its fraction 123/456 can
    // arrive only through the comment record in this metafile.
    const mtfix::Bytes preview = mtfix::Placeable(mtfix::Wmf(
        {mtfix::RectangleRecord(0, 0, 100, 100), mtfix::Comment(mtfix::MtefComment(mtfix::Fraction5(u"123", u"456")))}));
    const std::string wmf = UserFile("equation.wmf");
    std::ofstream(wmf, std::ios::binary).write(reinterpret_cast<const char*>(preview.data()), (long)preview.size());
    const std::string file = UserFile("objects.docx");
    // The order of the arguments must match sys.argv[1] to [3] in the script: output, embedding,
    // preview.
    ASSERT_EQ(RunPython(kMakeObjects, "make-objects.py", {file, blob, wmf}), 0)
        << "python3-docx (scripts/install-deps) made no .docx";

    epDoc* doc = OpenWithoutAMessage(file);
    ASSERT_NE(doc, nullptr) << "the .docx did not open";
    const std::vector<esPara*> paragraphs = Paragraphs(doc);
    ASSERT_GE(paragraphs.size(), 6u);
    ASSERT_NE(ObjectIn<esEmbedder>(paragraphs[0]), nullptr) << "the blue picture is not in its line";
    ASSERT_NE(ObjectIn<esCvsAnchor>(paragraphs[1]), nullptr) << "the green picture is not anchored";
    ASSERT_NE(ObjectIn<esEmbedder>(paragraphs[2]), nullptr) << "the VML rectangle is not in its line";
    // The two boxes expected below are the numerator and the denominator.
    esTextItem* fraction = ObjectIn<esTmplFrac>(paragraphs[3]);
    ASSERT_NE(fraction, nullptr) << "the embedded equation did not arrive as a fraction";
    ASSERT_EQ(fraction->GetBoxCount(), 2);
    ASSERT_NE(ObjectIn<esEmbedder>(paragraphs[4]), nullptr) << "the VML group is not in its line";
    ASSERT_NE(ObjectIn<esTmplFrac>(paragraphs[5]), nullptr) << "the preview's equation did not arrive as a fraction";

    HWND viewWnd = ActiveView();
    // The view must be in place before the picture is taken: line rectangles are measured from the
    // current scroll position and have to match the pixels.
    ShowFullSizeFromTop(viewWnd);
    const ui::Image shot = Shot("docx-objects");
    EXPECT_TRUE(shot.SavePng(DocxPicture(PicturePath("docx-objects"))));
    const RECT client = ViewOnFrame();

    const RECT blueLine = LineOnFrame(paragraphs[0]);
    ASSERT_LT(blueLine.left, blueLine.right) << "the first line is not on the view";
    // The picture is 60 by 30 points, 1800 pixels even at one pixel per point, so 400 leaves room
    // for blended edges.
    EXPECT_GT(Count(shot, blueLine, Blue), 400) << "no blue picture in its line";
    // Searched over the whole view because the anchor moves the picture 2743200 EMU, three inches,
    // from the column's left edge.
    EXPECT_GT(Count(shot, client, Green), 400) << "no green picture on the page";
    // With a vertical offset of 0 from the second paragraph, the green picture must start below
    // the first line.
    EXPECT_EQ(Count(shot, blueLine, Green), 0) << "the floating picture is not where it was placed";
    const RECT shapeLine = LineOnFrame(paragraphs[2]);
    EXPECT_GT(scenario::Scenario::InkIn(shot, shapeLine).dark, 60) << "no rectangle drawn in its line";
    const RECT halfLine = LineOnFrame(paragraphs[3]);
    ASSERT_LT(halfLine.left, halfLine.right);
    // A line from 100 to 140 splits at 120, and each half must hold ink of its own.
    const int middle = (halfLine.top + halfLine.bottom) / 2;
    EXPECT_GT(InkIn(shot, RECT{halfLine.left, halfLine.top, halfLine.right, middle}).dark, 3) << "no numerator";
    EXPECT_GT(InkIn(shot, RECT{halfLine.left, middle, halfLine.right, halfLine.bottom}).dark, 3) << "no denominator";
    EXPECT_GE(LongestRun(shot, halfLine), 5) << "no fraction bar in its line";

    // Down to the group and the second equation.
    auto whole = [&](esPara* p) {
        // Measured anew on each call, so the answer follows the scrolling. An empty rectangle or a
        // line touching the view's edge does not count as whole.
        const RECT r = LineOnFrame(p);
        return r.bottom > r.top && r.top > client.top && r.bottom < client.bottom;
    };
    // Both paragraphs must show at once, since one picture serves both checks. The limit of 200
    // steps lets a failed layout end in the assertion instead of looping forever.
    for (int i = 0; i < 200 && !(whole(paragraphs[4]) && whole(paragraphs[5])); i++)
    {
        ::SendMessageW(viewWnd, WM_VSCROLL, SB_LINEDOWN, 0);
        session.PumpUntilIdle();
    }
    ASSERT_TRUE(whole(paragraphs[4]) && whole(paragraphs[5])) << "the group and the second equation do not show";
    // The earlier picture no longer matches the line positions after scrolling.
    const ui::Image lower = Shot("docx-objects-lower");
    EXPECT_TRUE(lower.SavePng(DocxPicture(PicturePath("docx-objects-lower"))));
    EXPECT_GT(InkIn(lower, LineOnFrame(paragraphs[4])).dark, 60) << "no group of shapes drawn in its line";
    EXPECT_GE(LongestRun(lower, LineOnFrame(paragraphs[5])), 5) << "no bar of the preview's fraction in its line";
    // The No is set up before Finish, so that a question about saving the modified document finds
    // its answer ready.
    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
