// The text style dialog of formula boxes: what its controls show of the default font and style
// word, what each control changes in the working font, OK keeping both as the defaults (the start
// type list's codes 3 and 4 swapped on the way in and back), and the ribbon's entry that opens it.
#include "app/tests/docfixture.h"

#include "app/dialogs/function/epdlgformulaboxstyle.h"
#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/segments/essegformulabox.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xprofile.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xtoolbarpanel.h"

#include <functional>
#include <memory>

using doctest::DocFixture;

namespace
{
// The two lists the dialog fills from interface strings, as the shipped tables give them.
class ListTexts : public doctest::DocHelper
{
public:
    const WCHAR* OnLoadString(WORD number) override
    {
        if (number == 2246) return u"Regular\tBold\tItalic\tBold Italic\t";
        if (number == 2078) return u"Kind 0\tKind 1\tKind 2\tKind 4\tKind 3\tKind 5\t";
        return DocHelper::OnLoadString(number);
    }
};

bool IsFormulaBoxStyle(HWND dialog)
{
    WCHAR caption[64] = {};
    ::GetWindowTextW(dialog, caption, 64);
    return std::u16string(caption) == PlatformDialogText(u"Text Style");
}

// The user picks entry `index` of a drop-down list.
void Choose(HWND dialog, int id, int index)
{
    HWND list = ::GetDlgItem(dialog, id);
    ::SendMessageW(list, CB_SETCURSEL, (WPARAM)index, 0);
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)list);
}

int Selected(HWND dialog, int id)
{
    return (int)::SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
}

WORD SelectedFace(HWND dialog, int id)
{
    const int at = Selected(dialog, id);
    return at < 0 ? 0xFFFF : (WORD)::SendDlgItemMessageW(dialog, id, CB_GETITEMDATA, (WPARAM)at, 0);
}

class FormulaBoxStyle : public DocFixture
{
protected:
    FormulaBoxStyle() : m_font(esSegFormulaBox::m_def_font.Clone()), m_style(esSegFormulaBox::m_wDefStyle)
    {
        esFont& font = esSegFormulaBox::m_def_font;
        font.m_wFontID = Face(u"Times New Roman");
        font.m_wRefFont1 = Face(u"宋体");
        font.m_wRefFont2 = Face(u"Times New Roman");
        font.m_dwFlags = 0;
        font.m_nHeight = 1050;
        font.SetColor(0xFF01);
        font.m_crBack = 0;
        esSegFormulaBox::m_wDefStyle = 0x100;
    }
    ~FormulaBoxStyle() override
    {
        esSegFormulaBox::m_def_font.CopyFrom(*m_font);
        esSegFormulaBox::m_wDefStyle = m_style;
        // The fixture's own texts serve the shut-down that follows.
        esHelper::m_pInstance = &docHelper;
    }

    static WORD Face(const WCHAR* name) { return esSetting::m_pFontList->GetFontID(name, nullptr); }

    // Runs the dialog (with or without selected boxes) with the user's steps inside it.
    int Run(epDlgFormulaBoxStyle& dialog, const std::function<void(HWND)>& steps)
    {
        session.OnModal(IsFormulaBoxStyle, steps);
        const int result = (int)dialog.DoModal();
        session.ExpectModalsDone();
        return result;
    }

    ListTexts texts;

private:
    std::unique_ptr<esFont> m_font;
    WORD m_style;
};
} // namespace

TEST_F(FormulaBoxStyle, TheControlsShowTheDefaultFontAndStyleWord)
{
    esFont& font = esSegFormulaBox::m_def_font;
    font.m_wRefFont2 = 0xFFFF; // the Latin face follows the main one
    font.m_dwFlags = 0x10000;  // typed bold
    font.m_nHeight = 1400;
    esSegFormulaBox::m_wDefStyle = 0x103;
    epDlgFormulaBoxStyle dialog(nullptr, FALSE, frame);
    EXPECT_EQ(Run(dialog,
                  [&](HWND dlg)
                  {
                      EXPECT_EQ(SelectedFace(dlg, IDC_FBSTYLE_ASIAN), Face(u"宋体"));
                      EXPECT_EQ(SelectedFace(dlg, IDC_FBSTYLE_LATIN), Face(u"Times New Roman")) << "the main face";
                      EXPECT_EQ(Selected(dlg, IDC_FBSTYLE_STYLE), 1) << "bold";
                      EXPECT_EQ(Selected(dlg, IDC_FBSTYLE_KIND), 4) << "code 3 sits at index 4";
                      EXPECT_EQ(::IsDlgButtonChecked(dlg, IDC_FBSTYLE_EDIT_NOW), (UINT)BST_CHECKED);
                      EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dlg, IDC_FBSTYLE_APPLY))) << "no boxes selected";
                      EXPECT_EQ(::IsDlgButtonChecked(dlg, IDC_FBSTYLE_DEFAULT), (UINT)BST_CHECKED);
                      session.Click(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(esSegFormulaBox::m_wDefStyle, 0x103) << "Cancel changes nothing";
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"FBDef_Style", 12345), 12345u);
}

