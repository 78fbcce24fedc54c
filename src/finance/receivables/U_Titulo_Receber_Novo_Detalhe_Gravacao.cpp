// Saving a title from its detail, the account checks the posting rules
// call, the title refresh of the instruction dialog and the invoice check of
// the slip actions.
#include <string>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace rd = receivables_detail;

// ---- save ---------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick(rtl::TObject*) { GravaTitulo(true); }

void TF_Titulo_Receber_Novo_Detalhe::GravaTitulo(bool Fecha) {
    Grava();
    if (Fecha) Close();
    HabilitaDesconto(!InstrucaoAlteraCampo("T"));
    HabilitaLocal(!InstrucaoAlteraCampo("L"));
}

void TF_Titulo_Receber_Novo_Detalhe::Grava() {
    // Leaving the focused edit puts its text into the field and runs its
    // exit; a date box's too, so that the original due date typed last is
    // the due date of the title saved.
    if (auto* edit = dynamic_cast<vcl::TDBEdit*>(ActiveControl())) {
        SetActiveControl(nullptr);
        if (edit->CanFocus()) SetActiveControl(edit);
    }
    rd::SaiDaDataFocada(*this);
    // The observation lines go first; a title without one gets its row here,
    // which the grid drops again while it lacks day or value.
    if (!Q_Observacao->Active()) rd::Reabre(*Q_Observacao, {{"SEQUENCIAL", rd::Campo("CHAVE").Value()}});
    if (Q_Observacao->State() != db::dsEdit) Q_Observacao->Edit();
    Q_Observacao->Post();
    Q_Observacao->ApplyUpdates();
    // Applied rows leave the cache, or the next save would insert them again.
    Q_Observacao->CommitUpdates();
    if (ModoDevolucao()) {
        // In the return wizard the title is applied without a commit of its
        // own: a transaction open around the wizard's step decides.
        MainTable->Post();
        MainTable->ApplyUpdates();
        MainTable->CommitUpdates();
    } else {
        TF_DetailGrid2::Grava();
    }
}

// ---- the title's current account ------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::RecusaConta(const std::string& Mensagem, bool Aviso, bool LimpaNome) {
    PesquisarConta = true;
    vcl::MessageDlg(Mensagem, Aviso ? vcl::mtWarning : vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
    rd::Campo("SEQUENCIAL_CONTA_CORRENTE").Clear();
    if (LimpaNome) rd::Campo("NOME_CONTA_CORRENTE").Clear();
    if (DBEdit17->CanFocus()) DBEdit17->SetFocus();
    rtl::Abort();
}

