// Random bytes as a service reply and as a request's parameters. The reply's fields (any kinds,
// nested) are served by the test reader and read through every getter, the array and object
// enumerations and the Base64 field, alone and inside a request cycle: each failed read must set
// its code and throw, and GetData must give null or the decoded bytes, never crash or read past
// the text. The parameters become a tree built with SetAt and AddValue, copied, cloned and
// enumerated: every copy must list the same names and values, in ascending order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include "base/zmemory.h"
#include "base/zsharedbuffer.h"
#include "base/zstring.h"
#include "document/exam/rest/zqbase.h"
#include "document/exam/rest/zqjson.h"
#include "document/testing/zqreply_fixture.h"

namespace
{
class Bytes
{
public:
    Bytes(const uint8_t* data, size_t size) : m_p(data), m_n(size) {}
    bool Empty() const { return m_i >= m_n; }
    unsigned Byte() { return m_i < m_n ? m_p[m_i++] : 0; }
    // A short text, mostly of Base64 characters, line breaks and "=", sometimes anything.
    std::u16string Text()
    {
        static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\r\n";
        unsigned length = Byte() % 40;
        std::u16string s;
        for (unsigned i = 0; i < length && !Empty(); ++i)
        {
            unsigned b = Byte();
            if (b < 0xF0)
                s += char16_t(kChars[b % (sizeof(kChars) - 1)]);
            else
                s += char16_t(Byte() | (Byte() << 8));
        }
        return s;
    }
    std::u16string Name()
    {
        static const char16_t* kNames[] = {u"A", u"B", u"DATA", u"LIST", u"OBJ", u"USER_NO", u"USER", u""};
        unsigned b = Byte();
        if (b < 0xE0) return kNames[b % 8];
        return Text().substr(0, 6);
    }

private:
    const uint8_t* m_p;
    size_t m_n;
    size_t m_i = 0;
};

zqtest::Value MakeValue(Bytes& in, int depth)
{
    using zqtest::Value;
    unsigned kind = in.Byte() % (depth < 4 ? 7 : 5);
    switch (kind)
    {
    case 0:
    {
        static const double kNumbers[] = {0, 1, -1, 3.5, 2147483647.0, -2147483648.0, 2147483648.0, 1e300};
        unsigned b = in.Byte();
        return Value::Num(b < 0x80 ? double(int(b) - 64) : kNumbers[b % 8]);
    }
    case 1:
        return Value::Bool(in.Byte() & 1);
    case 2:
    case 3:
        return Value::Str(in.Text());
    case 4:
        return Value();
    case 5:
    {
        Value object = Value::Obj();
        unsigned count = in.Byte() % 6;
        for (unsigned i = 0; i < count && !in.Empty(); ++i)
        {
            std::u16string name = in.Name();
            object.Set(name, MakeValue(in, depth + 1));
        }
        return object;
    }
    default:
    {
        Value array = Value::Arr();
        unsigned count = in.Byte() % 5;
        for (unsigned i = 0; i < count && !in.Empty(); ++i)
            array.elements.push_back(MakeValue(in, depth + 1));
        return array;
    }
    }
}

class ReplyRequest : public zq_base
{
public:
    ReplyRequest() : zq_base(u"test/fuzz") { m_bTokenMode = FALSE; }
    int Initialize() override
    {
        get_param().SetAt(u"A", 1);
        return 1;
    }
    int Load(zqJosnData& data) override
    {
        ReadAll(data, 0);
        return 1;
    }
    const WCHAR* Code() const { return get_error_code(); }

