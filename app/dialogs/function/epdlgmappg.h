#pragma once
// The mapping frame dialog: two or three columns of elements, each in an optional frame
// (rectangle, stadium or ellipse, solid or dashed), joined by connectors with or without heads
// and with an optional label above each connector. The first column is always there; the
// preview's slots are clicked to add columns and labels and to cycle the connectors.
#include <vector>

#include "app/dialogs/function/epareaclickdialog.h"

constexpr UINT IDD_MAPPINGFRAME = 1784;
constexpr int IDC_MAPPG_AREA = 5606;
constexpr int IDC_MAPPG_FRAME1 = 5013, IDC_MAPPG_FRAME2 = 5014, IDC_MAPPG_FRAME3 = 5030;
constexpr int IDC_MAPPG_LINE1 = 5031, IDC_MAPPG_LINE2 = 5032, IDC_MAPPG_LINE3 = 5033;

class epDlgMappg : public epAreaClickDialog
{
public:
    explicit epDlgMappg(CWnd* parent);

    static const int kSlots = 5, kConnectorKinds = 9;
    static const int kFrameList = 2295, kLineList = 2296;
    // The preview's slots from the left: columns 1-3 at 0, 2, 4 and the labels at 1 and 3.
    WORD Slot(int i) const { return m_slots[i]; }
    void ToggleSlot(int i);
    // The connector before column 2 (1) or 3 (2) moved by step through 0-8.
    void StepConnector(int which, int step);
    int Connector(int which) const { return m_connectors[which - 1]; }
    // A column's frame shape (0 none, 1 rectangle, 2 stadium, 3 ellipse) and line style.
    void SetStyle(int column, int shape, int line);
    bool IsValid() const;
    // The count of further columns with the first column's style, and a word each.
    WORD MakeCode() const;
    std::vector<WORD> MakeData() const;
    WORD GetCode() const { return m_wCode; }
    const std::vector<WORD>& GetData() const { return m_data; }
    // A point of the preview (area coordinates): the slot it hits (0-4), 5 or 6 for the
    // connector before column 2 or 3, -1 for none.
    int HitTest(POINT p) const;
    RECT GetArea() const { return m_area; }
    RECT SlotSquare(int i, bool lower) const;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnListChange();
    DECLARE_MESSAGE_MAP()

private:
    void AreaClick(CPoint point, int step) override;
    void UpdateEnable();
    void DrawFrame(HDC dc, int shape, int line, const RECT& r) const;

    int m_frames[3] = {2, 2, 2};
    int m_lines[3] = {0, 0, 0};
    WORD m_slots[kSlots] = {0x21, 0, 0x21, 0, 0x20};
    int m_connectors[2] = {1, 0};
    WORD m_wCode = 0;
    std::vector<WORD> m_data;
    RECT m_area{};
};
