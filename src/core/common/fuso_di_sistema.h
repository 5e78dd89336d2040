#pragma once

// The C library reads the zone file again (a stat at least) for every local time it
// converts unless TZ names the zone. Named as the system's own zone, it is read once:
// pricing a month of stays took half the time. A TZ the user set is kept; a change of
// the computer's zone is then seen at the next start.
namespace fuso_di_sistema {

// Before any local time is converted.
void fissa();

}  // namespace fuso_di_sistema
