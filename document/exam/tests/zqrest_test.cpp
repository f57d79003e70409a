// The request cycle through a registered fake transport: the result codes and messages of every
// way a cycle ends, codes kept from the cycle before where nothing new is said, the registration
// owning its transports, and the server address check that keeps secrets off the wire in clear.
#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>
#include <string>
#include "base/zstring.h"
#include "document/core/esstatics.h"
#include "document/exam/rest/zqbase.h"
#include "document/exam/rest/zqjson.h"
#include "document/testing/zqreply_fixture.h"

namespace
{
std::u16string Text(const WCHAR* p)
{
    return p ? std::u16string(p) : std::u16string(u"<null>");
}

class TestRequest : public zq_base
{
public:
    explicit TestRequest(const zwstr& resource = u"test/echo", bool tokenMode = false) : zq_base(resource)
    {
        // Set per request: in token mode the cycle needs a login before it goes any further.
        m_bTokenMode = tokenMode ? TRUE : FALSE;
    }

    int Initialize() override
    {
        // Counted before the replaceable function runs, so a call that throws is counted too.
        ++initializeCalls;
        return initialize();
    }
    int Load(zqJosnData& data) override
    {
        ++loadCalls;
        return load(data);
    }

    const zqJsonObject& Params() const { return get_param(); }

    // The default builds one parameter and agrees to go on. Tests swap this function or load to
    // steer how a cycle ends.
    std::function<int()> initialize = [this] {
        get_param().SetAt(u"USER_NO", 5);
        return 1;
    };
    std::function<int(zqJosnData&)> load = [](zqJosnData&) { return 1; };
    int initializeCalls = 0;
    int loadCalls = 0;
};

// A transport whose answer each test supplies. Constructing one with new is enough to register it;
// the fixture deletes whichever is still registered when the test ends.
class FakeVerb : public zqRestfulVerb
{
public:
    // The counter is optional. When given, it must still exist at the time the verb is destroyed.
    explicit FakeVerb(int* destroyed = nullptr) : m_pDestroyed(destroyed) {}
    ~FakeVerb() override
    {
        if (m_pDestroyed) ++*m_pDestroyed;
    }

    int get(zqInterfaceAgent* agent, int wait) override
    {
        // Recorded before the handler runs, so the verb used is known even if the handler throws.
        method = u"GET";
        return handler(agent, wait);
    }
    int post(zqInterfaceAgent* agent, int wait) override
    {
        method = u"POST";
        return handler(agent, wait);
    }

    // Succeeds without touching the agent, so any code or message seen after it was set by the
    // cycle itself.
    std::function<int(zqInterfaceAgent*, int)> handler = [](zqInterfaceAgent*, int) { return 1; };
    std::u16string method;

private:
    int* m_pDestroyed;
};

// Serves a reply the way the HTTP transport checks one: the service's code and message on the
// request, then, for "0000", the data through a reader and the request's Load.
int ServeReply(zqInterfaceAgent* agent, const std::u16string& code, const std::u16string& message,
               const zqtest::Value& data)
{
    // Leaves before a code or message is set, so a request that is not ready keeps what was
    // already recorded on it.
    if (!agent->is_ready()) return 0;
    std::u16string text = u"Message: " + message;
    agent->set_result_message(text.c_str());
    // The service's code is put on the request even when it is "0000", so a Load that fails
    // afterwards leaves a success code behind.
    agent->set_error_message(code.c_str(), text.c_str());
    if (code != u"0000") return 0;
    zqtest::Reader reader(agent, &data);
    // The reader and the data are borrowed for this call, so Load has to take what it needs before
    // it returns.
    return agent->Load(reader);
}

class RestCycle : public ::testing::Test
{
protected:
    // The registration and the server address are static and outlive a test. Starting with no
    // transport and saving the address keeps the tests independent of their order.
    void SetUp() override
    {
        Unregister();
        m_savedUrl = esWebService::m_strServerUrl;
    }
    void TearDown() override
    {
        Unregister();
        esWebService::m_strServerUrl = m_savedUrl;
    }
    static void Unregister()
    {
        // Every transport the tests register is a FakeVerb.
        delete static_cast<FakeVerb*>(zqRestfulVerb::GetInstance());
        // The destructor of a transport must clear the registration; otherwise the next
        // constructor would find a dead pointer.
        ASSERT_EQ(zqRestfulVerb::GetInstance(), nullptr);
    }

