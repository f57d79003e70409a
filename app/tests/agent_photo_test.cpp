// A photo frame takes its picture from the camera: the camera dialog in photo mode shoots one
// frame of the chosen camera, and the frame shows it as one undo step (978). Cancel, another
// object, a camera that sends nothing or a frame too large leave the frame and the history as
// they were; an equal picture already in the sheet is shared.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>
#include <vector>

#include "app/dialogs/page/epdlgcamerasetup.h"
#include "app/tests/canvasview.h"
#include "document/brushes/escamera.h"
#include "document/brushes/escameractrl.h"
#include "document/core/esdtimg.h"
#include "document/core/esundo.h"
#include "document/segments/essegmedia.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"

namespace
{
// One camera offering two formats.
void OneCamera(zTypedPtrArray<esCameraDevice>* devices)
{
    auto* camera = new esCameraDevice(u"Virtual Camera");
    camera->AddFormat(64, 48, 24);
    camera->AddFormat(32, 24, 24);
    devices->Add(camera);
}

// Frames of one colour at the format's size, or of a size of its own; none at all when silent.
struct FakeSource : esCameraSource
{
    FakeSource(DWORD argb, SIZE forced, bool silent) : colour(argb), forced(forced), silent(silent) {}
    int Start(const esCameraFormat& format) override
    {
        w = forced.cx ? (int)forced.cx : format.m_format.width;
        h = forced.cy ? (int)forced.cy : format.m_format.height;
        return 1;
    }
    int ReadFrame(const std::function<void(const BYTE*, int, int)>& use) override
    {
        if (silent) return 0;
        // A frame too large to hold is announced by its size only.
        if ((size_t)w * (size_t)h > 4096 * 4096)
        {
            use(reinterpret_cast<const BYTE*>(&colour), w, h);
            return 1;
        }
        pixels.assign((size_t)w * (size_t)h, colour);
        use(reinterpret_cast<const BYTE*>(pixels.data()), w, h);
        return 1;
    }
    unsigned GetFrameNumber() const override { return 1; }
    void Stop() override {}
    DWORD colour;
    SIZE forced;
    bool silent;
    int w = 0, h = 0;
    std::vector<DWORD> pixels;
};

class Photo : public viewtest::CanvasView
{
protected:
    Photo()
    {
        esCameraCtrl::SetDeviceLister(OneCamera);
        GetDefaultCameraFormat() = esCameraFormat(u"Virtual Camera", 64, 48, 24);
        Road(0xFF2040C0);
        const RECT frame{1000, 1000, 9000, 7000};
        holder = new esShapeHolder(0xA100, 0, &frame);
        Canvas()->AddItem(holder, 1);
        ShowCanvasAround(POINT{5000, 4000});
    }
    ~Photo() override
    {
        esCamera::SetSourceFactory(nullptr);
        esCameraCtrl::SetDeviceLister(nullptr);
        GetDefaultCameraFormat().Reset();
    }
    void Road(DWORD argb, SIZE forced = {0, 0}, bool silent = false)
    {
        esCamera::SetSourceFactory([=] { return std::make_unique<FakeSource>(argb, forced, silent); });
    }
    esSegPhoto* Frame() { return static_cast<esSegPhoto*>(holder->GetSeg()); }
    int LastCommand()
    {
        esUndo* undo = doc->get_ppl()->GetUndoObj();
        return undo && undo->GetCurActiveRec() ? undo->GetCurActiveRec()->GetCommand() : 0;
    }
    // The dialog answered: the shutter button first when asked, then OK or Cancel.
    void Answer(bool shoot, int button)
    {
        session.OnModal(IDD_CAMERA_SETUP, [this, shoot, button](HWND) {
            if (shoot) session.Click(IDC_CAMERA_SHOOT);
            session.Click(button);
        });
    }
    // The picture the frame shows: its size and the colour of its middle pixel.
    void Shown(int& w, int& h, DWORD& middle)
    {
        w = h = 0;
        middle = 0;
        esImageObj* entry = Frame() ? Frame()->GetImage() : nullptr;
        Gdiplus::Image* image = entry && entry->GetDtImg() ? entry->GetDtImg()->GetImage() : nullptr;
        if (!image) return;
        w = (int)image->GetWidth();
        h = (int)image->GetHeight();
        Gdiplus::Color c;
        static_cast<Gdiplus::Bitmap*>(image)->GetPixel(w / 2, h / 2, &c);
        middle = c.GetValue();
    }

