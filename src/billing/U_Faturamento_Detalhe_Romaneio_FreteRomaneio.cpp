// The freight of a load: the "Frete" tab with the carrier's price table and
// expenses, the automatic calculation, the closing and reopening of the
// freight and its change by a user who may close freights.
#include <string>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Frete.h"
#include "billing/detail/Campos.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "expedition/U_Login_Confirmacao.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

namespace {

[[noreturn]] void RecusaFrete(const std::string& texto, vcl::TMsgDlgType tipo = vcl::mtError) {
    vcl::MessageDlg(texto, tipo, {vcl::mbOK}, 0);
    rtl::Abort();
}

bool ConfirmaFrete(const std::string& pergunta) {
    return vcl::MessageDlg(pergunta, vcl::mtConfirmation, vcl::mbYesNo, 0) == vcl::mrYes;
}

double CampoDe(db::TDataSet* ds, const char* campo) {
    if (!ds || !ds->Active() || ds->IsEmpty()) return 0;
    return billing_detail::Numero(ds->FieldByName(campo));
}

std::string TextoDe(db::TDataSet* ds, const char* campo) {
    if (!ds || !ds->Active() || ds->IsEmpty()) return "";
    return ds->FieldByName(campo).AsString();
}

// The destinations of the load's carrier calculation, narrowed by a sector
// condition; with `transbordo`, a transshipment load takes the
// transshipment calculation instead.
std::string DestinoFreteRomaneio(const char* setor, bool transbordo) {
    const std::string calculo =
        transbordo ? "DECODE(NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0), 1, NVL(C0.ID_CALCULO_TRANSBORDO, C0.ID_CALCULO_FRETE), "
                     "C0.ID_CALCULO_FRETE)"
                   : "C0.ID_CALCULO_FRETE";
    return std::string(
        "  FROM KORVA_VEN.ROMANEIO R\n"
        " INNER JOIN KORVA_VEN.TRANSPORTADORA_FRETE_VENDA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        "       AND T.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
        " INNER JOIN KORVA_VEN.CALCULO_FRETE C0 ON C0.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE\n"
        " INNER JOIN KORVA_VEN.CALCULO_FRETE C ON C.ID_CALCULO_FRETE =\n"
        "       ") + calculo + "\n"
        " INNER JOIN KORVA_VEN.PRECO_FRETE_DESTINO D ON D.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO\n"
        " INNER JOIN KORVA_VEN.PRECO_FRETE_DESTINO_ITEM I ON I.ID_PRECO_FRETE_DESTINO = D.ID_PRECO_FRETE_DESTINO\n"
        "       AND " + setor + "\n"
        "  LEFT JOIN KORVA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
        "  LEFT JOIN KORVA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = EQ.CODIGO_TIPO\n"
        " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n";
}

// The table shown: the load's sector; a destination without sector serves
// any, after the sector's own.
const char* const kSetorOuGeral = "(I.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA OR I.ID_SETOR_ENTREGA IS NULL)";
// The kg-band refusal looks at the load's own sector only: a general
// kg-band destination must not block a load whose sector has no item. It
// guards the calculation, which runs on the carrier's own calculation, so a
// transshipment load does not switch it.
const char* const kSetorDoRomaneio = "I.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA";

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::CriaFrete() {
    using namespace vcl;
    Q_ValoresTelaAutomatico = billing_detail::ConsultaNomeada(this, "Q_ValoresTelaAutomatico", {
        "SELECT /*PRG#4407*/",
        "       DECODE(NVL(T.UTILIZA_DESPESAS_DESCARGA, 0), 1, ROUND(NVL(T.VALOR_DESCARGA_TONELADA, 0) / 1000, 2), 0) VALOR_DESCARGA,",
        "       CASE WHEN :QUANTIDADE_PEDIDO > NVL(T.QUANTIDADE_ENTREGA, 0) AND :PAGAR_ENTREGA = 1",
        "            THEN ROUND(NVL(T.VALOR_ENTREGA, 0) / 1000, 2) ELSE 0 END VALOR_ENTREGA,",
        "       DECODE(NVL(I.TIPO_VALOR, 'P'), 'F', 'Valor Frete' || DECODE(:FRETE_ROMANEIO_MESTRE, 1, ' (Fechado)', ''),",
        "                                      'C', 'Frete Combinado' || DECODE(:FRETE_ROMANEIO_MESTRE, 1, ' (Fechado)', ''),",
        "                                      'M', 'Valor Frete (Km)', 'Valor Frete (Kg)') LABEL_FRETE,",
        "       DECODE(:FRETE_ROMANEIO_MESTRE, 1, 'Total Frete (Romaneio)', 'Total Frete') LABEL_TOTAL_FRETE,",
        "       NVL((SELECT MAX(F.VALOR) FROM KORVA_VEN.PRECO_FRETE_DESTINO_FROTA F, KORVA_FRO.EQUIPAMENTO EQ",
        "             WHERE F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM",
        "               AND EQ.CODIGO_EQUIPAMENTO = :codigo_veiculo",
        "               AND F.CODIGO_TIPO_FROTA = EQ.CODIGO_TIPO), 0) VALOR_FRETE,",
        "       NVL(T.UTILIZA_DESPESAS_PEDAGIO, 0) UTILIZA_DESPESAS_PEDAGIO, NVL(T.UTILIZA_DESPESAS_SEGURO, 0) UTILIZA_DESPESAS_SEGURO,",
        "       NVL(T.UTILIZA_DESPESAS_DESCARGA, 0) UTILIZA_DESPESAS_DESCARGA,",
        "       NVL(T.UTILIZA_DESPESAS_ADICIONAIS, 0) UTILIZA_DESPESAS_ADICIONAIS,",
        "       NVL(T.VALOR_PEDAGIO, 0) VALOR_PEDAGIO, NVL(T.VALOR_SEGURO, 0) VALOR_SEGURO,",
        "       NVL(T.VALOR_DESPESAS_ADICIONAIS, 0) VALOR_DESPESAS_ADICIONAIS,",
        "       NVL(T.VALOR_DESCARGA_TONELADA, 0) VALOR_DESCARGA_TONELADA,",
        "       NVL(T.PERMITE_ALTERAR_PEDAGIO, 0) PERMITE_ALTERAR_PEDAGIO, NVL(T.PERMITE_ALTERAR_SEGURO, 0) PERMITE_ALTERAR_SEGURO,",
        "       NVL(T.PERMITE_ALTERAR_DESCARGA, 0) PERMITE_ALTERAR_DESCARGA,",
        "       NVL(T.PERMITE_ALTERAR_DESP_ADICIO, 0) PERMITE_ALTERAR_DESP_ADICIO,",
        "       NVL(T.DESCONSIDERAR_CAPACIDADE, 0) desconsiderar_capacidade",
        "  FROM KORVA_VEN.TRANSPORTADORA_FRETE_VENDA T",
        // Settings without a calculation are no settings: the load keeps its values.
        " INNER JOIN KORVA_VEN.CALCULO_FRETE C ON C.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE",
        "  LEFT JOIN KORVA_VEN.PRECO_FRETE_DESTINO_ITEM I ON I.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO",
        "       AND (I.ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA OR I.ID_SETOR_ENTREGA IS NULL)",
        " WHERE T.SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA",
        "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        " ORDER BY DECODE(I.ID_SETOR_ENTREGA, NULL, 1, 0)",
    });
    for (const char* p : {"QUANTIDADE_PEDIDO", "PAGAR_ENTREGA", "FRETE_ROMANEIO_MESTRE", "codigo_veiculo", "ID_SETOR_ENTREGA",
                          "SEQUENCIAL_TRANSPORTADORA", "CODIGO_EMPRESA"})
        Q_ValoresTelaAutomatico->ParamByName(p).DataType = db::ftFloat;
    Q_ValoresTelaAutomatico->AfterOpen =
        rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_ValoresTelaAutomaticoAfterOpen);
    DS_ValoresTelaAutomatico = Make<db::TDataSource>(this, "DS_ValoresTelaAutomatico");
    DS_ValoresTelaAutomatico->SetDataSet(Q_ValoresTelaAutomatico);

