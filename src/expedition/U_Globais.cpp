// The global instances of this area's dialogs.
#include "expedition/U_ExpedicaoLogin.h"
#include "expedition/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "expedition/U_FaturamentoConsultaClienteSefaz.h"
#include "expedition/U_Login_Confirmacao.h"
#include "expedition/U_SEFAZ.h"
#include "expedition/U_Verifica_Senha.h"

TF_Login_Confirmacao* F_Login_Confirmacao = nullptr;
TF_Verifica_Senha* F_Verifica_Senha = nullptr;
TF_ExpedicaoLogin* F_ExpedicaoLogin = nullptr;
TF_SEFAZ* F_SEFAZ = nullptr;
TF_FaturamentoConsultaClienteSefaz* F_FaturamentoConsultaClienteSefaz = nullptr;
TF_ExpedicaoNovoConsultaClienteSefaz* F_ExpedicaoNovoConsultaClienteSefaz = nullptr;
