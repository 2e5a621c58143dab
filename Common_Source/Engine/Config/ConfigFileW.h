#pragma once
// ConfigFileW lives beside ConfigFile.
#include "Config/ConfigFile.h"
