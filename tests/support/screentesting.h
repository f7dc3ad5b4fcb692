#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// Lets closed windows go and queued work (activation, layout) finish before a screen is looked at.
inline void Settle_Events()
{
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A control of a screen by its objectName; a missing one fails the test where it is asked for.
template <typename W>
W *Screen_Child(QWidget *screen, const char *name)
{
    W *w = screen->findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}
