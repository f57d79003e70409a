// The indents and spacing page inside the paragraph dialog: what it shows for the loaded items,
// what each change writes into the bag, and that items the user leaves alone keep their state.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/text/epdlgpara.h"
#include "app/dialogs/text/eptabindent.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/dialogs/text/tests/parapagesfixture.h"
#include "document/core/eshelper.h"
#include "base/zsystem.h"
#include "document/core/esprop.h"
#include "document/doc/esminidoc.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"

namespace
{
using paratest::Text;

// One property to load into the bag. The value is a long long so that it can carry both a DWORD
// with its top bit set, such as 0x80000050, and a negative int such as -3200; Fill casts it back
// by id.
struct Item
{
    WORD id;
    long long value; // a DWORD for 0x5101
    int differing = 0; // extra paragraphs with another value
};

class IndentPageTest : public paratest::ParaPagesFixture
{
protected:
    // The strings the page takes its texts from, with list entries separated by tabs. The tests
    // address entries by position, so the order matters: in 2154, index 4 is "Multiple" and index
    // 5 is "Fixed".
    IndentPageTest()
        : ParaPagesFixture({{2248, u"Indents and Spacing"},
                            {2249, u"(none)\tFirst line\tHanging\tOutdent\t"},
                            {2154, u"Auto\tSingle\t1.5 lines\tDouble\tMultiple\tFixed\t"},
                            {2337, u"None\t0.2\t0.5\tMultiple\tFixed\t"},
                            {2323, u"Left\tCentre\tRight\tJustify\tDistributed\t"},
                            {2347, u"Baseline\tTop\tCentre\tBottom\t"},
                            {2515, u"mm"},
                            {2517, u"lines"}})
    {
    }

    // The bag emptied and then holding only the items.
    void Refill(const std::vector<Item>& items)
    {
        // A test that loops over cases must start from an empty bag. An item added on top of the
        // previous case's would count as another paragraph with a different value and change the
        // modify state.
        bag.RemoveAllItems();
        Fill(items);
    }

    // Loads the items as the dialog's caller would. Afterwards GetModifyState() is 1 for an item
    // with one common value and 2 for one whose paragraphs differ; a write by the page turns it to
    // 0. The tests tell "shown" from "written" by these states.
    void Fill(const std::vector<Item>& items)
    {
        esPropGroup* group = bag.GetPropGroup(0x5100, nullptr);
        for (const Item& i : items)
        {
            // The cast picks the AddItem overload, and so the type under which the item is stored.
            // 0x5101 is read back with GetDWordValue, the others with GetIntValue.
            if (i.id == 0x5101)
                group->AddItem(i.id, (DWORD)i.value);
            else
                group->AddItem(i.id, (int)i.value);
            // Adding the same id again with another value makes the item differ. {0x5106, 30, 1}
            // adds 30 and then 31, which leaves modify state 2.
            for (int n = 0; n < i.differing; ++n)
            {
                if (i.id == 0x5101)
                    group->AddItem(i.id, (DWORD)i.value + 1 + n);
                else
                    group->AddItem(i.id, (int)i.value + 1 + n);
            }
        }
    }

    // Opens the dialog on the bag, runs fn on its first page and ends with the given button.
    int Run(int mode, const std::function<void(epTabIndent&)>& fn, int end = IDC_PARA_CANCEL)
    {
        // The handler has to be registered before DoModal, because DoModal returns only once the
        // dialog is closed. The handler therefore does both jobs: it runs fn while the dialog is
        // up and then clicks the button that ends it.
        epDlgPara d(mode, nullptr);
        d.SetPropManager(&bag);
        bool ran = false;
        session.OnModal(IDD_PARAGRAPH,
                        [&](HWND)
                        {
                            auto* page = dynamic_cast<epTabIndent*>(d.m_tab.GetPageAt(0));
                            if (page)
                            {
                                ran = true;
                                fn(*page);
                            }
                            // Clicked even when the first page has another type; otherwise the
                            // modal loop would have nothing to end it. The flag ran then reports
                            // the failure after the loop, so a test whose fn did not run cannot
                            // pass.
                            session.Click(end);
                        });
        const int answer = (int)d.DoModal();
        session.ExpectModalsDone();
        EXPECT_TRUE(ran) << "the first page is the indents page";
        return answer;
    }

