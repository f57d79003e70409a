// The question-bank requests against a loopback service: kinds, the parameter texts that paths
// of each depth give, the level limit of moves, listings and downloads.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "base/zmemory.h"
#include "document/exam/rest/zqqbank.h"
#include "web/tests/ewtest_request.h"
#include "web/tests/ewtest_service.h"

namespace
{
using ewtest::Code;
using ewtest::Envelope;

// Every request gets this reply unless a test sets another: SUBJECT_NO 31 for a new subject,
// NODE_NO 44 for a stored question. Login requests have a reply of their own from ServiceFixture.
struct BankFixture : ::testing::Test, ewtest::ServiceFixture
{
    BankFixture() { server.ReplyJson(Envelope(R"({"SUBJECT_NO":31,"NODE_NO":44})")); }
    // An empty record gives an empty string, because back() on an empty vector is undefined; the
    // comparison then fails with a readable difference.
    std::string LastBody()
    {
        auto sent = server.requests();
        return sent.empty() ? std::string() : sent.back().body;
    }
    // The count includes the login, so a refused first request still leaves 1 here.
    size_t Sent() { return server.requests().size(); }
};

// The three numbers are set whatever the depth, and only the level texts vary. Path(5, 1)
// therefore still holds num_2 = 2, and a body without NUM_2 shows that the request went by depth
// and not by the numbers.
ZQBANK_PATH Path(int subject, int depth, int qtype = 0)
{
    ZQBANK_PATH p;
    p.subject_no = subject;
    p.qtype = qtype;
    p.num_1 = 1;
    p.num_2 = 2;
    p.num_3 = 3;
    if (depth >= 1) p.level_1 = u"a";
    if (depth >= 2) p.level_2 = u"b";
    if (depth >= 3) p.level_3 = u"c";
    return p;
}

// Depth counts the filled levels from the top and stops at the first gap. With only "b" and "c"
// set it is 0, adding "a" makes it 3, and emptying level_2 makes it 1 although level_3 still holds
// "c".
TEST(BankPath, DepthStopsAtTheFirstEmptyLevel)
{
    ZQBANK_PATH p;
    EXPECT_EQ(p.depth(), 0);
    p.level_2 = u"b";
    p.level_3 = u"c";
    EXPECT_EQ(p.depth(), 0);
    p.level_1 = u"a";
    EXPECT_EQ(p.depth(), 3);
    p.level_2.Empty();
    EXPECT_EQ(p.depth(), 1);
}

TEST_F(BankFixture, KindsAndParameterTexts)
{
    zMemory none;
    zMemory question;
    // Three bytes, so the texts below show size 3 and the base64 form "YWJj"; the untouched memory
    // gives size 0 and an empty string.
    question.Write("abc", 3);
    // This object is never posted, so it has no number from the service and the rename built on it
    // sends NEW_SUBJECT_NO 0. The first entry of the array is a separate object, and its reply
    // does not reach this one.
    zq_qbank_new_subject created(7, u"S", 37, 2, 1, u"I");
    // Level 2 without level 1 has depth 0, so the last listing must send LIMIT_LEVEL 0 and no
    // level keys.
    ZQBANK_PATH gap = Path(5, 0);
    gap.level_2 = u"b";
    std::unique_ptr<zq_base> requests[] = {
        std::make_unique<zq_qbank_new_subject>(7, u"S", 37, 2, 1, u"I"),
        std::make_unique<zq_qbank_new_question>(7, Path(5, 1, 4), u"cm", u"ct", u"qm", question, u"am", none),
        std::make_unique<zq_qbank_replace_question>(7, 44, u"cm", u"ct", u"qm", none, u"am", question),
        std::make_unique<zq_qbank_load_folder>(7),
        std::make_unique<zq_qbank_delete_question>(7, 44),
        std::make_unique<zq_qbank_delete_folder>(7, Path(5, 2, 4)),
        std::make_unique<zq_qbank_rename_level>(7, Path(5, 1), 9, u"n"),
        std::make_unique<zq_qbank_rename_subject>(12, &created),
        std::make_unique<zq_qbank_download>(7, 44),
        std::make_unique<zq_qbank_load_folder>(7, gap),
    };
    // Keys come out in alphabetical order, whatever order the request set them in. In the first
    // text the argument 37 appears as GRADE 3 and STAGES 7.
    const char* expected[] = {
        R"({"GRADE":3,"ISSUER":"I","LGCODE":1,"STAGES":7,"SUBJECT_NAME":"S","USER_NO":7,"VOLUME":2})",
        R"({"ANSWER":"","ANSWER_MD5":"am","ANSWER_SIZE":0,"CONTEXT":"ct","CONTEXT_MD5":"cm","LEVEL_1":"a","LEVEL_2":"",)"
        R"("LEVEL_3":"","NUM_1":1,"NUM_2":2,"NUM_3":3,"QTYPE":4,"RESOURCE":"YWJj","RESOURCE_MD5":"qm","RESOURCE_SIZE":3,)"
        R"("SUBJECT_NO":5,"USER_NO":7})",
        R"({"ANSWER":"YWJj","ANSWER_MD5":"am","ANSWER_SIZE":3,"CONTEXT":"ct","CONTEXT_MD5":"cm","NODE_NO":44,)"
        R"("RESOURCE":"","RESOURCE_MD5":"qm","RESOURCE_SIZE":0,"USER_NO":7})",
        R"({"LIMIT_LEVEL":0,"QTYPE":0,"SUBJECT_NO":0,"USER_NO":7})",
        R"({"NODE_NO":44,"USER_NO":7})",
        R"({"LEVEL_1":"a","LEVEL_2":"b","LIMIT_LEVEL":2,"NODE_NO":0,"NUM_1":1,"NUM_2":2,"QTYPE":4,"SUBJECT_NO":5,"USER_NO":7})",
        R"({"LEVEL_1":"a","LIMIT_LEVEL":1,"NEW_LEVEL":"n","NEW_NUM":9,"NUM_1":1,"SUBJECT_NO":5,"USER_NO":7})",
        R"({"LIMIT_LEVEL":0,"NEW_SUBJECT_NO":0,"SUBJECT_NO":12,"USER_NO":7})",
        R"({"NODE_NO":44,"USER_NO":7})",
        R"({"LIMIT_LEVEL":0,"QTYPE":0,"SUBJECT_NO":5,"USER_NO":7})",
    };
    // The three arrays are matched by index and the loop is bounded by requests alone, so a new
    // request needs an entry in each of them. Kind 11 stands twice because two listings are built.
    const int kinds[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 11};
    for (size_t i = 0; i < std::size(requests); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i]->get_iid(), kinds[i]);
        // The result is not checked, since the fixed reply holds too little for some kinds, such
        // as a download. The body has gone out by then, and that is what this test compares.
        requests[i]->post(1);
        EXPECT_EQ(LastBody(), expected[i]);
    }
}

