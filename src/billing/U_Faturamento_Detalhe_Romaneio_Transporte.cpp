// The transport data of a load: the cargo manifest's cargo type,
// predominant product and postal codes, the carrier's CT-e order, the
// operation type of the cargo-system integration, the truck-scale weighing
// that gives the plate, the plate mask by state, the header lock once
// invoices exist and the screen's height.
#include <string>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/detail/Campos.h"
#include "billing/detail/Dialogos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

using vcl::Make;

namespace detalhe_transporte {

// A lookup statement takes the load's own keys as numbers.
std::string Numero(double v) { return rtl::FloatToStr(v); }

}  // namespace detalhe_transporte

void TF_Faturamento_Detalhe_Romaneio::CriaTransporte() {
    using namespace vcl;
    db::TDataSource* fonte = F_Faturamento ? F_Faturamento->DS_Romaneio : nullptr;
    TTabSheet* pagina = tbsProdutoPredominante;
    auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
        return Make<TLabel>(this, pagina, nome).Caption(texto).Pos(x, y).Get();
    };
    auto edit = [&](TDBEdit*& e, const char* nome, const char* campo, int x, int y, int w) {
        e = Make<TDBEdit>(this, pagina, nome).Bounds(x, y, w, 21).TabStop(true);
        e->SetDataSource(fonte);
        e->SetDataField(campo);
    };
    rotulo("lblTipoCarga", "Tipo Carga", 8, 8);
    DBLKTipoCarga = Make<TcxDBLookupComboBox>(this, pagina, "DBLKTipoCarga").Bounds(8, 24, 260, 21).TabStop(true);
    DBLKTipoCarga->Properties.ListSource = DS_TipoCarga;
    DBLKTipoCarga->Properties.KeyFieldNames = "CODIGO";
    DBLKTipoCarga->Properties.ListFieldNames = "CODIGO;DESCRICAO";
    DBLKTipoCarga->Properties.ListFieldIndex = 1;
    DBLKTipoCarga->DataBinding.SetDataSource(fonte);
    DBLKTipoCarga->DataBinding.SetDataField("TIPO_CARGA");
    rotulo("lblProdPredominante", "Produto Predominante", 280, 8);
    edit(DBEProdPredominante, "DBEProdPredominante", "CODIGO_PRODUTO", 280, 24, 80);
    B_ProdPredominante = Make<TSpeedButton>(this, pagina, "B_ProdPredominante").Caption("...").Bounds(362, 24, 22, 21);
    txtDescProduto = Make<TDBText>(this, pagina, "txtDescProduto").Bounds(388, 27, 300, 15);
    txtDescProduto->SetDataSource(fonte);
    txtDescProduto->SetDataField("DESC_PRODUTO");
    // The titles of the product's NCM and GTIN; their values go beside them.
    rotulo("lblTituloNCM", "Código NCM", 8, 56);
    rotulo("lblTituloGTIN", "GTIN", 200, 56);
    rotulo("lblCEPInicial", "CEP Inicial", 8, 84);
    edit(DBE_CEPInicial, "DBE_CEPInicial", "CEP_INICIAL", 8, 100, 90);
    B_CEPInicial = Make<TSpeedButton>(this, pagina, "B_CEPInicial").Caption("...").Bounds(100, 100, 22, 21);
    rotulo("lblCEPFinal", "CEP Final", 140, 84);
    edit(DBE_CEPFinal, "DBE_CEPFinal", "CEP_FINAL", 140, 100, 90);
    B_CEPFinal = Make<TSpeedButton>(this, pagina, "B_CEPFinal").Caption("...").Bounds(232, 100, 22, 21);

    using Self = TF_Faturamento_Detalhe_Romaneio;
    auto f3 = [](TSpeedButton* botao) {
        return [botao](rtl::TObject*, Word& Key, TShiftState) {
            if (Key == VK_F3 && botao->Enabled()) botao->Click();
        };
    };
    DBEProdPredominante->OnExit = rtl::Bind(this, &Self::DBEProdPredominanteExit);
    DBEProdPredominante->OnKeyDown = f3(B_ProdPredominante);
    B_ProdPredominante->OnClick = rtl::Bind(this, &Self::B_ProdPredominanteClick);
    B_CEPInicial->OnClick = rtl::Bind(this, &Self::B_CEPInicialClick);
    B_CEPFinal->OnClick = rtl::Bind(this, &Self::B_CEPFinalClick);
    DBE_CEPInicial->OnExit = rtl::Bind(this, &Self::DBE_CEPInicialExit);
    DBE_CEPFinal->OnExit = rtl::Bind(this, &Self::DBE_CEPFinalExit);
    DBE_CEPInicial->OnKeyDown = f3(B_CEPInicial);
    DBE_CEPFinal->OnKeyDown = f3(B_CEPFinal);
    btnPesquisaPedidoCTe->OnClick = rtl::Bind(this, &Self::btnPesquisaPedidoCTeClick);
    edtPedidoCTe->OnKeyDown = rtl::Bind(this, &Self::edtPedidoCTeKeyDown);
    edtPedidoCTe->OnExit = rtl::Bind(this, &Self::edtPedidoCTeExit);
    btn_pesagem->OnClick = rtl::Bind(this, &Self::btn_pesagemClick);
    DBEdit13->OnKeyDown = rtl::Bind(this, &Self::DBEdit13KeyDown);
    DBEdit13->OnExit = rtl::Bind(this, &Self::DBEdit13Exit);
    cmbUF->OnExit = rtl::Bind(this, &Self::cmbUFExit);
}

