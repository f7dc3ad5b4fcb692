#pragma once

#include <functional>

class Connection;

// Every write of this subsystem runs here: one transaction under the same company-wide
// protection that entry registration takes, so a check and the writes it guards never
// interleave with another workstation's, and a failure anywhere leaves nothing written. A
// transaction that lost to another is run again whole, so `write` must start from reading.
void Run_Protected_Write(Connection &company, const std::function<void()> &write);
