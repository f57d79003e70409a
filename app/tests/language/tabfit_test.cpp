// Every tabbed dialog shows each of its tab captions whole in each interface language: the tab
// control puts all tabs in one row without scrolling, so a caption past the strip's right edge
// is cut off, and a tab wholly past it cannot be reached with the mouse.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>
#include <vector>

#include "app/dialogs/function/epdlgbzstyle.h"
#include "app/dialogs/function/epdlgfitting.h"
#include "app/dialogs/page/epdlgdoctype.h"
#include "app/dialogs/page/epdlgoptions.h"
#include "app/dialogs/page/epdlgpageprop.h"
#include "app/dialogs/page/epdlgtableprop.h"
#include "app/dialogs/shape/epdlgbrush.h"
#include "app/dialogs/shape/epdlgcolorscheme.h"
#include "app/dialogs/shape/epdlglinecap.h"
#include "app/dialogs/shape/epdlgobjproperty.h"
#include "app/dialogs/shape/eptabbrushgradual.h"
#include "app/dialogs/shape/eptabbrushpicture.h"
#include "app/dialogs/shape/eptabbrushtexture.h"
#include "app/dialogs/text/epdlgfont.h"
#include "app/dialogs/text/epdlgpara.h"
#include "app/dialogs/text/epdlgparatag.h"
#include "app/dialogs/text/epdlgpsmanager.h"
#include "app/dialogs/text/epdlgsymbol.h"
#include "app/dialogs/text/epdlgtextformat.h"
#include "app/dialogs/text/epdlgusymbol.h"
#include "app/exam/epdlgblanks.h"
#include "app/exam/epdlgexam.h"
#include "app/shell/ephelper.h"
#include "app/shell/eplanguage.h"
#include "app/slideshow/epdlgaction.h"
#include "app/slideshow/epdlgshowoption.h"
#include "app/slideshow/epdlgtransitioneffect.h"
#include "app/tests/appfixture.h"
#include "app/tests/language/languagetest.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xcolordialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{

// A tab's caption as its dialog takes it: a string of the program's table by number, or a text
// of the dialog texts.
struct Caption
{
    WORD number = 0;
    LPCWSTR text = nullptr;
    Caption(WORD n) : number(n) {}
    Caption(LPCWSTR t) : text(t) {}
};

// A dialog with every page it can show, in the order it adds them: pages added only in some
// cases are included, since any of them may be shown together.
struct TabbedDialog
{
    const char* dialog;
    const char* templateName; // in the catalogue; null: the template registered under `resource`
    UINT resource;
    int tabId;
    std::vector<Caption> captions;
};

