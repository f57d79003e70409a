// Random bytes as the service's HTTP reply: the first byte picks the status and the content
// type, the rest is the body. The reply goes through the transport's envelope check and the
// reply reader into each request's Load: every failure must end as a code on the request or an
// exception the request cycle catches, never a crash, a hang or a read past the reply.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "document/exam/rest/zqbase.h"
#include "document/exam/rest/zqjson.h"
#include "document/exam/rest/zqlogin.h"
#include "document/exam/rest/zqmaterial.h"
#include "web/ewjsondata.h"
#include "web/ewrestfulverb.h"

namespace
{
// Reads every kind of field the requests ask for, nested, through one reader.
class ProbeRequest : public zq_base
{
public:
    ProbeRequest() : zq_base(u"probe") {}
    int Initialize() override { return 1; }
    int Load(zqJosnData& data) override
    {
        static const char16_t* const kNames[] = {u"a", u"NODE_NO", u"CRNT_SUB_LIST", u"RESOURCE", u"TOKEN", u""};
        for (const char16_t* name : kNames)
        {
            data.GetType(name);
            try { data.GetString(name); } catch (int) {}
            try { data.ToIntger(name); } catch (int) {}
            try { data.GetIntger(name); } catch (int) {}
            try { data.GetBoolean(name); } catch (int) {}
            try { delete data.GetData(name); } catch (int) {}
            try { data.EnumArray(name, [](zqJosnData& item) { item.GetType(u"a"); item.ToIntger(u"a"); }); } catch (int) {}
            try { data.EnumObject(name, [](zqJosnData& item) { item.GetString(u"a"); }); } catch (int) {}
        }
        return 1;
    }
};

void CheckThrough(zq_base* request, const ewReply& reply)
{
    zqMessenger agent(request);
    try
    {
        ewCheckReply(&agent, reply);
    }
    catch (...)
    {
        // The request cycle turns these into a link failure.
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    static const char* const kTypes[] = {"application/json", "application/json; charset=utf-8", "text/html", ""};
    ewReply reply;
    reply.status = (data[0] & 0x80) ? 201 : 200;
    reply.reason = "R";
    const char* type = kTypes[data[0] & 3];
    if (*type) reply.headers.emplace_back("Content-Type", type);
    if (data[0] & 0x40) reply.headers.emplace_back("Set-Cookie", "s");
    reply.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);

    ZQ_NODE node;
    ProbeRequest probe;
    zq_user_info login;
    zq_material_load load(1, 2);
    zq_material_query query(1, 2);
    zq_material_download download(1, &node);
    zq_material_delete del(1, 2, 3);
    zq_material_new_folder folder(1, &node);
    zq_material_update update(1, &node, nullptr);
    zq_material_move move(1, 2, 3, 4, 5);
    zq_base* requests[] = {&probe, &login, &load, &query, &download, &del, &folder, &update, &move};
    for (zq_base* request : requests) CheckThrough(request, reply);
    return 0;
}
