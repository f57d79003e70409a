// In-process drag and drop: the modal drag loop over registered targets, their answers and
// the data they read.
#include <gtest/gtest.h>
#include <afxole.h>
#include "platform/testing/uidriver.h"
#include "platform/user/include/user_backend.h"
#include "platform/user/include/winoutsidedrag.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Answers move, or copy with Ctrl; records what it is told.
class CRecordingTarget : public COleDropTarget
{
public:
    explicit CRecordingTarget(CLIPFORMAT format) : m_format(format) {}
    DROPEFFECT Answer(COleDataObject* data, DWORD keys)
    {
        if (!data->IsDataAvailable(m_format)) return DROPEFFECT_NONE;
        return (keys & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keys, CPoint) override
    {
        m_log.push_back("enter");
        return Answer(data, keys);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keys, CPoint p) override
    {
        m_log.push_back("over");
        m_lastPoint = p;
        return Answer(data, keys);
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint p) override
    {
        m_log.push_back(effect == DROPEFFECT_COPY ? "drop copy" : "drop move");
        m_lastPoint = p;
        if (CFile* file = data->GetFileData(m_format))
        {
            m_bytes.resize((size_t)file->GetLength());
            file->Read(m_bytes.data(), (UINT)m_bytes.size());
            delete file;
        }
        return TRUE;
    }
    void OnDragLeave(CWnd*) override { m_log.push_back("leave"); }

    CLIPFORMAT m_format;
    std::vector<std::string> m_log;
    std::vector<BYTE> m_bytes;
    CPoint m_lastPoint{-1, -1};
};

// A frame with a source pane on the left and a target pane on the right.
struct DragFixture
{
    DragFixture() : format((CLIPFORMAT)RegisterClipboardFormatW(u"Drag Test Format")), target(format)
    {
        frame.CreateEx(0, nullptr, u"frame", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr);
        source.Create(nullptr, u"source", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 200), &frame, 1);
        dest.Create(nullptr, u"dest", WS_CHILD | WS_VISIBLE, CRect(100, 0, 200, 200), &frame, 2);
        target.Register(&dest);
        session.PumpUntilIdle();
    }
    ~DragFixture()
    {
        target.Revoke();
        frame.DestroyWindow();
    }
    POINT Screen(CWnd& wnd, int x, int y)
    {
        POINT p{x, y};
        wnd.ClientToScreen(&p);
        return p;
    }
    // A data source holding four bytes under the test format.
    void Offer(COleDataSource& data)
    {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
        BYTE* bytes = (BYTE*)GlobalLock(block);
        bytes[0] = 3, bytes[1] = bytes[2] = bytes[3] = 0;
        GlobalUnlock(block);
        data.CacheGlobalData(format, block);
    }

    ui::Session session;
    CLIPFORMAT format;
    CWnd frame, source, dest;
    CRecordingTarget target;
};
} // namespace

// The steps queued before the drag runs are what the user does during it; the table proves
// which ends drop, which cancel, and what the target hears.
TEST(OleDragDrop, TheLoopTellsTheTargetUnderTheCursorAndDropsOrCancels)
{
    enum Step
    {
        OverSource,
        OverDest,
        CtrlDown,
        Escape,
        Release,
        ReleaseOverSource,
    };
    struct Case
    {
        std::vector<Step> steps;
        DROPEFFECT result;
        std::vector<std::string> log;
    } cases[] = {
        {{OverDest, Release}, DROPEFFECT_MOVE, {"enter", "over", "drop move"}},
        {{OverDest, CtrlDown, Release}, DROPEFFECT_COPY, {"enter", "over", "over", "drop copy"}},
        {{OverDest, Escape, Release}, DROPEFFECT_NONE, {"enter", "leave"}},
        // (Queued moves merge as the screen's do; the key keeps the first one.)
        {{OverDest, CtrlDown, OverSource, ReleaseOverSource}, DROPEFFECT_NONE, {"enter", "over", "leave"}},
        {{OverSource, ReleaseOverSource}, DROPEFFECT_NONE, {}},
    };
    for (const Case& c : cases)
    {
        DragFixture f;
        f.source.SetCapture();
        for (Step s : c.steps)
        {
            switch (s)
            {
            case OverSource: PlatformInjectMouse(WM_MOUSEMOVE, f.Screen(f.source, 50, 50), MK_LBUTTON); break;
            case OverDest: PlatformInjectMouse(WM_MOUSEMOVE, f.Screen(f.dest, 30, 40), MK_LBUTTON); break;
            case CtrlDown: PlatformInjectKey(WM_KEYDOWN, VK_CONTROL, 0); break;
            case Escape: PlatformInjectKey(WM_KEYDOWN, VK_ESCAPE, 0); break;
            case Release: PlatformInjectMouse(WM_LBUTTONUP, f.Screen(f.dest, 30, 41), 0); break;
            case ReleaseOverSource: PlatformInjectMouse(WM_LBUTTONUP, f.Screen(f.source, 50, 50), 0); break;
            }
        }
        COleDataSource data;
        f.Offer(data);
        EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), c.result) << c.log.size();
        EXPECT_EQ(f.target.m_log, c.log);
        ReleaseCapture();
        PlatformInjectKey(WM_KEYUP, VK_CONTROL, 0);
        f.session.PumpUntilIdle();
    }
}

