// The drop-cap dialog driven through its window over bags as the paragraphs fill them: what it
// shows and enables, the effect boxes that exclude each other, the range checks that keep it
// open, what OK writes and answers, and the dialog's picture.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/text/epdlgdropcap.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "document/core/esprop.h"
#include "document/exam/esdialog.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"

namespace
{
class DropcapDialog : public paratest::DialogTest
{
protected:
    DropcapDialog()
        : DialogTest({{2246, u"Regular\tBold\tItalic\tBold Italic\t"},
                      {2515, u"mm"},
                      {2522, u"lines"},
                      {2516, u"cm"}})
    {
        sheet.CheckMakeFont0();
    }
    // The bag of a paragraph without drop cap, as the paragraph fills it.
    void FillWithout()
    {
        esPropGroup* g = bag->GetPropGroup(0x5600, nullptr);
        for (auto [id, v] :
             {std::pair{0x5601, 1}, {0x5603, 1}, {0x5604, 0}, {0x5607, 1}, {0x5605, 2}, {0x5606, 5}})
            g->AddItem((WORD)id, v);
        sheet.GetStyleObj(0)->ReadFontProp(bag->GetPropGroup(0x5000, nullptr), 3, 0);
    }
    // The bag of a paragraph with a drop cap of `lines` lines at `distance` tenths of a mm.
    void FillWith(int lines, int distance)
    {
        esPropGroup* g = bag->GetPropGroup(0x5600, nullptr);
        for (auto [id, v] : {std::pair{0x5601, 0},
                             {0x5603, 0},
                             {0x5604, 1},
                             {0x5607, 0},
                             {0x5605, lines},
                             {0x5606, distance}})
            g->AddItem((WORD)id, v);
        sheet.GetStyleObj(0)->ReadFontProp(bag->GetPropGroup(0x5000, nullptr), 3, 0);
    }
    // A second object that differs on an item.
    void Differ(WORD group, WORD id, int other) { bag->FindGroup(group)->AddItem(id, other); }
    esPropItem* Item(WORD group, WORD id)
    {
        return bag->FindGroup(group) ? bag->FindGroup(group)->Find(id) : nullptr;
    }
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    int Check(int id) { return (int)SendMessageW(Control(id), BM_GETCHECK, 0, 0); }
    bool Enabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }
    std::u16string Text(int id) { return paratest::Text(Control(id)); }

    esStyleSheet sheet{nullptr};
    std::unique_ptr<esPropManager> bag = std::make_unique<esPropManager>(&sheet);
};

