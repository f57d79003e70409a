#pragma once
// The video player the stage plays media objects through. The host makes it (on the media
// library it has) and hands it to the stage, which owns it from then on and stops it when its
// play loop ends. Values and states are the implementation's own; only the slots are fixed.
//
// The library's side of the player attaches one media area of a played page at a time and
// forwards the taps on it. The media areas live a floor above the player, so the operations
// that touch them are defined with them (document/scene/elfmedia_player.cpp).
#include <windows.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"

class D2DRenderTarget;
class elfMedia;
class elfPPage;
class esStageMessage;

class esVideoPlayer
{
public:
    // GetState of a playing and of a stopped player, as the stage reads it.
    enum : int
    {
        kStatePaused = 0,
        kStatePlaying = 1,
        kStateStopped = 2,
    };
    // The largest frame side a player delivers; larger pictures are not taken.
    static constexpr int kMaxFrameSide = 16384;
    // A decoded BGRA picture of w x h whose rows start at offset + y * stride in a buffer of size
    // bytes, as rows of 4 x w bytes one after another (what GetVideoImage hands on). 0, and out
    // untouched, for a size of 0 or above kMaxFrameSide, a stride shorter than a row, or rows
    // that would reach past the buffer.
    static int PackFrame(const BYTE* data, size_t size, size_t offset, size_t stride, int width, int height,
                         std::vector<BYTE>& out);
    esVideoPlayer() = default;
    // The attached media points back at its player: never copied.
    Z_NO_COPY(esVideoPlayer);
    // An attached media forgets the player.
    virtual ~esVideoPlayer();
    // The played part in the given unit.
    virtual int GetProgress(int unit) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual int CheckStop() = 0;
    virtual void Seek(int position) = 0;
    // The current picture: 32-bit pixels, its width and height; nothing without one.
    virtual void GetVideoImage(const std::function<void(const BYTE* pixels, int width, int height)>& take) = 0;
    virtual int IsEOF() = 0;
    virtual int IsAudioEnable() = 0;
    virtual int GetState() = 0;
    virtual int GetVolume() = 0;
    virtual void SetVolume(int volume) = 0;
    virtual zwstr GetClockString() = 0;
    // Opens the media file: nonzero when it can be played.
    virtual int Run(const WCHAR* path) = 0;

    // Opens the media of a play page: 1 when its file plays, the media then holding this
    // player. 0 without a play page or a file, or when the file cannot be opened (nothing is
    // left open then).
    int InitDevice(elfMedia* media);
    // Stops and lets the attached media go.
    void Close();
    // The same for media being destroyed with its page: neither the media nor its page is
    // touched again (the page may be clearing its items).
    void Forget();
    // The attached media's subject draws again.
    void UpdateFrame();
    // A tap on the attached media: a video shows its panel or acts on the panel's code, a
    // sound pauses, resumes, or after its end starts again.
    void OnClick(const POINT& local, DWORD code);
    // A drag on the panel (point in the video's coordinates).
    void OnMove(POINT& p);
    // The panel's code under a point of the video: 256 while the panel is hidden.
    DWORD HitTest(zPoint p);
    // Draws the panel while it is shown.
    void DrawControlPanel(D2DRenderTarget* target);
    void ClosePanel() { m_nShown = 0; }
    int IsPanelShown() const { return m_nShown; }
    // 1 when the attached media is a video.
    int IsPlayingViode() const;
    // A playing video pauses.
    void CheckPauseVidio();
    // Stops what plays unless it is a sound that goes on across pages (option bit 2), which
    // is handed back; null otherwise.
    elfMedia* CheckStopLocalPlay();
    // Once a frame: the active page's automatic sound opens and plays unless it is already open
    // or the player is busy on that page; a page without one plays the remembered sound again
    // while nothing is open. A file that cannot play loses its automatic play (it is not tried
    // on every frame) and is named in the caption. 1 when a sound started.
    int CheckAutoAudio(elfPPage* page, esStageMessage* caption);
    // On a page change: what plays stops, but a sound meant to go on across pages, which is
    // remembered with its automatic play switched on.
    void KeepLocalPlay();
    // The automatic sound kept across pages: not owned, forgotten when it goes.
    void Remember(elfMedia* media);
    elfMedia* GetRemembered() const { return m_pRemembered; }
    void ForgetRemembered(const elfMedia* media)
    {
        if (m_pRemembered == media) m_pRemembered = nullptr;
    }
    // Names a media file that cannot be played in the stage's caption.
    static void NameUnplayable(esStageMessage* caption, const zwstr& file);
    // Stopped, or played to its end.
    int IsStopped() { return GetState() == kStateStopped || IsEOF() ? 1 : 0; }

    elfMedia* GetMedia() const { return m_pMedia; }
    elfPPage* GetPage() const { return m_pPage; }
    DWORD GetOptions() const { return m_dwOptions; }

private:
    // Forgets the media, its page and the panel's state.
    void Detach();

    elfPPage* m_pPage = nullptr;
    elfMedia* m_pMedia = nullptr;
    elfMedia* m_pRemembered = nullptr;
    DWORD m_dwOptions = (50u << 8) | (1u << 16);
    int m_nHitCode = 0;
    // 0 hidden, -1 to be shown.
    int m_nShown = 0;
};
