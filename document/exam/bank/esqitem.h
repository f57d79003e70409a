#pragma once
// The in-memory records of a question bank: esQItem is one node of the bank's tree (a row of
// db_directory); esQSubject and esQExam are the data behind a subject node and a question node
// (rows of db_subject and db_bank).
#include <windows.h>
#include "base/zmemory.h"
#include "base/zobject.h"
#include "base/zstring.h"
#include "base/ztime.h"

class esQItem
{
public:
    esQItem() = default;
    esQItem(const esQItem&) = default;
    esQItem& operator=(const esQItem&) = default;
    virtual void CopyFrom(const esQItem* other)
    {
        if (other) *this = *other;
    }

    // The title alone for serial 0, else "%d. %s" with the serial and the title.
    zwstr GetTitle() const;
    // The path this node's children carry when path is the node's own: path, the id and "/".
    zstr MakeChildrenPath(const zstr& path) const;
    // 1 when the serial, the title or the properties differ.
    int IsModified(const esQItem* other) const;
    int isSubject() const { return m_nID > 0 && m_nIID < 0; }
    int isFolder() const { return m_nID > 0 && m_nIID == 0; }
    int isExam() const { return m_nID > 0 && m_nIID > 0; }

    int m_nID = 0;       // 0 for a node not stored yet (and a bank's root)
    int m_nPID = 0;      // 0 at the top of the tree
    int m_nIID = 0;      // below 0 subject, 0 folder, above 0 question
    int m_nType = 0;     // 1 subject, 2 folder, 3 question, as stored
    int m_nSID = 0;
    int m_nHistory = 0;
    int m_nSerial = 0;
    int m_nProp = 0;
    zwstr m_strTitle;
    int m_nChildren = 0; // direct children, filled for subjects and folders by the reads
};

class esQData : public zObject
{
public:
    ZOBJECT_IDENTITY_DECL(esQData);
    virtual zwstr MakeTitle() const = 0;

    int m_nDataID = 0;
};

class esQSubject : public esQData
{
public:
    ZOBJECT_IDENTITY_DECL(esQSubject);
    // The name, followed by "(remark)" when there is a remark; the level, grade and volume
    // words come with the subject dialog.
    zwstr MakeTitle() const override;
    // Every field, the data id included.
    void CopyFrom(const esQSubject* other);
    // 1 when any field but the data id differs.
    int IsModified(const esQSubject* other) const;

    int m_nType = 0;
    int m_nLangRegion = 0; // language in bits 0-7, region in bits 8-15
    int m_nLevelGrade = 0; // level * 10 + grade
    int m_nVolume = 0;
    zwstr m_strName;
    zwstr m_strRemark;
    zwstr m_strIssuer;
};

class esQExam : public esQData
{
public:
    esQExam() : m_body(4096), m_answer(4096) {}
    ZOBJECT_IDENTITY_DECL(esQExam);
    // The plain text up to the first control character, cut after a width of 50 with "...";
    // "试题" when that is empty.
    zwstr MakeTitle() const override;
    // 1 when the content key is not 32 hexadecimal digits, the plain text or the body is empty.
    int IsInvalid() const;
    // Whether key is a content key: exactly 32 hexadecimal digits.
    static int IsContentKey(const zstr& key);
    // The content key (MD5 of the plain text's UTF-16LE bytes) and both times; 1.
    int Initialize();
    // The question as exam data into out: all parts with withAnswer, else the stems alone.
    int GetData(zBaseMemory& out, int withAnswer);

    int m_nOwner = 0;
    int m_nQProp = 0;
    int m_nFormat = 0;
    int m_nType = 0;
    int m_nDegree = 0;
    int m_nVolume = 0;
    int m_nOther = 0;
    zstr m_strMD5;
    zwstr m_strMark;
    zwstr m_strPlain;
    zMemory m_body;
    zMemory m_answer;
    zTime m_tmCreate;
    zTime m_tmLast;
};
