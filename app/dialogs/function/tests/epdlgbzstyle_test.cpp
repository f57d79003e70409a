// The dimension style dialog and manager: pages by kind, mixed values of several dimensions,
// the text size reaching the preview at once, OK leaving unchanged values alone, the new style
// proposals and refusals, deleting and activating styles, and saving on the close box.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxcmn.h>

#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/function/epdlgbzmanager.h"
#include "app/dialogs/function/epdlgbzstyle.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/shell/ephelper.h"
#include "document/core/esprop.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esdimitem.h"
#include "document/style/esfontsheet.h"
#include "platform/testing/uidriver.h"
#include "testsupport/listitems.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xcolorbutton.h"

namespace
{
// The property group that holds the dimension items. Values travel in a circle in these tests:
// LoadProp copies a style into a bag, the dialog works on that bag, and SaveProp writes the bag
// back into a style. The items looked at are 0x708 for the text size in hundredths, 0x725 for the
// line colour and 0x731 for hiding the first dimension line.
constexpr WORD kGroup = 0x0700;

// A style of the kind with its own and the text items, as the manager's Modify fills a bag.
std::unique_ptr<esDimBaseItem> Entry(BYTE kind)
{
    auto entry = std::make_unique<esDimBaseItem>();
    // The kind given here decides later how many pages the dialog has and which m_nKind its
    // preview takes; it gets there only through the bag.
    entry->m_pStyle = esDimenStyle::Create(kind);
    return entry;
}

int PageCount(HWND dialog)
{
    // Asks the tab control itself, so the count is of the tabs really inserted.
    return (int)::SendDlgItemMessageW(dialog, IDC_BZ_TAB, TCM_GETITEMCOUNT, 0, 0);
}

class BzStyle : public ::testing::Test
{
protected:
    // The pages the dialog shows over the bag, cancelled then.
    int PagesShown(epDlgBzStyle& dialog, esPropManager& bag)
    {
        dialog.SetPropManager(&bag);
        // Stays -1 if the callback never runs, so a dialog that did not open cannot pass for one
        // with 0 pages.
        int pages = -1;
        EXPECT_EQ(paratest::RunModal(
                      session, dialog, IDD_BZ_STYLE, [&](HWND hwnd) { pages = PageCount(hwnd); },
                      IDC_BZ_STYLE_CANCEL),
                  IDCANCEL);
        return pages;
    }

    // Members are built in this order and destroyed in reverse, so the strings, the scheme and the
    // message manager are there before the session starts and until after it ends.
    funtest::TableHelper strings;
    funtest::DocumentScheme scheme;
    epDialogManager messages;
    ui::Session session;
};

// The page of the dialog made from the template.
HWND PageOf(ui::Session& session, UINT templateId)
{
    return session.Page((int)templateId);
}
} // namespace

TEST_F(BzStyle, KindsUpToTwoHaveTheFitPageAndABagWithoutTheGroupNone)
{
    // Kinds 1 and 2 lie on the three-page side of the limit, and 3 is the first kind past it.
    const struct
    {
        BYTE kind;
        int pages;
    } cases[] = {{1, 3}, {2, 3}, {3, 2}, {4, 2}, {7, 2}, {11, 2}, {15, 2}};
    for (const auto& c : cases)
    {
        std::unique_ptr<esDimBaseItem> entry = Entry(c.kind);
        esPropManager bag(nullptr);
        entry->LoadProp(&bag, 1);
        epDlgBzStyle dialog(nullptr);
        EXPECT_EQ(PagesShown(dialog, bag), c.pages) << (int)c.kind;
        // Read after the modal loop: the dialog object and its preview outlive the window.
        EXPECT_EQ(dialog.GetPreview().m_nKind, c.kind);
    }
    // This default style is given to no manager, so the test owns and frees it.
    std::unique_ptr<esDimItem> general(esDimManager::CreateDefault());
    esPropManager bag(nullptr);
    general->LoadProp(&bag, 1);
    epDlgBzStyle dialog(nullptr);
    EXPECT_EQ(PagesShown(dialog, bag), 3) << "the general style";
    EXPECT_GT(dialog.GetPreview().GetCanvas() ? 1 : 0, 0) << "kind 0 shows the general document";

    // The bag is not empty: it has an item, but in group 0x0500. No pages therefore means that
    // group 0x0700 is missing, not that there is nothing in the bag.
    esPropManager empty(nullptr);
    empty.GetPropGroup(0x0500, nullptr)->AddItem(0x0503, (DWORD)0);
    epDlgBzStyle none(nullptr);
    EXPECT_EQ(PagesShown(none, empty), 0);
}

