#pragma once
// the writes of the query module: for operations only
