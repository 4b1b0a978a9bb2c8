#pragma once

#include <QHash>
#include <QString>

#include <functional>

// Menu commands are routed by the name of their menu item. The application object and
// the main window each keep the handlers they registered under those names.
class CommandHandlers
{
public:
    using Handler = std::function<bool()>;

    void add(const QString &itemName, Handler handler) { m_handlers.insert(itemName, handler); }
    bool has(const QString &itemName) const { return m_handlers.contains(itemName); }

    // Runs the handler of the item, if there is one. Handlers answer false (not handled)
    // after doing their work, and nothing relies on the answer.
    void run(const QString &itemName) const
    {
        if (const auto it = m_handlers.constFind(itemName); it != m_handlers.constEnd())
            (*it)();
    }

private:
    QHash<QString, Handler> m_handlers;
};
