// The bullets and numbering dialog driven through its window over bags as paragraphs and
// bullet styles fill them: the hanging indent codes, a selection of differing kinds, the
// default styles a new kind gets, the tag text asked for, an item template that makes and
// unmakes a tag, the start number, what OK writes, and the dialog's picture.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/dialogs/text/epdlgcusnumber.h"
#include "app/dialogs/text/epdlgedgestyle.h"
#include "app/dialogs/text/epdlgeditbullet.h"
#include "app/dialogs/text/epdlgheadtext.h"
#include "app/dialogs/text/epdlgparafont.h"
#include "app/dialogs/text/epdlgsymbol.h"
#include "app/dialogs/text/eprecentchars.h"
#include "app/dialogs/text/tests/edgetemplatefixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/dialogs/text/tests/parafontstep.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/style/esbulletsmanager.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"
#include "ui/tests/uifixture.h"

namespace
{
// Both the filling and the checks address this one property group. Its items hold the whole
// exchange with the dialog: 0x5120 the bullet object, 0x5121 the kind, 0x5126 the start number,
// 0x5130 the item template, 0x5131 the hanging indent and 0x5132 the font index.
constexpr WORD kGroup = 0x5100;

class BulletDialog : public edgetest::SheetTest
{
protected:
    // Tab-separated entries become list positions, so their order matters: the kind numbers 0 to 4
    // used below follow strings 7202 to 7206, and the hanging entries run from 0 (None) to 5
    // (Fixed).
    BulletDialog()
        : SheetTest({{2154, u"None\t1.00\t1.50\t2.00\tMultiple\tFixed\t"},
                     {2247, u"None"},
                     {2321, u"Left\tCentre\tRight\t"},
                     {2515, u"mm"},
                     {2517, u"lines"},
                     {7202, u"None"},
                     {7203, u"Bullet"},
                     {7204, u"Numbering"},
                     {7205, u"Outline numbering"},
                     {7206, u"Tag text"},
                     {7208, u"Other..."},
                     {3817, u"Not a file name"},
                     {2246, u"Regular\tBold\tItalic\tBold Italic\t"},
                     {IDS_CUSNUMBER_LEVEL_FORMATS, u"All\tInner 1\tInner 2\tInner 3\t"}})
    {
        // The paragraph font is made unlike a default bullet font in height and in style, so a
        // test can tell a copied property from a reset one. The height is in hundredths of a
        // point: 1600 is 16 point.
        esFont* text = sheet.GetStyleObj(0)->Clone();
        text->m_nHeight = 1600;
        text->m_dwFlags |= 0x3; // bold and italic: not the bullet's
        paraFont = (WORD)sheet.GetIndex(text);
    }

    // The group as the view fills it for paragraphs of that bullet style (none: no bullet).
    esPropGroup* Fill(esBultStyle* style = nullptr, DWORD hang = 0x90000096)
    {
        // Without a style the first entry of the bullet sheet is loaded, the one the dialog shows
        // as kind 0. A given style is handed over to the sheet by GetIndex; from then on only the
        // stored entry is used, and callers don't delete what they passed in.
        const esBultStyle* stored = sheet.m_bulletSheet[0];
        if (style) stored = sheet.m_bulletSheet[sheet.m_bulletSheet.GetIndex(style)];
        // Loading has to come first: the group is looked up right after and used without a null
        // check.
        stored->LoadProp(bag.get(), nullptr);
        esPropGroup* g = bag->FindGroup(kGroup);
        // These two items are added by hand to every filled group: the hanging indent, whose
        // default 0x90000096 means 1.50 lines, and the paragraph font that new number bullets take
        // their face from.
        g->AddItem(0x5131, hang);
        g->AddItem(0x511D, (DWORD)paraFont);
        return g;
    }
    // A numbering style with a start number.
    static esBultStyle* Number(int start, BYTE flags = 0x02)
    {
        // Code 0 makes the style a number. The low two bits of the flags are the alignment, with 2
        // for right, so the default 0x02 is a right-aligned number without outline levels.
        auto* s = new esBultStyle(0);
        s->m_strSuffix = u".";
        s->m_byFlags = flags;
        s->m_wStart = (WORD)start;
        return s;
    }
    // Looks the item up afresh on each call, so it follows the bag when a test replaces it. A
    // missing group and a missing item both give null.
    esPropItem* Item(WORD id) { return bag->FindGroup(kGroup) ? bag->FindGroup(kGroup)->Find(id) : nullptr; }
    // The object stays the bag's, so the pointer must not be kept past the next replacement of the
    // bag. Null means the item is missing or holds some other kind of object.
    const esBulletObj* Written()
    {
        esPropItem* item = Item(0x5120);
        return item ? dynamic_cast<const esBulletObj*>(item->GetObj()) : nullptr;
    }
    // The search starts at the session's current scope, so this and the helpers built on it belong
    // inside an OnModal callback, while the dialog's window exists. Tests that need a state later
    // copy it into a local there.
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    bool Enabled(int id) { return IsWindowEnabled(Control(id)) != FALSE; }
    bool Visible(int id) { return IsWindowVisible(Control(id)) != FALSE; }
    // Gives -1 when no entry is selected, which the tests use for differing or unknown values.
    int Selection(int id) { return (int)SendMessageW(Control(id), CB_GETCURSEL, 0, 0); }
    std::u16string Text(int id) { return paratest::Text(Control(id)); }
    // A control's rectangle in a snapshot of the whole dialog window.
    RECT InImage(HWND dialog, int id)
    {
        // Both rectangles are in screen coordinates. Subtracting the outer window's corner, not
        // the client area's, keeps the caption and border in the offset, as a picture of the whole
        // window needs.
        RECT outer{}, r{};
        GetWindowRect(dialog, &outer);
        GetWindowRect(Control(id), &r);
        return RECT{r.left - outer.left, r.top - outer.top, r.right - outer.left, r.bottom - outer.top};
    }
    void Choose(int id, int index) { paratest::ChooseEntry(session, Control(id), index); }

