#pragma once

#include <QListWidget>

// The results list: five rows per data set, appended and never changed. Every row of a
// data set carries its exact probability as tooltip and accessible description, and Copy
// puts the selected rows on the clipboard with that probability added.
class ResultsList : public QListWidget
{
    Q_OBJECT

public:
    explicit ResultsList(QWidget *parent = nullptr);

    // Appends the rows of one data set, each described by `exactNote`.
    void appendDataSet(const QStringList &rows, const QString &exactNote);

    bool hasSelectedRows() const;
    // The text Copy puts on the clipboard for the selected rows.
    QString selectedRowsText() const;
    void copySelectedRows() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The style shows no focus on an empty list: a focus frame inside the border does.
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
