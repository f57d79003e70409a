// The character formats of a document view in a new document of the program: the toolbar's size
// and face boxes, the width-scale presets, the toggles, the underline colour, the input modes'
// check states, pinyin's settings road and Find over several lines. Each change is one undo
// step that undo takes back to the same saved bytes.
#include "app/tests/docfixture.h"

#include <string>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/text/epdlgpinyinfont.h"
#include "app/find/epfindpanel.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/shell/services/epcmdui.h"
#include "app/view/epdocview.h"
#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/escellstyle.h"
#include "document/style/esfont.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/style/esfontlist.h"
#include "document/style/esstylesheet.h"
#include "ui/controls/xprofile.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
const std::u16string kFirst = u"Alpha beta gamma";
const std::u16string kSecond = u"delta epsilon";

class CharFormats : public doctest::TypedEditor
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(TypeLines({kFirst, kSecond}));
        ASSERT_EQ(paras[0]->length(), (int)kFirst.size());
    }

    // The first line selected, from its start to its end.
    void SelectFirst()
    {
        ui->GetSelector()->Select(ePos(paras[0], 0, ES_TRIM_NORMAL), ePos(paras[0], paras[0]->length(), ES_TRIM_NORMAL), 0);
        ui->UpdateSelInfo(1, 1);
    }
    const esFont* FontAt(int p, int index) { return sheet->GetFont(paras[(size_t)p]->GetFontAt(index), 1.0f); }
    void Send(UINT id)
    {
        view->SendMessage(WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    // The element's state after the view's update rule: enabled and the check (0, 1, 2).
    struct Shown
    {
        int enabled, check;
        int GetEnabled() const { return enabled; }
    };
    Shown State(UINT id)
    {
        epCmdUI state(id, 0, 0);
        state.DoUpdate(view, TRUE);
        return {state.GetEnabled(), state.m_nCheckState};
    }
    std::string Bytes() { return doctest::StoredBytes(*document); }
    // The undo step on top of the history: a command that recorded nothing leaves it.
    const void* Top() { return document->get_ppl()->GetUndoObj()->GetCurActiveRec(); }
    int LastCommand()
    {
        esUnRecoder* rec = document->get_ppl()->GetUndoObj()->GetCurActiveRec();
        return rec ? rec->GetCommand() : 0;
    }
    // One undo takes the document back to the bytes.
    void ExpectUndoneTo(const std::string& bytes, const std::string& what)
    {
        ASSERT_EQ(document->OnUnset(1), 1) << what;
        session.PumpUntilIdle();
        const std::string now = Bytes();
        size_t at = 0;
        while (at < now.size() && at < bytes.size() && now[at] == bytes[at]) ++at;
        EXPECT_TRUE(now == bytes) << what << ": undo gives other bytes from " << at << " of " << bytes.size();
    }
    DWORD* Preset() { return &static_cast<epDoc*>(view->GetDocument())->m_nWidthScale; }

};

// The size box's edge: 499 and 20001 change nothing and leave the focus where it was; 500 and
// 20000 size the selection as one undo step and give the view the focus.
TEST_F(CharFormats, TheSizeBoxAppliesOnlySizesFrom500To20000)
{
    const struct
    {
        int size;
        bool applies;
    } cases[] = {{499, false}, {500, true}, {20000, true}, {20001, false}};
    // A field of the frame where the user typed the size.
    HWND other = ::CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, hwnd, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    for (const auto& c : cases)
    {
        SelectFirst();
        const std::string before = Bytes();
        const int height = FontAt(0, 3)->m_nHeight;
        const void* top = Top();
        ::SetFocus(other);
        xCommandParameters::m_nCmdID = EP_ID_FONT_SIZE;
        xCommandParameters::m_intParam = c.size;
        Send(EP_ID_FONT_SIZE);
        EXPECT_EQ(xCommandParameters::m_nCmdID, 0u) << c.size << ": the parameter is taken";
        if (!c.applies)
        {
            EXPECT_EQ(FontAt(0, 3)->m_nHeight, height) << c.size;
            EXPECT_EQ(Top(), top) << c.size << ": no undo step";
            EXPECT_EQ(::GetFocus(), other) << c.size << ": the focus stays";
            EXPECT_TRUE(Bytes() == before) << c.size;
            continue;
        }
        EXPECT_EQ(FontAt(0, 0)->m_nHeight, c.size);
        EXPECT_EQ(FontAt(0, (int)kFirst.size() - 1)->m_nHeight, c.size);
        EXPECT_NE(FontAt(1, 0)->m_nHeight, c.size) << "only the selection";
        EXPECT_NE(Top(), top) << c.size;
        EXPECT_EQ(LastCommand(), EP_UNDO_CHAR_FORMAT);
        EXPECT_EQ(::GetFocus(), view->GetSafeHwnd()) << c.size;
        ExpectUndoneTo(before, "size " + std::to_string(c.size));
    }
    ::DestroyWindow(other);
}

// The face box: a face of the font list faces the selection; another command's parameter is
// left alone; a face the list does not hold is named in message 2231, cut to 31 characters.
TEST_F(CharFormats, TheFaceBoxTakesOnlyItsOwnParameterAndNamesAnUnknownFace)
{
    esFontList* list = esSetting::m_pFontList;
    ASSERT_NE(list, nullptr);
    const WORD current = FontAt(0, 2)->m_wFontID;
    esFontItem* other = nullptr;
    for (esFontItem* item = list->GetFirstItem(); item && !other; item = item->m_pNext)
        if (item->GetFontID() != current && list->IsHasChr(item->GetFontID(), u'a') && list->IsHasChr(item->GetFontID(), u'A'))
            other = item;
    if (!other) GTEST_SKIP() << "only one face holds Latin letters here";
    SelectFirst();
    const std::string before = Bytes();

    // Another command's parameter: nothing happens, the parameter waits on.
    xCommandParameters::m_nCmdID = EP_ID_FONT_SIZE;
    xCommandParameters::m_strParam = list->GetFontName(other->GetFontID(), 0).GetString();
    Send(EP_ID_FONT_NAME);
    EXPECT_EQ(xCommandParameters::m_nCmdID, EP_ID_FONT_SIZE);
    EXPECT_EQ(FontAt(0, 2)->m_wFontID, current);
    EXPECT_TRUE(Bytes() == before);

    xCommandParameters::m_nCmdID = EP_ID_FONT_NAME;
    Send(EP_ID_FONT_NAME);
    EXPECT_EQ(xCommandParameters::m_nCmdID, 0u);
    EXPECT_EQ(FontAt(0, 2)->m_wFontID, other->GetFontID());
    EXPECT_EQ(LastCommand(), EP_UNDO_CHAR_FORMAT);
    ExpectUndoneTo(before, "face");

    const std::u16string unknown(40, u'Q');
    xCommandParameters::m_nCmdID = EP_ID_FONT_NAME;
    xCommandParameters::m_strParam = unknown.c_str();
    Send(EP_ID_FONT_NAME);
    const std::vector<std::u16string> texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), u"#2231 " + std::u16string(31, u'Q'));
    EXPECT_TRUE(Bytes() == before);
}

