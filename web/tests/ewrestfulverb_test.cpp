// The HTTP transport against a loopback server: what goes out (method, path, query, headers,
// body), how each kind of reply ends the request cycle, and what is refused before sending.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "document/core/esstatics.h"
#include "web/ewrestfulverb.h"
#include "web/tests/ewloopback.h"
#include "web/tests/ewtest_request.h"

namespace
{
using ewtest::Code;
using ewtest::Message;

// Registers a transport for one test and puts the server address back afterwards.
struct TransportFixture : ::testing::Test
{
    // The old address is saved in the initializer list, before the body overwrites it. The server
    // member is also built by then, so its address can be used.
    TransportFixture() : saved(esWebService::m_strServerUrl)
    {
        // The constructor registers the object as the current transport, so the pointer need not
        // be kept; the destructor fetches it through GetInstance.
        new ewRestfulVerb();
        esWebService::m_strServerUrl = zwstr(server.url().c_str());
    }
    ~TransportFixture() override
    {
        // Deleting the transport also clears its registration. It happens before the server member
        // is destroyed, so the transport never outlives the server it talks to.
        delete static_cast<ewRestfulVerb*>(zqRestfulVerb::GetInstance());
        esWebService::m_strServerUrl = saved;
    }
    zwstr saved;
    ewtest::LoopbackServer server;
};

std::string HeaderValue(const std::string& head, const std::string& name)
{
    std::string lower = head;
    for (char& c : lower) c = char(tolower(c));
    size_t at = lower.find("\r\n" + name + ":");
    if (at == std::string::npos) return "<none>";
    // The 3 skips the line break of two characters before the name and the colon after it.
    size_t start = at + name.size() + 3;
    while (start < head.size() && head[start] == ' ') ++start;
    return head.substr(start, head.find("\r\n", start) - start);
}

const char kOk[] = R"({"result":{"code":"0000","message":"ok","resultData":{"N":9}}})";

// PASSWORD is set first but ACCOUNT leads the body, since the keys are sorted. The accented letter
// leaves as the two UTF-8 bytes C3 A9, in line with the charset in the header.
TEST_F(TransportFixture, JsonPostSendsTheParametersAsTheBodyOnly)
{
    server.ReplyJson(kOk);
    ewtest::Request request(u"system/login");
    request.initialize = [](ewtest::Request& r) {
        r.Params().SetAt(u"PASSWORD", u"p\u00e9");
        r.Params().SetAt(u"ACCOUNT", u"who");
        return 1;
    };
    int loaded = 0;
    request.load = [&](zqJosnData& data) {
        loaded = data.GetIntger(u"N");
        return 1;
    };
    ASSERT_EQ(request.post(1), 1);
    EXPECT_EQ(Code(request), u"0000");
    EXPECT_EQ(std::u16string(request.get_result_mssage()), u"Message: ok");
    EXPECT_EQ(loaded, 9);
    auto sent = server.requests();
    // This has to be an ASSERT, because the lines below index the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].target, "/api/rest/system/login/2");
    EXPECT_EQ(sent[0].body, "{\"ACCOUNT\":\"who\",\"PASSWORD\":\"p\xC3\xA9\"}");
    EXPECT_EQ(HeaderValue(sent[0].head, "content-type"), "application/json; charset=utf-8");
}

// The whole parameter object travels as one JSON text in jsonParams. Characters that would split
// or change the query are escaped, such as & to %26 and + to %2B, while the colon and comma stay
// as they are. With JSON mode off, a POST uses the same form and an empty body.
TEST_F(TransportFixture, GetAndPlainPostCarryTheParametersInTheQuery)
{
    server.ReplyJson(kOk);
    ewtest::Request get;
    get.initialize = [](ewtest::Request& r) {
        r.Params().SetAt(u"Z", u"a b&c=d+e;%");
        r.Params().SetAt(u"A", 1);
        return 1;
    };
    ASSERT_EQ(get.get(1), 1);
    ewtest::Request plain(u"test/echo", false, false);
    ASSERT_EQ(plain.post(1), 1);
    auto sent = server.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].target, "/api/rest/test/echo/2?jsonParams=%7B%22A%22:1,%22Z%22:%22a%20b%26c%3Dd%2Be%3B%25%22%7D");
    EXPECT_EQ(sent[0].body, "");
    EXPECT_EQ(sent[1].method, "POST");
    EXPECT_EQ(sent[1].target, "/api/rest/test/echo/2?jsonParams=%7B%22USER_NO%22:5%7D");
    EXPECT_EQ(sent[1].body, "");
}

