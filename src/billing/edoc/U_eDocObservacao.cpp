/*
 * Builds a dialog with one memo and saves its text through direct UPDATE statements. The caller
 * passes in the database, the data source, the situation, the manager screen and the observation
 * type before the dialog is shown, since showing reads the situation and saving reads the rest.
 * Saving either updates one manifest or writes the same text to each row of the manager's
 * selection query. Each path ends in a single commit, and an exception rolls back and shows a
 * message.
 */
#include "billing/edoc/U_eDocObservacao.h"

#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/aberturas/Edoc.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_eDocObservacao* F_eDocObservacao = nullptr;

TF_eDocObservacao::TF_eDocObservacao(rtl::TComponent* AOwner) : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    SetName("F_eDocObservacao");
    SetCaption("Observações");
    Position = poScreenCenter;
    ClientWidth = 560;
    ClientHeight = 300;
    ClearOnFree(F_eDocObservacao);
    B_Novo->SetVisible(false);
    Label1 = Make<TLabel>(this, this, "Label1").Caption("Observações").Pos(8, 40);
    DBMemo1 = Make<TDBMemo>(this, this, "DBMemo1").Bounds(8, 56, 544, 236);
    // The field name is fixed here, so whatever data source is bound later must offer an
    // OBSERVACOES column, whichever table the text is finally written to.
    DBMemo1->SetDataField("OBSERVACOES");
    DBMemo1->AutoSelect = false;
    OnShow = rtl::Bind(this, &TF_eDocObservacao::FormShow);
    B_Grava->OnClick = rtl::Bind(this, &TF_eDocObservacao::B_GravaClick);
}

void TF_eDocObservacao::prc_set_database(db::TDatabase* p_database) { _database = p_database; }

void TF_eDocObservacao::prc_set_dsObservacoes(db::TDataSource* p_dataSource) {
    _dataSource = p_dataSource;
    DBMemo1->SetDataSource(p_dataSource);
}

void TF_eDocObservacao::prc_set_situacaoDocumento(const std::string& p_situacao) { _situacao = p_situacao; }
void TF_eDocObservacao::prc_set_telaEdoc(IImplementsEdoc* p_telaEdoc) { _telaEdoc = p_telaEdoc; }
void TF_eDocObservacao::prc_set_tipoObservacao(const std::string& p_tipoObservacao) {
    _tipoObservacao = p_tipoObservacao;
}

void TF_eDocObservacao::FormShow(rtl::TObject* Sender) {
    // OnShow points at this method, so the base class's own show step has to be called by hand.
    TF_DetailGrid5::FormShow(Sender);
    // Only the exact value "C" locks the text; an empty or unset situation leaves it editable.
    DBMemo1->ReadOnly = _situacao == "C";
    DBMemo1->SetSelStart(rtl::Length(DBMemo1->Text()));  // typing goes on after the text
}

void TF_eDocObservacao::B_GravaClick(rtl::TObject*) {
    gravaObservacoes();
    Close();
}

void TF_eDocObservacao::gravaObservacoes() {
    // Both are required even for a manifest, although that path never uses the manager screen.
    if (!_telaEdoc || !_database) return;
    if (_tipoObservacao == "mdf") {
        gravaObservacaoMDFe();
        return;
    }
    const bool cte = _tipoObservacao == "ct";
    db::TQuery* selecao = cte ? _telaEdoc->selecionarCTe() : _telaEdoc->selecionarNFe();
    if (!selecao || !selecao->Active()) return;
    // One selected row is saved without a question. From two on the user must confirm, and the
    // second button is the default, so a plain Enter declines before any transaction is opened.
    if (selecao->RecordCount() > 1) {
        const std::string pergunta =
            cte ? "Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas CTe´s "
                  "selecionadas.\rCofirma a operação?"
                : "Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s "
                  "selecionadas.\rCofirma a operação?";
        if (vcl::Application->MessageBox(pergunta, "Atenção",
                                         vcl::MB_YESNO | vcl::MB_DEFBUTTON2 | vcl::MB_ICONEXCLAMATION) != vcl::IDYES)
            return;
    }
    // "ne" and "ct" pick their own tables; any other type, an empty one included, falls through to
    // the outbound note.
    const char* bloco = _tipoObservacao == "ne"
                            ? "  UPDATE KORVA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = :TEXTO WHERE ID_NOTA_FISCAL = :ID;"
                        : cte ? "  UPDATE KORVA_FIS.CTE SET OBSERVACOES_GERAIS = :TEXTO WHERE ID_CTE = :ID;"
                              : "  UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :TEXTO WHERE ID_NOTA_FISCAL = :ID;";
    // Read once before the loop, so moving through the selection cannot alter what the later rows
    // receive.
    const std::string texto = DBMemo1->Text();
    try {
        if (!_database->InTransaction()) _database->StartTransaction();
        // With three rows selected, three updates share one commit; if the third fails, the first
        // two are undone with it.
        for (selecao->First(); !selecao->Eof(); selecao->Next()) {
            db::TQuery q;
            q.SetDatabaseName(_database->DatabaseName());
            q.SQL().Add("BEGIN");
            q.SQL().Add(bloco);
            q.SQL().Add("END;");
            q.ParamByName("TEXTO").SetAsMemo(texto);
            q.ParamByName("ID").SetAsFloat(selecao->FieldByName(cte ? "ID_CTE" : "ID_NOTA_FISCAL").AsFloat());
            q.ExecSQL();
        }
        _database->Commit();
    } catch (const std::exception& e) {
        // The check matters because StartTransaction itself may have thrown, leaving nothing to
        // roll back.
        if (_database->InTransaction()) _database->Rollback();
        vcl::MessageDlg(std::string("Problemas ao gravar Observações!\r") + e.what(), vcl::mtError, {vcl::mbOK});
    }
}

void TF_eDocObservacao::gravaObservacaoMDFe() {
    // The manifest's complementary information, the text its tax text sends;
    // the manifest is the one the observation rows were opened for.
    auto* origem = _dataSource ? dynamic_cast<db::TQuery*>(_dataSource->DataSet()) : nullptr;
    // Also null when the data source has no dataset or one that is not a TQuery; nothing is
    // written then.
    if (!origem) return;
    // The key comes from the query's parameter, not from a field, so it is available even when the
    // query returned no rows.
    const double id = origem->ParamByName("ID_MDFE").AsFloat();
    try {
        if (!_database->InTransaction()) _database->StartTransaction();
        db::TQuery q;
        q.SetDatabaseName(_database->DatabaseName());
        q.SQL().Add("BEGIN");
        q.SQL().Add("  UPDATE KORVA_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = :TEXTO WHERE ID_MDFE = :ID;");
        q.SQL().Add("END;");
        q.ParamByName("TEXTO").SetAsMemo(DBMemo1->Text());
        q.ParamByName("ID").SetAsFloat(id);
        q.ExecSQL();
        _database->Commit();
    } catch (const std::exception& e) {
        if (_database->InTransaction()) _database->Rollback();
        vcl::MessageDlg(std::string("Problemas ao gravar Observações!\r") + e.what(), vcl::mtError, {vcl::mbOK});
    }
}
