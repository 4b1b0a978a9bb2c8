/*
 * Removes carriage returns from each row's shown text, so a row holding only one shows as empty.
 */
#include "shell/resultslistdelegate.h"

QString ResultsListDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    QString text = QStyledItemDelegate::displayText(value, locale);
    text.remove(QLatin1Char('\r'));
    return text;
}
