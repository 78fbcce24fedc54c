// Stand-in of the billing execution for the billing button's tests: it
// counts its calls and bills nothing.
#include "billing/U_Faturamento.h"

extern "C" int fat_faturar_duplo_chamadas;
int fat_faturar_duplo_chamadas = 0;

void TF_Faturamento::faturar() { ++fat_faturar_duplo_chamadas; }
