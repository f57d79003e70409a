// The double click on an OLE object on a canvas: an open embedded object closes and the caller's
// own handling goes on; a press that is not inside it, or an object that is not embedded, is
// taken with nothing done. A double click on a video or sound chooses its file again; one on a
// label opens its label dialog, one on an axis its axis dialog.
#include "app/tests/canvasview.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "app/dialogs/function/epdlglabletext.h"
#include "app/view/epdocview.h"
#include "document/segments/essegaxis.h"
#include "document/segments/esseglable.h"
#include "document/shapes/esshapeline.h"
#include "document/segments/essegholder.h"
#include "document/segments/essegmedia.h"
#include "document/shapes/esshapeholder.h"
#include "platform/user/include/user_dlgtext.h"
#include "testsupport/testsupport.h"
#include "document/canvas/esoleobject.h"
#include "document/core/esoleimple.h"
#include "document/geometry/eshittest.h"
#include "document/segments/esseg.h"
#include "document/shapes/esshapeole.h"

namespace
{
// The host's side of the objects: an item that is open until closed, of a settable type.
class FakeOleHost : public esOleImple
{
public:
    int GetBaseLine(void*) override { return -1; }
    int GetType(void*) override { return type; }
    void DeleteItem(void*) override {}
    int IsOpen(void*) override { return open; }
    void CloseItem(void*) override
    {
        open = 0;
        ++closed;
    }
    int QueryItem(void*) override { return 0; }
    void GetExtent(SIZE* out, void*) override { *out = SIZE{4000, 3000}; }
    void* CreateFromStorage(esOleObject*, IStorage*, esImageSheetrmation*, zOleDoc*) override { return nullptr; }
    void SaveItem(void*, zArchive&) override {}
    void* LoadItem(esOleObject*, zArchive&) override { return nullptr; }
    Gdiplus::Metafile* GetMetafile(void*, DWORD*) override { return nullptr; }
    BYTE* GetData(void*, int* size) override
    {
        *size = 0;
        return nullptr;
    }
    esOleObject* CloneItem(esOleObject*, zOleDoc*) override { return nullptr; }

    int type = 2;
    int open = 1;
    int closed = 0;
};

class OleDoubleClick : public viewtest::CanvasView
{
protected:
    OleDoubleClick() : old(esOleObject::GetOleImple())
    {
        esOleObject::SetOleImple(&host);
        shape = new esShapeOle(zPoint(1000, 1000), new esOleObject(&item));
        Canvas()->AddItem(shape, 1);
        shape->RecalcLayout();
    }
    ~OleDoubleClick() override
    {
        Canvas()->CancelAllSelect();
        shape->DeleteOleItem();
        esOleObject::SetOleImple(old);
    }
    // The hit test at a point of the canvas, as the double click makes it.
    void HitAt(esHitTest& test, POINT at)
    {
        test.Initialize(at, agent->GetActiveGPage(), 100, 0);
        shape->HitTestObjClick(&test, 0);
    }

    FakeOleHost host;
    esOleImple* old;
    int item = 0;
    esShapeOle* shape = nullptr;
};
} // namespace

TEST_F(OleDoubleClick, AnOpenObjectClosesAndTheCallerGoesOn)
{
    esHitTest test;
    HitAt(test, POINT{3000, 2500});
    ASSERT_EQ(test.GetSelType(), ES_HIT_INSIDE) << "the press lies inside the object";
    ASSERT_NE(test.GetSelObj(), nullptr);
    EXPECT_EQ(view->EditObjectByHit(shape, &test), 0);
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(host.open, 0);
}

TEST_F(OleDoubleClick, AnObjectOfAnotherTypeOrAPressNotInsideIsTakenUntouched)
{
    esHitTest test;
    HitAt(test, POINT{3000, 2500});
    host.type = 1;
    EXPECT_EQ(view->EditObjectByHit(shape, &test), 1);
    EXPECT_EQ(host.closed, 0) << "a linked object stays as it is";
    host.type = 2;
    test.SetSelInfo(ES_HIT_INSIDE + 1, test.GetSelObj(), test.GetSelValue());
    EXPECT_EQ(view->EditObjectByHit(shape, &test), 1);
    EXPECT_EQ(host.closed, 0) << "only a press inside acts";
}

namespace videoplayer_test
{
// Made in the media player's tests: runs a pipeline description to its end, "" when it did; the
// names of the elements missing for the clips (GStreamer set up on the way).
std::string RunPipeline(const std::string& description);
std::string MissingElements();
} // namespace videoplayer_test

