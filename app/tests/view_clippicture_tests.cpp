// Copying as pictures and the view's other clipboard commands: a copy as picture offers only the
// metafile, the caret's paragraph copies as a picture whose records carry its text, drawings get
// no metafile from text clip data, Paste Special offers the target's formats and pastes the
// chosen one, and a canvas selection copies with its picture.
#include <algorithm>
#include <gdi_dib.h>
#include <cstring>
#include <string>
#include <vector>

#include <afxodlgs.h>

#include "app/dialogs/function/epclipboardguard.h"
#include "app/tests/appfixture.h"
#include "app/tests/textview.h"
#include "document/canvas/escanvas.h"
#include "document/core/essettings.h"
#include "document/edit/esselector.h"
#include "document/text/epos.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "document/tables/esintext.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "platform/testing/uidriver.h"

namespace
{
using textview::kLine;

// The formats on the clipboard, in the order it lists them.
std::vector<UINT> HeldFormats()
{
    std::vector<UINT> formats;
    if (!::OpenClipboard(nullptr)) return formats;
    for (UINT f = ::EnumClipboardFormats(0); f; f = ::EnumClipboardFormats(f))
        formats.push_back(f);
    ::CloseClipboard();
    return formats;
}

bool Holds(UINT format)
{
    return ::IsClipboardFormatAvailable(format) != FALSE;
}

// The bytes of the clipboard's metafile; empty without one.
std::vector<BYTE> HeldMetafile()
{
    std::vector<BYTE> bits;
    if (!::OpenClipboard(nullptr)) return bits;
    if (auto emf = (HENHMETAFILE)::GetClipboardData(CF_ENHMETAFILE))
    {
        bits.resize(::GetEnhMetaFileBits(emf, 0, nullptr));
        ::GetEnhMetaFileBits(emf, (UINT)bits.size(), bits.data());
    }
    ::CloseClipboard();
    return bits;
}

// The record types of a metafile, walked by their sizes.
std::vector<DWORD> RecordTypes(const std::vector<BYTE>& bits)
{
    std::vector<DWORD> types;
    size_t at = 0;
    while (at + 8 <= bits.size())
    {
        DWORD type = 0, size = 0;
        std::memcpy(&type, &bits[at], 4);
        std::memcpy(&size, &bits[at + 4], 4);
        if (size < 8 || at + size > bits.size()) break;
        types.push_back(type);
        at += size;
    }
    return types;
}

// The inked pixels of the metafile played onto white at its own size, that size, and the
// rightmost inked column.
int PlayedInk(const std::vector<BYTE>& bits, SIZE& size, int& right)
{
    HENHMETAFILE emf = ::SetEnhMetaFileBits((UINT)bits.size(), bits.data());
    if (!emf) return -1;
    ENHMETAHEADER head{};
    ::GetEnhMetaFileHeader(emf, sizeof head, &head);
    size = SIZE{head.rclBounds.right - head.rclBounds.left + 1, head.rclBounds.bottom - head.rclBounds.top + 1};
    void* pixels = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP dib = GdiCreateDib32(size.cx, size.cy, &pixels, dc);
    int ink = -1;
    if (dib && pixels)
    {
        HGDIOBJ old = ::SelectObject(dc, dib);
        std::memset(pixels, 0xFF, (size_t)size.cx * size.cy * 4);
        const RECT all{0, 0, size.cx, size.cy};
        ::PlayEnhMetaFile(dc, emf, &all);
        ::GdiFlush();
        ink = 0;
        right = -1;
        const auto* p = static_cast<const BYTE*>(pixels);
        for (size_t i = 0; i < (size_t)size.cx * size.cy; i++)
            if (p[i * 4] < 200 || p[i * 4 + 1] < 200 || p[i * 4 + 2] < 200)
            {
                ink++;
                right = std::max(right, (int)(i % (size_t)size.cx));
            }
        ::SelectObject(dc, old);
    }
    if (dib) ::DeleteObject(dib);
    ::DeleteDC(dc);
    ::DeleteEnhMetaFile(emf);
    return ink;
}

HGLOBAL Text16(const std::u16string& s)
{
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, (s.size() + 1) * sizeof(char16_t));
    std::memcpy(::GlobalLock(h), s.c_str(), (s.size() + 1) * sizeof(char16_t));
    ::GlobalUnlock(h);
    return h;
}

void Clear()
{
    if (!::OpenClipboard(nullptr)) return;
    ::EmptyClipboard();
    ::CloseClipboard();
}

const DWORD kEmrHeader = 1;
const DWORD kEmrEof = 14;
const DWORD kEmrComment = 70;
const DWORD kEmrAlphaBlend = 114;

