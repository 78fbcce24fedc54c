// The transport header of a load: the lookups and exits of the carrier,
// vehicle, crew, delivery sector and predominant product, and the pallets.
#include <string>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/detail/Tripulacao.h"
#include "billing/detail/Campos.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

namespace {

const char* kPesquisaFuncionario =
    "SELECT /*PRG#4407*/ f.Nome \"Nome\", f.codigo_funcionario \"Código\"\n"
    "  FROM KORVA_RH.funcionario f, korva_ven.v_entidade e\n"
    " WHERE f.id_entidade = e.id_entidade and f.nome like :wordsearch ";

}  // namespace

// ---- lookups ----------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::PesquisaCodigo(vcl::TDBEdit* Edit, const std::string& SQL, bool Global5,
                                                     int Coluna,
                                                     void (TF_Faturamento_Detalhe_Romaneio::*Saida)(rtl::TObject*)) {
    if (Edit->CanFocus()) Edit->SetFocus();
    rtl::Variant valor;
    if (Global5) {
        valor = PesquisaGlobal5()->Open(SQL, Coluna, 1, 3, pgWordSearch, "");
    } else {
        F_PesquisaGlobal->Query->Close();
        F_PesquisaGlobal->Query->SQL().SetText(SQL);
        F_PesquisaGlobal->ResultField = Coluna;
        F_PesquisaGlobal->WordSearch = true;
        valor = F_PesquisaGlobal->Open();
    }
    if (valor.IsNull()) return;
    EditaRomaneio();
    Edit->Field()->SetValue(valor);
    (this->*Saida)(Edit);
}

void TF_Faturamento_Detalhe_Romaneio::b_transportadoraClick(rtl::TObject*) {
    PesquisaCodigo(DBEdit2,
                   "SELECT /*PRG#4407*/ t.Razao_Social \"Razão Social\", t.Sequencial_Transportadora \"Código\",       "
                   "e.CPF_CNPJ \"CNPJ/CPF\"  FROM KORVA_VEN.Transportadora t, korva_ven.v_entidade e WHERE "
                   "t.id_entidade = e.id_entidade ",
                   true, 2, &TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit);
}

void TF_Faturamento_Detalhe_Romaneio::b_veiculoClick(rtl::TObject*) {
    PesquisaCodigo(DBEdit7,
                   "SELECT DISTINCT /*PRG#4407*/ substr(korva_fro.descricao_equipamento(e.codigo_equipamento),1,30) "
                   "\"Descrição\",\n"
                   "       e.codigo_equipamento \"Código\",\n"
                   "       replace(e.numero_placa,'-',' ') \"Placa\",\n"
                   "       m.nome \"Motorista\",\n"
                   "       decode(e.condicao_equipamento,'P','Próprio','Terceiro') \"Transporte\"\n"
                   "  FROM KORVA_FRO.EQUIPAMENTO e, KORVA_VEN.PARAMETRO_EQUIPAMENTO pe, KORVA_RH.FUNCIONARIO m\n"
                   " WHERE e.ativo_inativo = 'A'\n"
                   "   AND pe.codigo_equipamento(+) = e.codigo_equipamento\n"
                   "   AND m.codigo_funcionario(+) = pe.codigo_motorista",
                   true, 2, &TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit);
}

void TF_Faturamento_Detalhe_Romaneio::b_motoristaClick(rtl::TObject*) {
    PesquisaCodigo(DBEdit8, kPesquisaFuncionario, false, 2, &TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit);
}

void TF_Faturamento_Detalhe_Romaneio::b_entregadorClick(rtl::TObject*) {
    PesquisaCodigo(DBEdit9, kPesquisaFuncionario, false, 2, &TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit);
}

void TF_Faturamento_Detalhe_Romaneio::b_entregador2Click(rtl::TObject*) {
    PesquisaCodigo(DBE_Entregador2, kPesquisaFuncionario, false, 2,
                   &TF_Faturamento_Detalhe_Romaneio::DBE_Entregador2Exit);
}

