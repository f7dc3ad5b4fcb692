#pragma once

#include <QString>

class Connection;

// Empty text when the entry has no description. The look-up binds integers, so a month stored
// as "3" or as "03" is found.
QString Get_EntityDesc(Connection &conn, int entityNo, int month, int year);
