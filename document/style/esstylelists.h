#pragma once
// The style sheet's lists, one class per style kind over esStyleList. Lists whose index 0 must
// always exist (no indent, no tab stops, no bullet, no block, no drop cap, no fill, the empty
// string, the default question) add that entry when they are made.
#include <windows.h>
#include "document/animation/esrole.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/dimensions/esedgestyle.h"
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/exam/esques.h"
#include "document/style/esblockstyle.h"
#include "document/style/esbultstyle.h"
#include "document/style/escellstyle.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfillstyle.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstrres.h"
#include "document/style/esstylelist.h"

// Index 0: the fill without a brush.
class esBrushSheet : public esStyleList<esFillStyle>
{
public:
    explicit esBrushSheet(esStyleSheet* owner);
};

// The sheet puts scheme 0 in when it is made.
class esColorSheet : public esStyleList<esColorScheme>
{
public:
    explicit esColorSheet(esStyleSheet* owner) : esStyleList(owner) {}
};

class esBoxSheet : public esStyleList<esBoxStyle>
{
public:
    explicit esBoxSheet(esStyleSheet* owner) : esStyleList(owner) {}
};

class esEdgeSheet : public esStyleList<esEdgeStyle>
{
public:
    explicit esEdgeSheet(esStyleSheet* owner) : esStyleList(owner) {}
};

class esCellSheet : public esStyleList<esCellStyle>
{
public:
    explicit esCellSheet(esStyleSheet* owner) : esStyleList(owner) {}
};

// Index 0: no indents.
class esUIndentInfo : public esStyleList<esIndentStyle>
{
public:
    explicit esUIndentInfo(esStyleSheet* owner);
};

// Index 0: no tab stops.
class esTabSheet : public esStyleList<esTabStyle>
{
public:
    explicit esTabSheet(esStyleSheet* owner);
};

// Index 0: no bullet (code 32). A stored bullet style is read into one made with code 32.
class esBulletSheet : public esStyleList<esBultStyle>
{
public:
    explicit esBulletSheet(esStyleSheet* owner);

    // An invalid style (no head, or a label with neither frame nor text) is deleted and gives
    // 0; a symbol is indexed with start number 0.
    int GetIndex(esBultStyle* style) override;
    // The index of the style at index without its start number (labels keep theirs); 0 and
    // 0xFFFF stay.
    WORD NormalStyle(WORD index);

protected:
    esBultStyle* NewStored() override { return new esBultStyle(u' '); }
};

// Index 0: no block background.
class esBlockSheet : public esStyleList<esBlockStyle>
{
public:
    explicit esBlockSheet(esStyleSheet* owner);
};

// Index 0: no drop cap.
class esDropcapSheet : public esStyleList<esDropcapStyle>
{
public:
    explicit esDropcapSheet(esStyleSheet* owner);
};

// Index 0: the default paragraph style.
class esParaStyleSheet : public esStyleList<esParaStyle>
{
public:
    explicit esParaStyleSheet(esStyleSheet* owner);

    // A style with tab stops loses its choice columns before it is compared or added.
    int GetIndex(esParaStyle* style) override;
    // Old files marked exam heads in the bullet style: every paragraph style whose bullet is so
    // marked becomes a head of kind 1, then the marks are cleared.
    void TackExamIndexs(esBulletSheet* bullets);
};

class esDimationSheet : public esStyleList<esDimenStyle>
{
public:
    explicit esDimationSheet(esStyleSheet* owner) : esStyleList(owner) {}
};

// Roles are found by their equality, but every role offered is appended: two objects never
// share one role.
class esRoleSheet : public esStyleList<esRole>
{
public:
    explicit esRoleSheet(esStyleSheet* owner) : esStyleList(owner) {}
    int GetIndex(esRole* role) override { return role ? Add(role) : 0; }
};

// Master pages are never found equal when offered, so each one gets an index of its own. A
// stored master carries its format pages after its record; one read that equals a master
// already listed merges into it (its format pages move over, equal ones remapped) and its stored
// index maps to the listed one.
class esMstPageSheet : public esStyleList<esMstPage>
{
public:
    explicit esMstPageSheet(esStyleSheet* owner) : esStyleList(owner) {}
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
};

// Format pages are never found equal either. A page read under a stored index maps that index
// to its new one; a page merged into an equal one redirects the map there.
class esFmtPageSheet : public esStyleList<esFmtPage>
{
public:
    explicit esFmtPageSheet(esStyleSheet* owner) : esStyleList(owner) {}
    // Takes page over and answers its index (-1, page deleted, when the list is full). While a
    // read pass runs, stored (0xFFFF for none) maps to it; a stored index beyond the pass's
    // buffer is damage and raises the memory exception.
    int Append(WORD stored, esFmtPage* page)
    {
        if (stored != 0xFFFF && m_pBuffer && stored >= m_wBufSize)
        {
            delete page;
            zApiThrowMemoryException();
        }
        const int index = Add(page);
        if (index >= 0 && stored != 0xFFFF && m_pBuffer) m_pBuffer[stored] = (WORD)index;
        return index;
    }
    // While a read pass runs, what maps to from maps to to.
    void ResetMap(WORD from, WORD to)
    {
        if (!m_pBuffer) return;
        for (WORD i = 0; i < m_wBufSize; i++)
            if (m_pBuffer[i] == from) m_pBuffer[i] = to;
    }
};

// Index 0: the empty string.
class esStringSheet : public esStyleList<esStrRes>
{
public:
    explicit esStringSheet(esStyleSheet* owner);
    // The text at index; entry 0's beyond the list; null only for an empty list.
    const WCHAR* GetText(int index) const;
};

// Index 0: the default question. Every question offered is appended, as roles are.
class esQuesSheet : public esStyleList<esQues>
{
public:
    explicit esQuesSheet(esStyleSheet* owner);
    int GetIndex(esQues* ques) override { return ques ? Add(ques) : 0; }
};
