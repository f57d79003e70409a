// Page commands of the view's agent: another file read into the open document (each kind of
// file built here, and what it gives: the result code, the pages added or none), page deletion
// and its question, the canvas frame's scale-drag geometry.
#include <gtest/gtest.h>

#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/tests/docfixture.h"
#include "app/view/epdocview.h"
#include "base/zzip.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"

namespace
{
const char16_t kW[] = u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

class PageCommands : public doctest::DocFixture
{
protected:
    void SetUp() override
    {
        view = NewProgramEditor();
        ASSERT_NE(view, nullptr);
        agent = view->GetAgent();
        doc = agent->GetDocument();
        ASSERT_NE(doc, nullptr);
    }
    int Pages() { return doc->get_ppl()->GetCount(); }
    // A .docx of the given main part, written with the archive layer.
    std::u16string Docx(const std::string& name, const std::u16string& main)
    {
        const std::u16string path = Path(name);
        zipArchive writer(path.c_str());
        EXPECT_EQ(writer.Create(), 1);
        EXPECT_EQ(writer.AddTextFile(u"word/document.xml", main.c_str()), 1);
        EXPECT_EQ(writer.Close(), 1);
        return path;
    }

    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    esDocument* doc = nullptr;
};

// Each kind of file, its result and whether a page came in; a failure leaves the document alone.
TEST_F(PageCommands, AnInsertedFileGivesItsResultAndAddsPagesOnlyWhenReadWhole)
{
    const std::string own = doctest::SavedDocumentBytes();
    ASSERT_GT(own.size(), 60u);
    const std::string compound = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0');
    dir.Write("empty.txt", "");
    dir.Write("old.doc", compound);
    dir.Write("own.qrd", own);
    // The magic, but 50 bytes in all: no document of ours, and its zero byte is no text either.
    dir.Write("short.qrd", own.substr(0, 50));
    dir.Write("cut.qrd", own.substr(0, 60));
    dir.Write("lines.txt", "first line\nsecond line\n");
    dir.Write("binary.bin", std::string("\x01\x02\x03\x04 binary", 11));
    Docx("good.docx", std::u16string(u"<w:document") + kW +
                          u"><w:body><w:p><w:r><w:t>Inserted words</w:t></w:r></w:p></w:body></w:document>");
    Docx("bad.docx", u"<w:x><w:y>");
    const struct
    {
        const char* name;
        int result;
        bool added;
    } cases[] = {
        {"empty.txt", 0, false}, {"old.doc", 0, false},  {"own.qrd", 0, true},     {"short.qrd", -1, false},
        {"lines.txt", 0, true},  {"good.docx", 0, true}, {"bad.docx", 1, false},   {"binary.bin", -1, false},
        {"missing", -1, false},
    };
    for (const auto& c : cases)
    {
        const int before = Pages();
        EXPECT_EQ(agent->InsertDocumentFile(Path(c.name).c_str()), c.result) << c.name;
        if (c.added)
            EXPECT_GT(Pages(), before) << c.name;
        else
            EXPECT_EQ(Pages(), before) << c.name;
    }
    // A cut document of ours is refused with the reader's code, never read as text.
    const int before = Pages();
    const int cut = agent->InsertDocumentFile(Path("cut.qrd").c_str());
    EXPECT_NE(cut, 0);
    EXPECT_EQ(Pages(), before);
    EXPECT_EQ(agent->InsertDocumentFile(nullptr), -1);
}

// Only failures speak, each with its own text.
TEST_F(PageCommands, TheResultOfAnInsertionShowsItsMessage)
{
    const struct
    {
        int result;
        std::vector<WORD> shown;
    } cases[] = {{0, {}}, {1, {3801}}, {2, {3802}}, {3, {3803}}, {6, {3803}}, {-1, {3803}}};
    for (const auto& c : cases)
    {
        dialogs.shown.clear();
        epUIViewAgent::ShowInsertFileResult(c.result);
        EXPECT_EQ(Numbers(), c.shown) << c.result;
    }
}

// The question names the section's page count; a cancel keeps the page, an OK deletes it.
TEST_F(PageCommands, DeletingAPageAsksWithItsPageCountAndACancelKeepsIt)
{
    ASSERT_NE(agent->InsertNewSection(ES_KIND_WRITING, 1, 0), nullptr);
    const int pages = Pages();
    ASSERT_GE(pages, 2);
    esDocPage* current = doc->get_ppl()->GetPage(-1);
    ASSERT_NE(current, nullptr);
    const std::u16string expected = u"#3208 " + testsupport::U16(std::to_string(current->GetPageCount()));

    dialogs.answer = IDCANCEL;
    agent->DeletePage(nullptr, 1);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts().back(), expected);
    EXPECT_EQ(Pages(), pages) << "cancelled: nothing deleted";

    dialogs.answer = IDOK;
    agent->DeletePage(nullptr, 1);
    EXPECT_EQ(Pages(), pages - 1);
    EXPECT_EQ(Texts().size(), 2u);

    // The only page is never deleted, and nobody is asked.
    while (Pages() > 1) agent->DeletePage(nullptr, 0);
    agent->DeletePage(nullptr, 1);
    EXPECT_EQ(Pages(), 1);
    EXPECT_EQ(Texts().size(), 2u);
}

