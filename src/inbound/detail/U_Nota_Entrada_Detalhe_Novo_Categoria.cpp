// The entry category of the inbound note: the look-up that picks one and the
// routine that applies it to the screen and to the header record.
#include <cmath>
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

namespace {

// The categories the connected user may use.
const char* const kCategoriasPermitidas =
    " FROM KORVA_MAT.Categoria_Nota_Entrada CA"
    " WHERE CA.ATIVA = 1"
    "   AND (CA.UTILIZA_PERMISSAO_USUARIO = 0 OR (CA.UTILIZA_PERMISSAO_USUARIO = 1 AND EXISTS"
    "        (SELECT 1 FROM KORVA_MAT.CATEGORIA_ENTRADA_USUARIO CU"
    "          WHERE CU.SEQUENCIAL_CATEGORIA_ENTRADA = CA.SEQUENCIAL_CATEGORIA_ENTRADA AND CU.USUARIO = USER)))";

int I(db::TDataSet& d, const char* c) { return int(d.FieldByName(c).AsInteger()); }

}  // namespace

// Picks a category through the global look-up, writes its code to the header and then runs
// DBEdit28Exit by hand, so a looked-up category goes through the same steps as a typed one.
void TF_Nota_Entrada_Detalhe_Novo::b_categoriaClick(rtl::TObject* Sender) {
    db::TQuery& n = Nota();
    if (!NotaEditando()) n.Edit();
    // Cleared before the look-up opens, so employee code and name are empty even when the user
    // closes it without a choice.
    n.FieldByName("CODIGO_FUNCIONARIO").Clear();
    n.FieldByName("NOME").Clear();
    // A control that is hidden or disabled cannot take the focus and SetFocus would raise, so the
    // look-up is not offered then.
    if (!DBEdit28->CanFocus()) return;
    DBEdit28->SetFocus();
    db::TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    q->SQL().Clear();
    q->SQL().Add(std::string("SELECT CA.DESCRICAO \"Descrição\", CA.Sequencial_Categoria_Entrada \"Código\"") +
                 kCategoriasPermitidas);
    // Counts the columns of the SELECT above: 1 is the description, 2 the code. The value returned
    // goes straight into SEQUENCIAL_CATEGORIA_ENTRADA, so a change in the column order must change
    // this number too.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const rtl::Variant v = F_PesquisaGlobal->Open();
    if (v.IsNullOrEmpty()) return;
    n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetValue(v);
    // Sender is the button here, not DBEdit28, so step 30 does not move the focus on.
    DBEdit28Exit(Sender);
}

