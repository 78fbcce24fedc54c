/*
 * Runs the dialog for one freight payment, editing the row of the detail screen's Q_PagamentoFrete
 * through MainTable. Two child queries, for components and instalments, are keyed by that row's
 * ID_ROMANEIO_PAGAMENTO_FRETE and are reopened around each child dialog. The exit handlers look up
 * codes, keep bank data and CNPJ_EPEF mutually exclusive and set which controls are enabled;
 * tipoPagamento does the same for cash and term payments. FormShow must open the child queries
 * before it calls tipoPagamento. FormClose compares the stored child totals with the contract
 * value and holds the dialog open while they disagree.
 */
#include "billing/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"

#include <cmath>
#include <string>

#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_RomaneioCompPagFrete.h"
#include "billing/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.h"
#include "billing/detail/Campos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Menus.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"

TF_Faturamento_Detalhe_RomaneioPagamentoFrete* F_Faturamento_Detalhe_RomaneioPagamentoFrete = nullptr;

using vcl::Make;

namespace detalhe_pagamento {

// Two values of money that differ by a cent or less count as equal.
bool Difere(double a, double b) { return std::fabs(a - b) > 0.01 + 1e-9; }

// Tests the text of a field, so it serves codes, branch digits and the CNPJ alike. The null test
// comes first, and AsString is read only when there is a value.
bool Vazio(const db::TField& f) { return f.IsNull() || billing_detail::SemConteudo(f.AsString()); }

}  // namespace detalhe_pagamento

