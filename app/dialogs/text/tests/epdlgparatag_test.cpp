// The paragraph tag dialog driven through its window: the tag page's states and checks, what
// OK writes into the bag, and the two tag list pages over a document and the global sheet.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/text/epdlgedgestyle.h"
#include "app/dialogs/text/epdlgparafont.h"
#include "app/dialogs/text/epdlgparatag.h"
#include "app/dialogs/text/epheadlist.h"
#include "app/dialogs/text/eptabparatag.h"
#include "app/dialogs/text/eptabtaglist.h"
#include "app/dialogs/text/tests/edgetemplatefixture.h"
#include "app/dialogs/text/tests/paratagcontrols.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/dialogs/text/tests/tagstyles.h"
#include "document/core/esprop.h"
#include "document/style/esbultstyle.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/testing/globalsheet_fixture.h"
#include "document/testing/laidtext_fixture.h"
#include "testsupport/testsupport.h"
#include "ui/tests/uifixture.h"

namespace
{
constexpr WORD kTagGroup = 0x5100;

using tagtest::Tag;

class ParaTagDialog : public ::testing::Test
{
protected:
    ParaTagDialog()
        : host({{2081, u"Tag"}, {2082, u"Document Tags"}, {2083, u"Predefined Tags"}, {2321, u"Left\tCentre\tRight\t"},
                {2515, u"mm"}, {2517, u"lines"}}),
          text(4)
    {
    }
    void SetUp() override { globalData.UpdateFonts(); }
    void TearDown() override { CWnd::DeleteTempMap(); }

    esStyleSheet* sheet() { return text.doc.GetStyleSheet(); }
    WORD Store(esStyleSheet* in, const char16_t* t, WCHAR code = 127) { return (WORD)in->m_bulletSheet.GetIndex(Tag(t, code)); }
    void SetTag(esPara* para, WORD tag)
    {
        esParaStyle* style = para->GetStyle(sheet())->Clone();
        style->m_wBullet = tag;
        ASSERT_TRUE(para->ApplyStyleClone(sheet(), style, nullptr));
    }
    // The bag the view fills for a selection without a tag.
    void Untagged() { bag.GetPropGroup(kTagGroup, nullptr)->AddItem(0x511D, (DWORD)0); }
    // The bag of a selection whose paragraphs carry this tag.
    void Tagged(WORD tag)
    {
        sheet()->m_bulletSheet[tag]->LoadProp(&bag, text.paras[1]);
        bag.GetPropGroup(kTagGroup, nullptr)->AddItem(0x511D, (DWORD)0);
    }
    // Runs the dialog over the bag; act works on it while it is open and ends it.
    int Run(esPara* para, const std::function<void(epDlgParaTag&, HWND)>& act)
    {
        dialog = std::make_unique<epDlgParaTag>(&bag, para, nullptr, nullptr);
        session.OnModal(IDD_PARATAG, [&](HWND hwnd) { act(*dialog, hwnd); });
        const int result = (int)dialog->DoModal();
        session.ExpectModalsDone();
        return result;
    }
    void Click(CWnd* page, int id)
    {
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(page->m_hWnd, id));
        session.PumpUntilIdle();
    }
    static BOOL Enabled(CWnd* page, int id) { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, id)); }
    static BOOL Visible(CWnd* page, int id) { return ::IsWindowVisible(::GetDlgItem(page->m_hWnd, id)); }
    void Ok() { session.Click(IDOK); }

    uitest::UserFolders folders;
    paratest::TextHost host;
    paratest::DocumentColours colours;
    edgetest::Messages messages;
    ui::Session session;
    LaidText text;
    esPropManager bag{text.doc.GetStyleSheet()};
    estest::FreshGlobalSheet fresh;
    // After the sheet: the dialog's predefined list holds styles of the global sheet, so the
    // dialog goes first.
    std::unique_ptr<epDlgParaTag> dialog;
};
} // namespace

