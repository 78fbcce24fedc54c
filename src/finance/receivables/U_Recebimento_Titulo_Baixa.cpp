// "&Baixar": the write-off of the chosen pending titles. Empties the work
// table, refuses species the type may not settle, reads the company's
// financial parameters, writes one work row per title with the amounts the
// settlement starts from, and hands the rows on by the type's kind: the
// values dialog and one direct settlement row for "D", "F" and "N", the
// receipt screens for "B" and "C", the conversion for "V".
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/U_Recebimento_Titulo_Cheque.h"
#include "finance/receivables/U_Recebimento_Titulo_Conversao.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace rd = receivables_detail;

// The company's financial parameters: the account numbers of the additions
// and discounts and what each carries.
struct TF_Recebimento_Titulo::Parametros {
    rtl::Variant Contas[4];  // Rec_Acrescimo1, Rec_Acrescimo2, Rec_Desconto1, Rec_Desconto2
    bool Multa1 = false, Mora1 = false, Multa2 = false, Mora2 = false;
    bool DescontoAte1 = false, Abatimento1 = false, DescontoAte2 = false, Abatimento2 = false;
};

namespace {

const char* const kContasTrabalho[] = {"CONTA_CA1", "CONTA_CA2", "CONTA_CD1", "CONTA_CD2"};
const char* const kValoresTrabalho[] = {"ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2"};

}  // namespace

bool TF_Recebimento_Titulo::LeParametros(Parametros& p) {
    rd::Linha l({"Select CA1.Conta Rec_Acrescimo1, CA2.Conta Rec_Acrescimo2, CD1.Conta Rec_Desconto1, CD2.Conta Rec_Desconto2, ",
                 "       P.Rec_Acrescimo1_Multa, P.Rec_Acrescimo1_Mora, P.Rec_Acrescimo2_Multa, P.Rec_Acrescimo2_Mora,",
                 "       P.Rec_Desconto1_Desconto_Ate, P.Rec_Desconto1_Abatimento,",
                 "       P.Rec_Desconto2_Desconto_Ate, P.Rec_Desconto2_Abatimento",
                 "  From KORVA_FIN.Parametros P, KORVA_FIS.Conta_Contabil CA1, KORVA_FIS.Conta_Contabil CA2,",
                 "       KORVA_FIS.Conta_Contabil CD1, KORVA_FIS.Conta_Contabil CD2",
                 " Where P.codigo_empresa = :empresa ",
                 "   and P.Rec_Acrescimo1 = CA1.Codigo_Conta_Contabil (+) ",
                 "   and P.Rec_Acrescimo2 = CA2.Codigo_Conta_Contabil (+) ",
                 "   and P.Rec_Desconto1 = CD1.Codigo_Conta_Contabil (+) ",
                 "   and P.Rec_Desconto2 = CD2.Codigo_Conta_Contabil (+) "},
                {{"empresa", rtl::Variant(EmpresaLocal())}});
    if (l.Vazia()) return false;
    const char* contas[] = {"REC_ACRESCIMO1", "REC_ACRESCIMO2", "REC_DESCONTO1", "REC_DESCONTO2"};
    for (int i = 0; i < 4; ++i) p.Contas[i] = rtl::Variant(l.Numero(contas[i]));
    auto sim = [&](const char* c) { return l.Numero(c) == 1; };
    p.Multa1 = sim("REC_ACRESCIMO1_MULTA"), p.Mora1 = sim("REC_ACRESCIMO1_MORA");
    p.Multa2 = sim("REC_ACRESCIMO2_MULTA"), p.Mora2 = sim("REC_ACRESCIMO2_MORA");
    p.DescontoAte1 = sim("REC_DESCONTO1_DESCONTO_ATE"), p.Abatimento1 = sim("REC_DESCONTO1_ABATIMENTO");
    p.DescontoAte2 = sim("REC_DESCONTO2_DESCONTO_ATE"), p.Abatimento2 = sim("REC_DESCONTO2_ABATIMENTO");
    return true;
}