// The width-scale presets: each is remembered by the document and applied; 469 stores 0 (no
// scaling), which checks 469; 477 (25 %) checks none of them; 478 applies what is remembered,
// 200 in a new document.
TEST_F(CharFormats, WidthPresetsAreRememberedAppliedAndChecked)
{
    const auto checked = [&] {
        std::vector<UINT> out;
        for (UINT id = EP_ID_WIDTH_PRESET_FIRST; id <= EP_ID_WIDTH_PRESET_LAST; ++id)
            if (State(id).check == 1) out.push_back(id);
        return out;
    };
    SelectFirst();
    ASSERT_EQ(*Preset(), 200u);
    const std::string before = Bytes();
    Send(EP_ID_WIDTH_PRESET_LAST);
    EXPECT_EQ(FontAt(0, 1)->m_wWidth, 200);
    EXPECT_EQ(checked(), std::vector<UINT>{467});
    ExpectUndoneTo(before, "478");

    const struct
    {
        UINT id;
        DWORD stored;
        std::vector<UINT> checks;
    } cases[] = {{469, 0, {469}}, {470, 90, {470}}, {477, 25, {}}, {468, 150, {468}}};
    // A preset the text already has records no step; any other is one step, undone to the
    // bytes. 478 then applies the preset just stored.
    const auto apply = [&](UINT id, DWORD stored, const std::string& what) {
        SelectFirst();
        const std::string start = Bytes();
        const void* top = Top();
        const bool same = FontAt(0, 1)->m_wWidth == stored;
        Send(id);
        EXPECT_EQ(FontAt(0, 1)->m_wWidth, stored) << what;
        if (same)
        {
            EXPECT_EQ(Top(), top) << what;
            EXPECT_TRUE(Bytes() == start) << what;
            return;
        }
        EXPECT_EQ(LastCommand(), EP_UNDO_CHAR_FORMAT) << what;
        ExpectUndoneTo(start, what);
    };
    for (const auto& c : cases)
    {
        SelectFirst();
        Send(c.id);
        EXPECT_EQ(*Preset(), c.stored) << c.id;
        EXPECT_EQ(FontAt(0, 1)->m_wWidth, c.stored) << c.id;
        EXPECT_EQ(checked(), c.checks) << c.id;
        EXPECT_EQ(State(c.id).GetEnabled(), 1) << c.id;
        if (c.stored)
        {
            ASSERT_EQ(document->OnUnset(1), 1);
        }
        apply(c.id, c.stored, std::to_string(c.id));
        apply(EP_ID_WIDTH_PRESET_LAST, c.stored, "478 after " + std::to_string(c.id));
    }
    // The toggle takes the scale off, then puts the remembered preset back on.
    SelectFirst();
    Send(468);
    Send(EP_ID_WIDTH_SCALE);
    EXPECT_EQ(FontAt(0, 1)->m_wWidth, 0);
    Send(EP_ID_WIDTH_SCALE);
    EXPECT_EQ(FontAt(0, 1)->m_wWidth, 150);
}

