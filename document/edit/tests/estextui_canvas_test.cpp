// Empty, recorder and given canvases put in line at the caret: their default size, the caret
// after them, refusal by a full paragraph and who owns the canvas then.
#include <gtest/gtest.h>
#include <gdiplus.h>
#include <memory>
#include <string>
#include <vector>
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esimage.h"
#include "document/core/esdtimg.h"
#include "document/segments/essegimage.h"
#include "document/shapes/esshapebase.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/columnbody_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/layout/escolumn.h"
#include "document/layout/esupdaterect.h"
#include "document/para/espara.h"
#include "document/layout/esrow.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "document/testing/blankpicture_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_linecolumn.h"
#include "document/text/epos.h"
#include "document/text/erange.h"

using linetest::Text;

namespace
{
// The column body, with the in-text objects its paragraph holds.
struct Body : edittest::ColumnBody
{
    using ColumnBody::ColumnBody;
    // Fills the paragraph's object table to its limit with empty in-text objects.
    void Fill()
    {
        while (para()->GetObjCount() < ES_MAX_TEXT_OBJS) ASSERT_TRUE(para()->AppendChrObj(new esEmbedder()));
    }
    // Gives null for an index at or past the paragraph's end, for a plain character and for an
    // object of another type. The type test has to come before the cast, which checks nothing
    // itself.
    esCanvas* EmbeddedAt(int index) const
    {
        esObject* obj = index < para()->length() ? para()->GetChrObj(index) : nullptr;
        if (!obj || obj->type() != 64) return nullptr;
        return static_cast<esEmbedder*>(obj)->GetCanvas();
    }
};
} // namespace

TEST(CanvasInsert, TheEmptyCanvasTakesTheDefaultSize)
{
    // Width: the usable width, at least 4000. Height: half the width, in the body at most a third
    // of the page's text height, at least 4000.
    const struct
    {
        // Half of 20000 is 10000. A third of 9000 is 3000, raised to 4000; a third of 27000 is
        // 9000, which is below 10000 and wins; a third of 400000 sets no limit. The 3000 column is
        // raised to 4000 wide, and half of that, 2000, is raised to 4000 high.
        const char* what;
        int column, pageHeight, w, h;
    } cases[] = {
        {"a narrow paragraph", 3000, 400000, 4000, 4000},
        {"a wide paragraph on a low page", 20000, 9000, 20000, 4000},
        {"a wide paragraph on a high page", 20000, 400000, 20000, 10000},
        {"a middling page", 20000, 27000, 20000, 9000},
    };
    for (const auto& c : cases)
    {
        Body b(c.column, c.pageHeight);
        // The expected widths of the wide cases rest on the full column being usable, so that is
        // checked first. In the narrow case the minimum of 4000 decides, and the exact usable
        // width does not matter.
        if (c.column == 20000)
        {
            ASSERT_EQ(b.para()->GetUsebleWidth(1, b.doc.GetStyleSheet()), 20000) << c.what;
        }
        const std::vector<BYTE> before = b.Bytes();
        ASSERT_NE(b.doc.OnBeginModify(652), nullptr);
        // The body starts as "abc" with the caret at 1, so the canvas lands between "a" and "b"
        // and the caret moves on to 2.
        esCanvas* canvas = b.ui.InsertCanvas();
        b.doc.OnEndModify(0, 0);
        ASSERT_NE(canvas, nullptr) << c.what;
        EXPECT_EQ(b.EmbeddedAt(1), canvas) << c.what;
        const zRect r = canvas->GetOutlineRect();
        EXPECT_EQ(r.Width(), c.w) << c.what;
        EXPECT_EQ(r.Height(), c.h) << c.what;
        EXPECT_EQ(b.ui.caret().Owner(), b.para()) << c.what;
        EXPECT_EQ(b.ui.caret().Pos(), 2) << c.what << ": the caret after the canvas";
        EXPECT_EQ(b.doc.OnUnset(1), 1) << c.what;
        EXPECT_EQ(Text(*b.para()), u"abc") << c.what;
        EXPECT_EQ(b.Bytes(), before) << c.what << ": undo restores the stored bytes";
    }
}

