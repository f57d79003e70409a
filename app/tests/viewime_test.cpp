// The editor view and the input method: switching the input language sets the library's language,
// the input code page and character set, and the input method's modes once per language and view;
// compositions are drawn in the text by the program only when the input method draws at the
// caret; what the input method's process hands over (strings, clause tables) is taken only
// within its bounds.
#include "app/tests/docfixture.h"

#include "app/agents/epuiviewagent.h"
#include "app/view/epdocview.h"
#include "ui/frame/xstatusbar.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/para/escompgroup.h"
#include "document/para/espara.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/styling/esimesetting.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "platform/user/include/user_backend.h"
#include "winimm.h"

#include <string>
#include <vector>

using doctest::DocFixture;

namespace
{
// Fixture for views that edit real text under a changing input language. Switching writes
// process-wide state (the input language, esFontSheet::g_dwLanguage, the statics of epView), so
// the fixture records the language, g_dwLanguage and m_dwImeProperty before a test runs and puts
// them back afterwards. Tests call EditingView first, because it creates the paragraph that Text()
// reads and gives the view the focus, then Switch, then Inject.
class ViewIme : public DocFixture
{
protected:
    // The low word of a keyboard layout handle is its language identifier, the same kind of value
    // that Switch takes.
    ViewIme() : language(LOWORD((ULONG_PTR)::GetKeyboardLayout(0))) {}
    ~ViewIme() override
    {
        // The controllers leave their tables here, while the base fixture still stands.
        for (esTextUI* ui : edited) ui->SetTextUI(nullptr);
        // Switching back sets g_dwLanguage as well, so the messages are pumped before the saved
        // values are written; the other way round the switch would overwrite them.
        PlatformSetInputLanguage(language);
        session.PumpUntilIdle();
        esFontSheet::g_dwLanguage = savedLanguage;
        epView::m_dwImeProperty = savedProperty;
    }
    // A new editor view whose document's controller edits one paragraph "ab", caret at its end,
    // with the keyboard focus.
    epDocView* EditingView()
    {
        epDocView* view = NewProgramEditor();
        if (!view) return nullptr;
        esDocument* doc = view->GetAgent()->GetDocument();
        auto* page = static_cast<esTextPage*>(doc->get_ppl()->GetFirstPage());
        auto* table = new esTopTable();
        table->SetGrid(1, 1);
        // The new cell is emptied so that the paragraph appended below is its only one.
        table->GetFirstCell()->RemoveAllItems();
        para = new esPara();
        linetest::Fill(*para, u"ab", 0);
        table->GetFirstCell()->Append(para);
        page->SetTopTable(table);
        doc->GetStyleSheet()->CheckMakeFont0();
        esTextUI* ui = doc->GetTextUI();
        ui->SetTextUI(table);
        // Position 2 is behind both letters of "ab", so a composition lands at the end: composing
        // "shi" gives "abshi".
        ui->CancelSel(ePos(para, 2, ES_TRIM_NORMAL));
        edited.push_back(ui);
        view->SetFocus();
        session.PumpUntilIdle();
        return view;
    }
    void Switch(WORD layout)
    {
        // A failed ASSERT leaves this helper only, not the calling test, which then runs on under
        // the old language.
        ASSERT_TRUE(PlatformSetInputLanguage(layout));
        session.PumpUntilIdle();
    }
    void Conversion(HWND hwnd, DWORD& conversion, DWORD& sentence, BOOL& open)
    {
        // Without a context the three results keep what the caller passed in, so callers
        // initialise them before the first call.
        HIMC himc = ::ImmGetContext(hwnd);
        ASSERT_NE(himc, nullptr);
        ::ImmGetConversionStatus(himc, &conversion, &sentence);
        open = ::ImmGetOpenStatus(himc);
        ::ImmReleaseContext(hwnd, himc);
    }
    void SetConversion(HWND hwnd, DWORD conversion, DWORD sentence)
    {
        HIMC himc = ::ImmGetContext(hwnd);
        ASSERT_NE(himc, nullptr);
        ::ImmSetConversionStatus(himc, conversion, sentence);
        ::ImmReleaseContext(hwnd, himc);
    }
    // Reads the paragraph of the latest EditingView call, since each call replaces para.
    std::u16string Text() { return linetest::Text(*para); }
    // A key of the input method, a second after the last one: quick key pairs are gestures.
    void Inject(UINT key, const PLATFORM_IME_STEP& step)
    {
        session.Advance(1000);
        ASSERT_TRUE(PlatformInjectImeKey(key, step));
        session.PumpUntilIdle();
    }