    Q_VerificaTipoTabelaFrete = billing_detail::ConsultaNomeada(this, "Q_VerificaTipoTabelaFrete", {});
    Q_VerificaTipoTabelaFrete->SQL().SetText(std::string("SELECT /*PRG#4407*/ NVL(I.TIPO_VALOR, 'P') TIPO_VALOR\n") +
                                             DestinoFreteRomaneio(kSetorDoRomaneio, false));

    Q_TabelaPreco = billing_detail::ConsultaNomeada(this, "Q_TabelaPreco", {});
    Q_TabelaPreco->SQL().SetText(std::string(
        "SELECT X.*, X.VALOR + X.BONUS_KM + X.BONUS_PESO VALOR_TOTAL_FRETE\n"
        "  FROM (SELECT /*PRG#4407*/ D.ID_PRECO_FRETE_DESTINO || ' - ' || D.DESCRICAO DESCRICAO_TABELA,\n"
        "               TF.DESCRICAO DESCRICAO_FROTA, NVL(I.TIPO_VALOR, 'P') TIPO_VALOR,\n"
        "               DECODE(NVL(I.TIPO_VALOR, 'P'), 'F', 'Valor Fechado', 'P', 'Peso', 'C', 'Combinado',\n"
        "                      'K', 'Faixa Kg', 'M', 'Faixa Km', 'V', 'Tarifa', 'FB', 'Valor Fechado') DESCRICAO_TIPO_VALOR,\n"
        "               NVL(EQ.CAPACIDADE_CARGA, 0) CAPACIDADE_CARGA, NVL(TF.CAPACIDADE_KG, 0) CAPACIDADE_KG,\n"
        "               CASE WHEN NVL(C.TIPO_CALCULO, 0) = 1 THEN\n"
        "                      NVL((SELECT MAX(V.VALOR) FROM KORVA_VEN.V_FRETE_DESTINO_FAIXA_KM V\n"
        "                            WHERE V.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM\n"
        "                              AND :DISTANCIA_KM BETWEEN V.KM_INICIAL AND V.KM_FINAL), 0)\n"
        "                    WHEN NVL(I.TIPO_VALOR, 'P') = 'K' THEN\n"
        "                      NVL((SELECT MAX(K.VALOR) FROM KORVA_VEN.PRECO_FRETE_FAIXA_KG K\n"
        "                            WHERE K.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM\n"
        "                              AND :PESO_LIQUIDO BETWEEN K.PESO_INICIAL AND K.PESO_FINAL), 0)\n"
        "                    ELSE NVL((SELECT MAX(F.VALOR) FROM KORVA_VEN.PRECO_FRETE_DESTINO_FROTA F\n"
        "                               WHERE F.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM\n"
        "                                 AND F.CODIGO_TIPO_FROTA = EQ.CODIGO_TIPO), 0)\n"
        "               END VALOR,\n"
        "               I.FATOR, I.TIPO, :DISTANCIA_KM DISTANCIA_KM_VIAGEM,\n"
        "               NVL((SELECT MAX(FK.VALOR_KM) FROM KORVA_VEN.PRECO_FRETE_FAIXA_KM FK\n"
        "                     WHERE FK.ID_PRECO_FRETE_DESTINO_ITEM = I.ID_PRECO_FRETE_DESTINO_ITEM\n"
        "                       AND :DISTANCIA_KM BETWEEN FK.KM_INICIAL AND FK.KM_FINAL), 0) VALOR_KM,\n"
        "               CASE WHEN NVL(I.FAIXA_KM_INICIAL, 0) < :DISTANCIA_KM\n"
        "                    THEN NVL(I.VALOR_BONUS_KM, 0) * (:DISTANCIA_KM - NVL(I.FAIXA_KM_INICIAL, 0)) ELSE 0 END BONUS_KM,\n"
        "               CASE WHEN NVL(I.PESO_MAXIMO, 0) > 0 AND I.PESO_MAXIMO < :PESO_BRUTO\n"
        "                    THEN NVL(I.VALOR_BONUS_KM_PESO, 0) * (:DISTANCIA_KM - NVL(I.FAIXA_KM_INICIAL, 0)) ELSE 0 END BONUS_PESO,\n"
        "               NVL(I.PESO_MAXIMO, 0) PESO_MAXIMO,\n"
        "               DECODE(I.ID_SETOR_ENTREGA, NULL, 1, 0) ORDEM\n") +
        DestinoFreteRomaneio(kSetorOuGeral, true) + ") X\n ORDER BY X.ORDEM");
    for (const char* p : {"DISTANCIA_KM", "PESO_LIQUIDO", "PESO_BRUTO"}) Q_TabelaPreco->ParamByName(p).DataType = db::ftFloat;
    Q_TabelaPreco->BeforeOpen = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_TabelaPrecoBeforeOpen);
    Q_TabelaPreco->AfterOpen = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::Q_TabelaPrecoAfterOpen);
    DS_TabelaPreco = Make<db::TDataSource>(this, "DS_TabelaPreco");
    DS_TabelaPreco->SetDataSet(Q_TabelaPreco);

    // The "Frete" tab: the values of the load, the weights and the table.
    DS_Romaneio = F_Faturamento ? F_Faturamento->DS_Romaneio : nullptr;
    auto rotulo = [this](TWinControl* pai, const char* nome, const char* texto, int x, int y) {
        return Make<TLabel>(this, pai, nome).Caption(texto).Pos(x, y).Get();
    };
    auto texto = [this](TWinControl* pai, const char* nome, db::TDataSource* fonte, const char* campo, int x, int y) {
        TDBText* t = Make<TDBText>(this, pai, nome).Bounds(x, y, 110, 15);
        t->SetDataSource(fonte);
        t->SetDataField(campo);
        return t;
    };
    auto edit = [this](TDBEdit*& e, TWinControl* pai, const char* nome, const char* campo, int x, int y) {
        e = Make<TDBEdit>(this, pai, nome).Bounds(x, y, 100, 21).TabStop(true);
        e->SetDataSource(DS_Romaneio);
        e->SetDataField(campo);
    };
    lblValorFrete = rotulo(pnlValoresFrete, "lblValorFrete", "Valor Frete (Kg)", 8, 4);
    edit(DBEdit101, pnlValoresFrete, "DBEdit101", "VALOR_FRETE_TABELA", 8, 20);
    rotulo(pnlValoresFrete, "lblValorDescarga", "Descarga", 114, 4);
    edit(edtValorDescarga, pnlValoresFrete, "edtValorDescarga", "VALOR_DESCARGA", 114, 20);
    rotulo(pnlValoresFrete, "lblValorPedagio", "Pedágio", 220, 4);
    edit(edtValorPedagio, pnlValoresFrete, "edtValorPedagio", "VALOR_PEDAGIO", 220, 20);
    rotulo(pnlValoresFrete, "lblValorSeguro", "Seguro", 326, 4);
    edit(edtValorSeguro, pnlValoresFrete, "edtValorSeguro", "VALOR_SEGURO", 326, 20);
    rotulo(pnlValoresFrete, "lblDespesaAdicional", "Despesas Adicionais", 432, 4);
    edit(edtDespesaAdicional, pnlValoresFrete, "edtDespesaAdicional", "DESPESA_ADICIONAL_FRETE", 432, 20);
    chkPagarEntrega =
        Make<TDBCheckBox>(this, pnlValoresFrete, "chkPagarEntrega").Caption("Pagar Taxa No. Entregas").Bounds(540, 22, 170, 17);
    chkPagarEntrega->SetDataSource(DS_Romaneio);
    chkPagarEntrega->SetDataField("PAGAR_ENTREGA");
    chkPagarEntrega->ValueChecked = "1";
    chkPagarEntrega->ValueUnchecked = "0";
    txtValorEntrega = texto(pnlValoresFrete, "txtValorEntrega", DS_ValoresTelaAutomatico, "VALOR_ENTREGA", 716, 24);
    lblTotalFrete = rotulo(pnlValoresFrete, "lblTotalFrete", "Total Frete", 8, 50);
    // The load's freight total: what the order grid puts into the record.
    txtTotalFrete = texto(pnlValoresFrete, "txtTotalFrete", DS_Romaneio, "VALOR_FRETE", 8, 66);
    rotulo(pnlValoresFrete, "lblDistanciaKm", "Distância Km", 114, 50);
    txtDistanciaKm = texto(pnlValoresFrete, "txtDistanciaKm", DS_Distancia_km, "DISTANCIA_KM", 114, 66);
    rotulo(pnlValoresFrete, "lblPesoBruto", "Peso Bruto Romaneio", 220, 50);
    txtPesoBruto = texto(pnlValoresFrete, "txtPesoBruto", DS_PesoBruto, "PESO_BRUTO", 220, 66);
    rotulo(pnlValoresFrete, "lblPesoLiquido", "Peso Liquido Romaneio", 340, 50);
    txtPesoLiquido = texto(pnlValoresFrete, "txtPesoLiquido", DS_PesoBruto, "PESO_LIQUIDO", 340, 66);
    rotulo(pnlValoresFrete, "lblPesoBalancao", "Peso Balanção", 460, 50);
    txtPesoBalancao = texto(pnlValoresFrete, "txtPesoBalancao", DS_Pesagem, "PESO_LIQUIDO", 460, 66);
    rotulo(pnlValoresFrete, "lblValorFreteKg", "Valor Frete (Kg)", 580, 50);
    txtValorFreteKg = texto(pnlValoresFrete, "txtValorFreteKg", DS_ValorFrete, "VALOR_FRETE", 580, 66);

    pnlTopoFrete = Make<TPanel>(this, TBS_frete, "pnlTopoFrete").Align(alTop).Height(119);
    gbTabelaFrete = Make<TGroupBox>(this, pnlTopoFrete, "gbTabelaFrete").Caption("Tabela Preço Frete").Align(alLeft).Width(620);
    gbTabelaFrete->Height = 96;
    txtDescricaoTabela = texto(gbTabelaFrete, "txtDescricaoTabela", DS_TabelaPreco, "DESCRICAO_TABELA", 8, 18);
    txtDescricaoTabela->Width = 300;
    txtDescricaoFrota = texto(gbTabelaFrete, "txtDescricaoFrota", DS_TabelaPreco, "DESCRICAO_FROTA", 320, 18);
    txtTipoValor = texto(gbTabelaFrete, "txtTipoValor", DS_TabelaPreco, "DESCRICAO_TIPO_VALOR", 8, 40);
    txtValorTabela = texto(gbTabelaFrete, "txtValorTabela", DS_TabelaPreco, "VALOR", 130, 40);
    L_PorKm = rotulo(gbTabelaFrete, "L_PorKm", "", 250, 40);
    rotulo(gbTabelaFrete, "lblCapacidade", "Capacidade", 8, 62);
    txtCapacidade = texto(gbTabelaFrete, "txtCapacidade", DS_TabelaPreco, "CAPACIDADE_CARGA", 80, 62);
    lblFaixa = rotulo(gbTabelaFrete, "lblFaixa", "Faixa:", 200, 62);
    txtDistanciaKmViagem = texto(gbTabelaFrete, "txtDistanciaKmViagem", DS_TabelaPreco, "DISTANCIA_KM_VIAGEM", 240, 62);
    lblKm = rotulo(gbTabelaFrete, "lblKm", "Km", 350, 62);
    lblRS = rotulo(gbTabelaFrete, "lblRS", "R$", 380, 62);
    txtValorKm = texto(gbTabelaFrete, "txtValorKm", DS_TabelaPreco, "VALOR_KM", 400, 62);
    lblPorKmFaixa = rotulo(gbTabelaFrete, "lblPorKmFaixa", "por Km", 510, 62);
    pnBonusKm = Make<TPanel>(this, pnlTopoFrete, "pnBonusKm").Align(alClient).Visible(false);
    rotulo(pnBonusKm, "lblValorFechado", "Valor Fechado", 8, 4);
    texto(pnBonusKm, "txtBonusValor", DS_TabelaPreco, "VALOR", 110, 4);
    rotulo(pnBonusKm, "lblBonusKm", "Bônus KM", 8, 24);
    texto(pnBonusKm, "txtBonusKm", DS_TabelaPreco, "BONUS_KM", 110, 24);
    rotulo(pnBonusKm, "lblBonusPeso", "Bônus Peso", 8, 44);
    texto(pnBonusKm, "txtBonusPeso", DS_TabelaPreco, "BONUS_PESO", 110, 44);
    rotulo(pnBonusKm, "lblTotalBonus", "Total Frete", 8, 64);
    texto(pnBonusKm, "txtTotalBonus", DS_TabelaPreco, "VALOR_TOTAL_FRETE", 110, 64);
    lblPesoAcima = rotulo(pnBonusKm, "lblPesoAcima", "", 8, 84);
    pnlBotoesFrete = Make<TPanel>(this, TBS_frete, "pnlBotoesFrete").Bounds(0, 461, 400, 34);
    b_AlterarFrete = Make<TSpeedButton>(this, pnlBotoesFrete, "b_AlterarFrete")
                         .Caption("&Alterar")
                         .Hint("Alterar o frete")
                         .ShowHint(true)
                         .Bounds(8, 4, 90, 26);

    DBEdit101->OnExit = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::DBEdit101Exit);
    b_CalcularFrete->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick);
    b_FecharFrete->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick);
    b_AlterarFrete->OnClick = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick);
    pgc_dados_gerais->OnChange = rtl::Bind(this, &TF_Faturamento_Detalhe_Romaneio::pgc_dados_geraisChange);
}