// What the table proves: the start type list's index i stores code i, except that 3 and 4 trade
// places; "Edit immediately after insertion" adds bit 8; and the new defaults reach the profile.
TEST_F(FormulaBoxStyle, OkStoresTheChosenStartTypeWithThreeAndFourSwappedBack)
{
    const struct
    {
        int index;
        bool editNow;
        WORD stored;
    } cases[] = {{0, false, 0x000}, {1, true, 0x101}, {2, false, 0x002},
                 {3, false, 0x004}, {4, true, 0x103}, {5, false, 0x005}};
    for (const auto& c : cases)
    {
        esSegFormulaBox::m_wDefStyle = 0x100;
        epDlgFormulaBoxStyle dialog(nullptr, FALSE, frame);
        EXPECT_EQ(Run(dialog,
                      [&](HWND dlg)
                      {
                          Choose(dlg, IDC_FBSTYLE_KIND, c.index);
                          if (!c.editNow) session.Click(IDC_FBSTYLE_EDIT_NOW);
                          session.Click(IDC_FBSTYLE_OK);
                      }),
                  IDOK);
        EXPECT_EQ(dialog.GetStyle(), c.stored) << c.index;
        EXPECT_EQ(esSegFormulaBox::m_wDefStyle, c.stored) << c.index;
        EXPECT_EQ(xProfile().GetInt(u"Settings", u"FBDef_Style", -1), c.stored) << c.index;
    }
}

// A start type stored as code 3 shows at index 4 and, untouched, goes back as 3.
TEST_F(FormulaBoxStyle, AnUntouchedStartTypeGoesBackAsItCame)
{
    for (WORD code : {3, 4})
    {
        esSegFormulaBox::m_wDefStyle = code;
        epDlgFormulaBoxStyle dialog(nullptr, FALSE, frame);
        EXPECT_EQ(Run(dialog, [&](HWND) { session.Click(IDC_FBSTYLE_OK); }), IDOK);
        EXPECT_EQ(esSegFormulaBox::m_wDefStyle, code);
    }
}

