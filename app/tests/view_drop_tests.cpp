// Drops onto the document view: a word dragged within the document moves, Ctrl-dragged is
// copied, either as one undo step that gives the stored bytes back; the answers over text by
// kind and origin; a homework document refuses what comes from elsewhere; the symbols format is
// never taken; the resource pane's items are refused for homework and for a null block.
#include "app/tests/textview.h"

#include <afxole.h>

#include <algorithm>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/tests/docfixture.h"
#include "app/tests/viewfixture.h"
#include "app/view/epviewmessages.h"
#include "base/zarchive.h"
#include "document/core/essettings.h"
#include "document/core/esundo.h"
#include "document/edit/esselector.h"

namespace
{
using textview::kLine;

class DropView : public textview::TextView
{
protected:
    DropView()
    {
        esSetting::YGK_Text = ::RegisterClipboardFormatW(u"YRK Text");
        esSetting::YGK_Grap = ::RegisterClipboardFormatW(u"YRK Graphics");
        esSetting::YGK_Symbols = ::RegisterClipboardFormatW(u"YRK Symbols");
    }
    std::string Stored() { return doctest::StoredBytes(*doc); }
    // "gamma" of the second paragraph selected by a double click, a while ago.
    void SelectGamma()
    {
        session.Advance(2000);
        word = At(1, 13);
        target = At(3, 6);
        Clicks(word, 2);
        session.Advance(1000);
        ASSERT_EQ(ui->GetSngleSelString(), zwstr(u"gamma"));
    }
    // A press held on the selection drags it; the hand inside the drag moves over the fourth
    // paragraph twice (the first move enters the view) and releases there, Ctrl held with ctrl.
    void DragGammaDown(bool ctrl)
    {
        POINT from = word, to = target;
        ::ClientToScreen(hwnd, &from);
        ::ClientToScreen(hwnd, &to);
        session.OnModal([](HWND) { return true; },
                        [&, ctrl, to](HWND) {
                            if (ctrl) PlatformInjectKey(WM_KEYDOWN, VK_CONTROL, 0);
                            PlatformInjectMouse(WM_MOUSEMOVE, POINT{to.x + 1, to.y}, MK_LBUTTON);
                            PlatformInjectMouse(WM_MOUSEMOVE, to, MK_LBUTTON);
                            PlatformInjectMouse(WM_LBUTTONUP, to, 0);
                            if (ctrl) PlatformInjectKey(WM_KEYUP, VK_CONTROL, 0);
                        });
        PlatformInjectMouse(WM_LBUTTONDOWN, from, MK_LBUTTON);
        session.PumpUntilIdle();
        EXPECT_EQ(session.PendingModals(), 0u) << "the drag's loop ran";
    }
    // A data object offering blocks of the formats (the source owns them).
    void Offer(COleDataSource& source, std::initializer_list<UINT> formats)
    {
        for (UINT f : formats)
        {
            HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 8);
            source.CacheGlobalData((CLIPFORMAT)f, block);
        }
    }
    POINT word{}, target{};
};

// Over text: graphics are copied, exam items copied where they may go, text moved inside its own
// document unless Ctrl is held, copied from anywhere else.
TEST(DropEffects, OverTextTheKindAndOriginDecide)
{
    const struct
    {
        int kind, same, ctrl, exam;
        DROPEFFECT effect;
    } rows[] = {
        {1, 1, 0, 0, DROPEFFECT_MOVE}, {1, 1, 1, 0, DROPEFFECT_COPY}, {1, 0, 0, 0, DROPEFFECT_COPY},
        {1, 0, 1, 0, DROPEFFECT_COPY}, {2, 1, 0, 0, DROPEFFECT_COPY}, {2, 0, 1, 0, DROPEFFECT_COPY},
        {3, 0, 0, 1, DROPEFFECT_COPY}, {3, 1, 0, 0, DROPEFFECT_NONE}, {0, 1, 0, 1, DROPEFFECT_NONE},
        {4, 0, 0, 0, DROPEFFECT_COPY}, {4, 0, 1, 0, DROPEFFECT_COPY},
    };
    for (const auto& r : rows)
        EXPECT_EQ(epDocView::DropEffectOverText(r.kind, r.same, r.ctrl, r.exam), r.effect)
            << r.kind << " " << r.same << " " << r.ctrl << " " << r.exam;
}

