#pragma once
// A question of a played page: the paragraph it belongs to and its place among the page's
// questions; its answer boxes and choices, whose states the click areas change.
#include <windows.h>

#include "base/zstring.h"

#include <memory>
#include <vector>

class esPara;

class D2DRenderTarget;
class elfPPage;

// An answer box of a question: its hidden answer is revealed by a tap. The reveal state is 0
// while hidden, 5 right after the tap, and grows by 10 a drawn frame up to 255.
class exBaseBox
{
public:
    exBaseBox() = default;
    exBaseBox(const exBaseBox&) = default;
    exBaseBox& operator=(const exBaseBox&) = default;
    virtual ~exBaseBox() = default;

    // The box has an answer to show and it is still hidden.
    virtual int CanReveal() const = 0;
    // A tap: 1 and the reveal starts when CanReveal, else 0.
    int OnTap()
    {
        if (!CanReveal()) return 0;
        m_wReveal = 5;
        return 1;
    }
    WORD GetRevealState() const { return m_wReveal; }
    // One drawn frame into rc: 1 while the reveal still grows (the page must draw again).
    virtual int Draw(elfPPage*, D2DRenderTarget*, const RECT&, DWORD /*opacity*/, DWORD /*replacement*/)
    {
        if (!m_wReveal || m_wReveal >= 255) return 0;
        m_wReveal = (WORD)(m_wReveal + 10 >= 255 ? 255 : m_wReveal + 10);
        return m_wReveal < 255 ? 1 : 0;
    }

protected:
    WORD m_wReveal = 0;
};

// The answer box of a choice question: its answer text.
class exChoiceBox : public exBaseBox
{
public:
    explicit exChoiceBox(const WCHAR* answer = nullptr) : m_answer(answer ? answer : u"") {}
    int CanReveal() const override { return !m_answer.IsEmpty() && !m_wReveal ? 1 : 0; }
    const zwstr& GetAnswer() const { return m_answer; }

private:
    zwstr m_answer;
};

// The answer box of a true-or-false question: its answer letter (0 when not set).
class exTorFBox : public exBaseBox
{
public:
    explicit exTorFBox(WCHAR letter = 0) : m_chAnswer(letter) {}
    int CanReveal() const override { return m_chAnswer && !m_wReveal ? 1 : 0; }
    WCHAR GetAnswer() const { return m_chAnswer; }

private:
    WCHAR m_chAnswer;
};

// One choice of a question that the pupil ticks: the mark (0 not ticked, 255 ticked), the
// choice's value and its paragraph.
class exChoice
{
public:
    exChoice(WORD value = 0, esPara* para = nullptr) : m_wValue(value), m_pPara(para) {}
    WORD GetMark() const { return m_wMark; }
    void SetMark(WORD mark) { m_wMark = mark; }
    void ToggleMark() { m_wMark = m_wMark ? 0 : 255; }
    WORD GetValue() const { return m_wValue; }
    esPara* GetPara() const { return m_pPara; }

private:
    WORD m_wMark = 0;
    WORD m_wValue;
    esPara* m_pPara;
};

class exTestItem
{
public:
    explicit exTestItem(esPara* para) : m_pPara(para) {}
    exTestItem(const exTestItem&) = delete;
    exTestItem& operator=(const exTestItem&) = delete;
    virtual ~exTestItem() = default;

    esPara* GetPara() const { return m_pPara; }
    // The question keeps its answer boxes and choices for the page's play areas.
    exBaseBox* AddBox(std::unique_ptr<exBaseBox> box)
    {
        m_boxes.push_back(std::move(box));
        return m_boxes.back().get();
    }
    exChoice* AddChoice(std::unique_ptr<exChoice> choice)
    {
        m_choices.push_back(std::move(choice));
        return m_choices.back().get();
    }
    int GetChoiceCount() const { return (int)m_choices.size(); }
    int GetBoxCount() const { return (int)m_boxes.size(); }
    // The position in the page's questions; -1 until the page takes it.
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int index) { m_nIndex = index; }

private:
    esPara* m_pPara;
    int m_nIndex = -1;
    std::vector<std::unique_ptr<exBaseBox>> m_boxes;
    std::vector<std::unique_ptr<exChoice>> m_choices;
};
