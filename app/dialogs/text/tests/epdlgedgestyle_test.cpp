// The item template dialog and its guide editor: the editor's scale and hit codes, cut-in and
// body guides dragged, an empty template, and the dialog's modes, its list and its empty state.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/dialogs/text/epdlgedgestyle.h"
#include "app/dialogs/text/tests/edgetemplatefixture.h"
#include "document/canvas/escanvas.h"
#include "testsupport/testsupport.h"

namespace
{
using edgetest::Template;
constexpr int kNo = esEdgeStyle::kNoCutin;

// A template with one cut-in at 3000 and the number at x 500 on the base line.
esEdgeStyle* GuideTemplate()
{
    esEdgeStyle* style = Template(1000);
    int cutins[10] = {3000, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo, kNo};
    style->SetExtraCutinPos(cutins);
    style->SetBulletPos(500, 0);
    return style;
}

class GuideEditor : public edgetest::TemplateTest
{
protected:
    GuideEditor()
    {
        owner.CreateEx(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 420, 180), nullptr, 0);
        editor.Create(CRect(0, 0, 400, 160), &owner, 100);
    }
    ~GuideEditor() override
    {
        editor.DestroyWindow();
        owner.DestroyWindow();
    }
    void Attach(esEdgeStyle* style)
    {
        held.reset(style);
        editor.SetEdgeStyle(style, &sheet, nullptr);
        editor.UpdateWindow();
        session.PumpUntilIdle();
    }
    void Drag(POINT from, POINT to)
    {
        session.Drag(editor.GetSafeHwnd(), from, to, 4);
        session.PumpUntilIdle();
        // Presses apart, so that the next one is no double press.
        session.Advance(1000);
    }

    CWnd owner;
    esFont itemFont, bodyFont;
    epWndEdgeStyle editor{&itemFont, &bodyFont};
    std::unique_ptr<esEdgeStyle> held;
};

// The scale fits the template's total rectangle, 200 units of air each way.
TEST(GuideScale, FitsTheTemplate)
{
    const struct
    {
        int cw, ch, w, h, scale;
    } cases[] = {{400, 160, 7000, 2800, 160 * 50000 / 3000},
                 {100, 160, 7000, 2800, 100 * 80000 / 7200},
                 {400, 160, 0, 2800, 0},
                 {400, 160, 7000, 0, 0},
                 {0, 160, 7000, 2800, 0}};
    for (const auto& c : cases) EXPECT_EQ(epWndEdgeStyle::CalcScale(c.cw, c.ch, c.w, c.h), c.scale) << c.cw << " " << c.w;
    EXPECT_EQ(esEdgeStyle().GetFontHeight(), 1622) << "the default 11.5 pt in length units";
}

// Each guide answers its code where it runs.
TEST_F(GuideEditor, HitCodes)
{
    Attach(GuideTemplate());
    ASSERT_GT(editor.GetScale(), 0);
    const struct
    {
        int x, y;
        int code;
        const char* what;
    } cases[] = {{3000, -2600, -10, "cut-in slot 0 above the edge"},
                 {1000, 1500, -8, "body start below the edge"},
                 {5000, 1500, -9, "body end below the edge"},
                 {500, 1500, -5, "numbering x below the edge"},
                 {7000, -1000, -3, "the right guide"},
                 {0, -1000, -1, "the edge left"},
                 {500, -1000, -5, "numbering x inside the edge"},
                 {2000, -2000, 2, "edge top"},
                 {2000, 800, 4, "edge bottom"},
                 {2000, 0, 7, "base line right of the body start"},
                 {200, 0, 6, "numbering y left of it"},
                 {2000, -1000, 0, "nothing"}};
    for (const auto& c : cases) EXPECT_EQ(editor.HitTest(editor.ToClient(c.x, c.y)), c.code) << c.what;
    const POINT above = editor.ToClient(3000, -2600);
    EXPECT_EQ(editor.HitTest(POINT{editor.SpareGuideX(), above.y}), -11) << "the spare guide takes the first free slot";
    held->m_wOption |= 0x2000;
    EXPECT_EQ(editor.HitTest(editor.ToClient(200, 0)), 7) << "aligned to the base line";
}

