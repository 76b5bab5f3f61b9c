#pragma once

#include <QScrollBar>

namespace mostarium {

// A horizontal scroll bar that sets a value on a scale (a tasting word, the
// share of a salt). It takes the focus by Tab and by a click, and the keys
// move it as its arrow buttons do: Left towards the left arrow, Right towards
// the right one; Up, Page Up and Home towards the minimum (one step, one
// page, the end), Down, Page Down and End towards the maximum.
class ScaleBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScaleBar(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

}  // namespace mostarium
