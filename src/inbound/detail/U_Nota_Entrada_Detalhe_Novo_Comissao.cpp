// Financial records an inbound note settles beside its own titles: the
// closing of a representative's sales commission, of an entity's purchase
// commission or freight, and one instalment of an expense contract of the
// supplier. A record one note holds cannot be taken by another note.
#include <string>

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/detail/detail/Detalhe.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxDBEdit.h"

using namespace inbound_detalhe;
using foundation_detail::Consulta;

namespace {

// Not held by an inbound note other than `nota` (an SQL expression).
std::string Livre(const char* coluna, const char* valor, const std::string& nota) {
    // The test excludes the note itself, so a saved note can be opened and checked again without
    // its own record counting as taken. The text starts with a space because the callers append it
    // directly after "AND", and `valor` names a column of the enclosing query.
    return std::string(" NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA NE WHERE NE.") + coluna + " = " + valor +
           " AND NE.SEQUENCIAL_NOTA_ENTRADA <> " + nota + ")";
}

// A representative's closings: created on or after the start of closings
// (`inicio`: the configured value or its day), calculated, free.
std::string FechamentosAgente(const char* inicio, const std::string& nota) {
    // The text starts at FROM and ends inside the WHERE, so each caller puts its own column list
    // in front and further AND conditions behind. The lookup and the exit check share it, and both
    // rely on the aliases CCA, R and F. With "TRUNC" as `inicio` the subquery selects
    // TRUNC(C.INICIO_FECHAMENTO_COMISSAO); with an empty text only the parentheses remain.
    return std::string(" FROM KORVA_FIN.CONTA_CORRENTE_AGENTE CCA, KORVA_FIN.REPRESENTANTE R, KORVA_MAT.FORNECEDOR F"
                       " WHERE R.CODIGO_REPRESENTANTE = CCA.CODIGO_REPRESENTANTE AND F.ID_ENTIDADE = R.ID_ENTIDADE"
                       "   AND CCA.DATA_CRIACAO >= (SELECT ") +
           inicio + "(C.INICIO_FECHAMENTO_COMISSAO) FROM KORVA.CONFIG_KORVA C)"
                    "   AND CCA.ID_HISTORICO_CALCULO_COMISSAO IS NOT NULL"
                    "   AND" + Livre("ID_CONTA_CORRENTE_AGENTE", "CCA.ID_CONTA_CORRENTE_AGENTE", nota);
}

// An entity's purchase closings of one type that make no title of their own.
std::string FechamentosEntidade(const char* inicio, const std::string& tipo, const std::string& nota) {
    // `tipo` and `nota` are SQL expressions: the lookup passes literals, the exit check passes
    // parameter names. A closing qualifies only while it has no payable title, its kind has
    // GERAR_TITULO at 0, and it either has a calculation history or has origin 'E'. Changing a
    // condition here changes what is offered and what is accepted together.
    return std::string(" FROM KORVA_VEN.CONTA_CORRENTE_ENTIDADE CCE, KORVA_VEN.ENTIDADE EN, KORVA_MAT.FORNECEDOR F,"
                       "      KORVA_FIN.ESPECIE_COMISSAO EC"
                       " WHERE EN.ID_ENTIDADE = CCE.ID_ENTIDADE AND F.ID_ENTIDADE = CCE.ID_ENTIDADE"
                       "   AND EC.SEQUENCIAL_ESPECIE_COMISSAO = CCE.SEQUENCIAL_ESPECIE_COMISSAO AND EC.GERAR_TITULO = 0"
                       "   AND CCE.SEQUENCIAL_TITULO_PAGAR IS NULL AND CCE.TIPO = ") +
           tipo + "   AND CCE.DATA_CRIACAO >= (SELECT " + inicio +
           "(C.INI_FECHAMENTO_COMISSAO_COMPRA) FROM KORVA.CONFIG_KORVA C)"
           "   AND (CCE.ID_HISTORICO_COMISSAO_ENTIDADE IS NOT NULL OR CCE.ORIGEM = 'E')"
           "   AND" + Livre("ID_CONTA_CORRENTE_ENTIDADE", "CCE.ID_CONTA_CORRENTE_ENTIDADE", nota);
}

// A contract's titles still to pay that no other note took; TP.
std::string TitulosAbertos(const std::string& nota) {
    // DATA_BAIXA still null is what makes a title open. The WHERE is already started, so callers
    // add their conditions with AND and must use the alias TP.
    return " FROM KORVA_FIN.TITULO_PAGAR TP WHERE TP.DATA_BAIXA IS NULL AND" +
           Livre("SEQUENCIAL_TITULO_PAGAR", "TP.SEQUENCIAL_TITULO_PAGAR", nota);
}

std::string Pendente(const char* contrato, const std::string& nota) {
    // A contract without open titles would give a null sum; NVL turns it into 0, so the callers'
    // "> 0" test reads the same in both cases. With open titles of 100 and 250, the second held by
    // another note, the pending value is 100.
    return std::string("(SELECT NVL(SUM(TP.VALOR), 0)") + TitulosAbertos(nota) + " AND TP.ID_CONTRATO = " + contrato +
           ")";
}

// Text made only of spaces counts as empty too, which a plain IsNull test would let through.
bool Vazio(db::TField& f) { return rtl::Trim(f.AsString()).empty(); }

void Edita(db::TDataSet& n) {
    // A record being inserted must stay in insert state, so Edit is called only when the dataset
    // is in neither of the two states.
    if (n.State() != db::dsEdit && n.State() != db::dsInsert) n.Edit();
}

// The closing picked in the lookup (its fourth column) written to `campo`;
// false when the clerk cancelled.
bool EscolheFechamento(db::TDataSet& n, const std::string& sql, const char* campo) {
    const rtl::Variant v = Pesquisa5(sql, 4, 1, 1);
    if (v.IsNullOrEmpty()) return false;
    // Editing starts only after a choice was made, so opening the lookup and cancelling it leaves
    // the note's state untouched.
    Edita(n);
    n.FieldByName(campo).SetValue(v);
    return true;
}

// A refused closing leaves the field empty.
void RecusaFechamento(db::TDataSet& n, const char* campo, const std::string& erro, vcl::TWinControl* foco) {
    // The field is cleared before Recusa is called, so the refused number is gone whether or not
    // that call returns.
    Edita(n);
    n.FieldByName(campo).Clear();
    Recusa(erro, vcl::mtWarning, foco);
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraComissao() {
    using Self = TF_Nota_Entrada_Detalhe_Novo;
    SbtContaCorrente->OnClick = rtl::Bind(this, &Self::SbtContaCorrenteClick);
    DBContaCorrente->OnExit = rtl::Bind(this, &Self::DBContaCorrenteExit);
    b_comissaoentidade->OnClick = rtl::Bind(this, &Self::b_comissaoentidadeClick);
    DBE_ComissaoEntidade->OnExit = rtl::Bind(this, &Self::DBE_ComissaoEntidadeExit);
    btnContrato->OnClick = rtl::Bind(this, &Self::btnContratoClick);
    edtContrato->OnExit = rtl::Bind(this, &Self::edtContratoExit);
    btnParcela->OnClick = rtl::Bind(this, &Self::btnParcelaClick);
    edtParcela->OnExit = rtl::Bind(this, &Self::edtParcelaExit);
    edtDataVencimento->OnExit = rtl::Bind(this, &Self::edtDataVencimentoExit);
    // The instalment field starts disabled. VCL raises an error when a control that cannot take
    // the focus is given it, hence the CanFocus test before each SetFocus on this field.
    edtParcela->SetEnabled(false);
    // The four fields that have a search button share one key handler. The due date has no lookup
    // and is left out.
    for (vcl::TDBEdit* e : {DBContaCorrente, DBE_ComissaoEntidade, edtContrato, edtParcela})
        e->OnKeyDown = rtl::Bind(this, &Self::TeclaPesquisa);
}

// ---- commission closings --------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::SbtContaCorrenteClick(rtl::TObject*) {
    db::TQuery& n = Nota();
    // The supplier is required first because the lookup lists only that supplier's closings.
    if (n.FieldByName("CODIGO_FORNECEDOR").IsNull())
        Recusa("Informe o Fornecedor!", vcl::mtWarning, DBEdit1->Enabled() ? DBEdit1 : nullptr);
    if (!valida_comissao) return;
    const std::string nota = Numero(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // After a choice the exit handler is called directly, so a picked closing passes the same
    // checks as a typed one. A cancelled lookup skips them, since nothing changed.
    if (EscolheFechamento(n,
                          "SELECT /*PRG #1754*/ R.CODIGO_REPRESENTANTE \"Código Representante\","
                          " R.NOME_FANTASIA \"Nome Fantasia\", CCA.VALOR \"Valor\","
                          " CCA.ID_CONTA_CORRENTE_AGENTE \"Código Fechamento Comissão\"" +
                              FechamentosAgente("TRUNC", nota) + " AND F.CODIGO_FORNECEDOR = " +
                              Numero(n.FieldByName("CODIGO_FORNECEDOR").Value()),
                          "ID_CONTA_CORRENTE_AGENTE"))
        DBContaCorrenteExit(DBContaCorrente);
}

// The query does not filter by supplier on purpose of the messages below: no row means the closing
// fails one of the shared conditions, while a row with another supplier code means it is valid but
// belongs to someone else.
void TF_Nota_Entrada_Detalhe_Novo::DBContaCorrenteExit(rtl::TObject*) {
    db::TQuery& n = Nota();
    db::TField& conta = n.FieldByName("ID_CONTA_CORRENTE_AGENTE");
    if (Vazio(conta) || !valida_comissao) return;
    // The exit compares the exact start time, the lookup only its day.
    Consulta q;
    // With closings starting on 10/03 at 14:00, one created that day at 09:00 appears in the
    // lookup, which compares from midnight, but is refused here.
    q.Linha("SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR" + FechamentosAgente("", ":SEQUENCIAL_NOTA_ENTRADA"))
        .Linha("   AND CCA.ID_CONTA_CORRENTE_AGENTE = :ID_CONTA_CORRENTE_AGENTE");
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.ParamByName("ID_CONTA_CORRENTE_AGENTE").SetValue(conta.Value());
    q.Open();
    const char* erro = nullptr;
    if (q.IsEmpty())
        erro = "Comissão de Fechamento inválida ou não foi fechada a comissão!";
    else if (q.Fields(0).AsFloat() != Num(n, "CODIGO_FORNECEDOR"))
        erro = "Fornecedor informado na nota diferente do representante informado no fechamento da comissão!";
    if (erro) RecusaFechamento(n, "ID_CONTA_CORRENTE_AGENTE", erro, DBContaCorrente);
}

void TF_Nota_Entrada_Detalhe_Novo::b_comissaoentidadeClick(rtl::TObject*) {
    db::TQuery& n = Nota();
    if (n.FieldByName("CODIGO_FORNECEDOR").IsNull())
        Recusa("Informe o Fornecedor!", vcl::mtWarning, DBEdit1->Enabled() ? DBEdit1 : nullptr);
    // Either setting is enough to use this field, and with both off it is ignored. When both are
    // on, purchase commission wins and the type is "CG"; "FG" is used only with the commission
    // setting off.
    if (!valida_comissao_compra && !valida_fechamento_frete_compra) return;
    const std::string tipo = valida_comissao_compra ? "CG" : "FG";
    const std::string nota = Numero(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    if (EscolheFechamento(n,
                          "SELECT /*PRG #1754*/ EN.CODIGO_ENTIDADE \"Código Entidade\", EN.FANTASIA \"Nome Fantasia\","
                          " CCE.VALOR \"Valor\", CCE.ID_CONTA_CORRENTE_ENTIDADE \"Código Fechamento Comissão\"" +
                              FechamentosEntidade("TRUNC", Literal(tipo), nota) + " AND F.CODIGO_FORNECEDOR = " +
                              Numero(n.FieldByName("CODIGO_FORNECEDOR").Value()),
                          "ID_CONTA_CORRENTE_ENTIDADE"))
        DBE_ComissaoEntidadeExit(DBE_ComissaoEntidade);
}

void TF_Nota_Entrada_Detalhe_Novo::DBE_ComissaoEntidadeExit(rtl::TObject*) {
    db::TQuery& n = Nota();
    db::TField& conta = n.FieldByName("ID_CONTA_CORRENTE_ENTIDADE");
    if (Vazio(conta) || (!valida_comissao_compra && !valida_fechamento_frete_compra)) return;
    // The type must be chosen exactly as in b_comissaoentidadeClick. If the two differed, a
    // closing just picked from the lookup would not be found here.
    const bool comissao = valida_comissao_compra;
    Consulta q;
    q.Linha("SELECT /*PRG #1754*/ F.CODIGO_FORNECEDOR" +
            FechamentosEntidade("", ":TIPO", ":SEQUENCIAL_NOTA_ENTRADA"))
        .Linha("   AND CCE.ID_CONTA_CORRENTE_ENTIDADE = :ID_CONTA_CORRENTE_ENTIDADE");
    q.ParamByName("TIPO").SetAsString(comissao ? "CG" : "FG");
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    q.ParamByName("ID_CONTA_CORRENTE_ENTIDADE").SetValue(conta.Value());
    q.Open();
    std::string erro;
    // One query checks all conditions together, so an empty result does not tell which one failed.
    // The message therefore lists the possible causes, worded for commission or for freight
    // according to the type searched.
    if (q.IsEmpty())
        erro = std::string("Código de Fechamento não Localizado!\rVerifique se ") +
               (comissao ? "a Comissão Compra foi fechada ou " : "o Frete Compra foi fechado ou ") +
               "\rSe este fechamento já foi relacionado a um outra Nota Entrada ou "
               "\rSe está setado a Data de Início do Processo de Fechamento de " +
               (comissao ? "Comissão de Compra" : "Frete Compra") +
               " no Config do Sistema ou \rSe a Espécie de Comissão de Fechamento está configurada para gerar título "
               "a pagar!";
    else if (q.Fields(0).AsFloat() != Num(n, "CODIGO_FORNECEDOR"))
        erro = "Fornecedor informado na nota diferente da entidade informada no fechamento da comissão!";
    if (!erro.empty()) RecusaFechamento(n, "ID_CONTA_CORRENTE_ENTIDADE", erro, DBE_ComissaoEntidade);
}

// ---- the expense contract and its instalment ------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Novo::LimpaContrato(bool comTitulo) {
    db::TQuery& n = Nota();
    // Fields can be cleared only in a dataset that is being edited, so editing is started first
    // when needed.
    if (!NotaEditando()) n.Edit();
    Limpa(n, {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"});
    // SEQUENCIAL_TITULO_PAGAR is the key by which the note holds the instalment. Callers pass true
    // when the contract itself was emptied, which releases the instalment, and false when only the
    // supplier is missing.
    if (comTitulo) n.FieldByName("SEQUENCIAL_TITULO_PAGAR").Clear();
}

void TF_Nota_Entrada_Detalhe_Novo::btnContratoClick(rtl::TObject*) {
    db::TQuery& n = Nota();
    if (edtContrato->CanFocus()) edtContrato->SetFocus();
    if (n.FieldByName("CODIGO_FORNECEDOR").IsNull()) {
        LimpaContrato(false);
        Recusa("É necessário informar o fornecedor!", vcl::mtWarning, nullptr);
    }
    const std::string nota = Numero(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    // The pending value is calculated in the inner query because Oracle does not accept a column
    // alias in the WHERE of the same level; the outer one can then keep only values above zero.
    // The (+) join keeps contracts without a matching type in the list.
    const rtl::Variant v = Pesquisa5(
        "SELECT /*PRG #1754*/ X.ID_CONTRATO \"Contrato\", X.DESCRICAO \"Descrição\", X.ID_TIPO_CONTRATO \"Tipo\","
        " X.DESCRICAO_TIPO \"Descrição Tipo\", TO_CHAR(X.PENDENTE, 'FM999G999G990D90') \"Valor Pendente\""
        " FROM (SELECT C.ID_CONTRATO, C.DESCRICAO, C.ID_TIPO_CONTRATO, T.DESCRICAO DESCRICAO_TIPO, " +
            Pendente("C.ID_CONTRATO", nota) +
            " PENDENTE FROM KORVA_FIN.CONTRATO C, KORVA_FIN.TIPO_CONTRATO T"
            " WHERE T.ID_TIPO_CONTRATO(+) = C.ID_TIPO_CONTRATO AND C.CODIGO_FORNECEDOR = " +
            Numero(n.FieldByName("CODIGO_FORNECEDOR").Value()) + ") X WHERE X.PENDENTE > 0 ORDER BY X.ID_CONTRATO",
        1, 1, 1);
    if (v.IsNullOrEmpty()) return;
    if (!NotaEditando()) n.Edit();
    n.FieldByName("ID_CONTRATO").SetValue(v);
    // Setting the field from code does not bring the description, so the exit handler is called to
    // fetch it and move on to the instalment.
    edtContratoExit(edtContrato);
}

void TF_Nota_Entrada_Detalhe_Novo::edtContratoExit(rtl::TObject*) {
    db::TQuery& n = Nota();
    // Outside the situations "A" and "D" leaving the field changes nothing in the note.
    if (Situacao() != "A" && Situacao() != "D") return;
    if (Vazio(n.FieldByName("ID_CONTRATO"))) {
        // An instalment makes sense only within its contract, so emptying the contract also drops
        // the title's key, number, value and due date.
        LimpaContrato(true);
        return;
    }
    if (n.FieldByName("CODIGO_FORNECEDOR").IsNull()) {
        LimpaContrato(false);
        Recusa("É necessário informar o fornecedor!", vcl::mtWarning, nullptr);
    }
    // A contract with nothing pending keeps its number, not its description.
    Consulta q;
    // The pending total is calculated again with the same expression as in the lookup, because a
    // typed number never went through that list. The current note is excluded from the holders, so
    // the instalment it already has still counts as pending.
    q.Linha("SELECT /*PRG #1754*/ UPPER(C.DESCRICAO) FROM KORVA_FIN.CONTRATO C")
        .Linha(" WHERE C.ID_CONTRATO = :ID_CONTRATO")
        .Linha("   AND " + Pendente("C.ID_CONTRATO", ":SEQUENCIAL_NOTA_ENTRADA") + " > 0");
    q.ParamByName("ID_CONTRATO").SetAsString(n.FieldByName("ID_CONTRATO").AsString());
    q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetAsString(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsString());
    q.Open();
    if (!NotaEditando()) n.Edit();
    if (q.IsEmpty())
        n.FieldByName("DESCRICAO_CONTRATO").Clear();
    else
        n.FieldByName("DESCRICAO_CONTRATO").SetValue(q.Fields(0).Value());
    if (edtParcela->CanFocus()) edtParcela->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::btnParcelaClick(rtl::TObject*) {
    db::TQuery& n = Nota();
    if (edtParcela->CanFocus()) edtParcela->SetFocus();
    // The list below is filtered by contract, so without one there is nothing to search. A number
    // left in the field is cleared before the refusal.
    if (Vazio(n.FieldByName("ID_CONTRATO"))) {
        if (!NotaEditando()) n.Edit();
        n.FieldByName("NUMERO_TITULO").Clear();
        Recusa("É necessário informar o contrato antes de pesquisar a parcela!", vcl::mtWarning, nullptr);
    }
    const std::string nota = Numero(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    const rtl::Variant v = Pesquisa5(
        "SELECT /*PRG #1754*/ TP.SEQUENCIAL_TITULO_PAGAR \"Sequencial\", TP.NUMERO_TITULO \"Número Título\","
        " TP.DATA_VENCIMENTO \"Data Vencimento\", TO_CHAR(TP.VALOR, 'FM999G999G990D90') \"Valor\"" +
            TitulosAbertos(nota) + " AND TP.ID_CONTRATO = " + Numero(n.FieldByName("ID_CONTRATO").Value()) +
            " ORDER BY TP.DATA_VENCIMENTO DESC",
        1, 2, 1);
    if (v.IsNullOrEmpty()) return;
    if (!NotaEditando()) n.Edit();
    // Forgetting the typed key marks the new one as chosen from the list. If the remembered key
    // happened to equal the picked one, edtParcelaExit would take it for a typed number's key,
    // clear it and search by number instead.
    chaveParcelaDigitada_ = rtl::Variant();
    n.FieldByName("SEQUENCIAL_TITULO_PAGAR").SetValue(v);
    // The lookup returns only the key, so the number is read separately. It has to be filled
    // before edtParcelaExit runs, because that method treats an empty number as no instalment and
    // clears the key.
    const rtl::Variant numero =
        U_KORVA::RetornaCampo("KORVA_FIN.TITULO_PAGAR", "NUMERO_TITULO", "SEQUENCIAL_TITULO_PAGAR", "", v);
    if (numero.IsNullOrEmpty())
        n.FieldByName("NUMERO_TITULO").Clear();
    else
        n.FieldByName("NUMERO_TITULO").SetValue(numero);
    edtParcelaExit(edtParcela);
}

void TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit(rtl::TObject*) {
    db::TQuery& n = Nota();
    if (Situacao() != "A" && Situacao() != "D") return;
    // Emptying the number is how the clerk releases the instalment: the key and the value go with
    // it.
    if (Vazio(n.FieldByName("NUMERO_TITULO"))) {
        if (!NotaEditando()) n.Edit();
        Limpa(n, {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"});
        return;
    }
    if (Vazio(n.FieldByName("ID_CONTRATO"))) {
        if (!NotaEditando()) n.Edit();
        Limpa(n, {"NUMERO_TITULO", "SEQUENCIAL_TITULO_PAGAR", "VALOR_TITULO"});
        Recusa("É necessário informar o contrato!", vcl::mtWarning, nullptr);
    }
    // A key chosen in the lookup (or stored with the note) decides; a typed
    // number is looked up in the note's contract, the key an earlier typed
    // number brought going with it.
    db::TField& chave = n.FieldByName("SEQUENCIAL_TITULO_PAGAR");
    rtl::Variant anterior;
    // Suppose typing "10" brought key 501, which was remembered. When "11" is typed, the field
    // still holds 501, so the key is set aside in `anterior` and cleared, and the search goes by
    // number. A picked key was not remembered, so it stays and is searched by key.
    if (!chave.IsNull() && !chaveParcelaDigitada_.IsNullOrEmpty() &&
        chave.AsFloat() == chaveParcelaDigitada_.AsFloat()) {
        anterior = chave.Value();
        if (!NotaEditando()) n.Edit();
        chave.Clear();
    }
    chaveParcelaDigitada_ = rtl::Variant();
    // Both searches apply the same conditions for open and free titles and differ only in the last
    // one. Only the first row is used, so the order matters: of two titles numbered "10" in a
    // contract, due 10/04 and 10/05, the April one is taken.
    auto abre = [&](Consulta& q, bool porChave) {
        q.Linha("SELECT /*PRG #1754*/ TP.SEQUENCIAL_TITULO_PAGAR, TP.NUMERO_TITULO, TP.DATA_VENCIMENTO, TP.VALOR")
            .Linha(TitulosAbertos(":SEQUENCIAL_NOTA_ENTRADA"))
            .Linha("   AND TP.ID_CONTRATO IS NOT NULL")
            .Linha(porChave ? "   AND TP.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR"
                            : "   AND TP.ID_CONTRATO = :ID_CONTRATO AND TP.NUMERO_TITULO = :NUMERO_TITULO")
            .Linha(" ORDER BY TP.DATA_VENCIMENTO, TP.NUMERO_TITULO DESC");
        q.ParamByName("SEQUENCIAL_NOTA_ENTRADA").SetValue(n.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
        if (porChave) {
            q.ParamByName("SEQUENCIAL_TITULO_PAGAR").SetValue(chave.Value());
        } else {
            q.ParamByName("ID_CONTRATO").SetValue(n.FieldByName("ID_CONTRATO").Value());
            q.ParamByName("NUMERO_TITULO").SetAsString(rtl::Trim(n.FieldByName("NUMERO_TITULO").AsString()));
        }
        q.Open();
    };
    // The mode is fixed before the search because the key is filled further down. Testing the
    // field again at that point would make each result look like one found by key.
    const bool porChave = !chave.IsNull();
    Consulta q;
    abre(q, porChave);
    if (q.IsEmpty()) {
        // No earlier key was set aside, so there is nothing to put back and the note's fields stay
        // as they are.
        if (anterior.IsNullOrEmpty()) return;
        // A number that finds nothing changes nothing: the instalment the
        // earlier number brought stays, and its own number is shown again.
        chave.SetValue(anterior);
        chaveParcelaDigitada_ = anterior;
        Consulta t;
        // The typed text has already replaced the earlier number in the field, so that number is
        // read again through the restored key.
        abre(t, true);
        if (!t.IsEmpty()) n.FieldByName("NUMERO_TITULO").SetValue(t.FieldByName("NUMERO_TITULO").Value());
        return;
    }
    if (!NotaEditando()) n.Edit();
    // The title's key goes with its number: without it the note would show
    // the instalment and hold none.
    chave.SetValue(q.FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
    // Only a key found through a typed number is remembered, which lets the next typed number
    // replace it. After a lookup choice of key 501 with number "10", typing "11" searches 501
    // again and puts "10" back.
    if (!porChave) chaveParcelaDigitada_ = chave.Value();
    // The values come from the title found, so the number takes the form stored there and the due
    // date and value always belong to the same title as the key.
    n.FieldByName("VENCIMENTO_PARCELA").SetValue(q.FieldByName("DATA_VENCIMENTO").Value());
    n.FieldByName("NUMERO_TITULO").SetValue(q.FieldByName("NUMERO_TITULO").Value());
    n.FieldByName("VALOR_TITULO").SetValue(q.FieldByName("VALOR").Value());
}

void TF_Nota_Entrada_Detalhe_Novo::edtDataVencimentoExit(rtl::TObject*) {
    // The date check applies only when contrato_despesa is 1; in other cases the due date is left
    // alone.
    if (contrato_despesa != 1) return;
    db::TQuery& n = Nota();
    db::TField& vencimento = n.FieldByName("VENCIMENTO_PARCELA");
    db::TField& entrada = n.FieldByName("DATA_ENTRADA");
    if (vencimento.IsNull() || entrada.IsNull()) return;
    // Only the days are compared, and an equal day is accepted. An entry on 10/05 at 15:30 against
    // a due date of 10/05 at midnight passes, which a comparison with the time would refuse.
    if (rtl::Trunc(vencimento.AsDateTime()) < rtl::Trunc(entrada.AsDateTime())) {
        vcl::MessageDlg("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                        "título do contrato!",
                        vcl::mtError, {vcl::mbOK});
        // Abort raises VCL's silent exception: it stops the exit without a second message after
        // the dialog.
        rtl::Abort();
    }
}
