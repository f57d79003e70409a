#pragma once
// The transport of the online service's requests over HTTP: one blocking request per call, each
// with its own client, the reply's envelope checked and its "resultData" read by the request
// through an ewJsonData. Certificates are always verified; no URL, token or digest is logged.
#include <windows.h>
#include <string>
#include <utility>
#include <vector>
#include <cpprest/http_client.h>
#include <cpprest/json.h>
#include "document/exam/rest/zqbase.h"
#include "document/exam/rest/zqjson.h"

class ewRestfulVerb : public zqRestfulVerb
{
public:
    // Registers this transport, destroying the one registered before.
    ewRestfulVerb();
    // Not registered.
    ewRestfulVerb(const ewRestfulVerb& other);
    ~ewRestfulVerb() override;

    // With wait 0 nothing is sent and the answer is 0: the agent dies with the request cycle,
    // so a reply handled later would have no one to report to.
    int get(zqInterfaceAgent* agent, int wait) override;
    int post(zqInterfaceAgent* agent, int wait) override;

    // The parameters as JSON: null for an object without values (nested ones too).
    static web::json::value ToJson(const zqJsonObject& params);
    // The request's path and query, or 0 with the agent's error set.
    static int BuildUri(zqInterfaceAgent* agent, const web::json::value* params, std::string& out);
    // 30 s for GET, 10 s for POST; certificates verified.
    static web::http::client::http_client_config MakeConfig(bool isGet);
    // The query form of a text: UTF-8, uppercase escapes, and "%&+;=" escaped too.
    static std::string EncodeQuery(const std::string& text);

private:
    int Send(zqInterfaceAgent* agent, int wait, bool isGet);
};

// One HTTP reply as the check sees it.
struct ewReply
{
    int status = 0;
    std::string reason;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// The largest reply body read; a longer one is refused as a failed link.
constexpr size_t kEwMaxReplyBytes = size_t(64) << 20;
// The most of a body quoted in a status error.
constexpr size_t kEwMaxQuotedBody = 4096;

// The envelope check and the request's Load; 0 with the error set on the agent. Throws, as the
// JSON library would, for a body of another content type, bad JSON, or a code or message that
// is not a string.
int ewCheckReply(zqInterfaceAgent* agent, const ewReply& reply);
