// The login token as requests see it. No login exists in the library yet: there is never a
// token, so every request in token mode ends with E003 before anything is sent.
#include "document/exam/rest/zqbase.h"

const WCHAR* zq_base::get_token() const
{
    return u"";
}

int zq_base::renew_token()
{
    return 0;
}

int zq_base::get_user_id() const
{
    return 0;
}
