#pragma once
// ConfigWriterW lives beside ConfigWriter.
#include "Config/ConfigWriter.h"
