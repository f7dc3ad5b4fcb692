#pragma once

#include <gtest/gtest.h>

#include <QString>

// For EXPECT_PRED_FORMAT2: failure output with guillemets, so that blanks at either end show.
inline testing::AssertionResult Same_Text(const char *actualExpr, const char *expectedExpr,
                                          const QString &actual, const QString &expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actualExpr << " is «" << actual.toStdString() << "»\n"
                                       << expectedExpr << " is «" << expected.toStdString() << "»";
}