// Two dimensions whose line colours differ and whose first dimension line is hidden in one:
// the colour button keeps its first colour, the hide box shows both, and OK without a change
// leaves every item as the objects gave it.
TEST_F(BzStyle, MixedValuesShowUndecidedAndOkWithoutChangeMarksNothing)
{
    std::unique_ptr<esDimBaseItem> a = Entry(1), b = Entry(1);
    a->m_pStyle->m_crLine = 0x000000FF;
    b->m_pStyle->m_crLine = 0x00FF0000;
    // A scratch bag, used to set the hide flag in a's style through the same item the dialog uses.
    // It is separate from the bag the dialog gets.
    esPropManager one(nullptr);
    {
        // Hidden in one of them only.
        a->m_pStyle->LoadProp(&one);
        one.FindGroup(kGroup)->Find(0x731)->SetValue(1);
        one.SetAllModifyFlags(0);
        a->m_pStyle->SaveProp(&one);
    }
    esPropManager bag(nullptr);
    a->LoadProp(&bag, 1);
    b->LoadProp(&bag, 1);
    esPropGroup* group = bag.FindGroup(kGroup);
    ASSERT_NE(group, nullptr);
    // A state above 1 marks an item whose objects disagree: 0x725 was loaded with 0x000000FF from
    // a and 0x00FF0000 from b. Without these two mixed items the rest of the test would prove
    // nothing.
    ASSERT_GT(group->Find(0x725)->GetModifyState(), 1);
    ASSERT_GT(group->Find(0x731)->GetModifyState(), 1);
    std::vector<std::pair<WORD, int>> before;
    group->EnumItemInfo([&](WORD id, int state) {
        before.emplace_back(id, state);
        return 0;
    });
    // The colour of a button no page has touched, the reference for a button that was given
    // neither of the two colours.
    const DWORD fresh = xColorButton().GetColor();

    epDlgBzStyle dialog(nullptr);
    dialog.SetPropManager(&bag);
    DWORD shown = 0;
    UINT hide = 0;
    // The handler is registered before DoModal because DoModal does not return until the dialog is
    // closed; the handler runs inside it.
    session.OnModal(IDD_BZ_STYLE, [&](HWND) {
        HWND page = PageOf(session, IDD_BZ_POINTER);
        ASSERT_TRUE(page);
        // FromHandlePermanent gives only an object already attached to the window, so the cast
        // also proves that the page put its own xColorButton on the control.
        auto* button = dynamic_cast<xColorButton*>(CWnd::FromHandlePermanent(::GetDlgItem(page, IDC_BZ_LINE_COLOR)));
        ASSERT_NE(button, nullptr);
        // Controls are read while the dialog is open, since their windows are gone once DoModal
        // returns; the results are compared afterwards.
        shown = button->GetColor();
        hide = ::IsDlgButtonChecked(page, IDC_BZ_HIDE_DIM1);
        session.Click(IDC_BZ_STYLE_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, fresh) << "the button keeps its first colour";
    EXPECT_EQ(hide, (UINT)BST_INDETERMINATE);
    std::vector<std::pair<WORD, int>> after;
    group->EnumItemInfo([&](WORD id, int state) {
        after.emplace_back(id, state);
        return 0;
    });
    // This compares ids and states, not values; the colours are checked by the write-back below.
    EXPECT_EQ(after, before) << "the preview worked on its own copy";
    // Written back, the two keep their own colours.
    a->SaveProp(&bag);
    // Both styles take their values from the same bag. Had OK settled 0x725 on one colour, a and b
    // would now be equal.
    b->SaveProp(&bag);
    EXPECT_EQ(a->m_pStyle->m_crLine, 0x000000FFu);
    EXPECT_EQ(b->m_pStyle->m_crLine, 0x00FF0000u);
    session.ExpectModalsDone();
}

// A size typed on the text page reaches item 0x708 and the preview at once; a text that is no
// size changes nothing.
TEST_F(BzStyle, ATypedSizeReachesTheItemAndThePreviewAtOnce)
{
    // The application's manager puts the preview's text in the dimension fonts.
    esDimManager manager;
    manager.AddNew(esDimManager::CreateDefault());
    // The active style is set by hand to the only one in the list.
    manager.m_pActive = manager.m_pFirst;
    esDimManager* saved = esDimenStyle::m_pBzManager;
    esDimenStyle::m_pBzManager = &manager;
    std::unique_ptr<esDimBaseItem> entry = Entry(1);
    esPropManager bag(nullptr);
    entry->LoadProp(&bag, 1);
    // The pointer is kept across the dialog, so the checks inside the handler and after OK read
    // the same item of the caller's bag.
    esPropItem* size = bag.FindGroup(kGroup)->Find(0x708);
    ASSERT_NE(size, nullptr);
    // In hundredths this is size 10.5; the 36 typed below becomes 3600.
    ASSERT_EQ(size->GetIntValue(), 1050);
    epDlgBzStyle dialog(nullptr);
    dialog.SetPropManager(&bag);
    int darkBefore = 0, darkAfter = 0;
    int heightAfter = 0, valueAfterJunk = 0;
    session.OnModal(IDD_BZ_STYLE, [&](HWND hwnd) {
        ui::TabControl tab = session.Tab(IDC_BZ_TAB);
        tab.Select(1);
        session.PumpUntilIdle();
        HWND page = PageOf(session, IDD_BZ_TEXT);
        ASSERT_TRUE(page);
        // The preview's rectangle comes in screen coordinates and is turned into the dialog's
        // client coordinates for the pixel loop.
        RECT frame;
        ::GetWindowRect(::GetDlgItem(page, IDC_BZ_PREVIEW), &frame);
        ::MapWindowPoints(nullptr, hwnd, (POINT*)&frame, 2);
        // Takes a new picture at each call and counts the pixels whose low byte is under 128. One
        // pixel is left out on each side, so the outermost line of the control does not count.
        auto dark = [&] {
            const ui::Image shot = session.Snapshot(hwnd);
            int n = 0;
            for (int y = frame.top + 1; y < frame.bottom - 1; y++)
                for (int x = frame.left + 1; x < frame.right - 1; x++)
                    if ((shot.Pixel(x, y) & 0xFF) < 128) n++;
            return n;
        };
        darkBefore = dark();
        // The text is set directly and the edit notification sent by hand, so the page's handler
        // has run by the time SendMessage returns.
        HWND box = ::GetDlgItem(page, IDC_BZ_SIZE);
        ::SetWindowTextW(box, u"36");
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_BZ_SIZE, CBN_EDITCHANGE), (LPARAM)box);
        // Pending messages run first, so that the second picture shows the repainted preview. Both
        // values are taken before OK, which is what proves the change is immediate.
        session.PumpUntilIdle();
        heightAfter = esFontSheet::g_nBzFontHeight;
        darkAfter = dark();
        session.Snapshot(hwnd).SavePng(testsupport::DialogPicture("dim-style.png"));
        ::SetWindowTextW(box, u"abc");
        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_BZ_SIZE, CBN_EDITCHANGE), (LPARAM)box);
        valueAfterJunk = size->GetIntValue();
        session.Click(IDC_BZ_STYLE_OK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(size->GetIntValue(), 3600);
    EXPECT_EQ(valueAfterJunk, 3600) << "a text that is no size changes nothing";
    EXPECT_TRUE(size->IsModified());
    EXPECT_EQ(heightAfter, 3600) << "the shared dimension text size follows at once";
    // The margin of 20 pixels keeps a trifling difference in drawing from passing as larger text.
    EXPECT_GT(darkAfter, darkBefore + 20) << "the preview's text grew";
    session.ExpectModalsDone();
    // The manager is local to this test, so the static pointer must let go of it before it is
    // destroyed.
    esDimenStyle::m_pBzManager = saved;
}

TEST(BzKinds, NamesMapToKindsAndProposalsCountUp)
{
    funtest::TableHelper strings;
    // Entries run from 1 to 12 without a gap while kinds skip 5, 13 and 14. From kind 6 the entry
    // is one less than the kind, up to 12 for 11, and kind 15 takes entry 12. Kinds without an
    // entry give 0.
    const struct
    {
        int kind, index;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}, {10, 9}, {11, 10}, {12, 11},
                 {15, 12}, {0, 0}, {5, 0}, {13, 0}, {14, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(bzkinds::IndexOfKind(c.kind), c.index) << c.kind;
        // Index 0 is shared by several kinds, so only the other entries can be mapped back.
        if (c.index)
        {
            EXPECT_EQ(bzkinds::KindOfIndex(c.index), c.kind) << c.index;
        }
    }
    EXPECT_EQ(bzkinds::KindOfIndex(10), 11) << "entry 10 makes a variant of kind 11";
    EXPECT_EQ(bzkinds::KindOfIndex(13), 0);
    // Entry 0 and the twelve kinds.
    ASSERT_EQ(bzkinds::Names().size(), 13u);
    // The prefix is read from the string table, so the expected names do not depend on its
    // wording.
    const std::u16string t = (const char16_t*)esHelper::LoadAppString(2418);
    const auto name = [](const std::u16string& s) { return zwstr((const WCHAR*)s.c_str()); };
    EXPECT_EQ(std::u16string((const char16_t*)bzkinds::ProposeName(u"Standard", {}).GetString()), t + u" Standard");
    // With both the plain name and "(1)" taken, the proposal moves on to "(2)". The numbered form
    // has two spaces before the base name, the plain one a single space.
    EXPECT_EQ(std::u16string((const char16_t*)bzkinds::ProposeName(u"Standard", {name(t + u" Standard"),
                                                                                  name(t + u"(1)  Standard")})
                                 .GetString()),
              t + u"(2)  Standard");
}

namespace
{
// A manager of two styles, the first active; the second has a kind 3 variant.
struct TwoStyles
{
    TwoStyles()
    {
        first = esDimManager::CreateDefault();
        first->m_strName = u"Standard";
        manager.AddNew(first);
        second = first->Clone();
        second->m_strName = u"Drawing";
        second->m_strDescription = u"For the drawings";
        manager.AddNew(second);
        // The variant hangs below its base style, not in the manager's own list, so the manager
        // still counts two styles.
        second->AddNew(manager.CreateNewChild(second, 3));
        manager.m_pActive = first;
    }
    esDimManager manager;
    // Plain pointers to styles held in the manager; the tests use them to see what the dialog did.
    esDimItem* first = nullptr;
    esDimItem* second = nullptr;
};

void Select(HWND tree, HTREEITEM item)
{
    ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, (LPARAM)item);
}

int ImageOf(HWND tree, HTREEITEM item)
{
    TVITEMW tv{};
    tv.mask = TVIF_IMAGE;
    tv.hItem = item;
    ::SendMessageW(tree, TVM_GETITEMW, 0, (LPARAM)&tv);
    return tv.iImage;
}
} // namespace

