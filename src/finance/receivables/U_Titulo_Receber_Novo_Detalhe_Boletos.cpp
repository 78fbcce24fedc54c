// The detail's "Boleto" tab: "Atualizar" for the shown title, with its
// refusals, through the title slip dialog; the dialog reads and writes the
// browse and the detail through the screens' side of its interface.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "finance/receivables/detail/Detalhe.h"
#include "finance/slipdialogs/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "finance/slips/generation/U_EdocImpressaoBoleto.h"
#include "foundation/U_KORVA.h"
#include "integrations/notifications/U_Notify.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"

#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace rd = receivables_detail;

namespace {

// The browse and the detail as the slip dialog sees them.
class TTelas final : public U_Titulo_Receber_Novo_Detalhe_Boleto::TTelasTituloReceber {
public:
    rtl::Variant VencimentoOriginal() override {
        // The browse pointer is tested first, so the title query is touched only when the browse
        // exists. A closed or empty query gives Null instead of a field read on no row.
        if (!F_Titulo_Receber_Novo || !rd::Titulo().Active() || rd::Titulo().IsEmpty()) return rtl::Null;
        return rd::Campo("DATA_VENCIMENTO_ORIGINAL").Value();
    }
    // Keeps the user's answers on the browse, which outlives the dialog. AtualizarLote reads these
    // same four values back to fill in the dialog for the later titles of a run.
    void RegistraRespostas(const std::string& ImprimeVisualiza, rtl::TDateTime DataBase,
                           const std::string& Justificativa, int ValorDocumento) override {
        if (!F_Titulo_Receber_Novo) return;
        F_Titulo_Receber_Novo->ImprimeVisualiza = ImprimeVisualiza;
        F_Titulo_Receber_Novo->ImpressaoBoletoDataBase = DataBase;
        F_Titulo_Receber_Novo->ImpressaoBoletoJustificativa = Justificativa;
        F_Titulo_Receber_Novo->ImpressaoBoletoValorDocumento = ValorDocumento;
    }
    void InsereInconsistencia(const std::string& Mensagem, double SequencialTitulo) override {
        if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->InsereInconsistencia(Mensagem, SequencialTitulo);
    }
    // This is the flag AtualizarLote tests to decide between showing the dialog and replaying the
    // stored answers, so passing false makes the next title show the dialog again.
    void MostrouTelaImpressaoBoleto(bool Valor) override {
        if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->vMostrouTelaImpressaoBoleto = Valor;
    }
    void ErroHomologacao(bool Valor) override {
        if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->vErroHomologacao = Valor;
    }
    void ReabreBoletosDetalhe() override {
        // A detail that is absent or hidden has no slip list on screen to refresh, so the query is
        // left as it is.
        if (!F_Titulo_Receber_Novo_Detalhe || !F_Titulo_Receber_Novo_Detalhe->Visible()) return;
        db::TQuery& q = *F_Titulo_Receber_Novo_Detalhe->qryTituloReceberBoleto;
        // Closing first is what makes Open run the SELECT again and pick up a newly stored slip.
        q.Close();
        q.Open();
    }
};

TTelas& Telas() {
    // The adapter holds no data of its own and looks up the screens through their global pointers
    // on each call, so one instance serves all the dialogs. Being static, it outlives any dialog
    // that keeps the reference.
    static TTelas telas;
    return telas;
}

}  // namespace

// Creates the queries behind the slip refusals and wires the tab's buttons. It has to run before
// any of those handlers, because RecusaAtualizacao and BoletoComplementar reopen the queries
// created here without testing the pointers.
void TF_Titulo_Receber_Novo_Detalhe::LigaBoletos() {
    // A row: an instruction changed the original value of a title that
    // already has a slip.
    Q_InstrucaoValor = rd::NovaConsulta(
        this, "Q_InstrucaoValor",
        {"SELECT /*PRG #4050*/ IT.CODIGO_INSTRUCAO_COBRANCA",
         "  FROM KORVA_FIN.INSTRUCAO_TITULO IT, KORVA_FIN.INSTRUCAO_COBRANCA IC",
         " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER",
         "   AND IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA",
         "   AND IC.CAMPO_MODIFICACAO = 'V' AND IC.TIPO_COMPLEMENTO = 'N' AND IC.ATUALIZA_TITULO = 1",
         "   AND EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_RECEBER_BOLETO B",
         "                WHERE B.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER)"});
    // A row: the title was itself born from a substitute or complementary slip.
    Q_VerficaConversao = rd::NovaConsulta(
        this, "Q_VerficaConversao",
        {"SELECT /*PRG #4050*/ I.SEQUENCIAL_CONVERSAO FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER I",
         " WHERE I.SEQUENCIAL_TITULO_DESTINO = :SEQUENCIAL_TITULO_RECEBER AND I.ORIGEM = 'B'"});
    // Selecting from DUAL gives exactly one row, so BoletoComplementar reads the field without an
    // IsEmpty test. It treats 1 as withdrawn and 0 as no withdrawal instruction.
    Q_RetiradaBanco = rd::NovaConsulta(
        this, "Q_RetiradaBanco",
        {"SELECT korva_fin.pkg_titulo_receber.possui_retirada_banco(:SEQUENCIAL_TITULO_RECEBER) POSSUI_RETIRADA_BANCO",
         "  FROM DUAL"});
    LigaSerasa();
    LigaAprovacao();
    btnNovoBoleto->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick);
    btnVisualizaBoleto->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick);
    btnEnvia->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick);
    btnComplementar->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick);
    btnSubstituirBoleto->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick);
}

