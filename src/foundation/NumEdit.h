#pragma once
// The module's numeric edit box: only a number can be typed, with a fixed
// number of decimals; unfocused it shows thousands separators; leaving it
// checks an optional range.
#include <string>

#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

class TNumEdit : public vcl::TCustomEdit {
    VCL_CLASS(TNumEdit, vcl::TCustomEdit)
public:
    explicit TNumEdit(rtl::TComponent* AOwner);

    long double Value() const;
    void SetValue(long double v);
    int Decimals() const { return decimals_; }
    void SetDecimals(int d);
    bool ShowSeparator() const { return showSeparator_; }
    void SetShowSeparator(bool v);
    vcl::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(vcl::TAlignment a);
    long double MinValue = 0;
    long double MaxValue = 0;
    vcl::TBorderStyle BorderStyle = vcl::bsSingle;
    bool Ctl3D = true;
    rtl::TNotifyEvent OnOutOfRange;
    vcl::TCanvas Canvas;

    // The caret and selection while editing (0-based character offsets).
    int SelStart() const override { return selStart_; }
    int SelLength() const override { return selLength_; }
    void SetSelStart(int pos) override;
    void SetSelLength(int len) override;
    bool TypesItself() const override { return true; }

    // Times the box refused a key or a value with a beep.
    int BeepCount() const { return beeps_; }

    // What the box shows when it does not have the focus.
    std::string DisplayText() const;
    // The text being edited while focused, DisplayText otherwise.
    std::string ShownText() const override { return focused_ ? Text() : DisplayText(); }

    void DoEnter() override;
    void DoExit() override;
    void UpdateRecord() override;
    void KeyDown(vcl::Word& key, vcl::TShiftState shift) override;
    void KeyPress(char32_t& key) override;
    void DefaultKeyPress(char32_t key) override;
    void Click() override;

protected:
    void TextChanged() override;

private:
    std::string FixedText(long double v) const;
    void Beep();
    void Insert(const std::string& s);
    int decimals_ = 2;
    bool showSeparator_ = true;
    vcl::TAlignment alignment_ = vcl::taRightJustify;
    int selStart_ = 0;
    int selLength_ = 0;
    bool focused_ = false;
    bool selectOnClick_ = false;  // entered, and no click or key since
    int beeps_ = 0;
};
