// The screens a host opens on their own, without the billing workspace: one
// C symbol each, taking no arguments, called after DBSync. The host's menu
// entry (fat-host --open NAME) calls it by name.
#include "finance/banks/U_Banco.h"

#define FAT_SCREEN_EXPORT extern "C" __attribute__((visibility("default")))

// The bank registry ("Cadastrar Bancos").
FAT_SCREEN_EXPORT void ex_cadastro_banco() { U_Banco::CadastrarBancos(); }