// The stored name of a chosen media file: below the document's folder, the rest of the path with
// backslashes and a leading one; anywhere else the whole path.
TEST(MediaFileNames, UnderTheDocumentsFolderTheNameIsRelative)
{
    const struct
    {
        const char16_t* folder;
        const char16_t* chosen;
        const char16_t* stored;
    } cases[] = {
        {u"/home/u/docs", u"/home/u/docs/clip.mkv", u"\\clip.mkv"},
        {u"/home/u/docs", u"/home/u/docs/films/a b.mkv", u"\\films\\a b.mkv"},
        {u"/home/u/docs", u"/home/u/docsX/clip.mkv", u"/home/u/docsX/clip.mkv"},
        {u"/home/u/docs", u"/home/u/doc/clip.mkv", u"/home/u/doc/clip.mkv"},
        {u"/home/u/docs", u"/elsewhere/clip.mkv", u"/elsewhere/clip.mkv"},
        {u"/home/u/docs", u"/home/u/docs/", u"/home/u/docs/"},
        {u"", u"/home/u/docs/clip.mkv", u"/home/u/docs/clip.mkv"},
        {u"C:\\lessons", u"C:\\lessons\\v.avi", u"\\v.avi"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::u16string(epDocView::MediaFileName(c.folder, c.chosen).GetString()), c.stored)
            << testsupport::U8(c.chosen);
}

namespace
{
// A video frame and a sound on the canvas, the document saved in a folder of its own.
class MediaDoubleClick : public viewtest::CanvasView
{
protected:
    MediaDoubleClick()
    {
        doc->SetFilePath(zwstr(dir.Path("lesson.vy").c_str()));
        const RECT frame{1000, 1000, 5000, 4000};
        video = new esShapeHolder(new esSegVideo(&frame, u"old.avi"));
        Canvas()->AddItem(video, 1);
        audio = new esShapeHolder(ES_SEG_HOLDER_AUDIO, 0, &frame);
        Canvas()->AddItem(audio, 1);
        ShowCanvasAround(POINT{3000, 2500});
    }
    esSegVideo* Clip() { return static_cast<esSegVideo*>(video->GetSeg()); }
    esSegAudio* Sound() { return static_cast<esSegAudio*>(audio->GetSeg()); }
    std::u16string ClipName() { return std::u16string(Clip()->GetFileName().GetString()); }
    RECT ClipFrame()
    {
        POINT a{}, b{};
        Clip()->GetVertex(0, a);
        Clip()->GetVertex(1, b);
        return RECT{a.x, a.y, b.x, b.y};
    }
    int Steps() { return doc->get_ppl()->GetUndoObj()->GetCount(); }
    // The double click's hit test on the video's inside.
    void HitClip(esHitTest& test)
    {
        test.Initialize(Doc(POINT{3000, 2500}), agent->GetActiveGPage(), 100, 0);
        video->HitTestObjClick(&test, 0);
    }
    // A film of 64 x 48 pixels in the folder "films".
    std::string MakeFilm(const std::string& name)
    {
        const std::string missing = videoplayer_test::MissingElements();
        if (!missing.empty()) return "missing " + missing;
        ::mkdir(dir.Native("films").c_str(), 0700);
        return videoplayer_test::RunPipeline(
            "videotestsrc num-buffers=3 ! video/x-raw,format=I420,width=64,height=48,framerate=10/1 ! matroskamux ! "
            "filesink location=\"" + dir.Native(name) + "\"");
    }

    testsupport::TempDir dir{"mediaedit"};
    esShapeHolder* video = nullptr;
    esShapeHolder* audio = nullptr;
};
} // namespace

TEST_F(MediaDoubleClick, AVideosFileIsChosenAgainAndTakesTheFilmsSizeInOneUndoStep)
{
    ASSERT_EQ(MakeFilm("films/clip.mkv"), "");
    esHitTest test;
    HitClip(test);
    ASSERT_EQ(test.GetSelType(), ES_HIT_CONTENT);
    ASSERT_EQ(test.GetSelObj(), Clip());
    const RECT before = ClipFrame();
    const int steps = Steps();

    // Cancelled: nothing changes, and the double click is taken.
    session.AnswerFileDialog([&](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(view->EditObjectByHit(video, &test), 1);
    session.ExpectModalsDone();
    EXPECT_EQ(ClipName(), u"old.avi");
    EXPECT_EQ(Steps(), steps);

    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, dir.Path("films/clip.mkv")); });
    HitClip(test);
    EXPECT_EQ(view->EditObjectByHit(video, &test), 1);
    session.ExpectModalsDone();
    EXPECT_EQ(ClipName(), u"\\films\\clip.mkv") << "stored under the document's folder";
    EXPECT_EQ(Steps(), steps + 1);
    const RECT sized = ClipFrame();
    EXPECT_EQ(sized.left, before.left);
    EXPECT_EQ(sized.top, before.top);
    // 1/400 mm a unit, 96 pixels an inch.
    EXPECT_EQ(sized.right - sized.left, 6773) << "the film's width";
    EXPECT_EQ(sized.bottom - sized.top, 5080) << "the film's height";

    ASSERT_EQ(doc->OnUnset(1), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(ClipName(), u"old.avi");
    const RECT undone = ClipFrame();
    EXPECT_EQ(std::memcmp(&undone, &before, sizeof before), 0) << "the frame's old size";
    ASSERT_EQ(doc->OnUnset(0), 1);
    session.PumpUntilIdle();
    EXPECT_EQ(ClipName(), u"\\films\\clip.mkv") << "redone";
    const RECT redone = ClipFrame();
    EXPECT_EQ(std::memcmp(&redone, &sized, sizeof sized), 0);
}

TEST_F(MediaDoubleClick, AFileWithoutAReadableSizeKeepsTheFrameAndASoundTakesItsName)
{
    dir.Write("noise.mkv", "not really a film");
    const RECT before = ClipFrame();
    view->ChangeMediaFileTo(Clip(), zwstr(dir.Path("noise.mkv").c_str()));
    EXPECT_EQ(ClipName(), u"\\noise.mkv");
    const RECT after = ClipFrame();
    EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0) << "the segment keeps its size";

    const int steps = Steps();
    view->ChangeMediaFileTo(Sound(), u"/elsewhere/tone.wav");
    EXPECT_EQ(std::u16string(Sound()->GetFileName().GetString()), u"/elsewhere/tone.wav");
    EXPECT_EQ(Steps(), steps + 1);
    ASSERT_EQ(doc->OnUnset(1), 1);
    EXPECT_TRUE(Sound()->GetFileName().IsEmpty()) << "undone";
}

