#pragma once
// The camera of a show: a live picture source opened with a chosen format, whose newest frame a
// photo area of the played page draws and, when the presenter takes the photo, keeps as the
// frame's picture. Frames come from a source the host provides (the program's capture road over
// the camera devices; tests give their own); without one no camera opens.
#include <windows.h>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "base/znocopy.h"
#include "document/exam/escameraformat.h"

class elfPPage;
class elfPhoto;

// Live frames of one device at one format, as 32-bit BGRA rows, top row first.
class esCameraSource
{
public:
    virtual ~esCameraSource() = default;
    // Starts the device with the format: 0 when it cannot give it.
    virtual int Start(const esCameraFormat& format) = 0;
    // Calls use with the newest frame; 0 (use not called) while none has come.
    virtual int ReadFrame(const std::function<void(const BYTE* pixels, int width, int height)>& use) = 0;
    // A counter that moves on with every new frame.
    virtual unsigned GetFrameNumber() const = 0;
    virtual void Stop() = 0;
};

// The camera states: 2 running, 4 closed (a new camera's).
enum eCmraState
{
    kCmraStopped = 0,
    kCmraPaused = 1,
    kCmraRunning = 2,
    kCmraOpened = 3,
    kCmraClosed = 4,
};

class esCamera
{
public:
    using SourceFactory = std::function<std::unique_ptr<esCameraSource>()>;
    // The host's capture road (an empty function: none, so no camera opens).
    static void SetSourceFactory(SourceFactory factory);
    static int HasSourceFactory();

    esCamera() = default;
    Z_NO_COPY(esCamera);
    virtual ~esCamera();

    // Nonzero when the capture runs with that format; an equal format of a running camera only
    // takes the fill mode.
    int Open(const esCameraFormat& format);
    // Ends a running capture; harmless when closed.
    void Close();
    // The host's event notification: a source that stopped by itself closes the camera.
    void OnEvent();
    int GetState() const { return m_state; }
    const esCameraFormat& GetFormat() const { return m_format; }
    void SetWindow(HWND window) { m_window = window; }
    HWND GetWindow() const { return m_window; }
    // The newest frame, as ReadFrame gives it; 0 when closed or none came yet.
    int GrabFrame(const std::function<void(const BYTE* pixels, int width, int height)>& use);
    unsigned GetFrameNumber() const;

protected:
    virtual void OnRunning() {}
    virtual void OnClosed() {}

private:
    std::unique_ptr<esCameraSource> m_source;
    esCameraFormat m_format;
    HWND m_window = nullptr;
    int m_state = kCmraClosed;
};

// The camera of the show: it previews in one photo area of the played page and turns the
// current frame into that photo's picture.
class esStageCamera : public esCamera
{
public:
    esStageCamera() = default;
    ~esStageCamera() override;

    // Binds the photo to this camera (a photo bound before lets go), remembers page and photo
    // and redraws the photo; the capture keeps running.
    void StartCapture(elfPPage* page, elfPhoto* photo);
    int HasPhoto() const { return m_pPhoto ? 1 : 0; }
    elfPhoto* GetPhoto() const { return m_pPhoto; }
    elfPPage* GetPage() const { return m_pPage; }
    // Nonzero when a bound photo took the picture; the camera closes in any case.
    int TakePhoto();
    // The photo area being shown lets go (its page goes): page and photo are forgotten.
    void ForgetPhoto(const elfPhoto* photo);
    // Opens with the format ask gives (its second argument 0 the first time, 1 after a format
    // that did not open), until one opens or ask gives none (0): whether it opened.
    int OpenAsked(const std::function<int(esCameraFormat& format, int again)>& ask);

protected:
    // The bound photo lets go and draws again as it was.
    void OnClosed() override;

private:
    void Unbind();
    elfPPage* m_pPage = nullptr;
    elfPhoto* m_pPhoto = nullptr;
};