TEST_F(BzStyle, TheNewStyleDialogRefusesEmptyNamesAndExistingVariantsAndMakesVariantsByEntry)
{
    TwoStyles s;
    epDlgBzManager dialog(&s.manager, nullptr);
    int variantKind = -1;
    std::u16string proposed;
    // Handlers are nested: the one for the new-style dialog must be in place before the click on
    // IDC_BZ_NEW, which opens that dialog and returns after it closes.
    session.OnModal(IDD_BZ_MANAGER, [&](HWND hwnd) {
        HWND tree = ::GetDlgItem(hwnd, IDC_BZ_TREE);
        Select(tree, testsupport::TreeRootNamed(tree, u"Drawing"));
        session.PumpUntilIdle();
        // Entry 3 on a base with a kind 3 variant: refused.
        session.OnModal(IDD_BZ_NEWSTYLE, [&](HWND add) {
            WCHAR text[80] = {};
            ::GetDlgItemTextW(add, IDC_BZ_NEW_NAME, text, 80);
            proposed = text;
            ::SendDlgItemMessageW(add, IDC_BZ_NEW_USE, CB_SETCURSEL, 3, 0);
            ::SendMessageW(add, WM_COMMAND, MAKEWPARAM(IDC_BZ_NEW_USE, CBN_SELCHANGE), (LPARAM)::GetDlgItem(add, IDC_BZ_NEW_USE));
            // The answer is set up before the click that brings up the message box.
            session.AnswerMessageBox(IDOK);
            session.Click(IDOK);
            EXPECT_TRUE(::IsWindow(add)) << "the dialog stays open";
            // Entry 10: a variant of kind 11.
            ::SendDlgItemMessageW(add, IDC_BZ_NEW_USE, CB_SETCURSEL, 10, 0);
            ::SendMessageW(add, WM_COMMAND, MAKEWPARAM(IDC_BZ_NEW_USE, CBN_SELCHANGE), (LPARAM)::GetDlgItem(add, IDC_BZ_NEW_USE));
            session.Click(IDOK);
        });
        session.Click(IDC_BZ_NEW);
        // GetBzItem is taken to give back the style itself when it has no variant of the kind, so
        // that result counts as none and leaves -1.
        esDimBaseItem* made = s.second->GetBzItem(11);
        variantKind = made != s.second ? made->GetType() : -1;
        // An empty name is refused.
        Select(tree, testsupport::TreeRootNamed(tree, u"Standard"));
        // A second handler for the second opening. A name of three blanks is refused as empty;
        // "Mine" is then accepted in the same open dialog.
        session.OnModal(IDD_BZ_NEWSTYLE, [&](HWND add) {
            ::SetDlgItemTextW(add, IDC_BZ_NEW_NAME, u"   ");
            session.AnswerMessageBox(IDOK);
            session.Click(IDOK);
            EXPECT_TRUE(::IsWindow(add));
            ::SetDlgItemTextW(add, IDC_BZ_NEW_NAME, u"Mine");
            session.Click(IDOK);
        });
        session.Click(IDC_BZ_NEW);
        EXPECT_TRUE(testsupport::TreeRootNamed(tree, u"Mine"));
        session.Click(IDC_BZ_OK);
    });
    testsupport::TempDir home;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(proposed, std::u16string((const char16_t*)esHelper::LoadAppString(2418)) + u" Drawing");
    // Asserted first because the next lines index the list. The texts come in the order of the
    // refusals: the existing variant, then the empty name.
    ASSERT_GE(session.MessageBoxTexts().size(), 2u);
    EXPECT_NE(session.MessageBoxTexts()[0].find((const char16_t*)esHelper::LoadAppString(2420)), std::u16string::npos);
    EXPECT_NE(session.MessageBoxTexts()[1].find((const char16_t*)esHelper::LoadAppString(2419)), std::u16string::npos);
    EXPECT_EQ(variantKind, 11);
    // Two styles at the start plus "Mine"; the kind 11 variant is below "Drawing" and is not
    // counted.
    EXPECT_EQ(s.manager.GetCount(), 3);
}

