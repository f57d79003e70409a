// The label text dialog and its style page driven through their windows: the compact page and its
// unfolding, the margin's range and what OK leaves in the label state, the fraction captions, the
// symbol palette, saved schemes, and a label edited through a bag.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/function/epdlglabletext.h"
#include "app/dialogs/function/epdlgsavescheme.h"
#include "app/dialogs/function/eplabelscheme.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "app/dialogs/text/epdlgsymbol.h"
#include "app/tests/appfixture.h"
#include "base/znocopy.h"
#include "document/core/ephost.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/exam/esdialog.h"
#include "document/segments/esseglable.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "document/testing/userdata_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// The English table's texts, a font list built as the program builds it with one face of our
// own, and a data folder of the test's own.
class LabelHost : public funtest::TableHelper
{
public:
    LabelHost() : saved(esSetting::m_pFontList)
    {
        ready = list.Initialize() != 0;
        if (ready) esSetting::m_pFontList = &list;
    }
    ~LabelHost() override { esSetting::m_pFontList = saved; }
    Z_NO_COPY(LabelHost);
    void OnEnumFonts(esFontList* fonts) override
    {
        funtest::TableHelper::OnEnumFonts(fonts);
        fonts->AddFont(u"Times New Roman", u"", DEFAULT_CHARSET, 0, TRUETYPE_FONTTYPE);
    }

    esFontList list;
    esFontList* saved;
    bool ready = false;
};

// Records the messages shown, answering OK.
using LabelMessages = apptest::RecordingDialogs;

class LabelDialogs : public ::testing::Test
{
protected:
    LabelDialogs()
    {
        owner.CreateEx(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 0);
        epLabelSchemeList::Get().RemoveAll();
        epLabelSchemeList::Get().SetActiveName(zwstr());
        epLabelSchemeList::Get().SetLoaded(FALSE);
        epLabelSchemeList::Working().Reset();
        savedOptions = epDlgLableText::GetLabelOptions();
        savedFont.reset(epDlgLableText::LabelFont().Clone());
    }
    ~LabelDialogs() override
    {
        owner.DestroyWindow();
        epDlgLableText::SetLabelState(zwstr(), zwstr(), zwstr(), savedOptions);
        // The look OK leaves is the run's: the next test starts from the one this one found.
        epDlgLableText::SetLabelLook(savedFlags, savedMargin);
        if (savedFont) epDlgLableText::LabelFont().CopyFrom(*savedFont);
        epLabelSchemeList::Get().RemoveAll();
        epLabelSchemeList::Get().SetLoaded(FALSE);
    }
    static std::u16string Text(HWND window, int id)
    {
        WCHAR buffer[256] = {};
        ::GetDlgItemTextW(window, id, buffer, 256);
        return buffer;
    }
    static bool Visible(HWND window, int id) { return ::IsWindowVisible(::GetDlgItem(window, id)) != FALSE; }
    // A point in the middle of a palette cell, in the dialog's client.
    static POINT CellPoint(epDlgLableText& d, HWND dialog, int cell)
    {
        const RECT r = d.GetPage().PaletteCell(cell);
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::MapWindowPoints(d.GetPage().GetSafeHwnd(), dialog, &p, 1);
        return p;
    }

    LabelHost host;
    estest::UserDataFolder data{"labeltext"};
    ui::Session session;
    CWnd owner;
    esStyleSheet sheet{nullptr};
    int savedOptions = 0;
    const BYTE savedFlags = epDlgLableText::GetLabelFlags();
    const WORD savedMargin = epDlgLableText::GetLabelMargin();
    std::unique_ptr<esFont> savedFont;
};
} // namespace