    // The user picks an entry of a list.
    void Choose(epTabIndent& page, CComboBox& list, int index)
    {
        // A failed ASSERT leaves only this helper. The calling test goes on without the entry
        // having been chosen, so later failures in the same case may just follow from this one.
        ASSERT_EQ(::GetParent(list.m_hWnd), page.m_hWnd) << "the list tells the dialog it stands in";
        paratest::ChooseEntry(session, list.m_hWnd, index);
    }

    // The user replaces a field's whole text by typing.
    void Retype(CEdit& field, const char16_t* text)
    {
        field.SetFocus();
        // Selecting from 0 to -1 marks the whole text, so the first typed character replaces the
        // old number together with its unit.
        field.SetSel(0, -1);
        session.Type(text);
    }

    // Needs the paragraph group in the bag, so Fill or Refill must come first. The test without
    // the group asks the bag itself instead.
    esPropItem* Find(WORD id) { return bag.FindGroup(0x5100)->Find(id); }

    // The dialog on the bag, shown without a modal loop; its indents page, null when not made.
    epTabIndent* Show(epDlgPara& d)
    {
        // The caller ends the dialog with DestroyWindow, since no modal loop does it here.
        return ShowOnBag(d) ? dynamic_cast<epTabIndent*>(d.m_tab.GetPageAt(0)) : nullptr;
    }
};
} // namespace

TEST_F(IndentPageTest, IndentsAndSpacingsShowTheirUnitBySign)
{
    struct Case
    {
        WORD id;
        int value;
        // The number in the edit without its sign or unit. Relative values are hundredths of a
        // line, so -200 shows as 200 and reads "2 lines". Absolute indents are tenths of a
        // millimetre, so 150 is 15 mm. Zero has no sign to go by: the indents show it as relative,
        // the spacings before and after as absolute.
        INT64 shown;
        bool relative;
        const char16_t* unit;
    } cases[] = {
        {0x5102, -200, 200, true, u"lines"}, {0x5102, 150, 150, false, u"mm"}, {0x5102, 0, 0, true, u"lines"},
        {0x5103, -75, 75, true, u"lines"},   {0x5106, 0, 0, false, u"mm"},     {0x5106, -50, 50, true, u"lines"},
        {0x5107, 120, 120, false, u"mm"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " " << std::dec << c.value);
        Refill({{c.id, c.value}});
        Run(-1,
            [&](epTabIndent& page)
            {
                // An id that is not named here falls through to the after spacing, in this choice
                // and in the button's below. A new id in the table needs a branch in both.
                xNumEdit& edit = c.id == 0x5102 ? page.m_left : c.id == 0x5103 ? page.m_right
                                                            : c.id == 0x5106 ? page.m_before
                                                                             : page.m_after;
                epSwitchButton& button = c.id == 0x5102 ? page.m_swLeft : c.id == 0x5103 ? page.m_swRight
                                                                      : c.id == 0x5106 ? page.m_swBefore
                                                                                       : page.m_swAfter;
                EXPECT_FALSE(edit.IsEmpty());
                EXPECT_EQ(edit.GetValue(), c.shown);
                EXPECT_EQ(button.IsRelative(), c.relative);
                EXPECT_NE(Text(edit.m_hWnd).find(c.unit), std::u16string::npos);
            });
        // Loading wrote nothing.
        EXPECT_EQ(Find(c.id)->GetModifyState(), 1);
        EXPECT_EQ(Find(c.id)->GetIntValue(), c.value);
    }
}