// ---- carrier, CT-e order and operation type ----------------------------------------------------

bool TF_Faturamento_Detalhe_Romaneio::transportadoraGeraMDFe(double CodigoEmpresa, double SequencialTransportadora) {
    auto gera = [](db::TQuery& q) {
        return !q.IsEmpty() && billing_detail::Numero(q.FieldByName("MDFE_GERAR")) == 1 &&
               billing_detail::Numero(q.FieldByName("GERA_MDFE_AUTOMATICO")) == 1;
    };
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT  NVL(MDFE_GERAR,0) MDFE_GERAR,  NVL(GERA_MDFE_AUTOMATICO,0) GERA_MDFE_AUTOMATICO  "
                                "FROM KORVA_VEN.TRANSPORTADORA",
                                " WHERE SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA"});
    q.ParamByName("SEQUENCIAL_TRANSPORTADORA").SetAsFloat(SequencialTransportadora);
    q.Open();
    if (gera(q)) return true;
    if (!(CodigoEmpresa > 0)) return false;
    // The company acting as its own carrier decides the same way.
    db::TQuery e;
    billing_detail::Linhas(&e, {"SELECT  NVL(T.MDFE_GERAR,0) MDFE_GERAR,  NVL(T.GERA_MDFE_AUTOMATICO,0) GERA_MDFE_AUTOMATICO  "
                                "FROM KORVA_VEN.TRANSPORTADORA T, KORVA_FIS.EMPRESA E",
                                " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA AND T.CGC = E.CGC",
                                " ORDER BY T.SEQUENCIAL_TRANSPORTADORA"});
    e.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    e.Open();
    return gera(e);
}

void TF_Faturamento_Detalhe_Romaneio::exibePedidoCTe(bool Visivel) {
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{lblPedidoCTe, edtPedidoCTe, btnPesquisaPedidoCTe})
        c->SetVisible(Visivel);
}

void TF_Faturamento_Detalhe_Romaneio::configuraTipoOperacaoTransportadora() {
    const bool operacao = ParametroNumero("ativar_integracao_multi_cte") == 1 || ParametroTexto("layout_integracao") == "A";
    Q_TIpoOperacaoTransportadora->Close();
    if (operacao) Q_TIpoOperacaoTransportadora->Open();
    lblTipoOperacao->SetVisible(operacao);
    cmbTipoOperacaoTransportadora->SetVisible(operacao);
}