TF_Faturamento_Detalhe_RomaneioPagamentoFrete::TF_Faturamento_Detalhe_RomaneioPagamentoFrete(rtl::TComponent* AOwner)
    : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Detalhe_RomaneioPagamentoFrete");
    SetCaption("Detalhes Pagamento de Frete");
    Position = poScreenCenter;
    ClientWidth = 760;
    ClientHeight = 520;
    // The component and instalment dialogs read this global in their constructors and test it for
    // null, so it must not go on pointing at a freed form.
    ClearOnFree(F_Faturamento_Detalhe_RomaneioPagamentoFrete);
    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);

    Q_Tipo = billing_detail::ConsultaNomeada(this, "Q_Tipo", {
        "SELECT /*PRG#4407*/ V.CODIGO, V.DESCRITIVO FROM KORVA_FIS.V_TIPO_PAGAMENTO_FRETE V ORDER BY V.CODIGO",
    });
    DS_Tipo = Make<db::TDataSource>(this, "DS_Tipo");
    DS_Tipo->SetDataSet(Q_Tipo);
    QR_AntecipacaoParcela = billing_detail::ConsultaNomeada(this, "QR_AntecipacaoParcela", {
        "SELECT '0' CODIGO, 'Não permite antecipar ' DESCRICAO FROM KORVA.DUAL",
        "UNION ALL SELECT '1', 'Permite antecipar as parcelas' FROM KORVA.DUAL",
        "UNION ALL SELECT '2', 'Permite antecipar as parcelas mediante confirmação' FROM KORVA.DUAL",
    });
    DS_AntecipacaoParcela = Make<db::TDataSource>(this, "DS_AntecipacaoParcela");
    DS_AntecipacaoParcela->SetDataSet(QR_AntecipacaoParcela);

    // DESCRITIVO comes from a scalar subquery rather than a join, so a component whose type is not
    // in the view is still listed, with an empty description. The column is for the grid only and
    // takes no part in the insert and update statements below.
    Q_ComponentesPagFrete = billing_detail::ConsultaNomeada(this, "Q_ComponentesPagFrete", {
        "SELECT /*PRG#4407*/ C.ID_ROM_COMPONENTES_PAG_FRETE, C.ID_ROMANEIO_PAGAMENTO_FRETE, C.TIPO_COMPONENTE,",
        "       C.VALOR_COMPONENTE, C.DESCRICAO,",
        "       (SELECT V.CODIGO || ' - ' || V.DESCRICAO FROM KORVA_FIS.V_TIPO_COMPONENTE_FRETE V",
        "         WHERE V.CODIGO = C.TIPO_COMPONENTE) DESCRITIVO",
        "  FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE C",
        " WHERE C.ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE",
        " ORDER BY C.ID_ROM_COMPONENTES_PAG_FRETE",
    });
    // With cached updates a posted row is held in the dataset, and applying the updates sends it
    // through the statements of the update object. Closing the query before that drops the pending
    // rows.
    Q_ComponentesPagFrete->SetCachedUpdates(true);
    UPD_ComponentesPagFrete = Make<db::TUpdateSQL>(this, "UPD_ComponentesPagFrete");
    for (const char* l : {"INSERT INTO KORVA_FIS.ROM_COMPONENTES_PAG_FRETE",
                          "  (ID_ROM_COMPONENTES_PAG_FRETE, ID_ROMANEIO_PAGAMENTO_FRETE, TIPO_COMPONENTE, VALOR_COMPONENTE, DESCRICAO)",
                          "VALUES (:ID_ROM_COMPONENTES_PAG_FRETE, :ID_ROMANEIO_PAGAMENTO_FRETE, :TIPO_COMPONENTE,",
                          "        :VALOR_COMPONENTE, :DESCRICAO)"})
        UPD_ComponentesPagFrete->InsertSQL().Add(l);
    // The OLD_ prefix binds the value the key had before the edit. The payment key is left out of
    // the SET list, so an edit cannot move a component to another payment.
    for (const char* l : {"UPDATE KORVA_FIS.ROM_COMPONENTES_PAG_FRETE",
                          "   SET TIPO_COMPONENTE = :TIPO_COMPONENTE, VALOR_COMPONENTE = :VALOR_COMPONENTE,",
                          "       DESCRICAO = :DESCRICAO",
                          " WHERE ID_ROM_COMPONENTES_PAG_FRETE = :OLD_ID_ROM_COMPONENTES_PAG_FRETE"})
        UPD_ComponentesPagFrete->ModifySQL().Add(l);
    UPD_ComponentesPagFrete->DeleteSQL().Add(
        "DELETE FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE WHERE ID_ROM_COMPONENTES_PAG_FRETE = "
        ":OLD_ID_ROM_COMPONENTES_PAG_FRETE");
    Q_ComponentesPagFrete->SetUpdateObject(UPD_ComponentesPagFrete);
    DS_ComponentesPagFrete = Make<db::TDataSource>(this, "DS_ComponentesPagFrete");
    DS_ComponentesPagFrete->SetDataSet(Q_ComponentesPagFrete);

    // Sorted by due date, with the key as tie-breaker so that instalments due on the same day keep
    // a stable order.
    Q_InformacoesPagPrazo = billing_detail::ConsultaNomeada(this, "Q_InformacoesPagPrazo", {
        "SELECT /*PRG#4407*/ P.ID_ROMANEIO_PAGAMENTO_PRAZO, P.ID_ROMANEIO_PAGAMENTO_FRETE, P.DATA_VENCIMENTO,",
        "       P.VALOR_PARCELA",
        "  FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO P",
        " WHERE P.ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE",
        " ORDER BY P.DATA_VENCIMENTO, P.ID_ROMANEIO_PAGAMENTO_PRAZO",
    });
    Q_InformacoesPagPrazo->SetCachedUpdates(true);
    UPD_InformacoesPagPrazo = Make<db::TUpdateSQL>(this, "UPD_InformacoesPagPrazo");
    for (const char* l : {"INSERT INTO KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO",
                          "  (ID_ROMANEIO_PAGAMENTO_PRAZO, ID_ROMANEIO_PAGAMENTO_FRETE, DATA_VENCIMENTO, VALOR_PARCELA)",
                          "VALUES (:ID_ROMANEIO_PAGAMENTO_PRAZO, :ID_ROMANEIO_PAGAMENTO_FRETE, :DATA_VENCIMENTO, :VALOR_PARCELA)"})
        UPD_InformacoesPagPrazo->InsertSQL().Add(l);
    // As with the components, the row is found by its old key and stays with its payment; only the
    // date and the value can change.
    for (const char* l : {"UPDATE KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO",
                          "   SET DATA_VENCIMENTO = :DATA_VENCIMENTO, VALOR_PARCELA = :VALOR_PARCELA",
                          " WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = :OLD_ID_ROMANEIO_PAGAMENTO_PRAZO"})
        UPD_InformacoesPagPrazo->ModifySQL().Add(l);
    UPD_InformacoesPagPrazo->DeleteSQL().Add(
        "DELETE FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO WHERE ID_ROMANEIO_PAGAMENTO_PRAZO = "
        ":OLD_ID_ROMANEIO_PAGAMENTO_PRAZO");
    Q_InformacoesPagPrazo->SetUpdateObject(UPD_InformacoesPagPrazo);
    DS_InformacoesPagPrazo = Make<db::TDataSource>(this, "DS_InformacoesPagPrazo");
    DS_InformacoesPagPrazo->SetDataSet(Q_InformacoesPagPrazo);

    // The payment's fields, on the detail screen's payment row.
    auto* detalhe = F_Faturamento_Detalhe_Romaneio;
    // Taken once from the detail screen. If that screen does not exist, the payment controls below
    // are left without a data source.
    db::TDataSource* fonte = detalhe ? detalhe->DS_PagamentoFrete : nullptr;
    auto* dados = Make<TPanel>(this, this, "pnlDados").Align(alTop).Height(230).Get();
    auto rotulo = [&](const char* nome, const char* texto, int x, int y) {
        Make<TLabel>(this, dados, nome).Caption(texto).Pos(x, y);
    };
    // The member pointer is passed by reference, so the helper both creates the control and fills
    // the form's field that the handlers use later.
    auto edit = [&](TDBEdit*& e, const char* nome, const char* campo, int x, int y, int w) {
        e = Make<TDBEdit>(this, dados, nome).Bounds(x, y, w, 21).TabStop(true);
        e->SetDataSource(fonte);
        e->SetDataField(campo);
    };
    auto texto = [&](TDBText*& t, const char* nome, const char* campo, int x, int y) {
        // The 3 added to y centres the 15-pixel text beside a 21-pixel edit: for y = 24 the edit
        // spans 24 to 45 and the text 27 to 42, with 3 pixels left above and below.
        t = Make<TDBText>(this, dados, nome).Bounds(x, y + 3, 260, 15);
        t->SetDataSource(fonte);
        t->SetDataField(campo);
    };
    auto combo = [&](TcxDBLookupComboBox*& c, const char* nome, const char* campo, db::TDataSource* lista,
                     const char* chave, const char* textoLista, int x, int y, int w) {
        c = Make<TcxDBLookupComboBox>(this, dados, nome).Bounds(x, y, w, 21).TabStop(true);
        // The list source supplies the choices, while the data binding names the payment field
        // that receives the chosen key. The two are separate datasets.
        c->Properties.ListSource = lista;
        c->Properties.KeyFieldNames = chave;
        c->Properties.ListFieldNames = textoLista;
        c->DataBinding.SetDataSource(fonte);
        c->DataBinding.SetDataField(campo);
    };
    rotulo("lblResponsavel", "Responsável Pagamento", 8, 8);
    edit(edtResponsavel, "edtResponsavel", "ID_RESPONSAVEL_PAGAMENTO", 8, 24, 80);
    btnResponsavel = Make<TSpeedButton>(this, dados, "btnResponsavel").Caption("...").Bounds(90, 24, 22, 21);
    texto(txtResponsavel, "txtResponsavel", "FANTASIA", 116, 24);
    rotulo("lblTipoPagamento", "Tipo do Pagamento", 400, 8);
    combo(cmbTipoPagamento, "cmbTipoPagamento", "TIPO_PAGAMENTO", DS_Tipo, "CODIGO", "DESCRITIVO", 400, 24, 200);
    rotulo("lblValorTotalFrete", "Valor Total do Frete", 610, 8);
    edit(edtValorTotalFrete, "edtValorTotalFrete", "VALOR_TOTAL_FRETE", 610, 24, 120);
    rotulo("lblCNPJ", "CNPJ da IPEF", 8, 52);
    edit(edtCNPJ, "edtCNPJ", "CNPJ_EPEF", 8, 68, 140);
    rotulo("lblBanco", "Banco", 160, 52);
    edit(edtBanco, "edtBanco", "CODIGO_BANCO", 160, 68, 60);
    btnBanco = Make<TSpeedButton>(this, dados, "btnBanco").Caption("...").Bounds(222, 68, 22, 21);
    texto(txtBanco, "txtBanco", "NOME_BANCO", 248, 68);
    rotulo("lblAgencia", "Agencia", 520, 52);
    edit(edtAgencia, "edtAgencia", "AGENCIA", 520, 68, 80);
    rotulo("lblDigito", "Digito", 610, 52);
    edit(edtDigito, "edtDigito", "DIGITO_AGENCIA", 610, 68, 30);
    rotulo("lblChavePix", "Chave PIX", 8, 96);
    edit(edtChavePix, "edtChavePix", "CHAVE_PIX", 8, 112, 400);
    edtChavePix->MaxLength = 60;
    rotulo("lblValorContrato", "Valor Contrato", 420, 96);
    edit(edtValorContrato, "edtValorContrato", "VALOR_CONTRATO", 420, 112, 120);
    rotulo("lblValorAdiantamento", "Valor Adiantamento", 550, 96);
    edit(edtValorAdiantamento, "edtValorAdiantamento", "VALOR_ADIANTAMENTO", 550, 112, 120);
    auto caixa = [&](TDBCheckBox*& c, const char* nome, const char* texto, const char* campo, int x, int y) {
        c = Make<TDBCheckBox>(this, dados, nome).Caption(texto).Bounds(x, y, 340, 17);
        c->SetDataSource(fonte);
        c->SetDataField(campo);
        // The field holds 1 or 0, the same values that habilitaAntecipacaoAdiantamento tests and
        // writes.
        c->ValueChecked = "1";
        c->ValueUnchecked = "0";
    };
    caixa(chkAltoDesempenho, "chkAltoDesempenho", "Operação de Transporte de Alto Desempenho",
          "TRANSPORTE_ALTO_DESEMPENHO", 8, 146);
    caixa(chkAntecipaAdiantamento, "chkAntecipaAdiantamento", "Permite antecipar o Adiantamento",
          "PERMITE_ANTECIPAR_ADIANTAMENTO", 8, 170);
    // Permission to anticipate an advance has meaning only when there is one, so the box starts
    // off and habilitaAntecipacaoAdiantamento turns it on for an advance above zero.
    chkAntecipaAdiantamento->SetEnabled(false);
    rotulo("lblAntecipacaoParcela", "Antecipação Parcela", 400, 146);
    combo(cmbAntecipacaoParcela, "cmbAntecipacaoParcela", "ANTECIPACAO_PARCELA", DS_AntecipacaoParcela, "CODIGO",
          "DESCRICAO", 400, 162, 330);

    pgcDetalhes = Make<TPageControl>(this, this, "pgcDetalhes").Align(alClient);
    tbsComponentes = Make<TTabSheet>(this, pgcDetalhes, "tbsComponentes").Caption("Componentes do Pagamento do Frete");
    tbsPagamentoPrazo =
        Make<TTabSheet>(this, pgcDetalhes, "tbsPagamentoPrazo").Caption("Informações do Pagamento a Prazo");
    // The returned group holds the view and the add, modify and delete buttons. Both grids must
    // exist before their queries open, because the AfterOpen handlers update these buttons.
    Componentes = billing_detail::CriaGradeEdicao(
        this, tbsComponentes,
        {"grdComponentes", "grdComponentesDBTableView1", "B_AddComponente", "B_ModComponente", "B_ExcluiComponente",
         "Inclui o Componente", "Altera o Componente", "Exclui o Componente"},
        DS_ComponentesPagFrete, {{"DESCRITIVO", "Tipo", 380}, {"VALOR_COMPONENTE", "Valor", 120}});
    Parcelas = billing_detail::CriaGradeEdicao(
        this, tbsPagamentoPrazo,
        {"grdParcelas", "grdParcelasDBTableView1", "B_AddParcela", "B_ModParcela", "B_ExcluiParcela",
         "Inclui a Parcela", "Altera a Parcela", "Exclui a Parcela"},
        DS_InformacoesPagPrazo, {{"DATA_VENCIMENTO", "Data Vencimento", 120}, {"VALOR_PARCELA", "Valor Parcela", 120}});

    FirstTabField = edtResponsavel;
    using Self = TF_Faturamento_Detalhe_RomaneioPagamentoFrete;
    OnCreate = rtl::Bind(this, &Self::FormCreate);
    OnShow = rtl::Bind(this, &Self::FormShow);
    OnClose = rtl::Bind(this, &Self::FormClose);
    edtResponsavel->OnExit = rtl::Bind(this, &Self::edtResponsavelExit);
    btnResponsavel->OnClick = rtl::Bind(this, &Self::btnResponsavelClick);
    edtBanco->OnExit = rtl::Bind(this, &Self::edtBancoExit);
    btnBanco->OnClick = rtl::Bind(this, &Self::btnBancoClick);
    edtAgencia->OnExit = rtl::Bind(this, &Self::edtAgenciaExit);
    edtDigito->OnExit = rtl::Bind(this, &Self::edtDigitoExit);
    edtCNPJ->OnExit = rtl::Bind(this, &Self::edtCNPJExit);
    edtValorAdiantamento->OnExit = rtl::Bind(this, &Self::edtValorAdiantamentoExit);
    cmbTipoPagamento->Properties.OnCloseUp = rtl::Bind(this, &Self::cmbTipoPagamentoPropertiesCloseUp);
    cmbTipoPagamento->OnExit = rtl::Bind(this, &Self::cmbTipoPagamentoExit);
    // F3 in a code edit is its lookup.
    auto f3 = [](TSpeedButton* botao) {
        // The button pointer is captured by value, since the handler outlives this call. Testing
        // Enabled makes F3 obey the same lock as the mouse: while a CNPJ shuts the bank fields,
        // btnBanco is disabled and the key does nothing.
        return [botao](rtl::TObject*, Word& Key, TShiftState) {
            if (Key == VK_F3 && botao->Enabled()) botao->Click();
        };
    };
    edtResponsavel->OnKeyDown = f3(btnResponsavel);
    edtBanco->OnKeyDown = f3(btnBanco);
    Componentes.Adiciona->OnClick = rtl::Bind(this, &Self::B_AddComponenteClick);
    Componentes.Modifica->OnClick = rtl::Bind(this, &Self::B_ModComponenteClick);
    Componentes.Exclui->OnClick = rtl::Bind(this, &Self::B_ExcluiComponenteClick);
    // A double click arrives even while the modify button is disabled, which is why
    // B_ModComponenteClick tests the button again itself.
    Componentes.View->OnDblClick = rtl::Bind(this, &Self::B_ModComponenteClick);
    Parcelas.Adiciona->OnClick = rtl::Bind(this, &Self::B_AddParcelaClick);
    Parcelas.Modifica->OnClick = rtl::Bind(this, &Self::B_ModParcelaClick);
    Parcelas.Exclui->OnClick = rtl::Bind(this, &Self::B_ExcluiParcelaClick);
    Parcelas.View->OnDblClick = rtl::Bind(this, &Self::B_ModParcelaClick);
    // Bound before the first opening, which happens in FormShow, so the formats and button states
    // are already applied on the first load.
    Q_ComponentesPagFrete->AfterOpen = rtl::Bind(this, &Self::Q_ComponentesPagFreteAfterOpen);
    Q_ComponentesPagFrete->OnNewRecord = rtl::Bind(this, &Self::Q_ComponentesPagFreteNewRecord);
    Q_ComponentesPagFrete->BeforePost = rtl::Bind(this, &Self::Q_ComponentesPagFreteBeforePost);
    Q_InformacoesPagPrazo->AfterOpen = rtl::Bind(this, &Self::Q_InformacoesPagPrazoAfterOpen);
    Q_InformacoesPagPrazo->OnNewRecord = rtl::Bind(this, &Self::Q_InformacoesPagPrazoNewRecord);
    Q_InformacoesPagPrazo->BeforePost = rtl::Bind(this, &Self::Q_InformacoesPagPrazoBeforePost);
}