// ---- reading the settings -------------------------------------------------------------------

bool TF_Faturamento_Detalhe_Romaneio::modoFrete() const { return F_Faturamento && F_Faturamento->frete; }

bool TF_Faturamento_Detalhe_Romaneio::frete_romaneio_mestre() const {
    return ParametroNumero("frete_romaneio_mestre") == 1;
}

bool TF_Faturamento_Detalhe_Romaneio::permiteFechamentoFrete() {
    Q_Funcionario->Close();
    Q_Funcionario->Open();
    return CampoDe(Q_Funcionario, "permite_fechamento_frete_venda") == 1;
}

bool TF_Faturamento_Detalhe_Romaneio::fecharFreteBloqueado() {
    const double automatico = ParametroNumero("calcula_frete_automatico");
    const int modo = static_cast<int>(billing_detail::Numero(Campo("CODIGO_MODALIDADE_FRETE")));
    if (automatico == 1) return !(modo == 1 && permiteFechamentoFrete());
    return automatico == 0 && modo == 1 && !permiteFechamentoFrete();
}

void TF_Faturamento_Detalhe_Romaneio::AbreConsultasFrete() {
    for (db::TQuery* q : {Qr_TipoTabelaFrete, Q_Distancia_km, Q_TabelaPreco}) {
        q->Close();
        q->Open();
    }
}

