#pragma once

#include <QString>

class Connection;

// The month is stored as written from the integer ("3", not "03"); the look-up binds integers,
// so either form in the table is found.
void Insert_EntityDesc(Connection &conn, int entityNo, int month, int year, const QString &description);
// Empty text when the entry has no description.
QString Get_EntityDesc(Connection &conn, int entityNo, int month, int year);
