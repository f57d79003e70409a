// The film size of a video file.
#include "app/slideshow/xmediasize.h"

#include <gst/gst.h>
#include <gst/video/video.h>
#include <sys/stat.h>

#include <mutex>
#include <string>

#include "platform/win32/include/winfile.h"

namespace
{
// Long enough for the first picture of a local file on a loaded machine.
constexpr GstClockTime kPrerollTimeout = 20 * GST_SECOND;

bool InitMedia()
{
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = gst_init_check(nullptr, nullptr, nullptr) != FALSE; });
    return ok;
}

// The size the stream's caps give; false without one.
bool SizeOfPad(GstPad* pad, SIZE& size)
{
    GstCaps* caps = pad ? gst_pad_get_current_caps(pad) : nullptr;
    if (!caps) return false;
    GstVideoInfo info;
    const bool ok = gst_video_info_from_caps(&info, caps) && info.width > 0 && info.height > 0;
    if (ok) size = SIZE{(LONG)info.width, (LONG)info.height};
    gst_caps_unref(caps);
    return ok;
}
} // namespace

int XGetVideoSize(const WCHAR* path, SIZE& size)
{
    if (!path || !*path || !InitMedia()) return 0;
    const std::string file = PlatformNativePath(path);
    // Only a plain file: a FIFO or a device would hold the pipeline.
    struct stat st;
    if (file.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    gchar* uri = gst_filename_to_uri(file.c_str(), nullptr);
    if (!uri) return 0;
    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    GstElement* video = gst_element_factory_make("fakesink", nullptr);
    GstElement* audio = gst_element_factory_make("fakesink", nullptr);
    if (!pipeline || !video || !audio)
    {
        for (GstElement* e : {pipeline, video, audio})
            if (e) gst_object_unref(e);
        g_free(uri);
        return 0;
    }
    g_object_set(pipeline, "uri", uri, "video-sink", video, "audio-sink", audio, nullptr);
    g_free(uri);
    int found = 0;
    if (gst_element_set_state(pipeline, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE &&
        gst_element_get_state(pipeline, nullptr, nullptr, kPrerollTimeout) == GST_STATE_CHANGE_SUCCESS)
    {
        GstPad* pad = nullptr;
        g_signal_emit_by_name(pipeline, "get-video-pad", 0, &pad);
        if (pad)
        {
            found = SizeOfPad(pad, size) ? 1 : 0;
            gst_object_unref(pad);
        }
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return found;
}