// Every tabbed dialog of the program, one row for each set of pages it can show.
const std::vector<TabbedDialog>& TabbedDialogs()
{
    static const std::vector<TabbedDialog> dialogs = {
        // Colour; the scheme's page only when a scheme is offered.
        {"Colour", "kColorDialogTemplate", 0, IDC_XCOLOR_TAB, {2541, 2509, 2510}},
        // Exam Style.
        {"Exam Style", "kExamStyleTemplate", 0, IDC_EXAMSTYLE_TAB, {3826, 3827, 3828}},
        // The blanks' properties of exam questions.
        {"Blank Properties", "kExamPropTemplate", 0, IDC_EXAMPROP_TAB, {u"留白"}},
        // Transition Effect: the first and the second transition.
        {"Transition Effect", "kTransitionTemplate", 0, IDC_TRANSITION_TAB, {3543, 3544}},
        // Show Options.
        {"Show Options", "kShowTemplate", 0, IDC_SHOWOPT_TAB, {3831, 3832, 3835}},
        // Action: effect, posture, arrangement, interaction, each for its group.
        {"Action", "kActionTemplate", 0, IDC_ACTION_TAB, {2440, 2441, 2439, 2442}},
        // Options; the network page in the edition that has one.
        {"Options", "kOptionsTemplate", 0, IDC_OPTIONS_TAB, {2050, 2131, 2130, 2468}},
        // Table Properties: table and cell (a frame grid shows the cell page alone).
        {"Table Properties", "kDtpTablePropTemplate", 0, IDC_TABLEPROP_TAB, {2358, 2359}},
        // New Document: blank pages and templates.
        {"New Document", "kDocTypeTemplate", 0, IDC_DOCTYPE_TAB, {2139, 2150}},
        // Page Properties; mode and background for pages that have a mode.
        {"Page Properties", "kPagePropTemplate", 0, IDC_PAGEPROP_TAB, {2391, 2146, 2405}},
        // Line Caps: the start and the end.
        {"Line Caps", "kCapDialogTemplate", 0, IDC_LINECAP_TAB, {IDS_LINECAP_START, IDS_LINECAP_END}},
        // Object Properties of a canvas: its box and its border.
        {"Object Properties (canvas)", "kObjPropTemplate", 0, IDC_OBJPROP_TAB, {2204, 2362}},
        // Object Properties of objects: each page for a group the selection holds.
        {"Object Properties",
         "kObjPropTemplate",
         0,
         IDC_OBJPROP_TAB,
         {2259, 2171, 2319, 2320, 2335, 2336, 2065}},
        // Brush: hatch, gradient, texture, picture.
        {"Brush",
         "kBrushTemplate",
         0,
         IDC_EPBRUSH_TAB,
         {IDS_EPBRUSH_HATCH, IDS_EPBRUSH_GRADIENT, IDS_EPBRUSH_TEXTURE, IDS_EPBRUSH_PICTURE}},
        // Colour Scheme: favourites, the document's (when there is one), the editor.
        {"Colour Scheme", "kSchemeTemplate", 0, IDC_CSCHEME_TAB, {2144, 2147, 2142}},
        // Paragraph Style Manager: one page per box of styles.
        {"Paragraph Style Manager",
         "kPsManagerTemplate",
         0,
         IDC_PSMANAGER_TAB,
         {5070, 5071, 5072, 5073, 5074, 5076, 5077}},
        // Paragraph Tag: the tag, the document's and the predefined tags (a template kept in
        // Chinese, not catalogued).
        {"Paragraph Tag", nullptr, IDD_PARATAG, IDC_PARATAG_TAB, {2081, 2082, 2083}},
        // Bullets and Numbering.
        {"Bullets and Numbering", "kUSymbolTemplate", 0, IDC_USYMBOL_TAB, {2043, 2044}},
        // Font: the font and the spacing.
        {"Font", "kFontTemplate", 0, IDC_FONT_TAB, {2341, 2348}},
        // Paragraph; the breaks page for body text.
        {"Paragraph", "kParaTemplate", 0, IDC_PARA_TAB, {2248, 2017, 2339, 2357}},
        // Symbol.
        {"Symbol", "kSyDialogTemplate", 0, IDC_SYMBOL_TAB, {2386}},
        // Text Format: writing, formula size, formula style, Asian typography.
        {"Text Format", "kTextFormatTemplate", 0, IDC_TEXT_FORMAT_TAB, {2341, 2134, 2135, 2339}},
        // Curve Fitting: the curve, the two axes, lines, text, grid.
        {"Curve Fitting", "kTemplate", 0, IDC_FITTING_TAB, {2903, 2888, 2889, 2900, 2901, 2902}},
        // Dimension Style: pointer, text, and the automatic page for the first kinds.
        {"Dimension Style", "kBzStyleTemplate", 0, IDC_BZ_TAB, {2410, 2411, 2412}},
    };
    return dialogs;
}

bool IsTab(const PLATFORM_DLGITEM& item, int id)
{
    return item.id == id && item.className && !IS_INTRESOURCE(item.className) &&
           lstrcmpiW(item.className, WC_TABCONTROLW) == 0;
}

const PLATFORM_DLGITEM* TabOf(const PLATFORM_DLGTEMPLATE* t, int id)
{
    for (int k = 0; t && k < t->count; ++k)
        if (IsTab(t->items[k], id)) return &t->items[k];
    return nullptr;
}

// The template the dialog is made from: the catalogued one of that name holding the tab (names
// repeat across sources), or the one registered under its number.
const PLATFORM_DLGTEMPLATE* TemplateOf(const TabbedDialog& d)
{
    if (!d.templateName)
    {
        HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(d.resource), RT_DIALOG);
        return found ? static_cast<const PLATFORM_DLGTEMPLATE*>(LockResource(LoadResource(nullptr, found)))
                     : nullptr;
    }
    const PlatformCataloguedDialog* entries = nullptr;
    const int count = PlatformCataloguedDialogs(&entries);
    const PLATFORM_DLGTEMPLATE* match = nullptr;
    for (int i = 0; i < count; ++i)
        if (std::string(entries[i].name) == d.templateName && TabOf(entries[i].tmpl, d.tabId))
        {
            if (match && match != entries[i].tmpl) return nullptr; // two would be a guess
            match = entries[i].tmpl;
        }
    return match;
}

