#pragma once
// A question of a played page: the paragraph it belongs to and its place among the page's
// questions; its answer boxes and choices in load order, whose states the click areas change.
// A tap reveals a box's answer, which slides into place and fades in; a ticked choice changes
// the answer a choice box shows, and hides a revealed answer again.
#include <windows.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "base/zstring.h"
#include "document/scene/elflogfont.h"

#include <memory>
#include <vector>

class esPara;

class D2DRenderTarget;
class elfItem;
class elfPage;
class elfPPage;
class exTestItem;
class exChoice;

// Text laid out for an answer box: runs of one font and one fixed text, centred in a
// rectangle. Laid out again only when marked.
struct exAnswerLabel
{
    exAnswerLabel();
    Z_NO_COPY(exAnswerLabel);
    ~exAnswerLabel();

    // Measured on a screen context, character by character in the face that holds it: a space
    // advances by the font height / 5, others by their ABC widths, pairs kerned. Nothing for
    // an empty text or without a screen context.
    void Layout(const zRect& rc, const zwstr& text, elfLogFont& font);
    void Render(D2DRenderTarget* t, elfPage* page, DWORD opacity, DWORD replacement);
    int GetRunCount() const { return (int)items.size() / 2; }
    // The advance before each character (x of its origin, before x is added).
    std::vector<float> GetOrigins() const;

    int built = 0;
    int x = 0, y = 0;
    std::vector<std::unique_ptr<elfItem>> items;
};

class exItem
{
public:
    exItem() = default;
    exItem(const exItem&) = default;
    exItem& operator=(const exItem&) = default;
    virtual ~exItem() = default;

    exTestItem* GetOwner() const { return m_pOwner; }
    int GetIndex() const { return m_nIndex; }
    // The question only.
    void SetOwner(exTestItem* owner, int index)
    {
        m_pOwner = owner;
        m_nIndex = index;
    }

protected:
    exTestItem* m_pOwner = nullptr;
    int m_nIndex = -1;
};

// An answer box of a question: its hidden answer is revealed by a tap. The reveal step is 0
// while hidden, 5 right after the tap, and grows by 10 a drawn frame up to 255.
class exBaseBox : public exItem
{
public:
    explicit exBaseBox(int fontSize = 0) : m_nFontSize(fontSize) {}

    // The box has an answer to show and it is still hidden.
    virtual int CanReveal() const = 0;
    // One drawn frame into rc: 1 while the reveal still runs (the page must draw again).
    virtual int Render(elfPage* page, D2DRenderTarget* target, const zRect& rc, DWORD opacity,
                       DWORD replacement) = 0;
    // A tap: 1 and the reveal starts when CanReveal, else 0.
    int OnClicked()
    {
        if (!CanReveal()) return 0;
        m_wStep = 5;
        return 1;
    }
    int OnTap() { return OnClicked(); }
    WORD GetRevealState() const { return m_wStep; }
    WORD GetMode() const { return m_wMode; }
    int GetFontSize() const { return m_nFontSize; }
    const exAnswerLabel& GetLabel() const { return m_label; }
    // The page's given font of that kind, its colour resolved by the page with an alpha of
    // alpha x opacity / 255, at this box's size.
    void PrepareFont(elfPage* page, int kind, elfLogFont& font, DWORD alpha, DWORD opacity) const;

protected:
    // While revealing: the next step (up to 255), the labels marked for layout; 1 then.
    int Advance();
    virtual void MarkForLayout() { m_label.built = 0; }
    // rc moved down by its height x sin((255 - step) / 255): the answer slides into place.
    zRect SlideRect(const zRect& rc) const;

    int m_nFontSize;
    WORD m_wMode = 0;
    WORD m_wStep = 0;
    exAnswerLabel m_label;
};

