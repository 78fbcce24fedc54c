/*
 * Builds and runs the detail screen of one inbound note. The constructor makes the queries and
 * controls, lets the Configura routines equip each tab and publishes some members through
 * membros_; FormShow then binds the queries to the current note, reads the category's rules and
 * sets the locks. Changing tabs reloads what that tab shows, generates missing rows on the server
 * and applies the locks again. Saving runs the note's closing before the inherited save, and
 * CommitDetalhe writes the pending audit entry when the base commits. The header lives in
 * MainTable, and its SITUACAO decides most of what is enabled.
 */
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"

#include <string>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/ContaContabil.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "foundation/detail/Controles.h"
#include "foundation/detail/EditBase.h"
#include "inbound/U_Nota_Entrada_Flags.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "inbound/xmlimport/detail/Workspace.h"
#include "rtl/DateTime.h"
#include "rtl/Math.h"
#include "vcl/DBGrids.h"
#include "vcl/cxGrid.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

using vcl::Make;
using namespace inbound_detalhe;

TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo = nullptr;

namespace {

// The note's items from its purchase orders (the tab change runs it).
const char* const kGeraItens = "korva_mat.pkg_item_entrada.gera_item_entrada(:sequencial_nota);";

// The commit hook of the edit base is a plain procedure: it reaches the form
// through its global.
void CommitDetalhe(bool excluindo) {
    // With no form behind the global there is neither a pending number change nor a webhook to
    // send, so the hook does nothing.
    if (!F_Nota_Entrada_Detalhe_Novo) return;
    // The audit entry is written before the webhook is attempted. The routine clears its own flag,
    // so a later commit finds nothing pending and adds no second entry.
    F_Nota_Entrada_Detalhe_Novo->GravaLogNumeroPendente();
    F_Nota_Entrada_Detalhe_Novo->enviaWebhookReclassificacao(excluindo);
}

// Compares whole strings, so an empty situation matches none of the lists used in this code. That
// matters for the negated tests: !Em("", {"F", "C", "R", "O"}) is true, and a note without a
// situation is therefore treated as unlocked.
bool Em(const std::string& s, std::initializer_list<const char*> letras) {
    for (const char* l : letras)
        if (s == l) return true;
    return false;
}

}  // namespace

db::TQuery& TF_Nota_Entrada_Detalhe_Novo::Nota() const { return *MainTable; }
bool TF_Nota_Entrada_Detalhe_Novo::NotaInserindo() const { return MainTable && MainTable->State() == db::dsInsert; }
// Inserting counts as editing here. Callers test this before calling Edit, so that a note still
// being inserted is not asked to change its state.
bool TF_Nota_Entrada_Detalhe_Novo::NotaEditando() const {
    return MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert);
}
// Gives an empty string while no main table is attached, so callers can compare letters without
// testing the pointer first.
std::string TF_Nota_Entrada_Detalhe_Novo::Situacao() const {
    return MainTable ? MainTable->FieldByName("SITUACAO").AsString() : std::string();
}

// ---- creation -----------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::FormCreate(rtl::TObject* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    LblResultadoSefaz->SetCaption("");
    // Only the item form is made here (and released in FormDestroy). The
    // other eight dialogs are made while the form is built, each by its
    // tab's configure routine (ConfiguraImpostos, ConfiguraFrete,
    // ConfiguraCusto, ConfiguraConferencia, ConfiguraOrdens, ConfiguraAnexos,
    // ConfiguraHistoricoEquip), owned by this form and freed with it.
    codigo_fornecedor_pesquisa_lupa = 0;
    TelaItem = Aberturas::Abre<Aberturas::TF_Nota_Entrada_Detalhe_Item_Novo>();
    // The two item buttons get their clicks only after the item form exists, unlike the toolbar
    // buttons, which are bound in the constructor.
    b_add_item->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_add_itemClick);
    b_modifica_item->OnClick = rtl::Bind(this, &TF_Nota_Entrada_Detalhe_Novo::b_modifica_itemClick);
}

void TF_Nota_Entrada_Detalhe_Novo::FormDestroy(rtl::TObject*) {
    if (TelaItem) TelaItem->Form()->Free();
    // The pointer must be cleared along with the form, because membros_ holds the address of this
    // member and whoever reads it there would otherwise keep reaching a freed item form.
    TelaItem = nullptr;
    // The constructor registers the newest instance in this global. The comparison keeps an older
    // form that is destroyed late from wiping out the registration of a newer one.
    if (Aberturas::NotaEntradaDetalheNovo == this) Aberturas::NotaEntradaDetalheNovo = nullptr;
}

// ---- show -------------------------------------------------------------------------------------

rtl::Variant TF_Nota_Entrada_Detalhe_Novo::ChaveEmCurso() {
    // While a note comes from an import its key is taken from the import's sequence member,
    // otherwise from the record on screen. marcaDivergencia needs this to tie a divergence to the
    // right note.
    return U_Nota_Entrada_Flags::vNotaGeradaImportacao ? rtl::Variant(SequenceNotaEntradaImportacao)
                                                        : Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
}

void TF_Nota_Entrada_Detalhe_Novo::marcaDivergencia() {
    // Remembers which note the divergence belongs to as well as the fact itself. A missing key is
    // stored as 0, a value FormShow does not accept as a match, so such a mark is dropped at the
    // next show.
    encontrouDivergencia = true;
    const rtl::Variant chave = ChaveEmCurso();
    notaDivergencia = chave.IsNullOrEmpty() ? 0 : chave.AsFloat();
}