void TF_Faturamento_Detalhe_Romaneio::btnPesquisaPedidoCTeClick(rtl::TObject*) {
    using detalhe_transporte::Numero;
    if (edtPedidoCTe->CanFocus()) edtPedidoCTe->SetFocus();
    const std::string sql =
        "SELECT /*PRG#4407*/ cp.id_cte_pedido \"Pedido\", cp.data_emissao \"Data Emissao\", e.nome \"Emitente\",\n"
        "       korva_fis.pkg_cte_pedido.saldo_pedido_cte(cp.id_cte_pedido) \"Saldo Pedido\"\n"
        "  FROM korva_fis.cte_pedido cp, korva_ven.entidade e, korva_ven.transportadora t\n"
        " WHERE cp.codigo_empresa = " + Numero(billing_detail::Numero(Campo("CODIGO_EMPRESA"))) + "\n"
        "   AND korva_fis.pkg_cte_pedido.saldo_pedido_cte(cp.id_cte_pedido) > 0\n"
        "   AND cp.situacao IN ('P', 'A')\n"
        "   AND e.id_entidade = cp.id_emitente\n"
        "   AND t.id_entidade = cp.id_emitente\n"
        "   AND t.sequencial_transportadora = " + Numero(billing_detail::Numero(Campo("SEQUENCIAL_TRANSPORTADORA"))) + "\n"
        " order by cp.id_cte_pedido asc";
    rtl::Variant v = PesquisaGlobal5()->Open(sql, 1, 1, 1, pgWordSearch);
    EditaRomaneio();
    if (v.IsNull())
        Campo("ID_CTE_PEDIDO").Clear();
    else
        Campo("ID_CTE_PEDIDO").SetValue(v);
}

void TF_Faturamento_Detalhe_Romaneio::edtPedidoCTeKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3 && btnPesquisaPedidoCTe->Enabled()) btnPesquisaPedidoCTe->Click();
}

void TF_Faturamento_Detalhe_Romaneio::edtPedidoCTeExit(rtl::TObject*) {
    if (billing_detail::Vazio(Campo("ID_CTE_PEDIDO"))) return;
    db::TQuery q;
    billing_detail::Linhas(&q, {
        "SELECT /*PRG#4407*/ cp.situacao,",
        "       NVL((SELECT MAX(t.sequencial_transportadora) FROM korva_ven.transportadora t",
        "             WHERE t.id_entidade = cp.id_emitente AND t.sequencial_transportadora = :transportadora),",
        "           (SELECT MAX(t.sequencial_transportadora) FROM korva_ven.transportadora t",
        "             WHERE t.id_entidade = cp.id_emitente)) sequencial_transportadora,",
        "       korva_fis.pkg_cte_pedido.saldo_pedido_cte(cp.id_cte_pedido) saldo",
        "  FROM korva_fis.cte_pedido cp",
        " WHERE cp.id_cte_pedido = :id_cte_pedido",
    });
    q.ParamByName("id_cte_pedido").SetAsFloat(Campo("ID_CTE_PEDIDO").AsFloat());
    // An issuer registered as several carriers is the load's when any of them is.
    q.ParamByName("transportadora").SetValue(Campo("SEQUENCIAL_TRANSPORTADORA").Value());
    q.Open();
    auto recusa = [this](const char* texto, vcl::TMsgDlgType tipo) {
        vcl::MessageDlg(texto, tipo, {vcl::mbOK}, 0);
        if (edtPedidoCTe->CanFocus()) edtPedidoCTe->SetFocus();
        rtl::Abort();
    };
    if (q.IsEmpty()) recusa("Atenção! Pedido CT-e não cadastrado.", vcl::mtInformation);
    if (billing_detail::Numero(q.FieldByName("sequencial_transportadora")) !=
        billing_detail::Numero(Campo("SEQUENCIAL_TRANSPORTADORA")))
        recusa("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.", vcl::mtConfirmation);
    const std::string situacao = q.FieldByName("situacao").AsString();
    if (situacao == "F") recusa("Atenção! O Pedido CT-e informado já está Fechado.", vcl::mtConfirmation);
    if (situacao == "C") recusa("Atenção! O Pedido CT-e informado foi Cancelado.", vcl::mtConfirmation);
    if (billing_detail::Numero(q.FieldByName("saldo")) <= 0)
        recusa("Atenção! O Saldo do Pedido CT-e deve ser maior que zero.", vcl::mtInformation);
}

// ---- the cargo manifest's defaults and postal codes --------------------------------------------

