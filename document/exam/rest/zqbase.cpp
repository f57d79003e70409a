// The request base, its request cycle, the transport's view of a request and the transport
// registration.
#include "document/exam/rest/zqbase.h"
#include <string>
#include "base/zencoder.h"
#include "base/zmemory.h"
#include "base/zsharedbuffer.h"
#include "document/core/esstatics.h"
#include "graphics/render/egmd5.h"

namespace
{
// The digest names' alphabet: Base64's order with "$" and "&" last, so that names need no
// escaping in paths.
constexpr char kNameAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789$&";

int NameValue(WCHAR c)
{
    for (int i = 0; i < 64; ++i)
        if (WCHAR(kNameAlphabet[i]) == c) return i;
    return 0;
}

// Only digits and a to f mean anything; other characters give whatever their code gives.
unsigned QbaseHexValue(WCHAR c)
{
    return c < 58 ? unsigned(c) - 48u : unsigned(c) - 87u;
}

bool IsDottedLoopback(const std::u16string& host)
{
    int parts = 0;
    int first = -1;
    size_t i = 0;
    while (true)
    {
        size_t start = i;
        int value = 0;
        while (i < host.size() && host[i] >= u'0' && host[i] <= u'9' && i - start < 3)
            value = value * 10 + (host[i++] - u'0');
        if (i == start || value > 255) return false;
        if (parts == 0) first = value;
        ++parts;
        if (i == host.size()) break;
        if (host[i] != u'.' || parts == 4) return false;
        ++i;
    }
    return parts == 4 && first == 127;
}

bool IsLoopbackHost(const std::u16string& host)
{
    return host == u"localhost" || host == u"localhost." || host == u"::1" || host == u"0:0:0:0:0:0:0:1" ||
           IsDottedLoopback(host);
}

const WCHAR kReadyCode[] = u"E001";
const WCHAR kReadyText[] = u"Not found sevice URL.";
} // namespace

