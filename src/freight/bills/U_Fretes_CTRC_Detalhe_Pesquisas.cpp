// The edit screen's lookups: a "..." button beside each code field, F3 in
// the field acting as its button; the choice goes to the field and its exit
// runs.
#include <algorithm>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/U_KORVA.h"
#include "freight/bills/U_Fretes_CTRC.h"
#include "freight/bills/U_Fretes_CTRC_Detalhe.h"
#include "freight/bills/detail/Consultas.h"
#include "freight/bills/detail/Pesquisas.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"

using freight_detail::Vazio;
using vcl::Make;

namespace {

const char* const kCidades =
    "SELECT /*PRG# 14960*/ ID_CIDADE \"Código\", DESCRICAO \"Cidade\", UF \"UF\" FROM KORVA_FIN.CIDADE ORDER BY 2";
const char* const kVeiculos =
    "SELECT /*PRG# 14960*/ DISTINCT SUBSTR(KORVA_FRO.DESCRICAO_EQUIPAMENTO(E.CODIGO_EQUIPAMENTO), 1, 30) \"Descrição\","
    " E.CODIGO_EQUIPAMENTO \"Código\", E.NUMERO_PLACA \"Placa\" FROM KORVA_FRO.EQUIPAMENTO E ORDER BY 2";
const char* const kCfops =
    "SELECT /*PRG# 14960*/ DESCRICAO \"Nome\", CODIGO_NATUREZA_OPERACAO \"Código\" FROM KORVA_MAT.NATUREZA_OPERACAO"
    " WHERE OPERACAO = 'S' ORDER BY 1";
const char* const kSituacoes =
    "SELECT /*PRG# 14960*/ DESCRICAO \"descrição\", CODIGO_SITUACAO_TRIBUTARIA \"Código\""
    " FROM KORVA_FIS.SITUACAO_TRIBUTARIA ORDER BY 1";

}  // namespace

void TF_Fretes_CTRC_Detalhe::CriaPesquisas() {
    using namespace vcl;
    using Self = TF_Fretes_CTRC_Detalhe;
    // The button beside the field; the field's description label moves right
    // to make room.
    auto botao = [&](TDBEdit* campo, const char* nome, vcl::TLabel* descricao, void (Self::*clique)(rtl::TObject*)) {
        TSpeedButton* b = Make<TSpeedButton>(this, campo->Parent(), nome)
                              .Caption("...")
                              .Bounds(campo->Left + campo->Width + 1, campo->Top, 20, 21)
                              .Get();
        b->OnClick = rtl::Bind(this, clique);
        campo->OnKeyDown = [b](rtl::TObject*, Word& Key, TShiftState) {
            if (Key == VK_F3 && b->Enabled()) b->Click();
        };
        if (descricao && descricao->Left < b->Left + b->Width) {
            const int desloca = b->Left + b->Width + 2 - descricao->Left;
            descricao->Left += desloca;
            descricao->Width = std::max(20, descricao->Width - desloca);
        }
        return b;
    };
    b_Entidade_Remetente = botao(DBNumEdit6, "b_Entidade_Remetente", L_NomeRemetente, &Self::b_Entidade_RemetenteClick);
    b_Entidade_Destinatario =
        botao(DBNumEdit8, "b_Entidade_Destinatario", L_NomeDestinatario, &Self::b_Entidade_DestinatarioClick);
    b_Cidade_Coleta = botao(DBEdit3, "b_Cidade_Coleta", L_CidadeColeta, &Self::b_Cidade_VeiculoClick);
    b_Cidade_Entrega = botao(DBEdit4, "b_Cidade_Entrega", L_CidadeEntrega, &Self::b_Cidade_VeiculoClick);
    b_Cidade_Veiculo = botao(DBEdit8, "b_Cidade_Veiculo", L_CidadePlaca, &Self::b_Cidade_VeiculoClick);
    B_NaturezaCarga = botao(DBNumEdit9, "B_NaturezaCarga", L_NaturezaCarga, &Self::B_NaturezaCargaClick);
    B_Cidade_Destino = botao(DBNumEdit7, "B_Cidade_Destino", L_ComplementoCidade, &Self::B_Cidade_DestinoClick);
    SpeedButton3 = botao(DBEdit9, "SpeedButton3", nullptr, &Self::SpeedButton3Click);
    b_veiculo = botao(DBEdit12, "b_veiculo", L_Veiculo, &Self::b_veiculoClick);
    b_buscaCFOP = botao(DBEdit23, "b_buscaCFOP", nullptr, &Self::b_buscaCFOPClick);
    bPesquisaSituacao = botao(DBEdit22, "bPesquisaSituacao", nullptr, &Self::bPesquisaSituacaoClick);
    b_transportadora = botao(DBEdit_Transportadora, "b_transportadora", L_Transportadora, &Self::b_transportadoraClick);
    b_Motorista = botao(DBEdit_Motorista, "b_Motorista", L_Motorista, &Self::b_MotoristaClick);
    SpeedButton6 = botao(DBEdit_Viagem, "SpeedButton6", nullptr, &Self::SpeedButton6Click);
    b_entidadeConsignatario = botao(DBNumEdit_Consignatario, "b_entidadeConsignatario", L_NomeConsignatario,
                                    &Self::b_entidadeConsignatarioClick);
}

