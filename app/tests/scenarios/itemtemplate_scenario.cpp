// An item template made from drawn shapes: a rectangle drawn by its key and a formula box on a
// drawing page, both selected; the canvas menu's item template entry opens the item template
// dialog, where the body-start guide is dragged (its pixels move on the screen); OK asks a name,
// "框 1" is given and stored. After a restart the same steps show "框 1" in the naming list.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/dialogs/text/epdlgeditbullet.h"
#include "app/dialogs/text/epdlgedgestyle.h"
#include "app/dialogs/text/epedgecombobox.h"
#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/dimensions/esedgelist.h"
#include "document/dimensions/esedgestyle.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/segments/essegformulabox.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esformulabox.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Scenario;

namespace
{
constexpr UINT kItemTemplateCommand = 33149;
const WCHAR kTemplateName[] = u"框 1";

// A formula box at a view point, its text typed, added as one undo step.
esShapeHolder* AddFormulaBox(epUIViewAgent* agent, esCanvas* canvas, POINT client)
{
    const POINT doc = agent->ClientToDoc(client);
    Gdiplus::Point inner(doc.x, doc.y);
    canvas->ToInternal(&inner, 1);
    auto* holder = new esShapeHolder(zPoint(inner.X, inner.Y), ES_SEG_FORMULABOX);
    auto* seg = static_cast<esSegFormulaBox*>(holder->GetSeg());
    seg->GetFormula()->Append(new esEQLine());
    holder->OnCreate(agent->GetStyleSheet());
    seg->RecalcLayout();
    if (!agent->OnBeginModify(653)) return nullptr;
    canvas->AddItem(holder, 1);
    holder->SetUnAddInfo();
    agent->OnEndModify(1, 0);
    return holder;
}
} // namespace

