#include "vcl/ExtCtrls.h"

#include <algorithm>

#include "vcl/Forms.h"

namespace vcl {

void TPaintBox::Repaint() {
    Canvas.Clear();
    Canvas.Font = Font;
    Canvas.Brush.Color = Color;
    if (OnPaint) OnPaint(this);
}

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
    Align = alLeft;
    Width = 3;
    Cursor = crHSplit;
}

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner) : TCustomControl(AOwner) { TabStop = true; }

void TCustomRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= Items.Count()) index = -1;
    if (index == itemIndex_) return;
    itemIndex_ = index;
    DoClick();
}

bool TCustomRadioGroup::ItemEnabled(int index) const {
    if (index < 0 || index >= Items.Count()) return false;
    return std::find(disabledItems_.begin(), disabledItems_.end(), index) == disabledItems_.end();
}

void TCustomRadioGroup::SetItemEnabled(int index, bool enabled) {
    auto it = std::find(disabledItems_.begin(), disabledItems_.end(), index);
    if (enabled && it != disabledItems_.end()) disabledItems_.erase(it);
    else if (!enabled && it == disabledItems_.end()) disabledItems_.push_back(index);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
    Application->timers_.push_back(this);
    Restart();
}

TTimer::~TTimer() {
    auto& v = Application->timers_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void TTimer::Restart() {
    due_ = enabled_ && interval_ > 0 ? Application->TickCount() + interval_ : -1;
}

void TTimer::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Restart();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms < 0 ? 0 : ms;
    Restart();
}

int64_t TTimer::DueAt() const { return due_; }

}  // namespace vcl