// Only what is still empty is filled: a code or postal code already typed stays.
void TF_Faturamento_Detalhe_Romaneio::carregaProdutoPredominante() {
    if (!F_Faturamento || !F_Faturamento->Q_Parametros->Active() || F_Faturamento->Q_Parametros->IsEmpty()) return;
    db::TDataSet& par = *F_Faturamento->Q_Parametros;
    const std::string tipoCarga = rtl::Trim(par.FieldByName("TIPO_CARGA").AsString());
    if (!tipoCarga.empty() && billing_detail::Vazio(Campo("TIPO_CARGA"))) {
        if (!Q_TipoCarga->Active()) Q_TipoCarga->Open();
        EditaRomaneio();
        Campo("TIPO_CARGA").SetAsString(tipoCarga);
    }
    if (!billing_detail::Vazio(par.FieldByName("SEQ_PRODUTO_PREDOMINANTE")) && billing_detail::Vazio(Campo("CODIGO_PRODUTO"))) {
        const rtl::Variant sequencial = par.FieldByName("SEQ_PRODUTO_PREDOMINANTE").Value();
        EditaRomaneio();
        Campo("CODIGO_PRODUTO")
            .SetValue(U_KORVA::RetornaCampo("KORVA_VEN.PRODUTO", "CODIGO_PRODUTO", "SEQUENCIAL_PRODUTO", "", sequencial));
        Campo("SQ_PRODUTO_PREDOMINANTE").SetValue(sequencial);
        DBEProdPredominanteExit(DBEProdPredominante);
    }
    if (billing_detail::Numero(par.FieldByName("PREENCHER_CEP_AUTOMATICAMENTE")) != 1) return;
    if (billing_detail::Vazio(Campo("CEP_INICIAL")) && !billing_detail::Vazio(Campo("PRODUTO_PREDOMINANTE_CEP"))) {
        EditaRomaneio();
        Campo("CEP_INICIAL").SetAsString(Campo("PRODUTO_PREDOMINANTE_CEP").AsString());
    }
    if (billing_detail::Vazio(Campo("CEP_FINAL"))) {
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT /*PRG#4407*/ c.cep",
                                    "  FROM korva_ven.pedido p, korva_fin.cliente c",
                                    " WHERE p.sequencial_romaneio = :sequencial_romaneio",
                                    "   AND c.codigo_cliente = p.codigo_cliente",
                                    " order by p.ordem_carregamento asc"});
        q.ParamByName("sequencial_romaneio").SetAsFloat(Campo("SEQUENCIAL_ROMANEIO").AsFloat());
        q.Open();
        if (!q.IsEmpty()) {
            EditaRomaneio();
            Campo("CEP_FINAL").SetValue(q.FieldByName("cep").Value());
        }
    }
}

void TF_Faturamento_Detalhe_Romaneio::DBEProdPredominanteExit(rtl::TObject*) {
    if (billing_detail::Vazio(Campo("CODIGO_PRODUTO"))) return;
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT /*PRG#4407*/ PR.DESCRICAO, PR.SEQUENCIAL_PRODUTO FROM KORVA_VEN.PRODUTO PR",
                                " WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"});
    q.ParamByName("CODIGO_PRODUTO").SetAsString(rtl::Trim(Campo("CODIGO_PRODUTO").AsString()));
    q.Open();
    EditaRomaneio();
    if (q.IsEmpty()) {
        vcl::MessageDlg("Produto não encontrado. Por favor, verifique!", vcl::mtError, {vcl::mbOK}, 0);
        Campo("CODIGO_PRODUTO").Clear();
        Campo("DESC_PRODUTO").Clear();
        lblNCM->SetCaption("-");
        lblGTIN->SetCaption("");
        if (DBEProdPredominante->CanFocus()) DBEProdPredominante->SetFocus();
        rtl::Abort();
    }
    Campo("DESC_PRODUTO").SetValue(q.FieldByName("DESCRICAO").Value());
    Campo("SQ_PRODUTO_PREDOMINANTE").SetValue(q.FieldByName("SEQUENCIAL_PRODUTO").Value());
    const double codigo = rtl::StrToFloatDef(rtl::Trim(Campo("CODIGO_PRODUTO").AsString()), 0);
    lblNCM->SetCaption(retornaNCMProduto(codigo));
    lblGTIN->SetCaption(retornaGTINProduto(codigo, F_Faturamento ? F_Faturamento->empresa : Campo("CODIGO_EMPRESA").AsFloat()));
}

namespace detalhe_transporte {

const char* const kPesquisaCEP = "SELECT CEP \"CEP\", LOGRADOURO \"Logradouro\" FROM KORVA_FIN.CEP";

}  // namespace detalhe_transporte

