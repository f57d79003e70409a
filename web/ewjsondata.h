#pragma once
// The reply reader over the REST client's JSON values. A reader borrows the value it reads and
// the agent it reports to; both outlive it (the transport keeps the reply while Load runs).
// Texts handed out by GetString are UTF-16 copies kept in a pool shared by a reader and the
// readers it makes, so they stay valid as long as any reader of the reply lives.
#include <windows.h>
#include <deque>
#include <memory>
#include <string>
#include <cpprest/json.h>
#include "base/zstring.h"
#include "document/exam/rest/zqbase.h"
#include "document/exam/rest/zqjson.h"

class ewJsonData : public zqJosnData
{
public:
    ewJsonData(zqInterfaceAgent* agent, const web::json::value* value);
    ewJsonData(const ewJsonData& other) = default;
    ~ewJsonData() = default;

    const WCHAR* GetString(zwstr name) override;
    int GetIntger(zwstr name) override;
    int GetBoolean(zwstr name) override;
    int ToIntger(zwstr name) override;
    int EnumArray(zwstr name, reader_fn fn) override;
    void EnumObject(zwstr name, reader_fn fn) override;
    int GetType(zwstr name) override;

private:
    typedef std::deque<std::u16string> text_pool;
    ewJsonData(zqInterfaceAgent* agent, const web::json::value* value, std::shared_ptr<text_pool> pool);

    // The named member, or null when it is missing, JSON null, or the value is no object.
    const web::json::value* Find(const zwstr& name) const;
    // The member, or the error "code" for a missing one.
    const web::json::value& Need(const zwstr& name, const WCHAR* code);
    // Sets the code and its message naming the field on the agent, then throws.
    [[noreturn]] void Fail(const WCHAR* code, const zwstr& name);

    zqInterfaceAgent* m_pAgent;
    const web::json::value* m_pValue;
    std::shared_ptr<text_pool> m_pPool;
};

// The JSON kind code of the reader's GetType (0 number ... 5 null, 6 other).
int ewJsonKind(const web::json::value* value);
