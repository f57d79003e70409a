// The show's media player on GStreamer: opening a document's media, playing, pausing, seeking,
// the pictures the stage draws and the clock it shows.
#include "app/slideshow/xvideoplayer.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "document/doc/esbasedoc.h"
#include "document/doc/espagelist.h"
#include "document/player/esstage.h"

namespace
{
// Long enough for a first picture of a local file on a loaded two-core machine; a file that
// takes longer is taken as one that cannot be played.
constexpr GstClockTime kSettleTimeout = 20 * GST_SECOND;

// Initialisation runs once per process, whichever thread asks first. The result is kept in a
// static, so a failed start is not tried again and later calls return the same 0.
int InitGStreamer()
{
    static std::once_flag once;
    static int ok = 0;
    std::call_once(once, [] { ok = gst_init_check(nullptr, nullptr, nullptr) ? 1 : 0; });
    return ok;
}

bool IsSeparator(char16_t c)
{
    return c == u'/' || c == u'\\';
}

// The parts of a path between separators, without empty and "." parts; false when a part is "..".
bool SplitPath(const std::u16string& path, std::vector<std::u16string>& parts)
{
    std::u16string part;
    // The loop goes one step past the last character, and that extra pass acts as a closing
    // separator, which flushes the final part. "a//b/./c" gives a, b, c. Parts are appended to the
    // caller's vector, so it must come in empty, and after a false return it may hold the parts
    // found before the "..".
    for (size_t i = 0; i <= path.size(); i++)
    {
        if (i < path.size() && !IsSeparator(path[i]))
        {
            part += path[i];
            continue;
        }
        if (part == u"..") return false;
        if (!part.empty() && part != u".") parts.push_back(part);
        part.clear();
    }
    return true;
}

// "scheme:" at the start: a URL, or a drive letter, which names no file inside the folder.
bool HasScheme(const std::u16string& path)
{
    // "C:\clip.avi" is caught at the colon in second place, while "media/a:b.avi" is not, because
    // the slash ends the scan before the colon is reached.
    if (path.empty() || !((path[0] >= u'a' && path[0] <= u'z') || (path[0] >= u'A' && path[0] <= u'Z'))) return false;
    for (size_t i = 1; i < path.size(); i++)
    {
        const char16_t c = path[i];
        if (c == u':') return true;
        const bool schemeChar = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                                c == u'+' || c == u'-' || c == u'.';
        if (!schemeChar) return false;
    }
    return false;
}

// Seconds are cut, not rounded, and anything below zero shows as zero. Minutes do not roll over
// into hours: 3725 seconds prints as "62:05".
void FormatClock(char* out, size_t size, gint64 position, gint64 length)
{
    const long long p = position > 0 ? position / (gint64)GST_SECOND : 0;
    const long long l = length > 0 ? length / (gint64)GST_SECOND : 0;
    std::snprintf(out, size, "%02lld:%02lld/%02lld:%02lld", p / 60, p % 60, l / 60, l % 60);
}
} // namespace

XVideoPlayer::XVideoPlayer(esStage* stage) : m_pStage(stage) {}

XVideoPlayer::~XVideoPlayer()
{
    // GStreamer's callbacks hold a bare pointer to this object, so the pipeline has to be shut
    // down while the locks and the picture buffer still exist.
    ClosePipeline();
}

int XVideoPlayer::IsAvailable()
{
    if (!InitGStreamer()) return 0;
    for (const char* name : {"playbin", "appsink", "videoconvert"})
    {
        GstElementFactory* factory = gst_element_factory_find(name);
        if (!factory) return 0;
        // The lookup hands back a reference of its own. Finding these factories says nothing about
        // decoders for a given file, so Run can still fail afterwards.
        gst_object_unref(factory);
    }
    return 1;
}