// ---- the dialog -------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid5::FormCreate(Sender);
    // The dialog shares the detail screen's own dataset, so a value set here is at once the value
    // of that screen's payment row.
    if (F_Faturamento_Detalhe_Romaneio) MainTable = F_Faturamento_Detalhe_Romaneio->Q_PagamentoFrete;
    pgcDetalhes->SetActivePage(tbsComponentes);
}

// Brings the controls into line with the current payment each time the dialog appears. The order
// matters: the mask and lists come first, then the child queries, then the handlers that read
// them.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormShow(rtl::TObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    if (F_Faturamento_Detalhe_Romaneio) edtCNPJ->EditMask = F_Faturamento_Detalhe_Romaneio->MASK_CNPJ;
    Q_Tipo->Close();
    Q_Tipo->Open();
    // An existing code is looked up again, which refreshes FANTASIA if the payment is being edited
    // and warns if the entity is gone.
    if (!billing_detail::Vazio(MainTable->FieldByName("ID_RESPONSAVEL_PAGAMENTO"))) edtResponsavelExit(edtResponsavel);
    QR_AntecipacaoParcela->Close();
    QR_AntecipacaoParcela->Open();
    ReabreSubConsulta(Q_ComponentesPagFrete);
    ReabreSubConsulta(Q_InformacoesPagPrazo);
    // Must follow the two reopenings: tipoPagamento asks about existing instalments only when
    // Q_InformacoesPagPrazo is active and has rows.
    tipoPagamento();
    // Setting the bank controls first means edtCNPJExit finds them already in their final state,
    // sees no change from disabled to enabled, and so does not pull the focus to the bank while
    // the form is opening.
    habilitaBanco(detalhe_pagamento::Vazio(MainTable->FieldByName("CNPJ_EPEF")));
    edtCNPJExit(edtCNPJ);
    // Comes last because edtCNPJExit may have just cleared the bank code of a payment in edit that
    // also had a CNPJ; only then does CODIGO_BANCO tell whether the CNPJ may be typed.
    habilitaCNPJ(detalhe_pagamento::Vazio(MainTable->FieldByName("CODIGO_BANCO")));
}

