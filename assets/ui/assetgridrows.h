#pragma once

#include "store/resultset.h"

#include <vector>

struct AssetRecord;
struct DisposalRecord;
struct ScheduleRow;

// The rows the asset core classes return, as a result the program's grids show: amounts as
// decimal text, dates as the server writes them, text in the stored encoding.
class AssetGridRows
{
public:
    // Sn, Name, AccNo, Xdate, Qty, UPrice, Total, Previnterset, DeptNo
    static ResultSet assets(const std::vector<AssetRecord> &rows);
    // AccNo, Name, Xdate, Qty, UPrice, Total, CancelQty, CancelDate, CancelPurpose
    static ResultSet disposals(const std::vector<DisposalRecord> &rows);
    // Name, Xdate, Qty, UPrice, Total, Interset, Previnterset, Totinterset, Balance
    static ResultSet schedule(const std::vector<ScheduleRow> &rows);
};
