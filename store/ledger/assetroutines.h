#pragma once

#include <QString>

class Connection;

// Sets the remaining quantity of an asset after a partial disposal. The serial must be an
// integer and the quantity a decimal number (InputError); the quantity is kept to three
// decimals, as its column holds.
void Update_Asset_Qty(Connection &conn, const QString &serial, const QString &quantity);
// Removes the asset with that serial from the register.
void Delete_Asset(Connection &conn, const QString &serial);