// Several paragraphs: no type radio, no "Set as a predefined tag", no update-all box; one
// paragraph: both boxes, "Head Text" disabling the custom indent and its controls.
TEST_F(ParaTagDialog, TheSelectionDecidesTheTypeRadiosAndOptionBoxes)
{
    Untagged();
    Run(nullptr, [&](epDlgParaTag& d, HWND) {
        epTabParaTag* page = d.GetTagPage();
        ASSERT_NE(page, nullptr);
        for (int id : {IDC_TAG_FIXED, IDC_TAG_AUTO, IDC_TAG_HEADTEXT, IDC_TAG_PREDEFINE})
            EXPECT_FALSE(Enabled(page, id)) << id;
        EXPECT_FALSE(Visible(page, IDC_TAG_UPDATE_ALL));
        session.Click(IDCANCEL);
    });
    Run(text.paras[1], [&](epDlgParaTag& d, HWND) {
        epTabParaTag* page = d.GetTagPage();
        EXPECT_TRUE(Enabled(page, IDC_TAG_FIXED));
        EXPECT_TRUE(Enabled(page, IDC_TAG_HEADTEXT));
        EXPECT_TRUE(Enabled(page, IDC_TAG_PREDEFINE));
        EXPECT_TRUE(Visible(page, IDC_TAG_UPDATE_ALL));
        EXPECT_TRUE(Enabled(page, IDC_TAG_CUSTOM));
        EXPECT_TRUE(Enabled(page, IDC_TAG_INDENT_MODE));
        page->CheckRadioButton(IDC_TAG_FIXED, IDC_TAG_HEADTEXT, IDC_TAG_HEADTEXT);
        Click(page, IDC_TAG_HEADTEXT);
        EXPECT_EQ(page->GetTypeRadio(), 2);
        EXPECT_FALSE(Enabled(page, IDC_TAG_CUSTOM));
        EXPECT_FALSE(Enabled(page, IDC_TAG_INDENT_MODE));
        EXPECT_FALSE(Enabled(page, IDC_TAG_INDENT));
        session.Click(IDCANCEL);
    });
}