// A node other than 0 moves that one question; node 0 moves the folder that the source path names.
struct MoveCase
{
    const char* name;
    int node;
    int fromSubject, fromDepth, toSubject, toDepth;
    const char* body;  // null: refused, nothing sent
};

// The target depth is multiplied by 256 and a folder's source depth is added: depth 1 into 2 gives
// 2 * 256 + 1 = 513. A question is found by NODE_NO alone, so its source depth stays out: depth 2
// to 3 gives 3 * 256 + 0 = 768, not 770.
TEST_F(BankFixture, MovesCarryBothDepthsInTheLevelLimit)
{
    const MoveCase cases[] = {
        {"question, depth 2 to 3", 44, 5, 2, 6, 3,
         R"({"LIMIT_LEVEL":768,"NEW_LEVEL1":"a","NEW_LEVEL2":"b","NEW_LEVEL3":"c","NEW_NUM1":1,"NEW_NUM2":2,"NEW_NUM3":3,)"
         R"("NEW_QTYPE":0,"NEW_SUBJECT_NO":6,"NODE_NO":44,"USER_NO":7})"},
        {"folder, depth 1 into 2", 0, 5, 1, 6, 2,
         R"({"LEVEL_1":"a","LIMIT_LEVEL":513,"NEW_LEVEL1":"a","NEW_LEVEL2":"b","NEW_NUM1":1,"NEW_NUM2":2,"NEW_QTYPE":0,)"
         R"("NEW_SUBJECT_NO":6,"NODE_NO":0,"NUM_1":1,"RESOURCE":0,"SUBJECT_NO":5,"USER_NO":7})"},
        {"no source subject", 0, 0, 1, 6, 2, nullptr},
        {"no target subject", 44, 5, 1, 0, 2, nullptr},
    };
    for (const MoveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        size_t before = Sent();
        zq_qbank_move move(7, Path(c.fromSubject, c.fromDepth), Path(c.toSubject, c.toDepth), c.node);
        EXPECT_EQ(move.post(1), c.body ? 1 : 0);
        // A refused move must leave the count as it was. The one exception is a refused case
        // placed first in the table, where the login still goes out and adds 1.
        if (c.body) { EXPECT_EQ(LastBody(), c.body); }
        else { EXPECT_EQ(Sent(), before + (before == 0 ? 1u : 0u)); }
    }
}

