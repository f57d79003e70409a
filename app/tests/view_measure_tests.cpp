// The measurement conversion of a document view, as Ctrl+J sends it: the quantity typed before
// the caret is pasted over in measurement style, each press one undo step that Ctrl+Z takes
// back; and a clip held in memory pasted over the selection, refused whole when its kind,
// version or length is wrong.
#include "app/tests/keytableloop.h"
#include "app/tests/textview.h"

#include <string>
#include <vector>

#include "app/agents/epuiagent.h"
#include "app/agents/epuiviewagent.h"
#include "app/view/epview.h"
#include "document/core/esundo.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"

namespace
{
class MeasureView : public textview::TextView
{
protected:
    // Characters typed at the caret as the typing road takes them: one flush.
    void TypeText(const std::u16string& text)
    {
        for (char16_t c : text) agent->OnChar(c, 1, 0);
        agent->FlushTypedChars();
        session.PumpUntilIdle();
    }
    std::u16string Text(int p) { return linetest::Text(*paras[(size_t)p]); }
    std::vector<WORD> Fonts(int p)
    {
        std::vector<WORD> out;
        for (int i = 0; i < paras[(size_t)p]->length(); i++) out.push_back(paras[(size_t)p]->GetFontAt(i));
        return out;
    }
    DWORD KindAt(int p, int i) { return Sheet()->GetStyleObj(paras[(size_t)p]->GetFontAt(i))->GetType(); }
    // Ctrl+J through the text key table, as a user presses it.
    void PressCtrlJ()
    {
        epDocView::RegisterKeyTables();
        apptest::KeyTableLoop loop(view, EP_ACCEL_TEXT);
        ASSERT_NE(loop.Keys(), nullptr);
        session.Key('J', ui::kCtrl);
        session.PumpUntilIdle();
    }
    // What Ctrl+Z sends.
    void Undo()
    {
        view->SendMessage(WM_COMMAND, EP_ID_EDIT_UNDO_STEP, 0);
        session.PumpUntilIdle();
    }
    epUIViewAgent* ViewAgent() { return static_cast<epUIViewAgent*>(agent); }
};
} // namespace

// The first press types "5kg" as a measurement (same characters, measurement kind); the digit
// now being measurement text, the second press sets the unit apart with a space. Each press is
// one paste step; Ctrl+Z takes back one press at a time.
TEST_F(MeasureView, CtrlJTurnsTheTypedQuantityIntoAMeasurementAndCtrlZTakesEachPressBack)
{
    ASSERT_NE(view, nullptr);
    const std::u16string line = Text(2);
    Caret(2, (int)line.size());
    TypeText(u" 5kg");
    ASSERT_EQ(Text(2), line + u" 5kg");
    const std::vector<WORD> typed = Fonts(2);
    const int end = (int)Text(2).size();
    ASSERT_NE(KindAt(2, end - 1), ES_FONT_KIND_MATH);
    ui->UpdateSelInfo(1, 0);
    ASSERT_EQ(ui->GetCaretOwner(), paras[2]);
    ASSERT_EQ(ui->caret().Pos(), end) << "the caret after the typed text";
    const int steps = Steps();

    PressCtrlJ();
    EXPECT_EQ(Text(2), line + u" 5kg");
    for (int i = end - 3; i < end; i++) EXPECT_EQ(KindAt(2, i), ES_FONT_KIND_MATH) << i;
    EXPECT_EQ(KindAt(2, end - 5), KindAt(2, 0)) << "the text before the quantity is left alone";
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(LastCommand(), 415);
    EXPECT_EQ(ui->GetCaretOwner(), paras[2]);
    EXPECT_EQ(ui->caret().Pos(), end) << "the caret after the measurement";
    EXPECT_EQ(ui->GetSelState(), 0);
    const std::vector<WORD> measured = Fonts(2);

    PressCtrlJ();
    EXPECT_EQ(Text(2), line + u" 5 kg");
    EXPECT_EQ(Steps(), steps + 2);
    EXPECT_EQ(ui->caret().Pos(), end + 1);

    Undo();
    EXPECT_EQ(Text(2), line + u" 5kg");
    EXPECT_EQ(Fonts(2), measured);
    Undo();
    EXPECT_EQ(Text(2), line + u" 5kg");
    EXPECT_EQ(Fonts(2), typed) << "the typed fonts back";
}

