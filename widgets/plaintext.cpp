#include "widgets/plaintext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTextDocument>
#include <QToolTip>

namespace
{

// The text Qt would show as the tool tip of `widget` at `position`: an item's, where the
// widget is the viewport of an item view, or the widget's own.
QString toolTipAt(QWidget *widget, const QPoint &position)
{
    auto *view = qobject_cast<QAbstractItemView *>(widget->parentWidget());
    if (!view || view->viewport() != widget)
        return widget->toolTip();
    if (auto *header = qobject_cast<QHeaderView *>(view)) {
        const int section = header->logicalIndexAt(position);
        if (section < 0 || !header->model())
            return QString();
        return header->model()
            ->headerData(section, header->orientation(), Qt::ToolTipRole)
            .toString();
    }
    return view->indexAt(position).data(Qt::ToolTipRole).toString();
}

class PlainToolTips : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text = toolTipAt(widget, help->pos());
        // Text that does not look like markup is shown as it is by Qt itself.
        if (!Qt::mightBeRichText(text))
            return false;
        QToolTip::showText(help->globalPos(), literalRichText(text), widget, QRect(),
                           widget->toolTipDuration());
        event->accept();
        return true;
    }
};

} // namespace

PlainTextLabel::PlainTextLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setText(text);
}

void showToolTipsAsPlainText(QApplication *app)
{
    const QString name = QStringLiteral("PlainToolTips");
    if (app->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *guard = new PlainToolTips(app);
    guard->setObjectName(name);
    app->installEventFilter(guard);
}

QString literalRichText(const QString &text)
{
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