// A paragraph without drop cap: the box unchecked, 2 lines and 0.5 mm shown, the layout and
// font controls disabled and "Apply to all" disabled even when allowed. Checking the box and
// OK writes the drop cap on, with nothing else modified.
TEST_F(DropcapDialog, WithoutDropCapShowsTheDefaultsAndCheckingMakesOne)
{
    FillWithout();
    epDlgDropcap dialog(bag.get(), 1, nullptr);
    session.OnModal(IDD_DROPCAP,
                    [&](HWND)
                    {
                        EXPECT_EQ(Check(IDC_DROPCAP_ENABLE), BST_UNCHECKED);
                        EXPECT_EQ(Text(IDC_DROPCAP_LINES), u"2 lines");
                        EXPECT_EQ(Text(IDC_DROPCAP_DISTANCE), u"0.5 mm");
                        EXPECT_FALSE(Enabled(IDC_DROPCAP_ALL));
                        for (int id : {IDC_DROPCAP_LINES, IDC_DROPCAP_DISTANCE, IDC_DROPCAP_OWNFONT,
                                       IDC_DROPCAP_FACE, IDC_DROPCAP_SHADOW})
                            EXPECT_FALSE(Enabled(id)) << id;
                        session.Click(IDC_DROPCAP_ENABLE);
                        EXPECT_EQ(Check(IDC_DROPCAP_ENABLE), BST_CHECKED);
                        for (int id : {IDC_DROPCAP_LINES, IDC_DROPCAP_DISTANCE, IDC_DROPCAP_OWNFONT,
                                       IDC_DROPCAP_FACE, IDC_DROPCAP_SHADOW, IDC_DROPCAP_RAISE})
                            EXPECT_TRUE(Enabled(id)) << id;
                        session.Click(IDOK);
                    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    ASSERT_NE(Item(0x5600, 0x5601), nullptr);
    EXPECT_TRUE(Item(0x5600, 0x5601)->IsModified());
    EXPECT_EQ(Item(0x5600, 0x5601)->GetIntValue(), 0);
    EXPECT_FALSE(Item(0x5600, 0x5605)->IsModified()) << "the defaults stand as loaded";
    EXPECT_EQ(dialog.m_bApplyAll, 0);
}

// OK with nothing touched ends IDCANCEL and leaves every item as loaded, with and without drop cap.
TEST_F(DropcapDialog, AnUntouchedOkEndsCancelled)
{
    for (bool with : {false, true})
    {
        bag = std::make_unique<esPropManager>(&sheet);
        with ? FillWith(3, 12) : FillWithout();
        epDlgDropcap dialog(bag.get(), 1, nullptr);
        session.OnModal(IDD_DROPCAP, [&](HWND) { session.Click(IDOK); });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << with;
        session.ExpectModalsDone();
        EXPECT_FALSE(bag->FindGroup(0x5600)->HasModify()) << with;
        EXPECT_FALSE(bag->FindGroup(0x5000)->HasModify()) << with;
    }
}

// A drop cap of its own: the box checked, its lines and distance shown, and "Apply to all"
// enabled and checked when allowed; unchecking it answers no applying to all.
TEST_F(DropcapDialog, ApplyToAllIsOfferedForAnExistingDropCap)
{
    const struct
    {
        int allowed;
        bool uncheck;
        bool enabled;
        int applyAll;
    } cases[] = {{1, false, true, 1}, {1, true, true, 0}, {0, false, false, 0}};
    for (const auto& c : cases)
    {
        bag = std::make_unique<esPropManager>(&sheet);
        FillWith(3, 12);
        epDlgDropcap dialog(bag.get(), c.allowed, nullptr);
        session.OnModal(IDD_DROPCAP,
                        [&](HWND)
                        {
                            EXPECT_EQ(Check(IDC_DROPCAP_ENABLE), BST_CHECKED);
                            EXPECT_EQ(Text(IDC_DROPCAP_LINES), u"3 lines");
                            EXPECT_EQ(Text(IDC_DROPCAP_DISTANCE), u"1.2 mm");
                            EXPECT_EQ(Enabled(IDC_DROPCAP_ALL), c.enabled);
                            EXPECT_EQ(Check(IDC_DROPCAP_ALL), c.enabled ? BST_CHECKED : BST_UNCHECKED);
                            EXPECT_FALSE(Enabled(IDC_DROPCAP_FACE)) << "no own font";
                            if (c.uncheck) session.Click(IDC_DROPCAP_ALL);
                            session.Click(IDC_DROPCAP_NO_MIX);
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_bApplyAll, c.applyAll) << c.allowed << c.uncheck;
        EXPECT_TRUE(Item(0x5600, 0x5604)->IsModified());
        EXPECT_EQ(Item(0x5600, 0x5604)->GetIntValue(), 0);
    }
}

// Paragraphs that disagree on having a drop cap: the box indeterminate, the layout controls
// enabled, and nothing written for the drop cap itself until the box is clicked.
TEST_F(DropcapDialog, ADifferingDropCapIsIndeterminate)
{
    FillWith(2, 5);
    Differ(0x5600, 0x5601, 1);
    Differ(0x5600, 0x5605, 3);
    epDlgDropcap dialog(bag.get(), 0, nullptr);
    session.OnModal(IDD_DROPCAP,
                    [&](HWND)
                    {
                        EXPECT_EQ(Check(IDC_DROPCAP_ENABLE), BST_INDETERMINATE);
                        EXPECT_TRUE(Enabled(IDC_DROPCAP_LINES));
                        EXPECT_TRUE(Enabled(IDC_DROPCAP_DISTANCE));
                        EXPECT_EQ(Text(IDC_DROPCAP_LINES), u"") << "differing lines";
                        session.Edit(IDC_DROPCAP_DISTANCE).Type(u"3");
                        session.Click(IDOK);
                    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(Item(0x5600, 0x5601)->IsModified());
    EXPECT_TRUE(Item(0x5600, 0x5606)->IsModified());
    EXPECT_EQ(Item(0x5600, 0x5606)->GetIntValue(), 30);
}

// A click on an effect writes it and clears the effects it excludes, whatever its value.
TEST_F(DropcapDialog, EffectsExcludeEachOther)
{
    const int boxes[] = {IDC_DROPCAP_SHADOW, IDC_DROPCAP_OUTLINE, IDC_DROPCAP_EMBOSS, IDC_DROPCAP_ENGRAVE};
    const WORD items[] = {0x500C, 0x500D, 0x500E, 0x501F};
    const struct
    {
        int on[4];    // checked before the click
        int click;    // index into boxes
        int after[4]; // checked after
        int written[4];
    } cases[] = {
        {{0, 0, 1, 1}, 0, {1, 0, 0, 0}, {1, 0, 1, 1}}, // shadow clears emboss and engrave
        {{1, 0, 1, 1}, 1, {1, 1, 0, 0}, {0, 1, 1, 1}}, // outline keeps shadow
        {{1, 1, 0, 1}, 2, {0, 0, 1, 0}, {1, 1, 1, 1}}, // emboss clears the rest
        {{1, 1, 1, 0}, 3, {0, 0, 0, 1}, {1, 1, 1, 1}}, // engrave likewise
        {{1, 0, 1, 1}, 0, {0, 0, 0, 0}, {1, 0, 1, 1}}, // unchecking shadow still clears emboss and engrave
    };
    for (const auto& c : cases)
    {
        bag = std::make_unique<esPropManager>(&sheet);
        FillWith(2, 5);
        bag->FindGroup(0x5600)->Find(0x5607)->SetValue(1);
        for (int i = 0; i < 4; i++)
            bag->FindGroup(0x5000)->Find(items[i])->SetValue((DWORD)c.on[i]);
        epDlgDropcap dialog(bag.get(), 0, nullptr);
        int shown[4] = {};
        session.OnModal(IDD_DROPCAP,
                        [&](HWND)
                        {
                            EXPECT_TRUE(Enabled(boxes[c.click]));
                            session.Click(boxes[c.click]);
                            for (int i = 0; i < 4; i++)
                                shown[i] = Check(boxes[i]);
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        for (int i = 0; i < 4; i++)
        {
            EXPECT_EQ(shown[i], c.after[i]) << c.click << " box " << i;
            esPropItem* item = Item(0x5000, items[i]);
            EXPECT_EQ(item->GetDWordValue() != 0, c.after[i] != 0) << c.click << " item " << i;
            EXPECT_EQ(item->IsModified(), c.written[i]) << c.click << " item " << i;
        }
    }
}

// Six lines or 20.1 mm keep the dialog open with the range message; a value in range then ends it.
TEST_F(DropcapDialog, OutOfRangeValuesKeepTheDialogOpen)
{
    const struct
    {
        int edit;
        const char16_t* bad;
        const char16_t* good;
        WORD item;
        int value;
    } cases[] = {{IDC_DROPCAP_LINES, u"6", u"5", 0x5605, 5},
                 {IDC_DROPCAP_DISTANCE, u"20.1", u"20", 0x5606, 200}};
    for (const auto& c : cases)
    {
        bag = std::make_unique<esPropManager>(&sheet);
        FillWith(2, 5);
        epDlgDropcap dialog(bag.get(), 0, nullptr);
        bool open = false;
        paratest::MessageRecorder messages;
        session.OnModal(IDD_DROPCAP,
                        [&](HWND d)
                        {
                            session.Edit(c.edit).Type(c.bad);
                            session.Click(IDOK);
                            open = IsWindowVisible(d) != FALSE;
                            session.Edit(c.edit).Type(c.good);
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(open) << c.edit;
        EXPECT_EQ(messages.shown.size(), 1u) << "the range message";
        EXPECT_EQ(Item(0x5600, c.item)->GetIntValue(), c.value);
        EXPECT_TRUE(Item(0x5600, c.item)->IsModified());
    }
}

// With own font off the font controls are disabled, yet what was edited before stays modified.
TEST_F(DropcapDialog, EditedFontItemsStayModifiedWhenOwnFontGoesOff)
{
    FillWith(2, 5);
    bag->FindGroup(0x5600)->Find(0x5607)->SetValue(1);
    epDlgDropcap dialog(bag.get(), 0, nullptr);
    session.OnModal(IDD_DROPCAP,
                    [&](HWND)
                    {
                        EXPECT_EQ(Check(IDC_DROPCAP_OWNFONT), BST_CHECKED);
                        session.Edit(IDC_DROPCAP_RAISE).Type(u"12.5");
                        session.Click(IDC_DROPCAP_OWNFONT);
                        EXPECT_EQ(Check(IDC_DROPCAP_OWNFONT), BST_UNCHECKED);
                        for (int id : {IDC_DROPCAP_FACE, IDC_DROPCAP_STYLE, IDC_DROPCAP_COLOR,
                                       IDC_DROPCAP_RAISE, IDC_DROPCAP_EMBOSS})
                            EXPECT_FALSE(Enabled(id)) << id;
                        EXPECT_TRUE(Enabled(IDC_DROPCAP_LINES));
                        session.Click(IDOK);
                    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(Item(0x5000, 0x5023)->IsModified());
    EXPECT_EQ(Item(0x5000, 0x5023)->GetIntValue(), 125);
    EXPECT_EQ(Item(0x5600, 0x5607)->GetIntValue(), 0);
}

// The dialog as it opens on a paragraph with a drop cap of its own font; the picture goes to
// build/test-output/dialogs/dropcap.png.
TEST_F(DropcapDialog, Picture)
{
    paratest::DocumentColours colours;
    FillWith(3, 12);
    bag->FindGroup(0x5600)->Find(0x5607)->SetValue(1);
    epDlgDropcap dialog(bag.get(), 1, nullptr);
    session.OnModal(IDD_DROPCAP,
                    [&](HWND d)
                    {
                        ui::Image shot = paratest::KeptShot(session, d, "dropcap.png");
                        ASSERT_TRUE(shot.valid());
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
} // namespace
