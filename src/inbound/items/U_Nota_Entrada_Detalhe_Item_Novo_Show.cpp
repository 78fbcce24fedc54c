// The inbound item screen's show step: run at every show and after "&Novo",
// it prepares the tabs, panels and fields for the item, the invoice, its
// entry category and the company, opens the item's datasets and puts the
// tax fields into their computed state.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_item;
using inbound_detalhe::Reabre;
using inbound_detalhe::Tem;

namespace {

double CampoCategoria(const char* campo) { return Numero(CampoCategoriaNota(campo)); }

}  // namespace

bool TF_Nota_Entrada_Detalhe_Item_Novo::verificaDifalCTe() {
    db::TQuery& n = Nota();
    if (Texto(n, "CODIGO_MODELO_DOCUMENTO") != "57") return false;
    foundation_detail::Consulta c;
    c.Linha("SELECT /*PRG #1757*/ KORVA_MAT.PKG_ITEM_ENTRADA.CALCULA_DIFAL_CTE(:SEQUENCIAL_NOTA_ENTRADA) CALCULA")
        .Linha("  FROM KORVA.DUAL");
    c.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    c.Open();
    return Numero(c.FieldByName("CALCULA").Value()) > 0;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::carregaCreditoCategoria(int& CreditaICMS, int& CreditaIPI) {
    foundation_detail::Consulta c;
    c.Linha("SELECT /*PRG #1757*/ NVL(credita_icms,0) CREDITA_ICMS, NVL(credita_ipi,0) CREDITA_IPI")
        .Linha("  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :sequencial_categoria_entrada");
    c.ParamByName("sequencial_categoria_entrada").SetValue(Nota().FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
    c.Open();
    CreditaICMS = c.IsEmpty() ? 0 : int(Numero(c.FieldByName("CREDITA_ICMS").Value()));
    CreditaIPI = c.IsEmpty() ? 0 : int(Numero(c.FieldByName("CREDITA_IPI").Value()));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::posicionaPaineisNotaRemessa() {
    const bool remessa =
        F_Nota_Entrada_Detalhe_Novo && F_Nota_Entrada_Detalhe_Novo->vRealizaApontamentoRetornoNotaRemessa == 1;
    pnlNotaSaida->SetVisible(remessa);
    vcl::TPanel* ultimo = pnlCodigoProduto;
    if (remessa) {
        pnlNotaSaida->Left = pnlCodigoProduto->Left + pnlCodigoProduto->Width;
        ultimo = pnlNotaSaida;
    }
    pnlFabricante->Left = ultimo->Left + ultimo->Width;
    pnlAplicacaoDireta->Left = pnlFabricante->Left + pnlFabricante->Width;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::bloqueiaColunasLote(bool Bloqueia) {
    if (!Bloqueia) return;
    for (int k = 0; k < grdLote->Columns.Count(); ++k) {
        vcl::TColumn* c = grdLote->Columns[k];
        c->ReadOnly = c->FieldName != "DATA_VALIDADE";
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::FormShow(rtl::TObject* Sender) {
    using namespace vcl;
    TF_Nota_Entrada_Detalhe_Novo* d = F_Nota_Entrada_Detalhe_Novo;
    db::TQuery& i = *MainTable;
    db::TQuery& n = Nota();
    const bool novo = i.State() == db::dsInsert;
    const bool edita = i.State() == db::dsEdit;
    const rtl::Variant chaveNota = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    const std::string situacao = Texto(n, "SITUACAO");
    const bool fechada = SituacaoEm(n, {"C", "F", "O", "R"});
    const bool finalizada = SituacaoEm(n, {"F", "O"});
    const double pais = PaisEmpresa();

    semPergunta_ = false;
    // 1
    Reabre(Q_FormatoICMSSTRetido, {});
    // 2
    executaVerificaSituacao = false;
    vCalculaQtdeEstoque = true;
    V_CodigoTipoTributacao = 0;
    V_Diferimento = 0;
    V_CodigoTipoReducao = 0;
    V_CodigoSituacaoTributaria.clear();
    V_SituacaoTributariaIcmsOrigemMonofasica = false;
    V_TributacaoMonofasica = false;
    v_aliquota_adrem_icms = 0;
    v_indice_mistura = 0;
    V_CteDifal = verificaDifalCTe();
    V_Categoria_CreditaICMS = 0;
    V_Categoria_CreditaIPI = 0;
    vHabilitaCheck = false;
    RestauraCamposImpostos();
    // The supplier's code is typed per item and bound to no column: the
    // previous item's text must not reach this one.
    Edit1->SetText("");
    // 3
    bool qtdeDigitada = false;
    if (d && d->vInformarQtdeAuxMovEstoque == 1) {
        Reabre(d->Q_ItemPedidoBO, {{"sequencial_nota_entrada", chaveNota}});
        if (!Tem(d->Q_ItemPedidoBO)) {
            qtdeDigitada = true;
            vCalculaQtdeEstoque = false;
        }
    }
    // 4 to 6
    auto liberaUnidadeCaixaIpi = [&] {
        for (TWinControl* c : {static_cast<TWinControl*>(DBLookupComboBox1), static_cast<TWinControl*>(DBEdit19),
                               static_cast<TWinControl*>(DBEdit15)})
            c->SetEnabled(true);
        DBEdit19->ReadOnly = false;
        DBEdit15->ReadOnly = false;
    };
    TWinControl* const fcp[] = {Edt_BaseFCPST, Edt_AliquotaFCPST, Edt_ValorFCPST,
                                Edt_BaseFCPSTRet, Edt_AliquotaFCPSTRet, Edt_ValorFCPSTRet};
    const int importada = int(Numero(n, "IMPORTADA"));
    if (importada == 1 && !fechada) {
        U_KORVA::HabilitaControles(pnlCodigo, false);
        U_KORVA::HabilitaControles(pnlValores, false);
        liberaUnidadeCaixaIpi();
    } else if (!fechada) {
        for (TWinControl* c : {static_cast<TWinControl*>(Panel1), static_cast<TWinControl*>(PageControl1),
                               static_cast<TWinControl*>(pnlCodigo), static_cast<TWinControl*>(pnlValores)})
            U_KORVA::HabilitaControles(c, true);
        MenuItem1->SetEnabled(true);
        MenuItem2->SetEnabled(true);
        DBLCBFormatoICMSST->SetEnabled(true);
        for (TWinControl* c : fcp) c->SetEnabled(true);
    }
    // Any closed-type invoice, imported or not: an imported one is locked by
    // neither branch above, and its code and value panels are outside what
    // a finished situation locks, so it would keep the previous item's state.
    if (fechada) {
        U_KORVA::HabilitaControles(pnlCodigo, false);
        U_KORVA::HabilitaControles(pnlValores, false);
        liberaUnidadeCaixaIpi();
        for (TWinControl* c : fcp) c->SetEnabled(false);
    }
    // 7
    const bool iva = pais == 5860;
    for (TControl* c : {static_cast<TControl*>(cbIcms), static_cast<TControl*>(cbIpi),
                        static_cast<TControl*>(cbPis), static_cast<TControl*>(cbCofins),
                        static_cast<TControl*>(CBICMSST), static_cast<TControl*>(cbxDifAliquota)})
        c->SetVisible(!iva);
    lblCustoMedio->Top = iva ? 17 : 68;
    DBEditCustoMedio->Top = iva ? 13 : 64;
    gbEstoque->Height = iva ? 45 : 89;
    for (TTabSheet* t : {tsICMS, tsICMSST, tsIPI, tsPISCOFINS, tsISS}) t->SetTabVisible(!iva);
    tsIVA->SetTabVisible(iva);
    PageControl4->SetActivePage(iva ? tsIVA : tsICMS);
    // 8
    carregaCreditoCategoria(V_Categoria_CreditaICMS, V_Categoria_CreditaIPI);
    // 9: the origin rate the query derives from the internal rate and the difference
    if (MainEditando() && rtl::Trim(Texto(i, "ALIQUOTA_ESTADO_ORIGEM")).empty()) {
        const double diferencial = Numero(i, "DIFERENCIAL_ALIQUOTA"), interno = Numero(i, "ALIQUOTA_ICMS_INTERNO");
        if (diferencial > 0 && interno > 0 && interno - diferencial > 0)
            i.FieldByName("ALIQUOTA_ESTADO_ORIGEM").SetValue(interno - diferencial);
    }
    // 10
    auto par = [&](rtl::Variant& a, rtl::Variant& b, const char* coluna) { a = b = ValorOuZero(i, coluna); };
    par(valor_total_Old, valor_total_New, "VALOR_MERCADORIA");
    par(valor_frete_Old, valor_frete_New, "VALOR_FRETE");
    par(quantidade_Old, quantidade_new, "QUANTIDADE_CONVERSAO");
    par(valor_unitario_Old, valor_unitario_new, "VALOR_UNITARIO_ITEM");
    par(valor_ipi_Old, valor_ipi_New, "VALOR_IPI");
    par(desconto_Old, desconto_New, "PERCENTUAL_DESCONTO_ITEM");
    par(qtde_caixas_Old, qtde_caixas_New, "QUANTIDADE_CAIXA");
    par(base_Old, base_New, "BASE_CALCULO_ICMS");
    par(aliq_Old, aliq_New, "ICMS");
    par(aliq_red_Old, aliq_red_New, "REDUCAO_ICMS");
    // The situation codes are remembered as the text their exits compare
    // with (empty when null): a 0 there would read as a changed code and
    // re-set the item's credit boxes on a mere show.
    auto codigo = [&](rtl::Variant& a, rtl::Variant& b, const char* coluna) { a = b = rtl::Trim(Texto(i, coluna)); };
    codigo(sit_trib_Old, sit_trib_New, "CODIGO_SITUACAO_TRIBUTARIA");
    codigo(sit_trib_pis_cofins_old, sit_trib_pis_cofins_new, "SITUACAO_TRIBUTARIA_PIS");
    codigo(sitTribIPIOld, sitTribIPINew, "SITUACAO_TRIBUTARIA_IPI");
    par(valorDescontoOld, valorDescontoNew, "VALOR_DESCONTO_ITEM");
    par(valorBaseCiapOld, valorBaseCiapNew, "VALOR_BASE_CIAP_BEM");
    par(Custo_medio_unit_old, Custo_medio_unit_new, "VALOR_UNITARIO");
    par(aliq_Desoneracao_Old, aliq_Desoneracao_New, "ALIQUOTA_DESONERACAO");
    par(aliq_estado_origem_old, aliq_estado_origem_new, "ALIQUOTA_ESTADO_ORIGEM");
    par(aliq_icms_interno_old, aliq_icms_interno_new, "ALIQUOTA_ICMS_INTERNO");
    par(qBCMonoReten_Old, qBCMonoReten_New, "QBCMONORETEN");
    par(adRemICMSReten_Old, adRemICMSReten_New, "ADREMICMSRETEN");
    par(vICMSMonoReten_Old, vICMSMonoReten_New, "VICMSMONORETEN");
    par(qBCMonoRet_Old, qBCMonoRet_New, "QBCMONORET");
    par(adRemICMSRet_Old, adRemICMSRet_New, "ADREMICMSRET");
    par(vICMSMonoRet_Old, vICMSMonoRet_New, "VICMSMONORET");
    par(PercentualDestino_Old, PercentualDestino_New, "PERCENTUAL_DESTINO");
    qtd_compra_old = ValorOuZero(i, "QUANTIDADE_CONVERSAO");
    qtd_estoque_old = ValorOuZero(i, "QUANTIDADE_UND");
    // 11
    const std::string cst = rtl::Trim(Texto(i, "CODIGO_SITUACAO_TRIBUTARIA"));
    V_CodigoTipoTributacao = cst.empty() ? -1 : int(Numero(i, "CODIGO_TIPO_TRIBUTACAO"));
    habilitaIcmsDestacado(V_CodigoTipoTributacao);
    executaVerificaSituacao = true;
    // 12
    Reabre(Q_Categoria, {{"sequencial_categoria_entrada", n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value()}});
    const bool boletim = Tem(Q_Categoria) && Numero(*Q_Categoria, "SOLICITAR_BOLETIM_OCORRENCIA") == 1;
    ckbBaseICMSPauta->SetVisible(boletim);
    ckbBaseICMSSTPauta->SetVisible(boletim);
    // 13
    if (edita) {
        verifica_situacao(cst, Texto(i, "SITUACAO_TRIBUTARIA_IPI"), Texto(i, "SITUACAO_TRIBUTARIA_PIS"), false, false,
                          false, false, false, false, false, false, false, false, false);
        dbCheckImprimeObsLivrosClick(dbCheckImprimeObsLivros);
    }
    // 14
    Cfop_Old = CFOP_new = i.FieldByName("CODIGO_NATUREZA_OPERACAO").Value();
    codBemOld = codBemNew = i.FieldByName("CODIGO_BEM_INICIAL").Value();
    // 15
    plano_contas_unificado = int(Numero(U_KORVA::RetornaConfiguracao("plano_contas_unificado")));
    // 16
    V_TributacaoMonofasica = V_SituacaoTributariaIcmsOrigemMonofasica = CstMonofasica(cst);
    // 17
    ConfiguraTributacaoMonofasica(U_KORVA::ProdutoTributacaoMonofasica("P", SequencialProdutoMaterial(Numero(i, "CODIGO_MATERIAL"))) == 1);
    // 18
    Panel5->SetVisible(plano_contas_unificado == 1);
    for (int k = 0; k < cxGridDistribuicao->Columns.Count(); ++k)
        if (cxGridDistribuicao->Columns[k]->FieldName == "CODIGO_EMPENHO")
            cxGridDistribuicao->Columns[k]->Title.SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    // 19, 20
    if (!edita) cbTipoAplicacao->SetEnabled(true);
    DBEdit1->SetEnabled(true);
    // 21
    if (d && d->solicita_boletim_ocorrencia == 0) {
        Habilita(DBEdit11, novo);
        b_almoxarifado->SetEnabled(novo);
    }
    // 22
    const bool semEstoque = d && d->Estoque == 0 && !Tem(d->Q_Ordem_Compra_Entregue) && !Tem(d->Q_BO);
    for (TDBEdit* e : {DBEdit19, DBEdit13, DBEdit3, DBEdit12, DBEdit17}) Habilita(e, !semEstoque);
    if (semEstoque && MainEditando())
        for (const char* c : {"QUANTIDADE_CAIXA", "QUANTIDADE_CONVERSAO", "QUANTIDADE_UND", "VALOR_UNITARIO_ITEM",
                              "PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM"})
            i.FieldByName(c).SetValue(0);
    // 23: the distribution list of the item being shown decides
    Reabre(Q_Objeto_Custo_Empenho, {{"SEQUENCIAL_NOTA_ENTRADA", chaveNota},
                                    {"CODIGO_MATERIAL", i.FieldByName("CODIGO_MATERIAL").Value()},
                                    {"CODIGO_ALMOXARIFADO", i.FieldByName("CODIGO_ALMOXARIFADO").Value()}});
    const bool semDistribuicao = !Tem(Q_Objeto_Custo_Empenho);
    const bool estoque = d && d->Estoque == 1;
    auto foca = [](TWinControl* c) {
        if (c && c->CanFocus()) c->SetFocus();
    };
    if (Numero(U_KORVA::RetornaConfiguracao("compra_grade")) == 1) {
        DBEdit1->SetEnabled(semDistribuicao);
        DBEdit1->Color = clWindow;
        db::TField* material = i.FindField("CODIGO_MATERIAL");
        b_fornecedor->SetEnabled(material && !material->ReadOnly);
        if (novo) {
            DBEdit1->SetEnabled(true);
            b_fornecedor->SetEnabled(true);
            foca(DBEdit1);
        } else if (DBEdit19->Visible()) {
            foca(estoque ? static_cast<TWinControl*>(DBEdit19) : DBLookupComboBox1);
        } else if (Texto(n, "ORIGEM") != "R") {
            foca(estoque ? static_cast<TWinControl*>(DBEdit13) : DBLookupComboBox1);
        } else {
            PageControl1->SetActivePage(tsLoteValidade);
            foca(PageControl1);
        }
    } else if (novo) {
        DBEdit1->SetEnabled(semDistribuicao);
        DBEdit1->Color = clWindow;
        b_fornecedor->SetEnabled(true);
        foca(DBEdit1);
    } else {
        Habilita(DBEdit1, false);
        b_fornecedor->SetEnabled(false);
        if (DBEdit11->Enabled())
            foca(DBEdit11);
        else if (DBEdit13->Enabled())
            foca(DBEdit13);
    }
    // 24
    if (novo) {
        habilitaObsLivros(false);
        dbCheckImprimeObsLivros->SetEnabled(false);
    }
    // 25, 26
    FirstTabField = DBEdit1->Enabled() ? static_cast<TWinControl*>(DBEdit1)
                    : DBEdit11->Enabled() ? static_cast<TWinControl*>(DBEdit11)
                    : DBEdit13->Enabled() ? static_cast<TWinControl*>(DBEdit13)
                                          : nullptr;
    TF_DetailGrid2::FormShow(Sender);
    // 27
    if (MainEditando() && Texto(i, "UTILIZACAO").empty()) i.FieldByName("UTILIZACAO").SetValue(std::string("C"));
    // 28
    const rtl::Variant item = i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
    Reabre(Q_Localizacao_Bem, {{"sequencial_item_entrada", item}});
    Reabre(Q_Adicao, {{"sequencial_item_entrada", item}});
    Reabre(Q_Unidade, {{"material", i.FieldByName("CODIGO_MATERIAL").Value()}});
    Reabre(Q_Viagem_Despesa, {{"sequencial_nota_entrada", chaveNota}});
    Reabre(Q_Total_Custo, {{"sequencial_nota_entrada", chaveNota},
                           {"codigo_material", i.FieldByName("CODIGO_MATERIAL").Value()}});
    // 29
    Novo_ = false;
    // 30
    if (CampoCategoria("objeto_custo_item_nota_entrada") != 0 || cbTipoAplicacao->Checked()) {
        TabSheet2->SetTabVisible(true);
        TabSheet2Show(TabSheet2);
    } else {
        TabSheet2->SetTabVisible(false);
    }
    // 31
    tsLoteValidade->SetTabVisible(Texto(i, "UTILIZA_LOTE_VALIDADE") == "S" && Numero(n, "TRANSFERENCIA") == 0 &&
                                  !SituacaoEm(n, {"C", "R", "O"}));
    Reabre(Q_LoteValidade, {{"SEQUENCIAL_ITEM_ENTRADA", item}});
    Reabre(Q_TotalLote, {{"SEQUENCIAL_ITEM_ENTRADA", item}});
    ClickAdiciona = false;
    // 32
    const bool caixas = CampoCategoria("utiliza_quantidade_caixa") == 1;
    lblQtdeCaixas->SetVisible(caixas);
    DBEdit19->SetVisible(caixas);
    // 33
    const bool recepcao = Texto(n, "ORIGEM") == "R";
    Panel1->SetEnabled(!recepcao);
    TabSheet2->SetEnabled(!recepcao);
    b_add_lote->SetEnabled(!recepcao);
    b_exc_lote->SetEnabled(!recepcao);
    b_mod_lote->SetEnabled(true);
    if (recepcao) {
        bloqueiaColunasLote(true);
        Upd_LoteValidade->ModifySQL().SetText(
            "UPDATE /*PRG #1757*/ KORVA_MAT.LOTE_VALIDADE SET DATA_VALIDADE = :DATA_VALIDADE"
            " WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE");
    } else {
        Upd_LoteValidade->ModifySQL().SetText(
            "UPDATE /*PRG #1757*/ KORVA_MAT.LOTE_VALIDADE SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO,"
            " QUANTIDADE = :QUANTIDADE, DATA_VALIDADE = :DATA_VALIDADE, NUMERO_LOTE_FABRICA = :NUMERO_LOTE_FABRICA,"
            " DOCUMENTO = :DOCUMENTO, REFERENCIA = :REFERENCIA, REFERENCIA2 = :REFERENCIA2"
            " WHERE ID_LOTE_VALIDADE = :OLD_ID_LOTE_VALIDADE");
    }
    // 34
    if (edita) {
        const std::string tipo = rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_MAT.MATERIAL /*PRG #1757*/",
                                                                     "TIPO_MATERIAL", "CODIGO_MATERIAL", "",
                                                                     i.FieldByName("CODIGO_MATERIAL").Value()));
        Habilita(DBMemo1, tipo == "S");
    }
    // 35
    posicionaPaineisNotaRemessa();
    VerificaAplicacaoDireta();
    // 36
    GroupBox1->SetVisible(!(Numero(n, "CODIGO_PAIS") != 55 && pais != 5860));
    // 37
    controle_patrimonial = Tem(Q_Categoria) ? int(Numero(*Q_Categoria, "CONTROLE_PATRIMONIAL")) : 0;
    if (controle_patrimonial != 1) {
        for (TTabSheet* t : {tsPatrimonio, tsAgregado, tsObjetoCusto}) t->SetTabVisible(false);
        vOperacaoControlePatrimonial.clear();
    } else {
        tsPatrimonio->SetTabVisible(true);
        const std::string operacao = Texto(*Q_Categoria, "OPERACAO_CONTROLE_PATRIMONIAL");
        vOperacaoControlePatrimonial = operacao.substr(0, 1);
        ConfiguraOperacaoPatrimonio(vOperacaoControlePatrimonial);
    }
    if (controle_patrimonial == 1 && PnlPatrimonioGeral->Visible()) {
        if (Numero(i, "CALCULAR_DEPRECIACAO") == 1) {
            tsDepreciacao->SetTabVisible(true);
            const double taxa = Numero(U_KORVA::RetornaCampo("KORVA_FIS.CATEGORIA /*PRG #1757*/", "taxa_depreciacao",
                                                             "id_categoria", "", i.FieldByName("ID_CATEGORIA_BEM").Value()));
            Habilita(DBEdit27, taxa == 0);
            Habilita(DBEdit31, taxa == 0);
        } else {
            tsDepreciacao->SetTabVisible(false);
            pnlDepreciacao->SetVisible(false);
        }
    }
    if (controle_patrimonial == 1) {
        // The count as stored, before the CIAP page is set up.
        if (MainEditando() && !i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").IsNull()) {
            foundation_detail::Consulta c;
            c.Linha("select /*PRG #1757*/ numero_parcela_ciap_bem from korva_mat.item_entrada")
                .Linha(" where sequencial_item_entrada = :item_entrada");
            c.ParamByName("item_entrada").SetValue(i.FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value());
            c.Open();
            if (!c.IsEmpty()) i.FieldByName("NUMERO_PARCELA_CIAP_BEM").SetValue(c.Fields(0).Value());
        }
        cbGerarCIAP->Tag = 0;
        cbGerarCIAPClick(cbGerarCIAP);
        cbGerarCIAP->Tag = 1;
    }
    // 38
    if (tsObjetoCusto->TabVisible()) pcLocalizacao->SetActivePage(tsObjetoCusto);
    if (TabSheet2->TabVisible()) PageControl1->SetActivePage(TabSheet2);
    PageControl4->SetActivePage(iva ? tsIVA : tsICMS);
    // 39
    TS_Importacao->SetTabVisible(Tem(Q_Categoria) && Numero(*Q_Categoria, "IMPORTACAO") == 1);
    // 40
    lblPrevProcessoPrincipal->SetEnabled(!finalizada);
    lblPrevProcessoAdicional->SetEnabled(!finalizada);
    // 41
    if (finalizada) {
        U_KORVA::HabilitaControles(Panel1, false);
        U_KORVA::HabilitaControles(PageControl1, false);
        MenuItem1->SetEnabled(false);
        MenuItem2->SetEnabled(false);
        DBLCBFormatoICMSST->SetEnabled(false);
    } else if (Numero(i, "APLICACAO_DIRETA") == 1) {
        U_KORVA::HabilitaControles(PageControl1, true);
    }
    for (TSpeedButton* b : {B_Novo, B_Grava}) b->SetEnabled(!finalizada);
    for (TMenuItem* m : {Novo1, Grava1}) m->SetEnabled(!finalizada);
    // 42
    if (MainEditando()) {
        foundation_detail::Consulta p;
        p.Linha("select /*PRG #1757*/ numero_parcela_ciap_bem from KORVA_MAT.ITEM_ENTRADA")
            .Linha(" where sequencial_item_entrada = :item_entrada");
        p.ParamByName("item_entrada").SetValue(item);
        p.Open();
        i.FieldByName("NUMERO_PARCELA_CIAP_BEM").SetValue(p.IsEmpty() ? rtl::Variant() : p.Fields(0).Value());
    }
    // 43
    if (edita) Reabre(Q_SeriePlaca, {{"sequencial_item_entrada", item}});
    // 44
    AjustaForm();
    validaBaseCiap = true;
    // 45
    const bool maritima = rgViaTransporteIntermediador->ItemIndex() == 0;
    lblValorAdicionalRenov->SetVisible(maritima);
    DBEditValorAdicionalRenov->SetVisible(maritima);
    // 46
    const bool descontoNota = d && d->DBEdit8->Enabled();
    const bool descontos = !descontoNota || Numero(n, "DESCONTOS") == 0;
    DBEdit12->SetEnabled(descontos);
    DBEdit17->SetEnabled(descontos);
    // 47
    btnDespesa->SetEnabled(b_exc_obj_custo_empenho->Enabled());
    // 48
    const bool intermediador = rgTipoIntermediador->ItemIndex() == 1 || rgTipoIntermediador->ItemIndex() == 2;
    for (TControl* c : {static_cast<TControl*>(lbIntermediador), static_cast<TControl*>(DBIntermediador),
                        static_cast<TControl*>(b_Intermediador), static_cast<TControl*>(DBTxtIntermediador)})
        c->SetVisible(intermediador);
    // 49
    if (!qtdeDigitada) {
        DBTxtQdtEstoque->Top = DBTxtDescUnidadeEntrada->Top;
        DBTxtQdtEstoque->Height = DBTxtDescUnidadeEntrada->Height;
        DBTxtQdtEstoque->ReadOnly = true;
        DBTxtQdtEstoque->TabStop = false;
        DBTxtQdtEstoque->Color = clBtnFace;
        DBTxtQdtEstoque->BorderStyle = bsNone;
        DBTxtQdtEstoque->Font.Style = {fsBold};
        DBTxtQdtEstoque->Font.Color = clNavy;
        vCalculaQtdeEstoque = true;
    } else {
        DBTxtQdtEstoque->Top = DBTxtDescUnidadeEntrada->Top - 4;
        DBTxtQdtEstoque->Height = 21;
        DBTxtQdtEstoque->ReadOnly = false;
        DBTxtQdtEstoque->TabStop = true;
        DBTxtQdtEstoque->Color = clWindow;
        DBTxtQdtEstoque->BorderStyle = bsSingle;
        DBTxtQdtEstoque->Font.Style = {};
        DBTxtQdtEstoque->Font.Color = clWindowText;
        DBEdit19->SetVisible(false);
        lblQtdeCaixas->SetVisible(false);
        if (MainEditando()) {
            i.FieldByName("QUANTIDADE_CAIXA").Clear();
            qtde_caixas_Old = qtde_caixas_New = i.FieldByName("QUANTIDADE_CAIXA").Value();
        }
        vCalculaQtdeEstoque = false;
    }
    // 50
    for (TDBCheckBox* c : {chkLiberadaBaseICMS, chkLiberadoICMS, chkLiberadoIPI, chkLiberadoPIS, chkLiberadoCOFINS,
                           chkLiberadoISS})
        chkLiberadoICMSClick(c);
    CKLIBERABASEDIFClick(CKLIBERABASEDIF);
    chkLiberadoICMSClick(chkLiberadaValorDesoneracao);
    // 51
    foca(DBEdit1);
    // 52
    DBEdit20Exit(nullptr);
    DBEdit38Exit(nullptr);
    DBEdit51Exit(nullptr);
    // 53
    habilitaAbaDifal();
    // the retention's flags of an item stored without them read as off, so
    // that one click ticks them
    if (MainEditando())
        for (const char* c : {"PREV_POSSUI_CONTRIBUICAO", "LIBERA_RETENCAO_PRINCIPAL", "LIBERA_RETENCAO_ADICIONAL"})
            if (i.FieldByName(c).IsNull()) i.FieldByName(c).SetValue(0);
    totalizaRetencaoPrevidencia();
    pcRetencao->SetActivePage(tsRetencaoPrincipal);
    VerificaImpostoEntradaAutomatico();
    atualizaICMSDestacado();
    chkPossuiContribuicaoClick(chkPossuiContribuicao);
    chkLiberaRetencaoPrincipal->SetEnabled(chkPossuiContribuicao->Checked());
    chkLiberaRetencaoAdicional->SetEnabled(chkPossuiContribuicao->Checked());
    habilitaCamposDesoneracao(Edt_AliquotaDesoneracao, Edt_ValorDesoneracao, chkLiberadaValorDesoneracao,
                              Tem(Q_Categoria) ? int(Numero(*Q_Categoria, "POSSUI_REGIME_ESPECIAL")) : 0);
    // 54
    Edt_ValorDiferencialAliquota->SetEnabled(false);
    Edt_ValorDiferencialAliquota->Color = clInactiveBorder;
    RecalculaDiferencaAliquota();
    MarcaDiferencialAliquota();
    // 55
    ckbBaseICMSPauta->SetEnabled(false);
    ckbBaseICMSSTPauta->SetEnabled(false);
    for (TWinControl* c : fcp) c->Color = c->Enabled() ? clWindow : clMenu;
    // 56
    UtilizaDespesaViagem = CampoCategoria("utiliza_despesa_viagem") == 1;
    valoresMostrados_ = ValoresDoItem();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ConfiguraOperacaoPatrimonio(const std::string& op) {
    using namespace vcl;
    db::TQuery& i = *MainTable;
    if (op == "A" || op == "T") {
        DBEdit34->SetVisible(true);
        Habilita(DBEdit34, i.FieldByName("CODIGO_BEM_INICIAL").IsNull());
        DBEdit29->SetVisible(false);
        SpeedButton8->SetVisible(false);
        DBEdit21->ReadOnly = false;
        DBEdit21->Color = clWindow;
        PnlPatrimonioGeral->SetVisible(true);
        tsDepreciacao->SetTabVisible(true);
        pnlDepreciacao->SetVisible(true);
        lblAcumulada->SetVisible(op == "T");
        DBEdit32->SetVisible(op == "T");
        pcPatrimonio->SetActivePageIndex(0);
        tsAgregado->SetTabVisible(op == "A" && Numero(i, "QUANTIDADE_CONVERSAO") == 1);
        tsObjetoCusto->SetTabVisible(true);
        PnlLocalizacaoObjetoGeral->SetVisible(false);
        Habilita(DBEdit23, false);
        SpeedButton7->SetEnabled(false);
        tsSeriePlaca->SetTabVisible(true);
        tsCIAP->SetTabVisible(true);
        pnlCiap->SetVisible(true);
    } else if (op == "R") {
        DBEdit34->SetVisible(false);
        DBEdit29->SetVisible(true);
        SpeedButton8->SetVisible(true);
        const bool semBem = Texto(i, "CODIGO_BEM").empty();
        Habilita(DBEdit29, semBem);
        SpeedButton8->SetEnabled(semBem);
        DBEdit21->ReadOnly = true;
        DBEdit21->Color = clMenu;
        PnlPatrimonioGeral->SetVisible(false);
        tsDepreciacao->SetTabVisible(false);
        pnlDepreciacao->SetVisible(false);
        lblAcumulada->SetVisible(true);
        DBEdit32->SetVisible(true);
        // The page is chosen before the tabs below are hidden.
        pcPatrimonio->SetActivePageIndex(3);
        tsAgregado->SetTabVisible(false);
        tsObjetoCusto->SetTabVisible(false);
        PnlLocalizacaoObjetoGeral->SetVisible(true);
        Habilita(DBEdit23, true);
        SpeedButton7->SetEnabled(true);
        tsSeriePlaca->SetTabVisible(false);
        tsCIAP->SetTabVisible(false);
        pnlCiap->SetVisible(false);
    }
}