// The custom indent entry with an empty value refuses OK with the message; a value lets it by.
TEST_F(ParaTagDialog, ACustomIndentWithoutValueRefusesOk)
{
    Untagged();
    const int result = Run(text.paras[1], [&](epDlgParaTag& d, HWND) {
        epTabParaTag* page = d.GetTagPage();
        ::SetWindowTextW(::GetDlgItem(page->m_hWnd, IDC_TAG_CONTENT), u"例");
        session.PumpUntilIdle();
        ::SendDlgItemMessageW(page->m_hWnd, IDC_TAG_CUSTOM, BM_SETCHECK, BST_UNCHECKED, 0);
        Click(page, IDC_TAG_CUSTOM);
        ::SendDlgItemMessageW(page->m_hWnd, IDC_TAG_CUSTOM, BM_SETCHECK, BST_CHECKED, 0);
        Click(page, IDC_TAG_CUSTOM);
        page->OnChangeNotify(0x5136, 4);
        ::SetWindowTextW(::GetDlgItem(page->m_hWnd, IDC_TAG_INDENT), u"");
        session.PumpUntilIdle();
        Ok();
        session.PumpUntilIdle();
        ASSERT_EQ(messages.texts.size(), 1u) << "the dialog stays open";
        EXPECT_EQ(messages.texts[0], u"必须填写缩进值");
        EXPECT_EQ(messages.types[0] & MB_ICONMASK, (UINT)MB_ICONINFORMATION);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
}

// A template on the selection's tag locks "Between Body".
TEST_F(ParaTagDialog, ATemplateLocksTheDistance)
{
    const int edge = sheet()->m_edgeSheet.GetIndex(edgetest::Template(1000));
    ASSERT_GE(edge, 0);
    esBultStyle* framed = Tag(u"[F]");
    framed->m_wEdge = (WORD)edge;
    const WORD tag = (WORD)sheet()->m_bulletSheet.GetIndex(framed);
    Tagged(tag);
    Run(text.paras[1], [&](epDlgParaTag& d, HWND) {
        epTabParaTag* page = d.GetTagPage();
        ASSERT_NE(page->GetWorkingTemplate(), nullptr);
        EXPECT_FALSE(Enabled(page, IDC_TAG_DISTANCE));
        EXPECT_TRUE(Enabled(page, IDC_TAG_CLEAR));
        Click(page, IDC_TAG_CLEAR);
        EXPECT_TRUE(Enabled(page, IDC_TAG_DISTANCE)) << "cleared";
        EXPECT_EQ(page->GetChangeMask() & EP_TAG_TEMPLATE, EP_TAG_TEMPLATE);
        session.Click(IDCANCEL);
    });
}

// Switching to the absolute indent keeps the relative value for the way back.
TEST_F(ParaTagDialog, TheAbsoluteModeKeepsTheRelativeValue)
{
    Untagged();
    Run(text.paras[1], [&](epDlgParaTag& d, HWND) {
        epTabParaTag* page = d.GetTagPage();
        HWND edit = ::GetDlgItem(page->m_hWnd, IDC_TAG_INDENT);
        page->OnChangeNotify(0x5136, 4);
        page->OnChangeNotify(0x5137, 120);
        page->OnChangeNotify(0x5136, 5);
        EXPECT_EQ(page->GetIndentIndex(), 5);
        EXPECT_EQ(page->GetWorkingStyle().m_byFlags & 0x20, 0x20);
        page->OnChangeNotify(0x5137, 75);
        EXPECT_EQ(page->GetWorkingStyle().m_wStart, 75);
        page->OnChangeNotify(0x5136, 4);
        EXPECT_EQ(page->GetWorkingStyle().m_wStart, 120) << "the relative value is back";
        EXPECT_EQ(page->GetWorkingStyle().m_byFlags & 0x20, 0);
        WCHAR shown[32] = {};
        ::GetWindowTextW(edit, shown, 32);
        EXPECT_EQ(std::u16string(shown).substr(0, 3), u"1.2");
        session.Click(IDCANCEL);
    });
}

// A new tag with a text: OK stores it and names it in the bag; no text and no template: the
// chosen style has no head (code 32).
TEST_F(ParaTagDialog, OkStoresANewTagAndAnEmptyOneClearsTheHead)
{
    Untagged();
    const int count = sheet()->m_bulletSheet.GetCount();
    EXPECT_EQ(Run(text.paras[1], [&](epDlgParaTag& d, HWND) {
        ::SetWindowTextW(::GetDlgItem(d.GetTagPage()->m_hWnd, IDC_TAG_CONTENT), u"例");
        session.PumpUntilIdle();
        Ok();
    }), IDOK);
    EXPECT_TRUE(dialog->GetChanged());
    esPropItem* index = bag.FindGroup(kTagGroup)->Find(0x5125);
    ASSERT_NE(index, nullptr);
    EXPECT_TRUE(index->IsModified());
    EXPECT_GE(sheet()->m_bulletSheet.GetCount(), count + 1);
    const esBultStyle* stored = sheet()->m_bulletSheet[index->GetIntValue() ? index->GetIntValue() : (int)index->GetDWordValue()];
    EXPECT_EQ(stored->m_strPrefix, zwstr(u"例"));
    EXPECT_TRUE(stored->IsTag());
    esBultStyle chosen(u' ');
    dialog->GetTagStyle(&chosen);
    EXPECT_EQ(chosen.m_strPrefix, zwstr(u"例"));

    esPropManager other(sheet());
    other.GetPropGroup(kTagGroup, nullptr)->AddItem(0x511D, (DWORD)0);
    epDlgParaTag empty(&other, text.paras[2], nullptr, nullptr);
    session.OnModal(IDD_PARATAG, [&](HWND) { Ok(); });
    EXPECT_EQ(empty.DoModal(), IDOK);
    session.ExpectModalsDone();
    esBultStyle none(u'*');
    empty.GetTagStyle(&none);
    EXPECT_EQ(none.m_wCode, 32);
}

// A tag taken from the document page: every part counts as changed, and OK writes them all into
// the selection's items.
TEST_F(ParaTagDialog, ATagFromAListWritesEveryPart)
{
    const WORD key = Store(sheet(), u"[Key]");
    const WORD note = Store(sheet(), u"[Note]");
    SetTag(text.paras[0], key);
    SetTag(text.paras[2], note);
    Tagged(key);
    Run(text.paras[1], [&](epDlgParaTag& d, HWND) {
        epTabTagList* docs = d.GetDocumentPage();
        ASSERT_NE(docs, nullptr);
        ASSERT_EQ(docs->GetListBox().GetCount(), 2);
        docs->GetListBox().SetCurSel(1);
        docs->OnUse();
        EXPECT_EQ(d.GetTab().GetActivePage(), d.GetTagPage());
        EXPECT_EQ(d.GetTagPage()->GetChangeMask(), (DWORD)0x1F8F1F);
        Ok();
    });
    esPropGroup* group = bag.FindGroup(kTagGroup);
    EXPECT_EQ(std::u16string(group->Find(0x5138)->GetStringValue()), u"[Note]");
    for (WORD id : {0x5138, 0x5134, 0x5135, 0x5137, 0x5136, 0x5133, 0x5129, 0x5128, 0x5130, 0x5132})
        EXPECT_TRUE(group->Find(id)->IsModified()) << std::hex << id;
}

namespace
{
// The predefined tags of the global sheet, made from texts.
std::vector<WORD> Predefine(std::initializer_list<const char16_t*> texts)
{
    esStyleSheet* gs = esStyleSheet::GetGlobalSheet()->GetStyleSheet();
    std::vector<WORD> indexes;
    for (const char16_t* t : texts) indexes.push_back((WORD)gs->m_bulletSheet.GetIndex(Tag(t, 31)));
    esStyleSheet::GetGlobalSheet()->RestHeadList(indexes.data(), (UINT)indexes.size());
    return indexes;
}
} // namespace

// Deleting the last line selects the new last one; a middle line, the one that moved up.
TEST_F(ParaTagDialog, DeletingALineSelectsItsNeighbour)
{
    Predefine({u"[A]", u"[B]", u"[C]", u"[D]"});
    Untagged();
    Run(text.paras[1], [&](epDlgParaTag& d, HWND) {
        epTabTagList* page = d.GetPredefinedPage();
        ASSERT_NE(page, nullptr);
        CListBox& box = page->GetListBox();
        ASSERT_EQ(box.GetCount(), 4);
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page->m_hWnd, IDC_TAGLIST_PREDEFINE)));
        box.SetCurSel(3);
        page->UpdateButtons();
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page->m_hWnd, IDC_TAGLIST_DELETE)));
        page->OnDelete();
        EXPECT_EQ(box.GetCount(), 3);
        EXPECT_EQ(box.GetCurSel(), 2) << "the new last line";
        box.SetCurSel(1);
        page->OnDelete();
        EXPECT_EQ(box.GetCurSel(), 1);
        EXPECT_EQ(page->GetListBox().GetEntryIndex(1), 2) << "the line of [C] moved up";
        EXPECT_EQ(d.GetPredefinedList()->GetAt(1).flags & ES_HEAD_DELETED, ES_HEAD_DELETED);
        session.Click(IDCANCEL);
    });
}

