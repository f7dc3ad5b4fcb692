#pragma once

class Connection;

// While it lives, the session reads dates as they are stored. Older workstations wrote dates
// no calendar has (2024-02-30, 2024-03-00, 2024-00-00) under a lenient mode; the strict mode
// of today's sessions hands such a date to a prepared statement as 0000-00-00 and sorts it
// first in some plans, while the comparisons of a range (and so the trial balance) take it by
// its stored value. Listings read under this guard, so they show and order it by that value.
// Only reads run under it: the strict mode is back before anything can be written.
class StoredDates
{
public:
    explicit StoredDates(Connection &company);
    ~StoredDates();
    StoredDates(const StoredDates &) = delete;
    StoredDates &operator=(const StoredDates &) = delete;

private:
    Connection &m_company;
};