// The caption as the tab strip gets it: trimmed, with the one trailing space it is given.
std::u16string Shown(const Caption& c)
{
    std::u16string text;
    if (c.text)
        text = PlatformDialogText(c.text);
    else if (const WCHAR* loaded = esHelper::LoadAppString(c.number))
        text = loaded;
    const auto blank = [](char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n'; };
    size_t first = 0, last = text.size();
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.substr(first, last - first) + u' ';
}

// Lays the captions out in a tab control of the template's size and font, as the dialog does,
// and reports a last tab that ends past the control's right edge.
void CheckDialog(const TabbedDialog& d, enmLG language, std::vector<std::string>* faults)
{
    const PLATFORM_DLGTEMPLATE* t = TemplateOf(d);
    ASSERT_TRUE(t) << d.dialog;
    const PLATFORM_DLGITEM* item = TabOf(t, d.tabId);
    ASSERT_TRUE(item) << d.dialog;
    // An empty dialog of the same font maps the template's units.
    HWND dialog = langtest::ProbeDialogOf(*t);
    ASSERT_TRUE(dialog) << d.dialog;
    RECT r{item->x, item->y, item->x + item->cx, item->y + item->cy};
    MapDialogRect(dialog, &r);
    HWND tab = CreateWindowExW(0, WC_TABCONTROLW, u"", WS_CHILD, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, dialog, (HMENU)(INT_PTR)d.tabId, nullptr, nullptr);
    if (!tab) DestroyWindow(dialog);
    ASSERT_TRUE(tab) << d.dialog;
    SendMessageW(tab, WM_SETFONT, (WPARAM)xVisualControl::GetFont(tab)->GetSafeHandle(), FALSE);
    std::string names;
    for (size_t i = 0; i < d.captions.size(); ++i)
    {
        std::u16string text = Shown(d.captions[i]);
        if (text == u" ")
            faults->push_back(std::string(d.dialog) + " in " + langtest::LanguageName(language) + ": tab " +
                              std::to_string(i) + " has no caption");
        names += (i ? " | " : "") + testsupport::U8(text.substr(0, text.size() - 1));
        TCITEMW tabItem{};
        tabItem.mask = TCIF_TEXT;
        tabItem.pszText = text.data();
        SendMessageW(tab, TCM_INSERTITEMW, i, (LPARAM)&tabItem);
    }
    RECT last{}, client{};
    SendMessageW(tab, TCM_GETITEMRECT, d.captions.size() - 1, (LPARAM)&last);
    GetClientRect(tab, &client);
    if (last.right > client.right)
        faults->push_back(std::string(d.dialog) + " in " + langtest::LanguageName(language) +
                          ": the tabs end at " + std::to_string(last.right) + " px of a " +
                          std::to_string(client.right) + " px strip, " +
                          std::to_string(last.right - client.right) + " px past (" + names + ")");
    DestroyWindow(dialog);
}

} // namespace

// A new tabbed dialog comes with its row: each catalogued template holding a tab control is
// one of the table's.
TEST(DialogLanguages, EveryCataloguedTabStripIsChecked)
{
    const PlatformCataloguedDialog* entries = nullptr;
    const int count = PlatformCataloguedDialogs(&entries);
    ASSERT_GT(count, 50);
    int tabbed = 0;
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < entries[i].tmpl->count; ++k)
        {
            const PLATFORM_DLGITEM& item = entries[i].tmpl->items[k];
            if (!IsTab(item, item.id)) continue;
            ++tabbed;
            bool listed = false;
            for (const TabbedDialog& d : TabbedDialogs())
                listed |=
                    d.templateName && std::string(d.templateName) == entries[i].name && d.tabId == item.id;
            EXPECT_TRUE(listed) << entries[i].name << " tab " << item.id;
        }
    EXPECT_GE(tabbed, 20);
}

TEST(DialogLanguages, EveryTabCaptionFitsItsDialogsTabStrip)
{
    apptest::TestApp app; // the program's and the framework's texts, registered as at start
    epHelper helper;      // the host the dialogs load their numbered strings through
    // Registered when the dialog is made: its template is not catalogued.
    const epDlgParaTag tag(nullptr, nullptr, nullptr, nullptr);
    const enmLG before = zAppLange::GetLanguage();
    std::vector<std::string> faults;
    for (enmLG language : {enmLG_Chinese, enmLG_English, enmLG_Korean})
    {
        epApplyLanguage(language);
        ASSERT_TRUE(app.LoadStringTable()) << langtest::LanguageName(language);
        globalData.UpdateFonts(); // the framework's font follows the language
        for (const TabbedDialog& d : TabbedDialogs())
            ASSERT_NO_FATAL_FAILURE(CheckDialog(d, language, &faults));
    }
    epApplyLanguage(before);
    app.LoadStringTable();
    globalData.UpdateFonts();
    std::string all;
    for (const std::string& f : faults)
        all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " tab strips are too narrow:\n" << all;
}