// The components must make up the contract and a term payment its
// instalments with the advance; until they do, the dialog stays open.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    if (MainTable && MainTable->Active()) {
        using detalhe_pagamento::Difere;
        // The totals come from the tables, not from the grids' datasets, so only rows already
        // written count. NVL turns the null sum of a payment without rows into 0, which can then
        // be compared.
        db::TQuery q;
        billing_detail::Linhas(&q, {
            "SELECT /*PRG#4407*/",
            "       (SELECT NVL(SUM(C.VALOR_COMPONENTE), 0) FROM KORVA_FIS.ROM_COMPONENTES_PAG_FRETE C",
            "         WHERE C.ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE) VALOR_COMPONENTES,",
            "       (SELECT COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO P",
            "         WHERE P.ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE) PARCELAS,",
            "       (SELECT NVL(SUM(P.VALOR_PARCELA), 0) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO P",
            "         WHERE P.ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE) VALOR_PARCELAS",
            "  FROM DUAL",
        });
        q.ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE").SetAsFloat(Pagamento());
        q.Open();
        const double contrato = billing_detail::Numero(MainTable->FieldByName("VALOR_CONTRATO"));
        const double adiantamento = billing_detail::Numero(MainTable->FieldByName("VALOR_ADIANTAMENTO"));
        // Type 1 is a term payment. Any other type, or none, has to pass the component check only.
        const bool prazo = !MainTable->FieldByName("TIPO_PAGAMENTO").IsNull() &&
                           billing_detail::Numero(MainTable->FieldByName("TIPO_PAGAMENTO")) == 1;
        const char* erro = nullptr;
        // The first rule broken is the only one reported. With a contract of 1000.00, components
        // of 999.99 pass and 999.98 are refused; the tiny extra margin in Difere keeps binary
        // rounding from refusing a difference of exactly one cent. On term, an advance of 300.00
        // with instalments of 400.00 and 300.00 also makes up the 1000.00.
        if (Difere(contrato, q.FieldByName("VALOR_COMPONENTES").AsFloat()))
            erro = "O Valor Total dos Componentes deve ser igual ao Valor do Contrato. Por favor, verifique!";
        else if (prazo && q.FieldByName("PARCELAS").AsFloat() < 1)
            erro = "Quando o Tipo Pagamento for a Prazo é Necessário ter Pelo Menos uma Parcela. Por favor, verifique!";
        else if (prazo && Difere(contrato, q.FieldByName("VALOR_PARCELAS").AsFloat() + adiantamento))
            erro = "Quando o Tipo Pagamento for a Prazo é Necessário que a Somatória do Valor Parcelas mais o "
                   "Adiantamento ser igual ao Valor do Contrato. Por favor, verifique!";
        if (erro) {
            vcl::MessageDlg(erro, vcl::mtError, {vcl::mbOK}, 0);
            // The payment goes back into edit so that the user can correct it. Setting caNone
            // cancels the close, and returning here skips the base class's closing steps.
            if (!Editando()) MainTable->Edit();
            Action = vcl::caNone;
            return;
        }
    }
    TF_DetailGrid5::FormClose(Sender, Action);
}