// With the folder "/home/doc", both "media\clip.avi" and "/home/doc/media/clip.avi" give
// "/home/doc/media/clip.avi". "/home/doc2/clip.avi" is refused, because whole parts are compared
// rather than a text prefix.
std::string XVideoPlayer::ResolveMediaPath(const WCHAR* folder, const WCHAR* path)
{
    if (!path || !*path || !folder || !*folder) return {};
    const std::u16string text(path);
    if (HasScheme(text)) return {};
    std::vector<std::u16string> parts, base;
    if (!SplitPath(text, parts) || parts.empty()) return {};
    // The folder is the program's own (the document's place), never a document's text.
    if (!SplitPath(folder, base)) return {};
    if (IsSeparator(text[0]))
    {
        // Absolute: only inside the folder, and naming something below it.
        if (parts.size() <= base.size()) return {};
        for (size_t i = 0; i < base.size(); i++)
            if (zwstr(parts[i].c_str()).CompareNoCase(base[i].c_str()) != 0) return {};
        // What remains is relative to the folder, so from here both kinds of path are built the
        // same way and the result carries the folder's own spelling.
        parts.erase(parts.begin(), parts.begin() + (std::ptrdiff_t)base.size());
    }
    std::u16string full;
    if (IsSeparator(folder[0])) full += u'/';
    for (size_t i = 0; i < base.size(); i++)
    {
        if (i) full += u'/';
        full += base[i];
    }
    for (const std::u16string& part : parts)
    {
        // For the folder "/" there are no base parts and the text is already "/", so no second
        // separator is added.
        if (!full.empty() && full.back() != u'/') full += u'/';
        full += part;
    }
    return PlatformNativePath(full.c_str());
}

// Gives an empty string when the stage, its page list or the document is absent. ResolveMediaPath
// refuses an empty folder, so Run then opens nothing.
zwstr XVideoPlayer::GetFolder() const
{
    esPageList* list = m_pStage ? m_pStage->get_ppl() : nullptr;
    esBaseDoc* doc = list ? list->GetDocument() : nullptr;
    return doc ? doc->GetFolder() : zwstr();
}

int XVideoPlayer::Run(const WCHAR* path)
{
    // This comes before the lock below because ClosePipeline takes m_lock itself and the mutex is
    // not recursive. It also means that a refused path still closes the media that was open.
    ClosePipeline();
    const std::string file = ResolveMediaPath(GetFolder(), path);
    if (file.empty()) return 0;
    // Only a plain file: a FIFO or a device the document names would hold the pipeline.
    struct stat st;
    if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    if (!IsAvailable()) return 0;
    gchar* uri = gst_filename_to_uri(file.c_str(), nullptr);
    if (!uri) return 0;

    // Held through the wait for the first picture, which can last the whole settle timeout. That
    // works because the streaming callbacks take just m_eventLock and m_frameLock; a callback that
    // took m_lock would block the very state change being waited for.
    std::lock_guard<std::mutex> guard(m_lock);
    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (!pipeline || !sink)
    {
        if (pipeline) gst_object_unref(pipeline);
        if (sink) gst_object_unref(sink);
        g_free(uri);
        return 0;
    }
    // The fixed format makes playbin convert whatever the decoder delivers. TakeSample drops any
    // other format, so the two must be changed together.
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRA", nullptr);
    // Pictures are taken as they come; the latest one is kept, so none needs to queue.
    g_object_set(sink, "caps", caps, "max-buffers", 1u, "drop", TRUE, "sync", TRUE, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    // The preroll callback brings the picture prepared while pausing or seeking, the sample
    // callback those of running playback. Without the first, a paused player would have nothing to
    // show.
    callbacks.new_preroll = [](GstAppSink* s, gpointer self) { return (GstFlowReturn)OnPreroll(s, self); };
    callbacks.new_sample = [](GstAppSink* s, gpointer self) { return (GstFlowReturn)OnSample(s, self); };
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
    // The pipeline takes over the sink here, so the failure path further down releases the
    // pipeline alone. The volume is a factor: 70 becomes 0.7.
    g_object_set(pipeline, "uri", uri, "video-sink", sink, "volume", m_volume / 100.0, nullptr);
    g_free(uri);

    GstBus* bus = gst_element_get_bus(pipeline);
    // A sync handler is called on the thread that posts the message, so the end and errors are
    // noticed without a main loop watching the bus.
    gst_bus_set_sync_handler(
        bus, [](GstBus* b, GstMessage* m, gpointer self) { return (GstBusSyncReply)OnBusMessage(b, m, self); }, this,
        nullptr);
    gst_object_unref(bus);

    // Must be set before ChangeState, which works on the member.
    m_pipeline = pipeline;
    {
        std::lock_guard<std::mutex> events(m_eventLock);
        // Cleared before the pipeline starts to move, since an error may be posted while it is
        // still preparing and clearing later would lose it.
        m_bEOS = m_bError = 0;
    }
    if (!ChangeState(GST_STATE_PAUSED))
    {
        // An element has to be in the NULL state before its last reference goes. ClosePipeline
        // cannot be used for this, as m_lock is already held.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
        m_state = kStopped;
        // A picture that arrived before the failure is not the media's.
        DropPicture();
        return 0;
    }
    gint audio = 0;
    // The streams are counted once the pipeline has reached PAUSED; before that playbin does not
    // know them yet.
    g_object_get(m_pipeline, "n-audio", &audio, nullptr);
    m_bAudio = audio > 0 ? 1 : 0;
    m_state = kPaused;
    return 1;
}

void XVideoPlayer::ClosePipeline()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_pipeline)
    {
        // Joins the streaming threads: no callback runs after this.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
        m_pipeline = nullptr;
    }
    m_state = kStopped;
    m_bAudio = 0;
    {
        std::lock_guard<std::mutex> events(m_eventLock);
        // Cleared after the streaming threads have ended, so a late message cannot set the flags
        // again. The same order holds for the picture below. m_eventLock must not be held during
        // the shutdown, because a callback may be waiting for it.
        m_bEOS = m_bError = 0;
    }
    DropPicture();
}