TEST(CanvasInsert, TheCanvasTakesTheParagraphsFontAtTheCaret)
{
    Body b(20000);
    // A character of another format before the caret.
    const WORD font = b.doc.GetStyleSheet()->MakeExtraFont((WORD)0, (WORD)0x31);
    // The font must differ from both 0 and the current font, or the canvas could match it by
    // falling back to a default.
    ASSERT_NE(font, 0);
    ASSERT_NE(font, b.doc.GetStyleSheet()->GetCurFontIndex(0));
    const char16_t x = u'x';
    b.para()->InsertString(&x, 1, font, 1);
    // The "x" was put straight into the paragraph at position 1, past the controller, so the
    // layout is brought up to date before the caret is set behind it at 2.
    b.column.Layout(*b.para(), b.doc.GetStyleSheet());
    b.ui.CancelSel(ePos(b.para(), 2, ES_TRIM_NORMAL));
    ASSERT_NE(b.ui.InsertCanvas(), nullptr);
    EXPECT_EQ(static_cast<esEmbedder*>(b.para()->GetChrObj(2))->GetFont(), font);
}

TEST(CanvasInsert, ASelectionIsKeptAndNoCanvasMade)
{
    Body b(20000);
    b.ui.GetSelector()->Select(ePos(b.para(), 0, ES_TRIM_NORMAL), ePos(b.para(), 2, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(b.ui.GetSelState(), 1);
    // The selection of "ab" is neither replaced nor dropped: a caller has to cancel it before a
    // canvas can go in.
    EXPECT_EQ(b.ui.InsertCanvas(), nullptr);
    EXPECT_EQ(b.ui.GetSelState(), 1) << "the selection is kept";
    EXPECT_EQ(Text(*b.para()), u"abc");
}

TEST(CanvasInsert, AFullParagraphRefusesAndTheCaretGoesToItsStart)
{
    // Each new canvas goes with its refused in-text object; the caret at the paragraph's start.
    for (int command = 0; command < 2; command++)
    {
        // A fresh body for each command puts the caret back at 1, so finding it at 0 afterwards is
        // the work of that command and not left over from the other.
        Body b(20000);
        b.Fill();
        const int length = b.para()->length();
        esCanvas* made = command == 0 ? b.ui.InsertCanvas() : b.ui.InsertRecorderObject(ES_SEG_PLACEHOLDER_EMPTY);
        EXPECT_EQ(made, nullptr) << command;
        EXPECT_EQ(b.para()->length(), length) << command;
        EXPECT_EQ(b.para()->GetObjCount(), ES_MAX_TEXT_OBJS) << command;
        EXPECT_EQ(b.ui.caret().Owner(), b.para()) << command;
        EXPECT_EQ(b.ui.caret().Pos(), 0) << command;
    }
}

TEST(CanvasInsert, AGivenCanvasRefusedStaysTheCallers)
{
    Body b(20000);
    b.Fill();
    // The test keeps ownership through the unique_ptr and passes a bare pointer. On the answer 0
    // the canvas is still the caller's, so a paragraph or in-text object that also freed it would
    // free it twice.
    auto canvas = std::make_unique<esCanvas>(5000, 5000);
    EXPECT_EQ(b.ui.InsertCanvas(canvas.get(), -1), 0);
    EXPECT_EQ(canvas->GetEmbedder(), nullptr) << "let go of by the refused in-text object";
    EXPECT_EQ(b.ui.caret().Pos(), 0);
    // Freed by its owner here: the sanitizer build sees any second owner.
}

TEST(CanvasInsert, AGivenCanvasGoesInLineAsAnInTextCanvas)
{
    Body b(20000);
    const std::vector<BYTE> before = b.Bytes();
    auto canvas = std::make_unique<esCanvas>(5000, 3000);
    canvas->SetWrapMode(2);
    ASSERT_NE(b.doc.OnBeginModify(680), nullptr);
    ASSERT_EQ(b.ui.InsertCanvas(canvas.get(), -1), 1);
    b.doc.OnEndModify(0, 0);
    // Ownership is given up after the answer 1 has been checked. Releasing earlier would leak the
    // canvas if the insertion were refused, and not releasing would free a canvas the paragraph
    // now holds.
    esCanvas* in = canvas.release();
    EXPECT_EQ(b.EmbeddedAt(1), in);
    // The whole flag word is compared, so any further bit left on the canvas fails the test too.
    EXPECT_EQ(in->GetFlags(), 0x1000u);
    EXPECT_EQ(b.ui.caret().Pos(), 2);
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Bytes(), before);
}

TEST(CanvasInsert, ARecorderCanvasHoldsTheShapeOverTheDefaultSize)
{
    Body b(20000, 9000);
    const std::vector<BYTE> before = b.Bytes();
    // The two refusals are tried outside a modify step, since neither may change the text. The
    // selection is then cancelled back to a caret at 1, the place where the accepted canvas is
    // looked for.
    b.ui.GetSelector()->Select(ePos(b.para(), 0, ES_TRIM_NORMAL), ePos(b.para(), 2, ES_TRIM_NORMAL), 0);
    EXPECT_EQ(b.ui.InsertRecorderObject(ES_SEG_PLACEHOLDER_EMPTY), nullptr) << "not over a selection";
    EXPECT_EQ(b.ui.GetSelState(), 1);
    b.ui.CancelSel(ePos(b.para(), 1, ES_TRIM_NORMAL));
    // A kind the holder makes no shape for would leave a canvas that cannot be stored.
    EXPECT_EQ(b.ui.InsertRecorderObject(7), nullptr);
    EXPECT_EQ(Text(*b.para()), u"abc");
    ASSERT_NE(b.doc.OnBeginModify(651), nullptr);
    esCanvas* canvas = b.ui.InsertRecorderObject(ES_SEG_PLACEHOLDER_EMPTY);
    b.doc.OnEndModify(0, 0);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(b.EmbeddedAt(1), canvas);
    // A recorder canvas has no flags set, unlike a given canvas put in line, which ends with
    // 0x1000.
    EXPECT_EQ(canvas->GetFlags(), 0u);
    esShapeBase* shape = canvas->GetFirstChild();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->isKindOf(esShapeHolder::ID()));
    ASSERT_NE(shape->GetSeg(), nullptr);
    const zRect held = shape->GetSolidRect(1);
    EXPECT_EQ(held.Width(), 20000) << "the default size";
    // Half the width would be 10000, but a third of the 9000 page is 3000, which the minimum
    // raises to 4000.
    EXPECT_EQ(held.Height(), 4000);
    EXPECT_EQ(b.ui.caret().Pos(), 2);
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Bytes(), before);
}

