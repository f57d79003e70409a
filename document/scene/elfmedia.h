#pragma once
// The video and audio areas of a played page: click areas that the stage's one video player
// attaches to while their media is open. A video draws the frames the player delivers, the
// black cover that fades out as playback starts and back in after it stops, and its play
// button; a sound draws a speaker, or two bars while it plays.
#include <windows.h>

#include <memory>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/player/direct2d/d2dbitmap.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/player/esvideoplayer.h"
#include "document/scene/elfclickarea.h"

class esVideoPlayer;

// One word of option bits: 0 automatic play, 1 close on stop, 2 the stage remembers the
// automatic audio, 3 the whole video area is the play button, 8-14 the volume (0-127), 16-19 a
// field the scene does not read (1 by default).
struct stg_MEDIA_OPTION
{
    enum : DWORD
    {
        kAutoPlay = 0x1,
        kCloseOnStop = 0x2,
        kRemember = 0x4,
        kWholeButton = 0x8,
        kVolumeMask = 0x7F00,
    };
    DWORD dwValue = (50u << 8) | (1u << 16);

    int IsAutoPlay() const { return (dwValue & kAutoPlay) ? 1 : 0; }
    int GetVolume() const { return (int)((dwValue & kVolumeMask) >> 8); }
};

class elfMedia : public elfClickArea
{
public:
    ELF_ITEM_IDENTITY(elfMedia, elfClickArea)

    const stg_MEDIA_OPTION& GetOptions() const { return m_options; }
    const zwstr& GetMediaFile() const { return m_file; }
    esVideoPlayer* GetPlayer() const { return m_pPlayer; }
    void EnableAutoPlay(int on)
    {
        m_options.dwValue = on ? (m_options.dwValue | stg_MEDIA_OPTION::kAutoPlay)
                               : (m_options.dwValue & ~(DWORD)stg_MEDIA_OPTION::kAutoPlay);
    }
    void ResetVolume(int volume)
    {
        m_options.dwValue =
            (m_options.dwValue & ~(DWORD)stg_MEDIA_OPTION::kVolumeMask) | (((DWORD)volume & 0x7F) << 8);
    }

    // The player calls it when it has opened this media, and with null when it lets it go.
    virtual void SetPlayer(esVideoPlayer* player) = 0;
    // An attached player closes with the page's items.
    void OnDetach(elfPage* page) override;
    // The player that remembers this media as its automatic sound forgets it.
    ~elfMedia() override;
    // Set by the player that remembers this media, null when it forgets it.
    void SetKeeper(esVideoPlayer* keeper) { m_pKeeper = keeper; }
    esVideoPlayer* GetKeeper() const { return m_pKeeper; }

protected:
    // The subject is borrowed; default options and no file without them.
    elfMedia(WORD kind, elfSubject* subject) : elfClickArea(kind, subject, nullptr) {}
    elfMedia(WORD kind, elfSubject* subject, const RECT* rect, const WCHAR* file, const stg_MEDIA_OPTION& options)
        : elfClickArea(kind, subject, rect), m_options(options), m_file(file ? file : u"")
    {
    }

    stg_MEDIA_OPTION m_options;
    zwstr m_file;
    esVideoPlayer* m_pPlayer = nullptr;
    esVideoPlayer* m_pKeeper = nullptr;
};

class elfVideo : public elfMedia
{
public:
    ELF_ITEM_IDENTITY(elfVideo, elfMedia)
    explicit elfVideo(elfSubject* subject) : elfMedia(232, subject) {}
    elfVideo(elfSubject* subject, const RECT* rect, const WCHAR* file, const stg_MEDIA_OPTION& options)
        : elfMedia(232, subject, rect, file, options)
    {
    }
    // The frame bitmap and the geometry are this area's own.
    Z_NO_COPY(elfVideo);
    ~elfVideo() override;

    // Stores the player; the frames start anew in the whole area.
    void SetPlayer(esVideoPlayer* player) override;
    // With mask 3 in the flags: without a player code 5 (part 8 on the play button, else 1);
    // stopped and closing on stop, the play button is the replay (277, part 8); otherwise the
    // player's panel answers. Elsewhere in the area an item hit of part 0.
    void HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD opacity, DWORD flags) override;
    // Black under the frame, the frame letterboxed, the fading cover with its play button, the
    // player's panel and the pen's outline.
    void Render(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                DWORD replacement) override;
    using elfMedia::Render;

    const zRect& GetDestRect() const { return m_rcDest; }
    const zRect& GetSourceRect() const { return m_rcSource; }
    // -255 idle (cover shown), up to 0 while playback starts, 0 to 255 after it stops.
    int GetFade() const { return m_nFade; }
    int GetFrameWidth() const { return m_nFrameWidth; }
    int GetFrameHeight() const { return m_nFrameHeight; }
    int HasFrame() const { return m_pFrame ? 1 : 0; }
    // Idle with a file: any point with option bit 3, else inside the button's circle.
    int IsPtinPlayButton(const zPoint& p) const;
    // A drag in the panel goes to the attached player.
    void OnMoveSpecialPoint(POINT& p);
    // 0 while a player is attached to a video that closes on stop.
    int IsExitalbe() const;
    // The frame size the letterbox is computed for: w x h centred at the largest scale.
    void RealcDestRect(int w, int h);
    // A square on the area's centre, half side min(height, width) / 6 up to 1000.
    zRect GetPlayButtonRect() const;

    // The largest frame side taken; larger frames, or ones whose bytes overflow, are refused.
    static constexpr int kMaxFrameSide = esVideoPlayer::kMaxFrameSide;
    // 1 when a frame of that size can be taken (both sides 1 to kMaxFrameSide).
    static int IsFrameSizeValid(int width, int height);

protected:
    void DrawPlayButton(elfPPage* page, D2DRenderTarget* target, DWORD opacity, DWORD replacement);

private:
    // The player's current frame into the bitmap.
    void TakeFrame(D2DRenderTarget* target);
    void PutFrame(D2DRenderTarget* target, const BYTE* pixels, int width, int height);
    void DropFrame();
    // Step of the fade for this frame; 1 when the subject must draw again.
    int StepFade();
    void FillArea(D2DRenderTarget* target, DWORD argb);

    zRect m_rcDest{0, 0, 0, 0};
    zRect m_rcSource{0, 0, 0, 0};
    int m_nFade = -255;
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
    std::unique_ptr<D2DBitmap> m_pFrame;
    D2DGeometry m_geometry;
};

class elfAudio : public elfMedia
{
public:
    ELF_ITEM_IDENTITY(elfAudio, elfMedia)
    explicit elfAudio(elfSubject* subject) : elfMedia(233, subject) {}
    elfAudio(elfSubject* subject, const RECT* rect, const WCHAR* file, const stg_MEDIA_OPTION& options)
        : elfMedia(233, subject, rect, file, options)
    {
    }
    Z_NO_COPY(elfAudio);
    // The player lets go of a sound that goes.
    ~elfAudio() override;

    void SetPlayer(esVideoPlayer* player) override { m_pPlayer = player; }
    // Inside the inscribed circle, with a file: mask 3 gives code 5 part 8, bit 2 code 5 part 4;
    // otherwise an item hit of part 0.
    void HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD opacity, DWORD flags) override;
    // With the pass's pen only: the circle, and a speaker or (playing) two bars.
    void Render(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                DWORD replacement) override;
    using elfMedia::Render;

private:
    D2DGeometry m_geometry;
};