// A null body stands for the deeply nested text that the loop builds.
struct ReplyCase
{
    const char* name;
    int status;
    const char* type;
    const char* body;
    const char16_t* code;
    const char16_t* message;  // null: not checked
};

// The envelope is checked from the outside in: result (E011), its code (E012), message (E013),
// then resultData (E014). A code other than "0000" is handed on as it came, as with "9981". A
// valid envelope under status 201 still fails, with E010.
TEST_F(TransportFixture, EachReplyEndsTheCycleWithItsCode)
{
    const ReplyCase cases[] = {
        {"valid envelope under 201", 201, "application/json", kOk, u"E010", nullptr},
        {"no resultData", 200, "application/json", R"({"result":{"code":"0000","message":"ok"}})", u"E014",
         u"Not found the field \"resultData\""},
        {"null resultData", 200, "application/json", R"({"result":{"code":"0000","message":"ok","resultData":null}})",
         u"E014", nullptr},
        {"null result", 200, "application/json", R"({"result":null})", u"E011", u"Not found the field \"result\""},
        {"no result", 200, "application/json", R"({"other":1})", u"E011", nullptr},
        {"array body", 200, "application/json", R"([{"result":1}])", u"E011", nullptr},
        {"result not an object", 200, "application/json", R"({"result":"x"})", u"E012", nullptr},
        {"no code", 200, "application/json", R"({"result":{"message":"m"}})", u"E012", nullptr},
        {"no message", 200, "application/json", R"({"result":{"code":"0000"}})", u"E013",
         u"Error: Not found the field \"message\""},
        {"service code", 200, "application/json", R"({"result":{"code":"9981","message":"expired"}})", u"9981",
         u"Message: expired"},
        {"empty body", 200, "application/json", "", u"E007", u"The received value is NULL."},
        {"no content type", 200, "", kOk, u"E007", nullptr},
        {"literal null", 200, "application/json", "null", u"E007", nullptr},
        {"bad JSON", 200, "application/json", "{\"result\":", u"E002", nullptr},
        {"html", 200, "text/html", kOk, u"E002", nullptr},
        {"code not a string", 200, "application/json", R"({"result":{"code":0,"message":"m"}})", u"E002", nullptr},
        {"nested too deeply", 200, "application/json", nullptr, u"E002", nullptr},
    };
    for (const ReplyCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // 100000 opening brackets must end as an ordinary parse error, E002, and not exhaust the
        // stack.
        std::string body = c.body ? c.body : std::string(100000, '[');
        server.ReplyJson(body, c.status, c.type);
        ewtest::Request request;
        int loads = 0;
        // The function would return 1 or more, so the 0 from post cannot come from it; the counter
        // confirms that Load was not reached.
        request.load = [&](zqJosnData&) { return ++loads; };
        EXPECT_EQ(request.post(1), 0);
        EXPECT_EQ(Code(request), c.code);
        EXPECT_EQ(loads, 0);
        if (c.message) { EXPECT_EQ(Message(request), c.message); }
    }
}

TEST_F(TransportFixture, StatusErrorQuotesTheReplyWithoutItsCookie)
{
    server.ReplyJson(std::string(10000, 'x'), 503, "text/plain");
    ewtest::Request request;
    EXPECT_EQ(request.post(1), 0);
    std::u16string message = Message(request);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(message.rfind(u"HTTP/1.1 503 Whatever\r\n", 0), 0u);
    EXPECT_EQ(message.find(u"secret"), std::u16string::npos);
    EXPECT_NE(message.find(u"Content-Type: text/plain"), std::u16string::npos);
    // The body follows the blank line that ends the headers, and the 4 is the length of that
    // separator. The 10000 characters sent must be cut to the limit.
    EXPECT_EQ(message.size() - message.find(u"\r\n\r\n") - 4, kEwMaxQuotedBody);
}

// A successful reply is not yet a successful request, because post returns what Load returned. A
// missing field replaces the code with E101, while a Load that just returns 0 leaves "0000" in
// place.
TEST_F(TransportFixture, ServiceSuccessHandsOnLoadsFailure)
{
    server.ReplyJson(kOk);
    ewtest::Request request;
    request.load = [](zqJosnData& data) { return data.GetIntger(u"MISSING"); };
    EXPECT_EQ(request.post(1), 0);
    EXPECT_EQ(Code(request), u"E101");
    ewtest::Request quiet;
    quiet.load = [](zqJosnData&) { return 0; };
    EXPECT_EQ(quiet.post(1), 0);
    EXPECT_EQ(Code(quiet), u"0000");
}

