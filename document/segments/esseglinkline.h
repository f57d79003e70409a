#pragma once
// The straight connector (0x9001): a two-vertex line whose ends can be glued to link points of
// shape groups on the same canvas and follow them when the groups move. It is the root of the
// connector family; the routed connectors derive from it and differ only in their path.
//
// Ends are numbered 0 (start, vertex 0) and 1 (end, the last vertex). A glued end is registered
// in its group's link list as (connector, end); the group notifies, unglues or releases its
// connectors through that list. The connector never owns its groups.
//
// Stored form, after the point segment's: with flags bit 1 (a canvas saving, loading or copying
// its shapes with exchange numbers) four words: start exchange number (0xFFFF free), start index,
// end exchange number, end index; without it (a connector on its own, as undo snapshots are) the
// groups by undo id: int32 start id (0 free), WORD start index, int32 end id, WORD end index.
#include "document/segments/esseg.h"

class esShapeGroup;
class esPtrExchanger;

// Undo records of the connector family.
enum : WORD
{
    // 8 bytes: int32 undo id of a group (0 none), int32 link index; put that link back.
    ES_UNDO_LINK_START = 62202,
    ES_UNDO_LINK_END = 62203,
    // No data: the end was free; unglue it.
    ES_UNDO_LINK_START_FREE = 62204,
    ES_UNDO_LINK_END_FREE = 62205,
};

// High words of the vertex tags a connector hands to the vertex editor.
const DWORD ES_LINK_TAG_GLUED = 0x74520000;
const DWORD ES_LINK_TAG_FREE = 0x64420000;

class esSegLinkLine : public esSeg
{
public:
    // No vertices, both ends free.
    esSegLinkLine();
    // Both vertices at pt (where the user pressed).
    explicit esSegLinkLine(zPoint pt);
    // Unregisters both glued ends from their groups.
    ~esSegLinkLine() override;

    ZOBJECT_IDENTITY_DECL(esSegLinkLine);

    // ------------------------------------------------ overrides
    // The point segment; from a connector its link indexes and its groups' exchange numbers
    // (0xFFFF for a free end), never its groups: the operation that numbered and copied the
    // groups re-links through IndexToPtr.
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // The link records (62202 to 62205); others go to the point segment.
    void* Undata(WORD& code, void* data, int& size) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Equal point segments, equal indexes, and per end both free or equal groups.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // Creating by dragging: step 1 puts vertex 1 on the snap point (1, go on); another step
    // finishes (2).
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    // The point segment's move state, then each end's group and index.
    void unMPSave(zArchive& ar) override;
    // The two ends through the matrix, tagged glued or free. 1.
    int GetCtlPts(esVertexList* list, int) override;

    // ------------------------------------------------ the connector family's operations
    // One end to pt in the connector's own coordinates.
    virtual void MovePointEx(zPoint pt, int end);
    // Glued ends whose flag is set follow their groups; the modified flag.
    virtual int CheckLinkPoint(int checkStart, int checkEnd);
    // Glues end 0 or 1 to the group's link point index (a negative index frees it): 1 when the
    // link changed; 0 when nothing changed or both ends would share one link point.
    virtual int SetLinkInfo(int end, esShapeGroup* group, int index, int reset);
    // The same for any object: only a shape group takes connectors; anything else frees the end.
    int SetLinkInfo(int end, esObject* target, int index, int reset);

    // Records the end's link (62202 or 62203) in the active history.
    static void SaveLinkInfo(esObject* owner, esShapeGroup* group, WORD index, WORD end);
    void SaveLinkInfo(esShapeGroup* group, WORD index, WORD end) { SaveLinkInfo(this, group, index, end); }
    // Records 62204/62205 for each glued end, so that undo unglues what a paste re-linked.
    void SaveLinkInfo(esUndo* undo);
    // A glued end records its link and comes loose; nothing for a free end or another number.
    void RemoveLinkInfo(WORD end);
    // Forgets the end's link without undo and without telling the group (which is going away).
    void ReleaseLink(WORD end);
    // RemoveLinkInfo for each end whose group's selection mark equals selected.
    void CheckRomoveLink(int selected);
    // An end is glued to a selected group.
    int CanLoadDotline() const;
    // CheckLinkPoint for the ends glued to selected groups, recorded in the active history.
    void CheckLinkPointEx();
    // After reading or copying: the exchange numbers become groups again.
    void IndexToPtr(esPtrExchanger* exchanger);
    // Non-zero flag: whether the START end is glued; zero: whether the END end is.
    int IsLinked(int flag) const;

    esShapeGroup* GetLinkGroup(int end) const { return end ? m_pEndGroup : m_pStartGroup; }
    WORD GetLinkIndex(int end) const { return end ? m_wEndIndex : m_wStartIndex; }
    WORD GetExIndex(int end) const { return end ? m_wEndExIndex : m_wStartExIndex; }

protected:
    // A bare connector of a family member's code.
    explicit esSegLinkLine(WORD code);

    esShapeGroup* m_pStartGroup = nullptr;
    esShapeGroup* m_pEndGroup = nullptr;
    WORD m_wStartIndex = 0;
    WORD m_wEndIndex = 0;
    WORD m_wStartExIndex = 0xFFFF;
    WORD m_wEndExIndex = 0xFFFF;

private:
    esShapeGroup*& Group(int end) { return end ? m_pEndGroup : m_pStartGroup; }
    WORD& Index(int end) { return end ? m_wEndIndex : m_wStartIndex; }
    WORD& ExIndex(int end) { return end ? m_wEndExIndex : m_wStartExIndex; }
};