class ClipPicture : public textview::TextView
{
protected:
    ClipPicture()
    {
        RegisterPasteFormats();
        Clear();
    }
    ~ClipPicture() override { Clear(); }
    void SelectWords(int p, int from, int to) { ui->GetSelector()->Select(paras[p], from, to); }
    void CaretAt(int p, int index)
    {
        ui->CancelSel(ePos(paras[p], index, ES_TRIM_NORMAL));
        ui->UpdateSelInfo(1, 0);
    }
    // A rectangle on the page's canvas, selected, nothing else edited.

    apptest::NumberedHelper helper;
    apptest::RecordingDialogs dialogs;
};
} // namespace

TEST_F(ClipPicture, CopyAsPictureOfTextOffersOnlyTheMetafile)
{
    ASSERT_NE(view, nullptr);
    SelectWords(1, 0, 11);
    ASSERT_EQ(agent->Copy(1), 1);
    EXPECT_EQ(HeldFormats(), (std::vector<UINT>{CF_ENHMETAFILE}));
    const std::vector<BYTE> bits = HeldMetafile();
    const std::vector<DWORD> types = RecordTypes(bits);
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types.front(), kEmrHeader);
    EXPECT_EQ(types.back(), kEmrEof);

    // The plain copy of the same selection is the program's text and the selected text instead.
    ASSERT_EQ(agent->Copy(0), 1);
    EXPECT_TRUE(Holds(esSetting::YGK_Text));
    EXPECT_TRUE(Holds(CF_UNICODETEXT));
    EXPECT_FALSE(Holds(CF_ENHMETAFILE));
}

TEST_F(ClipPicture, TheSelectedParagraphAsPictureCarriesItsTextInItsRecords)
{
    ASSERT_NE(view, nullptr);
    SelectWords(2, 0, 5);
    ASSERT_EQ(agent->CopyParagraphAsPicture(1), 1) << "a text range in a laid-out paragraph";
    EXPECT_FALSE(Holds(CF_ENHMETAFILE)) << "the query copies nothing";
    ASSERT_EQ(agent->CopyParagraphAsPicture(0), 1);
    EXPECT_EQ(HeldFormats(), (std::vector<UINT>{CF_ENHMETAFILE}));
    const std::vector<BYTE> bits = HeldMetafile();
    const std::vector<DWORD> types = RecordTypes(bits);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), kEmrHeader);
    EXPECT_EQ(types.back(), kEmrEof);
    EXPECT_NE(std::find(types.begin(), types.end(), kEmrComment), types.end()) << "the EMF+ drawing";
    EXPECT_NE(std::find(types.begin(), types.end(), kEmrAlphaBlend), types.end()) << "the drawn picture";
    SIZE size{};
    int right = 0;
    const int ink = PlayedInk(bits, size, right);
    EXPECT_GT(ink, 100) << "the paragraph's text plays back, " << size.cx << " x " << size.cy;
    EXPECT_GT(size.cx, 3 * size.cy) << "one line at the column's width";
    EXPECT_GT(right, size.cx / 2) << "the whole line, not only the selected word";
}

// A bare caret, or a range over empty paragraphs, gives no picture, and the clipboard stays.
TEST_F(ClipPicture, NoParagraphPictureAtABareCaretOrOfAnEmptyParagraph)
{
    ASSERT_NE(view, nullptr);
    ::OpenClipboard(nullptr);
    ::SetClipboardData(CF_UNICODETEXT, Text16(u"kept"));
    ::CloseClipboard();
    CaretAt(1, 3);
    EXPECT_EQ(agent->CopyParagraphAsPicture(1), 0);
    EXPECT_EQ(agent->CopyParagraphAsPicture(0), 0);

    // Two empty paragraphs, the first one's end selected.
    for (int p : {3, 4})
    {
        paras[p]->DeleteForRange(0, paras[p]->length(), 1);
        paras[p]->SetModifiedFlags(0x7);
    }
    doc->AdjustLayoutPages(1);
    ui->GetSelector()->Select(paras[3], 0, paras[4], 0);
    ui->UpdateSelInfo(1, 0);
    ASSERT_EQ(ui->GetSelState(), ES_SS_TEXT);
    EXPECT_EQ(agent->CopyParagraphAsPicture(0), 0) << "nothing but paragraph ends selected";
    EXPECT_TRUE(Holds(CF_UNICODETEXT));
    EXPECT_FALSE(Holds(CF_ENHMETAFILE));
}

