// The camera road over GStreamer: the pipeline built element by element (nothing from outside
// is parsed as a pipeline description), frames copied out of the sink's callback.
#include "app/slideshow/xcamerasource.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <cstring>

#include "document/brushes/escameractrl.h"

namespace
{
// Long enough for a camera to deliver on a loaded machine; one that takes longer is one that
// cannot be opened.
constexpr GstClockTime kCameraSettle = 10 * GST_SECOND;
// The largest side a frame may have.
constexpr int kMaxSide = 8192;

// The outcome of the first call is kept for the life of the process, so a failed initialisation is
// not tried again.
int InitCameraGStreamer()
{
    static std::once_flag once;
    static int ok = 0;
    std::call_once(once, [] { ok = gst_init_check(nullptr, nullptr, nullptr) ? 1 : 0; });
    return ok;
}

int HasElement(const char* name)
{
    GstElementFactory* factory = gst_element_factory_find(name);
    if (!factory) return 0;
    gst_object_unref(factory);
    return 1;
}
} // namespace

XCameraSource::XCameraSource(int testPattern) : m_bTest(testPattern ? 1 : 0) {}

XCameraSource::~XCameraSource()
{
    // The sink's callback holds a bare pointer to this object, so the pipeline must be down before
    // the members are destroyed.
    Stop();
}

int XCameraSource::IsAvailable(int testPattern)
{
    if (!InitCameraGStreamer()) return 0;
    for (const char* name : {testPattern ? "videotestsrc" : "v4l2src", "videoconvert", "videoscale", "appsink"})
        if (!HasElement(name)) return 0;
    return 1;
}

void XCameraSource::Install(int testPattern)
{
    // The pattern flag is captured by value, so the factory stays usable after this call returns,
    // and each call to it makes a separate source.
    esCamera::SetSourceFactory(
        [testPattern]() -> std::unique_ptr<esCameraSource> { return std::make_unique<XCameraSource>(testPattern); });
}

int XCameraSource::Start(const esCameraFormat& format)
{
    // The running pipeline goes first, even when the new format is then refused: a failed Start
    // leaves the source stopped.
    Stop();
    if (!format.IsValid() || format.m_format.width > kMaxSide || format.m_format.height > kMaxSide) return 0;
    const int test = m_bTest;
    if (!IsAvailable(test)) return 0;
    std::string node;
    if (!test)
    {
        node = esCameraCtrl::FindDeviceNode(format.m_strName);
        if (node.empty()) return 0;
    }
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* source = gst_element_factory_make(test ? "videotestsrc" : "v4l2src", nullptr);
    GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement* scale = gst_element_factory_make("videoscale", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (!pipeline || !source || !convert || !scale || !sink)
    {
        // Nothing has been added to the pipeline yet, so each element that was made has to be
        // released by itself.
        for (GstElement* e : {pipeline, source, convert, scale, sink})
            if (e) gst_object_unref(e);
        return 0;
    }
    if (test)
    {
        // A live source keeps to the clock. The sink below does not synchronise, so otherwise the
        // pattern would be produced as fast as the machine allows.
        g_object_set(source, "is-live", TRUE, nullptr);
        // Still bars: the default pattern's corner of snow changes with every frame.
        gst_util_set_object_arg(G_OBJECT(source), "pattern", "smpte75");
    }
    else
        g_object_set(source, "device", node.c_str(), nullptr);
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRA", "width", G_TYPE_INT,
                                        format.m_format.width, "height", G_TYPE_INT, format.m_format.height, nullptr);
    // One buffer with dropping means that a new frame replaces one not yet taken, so a slow reader
    // gets the newest picture instead of a growing queue or a stalled camera.
    g_object_set(sink, "caps", caps, "max-buffers", 1, "drop", TRUE, "sync", FALSE, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = [](GstAppSink* s, gpointer self) -> GstFlowReturn {
        return OnSample(s, self) ? GST_FLOW_OK : GST_FLOW_ERROR;
    };
    // The callbacks structure is copied by the sink, so a local one will do; the object pointer is
    // not owned, and Stop must end the pipeline before it goes stale.
    gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, this, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), source, convert, scale, sink, nullptr);
    if (!gst_element_link_many(source, convert, scale, sink, nullptr))
    {
        // The elements now belong to the pipeline, so this one release frees them all.
        gst_object_unref(pipeline);
        return 0;
    }
    // Stored before the state change so that Stop can take the pipeline down if starting fails.
    m_pipeline = pipeline;
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE ||
        gst_element_get_state(pipeline, nullptr, nullptr, kCameraSettle) == GST_STATE_CHANGE_FAILURE)
    {
        Stop();
        return 0;
    }
    return 1;
}

// Runs on a GStreamer streaming thread. Only a missing sample is an error; one with another
// format, size or too little data is skipped and the last good frame stays.
int XCameraSource::OnSample(GstAppSink* sink, void* self)
{
    auto* me = static_cast<XCameraSource*>(self);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!sample) return 0;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstCaps* caps = gst_sample_get_caps(sample);
    GstVideoInfo info;
    GstMapInfo map;
    if (buffer && caps && gst_video_info_from_caps(&info, caps) && GST_VIDEO_INFO_FORMAT(&info) == GST_VIDEO_FORMAT_BGRA)
    {
        const int w = GST_VIDEO_INFO_WIDTH(&info), h = GST_VIDEO_INFO_HEIGHT(&info);
        const int stride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
        if (w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && stride >= 4 * w && gst_buffer_map(buffer, &map, GST_MAP_READ))
        {
            // The last row needs only its pixels, not a full stride: 640 by 480 with a stride of
            // 2560 needs 2560 * 479 + 2560 = 1228800 bytes.
            if (map.size >= (gsize)stride * (gsize)(h - 1) + (gsize)(4 * w))
            {
                // Pixels, size and number change under one lock, so a reader never sees the size
                // of one frame with the pixels of another. The rows are stored without padding, 4
                // * w bytes each.
                std::lock_guard<std::mutex> guard(me->m_lock);
                me->m_frame.resize((size_t)4 * (size_t)w * (size_t)h);
                for (int y = 0; y < h; y++)
                    std::memcpy(&me->m_frame[(size_t)4 * (size_t)w * (size_t)y], map.data + (size_t)stride * (size_t)y,
                                (size_t)4 * (size_t)w);
                me->m_width = w;
                me->m_height = h;
                me->m_number++;
            }
            gst_buffer_unmap(buffer, &map);
        }
    }
    gst_sample_unref(sample);
    return 1;
}

// The callback runs with the lock held, so the pixels are valid only during the call, and calling
// ReadFrame or GetFrameNumber on this object from inside it would deadlock. A zero size means that
// no frame has come since the start.
int XCameraSource::ReadFrame(const std::function<void(const BYTE* pixels, int width, int height)>& use)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_width || !m_height) return 0;
    use(m_frame.data(), m_width, m_height);
    return 1;
}

unsigned XCameraSource::GetFrameNumber() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Stop does not reset the number, so it goes on rising over a restart and a changed value
    // means a new frame.
    return m_number;
}

void XCameraSource::Stop()
{
    if (!m_pipeline) return;
    // Done without the lock: going to NULL waits for the streaming thread, which may itself be
    // waiting for the lock in OnSample. Once this returns no more samples arrive, so the frame
    // cleared below stays empty.
    gst_element_set_state(m_pipeline, GST_STATE_NULL);
    gst_object_unref(m_pipeline);
    m_pipeline = nullptr;
    std::lock_guard<std::mutex> guard(m_lock);
    m_frame.clear();
    m_width = m_height = 0;
}
