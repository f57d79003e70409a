/*
 * Request passes the two virtual steps of zq_base on to function members, so a test changes
 * behaviour per object without deriving a class.
 */
#pragma once
// A request whose parameters, modes and Load the test sets, and a messenger to read replies
// through.
#include <functional>
#include <string>
#include "base/zstring.h"
#include "document/exam/rest/zqbase.h"
#include "document/exam/rest/zqjson.h"

namespace ewtest
{
class Request : public zq_base
{
public:
    explicit Request(const zwstr& resource = u"test/echo", bool tokenMode = false, bool jsonMode = true)
        : zq_base(resource)
    {
        // Assigned after the base constructor has run, so these values win over the modes set
        // there.
        m_bTokenMode = tokenMode ? TRUE : FALSE;
        m_bJsonMode = jsonMode ? TRUE : FALSE;
    }
    int Initialize() override { return initialize(*this); }
    int Load(zqJosnData& data) override { return load(data); }
    zqJsonObject& Params() { return get_param(); }
    void Reset() { set_error_message(u"", u""); }

    // The default sends one parameter, because a request with none is refused before sending.
    std::function<int(Request&)> initialize = [](Request& r) {
        r.Params().SetAt(u"USER_NO", 5);
        return 1;
    };
    std::function<int(zqJosnData&)> load = [](zqJosnData&) { return 1; };
};

inline std::u16string Code(const zq_base& r)
{
    return std::u16string(r.get_error_code());
}
inline std::u16string Message(const zq_base& r)
{
    return std::u16string(r.get_error_message());
}
} // namespace ewtest
