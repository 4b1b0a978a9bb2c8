/*
 * Wraps a name in invisible directional isolate marks.
 */
#include "statstext/isolatedname.h"

namespace Analysis
{

QString isolatedName(const QString &name)
{
    return QChar(0x2068) + name + QChar(0x2069);
}

} // namespace Analysis
