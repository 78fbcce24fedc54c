// The invoiced-notes screen's maintenance of its notes: add, change and
// delete through the note detail form, the checks of a posted note, the
// cancellation, the release for a new print, the undo of the billing and
// the volumes, observation and freight-bill dialogs.
#include <string>

#include "billing/U_AtualizaObservacaoNota.h"
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Nota_Saida.h"
#include "billing/U_Nota_Faturada_CTRC.h"
#include "billing/U_Nota_Faturada_Volumes.h"
#include "billing/U_Nota_Fiscal_Cancela.h"
#include "billing/U_nota_faturada.h"
#include "billing/detail/Campos.h"
#include "billing/detail/Dialogos.h"
#include "billing/detail/NotaFaturada.h"
#include "db/Database.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/TituloDependentes.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Fretes.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using billing_detail::Numero;
using notafaturada_detail::Executa;

namespace {

std::string TextoCampoNF(const db::TField& f) { return f.AsString(); }

// "... - Usuário: <user> - Data: <server date>", the tail of every audit text.
std::string UsuarioData() {
    return " - Usuário: " + U_KORVA::RetornaUsuario() + " - Data: " + rtl::DateTimeToStr(U_KORVA::RetornaDataServidor());
}

void Informa(const std::string& texto) { vcl::MessageDlg(texto, vcl::mtInformation, {vcl::mbOK}, 0); }

// The next note number of the issuer's series.
double ProximaNota(const rtl::Variant& Serie, double Empresa) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT /*PRG#4492*/ NVL(MAX(NOTA_SAIDA), 0) + 1 NOTA FROM KORVA_MAT.NOTA_SAIDA");
    // Numbers run per issuer and series: another company's notes leave no gap here.
    q.SQL().Add(" WHERE SERIE = :SERIE AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q.ParamByName("SERIE").SetValue(Serie);
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa);
    q.Open();
    return q.FieldByName("NOTA").AsFloat();
}

}  // namespace

void TF_Nota_Faturada::RegistraAuditoria(const std::string& Texto, const std::string& Acao) {
    Log_Korva = Texto;
    U_KORVA::GravaLogAuditoria(Log_Korva, Acao, "F_Nota_Faturada");
}

// ---- a new note -----------------------------------------------------------------

// Only "&Adiciona" inserts notes.
void TF_Nota_Faturada::Q_Nota_FiscalBeforeInsert(db::TDataSet&) {
    if (novo_registro != 1) rtl::Abort();
}

