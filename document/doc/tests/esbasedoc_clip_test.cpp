// Copying: the document hands out the clipboard record of the controller's text selection.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/tests/freshsheet_reader.h"
#include "document/testing/frameddoc_fixture.h"
#include "document/testing/pages_fixture.h"
#include "document/testing/clipbytes_fixture.h"
#include "document/edit/estextui.h"

namespace
{
// A text page whose frame holds "abc" and "second", the controller bound to it.
struct Copying : doctest::FramedDoc
{
    Copying() : FramedDoc({{u"abc", u"second"}})
    {
        ui = doc.GetTextUI();
        ui->SetTextUI(table);
    }
    ~Copying() { ui->SetTextUI(nullptr); }
    esTextLine* line(int i) const { return para(i); }

    esTextUI* ui = nullptr;
};

struct TextRecord
{
    BYTE mode = 0;
    DWORD version = 0;
    WORD boxType = 0;
    int width = 0;
    DWORD lines = 0;
    std::u16string rest;
};

// Reads the record's header and styles the way a paste does, then its text body's fixed part;
// rest is the line records as UTF-16 units.
TextRecord ReadTextRecord(const std::vector<BYTE>& bytes)
{
    TextRecord r;
    const LONG end = doctest::ReadWithFreshSheet(bytes, "the record does not read back",
                                                 [&](zArchive& ar, esStyleSheet* sheet)
                                                 {
                                                     r.mode = ar.ReadByte();
                                                     r.version = ar.ReadDWord();
                                                     EXPECT_EQ(sheet->BeginSerilize(4, r.version), 1);
                                                     sheet->Serialize(ar, 0);
                                                     sheet->EndSerilize();
                                                     r.boxType = ar.ReadWord();
                                                     r.width = ar.ReadInt32();
                                                     r.lines = ar.ReadDWord();
                                                 });
    for (size_t i = (size_t)end; i + 1 < bytes.size(); i += 2)
        r.rest += (char16_t)(bytes[i] | (bytes[i + 1] << 8));
    return r;
}
} // namespace

TEST(DocumentClipData, TheSelectedTextIsATextRecord)
{
    Copying c;
    c.ui->GetSelector()->Select(c.line(0), 1, 3);
    const std::vector<BYTE> bytes = cliptest::BlockBytes(c.doc.GetClipData(5));
    ASSERT_FALSE(bytes.empty());
    const TextRecord r = ReadTextRecord(bytes);
    EXPECT_EQ(r.mode, 5);
    EXPECT_EQ(r.version, DWORD{esStyleSheet::kCurrentVersion});
    EXPECT_EQ(r.boxType, 262) << "the controller's owner is the page list, no box";
    EXPECT_EQ(r.lines, 1u);
    EXPECT_NE(r.rest.find(u"bc"), std::u16string::npos);
    EXPECT_EQ(r.rest.find(u"abc"), std::u16string::npos);
    EXPECT_EQ(c.doc.GetStyleSheet()->version(), DWORD{esStyleSheet::kCurrentVersion}) << "the pass ended";
}

// Ranges added out of order are written in document order, each counted.
TEST(DocumentClipData, SeveralRangesAreWrittenInDocumentOrder)
{
    Copying c;
    esSelector* sel = c.ui->GetSelector();
    sel->Select(c.line(1), 0, 2);
    sel->AppendSel(ePos(c.line(0), 0, ES_TRIM_NORMAL), ePos(c.line(0), 1, ES_TRIM_NORMAL));
    ASSERT_EQ(sel->GetSelCount(), 2);
    EXPECT_EQ(sel->GetCopyMode(), 5);
    const TextRecord r = ReadTextRecord(cliptest::BlockBytes(c.doc.GetClipData(5)));
    EXPECT_EQ(r.lines, 2u);
    const size_t a = r.rest.find(u'a'), se = r.rest.find(u"se");
    ASSERT_NE(a, std::u16string::npos);
    ASSERT_NE(se, std::u16string::npos);
    EXPECT_LT(a, se);
}

// Nothing selected, shapes asked for (no canvas holds any), no controller, or a style sheet busy
// with another pass: no data, and the other pass is left alone.
TEST(DocumentClipData, NothingToCopyGivesNoData)
{
    Copying c;
    EXPECT_EQ(c.ui->GetSelector()->GetCopyMode(), 0);
    EXPECT_EQ(c.doc.GetClipData(5), nullptr);
    c.ui->GetSelector()->Select(c.line(0), 0, 2);
    EXPECT_EQ(c.doc.GetClipData(4), nullptr);
    EXPECT_EQ(c.doc.GetClipData(0x14), nullptr);
    ASSERT_EQ(c.doc.GetStyleSheet()->BeginSerilize(1, esStyleSheet::kCurrentVersion), 1);
    EXPECT_EQ(c.doc.GetClipData(5), nullptr);
    EXPECT_EQ(c.doc.GetStyleSheet()->BeginSerilize(1, esStyleSheet::kCurrentVersion), 0) << "still busy";
    c.doc.GetStyleSheet()->EndSerilize();

    esDocument fresh(nullptr);
    EXPECT_EQ(fresh.GetClipData(5), nullptr);
}

#include "document/testing/canvaspage_fixture.h"
#include "document/tables/estextbox.h"

