#pragma once

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace mostarium::test {

// Sets `bar` to `from`, gives it the focus as Tab would and presses `key` on
// it, as a person moves a scale with the keyboard.
inline void keyOnScale(QScrollBar *bar, int from, Qt::Key key)
{
    bar->setValue(from);
    bar->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), bar);
    QTest::keyClick(bar, key);
}

}  // namespace mostarium::test
