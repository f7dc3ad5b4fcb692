#pragma once

#include "store/ledger/ledgerline.h"

#include <QString>

class Connection;

// Buffer lines of the entry being composed; `tempentity` and `tempentity2` are twins.
// Entry number, month and year are checked first (InputError, nothing written).
void Insert_TempEntity2_Debit(Connection &conn, const BufferLine &line);
void Insert_TempEntity2_Credit(Connection &conn, const BufferLine &line);
// A line of either buffer, the same row as the two above write; each returns the serial (`sn`)
// the new line was given, so a screen can show the line without reading its buffer again.
int Insert_TempEntity_Line(Connection &conn, const BufferLine &line, bool debit);
int Insert_TempEntity2_Line(Connection &conn, const BufferLine &line, bool debit);

// Removes the buffer line with that serial (`sn`); the serial is checked first.
void Delete_TempEntity_Line(Connection &conn, const QString &serial, const QString &opName = {});
void Delete_TempEntity2_Line(Connection &conn, const QString &serial, const QString &opName = {});
// The line must also belong to the screen `owner`.
void Delete_TempEntity2_Line(Connection &conn, const QString &serial, const QString &opName, const QString &owner);
