#pragma once

#include "infowindows/informationwindows.h"
#include "modaldialogs.h"

#include <QApplication>
#include <QTest>

// Shared by the tests of the information windows: the three windows told apart in data
// rows by a short name, and a clean slate of windows and modal dialogs for each test.
class InfoWindowsFixture : public QObject
{
protected:
    QWidget *showWindow(const QString &kind)
    {
        if (kind == QLatin1String("about"))
            return m_windows.showAbout();
        if (kind == QLatin1String("help"))
            return m_windows.showHelp();
        return m_windows.showChiSquareHelp();
    }

    static QList<QWidget *> visibleWindows()
    {
        QList<QWidget *> result;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                result << w;
        return result;
    }

    // The offscreen platform cannot raise windows and says so on every show.
    static void silenceRaiseWarnings()
    {
        static QtMessageHandler forward = nullptr;
        forward = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (message != QLatin1String("This plugin does not support raise()"))
                    forward(type, context, message);
            });
    }

    void watchDialogs() { m_dialogs = new ModalDialogs; }

    void closeAll()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
        processDeletions();
        QVERIFY(visibleWindows().isEmpty());
        const QStringList unexpected = m_dialogs->unexpected();
        delete m_dialogs;
        m_dialogs = nullptr;
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join("; ")));
    }

    InformationWindows m_windows;
    ModalDialogs *m_dialogs = nullptr;
};
