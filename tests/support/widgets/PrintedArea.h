#pragma once

#include "platform/Printing.h"

#include <QPageLayout>
#include <QPrinter>
#include <QRectF>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace mostarium::test {

// Where text may stand on the paper `printer` is set to, in points from the
// top left of the page: within the printer's margins and the text's own, as
// printing lays the text out (scaled down on narrow paper).
inline QRectF printedTextArea(QPrinter &printer)
{
    QTextDocument empty;
    PrintedText text;
    QString error;
    EXPECT_TRUE(paginate(empty, printer, text, error)) << error.toStdString();
    const qreal toPoints = text.paper.scale * 72 / printer.resolution();
    const qreal margin = text.paper.margin * toPoints;
    const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Point);
    return QRectF(paint.topLeft(), QSizeF(text.paper.width, text.paper.height) * toPoints)
        .adjusted(margin, margin, -margin, -margin);
}

}  // namespace mostarium::test