// Corners slide on the diagonal (the proportions stay) and collapse past the kept corner;
// edges move alone and stop at the opposite edge.
TEST(CanvasFrameScale, CornersKeepTheProportionsAndEdgesStopAtTheOppositeEdge)
{
    const RECT frame{1000, 2000, 5000, 4000}; // 4000 x 2000
    const struct
    {
        int handle;
        POINT pt;
        RECT expected;
        const char* what;
    } cases[] = {
        {2, {9000, 6000}, {1000, 2000, 9000, 6000}, "bottom right on the diagonal: doubled"},
        {2, {9000, 4000}, {1000, 2000, 8200, 5600}, "bottom right off the diagonal: its foot"},
        {0, {-3000, 0}, {-3000, 0, 5000, 4000}, "top left outwards"},
        {1, {3000, 3000}, {1000, 3000, 3000, 4000}, "top right inwards, halved"},
        {3, {3000, 3000}, {3000, 2000, 5000, 3000}, "bottom left inwards"},
        {2, {0, 0}, {1000, 2000, 1000, 2000}, "past the top left: collapsed onto it"},
        {0, {9000, 9000}, {5000, 4000, 5000, 4000}, "past the bottom right: collapsed onto it"},
        {4, {2000, 9999}, {2000, 2000, 5000, 4000}, "left edge"},
        {4, {8000, 0}, {5000, 2000, 5000, 4000}, "left edge stops at the right"},
        {5, {0, 5000}, {1000, 4000, 5000, 4000}, "top edge stops at the bottom"},
        {6, {0, 0}, {1000, 2000, 1000, 4000}, "right edge stops at the left"},
        {7, {0, 7000}, {1000, 2000, 5000, 7000}, "bottom edge"},
        {7, {0, 0}, {1000, 2000, 5000, 2000}, "bottom edge stops at the top"},
        {9, {0, 0}, {1000, 2000, 5000, 4000}, "no such handle: unchanged"},
    };
    for (const auto& c : cases)
    {
        const RECT r = epUIViewAgent::ScaleFrameRect(frame, c.handle, c.pt);
        EXPECT_EQ(r.left, c.expected.left) << c.what;
        EXPECT_EQ(r.top, c.expected.top) << c.what;
        EXPECT_EQ(r.right, c.expected.right) << c.what;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.what;
    }
    // Each handle's point on the frame.
    const POINT handles[] = {{1000, 2000}, {5000, 2000}, {5000, 4000}, {1000, 4000},
                             {1000, 3000}, {3000, 2000}, {5000, 3000}, {3000, 4000}};
    for (int h = 0; h < 8; h++)
    {
        const POINT p = epUIViewAgent::FrameHandlePoint(frame, h);
        EXPECT_EQ(p.x, handles[h].x) << h;
        EXPECT_EQ(p.y, handles[h].y) << h;
    }
}
} // namespace

namespace
{
// While a writer holds the document nothing under the pointer can be read: the cursor stays.
TEST_F(PageCommands, ARefusedReaderGuardLeavesTheCursorAsItIs)
{
    RECT client{0, 0, 0, 0};
    agent->GetClientRect(&client);
    const POINT inside{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    agent->SetEditMode(0x2000);
    ASSERT_EQ(agent->ChooseCursor(inside), 1455) << "the temporary mode's cursor while free";
    {
        esProduct writer(doc, 0);
        ASSERT_TRUE(writer.IsLocked());
        EXPECT_EQ(agent->ChooseCursor(inside), +epUIViewAgent::kCursorKeep);
    }
    EXPECT_EQ(agent->ChooseCursor(inside), 1455);
    agent->SetEditMode(0);
}
} // namespace

namespace
{
// The margin tolerance follows the zoom; only the left edge takes a point exactly one tolerance
// away; a hover on the page's top edge counts only on its extension beside the page.
TEST_F(PageCommands, PageBorderHitsTakeTheirToleranceFromTheZoom)
{
    RECT page;
    agent->GetVolume()->GetPageRect(-1, &page, 0);
    ASSERT_GT(page.right - page.left, 4000);
    const LONG midX = (page.left + page.right) / 2, midY = (page.top + page.bottom) / 2;
    const struct
    {
        int zoom;
        int mode;
        POINT at;
        int side;
        const char* what;
    } cases[] = {
        {100, 1, {page.left - 400, midY}, 1, "one tolerance left of the left edge"},
        {100, 1, {page.left + 400, midY}, 1, "one tolerance right of the left edge"},
        {100, 1, {page.left - 401, midY}, 0, "just beyond it"},
        {100, 1, {page.right - 400, midY}, 0, "one tolerance from the right edge"},
        {100, 1, {page.right - 399, midY}, 2, "within it"},
        {100, 2, {midX, page.top - 400}, 0, "one tolerance from the top edge"},
        {100, 2, {midX, page.top + 399}, 3, "within it"},
        {100, 2, {midX, page.bottom + 400}, 0, "one tolerance from the bottom edge"},
        {100, 2, {midX, page.bottom - 399}, 4, "within it"},
        {50, 1, {page.left - 800, midY}, 1, "at 50 %: twice the tolerance"},
        {50, 1, {page.left - 801, midY}, 0, "at 50 %: just beyond"},
        {100, 0, {midX, page.top}, 0, "on the top edge above the page"},
        {100, 0, {page.left - 1500, page.top}, 3, "on the top edge's extension"},
        {100, 0, {page.right + 1500, page.bottom}, 4, "on the bottom edge's extension"},
        {100, 0, {page.left, page.top - 1500}, 1, "on the left edge's extension"},
        {100, 0, {page.left - 4000, page.top}, 0, "beyond the outer band"},
    };
    const int zoom = agent->GetZoom();
    for (const auto& c : cases)
    {
        agent->SetZoomValue(c.zoom);
        ASSERT_EQ(agent->GetZoom(), c.zoom);
        EXPECT_EQ(agent->HitTestPageBorder(c.mode, c.at), c.side) << c.what;
    }
    agent->SetZoomValue(zoom);
}
} // namespace