// A document tag equal to a predefined one is marked and cannot be added again; adding another
// marks it and gives the predefined page a line.
TEST_F(ParaTagDialog, SetAsPredefinedMarksTheDocumentTag)
{
    Predefine({u"[Key]"});
    SetTag(text.paras[0], Store(sheet(), u"[Key]"));
    SetTag(text.paras[2], Store(sheet(), u"[Note]"));
    Untagged();
    Run(text.paras[1], [&](epDlgParaTag& d, HWND) {
        epTabTagList* docs = d.GetDocumentPage();
        epTabTagList* predefined = d.GetPredefinedPage();
        ASSERT_NE(docs, nullptr);
        ASSERT_EQ(docs->GetListBox().GetCount(), 2);
        EXPECT_EQ(d.GetDocumentList()->GetAt(0).flags & ES_HEAD_PREDEFINED, ES_HEAD_PREDEFINED);
        EXPECT_EQ(d.GetDocumentList()->GetAt(1).flags & ES_HEAD_PREDEFINED, 0);
        HWND set = ::GetDlgItem(docs->m_hWnd, IDC_TAGLIST_PREDEFINE);
        docs->GetListBox().SetCurSel(0);
        docs->UpdateButtons();
        EXPECT_FALSE(::IsWindowEnabled(set)) << "already predefined";
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(docs->m_hWnd, IDC_TAGLIST_DELETE))) << "a fixed tag of a paragraph";
        docs->GetListBox().SetCurSel(1);
        docs->UpdateButtons();
        EXPECT_TRUE(::IsWindowEnabled(set));
        ASSERT_EQ(predefined->GetListBox().GetCount(), 1);
        docs->OnSetPredefined();
        EXPECT_EQ(predefined->GetListBox().GetCount(), 2);
        EXPECT_EQ(d.GetDocumentList()->GetAt(1).flags & ES_HEAD_PREDEFINED, ES_HEAD_PREDEFINED);
        EXPECT_FALSE(::IsWindowEnabled(set));
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(tagtest::Predefined().size(), 1u) << "Cancel keeps the global list";
}

