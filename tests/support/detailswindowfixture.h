#pragma once

#include "details/detailstableview.h"
#include "details/detailswindow.h"
#include "mainwindowfixture.h"
#include "shell/app.h"

#include <QLabel>

// Base of the tests that drive a data set's details window through the whole program:
// the program started on the test's App with one data set, 20 10 / 12 25, and the window
// opened from the results list as a double click does.
class DetailsWindowFixture : public MainWindowFixture
{
protected:
    explicit DetailsWindowFixture(App &app) : m_app(app) {}

    void openWithDataSet()
    {
        openProgram(m_app);
        calculate({"20", "10", "12", "25"});
        QCOMPARE(m_window->dataSets().count(), 1);
    }

    DetailsWindow *openDetails(qint64 dataSet)
    {
        Q_EMIT m_window->resultsList()->detailsRequested(dataSet);
        return openWindowOf(dataSet);
    }
    DetailsWindow *openWindowOf(qint64 dataSet) const
    {
        for (DetailsWindow *window : m_window->findChildren<DetailsWindow *>()) {
            if (window->dataSet() == dataSet && window->isVisible())
                return window;
        }
        return nullptr;
    }
    static QString cellText(DetailsWindow *window, const QString &table, int row, int column)
    {
        for (DetailsTableView *view : window->findChildren<DetailsTableView *>()) {
            if (view->accessibleName() == table)
                return view->item(row, column) ? view->item(row, column)->text() : QString();
        }
        return QStringLiteral("no table %1").arg(table);
    }
    // Every heading of the window.
    static QStringList headings(DetailsWindow *window)
    {
        QStringList texts;
        for (const QLabel *label : window->findChildren<QLabel *>())
            texts << label->text();
        return texts;
    }

    App &m_app;
};