// m_frames is left alone, so the count keeps rising across stops and files, and a number taken
// earlier from GetFrameCount stays usable in WaitForFrame.
void XVideoPlayer::DropPicture()
{
    std::lock_guard<std::mutex> frame(m_frameLock);
    m_frame.clear();
    m_frameWidth = m_frameHeight = 0;
}

int XVideoPlayer::ChangeState(int target)
{
    const GstStateChangeReturn r = gst_element_set_state(m_pipeline, (GstState)target);
    if (r == GST_STATE_CHANGE_FAILURE) return 0;
    if (r != GST_STATE_CHANGE_ASYNC) return 1;
    // A timeout leaves the result at ASYNC, which counts as failure. NO_PREROLL is the answer of a
    // live source, which prepares no picture while paused, and counts as success.
    const GstStateChangeReturn settled = gst_element_get_state(m_pipeline, nullptr, nullptr, kSettleTimeout);
    return settled == GST_STATE_CHANGE_SUCCESS || settled == GST_STATE_CHANGE_NO_PREROLL ? 1 : 0;
}

void XVideoPlayer::Play()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_pipeline) return;
    int ended;
    {
        std::lock_guard<std::mutex> events(m_eventLock);
        // Read and cleared in one step, and before playback restarts, so that an end reached by
        // the new run is not wiped out.
        ended = m_bEOS;
        m_bEOS = 0;
    }
    // A stopped pipeline sits in READY with nothing loaded, so it is brought to PAUSED first; on
    // failure the player remains stopped.
    if (m_state == kStopped && !ChangeState(GST_STATE_PAUSED)) return;
    // Media that ran out stays at its end, and PLAYING alone would not rewind it. The flushing
    // seek to 0 starts it over.
    if (ended)
        gst_element_seek_simple(m_pipeline, GST_FORMAT_TIME, (GstSeekFlags)(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), 0);
    // There is no wait for PLAYING to be reached: m_state records what was asked for and accepted.
    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return;
    m_state = kPlaying;
}

void XVideoPlayer::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_pipeline) return;
        // READY drops the decoders' data: the next Play starts from the beginning.
        gst_element_set_state(m_pipeline, GST_STATE_READY);
        gst_element_get_state(m_pipeline, nullptr, nullptr, kSettleTimeout);
        m_state = kStopped;
    }
    {
        std::lock_guard<std::mutex> events(m_eventLock);
        // Follows the change to READY, so that an end or error from the playback just stopped does
        // not linger for the next CheckStop.
        m_bEOS = m_bError = 0;
    }
    DropPicture();
}

void XVideoPlayer::Pause()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_pipeline || m_state == kStopped) return;
    // The end of the media does not change m_state, so a finished player still counts as playing
    // here until CheckStop or Stop is called.
    const int next = m_state == kPlaying ? kPaused : kPlaying;
    if (gst_element_set_state(m_pipeline, next == kPlaying ? GST_STATE_PLAYING : GST_STATE_PAUSED) ==
        GST_STATE_CHANGE_FAILURE)
        return;
    m_state = next;
}

