/*
 * Reads and changes an object's picture adjustments through the pointers handed to Set: four
 * values packed into one flags word, a colour and a separate transparency byte. The getters
 * convert stored bytes to slider values or return a fixed result when IsValid fails. A setter
 * compares with the stored value, records the old one for undo, writes the new one and calls
 * ResetImage, in that order. Undata swaps a recorded block with the current value and then resets
 * the image too.
 */
#include "document/brushes/esimagemodifiers.h"

#include "document/brushes/esbrush.h"
#include "document/core/esobject.h"
#include "document/core/esundo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

esImageModifiers::esImageModifiers(esImgBrush* brush)
{
    if (brush) brush->MakeImageModifier(this);
}

// Keeps the bare pointers without copying what they point to, so the setters write straight into
// the owner's data and that data must outlive this use.
void esImageModifiers::Set(esObject* owner, ES_IMAGE_ATTRIB* attributes, BYTE* transparency)
{
    m_pOwner = owner;
    m_pAttributes = attributes;
    m_pTransparency = transparency;
}

esImgBrush* esImageModifiers::BrushHost() const
{
    // Null for an owner of another type; this picks the undo code in SetTransparency and the route
    // in ResetImage.
    return dynamic_cast<esImgBrush*>(m_pOwner);
}

// ---------------------------------------------------------------- readers

int esImageModifiers::GetRgbaValue(DWORD v)
{
    // Bit 7 is the sign and the low seven bits the size, scaled from 0..127 to 0..50: 0xC0 has
    // size 64 and gives -25. Higher bits are masked off, so callers may pass a colour that is
    // merely shifted.
    const int magnitude = (int)(v & 0x7F) * 50 / 127;
    return (v & 0x80) ? -magnitude : magnitude;
}

int esImageModifiers::GetFilterIndex() const
{
    return IsValid() ? (int)(m_pAttributes->flags >> 24) : -1;
}

int esImageModifiers::GetBright() const
{
    // The byte is centred on 128: 1 gives -50, 128 gives 0 and 255 gives 50.
    return IsValid() ? ((int)((m_pAttributes->flags >> 16) & 0xFF) - 128) * 50 / 127 : 0;
}

int esImageModifiers::GetContrast() const
{
    return IsValid() ? ((int)((m_pAttributes->flags >> 8) & 0xFF) - 128) * 50 / 127 : 0;
}

int esImageModifiers::GetTransparency() const
{
    // The stored byte is opacity, so the scale is reversed: 255 gives 0 percent and 0 gives 100.
    return IsValid() ? (255 - (int)*m_pTransparency) * 100 / 255 : 0;
}

DWORD esImageModifiers::GetColoration() const
{
    return IsValid() ? m_pAttributes->color : 0;
}

int esImageModifiers::GetHue() const
{
    return IsValid() ? GetRgbaValue(m_pAttributes->color >> 16) : 0;
}

int esImageModifiers::GetSaturation() const
{
    return IsValid() ? GetRgbaValue(m_pAttributes->color >> 8) : 0;
}

int esImageModifiers::GetImageOptions() const
{
    return IsValid() ? (int)(m_pAttributes->flags & 0x1F) : 0;
}

// ---------------------------------------------------------------- changes

void esImageModifiers::Record(WORD code, const void* old, int length) const
{
    esUndo* undo = esObject::GetUndo();
    // Without an undo object or memory for the block, the caller's change still goes ahead, but
    // unrecorded.
    if (!undo) return;
    // The block swaps with the current value in Undata, so one record serves undo and redo.
    void* block = std::malloc((size_t)length);
    if (!block) return;
    std::memcpy(block, old, (size_t)length);
    undo->Rec_Data(m_pOwner, code, block, length);
}

int esImageModifiers::SetByte(int shift, BYTE value, WORD code)
{
    if (!IsValid()) return 0;
    const BYTE old = (BYTE)(m_pAttributes->flags >> shift);
    // An equal value ends here, so it adds no undo record and rebuilds no image.
    if (old == value) return 0;
    Record(code, &old, 1);
    m_pAttributes->flags = (m_pAttributes->flags & ~(0xFFu << shift)) | ((DWORD)value << shift);
    ResetImage();
    return 1;
}

int esImageModifiers::SetFilterIndex(int index)
{
    return SetByte(24, (BYTE)index, ES_UNDO_IMGMOD_FILTER);
}

