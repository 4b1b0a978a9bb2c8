#pragma once

#include <QAccessible>
#include <QCoreApplication>
#include <QDebug>
#include <QList>
#include <QString>

// The accessibility tree of a window as assistive technology reads it, for the tests of
// names and of the keyboard.
// One element of the accessibility tree as a screen reader sees it.
struct Element {
    QAccessible::Role role;
    QString name;
    QString description;
    bool invisible;
    bool focusable;
    QObject *object;
};

inline void collect(QAccessibleInterface *node, QList<Element> &out)
{
    if (!node)
        return;
    const QAccessible::State state = node->state();
    out << Element{
        node->role(),          node->text(QAccessible::Name), node->text(QAccessible::Description),
        bool(state.invisible), bool(state.focusable),         node->object()};
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out);
}

inline QList<Element> treeOf(QObject *root)
{
    QList<Element> elements;
    collect(QAccessible::queryAccessibleInterface(root), elements);
    return elements;
}

// Elements a user can operate, or read as text, and that are on screen now.
inline bool isInteractive(const Element &e)
{
    static const QList<QAccessible::Role> kRoles = {
        QAccessible::EditableText, QAccessible::PushButton, QAccessible::ComboBox,
        QAccessible::List,         QAccessible::ListItem,   QAccessible::MenuItem,
        QAccessible::StaticText,   QAccessible::Graphic,    QAccessible::ButtonMenu};
    return !e.invisible && (e.focusable || kRoles.contains(e.role));
}

// Fails when a visible, interactive element has no name; answers the elements.
inline QList<Element> checkAllNamed(QObject *root)
{
    const QList<Element> elements = treeOf(root);
    for (const Element &e : elements) {
        if (isInteractive(e) && e.name.trimmed().isEmpty()) {
            qWarning() << "unnamed" << e.role << e.object;
            return {};
        }
    }
    return elements;
}

inline QString nameOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}