// A fresh run starts placing continuously with the body counting up; the dialog opens compact with
// body "A", and OK at once gives labels A, B, C. The picture goes to
// build/test-output/dialogs/label-text.png.
TEST_F(LabelDialogs, AFreshRunPlacesAThenBThenC)
{
    ASSERT_TRUE(host.ready);
    EXPECT_EQ(savedOptions, epDlgLableText::kContinuously | epDlgLableText::kIncrement) << "a fresh run";
    epDlgLableText d(&sheet, &owner);
    bool compact = false, offered = true;
    session.OnModal(IDD_LABLETEXT,
                    [&](HWND dialog)
                    {
                        HWND page = d.GetPage().GetSafeHwnd();
                        compact = d.GetPage().IsCompact() && !Visible(page, IDC_LABEL_FONT) && Visible(page, IDC_LABEL_BODY);
                        offered = Visible(dialog, IDC_LABLETEXT_MODIFYALL);
                        EXPECT_EQ(Text(page, IDC_LABEL_BODY), u"A");
                        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_LABLETEXT_CONTINUOUS), (UINT)BST_CHECKED);
                        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_LABLETEXT_INCREMENT), (UINT)BST_CHECKED);
                        EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_LABLETEXT_SUBINCREMENT), (UINT)BST_UNCHECKED);
                        funtest::SnapDialog(session, dialog, "label-text.png");
                        session.Click(IDOK);
                    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(compact);
    EXPECT_FALSE(offered) << "modify-all is for an existing label";
    std::vector<std::u16string> placed;
    for (int i = 0; i < 3; i++)
    {
        zwstr text;
        int font = -1, layout = 0;
        WORD margin = 1;
        ASSERT_EQ(d.GetLabelText(&font, &text, &layout, &margin), 1);
        EXPECT_GE(font, 0);
        EXPECT_EQ(layout & 0xFF, 1);
        EXPECT_EQ((layout >> 24) & 0xFF, ES_LABLE_DOT) << "the point marker is on at first";
        EXPECT_EQ(sheet.GetFont(font, 1.0f)->GetFontSize(), 1050) << "the default scheme's size";
        EXPECT_EQ(margin, 200 * 4) << "the default scheme's margin, four times";
        placed.emplace_back(text.GetString());
    }
    EXPECT_EQ(placed, (std::vector<std::u16string>{u"A", u"B", u"C"}));
}