TEST(OleDragDrop, TheTargetReadsTheBlockInItsClientCoordinatesAndEffectsStayWithinTheOffer)
{
    DragFixture f;
    f.source.SetCapture();
    PlatformInjectMouse(WM_MOUSEMOVE, f.Screen(f.dest, 30, 40), MK_LBUTTON);
    PlatformInjectMouse(WM_LBUTTONUP, f.Screen(f.dest, 31, 42), 0);
    COleDataSource data;
    f.Offer(data);
    EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_MOVE);
    EXPECT_EQ(f.target.m_lastPoint, CPoint(31, 42));
    EXPECT_EQ(f.target.m_bytes, (std::vector<BYTE>{3, 0, 0, 0}));
    ReleaseCapture();

    // Copy only: the target's move is not offered, so nothing drops.
    f.target.m_log.clear();
    f.source.SetCapture();
    PlatformInjectMouse(WM_MOUSEMOVE, f.Screen(f.dest, 30, 40), MK_LBUTTON);
    PlatformInjectMouse(WM_LBUTTONUP, f.Screen(f.dest, 30, 40), 0);
    EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(f.target.m_log, (std::vector<std::string>{"enter", "over", "leave"}));
    ReleaseCapture();
}

TEST(OleDragDrop, ADataSourceKeepsOneBlockPerFormatAndTargetsRegisterOncePerWindow)
{
    DragFixture f;
    COleDataSource data;
    f.Offer(data);
    f.Offer(data); // replaces (and frees) the first block
    COleDataObject object;
    object.PlatformAttachSource(&data);
    EXPECT_TRUE(object.IsDataAvailable(f.format));
    EXPECT_FALSE(object.IsDataAvailable((CLIPFORMAT)(f.format + 1)));
    EXPECT_EQ(object.GetFileData((CLIPFORMAT)(f.format + 1)), nullptr);
    HGLOBAL copy = object.GetGlobalData(f.format);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, data.PlatformFindData(f.format)) << "a copy the caller frees";
    GlobalFree(copy);

    COleDropTarget second;
    EXPECT_FALSE(second.Register(&f.dest)) << "the window has a target";
    EXPECT_EQ(COleDropTarget::PlatformFromHandle(f.dest.GetSafeHwnd()), &f.target);
    f.target.Revoke();
    EXPECT_EQ(COleDropTarget::PlatformFromHandle(f.dest.GetSafeHwnd()), nullptr);
    EXPECT_TRUE(second.Register(&f.dest));
}

namespace
{
// Answers copy for text (or move, which another program's drag does not offer); records the
// text it reads at each step.
class CTextTarget : public COleDropTarget
{
public:
    DROPEFFECT Answer(COleDataObject* data, const char* step)
    {
        m_log.push_back(std::string(step) + " " + Text(data));
        return data->IsDataAvailable(CF_UNICODETEXT) ? m_answer : DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD, CPoint) override { return Answer(data, "enter"); }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override { return Answer(data, "over"); }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint p) override
    {
        m_lastPoint = p;
        Answer(data, "drop");
        return TRUE;
    }
    void OnDragLeave(CWnd*) override { m_log.push_back("leave"); }
    static std::string Text(COleDataObject* data)
    {
        std::string text = "[";
        if (HGLOBAL block = data->GetGlobalData(CF_UNICODETEXT))
        {
            for (auto* p = (const char16_t*)GlobalLock(block); *p; ++p)
                text += *p < 0x80 ? (char)*p : '?';
            GlobalUnlock(block);
            GlobalFree(block);
        }
        return text + "]";
    }

    DROPEFFECT m_answer = DROPEFFECT_COPY;
    std::vector<std::string> m_log;
    CPoint m_lastPoint{-1, -1};
};
} // namespace

