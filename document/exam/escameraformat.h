#pragma once
// The camera's value records: one picture format, the format chosen for capture (with its
// device's name and how it is shown), and a device with the formats it offers. They hold data
// only; the capture, the show and the set-up dialog pass them around and keep the chosen one
// in the settings.
#include "base/zarray.h"
#include "base/zstring.h"

// One picture format. Usable only at 24 or 16 bits per pixel.
struct CAMERA_FORMAT
{
    int width = 0;
    int height = 0;
    int bits = 0;

    int IsValid() const { return width > 0 && height > 0 && (bits == 24 || bits == 16) ? 1 : 0; }
    int IsEqual(const CAMERA_FORMAT& other) const
    {
        return width == other.width && height == other.height && bits == other.bits ? 1 : 0;
    }
    void Clear() { width = height = bits = 0; }
};

class esCameraFormat
{
public:
    // Bit 0 of the flags: the picture fills the window instead of keeping its aspect.
    static constexpr DWORD kFillWindow = 0x0001;

    esCameraFormat() = default;
    esCameraFormat(const zwstr& name, int width, int height, int bits) : m_strName(name)
    {
        m_format.width = width;
        m_format.height = height;
        m_format.bits = bits;
    }
    esCameraFormat(const esCameraFormat& other) = default;
    esCameraFormat& operator=(const esCameraFormat& other) = default;

    int IsFillWindow() const { return (int)(m_dwFlags & kFillWindow); }
    // The same device (exact spelling) and picture format; the flags are not compared.
    int IsEqualFormat(const esCameraFormat& other) const;
    // A device name and a usable picture format.
    int IsValid() const { return !m_strName.IsEmpty() && m_format.IsValid() ? 1 : 0; }
    void Reset();

    zwstr m_strName;
    DWORD m_dwFlags = 0;
    CAMERA_FORMAT m_format;
};

// A capture device and the formats it offers, in the order given (unchecked, duplicates kept).
class esCameraDevice
{
public:
    explicit esCameraDevice(const zwstr& name) : m_strName(name) {}
    esCameraDevice(const esCameraDevice& other) = default;
    esCameraDevice& operator=(const esCameraDevice& other) = default;

    void AddFormat(int width, int height, int bits);
    // 0 <= index < GetFormatCount().
    const CAMERA_FORMAT& GetFormat(int index) const { return m_formats[(unsigned)index]; }
    int GetFormatCount() const { return (int)m_formats.GetCount(); }
    const zwstr& GetName() const { return m_strName; }

    zwstr m_strName;

private:
    zArray<CAMERA_FORMAT> m_formats{10};
};