// Nothing that reads as a quantity, a selection, or the caret at a line's start: Ctrl+J
// changes nothing and records nothing.
TEST_F(MeasureView, CtrlJWithoutAQuantityChangesNothing)
{
    ASSERT_NE(view, nullptr);
    const std::u16string line = Text(1);
    const int steps = Steps();
    Caret(1, 0);
    PressCtrlJ();
    Caret(1, 5);
    ui->GetSelector()->Select(paras[1], 0, 5);
    ui->UpdateSelInfo(1, 1);
    PressCtrlJ();
    Caret(1, (int)line.size());
    TypeText(u" !");
    const int typed = Steps();
    PressCtrlJ();
    EXPECT_EQ(Text(1), line + u" !");
    EXPECT_EQ(Steps(), typed);
    EXPECT_EQ(typed, steps + 1) << "only the typing";
}

// The selection's own clip, pasted from memory at another place, brings its text there as one
// step; undone, the paragraph is as it was.
TEST_F(MeasureView, AClipInMemoryIsPastedOverTheSelectionAsOneStep)
{
    ASSERT_NE(view, nullptr);
    const std::u16string first = Text(0);
    ui->GetSelector()->Select(paras[0], 6, 10);
    ui->UpdateSelInfo(1, 1);
    HGLOBAL clip = static_cast<HGLOBAL>(ui->GetSelData());
    ASSERT_NE(clip, nullptr);
    const LONG size = (LONG)::GlobalSize(clip);
    std::vector<BYTE> bytes(size);
    memcpy(bytes.data(), ::GlobalLock(clip), (size_t)size);
    ::GlobalUnlock(clip);
    ::GlobalFree(clip);
    ASSERT_EQ(bytes[0], 5) << "a text clip";

    // Over "Alpha" of paragraph 3.
    ui->GetSelector()->Select(paras[3], 0, 5);
    ui->UpdateSelInfo(1, 1);
    const std::u16string third = Text(3);
    const int steps = Steps();
    EXPECT_NE(ViewAgent()->PasteBuffer(bytes.data(), size, 0), 0);
    EXPECT_EQ(Text(3), u"beta" + third.substr(5));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Text(0), first);
    Undo();
    EXPECT_EQ(Text(3), third);
}

// A clip of another kind, of a version this program cannot read, shorter than its header or
// cut inside its body pastes nothing: 0, the text and the history as they were.
TEST_F(MeasureView, AClipOfAnotherKindVersionOrLengthIsRefusedWithNothingChanged)
{
    ASSERT_NE(view, nullptr);
    const std::u16string line = Text(3);
    Caret(3, (int)line.size());
    TypeText(u" 5kg");
    // The measurement block knows its own length (a global block may be larger).
    int start = -1;
    esGlobalBlock block = ui->GetConvertedMeasurement(start);
    ASSERT_TRUE(block);
    const LONG size = block.GetLength();
    std::vector<BYTE> good(size);
    memcpy(good.data(), ::GlobalLock(block.Get()), (size_t)size);
    ::GlobalUnlock(block.Get());

    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
        LONG length;
    };
    std::vector<Case> cases;
    {
        std::vector<BYTE> kind = good;
        kind[0] = 6;
        cases.push_back({"kind 6", kind, size});
        kind[0] = 0x25;
        cases.push_back({"kind 0x25", kind, size});
        std::vector<BYTE> version = good;
        version[1] = version[2] = version[3] = version[4] = 0xFF;
        cases.push_back({"a later version", version, size});
        cases.push_back({"no version", good, 3});
        cases.push_back({"cut in its sheet", good, 12});
        cases.push_back({"cut in its text", good, size - 6});
    }
    const std::u16string typed = Text(3);
    const std::vector<WORD> fonts = Fonts(3);
    const int steps = Steps();
    for (const Case& c : cases)
    {
        EXPECT_EQ(ViewAgent()->PasteBuffer(c.bytes.data(), c.length, 0), 0) << c.what;
        EXPECT_EQ(Text(3), typed) << c.what;
        EXPECT_EQ(Fonts(3), fonts) << c.what;
        EXPECT_EQ(body->GetFirstCell()->GetFirst(), paras[0]) << c.what;
    }
    EXPECT_EQ(ViewAgent()->PasteBuffer(nullptr, size, 0), 0);
    EXPECT_LE(Steps(), steps) << "no step stays";
    // The whole block still pastes, at the caret.
    EXPECT_NE(ViewAgent()->PasteBuffer(good.data(), size, 1), 0);
    EXPECT_EQ(Text(3), typed + u"5kg");
}
