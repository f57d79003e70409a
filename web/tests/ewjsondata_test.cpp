// The reply reader over parsed JSON: each getter's accepted kinds, its error code and message on
// the request, nested readers reading their own element, and texts that outlive the getter.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include <cpprest/json.h>
#include "web/ewjsondata.h"
#include "web/tests/ewtest_request.h"

namespace
{
using ewtest::Code;
using ewtest::Message;

const char kReply[] = R"({"i":42,"f":3.5,"e":1e2,"s3":"3","s42":" -42x","sx":"abc","t":true,"n":null,
  "a":[{"i":1},{"i":2},{"i":3}],"o":{"i":7,"s":"inner"},"empty":[],"big":4294967296,"neg":-7,
  "u":"\u00e9\ud83d\ude00"})";

struct ReaderFixture : ::testing::Test
{
    ewtest::Request request;
    zqMessenger agent{&request};
    web::json::value json = web::json::value::parse(kReply);
    ewJsonData reader{&agent, &json};

    // The code the operation left: "" when it returned, the code it set when it threw an int.
    std::u16string Outcome(const std::function<void()>& op)
    {
        request.Reset();
        try
        {
            op();
        }
        catch (int)
        {
            return Code(request);
        }
        return u"";
    }
};

struct IntCase
{
    const char16_t* field;
    int getIntger;             // the value when no error
    const char16_t* getError;  // GetIntger's code, "" for none
    int toIntger;
    const char16_t* toError;
};

TEST_F(ReaderFixture, IntegerGettersAcceptTheirKindsAndNameTheFieldOtherwise)
{
    const IntCase cases[] = {
        {u"i", 42, u"", 42, u""},
        {u"neg", -7, u"", -7, u""},
        {u"f", 0, u"E103", 0, u"E109"},
        {u"e", 0, u"E103", 0, u"E109"},
        {u"s3", 0, u"E103", 3, u""},
        {u"s42", 0, u"E103", -42, u""},
        {u"sx", 0, u"E103", 0, u""},
        {u"t", 0, u"E103", 1, u""},
        {u"a", 0, u"E103", 0, u"E109"},
        {u"o", 0, u"E103", 0, u"E109"},
        {u"big", 0, u"E103", 0, u"E109"},
        {u"n", 0, u"E101", 0, u"E101"},
        {u"missing", 0, u"E101", 0, u"E101"},
    };
    for (const IntCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.field, c.field + std::char_traits<char16_t>::length(c.field)));
        int got = -1;
        EXPECT_EQ(Outcome([&] { got = reader.GetIntger(c.field); }), c.getError);
        if (!*c.getError) { EXPECT_EQ(got, c.getIntger); }
        got = -1;
        EXPECT_EQ(Outcome([&] { got = reader.ToIntger(c.field); }), c.toError);
        if (!*c.toError) { EXPECT_EQ(got, c.toIntger); }
    }
}

TEST_F(ReaderFixture, MessagesNameTheField)
{
    Outcome([&] { reader.GetIntger(u"f"); });
    EXPECT_EQ(Message(request), u"The field \"f\" is not a intger type.");
    Outcome([&] { reader.GetString(u"n"); });
    EXPECT_EQ(Message(request), u"Not found field \"n\"");
    Outcome([&] { reader.GetBoolean(u"i"); });
    EXPECT_EQ(Message(request), u"error: The field \"i\" is not a boolean type.");
    Outcome([&] { reader.ToIntger(u"a"); });
    EXPECT_EQ(Message(request), u"The field \"a\" is not convert to intger type.");
    // A "%" in a name is text, not a format.
    Outcome([&] { reader.GetString(u"%s%n"); });
    EXPECT_EQ(Message(request), u"Not found field \"%s%n\"");
}

TEST_F(ReaderFixture, StringsBooleansAndTypes)
{
    const WCHAR* text = nullptr;
    EXPECT_EQ(Outcome([&] { text = reader.GetString(u"u"); }), u"");
    const WCHAR* inner = nullptr;
    reader.EnumObject(u"o", [&](zqJosnData& r) { inner = r.GetString(u"s"); });
    // Both texts stay valid while the reader lives.
    EXPECT_EQ(std::u16string(text), u"\u00e9\U0001F600");
    EXPECT_EQ(std::u16string(inner), u"inner");
    EXPECT_EQ(Outcome([&] { reader.GetString(u"i"); }), u"E102");
    int b = -1;
    EXPECT_EQ(Outcome([&] { b = reader.GetBoolean(u"t"); }), u"");
    EXPECT_EQ(b, 1);
    EXPECT_EQ(Outcome([&] { reader.GetBoolean(u"s3"); }), u"E104");

    const std::pair<const char16_t*, int> types[] = {{u"i", 0}, {u"f", 0}, {u"t", 1}, {u"sx", 2}, {u"o", 3},
                                                     {u"a", 4}, {u"n", 5}, {u"missing", 5}};
    for (const auto& t : types)
    {
        EXPECT_EQ(Outcome([&] { EXPECT_EQ(reader.GetType(t.first), t.second); }), u"");
    }
    EXPECT_EQ(Code(request), u"");
}

TEST_F(ReaderFixture, ArraysAndObjects)
{
    std::vector<int> seen;
    int count = 0;
    EXPECT_EQ(Outcome([&] { count = reader.EnumArray(u"a", [&](zqJosnData& r) { seen.push_back(r.GetIntger(u"i")); }); }),
              u"");
    EXPECT_EQ(count, 3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    int calls = 0;
    EXPECT_EQ(reader.EnumArray(u"empty", [&](zqJosnData&) { ++calls; }), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Outcome([&] { reader.EnumArray(u"o", nullptr); }), u"E106");
    EXPECT_EQ(Outcome([&] { reader.EnumArray(u"missing", nullptr); }), u"E101");
    int inner = 0;
    EXPECT_EQ(Outcome([&] { reader.EnumObject(u"o", [&](zqJosnData& r) { inner = r.GetIntger(u"i"); }); }), u"");
    EXPECT_EQ(inner, 7);
    EXPECT_EQ(Outcome([&] { reader.EnumObject(u"missing", nullptr); }), u"E108");
    EXPECT_EQ(Outcome([&] { reader.EnumObject(u"n", nullptr); }), u"E108");
    EXPECT_EQ(Outcome([&] { reader.EnumObject(u"a", nullptr); }), u"E105");
    // A failing element ends the enumeration after the ones before it.
    seen.clear();
    EXPECT_EQ(Outcome([&] {
                  reader.EnumArray(u"a", [&](zqJosnData& r) {
                      seen.push_back(r.GetIntger(u"i"));
                      if (seen.size() == 2) r.GetString(u"i");
                  });
              }),
              u"E102");
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(Reader, ValueThatIsNoObjectHasNoFields)
{
    ewtest::Request request;
    zqMessenger agent(&request);
    for (const char* text : {"[1,2]", "7", "\"i\"", "null"})
    {
        web::json::value json = web::json::value::parse(text);
        ewJsonData reader(&agent, &json);
        EXPECT_EQ(reader.GetType(u"i"), 5) << text;
        EXPECT_THROW(reader.GetIntger(u"i"), int) << text;
        EXPECT_EQ(Code(request), u"E101");
    }
}
} // namespace
