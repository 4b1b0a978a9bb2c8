#pragma once

#include <QString>

namespace Analysis
{

// A user's name as a sentence of the program holds it: between U+2068 FIRST STRONG
// ISOLATE and U+2069 POP DIRECTIONAL ISOLATE, so that its own direction, and any
// direction mark in it such as a right-to-left override, stays inside the name and never
// reorders the words around it. Both marks are invisible.
QString isolatedName(const QString &name);

} // namespace Analysis
