/*
 * Builds a reply as a tree of values and lets request code read it by field name. A test assembles
 * the tree with the static makers and Set, then puts a Reader on the root; each named read is a
 * lookup among that one value's members. EnumArray and EnumObject go a level down by giving the
 * callback a Reader on the child that shares the same agent. Readers hold bare pointers, so the
 * tree and the agent must outlive them and the tree must stay unchanged while it is read. A read
 * that fails ends in Fail, which tells the agent first and then throws.
 */
#pragma once
// A reply reader for tests and fuzzing: a small in-memory value tree served through zqJosnData
// with the error rules of the service's reader (the code and message set on the agent, then an
// int thrown), so that request classes can be driven without a JSON library or a network.
#include <windows.h>
#include <cmath>
#include <string>
#include <utility>
#include <vector>
#include "base/zstring.h"
#include "document/exam/rest/zqbase.h"
#include "document/exam/rest/zqjson.h"

namespace zqtest
{
// One reply value. Members keep their order; a repeated name finds its first member.
struct Value
{
    // GetType hands these numbers out as plain ints, so renumbering them changes what request
    // classes see.
    enum Kind
    {
        Number = 0,
        Boolean = 1,
        String = 2,
        Object = 3,
        Array = 4,
        Null = 5,
        Other = 6,
    };
    Kind kind = Null;
    double number = 0;
    bool boolean = false;
    std::u16string text;
    // An object's members, names and values side by side.
    std::vector<std::u16string> names;
    // Runs parallel to names: the member at an index belongs to the name at that index, so both
    // must grow together, as Set does.
    std::vector<Value> members;
    std::vector<Value> elements;

    static Value Num(double n)
    {
        Value v;
        v.kind = Number;
        v.number = n;
        return v;
    }
    static Value Bool(bool b)
    {
        Value v;
        v.kind = Boolean;
        v.boolean = b;
        return v;
    }
    static Value Str(const std::u16string& s)
    {
        Value v;
        v.kind = String;
        v.text = s;
        return v;
    }
    static Value Obj()
    {
        Value v;
        v.kind = Object;
        return v;
    }
    static Value Arr()
    {
        Value v;
        v.kind = Array;
        return v;
    }
    // Appends without looking for an earlier member of that name, and returns the object itself so
    // that calls can be chained.
    Value& Set(const std::u16string& name, Value v)
    {
        names.push_back(name);
        members.push_back(std::move(v));
        return *this;
    }
    // Gives null for anything but an object, so a named read on an array element that is a bare
    // number fails as a missing field. The pointer leads into members and is invalidated when Set
    // grows that vector.
    const Value* Find(const std::u16string& name) const
    {
        if (kind != Object) return nullptr;
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return &members[i];
        return nullptr;
    }
};

class Reader : public zqJosnData
{
public:
    Reader(zqInterfaceAgent* agent, const Value* value) : m_pAgent(agent), m_pValue(value) {}
    Reader(const Reader&) = default;
    ~Reader() = default;

    const WCHAR* GetString(zwstr name) override
    {
        const Value* v = Field(name, u"E101");
        if (v->kind != Value::String) Fail(u"E102", name);
        // Points into the tree's own text: good only while that value lives unchanged.
        return v->text.c_str();
    }
    int GetIntger(zwstr name) override
    {
        const Value* v = Field(name, u"E101");
        // The whole-number test also guards the cast below: 3.0 reads as 3, while 2.5 or
        // 3000000000 ends in E103.
        if (v->kind != Value::Number || !IsWhole(v->number)) Fail(u"E103", name);
        return (int)v->number;
    }
    int GetBoolean(zwstr name) override
    {
        const Value* v = Field(name, u"E101");
        if (v->kind != Value::Boolean) Fail(u"E104", name);
        return v->boolean ? 1 : 0;
    }
    // The lenient read: true gives 1, and the text "12ab" gives 12. A fraction leaves the switch
    // by its break and fails with E109, as objects and arrays do.
    int ToIntger(zwstr name) override
    {
        const Value* v = Field(name, u"E101");
        switch (v->kind)
        {
        case Value::Number:
            if (!IsWhole(v->number)) break;
            return (int)v->number;
        case Value::Boolean:
            return v->boolean ? 1 : 0;
        case Value::String:
            return LeadingNumber(v->text);
        default:
            break;
        }
        Fail(u"E109", name);
        return 0;
    }
    // Calls fn once per element, in order, and returns the count. An int thrown inside fn passes
    // straight through, so the remaining elements are not visited.
    int EnumArray(zwstr name, reader_fn fn) override
    {
        const Value* v = Field(name, u"E101");
        if (v->kind != Value::Array) Fail(u"E106", name);
        for (const Value& element : v->elements)
        {
            Reader inner(m_pAgent, &element);
            fn(inner);
        }
        return (int)v->elements.size();
    }
    void EnumObject(zwstr name, reader_fn fn) override
    {
        // A missing object has its own code, E108, where the other reads use E101.
        const Value* v = Field(name, u"E108");
        if (v->kind != Value::Object) Fail(u"E105", name);
        Reader inner(m_pAgent, v);
        fn(inner);
    }
    // Never fails: an absent field, an explicit null and a reader without a value all give Null.
    int GetType(zwstr name) override
    {
        const Value* v = m_pValue ? m_pValue->Find(Key(name)) : nullptr;
        return v ? (int)v->kind : (int)Value::Null;
    }

