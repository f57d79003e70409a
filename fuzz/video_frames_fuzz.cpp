// Random bytes as a decoded video picture the media library hands over: its claimed width,
// height, row stride and offset, then the buffer. What packs is delivered to a playing video
// area of a played page, drawn, and then delivered again under a second claimed size, as when
// a clip changes its picture size. Nothing may read past the buffer or the frame.
#include <d2d1.h>
#include <gdi_dib.h>
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/player/esvideoplayer.h"
#include "document/scene/elfmedia.h"
#include "document/scene/elfpage.h"
#include "document/style/escolorscheme.h"
#include "fuzz_d2dtarget.h"

namespace
{
// Plays whatever picture the input made.
struct FramePlayer : esVideoPlayer
{
    int GetProgress(int) override { return 0; }
    void Play() override { state = kStatePlaying; }
    void Stop() override { state = kStateStopped; }
    void Pause() override {}
    int CheckStop() override { return 0; }
    void Seek(int) override {}
    void GetVideoImage(const std::function<void(const BYTE*, int, int)>& take) override
    {
        if (!frame.empty()) take(frame.data(), width, height);
    }
    int IsEOF() override { return 0; }
    int IsAudioEnable() override { return 0; }
    int GetState() override { return state; }
    int GetVolume() override { return 50; }
    void SetVolume(int) override {}
    zwstr GetClockString() override { return zwstr(); }
    int Run(const WCHAR*) override { return 1; }
    int state = kStateStopped;
    std::vector<BYTE> frame;
    int width = 0, height = 0;
};

struct Surface : FuzzD2DTarget
{
    Surface() : FuzzD2DTarget(64, 48) {}
};

unsigned Word(const uint8_t* p)
{
    return (unsigned)p[0] | ((unsigned)p[1] << 8);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Surface surface;
    if (!surface.ready || size < 12) return 0;
    const int width = (int)Word(data), height = (int)Word(data + 2);
    // The stride as the library may claim it: any 32-bit value, negative ones included.
    const int32_t stride = (int32_t)(Word(data + 4) | (Word(data + 6) << 16));
    const size_t offset = data[8];
    const int second = (int)Word(data + 9);
    const DWORD options = (data[11] & 1 ? stg_MEDIA_OPTION::kCloseOnStop : 0) | (data[11] & 2 ? stg_MEDIA_OPTION::kWholeButton : 0);
    const uint8_t* buffer = data + 12;
    const size_t bytes = size - 12;

    esColorScheme scheme;
    elfPPage page(nullptr);
    page.SetColorScheme(&scheme);
    RECT all{0, 0, 64, 48};
    elfSubject* root = page.AddPage(&all, 0);
    elfSubject* subject = page.NewSubj(nullptr, root, &all, 0);
    stg_MEDIA_OPTION o;
    o.dwValue |= options;
    auto* video = new elfVideo(subject, &all, u"clip.mkv", o);
    subject->Add(&page, video, 1);

    FramePlayer player;
    if (!player.InitDevice(video)) return 0;
    player.Play();
    auto draw = [&] {
        if (!surface.target.BeginDraw()) return;
        page.GetForegroundList()->Draw(&surface.target);
        surface.target.EndDraw();
    };
    if (esVideoPlayer::PackFrame(buffer, bytes, offset, (size_t)(int64_t)stride, width, height, player.frame))
    {
        player.width = width;
        player.height = height;
        draw();
        // The same pixels under another size that they hold: the bitmap and letterbox change.
        const size_t pixels = player.frame.size() / 4;
        if (second > 0 && (size_t)second <= pixels)
        {
            player.width = second;
            player.height = (int)(pixels / (size_t)second);
            player.frame.resize((size_t)player.width * (size_t)player.height * 4);
            draw();
        }
    }
    // Stopped: the cover fades back, and with its option the player closes.
    player.Stop();
    for (int i = 0; i < 3; i++) draw();
    player.Close();
    surface.target.ReleaseAllDependents();
    return 0;
}