TEST_F(DropView, TheKindIsTheFirstOfTextGraphicsAndQuestions)
{
    ASSERT_NE(view, nullptr);
    esSetting::YGK_ExamItem = ::RegisterClipboardFormatW(u"Varnica Question Item");
    const struct
    {
        std::initializer_list<UINT> formats;
        int kind;
    } rows[] = {
        {{esSetting::YGK_Grap, esSetting::YGK_Text}, 1},
        {{esSetting::YGK_Grap}, 2},
        {{esSetting::YGK_ExamItem}, 3},
        {{esSetting::YGK_Symbols}, 0},
        {{CF_UNICODETEXT}, 4},
        {{esSetting::YGK_Text, CF_UNICODETEXT}, 1},
        {{}, 0},
    };
    for (const auto& r : rows)
    {
        COleDataSource source;
        Offer(source, r.formats);
        COleDataObject data;
        data.PlatformAttachSource(&source);
        EXPECT_EQ(epDocView::DropKindOf(&data), r.kind);
    }
}

// A word dragged to another paragraph of the same document moves there as one undo step, which
// gives the stored bytes back.
TEST_F(DropView, AWordDraggedWithinTheDocumentMoves)
{
    ASSERT_NE(view, nullptr);
    SelectGamma();
    const std::string before = Stored();
    const int steps = Steps();
    DragGammaDown(false);
    EXPECT_EQ(linetest::Text(*paras[1]).find(u"gamma"), std::u16string::npos) << "gone from its place";
    EXPECT_EQ(linetest::Text(*paras[3]).size(), std::u16string(kLine).size() + 5);
    EXPECT_NE(linetest::Text(*paras[3]).find(u"gamma", 6), std::u16string::npos) << "where it was dropped";
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_EQ(doc->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(Stored(), before);
}

// Another program's text: copied over text with the caret as the feedback, dropped there as one
// undo step that gives the stored bytes back; the selection stays where it was, not replaced.
TEST_F(DropView, PlainTextFromAnotherProgramLandsAtTheFeedback)
{
    ASSERT_NE(view, nullptr);
    SelectGamma();
    const std::string before = Stored();
    const int steps = Steps();
    const std::u16string delta = u"delta";
    COleDataSource source;
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, (delta.size() + 1) * sizeof(WCHAR));
    auto* to = static_cast<WCHAR*>(::GlobalLock(block));
    std::copy(delta.begin(), delta.end(), to);
    to[delta.size()] = 0;
    ::GlobalUnlock(block);
    source.CacheGlobalData(CF_UNICODETEXT, block);
    COleDataObject data;
    data.PlatformAttachSource(&source);

    EXPECT_EQ(view->OnDragEnter(&data, MK_LBUTTON, CPoint(target)), DROPEFFECT_NONE);
    EXPECT_EQ(view->OnDragOver(&data, MK_LBUTTON, CPoint(target)), DROPEFFECT_COPY);
    EXPECT_EQ(ui->caret().Owner(), paras[3]) << "the caret shows where it lands";
    EXPECT_TRUE(view->OnDrop(&data, DROPEFFECT_COPY, CPoint(target)));
    session.PumpUntilIdle();
    EXPECT_EQ(linetest::Text(*paras[1]), std::u16string(kLine)) << "the selection is not replaced";
    EXPECT_EQ(linetest::Text(*paras[3]).size(), std::u16string(kLine).size() + delta.size());
    EXPECT_NE(linetest::Text(*paras[3]).find(delta, 5), std::u16string::npos) << "where it was dropped";
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_EQ(doc->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(Stored(), before);

    // Empty text inserts nothing and takes no step.
    COleDataSource empty;
    HGLOBAL nothing = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(WCHAR));
    empty.CacheGlobalData(CF_UNICODETEXT, nothing);
    COleDataObject emptyData;
    emptyData.PlatformAttachSource(&empty);
    const int undone = Steps();
    EXPECT_FALSE(view->OnDrop(&emptyData, DROPEFFECT_COPY, CPoint(target)));
    EXPECT_EQ(Steps(), undone);
    EXPECT_EQ(Stored(), before);
}

