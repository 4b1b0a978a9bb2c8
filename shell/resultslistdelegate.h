#pragma once

#include <QStyledItemDelegate>

// Shows the rows of the results list. The row that closes each data set holds a single
// carriage return, which must look like an empty row, not like a glyph.
class ResultsListDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