    // The message of each reader code, with the field name in place of %s.
    static std::u16string Message(const std::u16string& code, const std::u16string& field)
    {
        static const struct
        {
            const char16_t* code;
            const char16_t* before;
            const char16_t* after;
        } kTexts[] = {
            {u"E101", u"Not found field \"", u"\""},
            {u"E102", u"The field \"", u"\" is not a string type."},
            {u"E103", u"The field \"", u"\" is not a intger type."},
            {u"E104", u"error: The field \"", u"\" is not a boolean type."},
            {u"E105", u"The field \"", u"\" is not a object type."},
            {u"E106", u"The field \"", u"\" is not a array type."},
            {u"E108", u"Not found object \"", u"\""},
            {u"E109", u"The field \"", u"\" is not convert to intger type."},
        };
        for (const auto& t : kTexts)
            if (code == t.code) return t.before + field + t.after;
        return field;
    }

private:
    static std::u16string Key(const zwstr& name)
    {
        // A null name becomes the empty name; otherwise the length is taken from the string, not
        // from a terminator.
        const WCHAR* p = name;
        return p ? std::u16string(p, (size_t)name.GetLength()) : std::u16string();
    }
    // Infinities and NaN are refused first, and the bounds are those of a 32-bit int, so the
    // callers' casts are well defined.
    static bool IsWhole(double n) { return std::isfinite(n) && n == std::floor(n) && n >= -2147483648.0 && n <= 2147483647.0; }
    // As _wtoi reads: blanks, a sign, then digits; 0 when there are none.
    static int LeadingNumber(const std::u16string& s)
    {
        size_t i = 0;
        while (i < s.size() && (s[i] == u' ' || (s[i] >= u'\t' && s[i] <= u'\r')))
            ++i;
        bool negative = false;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) negative = s[i++] == u'-';
        long long value = 0;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
        {
            // Stops accumulating past ten digits or so, which keeps value from overflowing; it is
            // by then beyond the int range and is clamped below.
            if (value < 10000000000LL) value = value * 10 + (s[i] - u'0');
            ++i;
        }
        if (negative) value = -value;
        if (value > 2147483647LL) return 2147483647;
        if (value < -2147483648LL) return (int)-2147483648LL;
        return (int)value;
    }
    // An explicit null counts as missing. Since Fail does not return, the result is never null and
    // the getters use it unchecked.
    const Value* Field(const zwstr& name, const char16_t* missingCode)
    {
        const Value* v = m_pValue ? m_pValue->Find(Key(name)) : nullptr;
        if (!v || v->kind == Value::Null) Fail(missingCode, name);
        return v;
    }
    [[noreturn]] void Fail(const char16_t* code, const zwstr& name)
    {
        std::u16string message = Message(code, Key(name));
        if (m_pAgent) m_pAgent->set_error_message(code, message.c_str());
        // The number thrown is the code's three digits: E103 gives 1 * 100 + 0 * 10 + 3 = 103.
        throw (int)(code[1] - u'0') * 100 + (code[2] - u'0') * 10 + (code[3] - u'0');
    }

    zqInterfaceAgent* m_pAgent;
    const Value* m_pValue;
};
} // namespace zqtest
