#pragma once
// The company's form-number sequence, KORVA_MAT.NOTA_SAIDA_SEQUENCIA: the
// last number used on the company's pre-printed forms, shared by the
// invoice and return layouts.

namespace foundation {

// The SET clause of every write-back of a printed number to the sequence.
// The sequence never moves back: a note printed under a lower number (typed
// by hand, or a return carrying its inbound invoice's own number) would
// otherwise make the forms that draw the next number hand out numbers
// already printed.
inline constexpr const char* kGravaSequenciaNota = "SET SEQUENCIA_NOTA = GREATEST(NVL(SEQUENCIA_NOTA, 0), :nota)";

}  // namespace foundation