// Bold, italic and strike over a selection that has them turn them off; the other attributes
// stay; each press is one undo step.
TEST_F(CharFormats, TogglesTurnTheirAttributeOffWhereTheTextHasIt)
{
    const struct
    {
        UINT id;
        DWORD bit;
    } cases[] = {{epcmd::kBold, ES_FONT_TYPE_BOLD},
                 {epcmd::kItalic, ES_FONT_TYPE_ITALIC},
                 {epcmd::kStrikethrough, ES_FONT_STRIKE}};
    for (const auto& c : cases)
    {
        SelectFirst();
        const std::string before = Bytes();
        Send(c.id);
        EXPECT_NE(FontAt(0, 4)->Is(c.bit), 0u) << c.id;
        EXPECT_EQ(FontAt(1, 4)->Is(c.bit), 0u) << c.id << " only the selection";
        EXPECT_EQ(State(c.id).check, 1) << c.id;
        const void* top = Top();
        Send(c.id);
        EXPECT_EQ(FontAt(0, 4)->Is(c.bit), 0u) << c.id << " off again";
        EXPECT_EQ(State(c.id).check, 0) << c.id;
        EXPECT_NE(Top(), top) << c.id;
        EXPECT_EQ(LastCommand(), EP_UNDO_CHAR_FORMAT) << c.id;
        ASSERT_EQ(document->OnUnset(1), 1);
        ExpectUndoneTo(before, std::to_string(c.id));
    }
    // Bold over italic text keeps it italic.
    SelectFirst();
    Send(epcmd::kItalic);
    Send(epcmd::kBold);
    EXPECT_NE(FontAt(0, 4)->Is(ES_FONT_TYPE_ITALIC), 0u);
    EXPECT_NE(FontAt(0, 4)->Is(ES_FONT_TYPE_BOLD), 0u);
}

