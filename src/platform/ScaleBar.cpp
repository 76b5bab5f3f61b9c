#include "ScaleBar.h"

#include <QKeyEvent>

namespace mostarium {

ScaleBar::ScaleBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent) { setFocusPolicy(Qt::StrongFocus); }

void ScaleBar::keyPressEvent(QKeyEvent *e)
{
    // QScrollBar inverts its key controls, so that Up moves a vertical bar
    // up; on a horizontal bar that inversion makes Right move it to the left.
    // Left and Right follow the arrows as drawn (mirrored in a right-to-left
    // layout); every other key keeps the scroll bar's own meaning: Up, Page
    // Up and Home towards the minimum, Down, Page Down and End towards the
    // maximum.
    if (e->key() != Qt::Key_Left && e->key() != Qt::Key_Right) {
        QScrollBar::keyPressEvent(e);
        return;
    }
    const bool towardsMaximum = (e->key() == Qt::Key_Right) != isRightToLeft();
    triggerAction(towardsMaximum ? SliderSingleStepAdd : SliderSingleStepSub);
    e->accept();
}

}  // namespace mostarium
