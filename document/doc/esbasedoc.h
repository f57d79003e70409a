#pragma once
// The document: the root of the model. This share holds what the object core relies on: the
// object table through which undo records name objects, the host through which the document
// reaches its container, and the style sheet.
#include <windows.h>
#include "base/zarray.h"
#include "document/core/esobject.h"
#include "document/style/esstylesheet.h"

// The host program's document interface (the MFC document that contains this one).
class zOleDoc;

// Level code of the document in SearchUp.
enum : UINT
{
    ES_LEVEL_DOCUMENT = 0,
};

class esBaseDoc : public esObject
{
public:
    // The host is borrowed and may be null.
    explicit esBaseDoc(zOleDoc* host);
    esBaseDoc(const esBaseDoc&) = delete;
    esBaseDoc& operator=(const esBaseDoc&) = delete;
    ~esBaseDoc() override;

    static const WCHAR classid_esBaseDoc[];
    static const WCHAR* ID() { return classid_esBaseDoc; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;
    // The document keeps the inherited className ("esTypedObject").

    // Answers level 0; every other level goes up (the document is the root: null).
    esObject* SearchUp(UINT level) override;

    zOleDoc* GetOleDoc() const { return m_pOleDoc; }
    // Entry 0 stays empty so that identifiers start at 1.
    zArray<esObject*>* GetObjectIdManager() { return &m_idManager; }
    esStyleSheet* GetStyleSheet() { return &m_sheet; }

private:
    esStyleSheet m_sheet;
    zOleDoc* m_pOleDoc;
    zArray<esObject*> m_idManager;
};
