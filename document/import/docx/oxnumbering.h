#pragma once
// Numbering definitions of the .docx import (word/numbering.xml): abstract definitions with
// their levels, each level holding the bullet style and indent a numbered paragraph takes.
#include "base/znocopy.h"
#include "document/import/docx/oxbase.h"
#include "document/import/docx/oxprgstyle.h"
#include <memory>
#include <unordered_map>
#include <vector>

class zXmlElement;
class esBultStyle;
class oxContext;

// One w:lvl.
class oxLVL : public oxBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxLVL);

    oxLVL(int mode, oxBase* parent, int index);
    ~oxLVL() override;
    Z_NO_COPY(oxLVL);

    int Read(const zXmlElement* lvl, oxContext* context);
    void ReadParagraphProperties(const zXmlElement* pPr, oxContext* context);
    void ReadRunProperties(const zXmlElement* rPr, oxContext* context);
    // A clone of the level's bullet style, owned by the caller; the first one of a numbered
    // level carries the start number, later ones continue the count.
    esBultStyle* GetBulletStyle(oxContext* context);

    int levelIndex;
    int startValue = 0;
    esBultStyle* bullet;
    oxIndentRecord indent;
};

// One w:abstractNum.
class oxAbstractNumbring
{
public:
    // Set by a w:multiLevelType of "multilevel" or "singleLevel".
    static constexpr WORD FlagMultiLevel = 0x40;

    explicit oxAbstractNumbring(int id);
    virtual ~oxAbstractNumbring();

    // The level of that w:ilvl; a negative index gives level 0, else the first level.
    oxLVL* GetLevel(int index) const;
    // A new level; null when the index already has one.
    oxLVL* AddLevel(int index);

    int abstractId;
    WORD flags = 0;
    std::vector<std::unique_ptr<oxLVL>> levels;
    std::unordered_map<int, oxLVL*> levelMap;
};
