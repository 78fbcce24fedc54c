// The database steps and checks both manager screens run the same way: the
// database side of a cancellation, the billing-date control of a loading
// list, and undoing the billing of its invoices with the ICMS-ST units they
// took given back. Each screen hands in what differs: its cancellation
// answers, how its buttons are enabled, a check of its own per row.
#include <set>
#include <utility>

#include "db/Database.h"
#include "db/Fields.h"
#include "db/Params.h"
#include "db/Query.h"
#include "fiscal/U_eDoc_Base.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/cxControls.h"

namespace U_eDoc_Comum {

void validarDataFaturamento(const std::string& dataFaturamento, const std::string& dataSaida, double codigoEmpresa) {
    const rtl::TDateTime faturamento = rtl::StrToDate(dataFaturamento);
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT SITUACAO FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO");
    q.SQL().Add(" WHERE DATA_FATURAMENTO = :DATA_FATURAMENTO AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
    q.ParamByName("DATA_FATURAMENTO").SetAsDateTime(faturamento);
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    q.Open();
    auto erro = [](const std::string& texto) {
        vcl::MessageDlg(texto, vcl::mtError, {vcl::mbOK});
        throw rtl::EAbort();
    };
    const std::string situacao = q.IsEmpty() ? std::string() : q.FieldByName("SITUACAO").AsString();
    if (situacao.empty() || situacao == "P")
        erro("Operação não permitida! A Data de Faturamento escolhida não foi aberta! ");
    if (situacao == "F") erro("Operação não permitida! A Data de Faturamento escolhida está Fechada! ");
    const rtl::TDateTime saida = rtl::StrToDate(dataSaida);
    if (saida < faturamento)
        erro("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento escolhida na tela "
             "principal! (Data Saída Nota: " + dataSaida + " Data de Faturamento: " + dataFaturamento + ")");
    if (saida > faturamento)
        erro("A Data Movimento " + dataSaida + " maior que a Data do Faturamento " + dataFaturamento);
}

}  // namespace U_eDoc_Comum

void TF_eDoc_Base::CriaComponentesBanco() {
    btnDesfazer = vcl::Make<vcl::TcxButton>(this, Panel4, "btnDesfazer")
                      .Caption("Desfazer Faturamento")
                      .Bounds(362, 2, 130, 25)
                      .Get();
    Q_VerificaControle = ConsultaDaTela(
        "Q_VerificaControle", {"SELECT * FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO WHERE SEQUENCIAL_NOTA_SAIDA = :P_NOTA_SAIDA"});
    Q_VerificaControle->BeforeOpen = rtl::Bind(this, &TF_eDoc_Base::Q_VerificaControleBeforeOpen);
}

void TF_eDoc_Base::Q_VerificaControleBeforeOpen(db::TDataSet&) {
    db::TField* f = Q_Romaneio->Active() ? Q_Romaneio->FindField("SEQUENCIAL_NOTA_SAIDA") : nullptr;
    db::TParam& p = Q_VerificaControle->ParamByName("P_NOTA_SAIDA");
    if (f && !Q_Romaneio->IsEmpty())
        p.SetValue(f->Value());
    else
        p.SetAsFloat(0);
}

// ---- the database side of a cancellation --------------------------------------------------------

namespace {

// An empty justification becomes the document's own, or the typing-error
// text when it has none; the caller keeps the new value.
void JustificativaPadrao(std::string& justificativa, const char* tabela, const char* chave, int id) {
    if (!rtl::Trim(justificativa).empty()) return;
    db::TQuery j;
    j.SetDatabaseName("Data_Base");
    j.SQL().Add(std::string("SELECT JUSTIFICATIVA_CANCELAMENTO FROM ") + tabela + " WHERE " + chave + " = :ID");
    j.ParamByName("ID").SetAsFloat(id);
    j.Open();
    justificativa = j.IsEmpty() || j.Fields(0).IsNull() ? std::string("Erro na Digitação da Nota Fiscal")
                                                         : j.Fields(0).AsString();
}

}  // namespace

void TF_eDoc_Base::cancelarNotaBancoCom(int id_nota_fiscal, rtl::TDateTime data_cancelamento,
                                        TRespostasCancelamento& respostas) {
    JustificativaPadrao(respostas.justificativa, "KORVA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL", id_nota_fiscal);
    auto q = NovaConsulta({"BEGIN", "  KORVA.PKG_KORVA.SET_USUARIO(USER);",
                           "  KORVA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(:id_nota_fiscal, :reimprime_nota, :justificativa,",
                           "    :data_cancelamento, :motivo_cancelamento, :id_recepcao_fisica, :sequencia_pedido_destino);",
                           "END;"});
    q->ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
    auto nulo = [](db::TParam& p) {
        p.DataType = db::ftString;
        p.Clear();
    };
    if (respostas.respondidas)
        q->ParamByName("reimprime_nota").SetAsInteger(respostas.reimprime);
    else
        nulo(q->ParamByName("reimprime_nota"));
    q->ParamByName("justificativa").SetAsString(respostas.justificativa);
    q->ParamByName("data_cancelamento").SetAsDateTime(data_cancelamento);
    q->ParamByName("motivo_cancelamento").SetAsString(respostas.motivo);
    // The scanner's several documents each keep their own reception and order.
    auto daLinha = [this](const char* campo) {
        db::TField* f = Q_NFeSelecionada->Active() ? Q_NFeSelecionada->FindField(campo) : nullptr;
        return f && !f->IsNull() ? int(f->AsInteger()) : 0;
    };
    auto parametro = [&](const char* nome, int doDialogo, const char* campo) {
        db::TParam& p = q->ParamByName(nome);
        const int linha = daLinha(campo);
        if (!respostas.respondidas || (doDialogo < 1 && linha < 1)) {
            nulo(p);
        } else {
            p.SetAsInteger(respostas.variosDocumentosComLeitor ? linha : doDialogo);
        }
    };
    parametro("id_recepcao_fisica", respostas.recepcaoFisica, "ID_RECEPCAO_PRODUTO");
    parametro("sequencia_pedido_destino", respostas.pedidoDestino, "SEQUENCIAL_PEDIDO_DESTINO");
    try {
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(U_KORVA::MensagemErroPkg(e.what()));
    }
}

void TF_eDoc_Base::cancelarCTeBancoCom(int id_cte, const std::string& data_cancelamento, std::string& justificativa) {
    JustificativaPadrao(justificativa, "KORVA_FIS.CTE", "ID_CTE", id_cte);
    auto q = NovaConsulta({"BEGIN", "  KORVA.PKG_KORVA.SET_USUARIO(USER);",
                           "  KORVA_FIS.PKG_CTE.CANCELAR_CTE(:id_cte, :data_cancelamento, 'C');", "END;"});
    q->ParamByName("id_cte").SetAsFloat(id_cte);
    q->ParamByName("data_cancelamento").SetAsString(data_cancelamento);
    try {
        q->ExecSQL();
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

// ---- billing-date control ---------------------------------------------------------------------

void TF_eDoc_Base::validarDatasFaturamentoRomaneio(bool voltaAoRegistro) {
    if (vParametroDataFaturamento != 1 || !Q_Romaneio->Active()) return;
    const db::TBookmark atual = Q_Romaneio->GetBookmark();
    // The walk only reads dates: the list's scroll handler stays out of it,
    // or crossing into another loading list reloads the trip grid and its
    // ticks, and the send that follows takes CT-e the clerk had unticked.
    const db::TScrollEvent rolou = Q_Romaneio->AfterScroll;
    Q_Romaneio->AfterScroll = nullptr;
    // Back on the row however the check ends. The move runs the list's
    // scroll handler, which reads the database: its error is shown unless
    // the check's own came first.
    rtl::TFinally volta([this, atual, voltaAoRegistro, rolou] {
        Q_Romaneio->AfterScroll = rolou;
        if (voltaAoRegistro && Q_Romaneio->BookmarkValid(atual)) Q_Romaneio->GotoBookmark(atual);
    });
    // Every invoice of the load in normal emission, selected or not.
    for (Q_Romaneio->First(); !Q_Romaneio->Eof(); Q_Romaneio->Next()) {
        if (Q_Romaneio->FieldByName("FORMA_EMISSAO").AsInteger() != 1) continue;
        const std::string saida =
            rtl::FormatDateTime("dd/mm/yyyy", Q_Romaneio->FieldByName("DATA_SAIDA_ENTRADA").AsDateTime());
        U_eDoc_Comum::validarDataFaturamento(vDataFaturamento, saida, vCodigoEmpresa);
    }
}

// ---- undoing billing -----------------------------------------------------------------------------

void TF_eDoc_Base::recomporControleICMSSTRetido(const std::string& sequencial_nota_saida) {
    auto linhas = NovaConsulta({"SELECT C.ID_CONTROLE_ICMSST_RETIDO, C.SEQUENCIAL_NOTA_ENTRADA, C.CODIGO_MATERIAL",
                                "  FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO C, KORVA_MAT.ITEM_ENTRADA I",
                                " WHERE I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA",
                                "   AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL",
                                "   AND C.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA",
                                " ORDER BY C.ID_CONTROLE_ICMSST_RETIDO"});
    linhas->ParamByName("NOTA_SAIDA").SetAsString(sequencial_nota_saida);
    linhas->Open();
    if (linhas->IsEmpty() || linhas->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat() <= 0) return;
    for (; !linhas->Eof(); linhas->Next()) {
        auto outras = NovaConsulta(
            {"SELECT I.QUANTIDADE - SUM(C.UNIDADES_UTILIZADAS) OVER () QUANTIDADE, C.ID_CONTROLE_ICMSST_RETIDO",
             "  FROM KORVA_VEN.CONTROLE_ICMSST_RETIDO C, KORVA_MAT.ITEM_ENTRADA I",
             " WHERE I.SEQUENCIAL_NOTA_ENTRADA = C.SEQUENCIAL_NOTA_ENTRADA",
             "   AND I.CODIGO_MATERIAL = C.CODIGO_MATERIAL",
             "   AND C.SEQUENCIAL_NOTA_ENTRADA = :NOTA_ENTRADA",
             "   AND C.CODIGO_MATERIAL = :MATERIAL",
             "   AND C.SEQUENCIAL_NOTA_SAIDA <> :NOTA_SAIDA"});
        outras->ParamByName("NOTA_ENTRADA").SetAsString(rtl::FloatToStr(linhas->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat()));
        outras->ParamByName("MATERIAL").SetAsString(linhas->FieldByName("CODIGO_MATERIAL").AsString());
        outras->ParamByName("NOTA_SAIDA").SetAsString(sequencial_nota_saida);
        outras->Open();
        if (outras->IsEmpty() || outras->FieldByName("QUANTIDADE").AsFloat() <= 0) continue;
        auto grava = NovaConsulta({"BEGIN",
                                   "  UPDATE KORVA_VEN.CONTROLE_ICMSST_RETIDO SET UNIDADES_DISPONIVEIS = :QUANTIDADE",
                                   "   WHERE ID_CONTROLE_ICMSST_RETIDO = :ID;", "  COMMIT;", "END;"});
        grava->ParamByName("QUANTIDADE").SetAsFloat(outras->FieldByName("QUANTIDADE").AsFloat());
        grava->ParamByName("ID").SetAsFloat(outras->FieldByName("ID_CONTROLE_ICMSST_RETIDO").AsFloat());
        grava->ExecSQL();
    }
}

void TF_eDoc_Base::verificaSelecaoFaturamentoAba(db::TQuery& q, bool abaCTe) {
    int contador = 0;
    bool bloqueia = false;
    for (q.First(); !q.Eof(); q.Next()) {
        ++contador;
        if (q.FieldByName("SITUACAO").AsString() == "D") continue;
        // Each exception counts as absent when it cannot be read.
        double faturado = 0;
        try {
            const rtl::Variant v = U_KORVA::RetornaCampo("KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_PEDIDO_FATURADO",
                                                         "ID_NOTA_FISCAL", "", q.FieldByName("ID_NOTA_FISCAL").Value());
            faturado = v.IsNull() ? 0 : v.AsFloat();
        } catch (const std::exception&) {
            faturado = 0;
        }
        db::TField* terceiro = q.FindField("CTE_IMPORTADO_TERCEIRO");
        db::TField* reentrega = q.FindField("REENTREGA");
        if (faturado > 0 || (terceiro && terceiro->AsInteger() == 1) || (reentrega && reentrega->AsString() == "Sim"))
            continue;
        bloqueia = true;
    }
    q.First();
    const bool mdfe = abaMDFeVisivel();
    auto aviso = [](const char* texto) {
        vcl::MessageDlg(texto, vcl::mtWarning, {vcl::mbOK});
        throw rtl::EAbort();
    };
    if (contador == 0)
        aviso(mdfe     ? "Selecione um MDFe para processeguir!"
              : abaCTe ? "Selecione um CTe para prosseguir!"
                       : "Selecione uma nota para prosseguir!");
    if (bloqueia)
        aviso(mdfe     ? "Somente é permitido Desfazer o faturamento de MDFe´s em digitaçao!"
              : abaCTe ? "Somente é permitido Desfazer o faturamento de CTe´s em digitaçao!"
                       : "Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!");
}

void TF_eDoc_Base::desfazerFaturamentoSelecionadas(bool abaCTe, const std::function<void(bool, bool)>& botoes,
                                                   const std::function<void(db::TQuery&)>& verificaLinha) {
    db::TQuery& selecao = *selecionarNFe();
    verificaSelecaoFaturamentoAba(selecao, abaCTe);
    if (vcl::MessageDlg("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?", vcl::mtConfirmation,
                        {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    const int reentregas = Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()
                               ? int(Q_Romaneio->FieldByName("QTDE_REENTREGA").AsInteger())
                               : 0;
    if (reentregas > 0 && reentregas != V_QtdeReentradaSelecionado &&
        vcl::MessageDlg("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}) != vcl::mrYes)
        return;
    botoes(false, false);
    db::TQuery* ativa = queryAtiva();
    if (!ativa) {
        botoes(true, false);
        return;
    }
    db::TDatabase& banco = *ativa->Database();
    // The package undoes an order with all its notes on the list, so an order
    // is undone once: its other ticked invoices are gone by then and only
    // give back their own ICMS-ST units.
    std::set<std::pair<double, double>> pedidosDesfeitos;
    // The list is not reopened while it is walked: an undone row keeps its values.
    percorrerSelecionados(*ativa, selecao, "ID_NOTA_FISCAL", [&] {
        try {
            if (!banco.InTransaction()) banco.StartTransaction();
            if (verificaLinha) verificaLinha(*ativa);
            const double romaneio = ativa->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
            const double pedido = ativa->FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
            if (pedidosDesfeitos.insert({romaneio, pedido}).second) {
                auto q = NovaConsulta({"BEGIN", " KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, "
                                                ":sequencial_pedido); ", "END;"});
                q->ParamByName("seq_romaneio").SetAsFloat(romaneio);
                q->ParamByName("sequencial_pedido").SetAsFloat(pedido);
                q->ExecSQL();
                // The stock service hears of the undo only once the package
                // has accepted it, and before the ICMS-ST restore commits: a
                // refusal tells it nothing, its failure still rolls the row back.
                enviarReclassificacaoWebhook(rtl::FloatToStr(romaneio), "D");
            }
            // An invoice that had billed an order ahead is kept by the undo
            // (only its advance billing is given back): its sale stands, and
            // so do the ICMS-ST units it took.
            const bool notaMantida = [&] {
                auto n = NovaConsulta({"SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"});
                n->ParamByName("NOTA").SetAsFloat(ativa->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
                n->Open();
                return n->Fields(0).AsInteger() > 0;
            }();
            if (ativa->FieldByName("REENTREGA").AsString() == "Não" && !notaMantida) {
                // Reopened per row: it holds the control rows of this row's
                // outbound note, not those of the first row.
                Q_VerificaControle->Close();
                Q_VerificaControle->Open();
                if (!Q_VerificaControle->IsEmpty()) {
                    const double notaSaida = ativa->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
                    for (Q_VerificaControle->First(); !Q_VerificaControle->Eof(); Q_VerificaControle->Next())
                        recomporControleICMSSTRetido(rtl::FloatToStr(notaSaida));
                    excluirControleICMSSTRetido(notaSaida);
                }
            }
            if (banco.InTransaction()) banco.Commit();
        } catch (...) {
            if (banco.InTransaction()) banco.Rollback();
            botoes(true, true);
            remarcarSelecao(*selecionarNFe());
            throw;
        }
    });
    vcl::MessageDlg("Processamento Concluído!", vcl::mtInformation, {vcl::mbOK});
    remarcarSelecao(*selecionarNFe());
    botoes(true, false);
}

// ---- the invoice's number after it is stamped ---------------------------------------------

void TF_eDoc_Base::atualizarDadosNota(db::TQuery& consulta) {
    auto q = NovaConsulta({"SELECT NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL",
                           " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"});
    const rtl::Variant id = consulta.FieldByName("ID_NOTA_FISCAL").Value();
    q->ParamByName("ID_NOTA_FISCAL").SetValue(id);
    q->Open();
    if (!q->IsEmpty()) {
        auto grava = [&q](db::TDataSet& d) {
            d.Edit();
            d.FieldByName("NUMERO_DOCUMENTO").SetAsInteger(q->FieldByName("NUMERO_DOCUMENTO").AsInteger());
            d.FieldByName("SERIE").SetAsInteger(q->FieldByName("SERIE").AsInteger());
            d.FieldByName("CHAVE_ACESSO").SetAsString(q->FieldByName("CHAVE_ACESSO").AsString());
            d.Post();
        };
        db::TQuery* ativa = queryAtiva();
        if (ativa && ativa != &consulta && ativa->Locate("ID_NOTA_FISCAL", id)) grava(*ativa);
        grava(consulta);
    }
    vcl::Application->ProcessMessages();
}