TEST_F(TransportFixture, RefusedBeforeSending)
{
    server.ReplyJson(kOk);
    ewtest::Request emptyNested;
    // The only parameter is an object with nothing in it, which counts as having no parameters at
    // all.
    emptyNested.initialize = [](ewtest::Request& r) {
        r.Params().AddValue(new zqJsonObject(u"INNER"));
        return 1;
    };
    EXPECT_EQ(emptyNested.post(1), 0);
    EXPECT_EQ(Code(emptyNested), u"E008");
    EXPECT_EQ(Message(emptyNested), u"Not found parameters.");

    // Nothing is sent without waiting: the agent would be gone when the reply came.
    ewtest::Request noWait;
    EXPECT_EQ(noWait.post(0), 0);
    EXPECT_EQ(noWait.get(0), 0);

    // Plain http is accepted for the loopback address the other tests use, but not for another
    // host. The fixture restores the address afterwards.
    esWebService::m_strServerUrl = zwstr(("http://example.com:" + std::to_string(server.port()) + "/api").c_str());
    ewtest::Request clear;
    EXPECT_EQ(clear.post(1), 0);
    EXPECT_EQ(Code(clear), u"E001");
    // One check at the end covers all the requests above, as the server keeps its record for the
    // whole test.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(TransportFixture, UnreachableServerIsALinkFailure)
{
    int port;
    {
        // The inner server takes a port and gives it up at the end of the block, so nothing should
        // be listening there. The address itself passes the check, so the failure is E002 and not
        // E001.
        ewtest::LoopbackServer gone;
        port = gone.port();
    }
    esWebService::m_strServerUrl = zwstr(("http://127.0.0.1:" + std::to_string(port) + "/api").c_str());
    ewtest::Request request;
    EXPECT_EQ(request.post(1), 0);
    EXPECT_EQ(Code(request), u"E002");
}

// An object without values becomes null, and so does one holding only empty objects. Once a real
// value is present, the empty member is left out and not written as {}. Keys are sorted on both
// levels.
TEST(Transport, NestedParametersAndTheirJson)
{
    zqJsonObject params(u"p");
    EXPECT_TRUE(ewRestfulVerb::ToJson(params).is_null());
    params.AddValue(new zqJsonObject(u"EMPTY"));
    EXPECT_TRUE(ewRestfulVerb::ToJson(params).is_null());
    auto* inner = new zqJsonObject(u"IN");
    inner->SetAt(u"b", 2);
    inner->SetAt(u"a", u"x");
    params.AddValue(inner);
    params.SetAt(u"Z", -1);
    EXPECT_EQ(ewRestfulVerb::ToJson(params).serialize(), R"({"IN":{"a":"x","b":2},"Z":-1})");
}

// Text is escaped byte by byte, so one accented letter gives two escapes. A space becomes %20, and
// a plus sign is escaped because many servers read a bare + in a query as a space.
TEST(Transport, QueryEncoding)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a+b=c&d", "a%2Bb%3Dc%26d"}, {"%;", "%25%3B"}, {"a b", "a%20b"}, {"\xC3\xA9", "%C3%A9"},
        {"Az09-._~", "Az09-._~"},     {"#[]", "%23%5B%5D"}, {"\"{}", "%22%7B%7D"}};
    for (const auto& c : cases) EXPECT_EQ(ewRestfulVerb::EncodeQuery(c.first), c.second) << c.first;
}

TEST(Transport, TimeOutsAndCertificateChecks)
{
    // The argument is true for a GET, which may take 30 seconds, and false for a POST, which gets
    // 10.
    auto get = ewRestfulVerb::MakeConfig(true);
    auto post = ewRestfulVerb::MakeConfig(false);
    EXPECT_EQ(get.timeout<std::chrono::seconds>().count(), 30);
    EXPECT_EQ(post.timeout<std::chrono::seconds>().count(), 10);
    EXPECT_TRUE(get.validate_certificates());
    EXPECT_TRUE(post.validate_certificates());
}

TEST(Transport, RegistrationTakesTheNewestAndNotACopy)
{
    auto* first = new ewRestfulVerb();
    EXPECT_EQ(zqRestfulVerb::GetInstance(), first);
    {
        // Copying must not register the copy, and destroying the copy must not clear the entry of
        // the first transport.
        ewRestfulVerb copy(*first);
        EXPECT_EQ(zqRestfulVerb::GetInstance(), first);
    }
    EXPECT_EQ(zqRestfulVerb::GetInstance(), first);
    auto* second = new ewRestfulVerb();
    EXPECT_EQ(zqRestfulVerb::GetInstance(), second);
    delete second;
    // Deleting the registered transport leaves none; the registration does not fall back to the
    // earlier one.
    EXPECT_EQ(zqRestfulVerb::GetInstance(), nullptr);
}
} // namespace
