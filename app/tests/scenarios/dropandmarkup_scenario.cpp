// A new user drags a word of one line to the next: it moves there; a Ctrl-drag of another word
// copies it. In a second document three numbered lines are marked up as questions with
// Ctrl+Shift+F9 and the mark-up dialog: the numbers leave the text and each question draws its
// own; the three questions are laid out in two columns. Another program's object pasted into a
// third document is saved with it and, reopened, draws its picture where it was; the Insert
// tab's Object button opens the Insert Object dialog. Closed, the saved file dragged from
// another program (a file manager's XDND drag on the X server) onto the frame opens again.
#include "app/tests/scenarios/scenario.h"
#include "app/shell/eptoolbartabs.h"
#include "app/tests/scenarios/xdndsource.h"

#include <windows.h>
#include <afxodlgs.h>
#include <oleembed.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/exam/epdlgmarkupexam.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epoleitem.h"
#include "app/view/epdocview.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esoleobject.h"
#include "document/para/espara.h"
#include "document/shapes/esshapeole.h"
#include "document/tables/esintext.h"
#include "platform/user/include/user_backend.h"
#include "platform/user/include/winoutsidedrag.h"
#include "platform/x11/include/x11_backend.h"
#include "testsupport/testsupport.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xtoolbarbutton.h"

using scenario::Ink;

namespace
{
// The dock bar that holds the main toolbar.
constexpr UINT kMainToolDockBar = 20000;
} // namespace
using scenario::Scenario;

namespace
{
// The drag's hand inside its loop: two moves to the point (the first enters the view) and the
// release there, Ctrl held around them with ctrl.
void DragHand(ui::Session& session, POINT to, bool ctrl)
{
    auto key = [&](UINT message) {
        if (ui::InputRoad* road = session.Road())
            road->Key(message, VK_CONTROL, 0);
        else
            PlatformInjectKey(message, VK_CONTROL, 0);
    };
    auto mouse = [&](UINT message, POINT at, WPARAM keys) {
        if (ui::InputRoad* road = session.Road())
            road->Mouse(message, at, keys);
        else
            PlatformInjectMouse(message, at, keys);
    };
    if (ctrl) key(WM_KEYDOWN);
    mouse(WM_MOUSEMOVE, POINT{to.x + 2, to.y}, MK_LBUTTON);
    mouse(WM_MOUSEMOVE, to, MK_LBUTTON);
    mouse(WM_LBUTTONUP, to, 0);
    if (ctrl) key(WM_KEYUP);
    if (ui::InputRoad* road = session.Road()) road->Settle();
}

// Another program's object with a red and blue picture, offered on the clipboard as it
// offers one.
bool OfferObjectWithPicture()
{
    HENHMETAFILE emf = testsupport::RedAndBlueMetafile();
    PlatformEmbeddedObject object;
    object.extent = SIZE{2540, 1270};
    object.data = {3, 1, 4, 1, 5};
    object.picture.resize(::GetEnhMetaFileBits(emf, 0, nullptr));
    ::GetEnhMetaFileBits(emf, (UINT)object.picture.size(), object.picture.data());
    ::DeleteEnhMetaFile(emf);
    HGLOBAL block = PlatformWriteEmbeddedObject(object);
    if (!block || !::OpenClipboard(nullptr)) return false;
    ::EmptyClipboard();
    const bool put = ::SetClipboardData(::RegisterClipboardFormatW(u"Embed Source"), block) != nullptr;
    ::CloseClipboard();
    return put;
}

// The paragraph holding a canvas in its text, or null.
esPara* ParagraphWithObject(const std::vector<esPara*>& paras)
{
    for (esPara* para : paras)
        for (int i = 0; i < para->length(); ++i)
            if (esChrObj* obj = para->GetChrObj(i); obj && obj->isKindOf(esEmbedder::ID())) return para;
    return nullptr;
}

// The box of the first canvas in the paragraph's text, on its page (empty for none).
zRect ObjectBox(esPara* para)
{
    for (int i = 0; i < para->length(); ++i)
        if (esChrObj* obj = para->GetChrObj(i); obj && obj->isKindOf(esEmbedder::ID()))
            if (esCanvas* canvas = static_cast<esEmbedder*>(obj)->GetCanvas()) return canvas->GetSolidRect(1);
    return zRect();
}

// The stored bytes of the object in the paragraph's first canvas (empty for none).
std::vector<BYTE> ObjectBytes(esPara* para)
{
    std::vector<BYTE> bytes;
    for (int i = 0; i < para->length() && bytes.empty(); ++i)
        if (esChrObj* obj = para->GetChrObj(i); obj && obj->isKindOf(esEmbedder::ID()))
        {
            esCanvas* canvas = static_cast<esEmbedder*>(obj)->GetCanvas();
            auto* shape = canvas ? dynamic_cast<esShapeOle*>(canvas->GetLastChild()) : nullptr;
            auto* item = shape && shape->GetOleObj() ? static_cast<epOleItem*>(shape->GetOleObj()->GetOleItem()) : nullptr;
            HGLOBAL block = item ? item->PlatformGetObjectBlock() : nullptr;
            if (!block) continue;
            const auto* p = static_cast<const BYTE*>(::GlobalLock(block));
            bytes.assign(p, p + ::GlobalSize(block));
            ::GlobalUnlock(block);
            ::GlobalFree(block);
        }
    return bytes;
}

// Where the picture's red half is drawn inside the area.
Ink RedIn(const ui::Image& shot, const RECT& area)
{
    return scenario::InkWhere(shot, area, [](DWORD argb)
                              { return ((argb >> 16) & 0xFF) >= 200 && ((argb >> 8) & 0xFF) <= 60 && (argb & 0xFF) <= 60; });
}
} // namespace

