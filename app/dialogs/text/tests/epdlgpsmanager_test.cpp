// The paragraph style manager and its style lists driven through their windows over a document
// sheet with the built-in kinds' templates: the rows and their hit parts, the links and check
// boxes under the mouse, the sort order, deleting rows, the best match on opening, Cancel's
// question, what Update and Apply commit, and saving and reading paragraph-style files.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/text/epdlgnewstyle.h"
#include "app/dialogs/text/epdlgparafont.h"
#include "app/dialogs/text/epdlgparastyle.h"
#include "app/dialogs/text/epdlgpsmanager.h"
#include "app/dialogs/text/epparastylelist.h"
#include "app/dialogs/text/tests/edgetemplatefixture.h"
#include "app/dialogs/text/tests/stylemanagerfixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/dialogs/text/tests/parafontstep.h"
#include "base/zsystem.h"
#include "document/para/esparamodel.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"
#include "document/testing/compos_fixture.h"
#include "testsupport/testsupport.h"
#include "ui/tests/uifixture.h"

namespace
{
ESCOMPOS Word(int nature, int level, int belong, int genre)
{
    ESCOMPOS c = compostest::Compos(genre, nature, level, belong);
    c.set_perfected(1);
    return c;
}

class ManagerDialog : public edgetest::StyleManagerTest
{
protected:
    ManagerDialog()
        : StyleManagerTest({{9001, u"Edit"},
                            {9002, u"Delete"},
                            {9003, u"Copy"},
                            {9501, u"Discard the changes?"},
                            {9503, u"Delete the checked styles?"},
                            {7220, u"Paragraph styles"},
                            {2534, u"Read-only: %s"},
                            {2480, u"Body text"},
                            {2484, u"Title"},
                            {2481, u"Heading 1"},
                            {2482, u"Heading 2"},
                            {7211, u"Question head"},
                            {5070, u"Body"},
                            {5071, u"Titles"},
                            {5072, u"Question"},
                            {5073, u"Answer"},
                            {5074, u"Explanation"},
                            {5076, u"Quotes"},
                            {5077, u"Captions"},
                            {2246, u"Regular\tBold\tItalic\tBold Italic\t"}})
    {
    }