// ---- the "Serasa/PEFIN" tab ------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::LigaSerasa() {
    using namespace vcl;
    // The titles of the PEFIN item the title belongs to.
    Q_OrigemSerasa = rd::NovaConsulta(
        this, "Q_OrigemSerasa",
        {"SELECT /*PRG #4050*/ T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER, I.DESCRICAO DESCRICAO_INDICE,",
         "       E.CODIGO_ESPECIE, T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR",
         "  FROM KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D",
         "  JOIN KORVA_FIN.SERASA_PEFIN_ITEM PI ON PI.ID_SERASA_PEFIN_ITEM = D.ID_SERASA_PEFIN_ITEM",
         "  JOIN KORVA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER",
         "  LEFT JOIN KORVA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO",
         "  LEFT JOIN KORVA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE",
         " WHERE PI.INDICADOR_TIPO_COMUNICADO = 'B'",
         "   AND D.ID_SERASA_PEFIN_ITEM IN (SELECT P.ID_SERASA_PEFIN_ITEM FROM KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO P",
         "                                   WHERE P.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)",
         " ORDER BY T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_RECEBER"});
    // The title's PEFIN items with a slip, with their remittance.
    Q_BoletoSerasa = rd::NovaConsulta(
        this, "Q_BoletoSerasa",
        {"SELECT /*PRG #4050*/ PI.CODIGO_EMPRESA, PI.DATA_EMISSAO, PI.DATA_VENCIMENTO, PI.VALOR_BOLETO,",
         "       PI.ID_ESPECIE_COBRANCA, PI.ID_SERASA_PEFIN_ITEM, PI.SEQUENCIAL_TITULO_GERADO, PI.NUMERO_TITULO,",
         "       PI.NUMERO_TITULO_BANCO, PI.DATA_BASE, P.DATA_FECHAMENTO, P.USUARIO_FECHAMENTO, P.NUMERO_REMESSA",
         "  FROM KORVA_FIN.SERASA_PEFIN_ITEM PI",
         "  JOIN KORVA_FIN.SERASA_PEFIN P ON P.ID_SERASA_PEFIN = PI.ID_SERASA_PEFIN",
         " WHERE PI.INDICADOR_TIPO_COMUNICADO = 'B'",
         "   AND PI.ID_SERASA_PEFIN_ITEM IN (SELECT D.ID_SERASA_PEFIN_ITEM FROM KORVA_FIN.SERASA_PEFIN_ITEM_DOCUMENTO D",
         "                                    WHERE D.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER)"});
    // Edits stay in memory until ApplyUpdates sends them through Upd_BoletoSerasa. The SELECT
    // joins two tables, so the UPDATE is spelled out by hand and covers SERASA_PEFIN_ITEM columns
    // only; the remittance columns from SERASA_PEFIN are for display.
    Q_BoletoSerasa->SetCachedUpdates(true);
    Upd_BoletoSerasa = Make<db::TUpdateSQL>(this, "Upd_BoletoSerasa");
    // The OLD_ prefix binds the key as it was when the row was read, so the WHERE still finds the
    // row whatever the edit changed. A column added to the SELECT is not saved unless it is added
    // here too.
    Upd_BoletoSerasa->ModifySQL().Add(
        "UPDATE /*PRG #4050*/ KORVA_FIN.SERASA_PEFIN_ITEM SET CODIGO_EMPRESA = :CODIGO_EMPRESA,"
        " DATA_EMISSAO = :DATA_EMISSAO, DATA_VENCIMENTO = :DATA_VENCIMENTO, VALOR_BOLETO = :VALOR_BOLETO,"
        " ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA, SEQUENCIAL_TITULO_GERADO = :SEQUENCIAL_TITULO_GERADO,"
        " NUMERO_TITULO = :NUMERO_TITULO, NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO, DATA_BASE = :DATA_BASE"
        " WHERE ID_SERASA_PEFIN_ITEM = :OLD_ID_SERASA_PEFIN_ITEM");
    Q_BoletoSerasa->SetUpdateObject(Upd_BoletoSerasa);
    // The title's key is bound at each opening, so a plain Close and Open follows the current
    // title. The lambda copies the pointer q; a reference to the loop variable would dangle once
    // the loop ends.
    for (db::TQuery* q : {Q_OrigemSerasa, Q_BoletoSerasa})
        q->BeforeOpen = [q](db::TDataSet&) { q->ParamByName("SEQUENCIAL_TITULO_RECEBER").SetValue(rd::Campo("CHAVE").Value()); };
    // Builds an AfterOpen handler that formats the named money fields. The names are copied into a
    // vector because the initializer list's array is gone by the time the handler runs; the
    // pointers themselves refer to literals and stay valid. A missing or non-numeric field fails
    // the cast and is skipped. With this format 1234.5 shows as 1,234.50, using the locale's
    // separators.
    auto valores = [](std::initializer_list<const char*> campos) {
        return [campos = std::vector<const char*>(campos)](db::TDataSet& d) {
            for (const char* c : campos)
                if (auto* f = dynamic_cast<db::TNumericField*>(d.FindField(c))) f->DisplayFormat = ",0.00";
        };
    };
    Q_OrigemSerasa->AfterOpen = valores({"VALOR"});
    Q_BoletoSerasa->AfterOpen = valores({"VALOR_BOLETO"});
    DS_OrigemSerasa = rd::FonteDe(this, "DS_OrigemSerasa", Q_OrigemSerasa);
    DS_BoletoSerasa = rd::FonteDe(this, "DS_BoletoSerasa", Q_BoletoSerasa);
    DBGrid_OrigemSerasa->SetDataSource(DS_OrigemSerasa);
    DBGrid_BoletoSerasa->SetDataSource(DS_BoletoSerasa);
    // The user cannot type into this grid; the row is edited from code, when the temporary title's
    // key is cleared after printing.
    DBGrid_BoletoSerasa->ReadOnly = true;
    rd::Colunas(DBGrid_OrigemSerasa,
                {{"CODIGO_EMPRESA", "Empresa", 50}, {"SEQUENCIAL_TITULO_RECEBER", "Chave", 70},
                 {"DESCRICAO_INDICE", "Índice", 80}, {"CODIGO_ESPECIE", "Espécie", 50},
                 {"NUMERO_TITULO", "Número Título", 110}, {"DATA_VENCIMENTO", "Vencimento", 80}, {"VALOR", "Valor", 90}});
    rd::SomaNoRodape(DBGrid_OrigemSerasa, "VALOR", ",0.00");
    rd::Colunas(DBGrid_BoletoSerasa,
                {{"CODIGO_EMPRESA", "Empresa", 50}, {"DATA_EMISSAO", "Emissão", 80}, {"DATA_VENCIMENTO", "Vencimento", 80},
                 {"VALOR_BOLETO", "Valor Boleto", 90}, {"ID_ESPECIE_COBRANCA", "Espécie Cobrança", 60},
                 {"ID_SERASA_PEFIN_ITEM", "Item PEFIN", 70}, {"SEQUENCIAL_TITULO_GERADO", "Título Gerado", 80},
                 {"NUMERO_TITULO", "Número Título", 110}, {"NUMERO_TITULO_BANCO", "No Título Banco", 110},
                 {"DATA_BASE", "Data Base", 80}, {"DATA_FECHAMENTO", "Fechamento", 80},
                 {"USUARIO_FECHAMENTO", "Usuário Fechamento", 100}, {"NUMERO_REMESSA", "Remessa", 70}});
    rd::SomaNoRodape(DBGrid_BoletoSerasa, "VALOR_BOLETO", ",0.00");
    btnVisualizaBoletoSerasa->OnClick = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick);
}