// The underline colour: a picked colour colours the underline and keeps its type; with the bar
// holding no colour (0) the bar takes the automatic colour and the underline type is cleared.
TEST_F(CharFormats, TheUnderlineColourWithoutAColourIsTheAutomaticOneAndClearsTheType)
{
    ASSERT_NE(frame, nullptr);
    xValueManager* values = frame->GetValueManager();
    values->SetValue(8, 2);
    SelectFirst();
    const std::string before = Bytes();
    Send(epcmd::kUnderline);
    ASSERT_EQ(FontAt(0, 3)->m_dwFlags & 0x1F00, 0x1200u) << "type 2 underline";
    values->SetValue(9, 0x00FF0000);
    Send(epcmd::kUnderlineColour);
    EXPECT_EQ(FontAt(0, 3)->m_crUnderline, 0x00FF0000u);
    EXPECT_EQ(FontAt(0, 3)->m_dwFlags & 0x1F00, 0x1200u) << "the type stays";

    values->SetValue(9, 0);
    const std::string coloured = Bytes();
    Send(epcmd::kUnderlineColour);
    EXPECT_EQ(frame->GetValue(9, 1), 0xFF01u);
    EXPECT_EQ(FontAt(0, 3)->m_crUnderline, 0xFF01u);
    EXPECT_EQ(FontAt(0, 3)->m_dwFlags & 0x1F00, 0u);
    EXPECT_EQ(LastCommand(), EP_UNDO_CHAR_FORMAT);
    ExpectUndoneTo(coloured, "the automatic colour");
    ASSERT_EQ(document->OnUnset(1), 1);
    ExpectUndoneTo(before, "the underline");
}

// The break-line buttons of the page table's toolbar over a selection running into the next
// block: 33244 gives the first block's break line the toolbar's width, 33245 its kind, 33246 its
// colour, each one step of 561 that undo takes back; the last block has no break line.
TEST_F(CharFormats, TheBreakLineButtonsStyleTheSelectedBlocksBreakLine)
{
    ASSERT_NE(frame, nullptr);
    esCell* first = dynamic_cast<esCell*>(paras[1]->GetOwnBox());
    ASSERT_NE(first, nullptr);
    esTable* body = first->GetOwnTable();
    ASSERT_NE(body, nullptr);
    body->AppendRows(1);
    body->ResetGUArray(1);
    esCell* second = first->m_pNext;
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->GetFirst(), nullptr);
    xValueManager* values = frame->GetValueManager();
    values->SetValue(14, 6);
    values->SetValue(13, 3);
    values->SetValue(12, 0x000000FF);
    struct Case
    {
        UINT id;
        int position;
    };
    for (const Case& c : {Case{33244, 0}, Case{33245, 1}, Case{33246, 2}})
    {
        SCOPED_TRACE(c.id);
        ui->GetSelector()->Select(ePos(paras[1], 1, ES_TRIM_NORMAL), ePos(second->GetFirst(), 0, ES_TRIM_NORMAL), 0);
        ui->UpdateSelInfo(1, 1);
        EXPECT_EQ(State(c.id).enabled, TRUE);
        const WORD before = first->m_wStyle;
        const WORD last = second->m_wStyle;
        Send(c.id);
        const esCellStyle* style = sheet->m_cellSheet.GetObj(first->m_wStyle);
        ASSERT_NE(style, nullptr);
        const DWORD got[] = {style->m_byWidth[3], style->m_byKind[3], style->m_crLine[3]};
        const DWORD wanted[] = {6, 3, 0x000000FF};
        EXPECT_EQ(got[c.position], wanted[c.position]);
        EXPECT_EQ(second->m_wStyle, last);
        EXPECT_EQ(LastCommand(), 561);
        ASSERT_EQ(document->OnUnset(1), 1);
        EXPECT_EQ(first->m_wStyle, before);
    }
}