// Deleting a predefined tag and OK rewrites the global list and saves its file; Cancel changes
// neither sheet.
TEST_F(ParaTagDialog, DeletingAPredefinedTagRewritesTheListOnOk)
{
    const std::vector<WORD> made = Predefine({u"[A]", u"[B]"});
    const WORD note = Store(sheet(), u"[Note]", 31);
    ASSERT_TRUE(sheet()->SetAutoHead(3, note, nullptr));
    Untagged();
    auto deleteFirstOfBoth = [&](epDlgParaTag& d) {
        d.GetPredefinedPage()->GetListBox().SetCurSel(0);
        d.GetPredefinedPage()->OnDelete();
        d.GetDocumentPage()->GetListBox().SetCurSel(0);
        d.GetDocumentPage()->OnDelete();
    };
    std::filesystem::remove(std::filesystem::path(folders.Prodata() + "/Style202.dat"));
    Run(text.paras[1], [&](epDlgParaTag& d, HWND) {
        deleteFirstOfBoth(d);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(tagtest::Predefined(), made);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folders.Prodata() + "/Style202.dat")));
    int automatic = 0;
    sheet()->EnumAuotHeader([&](WORD, WORD) { automatic++; });
    EXPECT_EQ(automatic, 1);

    ASSERT_EQ(Run(text.paras[1], [&](epDlgParaTag& d, HWND) {
        deleteFirstOfBoth(d);
        d.GetTab().SelFromPWnd(d.GetTagPage());
        Ok();
    }), IDOK);
    dialog->ApplyResult();
    EXPECT_EQ(tagtest::Predefined(), std::vector<WORD>{made[1]});
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folders.Prodata() + "/Style202.dat")));
    automatic = 0;
    sheet()->EnumAuotHeader([&](WORD, WORD) { automatic++; });
    EXPECT_EQ(automatic, 0);
    EXPECT_EQ(bag.GetMessageFlags() & 0x100000u, 0x100000u);
}

// Without bag only the tag page exists and the result is 0.
TEST_F(ParaTagDialog, WithoutBagOnlyTheTagPage)
{
    epDlgParaTag lone(nullptr, nullptr, nullptr, nullptr);
    session.OnModal(IDD_PARATAG, [&](HWND hwnd) {
        EXPECT_EQ(lone.GetTab().GetPageCount(), 1);
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hwnd, IDC_PARATAG_DELETE)));
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(lone.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_EQ(lone.ApplyResult(), 0);
}

namespace
{
// The window's picture relative to the dialog's.
RECT Inside(HWND window, HWND dialog)
{
    RECT r{}, outer{};
    ::GetWindowRect(window, &r);
    ::GetWindowRect(dialog, &outer);
    return RECT{r.left - outer.left, r.top - outer.top, r.right - outer.left, r.bottom - outer.top};
}

std::string PicturePath(const char* name)
{
    return testsupport::DialogPicture(name);
}
} // namespace