void TF_Faturamento_Detalhe_Romaneio::Q_TabelaPrecoBeforeOpen(db::TDataSet&) {
    Q_TabelaPreco->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    Q_TabelaPreco->ParamByName("DISTANCIA_KM").SetAsFloat(CampoDe(Q_Distancia_km, "DISTANCIA_KM"));
    if (!Q_PesoBruto->Active()) Q_PesoBruto->Open();
    Q_TabelaPreco->ParamByName("PESO_LIQUIDO").SetAsFloat(CampoDe(Q_PesoBruto, "PESO_LIQUIDO"));
    Q_TabelaPreco->ParamByName("PESO_BRUTO").SetAsFloat(CampoDe(Q_PesoBruto, "PESO_BRUTO"));
}

void TF_Faturamento_Detalhe_Romaneio::Q_TabelaPrecoAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"CAPACIDADE_CARGA", "CAPACIDADE_KG"}, ",0.000");
    billing_detail::Formato(DataSet, {"VALOR", "BONUS_KM", "BONUS_PESO", "VALOR_TOTAL_FRETE", "DISTANCIA_KM_VIAGEM", "VALOR_KM"},
                            "##,###,##0.00");
    lblPesoAcima->SetCaption("(Acima Peso Combinado " + rtl::FormatFloat("#,##0.000", CampoDe(&DataSet, "PESO_MAXIMO")) +
                             " Kg)");
}

