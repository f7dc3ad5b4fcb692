#pragma once

#include <QLineEdit>

// A masked field of at most 30 characters, as every operator screen's password field is.
QLineEdit *Password_Field(QWidget *parent, const char *name);
