#pragma once
// Steps inside the exam dialogs that the view tests and the scenarios both take: the markup
// dialog's ticked heads, a tree leaf unticked by hand and the blank-space page's height.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "app/exam/epdlgmarkupexam.h"
#include "platform/testing/uidriver.h"
#include "app/exam/epdlgblanks.h"
#include "app/exam/epchecktreectrl.h"

namespace examfixture
{
// The ticked heads of the markup dialog's first category, and the text of its last head.
struct MarkupHeads
{
    int ticked = 0;
    std::u16string last;
};
inline MarkupHeads HeadsOfMarkup(HWND dialog)
{
    auto* markup = static_cast<epDlgMarkupExam*>(CWnd::FromHandle(dialog));
    epCheckTreeCtrl& tree = markup->GetTree();
    MarkupHeads heads;
    for (HTREEITEM i = tree.GetChildItem(markup->GetCategory(0)); i; i = tree.GetNextSiblingItem(i))
    {
        heads.ticked += tree.GetCheckState(i) == 1;
        heads.last = (const WCHAR*)tree.GetItemText(i);
    }
    return heads;
}

// A click on the leaf's label and Space, as a user unticks it.
inline void ToggleLeafByHand(ui::Session& session, epCheckTreeCtrl& tree, HTREEITEM leaf)
{
    RECT label{};
    ASSERT_TRUE(tree.GetItemRect(leaf, &label, TRUE));
    session.Click(tree.GetSafeHwnd(), POINT{label.left + 4, (label.top + label.bottom) / 2});
    session.Key(VK_SPACE);
}

// The exam properties' blank-space page (in `page`, null where it is missing) and the height its
// edit shows.
inline std::u16string BlankHeightShown(ui::Session& session, HWND& page)
{
    page = session.Page(IDD_TABBLANK);
    if (!page) return u"";
    WCHAR text[32] = {};
    ::GetDlgItemTextW(page, IDC_BLANK_BEST, text, 32);
    return text;
}
} // namespace examfixture
