#include "billing/detail/Tripulacao.h"

#include "billing/detail/Campos.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "vcl/Dialogs.h"

namespace billing_detail {

const Tripulante kMotorista{"CODIGO_MOTORISTA", "MOTORISTA_NOME",
                            "Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de "
                            "Entidades! "};
const Tripulante kEntregador1{"CODIGO_ENTREGADOR", "ENTREGADOR_NOME",
                              "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de "
                              "Entidades! "};
const Tripulante kEntregador2{"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2",
                              "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de "
                              "Entidades! "};

void ValidaTripulante(db::TDataSet& Registro, const Tripulante& Membro) {
    const db::TField& codigo = Registro.FieldByName(Membro.Codigo);
    const rtl::Variant chave = rtl::Variant(rtl::FloatToStr(Numero(codigo)));
    const rtl::Variant nome = Vazio(codigo) ? rtl::Variant()
                                            : U_KORVA::RetornaCampo("KORVA_RH.FUNCIONARIO", "NOME",
                                                                    "CODIGO_FUNCIONARIO", "", chave);
    db::TField& campoNome = Registro.FieldByName(Membro.Nome);
    if (campoNome.AsString() != rtl::VarToStr(nome) || campoNome.IsNull() != nome.IsNullOrEmpty())
        campoNome.SetValue(nome);
    if (nome.IsNullOrEmpty()) return;
    const rtl::Variant entidade =
        U_KORVA::RetornaCampo("KORVA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO", "", chave);
    if (U_KORVA::EntidadeAtiva(entidade.IsNullOrEmpty() ? 0.0 : rtl::StrToFloat(entidade.AsString())) == 0) {
        vcl::MessageDlg(Membro.Mensagem, vcl::mtError, {vcl::mbOK}, 0);
        rtl::Abort();
    }
}

}  // namespace billing_detail
