// The question-bank requests' parameters and reply reading.
#include "document/exam/rest/zqqbank.h"
#include <cstdlib>

namespace
{
// Reads one element into a fresh record and files it only when every key was read.
template <class T, class F> void ReadList(zqJosnData& data, const WCHAR* name, zTypedPtrArray<T>& list, F read)
{
    data.EnumArray(name, [&](zqJosnData& item) {
        T* record = new T();
        try
        {
            read(item, *record);
        }
        catch (...)
        {
            delete record;
            throw;
        }
        list.Add(record);
    });
}

template <class T> int EnumList(zTypedPtrArray<T>& list, const std::function<void(T*)>& fn)
{
    if (list.GetCount() == 0) return 0;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        if (fn) fn(list[i]);
    return 1;
}

void ReadPath(zqJosnData& data, ZQBANK_PATH& path)
{
    path.subject_no = data.GetIntger(u"SUBJECT_NO");
    path.num_1 = data.GetIntger(u"NUM_1");
    path.level_1 = data.GetString(u"LEVEL_1");
    path.num_2 = data.GetIntger(u"NUM_2");
    path.level_2 = data.GetString(u"LEVEL_2");
    path.num_3 = data.GetIntger(u"NUM_3");
    path.level_3 = data.GetString(u"LEVEL_3");
    path.qtype = data.GetIntger(u"QTYPE");
}

zSharedStrBuffer* Base64Of(const zMemory& data)
{
    if (data.GetLength() == 0) return nullptr;
    return zq_base::perparing_data(const_cast<zMemory*>(&data));
}

// The number and name keys a request gives each level of a path.
struct LevelKeys
{
    const WCHAR* num;
    const WCHAR* level;
};
const LevelKeys kPathKeys[3] = {{u"NUM_1", u"LEVEL_1"}, {u"NUM_2", u"LEVEL_2"}, {u"NUM_3", u"LEVEL_3"}};
const LevelKeys kTargetKeys[3] = {
    {u"NEW_NUM1", u"NEW_LEVEL1"}, {u"NEW_NUM2", u"NEW_LEVEL2"}, {u"NEW_NUM3", u"NEW_LEVEL3"}};

// The number and name of each level up to depth, under the given keys.
void SetLevelKeys(zqJsonObject& param, const ZQBANK_PATH& path, int depth, const LevelKeys (&keys)[3])
{
    const int nums[3] = {path.num_1, path.num_2, path.num_3};
    const zwstr* levels[3] = {&path.level_1, &path.level_2, &path.level_3};
    for (int i = 0; i < depth; i++)
    {
        param.SetAt(keys[i].num, nums[i]);
        param.SetAt(keys[i].level, (const WCHAR*)*levels[i]);
    }
}
} // namespace

int ZQBANK_PATH::depth() const
{
    if (level_1.IsEmpty()) return 0;
    if (level_2.IsEmpty()) return 1;
    if (level_3.IsEmpty()) return 2;
    return 3;
}

zq_qbank_base::zq_qbank_base(unsigned owner, const zwstr& path) : zq_base(path), m_nOwner(owner) {}

void zq_qbank_base::begin_params()
{
    get_param().Clear();
    get_param().SetAt(u"USER_NO", int(m_nOwner));
}

void zq_qbank_base::set_path_keys(const ZQBANK_PATH& path)
{
    SetLevelKeys(get_param(), path, path.depth(), kPathKeys);
}

// ------------------------------------------------------------------------------- folder listing
zq_qbank_load_folder::zq_qbank_load_folder(unsigned owner) : zq_qbank_load_folder(owner, ZQBANK_PATH()) {}

zq_qbank_load_folder::zq_qbank_load_folder(unsigned owner, const ZQBANK_PATH& path)
    : zq_qbank_base(owner, u"questions/dir/crntSubList"), m_nLimitLevel(0), m_path(path), m_subjects(64),
      m_levels(64), m_questions(64), m_qtypes(64)
{
    m_nIID = plumera_iid_qbank_load_folder;
}

