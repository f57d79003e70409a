// Keys in a document view through the UI driver, each combination queued whole before the view
// takes any of it, as a quick hand or xdotool sends it: the caret keys act on the press with the
// modifiers of their own message; Ctrl+A selects everything; Ctrl+B, Ctrl+I and Ctrl+U toggle
// their attribute on the selection or the typing font, one undo step each.
#include "app/tests/textview.h"

#include <string>

#include "document/core/esundo.h"
#include "document/testing/pages_fixture.h"
#include "platform/win32/include/winidle.h"
#include "document/edit/esselector.h"
#include "document/tables/esselitem.h"
#include "document/layout/esparow.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"

namespace
{
using textview::kLine;

// Four times the line: every paragraph wraps into several rows.
const std::u16string kLongLine = std::u16string(kLine) + u" " + kLine + u" " + kLine + u" " + kLine;

// The selection as (first paragraph, index, last paragraph, index), in document order; the
// caret twice without one.
struct Range
{
    int p1, i1, p2, i2;
    bool operator==(const Range&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Range& r)
{
    return out << "(" << r.p1 << ":" << r.i1 << " - " << r.p2 << ":" << r.i2 << ")";
}

// Six wrapping paragraphs in a view, the caret inside the second row of the second one.
class ViewKeys : public ::testing::Test
{
protected:
    ViewKeys() : doc(new epDocument(nullptr))
    {
        doc->AddRef();
        body = textview::MakeBody(doc, page, 6, kLongLine.c_str(), paras);
        for (esPara* p : paras)
            p->EraseModifyFlags(1);
        view = textview::OpenView(doc);
        if (!view) return;
        // The program's loop and the text keys, as its child frames have them.
        epDocView::RegisterKeyTables();
        keys = ::LoadAcceleratorsW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(EP_ACCEL_TEXT));
        view->GetParentFrame()->m_hAccelTable = keys;
        PlatformSetLoopMessageProc(&ViewKeys::LoopMessage, nullptr);
        agent = view->GetAgent();
        ui = doc->GetTextUI();
        ui->SetTextUI(body);
        view->SetFocus();
        session.PumpUntilIdle();
        second = static_cast<esParaRow*>(paras[1]->GetFirstRow()->m_pNextRow);
        inRow = second ? second->pos1(0).Pos() + 3 : 0;
        Caret(1, inRow);
    }
    ~ViewKeys() override
    {
        PlatformSetLoopMessageProc(nullptr, nullptr);
        if (view) view->GetParentFrame()->m_hAccelTable = nullptr;
        if (keys) ::DestroyAcceleratorTable(keys);
        viewtest::CloseTextView(session, doc, view);
        doc->Release();
    }

    static void LoopMessage(MSG* m, void*)
    {
        if (CWnd::WalkPreTranslateTree(nullptr, m)) return;
        ::TranslateMessage(m);
        ::DispatchMessageW(m);
    }
    void Caret(int p, int index)
    {
        ui->CancelSel(ePos(paras[p], index, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 0);
    }
    int IndexOf(const esTextLine* line) const
    {
        for (size_t i = 0; i < paras.size(); ++i)
            if (paras[i] == line) return (int)i;
        return -1;
    }
    Range Selected() const
    {
        const esSelItem* item = ui->GetSelector()->first();
        if (!item)
        {
            const esCaret& c = ui->caret();
            return {IndexOf(c.Owner()), c.Pos(), IndexOf(c.Owner()), c.Pos()};
        }
        ePos a = item->GetSite1(), b = item->GetSite2();
        if (ePos::Compre(a, b) > 0) std::swap(a, b);
        return {IndexOf(a.Owner()), a.Pos(), IndexOf(b.Owner()), b.Pos()};
    }
    const esFont* FontAt(int p, int index)
    {
        return doc->GetStyleSheet()->GetFont(paras[p]->GetFontAt(index), 1.0f);
    }
    esUndo* History() { return doc->get_ppl()->GetUndoObj(); }

    ui::Session session;
    epDocument* doc;
    HACCEL keys = nullptr;
    esTextPage* page = nullptr;
    esTopTable* body = nullptr;
    std::vector<esPara*> paras;
    epDocView* view = nullptr;
    epUIViewAgent* agent = nullptr;
    esTextUI* ui = nullptr;
    esParaRow* second = nullptr;
    int inRow = 0;
};

// Each combination is queued whole (modifier down, key down, key up, modifier up) and only then
// handled: the key's own message carries the modifier, whatever has happened to the keys since.
TEST_F(ViewKeys, CaretKeysOfAQuickCombinationActWithTheirOwnModifiers)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(second, nullptr) << "the paragraph wraps";
    const int rowStart = second->pos1(0).Pos(), rowEnd = second->pos2(0).Pos();
    const int lastLength = paras[5]->length();
    const struct
    {
        const char* what;
        UINT key;
        unsigned modifiers;
        Range expect;
    } cases[] = {
        {"Home", VK_HOME, ui::kNone, {1, rowStart, 1, rowStart}},
        {"End", VK_END, ui::kNone, {1, rowEnd, 1, rowEnd}},
        {"Shift+Home", VK_HOME, ui::kShift, {1, rowStart, 1, inRow}},
        {"Shift+End", VK_END, ui::kShift, {1, inRow, 1, rowEnd}},
        {"Ctrl+Home", VK_HOME, ui::kCtrl, {0, 0, 0, 0}},
        {"Ctrl+End", VK_END, ui::kCtrl, {5, lastLength, 5, lastLength}},
        {"Ctrl+Shift+Home", VK_HOME, ui::kCtrl | ui::kShift, {0, 0, 1, inRow}},
        {"Ctrl+Shift+End", VK_END, ui::kCtrl | ui::kShift, {1, inRow, 5, lastLength}},
        {"Shift+Right", VK_RIGHT, ui::kShift, {1, inRow, 1, inRow + 1}},
    };
    for (const auto& c : cases)
    {
        Caret(1, inRow);
        session.Key(c.key, c.modifiers);
        EXPECT_EQ(Selected(), c.expect) << c.what;
        EXPECT_EQ(ui->GetSelState(), c.expect.p1 == c.expect.p2 && c.expect.i1 == c.expect.i2 ? 0 : 1) << c.what;
    }
}

// The press does it: Shift+End held down has selected before any key comes up.
TEST_F(ViewKeys, ShiftEndSelectsOnThePressBeforeAnyRelease)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(second, nullptr);
    session.KeyDown(VK_SHIFT);
    session.KeyDown(VK_END);
    EXPECT_EQ(Selected(), (Range{1, inRow, 1, second->pos2(0).Pos()}));
    session.KeyUp(VK_END);
    session.KeyUp(VK_SHIFT);
    EXPECT_EQ(Selected(), (Range{1, inRow, 1, second->pos2(0).Pos()})) << "the releases change nothing";
}

