#pragma once
#include "sales/U_Venda.h"