namespace
{
class LabelAndAxisDoubleClick : public viewtest::CanvasView
{
protected:
    // The hit test of the shape at a point of the canvas, as the double click makes it.
    static int HitAt(esShapeBase* shape, esHitTest& test, POINT at, epUIViewAgent* owner)
    {
        test.Initialize(at, owner->GetActiveGPage(), 100, 0);
        return shape->HitTestObjClick(&test, 0);
    }
};
} // namespace

// A double click inside a label opens its label dialog and is taken whether the dialog ends
// with OK or Cancel; Cancel records no step.
TEST_F(LabelAndAxisDoubleClick, ALabelOpensItsLabelDialog)
{
    esSegLable* label = AddPointLabel();
    esShapeBase* shape = Canvas()->GetLastChild();
    const zRect box = label->GetSolidRect(1);
    esHitTest test;
    ASSERT_TRUE(HitAt(shape, test, POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2}, agent));
    ASSERT_TRUE(test.GetSelType() == 21 || test.GetSelType() == 22) << test.GetSelType();
    const int canUndo = agent->CanUndo(1);
    bool shown = false;
    session.OnModal(IDD_LABLETEXT, [&](HWND) {
        shown = true;
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(view->EditObjectByHit(shape, &test), 1);
    session.ExpectModalsDone();
    EXPECT_TRUE(shown) << "the label dialog did not open";
    EXPECT_EQ(agent->CanUndo(1), canUndo) << "Cancel records nothing";
}

// A double click on an axis opens the axis and fitting dialog for it; the click is taken.
TEST_F(LabelAndAxisDoubleClick, AnAxisOpensItsAxisDialog)
{
    auto* axes = new esSegAxis();
    axes->SetStoredPoints(POINT{2000, 6000}, POINT{1000, 7000}, POINT{9000, 1000});
    auto* shape = new esShapeCap();
    shape->SetSeg(axes);
    shape->RecalcLayout();
    Canvas()->AddItem(shape, 1);
    esHitTest test;
    test.Initialize(POINT{2000, 6000}, agent->GetActiveGPage(), 100, 0);
    test.SetSelInfo(8, axes, 0);
    bool shown = false;
    session.OnModal([](HWND d) {
                        WCHAR caption[64] = {};
                        ::GetWindowTextW(d, caption, 64);
                        return std::u16string(caption) == PlatformDialogText(u"Function curves");
                    },
                    [&](HWND) {
                        shown = true;
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(view->EditObjectByHit(shape, &test), 1);
    session.ExpectModalsDone();
    EXPECT_TRUE(shown) << "the axis dialog did not open";
}
