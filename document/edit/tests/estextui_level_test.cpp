// The controller's bullets, levels, tab stops and exam breaks on a page body: the limits, Alt
// keeping the paragraph models, the caret at a line start, the tab stops a drag at a zoom
// reaches, the exam break only where one question follows another; each command one undo step
// back to the stored bytes.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>
#include "base/znocopy.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/boundtable_fixture.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esobject_fixture.h"
#include <windows.h>

namespace
{
// Paragraph 0 belongs to no question, 1 and 2 belong to the first question, and 3 and 4 to the
// second. The exam break test depends on this order: the second question follows the first
// directly, while the first follows plain text.
struct LevelBody : edittest::ExamTable
{
    LevelBody() : ExamTable({u"intro", u"q1", u"a1", u"q2", u"a2"})
    {
        Exam(1, &first, 8, 1);
        Exam(2, &first, 9, 0);
        Exam(3, &second, 8, 1);
        Exam(4, &second, 9, 0);
    }
    void Caret(int p, int index) { ui.CancelSel(ePos(body.Para(p), index, ES_TRIM_NORMAL)); }
    // Reads the stops through two lookups: the paragraph's style holds m_wTab, an index into the
    // sheet's m_tabSheet. Index 0 is read as having no tab style, so the result is then empty.
    std::vector<DWORD> Stops(int p)
    {
        std::vector<DWORD> out;
        const WORD tab = body.Para(p)->GetStyle(sheet())->m_wTab;
        if (const esTabStyle* tabs = tab ? sheet()->m_tabSheet[tab] : nullptr)
            for (int i = 0; i < tabs->GetCount(); ++i) out.push_back(tabs->GetStop(i));
        return out;
    }
    // Prepares a paragraph without going through the controller. Call it before taking the stored
    // bytes for comparison, so that undoing the command under test leads back to a paragraph that
    // already has these stops.
    void GiveStops(int p, std::vector<DWORD> stops)
    {
        const int at = sheet()->m_tabSheet.GetIndex(new esTabStyle(stops.data(), (int)stops.size()));
        // An index of 0 would make Stops() report an empty list, so the new tab style has to land
        // above it.
        ASSERT_GT(at, 0);
        // The tab index is changed on a clone, so the style object the paragraph holds now is not
        // edited in place.
        esParaStyle* style = body.Para(p)->GetStyle(sheet())->Clone();
        style->m_wTab = (WORD)at;
        body.Para(p)->ApplyStyleClone(sheet(), style, nullptr);
    }
    // A step through the controller's own bracket: 1 when it changed the document, and then
    // the step undone must give the stored bytes back.
    void ExpectOneStep(int changed, const std::vector<BYTE>& before, const char* what)
    {
        // With no change there is no step of this command to undo, so OnUnset is not called and
        // the bytes are compared directly.
        if (!changed)
        {
            EXPECT_EQ(Stored(), before) << what << ": nothing changed";
            return;
        }
        // A single undo is made on purpose: if the command had split its work over two steps, the
        // bytes would still differ from the earlier ones.
        EXPECT_EQ(doc.OnUnset(1), 1) << what;
        EXPECT_EQ(Stored(), before) << what << ": one undo step restores the stored bytes";
    }
};

// Alt held for the scope, through the same injected input the screen feeds.
struct AltHeld
{
    // The injected key goes into the system's input state, not into one controller. The destructor
    // lets it go even when a failed assertion leaves the scope early, and copying is barred
    // because a second destructor would release the key too soon.
    AltHeld() { keybd_event(VK_MENU, 0, 0, 0); }
    ~AltHeld() { keybd_event(VK_MENU, 0, KEYEVENTF_KEYUP, 0); }
    Z_NO_COPY(AltHeld);
};
} // namespace

TEST(ParagraphLevelCommand, TheCommandIdGivesTheLevelInOneStep)
{
    // The level is the distance from ES_CMD_LEVEL_FIRST, so FIRST + 7 gives level 7. FIRST + 8 and
    // FIRST - 1 lie just outside the range 0 to 7, answer 0 and leave the level at 0.
    const struct
    {
        UINT id;
        int result;
        int level;
    } cases[] = {
        {ES_CMD_LEVEL_FIRST + 2, 1, 2}, {ES_CMD_LEVEL_FIRST + 7, 1, 7}, {ES_CMD_LEVEL_FIRST, 1, 0},
        {ES_CMD_LEVEL_FIRST + 8, 0, 0}, {ES_CMD_LEVEL_FIRST - 1, 0, 0},
    };
    for (const auto& c : cases)
    {
        // A fresh body for each case, so a level given by one command cannot pass for the result
        // of the next.
        LevelBody b;
        b.Caret(0, 2);
        const std::vector<BYTE> before = b.Stored();
        const int changed = b.ui.OnParaLevelCommand(&b.doc, c.id);
        EXPECT_EQ(changed, c.result) << "command " << c.id;
        EXPECT_EQ(b.body.Para(0)->GetLevel(), c.level) << "command " << c.id;
        // Level 0 is the level it has: answered, nothing recorded.
        b.ExpectOneStep(c.level ? changed : 0, before, "level command");
    }
    LevelBody b;
    b.Caret(0, 1);
    // The direct call has the same upper limit as the command ids: 8 is refused.
    EXPECT_EQ(b.ui.ResetParaLevel(8), 0);
    // The caret in a formula's line is not in a paragraph.
    edittest::FormulaInPara<> f(u"ab", 1);
    esTextUI ui(b.sheet());
    ui.SetTextUI(&f.box);
    ui.CancelSel(ePos(f.inner(), 1, ES_TRIM_NORMAL));
    // Levels 0 and 3 are both in range, so the answer 0 comes from where the caret stands and not
    // from the number.
    EXPECT_EQ(ui.ResetParaLevel(0), 0);
    EXPECT_EQ(ui.ResetParaLevel(3), 0);
    ui.SetTextUI(nullptr);
}

