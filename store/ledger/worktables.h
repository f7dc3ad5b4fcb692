#pragma once

#include <QString>

class Connection;

// Empties a working table. The name is pasted into the statement, so anything but a plain
// identifier is refused (InputError) before it runs.
void Clear_Table(Connection &conn, const QString &name);