// Another program's text drag, as the window layer tells it: enter (with an over at once, as
// a source may send one position only), over and drop reach the target under the point with
// the text offered empty until the drop; copy is the only effect.
TEST(OleDragDrop, TextDraggedFromAnotherProgramReachesTheTargetUnderThePoint)
{
    DragFixture f;
    f.target.Revoke();
    CTextTarget text;
    ASSERT_TRUE(text.Register(&f.dest));
    const PlatformOutsideTextDrag* hooks = PlatformGetOutsideTextDrag();
    ASSERT_NE(hooks, nullptr) << "registering a target lets the window layer ask it";

    const std::u16string hello = u"h\u00e9llo";
    EXPECT_EQ(hooks->over(f.Screen(f.dest, 30, 40), MK_LBUTTON), (DWORD)DROPEFFECT_COPY);
    EXPECT_EQ(hooks->over(f.Screen(f.dest, 31, 40), MK_LBUTTON), (DWORD)DROPEFFECT_COPY);
    EXPECT_EQ(hooks->drop(f.Screen(f.dest, 32, 41), hello.data(), hello.size()), (DWORD)DROPEFFECT_COPY);
    EXPECT_EQ(text.m_log, (std::vector<std::string>{"enter []", "over []", "over []", "drop [h?llo]"}));
    EXPECT_EQ(text.m_lastPoint, CPoint(32, 41));

    // Over a window without a target, nothing accepts; leaving the target tells it.
    text.m_log.clear();
    EXPECT_EQ(hooks->over(f.Screen(f.dest, 30, 40), MK_LBUTTON), (DWORD)DROPEFFECT_COPY);
    EXPECT_EQ(hooks->over(f.Screen(f.source, 30, 40), MK_LBUTTON), (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(hooks->drop(f.Screen(f.source, 30, 40), hello.data(), hello.size()), (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(text.m_log, (std::vector<std::string>{"enter []", "over []", "leave"}));

    // A move is not offered: refused over, and the drop is not made.
    text.m_log.clear();
    text.m_answer = DROPEFFECT_MOVE;
    EXPECT_EQ(hooks->over(f.Screen(f.dest, 30, 40), MK_LBUTTON), (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(hooks->drop(f.Screen(f.dest, 30, 40), hello.data(), hello.size()), (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(text.m_log, (std::vector<std::string>{"enter []", "over []", "leave"}));

    // A target revoked between the last over and the drop is not called.
    text.m_log.clear();
    text.m_answer = DROPEFFECT_COPY;
    EXPECT_EQ(hooks->over(f.Screen(f.dest, 30, 40), MK_LBUTTON), (DWORD)DROPEFFECT_COPY);
    text.Revoke();
    EXPECT_EQ(hooks->drop(f.Screen(f.dest, 30, 40), hello.data(), hello.size()), (DWORD)DROPEFFECT_NONE);
    EXPECT_EQ(text.m_log, (std::vector<std::string>{"enter []", "over []"}));
}

namespace
{
// Another program's windows as the drag source's hooks see them: what they were asked, and the
// effect they answer.
struct OutsideLog
{
    std::vector<std::string> calls;
    std::u16string text;
    size_t pictureBytes = 0;
    DWORD answer = DROPEFFECT_COPY;
};
OutsideLog g_outside;

const PlatformOutsideDragSource kLoggingOutside{
    [](POINT, DWORD, const PlatformOutsideDragData& data) -> DWORD
    {
        g_outside.calls.push_back("over");
        g_outside.text = data.text;
        g_outside.pictureBytes = data.picture.size();
        return g_outside.answer;
    },
    [] { g_outside.calls.push_back("leave"); },
    []() -> DWORD
    {
        g_outside.calls.push_back("drop");
        return g_outside.answer;
    },
};
} // namespace

// Where no target of ours lies under the cursor the outside hooks are asked with the drag's
// plain text and picture, only for a copy and only when there is something to give; a drop
// there is theirs, and a move back over our target leaves them. (The release is asked about
// where it happens before it drops, and the key between two moves asks again.)
TEST(OleDragDrop, OutsideOurTargetsAnotherProgramIsAskedForACopy)
{
    enum Offered
    {
        Text,
        Picture,
        Private,
    };
    struct Case
    {
        const char* what;
        Offered offered;
        DWORD effects;
        DWORD answer;
        bool backOverDest;
        DROPEFFECT result;
        std::vector<std::string> calls;
    } cases[] = {
        {"text taken", Text, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY, false, DROPEFFECT_COPY,
         {"over", "over", "drop"}},
        {"picture taken", Picture, DROPEFFECT_COPY, DROPEFFECT_COPY, false, DROPEFFECT_COPY, {"over", "over", "drop"}},
        {"refused", Text, DROPEFFECT_COPY, DROPEFFECT_NONE, false, DROPEFFECT_NONE, {"over", "over", "leave"}},
        {"back to our target", Text, DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY, true, DROPEFFECT_MOVE,
         {"over", "over", "leave"}},
        {"nothing to give", Private, DROPEFFECT_COPY, DROPEFFECT_COPY, false, DROPEFFECT_NONE, {}},
        {"no copy offered", Text, DROPEFFECT_MOVE, DROPEFFECT_COPY, false, DROPEFFECT_NONE, {}},
    };
    const PlatformOutsideDragSource* kept = PlatformGetOutsideDragSource();
    PlatformSetOutsideDragSource(&kLoggingOutside);
    for (const Case& c : cases)
    {
        g_outside = OutsideLog{};
        g_outside.answer = c.answer;
        DragFixture f;
        f.source.SetCapture();
        PlatformInjectMouse(WM_MOUSEMOVE, f.Screen(f.source, 50, 50), MK_LBUTTON);
        if (c.backOverDest)
        {
            // A key between keeps the two moves apart (queued moves merge).
            PlatformInjectKey(WM_KEYUP, VK_SHIFT, 0);
            PlatformInjectMouse(WM_MOUSEMOVE, f.Screen(f.dest, 30, 40), MK_LBUTTON);
            PlatformInjectMouse(WM_LBUTTONUP, f.Screen(f.dest, 30, 40), 0);
        }
        else
            PlatformInjectMouse(WM_LBUTTONUP, f.Screen(f.source, 50, 51), 0);
        COleDataSource data;
        f.Offer(data);
        if (c.offered == Text)
        {
            const char16_t word[] = u"word";
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof word);
            memcpy(GlobalLock(block), word, sizeof word);
            GlobalUnlock(block);
            data.CacheGlobalData(CF_UNICODETEXT, block);
        }
        else if (c.offered == Picture)
        {
            HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 120);
            memset(GlobalLock(block), 7, 120);
            GlobalUnlock(block);
            data.CacheGlobalData(CF_ENHMETAFILE, block);
        }
        EXPECT_EQ(data.DoDragDrop(c.effects), c.result) << c.what;
        EXPECT_EQ(g_outside.calls, c.calls) << c.what;
        if (!c.calls.empty())
        {
            EXPECT_EQ(g_outside.text, c.offered == Text ? u"word" : u"") << c.what << ": no terminator";
            EXPECT_EQ(g_outside.pictureBytes, c.offered == Picture ? 120u : 0u) << c.what;
        }
        ReleaseCapture();
        f.session.PumpUntilIdle();
    }
    PlatformSetOutsideDragSource(kept);
}

// A drag started without a capture holds the pointer on the active window while it runs, so that
// moves over other programs' windows still reach it, and lets it go at the end.
TEST(OleDragDrop, ADragWithoutACaptureHoldsThePointerUntilItEnds)
{
    static HWND s_heldDuring = nullptr;
    static const PlatformOutsideDragSource kCapturing{
        [](POINT, DWORD, const PlatformOutsideDragData&) -> DWORD
        {
            s_heldDuring = ::GetCapture();
            return DROPEFFECT_NONE;
        },
        [] {},
        []() -> DWORD { return DROPEFFECT_NONE; },
    };
    const PlatformOutsideDragSource* kept = PlatformGetOutsideDragSource();
    PlatformSetOutsideDragSource(&kCapturing);
    DragFixture f;
    ::SetActiveWindow(f.frame.GetSafeHwnd());
    const HWND active = ::GetActiveWindow();
    ASSERT_NE(active, nullptr);
    ASSERT_EQ(::GetCapture(), nullptr);
    PlatformInjectMouse(WM_MOUSEMOVE, f.Screen(f.source, 50, 50), MK_LBUTTON);
    PlatformInjectMouse(WM_LBUTTONUP, f.Screen(f.source, 50, 50), 0);
    COleDataSource data;
    const char16_t word[] = u"word";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof word);
    memcpy(GlobalLock(block), word, sizeof word);
    GlobalUnlock(block);
    data.CacheGlobalData(CF_UNICODETEXT, block);
    s_heldDuring = nullptr;
    EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_NONE);
    // By the window the drag started over, else the active one: a window of this program.
    EXPECT_TRUE(s_heldDuring && (s_heldDuring == active || ::IsChild(active, s_heldDuring)))
        << "held during the drag";
    EXPECT_EQ(::GetCapture(), nullptr) << "let go after it";
    PlatformSetOutsideDragSource(kept);
}