// An error stops the player just as the end does. The bus handler merely sets flags, because a
// streaming thread cannot shut down the pipeline it runs in; a caller has to poll this method for
// the stop to happen.
int XVideoPlayer::CheckStop()
{
    {
        std::lock_guard<std::mutex> events(m_eventLock);
        if (!m_bEOS && !m_bError) return 0;
    }
    // Called after the block has released m_eventLock, which Stop takes again.
    Stop();
    return 1;
}

void XVideoPlayer::Seek(int ms)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_pipeline) return;
    if (m_state == kStopped)
    {
        if (!ChangeState(GST_STATE_PAUSED)) return;
        m_state = kPaused;
    }
    {
        std::lock_guard<std::mutex> events(m_eventLock);
        // Left set, the flag would make GetProgress report the full length and the next Play jump
        // back to the start instead of going on from here.
        m_bEOS = 0;
    }
    // Negative positions become 0. The multiplication is done in 64 bits: 1500 ms is 1,500,000,000
    // ns, and 3000 ms would already overflow a 32-bit int.
    const gint64 at = (gint64)std::max(ms, 0) * (gint64)GST_MSECOND;
    if (!gst_element_seek_simple(m_pipeline, GST_FORMAT_TIME, (GstSeekFlags)(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE), at))
        return;
    // A paused pipeline prepares the picture at the new place before the seek counts as done.
    if (m_state == kPaused) gst_element_get_state(m_pipeline, nullptr, nullptr, kSettleTimeout);
}

int XVideoPlayer::GetProgress(int unit)
{
    if (unit <= 0) return 0;
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_pipeline) return 0;
    gint64 position = 0, length = 0;
    if (!gst_element_query_duration(m_pipeline, GST_FORMAT_TIME, &length) || length <= 0) return 0;
    {
        std::lock_guard<std::mutex> events(m_eventLock);
        // The last position reported may fall a little short of the length, so the end is answered
        // with the full unit.
        if (m_bEOS) return unit;
    }
    if (!gst_element_query_position(m_pipeline, GST_FORMAT_TIME, &position) || position < 0) return 0;
    position = std::min(position, length);
    // 30 s of 120 s with unit 1000 gives 250, fractions cut. Floating point keeps the product from
    // overflowing: one hour is 3.6e12 ns, and times a unit of 10,000,000 that exceeds 64 bits.
    return (int)(position * (long double)unit / length);
}

zwstr XVideoPlayer::GetClockString()
{
    gint64 position = 0, length = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_pipeline)
        {
            if (!gst_element_query_duration(m_pipeline, GST_FORMAT_TIME, &length)) length = 0;
            // A failed query may leave the variable unusable, so it is reset. Without a pipeline
            // both values stay 0 and the text is "00:00/00:00".
            if (m_state == kStopped || !gst_element_query_position(m_pipeline, GST_FORMAT_TIME, &position)) position = 0;
        }
    }
    char text[64];
    FormatClock(text, sizeof text, position, length);
    return zwstr(text);
}

void XVideoPlayer::GetVideoImage(const std::function<void(const BYTE* pixels, int width, int height)>& take)
{
    std::lock_guard<std::mutex> frame(m_frameLock);
    if (m_frame.empty() || !take) return;
    // The callback runs under m_frameLock, so the pixels are valid just for the duration of the
    // call and a slow callback holds up the next picture. It must not call back into
    // GetFrameCount, WaitForFrame, Stop or Run, which take the same lock. With no picture it is
    // not called.
    take(m_frame.data(), m_frameWidth, m_frameHeight);
}

int XVideoPlayer::IsEOF()
{
    std::lock_guard<std::mutex> events(m_eventLock);
    return m_bEOS;
}

int XVideoPlayer::IsAudioEnable()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_pipeline ? m_bAudio : 0;
}

int XVideoPlayer::GetState()
{
    {
        std::lock_guard<std::mutex> events(m_eventLock);
        // An error reads as stopped at once, even though the pipeline is not shut down until
        // CheckStop or Stop is called.
        if (m_bError) return kStopped;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    return m_state;
}

int XVideoPlayer::GetVolume()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_volume;
}