// Unfolded, the margin takes 81.91 (8191 hundredths, four times that in the label state) and
// refuses 81.92 with its range message; unchecking "Continuously" takes the counting with it. The
// picture of the unfolded page goes to build/test-output/dialogs/label-style.png.
TEST_F(LabelDialogs, TheMarginsRangeFitsTheLabelsMargin)
{
    ASSERT_TRUE(host.ready);
    LabelMessages messages;
    epDlgLableText d(&sheet, &owner);
    bool stayed = false, unfolded = false;
    int incrementAfter = -1;
    session.OnModal(IDD_LABLETEXT,
                    [&](HWND dialog)
                    {
                        HWND page = d.GetPage().GetSafeHwnd();
                        RECT before{}, after{};
                        ::GetWindowRect(dialog, &before);
                        session.Click(IDC_LABEL_EXPAND);
                        ::GetWindowRect(dialog, &after);
                        unfolded = !d.GetPage().IsCompact() && Visible(page, IDC_LABEL_FONT) &&
                                   after.bottom - after.top > before.bottom - before.top;
                        EXPECT_EQ(Text(page, IDC_LABEL_EXPAND), u"Save Scheme");
                        funtest::SnapDialog(session, dialog, "label-style.png");
                        stayed = funtest::TypedEntryRefused(session, dialog, IDC_LABEL_MARGIN, u"81.92");
                        session.Edit(IDC_LABEL_MARGIN).Type(u"81.91");
                        session.Click(IDC_LABLETEXT_CONTINUOUS);
                        incrementAfter = (int)::IsDlgButtonChecked(dialog, IDC_LABLETEXT_INCREMENT);
                        session.Click(IDOK);
                    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(unfolded);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages.Numbers(), (std::vector<WORD>{0})) << "the margin's range message";
    EXPECT_EQ(incrementAfter, (int)BST_UNCHECKED);
    EXPECT_EQ(epDlgLableText::GetLabelMargin(), 32764);
    EXPECT_EQ(epDlgLableText::GetLabelOptions(), 0);
}

// Fraction mode with both scripts turns their captions into numerator and denominator; without
// the scripts OK asks for them.
TEST_F(LabelDialogs, FractionModeCaptionsAndItsTexts)
{
    ASSERT_TRUE(host.ready);
    LabelMessages messages;
    epDlgLableText d(&sheet, &owner);
    std::u16string upper, lower, plainUpper;
    session.OnModal(IDD_LABLETEXT,
                    [&](HWND)
                    {
                        HWND page = d.GetPage().GetSafeHwnd();
                        plainUpper = Text(page, IDC_LABEL_UPPER_CAPTION);
                        session.Click(IDC_LABEL_FRACTION);
                        session.Click(IDOK);
                        session.Edit(IDC_LABEL_UPPER).Type(u"1");
                        session.Edit(IDC_LABEL_LOWER).Type(u"2");
                        upper = Text(page, IDC_LABEL_UPPER_CAPTION);
                        lower = Text(page, IDC_LABEL_LOWER_CAPTION);
                        session.Click(IDOK);
                    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(plainUpper, u"Superscript");
    EXPECT_EQ(upper, u"Numerator");
    EXPECT_EQ(lower, u"Denominator");
    EXPECT_EQ(messages.Numbers(), (std::vector<WORD>{epDlgLabel::kNeedScripts}));
    EXPECT_EQ(epDlgLableText::GetLabelFlags() & ES_LABLE_FRACTION, ES_LABLE_FRACTION);
    EXPECT_EQ(std::u16string(epDlgLableText::GetLabelPart(1).GetString()), u"1");
}

// A click on a palette cell inserts its symbol at the body's caret; a click on an empty cell, or a
// Ctrl-click on a full one, lets the symbol chooser replace the cell's symbol.
TEST_F(LabelDialogs, ThePaletteInsertsAndCtrlClickReplacesASymbol)
{
    ASSERT_TRUE(host.ready);
    epDlgLableText d(&sheet, &owner);
    std::u16string body;
    int chooserRuns = 0;
    auto choose = [&](WCHAR c)
    {
        return [&, c](HWND chooser)
        {
            chooserRuns++;
            auto* symbol = dynamic_cast<epDlgSymbol*>(CWnd::FromHandlePermanent(chooser));
            ASSERT_NE(symbol, nullptr);
            symbol->SetResult(c, nullptr, 0);
            symbol->EndDialog(IDOK);
        };
    };
    session.OnModal(IDD_LABLETEXT,
                    [&](HWND dialog)
                    {
                        // The page starts from the working scheme: its palette is set once it is open.
                        epLabelSchemeList::Working().m_symbols[0] = u'α';
                        session.Click(IDC_LABEL_EXPAND);
                        session.Edit(IDC_LABEL_BODY).Type(u"A");
                        session.Click(dialog, CellPoint(d, dialog, 0));
                        body = Text(d.GetPage().GetSafeHwnd(), IDC_LABEL_BODY);
                        session.OnModal(IDD_SYMBOL, choose(u'β'));
                        session.Click(dialog, CellPoint(d, dialog, 0), ui::Button::Left, ui::kCtrl);
                        session.OnModal(IDD_SYMBOL, choose(u'γ'));
                        session.Click(dialog, CellPoint(d, dialog, 5));
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_EQ(body, u"Aα");
    EXPECT_EQ(chooserRuns, 2);
    EXPECT_EQ(epLabelSchemeList::Working().m_symbols[0], u'β');
    EXPECT_EQ(epLabelSchemeList::Working().m_symbols[5], u'γ');
}

// "Save Scheme" names the settings: a new name asks and is appended and made active; the file is
// written; a second page opens with that scheme chosen; deleting it empties the active name.
TEST_F(LabelDialogs, SettingsSavedAsASchemeAndDeleted)
{
    ASSERT_TRUE(host.ready);
    LabelMessages messages;
    {
        epDlgLableText d(&sheet, &owner);
        session.OnModal(IDD_LABLETEXT,
                        [&](HWND)
                        {
                            session.Click(IDC_LABEL_EXPAND);
                            session.Click(IDC_LABEL_BORDER);
                            session.OnModal(IDD_SAVESCHEME,
                                            [&](HWND)
                                            {
                                                EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(::GetActiveWindow(), IDC_SAVESCHEME_DELETE)));
                                                session.Edit(IDC_SAVESCHEME_NAME).Type(u"Boxed");
                                                session.Click(IDOK);
                                            });
                            session.Click(IDC_LABEL_EXPAND);
                            session.Click(IDCANCEL);
                        });
        d.DoModal();
        session.ExpectModalsDone();
    }
    epLabelSchemeList& list = epLabelSchemeList::Get();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(std::u16string(list.GetActiveName().GetString()), u"Boxed");
    EXPECT_EQ(list.GetAt(0)->m_dwFlags & epLabelScheme::kShowBorder, epLabelScheme::kShowBorder);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find(u"\"Boxed\""), std::u16string::npos);
    FILE* file = std::fopen(testsupport::U8(epLabelSchemeList::GetFilePath().GetString()).c_str(), "rb");
    EXPECT_NE(file, nullptr) << "the scheme file is written";
    if (file) std::fclose(file);

    epDlgLableText again(&sheet, &owner);
    int chosen = -2;
    session.OnModal(IDD_LABLETEXT,
                    [&](HWND)
                    {
                        chosen = (int)::SendMessageW(::GetDlgItem(again.GetPage().GetSafeHwnd(), IDC_LABEL_SCHEME), CB_GETCURSEL, 0, 0);
                        session.Click(IDC_LABEL_EXPAND);
                        session.OnModal(IDD_SAVESCHEME,
                                        [&](HWND)
                                        {
                                            session.Edit(IDC_SAVESCHEME_NAME).Type(u"boxed");
                                            session.Click(IDC_SAVESCHEME_DELETE);
                                        });
                        session.Click(IDC_LABEL_EXPAND);
                        session.Click(IDCANCEL);
                    });
    again.DoModal();
    session.ExpectModalsDone();
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.GetActiveName().IsEmpty());
}

// An existing label edited through its bag: the placing options are off, modify-all is offered,
// and an edited body is written into the bag's item.
TEST_F(LabelDialogs, ALabelEditedThroughItsBag)
{
    ASSERT_TRUE(host.ready);
    esPropManager bag(&sheet);
    esSegLable label(zPoint(0, 0), u"Q", 1, 0, 0);
    label.Initialize(&sheet);
    label.LoadProp(&bag, 0x1000000);
    epDlgLableText d(&sheet, &owner);
    d.SetPropManager(&bag);
    bool optionsOff = false, offered = false;
    session.OnModal(IDD_LABLETEXT,
                    [&](HWND dialog)
                    {
                        optionsOff = !::IsWindowEnabled(::GetDlgItem(dialog, IDC_LABLETEXT_CONTINUOUS)) &&
                                     !::IsWindowEnabled(::GetDlgItem(dialog, IDC_LABLETEXT_INCREMENT));
                        offered = Visible(dialog, IDC_LABLETEXT_MODIFYALL);
                        EXPECT_EQ(Text(d.GetPage().GetSafeHwnd(), IDC_LABEL_BODY), u"Q");
                        session.Edit(IDC_LABEL_BODY).Type(u"R");
                        session.Click(IDC_LABLETEXT_MODIFYALL);
                        session.Click(IDOK);
                    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_TRUE(optionsOff);
    EXPECT_TRUE(offered);
    EXPECT_EQ(d.GetModifyAll(), 1);
    esPropItem* body = bag.FindGroup(ES_PROP_LABLE)->Find(ES_PROP_LABLE_MAIN);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsModified());
    EXPECT_EQ(std::u16string(body->GetStringValue()), u"R");
}

// A scheme chosen in the page's list shows its look and becomes the active one; OK writes the
// file because the choice changed it, and the label state takes the scheme's margin.
TEST_F(LabelDialogs, ASchemeChosenAppliesItsLookAndIsKept)
{
    ASSERT_TRUE(host.ready);
    epLabelSchemeList& list = epLabelSchemeList::Get();
    list.SetLoaded(TRUE); // the schemes below are the run's; no file is read over them
    for (const char16_t* name : {u"Plain", u"Framed"})
    {
        auto s = std::make_unique<epLabelScheme>();
        s->m_strName = zwstr(name);
        list.Append(std::move(s));
    }
    list.GetAt(1)->m_dwFlags = epLabelScheme::kShowBorder | 1; // framed, bold
    list.GetAt(1)->m_nMargin = 350;
    epDlgLableText d(&sheet, &owner);
    int border = -1, style = -1;
    session.OnModal(IDD_LABLETEXT,
                    [&](HWND)
                    {
                        HWND page = d.GetPage().GetSafeHwnd();
                        session.Click(IDC_LABEL_EXPAND);
                        HWND combo = ::GetDlgItem(page, IDC_LABEL_SCHEME);
                        ::SendMessageW(combo, CB_SETCURSEL, 1, 0);
                        ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_LABEL_SCHEME, CBN_SELCHANGE), (LPARAM)combo);
                        session.PumpUntilIdle();
                        border = (int)::IsDlgButtonChecked(page, IDC_LABEL_BORDER);
                        style = (int)::SendDlgItemMessageW(page, IDC_LABEL_STYLE, CB_GETCURSEL, 0, 0);
                        session.Click(IDOK);
                    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    EXPECT_EQ(border, (int)BST_CHECKED);
    EXPECT_EQ(style, 1);
    EXPECT_EQ(std::u16string(list.GetActiveName().GetString()), u"Framed");
    EXPECT_FALSE(list.IsModified()) << "the choice was written";
    EXPECT_EQ(epDlgLableText::GetLabelMargin(), 350 * 4);
    EXPECT_EQ(epDlgLableText::GetLabelFlags() & ES_LABLE_FRAME, ES_LABLE_FRAME);
    epLabelSchemeList again;
    again.ReadSchemeFile();
    EXPECT_EQ(again.GetCount(), 2);
    EXPECT_EQ(std::u16string(again.GetActiveName().GetString()), u"Framed");
}

// Outside the label text dialog the page is a property page: no texts or palette, "Save Scheme"
// at once; it shows the bag's items and writes a changed control into its item.
TEST_F(LabelDialogs, ThePropertyPageShowsAndWritesTheBagsItems)
{
    ASSERT_TRUE(host.ready);
    esPropManager bag(&sheet);
    esSegLable label(zPoint(0, 0), u"Q", 1, 0, 0);
    label.Initialize(&sheet);
    label.LoadProp(&bag, 0x1000000);
    esPropGroup* group = bag.FindGroup(ES_PROP_LABLE);
    ASSERT_NE(group, nullptr);
    group->Find(ES_PROP_LABLE_FRAME)->SetValue(1);
    epDlgLabel page(&owner);
    ASSERT_TRUE(page.Create(IDD_LABELPAGE, &owner));
    page.LoadFromGroup(group);
    session.PumpUntilIdle();
    HWND p = page.GetSafeHwnd();
    EXPECT_TRUE(page.IsPropertyMode());
    EXPECT_FALSE(page.IsCompact());
    EXPECT_FALSE(Visible(p, IDC_LABEL_BODY));
    EXPECT_FALSE(Visible(p, IDC_LABEL_FRACTION));
    EXPECT_EQ(Text(p, IDC_LABEL_EXPAND), u"Save Scheme");
    EXPECT_EQ(::IsDlgButtonChecked(p, IDC_LABEL_BORDER), (UINT)BST_CHECKED) << "the bag's border";
    EXPECT_FALSE(group->Find(ES_PROP_LABLE_FRAME)->IsModified());
    ::CheckDlgButton(p, IDC_LABEL_BORDER, BST_UNCHECKED);
    ::SendMessageW(p, WM_COMMAND, MAKEWPARAM(IDC_LABEL_BORDER, BN_CLICKED), (LPARAM)::GetDlgItem(p, IDC_LABEL_BORDER));
    EXPECT_TRUE(group->Find(ES_PROP_LABLE_FRAME)->IsModified());
    EXPECT_EQ(group->Find(ES_PROP_LABLE_FRAME)->GetIntValue(), 0);
    EXPECT_FALSE(group->Find(ES_PROP_LABLE_MAIN)->IsModified()) << "the texts were not edited";
    EXPECT_TRUE(page.CheckDDX());
    page.DestroyWindow();
}
