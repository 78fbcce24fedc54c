#pragma once
#include "finance/U_Titulo.h"
