// Parameter values of service requests and the reply reader's Base64 field.
#include "document/exam/rest/zqjson.h"
#include <climits>
#include <stdexcept>
#include "base/zencoder.h"
#include "base/zmemory.h"
#include "base/zsharedbuffer.h"

namespace
{
std::u16string Key(const zwstr& name)
{
    const WCHAR* p = name;
    return p ? std::u16string(p, (size_t)name.GetLength()) : std::u16string();
}

size_t TextLength(const WCHAR* text)
{
    return text ? std::char_traits<WCHAR>::length(text) : 0;
}

bool IsBase64Letter(WCHAR c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' ||
           c == u'/';
}

// The Base64 characters of text without its line breaks, when they form whole groups of four in
// which "=" only closes the last group ("x===" is no group). The base decoder trusts its input,
// so anything else must not reach it.
bool CompactBase64(const WCHAR* text, size_t n, std::u16string& out)
{
    out.clear();
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
    {
        WCHAR c = text[i];
        if (c == u'\r' || c == u'\n') continue;
        if (!IsBase64Letter(c) && c != u'=') return false;
        out += c;
    }
    if (out.size() % 4 != 0) return false;
    for (size_t g = 0; g < out.size(); g += 4)
    {
        const bool last = g + 4 == out.size();
        const WCHAR* q = out.data() + g;
        if (q[0] == u'=' || q[1] == u'=') return false;
        if (q[2] == u'=' && q[3] != u'=') return false;
        if (q[3] == u'=' && !last) return false;
    }
    return true;
}
} // namespace

// ----------------------------------------------------------------------------------- zqJsonValue
zqJsonValue::zqJsonValue(const zwstr& name, enm_value_type kind) : m_strName(name), m_nType(kind) {}

zqJsonValue::zqJsonValue(const zqJsonValue& other) : m_strName(other.m_strName), m_nType(other.m_nType) {}

zqJsonValue& zqJsonValue::operator=(const zqJsonValue& other)
{
    m_strName = other.m_strName;
    m_nType = other.m_nType;
    return *this;
}

zqJsonValue::~zqJsonValue() {}

const WCHAR* zqJsonValue::AsString() const
{
    return static_cast<const zqString*>(this)->GetString();
}

int zqJsonValue::AsIntger() const
{
    return static_cast<const zqIntger*>(this)->GetIntger();
}

const zqJsonObject& zqJsonValue::AsObject() const
{
    return *static_cast<const zqJsonObject*>(this);
}

// -------------------------------------------------------------------------------------- zqString
zqString::zqString(const zwstr& name, const zwstr& text)
    : zqJsonValue(name, enm_value_string), m_strValue((const WCHAR*)text, (unsigned)text.GetLength())
{
}

zqString::zqString(const zwstr& name, const zSharedStrBuffer* buffer)
    : zqJsonValue(name, enm_value_string), m_strValue(const_cast<zSharedStrBuffer*>(buffer))
{
}

zqString::zqString(const zwstr& name, const zWSharedString& text)
    : zqJsonValue(name, enm_value_string), m_strValue(text)
{
}

zqString::zqString(const zqString& other) : zqJsonValue(other), m_strValue(other.m_strValue) {}

void zqString::operator=(const zqString& other)
{
    m_strName = other.m_strName;
    m_strValue = other.m_strValue;
}

zqString::~zqString() {}

const WCHAR* zqString::GetString() const
{
    const WCHAR* text = m_strValue.GetString();
    return text ? text : u"";
}

zqJsonValue* zqString::Clone() const
{
    return new zqString(*this);
}

// -------------------------------------------------------------------------------------- zqIntger
zqIntger::zqIntger(const zwstr& name, int value) : zqJsonValue(name, enm_value_intger), m_nValue(value) {}

zqIntger::zqIntger(const zqIntger& other) : zqJsonValue(other), m_nValue(other.m_nValue) {}

void zqIntger::operator=(const zqIntger& other)
{
    m_strName = other.m_strName;
    m_nValue = other.m_nValue;
}

zqIntger::~zqIntger() {}

zqJsonValue* zqIntger::Clone() const
{
    return new zqIntger(*this);
}

// ---------------------------------------------------------------------------------- zqJsonObject
zqJsonObject::zqJsonObject(const zwstr& name) : zqJsonValue(name, enm_value_object), m_pValues(new value_map) {}

zqJsonObject::zqJsonObject(const zqJsonObject& other)
    : zqJsonValue(other.m_strName, enm_value_object), m_pValues(new value_map)
{
    CopyFrom(other);
}

void zqJsonObject::operator=(const zqJsonObject& other)
{
    CopyFrom(other);
}

zqJsonObject::~zqJsonObject()
{
    Clear();
    delete m_pValues;
}

void zqJsonObject::Clear()
{
    for (auto& entry : *m_pValues)
        delete entry.second;
    m_pValues->clear();
}

void zqJsonObject::CopyFrom(const zqJsonObject& other)
{
    // Copying an object into itself would clear what it copies from.
    if (&other == this) return;
    Clear();
    m_strName = other.m_strName;
    for (const auto& entry : *other.m_pValues)
        AddValue(entry.second->Clone());
}

zqJsonValue* zqJsonObject::Clone() const
{
    return new zqJsonObject(*this);
}

int zqJsonObject::GetCount() const
{
    return (int)m_pValues->size();
}

void zqJsonObject::Enum(const std::function<void(const zqJsonValue&)>& fn) const
{
    for (const auto& entry : *m_pValues)
        fn(*entry.second);
}

const zqJsonValue* zqJsonObject::at(const zwstr& name) const
{
    return m_pValues->at(Key(name));
}

void zqJsonObject::AddValue(zqJsonValue* value)
{
    if (!value) return;
    zqJsonValue*& slot = (*m_pValues)[Key(value->name())];
    if (slot == value) return;
    zqJsonValue* old = slot;
    slot = value;
    delete old;
}

void zqJsonObject::SetAt(const zwstr& name, int value)
{
    AddValue(new zqIntger(name, value));
}

void zqJsonObject::SetAt(const zwstr& name, const zSharedStrBuffer* buffer)
{
    if (buffer)
        AddValue(new zqString(name, buffer));
    else
        AddValue(new zqString(name, zwstr()));
}

void zqJsonObject::SetAt(const zwstr& name, const std::u16string& text)
{
    AddValue(new zqString(name, zwstr(text)));
}

void zqJsonObject::SetAt(const zwstr& name, const WCHAR* text)
{
    AddValue(new zqString(name, text ? zwstr(text) : zwstr()));
}

// ------------------------------------------------------------------------------------ zqJosnData
zMemory* zqJosnData::GetData(zwstr name)
{
    const WCHAR* text = GetString(name);
    size_t n = TextLength(text);
    std::u16string compact;
    if (!CompactBase64(text, n, compact) || compact.size() > UINT_MAX) return nullptr;
    zSharedBuffer<unsigned char>* decoded = zBase64::WDecode(compact.data(), (unsigned)compact.size());
    if (!decoded) return nullptr;
    unsigned length = decoded->GetBufferSize();
    unsigned char* bytes = decoded->Detach();
    delete decoded;
    return new zMemory(bytes, length, 4096);
}