// Held Ctrl, the word is copied: its place keeps it.
TEST_F(DropView, AWordCtrlDraggedIsCopied)
{
    ASSERT_NE(view, nullptr);
    SelectGamma();
    const int steps = Steps();
    DragGammaDown(true);
    EXPECT_EQ(linetest::Text(*paras[1]), std::u16string(kLine)) << "its place keeps it";
    EXPECT_EQ(linetest::Text(*paras[3]).size(), std::u16string(kLine).size() + 5);
    EXPECT_EQ(Steps(), steps + 1);
}

// Graphics over empty page area with no text under them: taken inside the active page, refused
// beside it.
TEST_F(DropView, GraphicsAreTakenInsideTheActivePageOnly)
{
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(doc->IsSinglePageMode());
    ui->SetTextUI(nullptr);
    COleDataSource source;
    Offer(source, {esSetting::YGK_Grap});
    COleDataObject data;
    data.PlatformAttachSource(&source);
    RECT page{};
    agent->GetVolume()->GetPageRect(agent->GetVolume()->GetActiveVPage(), &page, 0);
    POINT inside{(page.left + page.right) / 2, (page.top + page.bottom) / 2};
    POINT beside{page.right + 3000, (page.top + page.bottom) / 2};
    agent->DocPointsToClient(&inside, 1, -1);
    agent->DocPointsToClient(&beside, 1, -1);
    EXPECT_EQ(view->OnDragOver(&data, 0, CPoint(inside)), DROPEFFECT_COPY);
    EXPECT_EQ(view->OnDragOver(&data, 0, CPoint(beside)), DROPEFFECT_NONE);
    COleDataSource text;
    Offer(text, {esSetting::YGK_Text});
    COleDataObject textData;
    textData.PlatformAttachSource(&text);
    EXPECT_EQ(view->OnDragOver(&textData, 0, CPoint(inside)), DROPEFFECT_NONE) << "text needs a text";
}

// The symbols format is refused on drop even with text beside it, and a null resource block.
TEST_F(DropView, SymbolsAndANullItemAreRefused)
{
    ASSERT_NE(view, nullptr);
    COleDataSource both;
    Offer(both, {esSetting::YGK_Text, esSetting::YGK_Symbols});
    COleDataObject symbols;
    symbols.PlatformAttachSource(&both);
    const std::string before = Stored();
    EXPECT_FALSE(view->OnDrop(&symbols, DROPEFFECT_COPY, CPoint(At(3, 2))));
    EXPECT_EQ(view->SendMessage(EPM_INSERTITEM, 0, 0), 0) << "a null block";
    EXPECT_EQ(Stored(), before);
}

// A homework document refuses data from elsewhere over the view and on drop, and every
// resource item.
TEST(HomeworkDrop, AHomeworkDocumentRefusesForeignDragsAndResourceItems)
{
    ui::Session session;
    esSetting::YGK_Text = ::RegisterClipboardFormatW(u"YRK Text");
    epDocument* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(textview::MakeHomeworkDocument(doc));
    esTextPage* page = nullptr;
    std::vector<esPara*> paras;
    esTopTable* body = textview::MakeBody(doc, page, 2, textview::kLine, paras);
    ASSERT_EQ(doc->IsHomeWork(0), 1);
    epDocView* view = textview::OpenView(doc);
    ASSERT_NE(view, nullptr);
    esTextUI* ui = doc->GetTextUI();
    ui->SetTextUI(body);
    ui->CancelSel(ePos(paras[0], 0, ES_TRIM_NORMAL));
    COleDataSource source;
    source.CacheGlobalData((CLIPFORMAT)esSetting::YGK_Text, ::GlobalAlloc(GMEM_MOVEABLE, 8));
    COleDataObject data;
    data.PlatformAttachSource(&source);
    const CPoint point(40, 40);
    EXPECT_EQ(view->OnDragEnter(&data, 0, point), DROPEFFECT_NONE);
    EXPECT_EQ(view->OnDragOver(&data, 0, point), DROPEFFECT_NONE);
    EXPECT_FALSE(view->OnDrop(&data, DROPEFFECT_COPY, point));
    HGLOBAL item = ::GlobalAlloc(GMEM_MOVEABLE, 16);
    EXPECT_EQ(view->SendMessage(EPM_INSERTITEM, (WPARAM)item, 0), 0);
    ::GlobalFree(item);
    viewtest::CloseTextView(session, doc, view);
    doc->Release();
}
} // namespace