// The input modes' check states (0, 1 checked, 2 indeterminate) for the text's mode m and its
// last non-text mode a: in automatic mode 34720 is checked and 34721 always indeterminate.
TEST(InputModeChecks, FollowTheModeAndTheLastOtherMode)
{
    const struct
    {
        int m, a;
        int checks[6]; // 34720 to 34725
    } cases[] = {
        {0, 2, {1, 2, 2, 0, 0, 0}}, {0, 3, {1, 2, 0, 2, 0, 0}}, {0, 5, {1, 2, 0, 0, 0, 2}},
        {1, 2, {0, 1, 2, 0, 0, 0}}, {2, 2, {0, 2, 1, 0, 0, 0}}, {3, 2, {0, 2, 2, 1, 0, 0}},
        {4, 4, {0, 2, 0, 0, 1, 0}}, {5, 3, {0, 2, 0, 2, 0, 1}},
    };
    for (const auto& c : cases)
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(epDocView::InputModeCheck(EP_ID_INPUT_MODE_FIRST + i, c.m, c.a), c.checks[i])
                << "m " << c.m << " a " << c.a << " id " << EP_ID_INPUT_MODE_FIRST + i;
}

TEST_F(CharFormats, InAutomaticInputModeTheTextModeIsIndeterminate)
{
    ui->SetAutoMdoe(1);
    EXPECT_EQ(State(34721).check, 2);
    EXPECT_EQ(State(34720).check, 1);
    EXPECT_EQ(State(34721).GetEnabled(), 1);
    ui->SetAutoMdoe(0);
    EXPECT_EQ(State(34721).check, 1);
    EXPECT_EQ(State(34720).check, 0);
}

