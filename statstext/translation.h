#pragma once

#include <QCoreApplication>
#include <QString>

namespace Analysis
{

// The words of the statistics' texts, under the one context translators find them in.
inline QString tr(const char *text)
{
    return QCoreApplication::translate("Analysis", text);
}

} // namespace Analysis
