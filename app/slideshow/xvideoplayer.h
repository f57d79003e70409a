#pragma once
// The show's media player: plays the video and audio files of a document's media objects on
// GStreamer. One playbin per opened file decodes into an appsink that converts every picture
// to 32-bit BGRA (premultiplication does not arise: video is opaque), and the player keeps the
// latest picture for the stage's render thread to draw.
//
// Media paths come from document content, so they never name what they like: a path is
// resolved under the document's folder, and URLs, ".." parts and absolute paths outside that
// folder are refused. The file is handed to GStreamer as a file URI, never as a URI of the
// document's making.
//
// Threads: the stage calls in from its play and render threads and the view from the user
// interface; GStreamer delivers pictures and bus messages on its streaming threads. One lock
// guards the pipeline and the state, another the picture, so that a render never waits for a
// state change.
//
// States (GetState): 0 paused, 1 playing, 2 nothing opened or stopped.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "base/znocopy.h"
#include "document/player/esvideoplayer.h"

class esStage;
typedef struct _GstElement GstElement;
typedef struct _GstBus GstBus;
typedef struct _GstMessage GstMessage;
typedef struct _GstAppSink GstAppSink;

class XVideoPlayer : public esVideoPlayer
{
public:
    enum : int
    {
        kPaused = 0,
        kPlaying = 1,
        kStopped = 2,
    };

    // The stage is borrowed: its document's folder is where media paths are resolved.
    explicit XVideoPlayer(esStage* stage);
    Z_NO_COPY(XVideoPlayer);
    ~XVideoPlayer() override;

    // The played part scaled to 0 .. unit (0 while the length is not known).
    int GetProgress(int unit) override;
    // From the start again after the end or a stop.
    void Play() override;
    // Back to the start; the file stays open.
    void Stop() override;
    // Toggles between playing and paused; nothing while stopped.
    void Pause() override;
    // At the end of the media the player stops: 1 then, else 0.
    int CheckStop() override;
    // To the position in milliseconds; a stopped player is paused there.
    void Seek(int ms) override;
    // The latest picture: BGRA rows without padding.
    void GetVideoImage(const std::function<void(const BYTE* pixels, int width, int height)>& take) override;
    int IsEOF() override;
    // Whether the opened media has an audio stream.
    int IsAudioEnable() override;
    int GetState() override;
    // 0 .. 100; kept across files.
    int GetVolume() override;
    void SetVolume(int volume) override;
    // "mm:ss/mm:ss", the position and the length.
    zwstr GetClockString() override;
    // Opens the media the document names and prepares its first picture: 1, paused at the
    // start; 0 (nothing open) for a refused path, a missing file or one that cannot be played.
    int Run(const WCHAR* path) override;

    // Waits up to ms milliseconds for a picture newer than the count given (GetFrameCount);
    // 1 when one arrived. For callers that draw as pictures arrive.
    int WaitForFrame(unsigned long long seen, int ms);
    unsigned long long GetFrameCount();
    // Waits up to ms milliseconds for the end of the media or an error: 1 at the end.
    int WaitForEnd(int ms);

    // The native file a media path of a document in folder names, or empty when the path is
    // refused: empty, a URL (any "scheme:" start, drive letters too), a ".." part, or absolute
    // and not inside the folder. Either separator; names are matched without regard to case
    // where the spelt one does not exist, as the platform's file functions do.
    static std::string ResolveMediaPath(const WCHAR* folder, const WCHAR* path);
    // Whether GStreamer and the elements playing needs are present.
    static int IsAvailable();

private:
    void ClosePipeline();
    // No picture until the next one arrives.
    void DropPicture();
    // Under m_lock: sets the pipeline's state and waits for it to settle; 0 on failure.
    int ChangeState(int target);
    zwstr GetFolder() const;
    static int OnBusMessage(GstBus* bus, GstMessage* message, void* self);
    static int OnSample(GstAppSink* sink, void* self);
    static int OnPreroll(GstAppSink* sink, void* self);
    void TakeSample(void* sample);

    esStage* const m_pStage;
    std::mutex m_lock;
    GstElement* m_pipeline = nullptr;
    int m_state = kStopped;
    int m_volume = 100;
    int m_bAudio = 0;

    // Set by GStreamer's threads.
    std::mutex m_eventLock;
    std::condition_variable m_eventCv;
    int m_bEOS = 0;
    int m_bError = 0;

    std::mutex m_frameLock;
    std::condition_variable m_frameCv;
    std::vector<BYTE> m_frame;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    unsigned long long m_frames = 0;
};