// Stylizing is offered with a selection; restyling the whole text is always offered. A kind
// applied to plain letters under the full shield changes no character and records nothing, and
// typing goes on in that kind.
TEST_F(CharFormats, StylizeNeedsASelectionAndSetsTheTypingKind)
{
    ui->CancelSel(ePos(paras[0], 2, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 0);
    EXPECT_EQ(State(5400).GetEnabled(), 0);
    EXPECT_EQ(State(5403).GetEnabled(), 1);
    SelectFirst();
    EXPECT_EQ(State(5400).GetEnabled(), 1);
    const std::string before = Bytes();
    const void* top = Top();
    Send(5400);
    EXPECT_EQ(sheet->GetActiveFont()->GetType(), ES_FONT_KIND_MATH);
    EXPECT_EQ(FontAt(0, 1)->GetType(), ES_FONT_KIND_PLAIN);
    EXPECT_EQ(Top(), top);
    EXPECT_TRUE(Bytes() == before);
}

// Character spacing: repeated steps merge into one undo step, which undo takes back whole.
TEST_F(CharFormats, SpacingStepsMergeIntoOneUndoStep)
{
    SelectFirst();
    const std::string before = Bytes();
    const short spacing = FontAt(0, 2)->m_nSpacing;
    Send(epcmd::kSpacingWider);
    const void* first = Top();
    const short once = FontAt(0, 2)->m_nSpacing;
    EXPECT_GT(once, spacing);
    EXPECT_EQ(LastCommand(), 110);
    Send(epcmd::kSpacingWider);
    EXPECT_GT(FontAt(0, 2)->m_nSpacing, once);
    EXPECT_EQ(Top(), first) << "the second step joined the first";
    ExpectUndoneTo(before, "spacing");
}

// The first pinyin command with no face stored (and the proposed face not installed) asks for
// the settings; once OK stored a face, the next command applies at once. Cancel applies nothing.
// With the program's own pinyin face installed nothing needs asking.
TEST_F(CharFormats, PinyinAsksForItsFaceOnlyUntilOneIsKnown)
{
    struct Proposed
    {
        Proposed() { epDlgPinyinFont::m_pszDefaultFont = u"No Such Pinyin Face"; }
        ~Proposed() { epDlgPinyinFont::m_pszDefaultFont = epDlgPinyinFont::kDefaultFont; }
    } absent;
    ASSERT_EQ(epDlgPinyinFont::IsFontInstalled(epDlgPinyinFont::m_pszDefaultFont), 0);
    xProfile().WriteString(u"Setting", u"py_font", u"");
    SelectFirst();
    const void* top = Top();
    session.OnModal(IDD_PINYIN_FONT, [&](HWND) { session.Click(IDCANCEL); });
    Send(EP_ID_PINYIN_FIRST);
    session.ExpectModalsDone();
    EXPECT_EQ(Top(), top) << "Cancel ends the command";

    int asked = 0;
    std::u16string picked;
    session.OnModal(IDD_PINYIN_FONT, [&](HWND dialog) {
        ++asked;
        // The first installed face, chosen from the keyboard.
        HWND faces = ::GetDlgItem(dialog, IDC_PINYIN_FONT);
        ::SetFocus(faces);
        session.Key(VK_DOWN);
        WCHAR name[LF_FACESIZE] = {};
        const LRESULT sel = ::SendMessageW(faces, CB_GETCURSEL, 0, 0);
        if (sel >= 0) ::SendMessageW(faces, CB_GETLBTEXT, (WPARAM)sel, (LPARAM)name);
        picked = name;
        session.Click(IDOK);
    });
    Send(EP_ID_PINYIN_FIRST + 1);
    session.ExpectModalsDone();
    EXPECT_EQ(asked, 1);
    ASSERT_FALSE(picked.empty()) << "the face list offers the installed faces";
    EXPECT_EQ(std::u16string(xProfile().GetString(u"Setting", u"py_font", u"")), picked);
    // No dialog now: one would fail the test as a modal nobody drives.
    Send(EP_ID_PINYIN_FIRST + 2);
    session.ExpectModalsDone();
    EXPECT_EQ(State(EP_ID_PINYIN_FIRST).GetEnabled(), 1);
    ui->CancelSel(ePos(paras[0], 2, ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 0);
    EXPECT_EQ(State(EP_ID_PINYIN_FIRST).GetEnabled(), 0);
    EXPECT_EQ(State(epcmd::kPinyin).GetEnabled(), 1);
}

// Find over a selection of two lines: an empty search text, the range preset to the selection.
TEST_F(CharFormats, FindOverSeveralLinesSearchesTheSelection)
{
    epFindPanel* panel = frame->GetFindPanel();
    ASSERT_NE(panel, nullptr);
    ui->GetSelector()->Select(ePos(paras[0], 2, ES_TRIM_NORMAL), ePos(paras[1], 3, ES_TRIM_NORMAL), 0);
    ui->UpdateSelInfo(1, 1);
    ASSERT_NE(ui->GetSelState(), 0);
    EXPECT_EQ(State(EP_ID_EDIT_FIND).GetEnabled(), 1);
    Send(EP_ID_EDIT_FIND);
    ASSERT_TRUE(panel->IsWindowValid());
    zwstr text;
    panel->GetFinder()->m_wndFind.GetText(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(panel->GetFinder()->m_wndRange.GetCurSel(), 3) << "the range is the selection";
    panel->ClosePanel(nullptr);
}

// The text colour from the bar, one undo step; the colour buttons then offer it.
TEST_F(CharFormats, TheTextColourComesFromTheBar)
{
    frame->GetValueManager()->SetValue(5, 0x000000FF);
    SelectFirst();
    const std::string before = Bytes();
    Send(epcmd::kFontColour);
    EXPECT_EQ(FontAt(0, 2)->m_crColor, 0x000000FFu);
    EXPECT_EQ(LastCommand(), EP_UNDO_CHAR_FORMAT);
    // The colour button offers the document's font colours, the new one among them; a button
    // of another command gets nothing added.
    zArray<DWORD> offered;
    view->GetDocumentColors(epcmd::kFontColour, offered);
    bool found = false;
    for (unsigned i = 0; i < offered.GetCount(); ++i) found = found || offered[i] == 0x000000FFu;
    EXPECT_TRUE(found) << offered.GetCount() << " colours offered";
    zArray<DWORD> other;
    other.Add(7);
    view->GetDocumentColors(EP_ID_FONT_NAME, other);
    ASSERT_EQ(other.GetCount(), 1u);
    EXPECT_EQ(other[0], 7u);
    ExpectUndoneTo(before, "colour");
}
} // namespace

namespace
{
// Bold, the underline's type and the width scale are kept by the saved file.
TEST_F(CharFormats, BoldTheUnderlineTypeAndTheScaleSurviveSavingAndOpening)
{
    ASSERT_NE(frame, nullptr);
    frame->GetValueManager()->SetValue(8, 3);
    SelectFirst();
    Send(epcmd::kBold);
    Send(epcmd::kUnderline);
    Send(468);
    const std::u16string path = Path("kept.qrd");
    auto* saved = static_cast<epDoc*>(view->GetDocument());
    ASSERT_TRUE(saved->OnSaveDocument(path.c_str()));
    epDoc* reopened = OpenFile("kept.qrd");
    ASSERT_NE(reopened, nullptr);
    ASSERT_NE(reopened, saved);
    std::vector<esPara*> again;
    reopened->m_pDocument->EnumParagraphs([&](esPara* p) { return again.push_back(p), 0; }, 0);
    ASSERT_EQ(again.size(), 2u);
    const esFont* kept = reopened->m_pDocument->GetStyleSheet()->GetFont(again[0]->GetFontAt(2), 1.0f);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept->Is(ES_FONT_TYPE_BOLD), 0u);
    EXPECT_EQ(kept->m_dwFlags & 0x1F00, 0x1300u);
    EXPECT_EQ(kept->m_wWidth, 150);
    const esFont* plain = reopened->m_pDocument->GetStyleSheet()->GetFont(again[1]->GetFontAt(2), 1.0f);
    EXPECT_EQ(plain->Is(ES_FONT_TYPE_BOLD), 0u);
    EXPECT_EQ(plain->m_wWidth, 0);
}
} // namespace

namespace
{
TEST_F(CharFormats, WithTheProgramsPinyinFaceInstalledPinyinAppliesAtOnce)
{
    ASSERT_EQ(epDlgPinyinFont::IsFontInstalled(epDlgPinyinFont::kDefaultFont), 1) << "the program installs its pinyin face";
    xProfile().WriteString(u"Setting", u"py_font", u"");
    EXPECT_EQ(std::u16string(epDlgPinyinFont(nullptr).GetFontName().GetString()), epDlgPinyinFont::kDefaultFont);
    SelectFirst();
    // No dialog: one would fail the test as a modal nobody drives.
    Send(EP_ID_PINYIN_FIRST);
    session.ExpectModalsDone();
    EXPECT_EQ(std::u16string(xProfile().GetString(u"Setting", u"py_font", u"")), u"") << "nothing was written";
}
} // namespace

namespace
{
// Under the text's own shield a typing kind restyles the selected letter of a formula and only
// it, inside the step the caller opened.
TEST_F(CharFormats, AKindRestylesTheSelectedLetterUnderTheTextsShield)
{
    ui->CancelSel(ePos(paras[1], paras[1]->length(), ES_TRIM_NORMAL));
    ui->UpdateSelInfo(1, 0);
    session.Type(u" x");
    session.Advance(1000);
    session.PumpUntilIdle();
    const int x = paras[1]->length() - 1;
    ui->GetSelector()->Select(ePos(paras[1], x, ES_TRIM_NORMAL), ePos(paras[1], x + 1, ES_TRIM_NORMAL), 0);
    ui->UpdateSelInfo(1, 1);
    const std::string before = Bytes();
    {
        epViewModify step(view->GetAgent(), 674);
        ASSERT_TRUE(step);
        ui->OnStylizeFont(ES_FONT_KIND_MATH, ui->GetStyleShield());
    }
    EXPECT_EQ(FontAt(1, x)->GetType(), ES_FONT_KIND_MATH);
    EXPECT_EQ(FontAt(1, 0)->GetType(), ES_FONT_KIND_PLAIN);
    ExpectUndoneTo(before, "the restyled letter");
}
} // namespace