void TF_Faturamento_Detalhe_Romaneio::Q_ValoresTelaAutomaticoAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"VALOR_DESCARGA", "VALOR_ENTREGA"}, ",0.00");
}

void TF_Faturamento_Detalhe_Romaneio::ExibeCapacidade() {
    txtCapacidade->SetDataField(billing_detail::Numero(Campo("CODIGO_VEICULO")) > 0 ? "CAPACIDADE_CARGA" : "CAPACIDADE_KG");
}

// The table panel by the value type: per kilometre shows its factor, a
// tariff its band, a closed value with bonus its bonus panel.
void TF_Faturamento_Detalhe_Romaneio::LayoutTabelaFrete(bool Habilitando) {
    const std::string tipoValor = TextoDe(Q_TabelaPreco, "TIPO_VALOR");
    const std::initializer_list<vcl::TControl*> faixa = {lblFaixa, txtDistanciaKmViagem, lblKm, lblRS, txtValorKm,
                                                         lblPorKmFaixa};
    if (tipoValor == "M") {
        txtValorTabela->SetVisible(false);
        L_PorKm->SetVisible(true);
        const std::string fator = TextoDe(Q_TabelaPreco, "FATOR");
        const std::string tipo = TextoDe(Q_TabelaPreco, "TIPO");
        if (tipo == "R") L_PorKm->SetCaption("- Fator:" + fator + " Peso Real(Bruto) qdo acima da capacidade");
        if (tipo == "C") L_PorKm->SetCaption("- Fator:" + fator + " Capacidade Frota");
    } else if (Habilitando) {
        txtValorTabela->SetVisible(true);
        L_PorKm->SetVisible(false);
    } else if (tipoValor == "V") {
        txtTipoValor->SetVisible(true);
        txtValorTabela->SetVisible(true);
        for (vcl::TControl* c : faixa) c->SetVisible(true);
    } else {
        for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{L_PorKm, txtValorTabela, txtTipoValor})
            c->SetVisible(false);
        for (vcl::TControl* c : faixa) c->SetVisible(false);
    }
    if (tipoValor == "FB") {
        pnBonusKm->SetVisible(true);
        pnlTopoFrete->Height = 177;
        gbTabelaFrete->Height = 165;
        pnlBotoesFrete->Top = 517;
        txtValorTabela->SetVisible(false);
        txtTipoValor->SetVisible(false);
    } else {
        pnBonusKm->SetVisible(false);
        pnlTopoFrete->Height = 119;
        gbTabelaFrete->Height = 96;
        pnlBotoesFrete->Top = 461;
        if (Habilitando) {
            txtValorTabela->SetVisible(true);
            txtTipoValor->SetVisible(true);
        }
    }
}

