#pragma once
// A question of a played page: the paragraph it belongs to and its place among the page's
// questions. Its choices and answer boxes, and what ticking and revealing do, come with the
// exam items of the scene.
class esPara;

class exTestItem
{
public:
    explicit exTestItem(esPara* para) : m_pPara(para) {}
    exTestItem(const exTestItem&) = delete;
    exTestItem& operator=(const exTestItem&) = delete;
    virtual ~exTestItem() = default;

    esPara* GetPara() const { return m_pPara; }
    // The position in the page's questions; -1 until the page takes it.
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int index) { m_nIndex = index; }

private:
    esPara* m_pPara;
    int m_nIndex = -1;
};