// The item's slip, printed from a temporary title made for it by the
// database and removed afterwards.
void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoSerasaClick(rtl::TObject*) {
    if (!btnVisualizaBoletoSerasa->Enabled() || !Q_BoletoSerasa->Active() || Q_BoletoSerasa->IsEmpty()) return;
    db::TQuery& b = *Q_BoletoSerasa;
    // The remittance counts as open only when both closing fields are empty. A row with a closing
    // date but no closing user therefore passes and its slip is shown.
    if (rd::SemValor(b.FieldByName("DATA_FECHAMENTO")) && rd::SemValor(b.FieldByName("USUARIO_FECHAMENTO"))) {
        vcl::MessageDlg("Atenção! Não é possivel visualizar o boleto pois a remessa " +
                            b.FieldByName("NUMERO_REMESSA").AsString() +
                            " ainda não foi fechada. Por favor, verifique!",
                        vcl::mtError, {vcl::mbOK});
        // Abort raises the silent EAbort, so the message above is the one the user sees and
        // nothing below runs.
        rtl::Abort();
    }
    db::TDatabase* base = db::TDatabase::Find("Data_Base");
    // Read before the query is closed, because the same item has to be found again after the
    // reopen.
    const rtl::Variant item = b.FieldByName("ID_SERASA_PEFIN_ITEM").Value();
    rtl::Variant gerado;
    // A transaction already in progress is joined instead of starting a second one.
    if (base && !base->InTransaction()) base->StartTransaction();
    try {
        // The function's result is dropped: the new title's key is read from the item once the
        // query has been reopened. The COMMIT inside the block makes the title permanent at once,
        // so the Rollback further down cannot undo it.
        rd::Executa("DECLARE v NUMBER; BEGIN v := korva_fin.pkg_serasa_pefin_item.gera_boleto_pefin(:p_id_serasa_pefin_item); "
                    "COMMIT; END;",
                    {{"p_id_serasa_pefin_item", item}});
        // The reopen brings in the SEQUENCIAL_TITULO_GERADO that the package just wrote. It also
        // loses the cursor position, hence the Locate before the field is read.
        b.Close();
        b.Open();
        b.Locate("ID_SERASA_PEFIN_ITEM", item);
        gerado = b.FieldByName("SEQUENCIAL_TITULO_GERADO").Value();
        // List 10 is emptied first so that it holds the temporary title and no keys from an
        // earlier run when GerarBoleto starts.
        U_KORVA::LimpaClausulaIn(10);
        U_KORVA::InsereClausulaIn(10, rd::Numero(gerado));
        {
            TF_eDocImpressaoBoleto* boleto = nullptr;
            vcl::CreateForm<TF_eDocImpressaoBoleto>(this, boleto);
            // Frees the form at the end of this inner block, also when GerarBoleto throws, so the
            // form is gone before its title is deleted.
            struct Libera {
                TF_eDocImpressaoBoleto* f;
                ~Libera() { f->Free(); }
            } libera{boleto};
            boleto->ImpressaoBoletoPelaTelaTituloReceber = ImpressaoBoletoPelaTelaTituloReceber;
            boleto->ID_SERASA_PEFIN_ITEM = rd::Numero(item);
            boleto->Imprimir = 0;
            boleto->Empresa = rd::Numero(rd::Campo("CODIGO_EMPRESA"));
            boleto->GerarBoleto("M", "N", 0, b.FieldByName("DATA_BASE").AsDateTime(), "", true, true, false, false);
        }
        // The title existed just to be printed. Its row goes first, then the item's reference to
        // it is cleared, both inside the transaction opened above.
        rd::Executa("DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t", {{"t", gerado}});
        b.Edit();
        b.FieldByName("SEQUENCIAL_TITULO_GERADO").Clear();
        b.Post();
        // Order matters here: ApplyUpdates sends the cached change inside the transaction, Commit
        // makes it permanent, and CommitUpdates then empties the cache. If Commit throws, the
        // change is still cached and the handler below can cancel it.
        b.ApplyUpdates();
        if (base && base->InTransaction()) base->Commit();
        b.CommitUpdates();
    } catch (...) {
        // Undoes what the database has not yet committed, while CancelUpdates drops the edit still
        // held in the cache, so the grid does not show a change that was not saved.
        if (base && base->InTransaction()) base->Rollback();
        b.CancelUpdates();
        // The generating step committed its title: a failed slip leaves no
        // temporary title behind on the item either.
        if (!gerado.IsNull()) {
            // The cleanup has its own try because it may fail too, for instance on a lost
            // connection, and its error must not replace the one being handled. The block deletes
            // the title and clears the item's key under one COMMIT, so neither happens without the
            // other.
            try {
                rd::Executa("BEGIN DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :t; "
                            "UPDATE KORVA_FIN.SERASA_PEFIN_ITEM SET SEQUENCIAL_TITULO_GERADO = NULL "
                            "WHERE ID_SERASA_PEFIN_ITEM = :i; COMMIT; END;",
                            {{"t", gerado}, {"i", item}});
            } catch (const std::exception&) {
                // the first error is the one the user needs
            }
        }
        // The inner handler has finished by now, so this passes on the exception that started the
        // cleanup, EAbort included.
        throw;
    }
}