TEST_F(Scenario, ItemTemplate)
{
    esCanvas* canvas = nullptr;
    POINT menuAt{0, 0};
    // A drawing page with a rectangle and a formula box in it, both selected; the view.
    auto DrawAndSelect = [&]() -> HWND {
        HWND viewWnd = ActiveView();
        epDocView* view = ActiveDocView();
        if (!view) return nullptr;
        epUIViewAgent* agent = view->GetAgent();
        canvas = AddDrawingSection();
        if (!canvas) return nullptr;
        RECT client;
        ::GetClientRect(viewWnd, &client);
        auto at = [&](int px, int py) { return POINT{client.right * px / 100, client.bottom * py / 100}; };
        DrawByKey(viewWnd, '7', epcmd::kRectangle, at(30, 35), at(60, 55));
        if (!canvas->GetFirstChild()) return nullptr;
        ClickAwayFromShapes(viewWnd, at(92, 90));
        if (!AddFormulaBox(agent, canvas, at(36, 45))) return nullptr;
        // Both shapes, as a drag around them selects them.
        canvas->SetSelObj(nullptr, 0);
        agent->Invalidate();
        session.Advance(400);
        session.PumpUntilIdle();
        menuAt = at(52, 50);
        return viewWnd;
    };
    // The canvas menu at the rectangle's right part, its item template entry chosen.
    auto ChooseItemTemplate = [&](HWND viewWnd) {
        session.Advance(1000);
        RightClick(viewWnd, menuAt);
        if (!WaitUntil([] { return xPopupMenu::GetActiveMenu() != nullptr; }, 3000)) return false;
        xBasePopupPanel* entries = xPopupMenu::GetActiveMenu()->GetPanel();
        xToolbarButton* entry = entries ? entries->FindButton(kItemTemplateCommand) : nullptr;
        if (!entry) return false;
        WaitUntil([&] { return !(entry->GetFlags() & 0x4); }, 3000);
        const zRect r = entry->GetButtonRect();
        RestAndClick(xPopupMenu::GetActiveMenu()->GetSafeHwnd(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        return true;
    };

    ASSERT_NE(StartWithNewDocument(), nullptr);
    HWND viewWnd = DrawAndSelect();
    ASSERT_NE(viewWnd, nullptr) << "the drawing page, its rectangle or its formula box did not come";

    bool opened = false, guideMoved = false, named = false;
    int startBefore = 0, startAfter = 0, changed = 0, previewInk = 0, previewChanged = 0;
    session.OnModal(IDD_EDGESTYLE, [&](HWND dialog) {
        opened = true;
        auto* d = dynamic_cast<epDlgEdgeStyle*>(CWnd::FromHandle(dialog));
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->GetEdgeStyle(), nullptr);
        epWndEdgeStyle& editor = d->GetEditor();
        session.PumpUntilIdle();
        RECT area;
        ::GetWindowRect(editor.GetSafeHwnd(), &area);
        RECT frame;
        ::GetWindowRect(dialog, &frame);
        const RECT inShot{area.left - frame.left, area.top - frame.top, area.right - frame.left, area.bottom - frame.top};
        RECT box;
        ::GetWindowRect(d->GetPreview().GetSafeHwnd(), &box);
        const RECT previewShot{box.left - frame.left + 2, box.top - frame.top + 2, box.right - frame.left - 2,
                               box.bottom - frame.top - 2};
        const ui::Image before = Shot("editor-before", dialog);
        previewInk = before.InkApart(previewShot, 100);
        // The body start's guide below the edge, where the picture shows it (the drawing's right
        // end may reach the picture's edge), dragged a quarter of the picture to the left.
        startBefore = editor.GetBodyStart();
        RECT client;
        editor.GetClientRect(&client);
        POINT from = editor.ToClient(startBefore, editor.GetEdge().bottom + 200);
        from.x = std::min<LONG>(from.x, client.right - 2);
        from.y = std::min<LONG>(from.y, client.bottom - 8);
        ASSERT_EQ(editor.HitTest(from), -8) << "the body start's guide is under the hand at " << from.x << "," << from.y;
        session.Drag(editor.GetSafeHwnd(), from, POINT{from.x - client.right / 4, from.y}, 6);
        session.Advance(1000);
        session.PumpUntilIdle();
        startAfter = editor.GetBodyStart();
        guideMoved = d->GetEdgeStyle()->GetX1() == startAfter && startAfter < startBefore;
        const ui::Image after = Shot("editor-after", dialog);
        changed = ChangedPixels(before, after, inShot);
        previewChanged = ChangedPixels(before, after, previewShot);
        session.OnModal(IDD_GETSTYLENAME, [&](HWND) {
            // The name holds a Chinese character, which the keyboard has no key for: it goes in as
            // the input method would leave it.
            HWND combo = session.Find(session.Scope(), IDC_GETSTYLENAME_COMBO);
            ::SetWindowTextW(combo, kTemplateName);
            session.PumpUntilIdle();
            named = true;
            session.Click(IDOK);
        });
        session.Click(IDOK);
    });
    ASSERT_TRUE(ChooseItemTemplate(viewWnd)) << "the canvas menu offered no item template entry";
    ASSERT_TRUE(WaitUntil([&] { return opened && session.PendingModals() == 0; }, 10000)) << "the dialog did not run";
    session.ExpectModalsDone();
    EXPECT_TRUE(named);
    EXPECT_TRUE(guideMoved) << startBefore << " -> " << startAfter;
    EXPECT_GT(changed, 20) << "the guide's pixels moved on the screen";
    EXPECT_GT(previewInk, 50) << "the preview shows the sample paragraph in its frame";
    EXPECT_GT(previewChanged, 0) << "the preview follows the dragged guide";
    esEdgeItem* stored = esStyleSheet::GetGlobalSheet()->GetEdgeList()->Find(kTemplateName);
    ASSERT_NE(stored, nullptr) << "the template was stored under its name";
    EXPECT_EQ(stored->GetStyle()->GetX1(), startAfter);

    // Two paragraphs numbered with the template: bullets and numbering, Number, the template's
    // set-up with "框 1" chosen; the template's rectangle is drawn around both numbers.
    epDoc* text = NewDocument();
    ASSERT_NE(text, nullptr);
    Type(u"First item");
    Key(VK_RETURN);
    Type(u"Second item");
    session.Advance(1000);
    const std::vector<esPara*> paras = Paragraphs(text);
    ASSERT_EQ(paras.size(), 2u);
    Key(VK_HOME, ui::kCtrl);
    Key(VK_END, ui::kCtrl | ui::kShift);
    session.Advance(500);
    const ui::Image plain = Shot("template-plain");
    bool chosen = false;
    session.OnModal(IDD_EDITBULLET, [&](HWND dialog) {
        HWND kinds = ::GetDlgItem(dialog, IDC_EDITBULLET_TYPE);
        ::SendMessageW(kinds, CB_SETCURSEL, 2, 0);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_EDITBULLET_TYPE, CBN_SELCHANGE), (LPARAM)kinds);
        session.PumpUntilIdle();
        session.OnModal(IDD_EDGESTYLE, [&](HWND edge) {
            HWND names = ::GetDlgItem(edge, IDC_EDGE_LIST);
            const int at = (int)::SendMessageW(names, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)kTemplateName);
            chosen = at >= 0;
            ::SendMessageW(names, CB_SETCURSEL, (WPARAM)at, 0);
            ::SendMessageW(edge, WM_COMMAND, MAKEWPARAM(IDC_EDGE_LIST, CBN_SELCHANGE), (LPARAM)names);
            session.PumpUntilIdle();
            session.Click(IDOK);
        });
        session.Click(IDC_EDITBULLET_SETUP);
        session.Click(IDOK);
    });
    SendUnlessClicked(false, epcmd::kBulletsAndNumbering);
    ASSERT_TRUE(WaitUntil([&] { return session.PendingModals() == 0; }, 10000));
    session.ExpectModalsDone();
    EXPECT_TRUE(chosen) << "the set-up's list offers the stored template";
    Key(VK_END, ui::kCtrl);
    session.Advance(1000);
    const ui::Image framed = Shot("template-numbered");
    for (esPara* para : paras)
    {
        const esBullet* bullet = para->GetBullet();
        ASSERT_NE(bullet, nullptr) << "numbered";
        EXPECT_NE(bullet->IsTmplated(), 0) << "the number is framed by the template";
        // The number's place at the line's start: the frame's rectangle adds ink there.
        RECT head = LineOnFrame(para);
        head.right = head.left + (head.bottom - head.top) * 3;
        head.left -= (head.bottom - head.top) * 2;
        EXPECT_GT(ChangedPixels(plain, framed, head), 20) << "the frame's pixels around the number";
    }
    // Nothing of the numbered text is to be kept: its question on leaving is answered No.
    if (text->IsModified()) session.AnswerMessageBox(IDNO);

    // After a restart the naming list shows the stored template; the drawing is not kept.
    if (ActiveDocument() && ActiveDocument()->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
    ASSERT_TRUE(Restart());
    ASSERT_NE(NewDocument(), nullptr);
    viewWnd = DrawAndSelect();
    ASSERT_NE(viewWnd, nullptr);
    std::u16string listed;
    int entries = -1;
    session.OnModal(IDD_EDGESTYLE, [&](HWND) {
        session.OnModal(IDD_GETSTYLENAME, [&](HWND named) {
            HWND combo = session.Find(session.Scope(), IDC_GETSTYLENAME_COMBO);
            entries = (int)::SendMessageW(combo, CB_GETCOUNT, 0, 0);
            WCHAR text[128] = {};
            if (entries > 0) ::SendMessageW(combo, CB_GETLBTEXT, 0, (LPARAM)text);
            listed = text;
            Shot("naming-after-restart", named);
            session.Click(IDCANCEL);
        });
        session.Click(IDOK);
        session.Click(IDCANCEL);
    });
    ASSERT_TRUE(ChooseItemTemplate(viewWnd));
    ASSERT_TRUE(WaitUntil([&] { return session.PendingModals() == 0; }, 10000));
    session.ExpectModalsDone();
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(listed, u"框 1");

}
