#pragma once
#include <cstdint>

namespace rtl {

int64_t Round(double v);    // ties to even, as Delphi's Round
int64_t Trunc(double v);
double Frac(double v);
double Int(double v);
int64_t Ceil(double v);
int64_t Floor(double v);
// RoundTo(1.235, -2): digit is the power of ten; ties to even (Delphi RoundTo).
double RoundTo(double v, int digit);
// SimpleRoundTo(1.235, -2) = 1.24: ties away from zero on the decimal value.
double SimpleRoundTo(double v, int digit = -2);
bool SameValue(double a, double b, double epsilon = 0.0);
bool IsZero(double v, double epsilon = 0.0);

}  // namespace rtl
