// The HTTP transport: parameters to JSON, the URL, one request and the reply check.
#include "web/ewrestfulverb.h"
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <cpprest/asyncrt_utils.h>
#include "web/ewjsondata.h"
#include "web/ewstart.h"

namespace
{
std::string Utf8(const WCHAR* text)
{
    return utility::conversions::utf16_to_utf8(std::u16string(text ? text : u""));
}

// Valid UTF-8 as it is; anything else byte by byte, odd bytes as U+FFFD, so that a quoted
// reply never throws.
std::u16string LenientUtf16(const std::string& bytes)
{
    try
    {
        return utility::conversions::utf8_to_utf16(bytes);
    }
    catch (...)
    {
        std::u16string out;
        for (unsigned char c : bytes) out += c < 0x80 ? char16_t(c) : char16_t(0xFFFD);
        return out;
    }
}

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return s;
}

const std::string* FindHeader(const ewReply& reply, const std::string& name)
{
    for (const auto& h : reply.headers)
        if (Lower(h.first) == name) return &h.second;
    return nullptr;
}

// The status line, the headers without credentials, and the start of the body.
std::u16string StatusText(const ewReply& reply)
{
    std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const auto& h : reply.headers)
    {
        std::string name = Lower(h.first);
        if (name == "set-cookie" || name == "authorization") continue;
        text += h.first + ": " + h.second + "\r\n";
    }
    text += "\r\n";
    text += reply.body.substr(0, kEwMaxQuotedBody);
    return LenientUtf16(text);
}

bool IsJsonType(const std::string& contentType)
{
    std::string mime = Lower(contentType.substr(0, contentType.find(';')));
    mime.erase(std::remove(mime.begin(), mime.end(), ' '), mime.end());
    mime.erase(std::remove(mime.begin(), mime.end(), '\t'), mime.end());
    return mime == "application/json" || mime == "text/json" || mime == "text/x-json" ||
           mime == "application/x-json" || mime == "text/javascript" || mime == "text/x-javascript" ||
           mime == "application/javascript" || mime == "application/x-javascript";
}

// Nesting deeper than this is refused before parsing: the parser recurses per level.
constexpr int kMaxDepth = 128;

void CheckDepth(const std::string& body)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < body.size(); ++i)
    {
        char c = body[i];
        if (inString)
        {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > kMaxDepth) throw std::length_error("reply nested too deeply");
        }
        else if (c == ']' || c == '}') --depth;
    }
}

// The body as the library's JSON extraction gives it: null without a body or a content type.
web::json::value ExtractJson(const ewReply& reply)
{
    const std::string* type = FindHeader(reply, "content-type");
    if (reply.body.empty() || !type || type->empty()) return web::json::value::null();
    if (!IsJsonType(*type)) throw std::invalid_argument("reply is not JSON");
    CheckDepth(reply.body);
    return web::json::value::parse(reply.body);
}

const web::json::value* Member(const web::json::value& v, const char* name)
{
    if (!v.is_object()) return nullptr;
    const web::json::object& object = v.as_object();
    auto it = object.find(name);
    if (it == object.end() || it->second.is_null()) return nullptr;
    return &it->second;
}

void ToJsonInto(const zqJsonObject& params, web::json::value& out)
{
    params.Enum([&out](const zqJsonValue& value) {
        std::string name = Utf8(value.name());
        if (value.IsIntger())
            out[name] = web::json::value::number(value.AsIntger());
        else if (value.IsString())
            out[name] = web::json::value::string(Utf8(value.AsString()));
        else
        {
            // An object without values adds nothing, so one holding only empty ones stays null.
            web::json::value nested;
            ToJsonInto(value.AsObject(), nested);
            if (!nested.is_null()) out[name] = nested;
        }
    });
}

ewReply ReadReply(web::http::http_response& response)
{
    ewReply reply;
    reply.status = response.status_code();
    reply.reason = response.reason_phrase();
    for (const auto& h : response.headers()) reply.headers.emplace_back(h.first, h.second);
    auto stream = response.body().streambuf();
    std::vector<uint8_t> chunk(65536);
    while (true)
    {
        size_t n = stream.getn(chunk.data(), chunk.size()).get();
        if (n == 0) break;
        if (reply.body.size() + n > kEwMaxReplyBytes) throw std::length_error("reply too long");
        reply.body.append(reinterpret_cast<const char*>(chunk.data()), n);
    }
    return reply;
}
} // namespace

ewRestfulVerb::ewRestfulVerb() : zqRestfulVerb() {}