void TF_Nota_Faturada::Q_Nota_FiscalNewRecord(db::TDataSet& DataSet) {
    const rtl::TDateTime hoje = rtl::Date();
    DataSet.FieldByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(U_KORVA::RetornaSequencia("korva_mat.sq_nota_saida"));
    DataSet.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(RomaneioAtual());
    DataSet.FieldByName("CODIGO_EMPRESA").SetAsFloat(EmpresaAtual());
    DataSet.FieldByName("TIPO_FRETE").SetAsString("C");
    DataSet.FieldByName("ESPECIE").SetAsString("NF");
    DataSet.FieldByName("SERIE").SetValue(Q_Parametros->FieldByName("SERIE").Value());
    DataSet.FieldByName("FRETE").SetAsFloat(0);
    DataSet.FieldByName("SITUACAO").SetAsString("G");
    DataSet.FieldByName("BOLETO").SetAsString("Não");
    DataSet.FieldByName("DUPLICATA").SetAsString("Não");
    DataSet.FieldByName("DATA_EMISSAO").SetAsDateTime(hoje);
    DataSet.FieldByName("DATA_SAIDA").SetAsDateTime(hoje);
    DataSet.FieldByName("ALIQUOTA_FRETE").SetAsFloat(0);
    nota_proposta_ = 0;
    if (LinhaFrigorifico()) {
        nota_proposta_ = ProximaNota(Q_Parametros->FieldByName("SERIE").Value(), EmpresaAtual());
        DataSet.FieldByName("NOTA_SAIDA").SetAsFloat(nota_proposta_);
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT /*PRG#4492*/ SEQUENCIAL_TRANSPORTADORA FROM KORVA_VEN.PARAMETROS");
        q.SQL().Add(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaAtual());
        q.Open();
        if (!q.IsEmpty()) DataSet.FieldByName("SEQUENCIAL_TRANSPORTADORA").SetValue(q.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
        DataSet.FieldByName("SEQUENCIAL_PEDIDO").SetAsFloat(0);
        DataSet.FieldByName("ESPECIE_VOLUMES").SetAsString("CARNE BOVINA");
    }
}

// The number proposed at "&Adiciona" was read while the dialog opened; a
// clerk at another workstation may have saved a note with it since. A
// number the clerk typed is left as typed. The check runs in the save's
// transaction, whose end releases the lock once the note is stored; a lock
// taken outside one would open a transaction the post does not end.
void TF_Nota_Faturada::ConfirmaNumeroProposto(db::TDataSet& DataSet) {
    db::TField& numero = DataSet.FieldByName("NOTA_SAIDA");
    if (DataSet.State() != db::dsInsert || nota_proposta_ <= 0 || numero.IsNull() || numero.AsFloat() != nota_proposta_)
        return;
    if (!Q_Nota_Fiscal->Database()->InTransaction()) return;
    U_KORVA::TravaNumeracaoNotas();
    const rtl::Variant serie = DataSet.FieldByName("SERIE").Value();
    const double empresa = Numero(DataSet.FieldByName("CODIGO_EMPRESA"));
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM KORVA_MAT.NOTA_SAIDA");
    q.SQL().Add(" WHERE NOTA_SAIDA = :NOTA_SAIDA AND SERIE = :SERIE AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q.SQL().Add("   AND SEQUENCIAL_NOTA_SAIDA <> :SEQUENCIAL_NOTA_SAIDA");
    q.ParamByName("NOTA_SAIDA").SetAsFloat(nota_proposta_);
    q.ParamByName("SERIE").SetValue(serie);
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(Numero(DataSet.FieldByName("SEQUENCIAL_NOTA_SAIDA")));
    q.Open();
    if (q.FieldByName("QUANTIDADE").AsFloat() == 0) return;
    // Kept as the proposal, so that a save retried after a failure checks it again.
    nota_proposta_ = ProximaNota(serie, empresa);
    numero.SetAsFloat(nota_proposta_);
}

// ---- the checks of a posted note ---------------------------------------------------

void TF_Nota_Faturada::Q_Nota_FiscalBeforePost(db::TDataSet& DataSet) {
    // 1. The order's billing species decides the slip and duplicata marks.
    const double pedido = Numero(DataSet.FieldByName("SEQUENCIAL_PEDIDO"));
    const std::string tipo = rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_VEN.Pedido P, KORVA_FIN.Especie_Cobranca E", "E.TIPO",
                                                                 "P.SEQUENCIAL_PEDIDO",
                                                                 "E.id_especie_cobranca = P.id_especie_cobranca",
                                                                 rtl::Variant(pedido)));
    DataSet.FieldByName("BOLETO").SetAsString(tipo == "CO" ? "Sim" : "Não");
    DataSet.FieldByName("DUPLICATA").SetAsString(tipo == "CA" ? "Sim" : "Não");

    // 2. A seal already printed on another note.
    db::TField& selo = DataSet.FieldByName("SELO_FISCAL");
    if (notafaturada_detail::NumeroCampo(Q_Parametros, "UTILIZA_SELO_FISCAL") == 1 && DataSet.State() == db::dsEdit && !selo.IsNull()) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT /*PRG#4492*/ SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA");
        q.SQL().Add(" WHERE SITUACAO = 'I' AND SELO_FISCAL = :SELO_FISCAL");
        q.SQL().Add("   AND SEQUENCIAL_NOTA_SAIDA <> :SEQUENCIAL_NOTA_SAIDA");
        q.ParamByName("SELO_FISCAL").SetAsString(selo.AsString());
        q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(Numero(DataSet.FieldByName("SEQUENCIAL_NOTA_SAIDA")));
        q.Open();
        if (!q.IsEmpty()) {
            Informa("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! ");
            rtl::Abort();
        }
    }

    // 3. A meat trader's own order takes the payment condition typed in the
    // note's detail when the note has none. Only a post the detail makes:
    // the reused detail keeps the code of the last note it showed, which a
    // post from the list (a date, the volumes) would give to another note.
    const double condicao = Numero(DataSet.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    const bool doDetalhe = F_Faturamento_Nota_Saida && F_Faturamento_Nota_Saida->Visible();
    const std::string codigo = doDetalhe ? rtl::Trim(F_Faturamento_Nota_Saida->Edit3->Text()) : "0";
    if (pedido > 0 && condicao == 0 && !codigo.empty() && codigo != "0") {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        for (const char* l : {"SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE",
                              "  FROM KORVA_VEN.PEDIDO P, KORVA_FIN.CLIENTE C, KORVA_FIN.REPRESENTANTE R,",
                              "       KORVA_FIN.TIPO_COMISSAO T",
                              " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                              "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
                              "   AND R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE",
                              "   AND R.ID_ENTIDADE = C.ID_ENTIDADE",
                              "   AND T.ID_TIPO_COMISSAO = R.ID_TIPO_COMISSAO",
                              "   AND T.COMPOSICAO = 'R'"})
            q.SQL().Add(l);
        q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
        q.Open();
        if (q.FieldByName("QUANTIDADE").AsFloat() > 0)
            DataSet.FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
                .SetValue(U_KORVA::RetornaCampo("KORVA_VEN.Condicao_Pagamento", "Sequencial_Condicao_Pagamento",
                                                "codigo_Condicao_Pagamento", "", rtl::Variant(codigo)));
    }

    // 4. The order must be one of the loading list's.
    if (pedido > 0) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT /*PRG#4492*/ SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO");
        q.SQL().Add(" WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
        q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
        q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(RomaneioAtual());
        q.Open();
        if (q.IsEmpty()) {
            Informa("O Pedido digitado não consta no Romaneio a ser Faturado !");
            rtl::Abort();
        }
    }

    // 5. A new note's proposed number, once the post is sure to go on.
    ConfirmaNumeroProposto(DataSet);
}