// Key of the current payment, or 0 without a main table. It travels as a double, which holds whole
// numbers exactly up to 2^53.
double TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Pagamento() const {
    return MainTable ? billing_detail::Numero(MainTable->FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE")) : 0;
}

// Asked before the handlers write to payment fields, because a dataset in browse state rejects
// such writes. Without a main table the answer is false.
bool TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Editando() const {
    return MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert);
}

// Runs before a child row is added, because that row will carry the payment's key and the payment
// should be stored first. Altera follows Grava so that the user can carry on editing. Outside edit
// and insert state there is nothing to store.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::GravaSeNecessario() {
    if (!Editando()) return;
    Grava();
    Altera();
}

// Reloads a child query for the current payment. The parameter is read on opening, so it is set
// while the query is closed. Reopening also fires AfterOpen, which renews the formats and buttons,
// and it loses the row position and any changes not yet applied.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::ReabreSubConsulta(db::TQuery* Consulta) {
    Consulta->Close();
    Consulta->ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE").SetAsFloat(Pagamento());
    Consulta->Open();
}

// ---- enabling ---------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::habilitaCNPJ(bool Value) {
    edtCNPJ->SetEnabled(Value);
    edtCNPJ->Color = Value ? vcl::clWindow : vcl::clMenu;
}

// Bank code, branch and digit are switched as one group, along with the search button, so that a
// locked bank cannot be changed through the lookup or F3.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::habilitaBanco(bool Value) {
    for (vcl::TDBEdit* e : {edtBanco, edtAgencia, edtDigito}) {
        e->SetEnabled(Value);
        e->Color = Value ? vcl::clWindow : vcl::clMenu;
    }
    btnBanco->SetEnabled(Value);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::habilitaAntecipacaoAdiantamento(bool Value) {
    chkAntecipaAdiantamento->SetEnabled(Value);
    if (Value) return;
    // Switching off also withdraws the permission: when the advance drops from 300 to 0, a flag of
    // 1 becomes 0. The field is written only if it is 1 and the payment is in edit, so viewing a
    // payment never tries to change it.
    db::TField& antecipa = MainTable->FieldByName("PERMITE_ANTECIPAR_ADIANTAMENTO");
    if (billing_detail::Numero(antecipa) == 1 && Editando()) antecipa.SetAsInteger(0);
}