void TF_Faturamento_Detalhe_Romaneio::b_setor_entregaClick(rtl::TObject*) {
    PesquisaCodigo(DBEdit15,
                   "SELECT /*PRG #4407*/ descricao \"Descrição\", codigo_setor_entrega \"Código\"\n"
                   "  FROM KORVA_VEN.setor_entrega \n"
                   " WHERE descricao like :wordsearch ",
                   false, 2, &TF_Faturamento_Detalhe_Romaneio::DBEdit15Exit);
}

void TF_Faturamento_Detalhe_Romaneio::CodigoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState) {
    if (Key != vcl::VK_F3) return;
    const std::pair<vcl::TDBEdit*, vcl::TSpeedButton*> pares[] = {
        {DBEdit2, b_transportadora}, {DBEdit7, b_veiculo},         {DBEdit8, b_motorista},
        {DBEdit9, b_entregador},     {DBE_Entregador2, b_entregador2}, {DBEdit15, b_setor_entrega}};
    for (const auto& [edit, botao] : pares)
        if (Sender == edit && botao->Enabled()) botao->Click();
}

// ---- exits -------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit(rtl::TObject*) {
    bool temTransportadora = !billing_detail::Vazio(Campo("SEQUENCIAL_TRANSPORTADORA"));
    bool cte = false;
    if (temTransportadora) {
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT /*PRG#4407*/ t.razao_social, t.gerar_conhecimento_transporte, t.id_entidade",
                     "  FROM KORVA_VEN.TRANSPORTADORA t", " WHERE t.sequencial_transportadora = :sequencial_transportadora"});
        q.ParamByName("sequencial_transportadora").SetAsFloat(Campo("SEQUENCIAL_TRANSPORTADORA").AsFloat());
        q.Open();
        if (q.IsEmpty()) {
            temTransportadora = false;
        } else {
            EditaRomaneio();
            Campo("RAZAO_SOCIAL").SetValue(q.FieldByName("razao_social").Value());
            const double entidade = q.FieldByName("id_entidade").IsNull() ? 0 : q.FieldByName("id_entidade").AsFloat();
            if (U_KORVA::EntidadeAtiva(entidade) == 0) {
                vcl::MessageDlg("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                                "Entidades! ",
                                vcl::mtError, {vcl::mbOK}, 0);
                rtl::Abort();
            }
            cte = q.FieldByName("gerar_conhecimento_transporte").AsFloat() == 1;
        }
    }
    if (!temTransportadora) {
        if (!billing_detail::Vazio(Campo("RAZAO_SOCIAL")) || !Campo("ID_CTE_PEDIDO").IsNull()) {
            EditaRomaneio();
            Campo("RAZAO_SOCIAL").Clear();
            Campo("ID_CTE_PEDIDO").Clear();
        }
        cte = false;
    }
    exibePedidoCTe(cte);
    // 3. The transport page of the cargo manifest: for carriers that issue
    // their MDF-e automatically, or whose own company's carrier row does.
    tbsTransporte->SetTabVisible(temTransportadora &&
                                 transportadoraGeraMDFe(billing_detail::Numero(Campo("CODIGO_EMPRESA")),
                                                        Campo("SEQUENCIAL_TRANSPORTADORA").AsFloat()));
    // 4. The inner pages and the height of the screen.
    bool algumaPagina = false;
    for (int i = 0; i < PageControl1->PageCount(); ++i) algumaPagina = algumaPagina || PageControl1->Pages(i)->TabVisible();
    PageControl1->SetVisible(algumaPagina);
    ajustaAlturaTela();
    // 5. The cargo types, the cargo manifest's defaults and the freight
    // values shown.
    if (!Q_TipoCarga->Active()) Q_TipoCarga->Open();
    if (tbsTransporte->TabVisible()) carregaProdutoPredominante();
    AtualizaValoresTela();
    HabilitaBotoesFrete();
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit(rtl::TObject*) {
    const std::string texto = rtl::Trim(DBEdit7->Text());
    if (texto.empty()) {
        if (!billing_detail::Vazio(Campo("VEICULO_DESCRICAO"))) {
            EditaRomaneio();
            Campo("VEICULO_DESCRICAO").Clear();
        }
        AtualizaValoresTela();
        return;
    }
    const double codigo = Campo("CODIGO_VEICULO").IsNull() ? 0 : Campo("CODIGO_VEICULO").AsFloat();
    if (codigo != vCodigoVeiculoOld) {
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT /*PRG#4407*/ substr(korva_fro.descricao_equipamento(:codigo),1,30) Descricao , "
                     "e.capacidade_carga, e.ativo_inativo ",
                     "  FROM KORVA_FRO.EQUIPAMENTO E        ", " WHERE CODIGO_EQUIPAMENTO = :CODIGO   "});
        q.ParamByName("CODIGO").SetAsInteger(static_cast<int64_t>(codigo));
        q.Open();
        if (q.IsEmpty()) {
            vcl::MessageDlg("Atenção! Veículo não localizado. Verifique!", vcl::mtWarning, {vcl::mbOK}, 0);
            rtl::Abort();
        }
        if (q.FieldByName("ativo_inativo").AsString() != "A") {
            vcl::MessageDlg("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", vcl::mtWarning, {vcl::mbOK}, 0);
            rtl::Abort();
        }
        vCodigoVeiculoOld = codigo;
        EditaRomaneio();
        Campo("VEICULO_DESCRICAO").SetValue(q.FieldByName("Descricao").Value());
        Campo("CAPACIDADE_CARGA").SetValue(q.FieldByName("capacidade_carga").Value());
        ExibeCapacidade();
        DBEdit101Exit(DBEdit101);
        if (DBEdit8->CanFocus()) DBEdit8->SetFocus();
    }
    // 2. The vehicle's usual crew, when none is set yet.
    if (!(billing_detail::Vazio(Campo("CODIGO_MOTORISTA")) && billing_detail::Vazio(Campo("CODIGO_ENTREGADOR")))) {
        AtualizaValoresTela();
        return;
    }
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT /*PRG#4407*/ NVL(MOTORISTA.CODIGO_FUNCIONARIO,0) CODIGO_MOTORISTA,",
                 "       MOTORISTA.NOME MOTORISTA_NOME,",
                 "       NVL(ENTREGADOR.CODIGO_FUNCIONARIO,0) CODIGO_ENTREGADOR,",
                 "       ENTREGADOR.NOME ENTREGADOR_NOME,",
                 "       nvl(e.placa_carreta,e.numero_placa)  PLACA,",
                 "       E.CAPACIDADE_CARGA",
                 "  FROM KORVA_RH.FUNCIONARIO MOTORISTA, KORVA_RH.FUNCIONARIO ENTREGADOR,",
                 "       KORVA_VEN.PARAMETRO_EQUIPAMENTO PE, KORVA_FRO.EQUIPAMENTO E",
                 " WHERE PE.CODIGO_EQUIPAMENTO = E.CODIGO_EQUIPAMENTO",
                 "   AND MOTORISTA.CODIGO_FUNCIONARIO (+) = PE.CODIGO_MOTORISTA",
                 "   AND ENTREGADOR.CODIGO_FUNCIONARIO (+) = PE.CODIGO_ENTREGADOR",
                 "   AND E.CODIGO_EQUIPAMENTO = :CODIGO"});
    q.ParamByName("CODIGO").SetAsInteger(static_cast<int64_t>(codigo));
    q.Open();
    EditaRomaneio();
    auto placa = [&](const rtl::Variant& p) {
        if (billing_detail::Vazio(Campo("PLACA_VEICULO"))) Campo("PLACA_VEICULO").SetValue(p);
    };
    const double motorista = q.IsEmpty() ? 0 : q.FieldByName("CODIGO_MOTORISTA").AsFloat();
    const double entregador = q.IsEmpty() ? 0 : q.FieldByName("CODIGO_ENTREGADOR").AsFloat();
    if (motorista > 0 && entregador == 0) {
        Campo("CODIGO_MOTORISTA").SetValue(motorista);
        DBEdit8Exit(DBEdit8);
        Campo("CODIGO_ENTREGADOR").Clear();
        DBEdit9Exit(DBEdit9);
        Campo("ENTREGADOR_NOME").Clear();
        placa(q.FieldByName("PLACA").Value());
    } else if (motorista != 0 || entregador != 0) {
        Campo("CODIGO_MOTORISTA").SetValue(motorista);
        Campo("CODIGO_ENTREGADOR").SetValue(entregador);
        DBEdit8Exit(DBEdit8);
        DBEdit9Exit(DBEdit9);
        placa(q.FieldByName("PLACA").Value());
    } else {
        db::TQuery p;
        billing_detail::Linhas(&p, {"SELECT /*PRG#4407*/ nvl(e.placa_carreta,e.numero_placa)  PLACA",
                     "  FROM KORVA_FRO.EQUIPAMENTO E WHERE E.CODIGO_EQUIPAMENTO = :CODIGO"});
        p.ParamByName("CODIGO").SetAsInteger(static_cast<int64_t>(codigo));
        p.Open();
        for (const char* c : {"CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "MOTORISTA_NOME", "ENTREGADOR_NOME"})
            Campo(c).Clear();
        if (!p.IsEmpty()) placa(p.FieldByName("PLACA").Value());
    }
    AtualizaValoresTela();
}

void TF_Faturamento_Detalhe_Romaneio::ValidaFuncionario(const billing_detail::Tripulante& Membro) {
    EditaRomaneio();
    billing_detail::ValidaTripulante(Romaneio(), Membro);
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit(rtl::TObject*) { ValidaFuncionario(billing_detail::kMotorista); }
void TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit(rtl::TObject*) { ValidaFuncionario(billing_detail::kEntregador1); }
void TF_Faturamento_Detalhe_Romaneio::DBE_Entregador2Exit(rtl::TObject*) {
    ValidaFuncionario(billing_detail::kEntregador2);
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit15Exit(rtl::TObject*) {
    if (MainTable->State() != db::dsEdit) return;
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT /*PRG#4407*/ id_setor_entrega, descricao FROM korva_ven.setor_entrega ",
                 " WHERE codigo_setor_entrega = :codigo_setor_entrega "});
    q.ParamByName("codigo_setor_entrega").SetAsFloat(billing_detail::Vazio(Campo("CODIGO_SETOR_ENTREGA")) ? -1 : Campo("CODIGO_SETOR_ENTREGA").AsFloat());
    q.Open();
    Campo("DESCRICAO_SETOR_ENTREGA").SetValue(q.IsEmpty() ? rtl::Variant() : q.FieldByName("descricao").Value());
    Campo("ID_SETOR_ENTREGA").SetValue(q.IsEmpty() ? rtl::Variant() : q.FieldByName("id_setor_entrega").Value());
    AtualizaValoresTela();
}

void TF_Faturamento_Detalhe_Romaneio::B_ProdPredominanteClick(rtl::TObject*) {
    rtl::Variant codigo =
        PesquisaGlobal5()->Open("SELECT CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_VEN.PRODUTO", 1, 2,
                                1, pgWordSearch, "");
    if (codigo.IsNull()) return;
    EditaRomaneio();
    Campo("CODIGO_PRODUTO").SetValue(codigo);
    Campo("SQ_PRODUTO_PREDOMINANTE")
        .SetValue(U_KORVA::RetornaCampo("KORVA_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "", codigo));
    DBEProdPredominanteExit(DBEProdPredominante);
}

// The pallets come from the pallet control while it is on.
void TF_Faturamento_Detalhe_Romaneio::DBEdit5KeyPress(rtl::TObject*, char32_t& Key) {
    if (Campo("ATIVAR_CONTROLE_PALLET").AsFloat() != 1) return;
    Key = 0;
    vcl::MessageDlg("Atenção! O controle de pallet está ativo, informe a quantidade de pallets clicando no botão "
                    "Controle Pallet! ",
                    vcl::mtInformation, {vcl::mbOK}, 0);
}

// ---- NCM and GTIN of the predominant product -------------------------------------------------------

std::string TF_Faturamento_Detalhe_Romaneio::retornaNCMProduto(double CodigoProduto) {
    rtl::Variant id = U_KORVA::RetornaCampo("KORVA_VEN.PRODUTO", "ID_CLASSIFICACAO_FISCAL", "CODIGO_PRODUTO", "",
                                            rtl::Variant(CodigoProduto));
    if (id.IsNullOrEmpty() || rtl::StrToFloatDef(id.AsString(), 0) <= 0) return "";
    rtl::Variant ncm =
        U_KORVA::RetornaCampo("KORVA_FIS.CLASSIFICACAO_FISCAL", "CODIGO_NCM", "ID_CLASSIFICACAO_FISCAL", "", id);
    return ncm.IsNullOrEmpty() ? "" : ncm.AsString();
}

std::string TF_Faturamento_Detalhe_Romaneio::retornaGTINProduto(double CodigoProduto, double CodigoEmpresa) {
    db::TQuery q;
    billing_detail::Linhas(&q, {
        "SELECT /*DB# 9944*/ NVL((SELECT MAX(TRIM(M.CODIGO_BARRA))",
        "                          FROM KORVA_VEN.PRODUTO P, KORVA_MAT.MATERIAL M",
        "                         WHERE KORVA.SO_NUMERO(P.CODIGO_PRODUTO) = KORVA.SO_NUMERO(:CODIGO_PRODUTO)",
        "                           AND M.CODIGO_MATERIAL = P.CODIGO_MATERIAL",
        "                           AND M.TIPO_MATERIAL = 'M' AND NVL(M.PADRAO_CODIGO_BARRA, 'X') <> 'UI'),",
        "           NVL((SELECT MIN(TRIM(PE.CODIGO_EAN))",
        "                  FROM KORVA_VEN.PRODUTO P, KORVA_VEN.PRODUTO_EAN PE, KORVA_MAT.EAN_HOMOLOGADO H",
        "                 WHERE KORVA.SO_NUMERO(P.CODIGO_PRODUTO) = KORVA.SO_NUMERO(:CODIGO_PRODUTO)",
        "                   AND PE.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO",
        "                   AND PE.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(PE.PADRAO, 'X') <> 'UI'",
        "                   AND PE.NATUREZA = 'P'",
        "                   AND LENGTH(TRIM(PE.CODIGO_EAN)) = LENGTH(H.CONTRATO || LPAD(H.FAIXA_PRODUTO_INICIAL,",
        "                                                    H.PADRAO - LENGTH(H.CONTRATO), '0'))",
        "                   AND TRIM(PE.CODIGO_EAN) BETWEEN H.CONTRATO || LPAD(H.FAIXA_PRODUTO_INICIAL,",
        "                                                    H.PADRAO - LENGTH(H.CONTRATO), '0')",
        "                                               AND H.CONTRATO || LPAD(H.FAIXA_PRODUTO_FINAL,",
        "                                                    H.PADRAO - LENGTH(H.CONTRATO), '0')),",
        "               (SELECT MIN(TRIM(PE.CODIGO_EAN))",
        "                  FROM KORVA_VEN.PRODUTO P, KORVA_VEN.PRODUTO_EAN PE",
        "                 WHERE KORVA.SO_NUMERO(P.CODIGO_PRODUTO) = KORVA.SO_NUMERO(:CODIGO_PRODUTO)",
        "                   AND PE.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO",
        "                   AND PE.CODIGO_EMPRESA = :CODIGO_EMPRESA AND NVL(PE.PADRAO, 'X') <> 'UI'",
        "                   AND PE.NATUREZA = 'M'))) GTIN",
        "  FROM DUAL",
    });
    q.ParamByName("CODIGO_PRODUTO").SetAsString(rtl::FloatToStr(CodigoProduto));
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    q.Open();
    return q.Fields(0).IsNull() ? "" : q.Fields(0).AsString();
}
