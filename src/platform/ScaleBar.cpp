#include "ScaleBar.h"

#include <QKeyEvent>

namespace mostarium {

ScaleBar::ScaleBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent) { setFocusPolicy(Qt::StrongFocus); }

void ScaleBar::keyPressEvent(QKeyEvent *e)
{
    // QScrollBar inverts its key controls, so that Up moves a vertical bar
    // up; that inversion would make Right move a horizontal bar to the left.
    // The keys are therefore mapped here, all of them in one place. Left and
    // Right follow the arrows as drawn, mirrored in a right-to-left layout.
    const bool mirrored = isRightToLeft();
    SliderAction action = SliderNoAction;
    switch (e->key()) {
    case Qt::Key_Left:
        action = mirrored ? SliderSingleStepAdd : SliderSingleStepSub;
        break;
    case Qt::Key_Right:
        action = mirrored ? SliderSingleStepSub : SliderSingleStepAdd;
        break;
    case Qt::Key_Up:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Down:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(e);
        return;
    }
    triggerAction(action);
    e->accept();
}

}  // namespace mostarium