void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    new_banco = rd::Numero(rd::Campo("CODIGO_BANCO"));
    new_conta = rd::Numero(rd::Campo("SEQUENCIAL_CONTA_CORRENTE"));
    if (rd::Campo("DATA_BAIXA").IsNull()) {
        const bool temNumero = !rd::SemValor(rd::Campo("NUMERO_CONTA"));
        if (temNumero && (new_conta != old_conta || new_banco != old_banco)) {
            rd::Linha c({"SELECT /*PRG #4049*/ C.NOME, C.SEQUENCIAL_CONTA_CORRENTE, C.NUMERO_CONTA, A.CODIGO_BANCO,",
                         "       B.BANCO_CORRESPONDENTE CORRESPONDENTE, C.SEQ_CONTA_CORRESPONDENTE,",
                         "       CC.NUMERO_CONTA NRO_CORRESPONDENTE, AA.CODIGO_BANCO BANCO_CORRESPONDENTE, C.CODIGO_EMPRESA",
                         "  FROM KORVA_FIN.CONTA_CORRENTE C",
                         "  JOIN KORVA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA",
                         "  JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO",
                         "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE",
                         "  LEFT JOIN KORVA_FIN.AGENCIA AA ON AA.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA",
                         " WHERE C.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente",
                         "   AND A.CODIGO_BANCO = :codigo_banco"},
                        {{"sequencial_conta_corrente", rd::Campo("SEQUENCIAL_CONTA_CORRENTE").Value()},
                         {"codigo_banco", rd::Campo("CODIGO_BANCO").Value()}});
            if (c.Vazia()) RecusaConta("Conta corrente inválida ou não pertence ao banco informado!");
            if (nUtilizaEmpresaLocal == 1 && c.Numero("CODIGO_EMPRESA") != rd::Numero(rd::Campo("CODIGO_EMPRESA_LOCAL")))
                RecusaConta("A Conta Corrente informada pertence a outra empresa. Por favor verifique!");
            rd::Campo("NOME_CONTA_CORRENTE").SetValue(c["NOME"]);
            if (c.Numero("CORRESPONDENTE") != 1 || c.Numero("SEQ_CONTA_CORRESPONDENTE") == 0) {
                rd::Campo("SEQUENCIAL_CONTA_CORRENTE").SetValue(c["SEQUENCIAL_CONTA_CORRENTE"]);
                rd::Campo("SEQ_CONTA_CORRESPONDENTE").Clear();
                rd::Campo("BANCO_CORRESPONDENTE").Clear();
            } else {
                // The title moves to the account the chosen one works through.
                const rtl::Variant escolhidaChave = c["SEQUENCIAL_CONTA_CORRENTE"];
                const rtl::Variant escolhidaNumero = c["NUMERO_CONTA"];
                const rtl::Variant escolhidoBanco = c["CODIGO_BANCO"];
                rd::Campo("SEQUENCIAL_CONTA_CORRENTE").SetValue(c["SEQ_CONTA_CORRESPONDENTE"]);
                rd::Campo("CODIGO_BANCO").SetValue(c["BANCO_CORRESPONDENTE"]);
                rd::Campo("NUMERO_CONTA").SetValue(c["NRO_CORRESPONDENTE"]);
                rd::Campo("NOME_CONTA_CORRENTE")
                    .SetValue(U_KORVA::RetornaCampo("korva_fin.conta_corrente", "nome", "numero_conta", "",
                                                    c["NRO_CORRESPONDENTE"]));
                rd::Campo("NOME_BANCO_CORRESPONDENTE")
                    .SetValue(U_KORVA::RetornaCampo("korva_fin.banco", "nome", "codigo_banco", "", escolhidoBanco));
                rd::Campo("NOME_CONTA_CORRES")
                    .SetValue(U_KORVA::RetornaCampo("korva_fin.conta_corrente", "nome", "numero_conta", "", escolhidaNumero));
                rd::Campo("SEQ_CONTA_CORRESPONDENTE").SetValue(escolhidaChave);
                rd::Campo("BANCO_CORRESPONDENTE").SetValue(escolhidoBanco);
                rd::Campo("NUMERO_CONTA_CORRES").SetValue(escolhidaNumero);
            }
        } else if (new_conta != old_conta && !rd::SemValor(rd::Campo("BANCO_CORRESPONDENTE"))) {
            // An account that is not active ("S") is refused.
            rd::Linha a({"SELECT /*PRG #4049*/ ATIVA FROM KORVA_FIN.CONTA_CORRENTE",
                         " where sequencial_conta_corrente = :sequencial_conta_corrente"},
                        {{"sequencial_conta_corrente", rd::Campo("SEQUENCIAL_CONTA_CORRENTE").Value()}});
            if (!a.Vazia() && rtl::UpperCase(rtl::Trim(a.Texto("ATIVA"))) != "S")
                RecusaConta("Número da conta inválido! Verifique!", true, false);
        }
        if (!temNumero)
            for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NOME_CONTA_CORRENTE", "NOME_BANCO_CORRESPONDENTE",
                                  "NOME_CONTA_CORRES", "SEQ_CONTA_CORRESPONDENTE", "BANCO_CORRESPONDENTE",
                                  "NUMERO_CONTA_CORRES"})
                rd::Campo(c).Clear();
    }
    old_banco = rd::Numero(rd::Campo("CODIGO_BANCO"));
    old_conta = rd::Numero(rd::Campo("SEQUENCIAL_CONTA_CORRENTE"));
}

void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(double codigo_empenho) {
    db::TQuery& titulo = rd::Titulo();
    rd::Reabre(*Q_ContaContabil, {{"codigo_empenho", rtl::Variant(codigo_empenho)},
                                  {"codigo_empresa", titulo.FieldByName("CODIGO_EMPRESA").Value()}});
    if (!rd::Editando()) titulo.Edit();
    const bool temConta = !Q_ContaContabil->IsEmpty();
    const double centro = temConta ? rd::Numero(Q_ContaContabil->FieldByName("POSSUI_CENTRO_CUSTO")) : 0;
    const double objetos = temConta ? rd::Numero(Q_ContaContabil->FieldByName("POSSUI_OBJETO_CUSTO")) : 0;
    if (centro == 1 && objetos == 1) {
        titulo.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(Q_ContaContabil->FieldByName("CODIGO_OBJETO_CUSTO").Value());
        titulo.FieldByName("DESCRICAO_OBJETO_CUSTO").SetValue(Q_ContaContabil->FieldByName("DESCRICAO").Value());
        DBEdit15->ReadOnly = true;
        b_objeto_custo->SetEnabled(false);
    } else if (centro != 0) {
        DBEdit15->ReadOnly = false;
        b_objeto_custo->SetEnabled(true);
    } else {
        titulo.FieldByName("CODIGO_OBJETO_CUSTO").Clear();
        titulo.FieldByName("DESCRICAO_OBJETO_CUSTO").Clear();
        DBEdit15->ReadOnly = true;
        b_objeto_custo->SetEnabled(false);
    }
}

