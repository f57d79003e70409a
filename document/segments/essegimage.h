#pragma once
// The picture segment (esSegImage, 0xA010): a holder rectangle that shows an entry of the style
// sheet's image list, cropped, recoloured and faded. The rectangle is the visible frame; the
// whole picture (m_rcImage) may reach past it on every side by the crop amounts.
//
// Stored points: 0 and 1 the frame corners, 2 the crop point: x holds the left (bits 0-15) and
// right (16-31) amounts, y the top and bottom ones, each in ten-thousandths of the whole
// picture's extent (0 to 10000). (0, 0): not cropped.
//
// Stored after the holder: BYTE opacity, WORD image index (0xFFFF: none), the 8 attribute bytes.
// Files before 1.6.8.12 hold opacity, a flags byte with up to three DWORDs, then the index.
// Two-point pictures of older files get the crop point (0, 0).
//
// The recoloured bitmap is a cache: one reference held, dropped by every change. Copies share
// no cache, so assignment is deleted and copies go through CopyFrom.
#include <functional>
#include "base/znocopy.h"
#include "document/brushes/esbufmap.h"
#include "document/segments/essegholder.h"

class esImageObj;
class esPicBrush;
class esImageModifiers;

// Undo codes of a picture: the image with the crop point, the opacity byte, the image index.
const WORD ES_UNDO_IMAGE_RESET = 0x090B;
const WORD ES_UNDO_IMAGE_OPACITY = 0x0555;
const WORD ES_UNDO_IMAGE_INDEX = 0x0557;

class esSegImage : public esSegHolder
{
public:
    // No stored points, no image, opacity 255, neutral attributes.
    esSegImage();
    // Points p, p and the crop point (0, 0), with the code (photo frames and videos).
    esSegImage(zPoint p, WORD code);
    // The image in the frame (null: the image's own logical size at the origin). A crop in
    // hundred-thousandths (left, top, right, bottom) is taken to ten-thousandths, each clamped
    // to 0..10000; ignored without a frame.
    esSegImage(esImageObj* img, const RECT* frame, const RECT* crop);
    // Releases the cached bitmap; a crop drag on this picture ends.
    ~esSegImage() override;
    Z_NO_COPY(esSegImage);

    ZOBJECT_IDENTITY_DECL(esSegImage);

    void CollectStyles(esStyleSheet* sheet) const override;
    // Undo: 0x090B swaps the image and the crop point; others go to the rectangle.
    ES_SEG_STORED_OVERRIDES;
    // 0x0555 swaps the opacity, 0x0557 the image index; the image modifiers' records go to
    // them; others go to the holder.
    void* Undata(WORD& code, void* data, int& size) override;
    // Ends a crop drag on this picture.
    void unMPSave(zArchive& ar) override;
    void BuildEx(esSeg* from, float t) override;
    // The picture (clipped to the frame when cropped), then the frame path.
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    // The picture as a bitmap brush over the frame, then the holder's rectangle and pen.
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;

    esImageObj* GetImage() const { return m_pImage; }
    // The picture's base line, -1 without a picture.
    int GetBaseLine() const;
    ES_IMAGE_ATTRIB* GetImageAttrib() { return &m_attrib; }
    BYTE GetOpacity() const { return m_byOpacity; }
    const zRect& GetImageRect() const { return m_rcImage; }
    // The crop point, (0, 0) without one.
    POINT GetCropPoint() const;
    esBufMap* GetCachedBitmap() const { return m_pBufMap; }

    // Drops the cached bitmap; every change of image, crop, opacity or attributes calls it.
    void UpdateImage();
    // Another image, uncropped (0x090B recorded with an open history); 0 for null or the same.
    int ResetImage(const esImageObj* img);
    // Binds the modifiers to this picture: its attributes and its opacity byte.
    void MakeImageModifier(esImageModifiers* modifiers);
    // A new picture brush of the image with the segment matrix; null without an image.
    esPicBrush* MackPicBrush() const;
    // One step of dragging crop handle index to p (canvas coordinates): the frame edge moves
    // over the still picture, never past its edge nor past the opposite frame edge.
    void ClipImage(zPoint p, int index, UINT flags);
    // The crop handles: corner brackets and edge bars, white under black.
    void DrawClipBox(esRender* render);
    // A rectangle of the whole picture (pixels) narrowed to the cropped part.
    void GetSrcRect(zRect& r) const;
    // The whole picture's rectangle from the frame and the crop.
    void GetDestRect(zRect& r) const;
    // The picture to draw handed to use: the cached recoloured bitmap or the image's own. For
    // that call a PDF painter's image manager knows where the picture comes from.
    void GetImage(esRender* render, const std::function<void(Gdiplus::Image*)>& use);

    // The picture whose crop is being dragged, or null.
    static esSegImage* m_pClipping;

protected:
    void Build(int flag) override;
    // Two points (older files) or three.
    int IsStoredVertexCount(int n) const override { return n == 2 || n == 3; }
    // 1 for the attributes that need no recolouring at full opacity.
    int IsPlainAttrib() const;
    int LoadImageBrush(elfPage* page, elfSubject* subject);

    BYTE m_byOpacity = 255;
    esBufMap* m_pBufMap = nullptr;
    esImageObj* m_pImage = nullptr;
    ES_IMAGE_ATTRIB m_attrib;
    zRect m_rcImage;

private:
    void SetImageByIndex(WORD index);
    WORD ImageIndex() const;
};