TEST_F(IndentPageTest, SpecialIndentShowsKindAmountAndUnit)
{
    struct Case
    {
        // The DWORD packs three things. The top two bits give the kind: 0x80000000 is entry 2 and
        // 0xC0000000 is entry 3. The bit 0x10000000 marks a relative amount, and the low bits hold
        // the amount. Without the top bits, a nonzero amount means entry 1, and a value of 0 means
        // entry 0.
        DWORD value;
        int kind;
        INT64 amount;
        bool relative;
        bool byEnabled;
    } cases[] = {
        {0x10000000u | 200, 1, 200, true, true},
        {0x80000000u | 80, 2, 80, false, true},
        {0xC0000000u | 0x10000000u | 150, 3, 150, true, true},
        {0, 0, -1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.value);
        Refill({{0x5101, c.value}});
        Run(-1,
            [&](epTabIndent& page)
            {
                EXPECT_EQ(page.m_special.GetCurSel(), c.kind);
                EXPECT_EQ(page.m_by.IsWindowEnabled() != 0, c.byEnabled);
                // With kind 0 the amount field is disabled and its content is left open, so the
                // row's amount of -1 skips both checks and its relative entry is not compared.
                if (c.amount >= 0)
                {
                    EXPECT_EQ(page.m_by.GetValue(), c.amount);
                    EXPECT_EQ(page.m_swBy.IsRelative(), c.relative);
                }
            });
        EXPECT_EQ(Find(0x5101)->GetModifyState(), 1);
    }
}

TEST_F(IndentPageTest, LineSpacingAndLeadingShowTheirEntry)
{
    struct Case
    {
        WORD id;
        // Negative is a fixed distance in layout units, four to a hundredth of a millimetre: -3200
        // shows as 800, which is 8 mm. Positive is a percentage: 150 has its own entry in the line
        // spacing list, while 175 has none and falls to "Multiple" with its number in the edit.
        // The minimum leading works alike, with 20 as an own entry and 35 as a multiple.
        int value;
        int index;
        INT64 shown; // -1: the edit is disabled
    } cases[] = {
        {0x5104, -3200, 5, 800}, {0x5104, 150, 2, -1}, {0x5104, 175, 4, 175}, {0x5104, 0, 0, -1},
        {0x5104, 200, 3, -1},    {0x5105, -800, 4, 200}, {0x5105, 20, 1, -1},  {0x5105, 35, 3, 35},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " " << std::dec << c.value);
        Refill({{c.id, c.value}});
        Run(-1,
            [&](epTabIndent& page)
            {
                CComboBox& list = c.id == 0x5104 ? page.m_lineSpacing : page.m_minLeading;
                xNumEdit& edit = c.id == 0x5104 ? page.m_lineValue : page.m_leadValue;
                EXPECT_EQ(list.GetCurSel(), c.index);
                EXPECT_EQ(edit.IsWindowEnabled() != 0, c.shown >= 0);
                if (c.shown >= 0) { EXPECT_EQ(edit.GetValue(), c.shown); }
            });
        EXPECT_EQ(Find(c.id)->GetModifyState(), 1);
    }
}

TEST_F(IndentPageTest, ChoosingALineSpacingWritesOnlyThatItem)
{
    struct Case
    {
        int loaded;
        int choose;
        // Switching between multiple and fixed does not convert the loaded number. From 150, entry
        // 5 writes the default of 8 mm, -3200; from -3200, entry 4 writes the default of 150.
        int written;
    } cases[] = {{150, 5, -3200}, {-3200, 4, 150}, {0, 1, 100}, {0, 2, 150}, {0, 3, 200}, {150, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.loaded << " -> " << c.choose);
        // The other two items are bystanders, one with a common value and one with differing
        // values, so that both kinds of untouched state, 1 and 2, are checked after OK.
        Refill({{0x5104, c.loaded}, {0x5102, -200}, {0x5106, 30, 1}});
        EXPECT_EQ(Run(-1, [&](epTabIndent& page) { Choose(page, page.m_lineSpacing, c.choose); }, IDC_PARA_OK),
                  IDOK);
        EXPECT_EQ(Find(0x5104)->GetIntValue(), c.written);
        EXPECT_EQ(Find(0x5104)->GetModifyState(), 0);
        // The others stay as loaded, so saving leaves them alone.
        EXPECT_EQ(Find(0x5102)->GetModifyState(), 1);
        EXPECT_EQ(Find(0x5102)->GetIntValue(), -200);
        EXPECT_EQ(Find(0x5106)->GetModifyState(), 2);
    }
}

