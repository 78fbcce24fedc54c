// The notes about a title: its observation lines (day, invoice, series,
// value), the collection follow-up comments with who may change and delete
// them, the commission tab, and what every change of tab refreshes.
#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Acompanhamento_Titulo_Receber.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "finance/receivables/detail/Detalhe.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/UiTypes.h"

namespace rd = receivables_detail;
using vcl::Make;

namespace {

rtl::Variant ChaveDoTitulo() {
    return F_Titulo_Receber_Novo && rd::Titulo().Active() ? rd::Campo("CHAVE").Value() : rtl::Variant();
}

void MensagemSistema(const char* texto) {
    vcl::Application->MessageBox(texto, "Mensagem do Sistema", vcl::MB_ICONINFORMATION);
}

}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::CriaConsultasNotas() {
    Q_Comentario = rd::NovaConsulta(
        this, "Q_Comentario",
        {"SELECT /*PRG #4050*/ DATA_OCORRENCIA, DATA_PROX_OCORRENCIA, COMENTARIO, USUARIO,",
         "       ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, ID_OCORRENCIA_TITULO_RECEBER,",
         "       SEQUENCIAL_CHEQUE_PRE",
         "  FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER",
         " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER", " ORDER BY DATA_OCORRENCIA DESC"});
    Q_Comentario->SetCachedUpdates(true);
    // The whole comment is read because the follow-up dialog edits it and the
    // update writes it back; only the grid shows its first 200 characters.
    Q_Comentario->AfterOpen = [](db::TDataSet& d) {
        if (db::TField* f = d.FindField("COMENTARIO"))
            f->OnGetText = [](db::TField& c, std::string& texto, bool exibicao) {
                texto = exibicao ? rtl::LeftStr(c.AsString(), 200) : c.AsString();
            };
    };
    Upd_Comentario = Make<db::TUpdateSQL>(this, "Upd_Comentario");
    Upd_Comentario->InsertSQL().Add(
        "INSERT /*PRG #4050*/ INTO KORVA_FIN.COMENTARIO_TITULO_RECEBER (DATA_OCORRENCIA, DATA_PROX_OCORRENCIA,"
        " COMENTARIO, USUARIO, ID_COMENTARIO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, ID_OCORRENCIA_TITULO_RECEBER,"
        " SEQUENCIAL_CHEQUE_PRE) VALUES (:DATA_OCORRENCIA, :DATA_PROX_OCORRENCIA, :COMENTARIO, :USUARIO,"
        " :ID_COMENTARIO_TITULO_RECEBER, :SEQUENCIAL_TITULO_RECEBER, :ID_OCORRENCIA_TITULO_RECEBER, :SEQUENCIAL_CHEQUE_PRE)");
    Upd_Comentario->ModifySQL().Add(
        "UPDATE /*PRG #4050*/ KORVA_FIN.COMENTARIO_TITULO_RECEBER SET DATA_OCORRENCIA = :DATA_OCORRENCIA,"
        " DATA_PROX_OCORRENCIA = :DATA_PROX_OCORRENCIA, COMENTARIO = :COMENTARIO, USUARIO = :USUARIO,"
        " ID_COMENTARIO_TITULO_RECEBER = :ID_COMENTARIO_TITULO_RECEBER,"
        " SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER,"
        " ID_OCORRENCIA_TITULO_RECEBER = :ID_OCORRENCIA_TITULO_RECEBER, SEQUENCIAL_CHEQUE_PRE = :SEQUENCIAL_CHEQUE_PRE"
        " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER");
    Upd_Comentario->DeleteSQL().Add("DELETE /*PRG #4050*/ FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER"
                                    " WHERE ID_COMENTARIO_TITULO_RECEBER = :OLD_ID_COMENTARIO_TITULO_RECEBER");
    Q_Comentario->SetUpdateObject(Upd_Comentario);
    DS_Comentario = rd::FonteDe(this, "DS_Comentario", Q_Comentario);
    Q_Comentario->AfterInsert = rtl::Bind(this, &TF_Titulo_Receber_Novo_Detalhe::Q_ComentarioAfterInsert);

    QParametroVenda = rd::NovaConsulta(
        this, "QParametroVenda",
        {"SELECT /*PRG #4050*/ P.BO_PERMITE_USUARIO_EXCLUIR, P.BO_PERMITE_OUTROS_EXCLUIR, U.USUARIO",
         "  FROM KORVA_VEN.PARAMETROS P",
         "  LEFT JOIN KORVA_VEN.PARAMETROS_USUARIO_COBRANCA U",
         "    ON U.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND U.USUARIO = :USUARIO",
         " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});

    // Follows the browse row (linked at the show).
    Q_Comissao = rd::NovaConsulta(
        this, "Q_Comissao",
        {"SELECT /*PRG #4050*/ V.ID_CONTA_CORRENTE_AGENTE, V.CODIGO_EMPRESA, V.DATA_CRIACAO, V.DATA_LIBERACAO, V.STATUS,",
         "       V.CODIGO_REPRESENTANTE, R.RAZAO_SOCIAL, V.SEQUENCIAL_ESPECIE_COMISSAO, V.DESCRICAO_ESPECIE_COMISSAO,",
         "       V.DOCUMENTO, V.VALOR_BASE, V.ALIQUOTA_COMISSAO, V.VALOR_COMISSAO, V.ID_TIPO_COMISSAO,",
         "       V.DESCRICAO_TIPO_COMISSAO, V.OPERACAO, V.SEQUENCIAL_PEDIDO, V.CODIGO_INSTRUCAO_COBRANCA,",
         "       V.DESCRICAO_INSTRUCAO, V.SEQUENCIAL_TITULO_PAGAR, V.DATA_EMISSAO_TITULO_PAGAR,",
         "       V.DATA_VENCIMENTO_TITULO_PAGAR",
         "  FROM KORVA_FIN.V_TITULO_CONTA_CORRENTE_AGENTE V",
         "  LEFT JOIN KORVA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = V.CODIGO_REPRESENTANTE",
         " WHERE V.SEQUENCIAL_TITULO_RECEBER = :CHAVE", " ORDER BY V.ID_CONTA_CORRENTE_AGENTE"});
    Q_Comissao->AfterOpen = [](db::TDataSet& d) {
        for (const char* c : {"VALOR_BASE", "VALOR_COMISSAO"})
            if (auto* f = dynamic_cast<db::TNumericField*>(d.FindField(c))) f->DisplayFormat = ",0.00";
    };
    DS_Comissao = rd::FonteDe(this, "DS_Comissao", Q_Comissao);
    // The conversion settles each origin title by a settlement of the
    // conversion kind ("V"); only that one's kind decides, not an earlier
    // part paid by another kind.
    Q_Comissao_Transferida = rd::NovaConsulta(
        this, "Q_Comissao_Transferida",
        {"SELECT /*PRG #4050*/ DISTINCT V.NUMERO_TITULO, V.SEQUENCIAL_TITULO_RECEBER",
         "  FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER O",
         "  JOIN KORVA_FIN.ITEM_CONVERSAO_RECEBER D ON D.SEQUENCIAL_CONVERSAO = O.SEQUENCIAL_CONVERSAO",
         "  JOIN KORVA_FIN.V_TITULO_RECEBER V ON V.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_DESTINO",
         " WHERE O.SEQUENCIAL_TITULO_ORIGEM = :p_sequencial_titulo_origem",
         "   AND D.SEQUENCIAL_TITULO_DESTINO IS NOT NULL",
         "   AND D.SEQUENCIAL_TITULO_DESTINO <> :p_sequencial_titulo_origem",
         "   AND EXISTS (SELECT 1 FROM KORVA_FIN.RECEBIMENTO_FATURA RF, KORVA_FIN.TIPO_BAIXA TB",
         "                WHERE RF.SEQUENCIAL_TITULO_RECEBER = O.SEQUENCIAL_TITULO_ORIGEM",
         "                  AND TB.CODIGO_TIPO_BAIXA = RF.CODIGO_TIPO_BAIXA AND TB.TIPO = 'V'",
         "                  AND TB.GERAR_ESTORNO_COMISSAO = 2)",
         " ORDER BY V.SEQUENCIAL_TITULO_RECEBER"});
}

void TF_Titulo_Receber_Novo_Detalhe::LigaNotas() {
    using Self = TF_Titulo_Receber_Novo_Detalhe;
    b_add_observacao->OnClick = rtl::Bind(this, &Self::b_add_observacaoClick);
    b_mod_observacao->OnClick = rtl::Bind(this, &Self::b_mod_observacaoClick);
    b_del_observacao->OnClick = rtl::Bind(this, &Self::b_del_observacaoClick);
    b_add_comentario->OnClick = rtl::Bind(this, &Self::b_add_comentarioClick);
    b_mod_comentario->OnClick = rtl::Bind(this, &Self::b_mod_comentarioClick);
    b_del_comentario->OnClick = rtl::Bind(this, &Self::b_del_comentarioClick);
    DBGrid4->SetDataSource(DS_Comentario);
    DBGrid4->OnDblClick = [this](rtl::TObject*) {
        if (Q_Comentario->Active() && !Q_Comentario->IsEmpty()) b_mod_comentario->Click();
    };
    Grd_Comissao->SetDataSource(DS_Comissao);
    PageControl1->OnChange = rtl::Bind(this, &Self::PageControl1Change);
    Q_Observacao->AfterOpen = [](db::TDataSet& d) {
        if (auto* f = dynamic_cast<db::TNumericField*>(d.FindField("VALOR"))) f->DisplayFormat = "##,###,##0.00";
    };
    struct Col {
        vcl::TDBGrid* grade;
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Col& c : {Col{DBGrid3, "DIA", "Dia", 60}, {DBGrid3, "N_NOTA", "Nota Nº", 90}, {DBGrid3, "SERIE", "Série", 50},
                         {DBGrid3, "VALOR", "Valor", 100}, {DBGrid4, "DATA_OCORRENCIA", "Data", 110},
                         {DBGrid4, "COMENTARIO", "Comentário", 320}, {DBGrid4, "DATA_PROX_OCORRENCIA", "Próx. Acompanhamento", 110},
                         {DBGrid4, "USUARIO", "Usuário", 90}, {Grd_Comissao, "ID_CONTA_CORRENTE_AGENTE", "Conta Corrente Agente", 80},
                         {Grd_Comissao, "CODIGO_EMPRESA", "Empresa", 50}, {Grd_Comissao, "DATA_CRIACAO", "Criação", 80},
                         {Grd_Comissao, "DATA_LIBERACAO", "Liberação", 80}, {Grd_Comissao, "STATUS", "Status", 50},
                         {Grd_Comissao, "CODIGO_REPRESENTANTE", "Agente", 50}, {Grd_Comissao, "RAZAO_SOCIAL", "Razão Social", 160},
                         {Grd_Comissao, "SEQUENCIAL_ESPECIE_COMISSAO", "Cód. Especie Comissão", 60},
                         {Grd_Comissao, "DESCRICAO_ESPECIE_COMISSAO", "Descrição Espec. Comissão", 140},
                         {Grd_Comissao, "DOCUMENTO", "Documento", 80}, {Grd_Comissao, "VALOR_BASE", "Valor Base", 80},
                         {Grd_Comissao, "ALIQUOTA_COMISSAO", "Aliquota", 50}, {Grd_Comissao, "VALOR_COMISSAO", "Comissão", 80},
                         {Grd_Comissao, "ID_TIPO_COMISSAO", "Tipo Comissão", 50},
                         {Grd_Comissao, "DESCRICAO_TIPO_COMISSAO", "Descrição Tipo Comissão", 120},
                         {Grd_Comissao, "OPERACAO", "Operação", 50}, {Grd_Comissao, "SEQUENCIAL_PEDIDO", "Pedido", 70},
                         {Grd_Comissao, "CODIGO_INSTRUCAO_COBRANCA", "Cód. Instrução", 50},
                         {Grd_Comissao, "DESCRICAO_INSTRUCAO", "Descrição Instrução", 120},
                         {Grd_Comissao, "SEQUENCIAL_TITULO_PAGAR", "Titulo Pagar", 70},
                         {Grd_Comissao, "DATA_EMISSAO_TITULO_PAGAR", "Emissão Titulo Pagar", 80},
                         {Grd_Comissao, "DATA_VENCIMENTO_TITULO_PAGAR", "Vencimento Titulo Pagar", 80}})
        rd::Coluna(c.grade, c.campo, c.titulo, c.largura);
    DBGrid3->OnTitleClick = [g = DBGrid3](vcl::TColumn* c) { C_EntryGrid2::OrdenaPorColuna(g, c); };
}

// ---- observation lines ----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_TITULO_RECEBER_OBSERVACAO")
        .SetAsFloat(U_KORVA::RetornaSequencia("korva_fin.sq_titulo_receber_observacao"));
    DataSet.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(rd::Campo("CHAVE").Value());
}

void TF_Titulo_Receber_Novo_Detalhe::Q_ObservacaoAfterPost(db::TDataSet& DataSet) {
    if (rd::SemValor(DataSet.FieldByName("DIA")) || rd::SemValor(DataSet.FieldByName("VALOR"))) DataSet.Delete();
}

void TF_Titulo_Receber_Novo_Detalhe::b_add_observacaoClick(rtl::TObject*) {
    db::TQuery& t = rd::Titulo();
    if (t.State() == db::dsInsert) {
        if (!ModoDevolucao()) GravaTitulo(false);
        if (t.State() != db::dsEdit) t.Edit();
    }
    if (!Q_Observacao->Active()) rd::Reabre(*Q_Observacao, {{"SEQUENCIAL", rd::Campo("CHAVE").Value()}});
    Q_Observacao->Insert();
    if (DBGrid3->CanFocus()) DBGrid3->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_mod_observacaoClick(rtl::TObject*) {
    if (!Q_Observacao->Active() || Q_Observacao->IsEmpty()) return;
    Q_Observacao->Edit();
    if (DBGrid3->CanFocus()) DBGrid3->SetFocus();
}

void TF_Titulo_Receber_Novo_Detalhe::b_del_observacaoClick(rtl::TObject*) {
    if (!Q_Observacao->Active() || Q_Observacao->IsEmpty()) return;
    Q_Observacao->Delete();
    Q_Observacao->ApplyUpdates();
    // Applied rows leave the cache also in the return wizard (whose open
    // transaction still decides): the next save would send them again.
    Q_Observacao->CommitUpdates();
}

// ---- comments ----------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::Q_ComentarioAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("ID_COMENTARIO_TITULO_RECEBER")
        .SetAsFloat(U_KORVA::RetornaSequencia("KORVA_FIN.SQ_COMENTARIO_TITULO_RECEBER"));
    DataSet.FieldByName("DATA_OCORRENCIA").SetAsDateTime(rtl::Now());
    DataSet.FieldByName("USUARIO").SetAsString(U_KORVA::RetornaUsuario());
    DataSet.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetValue(rd::Campo("CHAVE").Value());
}

namespace {
TF_Acompanhamento_Titulo_Receber& DialogoComentario(TF_Titulo_Receber_Novo_Detalhe& d) {
    if (!F_Acompanhamento_Titulo_Receber) vcl::CreateForm<TF_Acompanhamento_Titulo_Receber>(&d, F_Acompanhamento_Titulo_Receber);
    F_Acompanhamento_Titulo_Receber->LigaFonte(d.DS_Comentario);
    return *F_Acompanhamento_Titulo_Receber;
}
}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::b_add_comentarioClick(rtl::TObject*) {
    if (!Q_Comentario->Active()) rd::Reabre(*Q_Comentario, {{"SEQUENCIAL_TITULO_RECEBER", ChaveDoTitulo()}});
    DialogoComentario(*this).NovoRegistro(Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_mod_comentarioClick(rtl::TObject*) {
    if (!Q_Comentario->Active() || Q_Comentario->IsEmpty()) return;
    if (Q_Comentario->FieldByName("USUARIO").AsString() != U_KORVA::RetornaUsuario()) {
        MensagemSistema("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!");
        return;
    }
    DialogoComentario(*this).AlteraRegistro(Q_Comentario);
}

void TF_Titulo_Receber_Novo_Detalhe::b_del_comentarioClick(rtl::TObject*) {
    if (!Q_Comentario->Active() || Q_Comentario->IsEmpty()) return;
    const std::string usuario = U_KORVA::RetornaUsuario();
    rd::Reabre(*QParametroVenda, {{"CODIGO_EMPRESA", rd::Campo("CODIGO_EMPRESA").Value()}, {"USUARIO", rtl::Variant(usuario)}});
    const bool temParametro = !QParametroVenda->IsEmpty();
    const bool proprio = temParametro && rd::Numero(QParametroVenda->FieldByName("BO_PERMITE_USUARIO_EXCLUIR")) == 1 &&
                         Q_Comentario->FieldByName("USUARIO").AsString() == usuario;
    const bool outros = temParametro && rd::Numero(QParametroVenda->FieldByName("BO_PERMITE_OUTROS_EXCLUIR")) == 1 &&
                        !rd::SemValor(QParametroVenda->FieldByName("USUARIO"));
    if (!proprio && !outros) {
        MensagemSistema("Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\" "
                 "nos Parâmetros de Vendas!");
        return;
    }
    DialogoComentario(*this).ExcluiRegistro(Q_Comentario);
}

// ---- changing tab ----------------------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo_Detalhe::PageControl1Change(rtl::TObject*) {
    vcl::TCustomTabSheet* aba = PageControl1->ActivePage();
    db::TQuery& t = rd::Titulo();
    // 1.
    Pnl_ComissaoConversao->Align = vcl::alNone;
    Pnl_ComissaoConversao->Height = 0;
    // 2.
    if (aba == TabSheet6) rd::Reabre(*Q_Comentario, {{"SEQUENCIAL_TITULO_RECEBER", ChaveDoTitulo()}});
    // 3.
    if (aba == TabBoleto) {
        const bool comEspecie = !rd::SemValor(t.FieldByName("ID_ESPECIE_COBRANCA"));
        const bool habilita =
            (comEspecie && rd::SemValor(t.FieldByName("SEQUENCIAL_NOTA_SAIDA")) &&
             rd::ConfigTexto("CALCULO_FATURAMENTO") == "METODO_A") ||
            rtl::VarToStr(U_KORVA::RetornaCampo("KORVA_FIN.ESPECIE_COBRANCA", "TIPO", "ID_ESPECIE_COBRANCA", "",
                                                t.FieldByName("ID_ESPECIE_COBRANCA").Value())) == "CO" ||
            t.FieldByName("ORIGEM").AsString() == "F";
        for (vcl::TSpeedButton* b : {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar})
            b->SetEnabled(habilita);
    }
    // 4.
    if (aba == TabConversao) AbreConversoes();
    // 5.
    if (aba == TabSerasa && Q_OrigemSerasa && Q_BoletoSerasa) {
        for (db::TQuery* q : {Q_OrigemSerasa, Q_BoletoSerasa}) {
            q->Close();
            q->Open();
        }
        btnVisualizaBoletoSerasa->SetEnabled(!Q_BoletoSerasa->IsEmpty());
    }
    // 6.
    if (aba == TabSheet8) {
        rd::Reabre(*Q_Comissao_Transferida, {{"p_sequencial_titulo_origem", ChaveDoTitulo()}});
        if (!Q_Comissao_Transferida->IsEmpty()) {
            Pnl_ComissaoConversao->Align = vcl::alClient;
            std::string linhas = "Comissão transferida para o(s) Título(s)\n";
            for (Q_Comissao_Transferida->First(); !Q_Comissao_Transferida->Eof(); Q_Comissao_Transferida->Next())
                linhas += Q_Comissao_Transferida->FieldByName("NUMERO_TITULO").AsString() + ", chave " +
                          Q_Comissao_Transferida->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsString() + "\n";
            Lbl_TituloConversao->SetCaption(linhas);
        }
    }
    // 7.
    if (aba == TabSheet4) CB_RetornadoCarteira->SetChecked(rd::Numero(t.FieldByName("RETORNADO_CARTEIRA_COBRANC")) == 1);
    // 8-9.
    HabilitaDesconto(!InstrucaoAlteraCampo("T"));
    HabilitaLocal(!InstrucaoAlteraCampo("L"));
    AjustaBotoesBoleto();
    // 10: a settled title shows no current quotation.
    if (Q_Resumo->Active() && !Q_Resumo->IsEmpty() && rd::Editando()) {
        const bool liquidado = Q_Resumo->FieldByName("VALOR_LIQUIDO_N").AsFloat() > 0 ||
                               Q_Resumo->FieldByName("VALOR_LIQUIDO_E2").AsFloat() > 0 ||
                               Q_Resumo->FieldByName("VALOR_LIQUIDO_E1").AsFloat() > 0;
        if (rd::Numero(t.FieldByName("VALOR_ABERTO")) == 0 && liquidado) t.FieldByName("COTACAO_HOJE").SetAsFloat(0);
    }
}
