// The camera's value records.
#include "document/exam/escameraformat.h"

int esCameraFormat::IsEqualFormat(const esCameraFormat& other) const
{
    return m_strName.Compare(other.m_strName) == 0 && m_format.IsEqual(other.m_format) ? 1 : 0;
}

void esCameraFormat::Reset()
{
    m_dwFlags = 0;
    m_strName.Empty();
    m_format.Clear();
}

void esCameraDevice::AddFormat(int width, int height, int bits)
{
    CAMERA_FORMAT format;
    format.width = width;
    format.height = height;
    format.bits = bits;
    m_formats.Add(format);
}
