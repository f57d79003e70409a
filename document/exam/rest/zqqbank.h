#pragma once
// Requests on the online question bank's folder tree: list a folder, create a subject, re-file
// a subject, rename a level, delete a folder, move a folder or a question; and the questions'
// own requests: file, replace, delete and download one. Every request sends its owner first
// ("USER_NO"). A path's depth is its count of leading non-empty level names. Requests own the
// records they read and the Base64 texts they made, so they are not copied.
#include <windows.h>
#include <functional>
#include "base/zarray.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "base/zsharedbuffer.h"
#include "base/zstring.h"
#include "document/exam/rest/zqbase.h"
#include "graphics/render/egmd5.h"

struct ZQBANK_PATH
{
    int subject_no = 0;
    int num_1 = 0;
    int num_2 = 0;
    int num_3 = 0;
    int qtype = 0;
    zwstr level_1;
    zwstr level_2;
    zwstr level_3;

    // 0 to 3: the levels up to the first empty name.
    int depth() const;
};

struct ZQBANK_SUBJECT
{
    int subject_no = 0;
    zwstr name;
    zwstr issuer;
    int stage = 0;
    int grade = 0;
    int volume = 0;
    int language = 0;
};

struct ZQBANK_LEVEL
{
    int num = 0;
    zwstr level;
};

struct ZQBANK_QUESTION
{
    int node_no = 0;
    zwstr context;
    zwstr context_md5;
    zwstr resource_md5;
    zwstr answer_md5;
};

class zq_qbank_base : public zq_base
{
public:
    zq_qbank_base(unsigned owner, const zwstr& path);
    Z_NO_COPY(zq_qbank_base);
    unsigned owner_id() const { return m_nOwner; }

protected:
    // Clears the parameters and sets "USER_NO".
    void begin_params();
    // "NUM_n" and "LEVEL_n" up to the path's depth.
    void set_path_keys(const ZQBANK_PATH& path);

    unsigned m_nOwner;
};

class zq_qbank_load_folder : public zq_qbank_base
{
public:
    // An empty path lists the subjects.
    explicit zq_qbank_load_folder(unsigned owner);
    zq_qbank_load_folder(unsigned owner, const ZQBANK_PATH& path);
    // Appends to what an earlier reply gave.
    int Load(zqJosnData& data) override;
    int Initialize() override;

    int get_subject_count() const { return int(m_subjects.GetCount()); }
    int get_level_count() const { return int(m_levels.GetCount()); }
    int get_question_count() const { return int(m_questions.GetCount()); }
    int get_qtype_count() const { return int(m_qtypes.GetCount()); }
    // 0 for an empty list; else fn once per record, in order, and 1.
    int enum_subject(const std::function<void(ZQBANK_SUBJECT*)>& fn);
    int enum_levels(const std::function<void(ZQBANK_LEVEL*)>& fn);
    int enum_question(const std::function<void(ZQBANK_QUESTION*)>& fn);
    int enum_qtype(const std::function<void(int)>& fn);

protected:
    int m_nLimitLevel;
    ZQBANK_PATH m_path;
    zTypedPtrArray<ZQBANK_SUBJECT> m_subjects;
    zTypedPtrArray<ZQBANK_LEVEL> m_levels;
    zTypedPtrArray<ZQBANK_QUESTION> m_questions;
    zArray<int> m_qtypes;
};

class zq_qbank_new_subject : public zq_qbank_base
{
public:
    // The grade code's last digit is the stage, the rest the grade.
    zq_qbank_new_subject(unsigned owner, const zwstr& name, int grade_code, int volume, int language_code,
                         const zwstr& issuer);
    int Load(zqJosnData& data) override;
    int Initialize() override;
    ZQBANK_SUBJECT* data() { return &m_subject; }
    int get_subject_id() const { return m_subject.subject_no; }

protected:
    ZQBANK_SUBJECT m_subject;
};

class zq_qbank_rename_subject : public zq_qbank_base
{
public:
    // Files the subject subject_no under the created one; a null one counts as an empty subject.
    zq_qbank_rename_subject(int subject_no, zq_qbank_new_subject* created);
    int Load(zqJosnData& data) override;
    int Initialize() override;
    ZQBANK_SUBJECT* data() { return &m_subject; }
    int get_subject_id() const { return m_subject.subject_no; }

protected:
    int m_nOldSubjectNo;
    ZQBANK_SUBJECT m_subject;
};

class zq_qbank_delete_folder : public zq_qbank_base
{
public:
    zq_qbank_delete_folder(unsigned owner, const ZQBANK_PATH& path);
    int Load(zqJosnData& data) override;
    int Initialize() override;

protected:
    int m_nLimitLevel;
    ZQBANK_PATH m_path;
};