// Brings screen and header in line with the category code in the record. Step 1 runs in any state;
// the rest writes to the record and needs it in edit or insert. AplicaCategoria relies on the
// members loaded in step 1, and the panels of steps 27 to 29 rely on what AplicaCategoria sets, so
// the order of the steps matters.
void TF_Nota_Entrada_Detalhe_Novo::DBEdit28Exit(rtl::TObject* Sender) {
    db::TQuery& n = Nota();
    const rtl::Variant categoria = n.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value();
    const bool inserindo = NotaInserindo();
    // 1
    Reabre(Q_Parametros, {{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()}});
    {
        Consulta c;
        c.Linha("SELECT IMPRIME_NOTA_DEVOLUCAO, NOTA_TRANSFERENCIA_ICMS, NFE_ESTORNO FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA")
            .Linha(" WHERE SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA");
        c.ParamByName("CATEGORIA").SetValue(categoria);
        c.Open();
        if (!c.IsEmpty()) {
            // Inverted flag: a category with IMPRIME_NOTA_DEVOLUCAO 0 gives true, one with 1 gives
            // false.
            v_atualiza_boletim = I(c, "IMPRIME_NOTA_DEVOLUCAO") == 0;
            NFE_transferenciaICMS = Num(c, "NOTA_TRANSFERENCIA_ICMS");
            NFeEstorno = Num(c, "NFE_ESTORNO");
        }
    }
    // A note that is only being viewed stops here, as the steps below assign header fields.
    if (!NotaEditando()) return;
    // 2
    tsDocumentosRelacionados->SetTabVisible(false);
    // 3
    if (inserindo || Num(n, "SEQUENCIAL_CATEGORIA_ENTRADA") != v_sequencial_categoria_entrada_old) {
        // Reads the name under the permission filter, but only for a new note or a changed
        // category. A saved note whose category was since deactivated or closed to this user
        // therefore keeps the name it shows. The fragment ends inside its WHERE, which is why the
        // next condition can start with AND.
        Consulta c;
        c.Linha("SELECT CA.DESCRICAO, CA.NOTA_COMPLEMENTO").Linha(kCategoriasPermitidas)
            .Linha("   AND CA.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA");
        c.ParamByName("CATEGORIA").SetValue(categoria);
        c.Open();
        // The category's complement flag goes to the header's category
        // column; NOTA_COMPLEMENTO holds the number of the complemented
        // invoice and must survive opening the note.
        db::TField* flag = n.FindField("CATEGORIA_NOTA_COMPLEMENTO");
        // No row means the code is blank, unknown, inactive or not open to this user; the name is
        // emptied so that it cannot describe another category.
        if (!c.IsEmpty()) {
            n.FieldByName("NOME_CATEGORIA").SetValue(c.FieldByName("DESCRICAO").Value());
            // FindField gives null when the dataset lacks the column, where FieldByName would
            // raise, hence the test.
            if (flag) flag->SetValue(c.FieldByName("NOTA_COMPLEMENTO").Value());
        } else {
            n.FieldByName("NOME_CATEGORIA").SetAsString("");
            if (flag) flag->Clear();
        }
    }
    // 4
    Consulta c;
    // The outer join keeps the category's row when it has no document model; the model columns are
    // then NULL. SERIE_PADRAO comes formatted if the model has a format: series 1 with format 000
    // becomes ' 001' in TO_CHAR, and LTRIM drops the sign's blank to leave 001. DECODE treats NULL
    // as equal to NULL, so a model without a format returns its series unchanged.
    c.Linha("SELECT CA.*, M.CODIGO CODIGO_MODELO_DOCUMENTO_EFD, M.DESCRICAO DESC_MODELO_DOCUMENTO_EFD,")
        .Linha("       DECODE(M.FORMATO_SERIE, NULL, M.SERIE_PADRAO,")
        .Linha("              LTRIM(TO_CHAR(TO_NUMBER(M.SERIE_PADRAO), M.FORMATO_SERIE))) SERIE_PADRAO")
        .Linha("  FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA CA, KORVA_FIS.MODELO_DOCUMENTO_EFD M")
        .Linha(" WHERE M.ID_MODELO_DOCUMENTO_EFD(+) = CA.ID_MODELO_DOCUMENTO_EFD")
        .Linha("   AND CA.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA");
    c.ParamByName("CATEGORIA").SetValue(categoria);
    c.Open();
    // 5
    TF_Nota_Entrada_Novo* ws = F_Nota_Entrada_Novo;
    // The whole && chain is the condition of the ?:, so the column is read only when there is a
    // row, the other form exists and it calculates by METODO_M. Otherwise the member is 0.
    vInformarQtdeAuxMovEstoque =
        !c.IsEmpty() && ws && ws->vCalculoFaturamento == "METODO_M" ? I(c, "INFORMAR_QTDE_AUX_MOV_ESTOQUE") : 0;
    if (!c.IsEmpty()) {
        AplicaCategoria(c, inserindo);
    } else {
        // A note without a category asks for nothing but purchase orders:
        // no group or contract of the previous note's category may stay on it.
        GruposDeOrigem(false, false, false, false);
        contrato_despesa = 0;
    }
    // 26
    {
        Consulta o;
        o.Linha("SELECT /*PRG #1754*/ CF.OBRIGATORIO_ORDEM_COMPRA FROM KORVA_MAT.CATEGORIA_NOTA_ENTRADA CF")
            .Linha(" WHERE CF.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA");
        o.ParamByName("CATEGORIA").SetValue(categoria);
        o.Open();
        if (!o.IsEmpty() && !o.Fields(0).IsNull()) obriga_ordem_compra = int(o.Fields(0).AsInteger());
    }
    // Must be set before step 27, which shows the requester's panel only with workflow on, no
    // compulsory purchase order and no contract.
    utiliza_workflow = WorkflowAtivo();
    // 27
    panel_Solicitante->SetVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
    // Follows the visibility GruposDeOrigem has just set: 320 with the contract group, 220 without
    // it.
    Panel1->Height = grbContratoDespesas->Visible() ? 320 : 220;
    // 28
    PaineisComissao();
    // 29
    SpeedButton8->SetEnabled(solicita_boletim_ocorrencia == 1);
    SpeedButton9->SetEnabled(solicita_boletim_ocorrencia == 1);
    // Comes after AplicaCategoria on purpose of order: for a new note of model 55 this species
    // replaces whichever one the category, model or company parameters gave.
    if (inserindo && rtl::Trim(n.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString()) == "55")
        n.FieldByName("ESPECIE").SetAsString("NFe");
    // 30
    if (Sender == DBEdit28) FocaPrimeiro({DBEdtCNPJPessoa, DBEdit4, DBEdit25, DBEdit30, dbNFOrigem, dbSerieOrigem});
    // 31
    configuraNotaEnergia();
    exibePageControlInferior();
    controlaPainelTransporte();
    // Updated only after step 3 has compared against it. If a saved note has category 12, leaving
    // the field again with 12 skips the name query, while 15 runs it.
    v_sequencial_categoria_entrada_old = Num(n, "SEQUENCIAL_CATEGORIA_ENTRADA");
    atualizaConsultaChaveAcesso();
}

