#pragma once

// Whether a typed text is asked of the calculator at all, and in what form.
// The calculator reads nearly anything as something ("firefox" is f·i·r·e·
// f·o·x in units), so only a text that looks like a sum or a conversion is
// asked: a digit and an operator, brackets or a conversion ("to", "in"),
// never a path, an address or a date.

#include <QString>

namespace quillfare {

bool looksLikeCalculation(const QString &text);

// The text as the calculator reads it: "in" before a unit is "to" (not
// inches), and a lone C or F after a number is a temperature, not a coulomb
// or a farad ("30 C to F").
QString calculatorForm(const QString &text);

// Whether the result only says the text again ("84", "x + 1"): no answer.
bool sameAsTyped(const QString &typed, const QString &result);

} // namespace quillfare