class zq_qbank_rename_level : public zq_qbank_base
{
public:
    zq_qbank_rename_level(unsigned owner, const ZQBANK_PATH& path, int new_num, const zwstr& new_level);
    int Load(zqJosnData& data) override;
    // 0 without a subject or a level.
    int Initialize() override;

protected:
    int m_nNewNum;
    zwstr m_strNewLevel;
    ZQBANK_PATH m_path;
};

class zq_qbank_move : public zq_qbank_base
{
public:
    // node_no 0 moves the folder at from; else the question node_no.
    zq_qbank_move(unsigned owner, const ZQBANK_PATH& from, const ZQBANK_PATH& to, int node_no);
    int Load(zqJosnData& data) override;
    // 0 unless both paths have a subject.
    int Initialize() override;

protected:
    int m_nNodeNo;
    ZQBANK_PATH m_from;
    ZQBANK_PATH m_to;
};

// The content, question and answer of one question as the requests send them.
class zq_qbank_content : public zq_qbank_base
{
public:
    zq_qbank_content(unsigned owner, const zwstr& path, const zwstr& content_md5, const zwstr& content,
                     const zwstr& question_md5, const zMemory& question, const zwstr& answer_md5,
                     const zMemory& answer);
    ~zq_qbank_content() override;

protected:
    // The content keys from "CONTEXT_MD5" to "ANSWER_SIZE".
    void set_content_keys();

    int m_nQuestionSize;
    int m_nAnswerSize;
    zwstr m_strContentMd5;
    zwstr m_strQuestionMd5;
    zwstr m_strAnswerMd5;
    zwstr m_strContent;
    zSharedStrBuffer* m_pQuestion;
    zSharedStrBuffer* m_pAnswer;
};

class zq_qbank_new_question : public zq_qbank_content
{
public:
    zq_qbank_new_question(unsigned owner, const ZQBANK_PATH& path, const zwstr& content_md5, const zwstr& content,
                          const zwstr& question_md5, const zMemory& question, const zwstr& answer_md5,
                          const zMemory& answer);
    int Load(zqJosnData& data) override;
    int Initialize() override;
    int get_question_id() const { return m_nNodeNo; }

protected:
    int m_nNodeNo;
    ZQBANK_PATH m_path;
};

class zq_qbank_replace_question : public zq_qbank_content
{
public:
    zq_qbank_replace_question(unsigned owner, int node_no, const zwstr& content_md5, const zwstr& content,
                              const zwstr& question_md5, const zMemory& question, const zwstr& answer_md5,
                              const zMemory& answer);
    int Load(zqJosnData& data) override;
    int Initialize() override;
    int get_question_id() const { return m_nNodeNo; }

protected:
    int m_nNodeNo;
};

class zq_qbank_delete_question : public zq_qbank_base
{
public:
    zq_qbank_delete_question(unsigned owner, int node_no);
    int Load(zqJosnData& data) override;
    int Initialize() override;

protected:
    int m_nNodeNo;
};

class zq_qbank_download : public zq_qbank_base
{
public:
    zq_qbank_download(unsigned owner, int node_no);
    ~zq_qbank_download() override;
    // 0 when the service has no question data.
    int Load(zqJosnData& data) override;
    int Initialize() override;

    int GetQID() const { return m_nNodeNo; }
    const zwstr& GetContent() const { return m_strContent; }
    const zwstr& GetMD5() const { return m_strContentMd5; }
    const zwstr& GetQMD5() const { return m_strQuestionMd5; }
    const zwstr& GetAMD5() const { return m_strAnswerMd5; }
    zMemory* GetQustion() const { return m_pQuestion; }
    zMemory* GetAnswer() const { return m_pAnswer; }
    ZQBANK_PATH* GetPath() { return &m_path; }

protected:
    int m_nNodeNo;
    zwstr m_strContent;
    zwstr m_strContentMd5;
    zwstr m_strQuestionMd5;
    zwstr m_strAnswerMd5;
    zMemory* m_pQuestion;
    zMemory* m_pAnswer;
    ZQBANK_PATH m_path;
};

// Node data with its digest; owns the bytes.
struct zq_source_data
{
    zq_source_data(const eg_gi::es_md5_code& digest, unsigned char* data, int size);
    Z_NO_COPY(zq_source_data);
    ~zq_source_data();

    eg_gi::es_md5_code digest;
    int size;
    unsigned char* data;
};

struct zq_node_info
{
    zq_node_info(unsigned first, unsigned second, unsigned third, const zwstr& first_text, const zwstr& second_text);
    Z_NO_COPY(zq_node_info);
    ~zq_node_info();

    // Leaves the display name as it is: nothing gives it a rule.
    void UpdateDisplyName(zwstr language);
    zq_source_data* GetData() { return data; }

    unsigned first;
    unsigned second;
    zwstr display_name;
    unsigned third;
    zwstr first_text;
    zwstr second_text;
    zq_source_data* data;
};
