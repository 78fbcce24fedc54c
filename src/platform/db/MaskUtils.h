#pragma once
// Edit masks of the VCL ("!99/99/0000;1;_"): the mask, whether its literal
// characters are stored with the value (the second field, "0" for not;
// stored when absent) and the blank character (the third field, "_" when
// absent). Mask characters: 0 digit, 9 digit or blank, # digit, sign or
// blank, L letter, l letter or blank, A letter or digit, a letter, digit or
// blank, C any character, c any or blank; "\" makes the next character a
// literal; ">", "<" and "<>" switch upper, lower and no case; "!" only
// moves blanks, which these texts never show. Everything else is a literal.
#include <string>
#include <vector>

#include "rtl/DateTime.h"

namespace db {

struct TEditMask {
    explicit TEditMask(const std::string& editMask);
    bool Empty() const { return slots_.empty(); }
    bool SaveLiterals() const { return saveLiterals_; }
    char32_t Blank() const { return blank_; }

    // What a person typing `typed` into the masked edit sees: each typed
    // character fills the next position that accepts it; a typed literal
    // that stands next is skipped over; characters no position takes are
    // dropped. Unfilled positions show the blank character.
    std::string EditText(const std::string& typed) const;
    // The value the field keeps of an edit text: without literals when they
    // are not stored, blanks removed, trailing blanks trimmed.
    std::string Stored(const std::string& editText) const;
    // The edit text of a stored value (the display of a field).
    std::string Format(const std::string& stored) const;

private:
    struct Slot {
        bool Literal = false;
        char32_t Ch = 0;  // the literal, or the mask character
        int Case = 0;     // 1 upper, -1 lower
    };
    bool Accepts(const Slot& s, char32_t c) const;
    std::vector<Slot> slots_;
    bool saveLiterals_ = true;
    char32_t blank_ = U'_';
};

// Delphi's FormatMaskText: a stored value shown through the mask.
std::string FormatMaskText(const std::string& editMask, const std::string& value);

// The date a date box's text stands for, as its date mask takes it: the
// short date format's text, or its digits alone in that format's order
// ("01012027" under dd/mm/yyyy is 01/01/2027). TypedDate raises
// EConvertError on a text that is no date.
bool TryTypedDate(const std::string& text, rtl::TDateTime& out);
rtl::TDateTime TypedDate(const std::string& text);

}  // namespace db
