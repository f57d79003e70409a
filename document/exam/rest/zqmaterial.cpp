// The material requests' parameters and reply reading.
#include "document/exam/rest/zqmaterial.h"
#include "base/zencoder.h"
#include "graphics/render/egmd5.h"

ZQ_NODE::ZQ_NODE(const ZQ_NODE* source)
    : node_no(0), parent_no(0), version(0), node_type(0), sub_count(0)
{
    if (source) *this = *source;
}

zq_base_material::zq_base_material(unsigned owner, const zwstr& path) : zq_base(path), m_nOwner(owner) {}

void zq_base_material::begin_params()
{
    get_param().Clear();
    get_param().SetAt(u"USER_NO", int(m_nOwner));
}

// ------------------------------------------------------------------------------- folder listing
zq_material_load::zq_material_load(unsigned owner, int node_no)
    : zq_base_material(owner, u"material/dir/crntSubList"), m_nNodeNo(node_no), m_nVersion(0), m_children(64)
{
    m_nIID = plumera_iid_material_load;
}

int zq_material_load::Initialize()
{
    begin_params();
    get_param().SetAt(u"NODE_NO", m_nNodeNo);
    return 1;
}

int zq_material_load::Load(zqJosnData& data)
{
    m_children.Clear();
    m_nVersion = data.GetIntger(u"NODE_LAST_VERSION");
    if (data.GetType(u"CRNT_SUB_LIST") != 4)
    {
        set_error_message(u"E100", u"Not found children list.");
        return 0;
    }
    if (data.GetIntger(u"CRNT_SUB_LIST_CNT") <= 0) return 1;
    data.EnumArray(u"CRNT_SUB_LIST", [this](zqJosnData& item) {
        ZQ_NODE* node = new ZQ_NODE();
        node->parent_no = m_nNodeNo;
        m_children.Add(node);
        node->node_no = item.GetIntger(u"NODE_NO");
        node->node_type = item.GetIntger(u"NODE_TYPE");
        node->version = item.GetIntger(u"NODE_LAST_VERSION");
        node->sub_count = item.GetIntger(u"SUB_COUNT");
        node->name = item.GetString(u"NODE_NAME");
        node->name_lang = item.GetString(u"NODE_NAME_LANG");
    });
    return 1;
}

// ---------------------------------------------------------------------------------------- query
zq_material_query::zq_material_query(unsigned owner, unsigned node_no)
    : zq_base_material(owner, u"material/dir/crntInfo"), m_nNodeNo(node_no)
{
    m_nIID = plumera_iid_material_query;
}

int zq_material_query::Initialize()
{
    begin_params();
    get_param().SetAt(u"NODE_NO", int(m_nNodeNo));
    return 1;
}

int zq_material_query::Load(zqJosnData& data)
{
    m_node.node_no = data.GetIntger(u"NODE_NO");
    m_node.node_type = data.GetIntger(u"NODE_TYPE");
    m_node.parent_no = data.GetIntger(u"P_NODE_NO");
    m_node.version = data.GetIntger(u"NODE_LAST_VERSION");
    m_node.name = data.GetString(u"NODE_NAME");
    m_node.name_lang = data.GetString(u"NODE_NAME_LANG");
    m_node.sub_count = data.GetIntger(u"SUB_COUNT");
    return 1;
}

// ----------------------------------------------------------------------------------- new folder
zq_material_new_folder::zq_material_new_folder(unsigned owner, ZQ_NODE* node)
    : zq_base_material(owner, u"material/dir/new"), m_node(node)
{
    m_nIID = plumera_iid_material_new_folder;
    m_node.node_no = 0;
    m_node.node_type = 0;
}

int zq_material_new_folder::Initialize()
{
    begin_params();
    get_param().SetAt(u"NODE_NAME", (const WCHAR*)m_node.name);
    get_param().SetAt(u"NODE_NAME_LANG", (const WCHAR*)m_node.name_lang);
    get_param().SetAt(u"P_NODE_NO", m_node.parent_no);
    get_param().SetAt(u"P_NODE_LAST_VERSION", m_node.version);
    return 1;
}

int zq_material_new_folder::Load(zqJosnData& data)
{
    m_node.node_no = data.GetIntger(u"NODE_NO");
    m_node.version = data.GetIntger(u"NODE_LAST_VERSION");
    return 1;
}

// --------------------------------------------------------------------------------------- upload
zq_material_new::zq_material_new(unsigned owner, ZQ_NODE* node, zSharedMemory* data)
    : zq_base_material(owner, u"material/rsc/new"), m_node(node), m_nFileSize(0), m_pBase64(nullptr)
{
    m_nIID = plumera_iid_material_new;
    m_node.node_no = 0;
    if (!data) return;
    m_nFileSize = int(data->GetLength());
    void* bytes = data->Lock();
    if (!bytes) return;
    eg_gi::egMd5 md5(bytes, int(data->GetLength()));
    m_strMd5 = md5.ToStr32();
    m_pBase64 = zBase64::WEncode(static_cast<const unsigned char*>(bytes), unsigned(data->GetLength()));
    if (m_pBase64) m_pBase64->AddRef();
    data->Unlock();
}

zq_material_new::~zq_material_new()
{
    if (m_pBase64) m_pBase64->Release();
}