// Prepares the form for the note now in MainTable, on every show. The numbered steps depend on
// each other: the queries are bound before the locks that count their rows, the category's rules
// are read before the panels that use them, and the general lock runs before the analysis lock
// that refines it. The old values that later exits compare with are taken near the end, so that
// the show's own changes do not count as edits by the clerk. Moving a step means checking what it
// reads and what a later step overwrites.
void TF_Nota_Entrada_Detalhe_Novo::FormShow(rtl::TObject* Sender) {
    db::TQuery& n = Nota();
    TF_Nota_Entrada_Novo* ws = F_Nota_Entrada_Novo;
    // 1
    SetWindowState(vcl::wsMaximized);
    // Stays false while the show fills the supplier fields and is set back to true in step 38,
    // once the screen is settled.
    V_Carrega_CPF_CNPJ = false;
    v_credito_icms_ativo_permanente = 0;
    nao_gravou_detalhe = false;
    v_larguracoluna = 193;
    // Assigned again on each show and before the inherited FormShow, so that any save from here on
    // writes the audit entry and the webhook through CommitDetalhe.
    OnCommit = &CommitDetalhe;
    // the reclassification is posted only by this note's own closing,
    // reopening or settlement, never with what the last note left
    Tipo_Operacao = "N";
    EnviaWebHooks = "N";
    vObrigatorioTituloPagar = 0;
    vRealizaApontamentoRetornoNotaRemessa = 0;
    FirstTabField = DBEdit1;
    vCGCFornecedorold = n.FieldByName("CODIGO_FORNECEDOR").AsString();
    pnlPageControl2->Height = 95;
    // 2
    TF_DetailGrid2::FormShow(Sender);
    // 3
    quebraPeso = utilizaQuantidadeCaixa = vNFE_Produtor_Rural = vNF_Frete = 0;
    // 0 marks a note that was being inserted when the form was shown, 1 one that already existed.
    // PageControl1Change reads it to decide whether the entry date follows the presence of titles;
    // the value is not updated when the new note is stored.
    auxT = NotaInserindo() ? 0 : 1;
    // The customer and supplier codes the note arrived with, kept as the values to compare later
    // entries with.
    v_codigo_cliente_old = Num(n, "CODIGO_CLIENTE");
    v_codigo_fornecedor_old = Num(n, "CODIGO_FORNECEDOR");
    GERAR_ITEM_ENTRADA = int(NumV(U_KORVA::RetornaConfiguracao("GERAR_ITEM_ENTRADA")));
    // 4
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // The parameters go by company while the queries after them go by the note's key. The
    // financial parameters are outer joined in the statement, so a company without them still gets
    // its sales parameters, with UTILIZA_COMPENSACAO_FINANCEIRA read as 0.
    Reabre(Q_Parametros, {{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()}});
    for (db::TQuery* q : {Q_NotaEntradaAnexos, Q_Ordem_Compra_Entregue, Q_Titulo_Pagar}) Reabre(q, chave);
    // Raised only while the item query reopens, so that code reacting to the items can tell this
    // load from a change made by the clerk. The catch lowers it before passing the error on;
    // otherwise a failed open would leave the form permanently in the loading state.
    vSelecao = true;
    try {
        Reabre(Q_Item_Entrada, chave);
    } catch (...) {
        vSelecao = false;
        throw;
    }
    vSelecao = false;
    Reabre(Q_Frete_Nota, chave);
    Reabre(Q_Grid_Tributacao, {{"SEQUENCIAL_NOTA_ENTRADA", chave}, {"FRETE", n.FieldByName("EH_FRETE").Value()}});
    Reabre(qryTipoLigacao, {});
    Reabre(qryGrupoTensao, {});
    configuraNotaEnergia();
    // 5
    if (Q_Grid_Tributacao->Active()) {
        FormataCampo(Q_Grid_Tributacao, "BASE_CALCULO", "#,###,###,##0.00");
        FormataCampo(Q_Grid_Tributacao, "IMPOSTO_CREDITADO", "#,###,###,##0.00");
        // Rates keep four decimals where the amounts keep two: a rate of 1.65 shows as 1.6500. The
        // formats belong to the fields, which exist only while the query is open, hence the test
        // around them.
        FormataCampo(Q_Grid_Tributacao, "ALIQUOTA", "#,###,###,##0.0000");
        // The operation code of the first tax row is placed in the box here and looked up in step
        // 10. With no tax rows the box keeps its text.
        if (!Q_Grid_Tributacao->IsEmpty())
            Edit1->SetText(Q_Grid_Tributacao->FieldByName("CODIGO_NATUREZA_OPERACAO").AsString());
    }
    // 6
    // A company without a country binds a null one, as the statement expects.
    Reabre(Q_Outra_Tributacao, {{"SEQUENCIAL_NOTA_ENTRADA", chave},
                                {"CODIGO_PAIS", PaisDaNota()},
                                {"FRETE", n.FieldByName("EH_FRETE").Value()}});
    for (db::TQuery* q : {Q_DistribuicaoCusto, q_DocumentosRelacionados}) Reabre(q, chave);
    Reabre(Q_TipoDocRelacionados, {});
    // 7
    MostraDocumentosRelacionados();
    // 8
    const bool custoA = Tem(Q_DistribuicaoCusto) && Q_DistribuicaoCusto->FieldByName("ORIGEM").AsString() == "A";
    // Looks at the current distribution row only, which right after the opening is the first. Tem
    // is tested first because ORIGEM can be read only where there is a row.
    b_ExcluiCusto->SetEnabled(!custoA);
    // 9
    for (db::TQuery* q : {Q_Total_Custo, Q_NotaEntradaInvoice}) Reabre(q, chave);
    // 10
    if (!Edit1->Text().empty() && n.State() == db::dsEdit && Edit1->CanFocus())
        Edit1Exit(Edit1);
    else
        Label32->SetCaption("");
    // 11
    PageControl1->SetActivePage(TabSheetItens);
    pgcConferencia->SetActivePageIndex(0);
    // 12
    const bool complemento = NumV(U_KORVA::RetornaConfiguracao("VISUALIZA_NUMERO_COMPLEMENTO")) == 1;
    // The next lines arrange two boxes around the small "a" label that makes a range of them. With
    // the document setting on, DOCUMENTO stands at 240 and NUMERO_COMPLEMENTO at 316, the label
    // between them at 310.
    DBEdit30->SetVisible(complemento);
    Label_a->SetVisible(complemento);
    if (NumV(U_KORVA::RetornaConfiguracao("DOCUMENTO_NOTA_ENTRADA")) == 1) {
        DBEdit25->SetVisible(true);
        Label_a->SetVisible(DBEdit30->Visible());
        DBEdit25->Left = 240;
        DBEdit30->Left = 316;
        DBEdit25->SetTabOrder(3);
        DBEdit30->SetTabOrder(4);
    } else {
        // Without the document box there is no range, so the label goes too and the complement
        // moves into the free place at 240. The tab orders are swapped along with the positions,
        // so that the keyboard follows what is seen.
        DBEdit25->SetVisible(false);
        Label_a->SetVisible(false);
        DBEdit30->Left = 240;
        DBEdit25->Left = 316;
        DBEdit30->SetTabOrder(3);
        DBEdit25->SetTabOrder(4);
    }
    // 13
    tbsContabil->SetTabVisible(NumV(U_KORVA::RetornaConfiguracao("UTILIZA_OBJETO_CUSTO_ENTRADA")) == 1);
    // 14
    const bool origemR = n.FieldByName("ORIGEM").AsString() == "R";
    // A note of origin "R" keeps its titles closed, and so does a category that raised the
    // permanent-asset ICMS credit flag. Step 19 may close them again for a new note.
    HabilitaTitulos(!origemR && v_credito_icms_ativo_permanente == 0);
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(GroupBox1), static_cast<vcl::TControl*>(b_add_item),
                             static_cast<vcl::TControl*>(b_exclui_item)})
        c->SetEnabled(!origemR);
    // 15: the freight spread is offered until a category is found. A note
    // being changed comes with its own category and model: compared with
    // the note shown before, its category name would be read again (and,
    // when the user may no longer choose it, cleared) and the category's
    // transport would be imposed on a note nobody touched.
    TabSheetFrete->SetTabVisible(true);
    if (!NotaInserindo()) {
        v_sequencial_categoria_entrada_old = Num(n, "SEQUENCIAL_CATEGORIA_ENTRADA");
        v_codigo_modelo_documento_old = n.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString();
    }
    DBEdit28Exit(DBEdit28);
    // 16
    if (NotaInserindo()) {
        // Category and currency can be chosen only while the note is new. The colours are restored
        // as well, because the same form may have shown a stored note before and left both boxes
        // in the menu colour.
        for (vcl::TDBEdit* e : {DBEdit28, DBEdit31}) {
            e->SetEnabled(true);
            e->Color = vcl::clWindow;
        }
        b_categoria->SetEnabled(true);
        b_moeda->SetEnabled(true);
        FocaPrimeiro({DBEdit28, DBEdtCNPJPessoa, DBEdit4, DBEdit25, DBEdit30, dbNFOrigem, dbSerieOrigem});
    } else {
        // On a stored note the category is fixed. Its disabled state has a second reader:
        // habilitaDesabilitaCampos copies it to the document number when no items or titles lock
        // that field.
        DBEdit28->SetEnabled(false);
        DBEdit28->Color = vcl::clMenu;
        b_categoria->SetEnabled(false);
        if (DBEdit4->CanFocus())
            DBEdit4->SetFocus();
        else
            PageControl1->SetActivePage(TabSheetItens);
        DBEdit31->SetEnabled(false);
        b_moeda->SetEnabled(false);
        DBEdit31->Color = vcl::clMenu;
    }
    // 17
    BotoesSituacao();
    // BotoesSituacao does not touch this button, so it is set apart: situations C and R get no
    // closing or reopening.
    b_conferir_nota->SetEnabled(!Em(Situacao(), {"C", "R"}));
    // 18
    numero_antigo = n.State() == db::dsEdit ? std::optional<double>(Num(n, "NOTA_ENTRADA")) : std::nullopt;
    // 19
    const rtl::Variant dataCusto = U_KORVA::RetornaConfiguracao("DATA_SISTEMA_CUSTO_NE");
    if (NotaInserindo()) {
        // A new note may not have an entry date yet, so the mere presence of the configured start
        // date decides. Where the distribution applies, the clerk cannot add titles to a new note
        // by hand.
        GrCusto->SetVisible(!dataCusto.IsNullOrEmpty());
        if (!dataCusto.IsNullOrEmpty()) HabilitaTitulos(false);
    } else {
        // Both dates are cut to whole days before they are compared. A note entered at 08:30 on
        // the very day the cost system starts is therefore included, whatever time the setting
        // carries.
        GrCusto->SetVisible(!dataCusto.IsNullOrEmpty() && !n.FieldByName("DATA_ENTRADA").IsNull() &&
                            rtl::Trunc(dataCusto.AsDateTime()) <= rtl::Trunc(n.FieldByName("DATA_ENTRADA").AsDateTime()));
    }
    // 20
    plano_contas_unificado = int(NumV(U_KORVA::RetornaConfiguracao("PLANO_CONTAS_UNIFICADO")));
    if (plano_contas_unificado == 1) {
        // The top bar of the distribution appears only under the unified chart of accounts and
        // only when the note has no items tab; with items, the lines are handled without it.
        pnDistribuicaoFinanceiraTopo->SetVisible(!TabSheetItens->TabVisible());
        L_Empenho->SetCaption("Conta Contábil");
    } else {
        pnDistribuicaoFinanceiraTopo->SetVisible(false);
        L_Empenho->SetCaption("Empenho");
    }
    LayoutDistribuicao();
    // Runs only for a note in editing, since the routine puts the record into editing by itself
    // and writes the header's cost object.
    if (n.State() == db::dsEdit && plano_contas_unificado == 1) verifica_conta_contabil(Num(n, "CODIGO_EMPENHO"));
    // 21
    {
        // The category's rules are read in a scope of their own, so the query object is gone
        // before the steps that use the results.
        foundation_detail::Consulta c;
        c.Linha("SELECT CF.OBRIGATORIO_ORDEM_COMPRA, NVL(CF.CONTRATO_DESPESA,0) CONTRATO_DESPESA, CF.VALIDA_COMISSAO,")
            .Linha("       CF.VALIDA_COMISSAO_COMPRA, CF.VALIDA_FECHAMENTO_FRETE_COMPRA, CF.SOLICITAR_BOLETIM_OCORRENCIA,")
            .Linha("       CF.OBRIGATORIO_TITULO_PAGAR, NVL(CF.REALIZAR_APONTAMENTO_RET_REM, 0) REALIZAR_APONTAMENTO_RET_REM")
            .Linha("  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA CF WHERE CF.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA");
        c.ParamByName("CATEGORIA").SetValue(n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
        c.Open();
        const bool achou = !c.IsEmpty();
        // The only rule that defaults to required: no category, an unknown category or a null
        // column all give 1. The remaining rules fall back to 0 or false, so a note without a
        // category demands a purchase order but no bulletin, title or commission.
        obriga_ordem_compra = achou && !c.FieldByName("OBRIGATORIO_ORDEM_COMPRA").IsNull()
                                  ? int(c.FieldByName("OBRIGATORIO_ORDEM_COMPRA").AsInteger())
                                  : 1;
        contrato_despesa = achou ? int(c.FieldByName("CONTRATO_DESPESA").AsInteger()) : 0;
        valida_comissao = achou && c.FieldByName("VALIDA_COMISSAO").AsInteger() == 1;
        valida_comissao_compra = achou && c.FieldByName("VALIDA_COMISSAO_COMPRA").AsInteger() == 1;
        valida_fechamento_frete_compra = achou && c.FieldByName("VALIDA_FECHAMENTO_FRETE_COMPRA").AsInteger() == 1;
        solicita_boletim_ocorrencia = achou ? int(c.FieldByName("SOLICITAR_BOLETIM_OCORRENCIA").AsInteger()) : 0;
        vObrigatorioTituloPagar = achou ? int(c.FieldByName("OBRIGATORIO_TITULO_PAGAR").AsInteger()) : 0;
        vRealizaApontamentoRetornoNotaRemessa = achou ? int(c.FieldByName("REALIZAR_APONTAMENTO_RET_REM").AsInteger()) : 0;
    }
    // 22
    const bool boletins = n.State() == db::dsEdit && solicita_boletim_ocorrencia == 1;
    // Bulletins refer to a stored note, hence the test on dsEdit: a note still being inserted has
    // the buttons off even when its category asks for bulletins.
    SpeedButton8->SetEnabled(boletins);
    SpeedButton9->SetEnabled(boletins);
    // 23
    utiliza_workflow = WorkflowAtivo();
    // The requester is asked for when the workflow runs but the category neither demands a
    // purchase order nor belongs to an expense contract. As obriga_ordem_compra is 1 without a
    // category, the panel stays hidden until one is known.
    panel_Solicitante->SetVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
    // 24
    if (tbsTransporte->TabVisible()) exibePlacaVeiculo(Nota().FieldByName("UTILIZA_PLACA").AsInteger() == 1);
    // 25
    PaineisComissao();
    // 26
    for (db::TQuery* q : {Q_BO, Q_OrdemAbastecimento, qryOrdCompAnimais}) Reabre(q, chave);
    valida_ordem_compra_animais = true;
    // 27
    new_despesas_acessorias = old_despesas_acessorias = Num(n, "DESPESAS_ACESSORIAS");
    // New and old start out equal, so a later comparison finds a difference only after the total
    // has really been changed on screen.
    new_total_produtos = old_total_produtos = Num(n, "TOTAL_PRODUTOS");
    new_descontos = old_descontos = Num(n, "DESCONTOS");
    // 28: typed by hand only while no stored item carries a discount; after
    // the category step, which opens the field on every show.
    if (TelaItem) TelaItem->DescontoDosItens(0, 0, false);
    // 29
    const bool iva = ws && ws->Q_ConfigKorva->Active() && ws->Q_ConfigKorva->FieldByName("CODIGO_PAIS_EMPRESA").AsInteger() == 5860;
    // The IVA captions need the workspace and its open configuration. A form shown without them
    // keeps the ICMS captions, which are also put back here if an earlier show had changed the
    // group.
    GrIcmsIpi->SetCaption(iva ? "IVA" : " ICMS/IPI/PIS/COFINS/ISS ");
    if (iva) view_ItensEntradaVALOR_TOTAL->Caption = "IVA";
    // 30
    if (n.FieldByName("TIPO_ENTIDADE").AsString() == "E") {
        // For entity type "E" the document number loses its edit mask. The display format exists
        // only on numeric fields, so the cast decides whether there is one to clear.
        db::TField& f = n.FieldByName("NOTA_ENTRADA");
        f.EditMask.clear();
        if (auto* num = dynamic_cast<db::TNumericField*>(&f)) num->DisplayFormat.clear();
    }
    // 31
    Reabre(Q_VerificaNotasReferenciadas, chave);
    // A note without a freight letter closes the query as well as hiding the box, so the letter of
    // the note shown before does not linger in the fields.
    if (n.FieldByName("SEQUENCIAL_CARTA_FRETE").IsNull()) {
        Q_CartaFrete->Close();
        gbCartaFrete->SetVisible(false);
    } else {
        Reabre(Q_CartaFrete, {{"SEQUENCIAL_CARTA_FRETE", n.FieldByName("SEQUENCIAL_CARTA_FRETE").Value()}});
        gbCartaFrete->SetVisible(true);
    }
    // 32
    controlaTextoAjudaFornecedor();
    verificaWorkflow();
    // Comes before the situation lock of the next step. The tab change repeats this call too,
    // because items or titles added in the meantime change what may still be edited.
    habilitaDesabilitaCampos();
    // 33
    ativaDesativaTela(!Em(Situacao(), {"F", "C", "R", "O"}));
    // Needs the final visibility of the transport, accounting and energy tabs, so it runs after
    // the category exit and the workflow check.
    exibePageControlInferior();
    Reabre(Q_EspecieSerie, {});
    // 34
    if (GRB_RegraFinanceira->Visible()) GRB_RegraFinanceira->SetEnabled(!BoletimPagoCartao());
    // 35
    v_codigo_modelo_documento_old = n.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString();
    // Model and category are remembered again at the end because the steps above may have changed
    // them. From here on, leaving either field without a change compares equal.
    v_sequencial_categoria_entrada_old = Num(n, "SEQUENCIAL_CATEGORIA_ENTRADA");
    // The access-key state belongs to one note. It is cleared with both icons hidden and both
    // SEFAZ buttons off, and atualizaConsultaChaveAcesso then runs on this clean start.
    ErroChaveAcessoSefaz = "N";
    v_ChaveAcessoNfe.clear();
    SincronizaTecnoSpeed = 0;
    imgChaveValidaSefaz->SetVisible(false);
    imgChaveInvalidaSefaz->SetVisible(false);
    SBSinconizaSEFAZ->SetEnabled(false);
    SBConsultaSEFAZ->SetEnabled(false);
    // 36
    atualizaConsultaChaveAcesso();
    atualizaBotaoHistoricoOC();
    verificaPropriedadeRural();
    // 37: a divergence of another note, found while the form showed it,
    // is not this one's
    const double estaNota = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
    // If the mark was set for note 120, showing note 121 drops it while showing 120 again keeps
    // it. A note without a key yet reads as 0 and drops it too, so two unsaved notes cannot be
    // taken for each other.
    if (encontrouDivergencia && (estaNota == 0 || estaNota != notaDivergencia)) encontrouDivergencia = false;
    if (encontrouDivergencia) {
        PageControl1->SetActivePage(TabSheetConferencia);
        // As in the VCL, setting the active page from code does not raise OnChange, so the handler
        // is called by hand to load the conference queries.
        PageControl1Change(PageControl1);
    }
    // 38
    V_Carrega_CPF_CNPJ = true;
    // 39
    if (n.FieldByName("SITUACAO_NOTA").AsString() == "O") {
        // The analysis lock closes tabs and group boxes in general, then the screen lock goes
        // through the panels and opens again what stays reachable, such as the item's Modifica
        // button and the conference tab. Calling them the other way round would leave different
        // controls open.
        habilitaNotaAnalise(false);
        ativaDesativaTela(false);
        b_conferir_nota->SetCaption("&Fechar Nota");
        FecharNota1->SetCaption("Fechar Nota");
    } else {
        habilitaNotaAnalise(true);
        // The unlock enables "Protocolo" and the close/reopen button whatever
        // the note's state: only a closed note's payment protocol prints, and
        // a cancelled or denied note is not reopened here.
        BotoesSituacao();
        b_conferir_nota->SetEnabled(!Em(Situacao(), {"C", "R"}));
    }
    // 40
    if (U_Nota_Entrada_Flags::vNotaGeradaImportacao && contrato_despesa == 1 && ws) {
        // The imported note gets its title number from the workspace, and the instalment's exit
        // then runs as if the clerk had typed it, so that the same checks and fills apply. The
        // record must be in editing before the field is set.
        if (!NotaEditando()) n.Edit();
        n.FieldByName("NUMERO_TITULO").SetAsString(ws->v_numero_titulo);
        edtParcelaExit(edtParcela);
    }
    // 41
    const bool compensacao = Q_Parametros->Active() &&
                             Q_Parametros->FieldByName("UTILIZA_COMPENSACAO_FINANCEIRA").AsInteger() == 1 &&
                             n.FieldByName("DEVOLUCAO").AsInteger() == 0;
    // Compensated receivables show up only if the company's parameters are open, the option is on
    // and the note is not a return. The flag then decides which of two layouts the titles take.
    tbsTituloReceber->SetTabVisible(compensacao);
    pgcTitulos->SetVisible(compensacao);
    // The distribution gets half of the tab's height and the titles fill the rest, in both
    // layouts.
    GrCusto->Height = TabSheetCusto->Height / 2;
    if (compensacao) {
        Reabre(Q_Titulo_Compensacao, chave);
        // With compensation the titles group moves into a page of pgcTitulos whose tab already
        // names it, so its own caption is emptied. The other branch undoes both, since the same
        // form can show a note of each kind in turn.
        GrTitulo->SetParent(tbsTitulosPagar);
        GrTitulo->SetCaption("");
    } else {
        GrTitulo->SetParent(TabSheetCusto);
        GrTitulo->SetCaption(" Títulos a Pagar ");
    }
    // 42
    V_Ressarcimento_Automatico = retornaRessarcimentoAutomatico();
}

// ---- situations -------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::BotoesSituacao() {
    // Only two letters switch something on: "V" allows the divergences to be cleared and "F"
    // allows the payment protocol. The button for clearing also waits until b_reabrir is off,
    // while the menu entry looks at the situation alone.
    const std::string s = Situacao();
    b_baixar->SetEnabled(s == "V" && !b_reabrir->Enabled());
    BaixarDivergncias1->SetEnabled(s == "V");
    ReabrirDivergncias1->SetEnabled(false);
    btnProtocolo->SetEnabled(s == "F");
    Protocolo1->SetEnabled(s == "F");
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaTitulos(bool habilita) {
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(b_add_vencimento),
                             static_cast<vcl::TControl*>(b_modifica_vencimento),
                             static_cast<vcl::TControl*>(b_exclui_vencimento)})
        c->SetEnabled(habilita);
    for (vcl::TMenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->SetEnabled(habilita);
    // The grid stays enabled even when its buttons are not, so that the titles can still be looked
    // through. The routine called next then narrows the buttons according to the current title,
    // which is why it has to come last.
    grd_Titulo_Pagar->SetEnabled(true);
    LimitaBotoesTitulos();
}

// A note of ORIGEM "R" keeps the titles and the purchase orders it came
// with. Every routine that enables these controls (the category, the
// situation lock, the analysis unlock, the titles list and its tab) ends
// here, so the lock outlasts whatever ran after the show set it.
void TF_Nota_Entrada_Detalhe_Novo::AplicaTravaOrigem() {
    // FindField gives null for a missing field where FieldByName would fail, so this can be called
    // with a main table that is closed or has no ORIGEM. In both cases nothing is locked.
    db::TField* origem = MainTable && MainTable->Active() ? MainTable->FindField("ORIGEM") : nullptr;
    if (!origem || origem->AsString() != "R") return;
    // This step only disables. It can therefore be repeated after any routine that enables
    // controls, and it has no effect on notes of other origins.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{b_add_vencimento, b_modifica_vencimento, b_exclui_vencimento,
                                                                   GroupBox1, b_add_item, b_exclui_item, b_add_ordem,
                                                                   b_exclui_ordem})
        c->SetEnabled(false);
    for (vcl::TMenuItem* m : {Adiciona2, Modifica2, Exclui2}) m->SetEnabled(false);
}

