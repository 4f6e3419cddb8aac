#pragma once

#include <QString>

namespace plinkora {

// The whole text as a number (blanks around it allowed); throws Failure("Type mismatch") when
// the text is not a number.
double StrictNumber(const QString& text);

// The number at the start of the text, after leading blanks; 0 when there is none.
// "75.6 dB" gives 75.6, "abc" gives 0.
double LeadingNumber(const QString& text);

// Rounds to the nearest whole number, a half to the even neighbour (2.5 gives 2).
long long RoundHalfEven(double value);

}  // namespace plinkora