TEST_F(Scenario, DropAndMarkUp)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"Alpha beta gamma");
    Key(VK_RETURN);
    Type(u"delta epsilon");
    session.Advance(1000);
    std::vector<esPara*> paras = Paragraphs(doc);
    ASSERT_EQ(paras.size(), 2u);
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    const HWND hwnd = view->GetSafeHwnd();

    // "beta" chosen by a double click, then held and dragged behind "delta ".
    auto dragWord = [&](int index, bool ctrl) {
        const POINT word = ClientAtChar(view, paras[0], index);
        const POINT target = ClientAtChar(view, paras[1], 6);
        session.Advance(2000);
        DoubleClickAndRest(hwnd, word);
        POINT from = word, to = target;
        ::ClientToScreen(hwnd, &from);
        ::ClientToScreen(hwnd, &to);
        PressIntoDragLoop(from, [&, to, ctrl](HWND) { DragHand(session, to, ctrl); });
    };
    dragWord(7, false);
    ExpectText(doc, u"Alpha  gamma\ndelta betaepsilon", "the word moved to the next line");
    const ui::Image moved = Shot("word-moved");
    ASSERT_TRUE(moved.valid());
    EXPECT_GT(InkIn(moved, LineOnFrame(paras[1])).dark, 0);

    dragWord(8, true);
    ExpectText(doc, u"Alpha  gamma\ndelta gammabetaepsilon", "the Ctrl-dragged word was copied");

    // A word dragged from another program lands between the two spaces of the first line.
    const Ink plain = InkIn(Shot("before-text-drop"), LineOnFrame(paras[0]));
    POINT between = ClientAtChar(view, paras[0], 6);
    ::ClientToScreen(hwnd, &between);
    if (scenario::g_screen == "x11")
    {
        scenario::XDropSource source(PlatformX11WindowOf(main->GetSafeHwnd()), between.x, between.y, "zeta",
                                     "UTF8_STRING");
        EXPECT_TRUE(WaitUntil([&] { return source.done(); }, 6000)) << "the text drop finished";
        EXPECT_TRUE(source.accepted()) << "the view took the text drag";
        EXPECT_TRUE(source.finishedAccepted()) << "the view said it took the text";
    }
    else if (const PlatformOutsideTextDrag* drag = PlatformGetOutsideTextDrag())
    {
        const std::u16string zeta = u"zeta";
        EXPECT_EQ(drag->over(between, MK_LBUTTON), (DWORD)DROPEFFECT_COPY);
        EXPECT_EQ(drag->drop(between, zeta.data(), zeta.size()), (DWORD)DROPEFFECT_COPY);
    }
    else
        ADD_FAILURE() << "the view's drop target hears other programs' text drags";
    session.PumpUntilIdle();
    session.Advance(1000);
    ExpectText(doc, u"Alpha zeta gamma\ndelta gammabetaepsilon", "the other program's word was dropped");
    EXPECT_GT(InkIn(Shot("text-dropped"), LineOnFrame(paras[0])).dark, plain.dark) << "the dropped word is drawn";

    // Three numbered lines marked up as questions.
    epDoc* exam = NewDocument();
    ASSERT_NE(exam, nullptr);
    const std::u16string lines[] = {u"1.Which number is prime", u"2.Which number is even", u"3.Which number is odd"};
    for (size_t i = 0; i < std::size(lines); ++i)
    {
        if (i) Key(VK_RETURN);
        Type(lines[i]);
    }
    session.Advance(1000);
    paras = Paragraphs(exam);
    ASSERT_EQ(paras.size(), 3u);
    Key('A', ui::kCtrl);
    session.OnModal(IDD_MARKUPEXAM, [&](HWND) { session.Click(IDC_MARKUP_RUN); });
    session.AnswerMessageBox(IDOK);
    Key(VK_F9, ui::kCtrl | ui::kShift);
    WaitUntil([&] { return session.PendingModals() == 0; }, 6000);
    session.PumpUntilIdle();
    session.Advance(1000);
    for (size_t i = 0; i < paras.size(); ++i) EXPECT_TRUE(paras[i]->IsQueHead()) << i;
    ExpectText(exam, u"Which number is prime\nWhich number is even\nWhich number is odd", "the typed numbers left");
    const ui::Image marked = Shot("marked-up");
    ASSERT_TRUE(marked.valid());
    for (esPara* para : paras) EXPECT_GT(InkIn(marked, LineOnFrame(para)).dark, 0) << "each question shows";

    // Two columns for the three questions.
    main->SendMessage(WM_COMMAND, EP_ID_CHOICE_COLUMNS_FIRST + 2, 0);
    session.PumpUntilIdle();
    for (esPara* para : paras) EXPECT_EQ(para->GetColumns(), 2);
    Shot("two-columns");

    // Another program's object pasted after a word of a new document, saved and opened again.
    epDoc* pictured = NewDocument();
    ASSERT_NE(pictured, nullptr);
    Type(u"Chart:");
    ASSERT_TRUE(OfferObjectWithPicture());
    Key('V', ui::kCtrl);
    session.PumpUntilIdle();
    session.Advance(1000);
    esPara* holder = ParagraphWithObject(Paragraphs(pictured));
    ASSERT_NE(holder, nullptr) << "the object went into the text";
    const ui::Image pasted = Shot("object-pasted");
    ASSERT_TRUE(pasted.valid());
    const zRect boxBefore = ObjectBox(holder);
    const std::vector<BYTE> storedBefore = ObjectBytes(holder);
    ASSERT_FALSE(storedBefore.empty());
    const Ink before = RedIn(pasted, LineOnFrame(holder));
    EXPECT_GT(before.dark, 20) << "the object draws its picture";
    epDoc* reopened = SaveNewAndReopen(UserFile("object.qrd"));
    ASSERT_NE(reopened, nullptr);
    session.PumpUntilIdle();
    session.Advance(1000);
    holder = ParagraphWithObject(Paragraphs(reopened));
    ASSERT_NE(holder, nullptr) << "the object came back";
    const ui::Image again = Shot("object-reopened");
    ASSERT_TRUE(again.valid());
    const zRect boxAfter = ObjectBox(holder);
    EXPECT_EQ(ObjectBytes(holder), storedBefore) << "the object's stored bytes came back unchanged";
    const Ink after = RedIn(again, LineOnFrame(holder));
    EXPECT_GT(after.dark, 20) << "the reopened object draws its picture";
    // The picture is drawn where its canvas stands in the line: the same size and height, and
    // across by as much as the line placed the canvas anew.
    ASSERT_GT(boxBefore.right - boxBefore.left, 0);
    EXPECT_EQ(boxAfter.right - boxAfter.left, boxBefore.right - boxBefore.left) << "the object's extent";
    EXPECT_EQ(boxAfter.top, boxBefore.top);
    const double pixelsPerUnit = 2.0 * before.width() / (boxBefore.right - boxBefore.left);
    const int shift = (int)std::lround((boxAfter.left - boxBefore.left) * pixelsPerUnit);
    EXPECT_NEAR(after.box.left, before.box.left + shift, 2) << "where its canvas is";
    EXPECT_NEAR(after.box.top, before.box.top, 2) << "where it was";
    EXPECT_NEAR(after.width(), before.width(), 2);
    EXPECT_NEAR(after.height(), before.height(), 2);

    // The Insert tab's Object button opens the Insert Object dialog; Cancel inserts nothing.
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabInsert));
    const size_t placed = reopened->m_docItemList.size();
    bool opened = false;
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_IO_OBJECTTYPELIST) != nullptr; },
                    [&](HWND dialog) {
                        opened = true;
                        EXPECT_TRUE(Shot("insert-object", dialog).valid());
                        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                    });
    // The button's picture runs the command; its caption and arrow below open its menu.
    xToolbarButton* object = MainToolButton(epcmd::kObject);
    ASSERT_NE(object, nullptr);
    const zRect face = object->GetButtonRect();
    RestAndClick(main->GetDockManager()->GetDockBar(kMainToolDockBar)->GetPanelWnd()->GetSafeHwnd(),
                 POINT{(face.left + face.right) / 2, face.top + (face.bottom - face.top) / 4});
    WaitUntil([&] { return session.PendingModals() == 0; }, 6000);
    session.PumpUntilIdle();
    EXPECT_TRUE(opened) << "the Object button opened the Insert Object dialog";
    EXPECT_EQ(reopened->m_docItemList.size(), placed);

    // Closed, then dragged from another program onto the frame: the file opens again.
    CloseActiveDocument();
    session.PumpUntilIdle();
    const int open = DocumentCount();
    const std::string path = UserFile("object.qrd");
    RECT frameRect{};
    ::GetWindowRect(main->GetSafeHwnd(), &frameRect);
    const POINT at{(frameRect.left + frameRect.right) / 2, (frameRect.top + frameRect.bottom) / 2};
    if (scenario::g_screen == "x11")
    {
        scenario::XDropSource source(PlatformX11WindowOf(main->GetSafeHwnd()), at.x, at.y, "file://" + path + "\r\n");
        EXPECT_TRUE(WaitUntil([&] { return source.done(); }, 6000)) << "the drop finished";
        EXPECT_TRUE(source.accepted()) << "the frame took the drag";
        EXPECT_TRUE(source.finishedAccepted()) << "the frame said it took the drop";
    }
    else
    {
        POINT client = at;
        ::ScreenToClient(main->GetSafeHwnd(), &client);
        ::PostMessageW(main->GetSafeHwnd(), WM_DROPFILES,
                       (WPARAM)PlatformCreateDrop({testsupport::U16(path)}, client, TRUE), 0);
    }
    EXPECT_TRUE(WaitUntil([&] { return DocumentCount() == open + 1; }, 6000)) << "the dropped file opened";
    session.PumpUntilIdle();
    session.Advance(1000);
    if (DocumentCount() == open + 1)
    {
        epDoc* droppedDoc = Documents().back();
        EXPECT_NE(ParagraphWithObject(Paragraphs(droppedDoc)), nullptr) << "the dropped file is the saved one";
        Shot("file-dropped");
    }

    for (int i = 0; i < 6; ++i) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