TEST_F(IndentPageTest, DifferingSpacingsStartFromTheLoadDefaults)
{
    // Paragraphs that differ leave the remembered values unset; the fixed and multiple entries
    // then write 8 mm and 1.5 lines, and 2 mm and 0.25 for the minimum leading.
    struct Case
    {
        WORD id;
        int choose;
        int written;
        INT64 shown;
    } cases[] = {{0x5104, 5, -3200, 800}, {0x5104, 4, 150, 150}, {0x5105, 4, -800, 200}, {0x5105, 3, 25, 25}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.id << " " << std::dec << c.choose);
        // Adds 100 and 101. With no common value to show, the list has no selection and the edit
        // is empty until an entry is chosen.
        Refill({{c.id, 100, 1}});
        Run(-1,
            [&](epTabIndent& page)
            {
                CComboBox& list = c.id == 0x5104 ? page.m_lineSpacing : page.m_minLeading;
                xNumEdit& edit = c.id == 0x5104 ? page.m_lineValue : page.m_leadValue;
                EXPECT_EQ(list.GetCurSel(), -1);
                EXPECT_TRUE(edit.IsEmpty());
                Choose(page, list, c.choose);
                EXPECT_TRUE(edit.IsWindowEnabled());
                EXPECT_EQ(edit.GetValue(), c.shown);
            });
        // Run ended with Cancel here, and the bag holds the new value all the same. The page
        // writes at the moment of the change, not on OK, so whoever owns the bag must look at the
        // dialog's answer before applying it.
        EXPECT_EQ(Find(c.id)->GetIntValue(), c.written);
        EXPECT_EQ(Find(c.id)->GetModifyState(), 0);
    }
}

TEST_F(IndentPageTest, TypedValuesAreWrittenInTheSwitchesMode)
{
    Fill({{0x5102, -200}, {0x5104, -3200}, {0x5101, 0x10000000u | 200}, {0x5107, 0}});
    Run(
        -1,
        [&](epTabIndent& page)
        {
            // Relative left indent: typed 3 lines are stored negative.
            Retype(page.m_left, u"3");
            session.Key(VK_TAB);
            // Read while the dialog is still open: the value reaches the bag before OK. Typed 3
            // becomes 300 hundredths, and the relative mode makes it negative.
            EXPECT_EQ(Find(0x5102)->GetIntValue(), -300);
            EXPECT_EQ(Find(0x5102)->GetModifyState(), 0);
            // Fixed line spacing of 5 mm.
            Retype(page.m_lineValue, u"5");
            session.Key(VK_TAB);
            // 5 mm are 500 hundredths, times four layout units each, and negative because the
            // entry is fixed.
            EXPECT_EQ(Find(0x5104)->GetIntValue(), -2000);
            // A hanging indent keeps the typed amount and its unit bit.
            Choose(page, page.m_special, 2);
            // Only the kind bits change. The loaded 0x100000C8 becomes 0x900000C8, with the amount
            // of 200 and the relative bit carried over.
            EXPECT_EQ(Find(0x5101)->GetDWordValue(), 0x80000000u | 0x10000000u | 200u);
            // Toggling the after spacing to relative writes its remembered relative value.
            page.m_swAfter.OnClick();
            EXPECT_EQ(Find(0x5107)->GetIntValue(), 0);
            // The value was 0 before the click and is 0 after it, so the state is what proves that
            // the toggle wrote the item.
            EXPECT_EQ(Find(0x5107)->GetModifyState(), 0);
        },
        IDC_PARA_OK);
}

TEST_F(IndentPageTest, TogglingTheLeftIndentWritesTheRememberedAbsoluteValue)
{
    Fill({{0x5102, -200}});
    Run(
        -1,
        [&](epTabIndent& page)
        {
            // The loaded -200 fills only the relative side. The absolute side still remembers 0,
            // so the toggle shows and writes 0 rather than converting two lines to millimetres.
            page.m_swLeft.OnClick();
            EXPECT_FALSE(page.m_swLeft.IsRelative());
            EXPECT_EQ(page.m_left.GetValue(), 0);
        },
        IDC_PARA_OK);
    EXPECT_EQ(Find(0x5102)->GetIntValue(), 0);
    EXPECT_EQ(Find(0x5102)->GetModifyState(), 0);
}

