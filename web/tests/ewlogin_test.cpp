// The login and its token against a loopback service: the login request's form, the password
// digest, the token in later requests' queries, and when the held token is reused.
#include <gtest/gtest.h>
#include <string>
#include "document/exam/rest/zqlogin.h"
#include "web/tests/ewtest_request.h"
#include "web/tests/ewtest_service.h"

namespace
{
using ewtest::Code;

const char kEmptyDigest[] = "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
                            "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e";
const char kOk[] = R"({"result":{"code":"0000","message":"ok","resultData":{}}})";

struct LoginFixture : ::testing::Test, ewtest::ServiceFixture
{
};

TEST_F(LoginFixture, LoginPostsTheAccountAndDigestWithoutAQuery)
{
    EXPECT_EQ(zqHttpClient::GetUserID(), 0u);
    ewtest::Request request;
    ASSERT_EQ(request.renew_token(), 1);
    auto sent = server.requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].target, "/api/rest/system/login/2");
    EXPECT_EQ(sent[0].body, std::string("{\"ACCOUNT\":\"who\",\"PASSWORD\":\"") + kEmptyDigest + "\"}");
    EXPECT_EQ(zqHttpClient::GetUserID(), 12u);
    EXPECT_EQ(request.get_user_id(), 12);
    EXPECT_EQ(std::u16string(zq_user_info::Shared().token()), u"a+b=c&d");
}

TEST_F(LoginFixture, PasswordDigestIsTheSha512OfItsUtf8)
{
    EXPECT_EQ(std::u16string(zqHttpClient::GetPasswordDigest()), std::u16string(kEmptyDigest, kEmptyDigest + 128));
    // "abc", a known digest.
    zqHttpClient::SetPassword(u"abc");
    EXPECT_EQ(std::u16string(zqHttpClient::GetPasswordDigest()).substr(0, 16), u"ddaf35a193617aba");
    zqHttpClient::SetPassword(u"\u00e9");
    EXPECT_EQ(zqHttpClient::GetPasswordDigest().GetLength(), 128);
}

TEST_F(LoginFixture, TokenGoesEscapedAndFirstInTheQuery)
{
    server.ReplyJson(kOk);
    ewtest::Request post(u"test/echo", true);
    ASSERT_EQ(post.post(1), 1);
    ewtest::Request get(u"test/echo", true);
    ASSERT_EQ(get.get(1), 1);
    auto sent = server.requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].target, "/api/rest/test/echo/2?token=a%2Bb%3Dc%26d");
    EXPECT_EQ(sent[1].body, "{\"USER_NO\":5}");
    EXPECT_EQ(sent[2].target, "/api/rest/test/echo/2?token=a%2Bb%3Dc%26d&jsonParams=%7B%22USER_NO%22:5%7D");
    EXPECT_EQ(Logins(), 1);
}

struct LifetimeCase
{
    const char* name;
    int existTime;
    DWORD loginAt;
    DWORD askAt;
    int newLogins;
};

TEST_F(LoginFixture, HeldTokenLastsItsLifetime)
{
    const LifetimeCase cases[] = {
        // Asked twice per request: the cycle's token test and the URL.
        {"no lifetime", 0, 5000, 5000, 2},
        {"one second, 999 ms on", 1, 5000, 5999, 0},
        {"one second, 1000 ms on", 1, 5000, 6000, 1},
        {"60 s, 59.9 s on", 60, 5000, 64999, 0},
        {"negative never runs out", -1, 5000, 4000000000u, 0},
        {"across the wrap", 1, 0xFFFFFE00u, 0x00000100u, 0},
        {"across the wrap, over", 1, 0xFFFFFE00u, 0x00000200u, 1},
    };
    server.ReplyJson(kOk);
    for (const LifetimeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.ReplyJsonFor("/system/login/", ewtest::LoginReply(c.existTime));
        ewtest::g_now = c.loginAt;
        ewtest::Request renew;
        ASSERT_EQ(renew.renew_token(), 1);
        int before = Logins();
        ewtest::g_now = c.askAt;
        ewtest::Request request(u"test/echo", true);
        EXPECT_EQ(request.post(1), 1);
        EXPECT_EQ(Logins() - before, c.newLogins);
    }
}

TEST_F(LoginFixture, RenewLogsInAgainWhileTheTokenHolds)
{
    ewtest::Request request;
    ASSERT_EQ(request.renew_token(), 1);
    ASSERT_EQ(request.renew_token(), 1);
    EXPECT_EQ(Logins(), 2);
}

TEST_F(LoginFixture, FailedLoginsLeaveTheirErrorOnTheSharedLogin)
{
    server.ReplyJson(kOk);
    zqHttpClient::SetUserName(u"");
    ewtest::Request request(u"test/echo", true);
    EXPECT_EQ(request.renew_token(), 0);
    EXPECT_EQ(Code(zq_user_info::Shared()), u"E005");
    // Without credentials no login is tried at all.
    EXPECT_EQ(request.post(1), 0);
    EXPECT_EQ(Code(request), u"E003");
    EXPECT_EQ(Logins(), 0);
    EXPECT_EQ(zqHttpClient().CheckLoginState(), 0);

    zqHttpClient::SetUserName(u"who");
    server.ReplyJsonFor("/system/login/", ewtest::Envelope(R"({"USER_NO":12,"USER_NAME":"n","LOGIN_ID":"l",
        "PHONE_NO":"p","EXIST_TIME":60})"));
    EXPECT_EQ(request.post(1), 0);
    EXPECT_EQ(Code(request), u"E003");
    EXPECT_EQ(Code(zq_user_info::Shared()), u"E101");
    EXPECT_EQ(request.renew_token(), 0);
}

TEST_F(LoginFixture, ServiceAskingForANewLoginGetsOneMorePost)
{
    // What the upload queue does on "9981": renew, then post once more.
    server.ReplyJson(ewtest::Envelope("{}", "9981"));
    ewtest::Request request(u"test/echo", true);
    ASSERT_EQ(request.post(1), 0);
    ASSERT_EQ(Code(request), u"9981");
    ASSERT_EQ(request.renew_token(), 1);
    server.ReplyJson(kOk);
    EXPECT_EQ(request.post(1), 1);
    EXPECT_EQ(Logins(), 2);
    EXPECT_EQ(server.requests().size(), 4u);
}
} // namespace