    WORD language;
    // Member initialisers run at construction, before a test can switch the language, so both
    // saved values are the ones from before the test.
    DWORD savedLanguage = esFontSheet::g_dwLanguage;
    DWORD savedProperty = epView::m_dwImeProperty;
    esPara* para = nullptr;
    // Every controller given a table, as a test may open several views while para remembers only
    // the last paragraph.
    std::vector<esTextUI*> edited;
};
} // namespace

TEST(ImeSetting, LanguageIndexesAndTheirCodePagesCharacterSetsAndFaces)
{
    const struct
    {
        int flag, index;
        UINT codePage;
        BYTE charSet;
        const char16_t* face;
    } rows[] = {
        {3, 0, 0, 1, u"Times New Roman"}, {0x20, 1, 950, 136, u"新細明體"}, {0x40, 2, 932, 128, u"ＭＳ Ｐゴシック"},
        {0x180, 3, 949, 129, u"굴림"},   {0x10, 4, 936, 134, u"宋体"},
    };
    for (const auto& r : rows)
    {
        const int index = esImeSetting::GetLanguageIndex(r.flag);
        // The index goes straight into three arrays below, so a wrong one has to stop the test
        // here.
        ASSERT_EQ(index, r.index) << r.flag;
        EXPECT_EQ(esImeSetting::m_nCodePage[index], r.codePage) << r.flag;
        EXPECT_EQ(esImeSetting::m_nCharSet[index], r.charSet) << r.flag;
        EXPECT_EQ(std::u16string(esImeSetting::m_szDefaultFontName[index]), r.face) << r.flag;
    }
    // 0x100 is just one of the two bits of Korean's 0x180; alone it is not recognised and falls
    // back to index 0, the entry flag 3 uses.
    EXPECT_EQ(esImeSetting::GetLanguageIndex(0x100), 0);
}

TEST_F(ViewIme, KoreanSetsItsLanguageAndNativeModeOncePerLanguageUntilANewView)
{
    epDocView* view = EditingView();
    ASSERT_NE(view, nullptr);
    const HWND hwnd = view->GetSafeHwnd();
    // Starting from alphanumeric means that the native mode found below can only come from the
    // switch.
    SetConversion(hwnd, IME_CMODE_ALPHANUMERIC, IME_SMODE_NONE);
    Switch(1042);
    EXPECT_EQ(esFontSheet::g_dwLanguage, 0x180u);
    EXPECT_EQ(epView::m_nInputCodePage, 949u);
    EXPECT_EQ(epView::m_nInputCharSet, 129);
    EXPECT_TRUE(epView::m_dwImeProperty & IME_PROP_AT_CARET);
    DWORD conversion = 0, sentence = 0;
    BOOL open = FALSE;
    Conversion(hwnd, conversion, sentence, open);
    EXPECT_TRUE(open);
    EXPECT_EQ(conversion, (DWORD)IME_CMODE_NATIVE);
    EXPECT_EQ(sentence, 0u);

    // Back and forth again: Korean's modes are not set a second time.
    SetConversion(hwnd, IME_CMODE_ALPHANUMERIC, IME_SMODE_NONE);
    Switch(0x0409);
    EXPECT_EQ(esFontSheet::g_dwLanguage, 3u);
    // The table holds code page 0 for language 3, yet the view ends up with the system's actual
    // ANSI code page.
    EXPECT_EQ(epView::m_nInputCodePage, ::GetACP());
    // Set again after the switch away, so that a second setup for Korean would show as native
    // below.
    SetConversion(hwnd, IME_CMODE_ALPHANUMERIC, IME_SMODE_NONE);
    Switch(1042);
    Conversion(hwnd, conversion, sentence, open);
    EXPECT_EQ(conversion, (DWORD)IME_CMODE_ALPHANUMERIC) << "set once only";

    // A new editor view sets them up once more.
    epDocView* second = EditingView();
    ASSERT_NE(second, nullptr);
    // The input language is still Korean at this point; going through 0x0409 makes the next switch
    // a real change, now with the second view focused.
    Switch(0x0409);
    SetConversion(second->GetSafeHwnd(), IME_CMODE_ALPHANUMERIC, IME_SMODE_NONE);
    Switch(1042);
    Conversion(second->GetSafeHwnd(), conversion, sentence, open);
    EXPECT_EQ(conversion, (DWORD)IME_CMODE_NATIVE);
}