    // A second body template after the first, equal to it in every sort key.
    void AddSecondBody(short spacing)
    {
        const esParaTmpl* first = sheet.m_paraTmpls.GetHead()->m_pTmpl;
        auto* copy = first->Clone();
        copy->m_nSpacing = spacing;
        sheet.m_paraTmpls.Add(copy);
    }
    std::vector<DWORD> Templates() const
    {
        std::vector<DWORD> words;
        for (const esParaTmplItem* i = sheet.m_paraTmpls.GetHead(); i; i = i->Next())
            words.push_back(i->m_pTmpl->m_compos.value() ^ ((DWORD)i->m_pTmpl->m_nSpacing << 16));
        return words;
    }
    // The middle of a row's part in the list's client coordinates.
    POINT PartPoint(epParaStyleListBox& list, int row, int part)
    {
        RECT r{};
        list.GetItemRect(row, &r);
        const int h = epParaStyleListBox::StripHeight();
        const int y = r.top + h / 2;
        for (int x = r.left; x < r.right; x++)
            if (list.HitTest(POINT{x, y}) == ((row << 8) | part))
            {
                int end = x;
                while (end + 1 < r.right && list.HitTest(POINT{end + 1, y}) == ((row << 8) | part))
                    end++;
                return POINT{(x + end) / 2, y};
            }
        ADD_FAILURE() << "no part " << part << " on row " << row;
        return POINT{r.left, y};
    }
};

// Rows are 70 pixels high on page 1 and 50 elsewhere; a hit is (row << 8) | part across the
// header strip: the check box, the label, the three links, and 255 below the strip.
TEST_F(ManagerDialog, RowsAndTheirHitParts)
{
    const ESCOMPOS body = Word(0, 0, 0, 0);
    epDlgPsManager dialog(&sheet, &body, nullptr);
    session.OnModal(
        IDD_PSMANAGER,
        [&](HWND)
        {
            epParaStyleListBox& list = dialog.GetPage(0)->GetList();
            EXPECT_EQ(dialog.GetPage(1)->GetList().GetRowHeight(), zPixel(70));
            EXPECT_EQ(list.GetRowHeight(), zPixel(50));
            ASSERT_GE(list.GetCount(), 1);
            RECT r{};
            list.GetItemRect(0, &r);
            EXPECT_EQ(r.bottom - r.top, zPixel(50));
            const int h = epParaStyleListBox::StripHeight();
            EXPECT_EQ(list.HitTest(POINT{r.left + h / 2, r.top + h / 2}), 0 << 8 | 0) << "the check box";
            EXPECT_EQ(list.HitTest(POINT{r.left + h + 10, r.top + h / 2}), 0 << 8 | 1) << "the label";
            EXPECT_EQ(list.HitTest(POINT{r.left + 10, r.top + h + 5}), 0 << 8 | 255) << "the sample";
            EXPECT_EQ(list.HitTest(POINT{r.right - zPixel(8), r.top + h / 2}) & 0xFF, 4) << "the right link";
            for (int part : {2, 3, 4})
                PartPoint(list, 0, part);
            if (dialog.GetPage(1)->GetList().GetCount() > 1)
            {
                epParaStyleListBox& titles = dialog.GetPage(1)->GetList();
                RECT second{};
                titles.GetItemRect(1, &second);
                EXPECT_EQ(titles.HitTest(POINT{second.left + h + 10, second.top + 2}), 1 << 8 | 1);
            }
            EXPECT_EQ(list.HitTest(POINT{r.left + 5, 30000}), -1);
            session.Click(IDCANCEL);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// The links are drawn only on the selected row, but live on every row: a press on another
// row's link selects it and the release runs the link; a press on one link and a release on
// another runs nothing; a double click on the check box does not edit.
TEST_F(ManagerDialog, LinksAreDrawnOnTheSelectedRowAndLiveOnEveryRow)
{
    AddSecondBody(300);
    const ESCOMPOS body = Word(0, 0, 0, 0);
    epDlgPsManager dialog(&sheet, &body, nullptr);
    int edits = 0;
    session.OnModal(IDD_PSMANAGER,
                    [&](HWND)
                    {
                        epTabParaStyleList* page = dialog.GetPage(0);
                        epParaStyleListBox& list = page->GetList();
                        ASSERT_EQ(list.GetCount(), 2);
                        list.SetCurSel(0);
                        list.Invalidate();
                        session.PumpUntilIdle();
                        ui::Image shot = session.SurfaceSnapshot(list.GetSafeHwnd());
                        ASSERT_TRUE(shot.valid());
                        const POINT link0 = PartPoint(list, 0, 3), link1 = PartPoint(list, 1, 3);
                        const int h = epParaStyleListBox::StripHeight();
                        auto inkAt = [&](POINT p) {
                            return shot.InkApart(
                                RECT{p.x - zPixel(12), p.y - h / 2 + 2, p.x + zPixel(12), p.y + h / 2 - 2},
                                60);
                        };
                        EXPECT_GT(inkAt(link0), 0) << "the selected row shows its links";
                        EXPECT_EQ(inkAt(link1), 0) << "another row shows none";

                        // Duplicate (the middle link) on the unselected row: selected by the press, run by
                        // the release.
                        session.Click(list.GetSafeHwnd(), link1);
                        session.PumpUntilIdle();
                        EXPECT_EQ(list.GetCurSel() >= 0, true);
                        EXPECT_EQ(page->GetCount(), 3) << "the duplicate joined the page";

                        // Press on one link, release on another: nothing.
                        const int count = page->GetCount();
                        const int row = list.GetCurSel();
                        session.Drag(list.GetSafeHwnd(), PartPoint(list, row, 3), PartPoint(list, row, 4), 2);
                        session.PumpUntilIdle();
                        EXPECT_EQ(page->GetCount(), count);

                        // A double click on the check box toggles twice and opens no editor.
                        session.OnModal(IDD_PARASTYLE,
                                        [&](HWND)
                                        {
                                            edits++;
                                            session.Click(IDCANCEL);
                                        });
                        session.Advance(1000);
                        session.DoubleClick(list.GetSafeHwnd(), PartPoint(list, row, 0));
                        session.PumpUntilIdle();
                        EXPECT_EQ(edits, 0);
                        // A double click on the selected row's label does.
                        session.Advance(1000);
                        session.DoubleClick(list.GetSafeHwnd(), PartPoint(list, list.GetCurSel(), 1));
                        session.PumpUntilIdle();
                        EXPECT_EQ(edits, 1);
                        messages.answers.push_back(IDYES);
                        session.Click(IDCANCEL);
                    });
    dialog.DoModal();
}

// A click on a check box flips the model's mark; equal rows keep the box's order; deleting the
// only row leaves no selection and an empty preview.
TEST_F(ManagerDialog, ChecksOrderAndDeletingTheOnlyRow)
{
    AddSecondBody(300);
    const ESCOMPOS body = Word(0, 0, 0, 0);
    epDlgPsManager dialog(&sheet, &body, nullptr);
    session.OnModal(IDD_PSMANAGER,
                    [&](HWND)
                    {
                        epTabParaStyleList* page = dialog.GetPage(0);
                        epParaStyleListBox& list = page->GetList();
                        ASSERT_EQ(list.GetCount(), 2);
                        EXPECT_EQ(list.GetEntry(0)->GetModel()->GetSpacingValue(),
                                  sheet.m_paraTmpls.GetHead()->m_pTmpl->m_nSpacing);
                        EXPECT_EQ(list.GetEntry(1)->GetModel()->GetSpacingValue(), 300)
                            << "equal rows keep their order";
                        const int before = list.GetEntry(1)->GetModel()->IsSelected();
                        session.Click(list.GetSafeHwnd(), PartPoint(list, 1, 0));
                        EXPECT_NE(list.GetEntry(1)->GetModel()->IsSelected(), before);
                        EXPECT_EQ(page->GetCheckedCount(), before ? 1 : 2);
                        // Delete both rows through the right link, confirming each.
                        for (int left = 2; left > 0; left--)
                        {
                            const int row = list.GetCurSel();
                            ASSERT_GE(row, 0);
                            messages.answers.push_back(IDOK);
                            session.Click(list.GetSafeHwnd(), PartPoint(list, row, 4));
                            session.PumpUntilIdle();
                            EXPECT_EQ(list.GetCount(), left - 1);
                        }
                        EXPECT_EQ(list.GetCurSel(), -1) << "no selection";
                        EXPECT_EQ(page->GetSelectedModel(), nullptr);
                        EXPECT_FALSE(dialog.GetPreview().GetPreview().HasSample()) << "the preview is empty";
                        EXPECT_FALSE(IsWindowEnabled(session.Find(session.Scope(), IDC_PSMANAGER_APPLY)));
                        messages.answers.push_back(IDYES);
                        session.Click(IDCANCEL);
                    });
    dialog.DoModal();
}

namespace
{
// The list's rows painted one under another into a bitmap of their own, as the list paints them.
std::vector<COLORREF> PaintRows(epParaStyleListBox& list, int width)
{
    const int h = list.GetRowHeight(), rows = list.GetCount();
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, h * rows);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    for (int i = 0; i < rows; i++)
    {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_LISTBOX;
        item.itemID = (UINT)i;
        item.hDC = mem;
        item.rcItem = RECT{0, i * h, width, (i + 1) * h};
        list.DrawItem(&item);
    }
    std::vector<COLORREF> pixels;
    for (int y = 0; y < h * rows; y++)
        for (int x = 0; x < width; x++)
            pixels.push_back(::GetPixel(mem, x, y));
    ::SelectObject(mem, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(mem);
    return pixels;
}

// Pixels of a rectangle that are not the colour.
int OtherThan(const std::vector<COLORREF>& pixels, int width, const RECT& r, COLORREF colour)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
            n += pixels[(size_t)y * width + x] != colour ? 1 : 0;
    return n;
}
} // namespace

// Each row paints its parts where they belong: the strip in the face colour (the selected row's
// in the highlight) with its check box and label, the links on the selected row alone, and the
// sample inside its area over the back colour; painting the rows again gives the same pixels.
TEST_F(ManagerDialog, RowsPaintTheirPartsAndARepaintGivesTheSamePixels)
{
    const ESCOMPOS heading = Word(2, 0, 1, 2);
    epDlgPsManager dialog(&sheet, &heading, nullptr);
    session.OnModal(
        IDD_PSMANAGER,
        [&](HWND)
        {
            epParaStyleListBox& list = dialog.GetActivePage()->GetList();
            ASSERT_GE(list.GetCount(), 2);
            list.SetCurSel(1);
            list.GetEntry(0)->GetModel()->SetSel(1);
            list.GetEntry(1)->GetModel()->SetSel(0);
            constexpr int kWidth = 360;
            const int h = list.GetRowHeight(), strip = epParaStyleListBox::StripHeight();
            const std::vector<COLORREF> first = PaintRows(list, kWidth);
            for (int row = 0; row < 2; row++)
            {
                SCOPED_TRACE(row);
                const int top = row * h;
                const COLORREF face = ::GetSysColor(row == 1 ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
                const COLORREF ink = ::GetSysColor(COLOR_BTNTEXT), window = ::GetSysColor(COLOR_WINDOW);
                EXPECT_EQ(first[(size_t)top * kWidth + kWidth - 1], face) << "the strip";
                EXPECT_EQ(first[(size_t)(top + 1) * kWidth + 1], ink) << "the check box's frame";
                EXPECT_EQ(first[(size_t)(top + 3) * kWidth + 3], window) << "inside the check box";
                const RECT mark{4, top + 4, strip - 4, top + strip - 4};
                EXPECT_EQ(OtherThan(first, kWidth, mark, window) > 3, row == 0) << "the check mark";
                EXPECT_GT(OtherThan(first, kWidth, RECT{strip + 4, top, kWidth / 2, top + strip}, face), 10)
                    << "the label";
                EXPECT_EQ(OtherThan(first, kWidth, RECT{kWidth - zPixel(60), top, kWidth, top + strip}, face) > 10,
                          row == 1)
                    << "links on the selected row alone";
                const COLORREF back = first[(size_t)(top + h - 1) * kWidth];
                const int left = zPixel(5) + zPixel(16), right = kWidth - zPixel(5);
                EXPECT_GT(OtherThan(first, kWidth, RECT{left, top + strip, right, top + h}, back), 20) << "the sample";
                EXPECT_EQ(OtherThan(first, kWidth, RECT{0, top + strip, left - zPixel(16), top + h}, back), 0)
                    << "nothing left of the sample's area";
                EXPECT_EQ(OtherThan(first, kWidth, RECT{right, top + strip, kWidth, top + h}, back), 0)
                    << "nothing right of it";
            }
            EXPECT_EQ(PaintRows(list, kWidth), first) << "a repaint";
            EXPECT_EQ(PaintRows(list, kWidth), first) << "and another";
            messages.answers.push_back(IDYES);
            session.Click(IDCANCEL);
        });
    dialog.DoModal();
}

// Equal on level, nature, exam head, next type and bullet type: the box's order; otherwise
// lower level, lower nature, higher exam head, lower next type, higher bullet type first.
TEST(ParaStyleOrder, IsBeforeFollowsTheSortKeys)
{
    auto w = [](int nature, int level, int head, int next, int bullet)
    {
        ESCOMPOS c;
        c.set_nature(nature), c.set_level(level), c.set_examhead(head), c.set_follower(next),
            c.set_bullet(bullet);
        return c;
    };
    const struct
    {
        ESCOMPOS x, y;
        BOOL before;
    } cases[] = {
        {w(0, 0, 0, 0, 0), w(0, 1, 0, 0, 0), TRUE},  {w(0, 1, 0, 0, 0), w(0, 0, 0, 0, 0), FALSE},
        {w(1, 0, 0, 0, 0), w(2, 0, 0, 0, 0), TRUE},  {w(8, 0, 2, 0, 0), w(8, 0, 1, 0, 0), TRUE},
        {w(8, 0, 1, 1, 0), w(8, 0, 1, 2, 0), TRUE},  {w(0, 0, 0, 0, 2), w(0, 0, 0, 0, 1), TRUE},
        {w(0, 0, 0, 0, 1), w(0, 0, 0, 0, 1), FALSE}, {w(1, 0, 0, 3, 0), w(1, 0, 0, 1, 0), FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(epParaStyleListBox::IsBefore(c.x, c.y), c.before)
            << std::hex << c.x.value() << " " << c.y.value();
}

// Opening on a paragraph kind: the page of its belong is active and the best-graded style of
// that kind is selected.
TEST_F(ManagerDialog, TheParagraphsKindIsSelectedOnItsPage)
{
    const ESCOMPOS heading = Word(2, 0, 1, 2);
    epDlgPsManager dialog(&sheet, &heading, nullptr);
    session.OnModal(IDD_PSMANAGER,
                    [&](HWND)
                    {
                        EXPECT_EQ(dialog.GetActiveIndex(), 1);
                        const esParaModel* chosen = dialog.GetActivePage()->GetSelectedModel();
                        ASSERT_NE(chosen, nullptr);
                        EXPECT_EQ(chosen->GetCompos().genre(), 2);
                        EXPECT_EQ(chosen->GetCompos().position(), 1);
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Cancel after a change asks 9501: No keeps the dialog, Yes closes it, and the document's sheet
// keeps its templates; Cancel without a change closes at once.
TEST_F(ManagerDialog, CancelAfterAChangeAsks)
{
    const std::vector<DWORD> before = Templates();
    const ESCOMPOS body = Word(0, 0, 0, 0);
    epDlgPsManager dialog(&sheet, &body, nullptr);
    bool open = false;
    session.OnModal(IDD_PSMANAGER,
                    [&](HWND d)
                    {
                        dialog.GetActivePage()->GetList().ToggleCheck(0, -1);
                        messages.answers.push_back(IDNO);
                        session.Click(IDCANCEL);
                        open = IsWindowVisible(d) != FALSE;
                        messages.answers.push_back(IDYES);
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(open);
    ASSERT_EQ(messages.numbers.size(), 2u);
    EXPECT_EQ(messages.numbers[0], 9501);
    EXPECT_EQ(Templates(), before);

    epDlgPsManager again(&sheet, &body, nullptr);
    session.OnModal(IDD_PSMANAGER, [&](HWND) { session.Click(IDCANCEL); });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(messages.numbers.size(), 2u) << "no question without a change";
}

// Update on page 3 commits and ends with 7 and the page mask 8; Apply without a selected style
// writes nothing and stays open; Apply with one ends with 6 and its model.
TEST_F(ManagerDialog, UpdateAndApplyEndWithTheirCodes)
{
    const ESCOMPOS body = Word(0, 0, 0, 0);
    epDlgPsManager update(&sheet, &body, nullptr);
    session.OnModal(IDD_PSMANAGER,
                    [&](HWND d)
                    {
                        session.Tab(IDC_PSMANAGER_TAB).Select(3);
                        EXPECT_EQ(update.GetActiveIndex(), 3);
                        SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_PSMANAGER_UPDATE, BN_CLICKED), 0);
                    });
    EXPECT_EQ(update.DoModal(), epDlgPsManager::RESULT_UPDATE);
    EXPECT_EQ(update.GetApplyValue(), 8);

    sheet.m_paraTmpls.GetHead()->m_pTmpl->m_nSpacing = 777;
    const std::vector<DWORD> before = Templates();
    epDlgPsManager apply(&sheet, &body, nullptr);
    bool stayed = false;
    session.OnModal(IDD_PSMANAGER,
                    [&](HWND d)
                    {
                        apply.GetActivePage()->GetList().SetCurSel(-1);
                        SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_PSMANAGER_APPLY, BN_CLICKED), 0);
                        session.PumpUntilIdle();
                        stayed = IsWindowVisible(d) != FALSE;
                        EXPECT_EQ(Templates(), before) << "nothing committed";
                        apply.GetActivePage()->GetList().SetCurSel(0);
                        SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_PSMANAGER_APPLY_ALL, BN_CLICKED), 0);
                    });
    EXPECT_EQ(apply.DoModal(), epDlgPsManager::RESULT_APPLY);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(apply.GetApplyValue(), 1);
    ASSERT_NE(apply.GetResultModel(), nullptr);
    EXPECT_EQ(apply.GetResultModel()->GetSpacingValue(), 777);
}

// Save as writes the working styles; a read-only target is refused with 2534 naming it; a
// damaged file read back shows 7220 and leaves the styles unchanged.
TEST_F(ManagerDialog, SaveAsAndReadingFiles)
{
    testsupport::TempDir dir;
    const std::u16string good = dir.Path("styles.ssf");
    const std::u16string locked = dir.Path("locked.ssf");
    const ESCOMPOS body = Word(0, 0, 0, 0);
    epDlgPsManager dialog(&sheet, &body, nullptr);
    {
        std::ofstream out(dir.Native("locked.ssf"));
        out << "x";
    }
    std::filesystem::permissions(dir.Native("locked.ssf"), std::filesystem::perms::owner_read);
    {
        std::ofstream out(dir.Native("bad.ssf"));
        out << "not a style file";
    }
    size_t models = 0;
    session.OnModal(IDD_PSMANAGER,
                    [&](HWND)
                    {
                        dialog.GetManager().EnumParaModels([&](esParaModel*) { models++; });
                        session.AnswerFileDialog([&](HWND f) { session.FileDialogChoose(f, good); });
                        session.Click(IDC_PSMANAGER_SAVE_AS);
                        session.AnswerFileDialog([&](HWND f) { session.FileDialogChoose(f, locked); });
                        session.AnswerMessageBox(IDYES);
                        session.Click(IDC_PSMANAGER_SAVE_AS);
                        session.OnModal(IDD_STYLERESET,
                                        [&](HWND)
                                        {
                                            session.Click(IDC_STYLERESET_FILE);
                                            session.Click(IDOK);
                                        });
                        session.AnswerFileDialog([&](HWND f)
                                                 { session.FileDialogChoose(f, dir.Path("bad.ssf")); });
                        session.Click(IDC_PSMANAGER_RESET);
                        session.Click(IDCANCEL);
                    });
    dialog.DoModal();
    session.ExpectModalsDone();
    EXPECT_TRUE(std::filesystem::exists(dir.Native("styles.ssf")));
    EXPECT_EQ(dir.Read("locked.ssf"), "x") << "the read-only file is not written";
    ASSERT_GE(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find(u"locked.ssf"), std::u16string::npos) << "2534 names the file";
    EXPECT_EQ(messages.texts[0].rfind(u"Read-only", 0), 0u);
    ASSERT_EQ(messages.numbers.size(), 1u) << "a saved file needs no message";
    EXPECT_EQ(messages.numbers[0], 7220) << "the damaged file";
    size_t after = 0;
    dialog.GetManager().EnumParaModels([&](esParaModel*) { after++; });
    EXPECT_EQ(after, models) << "the styles stay";
    std::filesystem::permissions(dir.Native("locked.ssf"), std::filesystem::perms::owner_all);
}
} // namespace

namespace
{
// The manager on the titles' page with its samples; the picture goes to
// build/test-output/dialogs/style-manager.png.
TEST_F(ManagerDialog, Picture)
{
    const ESCOMPOS heading = Word(2, 0, 1, 2);
    epDlgPsManager dialog(&sheet, &heading, nullptr);
    session.OnModal(IDD_PSMANAGER,
                    [&](HWND d)
                    {
                        ui::Image shot = paratest::KeptShot(session, d, "style-manager.png");
                        ASSERT_TRUE(shot.valid());
                        EXPECT_TRUE(dialog.GetPreview().GetPreview().HasSample())
                            << "the selected style's sample";
                        epParaStyleListBox& list = dialog.GetActivePage()->GetList();
                        ASSERT_GT(list.GetCount(), 0);
                        EXPECT_TRUE(list.GetEntry(list.GetCurSel())->IsLaidOut())
                            << "painted rows lay their samples out";
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
} // namespace

namespace
{
// Font... of the checked styles opens the paragraph font dialog with its size free; a style
// chosen there reaches every checked style and no other, each keeping its own size.
TEST_F(ManagerDialog, TheFontOfTheCheckedStylesIsEditedInTheParagraphFontDialog)
{
    AddSecondBody(300);
    const ESCOMPOS body = Word(0, 0, 0, 0);
    epDlgPsManager dialog(&sheet, &body, nullptr);
    bool sizeEnabled = false, fixed = true, fontOn = false;
    int bold[2] = {-1, -1}, heights[2][2] = {};
    session.OnModal(IDD_PSMANAGER,
                    [&](HWND)
                    {
                        epTabParaStyleList* page = dialog.GetPage(0);
                        epParaStyleListBox& list = page->GetList();
                        ASSERT_EQ(list.GetCount(), 2);
                        esStyleSheet* working = list.GetStyleSheet();
                        ASSERT_NE(working, nullptr);
                        // Only the second row checked, the first given another size first.
                        for (int row : {0, 1})
                            if (list.GetEntry(row)->GetModel()->IsSelected())
                            {
                                session.Click(list.GetSafeHwnd(), PartPoint(list, row, 0));
                                session.Advance(1000); // no double click
                            }
                        session.Click(list.GetSafeHwnd(), PartPoint(list, 1, 0));
                        ASSERT_EQ(page->GetCheckedCount(), 1);
                        fontOn = IsWindowEnabled(session.Find(session.Scope(), IDC_PSMANAGER_FONT)) != FALSE;
                        for (int row : {0, 1})
                            heights[0][row] = working->GetStyleObj(list.GetEntry(row)->GetModel()->m_wFont)->m_nHeight;
                        paratest::OnParaFontChoosingBold(
                            session,
                            [&](epDlgParaFont& font, HWND h)
                            {
                                fixed = font.IsFixedSize();
                                sizeEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_PARAFONT_SIZE)) != FALSE;
                            },
                            IDOK);
                        session.Click(IDC_PSMANAGER_FONT);
                        for (int row : {0, 1})
                        {
                            const esFont* f = working->GetStyleObj(list.GetEntry(row)->GetModel()->m_wFont);
                            bold[row] = f->IsBold();
                            heights[1][row] = f->m_nHeight;
                        }
                        messages.answers.push_back(IDYES);
                        session.Click(IDCANCEL);
                    });
    dialog.DoModal();
    session.ExpectModalsDone();
    EXPECT_TRUE(fontOn) << "checking a row enables the buttons for checked styles";
    EXPECT_FALSE(fixed);
    EXPECT_TRUE(sizeEnabled);
    EXPECT_EQ(bold[0], 0) << "unchecked";
    EXPECT_EQ(bold[1], 1) << "checked";
    EXPECT_EQ(heights[1][0], heights[0][0]);
    EXPECT_EQ(heights[1][1], heights[0][1]) << "no size was chosen";
}
} // namespace