TEST(ParagraphLevelCommand, RaisingAndLoweringIsOneStepEach)
{
    LevelBody b;
    // Both ends lie inside their paragraphs, at index 1, yet paragraphs 0 and 1 are each raised as
    // a whole.
    b.ui.GetSelector()->Select(b.body.Para(0), 1, b.body.Para(1), 1);
    const std::vector<BYTE> before = b.Stored();
    // The test opens and closes the step itself, so that the changes to both paragraphs fall into
    // one undo step. What OnEndModify answers then tells ExpectOneStep whether there is anything
    // to undo.
    ASSERT_NE(b.doc.OnBeginModify(ES_CMD_PARA_LEVEL), nullptr);
    EXPECT_EQ(b.ui.RaiseOrReduceParaLevel(1, 0), 1);
    const int changed = b.doc.OnEndModify(0, 0);
    EXPECT_EQ(b.body.Para(0)->GetLevel(), 1);
    EXPECT_EQ(b.body.Para(1)->GetLevel(), 1);
    EXPECT_EQ(b.body.Para(2)->GetLevel(), 0) << "outside the selection";
    b.ExpectOneStep(changed, before, "raise");
}

TEST(ParagraphLevelCommand, AltKeepsTheParagraphModels)
{
    // The sheet's model of level 2 body text brings its own spacing; with Alt only the level
    // changes.
    short plain = 0, modelled = 0;
    for (const bool alt : {false, true})
    {
        LevelBody b;
        plain = b.body.Para(0)->GetSpacingValue();
        b.Caret(0, 1);
        {
            // The optional presses Alt in the second pass alone, and the inner scope releases it
            // before the level and spacing are checked.
            std::optional<AltHeld> held;
            if (alt) held.emplace();
            EXPECT_EQ(b.ui.OnParaLevelCommand(&b.doc, ES_CMD_LEVEL_FIRST + 2), 1);
        }
        EXPECT_EQ(b.body.Para(0)->GetLevel(), 2);
        if (!alt)
        {
            // This pass gives the Alt pass its meaning: if the model had the same spacing as the
            // plain paragraph, unchanged spacing under Alt would prove nothing.
            modelled = b.body.Para(0)->GetSpacingValue();
            EXPECT_NE(modelled, plain) << "the model of the level applies";
        }
        else
            EXPECT_EQ(b.body.Para(0)->GetSpacingValue(), plain) << "Alt keeps the paragraph's own format";
    }
    // The 0x8000 bit is set while the key is down. A key left down would reach later tests that
    // give a level.
    EXPECT_EQ(GetAsyncKeyState(VK_MENU) & 0x8000, 0) << "Alt let go";
}

TEST(ParagraphBullet, ACaretAtTheLineStartStaysAtIndexZero)
{
    LevelBody b;
    b.Caret(0, 0);
    const std::vector<BYTE> before = b.Stored();
    ASSERT_NE(b.doc.OnBeginModify(870), nullptr);
    b.ui.SetBullet(1);
    const int changed = b.doc.OnEndModify(0, 0);
    EXPECT_NE(b.body.Para(0)->GetBulletType(), 0) << "the bullet was given";
    EXPECT_EQ(b.ui.GetCaretOwner(), b.body.Para(0));
    EXPECT_EQ(b.ui.caret().Pos(), 0);
    // ExpectOneStep also accepts 0 as "nothing changed", so the change itself is asserted first.
    ASSERT_EQ(changed, 1);
    b.ExpectOneStep(changed, before, "bullet");
}

