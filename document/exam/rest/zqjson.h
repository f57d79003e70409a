#pragma once
// The parameters and replies of the online material and question-bank service, without a JSON
// library: a request fills a small tree of named values (zqJsonValue and its three kinds) that
// the transport turns into JSON, and reads its reply through the abstract reader zqJosnData that
// the transport implements over its own JSON library.
//
// A zqJsonObject owns every value in it and keeps them by name in UTF-16 code-unit order, which
// is the order the transport writes them in; one name holds one value, and setting a name again
// replaces (and deletes) the value it held.
#include <windows.h>
#include <functional>
#include <map>
#include <string>
#include "base/zsharedbuffer.h"
#include "base/zstring.h"

class zMemory;
class zqJsonObject;

enum enm_value_type
{
    enm_value_object = 0,
    enm_value_string = 1,
    enm_value_intger = 2,
};

// A named parameter value. The kind decides which As... accessor is meaningful: they do not test
// it, so callers ask IsString, IsIntger or IsObject first.
class zqJsonValue
{
public:
    zqJsonValue(const zwstr& name, enm_value_type kind);
    zqJsonValue(const zqJsonValue& other);
    zqJsonValue& operator=(const zqJsonValue& other);
    virtual ~zqJsonValue();
    // A new copy; the caller owns it.
    virtual zqJsonValue* Clone() const = 0;

    const zwstr& name() const { return m_strName; }
    enm_value_type kind() const { return m_nType; }
    int IsString() const { return m_nType == enm_value_string; }
    int IsIntger() const { return m_nType == enm_value_intger; }
    int IsObject() const { return m_nType == enm_value_object; }

    const WCHAR* AsString() const;
    int AsIntger() const;
    const zqJsonObject& AsObject() const;

protected:
    zwstr m_strName;
    enm_value_type m_nType;
};

// A text value. Copies share the text; nothing changes a shared text.
class zqString : public zqJsonValue
{
public:
    zqString(const zwstr& name, const zwstr& text);
    // Shares the buffer; a null buffer is an empty text.
    zqString(const zwstr& name, const zSharedStrBuffer* buffer);
    zqString(const zwstr& name, const zWSharedString& text);
    zqString(const zqString& other);
    void operator=(const zqString& other);
    ~zqString() override;

    // Never null.
    const WCHAR* GetString() const;
    zqJsonValue* Clone() const override;

protected:
    zWSharedString m_strValue;
};

class zqIntger : public zqJsonValue
{
public:
    zqIntger(const zwstr& name, int value);
    zqIntger(const zqIntger& other);
    void operator=(const zqIntger& other);
    ~zqIntger() override;

    int GetIntger() const { return m_nValue; }
    zqJsonValue* Clone() const override;

protected:
    int m_nValue;
};

// A named group of values; copies are deep.
class zqJsonObject : public zqJsonValue
{
public:
    explicit zqJsonObject(const zwstr& name);
    zqJsonObject(const zqJsonObject& other);
    void operator=(const zqJsonObject& other);
    // Deletes every value.
    ~zqJsonObject() override;

    // Deletes every value; the name stays.
    void Clear();
    // Clear, then the other's name and a clone of each of its values.
    void CopyFrom(const zqJsonObject& other);
    zqJsonValue* Clone() const override;

    int GetCount() const;
    // In ascending name order (UTF-16 code units).
    void Enum(const std::function<void(const zqJsonValue&)>& fn) const;
    // Throws std::out_of_range for a name that is not present.
    const zqJsonValue* at(const zwstr& name) const;

    // Takes ownership of value and files it under its own name, deleting a different value of
    // that name; adding the value already filed there changes nothing.
    void AddValue(zqJsonValue* value);

    void SetAt(const zwstr& name, int value);
    // Shares the buffer; null stores an empty text.
    void SetAt(const zwstr& name, const zSharedStrBuffer* buffer);
    void SetAt(const zwstr& name, const std::u16string& text);
    // Copies the text; null stores an empty text.
    void SetAt(const zwstr& name, const WCHAR* text);

protected:
    typedef std::map<std::u16string, zqJsonValue*> value_map;
    value_map* m_pValues;
};

// The reader of one reply value, made by the transport over its JSON library. A getter that
// cannot deliver sets an error code and message on the request, then throws; the request's Load
// ends there and the request cycle reports the failure. Readers live on the transport's stack and
// are never deleted through this type (hence no virtual destructor, and a protected one).
class zqJosnData
{
public:
    typedef std::function<void(zqJosnData&)> reader_fn;

    // The text stays valid while the reply lives.
    virtual const WCHAR* GetString(zwstr name) = 0;
    // A number without fraction or exponent.
    virtual int GetIntger(zwstr name) = 0;
    // 0 or 1.
    virtual int GetBoolean(zwstr name) = 0;
    // A whole number, a boolean (0 or 1), or a string read as a decimal number.
    virtual int ToIntger(zwstr name) = 0;
    // Calls fn once per element, in order; returns the element count.
    virtual int EnumArray(zwstr name, reader_fn fn) = 0;
    // Calls fn once with a reader over the object.
    virtual void EnumObject(zwstr name, reader_fn fn) = 0;
    // 0 number, 1 boolean, 2 string, 3 object, 4 array, 5 null (or missing), 6 anything else.
    virtual int GetType(zwstr name) = 0;

    // The string field decoded from Base64 into a new block that the caller owns (growth step
    // 4096). Null for a text that is not well-formed Base64: only the alphabet and "=", in whole
    // groups of four with "=" closing only the last one; CR and LF are skipped wherever they are.
    zMemory* GetData(zwstr name);

protected:
    zqJosnData() = default;
    zqJosnData(const zqJosnData&) = default;
    zqJosnData& operator=(const zqJosnData&) = default;
    ~zqJosnData() = default;
};