// Depth 0 leaves no level to rename, and subject 0 names no subject even with two levels filled.
// Both are refused after the login, which the second request reuses.
TEST_F(BankFixture, RenamingALevelNeedsASubjectAndALevel)
{
    zq_qbank_rename_level noLevel(7, Path(5, 0), 1, u"n");
    EXPECT_EQ(noLevel.post(1), 0);
    zq_qbank_rename_level noSubject(7, Path(0, 2), 1, u"n");
    EXPECT_EQ(noSubject.post(1), 0);
    // Only the login went out.
    EXPECT_EQ(Sent(), 1u);
}

// The order matters: the number 31 comes from the reply to the first post, and the second request
// takes it from the created object. The owner stays the 7 given to the constructor, although the
// login reply names user 12.
TEST_F(BankFixture, SubjectCreatedThenRefiled)
{
    zq_qbank_new_subject created(7, u"S", 37, 2, 1, u"I");
    ASSERT_EQ(created.post(1), 1);
    EXPECT_EQ(created.get_subject_id(), 31);
    zq_qbank_rename_subject refile(12, &created);
    EXPECT_EQ(refile.owner_id(), 7u);
    EXPECT_EQ(refile.get_subject_id(), 31);
    ASSERT_EQ(refile.post(1), 1);
    EXPECT_EQ(LastBody(), R"({"LIMIT_LEVEL":0,"NEW_SUBJECT_NO":31,"SUBJECT_NO":12,"USER_NO":7})");
}

TEST_F(BankFixture, ListingsReadWhatTheirPathAsksFor)
{
    // A count of 0 needs no SBJ_LIST beside it; the listing succeeds and the callback is not run.
    server.ReplyJson(Envelope(R"({"SBJ_LIST_CNT":0})"));
    zq_qbank_load_folder subjects(7);
    ASSERT_EQ(subjects.post(1), 1);
    EXPECT_EQ(subjects.enum_subject([](ZQBANK_SUBJECT*) { ADD_FAILURE(); }), 0);

    server.ReplyJson(Envelope(R"({"SBJ_LIST_CNT":9,"SBJ_LIST":[{"SUBJECT_NO":3,"ISSUER":"i","LGCODE":1,"SUBJECT_NAME":"n",)"
                              R"("VOLUME":2,"GRADE":4,"STAGES":5},{"SUBJECT_NO":"bad"}]})"));
    // The stated count of 9 exceeds the two elements sent, and the second of them is malformed.
    // The post fails, yet what was read before the failure can still be listed.
    EXPECT_EQ(subjects.post(1), 0);
    EXPECT_EQ(Code(subjects), u"E103");
    // The complete element stays; the broken one is dropped.
    ASSERT_EQ(subjects.get_subject_count(), 1);
    std::vector<int> numbers;
    // The value packs two fields into one number: subject 3 and stage 5 give 3 * 10 + 5 = 35. The
    // return value is the number of subjects visited.
    EXPECT_EQ(subjects.enum_subject([&](ZQBANK_SUBJECT* s) { numbers.push_back(s->subject_no * 10 + s->stage); }), 1);
    EXPECT_EQ(numbers, std::vector<int>{35});

    // Depth 3 without a type: questions and types, never the levels.
    server.ReplyJson(Envelope(R"({"RSC_LIST_CNT":1,"RSC_LIST":[{"NODE_NO":8,"CONTEXT":"c","CONTEXT_MD5":"m","RESOURCE_MD5":"r",)"
                              R"("ANSWER_MD5":"a"}],"QTYPE_LIST_CNT":2,"QTYPE_LIST":[{"QTYPE":3},{"QTYPE":6}],"LEVEL_LIST_CNT":"x"})"));
    // The level count "x" in this reply is no integer, so the post would fail if the listing read
    // it at this depth.
    zq_qbank_load_folder deep(7, Path(5, 3));
    ASSERT_EQ(deep.post(1), 1);
    EXPECT_EQ(deep.get_question_count(), 1);
    EXPECT_EQ(deep.get_level_count(), 0);
    std::vector<int> types;
    deep.enum_qtype([&](int t) { types.push_back(t); });
    EXPECT_EQ(types, (std::vector<int>{3, 6}));
    // A second reply appends.
    ASSERT_EQ(deep.post(1), 1);
    EXPECT_EQ(deep.get_question_count(), 2);

    server.ReplyJson(Envelope(R"({"RSC_LIST_CNT":0,"LEVEL_LIST_CNT":1,"LEVEL_LIST":[{"NUM":2,"LEVEL":"l"}],"QTYPE_LIST_CNT":0})"));
    zq_qbank_load_folder shallow(7, Path(5, 1));
    ASSERT_EQ(shallow.post(1), 1);
    EXPECT_EQ(shallow.get_level_count(), 1);
    // With a type given, a reply holding just the question count is enough; neither the levels nor
    // the types have to be there.
    zq_qbank_load_folder typed(7, Path(5, 1, 4));
    server.ReplyJson(Envelope(R"({"RSC_LIST_CNT":0})"));
    EXPECT_EQ(typed.post(1), 1);
}