// The style list: bold sets the typed bold bit, italic both italic bits, and regular clears all
// four; the faces, size and colours go into the working font, which OK makes the default and
// writes under "FBDef_".
TEST_F(FormulaBoxStyle, EachControlChangesTheWorkingFontThatOkMakesTheDefault)
{
    esSegFormulaBox::m_def_font.m_dwFlags = 0x1; // plain bold: regular must clear it too
    epDlgFormulaBoxStyle dialog(nullptr, FALSE, frame);
    const WORD arial = Face(u"Arial");
    EXPECT_EQ(Run(dialog,
                  [&](HWND dlg)
                  {
                      esFont* font = dialog.GetFont();
                      ASSERT_TRUE(font);
                      Choose(dlg, IDC_FBSTYLE_STYLE, 1);
                      EXPECT_EQ(font->m_dwFlags & 0x30003, 0x10000u) << "bold";
                      Choose(dlg, IDC_FBSTYLE_STYLE, 0);
                      EXPECT_EQ(font->m_dwFlags & 0x30003, 0u) << "bold, then regular";
                      font->m_dwFlags |= 0x30003;
                      Choose(dlg, IDC_FBSTYLE_STYLE, 0);
                      EXPECT_EQ(font->m_dwFlags & 0x30003, 0u) << "regular clears both bold and both italic bits";
                      Choose(dlg, IDC_FBSTYLE_STYLE, 3);
                      EXPECT_EQ(font->m_dwFlags & 0x30003, 0x30002u) << "bold italic";
                      Choose(dlg, IDC_FBSTYLE_STYLE, 0);
                      EXPECT_EQ(font->m_dwFlags & 0x30003, 0u) << "regular";
                      Choose(dlg, IDC_FBSTYLE_STYLE, 2);

                      HWND latin = ::GetDlgItem(dlg, IDC_FBSTYLE_LATIN);
                      int at = -1;
                      for (int i = 0; i < (int)::SendMessageW(latin, CB_GETCOUNT, 0, 0) && at < 0; ++i)
                          if ((WORD)::SendMessageW(latin, CB_GETITEMDATA, (WPARAM)i, 0) == arial) at = i;
                      ASSERT_GE(at, 0);
                      Choose(dlg, IDC_FBSTYLE_LATIN, at);
                      EXPECT_EQ(font->m_wRefFont2, arial);
                      EXPECT_EQ(font->m_wFontID, arial) << "the main face was the old Latin one and follows it";
                      EXPECT_EQ(font->m_wRefFont1, Face(u"宋体"));

                      // 20 pt is an entry of the size list.
                      HWND size = ::GetDlgItem(dlg, IDC_FBSTYLE_SIZE);
                      int row = -1;
                      for (int i = 0; i < (int)::SendMessageW(size, CB_GETCOUNT, 0, 0); ++i)
                          if (::SendMessageW(size, CB_GETITEMDATA, (WPARAM)i, 0) == 2000) row = i;
                      ASSERT_GE(row, 0);
                      Choose(dlg, IDC_FBSTYLE_SIZE, row);
                      EXPECT_EQ(font->m_nHeight, 2000);

                      dialog.OnChangeNotify(IDN_FBSTYLE_COLOR, (long)0xFF336699);
                      dialog.OnChangeNotify(IDN_FBSTYLE_BACK, (long)0xFF00FF00);
                      EXPECT_EQ(font->m_crColor, 0xFF336699u);
                      EXPECT_EQ(font->m_crBase, 0xFF336699u) << "both text colour fields";
                      EXPECT_EQ(font->m_crBack, 0xFF00FF00u);
                      session.Click(IDC_FBSTYLE_OK);
                  }),
              IDOK);
    const esFont& def = esSegFormulaBox::m_def_font;
    EXPECT_EQ(def.m_dwFlags & 0x30003, 0x20002u);
    EXPECT_EQ(def.m_wRefFont2, arial);
    EXPECT_EQ(def.m_nHeight, 2000);
    EXPECT_EQ(def.m_crColor, 0xFF336699u);
    EXPECT_EQ(def.m_crBack, 0xFF00FF00u);
    xProfile profile;
    EXPECT_EQ(profile.GetInt(u"Settings", u"FBDef_FontHeight", 0), 2000u);
    EXPECT_EQ(profile.GetInt(u"Settings", u"FBDef_TextColor", 0), 0xFF336699u);
    EXPECT_EQ(std::u16string(profile.GetString(u"Settings", u"FBDef_FontNameEn", u"")),
              std::u16string(esSetting::m_pFontList->GetFontName(arial, 0)));
}

// "=" beside a list copies the other face into it; a face that follows the main one copies as
// such, so both then follow it.
TEST_F(FormulaBoxStyle, TheEqualButtonsCopyTheOtherFace)
{
    esSegFormulaBox::m_def_font.m_wRefFont2 = 0xFFFF;
    epDlgFormulaBoxStyle dialog(nullptr, FALSE, frame);
    EXPECT_EQ(Run(dialog,
                  [&](HWND dlg)
                  {
                      esFont* font = dialog.GetFont();
                      ASSERT_TRUE(font);
                      session.Click(IDC_FBSTYLE_ASIAN_SAME);
                      EXPECT_EQ(font->m_wRefFont1, 0xFFFF);
                      EXPECT_EQ(SelectedFace(dlg, IDC_FBSTYLE_ASIAN), font->m_wFontID) << "showing the main face";
                      EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg, IDC_FBSTYLE_ASIAN));
                      font->m_wRefFont1 = Face(u"宋体");
                      session.Click(IDC_FBSTYLE_LATIN_SAME);
                      EXPECT_EQ(font->m_wRefFont2, Face(u"宋体"));
                      EXPECT_EQ(SelectedFace(dlg, IDC_FBSTYLE_LATIN), Face(u"宋体"));
                      EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg, IDC_FBSTYLE_LATIN));
                      session.Click(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(esSegFormulaBox::m_def_font.m_wRefFont2, 0xFFFF) << "Cancel keeps the default";
}

