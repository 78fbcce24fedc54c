#pragma once
// Panels, bevels, shapes, images, splitters, radio groups, scroll boxes and
// timers.
#include <cstdint>
#include <vector>

#include "rtl/StringList.h"
#include "vcl/Controls.h"

namespace vcl {

class TPanel : public TCustomControl {
    VCL_CLASS(TPanel, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    TBevelCut BevelOuter = bvRaised;
    TBevelCut BevelInner = bvNone;
    int BevelWidth = 1;
    int BorderWidth = 0;
    TBorderStyle BorderStyle = bsNone;
    TAlignment Alignment = taCenter;
    bool ParentBackground = true;
    // Inside the border and the bevels.
    TRect ClientArea() const override {
        int in = BorderWidth + (BevelOuter != bvNone ? BevelWidth : 0) + (BevelInner != bvNone ? BevelWidth : 0);
        return TRect{in, in, Width - in, Height - in};
    }
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
    VCL_CLASS(TBevel, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
    VCL_CLASS(TShape, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    TShapeType Shape = stRectangle;
    TColor BrushColor = clWhite;
    TColor PenColor = clBlack;
    int PenWidth = 1;
};

class TImage : public TGraphicControl {
    VCL_CLASS(TImage, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    TPicture Picture;
    bool Stretch = false;
    bool Center = false;
    bool Proportional = false;
    bool Transparent = false;
};

// A surface its owner draws on. Repaint runs OnPaint on a cleared Canvas,
// whose font and brush start as the control's; what it drew stays on the
// canvas, in the control's coordinates, for the renderer to show and tests
// to read, until the next Repaint.
class TPaintBox : public TGraphicControl {
    VCL_CLASS(TPaintBox, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    TCanvas Canvas;
    TNotifyEvent OnPaint;
    void Repaint();
};

class TSplitter : public TGraphicControl {
    VCL_CLASS(TSplitter, TGraphicControl)
public:
    explicit TSplitter(TComponent* AOwner);
    int MinSize = 30;
    bool AutoSnap = true;
};

class TScrollBox : public TWinControl {
    VCL_CLASS(TScrollBox, TWinControl)
public:
    using TWinControl::TWinControl;
    TBorderStyle BorderStyle = bsSingle;
};

// Radio group: one item checked among Items; a change of ItemIndex runs
// OnClick, in code as for the user. Its buttons can be disabled one by one
// (the group's Controls[i].Enabled): a user cannot pick a disabled item,
// code still can.
class TCustomRadioGroup : public TCustomControl, public IUserItems {
    VCL_CLASS(TCustomRadioGroup, TCustomControl)
public:
    explicit TCustomRadioGroup(TComponent* AOwner);
    rtl::TStringList Items;
    int Columns = 1;
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    // Every item is enabled until disabled; an index outside Items is not.
    bool ItemEnabled(int index) const;
    void SetItemEnabled(int index, bool enabled);

    int UserItemCount() const override { return Items.Count(); }
    std::string UserItemText(int index) const override { return Items[index]; }
    void UserSelect(int index) override {
        if (ItemEnabled(index)) SetItemIndex(index);
    }
    // The arrow keys move the choice to the previous or next enabled item,
    // round the group as the buttons' dialog keys go; Space checks the first
    // one when none is.
    void KeyDown(Word& key, TShiftState shift) override;

private:
    int itemIndex_ = -1;
    std::vector<int> disabledItems_;
};

// The height a radio group of `items` in `columns` wants: its caption and
// one button row (a radio button's 19 pixels) for every row the items fill,
// column by column as the group lays them out.
constexpr int RadioGroupHeight(int items, int columns) {
    const int cols = columns < 1 ? 1 : columns;
    const int rows = items < 1 ? 1 : (items + cols - 1) / cols;
    return 18 + rows * 19;
}

class TRadioGroup : public TCustomRadioGroup {
    VCL_CLASS(TRadioGroup, TCustomRadioGroup)
public:
    using TCustomRadioGroup::TCustomRadioGroup;
};

// Fires OnTimer every Interval ms of the application's clock while Enabled;
// tests move that clock with Application->AdvanceTimers.
class TTimer : public TComponent {
    VCL_CLASS(TTimer, TComponent)
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);    // (re)starts the interval when switched on
    int Interval() const { return interval_; }
    void SetInterval(int ms);   // restarts the interval; 0 stops it
    TNotifyEvent OnTimer;
    // When it fires next on the application's clock (-1 when it does not).
    int64_t DueAt() const;

private:
    friend class TApplication;
    void Restart();
    bool enabled_ = true;
    int interval_ = 1000;
    int64_t due_ = -1;
};

}  // namespace vcl
