#pragma once

#include "mainwindowfixture.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include <functional>

// Base of the tests of tables pasted into or dropped on the real main window: the texts
// of its boxes and names, the message an action brings up, and drags as a desktop sends
// them.
class TableEntryFixture : public MainWindowFixture
{
protected:
    inline static const QStringList kStartBoxes{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    inline static const QStringList kStartNames{"Category 1", "Category 2", "Category 1",
                                                "Category 2", "Category 3", "Category 4",
                                                "Category 5", "Variable 1", "Variable 2"};

    QStringList boxes() const
    {
        QStringList texts;
        for (int index = 0; index < 10; ++index)
            texts << m_window->countBox(index)->text();
        return texts;
    }

    QList<QLineEdit *> nameFields() const
    {
        return {m_window->columnName(0), m_window->columnName(1),    m_window->rowName(0),
                m_window->rowName(1),    m_window->rowName(2),       m_window->rowName(3),
                m_window->rowName(4),    m_window->columnVariable(), m_window->rowVariable()};
    }

    QStringList names() const
    {
        QStringList texts;
        for (const QLineEdit *field : nameFields())
            texts << field->text();
        return texts;
    }

    // The message that `action` brings up, answered.
    QString messageOf(const std::function<void()> &action)
    {
        m_dialogs->expectMessage();
        action();
        if (!m_dialogs->waitAnswered())
            return QStringLiteral("(no message)");
        return m_dialogs->takeMessages().value(0);
    }

    // A drag of `data` onto `target`, as far as it is taken; whether the drop was taken.
    // The drop itself returns before any message about it shows, so that the program the
    // drag came from is not kept waiting; the window answers it right after.
    bool drop(QWidget *target, const QMimeData &data)
    {
        const QPoint where = target->rect().center();
        QDragEnterEvent enter(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(where, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        const int messagesAwaited = m_dialogs->pending();
        QApplication::sendEvent(target, &drop);
        [&] { QCOMPARE(m_dialogs->pending(), messagesAwaited); }();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        return drop.isAccepted();
    }

    void dropFile(QWidget *target, const QString &path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QVERIFY(drop(target, data));
    }
};