// One view serves all rows: the modes are set once per language, and each language comes up here
// for the first time.
TEST_F(ViewIme, EachLanguageGetsItsModesAndTraditionalChineseKeepsItsOwn)
{
    epDocView* view = EditingView();
    ASSERT_NE(view, nullptr);
    const HWND hwnd = view->GetSafeHwnd();
    const struct
    {
        WORD layout;
        DWORD flag;
        UINT codePage;
        BYTE charSet;
        DWORD conversion, sentence;
    } rows[] = {
        {1041, 0x40, 932, 128, IME_CMODE_NATIVE | IME_CMODE_FULLSHAPE | IME_CMODE_ROMAN, IME_SMODE_PHRASEPREDICT},
        {2052, 0x10, 936, 134, IME_CMODE_NATIVE | IME_CMODE_SYMBOL, 0},
        // Left as they were before the switch.
        {1028, 0x20, 950, 136, IME_CMODE_FULLSHAPE, IME_SMODE_PLAURALCLAUSE},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.layout);
        // Each row starts from the same state: another language, full shape, plural clause and a
        // closed input method. A closed one that is open afterwards was opened by the switch, even
        // for 1028, whose modes stay as they were. For 2052 the sentence mode has to drop to 0, so
        // modes are replaced and not merged.
        Switch(0x0409);
        SetConversion(hwnd, IME_CMODE_FULLSHAPE, IME_SMODE_PLAURALCLAUSE);
        HIMC himc = ::ImmGetContext(hwnd);
        ::ImmSetOpenStatus(himc, FALSE);
        ::ImmReleaseContext(hwnd, himc);
        Switch(r.layout);
        EXPECT_EQ(esFontSheet::g_dwLanguage, r.flag);
        EXPECT_EQ(epView::m_nInputCodePage, r.codePage);
        EXPECT_EQ(epView::m_nInputCharSet, r.charSet);
        DWORD conversion = 0, sentence = 0;
        BOOL open = FALSE;
        Conversion(hwnd, conversion, sentence, open);
        EXPECT_TRUE(open);
        EXPECT_EQ(conversion, r.conversion);
        EXPECT_EQ(sentence, r.sentence);
    }
}

TEST_F(ViewIme, ASingleSpaceResultIsNotTypedAndAWordIs)
{
    epDocView* view = EditingView();
    ASSERT_NE(view, nullptr);
    Switch(2052);
    PLATFORM_IME_STEP compose;
    compose.composition = u"s";
    Inject('S', compose);
    PLATFORM_IME_STEP space;
    space.result = u" ";
    Inject('1', space);
    // The space ends the composition: the "s" is gone and nothing was typed in its place.
    EXPECT_EQ(Text(), u"ab");
    compose.composition = u"shi";
    Inject('S', compose);
    EXPECT_EQ(Text(), u"abshi") << "composed in the text";
    PLATFORM_IME_STEP word;
    word.result = u"世界";
    Inject('1', word);
    // The result replaces the composed "shi" instead of following it.
    EXPECT_EQ(Text(), u"ab世界");
}

TEST_F(ViewIme, AtTheCaretTheProgramComposesInTheTextWithTheCompositionFontOtherwiseTheInputMethodDoes)
{
    epDocView* view = EditingView();
    ASSERT_NE(view, nullptr);
    Switch(2052);
    esTextUI* ui = view->GetAgent()->GetTUI(ES_TUI_ANY);
    ASSERT_NE(ui, nullptr);
    PLATFORM_IME_STEP compose;
    compose.composition = u"世";
    Inject('S', compose);
    EXPECT_TRUE(ui->GetCompGroup()->IsCompsitionMode());
    EXPECT_EQ(Text(), u"ab世") << "the composition stands in the text";
    HIMC himc = ::ImmGetContext(view->GetSafeHwnd());
    LOGFONTW font{};
    ASSERT_TRUE(::ImmGetCompositionFontW(himc, &font));
    EXPECT_EQ(std::u16string(font.lfFaceName), u"宋体");
    // A negative lfHeight asks for a character height rather than a cell height, hence the sign in
    // front of the computed value.
    EXPECT_EQ(font.lfHeight, -epView::CompositionFontHeight(ui->ImeGetCandWindowOffset(), view->GetAgent()->GetZoom()));
    ::ImmReleaseContext(view->GetSafeHwnd(), himc);
    PLATFORM_IME_STEP cancel;
    cancel.cancel = true;
    Inject(VK_ESCAPE, cancel);
    EXPECT_FALSE(ui->GetCompGroup()->IsCompsitionMode());
    EXPECT_EQ(Text(), u"ab");

    // An input method that draws its own window: the messages go on to default processing, the
    // group is ended at the start and the result arrives as typed characters.
    epView::m_dwImeProperty = 0;
    // The group is started by hand so that the check below proves something: without this it would
    // not be composing anyway, and ending it at the start would go unnoticed.
    ui->GetCompGroup()->StartComosition(esFontSheet::g_dwLanguage);
    Inject('S', compose);
    EXPECT_FALSE(ui->GetCompGroup()->IsCompsitionMode());
    EXPECT_EQ(Text(), u"ab") << "nothing composed in the text";
    PLATFORM_IME_STEP word;
    word.result = u"世";
    Inject('1', word);
    EXPECT_EQ(Text(), u"ab世");
}

