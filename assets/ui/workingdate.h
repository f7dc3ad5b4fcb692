#pragma once

#include <QDate>

struct AppContext;

// The working date the main window set, as a date; today when it is not one.
QDate Working_Date(const AppContext &context);