TEST(ParagraphTabs, AParagraphHoldsAtMost127Stops)
{
    // One below the limit and the limit itself: 126 stops grow to 127, while 127 stay 127 and the
    // command answers 0. Both cases therefore end with the same size, and the answer tells them
    // apart.
    for (const size_t count : {size_t(126), size_t(127)})
    {
        LevelBody b;
        std::vector<DWORD> stops;
        // The stops run from 1000 in steps of 100, so the last of 127 is at 13600, far away from
        // the drag at 60000.
        for (DWORD i = 0; i < count; ++i) stops.push_back(1000 + i * 100);
        b.GiveStops(0, stops);
        b.Caret(0, 1);
        const std::vector<BYTE> before = b.Stored();
        // Far from every stop: a new one, unless the paragraph is full.
        const int changed = b.ui.OnDragTabStop(&b.doc, 60000, 60000, 10.0);
        EXPECT_EQ(b.Stops(0).size(), 127u) << count << " stops";
        EXPECT_EQ(changed, count == 126 ? 1 : 0) << count << " stops";
        b.ExpectOneStep(changed, before, "a new stop");
    }
}

TEST(ParagraphTabs, ADragReachesAsFarAsTheZoomAllows)
{
    // NaN needs its own case because every ordered comparison with it is false, so a check such as
    // zoom <= 0 does not catch it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The reach is 500 / zoom. From 1200 the stop at 1000 is 200 away: within 250 at zoom 2, so it
    // moves, but beyond 50 at zoom 10, so a new stop is added. A newPos of -1 removes: 1030 is 30
    // away and hits, 1300 is 300 away and misses. The high bits of the word carry the kind;
    // 0x10000000 shows in the stored stop, 0x05000000 does not.
    const struct
    {
        const char* what;
        DWORD word;
        int newPos;
        double zoom;
        int changed;
        std::vector<DWORD> after;
    } cases[] = {
        {"zoom 2 reaches 250: the stop moves", 0x05000000 | 1200, 3000, 2.0, 1, {3000, 5000}},
        {"zoom 10 reaches 50: a new stop", 0x05000000 | 1200, 3000, 10.0, 1, {1000, 3000, 5000}},
        {"the kind goes with the stop", 0x10000000 | 1100, 3000, 1.0, 1, {0x10000000 | 3000, 5000}},
        {"nothing near to remove", 1300, -1, 10.0, 0, {1000, 5000}},
        {"removed", 1030, -1, 10.0, 1, {5000}},
        {"zoom 0", 1000, 3000, 0.0, 0, {1000, 5000}},
        {"a negative zoom", 1000, 3000, -1.0, 0, {1000, 5000}},
        {"no number for a zoom", 1000, 3000, nan, 0, {1000, 5000}},
    };
    for (const auto& c : cases)
    {
        LevelBody b;
        b.GiveStops(0, {1000, 5000});
        b.Caret(0, 1);
        const std::vector<BYTE> before = b.Stored();
        const int changed = b.ui.OnDragTabStop(&b.doc, (int)c.word, c.newPos, c.zoom);
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_EQ(b.Stops(0), c.after) << c.what;
        b.ExpectOneStep(changed, before, c.what);
    }
    // With no history the paragraphs refuse: the controller's own walk changes nothing.
    LevelBody b;
    b.GiveStops(0, {1000, 5000});
    b.Caret(0, 1);
    // 1000 is exactly on a stop, so the distance cannot be the reason that nothing is removed.
    b.ui.ModifyTabs(1000, -1, 10);
    EXPECT_EQ(b.Stops(0), (std::vector<DWORD>{1000, 5000}));
}

TEST(ExamBreak, OnlyWhereOneQuestionFollowsAnother)
{
    LevelBody b;
    b.ui.GetSelector()->Select(b.body.Para(0), 0, b.body.Para(4), 2);
    const std::vector<BYTE> before = b.Stored();
    const auto breaks = [&] {
        std::vector<int> out;
        for (int i = 0; i < b.body.Count(); i++) out.push_back(b.body.Para(i)->GetStyle(b.sheet())->GetBreaks());
        return out;
    };
    // Of the five selected paragraphs only number 3 gets 0x2000, since it opens the second
    // question right after the first. Paragraph 1 opens a question too, but plain text stands
    // before it; 2 and 4 continue their own question.
    const int changed = b.ui.OnExamBreakCommand(&b.doc, 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(breaks(), (std::vector<int>{0, 0, 0, 0x2000, 0})) << "the first question's first paragraph stays";
    const std::vector<BYTE> broken = b.Stored();
    EXPECT_EQ(b.ui.OnExamBreakCommand(&b.doc, 0), 1);
    EXPECT_EQ(breaks(), (std::vector<int>{0, 0, 0, 0, 0}));
    // Setting and clearing are two steps. This undo takes back the clearing and must give the
    // bytes with the break; the one inside ExpectOneStep then takes back the setting.
    EXPECT_EQ(b.doc.OnUnset(1), 1);
    EXPECT_EQ(b.Stored(), broken);
    b.ExpectOneStep(changed, before, "exam break");
}