void TF_Faturamento_Detalhe_Romaneio::B_CEPInicialClick(rtl::TObject*) {
    rtl::Variant v = PesquisaGlobal5()->Open(detalhe_transporte::kPesquisaCEP, 1, 1, 1, pgWordSearch);
    if (v.IsNull()) return;
    EditaRomaneio();
    Campo("CEP_INICIAL").SetAsString(v.AsString());
    DBE_CEPInicialExit(DBE_CEPInicial);
}

void TF_Faturamento_Detalhe_Romaneio::B_CEPFinalClick(rtl::TObject*) {
    rtl::Variant v = PesquisaGlobal5()->Open(detalhe_transporte::kPesquisaCEP, 1, 1, 1, pgWordSearch);
    if (v.IsNull()) return;
    EditaRomaneio();
    Campo("CEP_FINAL").SetAsString(v.AsString());
    DBE_CEPFinalExit(DBE_CEPFinal);
}

// A postal code must be one the registry knows.
void TF_Faturamento_Detalhe_Romaneio::ValidaCEP(const char* Coluna, vcl::TDBEdit* Edit) {
    db::TField& cep = Campo(Coluna);
    if (billing_detail::Vazio(cep)) return;
    rtl::Variant achado = U_KORVA::RetornaCampo("KORVA_FIN.CEP", "CEP", "CEP", "", rtl::Trim(cep.AsString()));
    if (!achado.IsNullOrEmpty()) return;
    vcl::MessageDlg("CEP Inexistente. Por Favor, verifique!", vcl::mtError, {vcl::mbOK}, 0);
    EditaRomaneio();
    cep.Clear();
    if (Edit->CanFocus()) Edit->SetFocus();
    rtl::Abort();
}

void TF_Faturamento_Detalhe_Romaneio::DBE_CEPInicialExit(rtl::TObject*) { ValidaCEP("CEP_INICIAL", DBE_CEPInicial); }
void TF_Faturamento_Detalhe_Romaneio::DBE_CEPFinalExit(rtl::TObject*) { ValidaCEP("CEP_FINAL", DBE_CEPFinal); }

// ---- the truck-scale weighing ---------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::btn_pesagemClick(rtl::TObject*) {
    if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
    const std::string sql =
        "SELECT /*PRG #7918*/ p.placa \"Placa\", p.uf_placa \"UF\", p.id_pesagem \"ID Pesagem\",\n"
        "       p.data_tara \"Data Tara\", p.observacao \"Observação\"\n"
        "  FROM korva_pec.pesagem p, korva_pec.categoria_pesagem c\n"
        " WHERE p.codigo_empresa = " + detalhe_transporte::Numero(billing_detail::Numero(Campo("CODIGO_EMPRESA"))) + "\n"
        "   AND c.id_categoria_pesagem = p.id_categoria_pesagem\n"
        "   and nvl(p.tara,0) > 0\n"
        "   and nvl(p.cancelado,0)  = 0 \n"
        "   and P.DATA_CRIACAO >= trunc(SYSDATE) - 7 AND P.DATA_CRIACAO < trunc(SYSDATE) + 1 \n"
        " order by p.id_pesagem desc ";
    rtl::Variant v = PesquisaGlobal5()->Open(sql, 3, 1, 1, pgWordSearch);
    if (v.IsNull()) return;
    EditaRomaneio();
    Campo("ID_PESAGEM").SetValue(v);
    DBEdit13Exit(DBEdit13);
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit13KeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3 && btn_pesagem->Enabled()) btn_pesagem->Click();
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit13Exit(rtl::TObject*) {
    auto semPesagem = [this] {
        DBEdit1->SetEnabled(true);
        cmbUF->SetEnabled(true);
    };
    if (billing_detail::Vazio(Campo("ID_PESAGEM"))) {
        semPesagem();
        return;
    }
    std::string mensagem;
    U_KORVA::ValidaPesagemRomaneio(mensagem, Campo("ID_PESAGEM").AsFloat(), Campo("SEQUENCIAL_ROMANEIO").AsFloat());
    if (!mensagem.empty()) {
        // Only a warning: the user chooses another weighing. One just given
        // leaves the load, so a save cannot store it: the weighing the load
        // was saved with comes back with the plate saved beside it (another
        // weighing typed meanwhile may have put its own), or the field is
        // emptied; the saved one itself stays (it aged or was reused after
        // it was linked).
        vcl::MessageDlg(mensagem, vcl::mtWarning, {vcl::mbOK}, 0);
        const rtl::Variant gravada = Campo("ID_PESAGEM").OldValue();
        if (gravada.IsNullOrEmpty()) {
            EditaRomaneio();
            Campo("ID_PESAGEM").Clear();
            semPesagem();
        } else if (gravada.AsFloat() != Campo("ID_PESAGEM").AsFloat()) {
            EditaRomaneio();
            Campo("ID_PESAGEM").SetValue(gravada);
            Campo("PLACA_VEICULO").SetValue(Campo("PLACA_VEICULO").OldValue());
            Campo("UF_PLACA").SetValue(Campo("UF_PLACA").OldValue());
            DBEdit1->SetEnabled(false);
            cmbUF->SetEnabled(billing_detail::Vazio(Campo("UF_PLACA")));
        }
        if (DBEdit13->CanFocus()) DBEdit13->SetFocus();
        return;
    }
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT /*PRG#4407*/ placa, uf_placa FROM korva_pec.pesagem",
                                " WHERE id_pesagem = :id_pesagem and  nvl(cancelado,0)  = 0 "});
    q.ParamByName("id_pesagem").SetAsFloat(Campo("ID_PESAGEM").AsFloat());
    q.Open();
    if (q.IsEmpty())
        billing_detail::Recusa("Id da Pesagem não localizado! Verifique as Pesagens efetuadas no Balanção!", vcl::mtWarning);
    EditaRomaneio();
    Campo("PLACA_VEICULO").SetValue(q.FieldByName("placa").Value());
    Campo("UF_PLACA").SetValue(q.FieldByName("uf_placa").Value());
    DBEdit1->SetEnabled(false);
    cmbUF->SetEnabled(billing_detail::Vazio(Campo("UF_PLACA")));
}