int zq_material_new::Initialize()
{
    if (!m_pBase64 || m_strMd5.GetLength() != 32) return 0;
    begin_params();
    get_param().SetAt(u"RESOURCE", m_pBase64);
    get_param().SetAt(u"RESOURCE_MD5", (const WCHAR*)m_strMd5);
    get_param().SetAt(u"P_NODE_NO", m_node.parent_no);
    get_param().SetAt(u"P_NODE_LAST_VERSION", m_node.version);
    get_param().SetAt(u"NODE_TYPE", m_node.node_type);
    get_param().SetAt(u"NODE_NAME", (const WCHAR*)m_node.name);
    get_param().SetAt(u"NODE_NAME_LANG", (const WCHAR*)m_node.name_lang);
    get_param().SetAt(u"FILE_SIZE", m_nFileSize);
    return 1;
}

int zq_material_new::Load(zqJosnData& data)
{
    m_node.node_no = data.GetIntger(u"NODE_NO");
    m_node.version = data.GetIntger(u"NODE_LAST_VERSION");
    return 1;
}

int zq_material_new::get_data(zSharedMemory* out)
{
    if (!m_pBase64 || !out) return 0;
    const WCHAR* text = *m_pBase64;
    zSharedBuffer<unsigned char>* bytes = zBase64::WDecode(text, m_pBase64->GetBufferSize());
    if (!bytes) return 0;
    const unsigned char* p = *bytes;
    out->Write(p, bytes->GetBufferSize());
    delete bytes;
    return 1;
}

// ------------------------------------------------------------------------------------- download
zq_material_download::zq_material_download(unsigned owner, ZQ_NODE* node)
    : zq_base_material(owner, u"material/rsc/update"), m_node(node), m_pData(nullptr)
{
    m_nIID = plumera_iid_material_download;
}

zq_material_download::~zq_material_download()
{
    delete m_pData;
}

int zq_material_download::Initialize()
{
    begin_params();
    get_param().SetAt(u"NODE_NO", m_node.node_no);
    return 1;
}

int zq_material_download::Load(zqJosnData& data)
{
    int exists = data.GetIntger(u"RESOURCE_EXIST");
    m_strMd5 = data.GetString(u"RESOURCE_MD5");
    m_node.version = data.GetIntger(u"NODE_LAST_VERSION");
    if (exists)
    {
        zMemory* received = data.GetData(u"RESOURCE");
        // A new reply's data replaces the last one's.
        if (received)
        {
            delete m_pData;
            m_pData = received;
        }
    }
    return m_pData ? 1 : 0;
}

// --------------------------------------------------------------------------------------- delete
zq_material_delete::zq_material_delete(unsigned owner, unsigned node_no, unsigned version)
    : zq_base_material(owner, u"material/node/remove"), m_nNodeNo(node_no), m_nVersion(version), m_nDeleted(0)
{
    m_nIID = plumera_iid_material_delete;
}

int zq_material_delete::Initialize()
{
    begin_params();
    get_param().SetAt(u"NODE_NO", int(m_nNodeNo));
    get_param().SetAt(u"NODE_LAST_VERSION", int(m_nVersion));
    return 1;
}

int zq_material_delete::Load(zqJosnData& data)
{
    m_nDeleted = data.GetIntger(u"DEL_COUNT");
    m_nVersion = unsigned(data.GetIntger(u"NODE_LAST_VERSION"));
    return 1;
}

// --------------------------------------------------------------------------------------- commit
zq_material_update::zq_material_update(unsigned owner, ZQ_NODE* node, zBaseMemory* data)
    : zq_base_material(owner, u"material/node/commit"), m_node(node), m_pBase64(nullptr)
{
    if (make_md5(data, m_strMd5)) m_pBase64 = perparing_data(data);
}

zq_material_update::~zq_material_update()
{
    if (m_pBase64) m_pBase64->Release();
}

int zq_material_update::Initialize()
{
    begin_params();
    get_param().SetAt(u"NODE_NO", m_node.node_no);
    get_param().SetAt(u"NODE_LAST_VERSION", m_node.version);
    get_param().SetAt(u"RESOURCE", m_pBase64);
    get_param().SetAt(u"RESOURCE_MD5", (const WCHAR*)m_strMd5);
    get_param().SetAt(u"NODE_TYPE", m_node.node_type);
    get_param().SetAt(u"NODE_NAME", (const WCHAR*)m_node.name);
    get_param().SetAt(u"NODE_NAME_LANG", (const WCHAR*)m_node.name_lang);
    return 1;
}

int zq_material_update::Load(zqJosnData& data)
{
    m_node.version = data.GetIntger(u"NODE_LAST_VERSION");
    return 1;
}

// ----------------------------------------------------------------------------------------- move
zq_material_move::zq_material_move(unsigned owner, unsigned node_no, unsigned node_version, unsigned target_no,
                                   unsigned target_version)
    : zq_base_material(owner, u"material/node/moveDirLast"), m_nNodeNo(node_no), m_nNodeVersion(node_version),
      m_nTargetNo(target_no), m_nTargetVersion(target_version), m_nNewVersion(0)
{
    m_nIID = plumera_iid_material_move;
}

int zq_material_move::Initialize()
{
    begin_params();
    get_param().SetAt(u"NODE_NO", int(m_nNodeNo));
    get_param().SetAt(u"NODE_LAST_VERSION", int(m_nNodeVersion));
    get_param().SetAt(u"TGT_NODE_NO", int(m_nTargetNo));
    get_param().SetAt(u"TGT_NODE_LAST_VERSION", int(m_nTargetVersion));
    return 1;
}

int zq_material_move::Load(zqJosnData& data)
{
    m_nNewVersion = unsigned(data.GetIntger(u"NODE_LAST_VERSION"));
    return 1;
}