// The chosen value into the bill's column (the bill put in edit first);
// false after a cancelled dialog. A field given takes the focus before the
// value arrives, so that its enter handler sees the bill as it was.
bool TF_Fretes_CTRC_Detalhe::Escolhe(const std::string& sql, int resultado, int padrao, const char* coluna,
                                     vcl::TWinControl* campo) {
    const rtl::Variant r = freight_detail::Pesquisa2().Open(sql, resultado, padrao, 1, pgWordSearch);
    if (r.IsNull()) return false;
    if (campo) freight_detail::FocaControle(campo);
    db::TQuery& q = Q();
    if (q.State() != db::dsInsert && q.State() != db::dsEdit) q.Edit();
    q.FieldByName(coluna).SetValue(r);
    return true;
}

void TF_Fretes_CTRC_Detalhe::b_Entidade_RemetenteClick(rtl::TObject*) {
    if (Escolhe(freight_detail::PesquisaEntidades(), 1, 2, "ID_ENTIDADE_REMETENTE")) DBNumEdit6Exit(DBNumEdit6);
}

void TF_Fretes_CTRC_Detalhe::b_Entidade_DestinatarioClick(rtl::TObject*) {
    if (Escolhe(freight_detail::PesquisaEntidades(), 1, 2, "ID_ENTIDADE_DESTINATARIO")) DBNumEdit8Exit(DBNumEdit8);
}

void TF_Fretes_CTRC_Detalhe::b_entidadeConsignatarioClick(rtl::TObject*) {
    if (Escolhe(freight_detail::PesquisaEntidades(), 1, 2, "ID_ENTIDADE_CONSIGNATARIO"))
        DBNumEdit_ConsignatarioExit(DBNumEdit_Consignatario);
}

// One handler for the three city buttons: the city goes to the field of the
// button pressed.
void TF_Fretes_CTRC_Detalhe::b_Cidade_VeiculoClick(rtl::TObject* Sender) {
    if (Sender == b_Cidade_Coleta) {
        if (Escolhe(kCidades, 1, 2, "ID_CIDADE_COLETA")) DBEdit3Exit(DBEdit3);
    } else if (Sender == b_Cidade_Entrega) {
        if (Escolhe(kCidades, 1, 2, "ID_CIDADE_ENTREGA")) DBEdit4Exit(DBEdit4);
    } else if (Escolhe(kCidades, 1, 2, "ID_CIDADE_PLACA")) {
        DBEdit8Exit(DBEdit8);
    }
}

void TF_Fretes_CTRC_Detalhe::B_NaturezaCargaClick(rtl::TObject*) {
    if (Escolhe(freight_detail::PesquisaNaturezasCarga(), 1, 2, "ID_NATUREZA_CARGA")) DBNumEdit9Exit(DBNumEdit9);
}

void TF_Fretes_CTRC_Detalhe::B_Cidade_DestinoClick(rtl::TObject*) {
    // The field keeps the price it had on entering, which decides the toll.
    if (Escolhe(freight_detail::PesquisaPrecosFrete(Browse().Empresa()), 1, 2, "ID_PRECO_FRETE", DBNumEdit7))
        DBNumEdit7Exit(DBNumEdit7);
}

void TF_Fretes_CTRC_Detalhe::SpeedButton3Click(rtl::TObject*) {
    const rtl::Variant r = freight_detail::PesquisaPorPalavra(
        {"SELECT /*PRG# 14960*/ E.UF \"UF\", E.NOME \"Estado\" FROM KORVA_MAT.ESTADO E", " WHERE nome like :wordsearch "},
        1);
    if (r.IsNull()) return;
    db::TQuery& q = Q();
    if (q.State() != db::dsInsert && q.State() != db::dsEdit) q.Edit();
    q.FieldByName("UF_PLACA_V").SetValue(r);
}

