#pragma once

// Whether the workstation is online; true when the platform cannot tell.
bool Is_Internet_Connected();