    // Replaced at the start of each case so that no modified mark carries over. The dialog gets
    // the raw pointer, so the replacement must come before the dialog is built.
    std::unique_ptr<esPropManager> bag = std::make_unique<esPropManager>(&sheet);
    esBulletsManager presets{&sheet};
    WORD paraFont = 0;
};

// The hanging indent code selects the list entry and shows the custom value; choosing an entry
// or typing a value writes the code back, the kept flag included.
TEST_F(BulletDialog, TheHangCodeSelectsAnEntryAndIsWrittenBack)
{
    // The top hex digit carries the unit and the low part the value. With 0x9 the value is in
    // hundredths of a line: 0x96 is 150, entry 1.50. With 0x8 it is in tenths of a millimetre: 80
    // shows as 8.0 mm, and a typed 12.5 is written as 125.
    const struct
    {
        bool present;
        DWORD code;
        // A line value equal to a preset selects that entry, as 0xC8 = 200 selects 2.00 at
        // position 3; any other, such as 120, falls to Multiple at 4. A stored 0 selects nothing,
        // while a missing item shows 1.50.
        int index;
        const char16_t* shown;
        int choose;            // -1: type into the edit instead
        const char16_t* typed; // with choose -1
        // The kept flag is bit 0x40000000: choosing 1.00 turns 0xD00000C8 into 0xD0000064, where
        // without the flag the result would be 0x90000064.
        DWORD written;
    } cases[] = {
        {true, 0x90000096, 2, u"", 1, nullptr, 0x90000064},
        {true, 0x80000000 | 80, 5, u"8.0 mm", -1, u"12.5", 0x80000000 | 125},
        {true, 0x90000000 | 120, 4, u"1.20 lines", -1, u"2.5", 0x90000000 | 250},
        {true, 0, -1, u"", 3, nullptr, 0x900000C8},
        {false, 0, 2, u"", 0, nullptr, 0},
        {true, 0xD00000C8, 3, u"", 1, nullptr, 0xD0000064}, // the kept flag stays
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " " << c.present);
        bag = std::make_unique<esPropManager>(&sheet);
        esPropGroup* g = Fill(new esBultStyle(108), c.code);
        // Fill adds the hanging item in any case, so the case without one has to take it out
        // again.
        if (!c.present) g->RemoveItem(0x5131);
        epDlgEditBullet dialog(bag.get(), &presets, nullptr, TRUE, nullptr);
        // The callback is registered before DoModal, which does not return until the dialog
        // closes. It therefore has to end with a click that closes the dialog.
        session.OnModal(IDD_EDITBULLET,
                        [&](HWND)
                        {
                            EXPECT_EQ(Selection(IDC_EDITBULLET_HANGING), c.index);
                            EXPECT_EQ(Text(IDC_EDITBULLET_HANGING_BY), c.shown);
                            // Only Multiple and Fixed, positions 4 and 5, take a value of their
                            // own; the presets leave the edit disabled.
                            EXPECT_EQ(Enabled(IDC_EDITBULLET_HANGING_BY), c.index > 3);
                            if (c.choose >= 0)
                                Choose(IDC_EDITBULLET_HANGING, c.choose);
                            else
                                session.Edit(IDC_EDITBULLET_HANGING_BY).Type(c.typed);
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // For the case that started without the item this also proves that OK adds it.
        ASSERT_NE(Item(0x5131), nullptr);
        EXPECT_TRUE(Item(0x5131)->IsModified());
        EXPECT_EQ(Item(0x5131)->GetDWordValue(), c.written);
    }
}

// Paragraphs of differing kinds: no kind selected, Edit and Font disabled, the layout controls
// enabled, and the bullet preview only its frame. OK writes no font item.
TEST_F(BulletDialog, DifferingKindsSelectNoKind)
{
    Fill(new esBultStyle(108));
    // A second load into the same bag, a number after a symbol, is what makes the items differ. It
    // bypasses Fill, so the hanging indent and paragraph font are added just once and stay
    // uniform.
    sheet.m_bulletSheet[sheet.m_bulletSheet.GetIndex(Number(0))]->LoadProp(bag.get(), nullptr);
    epDlgEditBullet dialog(bag.get(), &presets, nullptr, TRUE, nullptr);
    session.OnModal(
        IDD_EDITBULLET,
        [&](HWND d)
        {
            EXPECT_EQ(Selection(IDC_EDITBULLET_TYPE), -1);
            // The dialog's own idea of the kind must agree with the list, not just the list's
            // display.
            EXPECT_EQ(dialog.GetTypeIndex(), -1);
            EXPECT_FALSE(Enabled(IDC_EDITBULLET_EDIT));
            EXPECT_FALSE(Enabled(IDC_EDITBULLET_FONT));
            // These settings apply whatever the kind, so they stay usable for a mixed selection,
            // unlike Edit and Font, which need one kind to work on.
            for (int id : {IDC_EDITBULLET_ALIGN, IDC_EDITBULLET_HANGING, IDC_EDITBULLET_LEADING,
                           IDC_EDITBULLET_NO_ANIMATION})
                EXPECT_TRUE(Enabled(id)) << id;
            ui::Image shot = paratest::KeptShot(session, d, nullptr);
            ASSERT_TRUE(shot.valid());
            const RECT r = InImage(d, IDC_EDITBULLET_PREVIEW);
            // The rectangle is shrunk by two pixels on each side to leave the frame out of the
            // count. Any ink left inside would mean a bullet was drawn although no single kind
            // applies.
            EXPECT_EQ(shot.InkApart(RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, 30), 0)
                << "only the frame";
            // Compares the corner with a pixel inside, so that a preview not drawn at all cannot
            // pass as an empty one. The mask leaves only the colour bytes.
            EXPECT_NE(shot.Pixel(r.left, r.top) & 0xFFFFFF, shot.Pixel(r.left + 4, r.top + 4) & 0xFFFFFF)
                << "the frame";
            session.Click(IDOK);
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_NE(Written(), nullptr);
    EXPECT_TRUE(Item(0x5120)->IsModified());
    // A missing item and an unmodified one both leave the paragraphs' own bullet fonts alone, so
    // either is accepted.
    EXPECT_TRUE(Item(0x5132) == nullptr || !Item(0x5132)->IsModified()) << "items differ";
}

// From no bullet to a kind without a style of that kind in the selection: the default style of
// the kind, its font a plain 10.5-point copy of the paragraph's for numbers.
TEST_F(BulletDialog, ANewKindGetsItsDefaultStyle)
{
    // The kinds are list positions: numbering and outline numbering both have code 0 and a full
    // stop as suffix, and differ only in the level flag 0x40. The symbol has code 108 and no
    // suffix.
    const struct
    {
        int kind;
        WCHAR code;
        const char16_t* suffix;
        DWORD levels; // flags 0x44
        bool numbering;
    } cases[] = {{2, 0, u".", 0, true}, {3, 0, u".", 0x40, true}, {1, 108, u"", 0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        bag = std::make_unique<esPropManager>(&sheet);
        // Starting from no bullet means the selection has no style of the chosen kind to reuse,
        // which forces the default.
        Fill();
        epDlgEditBullet dialog(bag.get(), &presets, nullptr, TRUE, nullptr);
        bool numbering = false, startEnabled = false;
        session.OnModal(IDD_EDITBULLET,
                        [&](HWND)
                        {
                            EXPECT_EQ(Selection(IDC_EDITBULLET_TYPE), 0);
                            EXPECT_FALSE(Visible(IDC_EDITBULLET_NUMBER_GROUP));
                            EXPECT_FALSE(Enabled(IDC_EDITBULLET_ALIGN));
                            Choose(IDC_EDITBULLET_TYPE, c.kind);
                            // The visible and enabled states are read here because the window is
                            // gone once DoModal returns.
                            numbering = Visible(IDC_EDITBULLET_NUMBER_GROUP) && Visible(IDC_EDITBULLET_START);
                            startEnabled = Enabled(IDC_EDITBULLET_START);
                            EXPECT_TRUE(Enabled(IDC_EDITBULLET_EDIT));
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(numbering, c.numbering);
        EXPECT_EQ(startEnabled, c.numbering);
        ASSERT_NE(Item(0x5121), nullptr);
        EXPECT_TRUE(Item(0x5121)->IsModified());
        EXPECT_EQ(Item(0x5121)->GetIntValue(), c.kind);
        const esBulletObj* b = Written();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->m_wCode, c.code);
        EXPECT_EQ(std::u16string(b->m_strSuffix.GetString()), c.suffix);
        EXPECT_EQ(b->m_dwFlags & 3, 2u) << "aligned right";
        // The mask takes in both level bits, so outline numbering must set 0x40 without 0x04 and
        // the other kinds must set neither.
        EXPECT_EQ(b->m_dwFlags & 0x44, c.levels);
        // Holds for the two number kinds, whose code is 0. A symbol's face decides what its code
        // looks like, so the paragraph's face is not expected there.
        if (c.code < 32)
        {
            const esFont* para = sheet.GetStyleObj(paraFont);
            // The face comes from the paragraph, but the height does not: 1600 in the text font
            // becomes 1050.
            EXPECT_EQ(b->m_font.m_nHeight, 1050);
            EXPECT_EQ(b->m_font.m_wFontID, para->m_wFontID);
            EXPECT_EQ(b->m_font.m_dwFlags & 3, 0u) << "no bold or italic from the text";
            // The bullet carries its font twice, as an object and as an index into the sheet. The
            // two must describe the same font after OK.
            const esFont* registered = sheet.GetStyleObj(b->m_wFont);
            ASSERT_NE(registered, nullptr);
            EXPECT_TRUE(registered->IsEqual(&b->m_font)) << "OK registered the bullet's font";
        }
    }
}

// Switching to tag text without template asks for the text: Cancel or a blank text keeps the
// old kind; a text is trimmed and makes the tag.
TEST_F(BulletDialog, TagTextIsAskedForAndACancelKeepsTheKind)
{
    // The blank text is confirmed with OK yet ends like the Cancel, since nothing is left of it
    // after trimming. In the last case " [Key] " loses its outer spaces and becomes the prefix.
    const struct
    {
        int button;
        const char16_t* typed;
        int kind;
        const char16_t* prefix;
    } cases[] = {{IDCANCEL, u"[Key]", 0, u""}, {IDOK, u"   ", 0, u""}, {IDOK, u" [Key] ", 4, u"[Key]"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.typed)));
        bag = std::make_unique<esPropManager>(&sheet);
        Fill();
        epDlgEditBullet dialog(bag.get(), &presets, nullptr, TRUE, nullptr);
        // No list selection can be -2, so the value shows whether the callback ran.
        int shown = -2;
        session.OnModal(IDD_EDITBULLET,
                        [&](HWND)
                        {
                            // The inner dialog's callback must be in place before the kind is
                            // chosen: choosing it opens the text prompt, and the call returns only
                            // after the prompt has closed.
                            session.OnModal(IDD_HEADTEXT,
                                            [&](HWND)
                                            {
                                                session.Edit(IDC_HEADTEXT_TEXT).Type(c.typed);
                                                session.Click(c.button);
                                            });
                            Choose(IDC_EDITBULLET_TYPE, 4);
                            // Read after the prompt has closed, so a refused text must already
                            // have put the list back to None.
                            shown = Selection(IDC_EDITBULLET_TYPE);
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_EQ(shown, c.kind);
        // OK writes the bullet in all three cases, but marks the kind as modified only where it
        // really changed.
        EXPECT_EQ(Item(0x5121)->IsModified(), c.kind != 0);
        ASSERT_NE(Written(), nullptr);
        // Code 127 stands for a tag and 32 for no bullet.
        EXPECT_EQ(Written()->m_wCode, c.kind ? 127 : 32);
        EXPECT_EQ(std::u16string(Written()->m_strPrefix.GetString()), c.prefix);
    }
}

// An item template set up while there is no bullet makes a tag; removing it again, with no tag
// text, returns to no bullet. A template kept at OK joins the sheet's template list.
TEST_F(BulletDialog, ATemplateMakesATagAndRemovingItUnmakesIt)
{
    // The template comes from the global sheet, not the document's, and is added once for both
    // rounds. Its 1000 is found again as X1 in the template that OK stores.
    esStyleSheet::GetGlobalSheet()->AddEdgeStyle(u"frame", edgetest::Template(1000));
    for (bool remove : {false, true})
    {
        SCOPED_TRACE(remove);
        bag = std::make_unique<esPropManager>(&sheet);
        Fill();
        // Counted before the dialog is built, so that a template set up and removed again can be
        // shown to leave nothing in the sheet.
        const int templates = sheet.m_edgeSheet.GetCount();
        epDlgEditBullet dialog(bag.get(), &presets, nullptr, TRUE, nullptr);
        int kind = -2, afterRemove = -2;
        bool removable = false;
        session.OnModal(IDD_EDITBULLET,
                        [&](HWND)
                        {
                            EXPECT_FALSE(Enabled(IDC_EDITBULLET_REMOVE));
                            session.OnModal(IDD_EDGESTYLE,
                                            [&](HWND d)
                                            {
                                                HWND list = session.Find(d, IDC_EDGE_LIST);
                                                // CB_SETCURSEL does not notify the parent, so the
                                                // selection change is sent by hand; without it the
                                                // dialog would not learn of the choice.
                                                SendMessageW(list, CB_SETCURSEL, 0, 0);
                                                SendMessageW(d, WM_COMMAND,
                                                             MAKEWPARAM(IDC_EDGE_LIST, CBN_SELCHANGE),
                                                             (LPARAM)list);
                                                session.PumpUntilIdle();
                                                session.Click(IDOK);
                                            });
                            // The click returns after the inner dialog has closed, so the next
                            // lines see the state its OK left behind.
                            session.Click(IDC_EDITBULLET_SETUP);
                            // Nobody chose a kind here: the list moved from None to tag text
                            // because a template without a bullet needs a tag to belong to.
                            kind = Selection(IDC_EDITBULLET_TYPE);
                            removable = Enabled(IDC_EDITBULLET_REMOVE);
                            if (remove)
                            {
                                session.Click(IDC_EDITBULLET_REMOVE);
                                afterRemove = Selection(IDC_EDITBULLET_TYPE);
                            }
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_EQ(kind, 4);
        EXPECT_TRUE(removable);
        ASSERT_NE(Written(), nullptr);
        ASSERT_NE(Item(0x5130), nullptr);
        // Marked as modified in both rounds: a removal has to be written as well, or paragraphs
        // that had a template would keep it.
        EXPECT_TRUE(Item(0x5130)->IsModified());
        if (remove)
        {
            EXPECT_EQ(afterRemove, 0);
            EXPECT_EQ(Item(0x5121)->GetIntValue(), 0);
            EXPECT_EQ(Written()->m_wCode, 32);
            // 0xFFFF is the index for no template. It is read as a positive number, not as -1.
            EXPECT_EQ(Item(0x5130)->GetIntValue(), 0xFFFF);
            EXPECT_EQ(sheet.m_edgeSheet.GetCount(), templates);
        }
        else
        {
            EXPECT_EQ(Item(0x5121)->GetIntValue(), 4);
            EXPECT_EQ(Written()->m_wCode, 127);
            const int index = Item(0x5130)->GetIntValue();
            // The range is checked before the index is used, which also rules out 0xFFFF.
            ASSERT_GE(index, 0);
            ASSERT_LT(index, sheet.m_edgeSheet.GetCount());
            EXPECT_EQ(sheet.m_edgeSheet[index]->GetX1(), 1000) << "the sheet owns the template";
        }
    }
}

// The start number shows nothing for 0 and is enabled only for numbers; a number typed is
// written.
TEST_F(BulletDialog, TheStartNumberShowsEmptyForZeroAndIsOnlyForNumbers)
{
    // The third case switches a number starting at 7 to a symbol bullet: the edit is then
    // disabled, so nothing is typed and no written value is checked.
    const struct
    {
        int start;
        const char16_t* shown;
        int switchTo; // -1: stay
        bool enabled;
    } cases[] = {{0, u"", -1, true}, {7, u"7", -1, true}, {7, u"7", 1, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.start);
        bag = std::make_unique<esPropManager>(&sheet);
        Fill(Number(c.start));
        epDlgEditBullet dialog(bag.get(), &presets, nullptr, TRUE, nullptr);
        session.OnModal(IDD_EDITBULLET,
                        [&](HWND)
                        {
                            // Code 0 without level flags is recognised as plain numbering,
                            // position 2.
                            EXPECT_EQ(Selection(IDC_EDITBULLET_TYPE), 2);
                            EXPECT_TRUE(Visible(IDC_EDITBULLET_START));
                            EXPECT_EQ(Text(IDC_EDITBULLET_START), c.shown);
                            if (c.switchTo >= 0) Choose(IDC_EDITBULLET_TYPE, c.switchTo);
                            EXPECT_EQ(Enabled(IDC_EDITBULLET_START), c.enabled);
                            // Typing replaces what the edit shows: with 7 in it, 12 is written and
                            // not 712.
                            if (c.enabled) session.Edit(IDC_EDITBULLET_START).Type(u"12");
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        if (c.enabled)
        {
            EXPECT_TRUE(Item(0x5126)->IsModified());
            EXPECT_EQ(Item(0x5126)->GetIntValue(), 12);
        }
    }
    // Without show start the label and edit stay hidden.
    bag = std::make_unique<esPropManager>(&sheet);
    // The selection is a number again, so the kind alone would show the start controls. With the
    // automatic option still visible, their absence can only come from the fourth constructor
    // argument.
    Fill(Number(3));
    epDlgEditBullet hidden(bag.get(), &presets, nullptr, FALSE, nullptr);
    session.OnModal(IDD_EDITBULLET,
                    [&](HWND)
                    {
                        EXPECT_TRUE(Visible(IDC_EDITBULLET_AUTOMATIC));
                        EXPECT_FALSE(Visible(IDC_EDITBULLET_START));
                        EXPECT_FALSE(Visible(IDC_EDITBULLET_START_LABEL));
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(hidden.DoModal(), IDCANCEL);
}

// OK with nothing changed still writes the bullet and, with nothing differing, its font index;
// Cancel writes nothing.
TEST_F(BulletDialog, AnUnchangedOkWritesTheBulletAndItsFont)
{
    // The same bag is put through both buttons, so the modified marks after OK are known to come
    // from OK and not from filling or opening.
    for (int button : {IDOK, IDCANCEL})
    {
        bag = std::make_unique<esPropManager>(&sheet);
        // Alignment 1 is used because defaults have 2: finding 0x01 afterwards shows that the
        // paragraph's own style was written back, not a fresh default.
        Fill(Number(0, 0x01));
        epDlgEditBullet dialog(bag.get(), &presets, nullptr, TRUE, nullptr);
        session.OnModal(IDD_EDITBULLET, [&](HWND) { session.Click(button); });
        EXPECT_EQ(dialog.DoModal(), button);
        if (button == IDCANCEL)
        {
            // Asks the whole group, so a mark on any item would fail, not only on those looked up
            // elsewhere.
            EXPECT_FALSE(bag->FindGroup(kGroup)->HasModify());
            continue;
        }
        ASSERT_NE(Written(), nullptr);
        EXPECT_TRUE(Item(0x5120)->IsModified());
        ASSERT_NE(Item(0x5132), nullptr);
        EXPECT_TRUE(Item(0x5132)->IsModified());
        // The separate font item and the index inside the bullet must name the same font.
        EXPECT_EQ(Item(0x5132)->GetIntValue(), (int)Written()->m_wFont);
        EXPECT_EQ(Written()->m_wCode, 0);
        EXPECT_EQ(Written()->m_dwFlags & 0xFF, 0x01u);
        // The kind stays unmarked although the bullet is written; compare the custom numbering
        // test, where an edit marks it with the kind unchanged.
        EXPECT_FALSE(Item(0x5121)->IsModified());
    }
}

// The preset table of the default styles.
TEST(DefaultBulletStyle, EachKindHasItsDefaults)
{
    esStyleSheet sheet(nullptr);
    // Font 0 has to exist before any style is made, since each result must carry a font index that
    // this sheet can resolve.
    sheet.CheckMakeFont0();
    // Stands for the style the paragraph has now. Flag 0x80 and template index 3 are there to show
    // what a new style inherits.
    esBultStyle series(0);
    series.m_byFlags = 0x80;
    series.m_wEdge = 3;
    const struct
    {
        int n;
        WCHAR code;
        // Only the number kinds keep the 0x80: numbering has 0x80 + 0x02 = 0x82, outline numbering
        // adds 0x40 for 0xC2, while symbol and tag drop it and keep just the right alignment. The
        // template index passes to all four.
        BYTE flags;
        const char16_t* suffix;
    } cases[] = {{1, 108, 0x02, u""}, {2, 0, 0x82, u"."}, {3, 0, 0xC2, u"."}, {4, 127, 0x02, u""}};
    for (const auto& c : cases)
    {
        // The caller owns the style returned, hence the unique_ptr.
        std::unique_ptr<esBultStyle> s(epMakeDefaultBulletStyle(c.n, &sheet, &series, 0));
        ASSERT_NE(s, nullptr) << c.n;
        EXPECT_EQ(s->m_wCode, c.code) << c.n;
        EXPECT_EQ(s->m_byFlags, c.flags) << c.n;
        EXPECT_EQ(std::u16string(s->m_strSuffix.GetString()), c.suffix) << c.n;
        EXPECT_EQ(s->m_wEdge, 3) << c.n;
        // 0xFFFF marks a style that has no place in a sheet yet.
        EXPECT_EQ(s->m_wIndex, 0xFFFF) << c.n;
        EXPECT_NE(sheet.GetStyleObj(s->m_wFont), nullptr) << c.n;
    }
    esBultStyle none(32);
    // For kind 0 the index of the current style decides: with 0 there is nothing to change to and
    // the result is null, with any other, here 4, a new empty style with code 32 is made.
    none.m_wIndex = 0;
    EXPECT_EQ(epMakeDefaultBulletStyle(0, &sheet, &none, 0), nullptr);
    none.m_wIndex = 4;
    std::unique_ptr<esBultStyle> empty(epMakeDefaultBulletStyle(0, &sheet, &none, 0));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->m_wCode, 32);
}

// The dialog on a numbered selection with a template: the bullet preview draws the numbers and
// the sample box the framed paragraph. The picture goes to build/test-output/dialogs/bullets.png.
TEST_F(BulletDialog, Picture)
{
    Fill(Number(0));
    epDlgEditBullet dialog(bag.get(), &presets, nullptr, TRUE, nullptr);
    session.OnModal(
        IDD_EDITBULLET,
        [&](HWND d)
        {
            ui::Image shot = paratest::KeptShot(session, d, "bullets.png");
            ASSERT_TRUE(shot.valid());
            const RECT r = InImage(d, IDC_EDITBULLET_PREVIEW);
            // The counterpart of the test for differing kinds, with the same inset and threshold:
            // there no ink was allowed inside the frame, here the numbers must leave some.
            EXPECT_GT(shot.InkApart(RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, 30), 20)
                << "the numbers";
            session.Click(IDCANCEL);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
} // namespace

namespace
{
// Edit... on a number opens the custom numbering dialog; its texts reach the bullet OK writes.
TEST_F(BulletDialog, EditingANumberTakesTheCustomTexts)
{
    Fill(Number(0));
    epDlgEditBullet dialog(bag.get(), &presets, nullptr, TRUE, nullptr);
    session.OnModal(IDD_EDITBULLET, [&](HWND) {
        session.OnModal(IDD_CUSNUMBER, [&](HWND number) {
            // The change notification is sent explicitly because setting a text by code does not
            // raise it for every edit, a multiline one for instance. The dialog's handler thus
            // runs for both fields.
            for (auto [id, text] : {std::pair{IDC_CUSNUMBER_PREFIX, u"("}, {IDC_CUSNUMBER_SUFFIX, u")"}})
            {
                ::SetDlgItemTextW(number, id, text);
                ::SendMessageW(number, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), (LPARAM)::GetDlgItem(number, id));
            }
            session.PumpUntilIdle();
            session.Click(IDOK);
        });
        session.Click(IDC_EDITBULLET_EDIT);
        session.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    ASSERT_NE(Written(), nullptr);
    EXPECT_EQ(std::u16string(Written()->m_strPrefix.GetString()), u"(");
    // The style came with a full stop as suffix, so this shows a replacement, whereas the prefix
    // was empty before.
    EXPECT_EQ(std::u16string(Written()->m_strSuffix.GetString()), u")");
    // The kind is still numbering, yet the item is marked: editing the texts counts as setting the
    // kind.
    EXPECT_TRUE(Item(0x5121)->IsModified());
}
} // namespace

namespace
{
// An empty recent-characters strip for a test's lifetime.
struct CleanRecent
{
    // The strip is one shared instance. Clearing it on entry makes the character a test pushes the
    // first entry, and clearing it on exit keeps that entry from later tests, even when a skip or
    // failed assertion leaves the body early.
    CleanRecent() { epRecentChars::Instance().Clear(); }
    ~CleanRecent() { epRecentChars::Instance().Clear(); }
};

// Edit... on a symbol bullet opens the special-characters dialog with the bullet's face; the
// character chosen there and its face become the bullet OK writes; a Cancel keeps both.
TEST_F(BulletDialog, EditingASymbolTakesTheChosenCharacterAndFace)
{
    paratest::NamedFaces faces;
    CleanRecent recent;
    if (!faces.ready) GTEST_SKIP() << "the program's faces cannot be installed here";
    // Two different faces, so that the bullet's own face and that of the chosen character can be
    // told apart.
    const WORD alpha = faces.Id(u"Alpha Face"), beta = faces.Id(u"Beta Face");
    for (int button : {IDOK, IDCANCEL})
    {
        SCOPED_TRACE(button);
        bag = std::make_unique<esPropManager>(&sheet);
        auto* style = new esBultStyle(108);
        style->m_wFont = faces.Font(sheet, alpha);
        Fill(style);
        // Puts Q in the second face at the front of the strip, so the click on entry 0 below
        // changes character and face together.
        epRecentChars::Instance().Push(u'Q', beta);
        epDlgEditBullet dialog(bag.get(), &presets, nullptr, TRUE, nullptr);
        bool opened = false;
        std::u16string preset;
        session.OnModal(IDD_EDITBULLET,
                        [&](HWND)
                        {
                            session.OnModal(IDD_SYMBOL,
                                            [&](HWND h)
                                            {
                                                // The permanent map returns the dialog object
                                                // itself. A temporary wrapper made for the handle
                                                // would be a plain CWnd and fail the cast.
                                                auto* symbol = dynamic_cast<epDlgSymbol*>(CWnd::FromHandlePermanent(h));
                                                ASSERT_NE(symbol, nullptr);
                                                opened = true;
                                                epTabSymbol* page = symbol->GetPage();
                                                ASSERT_NE(page, nullptr);
                                                // Taken before the click on the strip, which may
                                                // change the face shown.
                                                preset = paratest::Text(page->m_fonts.m_hWnd);
                                                const RECT first = page->m_recent.EntryRect(0);
                                                session.Click(page->m_recent.m_hWnd,
                                                              POINT{(first.left + first.right) / 2, (first.top + first.bottom) / 2});
                                                // OK and Cancel are looked up on the page, not on
                                                // the dialog around it, so the click goes to the
                                                // handle with a point just inside the button.
                                                session.Click(::GetDlgItem(page->m_hWnd, button), POINT{3, 3});
                                            });
                            session.Click(IDC_EDITBULLET_EDIT);
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_TRUE(opened);
        EXPECT_EQ(preset, u"Alpha Face") << "the bullet's face is preselected";
        ASSERT_NE(Written(), nullptr);
        const esFont& font = Written()->m_font;
        if (button == IDOK)
        {
            EXPECT_EQ(Written()->m_wCode, u'Q');
            // All three face references must change together; one left on the old face could draw
            // the character from the wrong font.
            EXPECT_EQ(font.m_wFontID, beta);
            EXPECT_EQ(font.m_wRefFont1, beta);
            EXPECT_EQ(font.m_wRefFont2, beta);
            EXPECT_EQ(Item(0x5121)->GetIntValue(), 1);
        }
        else
        {
            EXPECT_EQ(Written()->m_wCode, 108);
            EXPECT_EQ(font.m_wRefFont1, alpha);
        }
    }
}

// Font... opens the paragraph font dialog with the size fixed and the bullet as its sample; a
// style chosen there reaches the written bullet on OK and not on Cancel.
TEST_F(BulletDialog, TheFontButtonEditsTheBulletFontInTheParagraphFontDialog)
{
    paratest::NamedFaces faces;
    CleanRecent recent;
    if (!faces.ready) GTEST_SKIP() << "the program's faces cannot be installed here";
    for (int button : {IDOK, IDCANCEL})
    {
        SCOPED_TRACE(button);
        bag = std::make_unique<esPropManager>(&sheet);
        // The code is a letter so that the sample text handed to the font dialog can be compared
        // as plain "Q".
        auto* style = new esBultStyle(u'Q');
        style->m_wFont = faces.Font(sheet, faces.Id(u"Alpha Face"));
        Fill(style);
        epDlgEditBullet dialog(bag.get(), &presets, nullptr, TRUE, nullptr);
        // Starts as true, so the check after DoModal fails if the font dialog did not open.
        bool sizeEnabled = true;
        std::u16string sample;
        int height = 0;
        session.OnModal(IDD_EDITBULLET,
                        [&](HWND)
                        {
                            // Read from the working bullet before the font dialog opens, because
                            // the height in use is not known beforehand. The written bullet must
                            // still have it after either button.
                            height = dialog.GetWorkingBullet()->m_font.m_nHeight;
                            // The helper registers the font dialog's callback, so it comes before
                            // the click on Font. The last argument is the button that closes that
                            // dialog, and bold is chosen in both rounds.
                            paratest::OnParaFontChoosingBold(
                                session,
                                [&](epDlgParaFont& font, HWND h)
                                {
                                    EXPECT_TRUE(font.IsFixedSize());
                                    sample = font.GetSampleText().GetString();
                                    sizeEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_PARAFONT_SIZE)) != FALSE;
                                },
                                button);
                            session.Click(IDC_EDITBULLET_FONT);
                            session.Click(IDOK);
                        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        session.ExpectModalsDone();
        EXPECT_FALSE(sizeEnabled);
        EXPECT_EQ(sample, u"Q");
        ASSERT_NE(Written(), nullptr);
        EXPECT_EQ(Written()->m_font.IsBold(), button == IDOK ? 1 : 0);
        EXPECT_EQ(Written()->m_font.m_nHeight, height) << "the size is not the dialog's";
    }
}

// The tag text dialog's Font... shows the label typed so far in the paragraph font dialog and
// keeps the font chosen there.
TEST_F(BulletDialog, TheTagTextFontIsEditedWithTheLabelAsSample)
{
    paratest::NamedFaces faces;
    CleanRecent recent;
    if (!faces.ready) GTEST_SKIP() << "the program's faces cannot be installed here";
    esBulletObj bullet;
    bullet.InitSymbol(127);
    // Bold and italic are cleared first, so the bold found at the end can only come from the font
    // dialog.
    bullet.m_font.m_dwFlags &= ~(DWORD)3;
    epDlgHeadText dialog(&bullet, nullptr);
    std::u16string sample;
    session.OnModal(IDD_HEADTEXT,
                    [&](HWND)
                    {
                        // The spaces show that the label is trimmed already when it becomes the
                        // sample, before this dialog's OK.
                        session.Edit(IDC_HEADTEXT_TEXT).Type(u" Ex ");
                        paratest::OnParaFontChoosingBold(
                            session, [&](epDlgParaFont& font, HWND) { sample = font.GetSampleText().GetString(); }, IDOK);
                        session.Click(IDC_HEADTEXT_FONT);
                        session.Click(IDOK);
                    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(sample, u"Ex");
    // The results are read from the dialog after it has closed, through its getters and not from
    // the bullet passed in.
    EXPECT_EQ(dialog.GetFont().IsBold(), 1);
    EXPECT_EQ(std::u16string(dialog.GetText().GetString()), u"Ex");
}
} // namespace
