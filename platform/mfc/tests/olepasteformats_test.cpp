// The Paste Special dialog: it lists the caller's entries the clipboard holds, once each and in
// the order added, shows the chosen entry's result text, and gives its format on OK only.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <afxodlgs.h>
#include "platform/testing/uidriver.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The block is movable because SetClipboardData requires GMEM_MOVEABLE memory. Once that call
// succeeds the system owns the block, so nothing here frees it. The four bytes are filler: the
// tests depend on which formats are held, not on their data.
HGLOBAL SmallBlock()
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memset(::GlobalLock(h), 'x', 4);
    ::GlobalUnlock(h);
    return h;
}

class PasteSpecialDialogs : public ::testing::Test
{
protected:
    PasteSpecialDialogs()
        : alpha(::RegisterClipboardFormatW(u"Paste Special Alpha")), beta(::RegisterClipboardFormatW(u"Paste Special Beta"))
    {
    }
    // The clipboard outlives the fixture, so it is emptied to keep one test's formats from showing
    // up in the next.
    ~PasteSpecialDialogs() override { Hold({}); }
    // Replaces the clipboard's whole content: EmptyClipboard runs first, so formats of an earlier
    // call don't linger, and an empty list just clears it. A failed ASSERT_TRUE leaves only this
    // helper; the calling test goes on.
    static void Hold(std::initializer_list<UINT> formats)
    {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        for (UINT f : formats)
            ::SetClipboardData(f, SmallBlock());
        ::CloseClipboard();
    }
    static bool IsPasteSpecial(HWND dialog) { return ::GetDlgItem(dialog, IDC_PS_DISPLAYLIST) != nullptr; }
    // Reads the names from the list box itself, in display order. LB_GETTEXT does no bounds check,
    // so an entry's name must fit 80 characters with its terminator.
    static std::vector<std::u16string> Shown(HWND d)
    {
        std::vector<std::u16string> names;
        for (int i = 0; i < (int)::SendDlgItemMessageW(d, IDC_PS_DISPLAYLIST, LB_GETCOUNT, 0, 0); i++)
        {
            WCHAR text[80] = {};
            ::SendDlgItemMessageW(d, IDC_PS_DISPLAYLIST, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
            names.push_back(text);
        }
        return names;
    }
    static std::u16string Result(HWND d)
    {
        WCHAR text[80] = {};
        ::GetDlgItemTextW(d, IDC_PS_RESULTTEXT, text, 80);
        return text;
    }

    UINT alpha, beta;
    ui::Session session;
};
} // namespace

TEST_F(PasteSpecialDialogs, OnlyHeldFormatsAreListedOnceInTheOrderAdded)
{
    Hold({alpha});
    COlePasteSpecialDialog dialog(PSF_SELECTPASTE);
    dialog.AddFormat(beta, TYMED_HGLOBAL, u"Beta", u"beta result", OLEUIPASTE_PASTE);
    dialog.AddFormat(alpha, TYMED_HGLOBAL, u"Alpha", u"alpha result", OLEUIPASTE_PASTE);
    dialog.AddFormat(alpha, TYMED_HGLOBAL, u"Alpha again", u"", OLEUIPASTE_PASTE);
    dialog.AddFormat(0, TYMED_HGLOBAL, u"No format", u"", OLEUIPASTE_PASTE);
    dialog.AddFormat(beta, TYMED_HGLOBAL, u"", u"no name", OLEUIPASTE_PASTE);
    // Of five calls, Beta, Alpha and "Alpha again" are kept: a repeated format is dropped on
    // listing, not on adding.
    EXPECT_EQ(dialog.PlatformAddedEntries().size(), 3u) << "format 0 and an empty name add nothing";
    std::vector<std::u16string> names;
    for (const auto& e : dialog.PlatformListedEntries())
        names.push_back(e.name);
    // Beta is not held, and "Alpha again" shares its format with the earlier Alpha, which wins.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha"}));

    // The same dialog object is asked again, so the list has to follow the clipboard's present
    // content. Beta leads because it was added first, though alpha is placed on the clipboard
    // first.
    Hold({alpha, beta});
    names.clear();
    for (const auto& e : dialog.PlatformListedEntries())
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Beta", u"Alpha"}));
}

TEST_F(PasteSpecialDialogs, OkGivesTheChosenFormatCancelAndAnEmptyClipboardNone)
{
    Hold({alpha, beta});
    COlePasteSpecialDialog dialog(PSF_SELECTPASTE);
    dialog.AddFormat(alpha, TYMED_HGLOBAL, u"Alpha", u"alpha result", OLEUIPASTE_PASTE);
    dialog.AddFormat(beta, TYMED_HGLOBAL, u"Beta", u"beta result", OLEUIPASTE_PASTE);
    std::vector<std::u16string> shown;
    std::u16string first, second;
    session.OnModal(IsPasteSpecial, [&](HWND d) {
        shown = Shown(d);
        // Read before anything is selected by hand, so this shows that the first entry starts out
        // chosen.
        first = Result(d);
        ::SendDlgItemMessageW(d, IDC_PS_DISPLAYLIST, LB_SETCURSEL, 1, 0);
        ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_PS_DISPLAYLIST, LBN_SELCHANGE),
                       (LPARAM)::GetDlgItem(d, IDC_PS_DISPLAYLIST));
        // LB_SETCURSEL sends no notification, so the LBN_SELCHANGE sent above is what makes the
        // dialog refresh this text.
        second = Result(d);
        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"Alpha", u"Beta"}));
    EXPECT_EQ(first, u"alpha result");
    EXPECT_EQ(second, u"beta result");
    EXPECT_EQ(dialog.PlatformSelectedFormat(), beta);
    EXPECT_EQ(dialog.GetSelectionType(), (UINT)COlePasteSpecialDialog::pasteNormal);

    session.OnModal(IsPasteSpecial, [](HWND d) { ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The previous run left beta here, so cancelling has to clear the earlier choice.
    EXPECT_EQ(dialog.PlatformSelectedFormat(), 0u);
    session.ExpectModalsDone();

    // Nothing the caller offers is held: no dialog opens at all.
    Hold({});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.PlatformSelectedFormat(), 0u);
}