namespace
{
using picturetest::BlankPicture;

// The size is asked through a local esImage around the picture. The picture has to outlive that
// wrapper, as the caller goes on to insert it and then frees it.
zSize LogicalSize(esImageObj* picture)
{
    esImage image(picture);
    return image.GetLagicSize();
}
} // namespace

TEST(CanvasInsert, APictureWideAndTallIsScaledTwiceKeepingItsRatio)
{
    Body b(20000, 9000);
    std::unique_ptr<esImageObj> picture(BlankPicture(400, 200));
    ASSERT_NE(picture, nullptr);
    const zSize size = LogicalSize(picture.get());
    // The expected numbers are cut to whole units after each step, and the second step starts from
    // the already cut height. Working out the final width from the picture's own size in one go
    // could come out a unit off.
    ASSERT_GT(size.cx, 20000) << "wider than the usable width";
    // First to the usable width, then to the page's text height less margins and a spare.
    const int cx1 = 20000, cy1 = (int)(20000.0 / size.cx * size.cy);
    // From the page's 9000 go the table's top and bottom margins, its line width and 800 more. The
    // WORD casts make the margins count as unsigned values.
    const int limit =
        9000 - ((WORD)b.table.m_wTopMargin + (WORD)b.table.m_wBottomMargin + (WORD)b.table.m_wLineWidth) - 800;
    // Together with the width check above this makes sure that both scalings take place; a picture
    // that fitted after the first would leave the second untested.
    ASSERT_GT(cy1, limit) << "taller than the text area";
    const int cx2 = (int)((double)cx1 * limit / cy1);
    ASSERT_NE(b.doc.OnBeginModify(651), nullptr);
    esCanvas* canvas = b.ui.InsertImage(picture.get());
    b.doc.OnEndModify(0, 0);
    ASSERT_NE(canvas, nullptr);
    esShapeBase* shape = canvas->GetFirstChild();
    ASSERT_NE(shape, nullptr);
    const zRect frame = shape->GetSolidRect(1);
    EXPECT_EQ(frame.left, 400);
    EXPECT_EQ(frame.top, 400);
    EXPECT_EQ(frame.Width(), cx2);
    EXPECT_EQ(frame.Height(), limit);
    // The ratio is kept within a unit of rounding.
    EXPECT_NEAR((double)frame.Width() / frame.Height(), (double)size.cx / size.cy, 0.01);
}