TEST_F(IndentPageTest, CentredAndRightAlignmentsTakeNoSpecialIndent)
{
    for (int align = 0; align < 5; ++align)
    {
        SCOPED_TRACE(align);
        Refill({{0x5108, 0}, {0x5101, 0x80000000u | 80}});
        Run(
            -1,
            [&](epTabIndent& page)
            {
                Choose(page, page.m_align, align);
                const bool applies = align != 2 && align != 3;
                EXPECT_EQ(page.m_special.IsWindowEnabled() != 0, applies);
                EXPECT_EQ(page.m_by.IsWindowEnabled() != 0, applies);
            },
            IDC_PARA_OK);
        EXPECT_EQ(Find(0x5108)->GetIntValue(), align);
        // This holds for entry 0 as well, although 0 was already loaded: choosing the same entry
        // again still counts as a change.
        EXPECT_EQ(Find(0x5108)->GetModifyState(), 0);
        // Disabling the two controls does not clear or rewrite the indent, so the loaded hanging
        // indent of 80 survives an alignment that does not use it.
        EXPECT_EQ(Find(0x5101)->GetModifyState(), 1);
    }
}

TEST_F(IndentPageTest, AQuestionHeadListsTwoAlignmentsAndNoCharacterAlignment)
{
    struct Case
    {
        int mode;
        int alignments;
        // The loaded value is 3 in all cases. In mode 15 the list has only two entries and shows
        // that value as entry 1, so there the list index is not the stored alignment.
        int selected;
        bool charAlign;
    } cases[] = {{15, 2, 1, false}, {-1, 5, 3, true}, {255, 5, 3, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        Refill({{0x5108, 3}});
        Run(c.mode,
            [&](epTabIndent& page)
            {
                EXPECT_EQ(page.m_align.GetCount(), c.alignments);
                EXPECT_EQ(page.m_align.GetCurSel(), c.selected);
                EXPECT_EQ(page.m_charAlign.IsWindowEnabled() != 0, c.charAlign);
                EXPECT_EQ(page.m_charAlign.GetCount(), c.charAlign ? 4 : 0);
            });
    }
}

TEST_F(IndentPageTest, GroupSpacingKeepsTheParagraphsFieldAcrossTheDialog)
{
    // The item holds the layout's field: positive a share of the font height, negative layout
    // units. Loaded and left alone, or toggled there and back, the field is unchanged.
    struct Case
    {
        // The signs are the reverse of those of the indents: here positive is relative. An
        // absolute field is 40 layout units to a tenth of a millimetre, so -4000 shows as 100,
        // which is 10 mm. Zero counts as absolute.
        int field;
        bool relative;
        INT64 shown;
    } cases[] = {{150, true, 150}, {-4000, false, 100}, {0, false, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        BOOL relative = FALSE;
        EXPECT_EQ(epTabIndent::GroupSpacingToDisplay(c.field, relative), c.shown);
        EXPECT_EQ(relative != 0, c.relative);
        // The mode set by GroupSpacingToDisplay goes back in along with the number. The number
        // alone would be ambiguous, since display values carry no sign.
        EXPECT_EQ(epTabIndent::GroupSpacingFromDisplay((int)c.shown, relative), c.field);

        Refill({{0x5140, c.field}});
        Run(
            -1,
            [&](epTabIndent& page)
            {
                EXPECT_EQ(page.m_group.GetValue(), c.shown);
                EXPECT_EQ(page.m_swGroup.IsRelative(), c.relative);
            },
            IDC_PARA_OK);
        EXPECT_EQ(Find(0x5140)->GetIntValue(), c.field);
        EXPECT_EQ(Find(0x5140)->GetModifyState(), 1);
    }
    // Typed absolute 2.5 mm is stored as layout units, negative.
    Refill({{0x5140, -4000}});
    Run(
        -1,
        [&](epTabIndent& page)
        {
            Retype(page.m_group, u"2.5");
            session.Key(VK_TAB);
        },
        IDC_PARA_OK);
    EXPECT_EQ(Find(0x5140)->GetIntValue(), -1000);
    EXPECT_EQ(Find(0x5140)->GetModifyState(), 0);
}

TEST_F(IndentPageTest, WithoutTheGroupNothingIsWritten)
{
    // A bag without the paragraph group: the lists do nothing.
    Run(-1, [&](epTabIndent& page) { Choose(page, page.m_lineSpacing, 5); }, IDC_PARA_OK);
    // Neither the choice nor OK may create the group as a side effect.
    EXPECT_EQ(bag.FindGroup(0x5100), nullptr);
}

TEST_F(IndentPageTest, ThePictureOfTheIndentsPage)
{
    const paratest::DocumentColours colours;
    Fill({{0x5102, -200}, {0x5103, 0}, {0x5101, 0x10000000u | 200}, {0x5104, -3200}, {0x5105, 0}, {0x5106, 30},
          {0x5107, -50}, {0x5108, 0}, {0x5109, 0}});
    epDlgPara d(-1, nullptr);
    d.SetPropManager(&bag);
    ASSERT_TRUE(d.Create(IDD_PARAGRAPH));
    d.ShowWindow(SW_SHOW);
    // Pending messages, painting among them, have to be handled before the snapshot, or the
    // picture could miss controls that are not drawn yet.
    session.PumpUntilIdle();
    ui::Image image = session.Snapshot(d.m_hWnd);
    ASSERT_TRUE(image.valid());
    EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("indents.png")));
    // The left indent's edit shows its number: its face is not of one colour.
    auto* page = dynamic_cast<epTabIndent*>(d.m_tab.GetPageAt(0));
    ASSERT_NE(page, nullptr);
    RECT edit{}, window{};
    ::GetWindowRect(page->m_left.m_hWnd, &edit);
    ::GetWindowRect(d.m_hWnd, &window);
    // The snapshot starts at the dialog's top-left corner while GetWindowRect gives screen
    // coordinates, hence the subtraction.
    const int left = edit.left - window.left, top = edit.top - window.top;
    const int right = edit.right - window.left, bottom = edit.bottom - window.top;
    const DWORD corner = image.Pixel(left + 3, top + 3);
    EXPECT_LT(image.Count(corner, left, top, right, bottom), (right - left) * (bottom - top));
    EXPECT_EQ(Text(page->m_left.m_hWnd), u"2 lines");
    // The preview shows the sample's text inside its frame.
    RECT preview{};
    ::GetWindowRect(page->GetDlgItem(IDC_INDENT_PREVIEW)->m_hWnd, &preview);
    // The inset keeps the preview's frame out of the count, so what differs from the ground colour
    // at the lower left is the sample's ink.
    const int pl = preview.left - window.left + 12, pt = preview.top - window.top + 6;
    const int pr = preview.right - window.left - 12, pb = preview.bottom - window.top - 6;
    const DWORD back = image.Pixel(pl, pb - 1);
    EXPECT_GT((pr - pl) * (pb - pt) - image.Count(back, pl, pt, pr, pb), 200) << "text in the preview";
    d.DestroyWindow();
}