U_Titulo_Receber_Novo_Detalhe_Boleto::TTelasTituloReceber& TF_Titulo_Receber_Novo_Detalhe::TelasBoleto() {
    return Telas();
}

// A title with receipts, or whose value an instruction changed, keeps its
// slip: the message says which option fits instead.
bool TF_Titulo_Receber_Novo_Detalhe::RecusaAtualizacao(double chave) {
    // Returns true when the title must keep its slip, after telling the user why. The receipts
    // check comes first, so a title with both receipts and a changed value gets the receipts
    // message. btnNovoBoletoClick stops on true, and AtualizarLote ends the whole run.
    rd::Reabre(*Q_Baixa, {{"sequencial", rtl::Variant(chave)}});
    if (!Q_Baixa->IsEmpty()) {
        vcl::MessageDlg("Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize "
                        "a opção Complementar!",
                        vcl::mtInformation, {vcl::mbOK});
        return true;
    }
    rd::Reabre(*Q_InstrucaoValor, {{"SEQUENCIAL_TITULO_RECEBER", rtl::Variant(chave)}});
    if (!Q_InstrucaoValor->IsEmpty()) {
        vcl::MessageDlg("Operação não permitida porque o valor original do título já foi modificado. Por favor "
                        "utilize a opção Substituir ou Complementar!",
                        vcl::mtInformation, {vcl::mbOK});
        return true;
    }
    return false;
}

