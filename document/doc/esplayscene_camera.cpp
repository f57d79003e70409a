// The show's camera in photo areas: the format asked of the stage until one opens, the capture
// bound to the photo, the photo taken, and the capture ended with the page.
#include "document/doc/esplayscene.h"

#include "base/zlock.h"
#include "document/brushes/escamera.h"
#include "document/player/esstage.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfphoto.h"
#include "document/scene/sgmedia.h"

int esPlayScene::BeginCameraCapture(void* photo)
{
    if (!m_pStage) return 0;
    elfPPage* page = GetActivePage();
    if (!page) return 0;
    CloseCamera();
    // A command queued for a photo area of a page that has gone since finds nothing.
    if (!photo || !elfPhoto::IsLive(photo)) return 0;
    // The host may ask the presenter (a dialog): no lock is held while it does.
    auto camera = std::make_unique<esStageCamera>();
    camera->SetWindow(m_pStage->GetPlayHwnd());
    if (!camera->OpenAsked([this](esCameraFormat& format, int again) { return m_pStage->GetCameraFormat(format, again); }))
        return 0;
    zSectionLocker lock(&m_pStage->GetStageLock());
    // The page or the photo may have gone while the format was asked.
    if (GetActivePage() != page || !elfPhoto::IsLive(photo)) return 0;
    m_pCamera = std::move(camera);
    m_pCamera->StartCapture(page, static_cast<elfPhoto*>(photo));
    return 1;
}

int esPlayScene::TakeCameraPhoto()
{
    if (!m_pStage) return 0;
    zSectionLocker lock(&m_pStage->GetStageLock());
    if (!m_pCamera || !m_pCamera->HasPhoto()) return 0;
    const int taken = m_pCamera->TakePhoto();
    m_pCamera.reset();
    return taken;
}

void esPlayScene::CloseCamera()
{
    if (!m_pStage || !m_pCamera) return;
    zSectionLocker lock(&m_pStage->GetStageLock());
    m_pCamera.reset();
}

int esPlayScene::IsCameraCapturing()
{
    if (!m_pStage) return 0;
    zSectionLocker lock(&m_pStage->GetStageLock());
    return m_pCamera && m_pCamera->GetState() == kCmraRunning && m_pCamera->HasPhoto() ? 1 : 0;
}