    esShapeHolder* holder = nullptr;
};
} // namespace

TEST_F(Photo, TheCamerasFrameBecomesThePhotoAsOneStep)
{
    ASSERT_NE(Frame(), nullptr);
    ASSERT_TRUE(Frame()->isOf(esSegPhoto::ID()));
    ASSERT_EQ(Frame()->GetImage(), nullptr);
    Answer(true, IDOK);
    EXPECT_NE(agent->TakePhoto(Frame()), 0);
    session.ExpectModalsDone();
    int w = 0, h = 0;
    DWORD middle = 0;
    Shown(w, h, middle);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    EXPECT_EQ(middle, 0xFF2040C0u);
    EXPECT_EQ(LastCommand(), 978);
    agent->UndoRedo(1);
    EXPECT_EQ(Frame()->GetImage(), nullptr) << "one undo takes the photo back";
    agent->UndoRedo(0);
    Shown(w, h, middle);
    EXPECT_EQ(w, 64) << "redo shows it again";
}

// OK without the shutter takes the picture then, at the format chosen in the dialog.
TEST_F(Photo, OkWithoutTheShutterShootsAtTheChosenFormat)
{
    session.OnModal(IDD_CAMERA_SETUP, [&](HWND) {
        HWND formats = session.Find(session.Scope(), IDC_CAMERA_FORMATS);
        ::SendMessageW(formats, CB_SETCURSEL, 1, 0);
        session.Click(IDOK);
    });
    EXPECT_NE(agent->TakePhoto(Frame()), 0);
    session.ExpectModalsDone();
    int w = 0, h = 0;
    DWORD middle = 0;
    Shown(w, h, middle);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 24);
}

TEST_F(Photo, CancelAnotherObjectOrNoUsableFrameChangeNothing)
{
    const void* before = doc->get_ppl()->GetUndoObj() ? doc->get_ppl()->GetUndoObj()->GetCurActiveRec() : nullptr;
    auto unchanged = [&](const char* what) {
        EXPECT_EQ(Frame()->GetImage(), nullptr) << what;
        const void* now = doc->get_ppl()->GetUndoObj() ? doc->get_ppl()->GetUndoObj()->GetCurActiveRec() : nullptr;
        EXPECT_EQ(now, before) << what << ": an undo step";
    };
    Answer(true, IDCANCEL);
    EXPECT_EQ(agent->TakePhoto(Frame()), 0);
    session.ExpectModalsDone();
    unchanged("Cancel after a shot");

    // Not a photo frame: no dialog at all.
    EXPECT_EQ(agent->TakePhoto(holder), 0);
    EXPECT_EQ(agent->TakePhoto(nullptr), 0);
    unchanged("another object");

    // A camera that never sends a frame, or one too large: the user is told, OK stays, and
    // Cancel ends the dialog.
    const struct
    {
        SIZE forced;
        bool silent;
        const char* what;
    } cases[] = {{{0, 0}, true, "a silent camera"}, {{20000, 10}, false, "a frame wider than 16384"}};
    for (const auto& c : cases)
    {
        Road(0xFF00FF00, c.forced, c.silent);
        int stayed = 0;
        session.OnModal(IDD_CAMERA_SETUP, [&](HWND dialog) {
            session.Click(IDOK);
            stayed = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
            session.Click(IDCANCEL);
        });
        EXPECT_EQ(agent->TakePhoto(Frame()), 0) << c.what;
        session.ExpectModalsDone();
        EXPECT_NE(stayed, 0) << c.what << ": OK without a picture closed the dialog";
        unchanged(c.what);
    }
}

// The same picture twice is one entry of the sheet's image list.
TEST_F(Photo, AnEqualPictureIsSharedInTheSheet)
{
    Answer(true, IDOK);
    ASSERT_NE(agent->TakePhoto(Frame()), 0);
    esImageObj* first = Frame()->GetImage();
    ASSERT_NE(first, nullptr);
    const RECT other{10000, 1000, 18000, 7000};
    auto* second = new esShapeHolder(0xA100, 0, &other);
    Canvas()->AddItem(second, 1);
    Answer(true, IDOK);
    ASSERT_NE(agent->TakePhoto(second->GetSeg()), 0);
    session.ExpectModalsDone();
    EXPECT_EQ(static_cast<esSegPhoto*>(second->GetSeg())->GetImage(), first);
}