// The results fit offset * zoom / 10000: 1500 at 200 % gives 30, and 1500 at 150 % gives 22.5, cut
// to 22.
TEST(CompositionFont, TheHeightFollowsTheZoom)
{
    EXPECT_EQ(epView::CompositionFontHeight(1500, 200), 30);
    EXPECT_EQ(epView::CompositionFontHeight(1500, 100), 15);
    EXPECT_EQ(epView::CompositionFontHeight(1500, 150), 22) << "truncated";
    EXPECT_EQ(epView::CompositionFontHeight(0, 200), 0);
}

// A clause table is kept when it starts at 0, rises and ends at the composition's length. For the
// three characters here {0, 1, 3} means one clause of one character and one of two; {0, 2, 1, 3}
// has the right ends but steps back from 2 to 1.
TEST_F(ViewIme, ClauseTablesThatDoNotFitTheCompositionAreDroppedWithTheAttributes)
{
    epDocView* view = EditingView();
    ASSERT_NE(view, nullptr);
    Switch(2052);
    esTextUI* ui = view->GetAgent()->GetTUI(ES_TUI_ANY);
    ASSERT_NE(ui, nullptr);
    const struct
    {
        const char* what;
        std::vector<DWORD> clauses;
        bool kept;
    } rows[] = {
        {"rising to the end", {0, 1, 3}, true},
        {"falling", {0, 2, 1, 3}, false},
        {"past the end", {0, 1, 40}, false},
        {"not from the start", {1, 3}, false},
        {"a huge offset", {0, 0x7FFFFFFF}, false},
        {"one offset only", {0}, false},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.what);
        PLATFORM_IME_STEP compose;
        compose.composition = u"世界好";
        // One attribute per character, with just the first as target, which is why the inverted
        // length below is 1 in every row.
        compose.attributes = {ATTR_TARGET_CONVERTED, ATTR_CONVERTED, ATTR_CONVERTED};
        compose.clauses = r.clauses;
        compose.cursor = 0;
        Inject('S', compose);
        const esCompGroup* group = ui->GetCompGroup();
        ASSERT_TRUE(group->IsCompsitionMode());
        EXPECT_EQ(group->GetClauses() != nullptr, r.kept);
        // The attributes are well formed in every row, but they go whenever the clause table is
        // refused.
        EXPECT_EQ(group->GetAttributes() != nullptr, r.kept);
        EXPECT_EQ(group->GetInvertLength(), 1) << "the target run is still marked";
        // The line draws with whatever marks were kept.
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(Text(), u"ab世界好");
        // Cancelling takes the composition out again, so the next row starts from "ab" as well.
        PLATFORM_IME_STEP cancel;
        cancel.cancel = true;
        Inject(VK_ESCAPE, cancel);
    }
}

// Activation gives the view the current input language again (another view may have switched
// it meanwhile), and the frame's status bar its zoom; a detached agent does nothing.
TEST_F(ViewIme, ActivationTakesTheCurrentLanguageAndShowsTheViewsZoom)
{
    epDocView* first = EditingView();
    ASSERT_NE(first, nullptr);
    // The two views get different zooms, so the status bar tells which view was activated last.
    first->GetAgent()->SetZoom(150, 0);
    epDocView* second = EditingView();
    ASSERT_NE(second, nullptr);
    second->GetAgent()->SetZoom(75, 0);
    Switch(1041);
    auto* bar = dynamic_cast<xStatusBar*>(frame->GetStatusBar());
    ASSERT_NE(bar, nullptr);
    for (epDocView* view : {first, second})
    {
        // Cleared so that the values checked below can only have been set by the activation.
        esFontSheet::g_dwLanguage = 0;
        epView::m_nInputCodePage = 0;
        view->OnActivateView(TRUE, view, nullptr);
        EXPECT_EQ(esFontSheet::g_dwLanguage, 0x40u);
        EXPECT_EQ(epView::m_nInputCodePage, 932u);
        const int zoom = view->GetAgent()->GetZoom();
        // The expected scale is read back from the bar after setting the zoom through the frame,
        // so the test does not depend on how the bar stores it. The 1 written next must then be
        // replaced by the activation.
        frame->SetStatusScale(zoom);
        const int shown = bar->GetScale();
        bar->SetScale(1);
        view->OnActivateView(TRUE, view, nullptr);
        EXPECT_EQ(bar->GetScale(), shown) << zoom;
    }
    // The input language is still 1041, so an agent that acted without being attached would turn
    // the 0 into 0x40.
    epUIViewAgent detached;
    esFontSheet::g_dwLanguage = 0;
    detached.OnViewActivated();
    EXPECT_EQ(esFontSheet::g_dwLanguage, 0u);
}