// ---- exits and lookups ----------------------------------------------------------------------

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtResponsavelExit(rtl::TObject*) {
    db::TField& codigo = MainTable->FieldByName("ID_RESPONSAVEL_PAGAMENTO");
    // An empty code is left alone without a message; the responsible is not demanded here.
    if (billing_detail::Vazio(codigo)) return;
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT /*PRG#4407*/ E.FANTASIA FROM KORVA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = :ID_ENTIDADE"});
    q.ParamByName("ID_ENTIDADE").SetAsFloat(codigo.AsFloat());
    q.Open();
    if (q.IsEmpty()) {
        vcl::MessageDlg("Entidade não encontrada. Por favor, verifique!", vcl::mtError, {vcl::mbOK}, 0);
        if (edtResponsavel->CanFocus()) edtResponsavel->SetFocus();
        // The code and the name are cleared together, so the row does not keep the name of an
        // entity that was not found. In browse state the message is the only effect.
        if (Editando()) {
            codigo.Clear();
            MainTable->FieldByName("FANTASIA").Clear();
        }
        // No abort: the show runs this exit, and the dialog must still open
        // for another responsible to be chosen.
        return;
    }
    // The name is copied into the payment row because txtResponsavel displays that row's FANTASIA,
    // not the result of this query.
    if (Editando()) MainTable->FieldByName("FANTASIA").SetValue(q.FieldByName("FANTASIA").Value());
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::btnResponsavelClick(rtl::TObject*) {
    rtl::Variant v = PesquisaGlobal5()->Open(
        "SELECT ID_ENTIDADE \"Código\", NOME \"Nome\", FANTASIA \"Nome Fantasia\" FROM KORVA_VEN.ENTIDADE ORDER BY "
        "ID_ENTIDADE",
        1, 2, 1, pgWordSearch);
    // A null result means nothing was chosen, and the payment is left untouched, without even
    // entering edit state.
    if (v.IsNull()) return;
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("ID_RESPONSAVEL_PAGAMENTO").SetValue(v);
    // Setting the field from code does not fire the edit's OnExit, so the handler is called
    // directly to fetch the name.
    edtResponsavelExit(edtResponsavel);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtBancoExit(rtl::TObject*) {
    using detalhe_pagamento::Vazio;
    db::TField& banco = MainTable->FieldByName("CODIGO_BANCO");
    db::TField& nome = MainTable->FieldByName("NOME_BANCO");
    if (Vazio(banco)) {
        // Removing the code removes the bank's name too. The null test avoids a needless write
        // when there is no name.
        if (Editando() && !nome.IsNull()) nome.Clear();
    } else {
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT /*PRG#4407*/ B.NOME FROM KORVA_FIN.BANCO B WHERE B.CODIGO_BANCO = :CODIGO_BANCO"});
        q.ParamByName("CODIGO_BANCO").SetAsFloat(banco.AsFloat());
        q.Open();
        if (q.IsEmpty()) {
            vcl::MessageDlg("Banco não encontrado. Por favor, verifique!", vcl::mtError, {vcl::mbOK}, 0);
            if (edtBanco->CanFocus()) edtBanco->SetFocus();
            if (Editando()) {
                banco.Clear();
                nome.Clear();
            }
            // Abort raises a silent exception, so the CNPJ steps below do not run and the focus
            // stays on the bank. This is possible here because FormShow does not call this
            // handler, unlike edtResponsavelExit.
            rtl::Abort();
        }
        if (Editando()) nome.SetValue(q.FieldByName("NOME").Value());
    }
    // A bank account and the payment institution exclude each other.
    if (Editando() && !Vazio(banco) && !Vazio(MainTable->FieldByName("CNPJ_EPEF")))
        MainTable->FieldByName("CNPJ_EPEF").Clear();
    // The CNPJ can be typed only while bank, branch and digit are all empty. Entering a valid bank
    // on a payment in edit thus clears the CNPJ and locks it; emptying the bank alone does not
    // unlock it if a branch remains.
    habilitaCNPJ(Vazio(banco) && Vazio(MainTable->FieldByName("AGENCIA")) && Vazio(MainTable->FieldByName("DIGITO_AGENCIA")));
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::btnBancoClick(rtl::TObject*) {
    rtl::Variant v = PesquisaGlobal5()->Open(
        "SELECT CODIGO_BANCO \"Código\", NOME \"Nome\" FROM KORVA_FIN.BANCO ORDER BY CODIGO_BANCO", 1, 2, 1, pgWordSearch);
    if (v.IsNull()) return;
    // Edit state is entered only after a bank has been chosen, and it is needed both for this
    // write and for the name that edtBancoExit fills in.
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("CODIGO_BANCO").SetValue(v);
    edtBancoExit(edtBanco);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtAgenciaExit(rtl::TObject*) {
    using detalhe_pagamento::Vazio;
    // A branch is enough to count as bank data, even without a bank code, so it displaces the CNPJ
    // in the same way.
    if (Editando() && !Vazio(MainTable->FieldByName("AGENCIA")) && !Vazio(MainTable->FieldByName("CNPJ_EPEF")))
        MainTable->FieldByName("CNPJ_EPEF").Clear();
    habilitaCNPJ(Vazio(MainTable->FieldByName("CODIGO_BANCO")) && Vazio(MainTable->FieldByName("AGENCIA")) &&
                 Vazio(MainTable->FieldByName("DIGITO_AGENCIA")));
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtDigitoExit(rtl::TObject*) {
    using detalhe_pagamento::Vazio;
    if (Editando() && !Vazio(MainTable->FieldByName("DIGITO_AGENCIA")) && !Vazio(MainTable->FieldByName("CNPJ_EPEF")))
        MainTable->FieldByName("CNPJ_EPEF").Clear();
    // Recomputed in any state, from all three fields, since emptying the digit may have removed
    // the last piece of bank data.
    habilitaCNPJ(Vazio(MainTable->FieldByName("CODIGO_BANCO")) && Vazio(MainTable->FieldByName("AGENCIA")) &&
                 Vazio(MainTable->FieldByName("DIGITO_AGENCIA")));
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtCNPJExit(rtl::TObject*) {
    using detalhe_pagamento::Vazio;
    // The counterpart of the bank handlers: here the CNPJ wins and the bank data gives way. The
    // answer is taken once, as nothing below changes the CNPJ.
    const bool cnpj = !Vazio(MainTable->FieldByName("CNPJ_EPEF"));
    if (Editando() && cnpj) {
        const bool semBanco = Vazio(MainTable->FieldByName("CODIGO_BANCO")) && Vazio(MainTable->FieldByName("AGENCIA")) &&
                              Vazio(MainTable->FieldByName("DIGITO_AGENCIA"));
        // The name is cleared with the other three although it is not part of the test, because it
        // only describes the bank code.
        if (!semBanco)
            for (const char* c : {"CODIGO_BANCO", "NOME_BANCO", "AGENCIA", "DIGITO_AGENCIA"}) MainTable->FieldByName(c).Clear();
    }
    // The earlier state is kept so that the focus moves only when this call unlocks the bank, as
    // when the user has just emptied the CNPJ. A plain pass through the field leaves the focus
    // where the user sent it.
    const bool antes = edtBanco->Enabled();
    habilitaBanco(!cnpj);
    if (!antes && edtBanco->Enabled() && edtBanco->CanFocus()) edtBanco->SetFocus();
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::edtValorAdiantamentoExit(rtl::TObject*) {
    const bool antes = chkAntecipaAdiantamento->Enabled();
    // Any advance above zero opens the permission box; zero shuts it and resets the flag. As with
    // the CNPJ, the focus jumps to the box only if it was disabled before this exit.
    habilitaAntecipacaoAdiantamento(billing_detail::Numero(MainTable->FieldByName("VALOR_ADIANTAMENTO")) > 0);
    if (!antes && chkAntecipaAdiantamento->Enabled() && chkAntecipaAdiantamento->CanFocus())
        chkAntecipaAdiantamento->SetFocus();
}

// The type is handled both when the list closes and when the combo loses the focus, which covers
// changes made without dropping the list. Running twice does not ask twice: after a yes the
// instalments are gone, and after a no the type is 1 again.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::cmbTipoPagamentoPropertiesCloseUp(rtl::TObject*) { tipoPagamento(); }
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::cmbTipoPagamentoExit(rtl::TObject*) { tipoPagamento(); }

// Term payments have instalments and an advance; turning one into cash
// takes both away, after the user agrees.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::tipoPagamento() {
    db::TField& tipo = MainTable->FieldByName("TIPO_PAGAMENTO");
    // Type 0 is cash, and the null test keeps an unset type from passing for it. It is a lambda
    // rather than a stored flag because the answer below may change the type, and the second call
    // must see that.
    auto aVista = [&] { return !tipo.IsNull() && billing_detail::Numero(tipo) == 0; };
    if (aVista() && Editando()) {
        if (Q_InformacoesPagPrazo->Active() && !Q_InformacoesPagPrazo->IsEmpty()) {
            if (vcl::MessageDlg("Deseja realmente Mudar o Tipo Pagamento? Pois Existe Lançamentos de Parcela. Se "
                                "Continuar Será Apagada.",
                                vcl::mtConfirmation, vcl::mbYesNo, 0) == vcl::mrYes) {
                db::TQuery q;
                // The rows are deleted in the table by one statement, outside the grid's dataset,
                // so the query has to be reopened for the grid to show that they are gone.
                billing_detail::Linhas(&q, {"DELETE /*PRG#4407*/ FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO",
                                            " WHERE ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE"});
                q.ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE").SetAsFloat(Pagamento());
                q.ExecSQL();
                ReabreSubConsulta(Q_InformacoesPagPrazo);
            } else {
                // A refusal restores the term type, which makes the next aVista() false and so
                // spares the advance. Starting from type 0 with instalments and an advance of 300,
                // yes ends with type 0, no instalments and advance 0; no ends with type 1 and
                // everything kept.
                tipo.SetAsInteger(1);
            }
        }
        if (aVista() && billing_detail::Numero(MainTable->FieldByName("VALOR_ADIANTAMENTO")) > 0)
            MainTable->FieldByName("VALOR_ADIANTAMENTO").SetAsFloat(0);
    }
    // The page and the advance follow the type the payment ends with.
    const bool prazo = !tipo.IsNull() && billing_detail::Numero(tipo) == 1;
    tbsPagamentoPrazo->SetTabVisible(prazo);
    U_KORVA::HabilitaEdicao(edtValorAdiantamento, prazo);
    // Has to come after the advance may have been zeroed: a change to cash then also disables the
    // permission box and resets its flag.
    habilitaAntecipacaoAdiantamento(billing_detail::Numero(MainTable->FieldByName("VALOR_ADIANTAMENTO")) > 0);
}

// ---- components and instalments ------------------------------------------------------------

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddComponenteClick(rtl::TObject*) {
    // The payment is stored before the query is reopened, so the new component is created in a
    // list loaded for the stored payment.
    GravaSeNecessario();
    ReabreSubConsulta(Q_ComponentesPagFrete);
    // The component dialog binds its controls to this form's DS_ComponentesPagFrete, so the
    // dataset passed to it must be the one behind that source.
    billing_detail::ExecutaDialogo(this, F_Faturamento_Detalhe_RomaneioCompPagFrete,
                                   [&](TF_Faturamento_Detalhe_RomaneioCompPagFrete& d) { d.NovoRegistro(Q_ComponentesPagFrete); });
    // Reading again fills DESCRITIVO, which the query computes, and restores the sort order; it
    // runs whether or not the user saved.
    ReabreSubConsulta(Q_ComponentesPagFrete);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModComponenteClick(rtl::TObject*) {
    // Guards the double click, which can arrive with the button disabled or on an empty grid,
    // where there is no row to edit.
    if (!Componentes.Modifica->Enabled() || Q_ComponentesPagFrete->IsEmpty()) return;
    billing_detail::ExecutaDialogo(this, F_Faturamento_Detalhe_RomaneioCompPagFrete,
                                   [&](TF_Faturamento_Detalhe_RomaneioCompPagFrete& d) { d.AlteraRegistro(Q_ComponentesPagFrete); });
    ReabreSubConsulta(Q_ComponentesPagFrete);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcluiComponenteClick(rtl::TObject*) {
    if (!Componentes.Exclui->Enabled() || Q_ComponentesPagFrete->IsEmpty()) return;
    billing_detail::ExecutaDialogo(this, F_Faturamento_Detalhe_RomaneioCompPagFrete,
                                   [&](TF_Faturamento_Detalhe_RomaneioCompPagFrete& d) { d.ExcluiRegistro(Q_ComponentesPagFrete); });
    ReabreSubConsulta(Q_ComponentesPagFrete);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_AddParcelaClick(rtl::TObject*) {
    // Same sequence as for a component: payment first, then a fresh list, the dialog, and a
    // reload.
    GravaSeNecessario();
    ReabreSubConsulta(Q_InformacoesPagPrazo);
    billing_detail::ExecutaDialogo(this, F_Faturamento_Detalhe_RomaneioInfoPagPrazo,
                                   [&](TF_Faturamento_Detalhe_RomaneioInfoPagPrazo& d) { d.NovoRegistro(Q_InformacoesPagPrazo); });
    ReabreSubConsulta(Q_InformacoesPagPrazo);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ModParcelaClick(rtl::TObject*) {
    if (!Parcelas.Modifica->Enabled() || Q_InformacoesPagPrazo->IsEmpty()) return;
    billing_detail::ExecutaDialogo(this, F_Faturamento_Detalhe_RomaneioInfoPagPrazo,
                                   [&](TF_Faturamento_Detalhe_RomaneioInfoPagPrazo& d) { d.AlteraRegistro(Q_InformacoesPagPrazo); });
    // A changed due date can alter the order of the rows, and the reload puts them back in date
    // order.
    ReabreSubConsulta(Q_InformacoesPagPrazo);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::B_ExcluiParcelaClick(rtl::TObject*) {
    if (!Parcelas.Exclui->Enabled() || Q_InformacoesPagPrazo->IsEmpty()) return;
    billing_detail::ExecutaDialogo(this, F_Faturamento_Detalhe_RomaneioInfoPagPrazo,
                                   [&](TF_Faturamento_Detalhe_RomaneioInfoPagPrazo& d) { d.ExcluiRegistro(Q_InformacoesPagPrazo); });
    ReabreSubConsulta(Q_InformacoesPagPrazo);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Q_ComponentesPagFreteAfterOpen(db::TDataSet& DataSet) {
    // The comma in the mask asks for thousands separators and the zeros for two decimals, so
    // 1234.5 is shown as 1.234,50 under Brazilian settings. The stored value is not rounded.
    billing_detail::Formato(DataSet, {"VALOR_COMPONENTE"}, ",0.00");
    billing_detail::HabilitaModificaExclui(Componentes, &DataSet);
}

// The key is drawn from the sequence as soon as the record is started, so the insert statement has
// it ready; a record that is then cancelled leaves a gap in the numbers.
void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Q_ComponentesPagFreteNewRecord(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_ROM_COMPONENTES_PAG_FRETE")
        .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIS.SQ_ROM_COMPONENTES_PAG_FRETE"));
    DataSet.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").SetAsFloat(Pagamento());
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Q_ComponentesPagFreteBeforePost(db::TDataSet& DataSet) {
    using billing_detail::Recusa;
    if (billing_detail::Vazio(DataSet.FieldByName("TIPO_COMPONENTE")))
        Recusa("É necessário informar o Tipo do Componente. Por favor, verifique!");
    // Only a missing value is refused; a component of zero is accepted, whereas an instalment must
    // be above zero.
    if (DataSet.FieldByName("VALOR_COMPONENTE").IsNull())
        Recusa("É necessário informar o Valor do Componente. Por favor, verifique!");
    // Matches the component dialog, which opens the description for type "99" alone and clears it
    // for the others.
    if (DataSet.FieldByName("TIPO_COMPONENTE").AsString() == "99" && billing_detail::Vazio(DataSet.FieldByName("DESCRICAO")))
        Recusa("É necessário informar a Descrição. Por favor, verifique!");
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Q_InformacoesPagPrazoAfterOpen(db::TDataSet& DataSet) {
    billing_detail::Formato(DataSet, {"VALOR_PARCELA"}, ",0.00");
    billing_detail::HabilitaModificaExclui(Parcelas, &DataSet);
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Q_InformacoesPagPrazoNewRecord(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_ROMANEIO_PAGAMENTO_PRAZO")
        .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIS.SQ_ROMANEIO_PAGAMENTO_PRAZO"));
    // Ties the instalment to the payment on screen. The due date check before posting uses this
    // key to find the payment's other instalments.
    DataSet.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE").SetAsFloat(Pagamento());
}

void TF_Faturamento_Detalhe_RomaneioPagamentoFrete::Q_InformacoesPagPrazoBeforePost(db::TDataSet& DataSet) {
    using billing_detail::Recusa;
    db::TField& vencimento = DataSet.FieldByName("DATA_VENCIMENTO");
    // The null tests come first because the lines below do arithmetic on the date and compare the
    // value.
    if (vencimento.IsNull()) Recusa("É necessário informar a Data de Vencimento. Por favor, verifique!");
    if (DataSet.FieldByName("VALOR_PARCELA").IsNull()) Recusa("É necessário informar o Valor Parcela. Por favor, verifique!");
    if (DataSet.FieldByName("VALOR_PARCELA").AsFloat() <= 0)
        Recusa("O Valor Parcela deve ser maior que Zero. Por favor, verifique!");
    // The date alone is stored.
    const double dia = std::floor(vencimento.AsDateTime().Value);
    if (vencimento.AsDateTime().Value != dia) vencimento.SetAsDateTime(rtl::TDateTime(dia));
    const rtl::Variant anterior = vencimento.OldValue();
    // The order is checked only for a new row, a row that had no date, or a move to another day.
    // Correcting just the value of an early instalment therefore passes even though later ones
    // exist.
    const bool mudou = DataSet.State() == db::dsInsert || anterior.IsNullOrEmpty() ||
                       std::floor(anterior.AsDateTime().Value) != dia;
    const double pagamento = billing_detail::Numero(DataSet.FieldByName("ID_ROMANEIO_PAGAMENTO_FRETE"));
    if (!mudou || pagamento <= 0) return;
    // Instalments fall due in their order: none of the payment's others later.
    db::TQuery q;
    // Counts the payment's stored instalments due after this one. With one due on day 45030, a new
    // one on 45015 is refused, while 45030 itself or 45060 passes. The row's own key is excluded
    // so that moving an instalment from 45030 back to 45020 is not blocked by its own stored date.
    billing_detail::Linhas(&q, {"SELECT /*PRG#4407*/ COUNT(*) FROM KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO P",
                                " WHERE P.ID_ROMANEIO_PAGAMENTO_FRETE = :ID_ROMANEIO_PAGAMENTO_FRETE",
                                "   AND P.ID_ROMANEIO_PAGAMENTO_PRAZO <> :ID_ROMANEIO_PAGAMENTO_PRAZO",
                                "   AND P.DATA_VENCIMENTO > :DATA_VENCIMENTO"});
    q.ParamByName("ID_ROMANEIO_PAGAMENTO_FRETE").SetAsFloat(pagamento);
    q.ParamByName("ID_ROMANEIO_PAGAMENTO_PRAZO").SetAsFloat(billing_detail::Numero(DataSet.FieldByName("ID_ROMANEIO_PAGAMENTO_PRAZO")));
    q.ParamByName("DATA_VENCIMENTO").SetAsDateTime(rtl::TDateTime(dia));
    q.Open();
    if (q.Fields(0).AsFloat() > 0)
        Recusa("A Data de Vencimento da Parcela precisa ser Maior que o Vencimento Anterior. Por favor, verifique!");
}