int zq_qbank_load_folder::Initialize()
{
    begin_params();
    get_param().SetAt(u"SUBJECT_NO", m_path.subject_no);
    set_path_keys(m_path);
    get_param().SetAt(u"QTYPE", m_path.qtype);
    m_nLimitLevel = m_path.depth();
    get_param().SetAt(u"LIMIT_LEVEL", m_nLimitLevel);
    return 1;
}

int zq_qbank_load_folder::Load(zqJosnData& data)
{
    if (m_path.subject_no == 0)
    {
        if (data.GetIntger(u"SBJ_LIST_CNT") > 0)
            ReadList(data, u"SBJ_LIST", m_subjects, [](zqJosnData& item, ZQBANK_SUBJECT& s) {
                s.subject_no = item.GetIntger(u"SUBJECT_NO");
                s.issuer = item.GetString(u"ISSUER");
                s.language = item.GetIntger(u"LGCODE");
                s.name = item.GetString(u"SUBJECT_NAME");
                s.volume = item.GetIntger(u"VOLUME");
                s.grade = item.GetIntger(u"GRADE");
                s.stage = item.GetIntger(u"STAGES");
            });
        return 1;
    }
    if (data.GetIntger(u"RSC_LIST_CNT") > 0)
        ReadList(data, u"RSC_LIST", m_questions, [](zqJosnData& item, ZQBANK_QUESTION& q) {
            q.node_no = item.GetIntger(u"NODE_NO");
            q.context = item.GetString(u"CONTEXT");
            q.context_md5 = item.GetString(u"CONTEXT_MD5");
            q.resource_md5 = item.GetString(u"RESOURCE_MD5");
            q.answer_md5 = item.GetString(u"ANSWER_MD5");
        });
    if (m_path.qtype == 0)
    {
        if (m_nLimitLevel < 3 && data.GetIntger(u"LEVEL_LIST_CNT") > 0)
            ReadList(data, u"LEVEL_LIST", m_levels, [](zqJosnData& item, ZQBANK_LEVEL& l) {
                l.num = item.GetIntger(u"NUM");
                l.level = item.GetString(u"LEVEL");
            });
        if (data.GetIntger(u"QTYPE_LIST_CNT") > 0)
            data.EnumArray(u"QTYPE_LIST", [this](zqJosnData& item) { m_qtypes.Add(item.GetIntger(u"QTYPE")); });
    }
    return 1;
}

int zq_qbank_load_folder::enum_subject(const std::function<void(ZQBANK_SUBJECT*)>& fn)
{
    return EnumList(m_subjects, fn);
}

int zq_qbank_load_folder::enum_levels(const std::function<void(ZQBANK_LEVEL*)>& fn)
{
    return EnumList(m_levels, fn);
}

int zq_qbank_load_folder::enum_question(const std::function<void(ZQBANK_QUESTION*)>& fn)
{
    return EnumList(m_questions, fn);
}

int zq_qbank_load_folder::enum_qtype(const std::function<void(int)>& fn)
{
    if (m_qtypes.GetCount() == 0) return 0;
    for (unsigned i = 0; i < m_qtypes.GetCount(); ++i)
        if (fn) fn(m_qtypes[i]);
    return 1;
}

// ---------------------------------------------------------------------------------- new subject
zq_qbank_new_subject::zq_qbank_new_subject(unsigned owner, const zwstr& name, int grade_code, int volume,
                                           int language_code, const zwstr& issuer)
    : zq_qbank_base(owner, u"questions/sbj/new")
{
    m_nIID = plumera_iid_qbank_new_subject;
    m_subject.name = name;
    m_subject.issuer = issuer;
    m_subject.stage = grade_code % 10;
    m_subject.grade = grade_code / 10;
    m_subject.volume = volume;
    m_subject.language = language_code;
}

