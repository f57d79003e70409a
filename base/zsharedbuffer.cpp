// Reference-counted heap blocks and the shared strings over them.
#include "base/zsharedbuffer.h"

zWSharedString::zWSharedString(const WCHAR* text, unsigned n) : m_pBuffer(new zSharedStrBuffer(text, n))
{
    m_pBuffer->AddRef();
}

zWSharedString::zWSharedString(zSharedStrBuffer* buffer) : m_pBuffer(buffer)
{
    if (m_pBuffer) m_pBuffer->AddRef();
}

zWSharedString::zWSharedString(const zWSharedString& other) : m_pBuffer(other.m_pBuffer)
{
    if (m_pBuffer) m_pBuffer->AddRef();
}

zWSharedString& zWSharedString::operator=(const zWSharedString& other)
{
    // Take the new reference first so that assigning a handle to itself keeps its buffer alive.
    zSharedStrBuffer* old = m_pBuffer;
    m_pBuffer = other.m_pBuffer;
    if (m_pBuffer) m_pBuffer->AddRef();
    if (old) old->Release();
    return *this;
}

zWSharedString::~zWSharedString()
{
    if (m_pBuffer) m_pBuffer->Release();
}

unsigned zWSharedString::GetLenght() const
{
    return m_pBuffer ? m_pBuffer->GetBufferSize() : 0;
}

const WCHAR* zWSharedString::GetString() const
{
    return m_pBuffer ? (const WCHAR*)*m_pBuffer : nullptr;
}