// ---- the plate, the header lock and the height -----------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::retornaMascaraPlaca(const std::string& UF, std::string& Mascara) {
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT 1 FROM DUAL",
                                " WHERE :UF IN ('AC','AL','AP','AM','BA','CE','DF','ES','GO','MA','MT','MS','MG','PA','PB',"
                                "'PR','PE','PI','RJ','RN','RS','RO','RR','SC','SP','SE','TO')"});
    q.ParamByName("UF").SetAsString(rtl::Trim(UF));
    q.Open();
    Mascara = q.IsEmpty() ? "lll9a99" : "lll 9a99";
}

// An export load types its plates without masks.
void TF_Faturamento_Detalhe_Romaneio::cmbUFExit(rtl::TObject*) {
    if (v_pedido_exportacao) return;
    std::string mascara;
    retornaMascaraPlaca(Campo("UF_PLACA").AsString(), mascara);
    DBEdit1->EditMask = mascara;
}

void TF_Faturamento_Detalhe_Romaneio::habilitaControlesDadosGerais() {
    const bool livre = !(billing_detail::Numero(Campo("NOTAS_FISCAIS")) > 0);
    const vcl::TWinControl* paineis[] = {Panel1, Panel2, Panel5, PanelNumeroRomaneio, pnlDadosEsquerda, pnlPlacaVeiculo};
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* c = dynamic_cast<vcl::TControl*>(Components(i));
        if (!c) continue;
        bool noPainel = false;
        for (const vcl::TWinControl* p : paineis) noPainel = noPainel || c->Parent() == p;
        if (!noPainel) continue;
        if (dynamic_cast<vcl::TDBEdit*>(c) || dynamic_cast<vcl::TcxDBLookupComboBox*>(c))
            c->Color = livre ? vcl::clWindow : vcl::clMenu;
        else if (dynamic_cast<vcl::TSpeedButton*>(c))
            c->SetEnabled(livre);
    }
}

void TF_Faturamento_Detalhe_Romaneio::ajustaAlturaTela() {
    Height = PageControl1->Visible()
                 ? 770
                 : 460 + (Panel2->Visible() ? Panel2->Height : 0) + (Panel5->Visible() ? Panel5->Height : 0);
}