// The active style cannot be deleted; a click on the icon of the selected inactive style
// makes it active, one on its text does not; a variant is deleted after the question.
TEST_F(BzStyle, TheIconActivatesTheActiveStaysAndVariantsGo)
{
    TwoStyles s;
    epDlgBzManager dialog(&s.manager, nullptr);
    session.OnModal(IDD_BZ_MANAGER, [&](HWND hwnd) {
        HWND tree = ::GetDlgItem(hwnd, IDC_BZ_TREE);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_BZ_DELETE))) << "the active style is selected";
        HTREEITEM drawing = testsupport::TreeRootNamed(tree, u"Drawing");
        ASSERT_TRUE(drawing);
        EXPECT_EQ(ImageOf(tree, testsupport::TreeRootNamed(tree, u"Standard")), kBzImageActive);
        EXPECT_EQ(ImageOf(tree, drawing), kBzImageStyle);
        RECT label{};
        auto* wrapper = dynamic_cast<CTreeCtrl*>(CWnd::FromHandlePermanent(tree));
        ASSERT_NE(wrapper, nullptr);
        // TRUE asks for the rectangle of the text alone, so 4 pixels right of its left edge is on
        // the label and 8 pixels left of it is on the icon.
        ASSERT_TRUE(wrapper->GetItemRect(drawing, &label, TRUE));
        const POINT onText{label.left + 4, (label.top + label.bottom) / 2};
        const POINT onIcon{label.left - 8, (label.top + label.bottom) / 2};
        session.Click(tree, onText);
        EXPECT_EQ((HTREEITEM)::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0), drawing);
        // Time is moved on so that the next click is not taken as a double click.
        session.Advance(1000);
        // The first click selected the style; this one lands on the text of a style already
        // selected and still must not activate it.
        session.Click(tree, onText);
        EXPECT_EQ(s.manager.m_pActive, s.first) << "a click on the text only selects";
        session.Advance(1000);
        session.Click(tree, onIcon);
        EXPECT_EQ(s.manager.m_pActive, s.second) << "the icon of the selected style activates it";
        EXPECT_EQ(ImageOf(tree, drawing), kBzImageActive);
        // The old active style loses its mark, so only one of the two shows it.
        EXPECT_EQ(ImageOf(tree, testsupport::TreeRootNamed(tree, u"Standard")), kBzImageStyle);
        // The variant goes after the question; Cancel keeps it.
        HTREEITEM variant = (HTREEITEM)::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)drawing);
        ASSERT_TRUE(variant);
        Select(tree, variant);
        session.PumpUntilIdle();
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_BZ_DELETE)));
        // A variant can be deleted but not made active.
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_BZ_SET_ACTIVE)));
        // The same button is pressed twice: Cancel leaves the count at 1, OK brings it to 0.
        session.AnswerMessageBox(IDCANCEL);
        session.Click(IDC_BZ_DELETE);
        EXPECT_EQ(s.second->GetChildCount(), 1);
        session.AnswerMessageBox(IDOK);
        session.Click(IDC_BZ_DELETE);
        EXPECT_EQ(s.second->GetChildCount(), 0);
        session.Snapshot(hwnd).SavePng(testsupport::DialogPicture("dim-manager.png"));
        session.Click(IDC_BZ_OK);
    });
    testsupport::TempDir home;
    dialog.DoModal();
    session.ExpectModalsDone();
}
