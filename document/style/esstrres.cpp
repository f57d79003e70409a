// The string resource's copies and equality.
#include "document/style/esstrres.h"
#include <cstring>
#include "document/style/esstylelist.h"

esStrRes::esStrRes(const WCHAR* text) : m_strText(text) {}

esStrRes::esStrRes(const WCHAR* text, int length) : m_wIndex(0)
{
    if (text && length > 0) m_strText.SetString(text, length);
}

esStrRes* esStrRes::Clone() const
{
    return esCopyOutOfList(*this);
}

int esStrRes::IsEqual(const esStrRes* other) const
{
    if (!other || GetLength() != other->GetLength()) return 0;
    return std::memcmp((const WCHAR*)m_strText, (const WCHAR*)other->m_strText, (size_t)GetLength() * sizeof(WCHAR)) == 0;
}

int esStrRes::IsEqualString(const WCHAR* text) const
{
    return m_strText == text;
}