bool TF_Titulo_Receber_Novo_Detalhe::BuscarDadosConta(double sequencial_conta_corrente) {
    rd::Linha c({"SELECT C.nome nome_conta, B.CODIGO_BANCO, B.NOME NOME_BANCO, A.CODIGO_AGENCIA, A.NOME NOME_AGENCIA",
                 "  FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A, KORVA_FIN.BANCO B",
                 " WHERE A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA AND B.CODIGO_BANCO = A.CODIGO_BANCO",
                 "   AND C.SEQUENCIAL_CONTA_CORRENTE = :sequencial"},
                {{"sequencial", rtl::Variant(sequencial_conta_corrente)}});
    if (c.Vazia()) return false;
    rd::Campo("NOME_CONTA_CORRENTE").SetValue(c["NOME_CONTA"]);
    return true;
}

// ---- title refresh ------------------------------------------------------------------------------------------

void U_Titulo_Receber_Novo_Detalhe::RecarregaTituloReceber(bool) {
    db::TQuery& t = rd::Titulo();
    db::TSQLStrings& modifica = F_Titulo_Receber_Novo->Upd_Titulo_Receber->ModifySQL();
    // The modify statement comes back whatever happens.
    struct Restaura {
        db::TSQLStrings& sql;
        rtl::TStringList texto;
        ~Restaura() { sql.Assign(texto); }
    } restaura{modifica, {}};
    restaura.texto.Assign(modifica);
    rd::Linha r({"SELECT /*PRG #4050*/ T.*, B.NOME NOME_BANCO, CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE,",
                 "       BC.NOME NOME_BANCO_CORRESPONDENTE, CCC.NUMERO_CONTA NUMERO_CONTA_CORRES, CCC.NOME NOME_CONTA_CORRES,",
                 "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,",
                 "       KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(:sequencial) VALOR_ATUALIZADO ",
                 "  FROM KORVA_FIN.TITULO_RECEBER T",
                 "  LEFT JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO",
                 "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE",
                 "  LEFT JOIN KORVA_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE",
                 "  LEFT JOIN KORVA_FIN.CONTA_CORRENTE CCC ON CCC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE",
                 "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
                 " WHERE T.SEQUENCIAL_TITULO_RECEBER = :sequencial"},
                {{"sequencial", t.FieldByName("CHAVE").Value()}});
    if (!r.Vazia()) {
        U_KORVA::LimpaClausulaIn(43);
        t.Edit();
        // The row is marked stored without being written again: the only
        // write is the key list's row.
        modifica.Clear();
        modifica.Add("INSERT INTO korva.clausula_in(chave, numero) VALUES (43,1)");
        for (int i = 0; i < r.q.FieldCount(); ++i) {
            db::TField& f = r.q.Fields(i);
            t.FieldByName(f.FieldName()).SetValue(f.Value());
        }
        t.ApplyUpdates();
        t.CommitUpdates();
    }
    t.Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::AtualizaTituloReceber() { U_Titulo_Receber_Novo_Detalhe::RecarregaTituloReceber(false); }

// ---- the invoice of the slip actions ----------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota(double p_sequencial_titulo_receber) {
    rd::Linha n({" select nf.situacao, nf.numero_documento ",
                 "   from KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF",
                 "  where NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA", "    and NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
                 "    and R.SEQUENCIAL_TITULO_RECEBER = :sequencial"},
                {{"sequencial", rtl::Variant(p_sequencial_titulo_receber)}});
    if (n.Vazia() || n.Texto("SITUACAO") == "A") return;
    const std::string texto = "Só é possível visualizar o boleto se a Nota Fiscal " + n.Texto("NUMERO_DOCUMENTO") +
                              " estiver Autorizada!";
    if (ImpressaoBoletoPelaTelaTituloReceber) throw rtl::Exception(texto);
    vcl::MessageDlg(texto + " Por favor, verifique!", vcl::mtError, vcl::TMsgDlgButtons{vcl::mbOK});
    rtl::Abort();
}