// Only text and table clip data have a picture of their own.
TEST_F(ClipPicture, DrawingClipDataGivesNoMetafileAndTextClipDataOne)
{
    ASSERT_NE(view, nullptr);
    SelectWords(0, 0, 11);
    HGLOBAL text = (HGLOBAL)doc->GetClipData(5);
    ASSERT_NE(text, nullptr);
    HDC screen = ::GetDC(nullptr);
    HENHMETAFILE picture = agent->MetafileFromClipData(screen, text);
    EXPECT_NE(picture, nullptr);
    if (picture) ::DeleteEnhMetaFile(picture);
    // The same bytes marked as a drawing.
    auto* bytes = static_cast<BYTE*>(::GlobalLock(text));
    bytes[0] = 4;
    ::GlobalUnlock(text);
    EXPECT_EQ(agent->MetafileFromClipData(screen, text), nullptr);
    EXPECT_EQ(agent->MetafileFromClipData(screen, nullptr), nullptr);
    ::ReleaseDC(nullptr, screen);
    ::GlobalFree(text);
}

TEST_F(ClipPicture, ACanvasSelectionCopiesWithItsPicture)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(AddSelectedRectangle(), nullptr);
    ASSERT_EQ(agent->Copy(0), 1);
    EXPECT_TRUE(Holds(esSetting::YGK_Grap));
    ASSERT_TRUE(Holds(CF_ENHMETAFILE));
    EXPECT_FALSE(Holds(CF_UNICODETEXT));
    const std::vector<DWORD> types = RecordTypes(HeldMetafile());
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), kEmrHeader);
}