// Slider values outside -50..50 would wrap the stored byte; they are held to the range.
static BYTE SliderByte(int value)
{
    value = std::clamp(value, -50, 50);
    // -50 gives 1, 0 gives 128 and 50 gives 255.
    return (BYTE)(value * 127 / 50 + 128);
}

int esImageModifiers::SetBright(int value)
{
    return SetByte(16, SliderByte(value), ES_UNDO_IMGMOD_BRIGHT);
}

int esImageModifiers::SetContrast(int value)
{
    return SetByte(8, SliderByte(value), ES_UNDO_IMGMOD_CONTRAST);
}

int esImageModifiers::SetImageOptions(int options)
{
    if (!IsValid()) return 0;
    // Two bits can be set, but all five are compared and replaced: 0x1D with options 1 becomes 1.
    const DWORD wanted = (DWORD)options & 3;
    const BYTE old = (BYTE)(m_pAttributes->flags & 0x1F);
    if (old == wanted) return 0;
    Record(ES_UNDO_IMGMOD_OPTIONS, &old, 1);
    m_pAttributes->flags = (m_pAttributes->flags & ~0x1Fu) | wanted;
    ResetImage();
    return 1;
}

int esImageModifiers::SetTransparency(int percent)
{
    if (!IsValid()) return 0;
    percent = std::clamp(percent, 0, 100);
    // 30 percent is stored as 70 * 255 / 100 = 178, which reads back as 30.
    const BYTE value = (BYTE)((100 - percent) * 255 / 100);
    const BYTE old = *m_pTransparency;
    if (old == value) return 0;
    Record(BrushHost() ? ES_UNDO_IMGMOD_BRUSH_TRANSPARENCY : ES_UNDO_IMGMOD_SEG_TRANSPARENCY, &old, 1);
    *m_pTransparency = value;
    ResetImage();
    return 1;
}

int esImageModifiers::SetColoration(DWORD color)
{
    if (!IsValid()) return 0;
    const DWORD old = m_pAttributes->color;
    if (old == color) return 0;
    Record(ES_UNDO_IMGMOD_COLORATION, &old, 4);
    m_pAttributes->color = color;
    ResetImage();
    return 1;
}

// ---------------------------------------------------------------- undo

int esImageModifiers::Undata(WORD code, void* data, int size)
{
    if (!IsValid() || !data) return 0;
    BYTE* bytes = static_cast<BYTE*>(data);
    DWORD& flags = m_pAttributes->flags;
    auto swapByte = [&](int shift, DWORD mask) {
        const BYTE now = (BYTE)((flags >> shift) & mask);
        // The mask protects the neighbouring bits. If the options are 3 and the block holds 1, the
        // options become 1 and the block 3; a second call swaps them back.
        flags = (flags & ~(mask << shift)) | (((DWORD)bytes[0] & mask) << shift);
        bytes[0] = now;
    };
    switch (code)
    {
    case ES_UNDO_IMGMOD_ATTRIB:
    {
        // The size is checked before copying, so a short block changes nothing.
        if (size < (int)sizeof(ES_IMAGE_ATTRIB)) return 0;
        ES_IMAGE_ATTRIB now = *m_pAttributes;
        std::memcpy(m_pAttributes, data, sizeof now);
        std::memcpy(data, &now, sizeof now);
        break;
    }
    case ES_UNDO_IMGMOD_FILTER:
    case ES_UNDO_IMGMOD_BRIGHT:
    case ES_UNDO_IMGMOD_CONTRAST:
        if (size < 1) return 0;
        swapByte(code == ES_UNDO_IMGMOD_FILTER ? 24 : code == ES_UNDO_IMGMOD_BRIGHT ? 16 : 8, 0xFF);
        break;
    case ES_UNDO_IMGMOD_OPTIONS:
        if (size < 1) return 0;
        swapByte(0, 0x1F);
        break;
    case ES_UNDO_IMGMOD_COLORATION:
    {
        if (size < 4) return 0;
        const DWORD now = m_pAttributes->color;
        std::memcpy(&m_pAttributes->color, data, 4);
        std::memcpy(data, &now, 4);
        break;
    }
    // A code without a case above leaves data and image untouched.
    default: return 0;
    }
    ResetImage();
    return 1;
}

void esImageModifiers::ResetImage()
{
    if (!IsValid()) return;
    if (esImgBrush* brush = BrushHost())
        brush->UpdateImage();
    else
        ResetSegmentImage();
}