namespace
{
// A document whose only page is a page of canvases: its own canvas and a second one holding a
// text box; the layout is done and the page is active.
struct Floating
{
    Floating() : doc(nullptr)
    {
        doc.get_ppl()->Add(page);
        page->canvases.Append(canvas);
        box.Append(new esPara());
        box.SetParent(canvas);
        doc.get_ppl()->RecalcLayoutPages();
        doc.get_ppl()->SetActiveGPage(page->GetStartGPage(), 0);
    }
    ~Floating() { doc.GetTextUI()->SetTextUI(nullptr); }

    // Declared first: it outlives the page whose canvas is its parent.
    esTextBox box;
    esDocument doc;
    canvastest::CanvasPage* page = new canvastest::CanvasPage;
    esCanvas* canvas = new esCanvas(4000, 3000);
};
} // namespace

TEST(DocumentFloatingText, ABoxOnTheFocusedCanvasTakesTheControllerAndNullReleasesIt)
{
    Floating f;
    esTextUI* ui = f.doc.GetTextUI();
    // Not focused yet: refused.
    EXPECT_EQ(f.doc.SetFloatTextboxUI(&f.box), 0);
    EXPECT_EQ(ui->IsValid(), 0);

    ASSERT_EQ(f.canvas->SetFocus(), 1);
    EXPECT_EQ(f.doc.SetFloatTextboxUI(&f.box), 1);
    EXPECT_EQ(ui->GetOwner(), &f.box);
    EXPECT_EQ(ui->IsFloattingUI(), 1);
    EXPECT_EQ(f.doc.GetTUI(ES_TUI_TEXTBOX), ui);

    EXPECT_EQ(f.doc.SetFloatTextboxUI(nullptr), 1);
    EXPECT_EQ(ui->IsValid(), 0);

    // A box on no canvas, and one without a text line.
    esTextBox loose;
    loose.Append(new esPara());
    EXPECT_EQ(f.doc.SetFloatTextboxUI(&loose), 0);
    esTextBox empty;
    empty.SetParent(f.canvas);
    EXPECT_EQ(f.doc.SetFloatTextboxUI(&empty), 0);
    EXPECT_EQ(ui->IsValid(), 0);
}

// Releasing floating text leaves a controller that edits the body alone.
TEST(DocumentFloatingText, ReleasingKeepsBodyEditing)
{
    Copying c;
    ASSERT_NE(c.ui->CheckUIType(1), 0u);
    EXPECT_EQ(c.doc.SetFloatTextboxUI(nullptr), 1);
    EXPECT_NE(c.ui->CheckUIType(1), 0u);
}

// A selection running over two cells of the body's one column streams itself: mode 37, the
// cells' properties and text, and a closing zero word.
TEST(DocumentClipData, CellsOfTheBodyStreamThemselves)
{
    esDocument doc(nullptr);
    esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
    static_cast<esTextPage*>(page)->SetTopTable(doctest::Frame({{u"first"}, {u"other"}}));
    esTopTable* table = static_cast<esTextPage*>(page)->GetTopTable();
    doc.GetStyleSheet()->CheckMakeFont0();
    esTextUI* ui = doc.GetTextUI();
    ui->SetTextUI(table);
    esCell* second = table->GetFirstCell()->m_pNext;
    ui->GetSelector()->Select(ePos(table->GetFirstCell()->GetFirst(), 2, ES_TRIM_NORMAL), ePos(second->GetFirst(), 3, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(ui->GetSelector()->GetCopyMode(), 37);
    void* handle = doc.GetClipData(5);
    ui->SetTextUI(nullptr);
    const std::vector<BYTE> bytes = cliptest::BlockBytes(handle);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes[0], 37);
    // The stored text is UTF-16LE wherever the records put it.
    const std::string raw(bytes.begin(), bytes.end());
    const bool hasRst = raw.find(std::string("r\0s\0t\0", 6)) != std::string::npos;
    const bool hasOth = raw.find(std::string("o\0t\0h\0", 6)) != std::string::npos;
    EXPECT_TRUE(hasRst) << "the first cell's selected part";
    EXPECT_TRUE(hasOth) << "the second cell's selected part";
}

// The text record's width is the caret's paragraph box's: its laid-out column's (50000 for a box
// 50000 wide), 64000 while it has none (as outside any box).
TEST(DocumentFloatingText, TheTextRecordCarriesTheBoxsWidth)
{
    Floating f;
    esTextUI* ui = f.doc.GetTextUI();
    ASSERT_EQ(f.canvas->SetFocus(), 1);
    ASSERT_EQ(f.doc.SetFloatTextboxUI(&f.box), 1);
    esPara* para = static_cast<esPara*>(f.box.GetFirst());
    linetest::Fill(*para, u"wide", 0);
    f.doc.GetStyleSheet()->CheckMakeFont0();
    ui->GetSelector()->Select(para, 0, 2);
    EXPECT_EQ(ReadTextRecord(cliptest::BlockBytes(f.doc.GetClipData(5))).width, 64000) << "no column yet";
    f.box.Initialize(RECT{0, 0, 50000, 8000}, f.doc.GetStyleSheet());
    f.box.RecalcLayout(0, 0);
    ASSERT_NE(f.box.GetFirstColumn(), nullptr) << "the box was laid out";
    ui->GetSelector()->Select(para, 0, 2);
    ASSERT_EQ(f.box.GetBoxWidth(), 50000);
    EXPECT_EQ(ReadTextRecord(cliptest::BlockBytes(f.doc.GetClipData(5))).width, 50000);
}
