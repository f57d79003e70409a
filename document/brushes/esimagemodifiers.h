#pragma once
// Picture adjustments changed in place in a host's attribute record: brightness, contrast,
// transparency, coloration, two colour options, a filter, and sharpening or softening. Hosts
// are an image segment on a canvas and a picture or texture brush. The object is short-lived:
// a command builds one per selected shape, changes one value with its undo record (filed under
// the host, swapped on undo so one record serves undo and redo) and lets the host drop its
// prepared picture. It owns nothing; it does not draw.
//
// The segment and shape bindings, Revise and the segment refresh live with the segments
// (esimagemodifiers_hosts.cpp), which stand above the brushes.
#include <windows.h>

#include "document/core/esimageattrib.h"

class esObject;
class esShapeBase;
class esSegImage;
class esImgBrush;
class esStyleSheet;

// Undo codes the modifiers file (the previous value) and take back in Undata.
const WORD ES_UNDO_IMGMOD_ATTRIB = 1360;     // the whole record, 8 bytes
const WORD ES_UNDO_IMGMOD_FILTER = 1361;     // bits 24-31, 1 byte
const WORD ES_UNDO_IMGMOD_BRIGHT = 1362;     // bits 16-23, 1 byte
const WORD ES_UNDO_IMGMOD_CONTRAST = 1363;   // bits 8-15, 1 byte
const WORD ES_UNDO_IMGMOD_COLORATION = 1364; // word 1, 4 bytes
const WORD ES_UNDO_IMGMOD_OPTIONS = 1366;    // bits 0-4, 1 byte
// Transparency (1 byte) and the picture's index (2 bytes) are the host's own records.
const WORD ES_UNDO_IMGMOD_SEG_TRANSPARENCY = 1365;
const WORD ES_UNDO_IMGMOD_BRUSH_TRANSPARENCY = 1345;
const WORD ES_UNDO_IMGMOD_IMAGE_INDEX = 1367;

class esImageModifiers
{
public:
    // Invalid until bound.
    esImageModifiers() = default;
    // A holder (0x3908) of an image segment binds to the segment; a path (0x330F) whose brush is
    // a picture or texture brush holding a bitmap binds to the brush; anything else (null
    // included) leaves the modifiers invalid.
    explicit esImageModifiers(esShapeBase* shape);
    explicit esImageModifiers(esSegImage* segment);
    explicit esImageModifiers(esImgBrush* brush);

    void Set(esObject* owner, ES_IMAGE_ATTRIB* attributes, BYTE* transparency);
    int IsValid() const { return m_pTransparency && m_pOwner && m_pAttributes ? 1 : 0; }
    esObject* GetOwner() const { return m_pOwner; }

    // Readers: 0 when invalid, except the filter index (-1).
    int GetFilterIndex() const;
    int GetBright() const;
    int GetContrast() const;
    int GetTransparency() const;
    DWORD GetColoration() const;
    int GetHue() const;
    int GetSaturation() const;
    int GetImageOptions() const;
    // The low byte as sign (0x80) and magnitude (0x7F scaled to 50): -50 to 50.
    static int GetRgbaValue(DWORD v);

    // Each answers 1 when it changed the stored value, 0 when invalid or unchanged.
    int SetFilterIndex(int index);
    int SetImageOptions(int options);
    int SetBright(int value);
    int SetContrast(int value);
    int SetTransparency(int percent);
    int SetColoration(DWORD color);
    // Hue and saturation are not adjustable on their own: always 0, nothing changes.
    int SetHue(int) { return 0; }
    int SetSaturation(int) { return 0; }

    // Replaces the host's bitmap by a sharpened (sharpen != 0) or softened copy registered in
    // the sheet's image list: 1 when the host's picture changed.
    int Revise(esStyleSheet* sheet, double amount, int sharpen);
    // Takes back a record the modifiers filed (swapping it with the current value): 1 when the
    // code is one of theirs and the record is long enough, else 0.
    int Undata(WORD code, void* data, int size);

protected:
    // Makes a valid host drop its prepared picture.
    void ResetImage();

private:
    esImgBrush* BrushHost() const;
    // The segment host's refresh (defined with the segments).
    void ResetSegmentImage();
    // Files the previous value under the owner when a history is open.
    void Record(WORD code, const void* old, int length) const;
    // Sets bits [shift, shift+8) of word 0 to value with a one-byte record: 1 when it changed.
    int SetByte(int shift, BYTE value, WORD code);

    BYTE* m_pTransparency = nullptr;
    esObject* m_pOwner = nullptr;
    ES_IMAGE_ATTRIB* m_pAttributes = nullptr;
};