void TF_Nota_Entrada_Detalhe_Novo::PaineisComissao() {
    // The rules are ranked: the sales commission wins over the two purchase rules, and one panel
    // at most is visible. If both purchase rules are set, the caption speaks of the commission.
    if (valida_comissao) {
        PnlContaCorrente->SetVisible(true);
        Pnl_FechamentoComissaEntidade->SetVisible(false);
    } else if (valida_comissao_compra || valida_fechamento_frete_compra) {
        PnlContaCorrente->SetVisible(false);
        Pnl_FechamentoComissaEntidade->SetVisible(true);
        Pnl_FechamentoComissaEntidade->Align = vcl::alTop;
        Lb_ComissaoEntidade->SetCaption(valida_comissao_compra ? "Fechamento Comissão Compra" : "Fechamento Frete Compra");
    } else {
        PnlContaCorrente->SetVisible(false);
        Pnl_FechamentoComissaEntidade->SetVisible(false);
    }
}

// Locks or unlocks the screen as a whole and then corrects single controls whose rule is not
// simply open or closed. The later steps rely on the blanket pass having run, so exceptions belong
// after it. Both FormShow and PageControl1Change call this, so it must give the same result when
// repeated with the same status.
void TF_Nota_Entrada_Detalhe_Novo::ativaDesativaTela(bool status) {
    db::TQuery& n = Nota();
    const std::string s = Situacao();
    // 1
    if (status || s == "O") {
        // A note under analysis is locked but has not been closed, so its button still offers the
        // closing.
        b_conferir_nota->SetCaption("&Fechar Nota");
        FecharNota1->SetCaption("Fechar Nota");
    } else {
        b_conferir_nota->SetCaption("&Reabrir Nota");
        FecharNota1->SetCaption("Reabrir Nota");
    }
    // 2
    for (vcl::TWinControl* c : {static_cast<vcl::TWinControl*>(Panel1), static_cast<vcl::TWinControl*>(Panel7),
                                static_cast<vcl::TWinControl*>(GroupBox2), static_cast<vcl::TWinControl*>(grd_Itens),
                                static_cast<vcl::TWinControl*>(Panel8), static_cast<vcl::TWinControl*>(grd_Tributacao),
                                static_cast<vcl::TWinControl*>(Panel13), static_cast<vcl::TWinControl*>(grd_Outra_Tributacao),
                                static_cast<vcl::TWinControl*>(Panel12), static_cast<vcl::TWinControl*>(view_FreteNota),
                                static_cast<vcl::TWinControl*>(panelFrete),
                                static_cast<vcl::TWinControl*>(pnDistribuicaoFinanceiraTopo),
                                static_cast<vcl::TWinControl*>(Panel16), static_cast<vcl::TWinControl*>(grd_Custo),
                                static_cast<vcl::TWinControl*>(grd_Titulo_Pagar), static_cast<vcl::TWinControl*>(pgcTitulos),
                                static_cast<vcl::TWinControl*>(Panel35), static_cast<vcl::TWinControl*>(Panel3)}) {
        U_KORVA::HabilitaControles(c, status);
        // A locked edit stays enabled but read-only; it takes the menu colour
        // so that it does not look editable.
        if (!status)
            foundation_detail::PercorreControles(c, [this](vcl::TControl* k) {
                // Picks plain and data-bound edits that are read-only and still in the window
                // colour. Edits already grey for another reason are passed over, so the unlock
                // does not turn them white. The same test prevents double entries: on a second
                // lock the collected edits are grey already and are not added again.
                auto* e = dynamic_cast<vcl::TCustomEdit*>(k);
                if (!e || !(dynamic_cast<vcl::TEdit*>(k) || dynamic_cast<vcl::TDBEdit*>(k)) || !e->ReadOnly ||
                    e->Color != vcl::clWindow)
                    return;
                e->Color = vcl::clMenu;
                acinzentadosBloqueio_.push_back(e);
            });
    }
    if (status) {
        // An edit another rule disabled meanwhile keeps its menu colour.
        for (vcl::TCustomEdit* e : acinzentadosBloqueio_)
            if (e->Enabled()) e->Color = vcl::clWindow;
        // The list holds bare pointers and describes one lock, so it is emptied after the colours
        // are given back. The next lock collects afresh.
        acinzentadosBloqueio_.clear();
    }
    cbCampoPesq->SetEnabled(status);
    b_del_tributacao->SetEnabled(status);
    Edit1->SetEnabled(status);
    // 3
    if (status && v_credito_icms_ativo_permanente == 1) HabilitaTitulos(false);
    // 4
    // A note sent to analysis keeps its conference tab, where the sending
    // is undone.
    for (vcl::TTabSheet* t : {TabSheetConferencia, TabSheetEquipamento, TabInvoice})
        t->SetEnabled(status || (t == TabSheetConferencia && s == "O"));
    U_KORVA::HabilitaControles(Panel26, status);
    // 5
    {
        // The variant stays empty for a note without a category, and the related-documents tab is
        // then disabled. For situation "F" the tab is left in whatever state it had.
        rtl::Variant manual;
        if (!n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").IsNull())
            manual = U_KORVA::RetornaCampo("KORVA_MAT.Categoria_Nota_Entrada", "PERMITIR_DIGITACAO_MANUAL",
                                           "Sequencial_Categoria_Entrada", "",
                                           n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
        if (s != "F") tsDocumentosRelacionados->SetEnabled(!manual.IsNullOrEmpty() && manual.AsInteger() == 1);
    }
    // 6
    pnTopoEsquerdo->SetEnabled(status);
    U_KORVA::HabilitaControles(Panel22, status);
    // 7
    if (!status) {
        // The Modifica buttons come back after the lock, so that a line of a locked note can still
        // be opened. The title's button stays off under the permanent-asset credit, as in step 3.
        b_modifica_item->SetEnabled(true);
        b_ModificaCusto->SetEnabled(true);
        b_modifica_vencimento->SetEnabled(v_credito_icms_ativo_permanente == 0);
    }
    // 8
    BotoesSituacao();
    // 9
    const bool contrato = Em(s, {"A", "D"});
    // Stricter than the general lock: situations such as "V" or "L" leave the screen open, yet the
    // contract, its instalment and the due date can be changed only in "A" or "D".
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(edtContrato), static_cast<vcl::TControl*>(btnContrato),
                             static_cast<vcl::TControl*>(edtParcela), static_cast<vcl::TControl*>(btnParcela),
                             static_cast<vcl::TControl*>(edtDataVencimento)})
        c->SetEnabled(contrato);
    // Their boxes look as they let the clerk type, also after a locked note
    // left them in the menu colour.
    for (vcl::TCustomEdit* e : {static_cast<vcl::TCustomEdit*>(edtContrato), static_cast<vcl::TCustomEdit*>(edtParcela)})
        e->Color = contrato && !e->ReadOnly ? vcl::clWindow : vcl::clMenu;
    // 10
    if (Tem(Q_Outra_Tributacao)) {
        // A tax row of origin "A" cannot be changed or deleted. The deletion also keeps its
        // earlier state in the condition, so this step can close the button but cannot reopen it
        // on a locked note.
        const bool origemA = Q_Outra_Tributacao->FieldByName("ORIGEM").AsString() == "A";
        b_modifica_tributacao->SetEnabled(!origemA);
        b_del_tributacao->SetEnabled(b_del_tributacao->Enabled() && !origemA);
    }
    // 11
    if (n.FieldByName("IMPORTADA").AsInteger() != 1 || NotaInserindo()) {
        // A note that is not imported, or is still being inserted, may take orders in situations
        // "A" and "D". The other branch is for stored imported notes, where the contents came with
        // the document.
        b_add_ordem->SetEnabled(contrato);
    } else {
        for (vcl::TWinControl* c : {static_cast<vcl::TWinControl*>(panel_propriedade),
                                    static_cast<vcl::TWinControl*>(Panel25), static_cast<vcl::TWinControl*>(PnlTransporte),
                                    static_cast<vcl::TWinControl*>(PnlOBjCustoEmpenho), static_cast<vcl::TWinControl*>(PnlPeso),
                                    static_cast<vcl::TWinControl*>(pnlNotaEnergiaEletrica),
                                    static_cast<vcl::TWinControl*>(PnRecepcao), static_cast<vcl::TWinControl*>(PnlContaCorrente),
                                    static_cast<vcl::TWinControl*>(PnlQuantVol)})
            U_KORVA::HabilitaControles(c, false);
        b_add_item->SetEnabled(false);
        // The IPI amount remains open on an imported note unless its situation begins with C, F, O
        // or R. Taking substr from an empty situation yields an empty string and raises no error,
        // so such a note counts as open.
        if (!Em(s.substr(0, 1), {"C", "F", "O", "R"})) {
            DBEdit27->SetEnabled(true);
            DBEdit27->ReadOnly = false;
        }
        b_add_ordem->SetEnabled(false);
        // The handlers are removed in addition to disabling the buttons, so a routine that merely
        // enables them again does not bring the action back. Step 13 returns them when the group
        // is open.
        b_add_ordem->OnClick = nullptr;
        b_exclui_ordem->OnClick = nullptr;
        groupOrdemCompraAnimais->SetEnabled(true);
        btnAdicionaOc->OnClick = nullptr;
        btnExcluiOc->OnClick = nullptr;
    }
    // 12
    btnAdicionaOc->SetEnabled(groupOrdemCompraAnimais->Enabled());
    // Both animal-order buttons simply follow their group, which other rules enable or disable.
    btnExcluiOc->SetEnabled(groupOrdemCompraAnimais->Enabled());
    // 13: an imported note's lock unbinds the order clicks; an unlocked
    // group takes them back.
    if (GroupBox1->Enabled()) {
        b_add_ordem->OnClick = cliqueAddOrdem_;
        b_exclui_ordem->OnClick = cliqueExcluiOrdem_;
    }
    if (groupOrdemCompraAnimais->Enabled()) {
        btnAdicionaOc->OnClick = cliqueAddOc_;
        btnExcluiOc->OnClick = cliqueExcluiOc_;
    }
    // 14
    if (GRB_RegraFinanceira->Visible()) GRB_RegraFinanceira->SetEnabled(!BoletimPagoCartao());
    // the unlocked title buttons still answer to the current title and the category
    LimitaBotoesTitulos();
}

// Switches the whole form for a note under analysis, leaving open the places where the analysis is
// followed and undone: the conference tab, the order divergences sheet and the items tab.
void TF_Nota_Entrada_Detalhe_Novo::habilitaNotaAnalise(bool habilita) {
    pnTopoEsquerdo->SetEnabled(habilita);
    B_Grava->SetEnabled(habilita);
    b_conferir_nota->SetEnabled(habilita);
    btnProtocolo->SetEnabled(habilita);
    // Goes through the components the form owns, at any depth of the layout, because controls are
    // made with the form as owner whatever their parent. A group box or tab sheet added later is
    // therefore covered without changing this routine, and one that must stay open needs an
    // exception here.
    for (int i = 0; i < ComponentCount(); ++i) {
        rtl::TComponent* c = Components(i);
        if (auto* t = dynamic_cast<vcl::TTabSheet*>(c)) {
            if (t != TabSheetConferencia && t != tbsDivergenciaCompra && t != TabSheetItens) t->SetEnabled(habilita);
        } else if (auto* g = dynamic_cast<vcl::TGroupBox*>(c)) {
            g->SetEnabled(habilita);
        }
    }
    // The button for the analysis remains available in both directions, whatever the argument,
    // since it lies on a sheet that is kept open for it.
    b_EnviarAnalise->SetEnabled(true);
    // The loop may just have enabled the order group of a note of origin "R", so the origin lock
    // is applied again at the end.
    AplicaTravaOrigem();
}

void TF_Nota_Entrada_Detalhe_Novo::habilitaDesabilitaCampos() {
    // The queries are opened only if they have a statement, because Tem below has to see real rows
    // and this routine may run before the show has bound them.
    for (db::TQuery* q : {Q_Item_Entrada, Q_Titulo_Pagar})
        if (!q->Active() && !q->SQL().Text().empty()) q->Open();
    // One item or one title is enough to freeze the fields that identify the document: number,
    // supplier, currency, species, series and both dates. Deleting the last of them opens the
    // fields again at the next call.
    const bool trava = Tem(Q_Item_Entrada) || Tem(Q_Titulo_Pagar);
    for (vcl::TWinControl* c : {static_cast<vcl::TWinControl*>(DBEdit4), static_cast<vcl::TWinControl*>(DBEdit25),
                                static_cast<vcl::TWinControl*>(DBEdit30), static_cast<vcl::TWinControl*>(DBEdit1),
                                static_cast<vcl::TWinControl*>(DBEdtCNPJPessoa), static_cast<vcl::TWinControl*>(DBEdit31),
                                static_cast<vcl::TWinControl*>(DBEdit2), static_cast<vcl::TWinControl*>(DBEdit3)})
        c->SetEnabled(!trava);
    // With nothing attached the number still follows the category box. FormShow disables that box
    // for a stored note, so only a new note can have its number typed here.
    if (!trava) DBEdit4->SetEnabled(DBEdit28->Enabled());
    for (vcl::TDBDateEdit* d : {DBDateEdit1, dbDataEmissao}) {
        d->SetEnabled(!trava);
        d->ReadOnly = trava;
    }
}

void TF_Nota_Entrada_Detalhe_Novo::exibePageControlInferior() {
    // The strip is shown as soon as one of its three tabs is visible and takes no room when there
    // is none.
    pnlPageControl2->SetVisible(tbsTransporte->TabVisible() || tbsContabil->TabVisible() || tbsEnergia->TabVisible());
}

void TF_Nota_Entrada_Detalhe_Novo::recarregaNotaEntrada() {
    db::TQuery& n = Nota();
    // Drawing is suspended while the query closes and reopens, so the bound controls do not
    // flicker through an empty state. Every way out must enable them again, which is why the catch
    // does it before passing the error on.
    n.DisableControls();
    try {
        // The key has to be read before Close, when the record is still there, to find the same
        // note again after the reopening.
        const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
        n.Close();
        n.Open();
        n.Locate("SEQUENCIAL_NOTA_ENTRADA", chave);
    } catch (...) {
        n.EnableControls();
        throw;
    }
    n.EnableControls();
}