void XVideoPlayer::SetVolume(int volume)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // 150 is stored as 100 and -5 as 0. With nothing open the value is just kept, and Run applies
    // it to the next pipeline.
    m_volume = std::clamp(volume, 0, 100);
    if (m_pipeline) g_object_set(m_pipeline, "volume", m_volume / 100.0, nullptr);
}

int XVideoPlayer::WaitForFrame(unsigned long long seen, int ms)
{
    std::unique_lock<std::mutex> frame(m_frameLock);
    // Take the count before the action that should bring a picture. One that arrives before the
    // wait begins then satisfies the condition immediately, and a spurious wake-up does not end
    // the wait.
    return m_frameCv.wait_for(frame, std::chrono::milliseconds(ms), [&] { return m_frames > seen; }) ? 1 : 0;
}

unsigned long long XVideoPlayer::GetFrameCount()
{
    std::lock_guard<std::mutex> frame(m_frameLock);
    return m_frames;
}

int XVideoPlayer::WaitForEnd(int ms)
{
    std::unique_lock<std::mutex> events(m_eventLock);
    m_eventCv.wait_for(events, std::chrono::milliseconds(ms), [&] { return m_bEOS || m_bError; });
    // An error ends the wait early but returns 0, the same as a timeout.
    return m_bEOS;
}

// ---------------------------------------------------------------- GStreamer's threads

int XVideoPlayer::OnBusMessage(GstBus*, GstMessage* message, void* self)
{
    XVideoPlayer* player = static_cast<XVideoPlayer*>(self);
    const GstMessageType type = GST_MESSAGE_TYPE(message);
    if (type == GST_MESSAGE_EOS || type == GST_MESSAGE_ERROR)
    {
        std::lock_guard<std::mutex> events(player->m_eventLock);
        if (type == GST_MESSAGE_EOS)
            player->m_bEOS = 1;
        else
            player->m_bError = 1;
        player->m_eventCv.notify_all();
    }
    // Handled here, on the thread that posts: nobody pops the bus.
    return GST_BUS_DROP;
}

int XVideoPlayer::OnPreroll(GstAppSink* sink, void* self)
{
    // The pull gives a reference that TakeSample releases, or null when there is nothing to fetch.
    // OK is returned even if the picture was dropped, so one bad picture does not halt playback.
    GstSample* sample = gst_app_sink_pull_preroll(sink);
    static_cast<XVideoPlayer*>(self)->TakeSample(sample);
    return GST_FLOW_OK;
}

int XVideoPlayer::OnSample(GstAppSink* sink, void* self)
{
    GstSample* sample = gst_app_sink_pull_sample(sink);
    static_cast<XVideoPlayer*>(self)->TakeSample(sample);
    return GST_FLOW_OK;
}

// Takes over the caller's reference to the sample and releases it on each path where there is one.
void XVideoPlayer::TakeSample(void* data)
{
    GstSample* sample = static_cast<GstSample*>(data);
    if (!sample) return;
    GstVideoInfo info;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstCaps* caps = gst_sample_get_caps(sample);
    GstMapInfo map;
    // Mapping comes last in the chain, so the unmap below is reached just when the map succeeded.
    if (buffer && caps && gst_video_info_from_caps(&info, caps) && GST_VIDEO_INFO_FORMAT(&info) == GST_VIDEO_FORMAT_BGRA &&
        gst_buffer_map(buffer, &map, GST_MAP_READ))
    {
        const int width = GST_VIDEO_INFO_WIDTH(&info);
        const int height = GST_VIDEO_INFO_HEIGHT(&info);
        // Rows may be padded: a 638-pixel picture needs 2552 bytes a row but can have a larger
        // stride. The stride and offset therefore come from the caps, not from the width.
        const int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
        const size_t offset = GST_VIDEO_INFO_PLANE_OFFSET(&info, 0);
        std::lock_guard<std::mutex> frame(m_frameLock);
        // A buffer shorter than its caps say, or a picture too large, is dropped, not read past.
        if (stride > 0 && PackFrame(map.data, map.size, offset, (size_t)stride, width, height, m_frame))
        {
            // Size, pixels and count change under one lock, so GetVideoImage cannot pair a new
            // size with an old picture.
            m_frameWidth = width;
            m_frameHeight = height;
            ++m_frames;
            m_frameCv.notify_all();
        }
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
}
