// The title's collection instructions: the tab's buttons, the defaults and
// checks of an instruction row, and which buttons an instruction allows.
// The record itself is edited in the instruction dialog of the banks room.
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/banks/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "finance/receivables/U_Instrucao_Titulo.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

namespace rd = receivables_detail;
namespace ui = U_Titulo_Receber_Novo_Detalhe_Instrucao;

namespace {

[[noreturn]] void RecusaInstrucao(const std::string& mensagem, vcl::TMsgDlgType tipo = vcl::mtError) {
    vcl::MessageDlg(mensagem, tipo, vcl::TMsgDlgButtons{vcl::mbOK});
    rtl::Abort();
}

const char* const kDevolucaoFinanceira =
    "Esta instrução foi gerada através da uma devolução financeira, utilize este programa (Devolução Financeira) "
    "para efetuar a manutenção da instrução.";

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::LigaInstrucoes() {
    using namespace vcl;
    using Self = TF_Titulo_Receber_Novo_Detalhe;
    Q_Instrucao->AfterInsert = rtl::Bind(this, &Self::Q_InstrucaoAfterInsert);
    Q_Instrucao->BeforePost = rtl::Bind(this, &Self::Q_InstrucaoBeforePost);
    Q_Instrucao->AfterPost = rtl::Bind(this, &Self::Q_InstrucaoAfterPost);
    Q_Instrucao->BeforeDelete = rtl::Bind(this, &Self::Q_InstrucaoBeforeDelete);
    Q_Instrucao->AfterOpen = [this](db::TDataSet& d) {
        if (auto* f = dynamic_cast<db::TDateTimeField*>(d.FindField("DATA"))) f->DisplayFormat = "DD/MM/YYYY HH:NN";
        AjustaBotoesInstrucao();
    };
    Q_Instrucao->AfterScroll = [this](db::TDataSet&) { AjustaBotoesInstrucao(); };
    Q_Instrucao->AfterDelete = [this](db::TDataSet&) { AjustaBotoesInstrucao(); };
    b_add_instrucao->OnClick = rtl::Bind(this, &Self::b_add_instrucaoClick);
    b_mod_Instrucao->OnClick = rtl::Bind(this, &Self::b_mod_InstrucaoClick);
    b_del_instrucao->OnClick = rtl::Bind(this, &Self::b_del_instrucaoClick);
    DBGrid2->OnDblClick = rtl::Bind(this, &Self::DBGrid2DblClick);
    DBGrid2->OnTitleClick = [g = DBGrid2](vcl::TColumn* c) { C_EntryGrid2::OrdenaPorColuna(g, c); };
    PopupInstrucao = Make<TPopupMenu>(this, "PopupInstrucao");
    AdicionaInstrucao1 = Make<TMenuItem>(this, PopupInstrucao, "AdicionaInstrucao1").Caption("Adiciona").ShortCut("Ins");
    ExcluiInstrucao1 = Make<TMenuItem>(this, PopupInstrucao, "ExcluiInstrucao1").Caption("Exclui").ShortCut("Ctrl+Del");
    AdicionaInstrucao1->OnClick = [this](rtl::TObject*) {
        if (b_add_instrucao->Enabled()) b_add_instrucao->Click();
    };
    ExcluiInstrucao1->OnClick = [this](rtl::TObject*) {
        if (b_del_instrucao->Enabled()) b_del_instrucao->Click();
    };
    DBGrid2->PopupMenu = PopupInstrucao;
    struct ColunaInstrucao {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const ColunaInstrucao& c :
         {ColunaInstrucao{"SEQUENCIAL_INSTRUCAO_RECEBER", "Chave", 60}, {"DATA", "Data", 110}, {"USERNAME", "Usuário", 90},
          {"CODIGO_INSTRUCAO_COBRANCA", "Instrução", 60}, {"DESCRICAO", "Descrição", 180}, {"COMPLEMENTO", "Complemento", 90},
          {"OBSERVACAO_MOSTRAR", "Observação", 200}, {"NUMERO_REMESSA", "Remessa", 60}, {"SEQUENCIAL_RETORNO", "Retorno", 60},
          {"DATA_REMESSA", "Data Remessa", 80}, {"DATA_RETORNO", "Data Retorno", 80}, {"USUARIO_VISTO", "Usuário Visto", 90},
          {"DATA_VISTO", "Data Visto", 120}, {"USUARIO_APROVACAO", "Usuário Aprovação", 90},
          {"DATA_APROVACAO", "Data Aprovação", 120}, {"DATA_CRIACAO", "Data Criação", 110}})
        rd::Coluna(DBGrid2, c.campo, c.titulo, c.largura);
}

// ---- the row: defaults and checks ------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("SEQUENCIAL_INSTRUCAO_RECEBER").SetAsFloat(U_KORVA::RetornaSequencia("korva_fin.sq_instrucao_titulo"));
    DataSet.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(rd::Campo("CHAVE").Value());
    DataSet.FieldByName("USUARIO").SetAsFloat(double(U_KORVA::RetornaCodigoUsuario()));
    DataSet.FieldByName("USERNAME").SetAsString(U_KORVA::RetornaUsuario());
    const rtl::TDateTime agora = U_KORVA::RetornaDataServidor();
    DataSet.FieldByName("DATA").SetAsDateTime(agora);
    DataSet.FieldByName("DATA_CRIACAO").SetAsDateTime(agora);
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforePost(db::TDataSet& DataSet) {
    TF_Titulo_Receber_Novo_Detalhe_Instrucao* dlg = F_Titulo_Receber_Novo_Detalhe_Instrucao;
    // 1.
    if (rd::SemValor(DataSet.FieldByName("CODIGO_INSTRUCAO_COBRANCA"))) {
        vcl::MessageDlg("É necessário informar uma instrução de cobrança! Por Favor verifique! .", vcl::mtError,
                        vcl::TMsgDlgButtons{vcl::mbOK});
        if (dlg && dlg->DBEdit1->CanFocus()) dlg->DBEdit1->SetFocus();
        rtl::Abort();
    }
    // 2-3.
    rd::Linha ic({"SELECT /*PRG #4050*/ DESCRICAO, CAMPO_MODIFICACAO, COMPLEMENTO TEM_COMPLEMENTO, TIPO_COMPLEMENTO,",
                  "       KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(CODIGO_INSTRUCAO_COBRANCA) PERMISSAO",
                  "  FROM KORVA_FIN.INSTRUCAO_COBRANCA WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo"},
                 {{"codigo", DataSet.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value()}});
    if (ic.Numero("PERMISSAO") == 0) RecusaInstrucao(ui::SemPermissao(ic.Texto("DESCRICAO")), vcl::mtInformation);
    if (ic.Texto("CAMPO_MODIFICACAO") == "I") {
        vcl::Application->MessageBox(
            "ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a partir do programa "
            "específico para inclusão de instruções -> \"Cadastro de Instruções\"",
            ".:: Atenção ::.", vcl::MB_ICONINFORMATION);
        rtl::Abort();
    }
    // 4.
    DataSet.FieldByName("OBSERVACAO_MOSTRAR").SetAsString(DataSet.FieldByName("OBSERVACAO").AsString());
    // 5.
    if (!rd::SemValor(DataSet.FieldByName("ID_BOLETIM_OCORRENCIA_DEV"))) RecusaInstrucao(kDevolucaoFinanceira);
    // 6.
    if (dlg && dlg->DBEdit2->Enabled() && dlg->DBEdit2->CanFocus() && rd::SemValor(DataSet.FieldByName("COMPLEMENTO")))
        RecusaInstrucao("É necessário preencher o complemento para esta instrução! Por Favor verifique! .");
    // 7. A new row's numeric complement as the collection-instructions
    // dialog takes it: the slip converts the recorded text.
    const std::string complemento = rtl::Trim(DataSet.FieldByName("COMPLEMENTO").AsString());
    if (DataSet.State() == db::dsInsert && ic.Numero("TEM_COMPLEMENTO") == 1 && ic.Texto("TIPO_COMPLEMENTO") == "N" &&
        !complemento.empty()) {
        const std::string recusa = U_Instrucao_Titulo::RecusaComplementoNumerico(complemento);
        if (!recusa.empty()) {
            if (dlg && dlg->DBEdit2->CanFocus()) dlg->DBEdit2->SetFocus();
            RecusaInstrucao(recusa);
        }
    }
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoAfterPost(db::TDataSet&) {
    const bool estrangeira = rd::Numero(rd::Campo("CODIGO_INDICE")) != rd::Config("MOEDA_NACIONAL");
    DBTextMoeda1->SetVisible(estrangeira);
    DBTextMoeda2->SetVisible(estrangeira);
}

void TF_Titulo_Receber_Novo_Detalhe::Q_InstrucaoBeforeDelete(db::TDataSet& DataSet) {
    // Instructions that change the title come off newest first.
    rd::Linha ic({"SELECT /*PRG #4050*/ ATUALIZA_TITULO FROM KORVA_FIN.INSTRUCAO_COBRANCA",
                  " WHERE CODIGO_INSTRUCAO_COBRANCA = :codigo"},
                 {{"codigo", DataSet.FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value()}});
    if (ic.Numero("ATUALIZA_TITULO") == 1) {
        rd::Linha u({"SELECT /*PRG #4050*/ MAX(IT.DATA_CRIACAO) ULTIMA",
                     "  FROM KORVA_FIN.INSTRUCAO_TITULO IT, KORVA_FIN.INSTRUCAO_COBRANCA IC",
                     " WHERE IC.CODIGO_INSTRUCAO_COBRANCA = IT.CODIGO_INSTRUCAO_COBRANCA AND IC.ATUALIZA_TITULO = 1",
                     "   AND IT.SEQUENCIAL_TITULO_RECEBER = :chave"},
                    {{"chave", DataSet.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value()}});
        const db::TField& criacao = DataSet.FieldByName("DATA_CRIACAO");
        const rtl::Variant ultima = u["ULTIMA"];
        if (ultima.IsNull() != criacao.IsNull() ||
            (!ultima.IsNull() && ultima.AsDateTime() != criacao.AsDateTime()))
            RecusaInstrucao("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem "
                   "ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a "
                   "ser excluída.");
    }
    if (!rd::SemValor(DataSet.FieldByName("ID_BOLETIM_OCORRENCIA_DEV"))) RecusaInstrucao(kDevolucaoFinanceira);
}

void TF_Titulo_Receber_Novo_Detalhe::AjustaBotoesInstrucao() {
    db::TQuery& q = *Q_Instrucao;
    const bool linhas = q.Active() && !q.IsEmpty();
    const bool exclui = linhas && rd::SemValor(q.FieldByName("NUMERO_REMESSA")) && rd::SemValor(q.FieldByName("SEQUENCIAL_RETORNO"));
    b_del_instrucao->SetEnabled(exclui);
    if (ExcluiInstrucao1) ExcluiInstrucao1->SetEnabled(exclui);
    bool modifica = linhas;
    if (linhas && rd::Config("aprovacao_pagamento") != 0)
        modifica = rd::Numero(q.FieldByName("NECESSITA_APROVACAO")) != 1 || q.FieldByName("SITUACAO_APROVACAO").AsString() != "A";
    b_mod_Instrucao->SetEnabled(modifica);
}

// ---- the buttons --------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::PreparaDialogoInstrucao() {
    if (!F_Titulo_Receber_Novo_Detalhe_Instrucao)
        vcl::CreateForm<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(this, F_Titulo_Receber_Novo_Detalhe_Instrucao);
    F_Titulo_Receber_Novo_Detalhe_Instrucao->Liga(DSQ_Instrucao_Titulo, &rd::Titulo());
    F_Titulo_Receber_Novo_Detalhe_Instrucao->OnCommit = U_Titulo_Receber_Novo_Detalhe::RecarregaTituloReceber;
}

void TF_Titulo_Receber_Novo_Detalhe::TravasInstrucoes() {
    HabilitaLocal(!InstrucaoAlteraCampo("L"));
    HabilitaDesconto(!InstrucaoAlteraCampo("T"));
    if (rd::Titulo().State() != db::dsEdit) rd::Titulo().Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_instrucaoClick(rtl::TObject*) {
    db::TQuery& t = rd::Titulo();
    if (rd::Editando()) {
        if (!ModoDevolucao() && U_KORVA::RegistroAlterado(&t)) GravaTitulo(false);
        if (t.State() != db::dsEdit) t.Edit();
    }
    PreparaDialogoInstrucao();
    F_Titulo_Receber_Novo_Detalhe_Instrucao->NovoRegistro(Q_Instrucao);
    // The title row's figure: a saved instruction re-read it from the
    // database; a title still unsaved (the return wizard's) keeps its own.
    if (rd::Numero(rd::Campo("VALOR_ATUALIZADO")) == 0) gerou_abatimento_integral = 1;
    TravasInstrucoes();
}

void TF_Titulo_Receber_Novo_Detalhe::b_mod_InstrucaoClick(rtl::TObject*) {
    db::TQuery& t = rd::Titulo();
    if (rd::Editando()) {
        // Also inside the return wizard: the save then posts the title
        // without a commit of its own.
        GravaTitulo(false);
        if (t.State() != db::dsEdit) t.Edit();
    }
    PreparaDialogoInstrucao();
    F_Titulo_Receber_Novo_Detalhe_Instrucao->AlteraRegistro(Q_Instrucao);
    if (t.State() != db::dsEdit) t.Edit();
}

void TF_Titulo_Receber_Novo_Detalhe::b_del_instrucaoClick(rtl::TObject*) {
    rd::Linha f({"SELECT /*PRG #4050*/ F.PERMITE_EXCLUIR_INSTRUCOES,",
                 "       KORVA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(:codigo) PERMISSAO",
                 "  FROM KORVA_RH.FUNCIONARIO F WHERE F.USERNAME = :usuario"},
                {{"codigo", Q_Instrucao->FieldByName("CODIGO_INSTRUCAO_COBRANCA").Value()},
                 {"usuario", rtl::Variant(rtl::Trim(U_KORVA::RetornaUsuario()))}});
    if (f.Numero("PERMITE_EXCLUIR_INSTRUCOES") != 1) {
        vcl::MessageDlg("Usuário não possui permissão para excluir a Instrução !", vcl::mtInformation,
                        vcl::TMsgDlgButtons{vcl::mbOK});
        return;
    }
    if (f.Numero("PERMISSAO") == 0) {
        vcl::MessageDlg("Operação não permitida! Usuário: \"" + U_KORVA::RetornaUsuario() +
                            "\", não tem permissão na instrução de cobrança.  Por favor, verifique!",
                        vcl::mtInformation, vcl::TMsgDlgButtons{vcl::mbOK});
        return;
    }
    PreparaDialogoInstrucao();
    F_Titulo_Receber_Novo_Detalhe_Instrucao->ExcluiRegistro(Q_Instrucao);
    TravasInstrucoes();
}

void TF_Titulo_Receber_Novo_Detalhe::DBGrid2DblClick(rtl::TObject*) {
    if (!Q_Instrucao->Active() || Q_Instrucao->IsEmpty() || rd::SemValor(Q_Instrucao->FieldByName("OBSERVACAO"))) return;
    vcl::CreateForm<TF_Titulo_Receber_Novo_Observacao_Instrucao>(this, F_Titulo_Receber_Novo_Observacao_Instrucao);
    F_Titulo_Receber_Novo_Observacao_Instrucao->LigaFonte(DSQ_Instrucao_Titulo);
    F_Titulo_Receber_Novo_Observacao_Instrucao->DBMemo1->ReadOnly = true;
    F_Titulo_Receber_Novo_Observacao_Instrucao->ShowModal();
    rtl::TComponent::FreeAndNil(F_Titulo_Receber_Novo_Observacao_Instrucao);
}