TEST_F(BankFixture, DownloadsNeedTheQuestionData)
{
    const std::string path = R"("SUBJECT_NO":5,"NUM_1":1,"LEVEL_1":"a","NUM_2":0,"LEVEL_2":"","NUM_3":0,"LEVEL_3":"","QTYPE":4,)"
                             R"("CONTEXT_MD5":"cm","CONTEXT":"ct",)";
    server.ReplyJson(Envelope("{" + path + R"("RESOURCE_EXIST":0,"ANSWER_EXIST":1})"));
    zq_qbank_download missing(7, 44);
    // The post fails because the question is absent, though the service reported success and an
    // answer exists. The code stays "0000", so a caller has to test the return value. The path and
    // the content are filled in all the same.
    EXPECT_EQ(missing.post(1), 0);
    EXPECT_EQ(Code(missing), u"0000");
    EXPECT_EQ(missing.GetPath()->subject_no, 5);
    EXPECT_EQ(std::u16string(missing.GetContent()), u"ct");
    EXPECT_EQ(missing.GetQustion(), nullptr);

    server.ReplyJson(Envelope("{" + path + R"("RESOURCE_EXIST":1,"RESOURCE_MD5":"qm","RESOURCE":"YWJj","ANSWER_EXIST":0})"));
    zq_qbank_download found(7, 44);
    ASSERT_EQ(found.post(1), 1);
    ASSERT_NE(found.GetQustion(), nullptr);
    EXPECT_EQ(std::memcmp(found.GetQustion()->Lock(), "abc", 3), 0);
    // A missing answer is no failure: the pointer is null and the digest text is empty.
    EXPECT_EQ(found.GetAnswer(), nullptr);
    EXPECT_EQ(found.GetAMD5().GetLength(), 0);
    EXPECT_EQ(std::u16string(found.GetQMD5()), u"qm");
    EXPECT_EQ(found.GetQID(), 44);
}
} // namespace

namespace
{
TEST(BankNodeInfo, OwnsItsSourceDataAndKeepsAnEmptyDisplayName)
{
    auto* info = new zq_node_info(1, 2, 3, u"one", u"two");
    EXPECT_EQ(info->GetData(), nullptr);
    EXPECT_EQ(info->display_name.GetLength(), 0);
    info->UpdateDisplyName(u"en");
    EXPECT_EQ(info->display_name.GetLength(), 0);
    EXPECT_EQ(std::u16string(info->second_text), u"two");
    auto* bytes = static_cast<unsigned char*>(std::malloc(4));
    std::memcpy(bytes, "data", 4);
    // Ownership passes with this assignment: the node frees the record and the record its bytes,
    // so the test releases neither.
    info->data = new zq_source_data(eg_gi::es_md5_code{1, 2, 3, 4}, bytes, 4);
    EXPECT_EQ(info->GetData()->size, 4);
    EXPECT_EQ(info->GetData()->digest.d, 4u);
    // The sanitized build proves the record and its bytes are freed here.
    delete info;
}
} // namespace
