#pragma once
// The style sheet's lists, one class per style kind over esStyleList. Lists whose index 0 must
// always exist (no indent, no tab stops, no bullet, no block, no drop cap, no fill, the empty
// string, the default question) add that entry when they are made.
#include <windows.h>
#include "document/dimensions/esedgestyle.h"
#include "document/style/esblockstyle.h"
#include "document/style/esbultstyle.h"
#include "document/style/escellstyle.h"
#include "document/style/escolorscheme.h"
#include "document/style/esdimensheet.h"
#include "document/style/esfillstyle.h"
#include "document/style/esindentstyle.h"
#include "document/style/espagesheet.h"
#include "document/style/esparastyle.h"
#include "document/style/esquessheet.h"
#include "document/style/esrolesheet.h"
#include "document/style/esstrres.h"
#include "document/style/esstylelist.h"

class esBoxSheet : public esStyleList<esBoxStyle>
{
public:
    // Index 0 is the default frame: a solid rectangle 80 units wide in the scheme's first colour.
    explicit esBoxSheet(esStyleSheet* owner) : esStyleList(owner) { Add(new esBoxStyle()); }
};

class esEdgeSheet : public esStyleList<esEdgeStyle>
{
public:
    explicit esEdgeSheet(esStyleSheet* owner) : esStyleList(owner) {}
    // A style joins the list in its canonical form, so that equal edges compare equal.
    int GetIndex(esEdgeStyle* style) override
    {
        if (style && style->m_wIndex == 0xFFFF) style->Normalize();
        return esStyleList::GetIndex(style);
    }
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
    // 0; a symbol is indexed with start number 0. A style the list holds already answers its
    // own index and stays as it is.
    int GetIndex(esBultStyle* style) override;
    // The index of the style at index without its start number (labels keep theirs); 0 and
    // 0xFFFF stay.
    WORD NormalStyle(WORD index);

protected:
    esBultStyle* NewStored() override { return new esBultStyle(u' '); }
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