// The browse's slip run: every ticked title the grid shows without a slip
// gets one through one slip dialog, shown for the first title only; what a
// title lacks is recorded against it and the run goes on, except receipts or
// a changed value, which end it.
void TF_Titulo_Receber_Novo_Detalhe::AtualizarLote() {
    db::TQuery& t = rd::Titulo();
    // The titles the browse counted and asked about; a ticked one its
    // filter hides is not the clerk's to have a slip made for.
    std::vector<double> chaves;
    // The keys are gathered before the loop starts, because the loop moves the title cursor and
    // makes slips, which could change the answer while the list is being walked. Without a browse
    // the list stays empty and the run does nothing.
    if (F_Titulo_Receber_Novo)
        for (const auto& marcado : F_Titulo_Receber_Novo->TitulosMarcados())
            if (!marcado.TemBoleto) chaves.push_back(marcado.Chave);
    // Keeps the grid and the linked controls still while Locate jumps from title to title; the
    // matching EnableControls is in the cleanup below.
    t.DisableControls();
    auto* dialogo = vcl::CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this, Telas());
    // The controls' return reopens the title's linked queries, which may
    // fail: shown, unless the run's own error came first.
    rtl::TFinally fim([&t, dialogo] {
        // Runs on every way out of the method, including the early return on a refusal. The global
        // is cleared before Free so that it never points at a freed dialog, and only if it still
        // refers to this one.
        if (F_Titulo_Receber_Novo_Detalhe_Boleto == dialogo) F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
        dialogo->Free();
        t.EnableControls();
    });
    F_Titulo_Receber_Novo_Detalhe_Boleto = dialogo;
    auto registra = [](const std::string& msg, double chave) {
        if (F_Titulo_Receber_Novo) F_Titulo_Receber_Novo->InsereInconsistencia(msg, chave);
    };
    for (const double chave : chaves) {
        // A key that can no longer be found, or that IniciaTituloBoleto turns down, is passed over
        // without an entry from this method.
        if (!t.Locate("CHAVE", rtl::Variant(chave))) continue;
        if (!F_Titulo_Receber_Novo || !F_Titulo_Receber_Novo->IniciaTituloBoleto(t, chave)) continue;
        // Failures set this flag instead of skipping at once, so one pass records both an invoice
        // problem and an account problem for the same title.
        bool falhou = false;
        try {
            // Reports a problem by throwing. EAbort is caught first and passed on, which ends the
            // run; other errors become an entry against the title.
            VerificaSituacaoNota(chave);
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            registra(e.what(), chave);
            falhou = true;
        }
        if (RecusaAtualizacao(chave)) return;
        const db::TField& correspondente = t.FieldByName("SEQ_CONTA_CORRESPONDENTE");
        // The corresponding account takes precedence when it is filled in: own account 5 with
        // corresponding account 9 gives 9, and with none it gives 5.
        const double conta = rd::SemValor(correspondente) ? rd::Numero(t.FieldByName("SEQUENCIAL_CONTA_CORRENTE"))
                                                          : rd::Numero(correspondente);
        const double especie = rd::Numero(t.FieldByName("ID_ESPECIE_COBRANCA"));
        // Tests the title's own account, not the one chosen above, so a title with corresponding
        // account 9 but own account 0 is still refused. Written as a negation, the test takes in
        // zero and negative values alike.
        if (!(rd::Numero(t.FieldByName("SEQUENCIAL_CONTA_CORRENTE")) > 0)) {
            vErroHomologacao = false;
            registra("Não foi informado a Conta Corrente no Título a Receber!", chave);
            // Passes false where btnNovoBoletoClick passes true. Here the refusal is written to
            // the list of inconsistencies, with the account number looked up for the text.
            falhou = true;
        } else if (!U_KORVA::VerificaHomologacaoBoleto(t.FieldByName("NUMERO_CONTA").AsString(), false, conta, especie)) {
            vErroHomologacao = true;
            const std::string numero = rtl::VarToStr(U_KORVA::RetornaCampo(
                "KORVA_FIN.CONTA_CORRENTE", "NUMERO_CONTA", "SEQUENCIAL_CONTA_CORRENTE", "",
                t.FieldByName("SEQUENCIAL_CONTA_CORRENTE").Value()));
            // The species is padded to five digits, so 12 is reported as 00012.
            registra("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" " + numero +
                         " \", espécie de cobrança " + rtl::FormatFloat("00000", especie) +
                         " e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!",
                     chave);
            falhou = true;
        }
        if (falhou) continue;
        try {
            dialogo->ImpressaoBoletoPelaTelaTituloReceber = true;
            // The dialog is shared by the whole run, so it has to be pointed at this title before
            // it is shown or clicked.
            dialogo->setSequencialTitulo(chave);
            if (!vMostrouTelaImpressaoBoleto) {
                // Set before ShowModal, so a dialog that fails is not shown again for the next
                // title unless something resets the flag. With titles 11, 12 and 13, where 11
                // fails a check, 12 gets the visible dialog and 13 is done from its answers.
                vMostrouTelaImpressaoBoleto = true;
                dialogo->HabilitaDesabilitaComponentes(F_Titulo_Receber_Novo && F_Titulo_Receber_Novo->BoletosNovos > 0);
                dialogo->ShowModal();
                // In the visible dialog the user presses the buttons, so the simulated clicks
                // below must not run for this title as well.
                continue;
            }
            // Later titles take the first title's answers.
            dialogo->edtDataBase->SetDate(F_Titulo_Receber_Novo->ImpressaoBoletoDataBase);
            dialogo->mmJustificativa->Lines.SetText(F_Titulo_Receber_Novo->ImpressaoBoletoJustificativa);
            dialogo->rdgValorDocumento->SetItemIndex(F_Titulo_Receber_Novo->ImpressaoBoletoValorDocumento);
            // Only "V" leads to viewing; any other stored value, including one never filled in,
            // prints. Click runs the button's handler as if the user had pressed it, although the
            // dialog is not on screen.
            if (F_Titulo_Receber_Novo->ImprimeVisualiza == "V")
                dialogo->B_Visualiza->Click();
            else
                dialogo->B_Imprime->Click();
            dialogo->B_Sair->Click();
        } catch (const rtl::EAbort&) {
            // the dialog stopped after its own warning
        } catch (const std::exception& e) {
            // One title's failure is recorded and the loop moves on to the next key.
            registra(e.what(), chave);
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe::OfereceGerarBoleto() {
    // The handler itself, not Click(): it saves the pending edit first and
    // only then stops while "Atualizar" is disabled (a card-paid title).
    if (vcl::MessageDlg("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?", vcl::mtWarning, {vcl::mbYes, vcl::mbNo}) ==
        vcl::mrYes)
        btnNovoBoletoClick(btnNovoBoleto);
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick(rtl::TObject*) {
    if (!btnVisualizaBoleto->Enabled()) return;
    // Cleared before the slip offer below, so that accepting it makes a slip for this title alone.
    // Left true, btnNovoBoletoClick would start the batch run in AtualizarLote.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (!qryTituloReceberBoleto->Active() || qryTituloReceberBoleto->IsEmpty()) {
        OfereceGerarBoleto();
        return;
    }
    const double chave = rd::Numero(rd::Campo("CHAVE"));
    // Gives no result to test: a problem with the invoice arrives as an exception, which leaves
    // the handler before the stored slip is printed.
    VerificaSituacaoNota(chave);
    U_EdocImpressaoBoleto::ImprimeBoletoGuardado(this, rd::Numero(rd::Campo("CODIGO_EMPRESA")), chave, true,
                                                 ImpressaoBoletoPelaTelaTituloReceber);
}

void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick(rtl::TObject*) {
    if (!btnEnvia->Enabled()) return;
    db::TQuery& boletos = *qryTituloReceberBoleto;
    if (!boletos.Active() || boletos.IsEmpty()) {
        OfereceGerarBoleto();
        return;
    }
    if (vcl::MessageDlg("Deseja Gerar Notificação para o Título Selecionado?", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;

    // The newest slip, under its stored name: only a name, never a folder.
    boletos.First();
    // Trimming and cutting the folder part come before the character cleanup, so a stored
    // "C:\slips\a.pdf" is reduced to its last part first. The result may be empty, which the next
    // line handles.
    std::string nome = U_KORVA::LimpaNomeArquivo(rtl::ExtractFileName(rtl::Trim(boletos.FieldByName("NOME_ARQUIVO").AsString())));
    // Falls back to the title's key, so key 1520 gives Tit1520.pdf.
    if (nome.empty()) nome = "Tit" + rtl::FloatToStr(rd::Numero(rd::Campo("CHAVE"))) + ".pdf";
    // The two parts are joined as they are, which relies on the folder coming back with its
    // trailing separator.
    const std::string caminho = rtl::PrivateTempDir() + nome;
    const rtl::Bytes pdf = boletos.FieldByName("BOLETO_IMPRESSO").AsBytes();
    // Building the string from the iterators keeps the full length, so zero bytes inside the PDF
    // do not cut it short.
    rtl::WriteFileText(caminho, std::string(pdf.begin(), pdf.end()));

    std::unique_ptr<TF_Notify> notify(new TF_Notify(this));
    rtl::TStringList entidades;
    // This pointer stays the owner. The list receives a bare pointer through AddObject, so the
    // entity has to live until ShowModal has returned, which its place in this scope ensures.
    auto entidade = std::make_unique<TEntidade>();
    entidade->idEntidade = rd::Campo("ID_ENTIDADE").Value();
    auto tag = [&](const char* variavel, const rtl::Variant& valor) { entidade->adicionarTag(std::string(variavel), valor); };
    auto campo = [](const char* nome) { return rtl::Variant(rd::Campo(nome).AsString()); };
    // The field name doubles as the tag name: EMPRESA_UF fills <EMPRESA_UF>. A name added here
    // must therefore exist as a field of the title query.
    for (const char* c : {"EMPRESA_CNPJ", "EMPRESA_RAZAO_SOCIAL", "EMPRESA_ENDERECO", "EMPRESA_CEP", "EMPRESA_UF",
                          "EMPRESA_CIDADE"})
        tag(("<" + std::string(c) + ">").c_str(), campo(c));
    tag("<LISTA_ANEXO>", nome);
    tag("<CLIENTE_CNPJ>", campo("CLIENTE_CNPJ"));
    tag("<CLIENTE_RAZAO_SOCIAL>", campo("RAZAO_SOCIAL_CLIENTE"));
    for (const char* vazio : {"<CLIENTE_LISTA_ATRASADOS>", "<CLIENTE_TOTAL_ATRASADOS>", "<CLIENTE_LISTA_VENCER>",
                              "<CLIENTE_TOTAL_VENCER>", "<CLIENTE_LISTA_ABERTOS>", "<CLIENTE_TOTAL_ABERTOS>",
                              "<CLIENTE_LIMITE_CREDITO>", "<CLIENTE_SALDO_LIMITE_CREDITO>", "<DATA_REMESSA>",
                              "<CONTA_REMESSA>", "<AGENCIA_REMESSA>", "<CLIENTE_TITULOS_VENCIMENTO_DIA>"})
        tag(vazio, std::string());
    tag("<RAZAO_SOCIAL_REPRESENTANTE>", campo("RAZAO_SOCIAL_REPRESENTANTE"));
    tag("<TITULO_NUMERO_NOTA>", campo("NOTA_SAIDA"));
    const db::TField& vencimento = rd::Campo("DATA_VENCIMENTO");
    // A null date read as a date would come out as day zero, 30/12/1899, so it is turned into
    // empty text instead.
    tag("<TITULO_DATA_VENCIMENTO>", vencimento.IsNull() ? std::string() : rtl::DateToStr(vencimento.AsDateTime()));
    entidades.AddObject(rtl::VarToStr(entidade->idEntidade), entidade.get());

    notify->gerenciarNotificacoes(1, "KORVA_VEN.ENTIDADE", &entidades, rd::Numero(rd::Campo("CODIGO_EMPRESA")), true);
    TAnexo anexo;
    anexo.caminhoArquivo = caminho;
    anexo.nomeArquivo = nome;
    // The size is taken from the file on disk, so the PDF must have been written before this
    // point.
    anexo.tamanhoArquivo = notify->getTamanhoArquivoFormatado(caminho);
    notify->adicionarAnexo(anexo, 0);

    // The standard subject and message are filled in only when the parameter is exactly 1.
    // Otherwise, or with no parameter row, both fields stay as the notification dialog prepared
    // them.
    if (Q_Parametro->Active() && !Q_Parametro->IsEmpty() && rd::Numero(Q_Parametro->FieldByName("ENVIAR_EMAIL_BOLETO")) == 1) {
        const rtl::Variant texto = Q_Parametro->FieldByName("ID_AUTO_TEXTO").Value();
        const char* condicao = "id_processo_notificacao = 1";
        notify->edtAssunto->SetText(
            rtl::VarToStr(U_KORVA::RetornaCampo("KORVA.AUTO_TEXTO", "ASSUNTO", "ID_AUTO_TEXTO", condicao, texto)));
        notify->meMensagens->Lines.Add(
            rtl::VarToStr(U_KORVA::RetornaCampo("KORVA.AUTO_TEXTO", "MENSAGEM", "ID_AUTO_TEXTO", condicao, texto)));
    }
    notify->ShowModal();
}

void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick(rtl::TObject*) { BoletoComplementar("C"); }

void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick(rtl::TObject*) { BoletoComplementar("S"); }

// Runs the checks for both buttons, then either opens the dialog or explains the refusal. "C"
// needs a title with receipts and "S" one without, so a given title qualifies for at most one of
// the two. Both also need an existing slip, a bank withdrawal and an amount still due.
void TF_Titulo_Receber_Novo_Detalhe::BoletoComplementar(const std::string& Origem) {
    const bool substituto = Origem == "S";
    if (!qryTituloReceberBoleto->Active() || qryTituloReceberBoleto->IsEmpty()) {
        vcl::MessageDlg("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!",
                        vcl::mtInformation, {vcl::mbOK});
        return;
    }
    const rtl::Variant chave = rd::Campo("CHAVE").Value();
    VerificaSituacaoNota(rd::Numero(chave));
    rd::Reabre(*Q_VerficaConversao, {{"SEQUENCIAL_TITULO_RECEBER", chave}});
    // A title that came from such a slip cannot be the source of another, which keeps conversions
    // from chaining. This refusal aborts, while the others here simply return.
    if (!Q_VerficaConversao->IsEmpty()) {
        vcl::MessageDlg(std::string("Não é permitido gerar um Boleto ") + (substituto ? "Substituto" : "Complementar") +
                            " de um Título que foi originado de um Boleto Substituto ou Complementar! ",
                        vcl::mtError, {vcl::mbOK});
        rtl::Abort();
    }
    rd::Reabre(*Q_RetiradaBanco, {{"SEQUENCIAL_TITULO_RECEBER", chave}});
    rd::Reabre(*Q_Baixa, {{"sequencial", chave}});
    const bool historico = !Q_Baixa->IsEmpty();
    if (!substituto && !historico) {
        vcl::MessageDlg("Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a "
                        "opção Substituir!",
                        vcl::mtInformation, {vcl::mbOK});
        return;
    }
    if (substituto && historico) {
        vcl::MessageDlg("Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize "
                        "a opção Complementar!",
                        vcl::mtInformation, {vcl::mbOK});
        return;
    }
    // A withdrawal of 1 with 150.00 still due opens the dialog. A withdrawal of 1 with 0 due, or
    // no withdrawal at all, falls through to the messages at the end.
    const double retirada = rd::Numero(Q_RetiradaBanco->FieldByName("POSSUI_RETIRADA_BANCO"));
    const double atualizado = rd::Numero(rd::Campo("VALOR_ATUALIZADO"));
    if (retirada == 1 && atualizado > 0) {
        // The new title changes this one's open value: the row is read again
        // and the detail shown afresh once the dialog is gone. A substitute's
        // refresh also runs when the dialog failed, whose error is then the
        // one the user gets; after a dialog that ended well a failing refresh
        // is shown.
        const auto atualiza = [this, chave] {
            db::TQuery& t = rd::Titulo();
            // A field can be set only while the row is being edited or inserted. Calling Edit on a
            // row already in one of those states is avoided.
            if (t.State() != db::dsEdit && t.State() != db::dsInsert) t.Edit();
            // Only the open value is fetched again from the package; the other columns of the row
            // are not read again here.
            rd::Linha v({"SELECT korva_fin.pkg_titulo_receber.valor_aberto(:t) VALOR_ABERTO FROM DUAL"},
                        {{"t", chave}});
            rd::Campo("VALOR_ABERTO").SetValue(v["VALOR_ABERTO"]);
            FormShow(this);
        };
        const auto mostra = [this, &Origem, substituto] {
            auto* dialogo = vcl::CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(this);
            // Clears the global and frees the dialog when this lambda ends, whether ShowModal
            // returned or threw. This happens before the refresh, so FormShow runs with the dialog
            // already gone.
            rtl::TFinally libera([dialogo] {
                if (F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar == dialogo)
                    F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr;
                dialogo->Free();
            });
            F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = dialogo;
            if (substituto) dialogo->SetCaption("Título a Receber Detalhe - Boleto Substituto");
            // Must be set before ShowModal, since it is what tells the dialog which of the two
            // slips it is making.
            dialogo->v_origem_processo = Origem;
            dialogo->ShowModal();
        };
        if (substituto) {
            // Declared before mostra runs, so its destructor triggers the refresh on the way out,
            // with or without an exception.
            rtl::TFinally depois(atualiza);
            mostra();
        } else {
            mostra();
            atualiza();
        }
        return;
    }
    rd::Reabre(*Q_ParametrosVenda, {{"codigo_empresa", rd::Campo("CODIGO_EMPRESA").Value()}});
    // The instruction code serves only to complete the messages below. With no parameter row the
    // text is empty and the parentheses print with nothing inside.
    const std::string instrucao =
        Q_ParametrosVenda->Active() && !Q_ParametrosVenda->IsEmpty()
            ? Q_ParametrosVenda->FieldByName("CODIGO_INSTRUCAO_CANCELAMENTO").AsString()
            : std::string();
    // The complementary message covers both causes at once. For a substitute they are told apart:
    // withdrawal 1 with 0 due is reported as already settled, and withdrawal 0 as lacking the
    // instruction.
    if (!substituto) {
        vcl::MessageDlg("Operação não permitida! O título não possui a instrução (" + instrucao +
                            ") de retirada do banco, ou já está baixado. Por favor verifique!",
                        vcl::mtInformation, {vcl::mbOK});
    } else if (retirada != 0) {
        // The withdrawal is there: only a title with nothing left to collect
        // is the settled one.
        if (atualizado == 0)
            vcl::MessageDlg("Operação não permitida porque o título já foi baixado. Por favor verifique!",
                            vcl::mtInformation, {vcl::mbOK});
    } else {
        vcl::MessageDlg("Operação não permitida! O título não possui a instrução (" + instrucao +
                            ") de retirada do banco. Por favor verifique!",
                        vcl::mtInformation, {vcl::mbOK});
    }
}

void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick(rtl::TObject*) {
    db::TQuery& t = rd::Titulo();
    // A pending edit is saved before the slip is made, so the slip is based on stored data. If
    // saving left edit mode, the row is put back into it, so the user goes on editing.
    if (rd::Editando() || rd::Inserindo()) {
        GravaTitulo(false);
        if (t.State() != db::dsEdit) t.Edit();
    }
    if (!btnNovoBoleto->Enabled()) return;
    // The batch run does its own checks for each title, so none of the single-title checks below
    // apply to it.
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        AtualizarLote();
        return;
    }
    const double chave = rd::Numero(rd::Campo("CHAVE"));
    const bool temBoleto = qryTituloReceberBoleto->Active() && !qryTituloReceberBoleto->IsEmpty();

    rd::Linha especie({"SELECT ID_CONVENIO_PLUGBOLETO FROM KORVA_FIN.ESPECIE_COBRANCA",
                       " WHERE ID_ESPECIE_COBRANCA = :especie"},
                      {{"especie", rd::Campo("ID_ESPECIE_COBRANCA").Value()}});
    // Blocks only a second slip: a title without one passes even when its species has an
    // agreement. Vazia is tested before the text is read, because the species may not be found.
    if (temBoleto && !especie.Vazia() && !especie.Texto("ID_CONVENIO_PLUGBOLETO").empty()) {
        vcl::MessageDlg("Atenção! Não é permitido atualizar boletos para Espécie de Cobrança que utiliza PlugBoleto! "
                        "Utilize as opções substituir ou complementar",
                        vcl::mtWarning, {vcl::mbOK});
        return;
    }
    VerificaSituacaoNota(chave);
    // The message has already been shown by the time this returns true.
    if (RecusaAtualizacao(chave)) return;
    const db::TField& correspondente = rd::Campo("SEQ_CONTA_CORRESPONDENTE");
    const double conta = rd::SemValor(correspondente) ? rd::Numero(rd::Campo("SEQUENCIAL_CONTA_CORRENTE"))
                                                      : rd::Numero(correspondente);
    // Passes true and adds no message of its own, unlike the batch run, which passes false and
    // records the refusal itself.
    if (!U_KORVA::VerificaHomologacaoBoleto(rd::Campo("NUMERO_CONTA").AsString(), true, conta,
                                            rd::Numero(rd::Campo("ID_ESPECIE_COBRANCA"))))
        return;

    auto* dialogo = vcl::CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this, Telas());
    // The destructor covers every exit below, exceptions included. It compares before clearing the
    // global, so a pointer to some other dialog would be left alone.
    struct Libera {
        TF_Titulo_Receber_Novo_Detalhe_Boleto* d;
        ~Libera() {
            if (F_Titulo_Receber_Novo_Detalhe_Boleto == d) F_Titulo_Receber_Novo_Detalhe_Boleto = nullptr;
            d->Free();
        }
    } libera{dialogo};
    F_Titulo_Receber_Novo_Detalhe_Boleto = dialogo;
    // The title's key goes in before the options are set and before the dialog is shown.
    dialogo->setSequencialTitulo(chave);
    rd::Reabre(*Q_ParametrosVenda, {{"codigo_empresa", rd::Campo("CODIGO_EMPRESA").Value()}});
    // The document value option is enabled only by a parameter of exactly 1. A company without a
    // parameter row gets it disabled, and the emptiness test also keeps the field from being read
    // on no row.
    dialogo->habilitaOpcaoValorDocumento(!Q_ParametrosVenda->IsEmpty() &&
                                         Q_ParametrosVenda->FieldByName("DESCONTO_ABATIMENTO_BOLETO").AsInteger() == 1);
    dialogo->ShowModal();
    // Asked while the dialog still exists, since it is freed at the end of the method. The slip
    // list is read again only if a slip was made, so cancelling leaves the list and its position
    // unchanged.
    if (dialogo->getNovoBoletoGerado()) {
        qryTituloReceberBoleto->Close();
        qryTituloReceberBoleto->Open();
    }
}