// One work row for the current pending title, written to the work table
// at once; `zerada` gives a total return's row, with no value settled.
void TF_Recebimento_Titulo::PreparaLinha(const Parametros& p, bool zerada) {
    db::TQuery& t = *Q_Titulo_Aberto;
    db::TQuery& w = *Q_Recebimento_Titulo;
    auto n = [&](const char* c) { return rd::Numero(t.FieldByName(c)); };
    w.Append();
    w.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(t.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
    w.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO").SetAsFloat(1);
    w.FieldByName("SEQUENCIAL_CHEQUE_PRE").SetAsFloat(1);
    double amounts[4] = {0, 0, 0, 0};
    if (zerada) {
        w.FieldByName("VALOR_LIQUIDO").SetAsFloat(0);
        w.FieldByName("VALOR_BRUTO").SetAsFloat(0);
        for (const char* c : kContasTrabalho) w.FieldByName(c).Clear();
    } else {
        const double bruto = n("VALOR_ABERTO");
        w.FieldByName("VALOR_BRUTO").SetAsFloat(bruto);
        for (int i = 0; i < 4; ++i) w.FieldByName(kContasTrabalho[i]).SetValue(p.Contas[i]);
        // Fine and interest only once the title is past due at the base date,
        // the day they are priced at; the same amount goes into both
        // additions when both carry it.
        if (rtl::DateOf(DataBase->Date()) > rtl::DateOf(t.FieldByName("DATA_VENCIMENTO").AsDateTime())) {
            if (p.Multa1) amounts[0] += n("VALOR_MULTA");
            if (p.Mora1) amounts[0] += n("VALOR_MORA");
            if (p.Multa2) amounts[1] += n("VALOR_MULTA");
            if (p.Mora2) amounts[1] += n("VALOR_MORA");
        }
        // The early-payment discount up to its date (a title without one
        // never gets it); the rebate whatever the date. Summed on the
        // decimal: the binary percentage would already have lost a half cent.
        oraemu::Decimal descontos[2];
        const db::TField& ate = t.FieldByName("DATA_DESCONTO");
        if (!rd::SemValor(ate) && rtl::DateOf(DataBase->Date()) <= rtl::DateOf(ate.AsDateTime())) {
            const oraemu::Decimal desconto = U_Geral::Percentual(U_Geral::Exato(bruto), U_Geral::Exato(n("DESCONTO")));
            if (p.DescontoAte1) descontos[0] = descontos[0] + desconto;
            if (p.DescontoAte2) descontos[1] = descontos[1] + desconto;
        }
        const oraemu::Decimal abatimento = U_Geral::Exato(n("ABATIMENTO"));
        if (p.Abatimento1) descontos[0] = descontos[0] + abatimento;
        if (p.Abatimento2) descontos[1] = descontos[1] + abatimento;
        // The discounts at the cent, as their columns keep them, so that the
        // net and the discounts add up to the updated value to the cent.
        for (int i = 0; i < 2; ++i) amounts[2 + i] = descontos[i].Round(2).ToDouble();
        // The net is what the customer pays on the base date: the bank and
        // cheque receipts write it as it stands. The updated value already
        // holds the fine and interest that the additions carry.
        const oraemu::Decimal liquido =
            U_Geral::Exato(n("VALOR_ATUALIZADO")) - U_Geral::Exato(amounts[2]) - U_Geral::Exato(amounts[3]);
        w.FieldByName("VALOR_LIQUIDO").SetAsFloat(liquido.ToDouble());
    }
    for (int i = 0; i < 4; ++i) w.FieldByName(kValoresTrabalho[i]).SetAsFloat(amounts[i]);
    w.FieldByName("CODIGO_TIPO_BAIXA").SetAsInteger(rtl::StrToIntDef(rtl::Trim(Edit3->Text()), 0));
    w.FieldByName("DATA").SetAsDateTime(DataBase->Date());
    w.FieldByName("OBSERVACAO").SetAsString("");
    w.Post();
    w.ApplyUpdates();
    w.CommitUpdates();
}

// The work query back on its design statement, with `filtro` added when
// given, and opened.
void TF_Recebimento_Titulo::ReabreTrabalho(const std::string& filtro) {
    db::TQuery& w = *Q_Recebimento_Titulo;
    w.Close();
    w.SQL().SetText(sql_anterior);
    if (!filtro.empty()) w.SQL().Add(filtro);
    w.SetUpdateObject(Upd_Recebimento_Titulo);
    w.Open();
}

void TF_Recebimento_Titulo::BaixaDireta(const Parametros& p) {
    ReabreTrabalho("");
    PreparaLinha(p, devolucao && devolucao_integral);
    const std::string chave =
        rtl::IntToStr(int64_t(rd::Numero(Q_Titulo_Aberto->FieldByName("SEQUENCIAL_TITULO_RECEBER"))));
    ReabreTrabalho("AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (" + chave + ")");
    vcl::CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(this, F_Recebimento_Titulo_Banco_Detalhe);
    TF_Recebimento_Titulo_Banco_Detalhe* d = F_Recebimento_Titulo_Banco_Detalhe;
    intptr_t tag = 0;
    try {
        rd::Habilitado(d->DedureDBDateTimeEdit1, true);
        d->AlteraRegistro(Q_Recebimento_Titulo);
        tag = d->Tag;
    } catch (...) {
        if (F_Recebimento_Titulo_Banco_Detalhe == d) rtl::TComponent::FreeAndNil(F_Recebimento_Titulo_Banco_Detalhe);
        throw;
    }
    if (F_Recebimento_Titulo_Banco_Detalhe == d) rtl::TComponent::FreeAndNil(F_Recebimento_Titulo_Banco_Detalhe);
    if (tag != 1) return;
    db::TQuery& w = *Q_Recebimento_Titulo;
    auto numero = [&](const char* c) { return rtl::Variant(rd::Numero(w.FieldByName(c))); };
    rd::PassoTransacao passo("BAIXA_DIRETA");
    passo.Executa([&] {
        if (!rd::TravaTituloAberto(numero("SEQUENCIAL_TITULO_RECEBER"), rd::Numero(w.FieldByName("VALOR_BRUTO")))) {
            passo.Desfaz();
            return;
        }
        rd::Executa("INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA(SEQUENCIAL_TITULO_RECEBER,\n"
                "  CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,\n"
                "  DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO)\n"
                "VALUES (:SEQUENCIAL_TITULO_RECEBER, :CONTA_ACRESCIMO1, :CODIGO_TIPO_BAIXA, :VALOR_BRUTO, :VALOR_LIQUIDO,\n"
                "  :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, :DATA, :CONTA_ACRESCIMO2, :CONTA_DESCONTO1,\n"
                "  :CONTA_DESCONTO2, :OBSERVACAO)",
                {{"SEQUENCIAL_TITULO_RECEBER", numero("SEQUENCIAL_TITULO_RECEBER")},
                 {"CONTA_ACRESCIMO1", numero("CONTA_ACRESCIMO1")},
                 {"CODIGO_TIPO_BAIXA", numero("CODIGO_TIPO_BAIXA")},
                 {"VALOR_BRUTO", numero("VALOR_BRUTO")},
                 {"VALOR_LIQUIDO", numero("VALOR_LIQUIDO")},
                 {"ACRESCIMO1", numero("ACRESCIMO1")},
                 {"ACRESCIMO2", numero("ACRESCIMO2")},
                 {"DESCONTO1", numero("DESCONTO1")},
                 {"DESCONTO2", numero("DESCONTO2")},
                 {"DATA", rtl::Variant(w.FieldByName("DATA").AsDateTime())},
                 {"CONTA_ACRESCIMO2", numero("CONTA_ACRESCIMO2")},
                 {"CONTA_DESCONTO1", numero("CONTA_DESCONTO1")},
                 {"CONTA_DESCONTO2", numero("CONTA_DESCONTO2")},
                 {"OBSERVACAO", rtl::Variant(w.FieldByName("OBSERVACAO").AsString())}});
        if (passo.Propria()) passo.Base().Commit();
    });
}

void TF_Recebimento_Titulo::b_baixarClick(rtl::TObject*) {
    SaiDaCaixaFocada();
    // 1. The type.
    if (rtl::StrToIntDef(rtl::Trim(Edit3->Text()), 0) == 0) {
        vcl::MessageDlg("Tipo de baixa inválida !", vcl::mtInformation, vcl::TMsgDlgButtons{vcl::mbOK});
        b_baixar->SetEnabled(false);
        if (Edit3->CanFocus()) Edit3->SetFocus();
        return;
    }
    if (!TipoValido()) return;
    if (!Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty()) return;
    // 2. The work table of the previous write-off goes.
    rd::Executa("delete from work_recebimento");
    // 3. Species the type may not settle, among the selected titles.
    db::TQuery& t = *Q_Titulo_Aberto;
    U_KORVA::LimpaClausulaIn(1);
    for (const rtl::Variant& chave : TitulosEscolhidos()) U_KORVA::InsereClausulaIn(1, chave);
    {
        db::TQuery r(nullptr);
        r.SetDatabaseName("Data_Base");
        for (const char* l : {"SELECT DISTINCT tr.sequencial_titulo_receber,",
                              "       tb.codigo_tipo_baixa, tr.id_especie_cobranca, tr.numero_titulo",
                              "  FROM KORVA_FIN.TITULO_RECEBER tr, KORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA tb",
                              " WHERE tb.id_especie_cobranca = tr.id_especie_cobranca",
                              "   AND tb.codigo_tipo_baixa      = :codigo_tipo_baixa",
                              "   AND tr.sequencial_titulo_receber IN (SELECT numero FROM KORVA.CLAUSULA_IN WHERE chave = 1)",
                              " ORDER BY tr.numero_titulo"})
            r.SQL().Add(l);
        r.ParamByName("codigo_tipo_baixa").SetAsInteger(rtl::StrToIntDef(rtl::Trim(Edit3->Text()), 0));
        r.Open();
        if (!r.IsEmpty()) {
            std::string numeros;
            for (; !r.Eof(); r.Next())
                numeros += (numeros.empty() ? "" : ", ") + r.FieldByName("NUMERO_TITULO").AsString();
            vcl::MessageDlg("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): " +
                                numeros + "!",
                            vcl::mtInformation, vcl::TMsgDlgButtons{vcl::mbOK});
            return;
        }
    }
    // 4. The company's parameters.
    Parametros p;
    if (!LeParametros(p)) {
        vcl::MessageDlg("Atenção! É preciso configurar a tabela de parâmetros financeiros!", vcl::mtWarning,
                        vcl::TMsgDlgButtons{vcl::mbOK});
        return;
    }
    if (v_tipo_baixa == "D" || v_tipo_baixa == "F" || v_tipo_baixa == "N") {
        BaixaDireta(p);
    } else {
        // 7. One or more titles: the selected ones, with the title under
        // the cursor when it was typed in by key, number or bar code.
        const int c = ComboBox1->ItemIndex();
        if (c == 0 || c == 1 || c == 4) DBGrid3->SelectedRows.SetCurrentRowSelected(true);
        Q_Cheque_Pre->Close();
        Q_Cheque_Pre->SQL().SetText(sql_anterior_cheque);
        ReabreTrabalho("");
        std::string chaves;
        double total = 0;
        auto prepara = [&] {
            PreparaLinha(p, false);
            total += rd::Numero(Q_Recebimento_Titulo->FieldByName("VALOR_LIQUIDO"));
            chaves += (chaves.empty() ? "" : ",") +
                      rtl::IntToStr(int64_t(rd::Numero(t.FieldByName("SEQUENCIAL_TITULO_RECEBER"))));
        };
        if (DBGrid3->SelectedRows.Count() == 0) {
            prepara();
        } else {
            // A work row the database refuses must not leave the grid frozen.
            t.DisableControls();
            rtl::TFinally redesenha([&] { t.EnableControls(); });
            for (t.First(); !t.Eof(); t.Next())
                if (DBGrid3->SelectedRows.CurrentRowSelected()) prepara();
            t.First();
        }
        DBGrid3->SelectedRows.Clear();
        ReabreTrabalho("AND (WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = 1) "
                       "AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (" + chaves + ")");
        if (v_tipo_baixa == "V") {
            // the customers as rows: a title without a customer is one of its own
            rd::Linha clientes({"select count(*) clientes from (",
                                "select distinct t.codigo_cliente from work_recebimento w, korva_fin.titulo_receber t",
                                " where t.sequencial_titulo_receber = w.sequencial_titulo_receber )"},
                               {});
            if (clientes.Numero("CLIENTES") > 1) {
                vcl::MessageDlg("ATENÇÃO: Os titulos devem ser do mesmo cliente !", vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
                return;
            }
        }
        if (v_tipo_baixa == "B")
            U_Recebimento_Titulo_Banco::RecebimentoBanco(*this, total);
        else if (v_tipo_baixa == "C")
            U_Recebimento_Titulo_Cheque::RecebimentoCheque(*this);
        else if (v_tipo_baixa == "V")
            U_Recebimento_Titulo_Conversao::Conversao(*this);
    }
    // 9. Back to the design statement; the pending list follows.
    Q_Recebimento_Titulo->Close();
    Q_Recebimento_Titulo->SQL().Clear();
    Q_Recebimento_Titulo->SQL().SetText(sql_anterior);
    Reativa_Sql();
}
