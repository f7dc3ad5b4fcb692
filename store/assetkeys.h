#pragma once

#include <QStringList>

class Connection;

// One rate per asset account and one department per number, kept by unique keys. A company
// that already holds such duplicates keeps its rows and gets, instead of the key, a notice in
// Arabic naming them, so that they can be put right and the key added at the next sign-in.
QStringList Ensure_Asset_Keys(Connection &conn);
