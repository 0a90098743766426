// Plotvane Test: numbers typed by the user, and numbers written for the user.
#pragma once

#include <QString>
#include <optional>

// The value of a text that reads as a finite number: a sign, digits with a decimal point and an
// exponent, in the user's locale (with its thousands separators) or in the C locale, blanks
// around it allowed. Nothing for any other text, the empty one, and numbers beyond a double.
std::optional<double> numericValue(const QString &text);

// The shortest ordinary decimal text that numericValue reads back as value, in the user's
// locale without group separators and never in exponent form: 3, 4.5, 0.1, 100000, 0.0001
// (4,5 with a decimal comma). Zero is "0" whatever its sign.
QString numberText(double value);
