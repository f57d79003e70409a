// The material requests against a loopback service: their kinds and parameter texts, folder
// listings counted against their arrays, uploads carrying the digest of what they send, and
// downloads that fail when the service has no data.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "base/zmemory.h"
#include "document/exam/rest/zqmaterial.h"
#include "web/tests/ewtest_request.h"
#include "web/tests/ewtest_service.h"

namespace
{
using ewtest::Code;
using ewtest::Envelope;

struct MaterialFixture : ::testing::Test, ewtest::ServiceFixture
{
    // The body of the last request sent.
    std::string LastBody()
    {
        auto sent = server.requests();
        return sent.empty() ? std::string() : sent.back().body;
    }
    std::string LastTarget()
    {
        auto sent = server.requests();
        return sent.empty() ? std::string() : sent.back().target;
    }
};

ZQ_NODE Node(int no, int parent, int version, int type, const char16_t* name)
{
    ZQ_NODE node;
    node.node_no = no;
    node.parent_no = parent;
    node.version = version;
    node.node_type = type;
    node.name = name;
    node.name_lang = u"L";
    return node;
}

TEST_F(MaterialFixture, KindsPathsAndParameterTexts)
{
    ZQ_NODE node = Node(9, 3, 4, 2, u"N");
    zSharedMemory bytes;
    bytes.Write("abc", 3);
    std::unique_ptr<zq_base> requests[] = {
        std::make_unique<zq_material_query>(7, 9u),
        std::make_unique<zq_material_load>(7, 9),
        std::make_unique<zq_material_download>(7, &node),
        std::make_unique<zq_material_delete>(7, 9u, 4u),
        std::make_unique<zq_material_new>(7, &node, &bytes),
        std::make_unique<zq_material_new_folder>(7, &node),
        std::make_unique<zq_material_move>(7, 9u, 4u, 3u, 1u),
        std::make_unique<zq_material_update>(7, &node, nullptr),
    };
    const char* expected[][2] = {
        {"material/dir/crntInfo", R"({"NODE_NO":9,"USER_NO":7})"},
        {"material/dir/crntSubList", R"({"NODE_NO":9,"USER_NO":7})"},
        {"material/rsc/update", R"({"NODE_NO":9,"USER_NO":7})"},
        {"material/node/remove", R"({"NODE_LAST_VERSION":4,"NODE_NO":9,"USER_NO":7})"},
        {"material/rsc/new", R"({"FILE_SIZE":3,"NODE_NAME":"N","NODE_NAME_LANG":"L","NODE_TYPE":2,"P_NODE_LAST_VERSION":4,)"
                             R"("P_NODE_NO":3,"RESOURCE":"YWJj","RESOURCE_MD5":"09100589c32df40b6d69f3d7821ef727","USER_NO":7})"},
        {"material/dir/new", R"({"NODE_NAME":"N","NODE_NAME_LANG":"L","P_NODE_LAST_VERSION":4,"P_NODE_NO":3,"USER_NO":7})"},
        {"material/node/moveDirLast",
         R"({"NODE_LAST_VERSION":4,"NODE_NO":9,"TGT_NODE_LAST_VERSION":1,"TGT_NODE_NO":3,"USER_NO":7})"},
        {"material/node/commit", R"({"NODE_LAST_VERSION":4,"NODE_NAME":"N","NODE_NAME_LANG":"L","NODE_NO":9,)"
                                 R"("NODE_TYPE":2,"RESOURCE":"","RESOURCE_MD5":"","USER_NO":7})"},
    };
    server.ReplyJson(Envelope("{}"));
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(expected[i][0]);
        EXPECT_EQ(requests[i]->get_iid(), i < 7 ? i + 1 : 0);
        requests[i]->post(1);
        EXPECT_EQ(LastTarget(), std::string("/api/rest/") + expected[i][0] + "/2?token=a%2Bb%3Dc%26d");
        EXPECT_EQ(LastBody(), expected[i][1]);
    }
}

struct ListCase
{
    const char* name;
    const char* list;
    int count;
    int result;
    const char16_t* code;
    unsigned children;
};

