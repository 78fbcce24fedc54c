// Stored settlements on the "Títulos Liquidados" tab: the ledger accounts
// of a settled title changed, a whole settlement cancelled, one title taken
// out of a bank movement, the promissory notes of a conversion. In return mode the wizard's transaction decides,
// so nothing here commits.
#include <cstdint>
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/U_RRelatorioNotaPromissoria.h"
#include "finance/receivables/detail/Detalhe.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"

namespace rd = receivables_detail;

namespace {

// Works on the row selected in Q_Baixa, where the first non-zero key among TITULO,
// MOVIMENTO_BANCARIO and CHEQUE_PRE tells which settlement table holds it; with none set the
// cancel handler treats the row as a conversion. LigaCancelamentos has to run first, because it
// fills the update objects that b_modificaClick attaches to the shared Q_Recebimento_Titulo and
// binds the button handlers. Both cancel handlers make their deletions inside one
// rd::PassoTransacao step, commit only when devolucao is false, and then refresh the screen's
// queries. Changing accounts reuses the work-row statement, rewritten by SqlLiquidacao to read a
// stored settlement table.
db::TDatabase& BaseDados() { return *db::TDatabase::Find("Data_Base"); }

// The four account keys of a stored settlement, written back by `chave`.
void ContasPorChave(db::TUpdateSQL& u, const char* tabela, const std::string& chave) {
    // Only the four account columns are in the SET list, so a change to a value, a date or an
    // observation in the cached row does not reach the stored settlement through this statement.
    // The OLD_ parameters in the key carry the row's values as they were read, so the right row is
    // found even if a key field was edited.
    u.ModifySQL().SetText(std::string("UPDATE ") + tabela +
                          " SET CONTA_ACRESCIMO1 = :CONTA_ACRESCIMO1, CONTA_ACRESCIMO2 = :CONTA_ACRESCIMO2,\n"
                          "  CONTA_DESCONTO1 = :CONTA_DESCONTO1, CONTA_DESCONTO2 = :CONTA_DESCONTO2\n WHERE " +
                          chave);
    u.DeleteSQL().SetText(std::string("DELETE FROM ") + tabela + " WHERE " + chave);
}

// Whether the title still has a settlement row of any kind the database
// keeps its received value from (bank, direct or conversion, cheque).
bool TemOutraBaixa(const rtl::Variant& titulo) {
    // UNION ALL keeps one line per settlement row, so the count is the number of rows across the
    // three tables. It must run after the row being cancelled is deleted, or that row would count
    // itself. Example: a title whose bank row was just deleted but which still has one cheque row
    // gives 1, hence true.
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT COUNT(*) QUANTIDADE FROM (");
    q.SQL().Add("  SELECT 1 FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :titulo");
    q.SQL().Add("  UNION ALL SELECT 1 FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :titulo");
    q.SQL().Add("  UNION ALL SELECT 1 FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = :titulo)");
    q.ParamByName("titulo").SetValue(titulo);
    q.Open();
    return rd::Numero(q.FieldByName("QUANTIDADE")) > 0;
}

}  // namespace

void TF_Recebimento_Titulo::LigaCancelamentos() {
    ContasPorChave(*Upd_Recebimento_Titulo4, "KORVA_FIN.RECEBIMENTO_FATURA",
                   "SEQUENCIAL_RECEBIMENTO_FATURA = :OLD_SEQUENCIAL_RECEBIMENTO_FATURA");
    // A bank movement can settle several titles, so the movement number alone would update all of
    // their rows; the title completes the key. The other two tables are addressed by a single row
    // number.
    ContasPorChave(*Upd_Recebimento_Titulo2, "KORVA_FIN.RECEBIMENTO_TITULO",
                   "SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO\n"
                   "   AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
    ContasPorChave(*Upd_Recebimento_Titulo3, "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE",
                   "ID_RECEBIMENTO_TITULO_CHEQUE = :OLD_ID_RECEBIMENTO_TITULO_CHEQUE");
    B_Modifica->OnClick = rtl::Bind(this, &TF_Recebimento_Titulo::b_modificaClick);
    B_Cancelar->OnClick = rtl::Bind(this, &TF_Recebimento_Titulo::b_cancelarClick);
    B_Cancelar_Titulo->OnClick = rtl::Bind(this, &TF_Recebimento_Titulo::SpeedButton2Click);
    B_Imprime->OnClick = rtl::Bind(this, &TF_Recebimento_Titulo::B_ImprimeClick);
}

// The promissory notes of every destination title of the current conversion.
void TF_Recebimento_Titulo::B_ImprimeClick(rtl::TObject*) {
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) return;
    db::TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    // Items without a destination title are left out, since there is no note to print for them.
    q.SQL().Add("select i.sequencial_titulo_destino sequencial from korva_fin.item_conversao_receber i ");
    q.SQL().Add(" where i.sequencial_conversao = :sequencial_conversao and i.sequencial_titulo_destino is not null");
    // For a conversion, SEQUENCIAL_RECEBIMENTO_FATURA holds the conversion's number; the last
    // branch of b_cancelarClick relies on the same reading.
    q.ParamByName("sequencial_conversao").SetAsFloat(rd::Numero(Q_Baixa->FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA")));
    q.Open();
    std::vector<double> titulos;
    for (; !q.Eof(); q.Next()) titulos.push_back(rd::Numero(q.FieldByName("SEQUENCIAL")));
    U_RRelatorioNotaPromissoria::Visualiza(titulos);
}

// The work-row statement with the settlement table `tabela` standing in
// for the work table, without the work rows' filter.
std::string TF_Recebimento_Titulo::SqlLiquidacao(const char* tabela) const {
    // Goes through sql_anterior line by line, drops blank lines and the work filter, and changes
    // the FROM table. WORK_RECEBIMENTO stays as the alias of the real table, so the column
    // references in the remaining lines still resolve. The callers append text starting with AND,
    // so the statement has to end inside its WHERE clause.
    std::string sql;
    for (size_t ini = 0; ini < sql_anterior.size();) {
        size_t fim = sql_anterior.find('\n', ini);
        // A last line without a line break ends at the end of the text; ini then passes the size
        // and the loop stops.
        if (fim == std::string::npos) fim = sql_anterior.size();
        const std::string linha = sql_anterior.substr(ini, fim - ini);
        ini = fim + 1;
        if (rtl::Trim(linha).empty()) continue;
        const std::string t = rtl::Trim(linha);
        // Drops conditions such as "AND WORK_RECEBIMENTO.SEQUENCIAL_X > 0". The match is on the
        // exact start and end of the trimmed line, so a change of case, spacing or layout in the
        // work statement would let the filter through.
        if (t.rfind("AND WORK_RECEBIMENTO.SEQUENCIAL_", 0) == 0 && t.size() > 4 && t.substr(t.size() - 4) == " > 0") continue;
        std::string l = linha;
        const std::string de = "FROM WORK_RECEBIMENTO,";
        // Example: "FROM WORK_RECEBIMENTO, T" becomes "FROM KORVA_FIN.RECEBIMENTO_TITULO
        // WORK_RECEBIMENTO, T". The comma is part of the searched text, so the work table must
        // come first in the FROM list and be followed directly by it.
        if (const size_t p = l.find(de); p != std::string::npos)
            l.replace(p, de.size(), std::string("FROM ") + tabela + " WORK_RECEBIMENTO,");
        sql += l + "\n";
    }
    return sql;
}

void TF_Recebimento_Titulo::b_modificaClick(rtl::TObject*) {
    db::TDataSet* titulos = DS_Detalhe_Baixa->DataSet();
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty() || !titulos || !titulos->Active() || titulos->IsEmpty()) return;
    auto chave = [&](const char* c) { return rd::Numero(Q_Baixa->FieldByName(c)); };
    auto doTitulo = [&](const char* c) { return titulos->FieldByName(c).Value(); };
    db::TQuery& w = *Q_Recebimento_Titulo;
    // Parameter values are gathered here and bound later, because the parameters of the query
    // exist only once its new SQL text is set.
    std::vector<std::pair<const char*, rtl::Variant>> valores;
    std::string sql;
    db::TUpdateSQL* u = nullptr;
    // Table, key condition and update object are chosen together in each branch and must stay
    // matched: the update object writes to the table that the statement reads.
    if (chave("TITULO") != 0) {
        sql = SqlLiquidacao("KORVA_FIN.RECEBIMENTO_FATURA") +
              "   AND WORK_RECEBIMENTO.SEQUENCIAL_RECEBIMENTO_FATURA = :SEQUENCIAL_RECEBIMENTO_FATURA ";
        valores = {{"SEQUENCIAL_RECEBIMENTO_FATURA", doTitulo("SEQUENCIAL_RECEBIMENTO_FATURA")}};
        u = Upd_Recebimento_Titulo4;
    } else if (chave("MOVIMENTO_BANCARIO") != 0) {
        sql = SqlLiquidacao("KORVA_FIN.RECEBIMENTO_TITULO") +
              "   AND WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = :SEQUENCIAL_MOVIMENTO_BANCARIO \n"
              "   AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER     = :SEQUENCIAL_TITULO_RECEBER ";
        valores = {{"SEQUENCIAL_MOVIMENTO_BANCARIO", doTitulo("SEQUENCIAL_MOVIMENTO_BANCARIO")},
                   {"SEQUENCIAL_TITULO_RECEBER", doTitulo("SEQUENCIAL_TITULO_RECEBER")}};
        u = Upd_Recebimento_Titulo2;
    } else if (chave("CHEQUE_PRE") != 0) {
        sql = SqlLiquidacao("KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE") +
              "   AND WORK_RECEBIMENTO.ID_RECEBIMENTO_TITULO_CHEQUE = :ID_RECEBIMENTO_TITULO_CHEQUE ";
        valores = {{"ID_RECEBIMENTO_TITULO_CHEQUE", doTitulo("ID_RECEBIMENTO_TITULO_CHEQUE")}};
        u = Upd_Recebimento_Titulo3;
    } else {
        // A conversion has no account row to edit. Leaving here, before the query is closed, keeps
        // the work rows and their update object as they were.
        return;
    }
    // The next write-off puts back the work statement and its update object.
    w.Close();
    w.SQL().SetText(sql);
    w.SetUpdateObject(u);
    for (const auto& [nome, valor] : valores) w.ParamByName(nome).SetValue(valor);
    w.Open();
    vcl::CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(this, F_Recebimento_Titulo_Banco_Detalhe);
    TF_Recebimento_Titulo_Banco_Detalhe* d = F_Recebimento_Titulo_Banco_Detalhe;
    intptr_t tag = 0;
    try {
        // The six amounts are locked before the dialog opens, in line with the update statements,
        // which store nothing but accounts.
        for (vcl::TDBEdit* e : {d->DBEdit1, d->DBEdit6, d->DBEdit7, d->DBEdit8, d->DBEdit9, d->DBEdit10})
            rd::Escrita(e, false);
        d->AlteraRegistro(&w);
        // Read while the form still exists; it is freed below, and the decision to write depends
        // on this value.
        tag = d->Tag;
    } catch (...) {
        // The comparison with d avoids freeing through the global pointer when it no longer refers
        // to the form created here.
        if (F_Recebimento_Titulo_Banco_Detalhe == d) rtl::TComponent::FreeAndNil(F_Recebimento_Titulo_Banco_Detalhe);
        throw;
    }
    if (F_Recebimento_Titulo_Banco_Detalhe == d) rtl::TComponent::FreeAndNil(F_Recebimento_Titulo_Banco_Detalhe);
    // In return mode the dialog only posts into the cache; the four keys
    // reach the settlement row here, inside the wizard's transaction, which
    // stays the wizard's to commit. A failure undoes only this write.
    if (!devolucao || tag != 1 || !w.UpdatesPending()) return;
    rd::PassoTransacao passo("MODIFICA_BAIXA");
    passo.Executa([&] { w.ApplyUpdates(); });
    // CommitUpdates only empties the query's cache of changes that were applied; it does not
    // commit the database transaction.
    w.CommitUpdates();
}

// The settled list read again with its period and filters.
void TF_Recebimento_Titulo::ReabreBaixas() {
    Q_Baixa->Close();
    Q_Baixa->Open();
}

void TF_Recebimento_Titulo::b_cancelarClick(rtl::TObject*) {
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) return;
    if (vcl::MessageDlg("Deseja Realmente Cancelar a Baixa ?", vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) return;
    auto chave = [&](const char* c) { return rtl::Variant(rd::Numero(Q_Baixa->FieldByName(c))); };
    rd::PassoTransacao passo("CANCELA_BAIXA");
    // All deletions of one settlement share this step, so a failure in the second statement also
    // undoes the first.
    passo.Executa([&] {
        if (chave("TITULO").AsFloat() != 0) {
            rd::Executa("delete from korva_fin.recebimento_fatura\n where sequencial_recebimento_fatura = :sequencial_recebimento_fatura",
                        {{"sequencial_recebimento_fatura", chave("SEQUENCIAL_RECEBIMENTO_FATURA")}});
        } else if (chave("MOVIMENTO_BANCARIO").AsFloat() != 0) {
            // The titles' rows go before the movement they refer to, so no settlement row is left
            // pointing at a deleted movement.
            rd::Executa("delete from korva_fin.recebimento_titulo\n where sequencial_movimento_bancario = :sequencial_movimento_bancario",
                        {{"sequencial_movimento_bancario", chave("MOVIMENTO_BANCARIO")}});
            rd::Executa("delete from korva_fin.movimento_bancario\n where sequencial_movimento_bancario = :sequencial_movimento_bancario",
                        {{"sequencial_movimento_bancario", chave("MOVIMENTO_BANCARIO")}});
        } else if (chave("CHEQUE_PRE").AsFloat() != 0) {
            // A failing procedure is undone as the other kinds are: nothing
            // of a half-removed cheque may stay.
            rd::Executa("BEGIN\nkorva_fin.pkg_cheque_pre.excluir(:sequencial_cheque_pre);\nEND;",
                        {{"sequencial_cheque_pre", chave("CHEQUE_PRE")}});
        } else {
            // Items are deleted before their conversion header for the same reason, and both
            // statements travel in one block using the same parameter.
            rd::Executa(" BEGIN\n"
                        " delete from korva_fin.item_conversao_receber i \n"
                        "  where i.sequencial_conversao = :sequencial_conversao; \n"
                        " delete from korva_fin.conversao_titulo_receber c \n"
                        "  where c.sequencial_conversao = :sequencial_conversao; \n"
                        " END;",
                        {{"sequencial_conversao", chave("SEQUENCIAL_RECEBIMENTO_FATURA")}});
        }
    });
    // In return mode the deletion stays pending in the wizard's transaction, and a rollback there
    // brings the settlement back.
    if (!devolucao) BaseDados().Commit();
    Reativa_Sql();
    ReabreBaixas();
}

void TF_Recebimento_Titulo::SpeedButton2Click(rtl::TObject*) {
    db::TDataSet* titulos = DS_Detalhe_Baixa->DataSet();
    // Taking out a single title applies only while the detail grid shows Q_Recebimento, the titles
    // of a bank movement; for another kind of settlement the click does nothing.
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty() || titulos != Q_Recebimento || !titulos->Active() || titulos->IsEmpty())
        return;
    // Both keys are held in local values because the lists they come from are reopened at the end.
    const rtl::Variant movimento(rd::Numero(Q_Baixa->FieldByName("MOVIMENTO_BANCARIO")));
    const rtl::Variant titulo(rd::Numero(titulos->FieldByName("SEQUENCIAL_TITULO_RECEBER")));
    rd::PassoTransacao passo("CANCELA_TITULO");
    bool vazio = false;
    passo.Executa([&] {
        rd::Executa("DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO RT\nWHERE RT.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario\n"
                    "AND RT.SEQUENCIAL_TITULO_RECEBER = :titulo",
                    {{"movimento_bancario", movimento}, {"titulo", titulo}});
        // With another settlement left (a counter payment, a cheque) the
        // database's recompute on the delete already left the title right;
        // the reset would drop that payment from the receivables.
        if (!TemOutraBaixa(titulo))
            rd::Executa("UPDATE KORVA_FIN.TITULO_RECEBER\n"
                        "SET VALOR_RECEBIDO=0, CODIGO_TIPO_BAIXA=NULL, DATA_BAIXA=NULL, USUARIO_BAIXA=NULL\n"
                        "WHERE SEQUENCIAL_TITULO_RECEBER = :titulo",
                        {{"titulo", titulo}});
        // Read after the delete and in the same transaction, so it describes what is left of the
        // movement. With CONTADOR 0 the movement is removed; with CONTADOR 2 and VALOR 150 it
        // stays and its value becomes 150.
        rd::Reabre(*Q_Soma_Liquido, {{"movimento_bancario", movimento}});
        vazio = rd::Numero(Q_Soma_Liquido->FieldByName("CONTADOR")) == 0;
        if (vazio)
            rd::Executa("DELETE FROM KORVA_FIN.MOVIMENTO_BANCARIO\nWHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario",
                        {{"movimento_bancario", movimento}});
        else
            rd::Executa("UPDATE KORVA_FIN.MOVIMENTO_BANCARIO\nSET VALOR=:valor\nWHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario",
                        {{"valor", Q_Soma_Liquido->FieldByName("VALOR").Value()}, {"movimento_bancario", movimento}});
    });
    if (!devolucao) BaseDados().Commit();
    // A deleted movement must leave the settled list, so that list is reread. Otherwise the
    // movement remains and only its titles are reopened, which keeps the clerk's place in the
    // settled list.
    if (vazio) {
        ReabreBaixas();
    } else {
        Q_Recebimento->Close();
        Q_Recebimento->Open();
    }
    Reativa_Sql();
}