// The tag page with a typed tag: its sample shows ink; the picture is kept.
TEST_F(ParaTagDialog, PictureOfTheTagPage)
{
    Untagged();
    Run(text.paras[1], [&](epDlgParaTag& d, HWND hwnd) {
        ::SetWindowTextW(::GetDlgItem(d.GetTagPage()->m_hWnd, IDC_TAG_CONTENT), u"例");
        session.PumpUntilIdle();
        ::InvalidateRect(hwnd, nullptr, TRUE);
        session.PumpUntilIdle();
        ui::Image image = session.Snapshot(hwnd);
        ASSERT_TRUE(image.valid());
        HWND preview = ::GetDlgItem(d.GetTagPage()->m_hWnd, IDC_TAG_PREVIEW + 1);
        ASSERT_NE(preview, nullptr);
        EXPECT_GT(image.InkApart(Inside(preview, hwnd), 30), 20) << "the sample with its tag";
        EXPECT_TRUE(image.SavePng(PicturePath("para-tag.png")));
        session.Click(IDCANCEL);
    });
}

// The document page with two tags draws a title band and a sample per line; an empty
// predefined page says so; the picture of the document page is kept.
TEST_F(ParaTagDialog, PictureOfTheTagLists)
{
    SetTag(text.paras[0], Store(sheet(), u"[Key]"));
    SetTag(text.paras[2], Store(sheet(), u"[Note]", 31));
    Untagged();
    Run(text.paras[1], [&](epDlgParaTag& d, HWND hwnd) {
        d.GetTab().SelFromPWnd(d.GetPredefinedPage());
        session.PumpUntilIdle();
        HWND empty = d.GetPredefinedPage()->GetListBox().m_hWnd;
        ::InvalidateRect(hwnd, nullptr, TRUE);
        session.PumpUntilIdle();
        ui::Image none = session.Snapshot(hwnd);
        ASSERT_TRUE(none.valid());
        EXPECT_GT(none.InkApart(Inside(empty, hwnd), 30), 10) << "the empty list's text";

        d.GetTab().SelFromPWnd(d.GetDocumentPage());
        CListBox& box = d.GetDocumentPage()->GetListBox();
        box.SetCurSel(0);
        ::InvalidateRect(hwnd, nullptr, TRUE);
        session.PumpUntilIdle();
        ui::Image image = session.Snapshot(hwnd);
        ASSERT_TRUE(image.valid());
        RECT first{}, second{};
        box.GetItemRect(0, &first);
        box.GetItemRect(1, &second);
        const RECT list = Inside(box.m_hWnd, hwnd);
        auto shifted = [&](RECT r) { return RECT{list.left + r.left, list.top + r.top, list.left + r.right, list.top + r.bottom}; };
        const RECT band = shifted(RECT{first.left, first.top, first.right, first.top + 18});
        const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
        const DWORD argb = 0xFF000000u | (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
        EXPECT_GT(image.Count(argb, band.left, band.top, band.right, band.bottom), (band.right - band.left) * 4)
            << "the selected line's title band";
        EXPECT_GT(image.InkApart(shifted(RECT{second.left, second.top + 18, second.right, second.bottom}), 30), 20)
            << "the second line's sample";
        EXPECT_TRUE(image.SavePng(PicturePath("tag-lists.png")));
        session.Click(IDCANCEL);
    });
}

// The title names the paragraph kind, its sub-kind, the indent level and the tag's kind.
TEST_F(ParaTagDialog, TheTitleNamesKindLevelAndOrigin)
{
    paratest::TextHost names({{2480, u"Body"}, {5073, u"Answer"}});
    struct Case
    {
        WORD key;
        WORD flags;
        const char16_t* title;
    } cases[] = {
        {0xFFFF, 0, u" / 预定义段落标签"},
        {0x0000, ES_HEAD_KIND_NORMAL, u" / Body / 普通"},
        {0x0200, ES_HEAD_KIND_AUTO, u" / Body / 缩进2级 / 自动"},
        {0x3000, ES_HEAD_KIND_EXTERNAL, u" / Body(Answer) / 外来"},
    };
    for (const Case& c : cases)
    {
        ESHEADER entry;
        entry.key = c.key;
        entry.flags = c.flags;
        EXPECT_EQ(std::u16string(epHeadListBox::GetTitle(entry).GetString()), c.title) << std::hex << c.key;
    }
}

// Delete shows only for a tagged selection and only on the tag page; No keeps the dialog, Yes
// empties the tag's items and ends with OK and a change.
TEST_F(ParaTagDialog, DeleteClearsTheSelectionsTag)
{
    Untagged();
    Run(text.paras[1], [&](epDlgParaTag&, HWND hwnd) {
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hwnd, IDC_PARATAG_DELETE))) << "no tag to delete";
        session.Click(IDCANCEL);
    });
    bag.RemoveAllItems();
    const WORD key = Store(sheet(), u"[Key]");
    Tagged(key);
    messages.answers = {IDNO, IDYES};
    const int result = Run(text.paras[1], [&](epDlgParaTag& d, HWND hwnd) {
        HWND del = ::GetDlgItem(hwnd, IDC_PARATAG_DELETE);
        EXPECT_TRUE(::IsWindowVisible(del));
        EXPECT_TRUE(::IsWindowEnabled(del));
        d.GetTab().SelFromPWnd(d.GetDocumentPage());
        d.SendMessage(WM_XTAB_ENTERPAGE, 1, 0);
        EXPECT_FALSE(::IsWindowEnabled(del)) << "only on the tag page";
        d.GetTab().SelFromPWnd(d.GetTagPage());
        d.SendMessage(WM_XTAB_ENTERPAGE, 0, 0);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PARATAG_DELETE, BN_CLICKED), (LPARAM)del);
        session.PumpUntilIdle();
        EXPECT_TRUE(::IsWindow(hwnd)) << "No keeps the dialog";
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PARATAG_DELETE, BN_CLICKED), (LPARAM)del);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(messages.texts.size(), 2u);
    EXPECT_EQ(messages.texts[0], u"确认要删除选定段落标签吗？");
    EXPECT_TRUE(dialog->GetChanged());
    esPropGroup* group = bag.FindGroup(kTagGroup);
    EXPECT_EQ(std::u16string(group->Find(0x5138)->GetStringValue()), u"");
    EXPECT_TRUE(group->Find(0x5125)->IsModified());
    EXPECT_EQ(group->Find(0x5125)->GetIntValue(), 0);
    esBultStyle chosen(127);
    dialog->GetTagStyle(&chosen);
    EXPECT_EQ(chosen.m_wCode, sheet()->m_bulletSheet[0]->m_wCode);
}

