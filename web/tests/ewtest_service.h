/*
 * ServiceFixture points the static server address at its own loopback server, registers a
 * transport and sets the login's name and clock, so that a request needing a token logs in there
 * first. This state is shared by the whole process, so the destructor has to undo it before the
 * next test.
 */
#pragma once
// A registered transport, a loopback server as the service and a logged-in user whose login
// answers with the token "a+b=c&d"; the login's clock is the test's.
#include <windows.h>
#include <string>
#include "document/core/esstatics.h"
#include "document/exam/rest/zqlogin.h"
#include "web/ewrestfulverb.h"
#include "web/tests/ewloopback.h"

namespace ewtest
{
inline DWORD g_now = 5000;
inline DWORD TestClock()
{
    return g_now;
}

inline std::string Envelope(const std::string& data, const std::string& code = "0000")
{
    return R"({"result":{"code":")" + code + R"(","message":"ok","resultData":)" + data + "}}";
}

// The default token holds characters that must be escaped in a query, for example + as %2B.
inline std::string LoginReply(int existTime, const std::string& token = "a+b=c&d")
{
    return Envelope(R"({"USER_NO":12,"USER_NAME":"Name","LOGIN_ID":"id","PHONE_NO":"123","EXIST_TIME":)" +
                    std::to_string(existTime) + R"(,"TOKEN":")" + token + R"("})");
}

struct ServiceFixture
{
    ServiceFixture() : saved(esWebService::m_strServerUrl)
    {
        new ewRestfulVerb();
        esWebService::m_strServerUrl = zwstr(server.url().c_str());
        zq_user_info::SetClock(&TestClock);
        g_now = 5000;
        // The login path has its own reply, so a test can change the general one without breaking
        // the login.
        server.ReplyJsonFor("/system/login/", LoginReply(-1));
        zqHttpClient::SetUserName(u"who");
        zqHttpClient::SetPassword(u"");
    }
    ~ServiceFixture()
    {
        delete static_cast<ewRestfulVerb*>(zqRestfulVerb::GetInstance());
        zqHttpClient::SetUserName(u"");
        zq_user_info::Shared().relogin();
        zq_user_info::SetClock(nullptr);
        esWebService::m_strServerUrl = saved;
    }
    // The server records every request, so logins are picked out by their path.
    int Logins()
    {
        int n = 0;
        for (const auto& r : server.requests())
            if (r.target.find("/system/login/") != std::string::npos) ++n;
        return n;
    }
    zwstr saved;
    LoopbackServer server;
};
} // namespace ewtest
