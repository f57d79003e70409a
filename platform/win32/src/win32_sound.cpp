// PlaySoundW over GStreamer's playbin: an asynchronous sound plays on a thread of its own until
// its end or an error; a new sound or a null one stops it. Headless the calls are recorded.
#include "winsound.h"

#include <gst/gst.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "winfile.h"

namespace
{
std::mutex g_soundLock;
std::vector<PlatformSoundCall> g_soundLog;
// -1 not chosen yet: record when there is no display.
std::atomic<int> g_soundRecord{-1};
GstElement* g_soundPlaying = nullptr;

int Recording()
{
    int r = g_soundRecord.load();
    if (r < 0)
    {
        const char* display = std::getenv("DISPLAY");
        r = display && *display ? 0 : 1;
        g_soundRecord.store(r);
    }
    return r;
}

// Stops and drops the sound playing now (under g_soundLock).
void StopPlaying()
{
    if (!g_soundPlaying) return;
    gst_element_set_state(g_soundPlaying, GST_STATE_NULL);
    gst_object_unref(g_soundPlaying);
    g_soundPlaying = nullptr;
}

// Waits for the pipeline's end or error; 1 when it reached its end.
int WaitForEnd(GstElement* pipeline)
{
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* msg = gst_bus_timed_pop_filtered(bus, 30 * GST_SECOND,
                                                 (GstMessageType)(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const int ended = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS ? 1 : 0;
    if (msg) gst_message_unref(msg);
    gst_object_unref(bus);
    return ended;
}

GstElement* MakePipeline(const std::string& path)
{
    if (!gst_is_initialized() && !gst_init_check(nullptr, nullptr, nullptr)) return nullptr;
    GstElement* bin = gst_element_factory_make("playbin", nullptr);
    if (!bin) return nullptr;
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    if (!uri)
    {
        gst_object_unref(bin);
        return nullptr;
    }
    g_object_set(bin, "uri", uri, nullptr);
    g_free(uri);
    // Sound only: no video window opens for a file that also holds pictures.
    if (GstElement* fake = gst_element_factory_make("fakesink", nullptr)) g_object_set(bin, "video-sink", fake, nullptr);
    return bin;
}
} // namespace

BOOL PlaySoundW(LPCWSTR sound, HMODULE, DWORD flags)
{
    std::lock_guard<std::mutex> hold(g_soundLock);
    if (!sound)
    {
        StopPlaying();
        return TRUE;
    }
    if (!(flags & SND_FILENAME)) return FALSE;
    const std::string path = PlatformNativePath(sound);
    if (GetFileAttributesW(sound) == INVALID_FILE_ATTRIBUTES) return FALSE;
    if (Recording())
    {
        g_soundLog.push_back(PlatformSoundCall{path, flags});
        return TRUE;
    }
    StopPlaying();
    GstElement* pipeline = MakePipeline(path);
    if (!pipeline) return FALSE;
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
    {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return FALSE;
    }
    if (!(flags & SND_ASYNC))
    {
        const int ended = WaitForEnd(pipeline);
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return ended ? TRUE : FALSE;
    }
    g_soundPlaying = pipeline;
    gst_object_ref(pipeline);
    // The waiting thread drops the pipeline at its end unless a later call stopped it first.
    std::thread([pipeline] {
        WaitForEnd(pipeline);
        {
            std::lock_guard<std::mutex> hold(g_soundLock);
            if (g_soundPlaying == pipeline) StopPlaying();
        }
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }).detach();
    return TRUE;
}

std::vector<PlatformSoundCall> PlatformSoundLog()
{
    std::lock_guard<std::mutex> hold(g_soundLock);
    return g_soundLog;
}

void PlatformClearSoundLog()
{
    std::lock_guard<std::mutex> hold(g_soundLock);
    g_soundLog.clear();
}

void PlatformSetSoundRecorder(int on)
{
    g_soundRecord.store(on ? 1 : 0);
}
