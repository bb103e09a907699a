// The one check of a translated text against the built-in text it stands
// in for. Callers use some texts as printf formats, so a translation may
// take the place of a built-in text only when it takes the same arguments:
// a translated format could otherwise read an argument never passed.
#pragma once

#include <string>

namespace text_format {

// What a printf format consumes: one entry per conversion, its length
// modifiers and conversion letter, with '*' and '$' kept so that extra or
// positional arguments never match a plain directive. "%%" takes nothing,
// and neither does a directive the end of the text cuts off (printf stops
// there), though a '*' in it still counts. A null format is empty.
std::string signature(const char* format);

// True when translated takes exactly the arguments builtIn takes.
bool sameArguments(const char* builtIn, const char* translated);

}  // namespace text_format
