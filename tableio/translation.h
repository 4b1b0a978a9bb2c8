#pragma once

#include <QCoreApplication>
#include <QString>

namespace TableText
{

// The words of the table reader's messages, under the one context translators find them in.
inline QString tr(const char *text)
{
    return QCoreApplication::translate("TableText", text);
}

} // namespace TableText
