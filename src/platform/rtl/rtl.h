#pragma once
// The whole runtime layer in one include.
#include "rtl/CodePage.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/FormatSettings.h"
#include "rtl/IniFile.h"
#include "rtl/Math.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"
