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

void TCustomRadioGroup::KeyDown(Word& key, TShiftState shift) {
    Inherited::KeyDown(key, shift);
    if (key == 0 || shift.Contains(ssCtrl) || shift.Contains(ssAlt) || !Enabled()) return;
    const int n = Items.Count();
    int passo = 0;
    switch (key) {
        case VK_LEFT:
        case VK_UP: passo = -1; break;
        case VK_RIGHT:
        case VK_DOWN: passo = 1; break;
        case VK_SPACE:
            if (itemIndex_ >= 0) return;
            passo = 1;
            break;
        default: return;
    }
    key = 0;
    // from none checked, forward starts at the first item, back at the last
    int at = itemIndex_ >= 0 ? itemIndex_ : (passo > 0 ? -1 : n);
    for (int i = 0; i < n; ++i) {
        at = ((at + passo) % n + n) % n;
        // as a click on that button: a data-aware group writes its field
        if (ItemEnabled(at)) {
            if (at != itemIndex_) UserSelect(at);
            return;
        }
    }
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