namespace
{
// The left edge, in pixels of the page, of the ink the preview draws for its second paragraph.
int MiddleParagraphLeftEdge(epTabIndent& page)
{
    CRect client;
    page.GetClientRect(&client);
    // As large as the page's client area, so that the coordinates of GetPreviewRect can be used on
    // the surface unchanged.
    testsupport::DibSurface s(client.Width(), client.Height());
    {
        CDC dc;
        dc.Attach(s.dc());
        page.DrawPreview(&dc);
        // The surface owns the device context. Without Detach the CDC's destructor would delete it
        // before the pixels are read.
        dc.Detach();
    }
    const RECT area = page.GetPreviewRect();
    // The preview's drawing width in pixels, with a scaled margin of 10 on both sides. It stands
    // for 50000 layout units, so with an inner width of 300 a row top of 5000 lies 30 pixels down.
    // These margins must agree with those DrawPreview uses.
    const int inner = area.right - area.left - 2 * zPixel(10);
    esCell* cell = page.GetPreview()->GetMainTable()->GetFirstCell();
    esTextLine* middle = cell && cell->GetFirst() ? cell->GetFirst()->m_pNext : nullptr;
    if (!middle || !middle->isKindOf(esPara::ID())) return -1;
    // The paragraph's rows, from layout units to the page's pixels.
    int top = INT_MAX, bottom = INT_MIN;
    for (esBaseParaRow* r = static_cast<esPara*>(middle)->GetFirstRow(); r; r = r->m_pNextRow)
    {
        top = std::min(top, (int)r->m_rcRow.top);
        bottom = std::max(bottom, (int)r->m_rcRow.bottom);
    }
    const int y0 = area.top + zPixel(5) + (int)((long long)top * inner / 50000) + 1;
    // The rows may run on below the visible preview, so the scan stops short of the area's lower
    // border, which would otherwise count as ink.
    const int y1 = std::min<int>(area.top + zPixel(5) + (int)((long long)bottom * inner / 50000), area.bottom - 2);
    // The ground is sampled at the left margin in the paragraph's first pixel row, so the
    // paragraph's own ink must not reach that point.
    const DWORD back = s.Pixel(area.left + zPixel(10) + 1, y0);
    int left = INT_MAX;
    for (int y = y0; y < y1; ++y)
        for (int x = area.left + zPixel(10); x < area.right - 2; ++x)
            if (s.Pixel(x, y) != back) left = std::min(left, x);
    return left == INT_MAX ? -1 : left;
}
} // namespace

