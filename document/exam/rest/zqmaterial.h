#pragma once
// Requests on the user's material tree: list a folder, query, create a folder, upload, download,
// commit, delete and move a node. Each sends the owner's user number first ("USER_NO"). The
// requests own what they read (children, downloaded data) and one reference to each Base64
// text they made; copying one is refused, since two requests would own the same objects.
#include <windows.h>
#include "base/zarray.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "base/zsharedbuffer.h"
#include "base/zstring.h"
#include "document/exam/rest/zqbase.h"

struct ZQ_NODE
{
    // A copy of source, or all zero and empty for null.
    explicit ZQ_NODE(const ZQ_NODE* source = nullptr);
    ZQ_NODE(const ZQ_NODE&) = default;
    ZQ_NODE& operator=(const ZQ_NODE&) = default;

    int node_no;
    int parent_no;
    int version;
    int node_type;
    int sub_count;
    zwstr name;
    zwstr name_lang;
};

class zq_base_material : public zq_base
{
public:
    zq_base_material(unsigned owner, const zwstr& path);
    Z_NO_COPY(zq_base_material);

protected:
    // Clears the parameters and sets "USER_NO".
    void begin_params();

    unsigned m_nOwner;
};

class zq_material_load : public zq_base_material
{
public:
    zq_material_load(unsigned owner, int node_no);
    int Load(zqJosnData& data) override;
    int Initialize() override;
    const zTypedPtrArray<ZQ_NODE>& get_children() const { return m_children; }
    int get_version() { return m_nVersion; }

protected:
    int m_nNodeNo;
    int m_nVersion;
    zTypedPtrArray<ZQ_NODE> m_children;
};

class zq_material_query : public zq_base_material
{
public:
    zq_material_query(unsigned owner, unsigned node_no);
    int Load(zqJosnData& data) override;
    int Initialize() override;
    ZQ_NODE* GetNodeInfo() { return &m_node; }

protected:
    unsigned m_nNodeNo;
    ZQ_NODE m_node;
};

class zq_material_new_folder : public zq_base_material
{
public:
    // The node gives the parent, the parent's version (in version), the name and its languages.
    zq_material_new_folder(unsigned owner, ZQ_NODE* node);
    int Load(zqJosnData& data) override;
    int Initialize() override;
    ZQ_NODE* get_new_node() { return &m_node; }

protected:
    ZQ_NODE m_node;
};

class zq_material_new : public zq_base_material
{
public:
    // A null node counts as an all-zero one; the data is read here only.
    zq_material_new(unsigned owner, ZQ_NODE* node, zSharedMemory* data);
    ~zq_material_new() override;
    int Load(zqJosnData& data) override;
    // 0, sending nothing, without a Base64 text or a 32-digit MD5 text.
    int Initialize() override;
    ZQ_NODE* get_new_node() { return &m_node; }
    // The uploaded bytes written to out; 0 without them.
    int get_data(zSharedMemory* out);

protected:
    ZQ_NODE m_node;
    int m_nFileSize;
    zSharedStrBuffer* m_pBase64;
    zwstr m_strMd5;
};

class zq_material_download : public zq_base_material
{
public:
    zq_material_download(unsigned owner, ZQ_NODE* node);
    ~zq_material_download() override;
    // 1 only when data came; a reply saying there is none fails with the reply's code kept.
    int Load(zqJosnData& data) override;
    int Initialize() override;
    ZQ_NODE* get_node() { return &m_node; }
    zMemory* get_data() { return m_pData; }
    const zwstr& get_md5() { return m_strMd5; }

protected:
    ZQ_NODE m_node;
    zMemory* m_pData;
    zwstr m_strMd5;
};

class zq_material_delete : public zq_base_material
{
public:
    zq_material_delete(unsigned owner, unsigned node_no, unsigned version);
    int Load(zqJosnData& data) override;
    int Initialize() override;
    int get_node_id() const { return int(m_nNodeNo); }
    int get_upload_version() const { return int(m_nVersion); }
    int get_deleted_count() const { return m_nDeleted; }

protected:
    unsigned m_nNodeNo;
    unsigned m_nVersion;
    int m_nDeleted;
};

class zq_material_update : public zq_base_material
{
public:
    // Without data the node's fields are committed with an empty resource.
    zq_material_update(unsigned owner, ZQ_NODE* node, zBaseMemory* data);
    ~zq_material_update() override;
    int Load(zqJosnData& data) override;
    int Initialize() override;
    unsigned GetNodeVersion() const { return unsigned(m_node.version); }

protected:
    ZQ_NODE m_node;
    zSharedStrBuffer* m_pBase64;
    zwstr m_strMd5;
};

class zq_material_move : public zq_base_material
{
public:
    zq_material_move(unsigned owner, unsigned node_no, unsigned node_version, unsigned target_no,
                     unsigned target_version);
    int Load(zqJosnData& data) override;
    int Initialize() override;
    int GetSrcID() const { return int(m_nNodeNo); }
    unsigned GetNewVersion() const { return m_nNewVersion; }

protected:
    unsigned m_nNodeNo;
    unsigned m_nNodeVersion;
    unsigned m_nTargetNo;
    unsigned m_nTargetVersion;
    unsigned m_nNewVersion;
};