int TF_Nota_Entrada_Detalhe_Novo::quantidadeItensSelecionados() {
    // SELECIONADO is looked up softly, as a statement without that column means there is no
    // selection to count.
    if (!Tem(Q_Item_Entrada) || !Q_Item_Entrada->FindField("SELECIONADO")) return 0;
    int total = 0;
    Q_Item_Entrada->DisableControls();
    // Counting moves the cursor through all the items, so the current one is remembered and
    // located again afterwards; the grid, with its controls disabled meanwhile, does not follow
    // the walk.
    const rtl::Variant atual = Q_Item_Entrada->FieldByName("SEQUENCIAL_ITEM_ENTRADA").Value();
    for (Q_Item_Entrada->First(); !Q_Item_Entrada->Eof(); Q_Item_Entrada->Next())
        if (Q_Item_Entrada->FieldByName("SELECIONADO").AsInteger() == 1) ++total;
    Q_Item_Entrada->Locate("SEQUENCIAL_ITEM_ENTRADA", atual);
    Q_Item_Entrada->EnableControls();
    return total;
}

// ---- tab change -------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::PageControl1Change(rtl::TObject*) {
    db::TQuery& n = Nota();
    const rtl::Variant chave = n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    vcl::TCustomTabSheet* aba = PageControl1->ActivePage();
    const std::string s = Situacao();
    // 1
    Reabre(Q_VerificaNotasReferenciadas, chave);
    // 2
    if (aba == TabSheetImpostos && GrIcmsIpi->Visible()) {
        foundation_detail::Consulta t;
        t.Linha("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA");
        t.ParamByName("SEQUENCIAL_NOTA").SetValue(chave);
        t.Open();
        // The item taxes are generated just once: as soon as the note has a single tax row, the
        // procedure is skipped and existing rows are left alone.
        if (t.Fields(0).AsInteger() == 0)
            Bloco("korva_mat.pkg_tributacao_entrada.gera_tributacao_item(:sequencial_nota);", chave);
        foundation_detail::Consulta c;
        c.Linha("SELECT /*PRG 1754*/ DISTINCT CODIGO_NATUREZA_OPERACAO FROM KORVA_MAT.TRIBUTACAO_ENTRADA")
            .Linha(" WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA ORDER BY 1");
        c.ParamByName("SEQUENCIAL_NOTA").SetValue(chave);
        c.Open();
        // The box is rebuilt from the codes the note really uses. With rows for 1102, 2102 and
        // 1102 it offers 1102 and 2102 and selects the first.
        Edit1->Items.Clear();
        for (; !c.Eof(); c.Next()) Edit1->Items.Add(c.Fields(0).AsString());
        Edit1->SetText(Edit1->Items.Count() ? Edit1->Items[0] : std::string());
        if (Edit1->Text().empty()) Label32->SetCaption("");
        // Called even when the text is empty, so the tax display follows the box and not the code
        // chosen on an earlier visit.
        Edit1Exit(Edit1);
    }
    // 3
    if (aba == TabSheetItens) {
        Reabre(Q_Item_Entrada, chave);
        if (!Tem(Q_Item_Entrada) && GERAR_ITEM_ENTRADA == 1) {
            // The header is stored first because the generating procedure receives nothing but the
            // note's key and works on what the database holds. The items are then read again to
            // show the generated rows.
            GravaMantendoEdicao();
            Bloco(kGeraItens, chave);
            Reabre(Q_Item_Entrada, chave);
        }
        cbCampoPesq->SetItemIndex(-1);
        edtPesq->SetText("");
        if (TabSheetItens->Enabled() && edtPesq->CanFocus()) edtPesq->SetFocus();
        // The shipping-note column concerns only categories that record the return of goods sent
        // out.
        view_ItensEntrada->GetColumnByFieldName("NOTA_REMESSA")->Visible = vRealizaApontamentoRetornoNotaRemessa == 1;
    }
    // 4
    LayoutRecepcaoFisica();
    // Runs after the items were possibly generated, so the header fields already react to the new
    // rows.
    habilitaDesabilitaCampos();
    // 5
    if (aba == TabSheetConferencia) {
        Reabre(Q_Compra, chave);
        Reabre(Q_DivergenciaRecepcaoFisica, {{"P_SEQUENCIAL_NOTA_ENTRADA", chave}});
        Reabre(Q_DivergenciaRecepcaoFisicaDet, {{"P_SEQUENCIAL_NOTA", chave}});
        // The two reception queries must be open by now, as this places their panel according to
        // what they found. The sheet's own change handler then loads the page that is visible.
        PosicionaRecepcaoFisica();
        pgcConferenciaChange(pgcConferencia);
    }
    // 6
    if (aba == TabSheetEquipamento) Reabre(Q_HistoricoEquip, chave);
    // 7
    if (aba == TabSheetCusto) {
        // The cost generation below reads the stored note, so pending header changes go first. A
        // closed note is not saved, though its distribution is still refreshed.
        if (s != "F") GravaMantendoEdicao();
        const rtl::Variant dataCusto = U_KORVA::RetornaConfiguracao("DATA_SISTEMA_CUSTO_NE");
        const bool custo = !dataCusto.IsNullOrEmpty() && !n.FieldByName("DATA_ENTRADA").IsNull() &&
                           rtl::Trunc(n.FieldByName("DATA_ENTRADA").AsDateTime()) >= rtl::Trunc(dataCusto.AsDateTime());
        GrCusto->SetVisible(custo);
        // The distribution is generated on each visit, before the two queries that show it are
        // reopened. Changing the order would display the state from before the generation.
        if (custo) Bloco("korva_mat.pkg_nota_entrada_custo.Gera_Custo_Nota_Frete(:sequencial_nota);", chave);
        Reabre(Q_DistribuicaoCusto, chave);
        Reabre(Q_Total_Custo, chave);
        if (tbsTituloReceber->TabVisible()) Reabre(Q_Titulo_Compensacao, chave);
    }
    // 8: without the items tab the note's order items come in here, never
    // from the tax grid's own data change.
    ds_grid_tributacaoDataChange();
    // Tem also makes sure that the tax grid has rows, so a note without taxes does not generate
    // items from here.
    if (!TabSheetItens->TabVisible() && Tem(Q_Grid_Tributacao))
        Bloco(kGeraItens, chave);
    // 9
    if (auxT == 0) {
        // Concerns only a note that was new when shown: once titles exist their dates have been
        // worked out, so the entry date is closed, and it opens again if the titles are removed.
        const bool titulos = Tem(Q_Titulo_Pagar);
        DBDateEdit1->SetEnabled(!titulos);
        DBDateEdit1->ReadOnly = titulos;
    }
    // 10
    if (aba == TabSheetImpostos) Reabre(Q_Outra_Tributacao, {{"SEQUENCIAL_NOTA_ENTRADA", chave}});
    // 11
    ativaDesativaTela(!Em(s, {"F", "C", "R", "O"}));
    Panel13->SetVisible(false);
    // 12
    if (aba == TabSheetCusto) {
        // Reopened after the general lock, so that the title buttons are decided last and on the
        // rows just read.
        Reabre(Q_Titulo_Pagar, chave);
        controlaBotoesTitulosPagar();
    }
    // 13
    if (aba == tsDocumentosRelacionados) EntraDocumentosRelacionados();
    // 14
    if (aba == tabAnexos && !Em(s, {"F", "C", "R", "O"}) && Tem(Q_NotaEntradaAnexos)) {
        // Only attachments of type "N" can be changed or deleted here. The test follows the
        // general lock, which would otherwise have enabled both buttons for any row, and is
        // skipped for locked notes so that it does not reopen them.
        const bool propria = Q_NotaEntradaAnexos->FieldByName("TIPO").AsString() == "N";
        B_ModificaAnexos->SetEnabled(propria);
        B_ExcluiAnexos->SetEnabled(propria);
    }
    // 15
    verificaWorkflow();
    // The locks above enable the tabs' buttons by the note's situation alone.
    MantemSomenteLeitura();
}

// The header saved with the form's save and put back into editing. A user
// without update rights only sees the note: the tab changes, the totals and
// the bulletins that save it along the way store nothing of his. During an
// XML posting the header goes with the posting's transaction, for the
// posting to commit.
void TF_Nota_Entrada_Detalhe_Novo::GravaMantendoEdicao() {
    if (Situacao() == "F" || NO_Update) return;
    db::TQuery& n = Nota();
    if (!NotaEditando()) n.Edit();
    const db::TDatabase* banco = MainTable ? MainTable->Database() : nullptr;
    // Three conditions must hold together: the import has asked for it, the main table has a
    // database, and a transaction is open there. If one fails, the ordinary save with its own
    // commit is used.
    if (U_Nota_Entrada_Flags::GravacaoNaTransacaoDaImportacao && banco && banco->InTransaction()) {
        // This path does not go through Grava, so the exit code of the focused field is run
        // explicitly before the record is stored.
        ExecutaOnExit();
        foundation_detail::GravaNaTransacaoAberta(MainTable, OnCommit, false, [this] { Altera(); });
    } else {
        Grava();
    }
    // Callers go on writing to the header after this, so the record has to be in editing whichever
    // way it was saved.
    if (!NotaEditando()) n.Edit();
}

// ---- save, new, close ---------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::B_GravaClick(rtl::TObject* Sender) {
    db::TQuery& n = Nota();
    // the number change is this save's only: one it did not store is not
    // left for a later save to write
    struct Descarta {
        // Holds a reference, so the destructor resets the form's own flag. It runs on every way
        // out, including an Abort or a failed save, which a plain assignment at the end of the
        // routine would miss.
        bool& pendente;
        ~Descarta() { pendente = false; }
    } descarta{log_numero_pendente};
    // A note the closing below will run on is evaluated by the closing after
    // its checks: evaluated first, it would be closed before them and the
    // closing skipped, so saving would bypass every refusal of the closing.
    const bool fecha = !Em(Situacao(), {"F", "C", "R"}) && n.FieldByName("DATA_BAIXA_DIVERGENCIA").IsNull() &&
                       b_conferir_nota->Enabled();
    // 1: only a note still being typed or checked is evaluated; one closed,
    // settled, cancelled, denied or waiting for analysis keeps its situation
    if (!fecha && Em(Situacao(), {"A", "D", "V", "L"}) && n.FieldByName("DATA_BAIXA_DIVERGENCIA").IsNull())
        Verifica_Divergencia();
    // 2
    if (!Em(Situacao(), {"F", "C", "R"})) {
        // The requester is demanded only where it can be entered, with both the order group and
        // its panel visible, and only as long as no purchase order is attached. The first tab and
        // the field are brought forward before the message, so the clerk returns to the right
        // place.
        if (GroupBox1->Visible() && panel_Solicitante->Visible() && !Tem(Q_Ordem_Compra_Entregue) &&
            n.FieldByName("CODIGO_FUNCIONARIO").IsNull()) {
            PageControl1->SetActivePageIndex(0);
            if (DBEdit11->CanFocus()) DBEdit11->SetFocus();
            vcl::MessageDlg("Informe o solicitante da ordem de compra!", vcl::mtError, {vcl::mbOK});
            rtl::Abort();
        }
        // Moving the focus makes the field being edited run its exit and hand its text to the
        // record before the closing reads it.
        if (DBEdit1->Enabled() && DBEdit1->CanFocus()) DBEdit1->SetFocus();
        if (n.FieldByName("DATA_BAIXA_DIVERGENCIA").IsNull() && b_conferir_nota->Enabled())
            b_conferir_notaClick(b_conferir_nota);
        // numero_antigo has a value only if the form was shown on a note in editing. For example,
        // a note shown as 1500 and now numbered 1501 is audited, while a new note has no earlier
        // number and gets no entry.
        if (numero_antigo && Num(n, "NOTA_ENTRADA") != *numero_antigo) {
            foundation_detail::Consulta u;
            // The audit names the database user of the session, asked from the server, and takes
            // the server's date instead of the workstation's.
            u.Linha("select /*PRG #1754*/ user from dual");
            u.Open();
            Usuario = u.Fields(0).AsString();
            Log_Korva = "(Alteração) Numero Antigo da Nota: " + rtl::FloatToStr(*numero_antigo) + " - " +
                        "Numero Novo da Nota: " + n.FieldByName("NOTA_ENTRADA").AsString() + " - Usuário: " + Usuario +
                        " - Data: " + rtl::DateToStr(U_KORVA::RetornaDataServidor());
            log_numero_pendente = true;
            // A number the closing above has stored already is audited now;
            // one still to store is audited by the save below, in its
            // transaction, so that a refused save leaves no entry.
            if (NumV(n.FieldByName("NOTA_ENTRADA").OldValue()) == Num(n, "NOTA_ENTRADA")) GravaLogNumeroPendente();
        }
    }
    // 3
    TF_DetailGrid2::B_GravaClick(Sender);
}

void TF_Nota_Entrada_Detalhe_Novo::GravaLogNumeroPendente() {
    if (!log_numero_pendente) return;
    // Cleared before the entry is written, so a second call during the same save, or after a
    // failed write, does not log the change again.
    log_numero_pendente = false;
    U_KORVA::GravaLogAuditoria(Log_Korva, "update", "F_Nota_Entrada_Detalhe");
}

void TF_Nota_Entrada_Detalhe_Novo::B_NovoClick(rtl::TObject* Sender) {
    db::TQuery& n = Nota();
    // An open note is first taken through its closing, as when saving, before the screen is given
    // to a new one. Notes in F, C or R have nothing left to close and go straight on.
    if (!Em(Situacao(), {"F", "C", "R"})) {
        DBEdit1->SetEnabled(true);
        DBEdtCNPJPessoa->SetEnabled(true);
        if (DBEdtCNPJPessoa->CanFocus()) DBEdtCNPJPessoa->SetFocus();
        Edit1->SetText("");
        if (n.FieldByName("DATA_BAIXA_DIVERGENCIA").IsNull() && b_conferir_nota->Enabled())
            b_conferir_notaClick(b_conferir_nota);
        // The closing ended in divergence, so the new note is refused: the current one returns to
        // editing and Abort stops the routine without a further message.
        if (Situacao() == "D") {
            if (!NotaEditando()) n.Edit();
            rtl::Abort();
        }
    }
    // The previous note may have left the screen locked. It is opened before the inherited routine
    // inserts the record, so the new note starts with usable fields.
    ativaDesativaTela(true);
    TF_DetailGrid2::B_NovoClick(Sender);
    DBEdit5->Color = vcl::clWindow;
}