int zq_qbank_new_subject::Initialize()
{
    begin_params();
    get_param().SetAt(u"SUBJECT_NAME", (const WCHAR*)m_subject.name);
    get_param().SetAt(u"STAGES", m_subject.stage);
    get_param().SetAt(u"GRADE", m_subject.grade);
    get_param().SetAt(u"VOLUME", m_subject.volume);
    get_param().SetAt(u"LGCODE", m_subject.language);
    get_param().SetAt(u"ISSUER", (const WCHAR*)m_subject.issuer);
    return 1;
}

int zq_qbank_new_subject::Load(zqJosnData& data)
{
    m_subject.subject_no = data.GetIntger(u"SUBJECT_NO");
    return 1;
}

// ------------------------------------------------------------------------------- rename subject
zq_qbank_rename_subject::zq_qbank_rename_subject(int subject_no, zq_qbank_new_subject* created)
    : zq_qbank_base(created ? created->owner_id() : 0, u"questions/dir/commit"), m_nOldSubjectNo(subject_no)
{
    m_nIID = plumera_iid_qbank_rename_subject;
    if (created) m_subject = *created->data();
}

int zq_qbank_rename_subject::Initialize()
{
    begin_params();
    get_param().SetAt(u"SUBJECT_NO", m_nOldSubjectNo);
    get_param().SetAt(u"NEW_SUBJECT_NO", m_subject.subject_no);
    get_param().SetAt(u"LIMIT_LEVEL", 0);
    return 1;
}

int zq_qbank_rename_subject::Load(zqJosnData&)
{
    return 1;
}

// -------------------------------------------------------------------------------- delete folder
zq_qbank_delete_folder::zq_qbank_delete_folder(unsigned owner, const ZQBANK_PATH& path)
    : zq_qbank_base(owner, u"questions/dir/remove"), m_nLimitLevel(0), m_path(path)
{
    m_nIID = plumera_iid_qbank_delete_folder;
}

int zq_qbank_delete_folder::Initialize()
{
    begin_params();
    get_param().SetAt(u"SUBJECT_NO", m_path.subject_no);
    set_path_keys(m_path);
    get_param().SetAt(u"QTYPE", m_path.qtype);
    get_param().SetAt(u"NODE_NO", 0);
    m_nLimitLevel = m_path.depth();
    get_param().SetAt(u"LIMIT_LEVEL", m_nLimitLevel);
    return 1;
}

int zq_qbank_delete_folder::Load(zqJosnData&)
{
    return 1;
}

// --------------------------------------------------------------------------------- rename level
zq_qbank_rename_level::zq_qbank_rename_level(unsigned owner, const ZQBANK_PATH& path, int new_num,
                                             const zwstr& new_level)
    : zq_qbank_base(owner, u"questions/dir/commit"), m_nNewNum(new_num), m_strNewLevel(new_level), m_path(path)
{
    m_nIID = plumera_iid_qbank_rename_level;
}

int zq_qbank_rename_level::Initialize()
{
    if (m_path.subject_no <= 0 || m_path.depth() == 0) return 0;
    begin_params();
    get_param().SetAt(u"SUBJECT_NO", m_path.subject_no);
    set_path_keys(m_path);
    get_param().SetAt(u"NEW_NUM", m_nNewNum);
    get_param().SetAt(u"NEW_LEVEL", (const WCHAR*)m_strNewLevel);
    get_param().SetAt(u"LIMIT_LEVEL", m_path.depth());
    return 1;
}

int zq_qbank_rename_level::Load(zqJosnData&)
{
    return 1;
}

// ----------------------------------------------------------------------------------------- move
zq_qbank_move::zq_qbank_move(unsigned owner, const ZQBANK_PATH& from, const ZQBANK_PATH& to, int node_no)
    : zq_qbank_base(owner, u"questions/dir/commit"), m_nNodeNo(node_no), m_from(from), m_to(to)
{
    m_nIID = plumera_iid_qbank_move;
}

