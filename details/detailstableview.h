#pragma once

#include <QTableWidget>

namespace Analysis
{
struct SheetTable;
}

// One table of a data set's details, read-only, as tall and wide as its cells so that the
// window scrolls rather than the table. A column is no wider than kMaxColumnWidth: a
// longer text, such as a long name, shows elided, whole in its tool tip. Every cell is an
// item, so a screen reader reads its text; rows with a marked cell are set in bold and say
// so in words too. Tab leaves the table; the arrow keys move between its cells.
class DetailsTableView : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int kMaxColumnWidth = 600;

    explicit DetailsTableView(QWidget *parent = nullptr);

    void showTable(const Analysis::SheetTable &table);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Copy belongs to the window, which copies every table at once.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Shows `text` in the cell or header item, whole in its tool tip where it is elided.
    void showText(QTableWidgetItem *item, const QString &text) const;
    bool elided(const QString &text) const;
};