// ---- the buttons and the tab --------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::HabilitaBotoesFrete() {
    const double automatico = ParametroNumero("calcula_frete_automatico");
    const int modo = static_cast<int>(billing_detail::Numero(Campo("CODIGO_MODALIDADE_FRETE")));
    const bool exibeFechar = ParametroNumero("validar_frete_prev_realizado") == 0;
    const bool emFrete = modoFrete();
    auto colunasCliente = [&](bool editaveis) {
        if (!emFrete) return;
        grdFreteAutomaticoDBTableView1VALOR_FRETE->Options.Editing = editaveis;
        grdFreteAutomaticoDBTableView1RATEIO_FRETE->Options.Editing = editaveis;
    };
    if (automatico == 1) {
        const bool permite = !fecharFreteBloqueado();
        if (!permite) {
            // Another modality, or a user who may not close freights.
            b_CalcularFrete->SetEnabled(false);
            b_FecharFrete->SetCaption("Fechar Frete");
            b_FecharFrete->SetEnabled(false);
            b_AlterarFrete->SetEnabled(false);
            TBS_frete->SetEnabled(false);
            Panel1->SetEnabled(modo != 1);
            colunasCliente(true);
        } else if (Campo("DATA_FECHAMENTO_FRETE").IsNull()) {
            for (vcl::TControl* c :
                 std::initializer_list<vcl::TControl*>{b_CalcularFrete, b_FecharFrete, b_AlterarFrete, TBS_frete})
                c->SetEnabled(true);
            b_FecharFrete->SetCaption("Fechar Frete");
            if (exibeFechar) b_FecharFrete->SetVisible(true);
            AbreConsultasFrete();
            LayoutTabelaFrete(true);
            ExibeCapacidade();
            Panel1->SetEnabled(true);
            colunasCliente(true);
            if (TextoDe(Q_TabelaPreco, "TIPO_VALOR") != "V")
                for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{lblFaixa, txtDistanciaKmViagem, lblKm, lblRS,
                                                                              txtValorKm, lblPorKmFaixa})
                    c->SetVisible(false);
        } else {
            b_CalcularFrete->SetEnabled(false);
            b_FecharFrete->SetCaption("Reabrir Frete");
            b_FecharFrete->SetEnabled(true);
            if (exibeFechar) b_FecharFrete->SetVisible(true);
            for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{b_AlterarFrete, TBS_frete, Panel1})
                c->SetEnabled(false);
            colunasCliente(false);
        }
        // A single order of a load the issuer or the sender pays keeps its
        // apportionment writable.
        if ((modo == 0 || modo == 3) && emFrete && Q_FretePedidoAutomatico->Active() &&
            Q_FretePedidoAutomatico->RecordCount() == 1)
            grdFreteAutomaticoDBTableView1RATEIO_FRETE->Options.Editing = true;
    } else if (automatico == 0 && modo == 1) {
        if (!fecharFreteBloqueado()) {
            b_FecharFrete->SetEnabled(true);
            b_FecharFrete->SetCaption(Campo("DATA_FECHAMENTO_FRETE").IsNull() ? "Fechar Frete" : "Reabrir Frete");
            if (exibeFechar) b_FecharFrete->SetVisible(true);
        } else {
            b_FecharFrete->SetCaption("Fechar Frete");
            b_FecharFrete->SetEnabled(false);
        }
    }
    // Without update rights the freight buttons stay grey as the read-only
    // screen shows them, whatever this user may do with freights.
    if (NO_Update)
        for (vcl::TSpeedButton* b : {b_CalcularFrete, b_FecharFrete, b_AlterarFrete}) b->SetEnabled(false);
}