TEST_F(MaterialFixture, FolderListingsReadTheArrayWhenTheCountSaysSo)
{
    const char kThree[] = R"([{"NODE_NO":1,"NODE_TYPE":1,"NODE_LAST_VERSION":2,"SUB_COUNT":0,"NODE_NAME":"a","NODE_NAME_LANG":"la"},)"
                          R"({"NODE_NO":2,"NODE_TYPE":1,"NODE_LAST_VERSION":2,"SUB_COUNT":0,"NODE_NAME":"b","NODE_NAME_LANG":""},)"
                          R"({"NODE_NO":3,"NODE_TYPE":0,"NODE_LAST_VERSION":5,"SUB_COUNT":4,"NODE_NAME":"c","NODE_NAME_LANG":""}])";
    const ListCase cases[] = {
        {"three of five", kThree, 5, 1, u"0000", 3},
        {"count zero", kThree, 0, 1, u"0000", 0},
        {"empty", "[]", 0, 1, u"0000", 0},
        {"null list", "null", 0, 0, u"E100", 0},
        {"object list", "{}", 1, 0, u"E100", 0},
        {"bad element", R"([{"NODE_NO":1,"NODE_TYPE":"x"}])", 1, 0, u"E103", 1},
    };
    zq_material_load load(7, 40);
    for (const ListCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        server.ReplyJson(Envelope(std::string(R"({"NODE_LAST_VERSION":11,"CRNT_SUB_LIST_CNT":)") +
                                  std::to_string(c.count) + R"(,"CRNT_SUB_LIST":)" + c.list + "}"));
        EXPECT_EQ(load.post(1), c.result);
        EXPECT_EQ(Code(load), c.code);
        EXPECT_EQ(load.get_version(), 11);
        ASSERT_EQ(load.get_children().GetCount(), c.children);
        for (unsigned i = 0; i < c.children; ++i) EXPECT_EQ(load.get_children()[i]->parent_no, 40);
    }
    server.ReplyJson(Envelope(std::string(R"({"NODE_LAST_VERSION":11,"CRNT_SUB_LIST_CNT":3,"CRNT_SUB_LIST":)") + kThree + "}"));
    ASSERT_EQ(load.post(1), 1);
    const ZQ_NODE* last = load.get_children()[2];
    EXPECT_EQ(last->node_no, 3);
    EXPECT_EQ(last->version, 5);
    EXPECT_EQ(last->sub_count, 4);
    EXPECT_EQ(std::u16string(last->name), u"c");
}

TEST_F(MaterialFixture, UploadsNeedDataAndGiveItBack)
{
    server.ReplyJson(Envelope(R"({"NODE_NO":77,"NODE_LAST_VERSION":3})"));
    ZQ_NODE node = Node(5, 3, 4, 2, u"N");
    zSharedMemory empty;
    zq_material_new none(7, &node, &empty);
    EXPECT_EQ(none.post(1), 0);
    // The token test logs in first; the upload itself is never sent.
    EXPECT_EQ(Logins(), 1);
    EXPECT_EQ(server.requests().size(), 1u);

    zSharedMemory bytes;
    const unsigned char raw[] = {0, 1, 2, 0xFF, 0x80, 'z'};
    bytes.Write(raw, sizeof raw);
    zq_material_new upload(7, &node, &bytes);
    ASSERT_EQ(upload.post(1), 1);
    EXPECT_EQ(upload.get_new_node()->node_no, 77);
    EXPECT_EQ(upload.get_new_node()->version, 3);
    EXPECT_EQ(node.node_no, 5);
    zSharedMemory back;
    ASSERT_EQ(upload.get_data(&back), 1);
    ASSERT_EQ(back.GetLength(), LONG(sizeof raw));
    EXPECT_EQ(std::memcmp(back.Lock(), raw, sizeof raw), 0);
    back.Unlock();
}

TEST_F(MaterialFixture, DownloadsFailWithoutDataButKeepTheReplysCode)
{
    zq_material_download missing(7, nullptr);
    server.ReplyJson(Envelope(R"({"RESOURCE_EXIST":0,"RESOURCE_MD5":"m","NODE_LAST_VERSION":8,"RESOURCE":"YWJj"})"));
    EXPECT_EQ(missing.post(1), 0);
    EXPECT_EQ(Code(missing), u"0000");
    EXPECT_EQ(missing.get_data(), nullptr);
    EXPECT_EQ(missing.get_node()->version, 8);
    EXPECT_EQ(std::u16string(missing.get_md5()), u"m");

    zq_material_download found(7, nullptr);
    server.ReplyJson(Envelope(R"({"RESOURCE_EXIST":1,"RESOURCE_MD5":"m","NODE_LAST_VERSION":8,"RESOURCE":"YWJj\r\n"})"));
    ASSERT_EQ(found.post(1), 1);
    ASSERT_NE(found.get_data(), nullptr);
    ASSERT_EQ(found.get_data()->GetLength(), 3);
    EXPECT_EQ(std::memcmp(found.get_data()->Lock(), "abc", 3), 0);
}

TEST_F(MaterialFixture, DeleteMoveAndCommitTakeTheRepliedVersion)
{
    server.ReplyJson(Envelope(R"({"DEL_COUNT":6,"NODE_LAST_VERSION":21})"));
    zq_material_delete del(7, 9u, 4u);
    ASSERT_EQ(del.post(1), 1);
    EXPECT_EQ(del.get_upload_version(), 21);
    EXPECT_EQ(del.get_deleted_count(), 6);
    EXPECT_EQ(del.get_node_id(), 9);
    zq_material_move move(7, 9u, 4u, 3u, 1u);
    ASSERT_EQ(move.post(1), 1);
    EXPECT_EQ(move.GetNewVersion(), 21u);
    EXPECT_EQ(move.GetSrcID(), 9);
    ZQ_NODE node = Node(9, 3, 4, 2, u"N");
    zq_material_update update(7, &node, nullptr);
    ASSERT_EQ(update.post(1), 1);
    EXPECT_EQ(update.GetNodeVersion(), 21u);
}
} // namespace