// With selected boxes the choice applies to them and "Save as default" starts off: OK then
// leaves the defaults and the profile as they were.
TEST_F(FormulaBoxStyle, WithSelectedBoxesOkWithoutSaveAsDefaultKeepsTheDefaults)
{
    epDlgFormulaBoxStyle dialog(nullptr, TRUE, frame);
    EXPECT_EQ(Run(dialog,
                  [&](HWND dlg)
                  {
                      EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dlg, IDC_FBSTYLE_APPLY)));
                      EXPECT_EQ(::IsDlgButtonChecked(dlg, IDC_FBSTYLE_APPLY), (UINT)BST_CHECKED);
                      EXPECT_EQ(::IsDlgButtonChecked(dlg, IDC_FBSTYLE_DEFAULT), (UINT)BST_UNCHECKED);
                      Choose(dlg, IDC_FBSTYLE_KIND, 2);
                      Choose(dlg, IDC_FBSTYLE_STYLE, 1);
                      session.Click(IDC_FBSTYLE_OK);
                  }),
              IDOK);
    EXPECT_EQ(dialog.GetApplyToSelection(), 1);
    EXPECT_EQ(dialog.GetStyle(), 0x102);
    EXPECT_EQ(esSegFormulaBox::m_wDefStyle, 0x100);
    EXPECT_EQ(esSegFormulaBox::m_def_font.m_dwFlags, 0u);
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"FBDef_Style", 12345), 12345u);
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"FBDef_FontStyle", 12345), 12345u);
}

namespace
{
// Whether a panel, its buttons or the menus below them hold the command.
bool HoldsCommand(xBaseControlPanel* panel, UINT id);

bool ButtonHolds(xToolbarButton* button, UINT id)
{
    if (!button || button->IsSeparator()) return false;
    if (button->GetButtonInfo() && button->GetButtonInfo()->m_nID == id) return true;
    if (button->isKindOf(xToolbarPopupMenuButton::ID()))
        return HoldsCommand(static_cast<xToolbarPopupMenuButton*>(button)->GetMenuPanel(), id);
    return false;
}

bool HoldsCommand(xBaseControlPanel* panel, UINT id)
{
    if (!panel) return false;
    if (auto* bar = dynamic_cast<xToolbarPanel*>(panel))
        for (xToolbarButton* b = bar->GetFirstButton(); b; b = b->GetNext())
            if (ButtonHolds(b, id)) return true;
    if (panel->isKindOf(xPanelList::ID()))
        for (xBaseControlPanel* p = static_cast<xPanelList*>(panel)->GetHead(); p; p = p->GetNext())
            if (HoldsCommand(p, id)) return true;
    return false;
}
} // namespace

// The user reaches the dialog from the ribbon: a menu of the canvas tools holds the command, and
// choosing it in an editor opens the dialog over the main frame.
TEST_F(FormulaBoxStyle, TheRibbonsEntryOpensTheDialogInTheEditor)
{
    xToolbarContainer* container = nullptr;
    frame->GetDockManager()->EnumTabPanel(9824,
                                          [&](xBaseControlPanel* page)
                                          {
                                              if (!container && page->GetParent() &&
                                                  page->GetParent()->isKindOf(xToolbarContainer::ID()))
                                                  container = static_cast<xToolbarContainer*>(page->GetParent());
                                          });
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(HoldsCommand(container, epcmd::kFormulaBoxStyle)) << "the ribbon offers the command";

    ASSERT_TRUE(NewProgramEditor());
    esSegFormulaBox::m_wDefStyle = 0x100;
    bool opened = false;
    session.OnModal(IsFormulaBoxStyle,
                    [&](HWND dlg)
                    {
                        opened = true;
                        EXPECT_EQ(::GetWindow(dlg, GW_OWNER), hwnd);
                        Choose(dlg, IDC_FBSTYLE_KIND, 1);
                        session.Click(IDC_FBSTYLE_OK);
                    });
    ::SendMessageW(hwnd, WM_COMMAND, epcmd::kFormulaBoxStyle, 0);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(opened);
    EXPECT_EQ(esSegFormulaBox::m_wDefStyle, 0x101) << "without selected boxes OK keeps the choice as the default";
}