void TF_Faturamento_Detalhe_Romaneio::AtualizaValoresTela() {
    vPermiteAlterarPedagio = vPermiteAlterarSeguro = vPermiteAlterarDescarga = vPermiteAlterarDespAdic = false;
    if (!Q_Parametros->Active() || MainTable->State() != db::dsEdit || !Q_FretePedidoAutomatico->Active() ||
        ParametroNumero("calcula_frete_automatico") != 1)
        return;
    // 2. The carrier's settings for the load.
    db::TQuery& v = *Q_ValoresTelaAutomatico;
    v.Close();
    v.ParamByName("QUANTIDADE_PEDIDO").SetAsFloat(CampoDe(Q_FretePedidoAutomatico, "QUANTIDADE_PEDIDO"));
    v.ParamByName("PAGAR_ENTREGA").SetAsFloat(billing_detail::Numero(Campo("PAGAR_ENTREGA")) == 1 ? 1 : 0);
    v.ParamByName("FRETE_ROMANEIO_MESTRE").SetAsFloat(frete_romaneio_mestre() ? 1 : 0);
    v.ParamByName("codigo_veiculo").SetAsFloat(billing_detail::Numero(Campo("CODIGO_VEICULO")));
    v.ParamByName("ID_SETOR_ENTREGA").SetAsFloat(billing_detail::Numero(Campo("ID_SETOR_ENTREGA")));
    v.ParamByName("CODIGO_EMPRESA").SetAsFloat(billing_detail::Numero(Campo("CODIGO_EMPRESA")));
    v.ParamByName("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(billing_detail::Numero(Campo("SEQUENCIAL_TRANSPORTADORA")));
    v.Open();
    Qr_TipoTabelaFrete->Close();
    Qr_TipoTabelaFrete->Open();
    if (v.IsEmpty()) return;
    // 3 and 4.
    auto permite = [&](const char* utiliza, const char* altera) {
        return CampoDe(&v, utiliza) == 1 && CampoDe(&v, altera) == 1;
    };
    vPermiteAlterarPedagio = permite("UTILIZA_DESPESAS_PEDAGIO", "PERMITE_ALTERAR_PEDAGIO");
    vPermiteAlterarSeguro = permite("UTILIZA_DESPESAS_SEGURO", "PERMITE_ALTERAR_SEGURO");
    vPermiteAlterarDescarga = permite("UTILIZA_DESPESAS_DESCARGA", "PERMITE_ALTERAR_DESCARGA");
    vPermiteAlterarDespAdic = permite("UTILIZA_DESPESAS_ADICIONAIS", "PERMITE_ALTERAR_DESP_ADICIO");
    lblValorFrete->SetCaption(TextoDe(&v, "LABEL_FRETE"));
    lblTotalFrete->SetCaption(TextoDe(&v, "LABEL_TOTAL_FRETE"));
    // 5. A closed or changed freight keeps its values.
    if (!Campo("DATA_FECHAMENTO_FRETE").IsNull() || !billing_detail::Vazio(Campo("JUSTIFICATIVA_ALTERACAO_FRETE"))) return;
    // 6 and 7.
    if (CampoDe(Qr_TipoTabelaFrete, "TIPO_CALCULO_TABELA_FRETE") == 1)
        Campo("VALOR_FRETE_TABELA").SetAsFloat(CampoDe(Qr_TipoTabelaFrete, "VALOR_FRETE_ROMANEIO_FAIXA_KM"));
    else if (frete_romaneio_mestre())
        atualizaFreteFechadoRomaneioMestre(static_cast<int>(Campo("SEQUENCIAL_ROMANEIO").AsFloat()), false);
    else
        Campo("VALOR_FRETE_TABELA").SetAsFloat(CampoDe(&v, "VALOR_FRETE"));
    EditaRomaneio();
    Campo("VALOR_PEDAGIO").SetAsFloat(CampoDe(&v, "VALOR_PEDAGIO"));
    Campo("VALOR_SEGURO").SetAsFloat(CampoDe(&v, "VALOR_SEGURO"));
    Campo("DESPESA_ADICIONAL_FRETE").SetAsFloat(CampoDe(&v, "VALOR_DESPESAS_ADICIONAIS"));
    // 8. Unloading by the tonne of the vehicle's capacity, or of the weight
    // when the load is heavier or the carrier ignores capacity.
    Q_PesoBruto->Close();
    Q_PesoBruto->Open();
    const double tonelada = CampoDe(&v, "VALOR_DESCARGA_TONELADA") / 1000;
    const double capacidade = billing_detail::Numero(Campo("CAPACIDADE_CARGA"));
    const double pesoBruto = CampoDe(Q_PesoBruto, "PESO_BRUTO");
    Campo("VALOR_DESCARGA")
        .SetAsFloat(capacidade >= pesoBruto && CampoDe(&v, "desconsiderar_capacidade") != 1 ? tonelada * capacidade
                                                                                           : tonelada * pesoBruto);
}

void TF_Faturamento_Detalhe_Romaneio::atualizaFreteFechadoRomaneioMestre(int SequencialRomaneio, bool Calculo) {
    if (!frete_romaneio_mestre()) return;
    if (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert) {
        Campo("VALOR_FRETE_TABELA").SetAsFloat(0);
        GravaRomaneio();
    }
    db::TQuery v;
    billing_detail::Linhas(&v, {"SELECT /*PRG#4407*/ r.sequencial_transportadora, r.id_setor_entrega,",
                                "       e.codigo_tipo codigo_tipo_frota",
                                "  FROM korva_ven.romaneio r, korva_fro.equipamento e",
                                " WHERE r.sequencial_romaneio = :p_sequencial_romaneio",
                                "   AND e.codigo_equipamento = r.codigo_veiculo"});
    v.ParamByName("p_sequencial_romaneio").SetAsFloat(SequencialRomaneio);
    v.Open();
    if (v.IsEmpty()) return;
    db::TQuery f;
    f.SetDatabaseName("Data_Base");
    f.SQL().Add(" select korva_ven.pkg_romaneio.valor_frete_fechado@master(:p_sequencial_romaneio,:p_equencial_transportadora, "
                ":p_id_setor_entrega, :p_codigo_tipo_frota" +
                std::string(Calculo ? ", 1" : "") + ") valor_frete from korva.config_korva ");
    auto inteiro = [&](const char* c) { return static_cast<int64_t>(billing_detail::Numero(v.FieldByName(c))); };
    f.ParamByName("p_sequencial_romaneio").SetAsInteger(SequencialRomaneio);
    f.ParamByName("p_equencial_transportadora").SetAsInteger(inteiro("sequencial_transportadora"));
    f.ParamByName("p_id_setor_entrega").SetAsInteger(inteiro("id_setor_entrega"));
    f.ParamByName("p_codigo_tipo_frota").SetAsInteger(inteiro("codigo_tipo_frota"));
    f.Open();
    EditaRomaneio();
    Campo("VALOR_FRETE_TABELA").SetAsFloat(f.IsEmpty() ? 0 : billing_detail::Numero(f.FieldByName("valor_frete")));
    GravaRomaneio();
}

void TF_Faturamento_Detalhe_Romaneio::b_CalcularFreteClick(rtl::TObject*) {
    if (!ConfirmaFrete("Deseja calcular o frete ?")) return;
    if (MainTable->State() == db::dsEdit) GravaRomaneio();
    Q_VerificaTipoTabelaFrete->Close();
    Q_VerificaTipoTabelaFrete->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    Q_VerificaTipoTabelaFrete->Open();
    if (TextoDe(Q_VerificaTipoTabelaFrete, "TIPO_VALOR") == "K")
        RecusaFrete("ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser calculado somente no "
                    "programa de Fechamento Frete Venda.");
    atualizaFreteFechadoRomaneioMestre(static_cast<int>(Campo("SEQUENCIAL_ROMANEIO").AsFloat()), true);
    if (!Campo("DATA_FECHAMENTO_FRETE").IsNull())
        RecusaFrete("ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para realizar esta operação "
                    "deverá ser desfeito o fechamento do mesmo !");
    if (billing_detail::Numero(Campo("VALOR_FRETE_TABELA")) == 0)
        RecusaFrete("ATENÇÃO: Para calcular o frete é necessário informar o " + lblValorFrete->Caption() +
                    ", existente no quadro \"Fretes\" !");
    validarFreteContainer(false);
    if (Q_FretePedidoAutomatico->Active() && Q_FretePedidoAutomatico->State() == db::dsEdit)
        Q_FretePedidoAutomatico->Post();
    db::TQuery calculo;
    billing_detail::Linhas(&calculo,
                           {"BEGIN", "  KORVA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO(:SEQUENCIAL_ROMANEIO); ", "END;"});
    calculo.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    calculo.ExecSQL();
    for (db::TQuery* q : {Q_FretePedidoAutomatico, Qr_TipoTabelaFrete, Q_Distancia_km, Q_ValorFrete}) {
        q->Close();
        q->Open();
    }
    vcl::MessageDlg("Frete Calculado !", vcl::mtInformation, {vcl::mbOK}, 0);
    Q_TabelaPreco->Close();
    Q_TabelaPreco->Open();
}

void TF_Faturamento_Detalhe_Romaneio::b_FecharFreteClick(rtl::TObject*) {
    if (billing_detail::Vazio(Campo("SEQUENCIAL_TRANSPORTADORA")))
        RecusaFrete("Atenção! É necessário informar a Transportadora. Por favor verifique.", vcl::mtWarning);
    if (billing_detail::Vazio(Campo("CODIGO_VEICULO")))
        RecusaFrete("Atenção! É necessário informar o Veículo. Por favor verifique.", vcl::mtWarning);
    const bool fechar = Campo("DATA_FECHAMENTO_FRETE").IsNull();
    if (!ConfirmaFrete(fechar ? "Deseja fechar o cálculo do frete ?" : "Deseja desfazer o fechamento do cálculo do frete ?"))
        return;
    if (MainTable->State() != db::dsEdit) return;
    if (fechar) {
        Campo("DATA_FECHAMENTO_FRETE").SetAsDateTime(U_KORVA::RetornaDataServidor());
        Campo("USUARIO_FECHAMENTO_FRETE").SetAsString(U_KORVA::RetornaUsuario());
    } else {
        Campo("DATA_FECHAMENTO_FRETE").Clear();
        Campo("USUARIO_FECHAMENTO_FRETE").Clear();
    }
    GravaRomaneio();
    HabilitaBotoesFrete();
}

void TF_Faturamento_Detalhe_Romaneio::b_AlterarFreteClick(rtl::TObject*) {
    if (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert) GravaRomaneio();
    auto* login = vcl::CreateForm<TF_Login_Confirmacao>(this, F_Login_Confirmacao);
    struct LiberaLogin {
        TF_Login_Confirmacao* f;
        ~LiberaLogin() { f->Free(); }
    } liberaLogin{login};
    login->ShowModal();
    if (login->conectou != 1) return;
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT /*PRG#4407*/ f.permite_fechamento_frete_venda FROM korva_rh.funcionario f "
                                "WHERE username = :usuario"});
    q.ParamByName("usuario").SetAsString(login->current_user);
    q.Open();
    if (q.IsEmpty() || billing_detail::Numero(q.Fields(0)) == 0) RecusaFrete("Usuário sem permissão para alterar o frete !");
    // The workspace's save demands a justification while this flag is up;
    // it comes down whatever the dialog does.
    struct Sinaliza {
        Sinaliza() {
            if (F_Faturamento) F_Faturamento->GravandoFreteRomaneio = true;
        }
        ~Sinaliza() {
            if (F_Faturamento) F_Faturamento->GravandoFreteRomaneio = false;
        }
    };
    {
        Sinaliza sinal;
        auto* valor = vcl::CreateForm<TF_Faturamento_Detalhe_Romaneio_Frete>(this, F_Faturamento_Detalhe_Romaneio_Frete);
        struct LiberaValor {
            TF_Faturamento_Detalhe_Romaneio_Frete* f;
            ~LiberaValor() { f->Free(); }
        } liberaValor{valor};
        valor->AlteraRegistro(MainTable);
    }
    EditaRomaneio();
}

