// Request parameters: one value per name with the replaced one deleted, name order by code units,
// deep copies; the reply reader's Base64 field with malformed texts refused; digest names.
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>
#include "base/zencoder.h"
#include "base/zmemory.h"
#include "base/zsharedbuffer.h"
#include "base/zstring.h"
#include "document/exam/rest/zqbase.h"
#include "document/exam/rest/zqjson.h"
#include "document/testing/zqreply_fixture.h"
#include "graphics/render/egmd5.h"

namespace
{
// Null gets its own visible text, because building a string from a null pointer is undefined and
// an empty result would hide the difference between null and "".
std::u16string Text(const WCHAR* p)
{
    return p ? std::u16string(p) : std::u16string(u"<null>");
}

std::u16string Text(const zwstr& s)
{
    return Text((const WCHAR*)s);
}

// An integer value that counts its deletions.
class CountingIntger : public zqIntger
{
public:
    // The counter is only pointed to. Tests declare it before the owning object, so it still
    // exists when that object deletes its values.
    CountingIntger(const zwstr& name, int value, int* deleted) : zqIntger(name, value), m_pDeleted(deleted) {}
    ~CountingIntger() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

// Keeps the names in the order Enum visits them, so a comparison with a list checks order as well
// as content.
std::vector<std::u16string> Names(const zqJsonObject& object)
{
    std::vector<std::u16string> names;
    object.Enum([&](const zqJsonValue& v) { names.push_back(Text(v.name())); });
    return names;
}

TEST(RestParameters, SettingANameAgainKeepsOneValueAndDeletesTheFirst)
{
    int deleted = 0;
    zqJsonObject params(u"jsonParam");
    params.AddValue(new CountingIntger(u"USER_NO", 5, &deleted));
    params.SetAt(u"USER_NO", 7);
    // Checked straight after SetAt: the replaced value goes at once, not when params ends.
    EXPECT_EQ(deleted, 1);
    ASSERT_EQ(params.GetCount(), 1);
    // params owns what at returns. The next SetAt on this name deletes it, so v must not be used
    // after that; the later checks call at again.
    const zqJsonValue* v = params.at(u"USER_NO");
    ASSERT_TRUE(v->IsIntger());
    EXPECT_EQ(v->AsIntger(), 7);

    // A value of another kind under the same name replaces it too.
    params.SetAt(u"USER_NO", u"seven");
    ASSERT_EQ(params.GetCount(), 1);
    EXPECT_TRUE(params.at(u"USER_NO")->IsString());
    EXPECT_EQ(Text(params.at(u"USER_NO")->AsString()), u"seven");
}

TEST(RestParameters, AddingTheValueAlreadyHeldChangesAndDeletesNothing)
{
    int deleted = 0;
    {
        zqJsonObject params(u"jsonParam");
        auto* v = new CountingIntger(u"NODE_NO", 3, &deleted);
        params.AddValue(v);
        // The value held under the name and the new one are the same pointer here. Deleting the
        // old one as in an ordinary replacement would leave params holding a dead value.
        params.AddValue(v);
        EXPECT_EQ(deleted, 0);
        EXPECT_EQ(params.GetCount(), 1);
        EXPECT_EQ(params.at(u"NODE_NO"), v);
        EXPECT_EQ(params.at(u"NODE_NO")->AsIntger(), 3);
    }
    // The object owned it: deleted once, with the object.
    EXPECT_EQ(deleted, 1);
}

TEST(RestParameters, NullTextAndNullBufferStoreEmptyStrings)
{
    zqJsonObject params(u"jsonParam");
    // The casts choose the overload; a bare nullptr would fit either pointer type.
    params.SetAt(u"A", (const WCHAR*)nullptr);
    params.SetAt(u"B", (const zSharedStrBuffer*)nullptr);
    ASSERT_EQ(params.GetCount(), 2);
    for (const char16_t* name : {u"A", u"B"})
    {
        const zqJsonValue* v = params.at(name);
        ASSERT_TRUE(v->IsString());
        // A stored null becomes an empty text, so a reader of a string value gets a valid pointer
        // even when nothing was given.
        ASSERT_NE(v->AsString(), nullptr);
        EXPECT_EQ(Text(v->AsString()), u"");
    }
}

TEST(RestParameters, EveryTextOverloadKeepsItsText)
{
    zqJsonObject params(u"jsonParam");
    zSharedStrBuffer* buffer = zBase64::WEncode((const unsigned char*)"abc", 3);
    // A reference for the test itself, given back by the Release below, so buffer can still be
    // compared after SetAt has received it.
    buffer->AddRef();
    params.SetAt(u"DATA", buffer);
    params.SetAt(u"NAME", std::u16string(u"\u4e2d\u6587"));
    params.SetAt(u"PATH", u"a/b");
    // The buffer is shared, not copied; the object's reference keeps it after ours goes.
    EXPECT_EQ(params.at(u"DATA")->AsString(), (const WCHAR*)*buffer);
    buffer->Release();
    // Read after the test's reference is gone, so it depends on the one params holds. The bytes
    // "abc" encode to "YWJj".
    EXPECT_EQ(Text(params.at(u"DATA")->AsString()), u"YWJj");
    EXPECT_EQ(Text(params.at(u"NAME")->AsString()), u"\u4e2d\u6587");
    EXPECT_EQ(Text(params.at(u"PATH")->AsString()), u"a/b");

    // A copied string value shares its text.
    zqString original(u"X", zwstr(u"shared"));
    zqString copy(original);
    EXPECT_EQ(copy.GetString(), original.GetString());
    std::unique_ptr<zqJsonValue> clone(original.Clone());
    EXPECT_EQ(clone->AsString(), original.GetString());
}

TEST(RestParameters, EnumGoesInNameOrderWhateverTheInsertionOrder)
{
    // Code-unit order: capitals before small letters, a prefix before its longer names.
    zqJsonObject params(u"jsonParam");
    params.SetAt(u"PASSWORD", u"x");
    params.SetAt(u"user", 1);
    params.SetAt(u"USER_NO", 2);
    params.SetAt(u"ACCOUNT", u"y");
    params.SetAt(u"USER", 3);
    // "U" is 0x55 and "u" is 0x75, so "user" comes last although it was added second; "USER" ends
    // where "USER_NO" goes on, so it comes first.
    EXPECT_EQ(Names(params), (std::vector<std::u16string>{u"ACCOUNT", u"PASSWORD", u"USER", u"USER_NO", u"user"}));
}

TEST(RestParameters, ValueKindsAreObjectStringInteger)
{
    zqJsonObject object(u"o");
    zqString text(u"s", zwstr(u"t"));
    zqIntger number(u"i", 4);
    EXPECT_EQ(object.kind(), 0);
    EXPECT_EQ(text.kind(), 1);
    EXPECT_EQ(number.kind(), 2);
    EXPECT_TRUE(object.IsObject() && !object.IsString() && !object.IsIntger());
    EXPECT_TRUE(text.IsString() && !text.IsObject() && !text.IsIntger());
    EXPECT_TRUE(number.IsIntger() && !number.IsObject() && !number.IsString());
    // AsObject returns the object itself and not a copy, so the addresses match.
    EXPECT_EQ(&object.AsObject(), &object);
}

TEST(RestParameters, CopiesOfANestedObjectAreDeep)
{
    zqJsonObject source(u"jsonParam");
    source.SetAt(u"TOP", 1);
    // source owns this object once it is added. The raw pointer is kept to check the original
    // later and is good as long as source keeps the value.
    auto* nested = new zqJsonObject(u"PATH");
    nested->SetAt(u"LEVEL1", u"a");
    source.AddValue(nested);

    zqJsonObject copy(source);
    std::unique_ptr<zqJsonValue> clone(source.Clone());
    zqJsonObject assigned(u"other");
    // Must vanish in the assignment, which replaces the contents and the name instead of merging
    // them.
    assigned.SetAt(u"GONE", 9);
    assigned = source;
    EXPECT_EQ(Text(assigned.name()), u"jsonParam");
    EXPECT_EQ(Names(assigned), (std::vector<std::u16string>{u"PATH", u"TOP"}));

    // The three ways to copy, by constructor, by Clone and by assignment, must give equally
    // independent results.
    const zqJsonObject* targets[] = {&copy, &clone->AsObject(), &assigned};
    for (const zqJsonObject* target : targets)
    {
        // at gives const access here; the casts below let the test write into the copy's nested
        // object.
        const zqJsonObject& inner = target->at(u"PATH")->AsObject();
        EXPECT_NE(&inner, nested);
        EXPECT_EQ(Text(inner.at(u"LEVEL1")->AsString()), u"a");
        // Change the copy's nested values: the source keeps its own.
        const_cast<zqJsonObject&>(inner).SetAt(u"LEVEL1", u"changed");
        const_cast<zqJsonObject&>(inner).SetAt(u"LEVEL2", 2);
        EXPECT_EQ(Text(nested->at(u"LEVEL1")->AsString()), u"a");
        // LEVEL2 was added to the copy only, so the original still counts one value.
        EXPECT_EQ(nested->GetCount(), 1);
    }

    // Copying an object into itself keeps it.
    copy.CopyFrom(copy);
    // Clearing the target before copying would destroy the very values to be copied. PATH and TOP
    // are both still there.
    EXPECT_EQ(copy.GetCount(), 2);
    copy.Clear();
    EXPECT_EQ(copy.GetCount(), 0);
    // Clear drops the values but keeps the object's name.
    EXPECT_EQ(Text(copy.name()), u"jsonParam");
}

TEST(RestParameters, AtOfAnAbsentNameThrowsOutOfRange)
{
    zqJsonObject params(u"jsonParam");
    params.SetAt(u"ACCOUNT", u"a");
    EXPECT_THROW(params.at(u"PASSWORD"), std::out_of_range);
    // Lookup is by exact code units, so a name in other letter case counts as absent.
    EXPECT_THROW(params.at(u"account"), std::out_of_range);
    EXPECT_NO_THROW(params.at(u"ACCOUNT"));
}

// ---------------------------------------------------------------------------- Base64 reply fields
// Runs GetData on one string field through the test reader with a request's agent.
class ReplyRequest : public zq_base
{
public:
    ReplyRequest() : zq_base(u"test/data") {}
    int Load(zqJosnData&) override { return 1; }
    int Initialize() override { return 1; }
};

// Tells three outcomes apart: a block means decoded text, no block without a throw means malformed
// Base64, and a throw comes with a code and message that say what was wrong with the field.
struct DataRead
{
    std::unique_ptr<zMemory> block;
    bool threw = false;
    std::u16string code;
    std::u16string message;
};

DataRead ReadData(const zqtest::Value& reply, const char16_t* name)
{
    // Each object refers to the one before it, so they are built in this order and destroyed in
    // reverse. The reply is borrowed from the caller and must outlive the reader.
    ReplyRequest request;
    zqMessenger agent(&request);
    zqtest::Reader reader(&agent, &reply);
    DataRead out;
    try
    {
        // The caller owns the block GetData returns. When GetData throws, the reset does not
        // happen and block stays null.
        out.block.reset(reader.GetData(name));
    }
    catch (int)
    {
        out.threw = true;
    }
    // The reader reports errors through the agent, so they are read from the request. They are
    // copied out here because the request ends with this function.
    out.code = Text(request.get_error_code());
    out.message = Text(request.get_error_message());
    return out;
}

DataRead ReadText(const std::u16string& text)
{
    zqtest::Value reply = zqtest::Value::Obj();
    reply.Set(u"RESOURCE", zqtest::Value::Str(text));
    return ReadData(reply, u"RESOURCE");
}

std::string Bytes(const zMemory& m)
{
    return std::string((const char*)m.GetData(), (size_t)m.GetLength());
}

TEST(RestReplyData, Base64TextDecodesIntoANewBlock)
{
    DataRead r = ReadText(u"YWJj");
    ASSERT_TRUE(r.block);
    EXPECT_EQ(Bytes(*r.block), "abc");
    EXPECT_FALSE(r.threw);
    EXPECT_EQ(r.code, u"");

    // Whole groups with one or two "=", line breaks anywhere, and the empty text.
    const struct
    {
        const char16_t* text;
        const char* bytes;
    } cases[] = {
        {u"YQ==", "a"}, {u"YWI=", "ab"}, {u"YW\r\nJj", "abc"}, {u"YWJj\r\nYQ==\r\n", "abca"}, {u"YWJj\nYWI=", "abcab"},
        {u"", ""},
    };
    // In "YW\r\nJj" the break falls inside a group of four, so breaks have to be dropped before
    // the letters are grouped.
    for (const auto& c : cases)
    {
        DataRead d = ReadText(c.text);
        // The empty text gives a block of length 0, not null; null is kept for malformed text.
        ASSERT_TRUE(d.block) << std::string(c.bytes);
        EXPECT_EQ(Bytes(*d.block), c.bytes);
    }
}

TEST(RestReplyData, EncodedBytesWithTheirLineBreaksRoundTrip)
{
    // 1, 2 and 3 bytes give two, one and no "=". 57 bytes give 57 / 3 * 4 = 76 letters, exactly
    // one line, and the larger sizes run over several lines.
    for (unsigned n : {1u, 2u, 3u, 57u, 100u, 1000u})
    {
        std::string bytes;
        // 37 is odd, so 256 steps in a row visit all byte values; the 1000-byte run therefore
        // covers every one.
        for (unsigned i = 0; i < n; ++i)
            bytes += char(i * 37 + 11);
        zSharedStrBuffer* text = zBase64::WEncode((const unsigned char*)bytes.data(), n);
        // Copied out before the buffer is deleted on the next line.
        std::u16string encoded((const WCHAR*)*text, text->GetBufferSize());
        delete text;
        if (n == 100)
        {
            // The first 76 letters fill a line, so its break sits at positions 76 and 77.
            EXPECT_EQ(encoded.substr(76, 2), u"\r\n");
        }
        DataRead r = ReadText(encoded);
        ASSERT_TRUE(r.block) << n;
        EXPECT_EQ(Bytes(*r.block), bytes) << n;
    }
}

TEST(RestReplyData, MalformedBase64GivesNullWithoutAnError)
{
    // Each is a character outside the alphabet or a group the decoder would misread.
    const char16_t* bad[] = {u"YW*j", u"Y", u"=", u"YWJ", u"YW=j", u"Y===", u"====", u"YQ==YWJj", u"YWJj YWJj",
                             u"YWJj\t", u"YW\u00e9j", u"YW-_"};
    // "YWJ" stops inside a group, "Y===" carries 6 bits and so no whole byte, and "YQ==YWJj" goes
    // on after its padding. CR and LF are the accepted breaks, so the space and the tab are
    // refused, as are the URL alphabet's "-" and "_".
    for (const char16_t* text : bad)
    {
        DataRead r = ReadText(text);
        EXPECT_FALSE(r.block) << Text(text).size();
        // Malformed text neither throws nor sets a code, so a caller has to test the returned
        // block for null.
        EXPECT_FALSE(r.threw);
        EXPECT_EQ(r.code, u"");
    }
}

TEST(RestReplyData, AMissingFieldSetsE101AndThrows)
{
    zqtest::Value reply = zqtest::Value::Obj();
    reply.Set(u"OTHER", zqtest::Value::Str(u"YWJj"));
    // A field that is present but holds null is treated like a missing one, with E101; a value of
    // the wrong kind gives E102 instead.
    reply.Set(u"NULLED", zqtest::Value());
    reply.Set(u"NUMBER", zqtest::Value::Num(3));
    DataRead missing = ReadData(reply, u"RESOURCE");
    EXPECT_TRUE(missing.threw);
    EXPECT_FALSE(missing.block);
    EXPECT_EQ(missing.code, u"E101");
    EXPECT_EQ(missing.message, u"Not found field \"RESOURCE\"");

    DataRead nulled = ReadData(reply, u"NULLED");
    EXPECT_TRUE(nulled.threw);
    EXPECT_EQ(nulled.code, u"E101");

    DataRead number = ReadData(reply, u"NUMBER");
    EXPECT_TRUE(number.threw);
    EXPECT_EQ(number.code, u"E102");
    EXPECT_EQ(number.message, u"The field \"NUMBER\" is not a string type.");
}

// ------------------------------------------------------------------------------------ digest names
TEST(RestDigestNames, TheEmptyDigestHasItsKnownName)
{
    // The name is the digest's 16 bytes in Base64 without the "==". The first three bytes d4 1d 8c
    // split into the 6-bit values 53, 1, 54, 12, which are "1B2M".
    EXPECT_EQ(Text(zq_base::md5_to_name(u"d41d8cd98f00b204e9800998ecf8427e")), u"1B2M2Y8AsgTpgAmY7PhCfg");
    EXPECT_EQ(Text(zq_base::name_to_md5(u"1B2M2Y8AsgTpgAmY7PhCfg")), u"d41d8cd98f00b204e9800998ecf8427e");
    // The last two letters of the alphabet are "$" and "&".
    EXPECT_EQ(Text(zq_base::md5_to_name(u"ffffffffffffffffffffffffffffffff")), u"&&&&&&&&&&&&&&&&&&&&&w");
    // fb ef be is the value 62 four times, hence "$". 21 letters carry 126 of the 128 bits; the
    // last two, 11, are filled up with zeros to 110000 = 48, which is "w".
    EXPECT_EQ(Text(zq_base::md5_to_name(u"fbefbefbefbefbefbefbefbefbefbefb")), u"$$$$$$$$$$$$$$$$$$$$$w");
    EXPECT_EQ(Text(zq_base::name_to_md5(u"$$$$$$$$$$$$$$$$$$$$$w")), u"fbefbefbefbefbefbefbefbefbefbefb");
    // A letter outside the alphabet counts as "A", its value 0.
    EXPECT_EQ(Text(zq_base::name_to_md5(u"*B2M2Y8AsgTpgAmY7PhC+=")), Text(zq_base::name_to_md5(u"AB2M2Y8AsgTpgAmY7PhCAA")));
}

TEST(RestDigestNames, WrongLengthsGiveEmptyTexts)
{
    // Only exactly 32 digits, or 22 letters the other way, are converted. One too few, one too
    // many and none give an empty text.
    EXPECT_EQ(Text(zq_base::md5_to_name(u"d41d8cd98f00b204e9800998ecf8427")), u"");
    EXPECT_EQ(Text(zq_base::md5_to_name(u"d41d8cd98f00b204e9800998ecf8427e0")), u"");
    EXPECT_EQ(Text(zq_base::md5_to_name(u"")), u"");
    EXPECT_EQ(Text(zq_base::name_to_md5(u"1B2M2Y8AsgTpgAmY7PhCf")), u"");
    EXPECT_EQ(Text(zq_base::name_to_md5(u"1B2M2Y8AsgTpgAmY7PhCfgA")), u"");
}

TEST(RestDigestNames, NamesRoundTripForRandomDigests)
{
    // The fixed seed gives the same 1000 digests in each run, so a failure can be repeated.
    std::mt19937 random(20261217);
    const char16_t hex[] = u"0123456789abcdef";
    for (int i = 0; i < 1000; ++i)
    {
        std::u16string digest;
        for (int k = 0; k < 32; ++k)
            digest += hex[random() % 16];
        zwstr name = zq_base::md5_to_name(digest);
        // 32 hex digits are 128 bits, and 128 / 6 rounded up is 22 letters.
        ASSERT_EQ(name.GetLength(), 22);
        // The digests are made of lower-case digits, the form name_to_md5 returns, so the texts
        // can be compared directly.
        ASSERT_EQ(Text(zq_base::name_to_md5(name)), digest);
    }
}

TEST(RestDigestNames, BlocksGiveTheirDigestTextAndBase64)
{
    zMemory block;
    block.Write("abc", 3);
    zwstr md5;
    ASSERT_EQ(zq_base::make_md5(&block, md5), 1);
    // Both sides use the swapped digit order: the usual digest of "abc" begins 90 01 50 98, and
    // here it reads 09 10 05 89. Names and digests made elsewhere match only if they keep that
    // order.
    EXPECT_EQ(Text(md5), Text(eg_gi::egMd5("abc", 3).ToStr32()));
    // The digest's usual text with the two digits of every byte swapped.
    EXPECT_EQ(Text(md5), u"09100589c32df40b6d69f3d7821ef727");

    zSharedStrBuffer* text = zq_base::perparing_data(&block);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Text((const WCHAR*)*text), u"YWJj");
    // One reference, the caller's: shared by a second holder, it is not the only one.
    EXPECT_TRUE(text->IsExclusive());
    // Stands for a second holder. The two Release calls then give back that reference and the
    // caller's own.
    text->AddRef();
    EXPECT_FALSE(text->IsExclusive());
    text->Release();
    text->Release();

    // A block that cannot be locked.
    zMemory empty;
    zwstr untouched(u"kept");
    EXPECT_EQ(zq_base::make_md5(&empty, untouched), 0);
    EXPECT_EQ(Text(untouched), u"kept");
    EXPECT_EQ(zq_base::perparing_data(&empty), nullptr);
    EXPECT_EQ(zq_base::make_md5(nullptr, untouched), 0);
}
} // namespace