// Asks its questions first and releases data last. Each refusal sets caNone and returns before the
// base is called, so the form stays as it was with its queries open.
void TF_Nota_Entrada_Detalhe_Novo::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    db::TQuery& n = Nota();
    // 1
    if (TabInvoice->TabVisible() &&
        Centavos(NumV(valor_total_invoice)) != Centavos(Num(n, "VALOR_TOTAL")) &&
        vcl::MessageDlg("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes) {
        // The two totals were compared in whole cents, so a difference in the last binary digits
        // of a floating value does not raise the question. 150.10 against 150.1000001 counts as
        // equal.
        Action = vcl::caNone;
        return;
    }
    // 2
    if (!(F_Nota_Entrada_Novo && F_Nota_Entrada_Novo->v_AprovacaoTituloPagar) && Situacao() == "D" &&
        vcl::MessageDlg("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) != vcl::mrYes) {
        // The clerk chose to stay and resolve the divergences, so the note has to be editable
        // again.
        if (!NotaEditando()) n.Edit();
        Action = vcl::caNone;
        return;
    }
    // 3
    TF_DetailGrid2::FormClose(Sender, Action);
    // 4: the queries are closed only when the form really closes, so a
    // Cancel to the question keeps the grids filled.
    if (Action == vcl::caNone) return;
    // Covers the queries the form owns, whichever tab they serve. The main table may belong to the
    // workspace and is dealt with separately below.
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* q = dynamic_cast<db::TQuery*>(Components(i))) q->Close();
    // 5
    if (F_Nota_Entrada_Novo && &n == F_Nota_Entrada_Novo->Q_Nota_Entrada) {
        // When the record set is the workspace's own, unsaved changes are dropped and it is
        // reopened, so the list behind shows what the database holds after the closing, the
        // generated rows and the saves made here.
        if (NotaEditando()) n.Cancel();
        n.Close();
        n.Open();
    }
    // 6
    TimerSefaz->SetEnabled(false);
}

// ---- what the workspace asks ------------------------------------------------------------------

std::string TF_Nota_Entrada_Detalhe_Novo::retornaSituacaoNfe(double sequencial_nota) {
    return inbound_detail::SituacaoNfePropria(sequencial_nota);
}

void TF_Nota_Entrada_Detalhe_Novo::verifica_conta_contabil(double codigo_empenho) {
    db::TQuery& n = *MainTable;
    // The statement is supplied at the first call and kept, so later calls only bind another
    // commitment and company.
    if (Q_ContaContabil->SQL().Text().empty()) Q_ContaContabil->SQL().Add(U_ContaContabil::SqlContaEmpenho(""));
    Reabre(Q_ContaContabil, {{"codigo_empenho", rtl::Variant(codigo_empenho)},
                             {"codigo_empresa", n.FieldByName("CODIGO_EMPRESA").Value()}});
    if (n.State() != db::dsEdit && n.State() != db::dsInsert) n.Edit();
    // An account that is not found counts as one that asks for no cost object. The header's cost
    // object is then cleared in the second branch below.
    const bool exige = !Q_ContaContabil->IsEmpty() && NumV(Q_ContaContabil->FieldByName("POSSUI_CENTRO_CUSTO").Value()) == 1;
    const double objetos = Q_ContaContabil->IsEmpty() ? 0 : NumV(Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO").Value());
    // The header's cost object follows the account: its only one, or none
    // when the account asks for none; with several the clerk chooses.
    bool livre = false;
    // Three outcomes: an account with cost centre 1 and a single object fills it in and locks the
    // box; with cost centre 1 and, say, three objects the box opens for a choice; without a cost
    // centre the object is emptied and the box locked.
    if (exige && objetos == 1) {
        n.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Q_ContaContabil->FieldByName("CODIGO_OBJETO_CUSTO").Value());
        n.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(Q_ContaContabil->FieldByName("DESCRICAO").Value());
    } else if (!exige) {
        n.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        n.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
    } else {
        // A closed note's cost object stays locked.
        livre = Situacao() != "F";
        // On a closed note with several possible objects the routine leaves without touching the
        // controls, so they keep the state the screen lock gave them.
        if (!livre) return;
    }
    // Colour and search button go with the read-only state, so a box filled by rule does not look
    // as if it could be typed in.
    DBEdit24->ReadOnly = !livre;
    DBEdit24->Color = livre ? vcl::clWindow : vcl::clMenu;
    b_objeto_custo->SetEnabled(livre);
}

// ---- the screen -------------------------------------------------------------------------------

namespace {

// Makes a caption with its bound box below it. The y given is that of the caption and the box
// stands 15 lower, so a field placed at 2 has its box at 17; buttons beside it are placed at 17
// directly. An empty caption makes no label, for boxes whose label is a member of the form.
template <class T>
T* Campo(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* rotulo, const char* campo, int x,
         int y, int largura) {
    if (rotulo && *rotulo) vcl::Make<vcl::TLabel>(dono, pai, std::string("lbl_") + nome).Caption(rotulo).Pos(x, y);
    T* e = vcl::Make<T>(dono, pai, nome).Bounds(x, y + 15, largura, 21);
    // Some controls carry their binding in a DataBinding member and others have the setters on
    // themselves. The choice is made at compile time by what the type offers, so one helper serves
    // both kinds.
    if constexpr (requires { e->DataBinding; }) {
        e->DataBinding.SetDataSource(FonteDaNota(dono));
        e->DataBinding.SetDataField(campo);
    } else {
        e->SetDataSource(FonteDaNota(dono));
        e->SetDataField(campo);
    }
    return e;
}

vcl::TDBText* Texto(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* campo, int x, int y,
                    int largura) {
    vcl::TDBText* t = vcl::Make<vcl::TDBText>(dono, pai, nome).Bounds(x, y, largura, 17);
    t->SetDataSource(FonteDaNota(dono));
    t->SetDataField(campo);
    return t;
}

vcl::TSpeedButton* Lupa(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, int x, int y) {
    return vcl::Make<vcl::TSpeedButton>(dono, pai, nome).Caption("...").Hint("Pesquisa (F3)").Bounds(x, y, 22, 21);
}

// Gives a size but no position: panels that hold several buttons place them afterwards or arrange
// them in their configure routine.
vcl::TSpeedButton* Botao(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* texto) {
    return vcl::Make<vcl::TSpeedButton>(dono, pai, nome).Caption(texto).Size(90, 24);
}

// A box docked to the top of its parent, so that several of them stack and a hidden one leaves no
// gap. The caption is set only for types that have one.
template <class T>
T* Caixa(rtl::TComponent* dono, vcl::TWinControl* pai, const char* nome, const char* titulo) {
    T* c = vcl::Make<T>(dono, pai, nome).Align(vcl::alTop).Height(60);
    if constexpr (requires { c->SetCaption(std::string()); }) c->SetCaption(titulo);
    return c;
}

// Without lines the query is created with no statement. Such a query must get its text from a
// configure routine before it is first opened.
db::TQuery* Q(rtl::TComponent* dono, const char* nome, std::initializer_list<const char*> linhas = {}) {
    return inbound_detail::ConsultaForm(dono, nome, linhas);
}

}  // namespace