TEST(CanvasInsert, APictureRefusedByAFullParagraphLeavesNoCanvas)
{
    Body b(20000);
    b.Fill();
    // The picture is small enough to need no scaling, so the full object table is what stands in
    // its way. It stays with the unique_ptr here just as it does when the insertion succeeds.
    std::unique_ptr<esImageObj> picture(BlankPicture(10, 10));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(b.ui.InsertImage(picture.get()), nullptr);
    EXPECT_EQ(b.para()->GetObjCount(), ES_MAX_TEXT_OBJS);
    EXPECT_EQ(b.ui.caret().Pos(), 0);
}

TEST(CompletionRemoval, TheTypedKeyGoesWithOneBackslashBeforeItButNotWithTwo)
{
    const struct
    {
        const char* what;
        std::u16string text;
        // The key runs from index to the caret. In a\key it covers 2 to 5, and the backslash at 1
        // goes with it, leaving the caret at 1. With two backslashes the key covers 3 to 6 and
        // both stay. An index equal to the caret, or -1, removes nothing.
        int index, caret;
        std::u16string left;
        int at;
    } cases[] = {
        {"a plain key", u"abkey", 2, 5, u"ab", 2},
        {"after one backslash", u"a\\key", 2, 5, u"a", 1},
        {"after two backslashes", u"a\\\\key", 3, 6, u"a\\\\", 3},
        {"a key at the line's start", u"key", 0, 3, u"", 0},
        {"the key beyond the caret", u"abkey", 5, 5, u"abkey", 5},
        {"no key", u"abkey", -1, 5, u"abkey", 5},
    };
    for (const auto& c : cases)
    {
        Body b(20000);
        // The body's own "abc" is taken out first, so that the indices of the case count from the
        // start of its text.
        b.para()->DeleteContent(eRange(b.para(), 0, b.para()->length()), 1);
        linetest::Fill(*b.para(), c.text, 0);
        b.ui.CancelSel(ePos(b.para(), c.caret, ES_TRIM_NORMAL));
        const std::vector<BYTE> before = b.Bytes();
        ASSERT_NE(b.doc.OnBeginModify(680), nullptr);
        b.ui.OnPreInsert(c.index);
        b.doc.OnEndModify(0, 0);
        EXPECT_EQ(Text(*b.para()), c.left) << c.what;
        EXPECT_EQ(b.ui.caret().Owner(), b.para()) << c.what;
        EXPECT_EQ(b.ui.caret().Pos(), c.at) << c.what;
        // The last two cases leave the text as it was, so there is no removal for an undo to take
        // back.
        if (c.left != c.text)
        {
            EXPECT_EQ(b.doc.OnUnset(1), 1) << c.what;
            EXPECT_EQ(b.Bytes(), before) << c.what;
        }
    }
}