int zq_qbank_move::Initialize()
{
    if (m_from.subject_no <= 0 || m_to.subject_no <= 0) return 0;
    begin_params();
    get_param().SetAt(u"NODE_NO", m_nNodeNo);
    int sourceDepth = 0;
    if (m_nNodeNo == 0)
    {
        get_param().SetAt(u"SUBJECT_NO", m_from.subject_no);
        set_path_keys(m_from);
        get_param().SetAt(u"RESOURCE", m_from.qtype);
        sourceDepth = m_from.depth();
    }
    get_param().SetAt(u"NEW_SUBJECT_NO", m_to.subject_no);
    int targetDepth = m_to.depth();
    SetLevelKeys(get_param(), m_to, targetDepth, kTargetKeys);
    get_param().SetAt(u"NEW_QTYPE", m_to.qtype);
    get_param().SetAt(u"LIMIT_LEVEL", targetDepth * 256 + sourceDepth);
    return 1;
}

int zq_qbank_move::Load(zqJosnData&)
{
    return 1;
}

// ------------------------------------------------------------------------------------- contents
zq_qbank_content::zq_qbank_content(unsigned owner, const zwstr& path, const zwstr& content_md5, const zwstr& content,
                                   const zwstr& question_md5, const zMemory& question, const zwstr& answer_md5,
                                   const zMemory& answer)
    : zq_qbank_base(owner, path), m_nQuestionSize(int(question.GetLength())), m_nAnswerSize(int(answer.GetLength())),
      m_strContentMd5(content_md5), m_strQuestionMd5(question_md5), m_strAnswerMd5(answer_md5),
      m_strContent(content), m_pQuestion(Base64Of(question)), m_pAnswer(Base64Of(answer))
{
}

zq_qbank_content::~zq_qbank_content()
{
    if (m_pQuestion) m_pQuestion->Release();
    if (m_pAnswer) m_pAnswer->Release();
}

void zq_qbank_content::set_content_keys()
{
    get_param().SetAt(u"CONTEXT_MD5", (const WCHAR*)m_strContentMd5);
    get_param().SetAt(u"CONTEXT", (const WCHAR*)m_strContent);
    get_param().SetAt(u"RESOURCE_MD5", (const WCHAR*)m_strQuestionMd5);
    get_param().SetAt(u"RESOURCE", m_pQuestion);
    get_param().SetAt(u"RESOURCE_SIZE", m_nQuestionSize);
    get_param().SetAt(u"ANSWER_MD5", (const WCHAR*)m_strAnswerMd5);
    get_param().SetAt(u"ANSWER", m_pAnswer);
    get_param().SetAt(u"ANSWER_SIZE", m_nAnswerSize);
}

zq_qbank_new_question::zq_qbank_new_question(unsigned owner, const ZQBANK_PATH& path, const zwstr& content_md5,
                                             const zwstr& content, const zwstr& question_md5, const zMemory& question,
                                             const zwstr& answer_md5, const zMemory& answer)
    : zq_qbank_content(owner, u"questions/rsc/new", content_md5, content, question_md5, question, answer_md5, answer),
      m_nNodeNo(0), m_path(path)
{
    m_nIID = plumera_iid_qbank_new_question;
}

int zq_qbank_new_question::Initialize()
{
    begin_params();
    // All six path keys, whatever the depth.
    get_param().SetAt(u"SUBJECT_NO", m_path.subject_no);
    get_param().SetAt(u"NUM_1", m_path.num_1);
    get_param().SetAt(u"LEVEL_1", (const WCHAR*)m_path.level_1);
    get_param().SetAt(u"NUM_2", m_path.num_2);
    get_param().SetAt(u"LEVEL_2", (const WCHAR*)m_path.level_2);
    get_param().SetAt(u"NUM_3", m_path.num_3);
    get_param().SetAt(u"LEVEL_3", (const WCHAR*)m_path.level_3);
    get_param().SetAt(u"QTYPE", m_path.qtype);
    set_content_keys();
    return 1;
}