// Over a vertical guide the left-right cursor, over a horizontal one the up-down cursor (the
// system's arrows stand in here, where the program's pictures are not loaded), elsewhere the arrow.
TEST_F(GuideEditor, TheCursorFollowsTheGuideUnderIt)
{
    Attach(GuideTemplate());
    const HCURSOR across = ::LoadCursorW(nullptr, IDC_SIZEWE), upDown = ::LoadCursorW(nullptr, IDC_SIZENS);
    const struct
    {
        int x, y;
        HCURSOR cursor;
        const char* what;
    } cases[] = {{3000, -2600, across, "a cut-in"},
                 {1000, 1500, across, "the body start"},
                 {2000, -2000, upDown, "the edge top"},
                 {2000, 0, upDown, "the base line"}};
    for (const auto& c : cases)
    {
        POINT p = editor.ToClient(c.x, c.y);
        editor.ClientToScreen(&p);
        ::SetCursorPos(p.x, p.y);
        ::SetCursor(nullptr);
        editor.SendMessage(WM_SETCURSOR, (WPARAM)editor.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(::GetCursor(), c.cursor) << c.what;
    }
    POINT nothing = editor.ToClient(2000, -1000);
    editor.ClientToScreen(&nothing);
    ::SetCursorPos(nothing.x, nothing.y);
    ::SetCursor(nullptr);
    editor.SendMessage(WM_SETCURSOR, (WPARAM)editor.GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(::GetCursor(), across);
    EXPECT_NE(::GetCursor(), upDown);
}

// A cut-in dragged to the bottom of the editor goes; the spare guide adds one, at most ten.
TEST_F(GuideEditor, CutinsComeAndGo)
{
    Attach(GuideTemplate());
    Drag(editor.ToClient(3000, -2600), POINT{editor.ToClient(3000, 0).x, 150});
    EXPECT_EQ(editor.CountCutins(), 0);
    int stored[10];
    EXPECT_EQ(held->GetExtraCutinPos(stored), 0) << "removed from the template at once";
    for (int i = 0; i < 12; i++)
    {
        const int y = editor.ToClient(0, -2600).y;
        Drag(POINT{editor.SpareGuideX(), y}, POINT{editor.ToClient(1200 + 400 * i, 0).x, y});
    }
    EXPECT_EQ(editor.CountCutins(), 10);
    EXPECT_EQ(held->GetExtraCutinPos(stored), 10);
    EXPECT_EQ(editor.HitTest(POINT{editor.SpareGuideX(), editor.ToClient(0, -2600).y}), 0) << "no spare guide left";
}

// Body start dragged past the body end takes it along; near it they snap together.
TEST_F(GuideEditor, BodyStartPushesAndSnaps)
{
    const struct
    {
        int to; // template x the start is dragged to
        int start, end;
    } cases[] = {{6000, 6000, 6000}, {5000 - 250, 5000, 5000}, {3000, 3000, 5000}, {200, 500, 5000}};
    for (const auto& c : cases)
    {
        Attach(GuideTemplate());
        const POINT from = editor.ToClient(1000, 1500);
        Drag(from, POINT{editor.ToClient(c.to, 0).x, from.y});
        // The drag moves in whole pixels: within one pixel's worth of units.
        const int pixel = 100000 / editor.GetScale() + 1;
        EXPECT_NEAR(editor.GetBodyStart(), c.start, pixel) << c.to;
        EXPECT_NEAR(editor.GetBodyEnd(), c.end, pixel) << c.to;
        EXPECT_GE(editor.GetBodyEnd(), editor.GetBodyStart());
        EXPECT_EQ(held->GetX1(), editor.GetBodyStart()) << "written into the template after the drag";
        EXPECT_EQ(held->GetX2(), editor.GetBodyEnd());
    }
}

// A template without width or height draws nothing and offers no guide.
TEST_F(GuideEditor, AZeroSizedTemplateOffersNothing)
{
    auto* style = new esEdgeStyle;
    style->m_rcEdge = zRect(0, 0, 0, 0);
    Attach(style);
    EXPECT_EQ(editor.GetScale(), 0);
    for (POINT p : {POINT{10, 10}, POINT{200, 80}, POINT{editor.SpareGuideX(), 10}}) EXPECT_EQ(editor.HitTest(p), 0);
    ui::Image shot = session.Snapshot(editor.GetSafeHwnd());
    ASSERT_TRUE(shot.valid());
    EXPECT_EQ(shot.InkApart(RECT{2, 2, shot.width() - 2, shot.height() - 2}, 30), 0);
}

class EdgeDialog : public edgetest::TemplateTest
{
protected:
    HWND Item(int id) { return session.Find(session.Scope(), id); }
    bool Enabled(int id) { return IsWindowEnabled(Item(id)) != FALSE; }
};

// A selection that makes no template is refused with its message and opens nothing.
TEST_F(EdgeDialog, NothingUsableIsRefused)
{
    esCanvas empty;
    EXPECT_EQ(epMakeItemTemplate(&empty, &sheet, nullptr, nullptr), 4u);
    session.ExpectModalsDone();
    EXPECT_EQ(messages.numbers, std::vector<WORD>{(WORD)(IDS_EDGE_MAKE_FAILED + 3)});
}

// Finishing a new template: OK asks a name, and Cancel there keeps the dialog open; a name
// stores it.
TEST_F(EdgeDialog, ANewTemplateIsNamedOnOk)
{
    epDlgEdgeStyle dialog(1, nullptr);
    dialog.SetData(GuideTemplate(), &sheet, nullptr);
    bool listShown = true, stillOpen = false;
    session.OnModal(IDD_EDGESTYLE, [&](HWND d) {
        listShown = IsWindowVisible(Item(IDC_EDGE_LIST)) != FALSE;
        session.OnModal(IDD_GETSTYLENAME, [&](HWND) { session.Click(IDCANCEL); });
        session.Click(IDOK);
        stillOpen = IsWindow(d) && IsWindowVisible(d);
        session.OnModal(IDD_GETSTYLENAME, [&](HWND) {
            SetWindowTextW(session.Find(session.Scope(), IDC_GETSTYLENAME_COMBO), u"框 1");
            session.Click(IDOK);
        });
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_FALSE(listShown);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(stored()->GetCount(), 1);
    EXPECT_EQ(std::u16string(stored()->GetAt(0)->GetName().GetString()), u"框 1");
    EXPECT_EQ(stored()->GetAt(0)->GetStyle()->GetX1(), 1000);
}

// Choosing another stored template drops the unsaved changes of the current one.
TEST_F(EdgeDialog, AnotherTemplateDropsUnsavedChanges)
{
    Store({{u"one", 1000}, {u"two", 2000}});
    epDlgEdgeStyle dialog(0, nullptr);
    dialog.SetData(Template(1000), &sheet, nullptr);
    int selected = -2;
    session.OnModal(IDD_EDGESTYLE, [&](HWND d) {
        selected = (int)SendMessageW(Item(IDC_EDGE_LIST), CB_GETCURSEL, 0, 0);
        session.Edit(IDC_EDGE_SCALE).Type(u"20");
        session.PumpUntilIdle();
        EXPECT_EQ(dialog.GetEdgeStyle()->GetFontSize(), 2000) << "the edit reached the template";
        SendMessageW(Item(IDC_EDGE_LIST), CB_SETCURSEL, 1, 0);
        SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_EDGE_LIST, CBN_SELCHANGE), (LPARAM)Item(IDC_EDGE_LIST));
        session.PumpUntilIdle();
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(selected, 0);
    std::unique_ptr<esEdgeStyle> taken(dialog.TakeEdgeStyle());
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->GetX1(), 2000);
    EXPECT_EQ(taken->GetFontSize(), 1150);
    EXPECT_EQ(dialog.TakeEdgeStyle(), nullptr) << "taken once";
}

// Without a template only the list, OK and Cancel work and the editor shows "无". The picture
// goes to build/test-output/dialogs/item-template.png (with a template).
TEST_F(EdgeDialog, WithoutATemplateOnlyTheListWorks)
{
    Store({{u"one", 1000}});
    for (int withTemplate : {0, 1})
    {
        epDlgEdgeStyle dialog(0, nullptr);
        dialog.SetData(withTemplate ? GuideTemplate() : nullptr, &sheet, nullptr);
        session.OnModal(IDD_EDGESTYLE, [&](HWND d) {
            for (int id : {IDC_EDGE_LIST, IDOK, IDCANCEL}) EXPECT_TRUE(Enabled(id)) << id;
            for (int id : {IDC_EDGE_SAVE, IDC_EDGE_COPY, IDC_EDGE_SCALE, IDC_EDGE_WIDTH, IDC_EDGE_LMARGIN,
                           IDC_EDGE_RMARGIN, IDC_EDGE_BASELINE, IDC_EDGE_ALIGN, IDC_EDGE_ITEM_OWN, IDC_EDGE_BODY_OWN,
                           IDC_EDGE_ITEM_COLOUR, IDC_EDGE_BODY_COLOUR, IDC_EDGE_FULL_WIDTH})
                EXPECT_EQ(Enabled(id), withTemplate == 1) << id;
            EXPECT_FALSE(Enabled(IDC_EDGE_ITEM_FONT));
            EXPECT_FALSE(Enabled(IDC_EDGE_DELETE));
            session.PumpUntilIdle();
            HWND editor = dialog.GetEditor().GetSafeHwnd();
            ui::Image shot = session.Snapshot(editor);
            ASSERT_TRUE(shot.valid());
            const int ink = shot.InkApart(RECT{12, 7, shot.width() - 12, shot.height() - 7}, withTemplate ? 30 : 100);
            EXPECT_GT(ink, withTemplate ? 100 : 10) << "the template and its guides, or the word";
            if (withTemplate)
            {
                ui::Image whole = session.SurfaceSnapshot(d);
                EXPECT_TRUE(whole.SavePng(testsupport::DialogPicture("item-template.png")));
            }
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}
} // namespace

namespace
{
// Deleting asks first; OK deletes the stored template and shows the entry now in its place.
TEST_F(EdgeDialog, DeleteAsksAndShowsTheNextEntry)
{
    Store({{u"one", 1000}, {u"two", 2000}});
    for (int answer : {IDCANCEL, IDOK})
    {
        messages.texts.clear();
        messages.answers = {answer};
        epDlgEdgeStyle dialog(0, nullptr);
        dialog.SetData(Template(1000), &sheet, nullptr);
        bool deleteOn = false;
        session.OnModal(IDD_EDGESTYLE, [&](HWND) {
            deleteOn = Enabled(IDC_EDGE_DELETE);
            session.Click(IDC_EDGE_DELETE);
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(deleteOn) << "a stored entry is selected";
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], u"确认删除当前选定样式吗?");
        if (answer == IDCANCEL)
        {
            EXPECT_EQ(StoredNames(), (std::vector<std::u16string>{u"one", u"two"}));
            EXPECT_EQ(dialog.GetEdgeStyle()->GetX1(), 1000);
        }
        else
        {
            EXPECT_EQ(StoredNames(), std::vector<std::u16string>{u"two"});
            ASSERT_NE(dialog.GetEdgeStyle(), nullptr);
            EXPECT_EQ(dialog.GetEdgeStyle()->GetX1(), 2000) << "the entry now at the deleted one's place";
        }
    }
    esGlobalSheet fresh;
    fresh.Initialize();
    EXPECT_EQ(fresh.GetEdgeList()->GetCount(), 1) << "the file follows the delete";
}

// Enter in the list's field: the first entry beginning with the typed text is chosen; text that
// begins no entry drops the list down.
TEST_F(EdgeDialog, EnterChoosesTheFirstEntryBeginningWithTheText)
{
    Store({{u"alpha", 1000}, {u"banner", 2000}, {u"badge", 3000}});
    epDlgEdgeStyle dialog(0, nullptr);
    dialog.SetData(nullptr, &sheet, nullptr);
    int chosen = -2, x1 = 0;
    BOOL dropped = FALSE;
    session.OnModal(IDD_EDGESTYLE, [&](HWND) {
        HWND combo = Item(IDC_EDGE_LIST);
        HWND edit = GetWindow(combo, GW_CHILD);
        ASSERT_TRUE(edit);
        ui::EditControl(session, edit).Type(u"ba");
        SetFocus(edit);
        session.Key(VK_RETURN);
        session.PumpUntilIdle();
        chosen = (int)SendMessageW(combo, CB_GETCURSEL, 0, 0);
        x1 = dialog.GetEdgeStyle() ? dialog.GetEdgeStyle()->GetX1() : -1;
        ui::EditControl(session, edit).Type(u"zz");
        SetFocus(edit);
        session.Key(VK_RETURN);
        session.PumpUntilIdle();
        dropped = (BOOL)SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0);
        SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
        session.Click(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_EQ(chosen, 1) << "sorted: alpha, badge, banner";
    EXPECT_EQ(x1, 3000) << "the chosen entry's template is loaded";
    EXPECT_TRUE(dropped);
}
} // namespace
