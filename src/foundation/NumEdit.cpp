#include "foundation/NumEdit.h"

#include <charconv>

#include "rtl/Exception.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "vcl/Forms.h"

namespace {
// The text is ASCII (digits, separators, sign): byte offsets are characters.
char Sep() { return rtl::FormatSettings.DecimalSeparator; }
}  // namespace

TNumEdit::TNumEdit(rtl::TComponent* AOwner) : vcl::TCustomEdit(AOwner) { SetText(FixedText(0)); }

long double TNumEdit::Value() const {
    const std::string t = Text();
    if (t == Name()) return 0;
    std::string kept = "0";
    bool sep = false;
    for (char c : t) {
        if (c >= '0' && c <= '9') kept += c;
        else if (c == Sep() && !sep) {
            kept += '.';
            sep = true;
        }
    }
    // strtold would read the process's locale's separator, not this '.'.
    long double v = 0;
    std::from_chars(kept.data(), kept.data() + kept.size(), v);
    bool onlyZero = kept.find_first_not_of("0.") == std::string::npos;
    return (!t.empty() && t[0] == '-' && !onlyZero) ? -v : v;
}

// The platform's fixed format: rounded half away from zero from the value's
// 15 significant digits, so 0.125 shows 0,13 and a value rounded to zero
// shows no sign.
std::string TNumEdit::FixedText(long double v) const {
    return rtl::FloatToStrF(double(v), rtl::TFloatFormat::ffFixed, 15, decimals_);
}

std::string TNumEdit::DisplayText() const {
    std::string fixed = FixedText(Value());
    if (!showSeparator_) return fixed;
    bool neg = !fixed.empty() && fixed[0] == '-';
    std::string body = neg ? fixed.substr(1) : fixed;
    size_t p = body.find(Sep());
    std::string ints = body.substr(0, p), rest = p == std::string::npos ? "" : body.substr(p);
    std::string grouped;
    for (size_t i = 0; i < ints.size(); ++i) {
        if (i > 0 && (ints.size() - i) % 3 == 0) grouped += rtl::FormatSettings.ThousandSeparator;
        grouped += ints[i];
    }
    return (neg ? "-" : "") + grouped + rest;
}

void TNumEdit::SetValue(long double v) {
    SetText(FixedText(v));
    if (focused_) SelectAll();
}

void TNumEdit::SetDecimals(int d) {
    long double v = Value();
    decimals_ = d < 0 ? 0 : d > 255 ? 255 : d;
    SetValue(v);
}

void TNumEdit::SetShowSeparator(bool v) { showSeparator_ = v; }

void TNumEdit::SetAlignment(vcl::TAlignment a) {
    alignment_ = a;
    if (focused_) SelectAll();
}

void TNumEdit::SetSelStart(int pos) {
    int n = int(Text().size());
    selStart_ = pos < 0 ? 0 : pos > n ? n : pos;
    selLength_ = 0;
    allSelected_ = false;
}

void TNumEdit::SetSelLength(int len) {
    int n = int(Text().size());
    selLength_ = len < 0 ? 0 : len > n - selStart_ ? n - selStart_ : len;
    allSelected_ = selStart_ == 0 && selLength_ == n && n > 0;
}

void TNumEdit::TextChanged() {
    Inherited::TextChanged();
    int n = int(Text().size());
    if (selStart_ > n) selStart_ = n;
    selLength_ = 0;
}

void TNumEdit::Beep() { ++beeps_; }

void TNumEdit::DoEnter() {
    focused_ = true;
    selectOnClick_ = true;
    SetText(FixedText(Value()));
    Inherited::DoEnter();
    SelectAll();
}

// A click comes after the focus it brings, and its press has put a caret
// where the box had everything selected: the click that entered the box
// selects all again, so typed digits replace the text (a lone "0" of an
// empty box among them).
void TNumEdit::Click() {
    if (!focused_ || selectOnClick_) SelectAll();
    selectOnClick_ = false;
    Inherited::Click();
}

void TNumEdit::KeyDown(vcl::Word& key, vcl::TShiftState shift) {
    selectOnClick_ = false;
    Inherited::KeyDown(key, shift);
}

// The range check runs before the focus leaves: refusing here (a silent
// abort) keeps the focus in the box.
void TNumEdit::UpdateRecord() {
    Inherited::UpdateRecord();
    long double v = Value();
    bool semFaixa = MinValue == 0 && MaxValue == 0;
    if (semFaixa || (MinValue <= v && v <= MaxValue)) return;
    if (OnOutOfRange) OnOutOfRange(this);
    else Beep();
    SelectAll();
    throw rtl::EAbort();
}

void TNumEdit::DoExit() {
    focused_ = false;
    selectOnClick_ = false;
    Inherited::DoExit();
}

void TNumEdit::KeyPress(char32_t& key) {
    selectOnClick_ = false;
    Inherited::KeyPress(key);
    if (key == ',' || key == '.') key = char32_t(Sep());
}

void TNumEdit::Insert(const std::string& s) {
    std::string t = Text();
    int start = selStart_, len = selLength_;
    if (AllSelected()) {
        start = 0;
        len = int(t.size());
    }
    t.replace(size_t(start), size_t(len), s);
    Modified = true;
    SetText(t);
    selStart_ = start + int(s.size());
    selLength_ = 0;
}

void TNumEdit::DefaultKeyPress(char32_t key) {
    if (ReadOnly) return;
    const char sep = Sep();
    bool digit = key >= '0' && key <= '9';
    bool clipboard = key == 3 || key == 22 || key == 24;
    if (!(digit || key == char32_t(sep) || key == '-' || key == 8 || clipboard)) return Beep();
    if (clipboard) return;
    std::string t = Text();
    bool all = AllSelected() || (selStart_ == 0 && selLength_ == int(t.size()) && !t.empty());
    if (Value() < 0 && selStart_ == 0 && selLength_ == 0 && !all && key != '-') return Beep();
    if (key == char32_t(sep) && decimals_ == 0) return Beep();
    if (key == '-' && !all) {
        long double v = Value();
        if (v > 0) {
            SetText("-" + t);
            selStart_ = selStart_ + 1 <= int(t.size()) + 1 ? selStart_ + 1 : selStart_;
        } else if (v < 0 && !t.empty() && t[0] == '-') {
            int caret = selStart_;
            SetText(t.substr(1));
            selStart_ = caret > 0 ? caret - 1 : 0;
        }
        return;
    }
    size_t sepPos = t.find(sep);
    if (key == char32_t(sep) && !all) {
        if (sepPos != std::string::npos) {
            SetSelStart(int(sepPos) + 1);
            return;
        }
        int caret = selStart_;
        if (int(t.size()) - caret > decimals_) {
            SetText(t.substr(0, size_t(caret + decimals_)));
            selStart_ = caret;
        }
        selLength_ = 0;
        return Insert(std::string(1, sep));
    }
    if (key == 8) {
        if (all || selLength_ > 0) return Insert("");
        if (selStart_ == 0) return;
        int caret = selStart_;
        Modified = true;
        SetText(t.erase(size_t(caret - 1), 1));
        selStart_ = caret - 1;
        return;
    }
    if (digit && !all && selLength_ == 0 && sepPos != std::string::npos &&
        int(t.size() - sepPos - 1) >= decimals_ && selStart_ > int(sepPos)) {
        if (selStart_ >= int(t.size())) return Beep();
        int caret = selStart_;
        SetText(t.substr(0, t.size() - 1));
        selStart_ = caret;
    }
    Insert(rtl::CharToUtf8(key));
}