int zq_qbank_new_question::Load(zqJosnData& data)
{
    m_nNodeNo = data.GetIntger(u"NODE_NO");
    return 1;
}

zq_qbank_replace_question::zq_qbank_replace_question(unsigned owner, int node_no, const zwstr& content_md5,
                                                     const zwstr& content, const zwstr& question_md5,
                                                     const zMemory& question, const zwstr& answer_md5,
                                                     const zMemory& answer)
    : zq_qbank_content(owner, u"questions/rsc/commit", content_md5, content, question_md5, question, answer_md5,
                       answer),
      m_nNodeNo(node_no)
{
    m_nIID = plumera_iid_qbank_replace_question;
}

int zq_qbank_replace_question::Initialize()
{
    begin_params();
    get_param().SetAt(u"NODE_NO", m_nNodeNo);
    set_content_keys();
    return 1;
}

int zq_qbank_replace_question::Load(zqJosnData&)
{
    return 1;
}

zq_qbank_delete_question::zq_qbank_delete_question(unsigned owner, int node_no)
    : zq_qbank_base(owner, u"questions/node/remove"), m_nNodeNo(node_no)
{
    m_nIID = plumera_iid_qbank_delete_question;
}

int zq_qbank_delete_question::Initialize()
{
    begin_params();
    get_param().SetAt(u"NODE_NO", m_nNodeNo);
    return 1;
}

int zq_qbank_delete_question::Load(zqJosnData&)
{
    return 1;
}

// ------------------------------------------------------------------------------------- download
zq_qbank_download::zq_qbank_download(unsigned owner, int node_no)
    : zq_qbank_base(owner, u"questions/rsc/update"), m_nNodeNo(node_no), m_pQuestion(nullptr), m_pAnswer(nullptr)
{
    m_nIID = plumera_iid_qbank_download;
}

zq_qbank_download::~zq_qbank_download()
{
    delete m_pQuestion;
    delete m_pAnswer;
}

int zq_qbank_download::Initialize()
{
    begin_params();
    get_param().SetAt(u"NODE_NO", m_nNodeNo);
    return 1;
}

int zq_qbank_download::Load(zqJosnData& data)
{
    ReadPath(data, m_path);
    m_strContentMd5 = data.GetString(u"CONTEXT_MD5");
    m_strContent = data.GetString(u"CONTEXT");
    if (!data.GetIntger(u"RESOURCE_EXIST")) return 0;
    m_strQuestionMd5 = data.GetString(u"RESOURCE_MD5");
    zMemory* question = data.GetData(u"RESOURCE");
    delete m_pQuestion;
    m_pQuestion = question;
    if (data.GetIntger(u"ANSWER_EXIST"))
    {
        m_strAnswerMd5 = data.GetString(u"ANSWER_MD5");
        zMemory* answer = data.GetData(u"ANSWER");
        delete m_pAnswer;
        m_pAnswer = answer;
    }
    return 1;
}

// -------------------------------------------------------------------------------- node records
zq_source_data::zq_source_data(const eg_gi::es_md5_code& code, unsigned char* bytes, int length)
    : digest(code), size(length), data(bytes)
{
}

// The bytes come from malloc, like every block the library takes over.
zq_source_data::~zq_source_data()
{
    std::free(data);
}

zq_node_info::zq_node_info(unsigned a, unsigned b, unsigned c, const zwstr& text1, const zwstr& text2)
    : first(a), second(b), third(c), first_text(text1), second_text(text2), data(nullptr)
{
    UpdateDisplyName(u"cn");
}

zq_node_info::~zq_node_info()
{
    delete data;
}

void zq_node_info::UpdateDisplyName(zwstr) {}