    zwstr m_savedUrl;
};

TEST_F(RestCycle, WithoutATransportTheCycleFailsWithE004BeforeInitialize)
{
    TestRequest request;
    EXPECT_EQ(request.post(1), 0);
    EXPECT_EQ(Text(request.get_error_code()), u"E004");
    EXPECT_EQ(Text(request.get_error_message()), u"Not found the Restful API Implementation.");
    // The transport is looked up before the parameters are built, so a missing one costs no
    // Initialize call.
    EXPECT_EQ(request.initializeCalls, 0);
    EXPECT_EQ(request.get(1), 0);
    EXPECT_EQ(request.initializeCalls, 0);
}

TEST_F(RestCycle, TokenModeWithoutALoginFailsWithE003BeforeInitialize)
{
    auto* verb = new FakeVerb;
    int sent = 0;
    // Would report success if it were reached, so the 0 in sent shows the cycle stopped earlier.
    verb->handler = [&](zqInterfaceAgent*, int) { return ++sent; };
    TestRequest request(u"material/load", true);
    EXPECT_EQ(request.post(1), 0);
    EXPECT_EQ(Text(request.get_error_code()), u"E003");
    EXPECT_EQ(Text(request.get_error_message()), u"Get token failed.");
    EXPECT_EQ(request.initializeCalls, 0);
    EXPECT_EQ(sent, 0);
}

TEST_F(RestCycle, ASuccessfulTransportGivesTheSucceededCodeAndTheAgentDescribesTheRequest)
{
    auto* verb = new FakeVerb;
    std::u16string source, resource, url;
    // None of the values expected below is -1, so a handler that did not run would fail the
    // checks.
    int tokenMode = -1, jsonMode = -1, waited = -1, userNo = -1;
    // Holds references to locals of the test. The verb lives on until TearDown, which only deletes
    // it and does not call the handler.
    verb->handler = [&](zqInterfaceAgent* agent, int wait) {
        source = Text(agent->source());
        resource = Text(agent->get_interface());
        url = Text(agent->get_server_url());
        tokenMode = agent->is_token_mode();
        jsonMode = agent->IsJsonMode();
        // Finding the value here shows that Initialize has run before the transport is called.
        userNo = agent->get_param().at(u"USER_NO")->AsIntger();
        waited = wait;
        return 1;
    };
    TestRequest request(u"system/login");
    EXPECT_EQ(request.post(1), 1);
    // The handler set no code; its result of 1 makes the cycle write "0000" and the message
    // itself.
    EXPECT_EQ(Text(request.get_error_code()), u"0000");
    EXPECT_EQ(Text(request.get_error_message()), u"no error: Succeeded.");
    EXPECT_EQ(request.is_successed(), 1);
    EXPECT_EQ(request.initializeCalls, 1);
    EXPECT_EQ(verb->method, u"POST");
    EXPECT_EQ(source, u"2");
    EXPECT_EQ(resource, u"system/login");
    EXPECT_EQ(url, u"http://127.0.0.1:8080/api/rest");
    EXPECT_EQ(tokenMode, 0);
    EXPECT_EQ(jsonMode, 1);
    EXPECT_EQ(userNo, 5);
    EXPECT_EQ(waited, 1);
    EXPECT_EQ(request.get_iid(), 0);

    EXPECT_EQ(request.get(0), 1);
    EXPECT_EQ(verb->method, u"GET");
    EXPECT_EQ(waited, 0);
    // Initialize runs every cycle and replaces its values by name.
    EXPECT_EQ(request.initializeCalls, 2);
    // Two cycles have both set USER_NO, and setting by name replaces, so the count stays 1.
    EXPECT_EQ(request.Params().GetCount(), 1);
}

TEST_F(RestCycle, WhatEndsACycleAndTheCodeItLeaves)
{
    // Each row starts from a finished successful cycle, so a row that says nothing new shows the
    // "0000" left from before.
    struct Row
    {
        const char* what;
        std::function<int(zqInterfaceAgent*, int)> transport;
        std::function<int()> initialize;
        std::function<int(zqJosnData&)> load;
        int result;
        const char16_t* code;
        const char16_t* message;
        int transportCalls;
    };
    auto ok = [](zqInterfaceAgent*, int) { return 1; };
    auto init = [] { return 1; };
    auto loaded = [](zqJosnData&) { return 1; };
    // USER_NO is the only field, so the row that reads TOKEN meets a missing one and the row that
    // reads USER_NO gets 3.
    zqtest::Value reply = zqtest::Value::Obj();
    reply.Set(u"USER_NO", zqtest::Value::Num(3));
    auto serve = [&](zqInterfaceAgent* agent, int) { return ServeReply(agent, u"0000", u"ok", reply); };
    // A throw from the transport becomes E002, while a throw from Initialize or Load only makes
    // the result 0. Load runs inside the transport here, so its exception has to be caught by the
    // agent's Load; if it went on through the handler, that row would end in E002.
    const Row rows[] = {
        {"transport throws an int", [](zqInterfaceAgent*, int) -> int { throw 5; }, init, loaded, 0, u"E002",
         u"Canot link to Internet!", 1},
        {"transport throws a std exception", [](zqInterfaceAgent*, int) -> int { throw std::runtime_error("down"); },
         init, loaded, 0, u"E002", u"Canot link to Internet!", 1},
        {"transport fails without a word", [](zqInterfaceAgent*, int) { return 0; }, init, loaded, 0, u"0000",
         u"no error: Succeeded.", 1},
        {"initialize refuses", ok, [] { return 0; }, loaded, 0, u"0000", u"no error: Succeeded.", 0},
        {"initialize throws", ok, []() -> int { throw std::logic_error("x"); }, loaded, 0, u"0000",
         u"no error: Succeeded.", 0},
        {"load throws", serve, init, [](zqJosnData&) -> int { throw 7; }, 0, u"0000", u"Message: ok", 1},
        {"load returns 0 without an error", serve, init, [](zqJosnData&) { return 0; }, 0, u"0000", u"Message: ok",
         1},
        {"load reads a missing field", serve, init,
         [](zqJosnData& d) {
             // The missing field puts E101 on the request, and the return of 1 below does not turn
             // the cycle into a success: the expected result is 0.
             d.GetString(u"TOKEN");
             return 1;
         },
         0, u"E101", u"Not found field \"TOKEN\"", 1},
        {"load reads its field", serve, init, [](zqJosnData& d) { return d.GetIntger(u"USER_NO") == 3 ? 1 : 0; }, 1,
         u"0000", u"no error: Succeeded.", 1},
        {"service answers its own code", [](zqInterfaceAgent* a, int) { return ServeReply(a, u"9981", u"expired", {}); },
         init, loaded, 0, u"9981", u"Message: expired", 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Registering the new verb destroys the one from the row before, whose handler refers to
        // that row's own counter.
        auto* verb = new FakeVerb;
        TestRequest request;
        // Runs with the default functions to leave "0000" on the request. The row's functions go
        // in only afterwards, so this first cycle cannot disturb the row's counts.
        ASSERT_EQ(request.post(1), 1);
        int calls = 0;
        verb->handler = [&](zqInterfaceAgent* a, int w) {
            ++calls;
            return row.transport(a, w);
        };
        request.initialize = row.initialize;
        request.load = row.load;
        EXPECT_EQ(request.post(1), row.result);
        EXPECT_EQ(Text(request.get_error_code()), row.code);
        EXPECT_EQ(Text(request.get_error_message()), row.message);
        // 0 calls in the rows where Initialize refuses or throws: nothing is sent after that.
        EXPECT_EQ(calls, row.transportCalls);
    }
}

TEST_F(RestCycle, AZeroCodeWithAFailedLoadStillReportsSuccessfulCodeButFails)
{
    auto* verb = new FakeVerb;
    verb->handler = [](zqInterfaceAgent* a, int) { return ServeReply(a, u"0000", u"done", zqtest::Value::Obj()); };
    TestRequest request;
    request.load = [](zqJosnData&) { return 0; };
    EXPECT_EQ(request.post(1), 0);
    // is_successed follows the code and not the outcome of the cycle. The service said "0000" and
    // Load then failed, so callers have to check the result of post as well.
    EXPECT_EQ(request.is_successed(), 1);
    // The service's message stays, because "no error: Succeeded." is written only when the whole
    // cycle succeeds.
    EXPECT_EQ(Text(request.get_error_message()), u"Message: done");
    EXPECT_EQ(Text(request.get_result_mssage()), u"Message: done");
    EXPECT_EQ(request.loadCalls, 1);
}

TEST_F(RestCycle, ASecondTransportDestroysTheFirstAndTheRegistrationEndsWithItsDestruction)
{
    int firstDestroyed = 0, secondDestroyed = 0;
    auto* first = new FakeVerb(&firstDestroyed);
    // No separate registration call is made: the constructor does it.
    EXPECT_EQ(zqRestfulVerb::GetInstance(), first);
    auto* second = new FakeVerb(&secondDestroyed);
    // The second constructor has deleted the first verb, so first must not be used from here on.
    // For this reason transports have to be created with new.
    EXPECT_EQ(firstDestroyed, 1);
    EXPECT_EQ(zqRestfulVerb::GetInstance(), second);

    int used = 0;
    second->handler = [&](zqInterfaceAgent*, int) { return ++used; };
    TestRequest request;
    EXPECT_EQ(request.post(1), 1);
    EXPECT_EQ(used, 1);
    // FakeVerb does not override put and del; the base answers 0 and accepts a null agent here.
    EXPECT_EQ(second->put(nullptr, 1), 0);
    EXPECT_EQ(second->del(nullptr, 1), 0);

    // Has to happen inside the test: the verb counts into a local variable, which would be gone by
    // the time TearDown deleted it. TearDown then finds nothing registered.
    delete second;
    EXPECT_EQ(secondDestroyed, 1);
    EXPECT_EQ(zqRestfulVerb::GetInstance(), nullptr);
    EXPECT_EQ(request.post(1), 0);
    EXPECT_EQ(Text(request.get_error_code()), u"E004");
}

TEST_F(RestCycle, AnEmptyResourcePathIsRefusedWithAMessageAndNoCode)
{
    auto* verb = new FakeVerb;
    verb->handler = [](zqInterfaceAgent* a, int) { return ServeReply(a, u"0000", u"ok", zqtest::Value::Obj()); };
    TestRequest request(u"");
    ASSERT_EQ(request.post(1), 0);
    // Empty because this is the request's first cycle. The refusal writes a message but no code,
    // so the message is the only sign of the cause.
    EXPECT_EQ(Text(request.get_error_code()), u"");
    EXPECT_EQ(Text(request.get_error_message()), u"error: Not found Interface information.");
    EXPECT_EQ(request.loadCalls, 0);
}

TEST_F(RestCycle, ServerAddressesThatWouldCarrySecretsInClearAreRefusedWithE001)
{
    // Loopback hosts over http, and any host over https, are fine; any other address (or none)
    // is refused before anything is sent.
    const struct
    {
        const char16_t* url;
        bool accepted;
    } cases[] = {
        {u"http://127.0.0.1:8080/api/rest", true},
        {u"http://localhost:8080/api/rest", true},
        {u"HTTP://LocalHost/api", true},
        {u"http://127.1.2.3/api", true},
        {u"http://[::1]:8080/api/rest", true},
        {u"https://service.example.org/api/rest", true},
        {u"https://203.0.113.5:8443/api", true},
        {u"", false},
        {u"http://service.example.org/api/rest", false},
        {u"http://203.0.113.5:8080/api/rest", false},
        {u"http://127.0.0.1@service.example.org/api", false},
        {u"http://127.0.0.1.example.org/api", false},
        {u"http://localhost.example.org/api", false},
        {u"http://128.0.0.1/api", false},
        {u"http://127.0.0.256/api", false},
        {u"http://[::2]/api", false},
        {u"http://%31%32%37.0.0.1/api", false},
        {u"ftp://127.0.0.1/api", false},
        {u"127.0.0.1:8080/api", false},
        {u"https:///api", false},
    };
    for (const auto& c : cases)
    {
        std::u16string url = Text(c.url);
        SCOPED_TRACE(std::string(url.begin(), url.end()));
        // The address is shared by all requests, so it is set before this row's cycle runs;
        // TearDown puts the saved one back.
        esWebService::m_strServerUrl = c.url;
        auto* verb = new FakeVerb;
        // Answers "0000" to a ready request, so a refused row shows the address check at work and
        // not a failing service.
        verb->handler = [](zqInterfaceAgent* a, int) { return ServeReply(a, u"0000", u"ok", zqtest::Value::Obj()); };
        TestRequest request;
        EXPECT_EQ(request.post(1), c.accepted ? 1 : 0);
        EXPECT_EQ(Text(request.get_error_code()), c.accepted ? u"0000" : u"E001");
        if (!c.accepted)
        {
            EXPECT_EQ(Text(request.get_error_message()), u"Not found sevice URL.");
        }
    }
}

TEST_F(RestCycle, ACopiedRequestHasItsOwnParameters)
{
    // Created only for its registration, without which post would end in E004; TearDown deletes
    // it.
    auto* verb = new FakeVerb;
    (void)verb;
    TestRequest request;
    ASSERT_EQ(request.post(1), 1);
    TestRequest copy(request);
    EXPECT_EQ(Text(copy.get_error_code()), u"0000");
    ASSERT_EQ(copy.Params().GetCount(), 1);
    // Different pointers show a deep copy. With shared values, both requests would delete the same
    // one.
    EXPECT_NE(copy.Params().at(u"USER_NO"), request.Params().at(u"USER_NO"));
    EXPECT_EQ(copy.Params().at(u"USER_NO")->AsIntger(), 5);
    EXPECT_EQ(Text(copy.Params().name()), u"jsonParam");
}
} // namespace