// Font... opens the paragraph font dialog over the tag's font items: Cancel changes nothing.
// Set... opens the item template dialog: Cancel keeps the page's template as it was.
TEST_F(ParaTagDialog, TheFontAndTemplateDialogsOpenFromThePage)
{
    Untagged();
    int fonts = 0, templates = 0;
    Run(text.paras[1], [&](epDlgParaTag& d, HWND) {
        epTabParaTag* page = d.GetTagPage();
        const DWORD before = page->GetChangeMask();
        session.OnModal(IDD_PARA_FONT, [&](HWND) {
            fonts++;
            EXPECT_NE(bag.FindGroup(0x5000), nullptr) << "the tag font's items";
            session.Click(IDCANCEL);
        });
        Click(page, IDC_TAG_FONT);
        EXPECT_EQ(page->GetChangeMask(), before);
        session.OnModal(IDD_EDGESTYLE, [&](HWND) {
            templates++;
            session.Click(IDCANCEL);
        });
        Click(page, IDC_TAG_SET_TEMPLATE);
        EXPECT_EQ(page->GetWorkingTemplate(), nullptr);
        EXPECT_EQ(page->GetChangeMask(), before);
        EXPECT_TRUE(Enabled(page, IDC_TAG_DISTANCE));
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(fonts, 1);
    EXPECT_EQ(templates, 1);
}
