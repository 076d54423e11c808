#pragma once

// A model header reaching up into entry: the folder check must name it.
#include "entry/RunCore.h"
