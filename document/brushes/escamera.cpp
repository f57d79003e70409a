// The show's camera: opening with a format through the host's source, the newest frame, and
// the photo area it previews in.
#include "document/brushes/escamera.h"

#include <utility>

#include "document/scene/elfpage.h"
#include "document/scene/elfphoto.h"

namespace
{
// Guards g_factory, which SetSourceFactory may replace while another thread opens a camera.
std::mutex g_factoryLock;
esCamera::SourceFactory g_factory;
} // namespace

void esCamera::SetSourceFactory(SourceFactory factory)
{
    std::lock_guard<std::mutex> guard(g_factoryLock);
    g_factory = std::move(factory);
}

int esCamera::HasSourceFactory()
{
    std::lock_guard<std::mutex> guard(g_factoryLock);
    return g_factory ? 1 : 0;
}

esCamera::~esCamera()
{
    // Only the source is stopped here: a virtual call from this destructor would no longer reach a
    // derived OnClosed, so esStageCamera unbinds in its own destructor.
    if (m_source) m_source->Stop();
}

int esCamera::Open(const esCameraFormat& format)
{
    // A bad format is refused before anything is touched, so a running capture survives it.
    if (!format.IsValid()) return 0;
    if (m_source && m_state == kCmraRunning && m_format.IsEqualFormat(format))
    {
        m_format.m_dwFlags = format.m_dwFlags;
        return 1;
    }
    // The old capture ends before the new one starts, so a format that fails to start leaves the
    // camera closed. For a stage camera this also unbinds the photo through OnClosed.
    Close();
    SourceFactory factory;
    {
        // The factory is copied out and called after the lock is released; a factory that came
        // back to SetSourceFactory under the lock would deadlock.
        std::lock_guard<std::mutex> guard(g_factoryLock);
        factory = g_factory;
    }
    std::unique_ptr<esCameraSource> source = factory ? factory() : nullptr;
    if (!source || !source->Start(format)) return 0;
    m_source = std::move(source);
    m_format = format;
    m_state = kCmraRunning;
    OnRunning();
    return 1;
}

void esCamera::Close()
{
    if (!m_source) return;
    m_source->Stop();
    m_source.reset();
    // The state changes before the hook runs, so OnClosed already sees a closed camera.
    m_state = kCmraClosed;
    OnClosed();
}

void esCamera::OnEvent()
{
    // Nothing is pending beyond the frames themselves: the source reports no other events.
}

int esCamera::GrabFrame(const std::function<void(const BYTE* pixels, int width, int height)>& use)
{
    return m_source && m_state == kCmraRunning ? m_source->ReadFrame(use) : 0;
}

unsigned esCamera::GetFrameNumber() const
{
    return m_source ? m_source->GetFrameNumber() : 0;
}

// ---------------------------------------------------------------- the show's camera

esStageCamera::~esStageCamera()
{
    Unbind();
}

void esStageCamera::Unbind()
{
    // Both members are cleared before the photo is told, so a call coming back into the camera
    // finds nothing bound.
    elfPhoto* photo = m_pPhoto;
    elfPPage* page = m_pPage;
    m_pPhoto = nullptr;
    m_pPage = nullptr;
    if (!photo) return;
    photo->SetCamera(nullptr);
    if (page) page->SetUpFlagsBy(photo->GetSubject());
}

void esStageCamera::StartCapture(elfPPage* page, elfPhoto* photo)
{
    if (photo != m_pPhoto) Unbind();
    m_pPage = page;
    m_pPhoto = photo;
    if (!photo) return;
    photo->SetCamera(this);
    if (page) page->SetUpFlagsBy(photo->GetSubject());
}

int esStageCamera::TakePhoto()
{
    int taken = 0;
    // The photo must take its picture before Close drops the source that supplies the frames.
    if (m_pPage && m_pPhoto) taken = m_pPhoto->OnTakeAPhoto(m_pPage);
    Close();
    // Close returns early without a source and then never reaches OnClosed, so a photo bound to a
    // closed camera is let go here.
    Unbind();
    return taken;
}

int esStageCamera::OpenAsked(const std::function<int(esCameraFormat& format, int again)>& ask)
{
    esCameraFormat format;
    if (!ask(format, 0)) return 0;
    int opened = Open(format);
    while (!opened && ask(format, 1)) opened = Open(format);
    return opened;
}

void esStageCamera::ForgetPhoto(const elfPhoto* photo)
{
    // The photo is not called back, since it is the one letting go.
    if (!photo || photo != m_pPhoto) return;
    m_pPhoto = nullptr;
    m_pPage = nullptr;
}

void esStageCamera::OnClosed()
{
    Unbind();
}