// A note without a number is not kept; a note edited in the grid is stored
// at once (the detail form's save stores its own post).
void TF_Nota_Faturada::Q_Nota_FiscalAfterPost(db::TDataSet& DataSet) {
    RegistraAuditoria("(Gravação) -  Nota Saída: " + TextoCampoNF(DataSet.FieldByName("NOTA_SAIDA")) +
                          " - Valor Total: " + TextoCampoNF(DataSet.FieldByName("VALOR_TOTAL")) + UsuarioData(),
                      "update");
    if (DataSet.FieldByName("NOTA_SAIDA").IsNull()) DataSet.Delete();
    db::TDatabase* banco = Q_Nota_Fiscal->Database();
    if (banco->InTransaction()) return;
    notafaturada_detail::EmTransacao(banco, [this] { Q_Nota_Fiscal->ApplyUpdates(); });
    Q_Nota_Fiscal->CommitUpdates();
}

// ---- cancellation -------------------------------------------------------------------

void TF_Nota_Faturada::b_cancelaClick(rtl::TObject*) {
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1) {
        Informa("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Korva.");
        return;
    }
    RegistraAuditoria("(Cancelamento) - Nota Saída: " + TextoCampoNF(Q_Nota_Fiscal->FieldByName("NOTA_SAIDA")) + UsuarioData(),
                      "update");
    billing_detail::ExecutaDialogo(this, F_Nota_Fiscal_Cancela, [](TF_Nota_Fiscal_Cancela& d) { d.ShowModal(); });
    Ativa_Query(RomaneioAtual());
    CalculaPeso();
}

// ---- release for a new print -------------------------------------------------------