// Steps 6 to 25: what a category that exists sets.
void TF_Nota_Entrada_Detalhe_Novo::AplicaCategoria(db::TQuery& c, bool inserindo) {
    // Expects c to be open on the category's row, which the caller has checked. Later steps read
    // members and header fields written by earlier ones, so they cannot be reordered freely.
    db::TQuery& n = Nota();
    TF_Nota_Entrada_Novo* ws = F_Nota_Entrada_Novo;
    // Species and series are the note's identity: only a new note takes them
    // from the category, an existing one keeps what it was saved with.
    auto serieProdutor = [&] {
        // Looks at vNFE_Produtor_Rural when called, not when defined, so step 6 has to come before
        // any call.
        if (!inserindo || vNFE_Produtor_Rural != 1) return;
        Reabre(Q_Parametros, {{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()}});
        if (!Tem(Q_Parametros)) return;
        n.FieldByName("ESPECIE").SetValue(Q_Parametros->FieldByName("ESPECIE_NFE_ENT_PRODUTOR_RURAL").Value());
        n.FieldByName("SERIE").SetValue(Q_Parametros->FieldByName("SERIE_NFE_ENT_PRODUTOR_RURAL").Value());
    };
    auto especieSerieDoModelo = [&] {
        if (!inserindo || Situacao() == "F") return;
        Reabre(Q_EspecieSerie, {});
        if (Tem(Q_EspecieSerie)) {
            // The plain default is written first and the formatted series, if the model has a
            // format, replaces it: default 1 with SERIE_FORMATADA 001 ends as 001. A NULL default
            // leaves the header's value alone.
            const bool padrao = !Q_EspecieSerie->FieldByName("SERIE_PADRAO").IsNull();
            if (padrao) n.FieldByName("SERIE").SetValue(Q_EspecieSerie->FieldByName("SERIE_PADRAO").Value());
            if (!Q_EspecieSerie->FieldByName("ESPECIE_PADRAO").IsNull())
                n.FieldByName("ESPECIE").SetValue(Q_EspecieSerie->FieldByName("ESPECIE_PADRAO").Value());
            if (padrao && !Q_EspecieSerie->FieldByName("FORMATO_SERIE").IsNull())
                n.FieldByName("SERIE").SetValue(Q_EspecieSerie->FieldByName("SERIE_FORMATADA").Value());
        }
        // Last, so that the rural producer's species and series win over the model's.
        serieProdutor();
    };
    // 6
    vNFE_Produtor_Rural = I(c, "NFE_PRODUTOR_RURAL");
    vObrigatorioTituloPagar = I(c, "OBRIGATORIO_TITULO_PAGAR");
    vRealizaApontamentoRetornoNotaRemessa = I(c, "REALIZAR_APONTAMENTO_RET_REM");
    utilizaQuantidadeCaixa = I(c, "UTILIZA_QUANTIDADE_CAIXA");
    valida_comissao = I(c, "VALIDA_COMISSAO") == 1;
    valida_comissao_compra = I(c, "VALIDA_COMISSAO_COMPRA") == 1;
    valida_fechamento_frete_compra = I(c, "VALIDA_FECHAMENTO_FRETE_COMPRA") == 1;
    vNF_Frete = I(c, "FRETE");
    // Holds the category's flag as it is; solicita_boletim_ocorrencia in step 17 also takes the
    // cattle orders into account, so the two can differ.
    FsolicitarBoletimOcorrencia = Num(c, "SOLICITAR_BOLETIM_OCORRENCIA");
    // 7
    if (inserindo) {
        n.FieldByName("EH_FRETE").SetValue(c.FieldByName("FRETE").Value());
        n.FieldByName("CREDITO_CIAP").SetValue(c.FieldByName("CREDITO_CIAP").Value());
        n.FieldByName("EXIGE_OS_MNT_APLICACAO_DIRETA").SetValue(c.FieldByName("EXIGE_OS_MNT_APLICACAO_DIRETA").Value());
    }
    // Outside the inserindo test: this flag follows the category on a saved note too, unlike the
    // fields around it.
    n.FieldByName("IMPRIME_NOTA").SetValue(c.FieldByName("IMPRIME_NOTA_DEVOLUCAO").Value());
    if (inserindo) {
        // When the category has no document model these columns are NULL, so the new note starts
        // without a model or default series.
        n.FieldByName("CODIGO_MODELO_DOCUMENTO").SetValue(c.FieldByName("CODIGO_MODELO_DOCUMENTO_EFD").Value());
        n.FieldByName("DESCRICAO_MODELO_DOCUMENTO").SetValue(c.FieldByName("DESC_MODELO_DOCUMENTO_EFD").Value());
        n.FieldByName("ID_MODELO_DOCUMENTO_EFD").SetValue(c.FieldByName("ID_MODELO_DOCUMENTO_EFD").Value());
        n.FieldByName("SERIE").SetValue(c.FieldByName("SERIE_PADRAO").Value());
        // Read back after the assignment, so that the old value matches the model just taken from
        // the category.
        v_codigo_modelo_documento_old = n.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString();
    }
    // 8
    ExibeChaveAcesso();
    // 9
    v_credito_icms_ativo_permanente = I(c, "CREDITO_ICMS_ATIVO_PERMANENTE");
    // Has to follow step 7, which has just written the category's series; for a rural producer the
    // company's pair replaces it.
    serieProdutor();
    // 10
    const bool semValores = v_credito_icms_ativo_permanente == 1;
    // Both states are set each time, so going from a category without amounts to an ordinary one
    // unlocks the fields and restores their colour.
    for (vcl::TDBEdit* e : {DBEdit7, DBEdit8, DBEdit9, DBEdit29, DBEdit10}) {
        e->SetEnabled(!semValores);
        e->Color = semValores ? vcl::clMenu : vcl::clWindow;
    }
    // The user can no longer type in these amounts, so what was entered under another category is
    // set to zero.
    if (semValores)
        for (const char* t : {"TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_SERVICO", "VALOR_TOTAL"})
            n.FieldByName(t).SetAsFloat(0);
    HabilitaTitulos(!semValores);
    // 11
    grpInformacoesfisco->SetVisible(false);
    // Dividing by 2.0 keeps the half and lround rounds it away from zero: a width of 301 gives
    // 150.5 and then 151.
    grpInformacoesfisco->Width = int(std::lround(GroupBox4->Width / 2.0));
    if (NFE_transferenciaICMS == 1) grpInformacoesfisco->SetVisible(true);
    // 12
    PnRecepcao->SetVisible(I(c, "SOLICITA_NUMERO_RECEPCAO") == 1);
    // 13
    Estoque = I(c, "ESTOQUE");
    TabSheetFrete->SetTabVisible(false);
    const bool frete = I(c, "FRETE") == 1;
    // A freight category shows this panel, but another one leaves it as it was instead of hiding
    // it.
    pnDistribuicaoFinanceiraTopo->SetVisible(frete || pnDistribuicaoFinanceiraTopo->Visible());
    Label63->SetVisible(frete);
    DBLookupComboBox1->SetVisible(frete);
    if (frete) {
        Reabre(Q_UF, {});
    } else {
        // Without freight there is no destination state to choose, so the one left from a freight
        // category is removed from the header.
        Q_UF->Close();
        n.FieldByName("UF_DESTINO").Clear();
    }
    // 14
    const bool livro = I(c, "LIVRO_FISCAL") == 1, debito = I(c, "CONTA_DEBITO") == 1;
    // Either flag shows the tab. With LIVRO_FISCAL 0, CONTA_DEBITO 1 and INCLUIR_ESC_PIS_COFINS 1
    // both groups appear; with the last one 0 only GrOutrosImpostos does.
    TabSheetImpostos->SetTabVisible(livro || debito);
    if (livro || debito) {
        GrIcmsIpi->SetVisible(livro || I(c, "INCLUIR_ESC_PIS_COFINS") == 1);
        GrOutrosImpostos->SetVisible(debito);
    }
    // 15
    TabSheetEquipamento->SetTabVisible(I(c, "INFORMAR_EQUIPAMENTO_ITEM") == 1);
    TabInvoice->SetTabVisible(I(c, "UTILIZA_INVOICE") == 1);
    // 16, 17
    const bool boletim = I(c, "SOLICITAR_BOLETIM_OCORRENCIA") == 1;
    // Each source excludes the ones after it. A category with all three flags at 1 gives boletim
    // true, abastecimento false and contrato false.
    const bool abastecimento = !boletim && I(c, "EXIGE_ORDEM_ABASTECIMENTO") == 1;
    const bool contrato = !boletim && !abastecimento && I(c, "CONTRATO_DESPESA") == 1;
    GruposDeOrigem(boletim, abastecimento, contrato, I(c, "EXIGE_ORDEM_COMPRA_ANIMAIS") == 1);
    // Cattle orders hide the bulletin group, so they also turn this off: flags 1 and 1 give 0, and
    // step 29 then disables both bulletin buttons.
    solicita_boletim_ocorrencia = boletim && I(c, "EXIGE_ORDEM_COMPRA_ANIMAIS") != 1 ? 1 : 0;
    // The contract is the category's own, whichever group shows, as the
    // screen's opening reads it: none of the previous category's stays.
    contrato_despesa = I(c, "CONTRATO_DESPESA");
    // 18
    tbsContabil->SetTabVisible(NumV(U_KORVA::RetornaConfiguracao("UTILIZA_OBJETO_CUSTO_ENTRADA")) == 1);
    // 19
    const std::string modelo = rtl::Trim(n.FieldByName("CODIGO_MODELO_DOCUMENTO").AsString());
    const bool modeloTransporte = modelo == "57" || modelo == "63" || modelo == "67";
    db::TField* placa = n.FindField("PLACA_VEICULO");
    // With none of these conditions the transport tab is kept for returns that print a note. Any
    // single one of them opens the tab and sets the plate mask.
    if (I(c, "REGISTRO_88_GRF") != 1 && I(c, "IMPORTACAO") != 1 && I(c, "NFE_ESTORNO") != 1 && !modeloTransporte &&
        NFeEstorno != 1) {
        tbsTransporte->SetTabVisible(I(c, "DEVOLUCAO") == 1 && I(c, "IMPRIME_NOTA_DEVOLUCAO") == 1);
        if (placa) placa->EditMask.clear();
        PnlQuantVol->SetVisible(false);
    } else {
        tbsTransporte->SetTabVisible(true);
        // L takes a letter, 0 a digit and A a letter or digit, so both ABC 1234 and ABC 1D23 fit.
        if (placa) placa->EditMask = "LLL 0A00";
        PnlQuantVol->SetVisible(I(c, "IMPORTACAO") == 1 || NFeEstorno == 1);
    }
    // 20
    auto controlesTransporte = [&](bool v) {
        // The controls are of different classes; the casts give the list the one element type that
        // the loop needs.
        for (vcl::TControl* t : {static_cast<vcl::TControl*>(Label18), static_cast<vcl::TControl*>(DBEdit14),
                                 static_cast<vcl::TControl*>(DBEdit15), static_cast<vcl::TControl*>(DBEdit13),
                                 static_cast<vcl::TControl*>(Label16), static_cast<vcl::TControl*>(b_transportadora),
                                 static_cast<vcl::TControl*>(Label20), static_cast<vcl::TControl*>(b_modalidade),
                                 static_cast<vcl::TControl*>(DBText18), static_cast<vcl::TControl*>(DBText19),
                                 static_cast<vcl::TControl*>(DBEdit17)})
            t->SetVisible(v);
    };
    // Three cases: with the tab visible, all the transport controls show; freight with the tab
    // hidden shows PnlTransporte without them; neither freight nor tab leaves them untouched. It
    // reads the tab state set in step 19.
    if (!frete || tbsTransporte->TabVisible()) {
        if (tbsTransporte->TabVisible()) {
            Reabre(Q_ModalidadeFrete, {});
            controlesTransporte(true);
        }
    } else {
        PnlTransporte->SetVisible(true);
        Reabre(Q_ModalidadeFrete, {});
        controlesTransporte(false);
    }
    // 21
    const bool imprime = I(c, "IMPRIME_NOTA_DEVOLUCAO") == 1;
    // A return is tied to a customer and other entries to a supplier. The opposite code is
    // cleared, so a change of category does not leave both on the header.
    if (I(c, "DEVOLUCAO") == 1) {
        HabilitaFornecedorOuCliente(1);
        if (!NotaEditando()) n.Edit();
        n.FieldByName("CODIGO_FORNECEDOR").Clear();
        if (inserindo && imprime) {
            Reabre(Q_Parametros, {{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()}});
            if (!(Tem(Q_Parametros) && Q_Parametros->FieldByName("CONTROLA_NUMERACAO_NOTA").AsInteger() == 1)) {
                especieSerieDoModelo();
            } else {
                n.FieldByName("SERIE").SetValue(Q_Parametros->FieldByName("SERIE_MATERIA_PRIMA").Value());
                n.FieldByName("ESPECIE").SetValue(Q_Parametros->FieldByName("ESPECIE_MATERIA_PRIMA").Value());
                // A number already on the note is kept; only an empty one is worked out.
                if (n.FieldByName("NOTA_ENTRADA").IsNull()) {
                    Consulta m;
                    // Outgoing notes and entries of origin D share one sequence per company,
                    // species and series. With 120 as the highest outgoing and 118 as the highest
                    // entry the result is 121; with neither, NVL turns NULL into 0 and the result
                    // is 1. Species and series must be on the header before this runs, since they
                    // are its parameters.
                    m.Linha("SELECT NVL(MAX(N), 0) + 1 FROM (")
                        .Linha("  SELECT MAX(S.NOTA_SAIDA) N FROM KORVA_MAT.NOTA_SAIDA S")
                        .Linha("   WHERE S.CODIGO_EMPRESA = :EMPRESA AND S.ESPECIE = :ESPECIE AND S.SERIE = :SERIE")
                        .Linha("  UNION ALL")
                        .Linha("  SELECT MAX(E.NOTA_ENTRADA) N FROM KORVA_MAT.NOTA_ENTRADA E")
                        .Linha("   WHERE E.ORIGEM = 'D' AND E.CODIGO_EMPRESA = :EMPRESA AND E.ESPECIE = :ESPECIE")
                        .Linha("     AND E.SERIE = :SERIE)");
                    m.ParamByName("EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
                    m.ParamByName("ESPECIE").SetAsString(n.FieldByName("ESPECIE").AsString());
                    m.ParamByName("SERIE").SetAsString(n.FieldByName("SERIE").AsString());
                    m.Open();
                    n.FieldByName("NOTA_ENTRADA").SetValue(m.Fields(0).Value());
                }
            }
        }
    } else {
        HabilitaFornecedorOuCliente(0);
        if (!NotaEditando()) n.Edit();
        n.FieldByName("CODIGO_CLIENTE").Clear();
    }
    // 22
    const bool complemento = I(c, "NOTA_COMPLEMENTO") == 1;
    for (vcl::TControl* t : {static_cast<vcl::TControl*>(LblNFOrigem), static_cast<vcl::TControl*>(dbNFOrigem),
                             static_cast<vcl::TControl*>(b_NF_Origem), static_cast<vcl::TControl*>(LblSerieComplemento),
                             static_cast<vcl::TControl*>(dbSerieOrigem)})
        t->SetVisible(complemento);
    // The fields are now hidden, so a reference to a complemented invoice would otherwise be saved
    // unseen.
    if (!complemento) {
        n.FieldByName("NOTA_COMPLEMENTO").Clear();
        n.FieldByName("SERIE_COMPLEMENTO").Clear();
    }
    // 23, 24
    auto identificacao = [&](bool habilita) {
        for (vcl::TDBEdit* e : {DBEdit2, DBEdit3, DBEdit4, DBEdit25, DBEdit30}) e->SetEnabled(habilita);
    };
    if (ws && ws->utiliza_nfe == 1 && imprime) {
        Reabre(Q_Parametros, {{"CODIGO_EMPRESA", n.FieldByName("CODIGO_EMPRESA").Value()}});
        if (inserindo) {
            const bool devolucao = I(c, "DEVOLUCAO") == 1;
            // Return gives DS and other entries NE; the rural producer flag, tested below,
            // replaces either with NEP.
            std::string tipo = devolucao ? "DS" : "NE";
            if (Tem(Q_Parametros)) {
                n.FieldByName("SERIE").SetValue(
                    Q_Parametros->FieldByName(devolucao ? "SERIE_DEVOLUCAO_SAIDA" : "SERIE_MATERIA_PRIMA").Value());
                n.FieldByName("ESPECIE").SetValue(
                    Q_Parametros->FieldByName(devolucao ? "ESPECIE_DEVOLUCAO_SAIDA" : "ESPECIE_MATERIA_PRIMA").Value());
            }
            if (vNFE_Produtor_Rural == 1) tipo = "NEP";
            Q_NumeroNFe->Close();
            Q_NumeroNFe->ParamByName("CODIGO_EMPRESA").SetValue(n.FieldByName("CODIGO_EMPRESA").Value());
            Q_NumeroNFe->ParamByName("TIPO_NOTA").SetAsString(tipo);
            Q_NumeroNFe->Open();
            // Overwrites the number step 21 may have calculated, as notes in this branch are
            // numbered by Q_NumeroNFe.
            n.FieldByName("NOTA_ENTRADA").SetValue(Q_NumeroNFe->FieldByName("NUMERO_NOTA").Value());
            // D is also the origin that the MAX query of step 21 counts; the other branch marks a
            // new note M, which keeps it out of that sequence.
            n.FieldByName("ORIGEM").SetAsString("D");
        }
        // Applies to saved notes as well: the identification fields are locked whenever the
        // category prints its note and NFe is in use.
        identificacao(false);
    } else {
        if (inserindo) n.FieldByName("ORIGEM").SetAsString("M");
        identificacao(true);
        // Runs after step 7, so defaults found for the model replace the series copied from the
        // category.
        especieSerieDoModelo();
    }
    // 25
    tsDocumentosRelacionados->SetTabVisible(I(c, "RELACIONAR_DOCUMENTOS") == 1);
    // One flag of the three is enough to show the group; the captions depend on
    // POSSUI_RECEPCAO_MATERIAL alone.
    grpRecepcaoFisica->SetVisible(I(c, "POSSUI_RECEPCAO_FISICA") == 1 || I(c, "SOLICITAR_BOLETIM_OCORRENCIA") == 1 ||
                                  I(c, "POSSUI_RECEPCAO_MATERIAL") == 1);
    SplitterRecepcaoFisica->SetVisible(grpRecepcaoFisica->Visible());
    if (grpRecepcaoFisica->Visible()) LegendasRecepcaoFisica(I(c, "POSSUI_RECEPCAO_MATERIAL") == 1);
    v_nf_importacao_cat108 = I(c, "IMPORTACAO") == 1 && I(c, "PORTARIA_CAT108_2013") == 1;
}

// The order groups of the note's order source, first match wins; the
// cattle orders then hide the bulletins and the purchase orders.
void TF_Nota_Entrada_Detalhe_Novo::GruposDeOrigem(bool boletim, bool abastecimento, bool contrato, bool gado) {
    // With all four arguments false only the purchase orders in GroupBox1 remain, which is what a
    // note without a category gets. The contract group follows its argument without looking at the
    // first two, so the caller must pass contrato already exclusive, as AplicaCategoria does.
    GroupBox6->SetVisible(boletim);
    // The && calls verificaInicioNovaDevFinanceira only when bulletins are shown.
    GRB_RegraFinanceira->SetVisible(boletim && verificaInicioNovaDevFinanceira());
    gbOrdemAbastecimento->SetVisible(!boletim && abastecimento);
    GroupBox1->SetVisible(!boletim && !abastecimento && !contrato);
    // the contract of a previous note's category never stays on this one
    grbContratoDespesas->SetVisible(contrato);
    if (contrato) gbCartaFrete->SetVisible(false);
    // Must come after the lines above, since it undoes part of them: with boletim and gado both
    // true GroupBox6 is shown, then hidden here. Supply orders and the contract are not in the
    // list and stay beside the cattle orders.
    if (gado)
        for (vcl::TControl* g : {static_cast<vcl::TControl*>(GroupBox6), static_cast<vcl::TControl*>(GRB_RegraFinanceira),
                                 static_cast<vcl::TControl*>(GroupBox1)})
            g->SetVisible(false);
    groupOrdemCompraAnimais->SetVisible(gado);
}