ewRestfulVerb::ewRestfulVerb(const ewRestfulVerb& other) : zqRestfulVerb(other) {}

ewRestfulVerb::~ewRestfulVerb() {}

int ewRestfulVerb::get(zqInterfaceAgent* agent, int wait)
{
    return Send(agent, wait, true);
}

int ewRestfulVerb::post(zqInterfaceAgent* agent, int wait)
{
    return Send(agent, wait, false);
}

web::json::value ewRestfulVerb::ToJson(const zqJsonObject& params)
{
    web::json::value out;
    ToJsonInto(params, out);
    return out;
}

std::string ewRestfulVerb::EncodeQuery(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text)
    {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    std::string_view("-._~!$'()*,:@/?").find(char(c)) != std::string_view::npos;
        if (keep)
            out += char(c);
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

int ewRestfulVerb::BuildUri(zqInterfaceAgent* agent, const web::json::value* params, std::string& out)
{
    if (!agent->is_ready()) return 0;
    std::string path = "/" + Utf8(agent->get_interface());
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    path += "/" + Utf8(agent->source());
    std::string query;
    if (agent->is_token_mode())
    {
        const WCHAR* token = agent->get_token();
        if (!token || !*token)
        {
            agent->set_error_message(u"E003", u"Get token failed.");
            return 0;
        }
        query = "token=" + EncodeQuery(Utf8(token));
    }
    if (params)
    {
        if (!query.empty()) query += "&";
        query += "jsonParams=" + EncodeQuery(params->serialize());
    }
    out = query.empty() ? path : path + "?" + query;
    return 1;
}

web::http::client::http_client_config ewRestfulVerb::MakeConfig(bool isGet)
{
    web::http::client::http_client_config config;
    config.set_timeout(std::chrono::seconds(isGet ? 30 : 10));
    config.set_validate_certificates(true);
    return config;
}

int ewRestfulVerb::Send(zqInterfaceAgent* agent, int wait, bool isGet)
{
    if (!agent || !wait) return 0;
    web::json::value params = ToJson(agent->get_param());
    if (params.is_null())
    {
        agent->set_error_message(u"E008", u"Not found parameters.");
        return 0;
    }
    bool inUrl = isGet || !agent->IsJsonMode();
    std::string relative;
    if (!BuildUri(agent, inUrl ? &params : nullptr, relative)) return 0;
    web::http::client::http_client client(web::uri(Utf8(agent->get_server_url())), MakeConfig(isGet));
    web::http::http_request request(isGet ? web::http::methods::GET : web::http::methods::POST);
    request.set_request_uri(web::uri(relative));
    if (!isGet && agent->IsJsonMode()) request.set_body(params.serialize(), "application/json; charset=utf-8");
    web::http::http_response response = client.request(request).get();
    return ewCheckReply(agent, ReadReply(response));
}

int ewCheckReply(zqInterfaceAgent* agent, const ewReply& reply)
{
    if (reply.status != 200)
    {
        agent->set_error_message(u"E010", zwstr(StatusText(reply)));
        return 0;
    }
    web::json::value json = ExtractJson(reply);
    if (json.is_null())
    {
        agent->set_error_message(u"E007", u"The received value is NULL.");
        return 0;
    }
    const web::json::value* result = Member(json, "result");
    if (!result)
    {
        agent->set_error_message(u"E011", u"Not found the field \"result\"");
        return 0;
    }
    const web::json::value* code = Member(*result, "code");
    if (!code)
    {
        agent->set_error_message(u"E012", u"Not found the field \"code\"");
        return 0;
    }
    const web::json::value* message = Member(*result, "message");
    if (!message)
    {
        agent->set_error_message(u"E013", u"Error: Not found the field \"message\"");
        return 0;
    }
    // as_string throws for another kind, as the library's reading does.
    std::u16string codeText = LenientUtf16(code->as_string());
    zwstr text(u"Message: " + LenientUtf16(message->as_string()));
    agent->set_result_message(text);
    agent->set_error_message(zwstr(codeText), text);
    if (codeText != u"0000") return 0;
    const web::json::value* data = Member(*result, "resultData");
    if (!data)
    {
        agent->set_error_message(u"E014", u"Not found the field \"resultData\"");
        return 0;
    }
    ewJsonData reader(agent, data);
    return agent->Load(reader);
}

void ewStartTransport()
{
    if (!zqRestfulVerb::GetInstance()) new ewRestfulVerb();
}