// Ctrl+End lands at the end of the text, so Enter then adds a paragraph after the last one and
// splits none.
TEST_F(ViewKeys, CtrlEndThenEnterAddsAParagraphAfterTheLastAndSplitsNone)
{
    ASSERT_NE(view, nullptr);
    session.Key(VK_END, ui::kCtrl);
    session.Key(VK_RETURN);
    session.PumpUntilIdle();
    int count = 0;
    for (esTextLine* line = body->GetFirstCell()->GetFirst(); line; line = line->m_pNext) count++;
    ASSERT_EQ(count, 7);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(paras[i]->length(), (int)kLongLine.size()) << "paragraph " << i << " is whole";
    EXPECT_EQ(paras[5]->m_pNext->length(), 0);
    EXPECT_EQ(ui->caret().Owner(), paras[5]->m_pNext);
}

// A document of two text pages: Ctrl+End from the first goes to the end of the second's text,
// Ctrl+Home from there back to the start of the first's, Ctrl+Shift+End selects across both.
TEST_F(ViewKeys, CtrlHomeAndCtrlEndReachTheEndsOfTheTextOverItsPages)
{
    ASSERT_NE(view, nullptr);
    esPageList* list = doc->get_ppl();
    auto* next = new esTextPage();
    next->SetFmtPage(page->GetFmtPageIndex(), 0);
    next->Initialize(doc->GetStyleSheet());
    esTopTable* nextBody = doctest::Frame({{u"Second page", u"and its last line"}});
    next->SetTopTable(nextBody);
    list->Add(next);
    doc->AdjustLayoutPages(1);
    agent->LayoutPages();
    session.PumpUntilIdle();
    esTextLine* last = nextBody->GetFirstCell()->GetLast();
    ASSERT_NE(last, nullptr);

    Caret(1, inRow);
    session.Key(VK_END, ui::kCtrl);
    EXPECT_EQ(ui->caret().Owner(), last);
    EXPECT_EQ(ui->caret().Pos(), last->length());
    session.Key(VK_HOME, ui::kCtrl);
    EXPECT_EQ(ui->caret().Owner(), paras[0]);
    EXPECT_EQ(ui->caret().Pos(), 0);
    session.Key(VK_END, ui::kCtrl | ui::kShift);
    const esSelItem* item = ui->GetSelector()->first();
    ASSERT_NE(item, nullptr);
    ePos a = item->GetSite1(), b = item->GetSite2();
    if (ePos::Compre(a, b) > 0) std::swap(a, b);
    EXPECT_EQ(a.Owner(), paras[0]);
    EXPECT_EQ(b.Owner(), last);
    EXPECT_EQ(b.Pos(), last->length());
}