void TF_Fretes_CTRC_Detalhe::b_veiculoClick(rtl::TObject*) {
    if (Escolhe(kVeiculos, 2, 3, "CODIGO_VEICULO")) DBEdit12Exit(DBEdit12);
}

void TF_Fretes_CTRC_Detalhe::b_buscaCFOPClick(rtl::TObject*) { Escolhe(kCfops, 2, 1, "CODIGO_NATUREZA_OPERACAO"); }

// The tax situation's exit runs also after a cancelled dialog.
void TF_Fretes_CTRC_Detalhe::bPesquisaSituacaoClick(rtl::TObject*) {
    Escolhe(kSituacoes, 2, 1, "SITUACAO_TRIBUTACAO_ICMS");
    DBEdit22Exit(DBEdit22);
}

void TF_Fretes_CTRC_Detalhe::b_transportadoraClick(rtl::TObject*) {
    const rtl::Variant r = freight_detail::PesquisaPorPalavra(
        {"SELECT /*PRG# 14960*/ Razao_Social \"Razão Social\", Sequencial_Transportadora \"Código\"",
         "  FROM KORVA_VEN.Transportadora", " WHERE razao_social like :wordsearch "},
        2);
    if (r.IsNull()) return;
    db::TQuery& q = Q();
    if (q.State() != db::dsInsert && q.State() != db::dsEdit) q.Edit();
    q.FieldByName("TRANSPORTADORA").SetValue(r);
    DBEdit_TransportadoraExit(DBEdit_Transportadora);
}

void TF_Fretes_CTRC_Detalhe::b_MotoristaClick(rtl::TObject*) {
    if (Escolhe("SELECT /*PRG# 14960*/ F.CODIGO_FUNCIONARIO \"Código\", F.NOME \"Motorista\" FROM KORVA_RH.FUNCIONARIO F"
                " ORDER BY 2",
                1, 2, "CODIGO_MOTORISTA"))
        DBEdit_MotoristaExit(DBEdit_Motorista);
}

// The carrier trips, with the carrier's and the driver's names.
void TF_Fretes_CTRC_Detalhe::SpeedButton6Click(rtl::TObject*) {
    Escolhe("SELECT /*PRG# 14960*/ V.ID_VIAGEM_TRANSPORTADORA \"Código\", T.RAZAO_SOCIAL \"Empresa\","
            " V.DATA_FECHAMENTO_FRETE \"Data\", V.PLACA \"Placa Veículo\", F.NOME \"Motorista\""
            "  FROM KORVA_VEN.VIAGEM_TRANSPORTADORA V, KORVA_VEN.TRANSPORTADORA T, KORVA_RH.FUNCIONARIO F"
            " WHERE T.SEQUENCIAL_TRANSPORTADORA(+) = V.SEQUENCIAL_TRANSPORTADORA"
            "   AND F.CODIGO_FUNCIONARIO(+) = V.CODIGO_MOTORISTA ORDER BY 1",
            1, 1, "ID_VIAGEM_TRANSPORTADORA");
}

// The carrier's and the driver's names go to the bill's joined columns the
// prints read, and to the labels.
void TF_Fretes_CTRC_Detalhe::DBEdit_TransportadoraExit(rtl::TObject*) {
    db::TQuery& q = Q();
    const rtl::Variant nome = Vazio(q, "TRANSPORTADORA")
                                  ? rtl::Variant()
                                  : U_KORVA::RetornaCampo("KORVA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL",
                                                          "SEQUENCIAL_TRANSPORTADORA", "",
                                                          q.FieldByName("TRANSPORTADORA").Value());
    if (q.State() == db::dsInsert || q.State() == db::dsEdit) q.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").SetValue(nome);
    L_Transportadora->SetCaption(rtl::VarToStr(nome));
}

void TF_Fretes_CTRC_Detalhe::DBEdit_MotoristaExit(rtl::TObject*) {
    db::TQuery& q = Q();
    const rtl::Variant nome = Vazio(q, "CODIGO_MOTORISTA")
                                  ? rtl::Variant()
                                  : U_KORVA::RetornaCampo("KORVA_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO", "",
                                                          q.FieldByName("CODIGO_MOTORISTA").Value());
    if (q.State() == db::dsInsert || q.State() == db::dsEdit) q.FieldByName("NOME_MOTORISTA").SetValue(nome);
    L_Motorista->SetCaption(rtl::VarToStr(nome));
}
