#pragma once
// A photo area of a played page: an empty frame shows a round camera button; a tap on it lets
// the stage open the camera into the frame, whose live picture the area then draws, and taking
// the photo keeps the frame's picture in the page's image store, so the photo stays shown.
#include <windows.h>

#include <memory>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/core/esimageattrib.h"
#include "document/player/direct2d/d2dbitmap.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/scene/elfclickarea.h"
#include "graphics/render/egmd5.h"

class esStageCamera;
class srcImgItem;

class elfPhoto : public elfClickArea
{
public:
    ELF_ITEM_IDENTITY(elfPhoto, elfClickArea)
    explicit elfPhoto(elfSubject* subject);
    // The rectangle and the attributes are copied (the default record without them).
    elfPhoto(elfSubject* subject, const RECT* rect, const ES_IMAGE_ATTRIB* attrib);
    // The live frame's bitmap and the geometry are this area's own.
    Z_NO_COPY(elfPhoto);
    ~elfPhoto() override;

    // Whether p is a photo area that still exists (a command queued for one may outlive it).
    static int IsLive(const void* p);

    // The camera shown in the frame (null: none). Not owned.
    void SetCamera(esStageCamera* camera) { m_pCamera = camera; }
    esStageCamera* GetCamera() const { return m_pCamera; }
    // 1 when a photo was taken (the key is not all zero).
    int IsTaked() const;
    const eg_gi::es_md5_code& GetPhotoKey() const { return m_key; }
    // The camera's current frame becomes the page's picture and the frame's photo: 1 when it
    // did. Without a camera, or before a frame came, nothing changes.
    int OnTakeAPhoto(elfPPage* page);
    // Takes the other photo's key (null: clears it); a change drops the rendition and redraws.
    void OnRevice_(elfPPage* page, const elfPhoto* other);
    // A camera shown here closes with the page's items.
    void OnDetach(elfPage* page) override;
    // Within the area: a frame showing the camera or a picture is hit (5, part 4) with flags
    // bit 2; an empty frame's round button (5, part 8) with mask 3; else an item hit of part 0.
    void HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD opacity, DWORD flags) override;
    // The live frame, the photo stretched to the frame, or the empty frame's tint and button;
    // then the pen's outline.
    void Render(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity,
                DWORD replacement) override;
    using elfClickArea::Render;
    // A square on the area's centre, half side min(height, width) / 4 up to 1600.
    zRect GetCameaButtonRect() const;
    // The part of a frame of w x h that fills the area without distorting it, centred.
    zRect GetSourceRect(int width, int height) const;

protected:
    void DrawCameraButton(elfPPage* page, D2DRenderTarget* target, DWORD opacity, DWORD replacement);

private:
    int DrawLiveFrame(elfPPage* page, D2DRenderTarget* target);
    int DrawPhoto(elfPPage* page, D2DRenderTarget* target);
    void FillEmpty(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES* sources, DWORD opacity);

    D2DGeometry m_geometry;
    srcImgItem* m_pItem = nullptr;
    eg_gi::es_md5_code m_key{0, 0, 0, 0};
    ES_IMAGE_ATTRIB m_attrib;
    esStageCamera* m_pCamera = nullptr;
    std::unique_ptr<D2DBitmap> m_pFrame;
    int m_nFrameWidth = 0;
    int m_nFrameHeight = 0;
};