// The view's Paste Special lists the text target's formats the clipboard holds and pastes the
// chosen one at the caret.
TEST_F(ClipPicture, PasteSpecialListsTheTargetsFormatsAndPastesTheChosenText)
{
    ASSERT_NE(view, nullptr);
    CaretAt(2, 0);
    ::OpenClipboard(nullptr);
    ::SetClipboardData(CF_UNICODETEXT, Text16(u"special "));
    ::CloseClipboard();
    textview::UpdateProbe probe;
    probe.m_nID = 32996;
    view->OnCmdMsg(32996, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    EXPECT_EQ(probe.state.enabled, TRUE);

    COlePasteSpecialDialog offered;
    view->AddPasteSpecialFormats(offered);
    std::vector<UINT> formats;
    for (const auto& e : offered.PlatformAddedEntries())
        formats.push_back(e.format);
    const std::vector<UINT> expected{esSetting::YGK_Text, esSetting::m_nClipFormat_Html, CF_TEXT, CF_UNICODETEXT,
                                     esSetting::YGK_SnglExamData, esSetting::YGK_MultExamData, esSetting::YGK_ExamItem,
                                     CF_ENHMETAFILE, esSetting::YGK_Grap, epClipboardGuard::GetClientItemFormat()};
    for (UINT f : expected)
        EXPECT_NE(std::find(formats.begin(), formats.end(), f), formats.end()) << "format " << f;

    std::vector<std::u16string> shown;
    session.OnModal([](HWND d) { return ::GetDlgItem(d, IDC_PS_DISPLAYLIST) != nullptr; },
                    [&](HWND d) {
                        const int n = (int)::SendDlgItemMessageW(d, IDC_PS_DISPLAYLIST, LB_GETCOUNT, 0, 0);
                        int unicode = -1;
                        for (int i = 0; i < n; i++)
                        {
                            WCHAR text[80] = {};
                            ::SendDlgItemMessageW(d, IDC_PS_DISPLAYLIST, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
                            shown.push_back(text);
                            if (std::u16string(text).rfind(u"#110", 0) == 0) unicode = i;
                        }
                        ::SendDlgItemMessageW(d, IDC_PS_DISPLAYLIST, LB_SETCURSEL, (WPARAM)unicode, 0);
                        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
                    });
    view->SendMessage(WM_COMMAND, 32996, 0);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_NE(std::find(shown.begin(), shown.end(), u"#110 %s"), shown.end()) << "the Unicode text entry";
    EXPECT_EQ(linetest::Text(*paras[2]).rfind(u"special ", 0), 0u) << "pasted at the caret";
}

// Delete on a focused canvas takes its selected objects as one undo step.
TEST_F(ClipPicture, DeleteOfACanvasObjectIsOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    esShapeBase* shape = AddSelectedRectangle();
    ASSERT_NE(shape, nullptr);
    esCanvas* canvas = agent->GetActiveCanvas();
    const int before = canvas->GetShapeCount();
    canvas->SetFocus();
    view->SendMessage(WM_COMMAND, 32886, 0);
    EXPECT_EQ(canvas->GetShapeCount(), before - 1);
    doc->OnUnset(1);
    EXPECT_EQ(canvas->GetShapeCount(), before);
}

// A homework document's copy keeps its data inside the program: no picture, no text, and no
// program format reaches the clipboard; Paste Special is disabled there.
TEST(HomeworkClipboard, CopyPutsNothingOnTheClipboardAndPasteSpecialIsDisabled)
{
    ui::Session session;
    esSetting::YGK_Grap = ::RegisterClipboardFormatW(u"YRK Graphics");
    epDocument* doc = nullptr;
    ASSERT_NO_FATAL_FAILURE(textview::MakeHomeworkDocument(doc));
    esTextPage* page = nullptr;
    std::vector<esPara*> paras;
    esTopTable* body = textview::MakeBody(doc, page, 2, kLine, paras);
    ASSERT_EQ(doc->IsHomeWork(0), 1);
    epDocView* view = textview::OpenView(doc);
    ASSERT_NE(view, nullptr);
    epUIViewAgent* agent = view->GetAgent();
    esTextUI* ui = doc->GetTextUI();
    ui->SetTextUI(body);
    ui->GetSelector()->Select(paras[0], 0, 11);

    Clear();
    ASSERT_EQ(agent->Copy(0), 1);
    EXPECT_TRUE(HeldFormats().empty()) << "the private data stays in the program";
    EXPECT_EQ(epClipboardGuard::Instance().HasPrivateData(), 1);
    EXPECT_EQ(agent->CanPaste(1), 0);
    textview::UpdateProbe probe;
    probe.m_nID = 32996;
    view->OnCmdMsg(32996, CN_UPDATE_COMMAND_UI, &probe, nullptr);
    EXPECT_EQ(probe.state.enabled, FALSE);

    COlePasteSpecialDialog offered;
    view->AddPasteSpecialFormats(offered);
    for (const auto& e : offered.PlatformAddedEntries())
    {
        EXPECT_NE(e.format, esSetting::YGK_Grap);
        EXPECT_NE(e.format, esSetting::YGK_Text);
    }
    // A copy as picture in homework gives no picture either.
    ASSERT_EQ(agent->Copy(1), 1);
    EXPECT_TRUE(HeldFormats().empty());
    viewtest::CloseTextView(session, doc, view);
    doc->Release();
}

// A canvas in the text deleted as an object goes with its character in one undo step, which
// brings both back.
TEST_F(ClipPicture, DeletingACanvasInTheTextTakesItsCharacterInOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    ASSERT_NE(AddSelectedRectangle(), nullptr);
    ASSERT_EQ(agent->Copy(0), 1);
    ui->SetTextUI(body);
    CaretAt(2, 5);
    const std::u16string before = linetest::Text(*paras[2]);
    ASSERT_EQ(agent->Paste(0, 0), 1);
    esChrObj* obj = paras[2]->GetChrObj(5);
    ASSERT_NE(obj, nullptr);
    ASSERT_TRUE(obj->isKindOf(esEmbedder::ID()));
    esCanvas* inText = static_cast<esEmbedder*>(obj)->GetCanvas();
    ASSERT_NE(inText, nullptr);
    // The canvas selected as an object: the text is not edited, its caret elsewhere.
    CaretAt(4, 2);
    ui->SetTextUI(nullptr);
    doc->get_ppl()->GetCanvasList()->SetActiveCanvas(inText);
    ASSERT_EQ(agent->GetActiveCanvas(), inText);
    ASSERT_EQ(agent->GetTUI(31), nullptr);
    ASSERT_EQ(inText->GetShapeCount(), 1);
    ASSERT_EQ(inText->GetHost(), obj);
    ASSERT_FALSE(inText->IsFocused());
    ASSERT_EQ(agent->DeleteSelection(), 1);
    EXPECT_EQ(linetest::Text(*paras[2]), before) << "the canvas left the text";
    EXPECT_EQ(paras[2]->GetChrObj(5), nullptr);
    // The text selection stands where the canvas stood.
    ePos start, end;
    ui->GetSelector()->GetCountedStretch(start, end);
    EXPECT_EQ(start.Owner(), paras[2]);
    EXPECT_EQ(start.Pos(), 5);
    EXPECT_TRUE(start == end) << "a bare caret";
    doc->OnUnset(1);
    esChrObj* back = paras[2]->GetChrObj(5);
    ASSERT_NE(back, nullptr) << "one undo step brings it back";
    ASSERT_TRUE(back->isKindOf(esEmbedder::ID()));
    ASSERT_NE(static_cast<esEmbedder*>(back)->GetCanvas(), nullptr);
    EXPECT_EQ(static_cast<esEmbedder*>(back)->GetCanvas()->GetShapeCount(), 1);
}
