/*
 * Encodes the password through TextCodec, hashes those bytes with SHA-1 and returns the hex digest
 * as text.
 */
#include "access/core/passwordhash.h"

#include "store/textcodec.h"

#include <QCryptographicHash>

QString Password_Hash_Bytes(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

QString Password_Hash(const QString &password)
{
    return Password_Hash_Bytes(TextCodec::encode(password));
}
