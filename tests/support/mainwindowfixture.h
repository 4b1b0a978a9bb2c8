#pragma once

#include "infowindows/informationwindows.h"
#include "modaldialogs.h"
#include "shell/app.h"
#include "shell/mainwindow.h"
#include "shell/menubar.h"
#include "shell/startup.h"
#include "shell/tableentry.h"
#include "widgets/numberonlyeditfield.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

// Base of the tests that drive the real main window: a new window, with no data sets, made
// active for each test, with the watchdog for modal dialogs. openWindow() gives the window with
// its menu bar and the reading of pasted and dropped tables; openProgram() starts the whole
// program on the test's App, as main() does.
class MainWindowFixture : public QObject
{
protected:
    void openWindow()
    {
        m_dialogs = new ModalDialogs;
        m_bar = new MenuBar;
        m_window = new MainWindow(m_bar);
        connectTableEntry(*m_window, *m_bar);
        showWindow();
    }

    void openProgram(App &app)
    {
        m_dialogs = new ModalDialogs;
        m_window = startProgram(app).release();
        m_bar = qobject_cast<MenuBar *>(m_window->menuBar());
        QVERIFY(m_bar);
        showWindow();
    }

    void showWindow()
    {
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void closeWindow()
    {
        const QStringList unexpected = m_dialogs->unexpected();
        const int pending = m_dialogs->pending();
        delete m_window; // and its menu bar
        delete m_dialogs;
        m_window = nullptr;
        m_bar = nullptr;
        m_dialogs = nullptr;
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join("; ")));
        QCOMPARE(pending, 0);
    }

    // Types `text` into box `index` as a user does: Tab into it (selecting its text), keys.
    void typeIntoBox(int index, const QString &text)
    {
        NumberOnlyEditField *box = m_window->countBox(index);
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    void enterTable(const QStringList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            typeIntoBox(i, values[i]);
    }

    // What the pop-up does when the user picks a row, also the row already selected.
    void pickSize(int index)
    {
        m_window->tableSizeBox()->setCurrentIndex(index);
        Q_EMIT m_window->tableSizeBox()->activated(index);
    }

    // What reads the tables pasted into the window or dropped on it.
    TableEntry *tableEntry() const { return m_window->findChild<TableEntry *>(); }

    QStringList listRows() const { return m_window->resultsListTexts(); }

    // Puts the values into the first boxes as they stand and presses Calculate.
    void calculate(const QStringList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_window->countBox(i)->setText(values[i]);
        m_window->calculateButton()->click();
    }

    MainWindow *m_window = nullptr;
    MenuBar *m_bar = nullptr;
    // The information windows the tests open themselves.
    InformationWindows m_infoWindows;
    ModalDialogs *m_dialogs = nullptr;
};
