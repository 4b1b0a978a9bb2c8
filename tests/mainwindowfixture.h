#pragma once

#include "analysis/datastore.h"
#include "modaldialogs.h"
#include "shell/mainwindow.h"
#include "widgets/numberonlyeditfield.h"

#include <QPushButton>
#include <QTest>

// Base of the tests that drive the real main window: a fresh store and an active window
// for each test, with the watchdog for modal dialogs.
class MainWindowFixture : public QObject
{
protected:
    void openWindow()
    {
        Module1::resetStore();
        m_dialogs = new ModalDialogs;
        m_window = new MainWindow;
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void closeWindow()
    {
        const QStringList unexpected = m_dialogs->unexpected();
        const int pending = m_dialogs->pending();
        delete m_window;
        delete m_dialogs;
        m_window = nullptr;
        m_dialogs = nullptr;
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join("; ")));
        QCOMPARE(pending, 0);
    }

    // Puts the values into the first boxes as they stand and presses Calculate.
    void calculate(const QStringList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_window->DataBox(i)->setText(values[i]);
        m_window->PushButton1->click();
    }

    MainWindow *m_window = nullptr;
    ModalDialogs *m_dialogs = nullptr;
};