    // Every getter on every name; a failure must leave a reader code on the request.
    void ReadAll(zqJosnData& data, int depth)
    {
        static const char16_t* kNames[] = {u"A", u"B", u"DATA", u"LIST", u"OBJ", u"USER_NO", u"USER", u"", u"MISSING"};
        for (const char16_t* name : kNames)
        {
            int type = data.GetType(name);
            if (type < 0 || type > 6) std::abort();
            Try([&] {
                const WCHAR* text = data.GetString(name);
                if (!text) std::abort();
            });
            Try([&] { data.GetIntger(name); });
            Try([&] {
                int b = data.GetBoolean(name);
                if (b != 0 && b != 1) std::abort();
            });
            Try([&] { data.ToIntger(name); });
            Try([&] {
                std::unique_ptr<zMemory> block(data.GetData(name));
                if (block && block->GetLength() < 0) std::abort();
            });
            if (depth < 5)
            {
                Try([&] {
                    int seen = 0;
                    int count = data.EnumArray(name, [&](zqJosnData& element) {
                        ++seen;
                        ReadAll(element, depth + 1);
                    });
                    if (count != seen) std::abort();
                });
                Try([&] { data.EnumObject(name, [&](zqJosnData& object) { ReadAll(object, depth + 1); }); });
            }
        }
    }

private:
    template <class F> void Try(F f)
    {
        try
        {
            f();
        }
        catch (int code)
        {
            // The code thrown is the one set on the request, one of the reader's.
            std::u16string thrown = u"E";
            thrown += char16_t(u'0' + code / 100);
            thrown += char16_t(u'0' + code / 10 % 10);
            thrown += char16_t(u'0' + code % 10);
            if (code < 101 || code > 109 || thrown != std::u16string(get_error_code())) std::abort();
        }
    }
};

class ServeVerb : public zqRestfulVerb
{
public:
    int get(zqInterfaceAgent* agent, int wait) override { return post(agent, wait); }
    int post(zqInterfaceAgent* agent, int) override
    {
        zqtest::Reader reader(agent, reply);
        return agent->Load(reader);
    }
    const zqtest::Value* reply = nullptr;
};

// Names may hold any code unit, a zero among them.
std::u16string NameOf(const zqJsonValue& v)
{
    return std::u16string((const WCHAR*)v.name(), (size_t)v.name().GetLength());
}

std::u16string Describe(const zqJsonValue& v)
{
    std::u16string out = u"<" + NameOf(v) + u":";
    if (v.IsIntger())
    {
        for (char c : std::to_string(v.AsIntger()))
            out += char16_t(c);
    }
    else if (v.IsString())
        out += v.AsString();
    else
        v.AsObject().Enum([&](const zqJsonValue& inner) { out += Describe(inner); });
    return out + u">";
}

// Names strictly ascending, each value filed under its own name.
void CheckOrder(const zqJsonObject& object)
{
    std::u16string previous;
    bool first = true;
    int count = 0;
    object.Enum([&](const zqJsonValue& v) {
        std::u16string name = NameOf(v);
        if (!first && !(previous < name)) std::abort();
        if (object.at(v.name()) != &v) std::abort();
        previous = name;
        first = false;
        ++count;
        if (v.IsObject()) CheckOrder(v.AsObject());
    });
    if (count != object.GetCount()) std::abort();
}

void BuildParams(Bytes& in, zqJsonObject& object, int depth)
{
    unsigned steps = in.Byte() % 12;
    for (unsigned i = 0; i < steps && !in.Empty(); ++i)
    {
        std::u16string name = in.Name();
        switch (in.Byte() % 9)
        {
        case 0:
            object.SetAt(name, int(in.Byte() | (in.Byte() << 8)) - 30000);
            break;
        case 1:
            object.SetAt(name, in.Text());
            break;
        case 2:
            object.SetAt(name, in.Text().c_str());
            break;
        case 3:
            object.SetAt(name, (const WCHAR*)nullptr);
            break;
        case 4:
        {
            std::u16string text = in.Text();
            zSharedStrBuffer* buffer = new zSharedStrBuffer(text.data(), (unsigned)text.size());
            buffer->AddRef();
            object.SetAt(name, in.Byte() & 1 ? buffer : nullptr);
            buffer->Release();
            break;
        }
        case 5:
            if (depth < 4)
            {
                auto* nested = new zqJsonObject(name);
                BuildParams(in, *nested, depth + 1);
                object.AddValue(nested);
            }
            break;
        case 6:
            try
            {
                // Adding the value already held must change nothing.
                const zqJsonValue* held = object.at(name);
                object.AddValue(const_cast<zqJsonValue*>(held));
                if (object.at(name) != held) std::abort();
            }
            catch (const std::out_of_range&)
            {
            }
            break;
        case 7:
            object.AddValue(zqIntger(name, 3).Clone());
            break;
        default:
            if (in.Byte() % 8 == 0) object.Clear();
            break;
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in(data, size);
    unsigned split = in.Byte();

    // The reply, read directly and through a request cycle.
    zqtest::Value reply = MakeValue(in, 0);
    {
        ReplyRequest request;
        zqMessenger agent(&request);
        zqtest::Reader reader(&agent, &reply);
        request.ReadAll(reader, 0);
    }
    {
        auto* verb = new ServeVerb;
        verb->reply = &reply;
        ReplyRequest request;
        if (request.post(1) != 1) std::abort();
        delete verb;
    }

    // The parameters.
    if (split & 1)
    {
        zqJsonObject params(u"jsonParam");
        BuildParams(in, params, 0);
        CheckOrder(params);
        zqJsonObject copy(params);
        std::unique_ptr<zqJsonValue> clone(params.Clone());
        zqJsonObject assigned(u"other");
        BuildParams(in, assigned, 0);
        assigned = params;
        zqJsonObject copied(u"x");
        copied.CopyFrom(params);
        std::u16string expected = Describe(params);
        const zqJsonValue* copies[] = {&copy, clone.get(), &assigned, &copied};
        for (const zqJsonValue* v : copies)
        {
            CheckOrder(v->AsObject());
            if (Describe(*v) != expected) std::abort();
        }
    }
    return 0;
}
