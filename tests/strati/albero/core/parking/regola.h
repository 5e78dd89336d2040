#pragma once
// planted: a rule that reaches up to a window
#include "parking/finestra.h"