// The preview's second paragraph takes the typed left indent: 10 mm more move its left edge by
// 10 mm of the preview's 125 mm width.
TEST_F(IndentPageTest, ThePreviewMovesTheMiddleParagraphByTheTypedIndent)
{
    const paratest::DocumentColours colours;
    // No special indent and alignment 0, so the left edge depends on the left indent alone.
    Fill({{0x5102, 50}, {0x5101, 0}, {0x5108, 0}});
    epDlgPara d(-1, nullptr);
    epTabIndent* page = Show(d);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetPreview(), nullptr);
    const int before = MiddleParagraphLeftEdge(*page);
    ASSERT_GE(before, 0) << "the sample \"preview\\unita.dt\" lies beside the test program";

    Retype(page->m_left, u"15");
    session.Key(VK_TAB);
    session.PumpUntilIdle();
    ASSERT_EQ(Find(0x5102)->GetIntValue(), 150);
    const int after = MiddleParagraphLeftEdge(*page);
    const RECT area = page->GetPreviewRect();
    const double inner = area.right - area.left - 2 * zPixel(10);
    // 100 tenths of a millimetre are 4000 layout units of the 50000 the preview is wide.
    EXPECT_NEAR(after - before, 4000 * inner / 50000, 1.5);
    d.DestroyWindow();
}

TEST_F(IndentPageTest, WithoutThePreviewFileThePageWorksAndDrawsAnEmptyPreview)
{
    // A page whose preview found no second paragraph takes pushes and draws without harm.
    Fill({{0x5102, 50}});
    epDlgPara d(-1, nullptr);
    epTabIndent* page = Show(d);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetPreview(), nullptr);
    EXPECT_EQ(page->GetPreview()->Load(u"/nonexistent/preview/unita.dt"), 0);
    esCell* cell = page->GetPreview()->GetMainTable()->GetFirstCell();
    cell->RemoveAllItems();
    // A single paragraph leaves the first one without a successor, which is the case the page has
    // to cope with when it passes the indent on to the preview.
    cell->Append(new esPara());
    page->GetPreview()->GetMainTable()->SetModifiedFlags(0);
    Retype(page->m_left, u"15");
    session.Key(VK_TAB);
    session.PumpUntilIdle();
    EXPECT_EQ(Find(0x5102)->GetIntValue(), 150);
    // The helper draws the preview before it looks for the second paragraph, so this call covers
    // the drawing too; -1 is its answer for the missing paragraph.
    EXPECT_EQ(MiddleParagraphLeftEdge(*page), -1);
    d.DestroyWindow();
}

TEST_F(IndentPageTest, AValueOutOfRangeKeepsTheDialogOpenAndTheLastGoodValue)
{
    Fill({{0x5104, -3200}});
    epDlgPara d(-1, nullptr);
    d.SetPropManager(&bag);
    bool openAfterOk = false;
    session.OnModal(IDD_PARAGRAPH,
                    [&](HWND dialog)
                    {
                        auto* page = dynamic_cast<epTabIndent*>(d.m_tab.GetPageAt(0));
                        ASSERT_NE(page, nullptr);
                        // 90 mm is beyond the fixed spacing's 80.
                        Retype(page->m_lineValue, u"90");
                        openAfterOk = OkStaysOpen(dialog);
                    });
    // The dialog was ended by cancelling, as OK did not close it.
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_TRUE(openAfterOk);
    // The last good value was the 9 typed on the way.
    EXPECT_EQ(Find(0x5104)->GetIntValue(), -3600);
}