// The answer box of a choice question: the right answer, and the answer the ticks give.
class exChoiceBox : public exBaseBox
{
public:
    // Mode 1 (single choice) when single is non-zero, else 2.
    exChoiceBox(esPara* para, const zwstr& answer, int fontSize, int single)
        : exBaseBox(fontSize), m_answer(answer), m_pPara(para)
    {
        m_wMode = single ? 1 : 2;
    }
    explicit exChoiceBox(const WCHAR* answer = nullptr) : exChoiceBox(nullptr, zwstr(answer ? answer : u""), 0, 1) {}

    int CanReveal() const override { return !m_answer.IsEmpty() && !m_wStep ? 1 : 0; }
    // The ticked answers fading out, then the right answer sliding in.
    int Render(elfPage* page, D2DRenderTarget* target, const zRect& rc, DWORD opacity, DWORD replacement) override;
    // A choice of the box's question changed: a revealed answer hides again. 1 when a
    // single-choice box has just been given its choice.
    int UpdateSelection(const exChoice* choice);

    const zwstr& GetAnswer() const { return m_answer; }
    DWORD GetMask() const { return m_dwMask; }
    esPara* GetPara() const { return m_pPara; }
    const exAnswerLabel& GetSelectionLabel() const { return m_selection; }

protected:
    void MarkForLayout() override
    {
        exBaseBox::MarkForLayout();
        m_selection.built = 0;
    }

private:
    zwstr m_answer;
    DWORD m_dwMask = 0;
    esPara* m_pPara;
    exAnswerLabel m_selection;
};

// The answer box of a true-or-false question: its answer letter ('T' true, another letter
// false, 0 none).
class exTorFBox : public exBaseBox
{
public:
    explicit exTorFBox(WCHAR letter = 0, int fontSize = 0) : exBaseBox(fontSize), m_chAnswer(letter) {}
    int CanReveal() const override { return m_chAnswer && !m_wStep ? 1 : 0; }
    // The exam style's true or false mark, sliding in.
    int Render(elfPage* page, D2DRenderTarget* target, const zRect& rc, DWORD opacity, DWORD replacement) override;
    WCHAR GetAnswer() const { return m_chAnswer; }

private:
    WCHAR m_chAnswer;
};

// One choice of a question that the pupil ticks: the mark (0 not ticked, 255 ticked, between
// them dimmed while an answer is revealed), the choice's value and its paragraph.
class exChoice : public exItem
{
public:
    exChoice(esPara* para, int value) : m_wValue((WORD)value), m_pPara(para) {}
    explicit exChoice(int value = 0) : exChoice(nullptr, value) {}
    WORD GetMark() const { return m_wMark; }
    void SetMark(WORD mark) { m_wMark = mark; }
    // 0 and 255 swap (others stay); then the question updates its answer.
    void Toggle();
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
    Z_NO_COPY(exTestItem);
    virtual ~exTestItem() = default;

    esPara* GetPara() const { return m_pPara; }
    // Appends the item, which learns its owner and index.
    exItem* Add(std::unique_ptr<exItem> item);
    exBaseBox* AddBox(std::unique_ptr<exBaseBox> box) { return static_cast<exBaseBox*>(Add(std::move(box))); }
    exChoice* AddChoice(std::unique_ptr<exChoice> choice) { return static_cast<exChoice*>(Add(std::move(choice))); }
    int GetCount() const { return (int)m_items.size(); }
    exItem* GetAt(int i) const { return i >= 0 && i < GetCount() ? m_items[(size_t)i].get() : nullptr; }
    int GetChoiceCount() const;
    int GetBoxCount() const;
    // The position in the page's questions; -1 until the page takes it.
    int GetIndex() const { return m_nIndex; }
    void SetIndex(int index) { m_nIndex = index; }

    // The nearest choice box before the choice updates its selection; a single-choice
    // question keeps one tick, the others show full again.
    void OnChoiceChanged(exChoice* choice);
    // While a box reveals: the ticked choices of its paragraph fade from about 126 to 64.
    void DimChoices(exChoiceBox* box);

private:
    esPara* m_pPara;
    int m_nIndex = -1;
    std::vector<std::unique_ptr<exItem>> m_items;
};