int zqIsSafeServerUrl(const WCHAR* url)
{
    if (!url) return 0;
    std::u16string text(url);
    for (auto& c : text)
        if (c >= u'A' && c <= u'Z') c = WCHAR(c + 32);
    size_t colon = text.find(u"://");
    if (colon == std::u16string::npos) return 0;
    std::u16string scheme = text.substr(0, colon);
    if (scheme != u"http" && scheme != u"https") return 0;
    size_t start = colon + 3;
    size_t end = text.find_first_of(u"/?#\\", start);
    std::u16string authority = text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
    // Blanks, controls and escapes have no place in a host; parsers disagree on them.
    for (WCHAR c : authority)
        if (c <= 0x20 || c >= 0x7F || c == u'%') return 0;
    size_t at = authority.rfind(u'@');
    if (at != std::u16string::npos) authority.erase(0, at + 1);
    std::u16string host;
    if (!authority.empty() && authority[0] == u'[')
    {
        size_t close = authority.find(u']');
        if (close == std::u16string::npos) return 0;
        host = authority.substr(1, close - 1);
    }
    else
    {
        host = authority.substr(0, authority.find(u':'));
    }
    if (host.empty()) return 0;
    if (scheme == u"https") return 1;
    return IsLoopbackHost(host) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------- zq_base
zq_base::zq_base(const zwstr& resource)
    : m_nIID(plumera_iid_none), m_jsonParam(u"jsonParam"), m_strInterface(resource), m_bTokenMode(TRUE),
      m_bJsonMode(TRUE)
{
}

zq_base::zq_base(const zq_base& other)
    : m_nIID(other.m_nIID), m_jsonParam(other.m_jsonParam), m_strInterface(other.m_strInterface),
      m_strErrorCode(other.m_strErrorCode), m_strErrorMessage(other.m_strErrorMessage),
      m_strResultMessage(other.m_strResultMessage), m_bTokenMode(other.m_bTokenMode), m_bJsonMode(other.m_bJsonMode)
{
}

zq_base& zq_base::operator=(const zq_base& other)
{
    if (this == &other) return *this;
    m_nIID = other.m_nIID;
    m_jsonParam.CopyFrom(other.m_jsonParam);
    m_strInterface = other.m_strInterface;
    m_strErrorCode = other.m_strErrorCode;
    m_strErrorMessage = other.m_strErrorMessage;
    m_strResultMessage = other.m_strResultMessage;
    m_bTokenMode = other.m_bTokenMode;
    m_bJsonMode = other.m_bJsonMode;
    return *this;
}

zq_base::~zq_base() {}

int zq_base::get(int wait)
{
    try
    {
        zqMessenger messenger(this);
        return messenger.get(wait);
    }
    catch (...)
    {
        // Only running out of memory gets here; the caller sees a failure like any other.
        return 0;
    }
}

int zq_base::post(int wait)
{
    try
    {
        zqMessenger messenger(this);
        return messenger.post(wait);
    }
    catch (...)
    {
        return 0;
    }
}

int zq_base::is_successed() const
{
    return m_strErrorCode == u"0000" ? 1 : 0;
}

void zq_base::set_error_message(const WCHAR* code, const WCHAR* text)
{
    m_strErrorCode = code ? code : u"";
    m_strErrorMessage = text ? text : u"";
}

void zq_base::set_result_message(const WCHAR* text)
{
    m_strResultMessage = text ? text : u"";
}

int zq_base::is_ready()
{
    if (!m_strInterface.IsEmpty()) return 1;
    m_strErrorMessage = u"error: Not found Interface information.";
    return 0;
}

int zq_base::make_md5(zBaseMemory* data, zwstr& out)
{
    if (!data) return 0;
    void* bytes = data->Lock();
    if (!bytes) return 0;
    eg_gi::egMd5 md5(bytes, (int)data->GetLength());
    out = md5.ToStr32();
    data->Unlock();
    return 1;
}

zSharedStrBuffer* zq_base::perparing_data(zBaseMemory* data)
{
    if (!data) return nullptr;
    void* bytes = data->Lock();
    if (!bytes) return nullptr;
    zSharedStrBuffer* text = zBase64::WEncode(static_cast<const unsigned char*>(bytes), (unsigned)data->GetLength());
    data->Unlock();
    if (text) text->AddRef();
    return text;
}

zwstr zq_base::md5_to_name(const zwstr& md5)
{
    if (md5.GetLength() != 32) return zwstr();
    const WCHAR* p = md5;
    unsigned char bytes[16];
    for (int i = 0; i < 16; ++i)
        bytes[i] = (unsigned char)((QbaseHexValue(p[2 * i]) << 4) | (QbaseHexValue(p[2 * i + 1]) & 0x0F));
    std::u16string name;
    for (int g = 0; g < 15; g += 3)
    {
        unsigned v = (unsigned(bytes[g]) << 16) | (unsigned(bytes[g + 1]) << 8) | bytes[g + 2];
        name += WCHAR(kNameAlphabet[(v >> 18) & 63]);
        name += WCHAR(kNameAlphabet[(v >> 12) & 63]);
        name += WCHAR(kNameAlphabet[(v >> 6) & 63]);
        name += WCHAR(kNameAlphabet[v & 63]);
    }
    name += WCHAR(kNameAlphabet[bytes[15] >> 2]);
    name += WCHAR(kNameAlphabet[(bytes[15] & 3) << 4]);
    return zwstr(name);
}

zwstr zq_base::name_to_md5(const zwstr& name)
{
    if (name.GetLength() != 22) return zwstr();
    const WCHAR* p = name;
    unsigned char bytes[16];
    for (int g = 0; g < 5; ++g)
    {
        unsigned v = (unsigned(NameValue(p[4 * g])) << 18) | (unsigned(NameValue(p[4 * g + 1])) << 12) |
                     (unsigned(NameValue(p[4 * g + 2])) << 6) | unsigned(NameValue(p[4 * g + 3]));
        bytes[3 * g] = (unsigned char)(v >> 16);
        bytes[3 * g + 1] = (unsigned char)(v >> 8);
        bytes[3 * g + 2] = (unsigned char)v;
    }
    bytes[15] = (unsigned char)((NameValue(p[20]) << 2) | (NameValue(p[21]) >> 4));
    static const char kHex[] = "0123456789abcdef";
    std::u16string md5;
    for (unsigned char b : bytes)
    {
        md5 += WCHAR(kHex[b >> 4]);
        md5 += WCHAR(kHex[b & 15]);
    }
    return zwstr(md5);
}

// ------------------------------------------------------------------------------ zqInterfaceAgent
zqInterfaceAgent::zqInterfaceAgent(zq_base* request) : m_pRequest(request), m_strSource(u"2") {}

const WCHAR* zqInterfaceAgent::get_server_url() const
{
    return esWebService::m_strServerUrl;
}

int zqInterfaceAgent::is_ready()
{
    const WCHAR* url = get_server_url();
    if (!url || !*url || !zqIsSafeServerUrl(url))
    {
        set_error_message(kReadyCode, kReadyText);
        return 0;
    }
    return m_pRequest->is_ready();
}

int zqInterfaceAgent::Load(zqJosnData& data)
{
    try
    {
        return m_pRequest->Load(data);
    }
    catch (...)
    {
        return 0;
    }
}

int zqInterfaceAgent::Initialize()
{
    try
    {
        return m_pRequest->Initialize();
    }
    catch (...)
    {
        return 0;
    }
}

// ----------------------------------------------------------------------------------- zqMessenger
zqRestfulVerb* zqMessenger::on_pre_verb()
{
    zqRestfulVerb* verb = zqRestfulVerb::GetInstance();
    if (!verb)
    {
        set_error_message(u"E004", u"Not found the Restful API Implementation.");
        return nullptr;
    }
    if (is_token_mode())
    {
        const WCHAR* token = get_token();
        if (!token || !*token)
        {
            set_error_message(u"E003", u"Get token failed.");
            return nullptr;
        }
    }
    if (!Initialize()) return nullptr;
    return verb;
}

int zqMessenger::get(int wait)
{
    return run(&zqRestfulVerb::get, wait);
}

int zqMessenger::post(int wait)
{
    return run(&zqRestfulVerb::post, wait);
}

int zqMessenger::run(int (zqRestfulVerb::*method)(zqInterfaceAgent*, int), int wait)
{
    zqRestfulVerb* verb = on_pre_verb();
    if (!verb) return 0;
    int result = 0;
    try
    {
        result = (verb->*method)(this, wait);
    }
    catch (...)
    {
        set_error_message(u"E002", u"Canot link to Internet!");
        result = 0;
    }
    // A failure keeps what the transport, the reply or Load left.
    if (!result) return 0;
    set_error_message(u"0000", u"no error: Succeeded.");
    return 1;
}

// --------------------------------------------------------------------------------- zqRestfulVerb
zqRestfulVerb* zqRestfulVerb::m_pInstance = nullptr;

zqRestfulVerb::zqRestfulVerb()
{
    zqRestfulVerb* old = m_pInstance;
    // Cleared first so that the old transport's destructor finds nothing of its own to unregister.
    m_pInstance = nullptr;
    delete old;
    m_pInstance = this;
}

zqRestfulVerb::~zqRestfulVerb()
{
    if (m_pInstance == this) m_pInstance = nullptr;
}

int zqRestfulVerb::put(zqInterfaceAgent*, int)
{
    return 0;
}

int zqRestfulVerb::del(zqInterfaceAgent*, int)
{
    return 0;
}
