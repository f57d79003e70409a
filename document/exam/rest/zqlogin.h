#pragma once
// The login to the online service and its token. The login store (user name and password
// digest) and the shared login live in memory only: nothing here writes them to a file or a
// setting, logs them or shows them. Every token-mode request asks the shared login for the
// current token, which logs in again when the one it holds has run out.
#include <windows.h>
#include "base/zstring.h"
#include "document/exam/rest/zqbase.h"

// The login request; its token and lifetime decide when the next login is due.
class zq_user_info : public zq_base
{
public:
    zq_user_info();

    int Load(zqJosnData& data) override;
    int Initialize() override;

    // The token to send: empty without credentials (no login tried), the held one while it
    // lasts, else the token of a new login (empty when it failed).
    const WCHAR* current_token();
    // A new login whatever is held; the token, empty when it failed.
    const WCHAR* relogin();

    int user_no() const { return m_nUserNo; }
    const zwstr& user_name() const { return m_strUserName; }
    const zwstr& login_id() const { return m_strLoginId; }
    const zwstr& phone_no() const { return m_strPhoneNo; }
    const zwstr& token() const { return m_strToken; }
    int exist_time() const { return m_nExistTime; }
    DWORD login_time() const { return m_nLoginTime; }

    // The one login all requests share.
    static zq_user_info& Shared();
    // The millisecond clock of the lifetime check; null puts back zApiGetTickCount. For tests.
    static void SetClock(DWORD (*clock)());

protected:
    int m_nUserNo;
    zwstr m_strUserName;
    zwstr m_strLoginId;
    zwstr m_strPhoneNo;
    zwstr m_strToken;
    int m_nExistTime;
    DWORD m_nLoginTime;
};

// The credentials' way in and the login test.
class zqHttpClient
{
public:
    zqHttpClient() = default;
    zqHttpClient(const zqHttpClient&) = default;
    virtual ~zqHttpClient() = default;

    static void SetUserName(const WCHAR* name);
    // Keeps only the password's SHA-512 digest (128 lowercase hex digits of its UTF-8 bytes).
    static void SetPassword(const WCHAR* password);
    static unsigned GetUserID();
    // 1 when a token can be had; may log in.
    int CheckLoginState();
    // With a token, one material query for user 0 and node 0; its outcome is dropped.
    static void Test();

    // The stored digest, for the login's parameters.
    static const zwstr& GetPasswordDigest();
    static const zwstr& GetUserName();
};