TEST(CompletionRemoval, ASelectionIsDeletedAndNothingMore)
{
    Body b(20000);
    // The longer text keeps index 4 inside what is left, "cdefgh", after "ab" has gone. Were the
    // key's index applied as well, the text could come out shorter than expected.
    b.para()->InsertString(u"defgh", 5, 0, 3);
    b.ui.GetSelector()->Select(ePos(b.para(), 0, ES_TRIM_NORMAL), ePos(b.para(), 2, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(b.ui.GetSelState(), 1);
    b.ui.OnPreInsert(4);
    EXPECT_EQ(Text(*b.para()), u"cdefgh");
    EXPECT_EQ(b.ui.GetSelState(), 0);
}

TEST(CanvasInsert, AGivenCanvasReplacesTheTypedCompletionKey)
{
    Body b(20000);
    b.ui.CancelSel(ePos(b.para(), 3, ES_TRIM_NORMAL));
    const std::vector<BYTE> before = b.Bytes();
    auto canvas = std::make_unique<esCanvas>(5000, 3000);
    ASSERT_NE(b.doc.OnBeginModify(680), nullptr);
    // With the caret at 3, index 1 marks "bc" as the typed key. It is removed first and the canvas
    // takes its place at 1, so the paragraph holds "a" and the canvas, a length of 2.
    ASSERT_EQ(b.ui.InsertCanvas(canvas.get(), 1), 1);
    b.doc.OnEndModify(0, 0);
    esCanvas* in = canvas.release();
    EXPECT_EQ(b.para()->length(), 2) << "\"bc\" went, the canvas came";
    EXPECT_EQ(b.EmbeddedAt(1), in);
    EXPECT_EQ(b.ui.caret().Pos(), 2);
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Bytes(), before) << "one undo step takes back the key's removal and the canvas";
}

TEST(CharSpacingStep, ASelectionsRangeChangesAloneAndUndoRestoresTheBytes)
{
    Body b(20000);
    b.ui.GetSelector()->Select(ePos(b.para(), 0, ES_TRIM_NORMAL), ePos(b.para(), 2, ES_TRIM_NORMAL), 0);
    const std::vector<BYTE> before = b.Bytes();
    // The font is read at position 3, behind "c", which lies outside the selected range 0 to 2. It
    // serves both as the value that must stay and as the one the selected characters must leave.
    const WORD untouched = b.para()->GetPosFont(3, 0xFFFF, b.doc.GetStyleSheet());
    ASSERT_NE(b.doc.OnBeginModify(110), nullptr);
    esUpdateRect rect(0, 0);
    b.ui.OnAdustCharSpacing(1, &rect);
    b.doc.OnEndModify(0, 0);
    EXPECT_NE(b.Bytes(), before) << "the spacing changed";
    // The spacing shows through the font index: characters whose spacing has changed carry another
    // index than their neighbours.
    EXPECT_NE(b.para()->GetPosFont(1, 0xFFFF, b.doc.GetStyleSheet()), untouched) << "the selected characters";
    EXPECT_EQ(b.para()->GetPosFont(3, 0xFFFF, b.doc.GetStyleSheet()), untouched) << "the one after the range";
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Bytes(), before);
}

TEST(MathOffsetSwitch, TurnedTwiceItIsBackAndEachTurnUndoesToTheStoredBytes)
{
    Body b(20000);
    esStyleSheet* sheet = b.doc.GetStyleSheet();
    const int first = b.para()->GetOffsetMode(sheet);
    // A negative mode would count as switched on in the test of first below, so it is ruled out
    // here.
    ASSERT_GE(first, 0);
    const std::vector<BYTE> before = b.Bytes();
    ASSERT_NE(b.doc.OnBeginModify(576), nullptr);
    b.ui.OnEnableMathOffset();
    b.doc.OnEndModify(0, 0);
    // The expected value is worked out from the starting mode, so the test holds whether the style
    // sheet begins with the offset on or off.
    EXPECT_EQ(b.para()->GetOffsetMode(sheet), first ? 0 : 1) << "turned over";
    const std::vector<BYTE> turned = b.Bytes();
    EXPECT_NE(turned, before);
    // The second turn gets a step of its own. The first undo then has to stop at the bytes kept in
    // turned, and the second one goes on to the original bytes.
    ASSERT_NE(b.doc.OnBeginModify(576), nullptr);
    b.ui.OnEnableMathOffset();
    b.doc.OnEndModify(0, 0);
    EXPECT_EQ(b.para()->GetOffsetMode(sheet), first) << "and back";
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Bytes(), turned);
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Bytes(), before);
}
