#pragma once

#include <QString>

// An amount split for the two columns of a cheque or voucher: whole dinars and dirhams
// (thousandths), each already padded for right-aligned printing.
struct DinarDirham
{
    QString dinars;
    QString dirhams;
};
