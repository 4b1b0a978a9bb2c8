#pragma once

#include "infowindows/aboutwindow.h"
#include "infowindows/chisquarehelpwindow.h"
#include "infowindows/helpwindow.h"
#include "modaldialogs.h"

#include <QApplication>
#include <QTest>

// Shared by the tests of the information windows: the three windows told apart in data
// rows by a short name, and a clean slate of windows and modal dialogs for each test.
class InfoWindowsFixture : public QObject
{
protected:
    static QWidget *showWindow(const QString &kind)
    {
        if (kind == QLatin1String("about"))
            return AboutWindow::showInstance();
        if (kind == QLatin1String("help"))
            return HelpWindow::showInstance();
        return ChiSquareHelpWindow::showInstance();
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

    ModalDialogs *m_dialogs = nullptr;
};