// Ctrl+A selects the whole body text, from any caret.
TEST_F(ViewKeys, CtrlASelectsTheWholeText)
{
    ASSERT_NE(view, nullptr);
    for (int p : {0, 3, 5})
    {
        Caret(p, 2);
        session.Key('A', ui::kCtrl);
        EXPECT_EQ(Selected(), (Range{0, 0, 5, paras[5]->length()})) << "from paragraph " << p;
    }
}

// Ctrl+B, Ctrl+I and Ctrl+U over a selection: on, then off again, each press one undo step that
// undo takes back; the characters outside the selection keep their font.
TEST_F(ViewKeys, CtrlBIAndUToggleTheSelectedTextOneUndoStepEach)
{
    ASSERT_NE(view, nullptr);
    const struct
    {
        UINT key;
        DWORD bit;
    } cases[] = {{'B', ES_FONT_TYPE_BOLD}, {'I', ES_FONT_TYPE_ITALIC}, {'U', ES_FONT_UNDERLINE}};
    for (const auto& c : cases)
    {
        ui->GetSelector()->Select(ePos(paras[2], 6, ES_TRIM_NORMAL), ePos(paras[2], 10, ES_TRIM_NORMAL), 0);
        ui->UpdateSelInfo(1, 1);
        ASSERT_EQ(FontAt(2, 7)->Is(c.bit), 0u) << c.key;
        session.Key(c.key, ui::kCtrl);
        EXPECT_NE(FontAt(2, 6)->Is(c.bit), 0u) << c.key << " on";
        EXPECT_NE(FontAt(2, 9)->Is(c.bit), 0u) << c.key << " on";
        EXPECT_EQ(FontAt(2, 5)->Is(c.bit), 0u) << c.key << " only the selection";
        EXPECT_EQ(FontAt(2, 10)->Is(c.bit), 0u) << c.key << " only the selection";
        ASSERT_NE(History()->GetCurActiveRec(), nullptr) << c.key;
        EXPECT_EQ(History()->GetCurActiveRec()->GetCommand(), 641) << c.key;
        session.Key(c.key, ui::kCtrl);
        EXPECT_EQ(FontAt(2, 7)->Is(c.bit), 0u) << c.key << " off again";
        // Undo takes back the second press whole and only it, then the first.
        ASSERT_EQ(doc->OnUnset(1), 1);
        EXPECT_NE(FontAt(2, 7)->Is(c.bit), 0u) << c.key << " after one undo";
        ASSERT_EQ(doc->OnUnset(1), 1);
        EXPECT_EQ(FontAt(2, 7)->Is(c.bit), 0u) << c.key << " after two";
    }
}

// Without a selection the typing font takes the attribute: the next typed characters are bold,
// those before them stay as they were.
TEST_F(ViewKeys, CtrlBWithoutASelectionMakesTheTypedTextBold)
{
    ASSERT_NE(view, nullptr);
    Caret(3, 5);
    session.Key('B', ui::kCtrl);
    EXPECT_NE(doc->GetStyleSheet()->GetActiveFont()->Is(ES_FONT_TYPE_BOLD), 0u);
    session.Type(u"xy");
    session.Advance(1000);
    session.PumpUntilIdle();
    ASSERT_EQ(paras[3]->length(), (int)kLongLine.size() + 2);
    EXPECT_NE(FontAt(3, 5)->Is(ES_FONT_TYPE_BOLD), 0u);
    EXPECT_NE(FontAt(3, 6)->Is(ES_FONT_TYPE_BOLD), 0u);
    EXPECT_EQ(FontAt(3, 4)->Is(ES_FONT_TYPE_BOLD), 0u);
}

// The ribbon's buttons carry the same commands: they answer checked over bold text.
TEST_F(ViewKeys, TheBoldCommandIsCheckedOverBoldTextAndSelectAllIsEnabled)
{
    ASSERT_NE(view, nullptr);
    using State = textview::UpdateState;
    using Probe = textview::UpdateProbe;
    auto probe = [&](UINT id) {
        Probe p;
        p.m_nID = id;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &p, nullptr);
        return p.state;
    };
    EXPECT_EQ(probe(32900).enabled, TRUE);
    EXPECT_EQ(probe(32822).checked, 0);
    ui->GetSelector()->Select(ePos(paras[2], 6, ES_TRIM_NORMAL), ePos(paras[2], 10, ES_TRIM_NORMAL), 0);
    ui->UpdateSelInfo(1, 1);
    view->SendMessage(WM_COMMAND, 32822, 0);
    ASSERT_NE(FontAt(2, 7)->Is(ES_FONT_TYPE_BOLD), 0u);
    const State bold = probe(32822);
    EXPECT_EQ(bold.enabled, TRUE);
    EXPECT_EQ(bold.checked, 1);
    EXPECT_EQ(probe(32823).checked, 0);
}
} // namespace