void TF_Faturamento_Detalhe_Romaneio::pgc_dados_geraisChange(rtl::TObject*) {
    if (pgc_dados_gerais->ActivePage() != TBS_frete || !TBS_frete->TabVisible()) return;
    if (MainTable->State() == db::dsEdit) GravaRomaneio();
    AtualizaValoresTela();
    HabilitaBotoesFrete();
    Q_PesoBruto->Close();
    Q_PesoBruto->Open();
    AbreConsultasFrete();
    LayoutTabelaFrete(false);
    ExibeCapacidade();
}

// ---- the automatic grid's events ------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"VALOR_FRETE", "FRETE_BASE_ICMS_RETENCAO"}, ",0.0000");
    billing_detail::Formato(DataSet,
                            {"PESO_BRUTO", "VALOR_FRETE_TOTAL", "FRETE_ALIQUOTA_ICMS_RETENCAO", "FRETE_VALOR_ICMS_RETENCAO",
                             "VALOR_FRETE_PAGAR", "VALOR_FRETE_PAGAR_TOTAL"},
                            ",0.00");
    FreteSegueFretePedidos(DataSet, "VALOR_FRETE_PAGAR_TOTAL");
}

void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterPost(db::TDataSet& DataSet) {
    db::TDatabase* banco = Q_FretePedidoAutomatico->Database();
    DataSet.ApplyUpdates();
    if (banco && banco->InTransaction()) banco->Commit();
    DataSet.CommitUpdates();
}

void TF_Faturamento_Detalhe_Romaneio::Q_FretePedidoAutomaticoAfterScroll(db::TDataSet& DataSet) {
    if (grdFreteAutomaticoDBTableView1VALOR_FRETE)
        grdFreteAutomaticoDBTableView1VALOR_FRETE->Options.Editing =
            billing_detail::Numero(DataSet.FieldByName("HABILITA_FRETE_CLIENTE")) == 1 &&
            Campo("DATA_FECHAMENTO_FRETE").IsNull();
}