// Builds everything in one fixed order: queries, controls from top to bottom, the Configura
// routines once the controls they equip exist, the events, and finally the references for other
// forms. A control has to be made after its parent, and a Configura call must not move above the
// controls of its tab.
TF_Nota_Entrada_Detalhe_Novo::TF_Nota_Entrada_Detalhe_Novo(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    using namespace vcl;
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    SetName("F_Nota_Entrada_Detalhe_Novo");
    SetCaption("Detalhes Nota Entrada");
    Width = 1180;
    Height = 760;
    ClearOnFree(F_Nota_Entrada_Detalhe_Novo);

    // ---- queries
    Q_Parametros = Q(this, "Q_Parametros",
                     {"SELECT /*PRG #1754*/ P.SERIE_MATERIA_PRIMA, P.ESPECIE_MATERIA_PRIMA, P.CONTROLA_NUMERACAO_NOTA,",
                      "       P.ESPECIE_DEVOLUCAO_SAIDA, P.SERIE_DEVOLUCAO_SAIDA, P.FECHAMENTO_FRETE_FATURAMENTO,",
                      "       PF.GERA_DESC_TIT_ACORDO_COMERCIAL, P.SERIE_NFE_ENT_PRODUTOR_RURAL, P.SERIE_NFE_SAI_PRODUTOR_RURAL,",
                      "       P.ESPECIE_NFE_ENT_PRODUTOR_RURAL, P.ESPECIE_NFE_SAI_PRODUTOR_RURAL, PF.LIMITE_QUEBRA_PESO,",
                      "       NVL(P.VERSAO_XML_NFE, '3.10') VERSAO_XML_NFE,",
                      "       NVL(PF.UTILIZA_COMPENSACAO_FINANCEIRA,0) UTILIZA_COMPENSACAO_FINANCEIRA",
                      "  FROM KORVA_VEN.PARAMETROS P, KORVA_FIN.PARAMETROS PF",
                      " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                      "   AND PF.CODIGO_EMPRESA(+) = P.CODIGO_EMPRESA"});
    Q_Item_Entrada = Q(this, "Q_Item_Entrada",
                       {"SELECT I.* FROM KORVA_MAT.ITEM_ENTRADA I",
                        " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"});
    // Created empty, its statement coming later. This is the case habilitaDesabilitaCampos guards
    // against by testing the text before it opens the query.
    Q_Titulo_Pagar = Q(this, "Q_Titulo_Pagar");
    // The default series is padded with the model's own format: series 1 with the format 000 gives
    // 001. LTRIM removes the blank that Oracle's TO_CHAR reserves for the sign.
    Q_EspecieSerie = Q(this, "Q_EspecieSerie",
                       {"SELECT /*PRG #1754*/ EF.ESPECIE_PADRAO, EF.SERIE_PADRAO,",
                        "       LTRIM(TO_CHAR(TO_NUMBER(EF.SERIE_PADRAO), EF.FORMATO_SERIE)) SERIE_FORMATADA, EF.FORMATO_SERIE",
                        "  FROM KORVA_FIS.MODELO_DOCUMENTO_EFD EF WHERE EF.CODIGO = :CODIGO"});
    // FormShow opens this query without passing any parameter, so the handler that runs before
    // each opening is the place where CODIGO can be supplied.
    Q_EspecieSerie->BeforeOpen = rtl::Bind(this, &Self::Q_EspecieSerieBeforeOpen);
    Q_UF = Q(this, "Q_UF",
             {"SELECT /*PRG #1754*/ * FROM(SELECT UF FROM KORVA_MAT.ESTADO UNION SELECT '' UF FROM DUAL) ORDER BY UF"});
    Q_NumeroNFe = Q(this, "Q_NumeroNFe",
                    {"SELECT /*PRG #1753*/ KORVA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA,:TIPO_NOTA) NUMERO_NOTA FROM DUAL"});
    Q_ModalidadeFrete = Q(this, "Q_ModalidadeFrete");
    Q_CartaFrete = Q(this, "Q_CartaFrete",
                     {"SELECT /*PRG #1754*/ CTE.ID_CTE CHAVE_CTE, CTE.NUMERO_DOCUMENTO NUMERO_CTE,",
                      "       CTE.VALOR_PRESTACAO_SERVICO_TOTAL VALOR_CTE, CF.SEQUENCIAL_CARTA_FRETE CHAVE_CARTA_FRETE,",
                      "       TO_NUMBER(CTE.SERIE || CTE.NUMERO_DOCUMENTO) NUMERO_CARTA_FRETE,",
                      "       CF.VALOR_SUBCONTRATACAO VALOR_CARTA_FRETE,",
                      "       E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL EMPRESA_CTE",
                      "  FROM KORVA_FIS.CTE_CARTA_FRETE CF, KORVA_FIS.CTE CTE, KORVA_FIS.EMPRESA E",
                      " WHERE CF.SEQUENCIAL_CARTA_FRETE = :SEQUENCIAL_CARTA_FRETE",
                      "   AND CTE.ID_CTE = CF.ID_CTE AND E.CODIGO_EMPRESA = CTE.CODIGO_EMPRESA"});
    // The sub-record queries of the tabs: their statements and update
    // objects come with each tab.
    for (auto [q, nome] : std::initializer_list<std::pair<db::TQuery**, const char*>>{
             {&Q_Ordem_Compra_Entregue, "Q_Ordem_Compra_Entregue"}, {&Q_ItensOrdemCompra, "Q_ItensOrdemCompra"},
             {&qryOrdCompAnimais, "qryOrdCompAnimais"}, {&Q_OrdemAbastecimento, "Q_OrdemAbastecimento"},
             {&Q_Grid_Tributacao, "Q_Grid_Tributacao"}, {&Q_Outra_Tributacao, "Q_Outra_Tributacao"},
             {&Q_Atualiza_Item, "Q_Atualiza_Item"}, {&Q_ItemNota, "Q_ItemNota"}, {&Q_Frete_Nota, "Q_Frete_Nota"},
             {&Q_GeraTituloPagar, "Q_GeraTituloPagar"}, {&Q_ExcluirTitulos, "Q_ExcluirTitulos"},
             {&Q_VerificaTransportadora, "Q_VerificaTransportadora"}, {&Q_ParametrosFinanceiro, "Q_ParametrosFinanceiro"},
             {&Q_Empenho, "Q_Empenho"}, {&Q_Titulo_Compensacao, "Q_Titulo_Compensacao"},
             {&Qr_Ressarcimento, "Qr_Ressarcimento"}, {&Q_DistribuicaoCusto, "Q_DistribuicaoCusto"},
             {&Q_Total_Custo, "Q_Total_Custo"}, {&Q_validaAlteracaoDistribuicao, "Q_validaAlteracaoDistribuicao"},
             {&Q_ContaContabil, "Q_ContaContabil"}, {&q_DocumentosRelacionados, "q_DocumentosRelacionados"},
             {&Q_TipoDocRelacionados, "Q_TipoDocRelacionados"}, {&Q_InsereNotasRomaneioRef, "Q_InsereNotasRomaneioRef"},
             {&Q_VerificaNotasReferenciadas, "Q_VerificaNotasReferenciadas"}, {&Q_Compra, "Q_Compra"},
             {&Q_DivergenciaRecepcaoFisica, "Q_DivergenciaRecepcaoFisica"},
             {&Q_DivergenciaRecepcaoFisicaDet, "Q_DivergenciaRecepcaoFisicaDet"},
             {&Q_DivergenciaCompra, "Q_DivergenciaCompra"}, {&Q_ItensOcorencias, "Q_ItensOcorencias"},
             {&Q_PermissaoBaixarDivergencias, "Q_PermissaoBaixarDivergencias"}, {&qryWorkflow, "qryWorkflow"},
             {&Q_Divergencias, "Q_Divergencias"}, {&Q_VerificaLoteValidade, "Q_VerificaLoteValidade"},
             {&Q_Protocolo, "Q_Protocolo"}, {&Q_ParametrosEDoc, "Q_ParametrosEDoc"},
             {&qryConsultaSituacaoChave, "qryConsultaSituacaoChave"}, {&Q_BO, "Q_BO"},
             {&Q_ItemPedidoBO, "Q_ItemPedidoBO"}, {&Q_TaxaDescontoContratual, "Q_TaxaDescontoContratual"},
             {&Q_HistoricoEquip, "Q_HistoricoEquip"}, {&Q_NotaEntradaInvoice, "Q_NotaEntradaInvoice"},
             {&Q_Invoice, "Q_Invoice"}, {&Q_NotaEntradaAnexos, "Q_NotaEntradaAnexos"},
             {&Q_ModalidadeTransporte, "Q_ModalidadeTransporte"}, {&qryTipoLigacao, "qryTipoLigacao"},
             {&qryGrupoTensao, "qryGrupoTensao"}})
        *q = Q(this, nome);
    DS_Item_Entrada = Make<db::TDataSource>(this, "DS_Item_Entrada");
    DS_Item_Entrada->SetDataSet(Q_Item_Entrada);
    TimerSefaz = Make<TTimer>(this, "TimerSefaz");
    // In milliseconds, so a tick comes every six seconds once the timer is started. It is created
    // stopped and FormClose stops it again.
    TimerSefaz->SetInterval(6000);
    TimerSefaz->SetEnabled(false);

    // ---- tool bar
    b_conferir_nota = Make<TSpeedButton>(this, ToolBar1, "b_conferir_nota")
                          .Caption("&Fechar Nota").Hint("Fecha/Reabre a Nota").ShowHint(true).Size(100, 26);
    btnProtocolo = Make<TSpeedButton>(this, ToolBar1, "btnProtocolo")
                       .Caption("Protocolo").Hint("Imprime Protocolo de Pagamento").ShowHint(true).Size(90, 26);
    auto item = [&](TMenuItem*& m, const char* nome, const char* texto) {
        m = Make<TMenuItem>(this, PopupMenu1, nome).Caption(texto);
    };
    item(FecharNota1, "FecharNota1", "Fechar Nota");
    item(Protocolo1, "Protocolo1", "Protocolo");
    item(BaixarDivergncias1, "BaixarDivergncias1", "Baixar Divergências");
    item(ReabrirDivergncias1, "ReabrirDivergncias1", "Reabrir Divergências");

    // ---- header
    Panel1 = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(220);
    // The situation needs the room of "ADVERTÊNCIAS" only; the right-hand
    // groups take the rest for their lists' columns, the left-hand fields
    // keeping theirs.
    Panel34 = Make<TPanel>(this, Panel1, "Panel34").Align(alRight).Width(100);
    gbSituacao = Make<TGroupBox>(this, Panel34, "gbSituacao").Caption("Situação").Align(alClient);
    DBTextSituacao = Texto(this, gbSituacao, "DBTextSituacao", "DESCRICAO_SITUACAO", 8, 18, 84);
    Make<TLabel>(this, gbSituacao, "lbl_Senha").Caption("Senha").Pos(8, 40);
    // What stands under "Senha" is the note's own key, SEQUENCIAL_NOTA_ENTRADA, and not a separate
    // value.
    DBTextSenha = Texto(this, gbSituacao, "DBTextSenha", "SEQUENCIAL_NOTA_ENTRADA", 8, 56, 84);
    pnTopoDireito = Make<TPanel>(this, Panel1, "pnTopoDireito").Align(alRight).Width(380);
    Panel20 = Make<TPanel>(this, pnTopoDireito, "Panel20").Align(alClient);
    pnTopoEsquerdo = Make<TPanel>(this, Panel1, "pnTopoEsquerdo").Align(alClient);
    TWinControl* e = pnTopoEsquerdo;
    DBEdit5 = Campo<TDBEdit>(this, e, "DBEdit5", "Empresa", "CODIGO_EMPRESA", 8, 2, 50);
    b_empresa = Lupa(this, e, "b_empresa", 60, 17);
    DBText2 = Texto(this, e, "DBText2", "RAZAO_SOCIAL_EMPRESA", 86, 20, 190);
    DBDateEdit1 = Campo<TDBDateEdit>(this, e, "DBDateEdit1", "Entrada", "DATA_ENTRADA", 280, 2, 90);
    // A category code runs to seven digits; its name gives up the room.
    DBEdit28 = Campo<TDBEdit>(this, e, "DBEdit28", "Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA", 380, 2, 60);
    b_categoria = Lupa(this, e, "b_categoria", 442, 17);
    DBText9 = Texto(this, e, "DBText9", "NOME_CATEGORIA", 468, 20, 210);
    Label1 = Make<TLabel>(this, e, "Label1").Caption("Fornecedor").Pos(8, 42);
    DBEdtCNPJPessoa = Campo<TDBEdit>(this, e, "DBEdtCNPJPessoa", "", "CGC_FORNECEDOR", 8, 42, 130);
    // These two edits lie exactly over the bound supplier boxes, since Campo puts a box given at
    // 42 on 57. They carry grey help text, so a change to the position or width of the bound boxes
    // has to be made here as well.
    edtCNPJTransparente = Make<TEdit>(this, e, "edtCNPJTransparente").Bounds(8, 57, 130, 21);
    DBEdit1 = Campo<TDBEdit>(this, e, "DBEdit1", "", "CODIGO_FORNECEDOR", 142, 42, 60);
    edtCodTransparente = Make<TEdit>(this, e, "edtCodTransparente").Bounds(142, 57, 60, 21);
    for (TEdit* p : {edtCNPJTransparente, edtCodTransparente}) p->Font.Color = clGray;
    b_fornecedor = Lupa(this, e, "b_fornecedor", 204, 57);
    DBText1 = Texto(this, e, "DBText1", "RAZAO_SOCIAL_FORNECEDOR", 230, 60, 196);
    // Wide enough for the key in its groups from the first digit to the
    // check digit, the two buttons and the result icon beside them, inside
    // its border; it ends where it ended, the supplier's name giving up the
    // room.
    Panel25 = Make<TPanel>(this, e, "Panel25").Bounds(430, 42, 440, 40);
    DBEdit_ChaveAcessoNFe = Campo<TDBEdit>(this, Panel25, "DBEdit_ChaveAcessoNFe", "Chave de acesso", "CHAVE_ACESSO_NFE", 0,
                                           0, 356);
    // Hidden until the access key can be consulted. The panel groups both buttons, so they appear
    // and vanish together.
    PnConsultaChaveAcesso = Make<TPanel>(this, Panel25, "PnConsultaChaveAcesso").Bounds(358, 14, 78, 24).Visible(false);
    SBConsultaSEFAZ = Make<TSpeedButton>(this, PnConsultaChaveAcesso, "SBConsultaSEFAZ")
                          .Hint("Consultar situação da Nota na SEFAZ.").Bounds(0, 0, 24, 24);
    SBSinconizaSEFAZ = Make<TSpeedButton>(this, PnConsultaChaveAcesso, "SBSinconizaSEFAZ")
                           .Hint("Sincronizar com SEFAZ.").Bounds(26, 0, 24, 24);
    LblResultadoSefaz = Make<TLabel>(this, e, "LblResultadoSefaz").Pos(484, 84);
    imgChaveValidaSefaz = Make<TImage>(this, e, "imgChaveValidaSefaz").Bounds(848, 57, 16, 16).Visible(false);
    // Shares its place with the icon for a valid key. Both start hidden, and whoever shows one has
    // to hide the other.
    imgChaveInvalidaSefaz = Make<TImage>(this, e, "imgChaveInvalidaSefaz").Bounds(848, 57, 16, 16).Visible(false);
    DBEdit31 = Campo<TDBEdit>(this, e, "DBEdit31", "Moeda", "CODIGO_INDICE", 8, 82, 50);
    b_moeda = Lupa(this, e, "b_moeda", 60, 97);
    DBText10 = Texto(this, e, "DBText10", "DESCRICAO_INDICE", 86, 100, 120);
    Label63 = Make<TLabel>(this, e, "Label63").Caption("UF Destino").Pos(210, 82);
    DBLookupComboBox1 = Make<TDBLookupComboBox>(this, e, "DBLookupComboBox1").Bounds(210, 97, 50, 21);
    DBLookupComboBox1->SetDataSource(FonteDaNota(AOwner));
    DBLookupComboBox1->SetDataField("UF_DESTINO");
    DBEdit2 = Campo<TDBEdit>(this, e, "DBEdit2", "Espécie", "ESPECIE", 264, 82, 50);
    DBEdit3 = Campo<TDBEdit>(this, e, "DBEdit3", "Série", "SERIE", 318, 82, 40);
    DBEdtModeloDocumento = Campo<TDBEdit>(this, e, "DBEdtModeloDocumento", "Modelo Doc.", "CODIGO_MODELO_DOCUMENTO", 362,
                                          82, 40);
    DBText11 = Texto(this, e, "DBText11", "DESCRICAO_MODELO_DOCUMENTO", 406, 100, 180);
    dbDataEmissao = Campo<TDBDateEdit>(this, e, "dbDataEmissao", "Emissão", "DATA_EMISSAO", 590, 82, 90);
    DBEdit4 = Campo<TDBEdit>(this, e, "DBEdit4", "Documento", "NOTA_ENTRADA", 160, 122, 74);
    DBEdit25 = Campo<TDBEdit>(this, e, "DBEdit25", "", "DOCUMENTO", 240, 122, 70);
    Label_a = Make<TLabel>(this, e, "Label_a").Caption("a").Pos(310, 140);
    DBEdit30 = Campo<TDBEdit>(this, e, "DBEdit30", "", "NUMERO_COMPLEMENTO", 316, 122, 70);
    LblNFOrigem = Make<TLabel>(this, e, "LblNFOrigem").Caption("NF Origem").Pos(392, 122);
    dbNFOrigem = Campo<TDBEdit>(this, e, "dbNFOrigem", "", "NOTA_COMPLEMENTO", 392, 122, 70);
    b_NF_Origem = Lupa(this, e, "b_NF_Origem", 464, 137);
    LblSerieComplemento = Make<TLabel>(this, e, "LblSerieComplemento").Caption("Série NF Origem").Pos(490, 122);
    dbSerieOrigem = Campo<TDBEdit>(this, e, "dbSerieOrigem", "", "SERIE_COMPLEMENTO", 490, 122, 50);
    panel_propriedade = Make<TPanel>(this, e, "panel_propriedade").Bounds(8, 122, 150, 40);
    DBEdit32 = Campo<TDBEdit>(this, panel_propriedade, "DBEdit32", "Propriedade Rural", "ID_PROPRIEDADE_RURAL", 0, 0, 50);
    b_propriedade = Lupa(this, panel_propriedade, "b_propriedade", 52, 15);
    DBText15 = Texto(this, panel_propriedade, "DBText15", "DESC_PROPRIEDADE_RURAL", 76, 18, 74);
    PnRecepcao = Make<TPanel>(this, e, "PnRecepcao").Bounds(548, 122, 180, 40).Visible(false);
    DBEdit16 = Campo<TDBEdit>(this, PnRecepcao, "DBEdit16", "Recepção Produto", "ID_RECEPCAO_PRODUTO", 0, 0, 70);
    SpeedButton7 = Lupa(this, PnRecepcao, "SpeedButton7", 72, 15);
    SpeedButton5 = Lupa(this, PnRecepcao, "SpeedButton5", 96, 15);

    // right: orders, bulletins, contracts, commissions, freight letter
    TWinControl* d = Panel20;
    GroupBox1 = Caixa<TGroupBox>(this, d, "GroupBox1", "Ordem Compra");
    b_add_ordem = Botao(this, GroupBox1, "b_add_ordem", "Adiciona");
    b_exclui_ordem = Botao(this, GroupBox1, "b_exclui_ordem", "Exclui");
    // The first button is 90 wide from the left edge, so 94 leaves a gap of four between the two.
    b_exclui_ordem->Left = 94;
    b_add_ordem->Hint = "Adiciona registro ";
    b_exclui_ordem->Hint = "Exclui registro ";
    panel_Solicitante = Make<TPanel>(this, GroupBox1, "panel_Solicitante").Bounds(190, 0, 140, 40);
    DBEdit11 = Campo<TDBEdit>(this, panel_Solicitante, "DBEdit11", "Solicitante", "CODIGO_FUNCIONARIO", 0, 0, 50);
    b_solicitante = Lupa(this, panel_Solicitante, "b_solicitante", 52, 15);
    DBText16 = Texto(this, panel_Solicitante, "DBText16", "NOME", 76, 18, 64);
    GroupBox6 = Caixa<TGroupBox>(this, d, "GroupBox6", "Boletim Ocorrência");
    SpeedButton8 = Botao(this, GroupBox6, "SpeedButton8", "Adiciona");
    SpeedButton9 = Botao(this, GroupBox6, "SpeedButton9", "Exclui");
    GRB_RegraFinanceira = Caixa<TGroupBox>(this, d, "GRB_RegraFinanceira", "Regra Financeira");
    gbOrdemAbastecimento = Caixa<TGroupBox>(this, d, "gbOrdemAbastecimento", "Ordem Abastecimento");
    groupOrdemCompraAnimais = Caixa<TGroupBox>(this, d, "groupOrdemCompraAnimais", "Ordem Compra Animais");
    btnAdicionaOc = Botao(this, groupOrdemCompraAnimais, "btnAdicionaOc", "Adiciona");
    btnExcluiOc = Botao(this, groupOrdemCompraAnimais, "btnExcluiOc", "Exclui");
    // The fields sit under the group's title, clear of it.
    grbContratoDespesas = Caixa<TGroupBox>(this, d, "grbContratoDespesas", "Contrato Despesas");
    grbContratoDespesas->Height = 80;
    edtContrato = Campo<TDBEdit>(this, grbContratoDespesas, "edtContrato", "Contrato", "ID_CONTRATO", 4, 16, 60);
    btnContrato = Lupa(this, grbContratoDespesas, "btnContrato", 66, 31);
    edtParcela = Campo<TDBEdit>(this, grbContratoDespesas, "edtParcela", "Parcela", "NUMERO_TITULO", 92, 16, 60);
    btnParcela = Lupa(this, grbContratoDespesas, "btnParcela", 154, 31);
    edtDataVencimento = Campo<TcxDBDateEdit>(this, grbContratoDespesas, "edtDataVencimento", "Vencimento",
                                             "VENCIMENTO_PARCELA", 180, 16, 80);
    // The due date is a day without a time: the editor shows only the date and stores no time with
    // it, which keeps comparisons by day exact.
    edtDataVencimento->Properties.Kind = vcl::ckDate;
    edtDataVencimento->Properties.SaveTime = false;
    txtContrato = Texto(this, grbContratoDespesas, "txtContrato", "DESCRICAO_CONTRATO", 4, 58, 250);
    txtValor = Texto(this, grbContratoDespesas, "txtValor", "VALOR_TITULO", 264, 34, 62);
    PnlContaCorrente = Caixa<TPanel>(this, d, "PnlContaCorrente", "");
    DBContaCorrente = Campo<TDBEdit>(this, PnlContaCorrente, "DBContaCorrente", "Fechamento Comissão Venda",
                                     "ID_CONTA_CORRENTE_AGENTE", 4, 2, 80);
    SbtContaCorrente = Lupa(this, PnlContaCorrente, "SbtContaCorrente", 86, 17);
    Pnl_FechamentoComissaEntidade = Caixa<TPanel>(this, d, "Pnl_FechamentoComissaEntidade", "");
    // Has no caption here because PaineisComissao writes it according to the category's rule.
    Lb_ComissaoEntidade = Make<TLabel>(this, Pnl_FechamentoComissaEntidade, "Lb_ComissaoEntidade").Pos(4, 2);
    DBE_ComissaoEntidade = Campo<TDBEdit>(this, Pnl_FechamentoComissaEntidade, "DBE_ComissaoEntidade", "",
                                          "ID_CONTA_CORRENTE_ENTIDADE", 4, 2, 80);
    b_comissaoentidade = Lupa(this, Pnl_FechamentoComissaEntidade, "b_comissaoentidade", 86, 17);
    gbCartaFrete = Caixa<TGroupBox>(this, d, "gbCartaFrete", "Carta Frete");
    {
        // Display only: the freight letter and its CT-e in two columns, the
        // company on a fourth line, rows 16 apart so that the box fits under
        // the order list within the header's height; each caption has the
        // room of the longest in its column.
        gbCartaFrete->Height = 82;
        int i = 0;
        auto carta = [&](vcl::TDBText*& t, const char* nome, const char* rotulo, const char* campo) {
            // Items alternate between the columns and go down one row after each pair. The fourth,
            // with i = 3, is on the right at x = 146 and y = 15 + 16 = 31, its value starting at
            // 250. The seventh, with i = 6, is on the left at y = 63 and ends at 79, inside the
            // height of 82.
            const bool direita = i % 2 != 0;
            const int x = direita ? 146 : 4, y = 15 + (i / 2) * 16, valor = x + (direita ? 104 : 68);
            Make<TLabel>(this, gbCartaFrete, std::string("lbl_") + nome).Caption(rotulo).Pos(x, y);
            t = Make<TDBText>(this, gbCartaFrete, nome).Bounds(valor, y, direita ? 74 : 70, 16);
            t->SetDataField(campo);
            ++i;
        };
        carta(DBTextChaveCTe, "DBTextChaveCTe", "Chave CTe", "CHAVE_CTE");
        carta(DBTextNumeroCTe, "DBTextNumeroCTe", "Número CTe", "NUMERO_CTE");
        carta(DBTextValorCTe, "DBTextValorCTe", "Valor CTe", "VALOR_CTE");
        carta(DBTextChaveCartaFrete, "DBTextChaveCartaFrete", "Chave Carta Frete", "CHAVE_CARTA_FRETE");
        carta(DBTextCartaFrete, "DBTextCartaFrete", "Carta Frete", "NUMERO_CARTA_FRETE");
        carta(DBTextValorCartaFrete, "DBTextValorCartaFrete", "Vlr Carta Frete", "VALOR_CARTA_FRETE");
        carta(DBTextEmpresaCTe, "DBTextEmpresaCTe", "Empresa", "EMPRESA_CTE");
        // The company has its row to itself, so its value may run from 72 to 324, the same right
        // edge as the second column (250 + 74).
        DBTextEmpresaCTe->Width = 252;
    }
    // These groups depend on the category, the parameters or the note's data. They start hidden
    // and are shown by the routine that finds them needed.
    for (TWinControl* g : {static_cast<TWinControl*>(GroupBox6), static_cast<TWinControl*>(GRB_RegraFinanceira),
                           static_cast<TWinControl*>(gbOrdemAbastecimento),
                           static_cast<TWinControl*>(groupOrdemCompraAnimais),
                           static_cast<TWinControl*>(grbContratoDespesas), static_cast<TWinControl*>(PnlContaCorrente),
                           static_cast<TWinControl*>(Pnl_FechamentoComissaEntidade),
                           static_cast<TWinControl*>(gbCartaFrete)})
        g->SetVisible(false);

    // ---- lower header
    pnlPageControl2 = Make<TPanel>(this, this, "pnlPageControl2").Align(alTop).Height(95);
    PageControl2 = Make<TPageControl>(this, pnlPageControl2, "PageControl2").Align(alClient);
    tbsTransporte = Make<TTabSheet>(this, PageControl2, "tbsTransporte").Caption("Transporte");
    tbsContabil = Make<TTabSheet>(this, PageControl2, "tbsContabil").Caption("Contábil");
    tbsEnergia = Make<TTabSheet>(this, PageControl2, "tbsEnergia").Caption("Energia");
    // All three start hidden, and with them the strip can be left out entirely;
    // exibePageControlInferior looks at just these flags.
    for (TTabSheet* t : {tbsTransporte, tbsContabil, tbsEnergia}) t->SetTabVisible(false);
    PnlTransporte = Make<TPanel>(this, tbsTransporte, "PnlTransporte").Align(alClient);
    Label18 = Make<TLabel>(this, PnlTransporte, "Label18").Caption("Placa Veículo / UF").Pos(4, 2);
    DBEdit14 = Campo<TDBEdit>(this, PnlTransporte, "DBEdit14", "", "PLACA_VEICULO", 4, 2, 80);
    DBEdit15 = Campo<TDBEdit>(this, PnlTransporte, "DBEdit15", "", "UF_PLACA", 88, 2, 30);
    Label16 = Make<TLabel>(this, PnlTransporte, "Label16").Caption("Transportadora").Pos(124, 2);
    DBEdit13 = Campo<TDBEdit>(this, PnlTransporte, "DBEdit13", "", "SEQUENCIAL_TRANSPORTADORA", 124, 2, 60);
    b_transportadora = Lupa(this, PnlTransporte, "b_transportadora", 186, 17);
    DBText18 = Texto(this, PnlTransporte, "DBText18", "RAZAO_SOCIAL", 212, 20, 180);
    Pn_ModalidadeTransporte = Make<TPanel>(this, PnlTransporte, "Pn_ModalidadeTransporte").Bounds(400, 0, 250, 40);
    Label20 = Make<TLabel>(this, Pn_ModalidadeTransporte, "Label20").Caption("Modalidade Transporte").Pos(0, 2);
    // The code takes up to ten characters ("ROD9841" and longer).
    DBEdit17 = Campo<TDBEdit>(this, Pn_ModalidadeTransporte, "DBEdit17", "", "CODIGO_MODALIDADE_TRANSPORTE", 0, 2, 90);
    b_modalidade = Lupa(this, Pn_ModalidadeTransporte, "b_modalidade", 92, 17);
    DBText19 = Texto(this, Pn_ModalidadeTransporte, "DBText19", "DESCRICAO_MODALIDADE_TRANSP", 118, 20, 130);
    // Wide enough for the modalities' descriptions with their codes.
    Pn_ModalidadeFrete = Make<TPanel>(this, PnlTransporte, "Pn_ModalidadeFrete").Bounds(656, 0, 310, 40);
    LabelModalidadeFrete = Make<TLabel>(this, Pn_ModalidadeFrete, "LabelModalidadeFrete").Caption("Modalidade Frete").Pos(0, 2);
    DBLookupComboBox2 = Make<TDBLookupComboBox>(this, Pn_ModalidadeFrete, "DBLookupComboBox2").Bounds(0, 17, 305, 21);
    DBLookupComboBox2->SetDataSource(FonteDaNota(AOwner));
    DBLookupComboBox2->SetDataField("TIPO_FRETE");
    // The second row carries its captions beside the fields: the strip is
    // 95 high and its tab takes a fifth of that.
    LabelCidadeOrigem = Make<TLabel>(this, PnlTransporte, "LabelCidadeOrigem").Caption("Município Origem").Pos(4, 44);
    DBEdit19 = Campo<TDBEdit>(this, PnlTransporte, "DBEdit19", "", "ORIGEM_FRETE", 104, 25, 60);
    btnCidadeOrigem = Lupa(this, PnlTransporte, "btnCidadeOrigem", 166, 40);
    DBText3 = Texto(this, PnlTransporte, "DBText3", "CID_ORIG_DESC", 192, 43, 200);
    LabelCidadeDestino = Make<TLabel>(this, PnlTransporte, "LabelCidadeDestino").Caption("Município Destino").Pos(400, 44);
    DBEdit22 = Campo<TDBEdit>(this, PnlTransporte, "DBEdit22", "", "DESTINO_FRETE", 504, 25, 60);
    btnCidadeDestino = Lupa(this, PnlTransporte, "btnCidadeDestino", 566, 40);
    DBText20 = Texto(this, PnlTransporte, "DBText20", "CID_DEST_DESC", 592, 43, 220);
    PnlQuantVol = Make<TPanel>(this, tbsTransporte, "PnlQuantVol").Align(alRight).Width(250).Visible(false);
    LabelQuantidadeVolumes = Make<TLabel>(this, PnlQuantVol, "LabelQuantidadeVolumes").Caption("Quantidade Volumes").Pos(4, 2);
    DBEdit12 = Campo<TDBEdit>(this, PnlQuantVol, "DBEdit12", "", "QUANTIDADE_VOLUMES", 4, 2, 70);
    LabelEspecieVolumes = Make<TLabel>(this, PnlQuantVol, "LabelEspecieVolumes").Caption("Espécie Volumes").Pos(4, 44);
    DBEdit18 = Campo<TDBEdit>(this, PnlQuantVol, "DBEdit18", "", "ESPECIE_VOLUMES", 104, 25, 140);
    PnlOBjCustoEmpenho = Make<TPanel>(this, tbsContabil, "PnlOBjCustoEmpenho").Align(alClient);
    pnlNotaEnergiaEletrica = Make<TPanel>(this, tbsEnergia, "pnlNotaEnergiaEletrica").Align(alClient);
    auto combo = [&](TDBLookupComboBox*& c, const char* nome, const char* rotulo, const char* campo, int x) {
        Make<TLabel>(this, pnlNotaEnergiaEletrica, std::string("lbl_") + nome).Caption(rotulo).Pos(x, 2);
        c = Make<TDBLookupComboBox>(this, pnlNotaEnergiaEletrica, nome).Bounds(x, 17, 240, 21);
        c->SetDataSource(FonteDaNota(AOwner));
        c->SetDataField(campo);
    };
    combo(cmbGrupoTensao, "cmbGrupoTensao", "Grupo Tensão", "CODIGO_GRUPO_TENSAO", 4);
    combo(cmbTipoLigacao, "cmbTipoLigacao", "Tipo Ligação", "CODIGO_TIPO_LIGACAO", 250);

    // ---- bottom
    pnBottom = Make<TPanel>(this, this, "pnBottom").Align(alBottom).Height(110);
    Panel3 = Make<TPanel>(this, pnBottom, "Panel3").Align(alTop).Height(44);
    DBEdit7 = Campo<TDBEdit>(this, Panel3, "DBEdit7", "Valor Produtos", "TOTAL_PRODUTOS", 4, 2, 90);
    // No member is needed for fields that the code here does not address: the form owns the
    // control and frees it, and the binding moves the data.
    Campo<TDBEdit>(this, Panel3, "DBEdit6", "Frete", "FRETE", 98, 2, 80);
    DBEdit27 = Campo<TDBEdit>(this, Panel3, "DBEdit27", "IPI", "VALOR_IPI", 182, 2, 80);
    DBEdit29 = Campo<TDBEdit>(this, Panel3, "DBEdit29", "Valor Serviço", "VALOR_SERVICO", 266, 2, 80);
    DBEdit8 = Campo<TDBEdit>(this, Panel3, "DBEdit8", "Descontos", "DESCONTOS", 350, 2, 80);
    DBEdit9 = Campo<TDBEdit>(this, Panel3, "DBEdit9", "Despesas Acessórias", "DESPESAS_ACESSORIAS", 434, 2, 90);
    Campo<TDBEdit>(this, Panel3, "DBEdit26", "ICMS Substituição", "SUBSTITUICAO_ICMS", 528, 2, 80);
    DBEdit10 = Campo<TDBEdit>(this, Panel3, "DBEdit10", "Valor Total", "VALOR_TOTAL", 612, 2, 100);
    Campo<TDBEdit>(this, Panel3, "Edt_VAlorFCPST", "Valor FCP ST", "VALOR_FCP_ST", 716, 2, 80);
    Panel35 = Make<TPanel>(this, pnBottom, "Panel35").Align(alClient);
    PnlPeso = Make<TPanel>(this, Panel35, "PnlPeso").Align(alLeft).Width(200);
    Campo<TDBEdit>(this, PnlPeso, "DBEdit34", "Peso Bruto", "PESO_BRUTO", 4, 2, 90);
    Campo<TDBEdit>(this, PnlPeso, "DBEdit35", "Peso Líquido", "PESO_LIQUIDO", 100, 2, 90);
    GroupBox4 = Make<TGroupBox>(this, Panel35, "GroupBox4").Caption("Observações").Align(alClient);
    // The note's own observations, stored by the header save.
    DBMemoObservacoes = Make<TDBMemo>(this, GroupBox4, "DBMemoObservacoes").Align(alClient).TabStop(true);
    DBMemoObservacoes->SetDataSource(FonteDaNota(this));
    DBMemoObservacoes->SetDataField("OBSERVACOES");
    grpInformacoesfisco = Make<TGroupBox>(this, Panel35, "grpInformacoesfisco")
                              .Caption(" Informações Adicionais do Fisco  ").Align(alRight).Width(300).Visible(false);
    DBMemoInformacoesFisco =
        Make<TDBMemo>(this, grpInformacoesfisco, "DBMemoInformacoesFisco").Align(alClient).TabStop(true);
    DBMemoInformacoesFisco->SetDataSource(FonteDaNota(this));
    DBMemoInformacoesFisco->SetDataField("INFORMACOES_ADICIONAIS_FISCO");

    // ---- tabs
    PageControl1 = Make<TPageControl>(this, this, "PageControl1").Align(alClient);
    auto aba = [&](TTabSheet*& t, TPageControl* pc, const char* nome, const char* texto) {
        t = Make<TTabSheet>(this, pc, nome).Caption(texto);
    };
    // The order of these calls is the order of the tabs on screen. Code refers to the sheets by
    // member and not by number, except where the first page is selected through index 0.
    aba(TabSheetItens, PageControl1, "TabSheetItens", "I&tens");
    aba(TabSheetImpostos, PageControl1, "TabSheetImpostos", "Imp&ostos");
    aba(TabSheetFrete, PageControl1, "TabSheetFrete", "Rateio de Frete");
    aba(TabSheetCusto, PageControl1, "TabSheetCusto", "Fin&anceiro");
    aba(TabSheetEquipamento, PageControl1, "TabSheetEquipamento", "Histórico do Bem");
    aba(TabInvoice, PageControl1, "TabInvoice", "Invoices");
    aba(tsDocumentosRelacionados, PageControl1, "tsDocumentosRelacionados", "Documentos Relacionados");
    aba(tabAnexos, PageControl1, "tabAnexos", "Anexos");
    aba(TabSheetConferencia, PageControl1, "TabSheetConferencia", "Conferência");
    auto grade = [&](TDBGrid*& g, TWinControl* pai, const char* nome) {
        g = Make<TDBGrid>(this, pai, nome).Align(alClient);
    };
    // items
    // Room for "Selecionar Todos" whole within the buttons' margins.
    Panel7 = Make<TPanel>(this, TabSheetItens, "Panel7").Align(alRight).Width(122);
    // The clicks of the add and modify buttons are bound in FormCreate, once the item form has
    // been made.
    b_add_item = Botao(this, Panel7, "b_add_item", "Adiciona");
    b_modifica_item = Botao(this, Panel7, "b_modifica_item", "Modifica");
    b_exclui_item = Botao(this, Panel7, "b_exclui_item", "Exclui");
    b_add_item->Hint = "Adiciona registro ";
    b_modifica_item->Hint = "Modifica registro ";
    b_exclui_item->Hint = "Exclui registro ";
    GroupBox2 = Make<TGroupBox>(this, TabSheetItens, "GroupBox2").Caption(" Pesquisa ").Align(alTop).Height(46);
    cbCampoPesq = Make<TComboBox>(this, GroupBox2, "cbCampoPesq").Bounds(4, 16, 140, 21);
    edtPesq = Make<TEdit>(this, GroupBox2, "edtPesq").Bounds(150, 16, 200, 21);
    grd_Itens = Make<TcxGrid>(this, TabSheetItens, "grd_Itens").Align(alClient);
    // Called after the item grid, the search box and the buttons exist, as it equips these
    // controls. The same rule places the other Configura calls below.
    ConfiguraItens();
    // taxes
    Panel8 = Make<TPanel>(this, TabSheetImpostos, "Panel8").Align(alTop).Height(44);
    Make<TLabel>(this, Panel8, "lbl_Edit1").Caption("Natureza Operação").Pos(4, 2);
    Edit1 = Make<TComboBox>(this, Panel8, "Edit1").Bounds(4, 17, 80, 21);
    Label32 = Make<TLabel>(this, Panel8, "Label32").Pos(90, 21);
    GrIcmsIpi = Make<TGroupBox>(this, TabSheetImpostos, "GrIcmsIpi").Caption(" ICMS/IPI/PIS/COFINS/ISS ").Align(alClient);
    Panel13 = Make<TPanel>(this, GrIcmsIpi, "Panel13").Align(alRight).Width(100);
    b_adiciona_tributacao = Botao(this, Panel13, "b_adiciona_tributacao", "Adiciona");
    b_exclui_tributacao = Botao(this, Panel13, "b_exclui_tributacao", "Exclui");
    grade(grd_Tributacao, GrIcmsIpi, "grd_Tributacao");
    GrOutrosImpostos = Make<TGroupBox>(this, TabSheetImpostos, "GrOutrosImpostos").Caption(" Outros Impostos ")
                           .Align(alBottom).Height(150);
    Panel12 = Make<TPanel>(this, GrOutrosImpostos, "Panel12").Align(alRight).Width(100);
    b_modifica_tributacao = Botao(this, Panel12, "b_modifica_tributacao", "Modifica");
    b_del_tributacao = Botao(this, Panel12, "b_del_tributacao", "Exclui");
    grade(grd_Outra_Tributacao, GrOutrosImpostos, "grd_Outra_Tributacao");
    ConfiguraImpostos();
    // freight
    panelFrete = Make<TPanel>(this, TabSheetFrete, "panelFrete").Align(alRight).Width(100);
    B_Adiciona_Nota = Botao(this, panelFrete, "B_Adiciona_Nota", "Adiciona");
    B_Exclui_Nota = Botao(this, panelFrete, "B_Exclui_Nota", "Exclui");
    grade(view_FreteNota, TabSheetFrete, "view_FreteNota");
    ConfiguraFrete();
    // financial
    GrCusto = Make<TGroupBox>(this, TabSheetCusto, "GrCusto").Caption(" Distribuição Financeira ").Align(alTop)
                  .Height(200);
    // The buttons take the group's whole height beside the grid and its two
    // bars: the group may be as low as three rows of buttons.
    Panel16 = Make<TPanel>(this, GrCusto, "Panel16").Align(alRight).Width(100);
    b_AdicionaCusto = Botao(this, Panel16, "b_AdicionaCusto", "Adiciona");
    b_ModificaCusto = Botao(this, Panel16, "b_ModificaCusto", "Modifica");
    b_ExcluiCusto = Botao(this, Panel16, "b_ExcluiCusto", "Exclui");
    // The tops come to 2, 28 and 54, so the last button ends at 78 and the column fits in a low
    // group.
    for (int i = 0; TSpeedButton* b : {b_AdicionaCusto, b_ModificaCusto, b_ExcluiCusto})
        b->SetBounds(5, 2 + 26 * i++, 90, 24);
    pnlGradeCusto = Make<TPanel>(this, GrCusto, "pnlGradeCusto").Align(alClient);
    pnlGradeCusto->BevelOuter = bvNone;
    pnDistribuicaoFinanceiraTopo =
        Make<TPanel>(this, pnlGradeCusto, "pnDistribuicaoFinanceiraTopo").Align(alTop).Height(30);
    L_Empenho = Make<TLabel>(this, pnDistribuicaoFinanceiraTopo, "L_Empenho").Caption("Empenho").Pos(4, 8);
    grade(grd_Custo, pnlGradeCusto, "grd_Custo");
    // This page control and the titles group further down both fill the rest of the tab. FormShow
    // makes them fit together: either the group moves into the first page, or the page control is
    // hidden.
    pgcTitulos = Make<TPageControl>(this, TabSheetCusto, "pgcTitulos").Align(alClient);
    aba(tbsTitulosPagar, pgcTitulos, "tbsTitulosPagar", " Títulos a Pagar ");
    aba(tbsTituloReceber, pgcTitulos, "tbsTituloReceber", " Título a Receber Compensados ");
    GrTitulo = Make<TGroupBox>(this, TabSheetCusto, "GrTitulo").Caption(" Títulos a Pagar ").Align(alClient);
    Panel_Titulos = Make<TPanel>(this, GrTitulo, "Panel_Titulos").Align(alRight).Width(100);
    b_add_vencimento = Botao(this, Panel_Titulos, "b_add_vencimento", "Adiciona");
    b_modifica_vencimento = Botao(this, Panel_Titulos, "b_modifica_vencimento", "Modifica");
    b_exclui_vencimento = Botao(this, Panel_Titulos, "b_exclui_vencimento", "Exclui");
    grd_Titulo_Pagar = Make<TcxGrid>(this, GrTitulo, "grd_Titulo_Pagar").Align(alClient);
    ConfiguraCusto();
    PopupMenu3 = Make<TPopupMenu>(this, "PopupMenu3");
    Adiciona2 = Make<TMenuItem>(this, PopupMenu3, "Adiciona2").Caption("Adiciona");
    Modifica2 = Make<TMenuItem>(this, PopupMenu3, "Modifica2").Caption("Modifica");
    Exclui2 = Make<TMenuItem>(this, PopupMenu3, "Exclui2").Caption("Exclui");
    // related documents, attachments
    Panel22 = Make<TPanel>(this, tsDocumentosRelacionados, "Panel22").Align(alRight).Width(100);
    dbcomboTipo = Make<TDBLookupComboBox>(this, tsDocumentosRelacionados, "dbcomboTipo").Bounds(40, 4, 160, 21);
    Make<TLabel>(this, tsDocumentosRelacionados, "lbl_dbcomboTipo").Caption("Tipo").Pos(8, 8);
    checkRateioManual = Make<TDBCheckBox>(this, tsDocumentosRelacionados, "checkRateioManual").Caption("Rateio Manual")
                            .Bounds(210, 6, 120, 17);
    b_addDocumentosRelacionados = Botao(this, Panel22, "b_addDocumentosRelacionados", "Adiciona");
    B_modificaRef = Botao(this, Panel22, "B_modificaRef", "Modifica");
    b_delDocumentosRelacionados = Botao(this, Panel22, "b_delDocumentosRelacionados", "Exclui");
    Panel26 = Make<TPanel>(this, tabAnexos, "Panel26").Align(alRight).Width(100);
    B_AdicionaAnexos = Botao(this, Panel26, "B_AdicionaAnexos", "Adiciona");
    B_ModificaAnexos = Botao(this, Panel26, "B_ModificaAnexos", "Modifica");
    B_ExcluiAnexos = Botao(this, Panel26, "B_ExcluiAnexos", "Exclui");
    PanelHistoricoEquip = Make<TPanel>(this, TabSheetEquipamento, "PanelHistoricoEquip").Align(alRight).Width(100);
    b_AdicionaHistorico = Botao(this, PanelHistoricoEquip, "b_AdicionaHistorico", "Adiciona");
    b_ModificaHist = Botao(this, PanelHistoricoEquip, "b_ModificaHist", "Modifica");
    b_ExcluiHistorico = Botao(this, PanelHistoricoEquip, "b_ExcluiHistorico", "Exclui");
    // conference
    // The side buttons take the panel's width, so that their long captions
    // show whole.
    Panel_Conferencia = Make<TPanel>(this, TabSheetConferencia, "Panel_Conferencia").Align(alRight).Width(190);
    b_baixar = Botao(this, Panel_Conferencia, "b_baixar", "&Baixar Divergências da Nota");
    b_reabrir = Botao(this, Panel_Conferencia, "b_reabrir", "Reabrir");
    // The initial state matters beyond this button, because BotoesSituacao allows the clearing of
    // divergences only while reopening is disabled.
    b_reabrir->SetEnabled(false);
    for (int i = 0; TSpeedButton* b : {b_baixar, b_reabrir}) b->SetBounds(5, 2 + 26 * i++, 180, 24);
    pgcConferencia = Make<TPageControl>(this, TabSheetConferencia, "pgcConferencia").Align(alClient);
    aba(tbsDivergenciaNota, pgcConferencia, "tbsDivergenciaNota", "Divergências Nota");
    aba(tbsDivergenciaCompra, pgcConferencia, "tbsDivergenciaCompra", "Divergências Ordem Compra x Nota");
    // Sending to analysis concerns the purchase-order divergences: it
    // lives on their sheet, beside their grid.
    Panel_Analise = Make<TPanel>(this, tbsDivergenciaCompra, "Panel_Analise").Align(alRight).Width(190);
    b_EnviarAnalise = Botao(this, Panel_Analise, "b_EnviarAnalise", "Enviar para Análise");
    b_EnviarAnalise->SetBounds(5, 2, 180, 24);
    aba(tbsDivergenciaResolvida, pgcConferencia, "tbsDivergenciaResolvida", "Divergências Resolvidas pelo Console");
    grpRecepcaoFisica = Make<TGroupBox>(this, tbsDivergenciaNota, "grpRecepcaoFisica")
                            .Caption("Detalhes da Recepção Física").Align(alBottom).Height(150).Visible(false);
    SplitterRecepcaoFisica = Make<TSplitter>(this, tbsDivergenciaNota, "SplitterRecepcaoFisica")
                                 .Align(alBottom).Height(3).Visible(false);
    // The remaining routines equip tabs and groups that are complete by now. Several of them also
    // make the dialog of their tab, so the dialogs are ready before the form is first shown.
    ConfiguraConferencia();
    ConfiguraOrdens();
    ConfiguraCompensacao();
    ConfiguraTitulos();
    ConfiguraBoletim();
    ConfiguraComissao();
    ConfiguraTransporte();
    ConfiguraDocumentosRelacionados();
    ConfiguraAnexos();
    ConfiguraInvoices();
    ConfiguraHistoricoEquip();
    ConfiguraFechamento();
    ConfiguraChaveAcesso();

    // ---- events
    OnCreate = rtl::Bind(this, &Self::FormCreate);
    OnShow = rtl::Bind(this, &Self::FormShow);
    OnClose = rtl::Bind(this, &Self::FormClose);
    OnDestroy = rtl::Bind(this, &Self::FormDestroy);
    // Button and menu entry share one handler, for the new note as for the save, so neither way
    // can bypass the closing that runs before.
    B_Novo->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    B_Grava->OnClick = rtl::Bind(this, &Self::B_GravaClick);
    Novo1->OnClick = rtl::Bind(this, &Self::B_NovoClick);
    Grava1->OnClick = rtl::Bind(this, &Self::B_GravaClick);
    PageControl1->OnChange = rtl::Bind(this, &Self::PageControl1Change);
    b_conferir_nota->OnClick = rtl::Bind(this, &Self::b_conferir_notaClick);
    LigaCabecalho();

    // The workspace's reference and the payable titles' one.
    membros_.ErroChaveAcessoSefaz = &ErroChaveAcessoSefaz;
    // Plain values are passed by address, so that other forms read and write the live member; a
    // copy would stay at its value from construction.
    membros_.SequenceNotaEntradaImportacao = &SequenceNotaEntradaImportacao;
    membros_.Q_Item_Entrada = Q_Item_Entrada;
    membros_.solicita_boletim_ocorrencia = &solicita_boletim_ocorrencia;
    // Passed as the address of the pointer, because the item form does not exist yet: FormCreate
    // sets it later and FormDestroy clears it.
    membros_.TelaItem = &TelaItem;
    membros_.vNFE_Produtor_Rural = &vNFE_Produtor_Rural;
    membros_.plano_contas_unificado = &plano_contas_unificado;
    membros_.contrato_despesa = &contrato_despesa;
    membros_.valida_ordem_compra_animais = &valida_ordem_compra_animais;
    membros_.qryOrdCompAnimais = qryOrdCompAnimais;
    membros_.Q_ContaContabil = Q_ContaContabil;
    membros_.Q_NumeroNFe = Q_NumeroNFe;
    membros_.b_conferir_nota = b_conferir_nota;
    membros_.DBEdit_ChaveAcessoNFe = DBEdit_ChaveAcessoNFe;
    membros_.DBEdit3 = DBEdit3;
    membros_.DBEdtModeloDocumento = DBEdtModeloDocumento;
    membros_.DBEdit1 = DBEdit1;
    membros_.Label1 = Label1;
    membros_.DBEdit5 = DBEdit5;
    membros_.b_empresa = b_empresa;
    membros_.DBEdit28 = DBEdit28;
    membros_.b_categoria = b_categoria;
    membros_.DBDateEdit1 = DBDateEdit1;
    membros_.dbDataEmissao = dbDataEmissao;
    membros_.PageControl1 = PageControl1;
    membros_.TabSheetItens = TabSheetItens;
    membros_.imgChaveValidaSefaz = imgChaveValidaSefaz;
    // Registered as the last act of the constructor, so whoever finds the form through this global
    // finds it with all its controls and references in place.
    Aberturas::NotaEntradaDetalheNovo = this;
}
