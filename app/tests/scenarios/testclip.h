#pragma once
// A short clip of GStreamer's test source for the media scenarios: 64 x 48 pictures at 10 a
// second in one colour pattern, written as Matroska. "" when it was written, else why not (a
// missing element or a pipeline that failed).
#include <gst/gst.h>

#include <string>

namespace scenario
{
inline std::string MakeTestClip(const std::string& path, int pictures, const char* pattern, const char* sink)
{
    if (!gst_init_check(nullptr, nullptr, nullptr)) return "no GStreamer";
    for (const char* name : {"videotestsrc", "matroskamux", "filesink", "playbin", sink})
    {
        GstElementFactory* factory = gst_element_factory_find(name);
        if (!factory) return std::string("no ") + name;
        gst_object_unref(factory);
    }
    const std::string d = "videotestsrc num-buffers=" + std::to_string(pictures) + " pattern=" + pattern +
                          " ! video/x-raw,format=I420,width=64,height=48,framerate=10/1 ! matroskamux ! "
                          "filesink location=\"" + path + "\"";
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(d.c_str(), &error);
    if (error) g_error_free(error);
    if (!pipeline) return "cannot build the pipeline";
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message =
        gst_bus_timed_pop_filtered(bus, 60 * GST_SECOND, (GstMessageType)(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const std::string why = !message ? "timed out" : GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR ? "error" : "";
    if (message) gst_message_unref(message);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
    return why;
}
} // namespace scenario
