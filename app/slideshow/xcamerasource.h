#pragma once
// The program's camera road: a GStreamer pipeline from a camera device (v4l2src), converted
// and scaled to the chosen size as BGRA rows, the newest frame kept. A test pattern source
// (videotestsrc) stands in for a device where none can be used.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/znocopy.h"
#include "document/brushes/escamera.h"

typedef struct _GstElement GstElement;
typedef struct _GstAppSink GstAppSink;

class XCameraSource : public esCameraSource
{
public:
    // The camera the format names (v4l2src), or with testPattern the test pattern.
    explicit XCameraSource(int testPattern);
    ~XCameraSource() override;
    Z_NO_COPY(XCameraSource);

    int Start(const esCameraFormat& format) override;
    int ReadFrame(const std::function<void(const BYTE* pixels, int width, int height)>& use) override;
    unsigned GetFrameNumber() const override;
    void Stop() override;

    // The camera road for the program: each camera format's device found by its name. With
    // testPattern set, every camera is the test pattern (the scenarios' camera).
    static void Install(int testPattern);
    // Whether GStreamer and the elements the road needs are there.
    static int IsAvailable(int testPattern);

private:
    static int OnSample(GstAppSink* sink, void* self);

    int m_bTest;
    GstElement* m_pipeline = nullptr;
    mutable std::mutex m_lock;
    std::vector<BYTE> m_frame;
    int m_width = 0;
    int m_height = 0;
    unsigned m_number = 0;
};
