// The reply reader: field lookups in one JSON object, with the reader's error codes.
#include "web/ewjsondata.h"
#include <climits>
#include <cpprest/asyncrt_utils.h>

namespace
{
struct ewReaderText
{
    // Fail looks a row up by the text of this code. A code without a row still throws, but with an
    // empty message.
    const WCHAR* code;
    const WCHAR* before;
    const WCHAR* after;
};

// The name goes between the two parts: a "%" in a field name stays text.
const ewReaderText kReaderTexts[] = {
    {u"E101", u"Not found field \"", u"\""},
    {u"E102", u"The field \"", u"\" is not a string type."},
    {u"E103", u"The field \"", u"\" is not a intger type."},
    {u"E104", u"error: The field \"", u"\" is not a boolean type."},
    {u"E105", u"The field \"", u"\" is not a object type."},
    {u"E106", u"The field \"", u"\" is not a array type."},
    {u"E108", u"Not found object \"", u"\""},
    {u"E109", u"The field \"", u"\" is not convert to intger type."},
};

// A number written without fraction or exponent that fits an int.
bool IsWholeInt(const web::json::value& v)
{
    // The value must be a number before as_number may be called on it. 2.5 stops here, while
    // 3000000000 passes and is refused by the int32 check below.
    if (!v.is_number() || !v.is_integer()) return false;
    const web::json::number& n = v.as_number();
    return n.is_int32();
}
} // namespace

// A null pointer and a JSON null both give 5, so GetType can pass on the result of Find unchecked.
int ewJsonKind(const web::json::value* value)
{
    if (!value) return 5;
    switch (value->type())
    {
    case web::json::value::Number: return 0;
    case web::json::value::Boolean: return 1;
    case web::json::value::String: return 2;
    case web::json::value::Object: return 3;
    case web::json::value::Array: return 4;
    case web::json::value::Null: return 5;
    default: return 6;
    }
}

ewJsonData::ewJsonData(zqInterfaceAgent* agent, const web::json::value* value)
    : ewJsonData(agent, value, std::make_shared<text_pool>())
{
}

// EnumArray and EnumObject use this one to hand their own pool on, so a text read inside a
// callback outlives the reader made for that call.
ewJsonData::ewJsonData(zqInterfaceAgent* agent, const web::json::value* value, std::shared_ptr<text_pool> pool)
    : m_pAgent(agent), m_pValue(value), m_pPool(std::move(pool))
{
}

const web::json::value* ewJsonData::Find(const zwstr& name) const
{
    // as_object throws on any other kind, so a reader over a plain array element such as 7 finds
    // no field instead.
    if (!m_pValue || !m_pValue->is_object()) return nullptr;
    const WCHAR* text = name;
    std::string key = utility::conversions::utf16_to_utf8(std::u16string(text ? text : u""));
    const web::json::object& object = m_pValue->as_object();
    auto it = object.find(key);
    // A field present as null counts as missing: GetString on {"a": null} reports E101, not E102.
    if (it == object.end() || it->second.is_null()) return nullptr;
    return &it->second;
}

void ewJsonData::Fail(const WCHAR* code, const zwstr& name)
{
    std::u16string message;
    for (const ewReaderText& t : kReaderTexts)
        if (std::u16string(t.code) == code)
        {
            const WCHAR* n = name;
            message = std::u16string(t.before) + (n ? n : u"") + t.after;
        }
    if (m_pAgent) m_pAgent->set_error_message(code, zwstr(message));
    // The throw happens even without an agent. Callers catch an int, and the details are only on
    // the agent.
    throw 0;
}

const web::json::value& ewJsonData::Need(const zwstr& name, const WCHAR* code)
{
    const web::json::value* v = Find(name);
    if (!v) Fail(code, name);
    // Fail does not return, so v is not null here.
    return *v;
}

const WCHAR* ewJsonData::GetString(zwstr name)
{
    const web::json::value& v = Need(name, u"E101");
    if (!v.is_string()) Fail(u"E102", name);
    // A deque keeps its elements in place when it grows at the end, so pointers handed out earlier
    // stay valid. A vector could move short strings and break them.
    m_pPool->push_back(utility::conversions::utf8_to_utf16(v.as_string()));
    return m_pPool->back().c_str();
}

int ewJsonData::GetIntger(zwstr name)
{
    const web::json::value& v = Need(name, u"E101");
    if (!IsWholeInt(v)) Fail(u"E103", name);
    return v.as_number().to_int32();
}

int ewJsonData::GetBoolean(zwstr name)
{
    const web::json::value& v = Need(name, u"E101");
    if (!v.is_boolean()) Fail(u"E104", name);
    return v.as_bool() ? 1 : 0;
}

// The lenient form of GetIntger: true gives 1 and the text "12" gives 12, where GetIntger fails
// with E103. Text without leading digits gives 0 rather than an error; 2.5, objects and arrays end
// in E109.
int ewJsonData::ToIntger(zwstr name)
{
    const web::json::value& v = Need(name, u"E101");
    if (IsWholeInt(v)) return v.as_number().to_int32();
    if (v.is_boolean()) return v.as_bool() ? 1 : 0;
    if (v.is_string())
    {
        std::u16string text = utility::conversions::utf8_to_utf16(v.as_string());
        return _wtoi(text.c_str());
    }
    Fail(u"E109", name);
}

// Returns the number of elements, null ones included, even when fn is empty. A failure inside fn
// throws through the loop, so later elements are not visited.
int ewJsonData::EnumArray(zwstr name, reader_fn fn)
{
    const web::json::value& v = Need(name, u"E101");
    if (!v.is_array()) Fail(u"E106", name);
    const web::json::array& elements = v.as_array();
    int count = 0;
    for (const web::json::value& element : elements)
    {
        ewJsonData reader(m_pAgent, &element, m_pPool);
        if (fn) fn(reader);
        if (count < INT_MAX) ++count;
    }
    return count;
}

void ewJsonData::EnumObject(zwstr name, reader_fn fn)
{
    // A missing object has its own code, E108; a field of another kind gives E105.
    const web::json::value& v = Need(name, u"E108");
    if (!v.is_object()) Fail(u"E105", name);
    ewJsonData reader(m_pAgent, &v, m_pPool);
    if (fn) fn(reader);
}

// Never fails: a missing field gives 5, the same as null.
int ewJsonData::GetType(zwstr name)
{
    return ewJsonKind(Find(name));
}