// Only printed notes are released: their numbers move up by 1000, freeing
// the old numbers for the reprint.
void TF_Nota_Faturada::SpeedButton1Click(rtl::TObject*) {
    if (!SelecaoValida()) return;
    bool libera = false;
    notafaturada_detail::EmTransacao(Q_Nota_Fiscal->Database(), [&] {
        U_KORVA::LimpaClausulaIn(0);
        vcl::TBookmarkList& selecao = DBGrid1->SelectedRows;
        const db::TBookmark atual = Q_Nota_Fiscal->GetBookmark();
        for (int i = 0; i < selecao.Count(); ++i) {
            Q_Nota_Fiscal->GotoBookmark(selecao[i]);
            U_KORVA::InsereClausulaIn(0, rtl::Variant(Numero(Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA"))));
        }
        Q_Nota_Fiscal->GotoBookmark(atual);
        libera = vcl::MessageDlg("Deseja liberar as Notas Selecionadas para uma nova impressão? ", vcl::mtConfirmation,
                                 {vcl::mbYes, vcl::mbNo}, 0) == vcl::mrYes;
        if (libera)
            Executa({"UPDATE /*PRG#4492*/ KORVA_MAT.NOTA_SAIDA",
                     "   SET NOTA_SAIDA = NOTA_SAIDA + 1000, SITUACAO = 'G'",
                     " WHERE SITUACAO = 'I'",
                     "   AND SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)"},
                    {});
    });
    if (!libera) return;
    Informa("Processo concluído com sucesso!");
    Ativa_Query(RomaneioAtual());
}

// ---- undo of the billing -------------------------------------------------------------

void TF_Nota_Faturada::B_DesfazerClick(rtl::TObject*) {
    if (vcl::MessageDlg("Deseja desfazer faturamento?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
        return;
    const rtl::Variant pedido(Numero(Q_Nota_Fiscal->FieldByName("SEQUENCIAL_PEDIDO")));
    notafaturada_detail::EmTransacao(Q_Nota_Fiscal->Database(), [&] {
        Executa({"BEGIN", " KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, :sequencial_pedido); ", "END;"},
                {{"seq_romaneio", rtl::Variant(RomaneioAtual())}, {"sequencial_pedido", pedido}});
    });
    Informa("Processamento Concluído!");
    Ativa_Query(RomaneioAtual());
    Q_Nota_Fiscal->Last();
}

// ---- volumes, observation, freight bills ----------------------------------------------

void TF_Nota_Faturada::b_volumesClick(rtl::TObject*) { F_Nota_Faturada_Volumes->AlteraRegistro(Q_Nota_Fiscal); }

void TF_Nota_Faturada::SpeedButton2Click(rtl::TObject*) {
    billing_detail::ExecutaDialogo(this, F_AtualizaObservacaoNota, [](TF_AtualizaObservacaoNota& d) { d.ShowModal(); });
    Ativa_Query(RomaneioAtual());
}

// "Gerar CTRC" opens the freight generation; "CTRC" offers editing or
// generating the list's freight bills.
void TF_Nota_Faturada::b_Exportacao_FreteClick(rtl::TObject*) {
    if (!b_Exportacao_Frete->Enabled()) return;
    if (DBGrid1->SelectedRows.Count() == 0) {
        Informa("ATENÇÃO: É necessário selecionar a(s) nota(s) !");
        return;
    }
    if (b_Exportacao_Frete->Caption() == "CTRC")
        billing_detail::ExecutaDialogo(this, F_Nota_Faturada_CTRC, [](TF_Nota_Faturada_CTRC& d) { d.ShowModal(); });
    else
        AbreGerarFrete();
    AtualizaCaptionCTRC();
}

void TF_Nota_Faturada::AbreGerarFrete() {
    Aberturas::TContextoGerarFrete contexto;
    contexto.SequencialRomaneio = RomaneioAtual();
    if (F_Faturamento) contexto.Frete = F_Faturamento->Q_Romaneio->FieldByName("FRETE").AsString();
    contexto.CodigoEmpresa = Numero(Q_Nota_Fiscal->FieldByName("CODIGO_EMPRESA"));
    vcl::TBookmarkList& selecao = DBGrid1->SelectedRows;
    const db::TBookmark atual = Q_Nota_Fiscal->GetBookmark();
    for (int i = 0; i < selecao.Count(); ++i) {
        Q_Nota_Fiscal->GotoBookmark(selecao[i]);
        contexto.Notas.push_back({Numero(Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")),
                                  Numero(Q_Nota_Fiscal->FieldByName("SEQUENCIAL_PEDIDO"))});
    }
    Q_Nota_Fiscal->GotoBookmark(atual);
    Aberturas::Abre<Aberturas::TF_GerarFrete>(contexto);
}

// ---- add, change, delete ---------------------------------------------------------------

void TF_Nota_Faturada::b_adicionaClick(rtl::TObject*) {
    RegistraAuditoria("(Inclusão)" + UsuarioData(), "insert");
    novo_registro = 1;
    struct Fim {
        int& n;
        ~Fim() { n = 0; }
    } fim{novo_registro};
    F_Faturamento_Nota_Saida->NovoRegistro(Q_Nota_Fiscal);
    Ativa_Query(RomaneioAtual());
    CalculaPeso();
}

void TF_Nota_Faturada::b_modificaClick(rtl::TObject*) {
    RegistraAuditoria("(Alteração) - Nota Saída: " + TextoCampoNF(Q_Nota_Fiscal->FieldByName("NOTA_SAIDA")) +
                          " - Valor Total: " + TextoCampoNF(Q_Nota_Fiscal->FieldByName("VALOR_TOTAL")) + UsuarioData(),
                      "update");
    F_Faturamento_Nota_Saida->AlteraRegistro(Q_Nota_Fiscal);
    Ativa_Query(RomaneioAtual());
    if (LinhaFrigorifico() && F_Faturamento && F_Faturamento->distribuido) b_adiciona->SetEnabled(false);
    CalculaPeso();
}

void TF_Nota_Faturada::b_excluirClick(rtl::TObject*) {
    RegistraAuditoria("(Exclusão) - Nota Saída: " + TextoCampoNF(Q_Nota_Fiscal->FieldByName("NOTA_SAIDA")) + UsuarioData(),
                      "delete");
    numero_nota = Numero(Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA"));
    // The clean-up rides on the delete's own transaction: a title that
    // cannot go takes the note's delete back with it.
    struct Devolve {
        TF_Faturamento_Nota_Saida* detalhe;
        TOnCommitProc antes;
        ~Devolve() { detalhe->OnCommit = antes; }
    } devolve{F_Faturamento_Nota_Saida, F_Faturamento_Nota_Saida->OnCommit};
    F_Faturamento_Nota_Saida->OnCommit = &TF_Nota_Faturada::LimpaAoExcluir;
    F_Faturamento_Nota_Saida->ExcluiRegistro(Q_Nota_Fiscal);
    Ativa_Query(RomaneioAtual());
    if (LinhaFrigorifico() && F_Faturamento && F_Faturamento->distribuido) b_adiciona->SetEnabled(false);
    CalculaPeso();
}

// A meat plant's note goes with its titles: one the customer already paid,
// in part or in whole, stops the delete before anything is written, or the
// money would vanish with it.
void TF_Nota_Faturada::Q_Nota_FiscalBeforeDelete(db::TDataSet& DataSet) {
    if (!LinhaFrigorifico()) return;
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT /*PRG#4492*/ COUNT(*) QUANTIDADE FROM KORVA_FIN.TITULO_RECEBER T");
    q.SQL().Add(" WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER");
    q.SQL().Add("          FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA = :NOTA)");
    q.SQL().Add("   AND (T.DATA_BAIXA IS NOT NULL OR NVL(T.VALOR_RECEBIDO, 0) <> 0)");
    q.ParamByName("NOTA").SetAsFloat(Numero(DataSet.FieldByName("SEQUENCIAL_NOTA_SAIDA")));
    q.Open();
    if (q.FieldByName("QUANTIDADE").AsFloat() == 0) return;
    Informa("A nota de saída " + TextoCampoNF(DataSet.FieldByName("NOTA_SAIDA")) +
            " tem título recebido: o faturamento não pode ser desfeito.");
    rtl::Abort();
}

void TF_Nota_Faturada::LimpaAoExcluir(bool Exclusao) {
    if (Exclusao && F_Nota_Faturada) F_Nota_Faturada->LimpaNotaExcluida(F_Nota_Faturada->numero_nota);
}

// What a deleted note of a meat plant leaves behind: its rows of the
// loading list and its receivable titles with what hangs on them; a
// distributed list gets the note's boxes back. Run inside the delete's
// transaction, once the user confirmed it, so that a refused delete loses
// nothing and a failing step keeps the note too.
void TF_Nota_Faturada::LimpaNotaExcluida(double SequencialNota) {
    if (!LinhaFrigorifico()) return;
    const rtl::Variant nota(SequencialNota);
    Executa({"DELETE /*PRG#4492*/ FROM KORVA_VEN.ITEM_ROMANEIO",
             " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"},
            {{"SEQUENCIAL_ROMANEIO", rtl::Variant(RomaneioAtual())}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
    const std::string dependentes = foundation::SqlExcluiDependentesTituloReceber("T.SEQUENCIAL_TITULO_RECEBER");
    Executa({"BEGIN",
             "  FOR T IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R",
             "             WHERE R.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA) LOOP",
             dependentes.c_str(),
             "    DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             "     WHERE SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER;",
             "    DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER;",
             "  END LOOP;",
             "END;"},
            {{"SEQUENCIAL_NOTA_SAIDA", nota}});
    if (ListaDovozedaOuDistribuicao()) notafaturada_detail::LiberaCaixasNota(SequencialNota);
}
