#pragma once

#include "store/amount.h"

// Which side a balance stands on, and its size.
struct SidedBalance
{
    enum class Side { None, Debit, Credit };
    Side side = Side::None;
    Amount amount;   // never negative

    static SidedBalance of(const Amount &debit, const Amount &credit)
    {
        if (debit > credit)
            return {Side::Debit, debit - credit};
        if (credit > debit)
            return {Side::Credit, credit - debit};
        return {};
    }
};
