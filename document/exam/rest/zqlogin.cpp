// The login store, the shared login and the token the requests carry.
#include "document/exam/rest/zqlogin.h"
#include <string>
#include "base/zencoder.h"
#include "base/zmemory.h"
#include "base/zsha512.h"
#include "base/ztime.h"
#include "document/exam/rest/zqmaterial.h"

namespace
{
struct zqLoginStore
{
    zwstr userName;
    zwstr passwordDigest;
};

zqLoginStore& LoginStore()
{
    static zqLoginStore store;
    return store;
}

DWORD (*g_zqLoginClock)() = &zApiGetTickCount;
} // namespace

zq_user_info::zq_user_info()
    : zq_base(u"system/login"), m_nUserNo(0), m_nExistTime(0), m_nLoginTime(0)
{
    m_bTokenMode = FALSE;
}

int zq_user_info::Initialize()
{
    const zqLoginStore& store = LoginStore();
    if (store.userName.IsEmpty())
    {
        set_error_message(u"E005", u"The user name cannot be empty.");
        return 0;
    }
    if (store.passwordDigest.IsEmpty())
    {
        set_error_message(u"E006", u"The password cannot be empty.");
        return 0;
    }
    get_param().SetAt(u"ACCOUNT", (const WCHAR*)store.userName);
    get_param().SetAt(u"PASSWORD", (const WCHAR*)store.passwordDigest);
    return 1;
}

int zq_user_info::Load(zqJosnData& data)
{
    m_nUserNo = data.GetIntger(u"USER_NO");
    m_strUserName = data.GetString(u"USER_NAME");
    m_strLoginId = data.GetString(u"LOGIN_ID");
    m_strPhoneNo = data.GetString(u"PHONE_NO");
    m_nExistTime = data.GetIntger(u"EXIST_TIME");
    m_strToken = data.GetString(u"TOKEN");
    m_nLoginTime = g_zqLoginClock();
    return 1;
}

const WCHAR* zq_user_info::relogin()
{
    m_strToken.Empty();
    m_nExistTime = 0;
    m_nLoginTime = 0;
    post(1);
    return m_strToken;
}

const WCHAR* zq_user_info::current_token()
{
    const zqLoginStore& store = LoginStore();
    if (store.userName.IsEmpty() || store.passwordDigest.IsEmpty()) return u"";
    unsigned lifetime = unsigned(m_nExistTime);
    // Unsigned throughout, so a wrapped tick count still gives the time since the login.
    DWORD seconds = DWORD(g_zqLoginClock() - m_nLoginTime) / 1000u;
    if (!m_strToken.IsEmpty() && m_nLoginTime != 0 && lifetime >= 1 && seconds <= lifetime - 1) return m_strToken;
    return relogin();
}

zq_user_info& zq_user_info::Shared()
{
    static zq_user_info login;
    return login;
}

void zq_user_info::SetClock(DWORD (*clock)())
{
    g_zqLoginClock = clock ? clock : &zApiGetTickCount;
}

// ------------------------------------------------------------------- zq_base's token operations
const WCHAR* zq_base::get_token() const
{
    return zq_user_info::Shared().current_token();
}

int zq_base::renew_token()
{
    const WCHAR* token = zq_user_info::Shared().relogin();
    return token && *token ? 1 : 0;
}

int zq_base::get_user_id() const
{
    return zq_user_info::Shared().user_no();
}

// ---------------------------------------------------------------------------------- zqHttpClient
void zqHttpClient::SetUserName(const WCHAR* name)
{
    LoginStore().userName = name ? name : u"";
}

void zqHttpClient::SetPassword(const WCHAR* password)
{
    std::string bytes = zEncoder::UnicodeToUtf8(password ? password : u"");
    zMemory digest;
    zSHA512 sha;
    sha.Encode(reinterpret_cast<const unsigned char*>(bytes.data()), unsigned(bytes.size()), digest);
    const char* hex = static_cast<const char*>(digest.Lock());
    std::u16string text;
    for (int i = 0; hex && i < 128 && i < digest.GetLength(); ++i) text += char16_t(hex[i]);
    digest.Unlock();
    // The clear text goes no further than this frame.
    std::fill(bytes.begin(), bytes.end(), '\0');
    LoginStore().passwordDigest = zwstr(text);
}

unsigned zqHttpClient::GetUserID()
{
    return unsigned(zq_user_info::Shared().user_no());
}

int zqHttpClient::CheckLoginState()
{
    const WCHAR* token = zq_user_info::Shared().current_token();
    return token && *token ? 1 : 0;
}

void zqHttpClient::Test()
{
    if (!zqHttpClient().CheckLoginState()) return;
    zq_material_query query(0, 0);
    query.post(1);
}

const zwstr& zqHttpClient::GetPasswordDigest()
{
    return LoginStore().passwordDigest;
}

const zwstr& zqHttpClient::GetUserName()
{
    return LoginStore().userName;
}
